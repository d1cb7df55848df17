// Reading one long list of fixed-layout feature records on several threads. The list is cut as
// if every record had its plain size (no optional parts), which needs no pass over the bytes, and
// each stretch of records is made on a worker straight from the archive's buffer, through an
// archive of its own over the stretch's bytes. A stretch must use its bytes exactly: the first
// begins at a record, so when every stretch before one succeeded, that one began at a record too.
// Whatever is out of the ordinary (a record with optional parts, data that end early, a record
// its class refuses, memory running out) ends the side-by-side reading at the first stretch it
// touched, with that stretch's features and those after it given back and the archive at its
// first record; the caller reads on from there record by record, so that a damaged list fails
// where, and as, it always has.
#pragma once

#include <base/Archive.h>
#include <boardkeep/IGraphicFeature.h>

#include <algorithm>
#include <atomic>

#include "model/features/FeatureSlab.h"
#include "model/layers/RecordWorkers.h"

namespace sidebyside {

/// Shorter lists are read on the calling thread alone.
constexpr int kLeastRecords = 2048;
/// The most bytes made side by side at once; while they are made, about as many again are read
/// ahead from the file.
constexpr size_t kWindowBytes = size_t{2} << 20;
/// The archive's buffer holds several windows (or the rest of a smaller file), so that its
/// unread bytes are seldom moved to make room for the next window.
constexpr size_t kBufferWindows = 8;
/// Records of one stretch: those of one feature block, a few tens of kilobytes of a file.
template <class T>
const int kStretch = static_cast<int>(CFeatureSlab::GetBlockObjects(sizeof(T)));

/// Makes nRecords features of T from the nBytes at pBytes into pSlots; false when one is
/// refused or missing, or the bytes are not used up exactly.
template <class T>
bool MakeStretch(const BYTE* pBytes, size_t nBytes, int nVersion, IGraphicFeature** pSlots, int nRecords) {
  try {
    CArchive ar(pBytes, nBytes);
    CFeatureSlab::CScope slab(nRecords);
    for (int i = 0; i < nRecords; ++i) {
      T* pFeature = slab.Make<T>();
      if (pFeature == nullptr) return false;
      pSlots[i] = pFeature;
      if (!pFeature->T::Serialize(ar, nVersion)) return false;
    }
    return ar.GetRemaining() == 0;
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  return false;
}

/// Reads up to nBytes of what follows the window from the file while the workers make it (no
/// more, so that the calling thread soon joins them); a failure to read here is met again, and
/// reported, where the bytes are needed.
inline void ReadAhead(CArchive& ar, size_t nBytes) {
  try {
    ar.ReadAhead(nBytes);
  } catch (CException* e) {
    e->Delete();
  }
}

/// Makes the nRecords plain records of T at pData into the unset pSlots on the workers; returns
/// how many stand before the first stretch that failed, with the slots from there on empty.
template <class T>
int MakeWindow(CArchive& ar, const BYTE* pData, int nRecords, int nVersion, IGraphicFeature** pSlots) {
  const size_t nPlain = T::GetPlainRecordSize(nVersion);
  const int nStretch = kStretch<T>;
  const int nStretches = (nRecords + nStretch - 1) / nStretch;
  std::atomic<int> nFailed{nStretches};
  CRecordWorkers::Instance().Run(
      nStretches,
      [&](int j) {
        const int nFirst = j * nStretch;
        const int nCount = std::min(nStretch, nRecords - nFirst);
        std::fill_n(pSlots + nFirst, nCount, nullptr);
        // Stretches past one that failed are not worth making.
        if (j > nFailed.load(std::memory_order_relaxed)) return;
        if (MakeStretch<T>(pData + nFirst * nPlain, nCount * nPlain, nVersion, pSlots + nFirst, nCount)) return;
        int nBefore = nFailed.load(std::memory_order_relaxed);
        while (j < nBefore && !nFailed.compare_exchange_weak(nBefore, j, std::memory_order_relaxed)) {
        }
      },
      [&] { ReadAhead(ar, nRecords * nPlain); });
  const int nMade = std::min(nRecords, nFailed.load() * nStretch);
  for (int i = nMade; i < nRecords; ++i) {
    if (pSlots[i] != nullptr) pSlots[i]->Release();
    pSlots[i] = nullptr;
  }
  return nMade;
}

/// Reads windows of the list on the workers as long as each is made whole.
template <class T>
void LoadWindows(CArchive& ar, IGraphicFeature** pSlots, int nCount, int nVersion, int* pnMade) {
  const size_t nPlain = T::GetPlainRecordSize(nVersion);
  const ULONGLONG nRemaining = ar.GetRemaining();
  // Every record takes at least its plain size: records beyond what remains cannot all be plain.
  const int nFit = static_cast<int>(std::min<ULONGLONG>(static_cast<ULONGLONG>(nCount), nRemaining / nPlain));
  const int nWindow = static_cast<int>(kWindowBytes / nPlain);
  const size_t nRoom = static_cast<size_t>(std::min<ULONGLONG>(kBufferWindows * kWindowBytes, nRemaining));
  while (nFit - *pnMade >= kLeastRecords) {
    const int nRecords = std::min(nWindow, nFit - *pnMade);
    const BYTE* pData = ar.PeekLong(nRecords * nPlain, nRoom);
    const int nMade = MakeWindow<T>(ar, pData, nRecords, nVersion, pSlots + *pnMade);
    ar.Skip(nMade * nPlain);
    *pnMade += nMade;
    if (nMade < nRecords) return;
  }
}

/// Reads as many of the nCount records of T of that version that the archive holds next as it
/// can on the workers into the unset pSlots, counting them in *pnMade as they come; the archive
/// stands at the first record not made. Short lists, and a single thread, make none. Should
/// reading the file fail, the slots after those made are emptied on the way out.
template <class T>
void Load(CArchive& ar, IGraphicFeature** pSlots, int nCount, int nVersion, int* pnMade) {
  if (CRecordWorkers::GetThreadCount() < 2 || nCount < kLeastRecords) return;
  try {
    LoadWindows<T>(ar, pSlots, nCount, nVersion, pnMade);
  } catch (...) {
    std::fill(pSlots + *pnMade, pSlots + nCount, nullptr);
    throw;
  }
}

}  // namespace sidebyside
