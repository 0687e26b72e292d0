#include "foundation/crypto/CBase64Ex.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/text/text_convert.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr wchar_t kErrDecode[] = L"Err:DecodeTable 索引越界,%d,%d";
constexpr wchar_t kErrFileGetSize[] = L"Err:FileGetSize,%ls";
constexpr wchar_t kErrFileRead[] = L"Err:FileRead,%ls";
constexpr wchar_t kErrFileUpdate[] = L"Err:FileUpdate,%ls";

int SextetOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Appends the bytes that `count` (2 to 4) collected sextets hold.
void FlushGroup(const int* sextets, int count, std::vector<unsigned char>& bytes) {
  if (count >= 2) bytes.push_back(static_cast<unsigned char>((sextets[0] << 2) | (sextets[1] >> 4)));
  if (count >= 3) bytes.push_back(static_cast<unsigned char>(((sextets[1] & 0x0F) << 4) | (sextets[2] >> 2)));
  if (count >= 4) bytes.push_back(static_cast<unsigned char>(((sextets[2] & 0x03) << 6) | sextets[3]));
}

std::filesystem::path NativePath(const std::wstring& path) { return std::filesystem::path(WideToUtf8Str(path)); }

}  // namespace

std::wstring CBase64Ex::EncodeToWide(const void* bytes, std::size_t length) {
  const auto* in = static_cast<const unsigned char*>(bytes);
  std::wstring out;
  out.reserve((length + 2) / 3 * 4);
  for (std::size_t i = 0; i < length; i += 3) {
    const std::size_t left = length - i;
    const unsigned v = (in[i] << 16) | (left > 1 ? in[i + 1] << 8 : 0) | (left > 2 ? in[i + 2] : 0);
    out.push_back(static_cast<wchar_t>(kAlphabet[(v >> 18) & 0x3F]));
    out.push_back(static_cast<wchar_t>(kAlphabet[(v >> 12) & 0x3F]));
    out.push_back(static_cast<wchar_t>(left > 1 ? kAlphabet[(v >> 6) & 0x3F] : kPad));
    out.push_back(static_cast<wchar_t>(left > 2 ? kAlphabet[v & 0x3F] : kPad));
  }
  return out;
}

std::wstring CBase64Ex::EncodeString(const std::wstring& text) {
  const std::string utf8 = WideToUtf8Str(text);
  return EncodeToWide(utf8.data(), utf8.size());
}

bool CBase64Ex::Decode(std::string_view base64, std::vector<unsigned char>& bytes) {
  int sextets[4] = {};
  int count = 0;
  for (std::size_t i = 0; i < base64.size(); ++i) {
    const auto c = static_cast<unsigned char>(base64[i]);
    if (c == '\r' || c == '\n') continue;
    if (c == kPad) {  // ends the group; further padding is skipped
      FlushGroup(sextets, count, bytes);
      count = 0;
      continue;
    }
    const int sextet = SextetOf(c);
    if (sextet < 0) {
      m_err.Format(kErrDecode, static_cast<int>(c), static_cast<int>(i));
      bytes.clear();
      return false;
    }
    sextets[count++] = sextet;
    if (count == 4) {
      FlushGroup(sextets, count, bytes);
      count = 0;
    }
  }
  FlushGroup(sextets, count, bytes);
  return true;
}

std::wstring CBase64Ex::DecodeToWide(const char* base64, std::size_t length) {
  std::vector<unsigned char> bytes;
  if (base64 == nullptr || !Decode(std::string_view(base64, length), bytes)) return {};
  return Utf8ToWideStr(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::wstring CBase64Ex::DecodeString(const std::wstring& base64) {
  const std::string utf8 = WideToUtf8Str(base64);
  return DecodeToWide(utf8.data(), utf8.size());
}

std::wstring CBase64Ex::FileToBase64(const std::wstring& path) {
  std::error_code ec;
  const std::uintmax_t size = path.empty() ? 0 : std::filesystem::file_size(NativePath(path), ec);
  if (path.empty() || ec || size == 0) {
    m_err.Format(kErrFileGetSize, path.c_str());
    return {};
  }
  std::vector<char> content(size);
  std::ifstream file(NativePath(path), std::ios::binary);
  if (!file.read(content.data(), static_cast<std::streamsize>(size))) {
    m_err.Format(kErrFileRead, path.c_str());
    return {};
  }
  return EncodeToWide(content.data(), content.size());
}

bool CBase64Ex::Base64ToFile(const std::wstring& base64, const std::wstring& path) {
  std::vector<unsigned char> bytes;
  const std::string utf8 = WideToUtf8Str(base64);
  if (!Decode(utf8, bytes) || bytes.empty()) return false;
  if (!path.empty()) {
    std::ofstream file(NativePath(path), std::ios::binary | std::ios::trunc);
    if (file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) &&
        file.flush())
      return true;
  }
  m_err.Format(kErrFileUpdate, path.c_str());
  return false;
}
