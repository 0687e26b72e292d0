#pragma once
// The shared watermark list meeting one mode, and the canvas the watermark editor works on.
//
// Threading: user-interface thread only.
#include <memory>

class CWtmrkListData;
class IModeBuilder;

// Synchronises the builder's watermarks with the list for the builder's canvas; 0 (also for a
// null builder).
int ApplyWtmrkListToBuilder(const std::shared_ptr<CWtmrkListData>& list, IModeBuilder* builder);
// Sets the libobs canvas to the list's canvas; false without a list or preview scene, or when the
// canvas could not be set.
bool FitCanvasToWtmrkList(const std::shared_ptr<CWtmrkListData>& list);
