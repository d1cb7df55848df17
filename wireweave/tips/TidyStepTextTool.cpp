// The tool "E_TidyStepText": the click on a chain end, the dialog, and the numbering along the
// chain with shared switch-probe numbers, transfer-pin numbers taken from the test points and
// assist test points that follow their nail.
#include <common/QvRef.h>
#include <wireweave/TipCommands.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IProgressBar.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <corekit/IZoom.h>

#include <algorithm>
#include <new>
#include <unordered_set>

#include "map/MapLayerEditor.h"
#include "map/MapUndo.h"
#include "res/WireweaveResource.h"
#include "tips/StepTextTidier.h"
#include "tips/TipDialogs.h"

namespace {

// Transfer pins take numbers from 0 up to this one.
constexpr int kHighestTransferNumber = 10000;
// A tip rectangle of four zeros is how a point is marked as having no tip.
const RECT kNoTip = {0, 0, 0, 0};

// A point with no owner, no target and no number kind is just a joint between lines: WalkChain
// passes through it, but it uses up no number.
bool Counts(IMapPt* pPt) {
  return pPt->GetOwner() != nullptr || pPt->GetTarget() != nullptr || pPt->GetNumberKind() != MAP_NUMBER_NONE;
}

bool IsTestNail(IMapPt* pPt) {
  const int nKind = pPt->GetNumberKind();
  return nKind == MAP_NUMBER_TEST || nKind == MAP_NUMBER_EC || nKind == MAP_NUMBER_SWITCH;
}

// A null layer, or one of another type, fails the cast and gives null, so callers need to test
// only the result.
IMapManager* MapOf(ILayer* pLayer) {
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  return pIct != nullptr ? pIct->GetMapManager() : nullptr;
}

ILayerList* LayersOf(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  return pData != nullptr ? pData->GetLayerList() : nullptr;
}

bool IsSide(ILayer* pLayer) {
  const int nType = pLayer->GetLayerType();
  return nType == LAYER_TYPE_TOP || nType == LAYER_TYPE_BOTTOM;
}

// A point can be offered more than once, for instance as the last nail before a gap and again as
// the chain's end. It stays at its first place in the list, so the tidier gets it once.
void AddOnce(CArray<IMapPt*, IMapPt*>& tips, IMapPt* pPt) {
  for (INT_PTR i = 0; i < tips.GetSize(); ++i)
    if (tips[i] == pPt) return;
  tips.Add(pPt);
}

}  // namespace

// The parameters are read when the tool is created and written when it is destroyed; SetNailAndTip
// also stores them after each accepted dialog.
CFunctionE_TidyStepText::CFunctionE_TidyStepText() {
  LoadSharedTidyPara();
}

CFunctionE_TidyStepText::~CFunctionE_TidyStepText() {
  StoreSharedTidyPara();
}

int CFunctionE_TidyStepText::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_UNDO_SET_NAIL_TIP);
  return 1;
}

// Goes from point to line to the point at its other end, then on to that point's other line, until
// a point has no further line. The result is in walking order, and that order decides the numbers.
std::vector<IMapPt*> CFunctionE_TidyStepText::WalkChain(IMapPt* pStart, IMapLine* pLine) {
  std::vector<IMapPt*> chain;
  std::unordered_set<IMapPt*> seen;
  IMapPt* pPt = pStart;
  // A damaged map may close a ring; every point is taken once.
  while (pPt != nullptr && seen.insert(pPt).second) {
    if (Counts(pPt)) chain.push_back(pPt);
    // A starting nail without a line makes a chain of one, or an empty one if it does not count.
    if (pLine == nullptr) break;
    pPt = pLine->GetOtherEnd(pPt);
    pLine = pPt != nullptr ? pPt->GetOtherMapLine(pLine) : nullptr;
  }
  return chain;
}

