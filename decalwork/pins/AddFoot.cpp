// "E_AddFoot": loose pads picked in order, and the pins of a component chosen with the space key,
// join the component the right button lands on, numbered after its highest pin or before a pin
// the user names.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IZoom.h>
#include <decalwork/PinTools.h>
#include <ui/Wnd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "outline/DecalDialogs.h"
#include "outline/OutlineSupport.h"
#include "pins/PinDialogs.h"
#include "pins/PinSupport.h"
#include "res/DecalworkResource.h"
#include "res/PinNameResource.h"
#include "study/StudySupport.h"

namespace {

// This type test is what makes the cast to IPart in PartAt valid.
BOOL IsComponent(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_PART;
}

/// The component under the view point over the visible layers, null when none.
IPart* PartAt(IFunctionModuleInfo* pInfo, CPoint ptView) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  IDraw* pDraw = pView != nullptr ? pView->GetDraw() : nullptr;
  if (pRoot == nullptr || pDraw == nullptr) return nullptr;
  POINT ptBoard = ptView;
  // The query works in board coordinates, so the view point is converted first; a view without a
  // zoom object leaves the point as it was.
  if (pView->GetZoom() != nullptr) pView->GetZoom()->DPtoLP(&ptBoard);
  IDraw::PT_OBJ_INFO query;
  query.pfnFilter = IsComponent;
  if (!pDraw->QueryPoint(pRoot, &ptBoard, FALSE, &query)) return nullptr;
  return static_cast<IPart*>(query.pObject);
}

// Accepts a null module info and then does nothing, which the destructor relies on when it drops
// the chosen component.
void Redraw(IFunctionModuleInfo* pInfo, RECT rect) {
  if (pInfo != nullptr && pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->Invalidate(&rect, TRUE);
}

RECT PartRect(IPart* pPart) {
  RECT rect;
  pPart->GetRect(&rect, nullptr);
  return rect;
}

/// The highest pin number of the component, or nothing without pins.
bool HighestNumber(IPart* pPart, int* pHighest) {
  // The first pin sets the result whatever its sign, so pins -5 and -2 give -2 rather than a
  // starting 0. Without pins the caller's value stays untouched.
  bool bAny = false;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    int nNumber = 0;
    pPart->GetPin(i, &nNumber);
    *pHighest = bAny ? std::max(*pHighest, nNumber) : nNumber;
    bAny = true;
  }
  return bAny;
}

/// The live pins of the component in ascending number, with their layers.
void AppendPinsByNumber(IPart* pPart, CPtrArray* pPads, CPtrArray* pLayers) {
  // Appends behind whatever the arrays already hold, so loose picks come before the chosen
  // component's pins in the new numbering. Both arrays grow in step: entry k of one belongs to
  // entry k of the other.
  struct Pin {
    int nNumber;
    IFeature* pPad;
    IPhysicLayer* pLayer;
  };
  std::vector<Pin> pins;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    int nNumber = 0;
    IFeature* pPad = pPart->GetPin(i, &nNumber);
    if (pPad == nullptr || pPad->IsDeleted() || pPart->GetPinLayer(i) == nullptr) continue;
    pins.push_back({nNumber, pPad, pPart->GetPinLayer(i)});
  }
  // A stable sort keeps pins with equal numbers in their pin order.
  std::stable_sort(pins.begin(), pins.end(), [](const Pin& a, const Pin& b) { return a.nNumber < b.nNumber; });
  for (const Pin& pin : pins) {
    pPads->Add(pin.pPad);
    pLayers->Add(pin.pLayer);
  }
}

/// Another live component of the list with the same outline.
bool OutlineShared(IPartManager* pParts, IPart* pPart, int nDecal) {
  // The component itself is skipped, since it would otherwise always count as a second user of its
  // own outline.
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pOther = pParts->GetPart(i);
    if (pOther != nullptr && pOther != pPart && !pOther->IsDeleted() && pOther->GetDecal() == nDecal) return true;
  }
  return false;
}

}  // namespace

// No view is at hand here, so the choice is deselected and released without a repaint.
CFunctionE_AddFoot::~CFunctionE_AddFoot() {
  ForgetChosen(nullptr);
}

int CFunctionE_AddFoot::GetCommandStr(CString& sText) {
  sText = DecalworkString(IDS_DECALWORK_ADD_PART_PIN) + ":" + DecalworkString(IDS_DECALWORK_ADD_PIN_KEYS);
  return 1;
}

