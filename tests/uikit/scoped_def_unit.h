#pragma once
// Sets the kit's default layout size unit for the life of a test and restores the previous one.
#include "platform/kit/layout/SLayoutSize.h"

namespace uikit_test {

class ScopedDefUnit {
 public:
  explicit ScopedDefUnit(SOUI::SLayoutSize::Unit unit) : saved_(SOUI::SLayoutSize::defUnit()) {
    SOUI::SLayoutSize::setDefUnit(unit);
  }
  ~ScopedDefUnit() { SOUI::SLayoutSize::setDefUnit(saved_); }
  ScopedDefUnit(const ScopedDefUnit&) = delete;
  ScopedDefUnit& operator=(const ScopedDefUnit&) = delete;

 private:
  SOUI::SLayoutSize::Unit saved_;
};

}  // namespace uikit_test
