// CLogicLayer: one polarity layer of a graphic layer with its five feature arrays.
#include "model/layers/LogicLayer.h"

#include <algorithm>
#include <base/Archive.h>
#include <base/Geometry.h>
#include <base/LoadError.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IValueRecord.h>
#include <corekit/ICorekit.h>

#include "model/features/Arc.h"
#include "model/features/EditStamp.h"
#include "model/StoreHold.h"
#include "model/features/FeatureSlab.h"
#include "model/features/Line.h"
#include "model/features/Pad.h"
#include "model/features/Surface.h"
#include "model/layers/RecordWorkers.h"
#include "model/layers/SideBySide.h"
#include "model/text/Text.h"

namespace {

// Walk orders: forward lines, arcs, surfaces, texts, pads; backward the reverse.
constexpr int kForward[CLogicLayer::ARRAY_COUNT] = {OBJ_LINE, OBJ_ARC, OBJ_SURFACE, OBJ_TEXT, OBJ_PAD};
constexpr int kBackward[CLogicLayer::ARRAY_COUNT] = {OBJ_PAD, OBJ_TEXT, OBJ_SURFACE, OBJ_ARC, OBJ_LINE};

// The fewest bytes a stored record of each kind takes (pads of version 0 and 1 have no reason
// byte; surfaces and texts begin with net and aperture number): a stored count is checked
// against them before anything is made.
constexpr UINT kMinRecordBytes[CLogicLayer::ARRAY_COUNT] = {18, 24, 28, 8, 8};

bool IsStroke(int nArray) { return nArray == OBJ_LINE || nArray == OBJ_ARC || nArray == OBJ_SURFACE; }

// Lists of at least this many features have their extent measured in stretches side by side:
// a rectangle without area adds nothing to a union, so stretch by stretch gives the same one.
constexpr int kExtentStretch = 16384;

// The union of the extents of features [nFirst, nLast) of a list and whether any counted.
struct Extent {
  RECT rc = {0, 0, 0, 0};
  BOOL bAny = FALSE;
};

void Join(Extent* pInto, const RECT& rc) {
  const RECT rcOld = pInto->rc;
  ::UnionRect(&pInto->rc, &rcOld, &rc);
}

template <class At>
void JoinExtent(const At& at, int nFirst, int nLast, IDCodeManager* pApertures, NET_FILTER pFilter, Extent* pInto) {
  // Measured into a union of the stretch's own: the stretches' unions lie side by side in memory.
  Extent extent = *pInto;
  for (int i = nFirst; i < nLast; ++i) {
    IGraphicFeature* pFeature = at(i);
    if (pFeature->IsDeleted()) continue;
    if (pFilter != nullptr && !pFilter(pFeature->GetNet())) continue;
    RECT rc;
    pFeature->GetRectByDCode(&rc, pApertures);
    Join(&extent, rc);
    extent.bAny = TRUE;
  }
  *pInto = extent;
}

// A long list is measured on the load's workers, each stretch into a union of its own.
template <class At>
void JoinListExtent(const At& at, int nCount, IDCodeManager* pApertures, NET_FILTER pFilter, Extent* pInto) {
  if (nCount < 2 * kExtentStretch || CRecordWorkers::GetThreadCount() < 2) {
    JoinExtent(at, 0, nCount, pApertures, pFilter, pInto);
    return;
  }
  std::vector<Extent> parts(static_cast<size_t>((nCount + kExtentStretch - 1) / kExtentStretch));
  CRecordWorkers::Instance().Run(static_cast<int>(parts.size()), [&](int j) {
    const int nFirst = j * kExtentStretch;
    JoinExtent(at, nFirst, std::min(nCount, nFirst + kExtentStretch), pApertures, pFilter, &parts[j]);
  });
  for (const Extent& part : parts) {
    Join(pInto, part.rc);
    pInto->bAny |= part.bAny;
  }
}

int RankOf(const int* pOrder, int nArray) {
  for (int i = 0; i < CLogicLayer::ARRAY_COUNT; ++i) {
    if (pOrder[i] == nArray) return i;
  }
  return CLogicLayer::ARRAY_COUNT;
}

}  // namespace

IGraphicFeature* CreateGraphicFeature(int nType) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  if (pFactory == nullptr) return nullptr;
  switch (nType) {
    case OBJ_PAD: return pFactory->CreatePad();
    case OBJ_LINE: return pFactory->CreateLine();
    case OBJ_ARC: return pFactory->CreateArc();
    case OBJ_SURFACE: return pFactory->CreateSurface();
    case OBJ_TEXT: return pFactory->CreateText();
    default: return nullptr;
  }
}

