// The ICT variants of the DXF output, the panel result, the net analysis and the feature
// listing.
#include "command/IctVariants.h"

#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <testforge/IctRemoveRedundantPads.h>

#include <climits>
#include <cstdint>

#include "res/FixturedeskResource.h"

namespace {

// The ICT writer's line width, board units.
constexpr long kIctLineWidth = 100;

// The highest number among the map points a copy takes (live, without owner or target); -1 for
// none.
int HighestFreeNumber(IMapManager* pMap) {
  int nHighest = -1;
  auto scan = [&nHighest](int nCount, auto get) {
    for (int i = 0; i < nCount; ++i) {
      IMapPt* pPt = get(i);
      // FillLayer_Graphic rests its range checks on this filter, so it has to stay in step with
      // the points CopyFrom takes.
      if (pPt->IsDeleted() || pPt->GetOwner() != nullptr || pPt->GetTarget() != nullptr) continue;
      if (pPt->GetIndex() > nHighest) nHighest = pPt->GetIndex();
    }
  };
  scan(pMap->GetMapPtCount(), [pMap](int i) { return pMap->GetMapPt(i); });
  scan(pMap->GetMapPt2Count(), [pMap](int i) { return pMap->GetMapPt2(i); });
  return nHighest;
}

// The panel entry's name, or its number when the work layer is no longer a panel layer.
CString EntryName(IFunctionModuleInfo* pInfo, int nEntry) {
  IPanelLayer* pPanel = CFunction_CreatePanelResult::GetPanelLayer(pInfo->GetGraphicData());
  CString sName;
  if (pPanel != nullptr && nEntry < pPanel->GetPanelCount()) pPanel->GetPanel(nEntry)->GetName(&sName);
  // Also reached for a panel without a name; entries count from 0, so entry 0 reads "1".
  if (sName.IsEmpty()) sName.Format("%d", nEntry + 1);
  return sName;
}

void Warn(IFunctionModuleInfo* pInfo, const CString& sLine) {
  if (IOutputWnd* pOut = pInfo->GetOutputWnd()) pOut->OutputText(sLine, nullptr, nullptr);
}

}  // namespace

int CIctOutputDXF::OutputEntity_TestLayer(COutputText& file, ITestLayer* pLayer, int nBlockBase) {
  COutputDXF::OutputEntity_TestLayer(file, pLayer, nBlockBase);
  const CString sLayer = GetLayerName(pLayer);
  const CString sLines = sLayer + "Lines";
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  // One text object serves all parts, refitted for each. Without a factory it is null, and
  // OutputTestPart then leaves out the names but still draws outlines and feet.
  const CQvRef<IText> text(m_pFactory != nullptr ? m_pFactory->CreateText() : nullptr);
  for (int i = 0; i < pLayer->GetTestPartCount(); ++i) {
    ITestPart* pPart = pLayer->GetTestPart(i);
    if (!pPart->IsDeleted()) OutputTestPart(file, pPart, pTable, text.Get(), nBlockBase, sLayer, sLines);
  }
  for (int i = 0; i < pLayer->GetTestProbeCount(); ++i) {
    ITestProbe* pProbe = pLayer->GetTestProbe(i);
    if (pProbe->IsDeleted()) continue;
    CPoint centre;
    pProbe->GetCenter(&centre);
    OutputEntity_Circle(file, centre, pProbe->GetSize() / 2, m_nDefaultLineWidth, sLayer);
  }
  return 1;
}

void CIctOutputDXF::OutputTestPart(COutputText& file, ITestPart* pPart, IDCodeManager* pTable, IText* pText,
                                   int nBlockBase, const CString& sLayer, const CString& sLines) {
  CRect rect;
  pPart->GetRect(&rect);
  if (ISurface* pOutline = pPart->GetOutline()) {
    OutputEntity_Surface(file, pOutline, sLines);
  } else {
    // The corners run round the rectangle so that neighbours in the array share an edge; swapping
    // two would draw diagonals.
    const POINT corners[] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    OutputEntity_Poly(file, corners, 4, sLines);
  }
  for (int f = 0; f < pPart->GetFootCount(); ++f) {
    ITestFoot* pFoot = pPart->GetFoot(f);
    if (pFoot->IsDeleted()) continue;
    CPoint position;
    pFoot->GetCenter(&position);
    OutputEntity_Pad(file, pTable, position, pFoot->GetDCode(), nBlockBase, sLayer);
  }
  // Stands after the feet, so that a missing text object costs only the name.
  if (pText == nullptr) return;
  CString sName;
  pPart->GetName(&sName);
  if (sName.IsEmpty()) sName = "?";
  CRect box = rect;
  // A quarter comes off each side, which centres a box of about half the size: a part from 0 to
  // 400 gets its name between 100 and 300.
  box.InflateRect(-(rect.Width() / 4), -(rect.Height() / 4));
  pText->FitToRect(sName, &box, pPart->GetAngle(), 0, FALSE);
  OutputEntity_Text(file, pText, sLines);
}

