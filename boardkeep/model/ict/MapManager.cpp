// CMapManager: the map's lists, number ranges, extent, copies, step texts and the map record.
#include "model/ict/MapManager.h"
#include "model/StoreHold.h"

#include <base/Archive.h>
#include <base/Time.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IText.h>
#include <corekit/ICorekit.h>

#include <algorithm>
#include <map>

namespace {

// Smallest stored elements, against which counts read from a file are checked.
constexpr UINT kMapPointBytes = 40;
constexpr UINT kLineBytes = 8;
constexpr UINT kTextBytes = 16;
constexpr UINT kColorLineBytes = 16;
constexpr UINT kRemarkBytes = 28;
constexpr UINT kVersion0Block = 32;
constexpr int kSecondTestKind = 2;

// Start value for the union in CalcRect. It is not handed out: when nothing was united, CalcRect
// returns FALSE and leaves the caller's rectangle as it was.
const RECT kEmptySentinel = BOARD_EMPTY_EXTENT;

template <class T>
void ReleaseMapObjects(std::vector<T*>& items) {
  for (T* p : items) p->Release();
  items.clear();
}

// Reads an element version word; FALSE when it is newer than the current one.
BOOL ReadElementVersion(CArchive& ar, int nCurrent, int* pVersion) {
  ar >> *pVersion;
  return *pVersion >= 0 && *pVersion <= nCurrent;
}

// Reads a list's element version word, checked against the current version of a fresh element
// (pSample, released here; null fails the load).
template <typename T>
BOOL ReadListVersion(CArchive& ar, T* pSample, int* pVersion) {
  // Takes over the sample's reference, so a caller passes a factory result straight in. The
  // reference is given back before the version word is read, whatever that read gives.
  if (pSample == nullptr) return FALSE;
  const int nCurrent = pSample->GetVersion();
  pSample->Release();
  return ReadElementVersion(ar, nCurrent, pVersion);
}

// The sign is tested first because the cast would turn -1 into a huge unsigned count. CanHold is
// asked before the loading loops start, so that a damaged count does not drive a long run of
// allocations: 1000 map lines are tested as 1000 records of at least 8 bytes.
BOOL ReadStoredCount(CArchive& ar, UINT nBytesEach, int* pCount) {
  ar >> *pCount;
  return *pCount >= 0 && ar.CanHold(static_cast<ULONGLONG>(*pCount), nBytesEach);
}

void UniteExtent(RECT* pTotal, bool* pAny, const RECT& rc) {
  *pTotal = {std::min(pTotal->left, rc.left), std::min(pTotal->top, rc.top), std::max(pTotal->right, rc.right),
             std::max(pTotal->bottom, rc.bottom)};
  *pAny = true;
}

// The point test of the extent: a target in or out of the unit, or an owner inside it.
bool InGroup(IMapPt* pPt, BOOL bInUnit) {
  if (pPt->IsDeleted()) return false;
  IProbe* pTarget = pPt->GetTarget();
  // Both sides are reduced to bool, as a BOOL may hold a non-zero value other than 1. A point with
  // neither target nor owner falls through to the last line and belongs to no group.
  if (pTarget != nullptr) return (pTarget->GetInUnit() != 0) == (bInUnit != FALSE);
  return pPt->GetOwner() != nullptr && bInUnit;
}

// A missing end counts as in the unit, so it leaves the decision to the other end. An end without
// a target counts as outside.
bool EndInUnit(IMapPt* pPt) { return pPt == nullptr || (pPt->GetTarget() != nullptr && pPt->GetTarget()->GetInUnit() != 0); }

// No owner, or an owner that is no pad, gives -1, which does not match kSecondTestKind.
int PadTestKind(IFeature* pOwner) {
  auto* pPad = dynamic_cast<IPad*>(pOwner);
  return pPad != nullptr ? pPad->GetExtInt() : -1;
}

}  // namespace

