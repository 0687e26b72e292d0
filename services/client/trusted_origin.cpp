#include "services/client/trusted_origin.h"

#include "services/client/IServiceClient.h"
#include "services/client/service_address.h"

bool IsTrustedPageOrigin(const std::wstring& origin) {
  const std::wstring caller = AddressOrigin(origin);
  if (caller.empty()) return false;
  for (const std::wstring& trusted : GetServiceClient()->GetTrustedOrigins())
    if (AddressOrigin(trusted) == caller) return true;
  return false;
}
