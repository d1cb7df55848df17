// CDrlLayer: the drill layer kind with its tool table and drill features.
#include "model/layers/DrlLayer.h"

#include <base/Archive.h>
#include <base/Geometry.h>
#include <base/LoadError.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "res/BoardkeepStrings.h"
#include "model/features/DrlFeature.h"
#include "model/ModelFunctions.h"
#include "model/PropRow.h"
#include "model/features/RoutOutline.h"
#include "model/StoreHold.h"

namespace {

// Holds a drill layer's span, numbered tool table and features, and derives the routed board
// outline from those features. Tools are addressed from 1 and features refer to them by number, so
// removing a tool leaves an empty slot instead of renumbering the rest. The layer owns a reference
// to each feature, taken over by AddFeature and given back by ReleaseFeatures. Store purges
// deleted features before it counts them, then writes span, tools and features; Load empties the
// layer and reads them in the same order.
enum { GROUP_THROUGH = 2 };

const COLORREF kAutoColors[CDrlLayer::AUTO_COLOR_COUNT] = {
    0x0000FF, 0x5BADFF, 0x32CD32, 0x71B33C, 0xCCCC33, 0xC09E7D, 0x800080, 0x7F7F7F,
    0x00008B, 0x2068FF, 0x008B8B, 0x009300, 0x8E8E38, 0xFF0000, 0xC07B7B, 0x666666,
    0xCBC0FF, 0x00D7FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x6680EA, 0xC0C0C0};

// The kinds of drill features in the order of the record's version header.
const int kKinds[] = {OBJ_DRLHOLE, OBJ_DRLCIRCLE, OBJ_DRLSLOT, OBJ_DRLARC};
// Must equal the number of entries in kKinds. It is written into the record, and LoadFeatures
// refuses a record with another count.
constexpr int kKindCount = 4;
// An outline is refused when its size differs from the features' extent by more than this.
constexpr LONG kOutlineTolerance = 1000;
// A stored feature takes at least its type byte, net and tool.
constexpr UINT kMinFeatureBytes = 9;

// The colour is left out, so tools that differ in colour alone count as the same. The floats must
// match exactly.
bool SameTool(const DRL_TOOL& a, const DRL_TOOL& b) {
  if (a.nSize != b.nSize || a.nValue != b.nValue) return false;
  for (int k = 0; k < 4; ++k) {
    if (a.fValue[k] != b.fValue[k]) return false;
  }
  return true;
}

// The caller must release the object or hand it to a layer. Null for any other type is how
// LoadFeatures rejects an unknown type byte.
IDrlFeature* CreateDrlFeature(int nType) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  switch (nType) {
    case OBJ_DRLHOLE: return pFactory->CreateDrlHole();
    case OBJ_DRLCIRCLE: return pFactory->CreateDrlCircle();
    case OBJ_DRLSLOT: return pFactory->CreateDrlSlot();
    case OBJ_DRLARC: return pFactory->CreateDrlArc();
    default: return nullptr;
  }
}

}  // namespace

CDrlLayer::~CDrlLayer() { ReleaseFeatures(); }

COLORREF CDrlLayer::AutoColor(int i) { return kAutoColors[i]; }

void CDrlLayer::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_THROUGH) {
    FillPropGroup(pGroup, IDS_THROUGH_LAYER, 2);
    return;
  }
  CLayer::GetPropGroupInfo(nGroup, pGroup);
}

void CDrlLayer::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup != GROUP_THROUGH) {
    CLayer::GetPropRow(nGroup, nRow, pRow);
    return;
  }
  // Both rows carry no read-only flag, since SetPropValue accepts new values for them.
  if (nRow == 0) FillIntRow(pRow, IDS_LAYER_FROM, "Drl From Layer", 0, m_nFromLayer);
  if (nRow == 1) FillIntRow(pRow, IDS_LAYER_TO, "Drl To Layer", 0, m_nToLayer);
}

BOOL CDrlLayer::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  // Lower groups belong to the base class. In the drill group a value of another kind or an
  // unknown row changes nothing but still returns TRUE.
  if (nGroup < GROUP_THROUGH) return CLayer::SetPropValue(nGroup, nRow, value);
  if (nGroup == GROUP_THROUGH && value.nKind == PROP_KIND_INT) {
    if (nRow == 0) SetFromLayer(value.nValue);
    if (nRow == 1) SetToLayer(value.nValue);
  }
  return TRUE;
}