CLogicLayer::~CLogicLayer() { RemoveAll(); }

IPad* CLogicLayer::GetPad(int i) { return static_cast<IPad*>(At(OBJ_PAD, i)); }
ILine* CLogicLayer::GetLine(int i) { return static_cast<ILine*>(At(OBJ_LINE, i)); }
IArc* CLogicLayer::GetArc(int i) { return static_cast<IArc*>(At(OBJ_ARC, i)); }
ISurface* CLogicLayer::GetSurface(int i) { return static_cast<ISurface*>(At(OBJ_SURFACE, i)); }
IText* CLogicLayer::GetText(int i) { return static_cast<IText*>(At(OBJ_TEXT, i)); }

int CLogicLayer::GetFeatureCount() {
  int nCount = 0;
  for (int nArray = 0; nArray < ARRAY_COUNT; ++nArray) nCount += Count(nArray);
  return nCount;
}

void CLogicLayer::SeekArray(FEATURE_POS* pPos, int nStep, int nFrom) {
  const int* pOrder = nStep > 0 ? kForward : kBackward;
  for (int nRank = nFrom; nRank < ARRAY_COUNT; ++nRank) {
    const int nArray = pOrder[nRank];
    if (Count(nArray) == 0) continue;
    pPos->nArray = nArray;
    pPos->nIndex = nStep > 0 ? 0 : Count(nArray) - 1;
    return;
  }
  pPos->nIndex = -1;
}

FEATURE_POS* CLogicLayer::GetHeadPosition(FEATURE_POS* pPos) {
  pPos->nArray = kForward[0];
  SeekArray(pPos, 1, 0);
  return pPos;
}

FEATURE_POS* CLogicLayer::GetTailPosition(FEATURE_POS* pPos) {
  pPos->nArray = kBackward[0];
  SeekArray(pPos, -1, 0);
  return pPos;
}

IFeature* CLogicLayer::GetNext(FEATURE_POS* pPos) {
  IFeature* pFeature = At(pPos->nArray, pPos->nIndex);
  if (++pPos->nIndex >= Count(pPos->nArray)) SeekArray(pPos, 1, RankOf(kForward, pPos->nArray) + 1);
  return pFeature;
}

IFeature* CLogicLayer::GetPrev(FEATURE_POS* pPos) {
  IFeature* pFeature = At(pPos->nArray, pPos->nIndex);
  if (--pPos->nIndex < 0) SeekArray(pPos, -1, RankOf(kBackward, pPos->nArray) + 1);
  return pFeature;
}

BOOL CLogicLayer::GetRect(RECT* pRect, IDCodeManager* pApertures, NET_FILTER pFilter, BOOL bStrokes,
                          BOOL bFlashes) {
  Extent extent;
  for (int nArray = 0; nArray < ARRAY_COUNT; ++nArray) {
    if (!(IsStroke(nArray) ? bStrokes : bFlashes)) continue;
    JoinListExtent([this, nArray](int i) { return At(nArray, i); }, Count(nArray), pApertures, pFilter, &extent);
  }
  *pRect = extent.rc;
  return extent.bAny;
}

void CLogicLayer::RemoveAll() {
  editstamp::Touch();
  for (int nArray = 0; nArray < ARRAY_COUNT; ++nArray) RemoveArray(nArray);
}

IGraphicFeature* CLogicLayer::Create(int nArray, int nIndex) {
  editstamp::Touch();
  IGraphicFeature* pFeature = CreateGraphicFeature(nArray);
  if (pFeature == nullptr) return nullptr;
  if (nIndex < 0) {
    m_aFeatures[nArray].Add(pFeature);
  } else {
    m_aFeatures[nArray].InsertAt(nIndex, pFeature);
  }
  return pFeature;
}

IPad* CLogicLayer::AddPad() { return static_cast<IPad*>(Create(OBJ_PAD, -1)); }
IPad* CLogicLayer::InsertPad(int i) { return static_cast<IPad*>(Create(OBJ_PAD, i)); }
ILine* CLogicLayer::AddLine() { return static_cast<ILine*>(Create(OBJ_LINE, -1)); }
ILine* CLogicLayer::InsertLine(int i) { return static_cast<ILine*>(Create(OBJ_LINE, i)); }
IArc* CLogicLayer::AddArc() { return static_cast<IArc*>(Create(OBJ_ARC, -1)); }
IArc* CLogicLayer::InsertArc(int i) { return static_cast<IArc*>(Create(OBJ_ARC, i)); }
ISurface* CLogicLayer::AddSurface() { return static_cast<ISurface*>(Create(OBJ_SURFACE, -1)); }
ISurface* CLogicLayer::InsertSurface(int i) { return static_cast<ISurface*>(Create(OBJ_SURFACE, i)); }
IText* CLogicLayer::AddText() { return static_cast<IText*>(Create(OBJ_TEXT, -1)); }
IText* CLogicLayer::InsertText(int i) { return static_cast<IText*>(Create(OBJ_TEXT, i)); }