void CFunctionE_AddFoot::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CFunctionE_StudyPart::OnExitEdit(pInfo, pDC);
  ForgetChosen(pInfo);
}

// Returns 0 for other keys and 1 for the space key, even when there is no window to pick in. A key
// press brings no mouse position, so the cursor is read in screen coordinates and turned into
// client ones.
int CFunctionE_AddFoot::OnChar(IFunctionModuleInfo* pInfo, CDC*, UINT nChar) {
  if (nChar != ' ') return 0;
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  CWnd* pWnd = pView != nullptr ? pView->GetWnd() : nullptr;
  if (pWnd == nullptr) return 1;
  CPoint pt;
  ::GetCursorPos(&pt);
  pWnd->ScreenToClient(&pt);
  ChooseAt(pInfo, pt);
  return 1;
}

void CFunctionE_AddFoot::ForgetChosen(IFunctionModuleInfo* pInfo) {
  if (!m_chosen) return;
  m_chosen->SetSelected(FALSE);
  // The rectangle is taken from the component, so the repaint must come before the reference is
  // reset.
  Redraw(pInfo, PartRect(m_chosen.Get()));
  m_chosen.Reset();
}

void CFunctionE_AddFoot::ChooseAt(IFunctionModuleInfo* pInfo, CPoint ptView) {
  // The old choice is held past ForgetChosen so that it can be compared with the new hit. Space on
  // the same component therefore only clears the choice, as does space on an empty spot; another
  // component replaces it.
  const CQvRef<IPart> previous = m_chosen;
  ForgetChosen(pInfo);
  IPart* pFound = PartAt(pInfo, ptView);
  if (pFound == nullptr || pFound == previous.Get()) return;
  m_chosen = CQvRef<IPart>::Share(pFound);
  m_chosen->SetSelected(TRUE);
  Redraw(pInfo, PartRect(pFound));
}

IPart* CFunctionE_AddFoot::FindTarget(IFunctionModuleInfo* pInfo, CPoint ptView) {
  // The chosen component is flagged deleted just for the hit test, so that it is not found as the
  // target of its own pins and one lying beneath it can be. The flag must be taken back before
  // returning, as the user may still cancel.
  if (m_chosen) m_chosen->SetDeleted(TRUE);
  IPart* pTarget = PartAt(pInfo, ptView);
  if (m_chosen) m_chosen->SetDeleted(FALSE);
  return pTarget;
}

BOOL CFunctionE_AddFoot::NewNumbersFit(IPart* pTarget, int nBefore, INT_PTR nCount) {
  int nHighest = 0;
  const bool bAny = HighestNumber(pTarget, &nHighest);
  // Numbered after the highest, the last new pin is the highest + count; inserted before a pin,
  // the highest old pin is raised by the count, above every new one.
  (void)nBefore;
  // The sum is made in 64 bits so that the test itself cannot overflow. With a highest number of
  // 2147483640, 7 new pins reach 2147483647 and fit, while 8 are refused. A target without pins
  // counts from 0, its first pin being 1.
  const int64_t nTop = (bAny ? static_cast<int64_t>(nHighest) : 0) + nCount;
  return nTop <= INT_MAX ? TRUE : FALSE;
}

int CFunctionE_AddFoot::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt) {
  // With neither picks nor a chosen component the click is left unhandled; from here on it returns
  // 1, even when it hits no target.
  if (GetPickCount() == 0 && !m_chosen) return 0;
  IPart* pTarget = FindTarget(pInfo, pt);
  if (pTarget == nullptr) return 1;
  CPtrArray pads;
  CPtrArray layers;
  GetPickArrays(pads, layers);
  // The pins are gathered while the chosen component is still referenced, because it is released
  // before AddPins runs.
  if (m_chosen) AppendPinsByNumber(m_chosen.Get(), &pads, &layers);
  CAddPartPinDlg dlg(pTarget, pads.GetSize());
  {
    CResourceScope scope(DecalworkResources());
    // Cancelling comes before any change, so the picks and the chosen component stay as they were.
    if (dlg.DoModal() != IDOK) return 1;
  }
  // The chosen component's pins now belong to the target; the chosen component is left deleted.
  if (m_chosen) {
    m_chosen->SetDeleted(TRUE);
    m_chosen->SetSelected(FALSE);
    m_chosen.Reset();
    if (pInfo->GetPartWnd() != nullptr) pInfo->GetPartWnd()->Update(nullptr);
  }
  AddPins(pInfo, pTarget, dlg.m_nBefore, pads, layers);
  ForgetPicks(nullptr);
  // Comes last because the outline is drawn from the target's pads, which must already include the
  // new ones.
  UpdateOutlineAfterPinChange(pInfo, PartList(pInfo), pTarget);
  return 1;
}

