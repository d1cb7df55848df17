// CGraphicLayer: the graphic layer kind with its aperture table and logic layers.
#include "GraphicLayer.h"

#include <apertory/IDCodeManager.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/IValueRecord.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IProbeList.h>
#include <corekit/ICorekit.h>

#include <new>
#include <vector>

#include "../res/BoardkeepStrings.h"
#include "GraphicData.h"
#include "MapManager.h"
#include "ProbeList.h"
#include "PropRow.h"

namespace {

// Keeps a list of logic layers that share one aperture table, together with a probe list and a
// map, and saves, loads, copies and measures them as one layer. Init must succeed first, because
// the other methods use the table, map and probes without testing them. Serialize leads to Store
// or Load, which must handle the sections in the same order. For old versions Load also passes
// parts to the part manager of the loading root and gathers test objects in a separate test layer,
// which is handed back as a replacement for this one.
enum { GROUP_LOGIC = 2 };
// Smallest records of the old test objects, against which their counts are checked.
constexpr UINT kLegacyPadBytes = 20;
// An empty name takes 1 byte, the angle 4, the dropped block 16 and the foot count 4, which makes
// 25.
constexpr UINT kLegacyPartBytes = 25;
// A version 0 foot is a point of 8 bytes and three integers of 4, which makes 20; later versions
// are longer.
constexpr UINT kLegacyFootBytes = 20;
// Left and top start at the largest value and right and bottom near the smallest. UnionRect treats
// such a rectangle as empty, so the first real one replaces it whole. The casts are needed because
// 0x80000001 does not fit a LONG and braces refuse narrowing.
constexpr RECT kUnsetRect = {0x7FFFFFFF, 0x7FFFFFFF, static_cast<LONG>(0x80000001), static_cast<LONG>(0x80000001)};
// Codes below this number are never removed by RemoveUnusedDCodes.
constexpr int kFirstDCode = 10;

bool IsUnset(const RECT& rc) {
  return rc.left == kUnsetRect.left && rc.top == kUnsetRect.top && rc.right == kUnsetRect.right &&
         rc.bottom == kUnsetRect.bottom;
}

}  // namespace

// The map goes first because its points refer to pads and probes. The null tests cover a layer
// whose Init failed halfway.
CGraphicLayer::~CGraphicLayer() {
  if (m_pMap != nullptr) m_pMap->Release();
  if (m_pProbes != nullptr) m_pProbes->Release();
  RemoveAllLogicLayers();
  if (m_pDCodes != nullptr) m_pDCodes->Release();
}

// A failure does not undo what was already made; the destructor releases those pieces.
BOOL CGraphicLayer::Init() {
  m_pDCodes = CreateIDCodeManager();
  m_pMap = new (std::nothrow) CMapManager;
  m_pProbes = new (std::nothrow) CProbeList;
  return m_pDCodes != nullptr && m_pMap != nullptr && m_pProbes != nullptr;
}

void CGraphicLayer::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_LOGIC) {
    // The 2 agrees with rows 0 and 1, which GetPropRow fills.
    FillPropGroup(pGroup, IDS_LOGIC_LAYER, 2);
    return;
  }
  CLayer::GetPropGroupInfo(nGroup, pGroup);
}

void CGraphicLayer::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup != GROUP_LOGIC) {
    CLayer::GetPropRow(nGroup, nRow, pRow);
    return;
  }
  if (nRow == 0) {
    FillIntRow(pRow, IDS_COUNT, "Logic Layer Num", PROP_FLAG_READONLY, GetLogicLayerCount());
  } else if (nRow == 1) {
    FillPropRow(pRow, IDS_INCLUDE, "Logic Layer Include", PROP_KIND_LIST, PROP_FLAG_READONLY);
    for (int i = 0; i < GetLogicLayerCount(); ++i) {
      CString sEntry;
      // Numbering starts at 1 for the user: a positive layer followed by a negative one gives
      // "[+]1" and "[-]2".
      sEntry.Format("[%c]%d", m_aLogic[i]->GetPolarity() ? '+' : '-', i + 1);
      pRow->asOptions.Add(sEntry);
    }
    if (pRow->asOptions.GetSize() > 0) pRow->sValue = pRow->asOptions[0];
  }
}

BOOL CGraphicLayer::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  // Both rows are read-only, so the value is ignored and the call still counts as handled.
  if (nGroup == GROUP_LOGIC) return TRUE;
  return CLayer::SetPropValue(nGroup, nRow, value);
}

