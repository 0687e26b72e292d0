#pragma once
// The tiles of the window picker: one per capturable window of another program, each with a
// thumbnail taken in the background (one CTaskLoadingThumbnail per window on the adapter's own
// pool, one after another), the window's icon and the text "<exe> | <title> | <class>".
// The selection names a window, not a place: after a refresh it follows that window into the new
// list, and is gone when the window is.
//
// Threading: user-interface thread only; the thumbnail records are shared with the pool's tasks.
#include <memory>
#include <string>
#include <vector>

#include "engine/enum/window_enum.h"
#include "foundation/tasks/CMgrTask.h"
#include "platform/kit/controls/listview/IMcAdapter.h"
#include "uikit/controls/wndthumb/CWindowBitmap.h"

class CAdapterSelWindow : public SOUI::LvAdatperImpl {
 public:
  ~CAdapterSelWindow() override;

  // Lists the windows again and takes every thumbnail anew, announcing each to `picker`.
  void Refresh(HWND picker);
  // Stops and waits for the thumbnail tasks.
  void CancelThumbnails();

  int GetSelectedIndex() const { return selected_; }
  // Out of range: no selection.
  void SetSelectedIndex(int index);
  // The selected window; all empty when there is none.
  CaptureWindowInfo GetSelectedWindow() const;
  // Thumbnail tasks queued or running.
  size_t GetThumbnailTaskCount() { return tasks_.GetTaskCount(); }
  const std::vector<CaptureWindowInfo>& GetWindows() const { return windows_; }
  // The thumbnail record of the window at `index`; null out of range.
  std::shared_ptr<SOUI::CWindowBitmap> GetWindowBitmap(int index) const;

  int getCount() override { return static_cast<int>(windows_.size()); }
  void getView(int position, SOUI::SItemPanel* item, pugi::xml_node xmlTemplate) override;
  bool isEmpty() override { return getCount() < 1; }

  // The tile's text of a window.
  static std::wstring TileText(const CaptureWindowInfo& window);

 private:
  std::vector<CaptureWindowInfo> windows_;
  std::vector<std::shared_ptr<SOUI::CWindowBitmap>> bitmaps_;
  CMgrTask tasks_;
  int selected_ = -1;
};
