// Packs pictures of one icon at several sizes into one Windows icon file, each picture a 32-bit
// bitmap with its alpha (and an empty AND mask, which readers ignore when alpha is present).
//
// kit_ico_pack OUT.ico IN.png...   (each picture at most 256 × 256)
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// The picture as the icon file stores it: a header of twice its height (pixels and mask),
// bottom-up BGRA rows, then the mask rows padded to 32 bits.
std::string Entry(const QImage& image) {
  const int w = image.width(), h = image.height();
  const int maskStride = ((w + 31) / 32) * 4;
  std::string out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(h * 2));
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(w * h * 4 + maskStride * h));
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      out += static_cast<char>(qBlue(row[x]));
      out += static_cast<char>(qGreen(row[x]));
      out += static_cast<char>(qRed(row[x]));
      out += static_cast<char>(qAlpha(row[x]));
    }
  }
  out.append(static_cast<size_t>(maskStride * h), '\0');
  return out;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "kit_ico_pack: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: kit_ico_pack OUT.ico IN.png...");
  std::vector<std::string> entries;
  std::vector<QSize> sizes;
  for (int i = 2; i < argc; ++i) {
    QImage image(QString::fromLocal8Bit(argv[i]));
    if (image.isNull()) return Fail(std::string("cannot read ") + argv[i]);
    if (image.width() > 256 || image.height() > 256) return Fail(std::string("larger than 256: ") + argv[i]);
    entries.push_back(Entry(image.convertToFormat(QImage::Format_ARGB32)));
    sizes.push_back(image.size());
  }
  std::string file;
  Put16(file, 0);
  Put16(file, 1);  // an icon
  Put16(file, static_cast<std::uint16_t>(entries.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    file += static_cast<char>(sizes[i].width() & 0xFF);  // 0 means 256
    file += static_cast<char>(sizes[i].height() & 0xFF);
    file += '\0';  // no palette
    file += '\0';
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, static_cast<std::uint32_t>(entries[i].size()));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(entries[i].size());
  }
  for (const std::string& e : entries) file += e;
  std::ofstream out(argv[1], std::ios::binary);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  return out ? 0 : Fail(std::string("cannot write ") + argv[1]);
}
