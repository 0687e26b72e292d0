#pragma once
// A saved description of a scene or of one of its sources that can be realised on a live
// recording task. Memos are shared: a task memo and whoever takes its source memos over (the
// builders' memo-type filter, the watermark list) hold them through std::shared_ptr.
//
// Threading: user-interface thread; the device memo's Apply also runs on the camera worker.
#include <map>
#include <memory>
#include <vector>

#include "modes/memo/IXmlObject.h"

class IRecSrc;
class IRecTask;

class IMemoRec : public IXmlObject {
 public:
  // Realises the memo on `task`, configuring `source` or, without one, a source it adds.
  // 1 applied, 0 not.
  virtual int Apply(IRecTask* task, IRecSrc* source) = 0;
  virtual int GetType() = 0;  // a MemoType
  // An independent deep copy.
  virtual std::unique_ptr<IMemoRec> Clone() = 0;
  // True while the live scene lacks the memo's item because its device is missing: a snapshot of
  // the scene then keeps the memo as it was, so a start without the device loses nothing.
  virtual bool LeftOutOfScene() const { return false; }
};

using MemoPtr = std::shared_ptr<IMemoRec>;
// MemoType -> the memos of that type a builder applies itself.
using MemoTypeFilter = std::map<int, std::vector<MemoPtr>>;
