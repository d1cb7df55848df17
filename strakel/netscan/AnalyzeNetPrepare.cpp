// CFunction_AnalyzeNet: the board operations around the raster run: the outer-layer check and
// redundant pads before it; pad nets from what lies under them, hole and mask records, net
// names and the pad-net count after it.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/LayerName.h>
#include <common/QvRef.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/Function_RemoveRedundantPads.h>
#include <strakel/HoleMaskInfo.h>

#include "res/StrakelResource.h"

namespace {

// The first layer of a type, as a graphic layer; null when there is none.
IPhysicLayer* FirstGraphicOfType(ILayerList* pList, int nType) {
  // A missing list takes the same path as a type that is not found.
  const int i = pList != nullptr ? pList->FindLayerByType(nType) : -1;
  if (i < 0) return nullptr;
  ILayer* pLayer = pList->GetLayer(i);
  // The kind is checked before the cast, so a layer of the right type but another kind also gives
  // null.
  return pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC ? static_cast<IPhysicLayer*>(pLayer) : nullptr;
}

void Report(const CString& sText, IOutputWnd* pOutput, IProgressBar* pProgressBar) {
  if (pProgressBar != nullptr) pProgressBar->SetText(sText);
  if (pOutput != nullptr) pOutput->OutputText(sText, nullptr, nullptr);
}

// Calls fn for each pad that is not deleted, passing over whole logic layers of polarity 0. fn may
// change a pad's net but should not add or remove pads, as the loops walk by index.
template <class Fn>
void ForEachLivePad(IPhysicLayer* pLayer, Fn fn) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      if (!pPad->IsDeleted()) fn(pPad);
    }
  }
}

}  // namespace

// A range test, so it depends on the board layer types being numbered without foreign types
// between the two ends.
bool CFunction_AnalyzeNet::IsBoardLayer(UINT nLayerType) {
  return nLayerType >= LAYER_TYPE_TOP && nLayerType <= LAYER_TYPE_POWERGROUND;
}

// Refuses a second top or a second bottom layer and stops at the first one found. A board with no
// outer layer, or no layer list, passes.
BOOL CFunction_AnalyzeNet::CheckOuterLayerDefined(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  int nTop = 0;
  int nBottom = 0;
  for (int i = 0; pList != nullptr && i < pList->GetLayerCount(); ++i) {
    const int nType = pList->GetLayer(i)->GetLayerType();
    // The count rises only when the type matches, because && evaluates its right side last.
    if (nType == LAYER_TYPE_TOP && ++nTop == 2) {
      AfxMessageBox(StrakelString(IDS_TWO_TOP_LAYERS));
      return FALSE;
    }
    if (nType == LAYER_TYPE_BOTTOM && ++nBottom == 2) {
      AfxMessageBox(StrakelString(IDS_TWO_BOTTOM_LAYERS));
      return FALSE;
    }
  }
  return TRUE;
}

void CFunction_AnalyzeNet::RemoveRedundantPads(IFunctionModuleInfo* pInfo) {
  ILayerList* pList = pInfo->GetGraphicData() != nullptr ? pInfo->GetGraphicData()->GetLayerList() : nullptr;
  CPtrArray layers;
  for (const int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    if (IPhysicLayer* pLayer = FirstGraphicOfType(pList, nType)) layers.Add(pLayer);
  }
  // With no outer graphic layer, neither the remover nor the progress bar is needed.
  if (layers.GetSize() == 0) return;
  const CQvRef<CFunction_RemoveRedundantPads> remover(
      static_cast<CFunction_RemoveRedundantPads*>(GetRemoveRedundantPadsObj()));
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) pBar->Show(TRUE);
  remover->DoRemove(pInfo, layers, 10, 0, pBar);
  if (pBar != nullptr) pBar->Show(FALSE);
}

// Accepts graphic features that already have a net. The class test comes first because the cast is
// valid only for that class. It also rules out the pad being looked up, whose own net is still -1.
BOOL CFunction_AnalyzeNet::OverlapPadNet_CanSelect(IFeature* pFeature, void*) {
  return pFeature->GetFeatureClass() == FEATURE_GRAPHIC && static_cast<IGraphicFeature*>(pFeature)->GetNet() != -1;
}

