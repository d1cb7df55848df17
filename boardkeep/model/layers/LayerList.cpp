// CLayerList: the ordered layers of a board, its step units and the list's archive record.
#include "model/layers/LayerList.h"
#include "model/StoreHold.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <common/QvRef.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/IValueRecord.h>
#include <corekit/ICorekit.h>

#include <algorithm>
#include <vector>

namespace {

// Every stored layer takes at least its kind and its version word.
constexpr UINT kMinLayerBytes = 8;

// This is a range test, so it depends on the numeric order of the LAYER_TYPE constants: a type
// inserted between these two would count as copper.
bool IsCopper(int nType) { return nType >= LAYER_TYPE_TOP && nType <= LAYER_TYPE_POWERGROUND; }

// The opposite-side type of the single-side pairs; -1 for types without one.
int PartnerType(int nType) {
  // The cases come in pairs and must stay symmetric, so that the partner of a partner is the type
  // started from.
  switch (nType) {
    case LAYER_TYPE_TOP: return LAYER_TYPE_BOTTOM;
    case LAYER_TYPE_BOTTOM: return LAYER_TYPE_TOP;
    case LAYER_TYPE_SOLDERMASK_TOP: return LAYER_TYPE_SOLDERMASK_BOTTOM;
    case LAYER_TYPE_SOLDERMASK_BOTTOM: return LAYER_TYPE_SOLDERMASK_TOP;
    case LAYER_TYPE_SILKSCREEN_TOP: return LAYER_TYPE_SILKSCREEN_BOTTOM;
    case LAYER_TYPE_SILKSCREEN_BOTTOM: return LAYER_TYPE_SILKSCREEN_TOP;
    case LAYER_TYPE_PASTE_TOP: return LAYER_TYPE_PASTE_BOTTOM;
    case LAYER_TYPE_PASTE_BOTTOM: return LAYER_TYPE_PASTE_TOP;
    default: return -1;
  }
}

}  // namespace

// The list owns one reference to each layer and unit, and they are given back here.
CLayerList::~CLayerList() { RemoveAll(); }

// With several layers of the same type, the first in list order wins.
int CLayerList::FindLayerByType(int nType) {
  for (int i = 0; i < GetLayerCount(); ++i) {
    if (m_aLayers[i]->GetLayerType() == nType) return i;
  }
  return -1;
}

// The current layer is known only by the flag on the layer itself. No index is stored, so
// inserting or reordering layers needs no correction here.
int CLayerList::GetCurrentLayerIndex() {
  for (int i = 0; i < GetLayerCount(); ++i) {
    if (m_aLayers[i]->IsCurrent()) return i;
  }
  return -1;
}

ILayer* CLayerList::CreateLayer(int nKind) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  ILayer* pLayer = pFactory != nullptr ? pFactory->CreateLayer(nKind) : nullptr;
  // The reference received from the factory passes to the list without another AddRef, and
  // RemoveLayer or RemoveAll releases it. The layer is appended at the end, which LoadLayer
  // depends on when it swaps in a replacement.
  if (pLayer != nullptr) m_aLayers.Add(pLayer);
  return pLayer;
}

void CLayerList::RemoveLayer(int i) {
  m_aLayers[i]->Release();
  m_aLayers.RemoveAt(i);
}

// Also resets what belongs to the old board: after this, NextUnitNumber starts again at 1 and the
// saved selection states are gone. Load begins with this call and a failed load ends with it.
void CLayerList::RemoveAll() {
  for (INT_PTR i = 0; i < m_aLayers.GetSize(); ++i) m_aLayers[i]->Release();
  m_aLayers.RemoveAll();
  RemoveAllUnits();
  m_nUnitCounter = 0;
  m_abySelection.RemoveAll();
}

int CLayerList::IndexOf(ILayer* pLayer) {
  for (int i = 0; i < GetLayerCount(); ++i) {
    if (m_aLayers[i] == pLayer) return i;
  }
  return -1;
}

