// "E_StudyPart": a component of pads clicked one by one, the click order being the pin order,
// with the picks marked in white and numbered.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IZoom.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PackageTemplateMatcher.h>
#include <decalwork/StudiedPartMaker.h>
#include <decalwork/StudyTools.h>
#include <gdi/DC.h>
#include <gdi/Font.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "res/DecalworkResource.h"
#include "study/StudyPartDlg.h"
#include "study/StudySupport.h"

namespace {

// Turns pads clicked on the board into a component. OnLButtonDown finds the pad under the cursor
// and hands it to Pick, which adds it to m_picks or takes it out again. OnDraw paints that list,
// and Study, started by a right click or Enter, reads it to look for an outline, settle the
// options and make the part. A pick's place in the list gives its pin number. ForgetPicks empties
// the list after a study, on leaving the edit and on destruction.
constexpr COLORREF kPickColour = 0xffffff;

// Relies on MarkLayerPins having run just before the query, since item data 0 stands here for a
// pad that may be picked.
BOOL IsFreePad(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_PAD && pFeature->GetItemData() == 0;
}

// The cast is valid for pads alone; objects found by OnLButtonDown have passed the type test in
// IsFreePad.
RECT PadRect(IFeature* pPad, IPhysicLayer* pLayer) {
  RECT rect;
  static_cast<IPad*>(pPad)->GetRectByDCode(&rect, pLayer->GetDCodeManager());
  return rect;
}

void RedrawPad(IFunctionModuleInfo* pInfo, IFeature* pPad, IPhysicLayer* pLayer) {
  if (pInfo->GetGraphicWnd() == nullptr) return;
  RECT rect = PadRect(pPad, pLayer);
  pInfo->GetGraphicWnd()->Invalidate(&rect, TRUE);
}

}  // namespace

CFunctionE_StudyPart::~CFunctionE_StudyPart() {
  ForgetPicks(nullptr);
}

int CFunctionE_StudyPart::GetCommandStr(CString& sText) {
  sText = DecalworkString(IDS_DECALWORK_STUDY_COMPONENT);
  return 1;
}

// A second click on a pad takes it out, and the later picks move up: of three picks, removing the
// first turns numbers 2 and 3 into 1 and 2. FALSE means the pad was refused because of its layer.
BOOL CFunctionE_StudyPart::Pick(IFunctionModuleInfo* pInfo, IFeature* pPad, IPhysicLayer* pLayer) {
  const auto picked =
      std::find_if(m_picks.begin(), m_picks.end(), [pPad](const PICK& pick) { return pick.pad.Get() == pPad; });
  if (picked != m_picks.end()) {
    const PICK unpicked = std::move(*picked);  // held until its pad is redrawn
    m_picks.erase(picked);
    if (pInfo != nullptr) RedrawPad(pInfo, pPad, pLayer);
    return TRUE;
  }
  std::vector<IPhysicLayer*> layers;
  for (const PICK& pick : m_picks) {
    if (std::find(layers.begin(), layers.end(), pick.layer.Get()) == layers.end()) layers.push_back(pick.layer.Get());
  }
  const bool bKnown = std::find(layers.begin(), layers.end(), pLayer) != layers.end();
  // The picks may span two layers at most. A pad on a third is refused, while more pads on the two
  // known layers are still accepted.
  if (!bKnown && layers.size() >= 2) return FALSE;
  m_picks.push_back({CQvRef<IFeature>::Share(pPad), CQvRef<IPhysicLayer>::Share(pLayer)});
  if (pInfo != nullptr) RedrawPad(pInfo, pPad, pLayer);
  return TRUE;
}

void CFunctionE_StudyPart::GetPickArrays(CPtrArray& pads, CPtrArray& layers) const {
  for (const PICK& pick : m_picks) {
    pads.Add(pick.pad.Get());
    layers.Add(pick.layer.Get());
  }
}