// Gives pads without a net the net of a feature found at their centre, on the top layer and then
// the bottom. Without a draw object or board data it changes nothing.
void CFunction_AnalyzeNet::OverlapPadNet(IFunctionModuleInfo* pInfo) {
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  const CQvRef<IDraw> draw(pFactory != nullptr ? pFactory->CreateDraw() : nullptr);
  if (!draw || pInfo->GetGraphicData() == nullptr) return;
  IDraw* pDraw = draw.Get();
  // The user's display settings must hide nothing from the point test.
  pDraw->SetPadEditable(TRUE);
  pDraw->SetLineEditable(TRUE);
  pDraw->SetLineVisible(TRUE);
  pDraw->SetPadVisible(TRUE);
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  for (const int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    if (IPhysicLayer* pLayer = FirstGraphicOfType(pList, nType))
      OverlapPadNet_One(pLayer, pInfo->GetOutputWnd(), pDraw);
  }
}

// Handles one layer; pads that already have a net are left as they are. A pad given a net here
// passes the filter from then on, so it can pass that net to a later pad lying over it, and the
// result may depend on pad order.
void CFunction_AnalyzeNet::OverlapPadNet_One(IPhysicLayer* pLayer, IOutputWnd* pOutput, IDraw* pDraw) {
  // The layer's own visibility is switched on for the search and put back at the end. The returns
  // further down leave just the lambda, so the restoring lines are still reached; an early return
  // from the method itself would skip them.
  const DWORD bLines = pLayer->IsLinesVisible();
  const DWORD bPads = pLayer->IsPadsVisible();
  pLayer->SetLinesVisible(TRUE);
  pLayer->SetPadsVisible(TRUE);
  const CString sName = LayerNameOf(pLayer);
  if (pOutput != nullptr) pOutput->OutputText(StrakelString(IDS_SEARCH_OVERLAPPED_PAD) + sName, nullptr, nullptr);
  int nWithout = 0;
  ForEachLivePad(pLayer, [&](IPad* pPad) {
    if (pPad->GetNet() != -1) return;
    POINT centre;
    pPad->GetCenter(&centre);
    IDraw::PT_OBJ_INFO info;
    info.pfnFilter = OverlapPadNet_CanSelect;
    info.bAllPolarity = 1;
    if (pDraw->PtInLayer(pLayer, nullptr, &centre, &info) && info.pObject != nullptr) {
      pPad->SetNet(static_cast<IGraphicFeature*>(info.pObject)->GetNet());
      return;
    }
    CString sLine;
    // The number counts the pads left without a net on this layer, starting at 1. The cast is
    // needed because Format takes variable arguments and would not convert the CString itself.
    sLine.Format(StrakelString(IDS_PAD_NO_NET), (const char*)sName, ++nWithout);
    if (pOutput != nullptr) pOutput->OutputText(sLine, pLayer, pPad);
  });
  pLayer->SetLinesVisible(bLines);
  pLayer->SetPadsVisible(bPads);
}

// Sets a mark for each net found on a pad, growing the array as needed. Pads on nets 0, 3 and 3
// leave marks 1, 0, 0, 1.
void CFunction_AnalyzeNet::SignPadNet(IPhysicLayer* pLayer, CByteArray& marks) {
  ForEachLivePad(pLayer, [&](IPad* pPad) {
    const int nNet = pPad->GetNet();
    if (nNet < 0) return;
    if (nNet >= marks.GetSize()) marks.SetSize(nNet + 1);
    marks[nNet] = 1;
  });
}

// Both outer layers mark the same array, so a net with pads on both sides counts once. Without
// board data the result is 0.
int CFunction_AnalyzeNet::GetPadNetCount(IFunctionModuleInfo* pInfo) {
  ILayerList* pList = pInfo->GetGraphicData() != nullptr ? pInfo->GetGraphicData()->GetLayerList() : nullptr;
  CByteArray marks;
  for (const int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    if (IPhysicLayer* pLayer = FirstGraphicOfType(pList, nType)) SignPadNet(pLayer, marks);
  }
  int nCount = 0;
  for (INT_PTR i = 0; i < marks.GetSize(); ++i) nCount += marks[i] != 0 ? 1 : 0;
  return nCount;
}

// Replaces the name of every net, including any set earlier: net 0 becomes "NET0", net 12 "NET12".
void CFunction_AnalyzeNet::SetNetNames(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return;
  for (int nNet = 0; nNet < pData->GetNetCount(); ++nNet) {
    CString sName;
    sName.Format("NET%d", nNet);
    pData->SetNetName(nNet, sName);
  }
}

// A failure in the hole step is reported and remembered but does not stop the mask step; the
// result is true only if both succeed.
bool CFunction_AnalyzeNet::SetExtraInfo(IFunctionModuleInfo* pInfo, bool bUseHoleNets) {
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return false;
  bool bResult = true;
  if (!SetHoleInfo(pData->GetLayerList(), pInfo->GetCreateGraphicObj(), pInfo->GetOutputWnd(), pInfo->GetProgressBar(),
                   bUseHoleNets)) {
    if (pInfo->GetOutputWnd() != nullptr)
      pInfo->GetOutputWnd()->OutputText(StrakelString(IDS_FAIL_SET_HOLE_INFO), nullptr, nullptr);
    bResult = false;
  }
  // The mask step stands first because && would skip it after a failed hole step if the two were
  // swapped.
  return SetMaskInfo(pInfo) && bResult;
}

