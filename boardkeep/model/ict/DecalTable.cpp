// CDecalTable: decals with normalised names, shape layers, outline surfaces, growth values and
// reference points; outline building, pad comparison and the table record.
#include "model/ict/DecalTable.h"

#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <corekit/ICorekit.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Largest accepted difference per axis between two pad centres, and the tolerance handed to the
// aperture comparison. A centre offset of exactly 100 still matches, 101 does not.
constexpr int kPadTolerance = 100;

// Adding, renaming, searching and loading all pass names through here, so a plain == is enough in
// FindDecal: " r0603 " and "R0603" meet as the same name. Null becomes the empty name.
CString Normalise(const char* sName) {
  CString s = sName == nullptr ? "" : sName;
  s.TrimLeft();
  s.TrimRight();
  s.MakeUpper();
  return s;
}

// Takes the pointer by reference so the slot is cleared with the release; a second call on the
// same slot does nothing.
void ReleaseLayer(IPhysicLayer*& pLayer) {
  if (pLayer != nullptr) pLayer->Release();
  pLayer = nullptr;
}

// The caller owns the returned layer. Null comes back for a null source and also when no layer
// could be created.
IPhysicLayer* CopyLayer(IPhysicLayer* pSource) {
  if (pSource == nullptr) return nullptr;
  IPhysicLayer* pCopy = GetICreateGraphicObj()->CreatePhysicLayer();
  if (pCopy != nullptr) pCopy->CopyFrom(pSource);
  return pCopy;
}

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// The polyline of a layer made of one logic layer of lines only, each line beginning where the
// previous one ended; empty when the layer is not such a chain.
std::vector<POINT> LineChain(IPhysicLayer* pLayer) {
  std::vector<POINT> points;
  if (pLayer->GetLogicLayerCount() != 1) return points;
  ILogicLayer* pLogic = pLayer->GetLogicLayer(0);
  if (pLogic->GetPadCount() != 0 || pLogic->GetArcCount() != 0 || pLogic->GetSurfaceCount() != 0 ||
      pLogic->GetTextCount() != 0 || pLogic->GetLineCount() == 0) {
    return points;
  }
  for (int i = 0; i < pLogic->GetLineCount(); ++i) {
    ILine* pLine = pLogic->GetLine(i);
    // Skipped lines neither add points nor break the chain; the next live line must still begin at
    // the last point kept.
    if (pLine->IsDeleted()) continue;
    POINT ptBegin;
    POINT ptEnd;
    pLine->GetBegin(&ptBegin);
    pLine->GetEnd(&ptEnd);
    if (points.empty()) {
      points.push_back(ptBegin);
    } else if (!SamePoint(points.back(), ptBegin)) {
      return {};
    }
    if (!SamePoint(points.back(), ptEnd)) points.push_back(ptEnd);
  }
  // A rectangle drawn with four lines collects five points, the last equal to the first; dropping
  // it leaves the four corners. A chain that does not return to its start is kept as it is.
  if (points.size() > 1 && SamePoint(points.front(), points.back())) points.pop_back();
  if (points.size() < 3) return {};
  // A chain that touches its start again midway is more than one loop, so it is refused and
  // OutlineSource falls back to the rectangle.
  for (size_t i = 1; i < points.size(); ++i) {
    if (SamePoint(points[i], points.front())) return {};
  }
  return points;
}

std::vector<POINT> RectCorners(IPhysicLayer* pLayer, BOOL bPointsOnly) {
  RECT rc;
  if (!pLayer->GetRect(&rc, bPointsOnly, nullptr, TRUE, TRUE)) return {};
  return {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
}

// Prefers the drawn contour and takes the layer's bounding rectangle when the lines form no chain.
// Empty means that the layer is null or reports no rectangle.
std::vector<POINT> OutlineSource(IPhysicLayer* pLayer) {
  if (pLayer == nullptr) return {};
  std::vector<POINT> points = LineChain(pLayer);
  return points.empty() ? RectCorners(pLayer, TRUE) : points;
}

}  // namespace