// Pairs switch nails that have the same target and gives one of each pair the shared number. The
// list is built from the chain's end, so the later nail of a pair is the one that leaves. With
// chain A, B, C, D where A and C share a target, C gets nShare and A, B, D are numbered as usual.
void CFunctionE_TidyStepText::ShareSwitchNumbers(std::vector<IMapPt*>& chain, int nShare, CMapUndo* pUndo,
                                                 CArray<IMapPt*, IMapPt*>& tips) {
  std::vector<IMapPt*> listed;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if ((*it)->GetNumberKind() == MAP_NUMBER_SWITCH && (*it)->GetTarget() != nullptr) listed.push_back(*it);
  // Both partners are marked, so a nail takes part in one pair at most. Of three nails with the
  // same target, the last pairs with the middle one and leaves, while the first finds no partner;
  // two stay in the chain.
  std::vector<bool> paired(listed.size(), false);
  std::unordered_set<IMapPt*> leaving;
  for (size_t p = 0; p < listed.size(); ++p) {
    if (paired[p]) continue;
    for (size_t q = p + 1; q < listed.size(); ++q) {
      if (paired[q] || listed[q]->GetTarget() != listed[p]->GetTarget()) continue;
      paired[p] = paired[q] = true;
      leaving.insert(listed[p]);
      break;
    }
  }
  for (IMapPt* pPt : listed) {
    if (leaving.count(pPt) == 0) continue;
    pUndo->SaveTip(pPt);
    pPt->SetNumber(nShare);
    tips.Add(pPt);
  }
  // The leaving nails are taken out of the chain, otherwise the numbering loop in NumberChain
  // would overwrite their shared number.
  chain.erase(std::remove_if(chain.begin(), chain.end(), [&](IMapPt* pPt) { return leaving.count(pPt) != 0; }),
              chain.end());
}

// Sets marks[n] for each number n in use by a test nail and returns one past the highest such
// number, or 0 when there is none. Test nails 3 and 7 give two marks and a result of 8.
// NumberChain skips unmarked numbers below that result.
int CFunctionE_TidyStepText::MarkTransferNumbers(ILayer* pLayer, BOOL bOtherSide, IFunctionModuleInfo* pInfo,
                                                 std::vector<char>& marks) {
  // One entry more than the highest number, because 0 and kHighestTransferNumber are both valid
  // indexes.
  marks.assign(kHighestTransferNumber + 1, 0);
  IMapManager* pOwn = MapOf(pLayer);
  // The layer's own map is the reference until a map on the opposite side has really been found,
  // so a missing opposite layer falls back to this one.
  IMapManager* pReference = pOwn;
  ILayerList* pList = LayersOf(pInfo);
  if (bOtherSide && IsSide(pLayer) && pList != nullptr) {
    const int nOtherType = pLayer->GetLayerType() == LAYER_TYPE_TOP ? LAYER_TYPE_BOTTOM : LAYER_TYPE_TOP;
    const int nOther = pList->FindLayerByType(nOtherType);
    IMapManager* pOther = nOther >= 0 ? MapOf(pList->GetLayer(nOther)) : nullptr;
    if (pOther != nullptr) pReference = pOther;
  }
  int nTest = 0;
  int nTransfer = 0;
  int nRange = 0;
  for (int i = 0; pReference != nullptr && i < pReference->GetMapPtCount(); ++i) {
    IMapPt* pPt = pReference->GetMapPt(i);
    if (pPt->IsDeleted() || !IsTestNail(pPt)) continue;
    ++nTest;
    const int nNumber = pPt->GetNumber();
    // Such a nail still counts as a test nail in the comparison below, but its number cannot be
    // used as an index.
    if (nNumber < 0 || nNumber > kHighestTransferNumber) continue;
    marks[static_cast<size_t>(nNumber)] = 1;
    nRange = std::max(nRange, nNumber + 1);
  }
  for (int i = 0; pOwn != nullptr && i < pOwn->GetMapPtCount(); ++i) {
    IMapPt* pPt = pOwn->GetMapPt(i);
    if (!pPt->IsDeleted() && pPt->GetNumberKind() == MAP_NUMBER_TRANSITION) ++nTransfer;
  }
  // Transfer pins are counted on the layer's own map, test nails on the reference map. A
  // difference is only reported; numbering goes on afterwards.
  if (nTest != nTransfer) {
    CString sText;
    sText.Format(WireweaveString(IDS_WIREWEAVE_TRANSFER_COUNT), nTransfer, nTest);
    AfxMessageBox(sText, MB_OK | MB_ICONINFORMATION);
  }
  return nRange;
}