// pOrder[i] is the old index of the layer that moves to position i, and it must hold one entry per
// layer. With layers A, B, C, the order 2, 0, 1 gives C, A, B.
void CLayerList::ReorderLayers(const int* pOrder) {
  const int nCount = GetLayerCount();
  // Anything but a permutation would drop one layer and hold another twice.
  std::vector<bool> seen(static_cast<size_t>(nCount), false);
  for (int i = 0; i < nCount; ++i) {
    // The whole order is checked before a layer is moved, so a bad one leaves the list as it was.
    if (pOrder[i] < 0 || pOrder[i] >= nCount || seen[static_cast<size_t>(pOrder[i])]) return;
    seen[static_cast<size_t>(pOrder[i])] = true;
  }
  // Assigning from a copy is needed because the loop overwrites slots that later entries still
  // read. Pointers only change places, so no reference counts change.
  CArray<ILayer*, ILayer*> aOld;
  aOld.Copy(m_aLayers);
  for (int i = 0; i < nCount; ++i) m_aLayers[i] = aOld[pOrder[i]];
}

// Takes a snapshot by position, one byte per layer, for SelectionStatesChanged to compare with.
void CLayerList::SaveSelectionStates() {
  m_abySelection.SetSize(GetLayerCount());
  for (int i = 0; i < GetLayerCount(); ++i) m_abySelection[i] = m_aLayers[i]->HasSelection() ? 1 : 0;
}

BOOL CLayerList::SelectionStatesChanged() {
  // A different number of layers counts as a change, and so does asking before the first snapshot
  // when the list has layers.
  if (m_abySelection.GetSize() != GetLayerCount()) return TRUE;
  for (int i = 0; i < GetLayerCount(); ++i) {
    // The flag is reduced to 0 or 1 as in the snapshot, because HasSelection returns a bit of the
    // flag word.
    if ((m_aLayers[i]->HasSelection() ? 1 : 0) != m_abySelection[i]) return TRUE;
  }
  return FALSE;
}

// Signal and power/ground layers pair by position in the copper stack, drills by the span they
// cover, and the remaining paired types by type alone. The result is -1 when there is no partner.
int CLayerList::GetMirrorLayer(ILayer* pLayer) {
  const int nType = pLayer->GetLayerType();
  if (nType == LAYER_TYPE_SIGNAL || nType == LAYER_TYPE_POWERGROUND) return MirrorCopper(pLayer);
  if (nType == LAYER_TYPE_DRILL) return MirrorDrill(pLayer);
  const int nPartner = PartnerType(nType);
  return nPartner == -1 ? -1 : FindLayerByType(nPartner);
}

int CLayerList::MirrorCopper(ILayer* pLayer) {
  std::vector<int> copper;
  int nRank = -1;
  for (int i = 0; i < GetLayerCount(); ++i) {
    // Outer copper is counted too, so ranks run over the full stack, while layers of other types
    // in between do not disturb them.
    if (!IsCopper(m_aLayers[i]->GetLayerType())) continue;
    if (m_aLayers[i] == pLayer) nRank = static_cast<int>(copper.size());
    copper.push_back(i);
  }
  if (nRank == -1) return -1;
  // With copper at list indexes 1, 3, 4 and 6, the layer at 3 has rank 1 and its mirror is entry 4
  // - 1 - 1 = 2, index 4. The middle layer of an odd stack is its own mirror.
  return copper[copper.size() - 1 - static_cast<size_t>(nRank)];
}

int CLayerList::MirrorDrill(ILayer* pLayer) {
  auto* pDrl = dynamic_cast<IDrlLayer*>(pLayer);
  // A drill layer that starts and ends on the same copper layer has no span to mirror.
  if (pDrl == nullptr || pDrl->GetFromLayer() == pDrl->GetToLayer()) return -1;
  int nCopper = 0;
  for (int i = 0; i < GetLayerCount(); ++i) {
    if (IsCopper(m_aLayers[i]->GetLayerType())) ++nCopper;
  }
  // The partner spans the same copper layers counted from the other side.
  const int nFrom = nCopper - pDrl->GetToLayer() + 1;
  // Copper layers are numbered from 1 here. With 6 of them, a drill from 1 to 2 has its partner
  // from 6 - 2 + 1 = 5 to 6 - 1 + 1 = 6. A drill through all six maps to 1 and 6 again, so the
  // search can return the layer itself.
  const int nTo = nCopper - pDrl->GetFromLayer() + 1;
  for (int i = 0; i < GetLayerCount(); ++i) {
    auto* pOther = dynamic_cast<IDrlLayer*>(m_aLayers[i]);
    if (pOther == nullptr || pOther->GetLayerType() != LAYER_TYPE_DRILL) continue;
    if (pOther->GetFromLayer() == nFrom && pOther->GetToLayer() == nTo) return i;
  }
  return -1;
}

