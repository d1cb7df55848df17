// CGraphicLayer: the graphic layer kind with its aperture table and logic layers.
#include "model/layers/GraphicLayer.h"

#include <apertory/IDCodeManager.h>
#include <base/Geometry.h>
#include <base/LoadError.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IValueRecord.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IProbeList.h>
#include <common/BoardUnits.h>
#include <corekit/ICorekit.h>

#include <new>
#include <vector>

#include "res/BoardkeepStrings.h"
#include "model/ict/LegacyTestObjects.h"
#include "model/ict/MapManager.h"
#include "model/ict/ProbeList.h"
#include "model/PropRow.h"
#include "model/StoreHold.h"
#include "model/layers/LogicLayer.h"

namespace {

// Keeps a graphic layer as a list of logic layers with an aperture table, a probe list and a map,
// and measures, purges, copies and serializes them together. Init must succeed first, since
// methods such as Serialize and CopyFrom use those managers without a null test. m_aLogic owns a
// reference to each logic layer, and a feature is addressed by logic index and position. Loading
// follows the stored order with extra sections for older versions, and a failed load empties the
// content.
enum { GROUP_LOGIC = 2 };
constexpr RECT kUnsetRect = BOARD_EMPTY_EXTENT;
constexpr int kFirstDCode = 10;

bool IsUnset(const RECT& rc) {
  return rc.left == kUnsetRect.left && rc.top == kUnsetRect.top && rc.right == kUnsetRect.right &&
         rc.bottom == kUnsetRect.bottom;
}

}  // namespace

CGraphicLayer::~CGraphicLayer() {
  // The map is released ahead of the probes and pads its points refer to. The null tests cover a
  // layer whose Init failed or was not called.
  if (m_pMap != nullptr) m_pMap->Release();
  if (m_pProbes != nullptr) m_pProbes->Release();
  RemoveAllLogicLayers();
  if (m_pDCodes != nullptr) m_pDCodes->Release();
}

BOOL CGraphicLayer::Init() {
  m_pDCodes = CreateIDCodeManager();
  m_pMap = new (std::nothrow) CMapManager;
  m_pProbes = new (std::nothrow) CProbeList;
  // On FALSE, whatever was created stays in its member and is released by the destructor.
  return m_pDCodes != nullptr && m_pMap != nullptr && m_pProbes != nullptr;
}

void CGraphicLayer::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_LOGIC) {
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
      // Numbering starts at 1: a first layer with nonzero polarity and a second with polarity 0
      // appear as "[+]1" and "[-]2".
      sEntry.Format("[%c]%d", m_aLogic[i]->GetPolarity() ? '+' : '-', i + 1);
      pRow->asOptions.Add(sEntry);
    }
    if (pRow->asOptions.GetSize() > 0) pRow->sValue = pRow->asOptions[0];
  }
}

BOOL CGraphicLayer::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  // Edits to the logic layer rows are accepted but ignored, since those rows are read-only.
  if (nGroup == GROUP_LOGIC) return TRUE;
  return CLayer::SetPropValue(nGroup, nRow, value);
}

CString* CGraphicLayer::GetTypeName(CString* pName) {
  *pName = "GraphicLayer";
  return pName;
}

DWORD CGraphicLayer::UpdateHasSelection() {
  for (int i = 0; i < GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = m_aLogic[i];
    FEATURE_POS pos;
    pLogic->GetHeadPosition(&pos);
    // GetNext moves pos on, and an index of -1 ends the walk, so an empty logic layer skips the
    // loop.
    while (pos.nIndex != -1) {
      IFeature* pFeature = pLogic->GetNext(&pos);
      if (!pFeature->IsDeleted() && pFeature->IsSelected()) return SetHasSelection(TRUE);
    }
  }
  return SetHasSelection(FALSE);
}

BOOL CGraphicLayer::GetRect(RECT* pRect, BOOL bPointsOnly, NET_FILTER pFilter, BOOL bStrokes, BOOL bFlashes) {
  RECT rcUnion = kUnsetRect;
  for (int i = 0; i < GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = m_aLogic[i];
    // Logic layers of polarity 0 add nothing to the extent. If no other layer yields a rectangle,
    // rcUnion keeps its starting value and the method returns FALSE.
    if (pLogic->GetPolarity() == 0) continue;
    RECT rc;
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
    if (Load(ar, ppReplacement, pOptions)) return TRUE;
  } catch (...) {
    ClearContent();
    throw;
  }
  ClearContent();
  return FALSE;
}