CString* CGraphicLayer::GetTypeName(CString* pName) {
  *pName = "GraphicLayer";
  return pName;
}

// Works the flag out anew from the features and stops at the first hit. Deleted features stay in
// the lists until PurgeDeleted, so they have to be skipped here.
DWORD CGraphicLayer::UpdateHasSelection() {
  for (int i = 0; i < GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = m_aLogic[i];
    FEATURE_POS pos;
    pLogic->GetHeadPosition(&pos);
    // GetNext returns the current feature and moves the position on, so it must be called exactly
    // once per round; -1 marks the end.
    while (pos.nIndex != -1) {
      IFeature* pFeature = pLogic->GetNext(&pos);
      if (!pFeature->IsDeleted() && pFeature->IsSelected()) return SetHasSelection(TRUE);
    }
  }
  return SetHasSelection(FALSE);
}

// With nothing to measure the result is FALSE and pRect holds the inverted start value, so callers
// must test the result before using the rectangle.
BOOL CGraphicLayer::GetRect(RECT* pRect, BOOL bPointsOnly, NET_FILTER pFilter, BOOL bStrokes, BOOL bFlashes) {
  RECT rcUnion = kUnsetRect;
  for (int i = 0; i < GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = m_aLogic[i];
    // A layer of polarity 0 takes area away and cannot make the extent larger.
    if (pLogic->GetPolarity() == 0) continue;
    RECT rc;
    // Passing no aperture table is how a measurement by points alone is asked for.
    if (!pLogic->GetRect(&rc, bPointsOnly ? nullptr : m_pDCodes, pFilter, bStrokes, bFlashes)) continue;
    const RECT rcOld = rcUnion;
    ::UnionRect(&rcUnion, &rcOld, &rc);
  }
  *pRect = rcUnion;
  return !IsUnset(rcUnion);
}

BOOL CGraphicLayer::Serialize(CArchive& ar, ILayer** ppReplacement, IValueRecord* pOptions) {
  if (ar.IsStoring()) return Store(ar, pOptions);
  // A failed load leaves no logic layer behind; the caller releases the layer.
  try {
    // Failure by result and failure by exception both clear the content; the exception then
    // travels on to the caller.
    if (Load(ar, ppReplacement, pOptions)) return TRUE;
  } catch (...) {
    ClearContent();
    throw;
  }
  ClearContent();
  return FALSE;
}

BOOL CGraphicLayer::Store(CArchive& ar, IValueRecord* pOptions) {
  // Must come before the count is written, as it drops empty logic layers. Saving therefore
  // changes the layer in memory, and logic indexes taken earlier may no longer fit.
  PurgeDeleted();
  UINT nVersion = VERSION;
  ICorekit::Serialize_Version(ar, VERSION, nVersion);
  nVersion = PHYSIC_VERSION;
  ICorekit::Serialize_Version(ar, PHYSIC_VERSION, nVersion);
  if (!SerializeCommon(ar) || !m_pDCodes->Serialize(ar)) return FALSE;
  ar << GetLogicLayerCount();
  for (int i = 0; i < GetLogicLayerCount(); ++i) {
    if (!m_aLogic[i]->Serialize(ar, pOptions)) return FALSE;
  }
  return m_pProbes->Serialize(ar, this) && m_pMap->Serialize(ar, this);
}

BOOL CGraphicLayer::Load(CArchive& ar, ILayer** ppReplacement, IValueRecord* pOptions) {
  UINT nVersion = 0;
  UINT nPhysicVersion = 0;
  if (!ICorekit::Serialize_Version(ar, VERSION, nVersion)) return FALSE;
  if (!ICorekit::Serialize_Version(ar, PHYSIC_VERSION, nPhysicVersion)) return FALSE;
  if (!SerializeCommon(ar)) return FALSE;
  if (!m_pDCodes->Serialize(ar)) return FALSE;
  int nCount = 0;
  ar >> nCount;
  // A stored logic layer takes at least its version word, polarity and five counts.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 28)) return FALSE;
  RemoveAllLogicLayers();
  for (int i = 0; i < nCount; ++i) {
    // The new layer is in the list before it is read, so ClearContent also releases one that
    // failed halfway.
    ILogicLayer* pLogic = AddLogicLayer();
    if (pLogic == nullptr || !pLogic->Serialize(ar, nullptr)) return FALSE;
  }
  // Owns the test layer until it is handed over, so an early return or an exception releases it.
  CLegacyTestLayer legacy;
  // Old test objects lie in one of two places: here for physic version 1, or after the map for
  // versions 1 and 2. Version 1 with another physic version thus reads parts, probes, map and then
  // test objects.
  if (nPhysicVersion == 1 && !LoadLegacyTestObjects(ar, legacy)) return FALSE;
  if (nVersion < 2 && !LoadLegacyParts(ar, pOptions)) return FALSE;
  // The map points refer to pads and probes, so the probes come first.
  if (!m_pProbes->Serialize(ar, this) || !m_pMap->Serialize(ar, this)) return FALSE;
  if ((nVersion == 1 || nVersion == 2) && !LoadLegacyTestObjects(ar, legacy)) return FALSE;
  // The test layer made from old test objects takes this layer's place in the list.
  if (legacy.p != nullptr && ppReplacement != nullptr && *ppReplacement == nullptr) *ppReplacement = legacy.Detach();
  // If no free replacement slot was offered, the test layer is still held by legacy and is
  // released on return.
  return TRUE;
}

