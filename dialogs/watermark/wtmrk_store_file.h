#pragma once
// "data-wtmrks.xml" apart from the scene: the watermarks' memos it holds, bottom first, and the
// file that holds given memos.
#include <string>
#include <vector>

#include "modes/memo/IMemoRec.h"

// The picture and text memos of the file, in its order; anything else it holds is no watermark and
// is left out. Empty for bytes that are no such file.
std::vector<MemoPtr> ReadWtmrkStore(const std::string& bytes);
// The file holding the memos, in their order.
std::string WriteWtmrkStore(const std::vector<IMemoRec*>& memos);