// Lines go first, while the points at their ends are still held by the point lists. The
// destructor, a load and a replacing copy run through here, so a new owned list has to be released
// here too.
void CMapManager::RemoveAll() {
  ReleaseMapObjects(m_lines);
  ReleaseMapObjects(m_points);
  ReleaseMapObjects(m_points2);
  ReleaseMapObjects(m_texts);
  ReleaseMapObjects(m_colorLines);
  ReleaseMapObjects(m_remarks);
}

// Takes over the caller's reference; no extra one is added. The returned index is the raw place in
// the list and counts deleted entries as well.
int CMapManager::AddMapLine(IMapLine* pLine) {
  m_lines.push_back(pLine);
  return GetMapLineCount() - 1;
}

int CMapManager::AddMapPt(IMapPt* pPt) {
  m_points.push_back(pPt);
  return GetMapPtCount() - 1;
}

int CMapManager::AddMapPt2(IMapPt* pPt) {
  m_points2.push_back(pPt);
  return GetMapPt2Count() - 1;
}

// Position among the live points: with A, a deleted B and C in the list, C gives 1 although its
// raw place is 2. A null, deleted or unlisted point gives -1, which RemoveLooseLines takes as the
// sign of a loose end.
int CMapManager::IndexOfMapPt(IMapPt* pPt, BOOL bSecond) {
  if (pPt == nullptr || pPt->IsDeleted()) return -1;
  int nIndex = 0;
  for (IMapPt* p : bSecond ? m_points2 : m_points) {
    if (p == pPt) return nIndex;
    if (!p->IsDeleted()) ++nIndex;
  }
  return -1;
}

// Finds the lowest and highest number per kind over the first list; the second list is not
// counted. A range that received no number comes out as -1 to -1, and the result is FALSE when no
// range received one. Numbers 3, 9 and 5 of one kind give 3 to 9.
BOOL CMapManager::GetNumberRange(int first[7], int last[7], BOOL bAll, BOOL bSeparateSecond) {
  for (int k = 0; k < MAP_NUMBER_KIND_COUNT; ++k) {
    first[k] = 0x7FFFFFFF;
    last[k] = BOARD_UNSET;
  }
  for (IMapPt* pPt : m_points) {
    if (pPt->IsDeleted() || pPt->GetNumber() == -1) continue;
    IProbe* pTarget = pPt->GetTarget();
    // Without bAll, a point whose target lies outside the unit is passed over; one without a
    // target still counts.
    if (!bAll && pTarget != nullptr && pTarget->GetInUnit() == 0) continue;
    int k = pPt->GetNumberKind();
    // A point without a number kind has no range to count in.
    if (k < 0 || k >= MAP_NUMBER_KIND_COUNT) continue;
    // The second-test check looks at points of the plain test kind, so it comes before the merge.
    // Switch and EC numbers share the test range: test numbers 1 to 40 and EC numbers 41 to 45
    // give 1 to 45.
    if (bSeparateSecond && k == MAP_NUMBER_TEST && PadTestKind(pPt->GetOwner()) == kSecondTestKind) {
      k = MAP_NUMBER_SECOND_TEST;
    } else if (k == MAP_NUMBER_SWITCH || k == MAP_NUMBER_EC) {
      k = MAP_NUMBER_TEST;
    }
    first[k] = std::min(first[k], pPt->GetNumber());
    last[k] = std::max(last[k], pPt->GetNumber());
  }
  BOOL bAny = FALSE;
  for (int k = 0; k < MAP_NUMBER_KIND_COUNT; ++k) {
    if (first[k] > last[k]) {
      first[k] = last[k] = -1;
    } else {
      bAny = TRUE;
    }
  }
  // Copied after the -1 marking, so an empty test range reaches these kinds as -1 too. Their own
  // slots received nothing, because the loop above counted their numbers under the test kind.
  for (int k : {static_cast<int>(MAP_NUMBER_SWITCH), static_cast<int>(MAP_NUMBER_EC)}) {
    first[k] = first[MAP_NUMBER_TEST];
    last[k] = last[MAP_NUMBER_TEST];
  }
  if (!bSeparateSecond) {
    first[MAP_NUMBER_SECOND_TEST] = first[MAP_NUMBER_TEST];
    last[MAP_NUMBER_SECOND_TEST] = last[MAP_NUMBER_TEST];
  }
  return bAny;
}

