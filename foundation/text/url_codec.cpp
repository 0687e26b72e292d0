#include "foundation/text/url_codec.h"

#include <cstring>

#include "foundation/text/text_convert.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kUnreservedMarks[] = "*-._";
constexpr char kReservedKept[] = "&/:=?";
// Escapes of these stay escaped when decoding: their meaning in a URL depends on being escaped.
constexpr char kEscapesKept[] = "!$&'()*,-./:;=?_@";
constexpr char kEscapesKeptForEncoding[] = "!$&'()*,-./:;=?_@%";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool InSet(const char* set, unsigned char c) { return c != 0 && std::strchr(set, c) != nullptr; }

// True when text[i] is '%' followed by two hexadecimal digits.
bool IsEscapeAt(std::string_view text, size_t i) {
  return text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
         HexValue(text[i + 2]) >= 0;
}

// Every escape of a letter, a digit or one of escapesKept is copied; any other becomes its byte.
std::string DecodeKeeping(std::string_view text, const char* escapesKept) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (IsEscapeAt(text, i)) {
      const auto v = static_cast<unsigned char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      if (IsAsciiAlnum(v) || InSet(escapesKept, v)) {
        out.append(text.substr(i, 3));
      } else {
        out.push_back(static_cast<char>(v));  // "%2B" gives '+', never a blank
      }
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string DecodedAsUtf8(std::string_view text, const char* escapesKept) {
  std::string decoded = DecodeKeeping(text, escapesKept);
  return IsUtf8Text(decoded) ? decoded : AnsiToUtf8(decoded);
}

}  // namespace

std::string UrlEncode(std::string_view text, bool keepReserved) {
  std::string out;
  out.reserve(text.size() * 3);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == ' ') {
      out += "%20";
    } else if (c == '+') {
      out += "%2B";
    } else if (keepReserved && IsEscapeAt(text, i)) {
      out.append(text.substr(i, 3));
      i += 2;
    } else if (IsAsciiAlnum(c) || InSet(kUnreservedMarks, c) || (keepReserved && InSet(kReservedKept, c))) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHexDigits[c >> 4]);
      out.push_back(kHexDigits[c & 0x0F]);
    }
  }
  return out;
}

std::string UrlDecode(std::string_view text) { return DecodeKeeping(text, kEscapesKept); }

// A decoded "%25" would make the encoder read the two characters after it as an escape ("%2541"
// would reach the server as "A"), so on the way to the encoder it stays escaped.
std::string UrlEncodeUtf8(std::string_view text) {
  return UrlEncode(DecodedAsUtf8(text, kEscapesKeptForEncoding), true);
}

std::string UrlDecodeUtf8(std::string_view text) { return DecodedAsUtf8(text, kEscapesKept); }

std::string MapToQueryString(const std::map<std::string, std::string>& pairs, bool encode) {
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out.push_back('&');
    out += encode ? UrlEncode(name, false) : name;
    out.push_back('=');
    out += encode ? UrlEncode(value, false) : value;
  }
  return out;
}

std::string AppendQueryString(std::string_view base, const std::map<std::string, std::string>& pairs,
                              bool encode) {
  std::string out(base);
  out.push_back('?');
  out += MapToQueryString(pairs, encode);
  return out;
}