CString* CDrlLayer::GetTypeName(CString* pName) {
  *pName = "DrlLayer";
  return pName;
}

DWORD CDrlLayer::UpdateHasSelection() {
  for (IDrlFeature* pFeature : m_features) {
    if (!pFeature->IsDeleted() && pFeature->IsSelected()) return SetHasSelection(TRUE);
  }
  return SetHasSelection(FALSE);
}

// Unites the rectangles of live features whose net passes the filter; a null filter admits every
// net. If none qualifies the result is FALSE with a zero rectangle. The last two arguments have no
// effect for drill features.
BOOL CDrlLayer::GetRect(RECT* pRect, BOOL bPointsOnly, NET_FILTER pFilter, BOOL, BOOL) {
  RECT rcUnion = {0, 0, 0, 0};
  BOOL bAny = FALSE;
  for (IDrlFeature* pFeature : m_features) {
    if (pFeature->IsDeleted()) continue;
    if (pFilter != nullptr && !pFilter(pFeature->GetNet())) continue;
    RECT rc;
    pFeature->GetRectByLayer(&rc, bPointsOnly ? nullptr : this);
    // The first rectangle is united with the empty union: one without area gives (0,0,0,0).
    const RECT rcOld = rcUnion;
    ::UnionRect(&rcUnion, &rcOld, &rc);
    bAny = TRUE;
  }
  *pRect = rcUnion;
  return bAny;
}

void CDrlLayer::PurgeDeleted() {
  storehold::PurgeDeleted(m_features);
}

BOOL CDrlLayer::IsLayerTypeValid(int nType) {
  if (nType == LAYER_TYPE_DOCUMENT || nType == LAYER_TYPE_DRILL) return TRUE;
  if (nType != LAYER_TYPE_ROUL) return FALSE;
  // The outline goes into a scratch surface, as just its success matters here; hence no failure
  // details are asked for.
  const CQvRef<ISurface> surface(GetICreateGraphicObj()->CreateSurface());
  return surface && GetOutline(surface.Get(), nullptr, nullptr, 0, 0);
}

int CDrlLayer::CopyFrom(ILayer* pSource) {
  auto* pDrl = dynamic_cast<CDrlLayer*>(pSource);
  // Copying from itself must be refused, because RemoveAll below would empty the source.
  if (pDrl == nullptr || pDrl == this) return FALSE;
  CopyCommonFrom(pDrl);
  // RemoveAll also zeroes the span, so it has to run before the span is copied. It sets
  // m_nFreeFrom back to 1, which makes AddTool search the copied table from the start.
  RemoveAll();
  m_nFromLayer = pDrl->m_nFromLayer;
  m_nToLayer = pDrl->m_nToLayer;
  // Empty slots are copied as empty, which keeps each tool at the number its features use.
  m_tools.resize(pDrl->m_tools.size());
  for (size_t i = 0; i < m_tools.size(); ++i) {
    if (pDrl->m_tools[i]) m_tools[i] = std::make_unique<DRL_TOOL>(*pDrl->m_tools[i]);
  }
  for (IDrlFeature* pFeature : pDrl->m_features) {
    if (pFeature->IsDeleted()) continue;
    auto* pClone = dynamic_cast<IDrlFeature*>(pFeature->Clone());
    if (pClone != nullptr) m_features.push_back(pClone);
  }
  return TRUE;
}

// Index 0 is refused even though the slot exists once the table has grown; the null test covers
// the gaps left by RemoveTool and SetTool.
BOOL CDrlLayer::HasTool(int i) const {
  return i >= 1 && i < static_cast<int>(m_tools.size()) && m_tools[static_cast<size_t>(i)] != nullptr;
}

BOOL CDrlLayer::GetTool(int i, DRL_TOOL* pTool) {
  if (!HasTool(i)) return FALSE;
  // With a null pTool the call is just a test for presence.
  if (pTool != nullptr) *pTool = *m_tools[static_cast<size_t>(i)];
  return TRUE;
}

BOOL CDrlLayer::SetTool(int i, const DRL_TOOL& tool) {
  if (i < 1 || i > MAX_TOOL_INDEX) return FALSE;
  // Growing leaves empty slots in between: SetTool(5) on an empty table makes six slots with 1 to
  // 4 still free. m_nFreeFrom can stay, since filling a slot does not break its rule.
  if (static_cast<size_t>(i) >= m_tools.size()) m_tools.resize(static_cast<size_t>(i) + 1);
  PutTool(static_cast<size_t>(i), tool);
  return TRUE;
}