void CMapManager::SetItemDataAll(int nValue, int nList) {
  auto apply = [nValue](auto& items) {
    for (auto* p : items) {
      if (!p->IsDeleted()) p->SetItemData(nValue);
    }
  };
  switch (nList) {
    case MAP_LIST_POINTS: apply(m_points); break;
    case MAP_LIST_POINTS2: apply(m_points2); break;
    case MAP_LIST_COLOR_LINES: apply(m_colorLines); break;
    case MAP_LIST_STEP_TEXTS: apply(m_texts); break;
    case MAP_LIST_LINES:
      // Map lines are not features and carry no item data of their own.
      break;
    default: break;
  }
}

// Works on a local copy and writes pText last, so pText may be one of the input strings. The marks
// are replaced in sequence: a start text that itself contains the END mark has that part replaced
// by the next step.
CString* CMapManager::FormatStepText(CString* pText, const CString& sTemplate, const CString& sStart, const CString& sEnd,
                                     const CString& sSide, const CString& sPn, const CString& sTotal) {
  CString sText = sTemplate;
  sText.Replace("<START>", sStart);
  sText.Replace("<END>", sEnd);
  sText.Replace("<SIDE>", sSide);
  sText.Replace("<PN>", sPn);
  sText.Replace("<TOTAL>", sTotal);
  const CTime now = CTime::GetCurrentTime();
  CString sDate;
  sDate.Format("%d-%d-%d", now.GetYear(), now.GetMonth(), now.GetDay());
  sText.Replace("<DATE>", sDate);
  *pText = sText;
  return pText;
}

// Unites the rectangles of the live objects inside the unit or, with bInUnit FALSE, outside it.
// The second point list takes part for the inside alone; texts, colour lines and remarks take part
// for the outside alone. pProbes may be null.
BOOL CMapManager::CalcRect(IProbeList* pProbes, RECT* pRect, BOOL bInUnit) {
  RECT rcTotal = kEmptySentinel;
  bool bAny = false;
  RECT rc;
  for (IMapPt* pPt : m_points) {
    if (InGroup(pPt, bInUnit)) UniteExtent(&rcTotal, &bAny, *pPt->GetSymbolRect(&rc));
  }
  for (IMapLine* pLine : m_lines) {
    if (pLine->IsDeleted()) continue;
    // Both ends must lie in the unit: a line from a unit point to an outside point counts as
    // outside.
    const bool bUnit = EndInUnit(pLine->GetEnd(TRUE)) && EndInUnit(pLine->GetEnd(FALSE));
    if (bUnit == (bInUnit != FALSE)) UniteExtent(&rcTotal, &bAny, *pLine->GetRect(&rc));
  }
  if (bInUnit) {
    for (IMapPt* pPt : m_points2) {
      if (InGroup(pPt, TRUE)) UniteExtent(&rcTotal, &bAny, *pPt->GetSymbolRect(&rc));
    }
  } else {
    for (IText* pText : m_texts) {
      if (!pText->IsDeleted()) UniteExtent(&rcTotal, &bAny, *pText->GetRect(&rc, nullptr));
    }
    for (IColorLine* pLine : m_colorLines) {
      if (!pLine->IsDeleted()) UniteExtent(&rcTotal, &bAny, *pLine->GetRect(&rc, nullptr));
    }
    for (IMapPtRemark* pRemark : m_remarks) {
      if (!pRemark->IsDeleted()) UniteExtent(&rcTotal, &bAny, *pRemark->GetRect(&rc, nullptr));
    }
  }
  for (int i = 0; pProbes != nullptr && i < pProbes->GetProbe2Count(); ++i) {
    IProbe* pProbe = pProbes->GetProbe2(i);
    if (!pProbe->IsDeleted() && (pProbe->GetInUnit() != 0) == (bInUnit != FALSE)) UniteExtent(&rcTotal, &bAny, *pProbe->GetRect(&rc, nullptr));
  }
  if (!bAny) return FALSE;
  *pRect = rcTotal;
  return TRUE;
}

