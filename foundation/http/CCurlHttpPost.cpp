#include "foundation/http/CCurlHttpPost.h"

#include "foundation/text/url_codec.h"

bool CCurlHttpPost::SetMethodOptions() {
  CURLcode code = curl_easy_setopt(Handle(), CURLOPT_POST, 1L);
  if (code == CURLE_OK) code = curl_easy_setopt(Handle(), CURLOPT_POSTFIELDS, m_postFields.c_str());
  if (code != CURLE_OK) return OptionRefused(code);
  return true;
}

void CCurlHttpPost::setFormFields(const std::map<std::string, std::string>& fields) {
  m_postFields = MapToQueryString(fields, true);
}
