#pragma once
// What the recording modes read of the shared watermark list: the preview scene holding one
// source per watermark, the canvas on which the watermarks were placed, the memo of each
// watermark by source name, and the list's order. The list's window side derives from it and
// fills it; the modes only read.
//
// Threading: user-interface thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/tasks/JNVector.h"
#include "modes/memo/IMemoRec.h"

class IRecTask;

class CWtmrkListData {
 public:
  using WtmrkMemoList = JNVector<std::string, std::shared_ptr<IMemoRec>>;

  CWtmrkListData() = default;
  // Deletes the preview scene.
  virtual ~CWtmrkListData();
  CWtmrkListData(const CWtmrkListData&) = delete;
  CWtmrkListData& operator=(const CWtmrkListData&) = delete;

  // Null when the engine was not ready when the list was made.
  IRecTask* GetPreviewTask() const { return previewTask_; }
  // Takes the scene over, deleting the one held before.
  void SetPreviewTask(IRecTask* task);
  std::pair<int, int> GetCanvasSize() const { return {canvasWidth_, canvasHeight_}; }
  void SetCanvasSize(int width, int height) {
    canvasWidth_ = width;
    canvasHeight_ = height;
  }
  WtmrkMemoList& GetWtmrkMemos() { return wtmrkMemos_; }
  // Source names, first watermark first.
  std::vector<std::string>& GetWtmrkOrder() { return wtmrkOrder_; }
  // Appends a watermark: its name to the order and its memo under that name.
  void AddWtmrk(const std::string& name, std::shared_ptr<IMemoRec> memo);

 protected:
  IRecTask* previewTask_ = nullptr;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
  WtmrkMemoList wtmrkMemos_;
  std::vector<std::string> wtmrkOrder_;
};
