#pragma once
// A drop target that writes down every call and answers with a set effect (or the proposed one).
#include <string>
#include <vector>

#include "platform/kit/dragdrop/IDropTarget.h"

namespace kit_test {

class RecordingDropTarget : public SOUI::IDropTarget {
 public:
  struct Call {
    std::string what;
    SOUI::SDragData data;
    DWORD keys = 0;
    POINT pt{};
    DWORD proposed = 0;
  };
  std::vector<Call> calls;
  DWORD answer = SOUI::DROPEFFECT_COPY;

  void DragEnter(const SOUI::SDragData& data, DWORD keys, POINT pt, DWORD* effect) override {
    Record("enter", data, keys, pt, effect);
  }
  void DragOver(DWORD keys, POINT pt, DWORD* effect) override { Record("over", {}, keys, pt, effect); }
  void DragLeave() override { calls.push_back({"leave", {}, 0, {}, 0}); }
  void Drop(const SOUI::SDragData& data, DWORD keys, POINT pt, DWORD* effect) override {
    Record("drop", data, keys, pt, effect);
  }

 private:
  void Record(const char* what, const SOUI::SDragData& data, DWORD keys, POINT pt, DWORD* effect) {
    calls.push_back({what, data, keys, pt, *effect});
    *effect = answer;
  }
};

}  // namespace kit_test