// Gives the number just assigned to a nail to its assist points as well. The nail qualifies if its
// owner is a pad whose GetExtInt is 0, or if its GetStyle5 is 0.
void CFunctionE_TidyStepText::NumberAssistPts(ILayer* pLayer, IFunctionModuleInfo* pInfo, IMapPt* pPt, int n,
                                              CMapUndo* pUndo, CArray<IMapPt*, IMapPt*>& tips) {
  IFeature* pOwner = pPt->GetOwner();
  auto* pPad = dynamic_cast<IPad*>(pOwner);
  const bool bMainTest = pPad != nullptr && pPad->GetExtInt() == 0;
  if (!bMainTest && pPt->GetStyle5() != 0) return;
  auto* pNetOwner = dynamic_cast<IGraphicFeature*>(pOwner);
  // The search has one key: the net when the nail has an owner, the point's index when it has
  // none. The key not in use is -1.
  const int nNet = pOwner != nullptr && pNetOwner != nullptr ? pNetOwner->GetNet() : -1;
  const int nIndex = pOwner != nullptr ? -1 : pPt->GetIndex();
  // An owner without a net would leave both keys negative, so there is nothing to search by.
  if (pOwner != nullptr && nNet < 0) return;
  CArray<IMapPt*, IMapPt*> assists;
  CMapLayerEditor editor;
  ILayerList* pList = LayersOf(pInfo);
  // On the top or bottom layer the assist points are looked for on both sides, on other layers in
  // the layer's own map.
  if (IsSide(pLayer) && pList != nullptr)
    editor.FindAssistPtsOnSides(pList, nNet, nIndex, assists);
  else if (MapOf(pLayer) != nullptr)
    editor.FindAssistPts(MapOf(pLayer), nNet, nIndex, assists);
  for (INT_PTR i = 0; i < assists.GetSize(); ++i) {
    pUndo->SaveTip(assists[i]);
    assists[i]->SetNumber(n);
    AddOnce(tips, assists[i]);
  }
}

int CFunctionE_TidyStepText::NumberChain(ILayer* pLayer, IMapPt* pStart, IMapLine* pLine,
                                         const NAIL_CHAIN_SETTING& setting, IFunctionModuleInfo* pInfo,
                                         CArray<IMapPt*, IMapPt*>& tips) {
  std::vector<IMapPt*> chain = WalkChain(pStart, pLine);
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_WIREWEAVE_UNDO_SET_NAIL_TIP));
  CMapUndo* pUndo = undo.Get();
  int nAssigned = 0;
  if (setting.nShare != -1) {
    ShareSwitchNumbers(chain, setting.nShare, pUndo, tips);
    // SetNailAndTip passes an empty list, so its size here is the number of nails that have just
    // received the shared number.
    nAssigned += static_cast<int>(tips.GetSize());
  }
  std::vector<char> marks;
  const int nRange = setting.bTransfer ? MarkTransferNumbers(pLayer, setting.bOtherSide, pInfo, marks) : 0;
  const int nStep = SaneTextStep(setting.nStep);
  int nStart = setting.nStart;
  int n = nStart;
  // The start moves along with n, so that the first nail still passes the n == nStart test below
  // and gets a tip. Start 5 with shared number 5 begins at 6.
  if (n == setting.nShare) nStart = ++n;
  IMapPt* pLastTip = nullptr;
  for (size_t i = 0; i < chain.size(); ++i) {
    IMapPt* pPt = chain[i];
    // The count may also run into the shared number further along the chain, so it is stepped over
    // again here.
    if (n == setting.nShare) ++n;
    pUndo->SaveTip(pPt);
    bool bJumped = false;
    // Skips numbers that no test nail has. With test nails 3 and 7 and a start of 1, the nails get
    // 3 and 7; from 8 on, past nRange, the numbers simply run on. Without a reference nRange is 0
    // and the loop does nothing.
    while (n >= 0 && n < nRange && marks[static_cast<size_t>(n)] == 0) {
      ++n;
      bJumped = true;
    }
    // A gap in the numbers needs a tip on both sides, so that the jump can be read on the board.
    // The previous nail may have lost its rectangle one turn earlier; being in the list gets it
    // placed again.
    if (bJumped && i > 0 && chain[i - 1] != pLastTip) {
      AddOnce(tips, chain[i - 1]);
      pLastTip = chain[i - 1];
    }
    pPt->SetNumber(n);
    ++nAssigned;
    // With a step of 5 and a start of 1, the tips go to 1, 5, 10 and so on, plus the first number
    // after each gap.
    if (n % nStep == 0 || n == nStart || bJumped) {
      AddOnce(tips, pPt);
      pLastTip = pPt;
    } else {
      pPt->SetTipRect(&kNoTip);
    }
    // Comes after the nail's own number is settled, so that its assist points take the same n
    // before the count moves on.
    NumberAssistPts(pLayer, pInfo, pPt, n, pUndo, tips);
    ++n;
  }
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IUndoWnd* pUndoWnd = pInfo->GetUndoWnd();
  if (nAssigned > 0 && pUndoWnd != nullptr) {
    pUndoWnd->Add(undo.Detach());
    if (pWnd != nullptr) {
      pWnd->Invalidate(nullptr, TRUE);
      pWnd->SetModifiedFlag(TRUE);
    }
  }
  // The last nail shows where the numbering ends, so it is listed whatever its number; it may
  // already be in the list through the step rule.
  if (!chain.empty()) AddOnce(tips, chain.back());
  return static_cast<int>(tips.GetSize());
}

