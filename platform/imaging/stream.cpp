#include "platform/imaging/stream.h"

#include <atomic>

namespace {

constexpr HRESULT kSuccess = 0;
constexpr HRESULT kInvalidArgument = static_cast<HRESULT>(0x80070057);

class MemoryStream : public IStream {
 public:
  HRESULT Write(const void* bytes, DWORD count, DWORD* written) override {
    if (!bytes && count) return kInvalidArgument;
    const auto* data = static_cast<const BYTE*>(bytes);
    contents_.insert(contents_.end(), data, data + count);
    if (written) *written = count;
    return kSuccess;
  }
  DWORD AddRef() override { return ++references_; }
  DWORD Release() override {
    const DWORD left = --references_;
    if (left == 0) delete this;
    return left;
  }
  const std::vector<BYTE>& Contents() const override { return contents_; }

 private:
  std::atomic<DWORD> references_{1};
  std::vector<BYTE> contents_;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL, IStream** stream) {
  if (!stream || memory) return kInvalidArgument;
  *stream = new MemoryStream;
  return kSuccess;
}
