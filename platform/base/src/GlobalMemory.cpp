// Global memory handles: blocks kept in a table, so that every call can check its handle.
#include <base/GlobalMemory.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

// Hands out memory through handles that are the addresses of Block records, held in a table behind
// one mutex. The calls that take a handle look it up there first, so a handle not in the table
// yields a failure value instead of being dereferenced. GlobalFree removes the block whatever its
// lock count, which ends the pointers GlobalLock gave out.
struct Block {
  std::unique_ptr<BYTE[]> bytes;
  SIZE_T nSize = 0;
  int nLocks = 0;
};

std::mutex g_mutex;
std::unordered_map<HGLOBAL, std::unique_ptr<Block>>& Blocks() {
  static std::unordered_map<HGLOBAL, std::unique_ptr<Block>> blocks;
  return blocks;
}

// The caller must hold g_mutex for as long as it uses the result.
Block* Find(HGLOBAL hMem) {
  auto it = Blocks().find(hMem);
  return it == Blocks().end() ? nullptr : it->second.get();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T nBytes) {
  auto block = std::make_unique<Block>();
  block->bytes.reset(new (std::nothrow) BYTE[nBytes > 0 ? nBytes : 1]);
  if (!block->bytes) return nullptr;
  if (uFlags & GMEM_ZEROINIT) std::fill_n(block->bytes.get(), nBytes, BYTE(0));
  block->nSize = nBytes;
  // Taken before the move below empties the pointer.
  const HGLOBAL handle = block.get();
  std::lock_guard<std::mutex> lock(g_mutex);
  Blocks().emplace(handle, std::move(block));
  return handle;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Block* block = Find(hMem);
  if (block == nullptr) return nullptr;
  ++block->nLocks;
  return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Block* block = Find(hMem);
  if (block == nullptr || block->nLocks == 0) return FALSE;
  // FALSE also follows the last successful unlock, as the count is then zero.
  return --block->nLocks > 0;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const Block* block = Find(hMem);
  return block != nullptr ? block->nSize : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return Blocks().erase(hMem) > 0 ? nullptr : hMem;
}
