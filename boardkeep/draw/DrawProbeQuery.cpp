// CDraw: picking the probes of a side layer: the point query (a shaped probe through its
// shape's drill features), the selection operations, the same-type selection and the extent.
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <climits>

#include "model/ModuleObjects.h"
#include "Draw.h"
#include "DrawShared.h"

namespace {

// Null for a null layer and for one that is not a side layer with probes, so callers test the
// result before using it.
IProbeList* ProbesOf(ILayer* pLayer) {
  auto* pSide = dynamic_cast<IIctPhysicLayer*>(pLayer);
  return pSide != nullptr ? pSide->GetProbeList() : nullptr;
}

// Null when nothing is attached to the probe or when the attached object is not a pad.
IPad* PadOf(IProbe* pProbe) { return dynamic_cast<IPad*>(pProbe->GetAttached()); }

// All four edges count as inside, unlike Win32 PtInRect, which leaves out the right and bottom
// edges.
BOOL Contains(const RECT& r, const POINT& pt) {
  return pt.x >= r.left && pt.x <= r.right && pt.y >= r.top && pt.y <= r.bottom;
}

}  // namespace

// A shaped probe is hit only on one of its undeleted elements, so the gaps between them are
// misses. A plain nail is tested as a circle, whatever its shape code draws.
BOOL CDraw::PtInProbe(POINT* pPt, IProbe* pProbe) {
  PROBE_TYPE_ENTRY entry;
  if (!ProbeRecord(pProbe, &entry)) return FALSE;
  POINT pos;
  pProbe->GetPosition(&pos);
  if (IDrlLayer* pShape = ShapeOf(entry)) {
    // Undoes ShapePoint in reverse order: first the position is taken off, then the turn. With the
    // probe at (1000, 500) and an angle of 180, the point (1300, 500) becomes (300, 0) and then
    // (-300, 0) in the shape's frame.
    POINT local = {pPt->x - pos.x, pPt->y - pos.y};
    IMath::Rotate(&local, -pProbe->GetAngle());
    // The caller's filter and the browse judge the probe, not the elements of its shape.
    for (int i = pShape->GetFeatureCount() - 1; i >= 0; i--) {
      IDrlFeature* pElement = pShape->GetFeature(i);
      if (!pElement->IsDeleted() && PtInDrlFeature(&local, pElement, pShape) >= 0) return TRUE;
    }
    return FALSE;
  }
  return IMath::CalDispDouble(pPt, &pos) <= NailDiameter(entry) / 2.0;
}

// Takes the first probe in list order that passes every test, not the nearest one, and leaves
// pInfo unchanged when none does.
BOOL CDraw::QueryProbes(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo) {
  IProbeList* pList = ProbesOf(pLayer);
  if (!m_ict.byProbeVisible || !IsSideLayer(pLayer) || pList == nullptr) return FALSE;
  const BOOL bBrowsing = Shared().nBrowseMode != 0;
  for (int i = 0; i < pList->GetCount(); i++) {
    IProbe* pProbe = pList->GetAt(i);
    if (pProbe->IsDeleted()) continue;
    // What cannot be edited cannot be picked either.
    if (!ProbeSelectable(pProbe, i >= pList->GetProbeCount())) continue;
    if (bBrowsing && (PadOf(pProbe) == nullptr || !InBrowse(PadOf(pProbe)->GetNet()))) continue;
    RECT rect;
    pProbe->GetRect(&rect, pLayer);
    // The rectangle test comes first because it is cheap; PtInProbe may have to walk all elements
    // of a shape.
    if (!Contains(rect, *pPt) || !PtInProbe(pPt, pProbe)) continue;
    // A probe refused by the filter does not end the search; one lying under it can still be
    // taken.
    if (pInfo->pfnFilter != nullptr && !pInfo->pfnFilter(pProbe, pInfo->pUserData)) continue;
    pInfo->pObject = pProbe;
    pInfo->nLayer = nLayer;
    pInfo->nSubLayer = -1;
    pInfo->nDistance = 0;
    return TRUE;
  }
  return FALSE;
}