BOOL CGraphicLayer::Store(CArchive& ar, IValueRecord* pOptions) {
  storehold::CScope write;
  PurgeDeleted();
  UINT nVersion = VERSION;
  ICorekit::Serialize_Version(ar, VERSION, nVersion);
  // The second version number shares the variable, so it needs its own value before the call.
  nVersion = PHYSIC_VERSION;
  ICorekit::Serialize_Version(ar, PHYSIC_VERSION, nVersion);
  if (!SerializeCommon(ar) || !m_pDCodes->Serialize(ar)) return FALSE;
  ar << GetLogicLayerCount();
  for (int i = 0; i < GetLogicLayerCount(); ++i) {
    if (!m_aLogic[i]->Serialize(ar, pOptions)) return FALSE;
  }
  return m_pProbes->Serialize(ar, this) && m_pMap->Serialize(ar, this);
}

// Two version numbers select the extra sections. A physic version of 1 puts legacy test objects
// right after the logic layers, and a layer version below 2 puts parts before the probes. Each
// branch must consume exactly its own section, or everything read after it is out of step.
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
  // The old logic layers go once the count has passed its check, so loading replaces them instead
  // of adding to them.
  RemoveAllLogicLayers();
  CLoadStep step(ar, "logic layer");
  for (int i = 0; i < nCount; ++i) {
    step.SetIndex(i);
    // The new logic layer joins the list before it is read, so if the read fails ClearContent can
    // release it.
    ILogicLayer* pLogic = AddLogicLayer();
    if (pLogic == nullptr || !pLogic->Serialize(ar, nullptr)) return FALSE;
  }
  step.Done();
  if (nPhysicVersion == 1 && !LoadLegacyTestObjects(ar, this, ppReplacement)) return FALSE;
  if (nVersion < 2 && !LoadLegacyParts(ar, pOptions)) return FALSE;
  // The map points refer to pads and probes, so the probes come first.
  if (!m_pProbes->Serialize(ar, this) || !m_pMap->Serialize(ar, this)) return FALSE;
  // Versions 1 and 2 carry test objects after the map; version 0 and versions from 3 on end with
  // the map.
  return (nVersion != 1 && nVersion != 2) || LoadLegacyTestObjects(ar, this, ppReplacement);
}

BOOL CGraphicLayer::LoadLegacyParts(CArchive& ar, IValueRecord* pOptions) {
  // The parts of an old layer belong to the root that is loading it; without one they have
  // nowhere to go.
  auto* pRoot = pOptions != nullptr ? static_cast<IIctGraphicData*>(pOptions->GetOwner()) : nullptr;
  // The owner is cast without a type check, so a caller that passes options must have set the
  // loading root as their owner.
  if (pRoot == nullptr || pRoot->GetPartManager() == nullptr) return FALSE;
  return pRoot->GetPartManager()->Serialize(ar, pRoot->GetLayerList(), this);
}

// Empties map, probes and logic layers in that order; the aperture table is left alone.
void CGraphicLayer::ClearContent() {
  m_pMap->RemoveAll();
  m_pProbes->RemoveAll();
  RemoveAllLogicLayers();
}

void CGraphicLayer::PurgeDeleted() {
  // A logic layer left empty goes, unless it holds features set aside for the end of a write.
  std::vector<ILogicLayer*> items(m_aLogic.GetData(), m_aLogic.GetData() + m_aLogic.GetSize());
  // Each logic layer is purged first, so the feature count tested below covers what remains.
  for (ILogicLayer* pLogic : items) pLogic->PurgeDeleted();
  std::vector<ILogicLayer*> kept = storehold::Split(
      items, [](ILogicLayer* p) { return p->GetFeatureCount() == 0; },
      [](ILogicLayer* p) {
        auto* pLogic = dynamic_cast<CLogicLayer*>(p);
        return pLogic != nullptr && pLogic->HasAside();
      });
  AssignLogic(items);
  // The callback puts the list it is given back into m_aLogic. It captures this, so the layer must
  // outlive any callback still pending.
  storehold::KeepAside(std::move(kept), [this](const std::vector<ILogicLayer*>& whole) { AssignLogic(whole); });
}