// Copies the free points of both lists, the lines between them, the step texts and the colour
// lines. Points tied to a pad or probe are left out, and so are the remarks. nNumberOffset shifts
// the index, not the number: index 5 with offset 100 becomes 105.
void CMapManager::CopyFrom(IMapManager* pSource, BOOL bAppend, int nNumberOffset) {
  // Without this test RemoveAll would empty the source before it is read.
  if (pSource == this) return;
  if (!bAppend) RemoveAll();
  // Leads from a source point to its clone. It is filled from both lists before the lines are
  // copied, so a line may join points of different lists, and a copied line refers to clones, not
  // to points of the source map.
  std::map<IMapPt*, IMapPt*> clones;
  auto copyPoints = [&](int nCount, auto get, auto add) {
    for (int i = 0; i < nCount; ++i) {
      IMapPt* pPt = get(i);
      if (pPt->IsDeleted() || pPt->GetOwner() != nullptr || pPt->GetTarget() != nullptr) continue;
      auto* pClone = static_cast<IMapPt*>(pPt->Clone());
      if (pClone == nullptr) continue;
      if (nNumberOffset != 0) pClone->SetIndex(pClone->GetIndex() + nNumberOffset);
      add(pClone);
      clones[pPt] = pClone;
    }
  };
  copyPoints(pSource->GetMapPtCount(), [&](int i) { return pSource->GetMapPt(i); }, [&](IMapPt* p) { AddMapPt(p); });
  copyPoints(pSource->GetMapPt2Count(), [&](int i) { return pSource->GetMapPt2(i); }, [&](IMapPt* p) { AddMapPt2(p); });
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  for (int i = 0; i < pSource->GetMapLineCount(); ++i) {
    IMapLine* pLine = pSource->GetMapLine(i);
    if (pLine->IsDeleted()) continue;
    auto first = clones.find(pLine->GetEnd(TRUE));
    auto second = clones.find(pLine->GetEnd(FALSE));
    if (first == clones.end() || second == clones.end()) continue;
    IMapLine* pCopy = pFactory->CreateMapLine();
    if (pCopy == nullptr) continue;
    pCopy->SetEnds(first->second, second->second);
    AddMapLine(pCopy);
  }
  for (int i = 0; i < pSource->GetStepTextCount(); ++i) {
    IText* pText = pSource->GetStepText(i);
    auto* pClone = pText->IsDeleted() ? nullptr : static_cast<IText*>(pText->Clone());
    if (pClone != nullptr) AddStepText(pClone);
  }
  for (int i = 0; i < pSource->GetColorLineCount(); ++i) {
    IColorLine* pLine = pSource->GetColorLine(i);
    auto* pClone = pLine->IsDeleted() ? nullptr : static_cast<IColorLine*>(pLine->Clone());
    if (pClone != nullptr) AddColorLine(pClone);
  }
}

