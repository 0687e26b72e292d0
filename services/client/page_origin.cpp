#include "services/client/page_origin.h"

#include <algorithm>

#include "services/client/IServiceClient.h"
#include "services/client/service_address.h"

bool IsTrustedPageOrigin(const std::wstring& origin) {
  const std::wstring normal = AddressOrigin(origin);
  if (normal.empty()) return false;
  const std::vector<std::wstring> trusted = GetServiceClient()->GetTrustedOrigins();
  return std::find(trusted.begin(), trusted.end(), normal) != trusted.end();
}