void CLogicLayer::RemoveAt(int nArray, int i) {
  editstamp::Touch();
  m_aFeatures[nArray][i]->Release();
  m_aFeatures[nArray].RemoveAt(i);
}

void CLogicLayer::RemoveArray(int nArray) {
  editstamp::Touch();
  CFeatureArray& features = m_aFeatures[nArray];
  for (INT_PTR i = 0; i < features.GetSize(); ++i) features[i]->Release();
  features.RemoveAll();
}

BOOL CLogicLayer::Serialize(CArchive& ar, IValueRecord* pOptions) {
  editstamp::Touch();
  if (ar.IsStoring()) return Store(ar, pOptions);
  // A failed load leaves the layer empty, never half read.
  try {
    if (Load(ar)) return TRUE;
  } catch (...) {
    RemoveAll();
    throw;
  }
  RemoveAll();
  return FALSE;
}

BOOL CLogicLayer::Store(CArchive& ar, IValueRecord* pOptions) {
  UINT nVersion = VERSION;
  ICorekit::Serialize_Version(ar, VERSION, nVersion);
  ar << m_nPolarity;
  const BOOL bPadsOnly = pOptions != nullptr && pOptions->GetValue2() == 0;
  for (int nArray = 0; nArray < ARRAY_COUNT; ++nArray) {
    const int nCount = (bPadsOnly && nArray != OBJ_PAD) ? 0 : Count(nArray);
    ar << nCount;
    if (nCount == 0) continue;
    ar << At(nArray, 0)->GetVersion();
    for (int i = 0; i < nCount; ++i) {
      if (!At(nArray, i)->Serialize(ar, -1)) return FALSE;
    }
  }
  return TRUE;
}

BOOL CLogicLayer::Load(CArchive& ar) {
  RemoveAll();
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, VERSION, nVersion)) return FALSE;
  ar >> m_nPolarity;
  for (int nArray = 0; nArray < ARRAY_COUNT; ++nArray) {
    if (!LoadArray(ar, nArray)) return FALSE;
  }
  return TRUE;
}

BOOL CLogicLayer::LoadArray(CArchive& ar, int nArray) {
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinRecordBytes[nArray])) return FALSE;
  if (nCount == 0) return TRUE;
  int nRecordVersion = 0;
  ar >> nRecordVersion;
  switch (nArray) {
    case OBJ_PAD: return LoadRecords<CPad>(ar, nArray, nCount, nRecordVersion);
    case OBJ_LINE: return LoadRecords<CLine>(ar, nArray, nCount, nRecordVersion);
    case OBJ_ARC: return LoadRecords<CArc>(ar, nArray, nCount, nRecordVersion);
    case OBJ_SURFACE: return LoadRecords<CSurface>(ar, nArray, nCount, nRecordVersion);
    case OBJ_TEXT: return LoadRecords<CText>(ar, nArray, nCount, nRecordVersion);
    default: return FALSE;
  }
}

template <class T>
BOOL CLogicLayer::LoadRecords(CArchive& ar, int nArray, int nCount, int nRecordVersion) {
  // The count is bounded by the data that remains, so the array takes its full size at once,
  // each slot set by the road that reads its record; the edit stamp was advanced for the whole
  // load. Whatever stops the loop, the array keeps only the features made so far. The records
  // are read by the class itself, without a virtual call per feature; long lists of records with
  // a plain size are read side by side as far as they can be, and the rest one by one.
  CFeatureArray& features = m_aFeatures[nArray];
  const INT_PTR nBase = features.GetSize();
  features.SetSizeNoInit(nBase + nCount);
  IGraphicFeature** pSlots = features.GetData() + nBase;
  static const char* const kRecordNames[ARRAY_COUNT] = {"pad", "line", "arc", "surface", "text"};
  CLoadStep step(ar, kRecordNames[nArray]);
  int nMade = 0;
  auto keepMade = [&] { features.SetSize(nBase + nMade + (nMade < nCount && pSlots[nMade] != nullptr ? 1 : 0)); };
  try {
    if constexpr (requires { T::GetPlainRecordSize(0); }) {
      if (nRecordVersion >= 0 && nRecordVersion <= T::VERSION) sidebyside::Load<T>(ar, pSlots, nCount, nRecordVersion, &nMade);
    }
    std::fill(pSlots + nMade, pSlots + nCount, nullptr);
    CFeatureSlab::CScope slab(nCount - nMade);
    for (; nMade < nCount; ++nMade) {
      T* pFeature = slab.Make<T>();
      if (pFeature == nullptr) break;
      pSlots[nMade] = pFeature;
      const bool bKnown = nMade > 0 || (nRecordVersion >= 0 && nRecordVersion <= pFeature->T::GetVersion());
      if (!bKnown || !pFeature->T::Serialize(ar, nRecordVersion)) break;
    }
  } catch (...) {
    step.SetIndex(nMade);
    keepMade();
    throw;
  }
  if (nMade == nCount) {
    step.Done();
    return TRUE;
  }
  step.SetIndex(nMade);
  keepMade();
  return FALSE;
}