// Store and load keep the same order: first points, second points, lines, step texts, colour
// lines, remarks. The points come before the lines, which get this map to link their ends. A
// failed load returns FALSE with what was read so far still in the lists.
BOOL CMapManager::Serialize(CArchive& ar, IIctPhysicLayer* pLayer) {
  UINT nVersion = kVersion;
  if (!ICorekit::Serialize_Version(ar, kVersion, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    // Deleted objects an undo record holds come back only once the whole map is written.
    storehold::CScope write;
    return StorePoints(ar, pLayer, m_points) && StorePoints(ar, pLayer, m_points2) && SerializeLines(ar) &&
           SerializeStepTexts(ar) && SerializeColorLines(ar, pLayer, nVersion) && SerializeRemarks(ar);
  }
  RemoveAll();
  if (!LoadPoints(ar, pLayer, m_points) || !LoadPoints(ar, pLayer, m_points2)) return FALSE;
  if (!SerializeLines(ar) || !SerializeStepTexts(ar)) return FALSE;
  // The parts depend on the layout: version 0 has the 32 skipped bytes, version 1 ends after the
  // step texts, version 2 adds colour lines and version 3 adds remarks.
  if (nVersion == 0) {
    // Settings of an early layout that nothing reads any more.
    if (!ar.CanHold(1, kVersion0Block)) return FALSE;
    BYTE abSkipped[kVersion0Block];
    ar.Read(abSkipped, kVersion0Block);
  }
  if (nVersion >= 2 && !SerializeColorLines(ar, pLayer, nVersion)) return FALSE;
  if (nVersion >= 3 && !SerializeRemarks(ar)) return FALSE;
  if (nVersion >= 3) UpdateRemarks(1, 0, nullptr, nullptr);
  return TRUE;
}

BOOL CMapManager::StorePoints(CArchive& ar, IIctPhysicLayer* pLayer, std::vector<IMapPt*>& points) {
  // Comes first because the count and the version word are taken from what it leaves in the list.
  storehold::PurgeDeleted(points);
  ar << static_cast<int>(points.size());
  if (points.empty()) return TRUE;
  // One version word stands for the whole list, so its points must share a version: a load passes
  // this word to each of them.
  ar << points.front()->GetVersion();
  for (IMapPt* pPt : points) {
    if (!pPt->Serialize(ar, pLayer, static_cast<UINT>(pPt->GetVersion()))) return FALSE;
  }
  return TRUE;
}

BOOL CMapManager::LoadPoints(CArchive& ar, IIctPhysicLayer* pLayer, std::vector<IMapPt*>& points) {
  int nCount = 0;
  if (!ReadStoredCount(ar, kMapPointBytes, &nCount)) return FALSE;
  if (nCount == 0) return TRUE;
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  int nVersion = 0;
  if (!ReadListVersion(ar, pFactory->CreateMapPt(), &nVersion)) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    IMapPt* pPt = pFactory->CreateMapPt();
    if (pPt == nullptr) return FALSE;
    // Listed before it is read: if its record fails, the point is already owned by the list and
    // goes with the next RemoveAll.
    points.push_back(pPt);
    if (!pPt->Serialize(ar, pLayer, static_cast<UINT>(nVersion))) return FALSE;
  }
  return TRUE;
}

BOOL CMapManager::SerializeLines(CArchive& ar) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  if (ar.IsStoring()) {
    storehold::PurgeDeleted(m_lines);
    ar << static_cast<int>(m_lines.size());
    if (m_lines.empty()) return TRUE;
    ar << m_lines.front()->GetVersion();
    for (IMapLine* pLine : m_lines) pLine->Serialize(ar, this, static_cast<UINT>(pLine->GetVersion()));
    return TRUE;
  }
  int nCount = 0;
  if (!ReadStoredCount(ar, kLineBytes, &nCount)) return FALSE;
  if (nCount == 0) return TRUE;
  int nVersion = 0;
  if (!ReadListVersion(ar, pFactory->CreateMapLine(), &nVersion)) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    CQvRef<IMapLine> line(pFactory->CreateMapLine());
    if (!line) return FALSE;
    // An old line record without its flag byte still links its ends.
    line->Serialize(ar, this, static_cast<UINT>(nVersion));
    AddMapLine(line.Detach());
  }
  return TRUE;
}

