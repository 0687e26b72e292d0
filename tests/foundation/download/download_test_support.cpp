#include "tests/foundation/download/download_test_support.h"

#include <fstream>
#include <iterator>
#include <thread>

#include "foundation/http/CCurlHttpQuery.h"
#include "foundation/text/text_convert.h"

std::string ServerBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 251);
  return bytes;
}

std::string ReadFile(const std::wstring& path) {
  std::ifstream in(WideToUtf8Str(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
  std::ofstream(WideToUtf8Str(path), std::ios::binary) << bytes;
}

std::string RangeLog() {
  CCurlHttpQuery log(Server().HttpUrl("/log"), 0, 0);
  log.Request();
  return std::string(log.getBody(), log.getBodySize());
}

bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
