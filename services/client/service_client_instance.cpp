#include "services/client/CServiceClient.h"

namespace {

IServiceClient* g_installed = nullptr;

// Without a configuration nothing is contacted and no worker ever starts.
IServiceClient* Unconfigured() {
  static CServiceClient client{ServiceConfig{}};
  return &client;
}

}  // namespace

void SetServiceClient(IServiceClient* client) { g_installed = client; }

IServiceClient* GetServiceClient() { return g_installed ? g_installed : Unconfigured(); }
