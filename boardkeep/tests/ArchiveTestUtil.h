// Helpers of the model tests: archives over memory files, stored and then read back.
#pragma once

#include <base/Archive.h>
#include <base/MemFile.h>

#include <functional>
#include <vector>

/// Runs `store` on a storing archive and returns the bytes written.
inline std::vector<BYTE> StoreBytes(const std::function<void(CArchive&)>& store) {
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

/// Runs `load` on a loading archive over `bytes`; returns what `load` answered, or FALSE when
/// the archive threw.
inline BOOL LoadBytes(const std::vector<BYTE>& bytes, const std::function<BOOL(CArchive&)>& load) {
  CMemFile file;
  if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  try {
    CArchive ar(&file, CArchive::load);
    return load(ar);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}
