#include "foundation/text/text_convert.h"

#include <cstdint>

#include "platform/win32/shell/escaped_bytes.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads like the system converter does: only up to the first NUL.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }
std::wstring_view UpToNul(std::wstring_view s) { return s.substr(0, s.find(L'\0')); }

// Decodes UTF-8; each maximal ill-formed subsequence becomes one replacement character.
std::wstring DecodeUtf8(std::string_view in) {
  std::wstring out;
  out.reserve(in.size());
  size_t i = 0;
  const size_t n = in.size();
  while (i < n) {
    const auto lead = static_cast<std::uint8_t>(in[i]);
    if (lead < 0x80) {
      out.push_back(static_cast<wchar_t>(lead));
      ++i;
      continue;
    }
    int need = 0;
    char32_t cp = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      cp = lead & 0x0F;
      if (lead == 0xE0) lo = 0xA0;  // no overlong forms
      if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      cp = lead & 0x07;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
      out.push_back(static_cast<wchar_t>(kReplacement));
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      const auto b = j < n ? static_cast<std::uint8_t>(in[j]) : 0;
      if (j >= n || b < lo || b > hi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
      lo = 0x80;
      hi = 0xBF;
    }
    out.push_back(static_cast<wchar_t>(ok ? cp : kReplacement));
    i = j;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Encodes wide text as UTF-8. A surrogate pair that arrived unconverted from UTF-16 is joined; the
// stand-in of a byte that was no UTF-8 becomes that byte again (a name then reaches the file system
// as it was read); any other lone surrogate or a value beyond U+10FFFF becomes the replacement
// character.
std::string EncodeUtf8(std::wstring_view in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    auto cp = static_cast<char32_t>(in[i]);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size()) {
      const auto low = static_cast<char32_t>(in[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (const std::optional<char> byte = ByteOfEscape(cp)) {
      out.push_back(*byte);
      continue;
    }
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace

bool Utf8ToWide(std::string_view utf8, std::wstring& out) {
  out = DecodeUtf8(UpToNul(utf8));
  return true;
}

std::wstring Utf8ToWideStr(std::string_view utf8) { return DecodeUtf8(UpToNul(utf8)); }

bool WideToUtf8(std::wstring_view wide, std::string& out) {
  out = EncodeUtf8(UpToNul(wide));
  return true;
}

std::string WideToUtf8Str(std::wstring_view wide) { return EncodeUtf8(UpToNul(wide)); }
std::string Utf8Str(std::wstring_view wide) { return WideToUtf8Str(wide); }

bool AnsiToWide(std::string_view ansi, std::wstring& out) { return Utf8ToWide(ansi, out); }
std::wstring AnsiToWideStr(std::string_view ansi) { return Utf8ToWideStr(ansi); }

bool WideToOem(std::wstring_view wide, std::string& out) { return WideToUtf8(wide, out); }
std::string OemStr(std::wstring_view wide) { return WideToUtf8Str(wide); }

bool Utf8ToOem(std::string_view utf8, std::string& out) {
  out = EncodeUtf8(DecodeUtf8(UpToNul(utf8)));
  return true;
}

std::string Utf8ToOemStr(std::string_view utf8) { return EncodeUtf8(DecodeUtf8(UpToNul(utf8))); }

bool AnsiToUtf8Into(std::string_view ansi, std::string& out) { return Utf8ToOem(ansi, out); }
std::string AnsiToUtf8(std::string_view ansi) { return Utf8ToOemStr(ansi); }

std::wstring ExceptionText(const std::exception& e) { return AnsiToWideStr(e.what()); }
std::wstring ExceptionTextUtf8(const std::exception& e) { return Utf8ToWideStr(e.what()); }

bool IsUtf8Text(std::string_view text) {
  int expected = 0;
  bool sawHigh = false;
  for (const char c : text) {
    const auto b = static_cast<std::uint8_t>(c);
    if (expected > 0) {
      if (b < 0x80 || b > 0xBF) return false;
      --expected;
      continue;
    }
    if (b < 0x80) continue;
    sawHigh = true;
    if (b <= 0xBF) return false;
    if (b <= 0xDF) expected = 1;
    else if (b <= 0xEF) expected = 2;
    else if (b <= 0xF7) expected = 3;
    else if (b <= 0xFB || b >= 0xFE) expected = 4;
    else expected = 5;
  }
  return expected == 0 && sawHigh;
}
