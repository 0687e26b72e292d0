// Every SVG image the program ships, rasterised by the tool the build uses: an image whose drawing
// the renderer refuses (bad path data stops a path at its first error) comes out blank, and the
// build does not notice. An image stacking its states as squares, top to bottom or left to right,
// one group of its own each, needs a drawing in every state.
#include <gtest/gtest.h>

#include <QImage>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The SVG files of the source tree outside the tests and build folders.
std::vector<fs::path> ShippedSvgs() {
  std::vector<fs::path> found;
  const fs::path top(SOURCE_DIR);
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    const bool skipped = name == "tests" || name.starts_with("build") || name.starts_with(".");
    if (it->is_directory() && it.depth() == 0 && skipped)
      it.disable_recursion_pending();
    else if (it->is_regular_file() && it->path().extension() == ".svg")
      found.push_back(it->path());
  }
  return found;
}

QImage Rasterise(const fs::path& svg, const fs::path& png) {
  const std::string command = std::string(RSVG_CONVERT) + " --format=png --output='" + png.string() + "' '" +
                              svg.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_ARGB32);
}

bool HasDrawing(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

size_t GroupsPlaced(const fs::path& svg) {
  std::ifstream in(svg);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  size_t count = 0;
  for (size_t at = s.find("<g transform=\"translate("); at != std::string::npos;
       at = s.find("<g transform=\"translate(", at + 1))
    ++count;
  return count;
}

// The state squares of an image with a placed group per square; the whole image otherwise (a
// scroll bar's parts, say, may leave a square clear).
std::vector<QRect> States(const QSize& size, size_t groups) {
  const int w = size.width(), h = size.height();
  std::vector<QRect> squares;
  if (h > w && h % w == 0)
    for (int y = 0; y < h; y += w) squares.emplace_back(0, y, w, w);
  else if (w > h && w % h == 0)
    for (int x = 0; x < w; x += h) squares.emplace_back(x, 0, h, h);
  if (squares.size() == groups) return squares;
  return {QRect(0, 0, w, h)};
}

TEST(ShippedSvgImages, EachRendersADrawingInEveryState) {
  const std::vector<fs::path> svgs = ShippedSvgs();
  ASSERT_GT(svgs.size(), 50u);
  const fs::path png = fs::temp_directory_path() / ("shipped_svg_" + std::to_string(getpid()) + ".png");
  for (const fs::path& svg : svgs) {
    const QImage image = Rasterise(svg, png);
    ASSERT_FALSE(image.isNull()) << svg;
    const std::vector<QRect> states = States(image.size(), GroupsPlaced(svg));
    for (size_t i = 0; i < states.size(); ++i)
      EXPECT_TRUE(HasDrawing(image, states[i])) << fs::relative(svg, SOURCE_DIR) << ": state " << i << " of "
                                                << states.size() << " is blank";
  }
  fs::remove(png);
}

}  // namespace