BOOL CGraphicLayer::LoadLegacyParts(CArchive& ar, IValueRecord* pOptions) {
  // The parts of an old layer belong to the root that is loading it; without one they have
  // nowhere to go.
  auto* pRoot = pOptions != nullptr ? static_cast<CGraphicData*>(pOptions->GetOwner()) : nullptr;
  // The cast above is not checked at run time, so the record's owner must really be a
  // CGraphicData.
  if (pRoot == nullptr || pRoot->GetPartManager() == nullptr) return FALSE;
  return pRoot->GetPartManager()->Serialize(ar, pRoot->GetLayerList(), this);
}

// The caller owns the new layer, which takes over this layer's name and colours; null means it
// could not be created.
ITestLayer* CGraphicLayer::NewLegacyTestLayer() {
  ITestLayer* pTest = GetICreateGraphicObj()->CreateTestLayer();
  if (pTest == nullptr) return nullptr;
  CString sName;
  pTest->SetName(*GetName(&sName));
  pTest->SetLineColor(GetLineColor());
  pTest->SetPadColor(GetPadColor());
  return pTest;
}

BOOL CGraphicLayer::LoadLegacyTestObjects(CArchive& ar, CLegacyTestLayer& legacy) {
  int nPads = 0;
  ar >> nPads;
  if (nPads < 0) return FALSE;
  // The version word is stored only after a nonzero count. A block with no pads and no parts is
  // just two zero counts, 8 bytes.
  if (nPads != 0) {
    int nPadVersion = 0;
    ar >> nPadVersion;
    // The size test is a lower bound: three version 1 pads take 96 bytes, but only 60 are asked
    // for.
    if (nPadVersion < 0 || nPadVersion > 1 || !ar.CanHold(static_cast<ULONGLONG>(nPads), kLegacyPadBytes)) return FALSE;
    CLegacyTestLayer made(NewLegacyTestLayer());
    if (made.p == nullptr) return FALSE;
    for (int i = 0; i < nPads; ++i) LoadLegacyTestPad(ar, nPadVersion, made.p);
    if (legacy.p == nullptr) legacy.p = made.Detach();
  }
  int nParts = 0;
  ar >> nParts;
  if (nParts < 0) return FALSE;
  if (nParts == 0) return TRUE;
  int nPartVersion = 0;
  ar >> nPartVersion;
  if (nPartVersion != 0 || !ar.CanHold(static_cast<ULONGLONG>(nParts), kLegacyPartBytes)) return FALSE;
  // A new layer is made only if the pads have not already supplied one, so pads and parts end up
  // together.
  CLegacyTestLayer made(legacy.p == nullptr ? NewLegacyTestLayer() : nullptr);
  ITestLayer* pTest = legacy.p != nullptr ? legacy.p : made.p;
  if (pTest == nullptr) return FALSE;
  for (int i = 0; i < nParts; ++i) {
    if (!LoadLegacyTestPart(ar, pTest)) return FALSE;
  }
  if (made.p != nullptr) legacy.p = made.Detach();
  return TRUE;
}

