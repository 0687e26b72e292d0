#pragma once
// Kernel-object handles (files, pipes, processes, semaphores) with Win32's names. A HANDLE is
// the address of a registered KernelObject; CloseHandle unregisters and frees it. A handle that
// was never registered (or already closed) is refused with ERROR_INVALID_HANDLE.
//
// Threading: every function may be called from any thread. An object stays alive while a call
// on it runs, even when another thread closes the handle meanwhile.
#include <memory>

#include "platform/win32/core/types.h"

inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // The Linux descriptor behind the object, -1 for none.
  virtual int Descriptor() const { return -1; }
  // Each answers FALSE with ERROR_INVALID_HANDLE for a kind of object that cannot do it.
  virtual BOOL Read(void* buffer, DWORD size, DWORD* done);
  virtual BOOL Write(const void* buffer, DWORD size, DWORD* done);
  virtual DWORD Wait(DWORD milliseconds);
};

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

BOOL CloseHandle(HANDLE handle);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* read, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written, void* overlapped);
