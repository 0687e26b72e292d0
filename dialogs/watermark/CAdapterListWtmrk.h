#pragma once
// The program's one list of watermarks, shared by the watermark dialog and every recording mode.
// It owns a preview scene holding one text or picture source per watermark above a light-grey
// background the size of the primary monitor, the memo of each watermark under its source name,
// and the rows of the dialog's list ("编辑" and "删除" on each).
//
// The scene is the truth while the dialog runs; RebuildFromScene brings the memos in line. The
// list is read from "data-wtmrks.xml" when made and written (atomically) when the dialog ends and
// when the list goes. Without a started engine there is no scene: the list stays empty and never
// writes, so the user's file survives a run in which the engine could not start. A watermark read
// at a place that cannot be seen is brought back onto the canvas as it is read. A picture
// missing at start-up leaves a source without picture; its loaded memo is written back unchanged
// until the source has a picture again.
//
// Threading: user-interface thread only.
#include <string>

#include "modes/watermark/CWtmrkListData.h"
#include "uikit/adapter/SMcAdapterBaseEx.h"

class IMemoRec;
class IRecSrc;
class IRecTask;

namespace SOUI {
class EventArgs;
class SDlgOptionWtmrk;
}  // namespace SOUI

class CAdapterListWtmrk : public CWtmrkListData, public SOUI::SMcAdapterBaseEx {
 public:
  static constexpr int kCommandEdit = 11;
  static constexpr int kCommandDelete = 12;
  static constexpr unsigned int kBackgroundColor = 0xffe5e5e5;

  // Reads the data file of the application data folder.
  CAdapterListWtmrk();
  // Reads (and later writes) the data file at `dataPath`.
  explicit CAdapterListWtmrk(std::wstring dataPath);
  ~CAdapterListWtmrk() override;

  // Adds the watermark of a source the caller made in `task` (the preview scene); pictures and
  // texts only.
  void AddWtmrkFromSource(IRecTask* task, IRecSrc* source);
  // The memos of the scene's watermarks, bottom first, as the scene holds them now.
  void RebuildFromScene();
  // Writes the data file; false when it could not be written or there is no scene to write.
  bool SaveWtmrks();

  std::wstring GetItemText(int index);
  int GetItemKind(int index);
  void SetOwnerDialog(SOUI::SDlgOptionWtmrk* dialog) { ownerDialog_ = dialog; }
  std::pair<int, int> GetDesktopSize() const { return GetCanvasSize(); }
  IRecSrc* GetBackground() const { return background_; }
  int GetWtmrkCount() { return static_cast<int>(wtmrkMemos_.Size()); }
  std::string GetWtmrkName(int index) { return wtmrkOrder_.at(static_cast<size_t>(index)); }

  // Frames the watermark of the list's new selection in the preview.
  bool OnListSelChanged(SOUI::EventArgs* evt);
  // The row menu: "编辑" runs the editor on the row's watermark, "删除" removes it.
  bool OnItemMenu(SOUI::EventArgs* evt);
  void RunItemCommand(int command, int index);

  int getCount() override { return GetWtmrkCount(); }
  void getView(int position, SOUI::SItemPanel* item, pugi::xml_node xmlTemplate) override;
  std::wstring GetColumnName(int) override { return L"item"; }
  bool OnDropSelection(int, SOUI::SelectionList&) override { return true; }

 private:
  void LoadWtmrks();
  // A watermark loaded where it cannot be seen (far off the canvas, or at no known place) comes
  // back onto the canvas: to its saved box, else to the canvas edge nearest to it.
  void BringOntoCanvas(IMemoRec* memo, IRecSrc* source);
  void InitPreviewBackground();
  void ClearWtmrks();
  void EraseWtmrk(int index);
  void EditWtmrk(int index);
  void SelectOnlySource(const std::string& name);

  std::wstring dataPath_;
  SOUI::SDlgOptionWtmrk* ownerDialog_ = nullptr;
  IRecSrc* background_ = nullptr;
};
