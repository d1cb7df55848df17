// Reading one long list of feature records on several threads. The list is taken a window of
// the archive's buffer at a time and cut into stretches of records, each made on a worker
// through an archive of its own over its bytes. A window is first cut as if every record had
// its plain size (no optional parts), which needs no pass over the bytes: a record with optional
// parts then makes its stretch use other bytes than its own, and the list goes on with windows
// measured record by record. Each stretch must use its bytes exactly; the first begins at a
// record, so when all succeed, each began at a record. Whatever else is out of the ordinary
// (data that end early, a record its class refuses, memory running out) ends the side-by-side
// reading with the archive at the first record not yet made, and the caller reads on from there
// record by record, so that a damaged list fails where, and as, it always has.
#pragma once

#include <base/Archive.h>
#include <base/MemFile.h>
#include <boardkeep/IGraphicFeature.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <utility>
#include <vector>

#include "model/features/FeatureSlab.h"
#include "model/layers/RecordWorkers.h"

namespace sidebyside {

/// Shorter lists are read on the calling thread alone.
constexpr int kLeastRecords = 8192;
/// The bytes looked at at once: no more than the archive buffers anyway.
constexpr size_t kWindowBytes = size_t{1} << 20;
/// Records of one stretch: those of two feature blocks, a few tens of kilobytes of a file.
template <class T>
const int kStretch = static_cast<int>(2 * CFeatureSlab::GetBlockObjects(sizeof(T)));

/// The buffer of a stretch's archive: below the size from which archive buffers grow.
constexpr int kStretchBuffer = 2048;
/// A stretch's first record and its first byte from the window's start.
using Start = std::pair<int, size_t>;

/// Measures records nFirst ... nCount - 1 of T as far as the next window of the archive holds
/// them, into the starts of their stretches and, last, the record and byte where they stop.
/// True when they stop only at the window's end, with more data to come.
template <class T>
bool MeasureWindow(CArchive& ar, int nFirst, int nCount, int nVersion, std::vector<Start>* pStarts, const BYTE** ppData) {
  const ULONGLONG nRemaining = ar.GetRemaining();
  const size_t nPeek = static_cast<size_t>(std::min<ULONGLONG>(nRemaining, kWindowBytes));
  const BYTE* pData = ar.Peek(nPeek);
  pStarts->clear();
  size_t nAt = 0;
  size_t nSize = 0;
  int i = nFirst;
  for (; i < nCount; ++i) {
    if ((i - nFirst) % kStretch<T> == 0) pStarts->emplace_back(i, nAt);
    nSize = T::MeasureRecord(pData + nAt, nPeek - nAt, nVersion);
    if (nSize == 0 || nSize > nPeek - nAt) break;
    nAt += nSize;
  }
  if (!pStarts->empty() && pStarts->back().first == i) pStarts->pop_back();
  pStarts->emplace_back(i, nAt);
  *ppData = pData;
  return i < nCount && nSize > nPeek - nAt && nPeek < nRemaining;
}

/// Cuts records nFirst ... nCount - 1 of T into stretches as if each had its plain size, as far
/// as the next window of the archive holds them.
template <class T>
void CutWindow(CArchive& ar, int nFirst, int nCount, int nVersion, std::vector<Start>* pStarts, const BYTE** ppData) {
  const size_t nPeek = static_cast<size_t>(std::min<ULONGLONG>(ar.GetRemaining(), kWindowBytes));
  const size_t nPlain = T::MeasureRecord(nullptr, 0, nVersion);
  const int nEnd = nFirst + static_cast<int>(std::min<size_t>(static_cast<size_t>(nCount - nFirst), nPeek / nPlain));
  *ppData = ar.Peek(nPeek);
  pStarts->clear();
  for (int i = nFirst; i < nEnd; i += kStretch<T>) pStarts->emplace_back(i, static_cast<size_t>(i - nFirst) * nPlain);
  pStarts->emplace_back(nEnd, static_cast<size_t>(nEnd - nFirst) * nPlain);
}

/// Makes nRecords features of T from the nBytes at pBytes into pSlots; false when one is
/// refused or missing, or the bytes are not used up exactly.
template <class T>
bool MakeStretch(const BYTE* pBytes, size_t nBytes, int nVersion, IGraphicFeature** pSlots, int nRecords) {
  if (nBytes > INT_MAX) return false;
  try {
    CMemFile file(const_cast<BYTE*>(pBytes), static_cast<UINT>(nBytes));
    // A small buffer of fixed size, refilled in the worker's cache.
    CArchive ar(&file, CArchive::load, kStretchBuffer);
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

/// Makes the stretches of one measured window into pSlots on the workers; false, with the
/// window's slots empty again, when one fails.
template <class T>
bool MakeWindow(const BYTE* pData, const std::vector<Start>& starts, int nVersion, IGraphicFeature** pSlots) {
  std::atomic<bool> bFailed{false};
  CRecordWorkers::Instance().Run(static_cast<int>(starts.size()) - 1, [&](int j) {
    const auto [nFirst, nAt] = starts[j];
    const int nRecords = starts[j + 1].first - nFirst;
    if (!MakeStretch<T>(pData + nAt, starts[j + 1].second - nAt, nVersion, pSlots + nFirst, nRecords)) bFailed = true;
  });
  if (!bFailed) return true;
  for (int i = starts.front().first; i < starts.back().first; ++i) {
    if (pSlots[i] != nullptr) pSlots[i]->Release();
    pSlots[i] = nullptr;
  }
  return false;
}

/// Reads as many of the nCount records of T that the archive holds next as it can on the
/// workers into the empty pSlots, and returns how many; the archive stands at the first record
/// not made. Short lists, and a single thread, make none.
template <class T>
int Load(CArchive& ar, IGraphicFeature** pSlots, int nCount, int nVersion) {
  if (CRecordWorkers::GetThreadCount() < 2 || nCount < kLeastRecords) return 0;
  std::vector<Start> starts;
  int nDone = 0;
  bool bPlain = true;
  bool bMore = true;
  while (bMore && nDone < nCount) {
    const BYTE* pData = nullptr;
    if (bPlain) CutWindow<T>(ar, nDone, nCount, nVersion, &starts, &pData);
    if (bPlain && starts.back().first > nDone && MakeWindow<T>(pData, starts, nVersion, pSlots)) {
      ar.Skip(starts.back().second);
      nDone = starts.back().first;
      continue;
    }
    bPlain = false;
    bMore = MeasureWindow<T>(ar, nDone, nCount, nVersion, &starts, &pData);
    if (starts.back().first == nDone || !MakeWindow<T>(pData, starts, nVersion, pSlots)) break;
    ar.Skip(starts.back().second);
    nDone = starts.back().first;
  }
  return nDone;
}

}  // namespace sidebyside