// GetUnit indexes the full array, so a loop over it needs the count that includes deleted units.
int CLayerList::GetUnitCount(BOOL bIncludeDeleted) {
  if (bIncludeDeleted) return static_cast<int>(m_aUnits.GetSize());
  int nCount = 0;
  for (INT_PTR i = 0; i < m_aUnits.GetSize(); ++i) {
    if (!m_aUnits[i]->IsDeleted()) ++nCount;
  }
  return nCount;
}

LONG CLayerList::RemoveUnit(int i) {
  IUnit* pUnit = m_aUnits[i];
  // The unit leaves the array before its reference is released, so the array never holds a pointer
  // that may be gone.
  m_aUnits.RemoveAt(i);
  return pUnit->Release();
}

void CLayerList::RemoveAllUnits() {
  for (INT_PTR i = 0; i < m_aUnits.GetSize(); ++i) m_aUnits[i]->Release();
  m_aUnits.RemoveAll();
}

BOOL CLayerList::GetBoardOutline(ISurface* pOutline) {
  const int nRout = FindLayerByType(LAYER_TYPE_ROUL);
  auto* pRout = nRout == -1 ? nullptr : dynamic_cast<IDrlLayer*>(m_aLayers[nRout]);
  // An outline from the first rout layer takes precedence; the copper rectangle is used when that
  // layer is absent or yields none.
  if (pRout != nullptr && pRout->GetOutline(pOutline, nullptr, nullptr, 0, 0)) return TRUE;
  // Without a routed outline, the board is the rectangle of its outer and signal copper.
  RECT rcUnion = {0, 0, 0, 0};
  for (int i = 0; i < GetLayerCount(); ++i) {
    const int nType = m_aLayers[i]->GetLayerType();
    if (nType < LAYER_TYPE_TOP || nType > LAYER_TYPE_SIGNAL) continue;
    RECT rc;
    // A layer that reports no rectangle is skipped, since rc holds no usable value then.
    if (!m_aLayers[i]->GetRect(&rc, FALSE, nullptr, TRUE, TRUE)) continue;
    // The union so far is copied so that source and destination differ. UnionRect ignores an empty
    // rectangle, so the all-zero start does not pull the result towards the origin.
    const RECT rcOld = rcUnion;
    ::UnionRect(&rcUnion, &rcOld, &rc);
  }
  // Still all zero means that no copper layer contributed a rectangle, and pOutline is not given
  // corners.
  if (rcUnion.left == 0 && rcUnion.top == 0 && rcUnion.right == 0 && rcUnion.bottom == 0) {
    return FALSE;
  }
  const POINT corners[4] = {{rcUnion.left, rcUnion.top},
                            {rcUnion.right, rcUnion.top},
                            {rcUnion.right, rcUnion.bottom},
                            {rcUnion.left, rcUnion.bottom}};
  pOutline->SetOutline(corners, 4, 0);
  return TRUE;
}

// LAYER_TYPE_DOCUMENT is the type a new CLayer starts with, so it stands for no type assigned. The
// list's own contents play no part.
BOOL CLayerList::HasLayerType(ILayer* pLayer) { return pLayer->GetLayerType() != LAYER_TYPE_DOCUMENT; }

int CLayerList::SetCurrentLayer(int i) {
  // An index naming no layer (a layer looked up and not found) changes nothing.
  if (i < 0 || i >= m_aLayers.GetSize()) return -1;
  ILayer* pLayer = m_aLayers[i];
  if (pLayer->IsCurrent()) return static_cast<int>(pLayer->IsCurrent());
  // The search must come before the new flag is set. Going from layer 3 to layer 1, a later search
  // would find 1 first, and the last step would then clear the new layer instead of the old one.
  const int nPrevious = GetCurrentLayerIndex();
  pLayer->SetCurrent(TRUE);
  // A layer becomes visible when it becomes current; the previous one keeps its visibility.
  pLayer->SetVisible(TRUE);
  if (nPrevious != -1) m_aLayers[nPrevious]->SetCurrent(FALSE);
  return nPrevious;
}

