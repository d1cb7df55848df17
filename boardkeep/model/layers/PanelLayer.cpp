// CPanelLayer: the panel layer kind with its entries and record.
#include "model/layers/PanelLayer.h"
#include "model/StoreHold.h"

#include <base/Archive.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPanel.h>
#include <corekit/ICorekit.h>

namespace {

// A stored panel takes at least its name length, position, angle, outline byte and layer count.
constexpr UINT kMinPanelBytes = 18;

}  // namespace

CString* CPanelLayer::GetTypeName(CString* pName) {
  *pName = "PanelLayer";
  return pName;
}

DWORD CPanelLayer::UpdateHasSelection() {
  for (IPanel* pPanel : m_panels) {
    // The first live selected panel settles the answer; a deleted one is passed over even if still
    // selected.
    if (!pPanel->IsDeleted() && pPanel->IsSelected()) return SetHasSelection(TRUE);
  }
  return SetHasSelection(FALSE);
}

BOOL CPanelLayer::GetRect(RECT* pRect, BOOL, NET_FILTER pFilter, BOOL, BOOL) {
  // Panels are not measured by net, so with a filter the caller's rectangle stays untouched.
  if (pFilter != nullptr) return FALSE;
  RECT rcUnion = {0, 0, 0, 0};
  BOOL bAny = FALSE;
  for (IPanel* pPanel : m_panels) {
    if (pPanel->IsDeleted()) continue;
    RECT rc = {0, 0, 0, 0};
    pPanel->GetRect(&rc, this);
    // UnionRect ignores an empty rectangle, so the zero start does not pull in the origin: one
    // panel spanning 10 to 20 gives 10 to 20, not 0 to 20.
    const RECT rcOld = rcUnion;
    ::UnionRect(&rcUnion, &rcOld, &rc);
    bAny = TRUE;
  }
  *pRect = rcUnion;
  return bAny;
}

void CPanelLayer::PurgeDeleted() {
  storehold::PurgeDeleted(m_panels);
}

int CPanelLayer::CopyFrom(ILayer* pSource) {
  auto* pPanelLayer = dynamic_cast<CPanelLayer*>(pSource);
  // Copying from itself must stop here, since ReleasePanels would empty the very list being read.
  if (pPanelLayer == nullptr || pPanelLayer == this) return FALSE;
  CopyCommonFrom(pPanelLayer);
  ReleasePanels();
  for (IPanel* pPanel : pPanelLayer->m_panels) {
    if (pPanel->IsDeleted()) continue;
    if (auto* pClone = dynamic_cast<IPanel*>(pPanel->Clone())) m_panels.push_back(pClone);
  }
  return TRUE;
}

void CPanelLayer::ReleasePanels() {
  for (IPanel* pPanel : m_panels) pPanel->Release();
  m_panels.clear();
}

BOOL CPanelLayer::Serialize(CArchive& ar, ILayer**, IValueRecord*) {
  UINT nVersion = VERSION;
  if (ar.IsStoring()) {
    storehold::CScope write;
    // Must come before the count is written, or fewer panels could follow than the count promises.
    PurgeDeleted();
    ICorekit::Serialize_Version(ar, VERSION, nVersion);
    if (!SerializeCommon(ar)) return FALSE;
    ar << GetPanelCount();
    // One version, taken from the first panel, serves the whole list; an empty list writes none,
    // which is why loading returns right at a zero count.
    if (!m_panels.empty()) ar << m_panels.front()->GetVersion();
    for (IPanel* pPanel : m_panels) {
      if (!pPanel->Serialize(ar, -1)) return FALSE;
    }
    return TRUE;
  }
  ReleasePanels();
  if (!ICorekit::Serialize_Version(ar, VERSION, nVersion) || !SerializeCommon(ar)) return FALSE;
  int nCount = 0;
  ar >> nCount;
  if (nCount == 0) return TRUE;
  // A count of 1000 needs 18000 bytes still to come, so a damaged count fails before any panel is
  // created.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinPanelBytes)) return FALSE;
  int nPanelVersion = 0;
  ar >> nPanelVersion;
  if (nPanelVersion < 0) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    IPanel* pPanel = GetICreateGraphicObj()->CreatePanel();
    if (pPanel == nullptr) return FALSE;
    // Added before it is read, so that ReleasePanels also covers a panel whose reading fails.
    AddPanel(pPanel);
    if (nPanelVersion > pPanel->GetVersion() || !pPanel->Serialize(ar, nPanelVersion)) return FALSE;
  }
  return TRUE;
}
