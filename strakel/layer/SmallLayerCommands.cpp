// The coordinate display switch, the layer addition, the pad centring of macro apertures and the
// feature browsing.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <apertory/DCodeDrawContext.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/Saturate.h>
#include <strakel/FunctionE_Query.h>
#include <strakel/SmallLayerCommands.h>
#include <ui/CmdTarget.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "layer/AddLayerDlg.h"
#include "res/NetLayerResource.h"
#include "res/StrakelResource.h"

namespace {

// Lowest D-code that DoAdjust handles: its aperture loop starts here and its pad pass ignores
// smaller codes, so entries 0 to 9 of its offset table stay zero.
constexpr int kFirstDCode = 10;

// Calls fn(pad) for every pad of every logic layer, deleted ones and those of negative layers
// too: they share the apertures, and an undo may bring a deleted pad back.
template <class Fn>
void ForEachPad(IPhysicLayer* pLayer, Fn fn) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    for (int j = 0; j < pLogic->GetPadCount(); ++j) fn(pLogic->GetPad(j));
  }
}

// The centre of the macro aperture's extent, halves truncated towards zero; (0, 0) for any other
// aperture.
POINT MacroCentre(IDCodeManager* pApertures, int nDCode) {
  LONG nWidth = 0;
  LONG nHeight = 0;
  int nShape = 0;
  RECT rc{};
  LONG nExtra = 0;
  float fAngle = 0;
  if (!pApertures->GetDCodeInfo(nDCode, &nWidth, &nHeight, &nShape, &rc, &nExtra, &fAngle) || nShape != DCODE_MACRO)
    return POINT{0, 0};
  // An extent from -3 to 10 gives 3, and one from -10 to 3 gives -3.
  return POINT{Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
}

// Whether every pad of the D-code stays within 32 bits when moved by the centre.
bool PadsCanMove(IPhysicLayer* pLayer, int nDCode, POINT c) {
  // ForEachPad has no way to stop early, so the flag gathers the verdict over all pads. The sums
  // are made in 64 bits, because a 32-bit sum would overflow before it could be tested: x =
  // 2147483647 moved by 1 gives 2147483648, which is out of range and makes the result false.
  bool bFits = true;
  ForEachPad(pLayer, [&](IPad* pPad) {
    POINT pt{};
    if (pPad->GetDCode() == nDCode && pPad->GetCenter(&pt))
      bFits = bFits && InLongRange(int64_t{pt.x} + c.x) && InLongRange(int64_t{pt.y} + c.y);
  });
  return bFits;
}

}  // namespace

void CFunction_AbsUserXY::OnCommand(IFunctionModuleInfo* pInfo) {
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->SetAbsUserXY(Mode());
}

void CFunction_AbsUserXY::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  // The check mark shows only while a graphic window exists and its setting equals this command's
  // Mode().
  pCmdUI->SetCheck(pWnd != nullptr && pWnd->GetAbsUserXY() == Mode() ? 1 : 0);
}

void CFunction_AddLayer::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return;
  ILayerList* pLayers = pData->GetLayerList();
  CAddLayerDlg dlg;
  dlg.m_pLayerList = pLayers;
  if (dlg.DoModal() != IDOK) return;
  // A kind outside the range from LAYER_KIND_GRAPHIC to LAYER_KIND_TEST falls back to a graphic
  // layer, so CreateLayer gets only kinds in that range.
  const int nKind =
      dlg.m_nKind >= LAYER_KIND_GRAPHIC && dlg.m_nKind <= LAYER_KIND_TEST ? dlg.m_nKind : LAYER_KIND_GRAPHIC;
  ILayer* pLayer = pLayers->CreateLayer(nKind);
  if (pLayer == nullptr) return;
  // Content 1 asks for a copy of an existing layer. The index is checked first, so a dialog closed
  // without a source layer chosen leaves the new layer as CreateLayer made it.
  if (dlg.m_nContent == 1 && dlg.m_nCopyLayer >= 0 && dlg.m_nCopyLayer < pLayers->GetLayerCount())
    pLayer->CopyFrom(pLayers->GetLayer(dlg.m_nCopyLayer));
  // Names and type are set after CopyFrom, so the dialog's name and the document type hold
  // whatever the copy brought along. The callbacks run last and so see the finished layer.
  pLayer->SetName(dlg.m_sName);
  pLayer->SetInitName(dlg.m_sName);
  pLayer->SetLayerType(LAYER_TYPE_DOCUMENT);
  pLayers->NotifyCallBacks(nullptr);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->SetModifiedFlag(TRUE);
}

