#pragma once
// A watermark list like the one the user keeps: a preview scene on a 1920 x 1080 canvas holding a
// one-colour picture turned by 90 degrees near the right edge, a text on a background colour near
// the left and bottom edges and a clock text on another background near the top, with a memo of
// each taken from the scene. Needs the engine and a Qt application (texts are drawn with Qt).
#include <filesystem>
#include <memory>
#include <string>

#include "modes/watermark/CWtmrkListData.h"
#include "platform/win32/core/types.h"

inline constexpr int kListWidth = 1920;
inline constexpr int kListHeight = 1080;
inline constexpr std::uint32_t kPictureRgb = 0xE02020;
inline constexpr std::uint32_t kTextBackRgb = 0x20C040;
inline constexpr std::uint32_t kClockBackRgb = 0x2030D0;
inline constexpr std::uint32_t kClockTextRgb = 0xF0F020;

struct WtmrkListFixture {
  // Builds the list; `folder` receives the picture file. Check `ready` before use.
  explicit WtmrkListFixture(const std::filesystem::path& folder);

  std::shared_ptr<CWtmrkListData> list = std::make_shared<CWtmrkListData>();
  std::string picture, text, clock;  // source names in the preview scene
  bool ready = false;
};

// The box of the list's source in its preview scene.
RECT PreviewBox(CWtmrkListData& list, const std::string& name);
