#pragma once
// Grabs of the screen compared with golden grabs kept under tests/, pixel by pixel with a small
// tolerance for anti-aliasing. A golden grab is drawn anew after a wanted change of the look by
// running its test with VELMARIS_REGENERATE_GOLDEN=1 (then look at the file it writes, and commit it).
#include <QImage>

#include <filesystem>
#include <functional>

#include "platform/win32/core/types.h"

namespace program_test {

// The screen in a rectangle.
QImage Grab(const RECT& area);
// Whether the golden grabs are being drawn anew.
bool RegeneratingGoldens();
// The golden grab of that file name, as kept under tests/.
std::filesystem::path GoldenPath(const char* fileName);
// Pixels of `a` that differ from `b` beyond the tolerance, per thousand of those counted; a pixel
// (x, y) counts when `counted` says so (every pixel without it). 1000 when the sizes differ.
int DifferingPerMille(const QImage& a, const QImage& b, const std::function<bool(int x, int y)>& counted = {});
// Waits until two grabs a second apart agree (and `ready` holds), then writes that grab as the
// golden one. False when the screen did not settle within a minute or the file could not be written.
bool WriteSettledGolden(const RECT& area, const std::filesystem::path& golden, const std::function<bool()>& ready = {});

}  // namespace program_test
