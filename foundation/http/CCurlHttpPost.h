#pragma once
// A form POST: the post text goes out as the request body with libcurl's default form content
// type. The URL always comes from the caller's configuration.
//
// Threading: as CCurlHttpBase; the post text must not change while a transfer runs.
#include <map>
#include <string>

#include "foundation/http/CCurlHttpBase.h"

class CCurlHttpPost : public CCurlHttpBase {
 public:
  CCurlHttpPost() = default;
  CCurlHttpPost(const std::string& url, const std::string& caPath, int connectTimeoutMs, int timeoutMs, bool debug)
      : CCurlHttpBase(url, caPath, connectTimeoutMs, timeoutMs, debug) {}
  ~CCurlHttpPost() override = default;

  bool SetMethodOptions() override;

  // The body exactly as it goes on the wire.
  std::string& getPostFields() { return m_postFields; }
  void setPostFields(const std::string& text) { m_postFields = text; }
  // name=value pairs in name order, each name and value URL-encoded, joined by '&'.
  void setFormFields(const std::map<std::string, std::string>& fields);

 private:
  std::string m_postFields;
};