BOOL CMapManager::SerializeStepTexts(CArchive& ar) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  if (ar.IsStoring()) {
    storehold::PurgeDeleted(m_texts);
    ar << static_cast<int>(m_texts.size());
    if (m_texts.empty()) return TRUE;
    ar << m_texts.front()->GetVersion();
    for (IText* pText : m_texts) pText->Serialize(ar, -1);
    return TRUE;
  }
  int nCount = 0;
  if (!ReadStoredCount(ar, kTextBytes, &nCount)) return FALSE;
  if (nCount == 0) return TRUE;
  int nVersion = 0;
  if (!ReadListVersion(ar, pFactory->CreateText(), &nVersion)) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    CQvRef<IText> text(pFactory->CreateText());
    if (!text) return FALSE;
    text->Serialize(ar, nVersion);
    AddStepText(text.Detach());
  }
  return TRUE;
}

// nVersion is the map's layout and decides how a load reads the records; storing does not look at
// it and writes colour lines.
BOOL CMapManager::SerializeColorLines(CArchive& ar, IIctPhysicLayer* pLayer, UINT nVersion) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  if (ar.IsStoring()) {
    storehold::PurgeDeleted(m_colorLines);
    ar << static_cast<int>(m_colorLines.size());
    if (m_colorLines.empty()) return TRUE;
    ar << m_colorLines.front()->GetVersion();
    for (IColorLine* pLine : m_colorLines) pLine->Serialize(ar, -1);
    return TRUE;
  }
  int nCount = 0;
  if (!ReadStoredCount(ar, kColorLineBytes, &nCount)) return FALSE;
  if (nCount == 0) return TRUE;
  // Layouts 2 and 3 kept plain line records; they become colour lines in the layer's colour.
  const bool bPlainLines = nVersion < 4;
  // The stored version word belongs to the class that wrote the list, so it is checked against a
  // fresh plain line or a fresh colour line, whichever the layout kept.
  IFeature* pSample = bPlainLines ? static_cast<IFeature*>(pFactory->CreateLine()) : pFactory->CreateColorLine();
  if (pSample == nullptr) return FALSE;
  const int nCurrent = bPlainLines ? static_cast<ILine*>(pSample)->GetVersion() : static_cast<IColorLine*>(pSample)->GetVersion();
  pSample->Release();
  int nElement = 0;
  if (!ReadElementVersion(ar, nCurrent, &nElement)) return FALSE;
  const COLORREF crLine = pLayer != nullptr ? pLayer->GetLineColor() : 0;
  for (int i = 0; i < nCount; ++i) {
    IColorLine* pColorLine = pFactory->CreateColorLine();
    if (pColorLine == nullptr) return FALSE;
    AddColorLine(pColorLine);
    if (!bPlainLines) {
      pColorLine->Serialize(ar, nElement);
      continue;
    }
    // The plain line serves to read the old record. Its two end points go into the colour line,
    // and the holder releases it at the end of the pass.
    CQvRef<ILine> line(pFactory->CreateLine());
    if (!line) return FALSE;
    line->Serialize(ar, nElement);
    POINT ptBegin;
    POINT ptEnd;
    pColorLine->Set(*line->GetBegin(&ptBegin), *line->GetEnd(&ptEnd), 0, crLine);
  }
  return TRUE;
}

BOOL CMapManager::SerializeRemarks(CArchive& ar) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  if (ar.IsStoring()) {
    storehold::PurgeDeleted(m_remarks);
    ar << static_cast<int>(m_remarks.size());
    if (m_remarks.empty()) return TRUE;
    ar << m_remarks.front()->GetVersion();
    for (IMapPtRemark* pRemark : m_remarks) pRemark->Serialize(ar, static_cast<UINT>(pRemark->GetVersion()));
    return TRUE;
  }
  int nCount = 0;
  if (!ReadStoredCount(ar, kRemarkBytes, &nCount)) return FALSE;
  if (nCount == 0) return TRUE;
  int nVersion = 0;
  if (!ReadListVersion(ar, pFactory->CreateMapPtRemark(), &nVersion)) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    CQvRef<IMapPtRemark> remark(pFactory->CreateMapPtRemark());
    if (!remark) return FALSE;
    remark->Serialize(ar, static_cast<UINT>(nVersion));
    AddRemark(remark.Detach());
  }
  return TRUE;
}