void CFunctionE_StudyPart::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt, bool) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  IDraw* pDraw = pView != nullptr ? pView->GetDraw() : nullptr;
  if (pRoot == nullptr || pDraw == nullptr || !pDraw->GetPadEditable()) return;
  IPhysicLayer* pCurrent = CurrentGraphicLayer(pInfo);
  if (pCurrent == nullptr) return;
  // The editable kinds are narrowed to pads for this one query. PopEditables runs before the
  // result is tested, so the return on a miss cannot leave the pushed state behind.
  pDraw->PushEditables(0);
  pDraw->SetPadEditable(1);
  MarkLayerPins(pInfo, pCurrent);
  POINT ptBoard = pt;
  // The query works in board coordinates, hence the conversion from the device point.
  if (pView->GetZoom() != nullptr) pView->GetZoom()->DPtoLP(&ptBoard);
  IDraw::PT_OBJ_INFO query;
  query.pfnFilter = IsFreePad;
  const BOOL bFound = pDraw->QueryPoint(pRoot, &ptBoard, TRUE, &query);
  pDraw->PopEditables();
  if (!bFound || query.pObject == nullptr) return;
  auto* pLayer = dynamic_cast<IPhysicLayer*>(pRoot->GetLayerList()->GetLayer(query.nLayer));
  if (pLayer != nullptr) Pick(pInfo, query.pObject, pLayer);
}

int CFunctionE_StudyPart::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  return Study(pInfo, TRUE);
}

// Enter studies with the computed defaults, without the dialog, and is reported as handled even
// when nothing is picked.
int CFunctionE_StudyPart::OnChar(IFunctionModuleInfo* pInfo, CDC*, UINT nChar) {
  if (nChar != '\r') return 0;
  Study(pInfo, FALSE);
  return 1;
}

void CFunctionE_StudyPart::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CEditFunctionModuleObj::OnExitEdit(pInfo, pDC);
  ForgetPicks(pInfo);
}

// Answers 0 when there is nothing to study, otherwise 1, also when the dialog is cancelled. A
// cancelled study keeps the picks, so the user can go on clicking.
int CFunctionE_StudyPart::Study(IFunctionModuleInfo* pInfo, BOOL bShowDialog) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (m_picks.empty() || pRoot == nullptr) return 0;
  CPtrArray picks;
  CPtrArray pickLayers;
  GetPickArrays(picks, pickLayers);
  CPtrArray placements;
  CString sOutline;
  PackageTemplateMatcher matcher;
  if (matcher.Init(&picks, &pickLayers, pInfo->GetCreateGraphicObj())) {
    const int nDecal = matcher.FindDecal(pRoot->GetDecalTable(), &placements);
    // Without a match sOutline stays empty, and the dialog object receives that empty name.
    if (nDecal >= 0) pRoot->GetDecalTable()->GetDecalName(nDecal, &sOutline);
  }
  const RECT extent = PadsExtent(picks, &pickLayers, nullptr);
  CStudyPartDlg dlg;
  dlg.m_pParts = pRoot->GetPartManager();
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  dlg.m_pOutlinePlacements = &placements;
  dlg.m_sMatchedOutline = sOutline;
  dlg.m_nWidth = extent.right - extent.left;
  dlg.m_nHeight = extent.bottom - extent.top;
  dlg.m_bStudySames = m_bStudySames;
  dlg.m_nType = PACKAGE_CUSTOM;
  dlg.m_nAngleIndex = 0;
  dlg.m_bAllowClockwise = 0;
  if (bShowDialog) {
    CResourceScope scope(DecalworkResources());
    if (dlg.DoModal() != IDOK) {
      // The placements from FindDecal belong to this method, so they are freed on this early way
      // out as well as on the normal one.
      PackageTemplateMatcher::FreePlacements(&placements);
      return 1;
    }
  } else {
    // Fills in the choices the user would otherwise have made in the dialog.
    dlg.ComputeDefaults();
  }
  m_bStudySames = dlg.m_bStudySames;
  CArray<int, int> numbers;
  // Pin numbers follow the click order from 1, so the third pad clicked becomes pin 3.
  for (INT_PTR i = 0; i < picks.GetSize(); ++i) numbers.Add(static_cast<int>(i) + 1);
  const POINT ptCentre = {extent.left + (extent.right - extent.left) / 2,
                          extent.top + (extent.bottom - extent.top) / 2};
  // The angle index counts steps of 45 degrees, so index 2 gives 90.
  const int nAngle = dlg.m_nAngleIndex * 45;
  POINT shift = {0, 0};
  const int nDecal =
      PrepareStudyOutline(dlg.m_bCreateNew, dlg.m_sNewOutlineName, pRoot->GetDecalTable(), dlg.m_sExistOutlineName,
                          &placements, nAngle, &picks, &pickLayers, ptCentre, pInfo, &shift);
  // PrepareStudyOutline is the last to use the placements, so they can go before the part is made.
  PackageTemplateMatcher::FreePlacements(&placements);
  StudiedPartMaker maker;
  // The part is placed at the centre of the picked pads, moved by the shift that
  // PrepareStudyOutline reported.
  const int nMade =
      maker.MakePart(pRoot->GetPartManager(), &picks, &numbers, nullptr, &pickLayers, nullptr, dlg.m_sName, nAngle,
                     dlg.m_nType, nDecal, POINT{ptCentre.x + shift.x, ptCentre.y + shift.y}, pInfo, dlg.m_bStudySames);
  ReportNewComponents(pInfo, nMade);
  ForgetPicks(pInfo);
  return 1;
}

