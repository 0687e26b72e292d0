#pragma once
// The watermark side of every builder: the mode's own copies of the watermark sources, the memo
// of each, and the canvas size on which the memos place them. The builder owns the copies; they
// are taken out of its scene before a snapshot and released through the engine's source factory
// when the builder goes or the list is synchronised again.
//
// Threading: user-interface thread only.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "modes/memo/IMemoRec.h"

class CWtmrkListData;
class IRecSrc;
class IRecTask;

class IModeWtmrk {
 public:
  using WtmrkItems = std::map<std::string, IRecSrc*>;
  using WtmrkMemos = std::map<std::string, std::shared_ptr<IMemoRec>>;

  virtual ~IModeWtmrk();

  WtmrkItems& GetWtmrkItems() { return wtmrkItems_; }
  WtmrkMemos& GetWtmrkMemos() { return wtmrkMemos_; }
  std::pair<int, int> GetWtmrkCanvas() const { return {wtmrkCanvasWidth_, wtmrkCanvasHeight_}; }
  // With add false takes every watermark source out of the task's scene (they stay in the map);
  // with add true puts back those the scene lacks and places each for a width x height canvas.
  // A source without memo is left where it is. 102 without a task, else 101.
  int ApplyWtmrks(IRecTask* task, int width, int height, bool add);
  // Replaces the mode's watermarks by copies of the list's, in list order, placed for a
  // width x height canvas; the earlier copies are released. A listed name without memo or
  // preview source is skipped. -1 without a list or task (nothing changes), else 0.
  int SyncWtmrkSources(std::shared_ptr<CWtmrkListData> list, IRecTask* task, int width, int height);

 protected:
  int wtmrkCanvasWidth_ = 0;
  int wtmrkCanvasHeight_ = 0;
  WtmrkItems wtmrkItems_;
  WtmrkMemos wtmrkMemos_;

 private:
  void ReleaseWtmrkSources(IRecTask* task);
};
