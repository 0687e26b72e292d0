#pragma once
// The memo of a window source: cursor, the reserved "compatable" flag, and the window by its
// X id, title, class and executable (UTF-8).
#include "modes/memo/IMemoSrcBase.h"

class CMemoWindow : public MemoSrcOf<CMemoWindow, MemoWindow, RecSrcWindow> {
 public:
  CMemoWindow(IRecTask* task, IRecSrc* source);

  int Save(pugi::xml_node parent) override;
  int Load(pugi::xml_node node) override;

 protected:
  // The saved window id is handed over only while it still names the saved window; otherwise
  // the source finds the window again by title and class.
  bool Configure(IRecTask* task, IRecSrc* source, bool added) override;

 private:
  bool cursor_ = true;
  bool compatable_ = false;
  unsigned wndHost_ = 0;
  std::string wndExe_;
  std::string wndTitle_;
  std::string wndClass_;
};