// Owns its three layers and its surface and releases them on destruction, so emptying a table slot
// or dropping a half-loaded entry needs no further cleanup.
struct CDecalTable::Decal {
  ~Decal() {
    DropShapes();
    DropSurface();
  }
  void DropShapes() {
    for (IPhysicLayer*& pLayer : pShapes) ReleaseLayer(pLayer);
    bHasShapes = false;
  }
  void DropSurface() {
    if (pSurface != nullptr) pSurface->Release();
    pSurface = nullptr;
  }

  CString sName;
  // Tells a decal that was given shapes, even three null ones, from one that never had them;
  // GetDecalShapes answers FALSE only for the latter.
  bool bHasShapes = false;
  // The third layer is the one pads are collected from; the first two are the preferred outline
  // sources.
  IPhysicLayer* pShapes[3] = {nullptr, nullptr, nullptr};
  ISurface* pSurface = nullptr;
  int nValue = 0;
  POINT ptPos = {BOARD_UNSET, BOARD_UNSET};
};

// Constructor and destructor are defined here because the header only declares Decal, and the
// unique_ptr elements need the complete type to delete it.
CDecalTable::CDecalTable() = default;

CDecalTable::~CDecalTable() { RemoveAll(); }

// Null covers both an index out of range and a slot emptied by RemoveDecal, so callers need a
// single check for the two cases.
CDecalTable::Decal* CDecalTable::At(int i) {
  if (i < 0 || i >= GetDecalCount()) return nullptr;
  return m_decals[static_cast<size_t>(i)].get();
}

// Appends without looking for an equal name. The returned index stays good until RemoveAll or a
// load, since RemoveDecal does not shift entries.
int CDecalTable::AddDecal(const char* sName) {
  auto pDecal = std::make_unique<Decal>();
  pDecal->sName = Normalise(sName);
  m_decals.push_back(std::move(pDecal));
  return GetDecalCount() - 1;
}

void CDecalTable::SetDecalName(int i, const char* sName) {
  if (Decal* pDecal = At(i)) pDecal->sName = Normalise(sName);
}

BOOL CDecalTable::GetDecalName(int i, CString* pName) {
  Decal* pDecal = At(i);
  if (pDecal == nullptr) return FALSE;
  *pName = pDecal->sName;
  return TRUE;
}

// Replaces the whole triple with copies, so the caller keeps its own layers. Null clears the
// shapes and leaves the decal marked as having none.
void CDecalTable::SetDecalShapes(int i, const DECAL_SHAPES* pShapes) {
  Decal* pDecal = At(i);
  if (pDecal == nullptr) return;
  pDecal->DropShapes();
  if (pShapes == nullptr) return;
  for (int n = 0; n < 3; ++n) pDecal->pShapes[n] = CopyLayer(pShapes->pLayers[n]);
  pDecal->bHasShapes = true;
}

// Lends the decal's own layers without adding references: they last only until the shapes are
// replaced or the decal is removed.
BOOL CDecalTable::GetDecalShapes(int i, DECAL_SHAPES* pShapes) {
  Decal* pDecal = At(i);
  if (pDecal == nullptr || !pDecal->bHasShapes) return FALSE;
  for (int n = 0; n < 3; ++n) pShapes->pLayers[n] = pDecal->pShapes[n];
  return TRUE;
}

// Tries the first layer, then the second, then the third, and stops at the first that yields
// points; bThirdOnly goes straight to the third. The old surface is dropped beforehand, so a decal
// without a usable source ends up with no surface.
void CDecalTable::BuildDecalSurface(int i, BOOL bThirdOnly) {
  Decal* pDecal = At(i);
  if (pDecal == nullptr) return;
  pDecal->DropSurface();
  std::vector<POINT> points;
  if (!bThirdOnly) {
    points = OutlineSource(pDecal->pShapes[0]);
    if (points.empty()) points = OutlineSource(pDecal->pShapes[1]);
  }
  // The third layer contributes only its rectangle, never a line chain, and is measured with the
  // points-only flag off.
  if (points.empty() && pDecal->pShapes[2] != nullptr) points = RectCorners(pDecal->pShapes[2], FALSE);
  if (points.empty()) return;
  pDecal->pSurface = GetICreateGraphicObj()->CreateSurface();
  if (pDecal->pSurface != nullptr) pDecal->pSurface->SetOutline(points.data(), static_cast<int>(points.size()), 0);
}