BOOL CFunctionE_TidyStepText::SetNailAndTip(IFunctionModuleInfo* pInfo, ILayer* pLayer, IMapPt* pPt) {
  IMapLine* pFirst = pPt->GetMapLine(TRUE);
  IMapLine* pSecond = pPt->GetMapLine(FALSE);
  // Numbering needs a chain end to start from: a nail with lines on both sides does not say which
  // way to go.
  if (pFirst != nullptr && pSecond != nullptr) return FALSE;
  const int nGroup = pPt->GetNumberKind();
  CResourceScope scope(WireweaveResources());
  CSetNailTipDlg dlg(nGroup, TRUE, pInfo->GetUnitInfo());
  // A nail numbered -1 has no number yet, so the dialog proposes 1; otherwise the chain can be
  // renumbered from its present number.
  dlg.m_nStart = pPt->GetNumber() == -1 ? 1 : pPt->GetNumber();
  dlg.m_nStep = GetSharedTextStep();
  dlg.m_para = GetSharedTidyPara();
  dlg.m_bReferTp = m_bReferTp;
  dlg.m_bOtherSide = m_bOtherSide;
  if (dlg.DoModal() != IDOK) return FALSE;
  SetSharedTextStep(dlg.m_nStep);
  SetSharedTidyPara(dlg.m_para);
  // Kept in the tool object, so the next click offers the same two choices. Step and tip
  // parameters go to the shared values instead, which the other tip command uses as well.
  m_bReferTp = dlg.m_bReferTp;
  m_bOtherSide = dlg.m_bOtherSide;
  StoreSharedTidyPara();
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) {
    pBar->Show(TRUE);
    pBar->SetText(WireweaveString(IDS_WIREWEAVE_UNDO_SET_NAIL_TIP));
  }
  NAIL_CHAIN_SETTING setting;
  setting.nStart = dlg.m_nStart;
  setting.nStep = dlg.m_nStep;
  // The shared number applies to switch nails and the test point reference to transfer nails. The
  // clicked nail has one kind, so NumberChain never gets both; -1 turns sharing off.
  setting.nShare = nGroup == MAP_NUMBER_SWITCH && dlg.m_bShare ? dlg.m_nShare : -1;
  setting.bTransfer = nGroup == MAP_NUMBER_TRANSITION && m_bReferTp;
  setting.bOtherSide = m_bOtherSide;
  CArray<IMapPt*, IMapPt*> tips;
  // The clicked end has at most one line, in either slot. If both are empty, null is passed and
  // the nail is numbered alone.
  if (NumberChain(pLayer, pPt, pFirst != nullptr ? pFirst : pSecond, setting, pInfo, tips) > 0) {
    IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
    if (pWnd != nullptr) pWnd->StopDoing(FALSE);
    const TIDY_STEP_TEXT_PARA para = GetSharedTidyPara();
    // Runs after the undo record was handed over; the old tips were saved in it by NumberChain
    // before any number or rectangle changed.
    CStepTextTidier().Tidy(tips, MapOf(pLayer), pInfo, nullptr, &para);
  }
  if (pBar != nullptr) pBar->Show(FALSE);
  return TRUE;
}

void CFunctionE_TidyStepText::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt, bool) {
  ILayerList* pList = LayersOf(pInfo);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pList == nullptr || pWnd == nullptr || pList->GetCurrentLayerIndex() < 0) return;
  ILayer* pLayer = pList->GetLayer(pList->GetCurrentLayerIndex());
  IMapManager* pMap = CMapLayerEditor().GetWorkMapManager(pInfo);
  if (pMap == nullptr || pWnd->GetDraw() == nullptr) return;
  POINT ptBoard = {pt.x, pt.y};
  // The click comes in device coordinates, while the map points are hit-tested in board
  // coordinates.
  pWnd->GetZoom()->DPtoLP(&ptBoard);
  IMapPt* pPt = CMapLayerEditor().HitMapPt(pMap, pWnd->GetDraw(), CPoint(ptBoard), 0, FALSE);
  if (pPt != nullptr) SetNailAndTip(pInfo, pLayer, pPt);
}

IFunctionModule* CreateFunctionE_TidyStepText() {
  return new (std::nothrow) CFunctionE_TidyStepText;
}
