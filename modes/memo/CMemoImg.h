#pragma once
// The memo of a picture source: the file path (UTF-8).
#include "modes/memo/IMemoSrcBase.h"

class CMemoImg : public MemoSrcOf<CMemoImg, MemoImg, RecSrcImg> {
 public:
  CMemoImg(IRecTask* task, IRecSrc* source);

  int Save(pugi::xml_node parent) override;
  int Load(pugi::xml_node node) override;

  const std::string& GetPath() const { return path_; }

 protected:
  // A missing file stops the apply; an added source stays in the task without a file.
  bool Configure(IRecTask* task, IRecSrc* source, bool added) override;

 private:
  std::string path_;
};
