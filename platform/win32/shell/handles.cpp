#include "platform/win32/shell/handles.h"

#include <mutex>
#include <unordered_map>

#include "platform/win32/shell/last_error.h"

namespace {

struct HandleTable {
  std::mutex mutex;
  std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> objects;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

BOOL FailInvalidHandle() {
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

}  // namespace

BOOL KernelObject::Read(void*, DWORD, DWORD*) { return FailInvalidHandle(); }
BOOL KernelObject::Write(const void*, DWORD, DWORD*) { return FailInvalidHandle(); }
DWORD KernelObject::Wait(DWORD) {
  SetLastError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object) {
  auto handle = static_cast<HANDLE>(object.get());
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  table.objects.emplace(handle, std::move(object));
  return handle;
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  auto it = table.objects.find(handle);
  if (it == table.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<KernelObject> object;
  {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(handle);
    if (it == table.objects.end()) return FailInvalidHandle();
    object = std::move(it->second);
    table.objects.erase(it);
  }
  return TRUE;  // the object is freed here, outside the lock
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  auto object = LookupHandle(handle);
  return object ? object->Wait(milliseconds) : WAIT_FAILED;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* read, void*) {
  if (read) *read = 0;
  auto object = LookupHandle(file);
  return object ? object->Read(buffer, size, read) : FALSE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written, void*) {
  if (written) *written = 0;
  auto object = LookupHandle(file);
  return object ? object->Write(buffer, size, written) : FALSE;
}
