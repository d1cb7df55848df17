// The bytes an object stores through an archive, for tests that compare a board before and after.
#pragma once

#include <base/Archive.h>
#include <base/MemFile.h>

#include <functional>
#include <vector>

namespace vx::test {

/// Runs `store` on a storing archive over memory and returns what it wrote.
inline std::vector<BYTE> StoredBytes(const std::function<void(CArchive&)>& store) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    store(ar);
    ar.Close();
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

}  // namespace vx::test
