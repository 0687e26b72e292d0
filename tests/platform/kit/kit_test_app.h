#pragma once
// The kit's application object for a test program: made once with the resources compiled into
// the test, and kept for the whole run (host windows of several tests share it).
#include <memory>

#include "platform/kit/host/SApplication.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "platform/kit/res/SResProviderPE.h"

namespace kit_test {

inline SOUI::SApplication* App() {
  static SOUI::SApplication* app = [] {
    auto* factory = new SOUI::IRenderFactory;
    auto* a = new SOUI::SApplication(factory, nullptr, L"KitTestHost");
    factory->Release();
    auto provider = std::make_shared<SOUI::SResProviderPE>();
    provider->Init(nullptr);
    a->AddResProvider(provider);
    return a;
  }();
  return app;
}

}  // namespace kit_test