void CDrlLayer::PutTool(size_t i, const DRL_TOOL& tool) {
  m_tools[i] = std::make_unique<DRL_TOOL>(tool);
  // The colour goes into the stored copy; a caller who passed -1 has to read the tool back to
  // learn it.
  if (tool.crColor == static_cast<COLORREF>(-1)) m_tools[i]->crColor = NextAutoColor();
}

COLORREF CDrlLayer::NextAutoColor() {
  // The counter steps before it is used, so the first colour given out is entry 1, and entry 0
  // follows entry 23. RemoveAll does not reset it.
  if (++m_nAutoColor > AUTO_COLOR_COUNT - 1) m_nAutoColor = 0;
  return kAutoColors[m_nAutoColor];
}

int CDrlLayer::GetToolSize(int i) { return HasTool(i) ? m_tools[static_cast<size_t>(i)]->nSize : 0; }

IDrlHole* CDrlLayer::AddDrlHole() {
  IDrlHole* pHole = GetICreateGraphicObj()->CreateDrlHole();
  // The layer takes over the new reference, so the caller must not release the returned pointer.
  // If creation fails, nothing is added and null is returned.
  if (pHole != nullptr) AddFeature(pHole);
  return pHole;
}

IDrlCircle* CDrlLayer::AddDrlCircle() {
  IDrlCircle* pCircle = GetICreateGraphicObj()->CreateDrlCircle();
  if (pCircle != nullptr) AddFeature(pCircle);
  return pCircle;
}

IDrlSlot* CDrlLayer::AddDrlSlot() {
  IDrlSlot* pSlot = GetICreateGraphicObj()->CreateDrlSlot();
  if (pSlot != nullptr) AddFeature(pSlot);
  return pSlot;
}

IDrlArc* CDrlLayer::AddDrlArc() {
  IDrlArc* pArc = GetICreateGraphicObj()->CreateDrlArc();
  if (pArc != nullptr) AddFeature(pArc);
  return pArc;
}

int CDrlLayer::AddTool(const DRL_TOOL& tool) {
  // Finds the lowest free number. With tools at 1, 2 and 4 and m_nFreeFrom at 1, the scan stops at
  // 3; the next call starts at 4, finds it taken and extends the table for 5.
  size_t i = m_nFreeFrom;
  while (i < m_tools.size() && m_tools[i]) ++i;
  if (i >= m_tools.size()) m_tools.resize(i + 1);
  PutTool(i, tool);
  m_nFreeFrom = i + 1;
  return static_cast<int>(i);
}

int CDrlLayer::FindToolBySize(int nSize, int nTolerance) {
  for (int i = 1; i < GetToolCount(); ++i) {
    // Returns the first tool within the tolerance, not the nearest: with 300 at index 1 and 304 at
    // index 2, a search for 304 with tolerance 5 gives 1. The wider type keeps the subtraction
    // from overflowing.
    if (HasTool(i) && std::llabs(static_cast<long long>(m_tools[static_cast<size_t>(i)]->nSize) - nSize) <= nTolerance) {
      return i;
    }
  }
  return -1;
}

int CDrlLayer::FindTool(const DRL_TOOL& tool) {
  for (int i = 1; i < GetToolCount(); ++i) {
    if (HasTool(i) && SameTool(*m_tools[static_cast<size_t>(i)], tool)) return i;
  }
  return -1;
}

BOOL CDrlLayer::RemoveTool(int i) {
  if (!HasTool(i)) return FALSE;
  m_tools[static_cast<size_t>(i)].reset();
  // Without lowering the mark AddTool would skip the freed slot.
  m_nFreeFrom = std::min(m_nFreeFrom, static_cast<size_t>(i));
  return TRUE;
}

void CDrlLayer::ReleaseFeatures() {
  // Releasing must come before the clear, as the vector holds plain pointers and would drop the
  // references.
  for (IDrlFeature* pFeature : m_features) pFeature->Release();
  m_features.clear();
}

void CDrlLayer::RemoveAll() {
  m_nFromLayer = 0;
  m_nToLayer = 0;
  m_tools.clear();
  m_nFreeFrom = 1;
  ReleaseFeatures();
}

