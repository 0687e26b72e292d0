#pragma once
// The memo of a sound device source (input or output): device id, volume and muting. Sound
// sources have no place on the canvas, so the memo sets none.
#include "modes/memo/IMemoSrcBase.h"

class CMemoAdev : public MemoSrcOf<CMemoAdev, MemoAdev, RecSrcADevOut> {
 public:
  CMemoAdev(IRecTask* task, IRecSrc* source);

  int Save(pugi::xml_node parent) override;
  // A missing "volume" leaves the source's volume as it is rather than silencing it.
  int Load(pugi::xml_node node) override;

 protected:
  // Inputs and outputs share the memo.
  int SourceKind() const override;
  bool PlacesSource() const override { return false; }
  bool Configure(IRecTask* task, IRecSrc* source, bool added) override;

 private:
  bool isIn_ = false;
  bool muted_ = false;
  float volume_ = -1.0f;  // negative: leave the source's volume
  std::string id_;
};