// Opens a gap in the numbering and fills it in array order. With pins 1 to 4, nBefore 3 and two
// pads, old pins 3 and 4 become 5 and 6 and the new ones take 3 and 4. With nBefore -1 nothing is
// renumbered and the new pins take 5 and 6.
void CFunctionE_AddFoot::AddPins(IFunctionModuleInfo* pInfo, IPart* pTarget, int nBefore, CPtrArray& pads,
                                 CPtrArray& layers) {
  const auto nCount = static_cast<int>(pads.GetSize());
  int nFirst = nBefore;
  if (nBefore == -1) {
    int nHighest = 0;
    nFirst = HighestNumber(pTarget, &nHighest) ? nHighest + 1 : 1;
  } else {
    for (int i = 0; i < pTarget->GetPinCount(); ++i) {
      int nNumber = 0;
      pTarget->GetPin(i, &nNumber);
      if (nNumber < nBefore) continue;
      pTarget->SetPinValue(i, nNumber + nCount);
      pTarget->SetPinName(i, "");
    }
  }
  RECT_UNION dirty;
  for (int k = 0; k < nCount; ++k) {
    auto* pPad = static_cast<IFeature*>(pads.GetAt(k));
    auto* pLayer = static_cast<IPhysicLayer*>(layers.GetAt(k));
    // A pad the target refuses is passed over, but its number is not handed to the next pad.
    if (pTarget->AddPin(pPad, nFirst + k, pLayer) < 0) continue;
    RECT rect;
    static_cast<IPad*>(pPad)->GetRectByDCode(&rect, pLayer->GetDCodeManager());
    dirty.Add(rect);
  }
  // The extents are recalculated before PartRect is read, so that the repaint covers the grown
  // component.
  pTarget->CalcRects();
  pTarget->SetDecal(pTarget->GetDecal());
  dirty.Add(PartRect(pTarget));
  Redraw(pInfo, dirty.rc);
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
}

// Also called by the delete tool after it removes pins. TRUE means the outline was redrawn; a
// refusal, a cancelled name dialog or a component without an outline gives FALSE.
BOOL CFunctionE_AddFoot::UpdateOutlineAfterPinChange(IFunctionModuleInfo* pInfo, IPartManager* pParts, IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  if (AfxMessageBox(DecalworkString(IDS_DECALWORK_UPDATE_OUTLINE) + "[" + sName + "]", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return FALSE;
  IDecalTable* pTable = DecalTable(pInfo);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  // Taken before the outline changes, so that the old extent is repainted together with the new
  // one.
  const RECT before = PartRect(pPart);
  const int nDecal = pPart->GetDecal();
  // A component without an outline has nothing to update.
  if (pTable == nullptr || pFactory == nullptr || nDecal < 0) return FALSE;
  // Redrawing an outline in place would alter every component that uses it. When another live
  // component does, this one moves to a copy under a name the user gives.
  const bool bShared = pParts != nullptr && OutlineShared(pParts, pPart, nDecal);
  CString sNewName;
  if (bShared) {
    CNewDecalDlg dlg(pTable);
    CResourceScope scope(DecalworkResources());
    if (dlg.DoModal() != IDOK) return FALSE;
    sNewName = dlg.m_sName;
  }
  // The pad layer is made before the table is touched, so a failure here leaves no new entry
  // behind.
  CQvRef<IPhysicLayer> pads(pFactory->CreatePhysicLayer());
  if (!pads) return FALSE;
  DrawPartPads(pInfo, pads.Get(), pPart);
  int nTarget = nDecal;
  if (bShared) {
    nTarget = pTable->AddDecal(sNewName);
    // The copy takes over the old outline's shapes first; the pads are replaced afterwards, and
    // the surface is built once they are in place.
    pTable->CopyDecal(nTarget, nDecal);
  }
  pTable->SetDecalShape3(nTarget, pads.Get());
  pTable->BuildDecalSurface(nTarget, TRUE);
  pPart->SetDecal(nTarget);
  RECT_UNION dirty;
  dirty.Add(before);
  dirty.Add(PartRect(pPart));
  Redraw(pInfo, dirty.rc);
  return TRUE;
}

IFunctionModule* CreateFunctionE_AddFoot() {
  return new CFunctionE_AddFoot;
}
