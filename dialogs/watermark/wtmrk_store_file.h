#pragma once
// "data-wtmrks.xml" apart from the scene: the watermarks' memos it holds, bottom first, and the
// file that holds given memos. Placements read or written are held to their ranges
// (modes/memo/memo_ranges.h), upright.
#include <cstddef>
#include <string>
#include <vector>

#include "modes/memo/IMemoRec.h"

// The picture and text memos of the file, in its order; anything else it holds is no watermark and
// is left out. Empty for bytes that are no such file.
std::vector<MemoPtr> ReadWtmrkStore(const std::string& bytes);
// More than a person places on one picture: each watermark is a source of the scene, and a file of
// a thousand took minutes and gigabytes to start.
inline constexpr size_t kMostWtmrks = 100;

// The watermarks of the file at `path`; of a damaged file those read whole before the damage, of
// a file of more than kMostWtmrks the first of them, with a copy of the file kept beside it and
// the damage logged (see app/paths/data_file_read.h).
std::vector<MemoPtr> LoadWtmrkStore(const std::wstring& path);
// The file holding the memos, in their order; each memo's placement is held upright first.
std::string WriteWtmrkStore(const std::vector<IMemoRec*>& memos);