void CGraphicLayer::AssignLogic(const std::vector<ILogicLayer*>& layers) {
  // Replaces the pointers without releasing or adding references; the caller has to account for
  // layers that drop out.
  m_aLogic.SetSize(static_cast<INT_PTR>(layers.size()));
  std::copy(layers.begin(), layers.end(), m_aLogic.GetData());
}

BOOL CGraphicLayer::IsLayerTypeValid(int nType) {
  // The unsigned cast rejects negative types with the same comparison: -1 becomes 4294967295.
  return static_cast<UINT>(nType) <= static_cast<UINT>(LAYER_TYPE_PASTE_BOTTOM);
}

int CGraphicLayer::CopyFrom(ILayer* pSource) {
  auto* pGraphic = dynamic_cast<CGraphicLayer*>(pSource);
  // Refusing itself matters, because the logic layers of the source would be released before they
  // are copied.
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

ILogicLayer* CGraphicLayer::AddLogicLayer() {
  ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
  if (pLogic != nullptr) m_aLogic.Add(pLogic);
  return pLogic;
}

void CGraphicLayer::RemoveLogicLayer(int i) {
  // i must be a valid index. Later logic layers move down by one, so indices and FindFeature
  // results taken before no longer fit.
  m_aLogic[i]->Release();
  m_aLogic.RemoveAt(i);
}

ILogicLayer* CGraphicLayer::InsertLogicLayer(int i) {
  ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
  // The layer now at i and those after it move up by one; if creation fails the list is unchanged.
  if (pLogic != nullptr) m_aLogic.InsertAt(i, pLogic);
  return pLogic;
}

void CGraphicLayer::RemoveAllLogicLayers() {
  for (INT_PTR i = 0; i < m_aLogic.GetSize(); ++i) m_aLogic[i]->Release();
  m_aLogic.RemoveAll();
}

// Collects the codes that live features use, then deletes the others from 10 upward. With a count
// of 13 and code 11 in use, 10 and 12 are tried; codes below 10 are left alone.
BOOL CGraphicLayer::RemoveUnusedDCodes(CDWordArray* pRemoved) {
  const int nCount = m_pDCodes->GetDCodeCount();
  if (nCount <= kFirstDCode) return FALSE;
  std::vector<bool> used(static_cast<size_t>(nCount), false);
  for (int i = 0; i < GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = m_aLogic[i];
    FEATURE_POS pos;
    pLogic->GetHeadPosition(&pos);
    while (pos.nIndex != -1) {
      // The static cast relies on logic layers holding graphic features exclusively.
      auto* pFeature = static_cast<IGraphicFeature*>(pLogic->GetNext(&pos));
      const int nDCode = pFeature->GetDCode();
      if (!pFeature->IsDeleted() && nDCode >= kFirstDCode && nDCode < nCount) used[static_cast<size_t>(nDCode)] = true;
    }
  }
  BOOL bRemoved = FALSE;
  for (int nDCode = kFirstDCode; nDCode < nCount; ++nDCode) {
    // A code the manager does not delete is neither added to pRemoved nor counted as a change.
    if (used[static_cast<size_t>(nDCode)] || !m_pDCodes->DeleteDCode(nDCode)) continue;
    if (pRemoved != nullptr) pRemoved->Add(static_cast<DWORD>(nDCode));
    bRemoved = TRUE;
  }
  return bRemoved;
}

void CGraphicLayer::SetItemDataAll(int nValue, int nType) {
  for (int i = 0; i < GetLogicLayerCount(); ++i) m_aLogic[i]->SetItemDataAll(nValue, nType);
}

// Packs the logic index into the high 32 bits and the position into the low ones: index 2,
// position 5 gives 8589934597. The unsigned casts keep a sign bit from spreading into the other
// half. -1 means not found.
LONGLONG CGraphicLayer::FindFeature(IFeature* pFeature) {
  for (int i = 0; i < GetLogicLayerCount(); ++i) {
    const int nPosition = m_aLogic[i]->FindFeature(pFeature);
    if (nPosition != -1) {
      return static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<UINT>(i)) << 32) | static_cast<UINT>(nPosition));
    }
  }
  return -1;
}

IFeature* CGraphicLayer::GetFeatureAt(int nPosition, int nLogicIndex) {
  // Takes the two halves of a FindFeature result, position first. The logic index is checked here,
  // while the position is passed on to the logic layer.
  if (nLogicIndex < 0 || nLogicIndex >= GetLogicLayerCount()) return nullptr;
  return m_aLogic[nLogicIndex]->GetFeatureAt(nPosition);
}

