// Helpers of the Boardkeep tests: records stored to and loaded from memory, and byte images
// built by hand for damaged records.
#pragma once

#include <base/Archive.h>
#include <base/Exception.h>
#include <base/MemFile.h>

#include <cstring>
#include <functional>
#include <vector>

namespace bktest {

typedef std::vector<BYTE> Bytes;

/// Stores through fn into memory; *pResult receives fn's answer.
inline Bytes Store(const std::function<BOOL(CArchive&)>& fn, BOOL* pResult = nullptr) {
  CMemFile file;
  BOOL bResult = FALSE;
  {
    CArchive ar(&file, CArchive::store);
    bResult = fn(ar);
    ar.Close();
  }
  if (pResult != nullptr) *pResult = bResult;
  const auto nLength = static_cast<size_t>(file.GetLength());
  Bytes bytes(nLength);
  file.SeekToBegin();
  if (nLength != 0) file.Read(bytes.data(), static_cast<UINT>(nLength));
  return bytes;
}

/// The outcome of a load: its answer, or -1 when the archive threw.
inline int Load(const Bytes& bytes, const std::function<BOOL(CArchive&)>& fn) {
  CMemFile file;
  if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  try {
    return fn(ar) ? 1 : 0;
  } catch (CException* e) {
    e->Delete();
    return -1;
  }
}

/// Appends one byte image to another.
inline Bytes& Append(Bytes& bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
  return bytes;
}

/// Appends little-endian 32-bit values to a byte image.
inline Bytes& Put(Bytes& bytes, std::initializer_list<int> values) {
  for (int n : values) {
    BYTE raw[4];
    std::memcpy(raw, &n, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
  }
  return bytes;
}

/// Appends short archived strings (below 255 bytes): a one-byte length, then the bytes.
inline Bytes& PutText(Bytes& bytes, std::initializer_list<const char*> texts) {
  for (const char* psz : texts) {
    const size_t nLength = std::strlen(psz);
    bytes.push_back(static_cast<BYTE>(nLength));
    for (size_t i = 0; i < nLength; ++i) bytes.push_back(static_cast<BYTE>(psz[i]));
  }
  return bytes;
}

/// Appends single bytes.
inline Bytes& PutBytes(Bytes& bytes, std::initializer_list<int> values) {
  for (int n : values) bytes.push_back(static_cast<BYTE>(n));
  return bytes;
}

}  // namespace bktest
