#pragma once
// The shared watermark list given to every mode of the set, after it was made and after each
// edit.
//
// Threading: user-interface thread only.
#include <memory>

class CMgrMode;
class CWtmrkListData;

// Every builder of the set synchronises its watermarks with the list. 0.
int ApplyWtmrkListToModes(const std::shared_ptr<CWtmrkListData>& list, const CMgrMode& modes);