// Copies into a surface the decal owns, created on first need; the pointer passed in is not kept.
// Null removes the surface.
void CDecalTable::SetDecalSurface(int i, ISurface* pSurface) {
  Decal* pDecal = At(i);
  if (pDecal == nullptr) return;
  if (pSurface == nullptr) {
    pDecal->DropSurface();
    return;
  }
  if (pDecal->pSurface == nullptr) pDecal->pSurface = GetICreateGraphicObj()->CreateSurface();
  if (pDecal->pSurface != nullptr) pDecal->pSurface->CopyFrom(pSurface);
}

ISurface* CDecalTable::GetDecalSurface(int i) {
  Decal* pDecal = At(i);
  return pDecal == nullptr ? nullptr : pDecal->pSurface;
}

// With duplicate names the lowest index wins. Emptied slots are passed over, and -1 means not
// found.
int CDecalTable::FindDecal(const char* sName) {
  const CString sWanted = Normalise(sName);
  for (int i = 0; i < GetDecalCount(); ++i) {
    Decal* pDecal = At(i);
    if (pDecal != nullptr && pDecal->sName == sWanted) return i;
  }
  return -1;
}

void CDecalTable::RemoveAll() { m_decals.clear(); }

void CDecalTable::SetDecalValue(int i, int nValue) {
  if (Decal* pDecal = At(i)) pDecal->nValue = nValue;
}

int CDecalTable::GetDecalValue(int i) {
  Decal* pDecal = At(i);
  return pDecal == nullptr ? 0 : pDecal->nValue;
}

void CDecalTable::RemoveDecal(int i) {
  // Both ends of the index are checked: a negative index must not reach the array.
  if (i < 0 || i >= GetDecalCount()) return;
  // The slot is emptied, not erased, so indices held elsewhere keep their meaning: after removing
  // entry 1 of 3, the count is still 3 and entry 2 is still found at 2.
  m_decals[static_cast<size_t>(i)].reset();
}

// Copies everything but the name, which the destination keeps.
void CDecalTable::CopyDecal(int nDest, int nSource) {
  Decal* pDest = At(nDest);
  Decal* pSource = At(nSource);
  // Copying an entry onto itself must stop here: SetDecalShapes releases the old layers before it
  // copies, and they would be the source's own.
  if (pDest == nullptr || pSource == nullptr || pDest == pSource) return;
  DECAL_SHAPES shapes;
  // A source without shapes passes null, which clears the destination's shapes instead of leaving
  // the old ones.
  SetDecalShapes(nDest, GetDecalShapes(nSource, &shapes) ? &shapes : nullptr);
  SetDecalSurface(nDest, pSource->pSurface);
  pDest->nValue = pSource->nValue;
  pDest->ptPos = pSource->ptPos;
}

// Gathers the live pads of the third layer, leaving out logic layers of polarity 0. Each pad is
// paired with its layer because its D code has a meaning only in that layer's aperture table.
std::vector<CDecalTable::PadRef> CDecalTable::CollectPads(Decal& decal) {
  std::vector<PadRef> pads;
  IPhysicLayer* pLayer = decal.pShapes[2];
  if (pLayer == nullptr) return pads;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      if (!pPad->IsDeleted()) pads.push_back({pPad, pLayer});
    }
  }
  return pads;
}