void CFunctionE_StudyPart::ForgetPicks(IFunctionModuleInfo* pInfo) {
  // The list is emptied before the redraws, so a repaint no longer finds these picks, while the
  // local copy keeps their references until the loop is done.
  const std::vector<PICK> forgotten = std::exchange(m_picks, {});
  for (const PICK& pick : forgotten) {
    if (pInfo != nullptr && pick.layer->IsVisible()) RedrawPad(pInfo, pick.pad.Get(), pick.layer.Get());
  }
}

// The background mode and text alignment are saved first and put back at the end, as the device
// context is shared with other drawing.
void CFunctionE_StudyPart::OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CEditFunctionModuleObj::OnDraw(pInfo, pDC);
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  if (pView == nullptr || pView->GetDraw() == nullptr || pView->GetZoom() == nullptr || pDC == nullptr) return;
  IZoom* pZoom = pView->GetZoom();
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_BASELINE);
  for (size_t i = 0; i < m_picks.size(); ++i) {
    IFeature* pPad = m_picks[i].pad.Get();
    IPhysicLayer* pLayer = m_picks[i].layer.Get();
    if (!pLayer->IsVisible()) continue;
    pView->GetDraw()->DrawFeature(pDC, pZoom, pPad, pLayer->GetDCodeManager(), kPickColour);
    RECT rect = PadRect(pPad, pLayer);
    pZoom->LPtoDP(&rect);
    const int nWidth = std::abs(rect.right - rect.left);
    const int nHeight = std::abs(rect.bottom - rect.top);
    // On a pad taller than wide the number is turned by 900 tenths of a degree to run along the
    // longer side.
    const BOOL bTall = nHeight > nWidth;
    CFont font;
    // The shorter side sets the font height. At least 1 is asked for because height 0 would make
    // GDI choose a default size, far too large for a tiny pad.
    font.CreateFont(std::max(1, std::min(nWidth, nHeight)), 0, bTall ? 900 : 0, bTall ? 900 : 0, 400, 0, 0, 0, 0, 0, 0,
                    0, 0, "Arial");
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->SetTextColor(0);
    CString sNumber;
    sNumber.Format("%d", static_cast<int>(i) + 1);
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    // Text is aligned on its baseline, so a third of the font height is added to centre it. A pad
    // 60 by 30 gets font height 30 and a baseline 10 past the centre in y; a tall pad gets the
    // same shift in x.
    pDC->TextOut(bTall ? x + std::min(nWidth, nHeight) / 3 : x, bTall ? y : y + std::min(nWidth, nHeight) / 3, sNumber);
    // The old font goes back before the local one is destroyed at the end of the pass, since GDI
    // must not delete a font that is still selected.
    pDC->SelectObject(pOldFont);
  }
  pDC->SetTextAlign(nOldAlign);
  pDC->SetBkMode(nOldMode);
}

IFunctionModule* CreateFunctionE_StudyPart() {
  return new CFunctionE_StudyPart;
}