BOOL CLayerList::Serialize(CArchive& ar, IValueRecord* pOptions) {
  if (ar.IsStoring()) return Store(ar, pOptions);
  // A failed load empties the list: no half-read layer stays in the board.
  try {
    if (Load(ar, pOptions)) {
      // Callbacks run only after the complete list has been read, so they do not see a partly
      // loaded board.
      NotifyCallBacks(nullptr);
      return TRUE;
    }
  } catch (...) {
    RemoveAll();
    throw;
  }
  RemoveAll();
  return FALSE;
}

BOOL CLayerList::Store(CArchive& ar, IValueRecord* pOptions) {
  storehold::CScope write;
  UINT nVersion = VERSION;
  ICorekit::Serialize_Version(ar, VERSION, nVersion);
  ar << GetLayerCount();
  for (int i = 0; i < GetLayerCount(); ++i) {
    if (!StoreLayer(ar, m_aLayers[i], pOptions)) return FALSE;
  }
  // Purging comes before the count, because the count and the loop below both go by the array's
  // size.
  storehold::PurgeDeleted(m_aUnits);
  ar << static_cast<int>(m_aUnits.GetSize());
  for (INT_PTR i = 0; i < m_aUnits.GetSize(); ++i) {
    if (!m_aUnits[i]->Serialize(ar)) return FALSE;
  }
  ar << m_nUnitCounter;
  return StoreNetNames(ar);
}

BOOL CLayerList::StoreNetNames(CArchive& ar) {
  // Each map shared by test layers is written once, in the order the layers first refer to it,
  // with the indexes of the layers that share it.
  std::vector<INetName*> maps;
  std::vector<std::vector<int>> users;
  for (int i = 0; i < GetLayerCount(); ++i) {
    auto* pTest = m_aLayers[i]->GetLayerKind() == LAYER_KIND_TEST ? dynamic_cast<ITestLayer*>(m_aLayers[i]) : nullptr;
    INetName* pNames = pTest != nullptr ? pTest->GetLinkedObject() : nullptr;
    if (pNames == nullptr) continue;
    // Maps are matched by pointer, so two separate maps with equal content are both written. If
    // layers 2 and 5 share one map and layer 3 has another, the users are {2, 5} and {3}.
    const auto it = std::find(maps.begin(), maps.end(), pNames);
    if (it != maps.end()) {
      users[static_cast<size_t>(it - maps.begin())].push_back(i);
      continue;
    }
    maps.push_back(pNames);
    users.push_back({i});
  }
  UINT nVersion = NET_NAME_VERSION;
  ICorekit::Serialize_Version(ar, NET_NAME_VERSION, nVersion);
  ar << static_cast<int>(maps.size());
  for (size_t m = 0; m < maps.size(); ++m) {
    if (!maps[m]->Serialize(ar)) return FALSE;
    ar << static_cast<int>(users[m].size());
    for (int nIndex : users[m]) ar << nIndex;
  }
  return TRUE;
}

BOOL CLayerList::StoreLayer(CArchive& ar, ILayer* pLayer, IValueRecord* pOptions) {
  const int nKind = pLayer->GetLayerKind();
  ar << nKind;
  // Filtering applies only when options are given and their first value is not zero.
  if (pOptions == nullptr || pOptions->GetValue1() == 0 || pLayer->IsChecked() != 0) {
    return pLayer->Serialize(ar, nullptr, pOptions);
  }
  // An unchecked layer of a filtered save is stored as an empty layer of its kind.
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  const CQvRef<ILayer> empty(pFactory != nullptr ? pFactory->CreateLayer(nKind) : nullptr);
  return empty && empty->Serialize(ar, nullptr, pOptions);
}

