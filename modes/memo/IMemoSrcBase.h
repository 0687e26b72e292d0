#pragma once
// The memo of one source: the placement every source shares. Derived memos save and load their
// own attributes first and then call SaveCommon / LoadCommon.
//
// Threading: as IMemoRec.
#include <array>
#include <memory>
#include <string>

#include "engine/task/SourceTransform.h"
#include "engine/sources/RecSrcType.h"
#include "modes/memo/IMemoRec.h"
#include "modes/memo/MemoType.h"

class IMemoSrcBase : public IMemoRec {
 public:
  int Apply(IRecTask* task, IRecSrc* source) override { return ApplyToScene(task, source); }
  // Sets the source's placement in the task from the saved one: 1, or 0 when either is null.
  virtual int ApplyTransform(IRecTask* task, IRecSrc* source);

  SourceTransform GetTransform() const;
  // Held to the ranges of memo_ranges.h, as everything the memo loads.
  void SetTransform(const SourceTransform& transform);
  // The item's box (left, top, right, bottom) on the canvas the memo was taken from.
  const std::array<int, 4>& GetRect() const { return rect_; }
  // False when the position loaded was no number or lay beyond the range it is held to: the
  // position held is then no place the item ever had.
  bool IsPlaceKnown() const { return placeKnown_; }
  // Reads the placement and box of the named source from the task.
  void CaptureGeometry(IRecTask* task, IRecSrc* source);

 protected:
  // Appends "pos", "crop", "rotate", "scale", "rect" and "type" to the memo's element.
  void SaveCommon(pugi::xml_node node);
  void LoadCommon(pugi::xml_node node);
  // Apply of every source memo: without a source one of SourceKind() is added to the task; the
  // source is configured and, when PlacesSource(), placed. 0 without both, when no source could
  // be added or when Configure refuses (then nothing is placed).
  int ApplyToScene(IRecTask* task, IRecSrc* source);
  virtual int SourceKind() const = 0;  // the RecSrcType a new source is made of
  virtual bool PlacesSource() const { return true; }
  // `added`: the source was just made by ApplyToScene. False stops the apply.
  virtual bool Configure(IRecTask* task, IRecSrc* source, bool added) = 0;

  std::array<int, 4> rect_{0, 0, 0, 0};  // the box on the canvas when captured; kept, not applied
  std::array<float, 2> position_{0.0f, 0.0f};
  float rotation_ = 0.0f;
  std::array<float, 2> scale_{1.0f, 1.0f};
  std::array<int, 4> crop_{0, 0, 0, 0};
  bool placeKnown_ = true;
};

// The parts every source memo class states the same way: its MemoType, its copy and the
// RecSrcType of the source it adds.
template <class Derived, int Type, int Kind>
class MemoSrcOf : public IMemoSrcBase {
 public:
  int GetType() override { return Type; }
  std::unique_ptr<IMemoRec> Clone() override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  int SourceKind() const override { return Kind; }
};