// Compares pads pairwise after sorting both lists by x, then y, so storage order does not matter.
// Centres (0,0), (500,0) against (500,40), (60,0) sort into pairs 60 and 40 apart, both within
// tolerance. The lists come by value because they are reordered.
BOOL CDecalTable::SamePadLists(std::vector<PadRef> first, std::vector<PadRef> second) {
  if (first.size() != second.size()) return FALSE;
  auto byCentre = [](const PadRef& a, const PadRef& b) {
    POINT pa;
    POINT pb;
    static_cast<IPad*>(a.pPad)->GetCenter(&pa);
    static_cast<IPad*>(b.pPad)->GetCenter(&pb);
    return pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y;
  };
  std::stable_sort(first.begin(), first.end(), byCentre);
  std::stable_sort(second.begin(), second.end(), byCentre);
  for (size_t n = 0; n < first.size(); ++n) {
    auto* pA = static_cast<IPad*>(first[n].pPad);
    auto* pB = static_cast<IPad*>(second[n].pPad);
    POINT pa;
    POINT pb;
    pA->GetCenter(&pa);
    pB->GetCenter(&pb);
    if (std::abs(pa.x - pb.x) > kPadTolerance || std::abs(pa.y - pb.y) > kPadTolerance) return FALSE;
    IDCodeManager* pTable = first[n].pLayer->GetDCodeManager();
    // The two D codes may come from different tables, so the numbers are not compared directly;
    // each is resolved through its own manager.
    if (!pTable->IsSameDCodeAs(pA->GetDCode(), second[n].pLayer->GetDCodeManager(), pB->GetDCode(), kPadTolerance)) {
      return FALSE;
    }
  }
  return TRUE;
}

// Entry n of pLayers sizes entry n of pPads; extra layers are ignored, a null entry fails the
// match. The pads must really be IPad objects, as SamePadLists casts them without a check.
BOOL CDecalTable::MatchDecalPads(int i, CPtrArray* pPads, CPtrArray* pLayers) {
  Decal* pDecal = At(i);
  if (pDecal == nullptr || pDecal->pShapes[2] == nullptr || pPads == nullptr || pLayers == nullptr) return FALSE;
  if (pLayers->GetSize() < pPads->GetSize()) return FALSE;
  std::vector<PadRef> given;
  for (INT_PTR n = 0; n < pPads->GetSize(); ++n) {
    auto* pLayer = static_cast<IPhysicLayer*>(pLayers->GetAt(n));
    auto* pPad = static_cast<IFeature*>(pPads->GetAt(n));
    if (pLayer == nullptr || pPad == nullptr) return FALSE;
    given.push_back({pPad, pLayer});
  }
  return SamePadLists(CollectPads(*pDecal), given);
}

// Centres are compared as stored, with no shift by the reference points. A missing third layer is
// a mismatch, even when both decals lack it.
BOOL CDecalTable::CompareDecalPads(int i, int j) {
  Decal* pFirst = At(i);
  Decal* pSecond = At(j);
  if (pFirst == nullptr || pSecond == nullptr) return FALSE;
  if (pFirst->pShapes[2] == nullptr || pSecond->pShapes[2] == nullptr) return FALSE;
  return SamePadLists(CollectPads(*pFirst), CollectPads(*pSecond));
}

// Leaves the first two layers and the surface as they are; call BuildDecalSurface afterwards if
// the outline should follow the new layer.
void CDecalTable::SetDecalShape3(int i, IPhysicLayer* pLayer) {
  Decal* pDecal = At(i);
  if (pDecal == nullptr) return;
  ReleaseLayer(pDecal->pShapes[2]);
  pDecal->pShapes[2] = CopyLayer(pLayer);
  pDecal->bHasShapes = true;
}

// Counts with the same filter the comparisons use, so deleted pads and pads of polarity 0 are not
// included.
int CDecalTable::GetDecalPadCount(int i) {
  Decal* pDecal = At(i);
  return pDecal == nullptr ? 0 : static_cast<int>(CollectPads(*pDecal).size());
}

void CDecalTable::SetDecalPos(int i, const POINT& pt) {
  if (Decal* pDecal = At(i)) pDecal->ptPos = pt;
}

POINT* CDecalTable::GetDecalPos(POINT* pPt, int i) {
  Decal* pDecal = At(i);
  *pPt = pDecal == nullptr ? POINT{BOARD_UNSET, BOARD_UNSET} : pDecal->ptPos;
  return pPt;
}

