#include "platform/win32/clipboard/global_memory.h"

#include <new>
#include <vector>

namespace {

struct GlobalBlock {
  std::vector<unsigned char> bytes;
  int locks = 0;
};

GlobalBlock* BlockOf(HGLOBAL memory) { return static_cast<GlobalBlock*>(memory); }

}  // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
  auto* block = new (std::nothrow) GlobalBlock;
  if (!block) return nullptr;
  try {
    block->bytes.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    delete block;
    return nullptr;
  }
  return block;
}

void* GlobalLock(HGLOBAL memory) {
  GlobalBlock* block = BlockOf(memory);
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
  GlobalBlock* block = BlockOf(memory);
  if (!block || block->locks == 0) return FALSE;
  return --block->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL memory) { return memory ? BlockOf(memory)->bytes.size() : 0; }

HGLOBAL GlobalFree(HGLOBAL memory) {
  delete BlockOf(memory);
  return nullptr;
}