BOOL CDrlLayer::RemoveUnusedTools(CDWordArray* pRemoved) {
  const int n = GetToolCount();
  std::vector<BYTE> used(static_cast<size_t>(n), 0);
  for (IDrlFeature* pFeature : m_features) {
    const int t = pFeature->GetTool();
    // A deleted feature does not keep its tool alive. The range test also leaves out tool numbers
    // beyond the table, which would index outside used.
    if (!pFeature->IsDeleted() && t > 0 && t < n) used[static_cast<size_t>(t)] = 1;
  }
  BOOL bRemoved = FALSE;
  for (int i = 1; i < n; ++i) {
    // RemoveTool returns FALSE for a slot that is already empty, so gaps are not reported. Removed
    // numbers are appended to pRemoved, which is not emptied first.
    if (used[static_cast<size_t>(i)] || !RemoveTool(i)) continue;
    if (pRemoved != nullptr) pRemoved->Add(static_cast<DWORD>(i));
    bRemoved = TRUE;
  }
  return bRemoved;
}

// The reason in pFailed is 0 for no segments, 1 for a chain that does not close, 2 for loops that
// give no surface, and 3 for an outline whose extent does not fit the layer. pFailPoint is written
// for 1, pPositions for 2 and pUnused for 3. Since 0 is a reason too, test the return value before
// reading pFailed.
BOOL CDrlLayer::GetOutline(ISurface* pOutline, int* pFailed, POINT* pFailPoint, CArray<POINT, POINT>* pPositions,
                           CPtrArray* pUnused) {
  auto fail = [pFailed](int nReason) {
    if (pFailed != nullptr) *pFailed = nReason;
    return FALSE;
  };
  CRoutOutline rout;
  rout.Collect(m_features.data(), GetFeatureCount());
  rout.RemoveDuplicates();
  if (rout.GetSegmentCount() == 0) return fail(0);
  POINT ptOpen = {0, 0};
  if (!rout.Chain(pFailed != nullptr, &ptOpen)) {
    if (pFailPoint != nullptr) *pFailPoint = ptOpen;
    return fail(1);
  }
  if (!BuildSurfaceFromLoops(rout.GetPolygons(), pOutline)) {
    if (pPositions != nullptr) {
      for (const POINT& pt : rout.GetChainStarts()) pPositions->Add(pt);
    }
    return fail(2);
  }
  if (SpansLayer(pOutline)) return TRUE;
  if (pUnused != nullptr) {
    for (IDrlFeature* pFeature : m_features) {
      // The pointers are added without a further reference; the features still belong to the
      // layer.
      if (!pFeature->IsDeleted() && !rout.IsChained(pFeature)) pUnused->Add(pFeature);
    }
  }
  return fail(3);
}

BOOL CDrlLayer::SpansLayer(ISurface* pOutline) {
  RECT rcOutline;
  pOutline->GetRectByDCode(&rcOutline, nullptr);
  RECT rcLayer;
  GetRect(&rcLayer, TRUE, nullptr, TRUE, TRUE);
  // Extents in 64 bits: a rectangle across the whole range is wider than a LONG.
  auto span = [](LONG nLow, LONG nHigh) { return static_cast<int64_t>(nHigh) - nLow; };
  // Compares widths and heights, not positions. A width of 50000 against 50900 differs by 900 and
  // passes; against 51001 it fails.
  return std::llabs(span(rcOutline.left, rcOutline.right) - span(rcLayer.left, rcLayer.right)) <= kOutlineTolerance &&
         std::llabs(span(rcOutline.top, rcOutline.bottom) - span(rcLayer.top, rcLayer.bottom)) <= kOutlineTolerance;
}

void CDrlLayer::ApplyDrillColors(IDraw* pDraw) {
  if (pDraw == nullptr) return;
  for (size_t i = 1; i < m_tools.size(); ++i) {
    // The lookup gets the address of the tool's own colour, so a colour it writes lands directly
    // in the table.
    if (m_tools[i]) pDraw->LookupDrillColor(m_tools[i]->nSize, &m_tools[i]->crColor);
  }
}

BOOL CDrlLayer::Serialize(CArchive& ar, ILayer**, IValueRecord*) {
  return ar.IsStoring() ? Store(ar) : Load(ar);
}