// Wraps the overload that does the matching and adds the message on failure.
bool CFunction_AnalyzeNet::SetMaskInfo(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return false;
  if (SetMaskInfo(pData->GetLayerList(), pInfo->GetCreateGraphicObj(), pInfo->GetOutputWnd(),
                  pInfo->GetProgressBar())) {
    return true;
  }
  if (pInfo->GetOutputWnd() != nullptr)
    pInfo->GetOutputWnd()->OutputText(StrakelString(IDS_FAIL_SET_MASK_INFO), nullptr, nullptr);
  return false;
}

// Matches the pads of the outer layers with the drill layers that run through the whole board.
// pList must not be null, since the layer loops use it unchecked. The first failed match ends the
// work, leaving later drill layers unmatched.
bool CFunction_AnalyzeNet::SetHoleInfo(ILayerList* pList, ICreateGraphicObj* pFactory, IOutputWnd* pOutput,
                                       IProgressBar* pProgressBar, bool bUseHoleNets) {
  IPhysicLayer* pTop = FirstGraphicOfType(pList, LAYER_TYPE_TOP);
  IPhysicLayer* pBottom = FirstGraphicOfType(pList, LAYER_TYPE_BOTTOM);
  // Each side is reset once, before the drill loop, so that no reset falls between the matches of
  // several drill layers.
  for (IPhysicLayer* pLayer : {pTop, pBottom}) {
    if (pLayer != nullptr) ResetFeatureExtraInfo(pLayer);
  }
  int nBoardLayers = 0;
  for (int i = 0; i < pList->GetLayerCount(); ++i)
    nBoardLayers += IsBoardLayer(pList->GetLayer(i)->GetLayerType()) ? 1 : 0;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    // The type alone does not justify the cast to IDrlLayer; the kind must agree as well.
    if (pLayer->GetLayerType() != LAYER_TYPE_DRILL || pLayer->GetLayerKind() != LAYER_KIND_DRILL) continue;
    auto* pDrill = static_cast<IDrlLayer*>(pLayer);
    int nFrom = 0;
    int nTo = 0;
    GetPthLayerFromEnd(pDrill, nBoardLayers, &nFrom, &nTo);
    // Layers count from 0 here. On a board of four, a drill from 0 to 3 is used, while 0 to 1 or 1
    // to 2 is passed over.
    if (nFrom > 0 || nTo < nBoardLayers - 1) continue;
    const std::pair<bool, IPhysicLayer*> sides[] = {{nFrom == 0, pTop}, {nTo == nBoardLayers - 1, pBottom}};
    for (const auto& [bReaches, pSide] : sides) {
      if (!bReaches || pSide == nullptr) continue;
      Report(StrakelString(IDS_SET_HOLE_INFO) + "..." + LayerNameOf(pSide), pOutput, pProgressBar);
      CHoleInfo holes(pFactory, 1, 300);
      if (!holes.MatchPads(pSide, pDrill, pProgressBar, bUseHoleNets)) return false;
    }
  }
  return true;
}

// Pairs each outer layer with the solder mask of its side. A side lacking either layer is skipped
// and is no failure, so a board without masks returns true. A failure on the top side ends the
// work before the bottom.
bool CFunction_AnalyzeNet::SetMaskInfo(ILayerList* pList, ICreateGraphicObj* pFactory, IOutputWnd* pOutput,
                                       IProgressBar* pProgressBar) {
  const std::pair<int, int> sides[] = {{LAYER_TYPE_TOP, LAYER_TYPE_SOLDERMASK_TOP},
                                       {LAYER_TYPE_BOTTOM, LAYER_TYPE_SOLDERMASK_BOTTOM}};
  for (const auto& [nCopper, nMask] : sides) {
    IPhysicLayer* pCopper = FirstGraphicOfType(pList, nCopper);
    IPhysicLayer* pMask = FirstGraphicOfType(pList, nMask);
    if (pCopper == nullptr || pMask == nullptr) continue;
    Report(StrakelString(IDS_SET_MASK_INFO) + "..." + LayerNameOf(pCopper), pOutput, pProgressBar);
    CMaskInfo mask;
    if (!mask.Create(pCopper, pMask, pFactory, pProgressBar)) return false;
  }
  return true;
}
