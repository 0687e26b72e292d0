#pragma once
// A memory stream with the COM stream's name and the calls the program makes on it: bytes are
// written into it, an image is decoded from it, and the last reference releases it.
// Threading: one thread at a time.
#include <vector>

#include "platform/win32/core/com_types.h"

using HGLOBAL = void*;

class IStream {
 public:
  // 0 on success.
  virtual HRESULT Write(const void* bytes, DWORD count, DWORD* written) = 0;
  virtual DWORD AddRef() = 0;
  virtual DWORD Release() = 0;
  // Everything written so far.
  virtual const std::vector<BYTE>& Contents() const = 0;

 protected:
  virtual ~IStream() = default;
};

// A new empty stream (`memory` must be null: the stream owns its memory). 0 on success.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream);