BOOL CDrlLayer::Store(CArchive& ar) {
  storehold::CScope write;
  // Purging inside the write scope and before any count is written keeps the stored feature count
  // equal to the features that follow.
  PurgeDeleted();
  UINT nVersion = VERSION;
  ICorekit::Serialize_Version(ar, VERSION, nVersion);
  if (!SerializeCommon(ar)) return FALSE;
  // This is the length of the table, not the number of tools in use. Each slot, 0 included, then
  // gets a presence byte, so the numbers survive a reload.
  ar << m_nFromLayer << m_nToLayer << GetToolCount();
  for (const auto& pTool : m_tools) {
    ar << static_cast<BYTE>(pTool ? 1 : 0);
    if (!pTool) continue;
    ar << pTool->nSize;
    for (float f : pTool->fValue) ar << f;
    ar << pTool->nValue << pTool->crColor;
  }
  ar << GetFeatureCount();
  // An empty layer ends at its count, and LoadFeatures likewise returns before looking for the
  // kind header.
  if (m_features.empty()) return TRUE;
  ar << kKindCount;
  for (int nKind : kKinds) {
    // A sample of each kind is created just to ask for its version, then released.
    IDrlFeature* pSample = CreateDrlFeature(nKind);
    ar << (pSample != nullptr ? pSample->GetVersion() : 0);
    if (pSample != nullptr) pSample->Release();
  }
  for (IDrlFeature* pFeature : m_features) {
    ar << static_cast<BYTE>(pFeature->GetTypeCode());
    pFeature->Serialize(ar, -1);
  }
  return TRUE;
}

BOOL CDrlLayer::Load(CArchive& ar) {
  RemoveAll();
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, VERSION, nVersion)) return FALSE;
  if (!SerializeCommon(ar)) return FALSE;
  ar >> m_nFromLayer >> m_nToLayer;
  return LoadTools(ar, nVersion) && LoadFeatures(ar);
}

BOOL CDrlLayer::LoadTools(CArchive& ar, UINT nVersion) {
  CLoadStep step(ar, "tool");
  int nCount = 0;
  ar >> nCount;
  // Every index takes at least its presence byte.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 1)) return FALSE;
  m_tools.resize(static_cast<size_t>(nCount));
  m_nFreeFrom = 1;
  for (int i = 0; i < nCount; ++i) {
    step.SetIndex(i);
    auto& pTool = m_tools[static_cast<size_t>(i)];
    BYTE byPresent = 0;
    ar >> byPresent;
    if (byPresent == 0) continue;
    pTool = std::make_unique<DRL_TOOL>();
    ar >> pTool->nSize;
    for (float& f : pTool->fValue) ar >> f;
    if (nVersion == 0) {
      float fMm = 0.0f;
      ar >> fMm;
      // Version 0 held this value as a float in millimetres. A negative number or NaN fails the
      // comparison and becomes 0.
      pTool->nValue = fMm >= 0.0f ? IMath::Long(fMm * UNITS_PER_MM) : 0;
    } else {
      ar >> pTool->nValue;
    }
    if (nVersion >= 2) {
      ar >> pTool->crColor;
    } else {
      // Records before version 2 hold no colour, so these tools take automatic ones in table
      // order.
      pTool->crColor = NextAutoColor();
    }
  }
  step.Done();
  return TRUE;
}

BOOL CDrlLayer::LoadFeatures(CArchive& ar) {
  CLoadStep step(ar, "drill feature");
  int nCount = 0;
  ar >> nCount;
  if (nCount == 0) {
    step.Done();
    return TRUE;
  }
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinFeatureBytes)) return FALSE;
  int nKindCount = 0;
  ar >> nKindCount;
  if (nKindCount != kKindCount) return FALSE;
  int aVersions[kKindCount];
  for (int k = 0; k < kKindCount; ++k) {
    ar >> aVersions[k];
    IDrlFeature* pSample = CreateDrlFeature(kKinds[k]);
    if (pSample == nullptr) return FALSE;
    const int nCurrent = pSample->GetVersion();
    pSample->Release();
    // A version above what the current class reports cannot be read, so the load stops before the
    // first feature.
    if (aVersions[k] < 0 || aVersions[k] > nCurrent) return FALSE;
  }
  for (int i = 0; i < nCount; ++i) {
    step.SetIndex(i);
    BYTE byType = 0;
    ar >> byType;
    IDrlFeature* pFeature = CreateDrlFeature(byType);
    if (pFeature == nullptr) return FALSE;
    // Handed over before it is read, so after a failed read the layer still owns the feature and
    // will release it.
    AddFeature(pFeature);
    // The index relies on the four type codes being consecutive and in the order of kKinds;
    // CreateDrlFeature has already refused any other type.
    if (!pFeature->Serialize(ar, aVersions[byType - OBJ_DRLHOLE])) return FALSE;
  }
  step.Done();
  return TRUE;
}