BOOL CLayerList::Load(CArchive& ar, IValueRecord* pOptions) {
  RemoveAll();
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, VERSION, nVersion)) return FALSE;
  int nCount = 0;
  ar >> nCount;
  // The count comes from the archive, so it is checked against the space for that many minimal
  // records before layers are created.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinLayerBytes)) return FALSE;
  CLoadStep step(ar, "layer");
  for (int i = 0; i < nCount; ++i) {
    step.SetIndex(i);
    if (!LoadLayer(ar, pOptions)) return FALSE;
  }
  step.Done();
  if (!LoadUnits(ar, nVersion)) return FALSE;
  ar >> m_nUnitCounter;
  // Lists of version 0 end after the unit counter and have no net name block to read.
  return nVersion < 1 || LoadNetNames(ar);
}

BOOL CLayerList::LoadLayer(CArchive& ar, IValueRecord* pOptions) {
  int nKind = 0;
  ar >> nKind;
  ILayer* pLayer = CreateLayer(nKind);
  // A kind this library cannot make leaves nothing to read the record into.
  if (pLayer == nullptr) return FALSE;
  CQvRef<ILayer> replacement;
  // The layer is already in the list while it reads its record, so if this fails or throws, the
  // RemoveAll in Serialize releases it.
  if (!pLayer->Serialize(ar, replacement.Receive(), pOptions)) return FALSE;
  if (replacement) {
    // Detach hands the replacement's reference to the list, in the slot of the layer just created.
    // The original has then lost its place and gives up its reference.
    m_aLayers[m_aLayers.GetSize() - 1] = replacement.Detach();
    pLayer->Release();
  }
  return TRUE;
}

BOOL CLayerList::LoadUnits(CArchive& ar, UINT nVersion) {
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinLayerBytes)) return FALSE;
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  for (int i = 0; i < nCount; ++i) {
    IUnit* pUnit = pFactory->CreateUnit();
    if (pUnit == nullptr) return FALSE;
    // Adding the unit before reading it leaves its release to the list if the read fails.
    m_aUnits.Add(pUnit);
    // Units in lists older than version 2 have a different record, which SerializeOld reads.
    if (!(nVersion >= 2 ? pUnit->Serialize(ar) : pUnit->SerializeOld(ar))) return FALSE;
  }
  return TRUE;
}

BOOL CLayerList::LoadNetNames(CArchive& ar) {
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, NET_NAME_VERSION, nVersion)) return FALSE;
  int nMaps = 0;
  ar >> nMaps;
  // A map takes at least its version word, count and user count.
  if (nMaps < 0 || !ar.CanHold(static_cast<ULONGLONG>(nMaps), 12)) return FALSE;
  for (int m = 0; m < nMaps; ++m) {
    if (!LoadNetName(ar)) return FALSE;
  }
  return TRUE;
}

BOOL CLayerList::LoadNetName(CArchive& ar) {
  // This local reference is dropped on return, on success and on failure alike.
  CQvRef<INetName> names(GetICreateGraphicObj()->CreateNetName());
  if (!names) return FALSE;
  BOOL bLoaded = names->Serialize(ar);
  int nUsers = 0;
  if (bLoaded) {
    ar >> nUsers;
    // Each user index takes four bytes, so a count larger than the archive can hold is refused
    // before the loop.
    bLoaded = nUsers >= 0 && ar.CanHold(static_cast<ULONGLONG>(nUsers), 4);
  }
  // The loop stops at the first index that does not name a test layer, and the load then fails as
  // a whole. Layers must already be loaded, since the indexes refer to their positions.
  for (int k = 0; bLoaded && k < nUsers; ++k) {
    int nIndex = 0;
    ar >> nIndex;
    // Only test layers of this list can share a map.
    ILayer* pLayer = nIndex >= 0 && nIndex < GetLayerCount() ? m_aLayers[nIndex] : nullptr;
    auto* pTest = pLayer != nullptr && pLayer->GetLayerKind() == LAYER_KIND_TEST ? dynamic_cast<ITestLayer*>(pLayer)
                                                                                 : nullptr;
    if (pTest == nullptr) bLoaded = FALSE;
    if (pTest != nullptr) pTest->SetLinkedObject(names.Get());
  }
  return bLoaded;
}