void CGraphicLayer::LoadLegacyTestPad(CArchive& ar, int nVersion, ITestLayer* pTest) {
  POINT ptCenter;
  int nNo = 0;
  int nType = 0;
  int nNet = 0;
  // Version 0 pads store neither size nor shape and keep these defaults, a circle made with 2000.
  POINT size = {2000, 2000};
  int nShape = 1;
  ar >> ptCenter >> nNo >> nType >> nNet;
  if (nVersion >= 1) ar >> size >> nShape;
  ITestPad* pPad = pTest->CreateTestPad();
  // The whole record has been read by now, so skipping this pad leaves the archive at the start of
  // the next one.
  if (pPad == nullptr) return;
  pPad->SetCenter(ptCenter);
  pPad->SetNet(nNet);
  pPad->SetNo(nNo);
  pPad->SetPadType(nType);
  pPad->SetMask(1);
  IDCodeManager* pApertures = pTest->GetDCodeManager();
  // Shape 1 uses only size.x; every other value becomes a rectangle of both sizes.
  pPad->SetDCode(nShape == 1 ? pApertures->AddCircle(size.x, -1, 0) : pApertures->AddRect(size.x, size.y, 0.0f, -1, 0));
}

BOOL CGraphicLayer::LoadLegacyTestPart(CArchive& ar, ITestLayer* pTest) {
  CString sName;
  int nAngle = 0;
  BYTE abDropped[16];
  int nFeet = 0;
  ar >> sName >> nAngle;
  // These 16 bytes are not used, but must be read to reach the foot count.
  ar.Read(abDropped, sizeof(abDropped));
  ar >> nFeet;
  if (nFeet < 0) return FALSE;
  int nFootVersion = 0;
  if (nFeet != 0) ar >> nFootVersion;
  if (nFootVersion < 0 || nFootVersion > 2 || !ar.CanHold(static_cast<ULONGLONG>(nFeet), kLegacyFootBytes)) return FALSE;
  ITestPart* pPart = pTest->CreateTestPart();
  if (pPart == nullptr) return FALSE;
  pPart->SetNameAndAngle(sName, nAngle);
  IDCodeManager* pApertures = pTest->GetDCodeManager();
  for (int i = 0; i < nFeet; ++i) {
    POINT pt;
    int nFootNo = 0;
    int nNet = 0;
    int nDropped = 0;
    CString sFoot;
    int nOtherSide = 0;
    ar >> pt >> nFootNo >> nNet >> nDropped;
    // The name came with version 1 and the side with version 2; older feet keep an empty name and
    // 0.
    if (nFootVersion >= 1) ar >> sFoot;
    if (nFootVersion >= 2) ar >> nOtherSide;
    ITestFoot* pFoot = pPart->CreateFoot();
    if (pFoot == nullptr) return FALSE;
    pFoot->SetCenter(pt);
    pFoot->SetFootNo(nFootNo);
    pFoot->SetNet(nNet);
    pFoot->SetName(sFoot);
    pFoot->SetOtherSide(nOtherSide);
    // No size is taken from the record, so every foot gets the same 1000 by 1000 rectangle.
    pFoot->SetDCode(pApertures->AddRect(1000, 1000, 0.0f, -1, 0));
    pFoot->SetMask(1);
  }
  // Comes after the loop because the rectangle depends on the feet and their apertures.
  pPart->CalcRect(pApertures);
  return TRUE;
}

void CGraphicLayer::ClearContent() {
  m_pMap->RemoveAll();
  m_pProbes->RemoveAll();
  RemoveAllLogicLayers();
}

// Closes the gaps in place: of three layers with an empty second one, the third moves to index 1
// and the size becomes 2. nKept never passes i, so no unread entry is overwritten.
void CGraphicLayer::PurgeDeleted() {
  INT_PTR nKept = 0;
  for (INT_PTR i = 0; i < m_aLogic.GetSize(); ++i) {
    ILogicLayer* pLogic = m_aLogic[i];
    pLogic->PurgeDeleted();
    if (pLogic->GetFeatureCount() == 0) {
      pLogic->Release();
    } else {
      m_aLogic[nKept++] = pLogic;
    }
  }
  // Cuts off leftover pointers that were either moved forward or released; releasing them here
  // would be once too often.
  if (nKept != m_aLogic.GetSize()) m_aLogic.SetSize(nKept);
}

BOOL CGraphicLayer::IsLayerTypeValid(int nType) {
  // As unsigned, -1 becomes 4294967295 and fails the same comparison that catches values that are
  // too large.
  return static_cast<UINT>(nType) <= static_cast<UINT>(LAYER_TYPE_PASTE_BOTTOM);
}