int CFunction_IctOutputDXF::Output(IFunctionModuleInfo* pInfo, CPtrArray& layers, CString& sPath, int nUnit) {
  CIctOutputDXF writer(pInfo, kIctLineWidth, static_cast<UINT>(nUnit));
  return writer.Output(sPath, layers);
}

// Copies the map only when both layers are ICT layers with a map manager. The highest number is
// measured before the copy: a result past the int range stops it, a mere overlap between entries
// only warns.
void CFunction_IctCreatePanelResult::FillLayer_Graphic(IPhysicLayer* pNew, IPhysicLayer* pSource,
                                                       IFunctionModuleInfo* pInfo, int nEntry) {
  CFunction_CreatePanelResult::FillLayer_Graphic(pNew, pSource, pInfo, nEntry);
  auto* pNewIct = dynamic_cast<IIctPhysicLayer*>(pNew);
  auto* pSourceIct = dynamic_cast<IIctPhysicLayer*>(pSource);
  IMapManager* pTarget = pNewIct != nullptr ? pNewIct->GetMapManager() : nullptr;
  IMapManager* pMap = pSourceIct != nullptr ? pSourceIct->GetMapManager() : nullptr;
  if (pTarget == nullptr || pMap == nullptr) return;
  // Widened before the multiplication, so that the product for a large entry cannot wrap before it
  // is compared with INT_MAX.
  const int64_t nOffset = static_cast<int64_t>(nEntry) * ENTRY_NUMBER_SPAN;
  const int nHighest = HighestFreeNumber(pMap);
  CString sLine;
  // An empty map gives -1 and counts as 0, so the offset alone is still checked. Entry 214748 has
  // the offset 2147480000, which leaves room up to number 3647; 3648 is refused.
  if (nOffset + (nHighest > 0 ? nHighest : 0) > INT_MAX) {
    sLine.Format(FixturedeskString(IDS_PANEL_MAP_TOO_LARGE), static_cast<const char*>(EntryName(pInfo, nEntry)),
                 static_cast<long long>(nOffset));
    Warn(pInfo, sLine);
    return;
  }
  // From 10000 on, numbers of neighbouring entries meet: point 10005 of entry 0 equals point 5 of
  // entry 1. The copy still follows.
  if (nHighest >= ENTRY_NUMBER_SPAN) {
    sLine.Format(FixturedeskString(IDS_PANEL_MAP_COLLIDES), static_cast<const char*>(EntryName(pInfo, nEntry)),
                 nHighest);
    Warn(pInfo, sLine);
  }
  pTarget->CopyFrom(pMap, TRUE, static_cast<int>(nOffset));
}

void* CFunction_IctAnalyzeNet::GetRemoveRedundantPadsObj() {
  // A void pointer has to be cast back to the type it was made from. The object is therefore
  // turned into its base pointer here, while its real class is known, for a caller that knows only
  // CFunction_RemoveRedundantPads.
  auto* pRemover = static_cast<CFunction_IctRemoveRedundantPads*>(CreateFunction_IctRemoveRedundantPads());
  return static_cast<CFunction_RemoveRedundantPads*>(pRemover);
}

BOOL CFunction_IctSelectedFeatureToOutput::GetFeatureDes(IFeature* pFeature, CString& sText,
                                                         IFunctionModuleInfo* pInfo) {
  if (CFunction_SelectedFeatureToOutput::GetFeatureDes(pFeature, sText, pInfo)) return TRUE;
  if (pFeature->GetTypeCode() != OBJ_TESTPART) return FALSE;
  auto* pPart = dynamic_cast<ITestPart*>(pFeature);
  if (pPart == nullptr) return FALSE;
  CString sName;
  pPart->GetName(&sName);
  // The casts fix the argument types, which a variable argument list does not convert. Name R1,
  // angle 90 and 2 feet give R1 padded to ten characters, then 90.00 and 2.
  sText.Format("%-10s %-3.2f   %d", static_cast<const char*>(sName), static_cast<double>(pPart->GetAngle()),
               pPart->GetFootCount());
  return TRUE;
}