void CFunction_AdjustPadCenter::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return;
  ILayerList* pLayers = pData->GetLayerList();
  // The index may lie outside the list when no working layer is chosen; the user is then asked to
  // select one.
  const int nWork = pLayers->GetCurrentLayerIndex();
  if (nWork < 0 || nWork >= pLayers->GetLayerCount()) {
    AfxMessageBox(StrakelString(IDS_SELECT_WORKING_LAYER).GetString());
    return;
  }
  // The cast gives null for a layer that is not a physical one, and the kind test then narrows the
  // choice to graphic layers, whose apertures and pads DoAdjust changes.
  auto* pLayer = dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(nWork));
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return;
  CString sName;
  CString sAsk;
  sAsk.Format(StrakelString(IDS_ADJUST_PAD_CENTER_ASK), pLayer->GetName(&sName)->GetString());
  if (AfxMessageBox(sAsk.GetString(), MB_YESNO) == IDYES) DoAdjust(pLayer, pInfo);
}

// Moves each off-centre macro by minus its centre and the pads that use it by plus the same
// amount, so the two shifts cancel out. A macro spanning 0 to 100 in x and 0 to 40 in y has the
// centre (50, 20): it then spans -50 to 50 and -20 to 20, and a pad at (1000, 1000) goes to (1050,
// 1020). Returns the number of live pads moved.
int CFunction_AdjustPadCenter::DoAdjust(IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  const int nCount = pApertures->GetDCodeCount();
  // Indexed by D-code; (0, 0) means that the pads of that code stay put. The max keeps a negative
  // count from turning into a huge size in the cast.
  std::vector<POINT> offsets(static_cast<size_t>(std::max(nCount, 0)), POINT{0, 0});
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  for (int d = kFirstDCode; d < nCount; ++d) {
    const POINT c = MacroCentre(pApertures, d);
    // Covers macros that are already centred as well as apertures of other shapes, for which
    // MacroCentre returns (0, 0).
    if (c.x == 0 && c.y == 0) continue;
    // Must come before OffsetMacro: the macro may move only if its pads can follow. A skipped
    // macro keeps its zero offset, so the pad pass below leaves its pads alone too.
    if (!PadsCanMove(pLayer, d, c)) {
      CString sLine;
      sLine.Format(StrakelString(IDS_MACRO_OFFSET_SKIPPED), d);
      if (pOutput != nullptr) pOutput->OutputText(sLine, nullptr, nullptr);
      continue;
    }
    const POINT back{-c.x, -c.y};
    pApertures->OffsetMacro(d, &back);
    offsets[static_cast<size_t>(d)] = c;
  }
  int nAdjusted = 0;
  ForEachPad(pLayer, [&](IPad* pPad) {
    const int d = pPad->GetDCode();
    // Codes outside this range have no usable entry in the table, and reading one at or above
    // nCount would run past its end.
    if (d < kFirstDCode || d >= nCount) return;
    const POINT c = offsets[static_cast<size_t>(d)];
    POINT pt{};
    if ((c.x == 0 && c.y == 0) || !pPad->GetCenter(&pt)) return;
    pPad->SetCenter(POINT{pt.x + c.x, pt.y + c.y});
    // Deleted pads are moved like the others but left out of the count reported to the user.
    if (!pPad->IsDeleted()) ++nAdjusted;
  });
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (nAdjusted > 0 && pWnd != nullptr) pWnd->SetModifiedFlag(TRUE);
  CString sDone;
  sDone.Format(StrakelString(IDS_ADJUSTED_PAD_COUNT), nAdjusted);
  AfxMessageBox(sDone.GetString());
  return nAdjusted;
}

