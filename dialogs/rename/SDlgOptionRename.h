#pragma once
// "重命名文件": gives a file a new name in its folder, keeping its extension. The box starts empty
// with the old name as its hint. A refused name (a blank one, one with a character file names may
// not hold, the name of a file already there, the file's own name included) shows why in the red
// line under the box and the dialog stays open for another try; the file is untouched. After a
// rename the caller's path holds the new path and the dialog ends with 1; the cancel and close
// buttons, Esc and the window's close end it with 8, leaving the path as it was.
//
// Threading: user-interface thread only.
#include <string>

#include "uikit/host/SDlgOption.h"

namespace SOUI {

class SDlgOptionRename : public SDlgOption {
 public:
  static constexpr INT_PTR kRenamed = 1;

  // `path` is read when the dialog opens and overwritten after a rename; null renames nothing.
  explicit SDlgOptionRename(std::wstring* path);

  BOOL _HandleEvent(EventArgs* evt) override;
  void OnInitDialog() override;

  void DoRename();

 private:
  std::wstring* path_;
  SWindow* editFileName_ = nullptr;
  SWindow* editError_ = nullptr;
};

}  // namespace SOUI