// The guide kind has to be tested before the comparison with PROBE_KIND_ASSIST, which takes that
// kind and all higher ones together. What remains are the test-point probes.
BOOL CDraw::ProbeSelectable(IProbe* pProbe, BOOL bFixtureList) {
  const int nType = pProbe->GetType();
  if (bFixtureList) {
    if (m_ict.byViewerMode) return FALSE;
    if (nType == PROBE_KIND_GUIDE && !m_ict.byGuidePinVisible) return FALSE;
  }
  if (nType == PROBE_KIND_GUIDE) return GetGuidePinEditable();
  if (nType >= PROBE_KIND_ASSIST) return GetAssistHoleEditable();
  return GetProbeEditable();
}

BOOL CDraw::SelectProbes(ILayer* pLayer, int nOperation, RECT* pDirty) {
  IProbeList* pList = ProbesOf(pLayer);
  // A probe has no net and no D-code.
  if (pList == nullptr || nOperation == OP_NET || nOperation == OP_DCODE) return FALSE;
  BOOL bAny = FALSE;
  auto visit = [&](IProbe* pProbe, BOOL bFixtureList) {
    // Clearing skips this check, so a probe that was selected before its kind became uneditable
    // can still be deselected.
    if (nOperation != OP_CLEAR && !ProbeSelectable(pProbe, bFixtureList)) return;
    // A test-point probe follows the browse through its pad; a fixture probe has no net.
    IPad* pPad = PadOf(pProbe);
    const int nNet = pPad != nullptr ? pPad->GetNet() : -1;
    if (SelectFeature(pProbe, nNet, -1, pLayer, nOperation, pDirty)) bAny = TRUE;
  };
  for (int i = 0; i < pList->GetProbeCount(); i++) visit(pList->GetProbe(i), FALSE);
  for (int i = 0; i < pList->GetProbe2Count(); i++) visit(pList->GetProbe2(i), TRUE);
  return bAny;
}

// For a probe, selects all undeleted probes of the layer with the same type and type index, the
// picked one included. Other objects and other layers go to the base class.
BOOL CDraw::SelectObjectAt(IFeature* pObject, ILayer* pLayer, RECT* pDirty) {
  IProbeList* pList = ProbesOf(pLayer);
  if (pObject->GetTypeCode() != OBJ_PROBE || !IsSideLayer(pLayer) || pList == nullptr) {
    return CDrawBase::SelectObjectAt(pObject, pLayer, pDirty);
  }
  auto* pPicked = static_cast<IProbe*>(pObject);
  BOOL bAny = FALSE;
  for (int i = 0; i < pList->GetCount(); i++) {
    IProbe* pProbe = pList->GetAt(i);
    if (pProbe->IsDeleted() || pProbe->GetType() != pPicked->GetType() ||
        pProbe->GetTypeIndex() != pPicked->GetTypeIndex()) {
      continue;
    }
    pProbe->SetSelected(TRUE);
    RECT rect;
    pProbe->GetRect(&rect, pLayer);
    AddDirty(pDirty, rect);
    bAny = TRUE;
  }
  return bAny;
}

// Leaves pRect untouched and returns FALSE when no probe counts, so the inverted start values
// never reach the caller.
BOOL CDraw::ProbesRect(ILayer* pLayer, RECT* pRect) {
  IProbeList* pList = ProbesOf(pLayer);
  if (!m_ict.byProbeVisible || pList == nullptr) return FALSE;
  IProbeDB* pDB = CModuleObjects::GetProbeDB();
  // Starts inside out, so that the first rectangle joined replaces all four sides.
  RECT total = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  BOOL bAny = FALSE;
  for (int i = 0; i < pList->GetCount(); i++) {
    IProbe* pProbe = pList->GetAt(i);
    if (pProbe->IsDeleted()) continue;
    // Hidden guide pins and assistant pins with hidden names must not widen the extent.
    if (pProbe->GetType() == PROBE_KIND_GUIDE && !m_ict.byGuidePinVisible) continue;
    if (pProbe->GetType() >= PROBE_KIND_ASSIST) {
      CString sName;
      if (pDB != nullptr) pDB->GetProbeTypeName(&sName, PROBE_KIND_ASSIST, pProbe->GetTypeIndex());
      if (!NameVisible(0, sName)) continue;
    }
    RECT rect;
    pProbe->GetRect(&rect, pLayer);
    JoinRect(&total, rect);
    bAny = TRUE;
  }
  if (bAny) *pRect = total;
  return bAny;
}
