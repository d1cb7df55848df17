// "AddTestPts" and "ClearAllTestPts": test points for the pins of named parts, and the removal
// of every test point, probe and wiring-map entry of both sides.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeList.h>
#include <fixturedesk/SelectTestPt.h>
#include <fixturedesk/TestPtEdit.h>

#include "res/FixturedeskResource.h"
#include "testpt/NetPadIndex.h"
#include "testpt/TestPtEditDlgs.h"

namespace {

// A net number outside the array, such as the negative one of a pin without a net, counts as
// unflagged and is not used as an index.
bool IsFlagged(const CByteArray& flags, int nNet) {
  return nNet >= 0 && nNet < flags.GetSize() && flags[nNet] != 0;
}

}  // namespace

// The dialog gets the part manager before it opens, and its m_aIndices are read only after IDOK,
// so Cancel leaves the board as it was. The redraw at the end comes whether or not a test point
// was added.
void CFunction_AddTestPts::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr) return;
  CAddTestsDlg dlg;
  dlg.m_pParts = pRoot->GetPartManager();
  if (dlg.DoModal() != IDOK) return;
  AddPartTests(pInfo, dlg.m_pParts, dlg.m_aIndices);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd(); pWnd != nullptr) pWnd->Invalidate(nullptr, TRUE);
}

// Gives one byte per net, 1 for a net in either of the two side arrays. Without graphic data the
// array is left empty, and every net then counts as unflagged.
void CFunction_AddTestPts::GetSpecialNetFlags(CByteArray& flags, IFunctionModuleInfo* pInfo) {
  flags.RemoveAll();
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr) return;
  // A negative net count becomes 0. The array was emptied first, so no flag of an earlier call
  // survives.
  flags.SetSize(pRoot->GetNetCount() > 0 ? pRoot->GetNetCount() : 0);
  for (const BOOL bSupply : {FALSE, TRUE}) {
    CArray<int, int> nets;
    pRoot->GetSideArray(bSupply, &nets);
    for (INT_PTR i = 0; i < nets.GetSize(); ++i)
      if (nets[i] >= 0 && nets[i] < flags.GetSize()) flags[nets[i]] = 1;
  }
}

// The lowest pin index wins. Pins that are no graphic features are passed over.
int CFunction_AddTestPts::FindSpecialNetPin(IPart* pPart, const CByteArray& flags) {
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(i, nullptr));
    if (pPin != nullptr && IsFlagged(flags, pPin->GetNet())) return i;
  }
  return -1;
}

// The document is marked modified once a pad got its test point.
void CFunction_AddTestPts::AddPartTests(IFunctionModuleInfo* pInfo, IPartManager* pParts,
                                        const CArray<int, int>& indices) {
  if (pParts == nullptr) return;
  CByteArray flags;
  GetSpecialNetFlags(flags, pInfo);
  // One index serves all parts: it is built once for the net count, which is the size of the
  // flags, and handed to each AddTestPoint call.
  CNetPadIndex sides(pInfo);
  sides.Build(static_cast<int>(flags.GetSize()));
  bool bChanged = false;
  for (INT_PTR n = 0; n < indices.GetSize(); ++n) {
    IPart* pPart = indices[n] >= 0 && indices[n] < pParts->GetPartCount() ? pParts->GetPart(indices[n]) : nullptr;
    if (pPart == nullptr) continue;
    // The main pin of a part is the first on a flagged net, else the one found for value 1, else
    // pin 0. With flagged nets on pins 3 and 7, pin 3 gets TP_KIND_SECOND and the others, 7
    // included, TP_KIND_BACKUP.
    int nMain = FindSpecialNetPin(pPart, flags);
    if (nMain < 0) nMain = pPart->FindPinByValue(1);
    if (nMain < 0) nMain = 0;
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(k, nullptr));
      if (pPad == nullptr) continue;
      const int nKind = k == nMain ? TP_KIND_SECOND : TP_KIND_BACKUP;
      if (CFunctionE_AddTest::AddTestPoint(pPad, pPart->GetPinLayer(k), nKind, pInfo, FALSE, sides)) bChanged = true;
    }
  }
  // When no pad got a test point, the document keeps its modified state.
  if (!bChanged) return;
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd(); pWnd != nullptr) pWnd->SetModifiedFlag(TRUE);
}

void CFunction_ClearAllTestPts::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  if (AfxMessageBox(FixturedeskString(IDS_CLEAR_ALL_TP_ASK), MB_YESNO) != IDYES) return;
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pLayers = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pLayers == nullptr) return;
  bool bVisible = false;
  // Each side is handled on its own, so a board with only one of the two layers still has that one
  // cleared.
  for (const int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    const int i = pLayers->FindLayerByType(nType);
    auto* pLayer = i < 0 ? nullptr : dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(i));
    if (pLayer == nullptr) continue;
    ClearLayer(pLayer);
    if (pLayer->IsVisible()) bVisible = true;
  }
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  // Hidden layers are cleared too, so the document counts as modified either way; visibility
  // decides only about the redraw.
  pWnd->SetModifiedFlag(TRUE);
  if (bVisible) pWnd->Invalidate(nullptr, TRUE);
}

// The lists are emptied outright: bringing them in line with the layer afterwards would give the
// test points of negative logic layers, which stay, their probes back.
void CFunction_ClearAllTestPts::ClearLayer(IPhysicLayer* pLayer) {
  // A layer of another type has no map or probe list to empty here, but its test points are still
  // cleared below.
  if (auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer); pIct != nullptr) {
    if (IMapManager* pMap = pIct->GetMapManager(); pMap != nullptr) pMap->RemoveAll();
    if (IProbeList* pProbes = pIct->GetProbeList(); pProbes != nullptr) pProbes->RemoveAll();
  }
  CFunction_SelectTestPt::ClearSideTestPoints(pLayer, FALSE);
}