int CGraphicLayer::CopyFrom(ILayer* pSource) {
  auto* pGraphic = dynamic_cast<CGraphicLayer*>(pSource);
  // Copying from itself must be refused, because the own logic layers are removed before the
  // source is read.
  if (pGraphic == nullptr || pGraphic == this) return FALSE;
  CopyCommonFrom(pGraphic);
  RemoveAllLogicLayers();
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  for (int i = 0; i < pGraphic->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pFactory->CreateLogicLayer();
    if (pLogic == nullptr) continue;
    pLogic->CopyFrom(pGraphic->m_aLogic[i]);
    m_aLogic.Add(pLogic);
  }
  m_pDCodes->CopyFrom(pGraphic->m_pDCodes, -1, FALSE, 0);
  m_pMap->CopyFrom(pGraphic->m_pMap, FALSE, 0);
  return TRUE;
}

// The list keeps the reference, so the caller must not release the result. If creation fails, the
// list is unchanged.
ILogicLayer* CGraphicLayer::AddLogicLayer() {
  ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
  if (pLogic != nullptr) m_aLogic.Add(pLogic);
  return pLogic;
}

// The index must be valid, as it is not checked. Layers behind it move down by one.
void CGraphicLayer::RemoveLogicLayer(int i) {
  m_aLogic[i]->Release();
  m_aLogic.RemoveAt(i);
}

ILogicLayer* CGraphicLayer::InsertLogicLayer(int i) {
  ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
  if (pLogic != nullptr) m_aLogic.InsertAt(i, pLogic);
  return pLogic;
}

void CGraphicLayer::RemoveAllLogicLayers() {
  for (INT_PTR i = 0; i < m_aLogic.GetSize(); ++i) m_aLogic[i]->Release();
  m_aLogic.RemoveAll();
}

// Works in two passes: mark the codes that live features use, then delete the unmarked ones from
// 10 upwards.
BOOL CGraphicLayer::RemoveUnusedDCodes(CDWordArray* pRemoved) {
  const int nCount = m_pDCodes->GetDCodeCount();
  if (nCount <= kFirstDCode) return FALSE;
  std::vector<bool> used(static_cast<size_t>(nCount), false);
  for (int i = 0; i < GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = m_aLogic[i];
    FEATURE_POS pos;
    pLogic->GetHeadPosition(&pos);
    while (pos.nIndex != -1) {
      auto* pFeature = static_cast<IGraphicFeature*>(pLogic->GetNext(&pos));
      const int nDCode = pFeature->GetDCode();
      // The range test keeps codes outside the table from indexing past the vector. Deleted
      // features do not keep a code alive.
      if (!pFeature->IsDeleted() && nDCode >= kFirstDCode && nDCode < nCount) used[static_cast<size_t>(nDCode)] = true;
    }
  }
  BOOL bRemoved = FALSE;
  for (int nDCode = kFirstDCode; nDCode < nCount; ++nDCode) {
    // Relies on DeleteDCode leaving the other codes' numbers alone, since the marks use the
    // original numbers. Only codes really deleted are reported.
    if (used[static_cast<size_t>(nDCode)] || !m_pDCodes->DeleteDCode(nDCode)) continue;
    if (pRemoved != nullptr) pRemoved->Add(static_cast<DWORD>(nDCode));
    bRemoved = TRUE;
  }
  return bRemoved;
}

void CGraphicLayer::SetItemDataAll(int nValue, int nType) {
  for (int i = 0; i < GetLogicLayerCount(); ++i) m_aLogic[i]->SetItemDataAll(nValue, nType);
}

// Packs the logic index into the upper 32 bits and the position into the lower: index 2 and
// position 5 give 8589934597. A real index is not negative, so no hit can equal -1.
LONGLONG CGraphicLayer::FindFeature(IFeature* pFeature) {
  for (int i = 0; i < GetLogicLayerCount(); ++i) {
    const int nPosition = m_aLogic[i]->FindFeature(pFeature);
    if (nPosition != -1) {
      return static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<UINT>(i)) << 32) | static_cast<UINT>(nPosition));
    }
  }
  return -1;
}

// Takes the two halves of a FindFeature result, the lower one first. Only the logic index is
// checked here.
IFeature* CGraphicLayer::GetFeatureAt(int nPosition, int nLogicIndex) {
  if (nLogicIndex < 0 || nLogicIndex >= GetLogicLayerCount()) return nullptr;
  return m_aLogic[nLogicIndex]->GetFeatureAt(nPosition);
}

CGraphicLayer::CLegacyTestLayer::~CLegacyTestLayer() {
  if (p != nullptr) p->Release();
}

// Clears the pointer so that the destructor does not release a layer that now belongs to the
// caller.
ITestLayer* CGraphicLayer::CLegacyTestLayer::Detach() {
  ITestLayer* pLayer = p;
  p = nullptr;
  return pLayer;
}