CFunction_BrowseFeature::CFunction_BrowseFeature(CQvRef<CFunctionE_Query> query) : m_pQuery(std::move(query)) {}

CFunction_BrowseFeature::~CFunction_BrowseFeature() = default;

// Steps the focus to the next feature of a candidate list: the selected features, or else the pads
// of the browsed net. The list is built anew on each call, and the only memory of the position is
// the window's focus feature, which NextCandidate looks up in it.
void CFunction_BrowseFeature::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IGraphicData* pData = pInfo->GetGraphicData();
  IDraw* pDraw = pWnd != nullptr ? pWnd->GetDraw() : nullptr;
  if (pDraw == nullptr || pData == nullptr) return;
  ILayerList* pLayers = pData->GetLayerList();
  const int nWork = pLayers->GetCurrentLayerIndex();
  if (nWork < 0 || nWork >= pLayers->GetLayerCount()) return;
  ILayer* pWork = pLayers->GetLayer(nWork);
  IFeature* pFocus = pWnd->GetFocusFeature(nullptr);
  CPtrArray candidates;
  pDraw->GetSelectedFeatures(pData, FALSE, &candidates, nullptr, nullptr, nullptr);
  // A single selected feature that already has the focus offers nothing to step to, so it counts
  // as no selection and the browsed net is tried instead.
  const bool bFocusOnly = candidates.GetSize() == 1 && candidates[0] == pFocus;
  if (candidates.IsEmpty() || bFocusOnly) {
    candidates.RemoveAll();
    auto* pGraphic = dynamic_cast<IPhysicLayer*>(pWork);
    // The net supplies candidates only in browse mode 1, with a net other than -1 and a graphic
    // working layer; otherwise the list stays empty and the command ends without a step.
    if (pDraw->GetBrowseNetMode() == 1 && pDraw->GetBrowseNet() != -1 && pGraphic != nullptr &&
        pGraphic->GetLayerKind() == LAYER_KIND_GRAPHIC)
      GetNetPads(pGraphic, pDraw->GetBrowseNet(), candidates);
  }
  if (candidates.IsEmpty()) return;
  IFeature* pNext = NextCandidate(candidates, pFocus);
  if (IOutputWnd* pOutput = pInfo->GetOutputWnd()) pOutput->MoveToFeature(pLayers, -1, pWnd, pWork, pNext, 1, -1);
  if (m_pQuery) m_pQuery->ShowFeatureProperty(pInfo, pWork, pNext);
}

// Needs a non-empty list, which OnCommand ensures, because an entry is read in every case.
IFeature* CFunction_BrowseFeature::NextCandidate(const CPtrArray& candidates, IFeature* pFocus) {
  const INT_PTR nCount = candidates.GetSize();
  INT_PTR nAt = -1;
  for (INT_PTR i = 0; pFocus != nullptr && i < nCount && nAt < 0; ++i) {
    if (candidates[i] == pFocus) nAt = i;
  }
  if (nAt == nCount - 1) AfxMessageBox(StrakelString(IDS_PASSED_THE_END).GetString());
  // With three candidates, focus on index 0 leads to 1, while focus on index 2 shows the message
  // and wraps to 0. A focus that is null or not in the list starts at 0 without a message.
  const INT_PTR nNext = nAt < 0 || nAt == nCount - 1 ? 0 : nAt + 1;
  return static_cast<IFeature*>(candidates[nNext]);
}

void CFunction_BrowseFeature::GetNetPads(IPhysicLayer* pLayer, int nNet, CPtrArray& pads) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    // Logic layers of polarity 0 are passed over here, unlike in ForEachPad. The remaining pads
    // are added layer by layer in list order, which is the order in which browsing visits them.
    if (pLogic->GetPolarity() == 0) continue;
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      if (!pPad->IsDeleted() && pPad->GetNet() == nNet) pads.Add(pPad);
    }
  }
}