void CLogicLayer::PurgeDeleted() {
  // Saving a large job purges every time; a layer where nothing was deleted since its last
  // purge is not walked again.
  const unsigned nDeletions = editstamp::Deletions();
  if (m_nPurgedAt == nDeletions) return;
  editstamp::Touch();
  BOOL bKeptDeleted = FALSE;
  for (int nArray = 0; nArray < ARRAY_COUNT; ++nArray) {
    CFeatureArray& features = m_aFeatures[nArray];
    std::vector<IGraphicFeature*> items(features.GetData(), features.GetData() + features.GetSize());
    std::vector<IGraphicFeature*> kept = storehold::Split(
        items, [](IGraphicFeature* p) { return p->IsDeleted() != 0; },
        [](IGraphicFeature* p) { return storehold::IsHeld(p); });
    if (static_cast<INT_PTR>(items.size()) != features.GetSize()) Assign(nArray, items);
    bKeptDeleted |= !kept.empty();
    m_bAside |= storehold::KeepAside(std::move(kept), [this, nArray](const std::vector<IGraphicFeature*>& whole) {
      Assign(nArray, whole);
      m_bAside = FALSE;
      m_nPurgedAt = 0;
    });
  }
  m_nPurgedAt = bKeptDeleted ? 0 : nDeletions;
}

void CLogicLayer::Assign(int nArray, const std::vector<IGraphicFeature*>& features) {
  editstamp::Touch();
  CFeatureArray& array = m_aFeatures[nArray];
  array.SetSize(static_cast<INT_PTR>(features.size()));
  std::copy(features.begin(), features.end(), array.GetData());
}

int CLogicLayer::FindFeature(IFeature* pFeature) {
  const int nType = pFeature->GetTypeCode();
  if (nType < 0 || nType >= ARRAY_COUNT) return -1;
  const int i = m_positions[nType].Find(pFeature, m_aFeatures[nType].GetData(), Count(nType),
                                       editstamp::Get());
  return i < 0 ? -1 : i * 8 + nType;
}

IFeature* CLogicLayer::GetFeatureAt(int nCode) {
  const int nArray = nCode & 7;
  const int nIndex = nCode >> 3;
  if (nArray >= ARRAY_COUNT || nIndex < 0 || nIndex >= Count(nArray)) return nullptr;
  return At(nArray, nIndex);
}

void CLogicLayer::SetItemDataAll(int nValue, int nType) {
  for (int nArray = 0; nArray < ARRAY_COUNT; ++nArray) {
    if (nType >= 0 && nType < ARRAY_COUNT && nArray != nType) continue;
    for (int i = 0; i < Count(nArray); ++i) At(nArray, i)->SetItemData(nValue);
  }
}

void CLogicLayer::CopyFrom(ILogicLayer* pSource) {
  editstamp::Touch();
  auto* pLogic = dynamic_cast<CLogicLayer*>(pSource);
  if (pLogic == nullptr || pLogic == this) return;
  RemoveAll();
  m_nPolarity = pLogic->m_nPolarity;
  for (int nArray = 0; nArray < ARRAY_COUNT; ++nArray) {
    for (int i = 0; i < pLogic->Count(nArray); ++i) {
      IFeature* pClone = pLogic->At(nArray, i)->Clone();
      if (pClone != nullptr) m_aFeatures[nArray].Add(static_cast<IGraphicFeature*>(pClone));
    }
  }
}

void CLogicLayer::AddFeature(IFeature* pFeature) {
  editstamp::Touch();
  m_nPurgedAt = 0;
  if (pFeature == nullptr || pFeature->GetFeatureClass() != FEATURE_GRAPHIC) return;
  const int nType = pFeature->GetTypeCode();
  if (nType < 0 || nType >= ARRAY_COUNT) return;
  m_aFeatures[nType].Add(static_cast<IGraphicFeature*>(pFeature));
}