// The record is one byte for the triple, then for each layer a presence byte followed by its data.
// Loading expects a fresh Decal, because it fills the slots without releasing what they held.
BOOL CDecalTable::SerializeShapes(CArchive& ar, Decal& decal) {
  if (ar.IsStoring()) {
    ar << static_cast<BYTE>(decal.bHasShapes ? 1 : 0);
    if (!decal.bHasShapes) return TRUE;
    for (IPhysicLayer* pLayer : decal.pShapes) {
      ar << static_cast<BYTE>(pLayer != nullptr ? 1 : 0);
      if (pLayer != nullptr && !pLayer->Serialize(ar, nullptr, nullptr)) return FALSE;
    }
    return TRUE;
  }
  BYTE bTriple = 0;
  ar >> bTriple;
  if (bTriple == 0) return TRUE;
  decal.bHasShapes = true;
  for (IPhysicLayer*& pLayer : decal.pShapes) {
    BYTE bPresent = 0;
    ar >> bPresent;
    if (bPresent == 0) continue;
    pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    // A layer that fails to load already sits in its slot, so the Decal's destructor releases it.
    if (pLayer == nullptr || !pLayer->Serialize(ar, nullptr, nullptr)) return FALSE;
  }
  return TRUE;
}

BOOL CDecalTable::SerializeSurface(CArchive& ar, Decal& decal) {
  if (ar.IsStoring()) {
    ar << static_cast<BYTE>(decal.pSurface != nullptr ? 1 : 0);
    if (decal.pSurface == nullptr) return TRUE;
    ar << decal.pSurface->GetVersion();
    decal.pSurface->Serialize(ar, -1);
    return TRUE;
  }
  BYTE bPresent = 0;
  ar >> bPresent;
  if (bPresent == 0) return TRUE;
  int nVersion = 0;
  ar >> nVersion;
  decal.pSurface = GetICreateGraphicObj()->CreateSurface();
  // A surface version above the one this code writes is refused before its data is read, as its
  // layout would be unknown.
  if (decal.pSurface == nullptr || nVersion < 0 || nVersion > decal.pSurface->GetVersion()) return FALSE;
  decal.pSurface->Serialize(ar, nVersion);
  return TRUE;
}

BOOL CDecalTable::Serialize(CArchive& ar) {
  UINT nVersion = kVersion;
  if (!ICorekit::Serialize_Version(ar, kVersion, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    ar << GetDecalCount();
    for (auto& pDecal : m_decals) {
      // Emptied slots are written as a 0 byte, which keeps the indices of later decals the same
      // after loading.
      ar << static_cast<BYTE>(pDecal != nullptr ? 1 : 0);
      if (pDecal == nullptr) continue;
      ar << pDecal->sName << pDecal->nValue << pDecal->ptPos.x << pDecal->ptPos.y;
      if (!SerializeShapes(ar, *pDecal) || !SerializeSurface(ar, *pDecal)) return FALSE;
    }
    return TRUE;
  }
  int nCount = 0;
  ar >> nCount;
  // An entry takes at least its name's length byte and the two presence bytes.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 3)) return FALSE;
  // The old contents go only after the count has been accepted; a failure further down leaves a
  // partly loaded table.
  RemoveAll();
  m_decals.resize(static_cast<size_t>(nCount));
  for (auto& pDecal : m_decals) {
    // Fields depend on the stored version: the value came with 1, the presence byte with 2, the
    // position with 3. Older records keep the defaults 0 and BOARD_UNSET.
    if (nVersion >= 2) {
      BYTE bPresent = 0;
      ar >> bPresent;
      if (bPresent == 0) continue;
    }
    pDecal = std::make_unique<Decal>();
    CString sName;
    ar >> sName;
    pDecal->sName = Normalise(sName);
    if (nVersion >= 1) ar >> pDecal->nValue;
    if (nVersion >= 3) ar >> pDecal->ptPos.x >> pDecal->ptPos.y;
    if (!SerializeShapes(ar, *pDecal) || !SerializeSurface(ar, *pDecal)) return FALSE;
  }
  return TRUE;
}
