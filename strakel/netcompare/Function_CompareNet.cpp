// The net comparison of the board with the standard netlist of two test layers.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/INetName.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <strakel/Function_CompareNet.h>
#include <strakel/HtmlFile.h>
#include <strakel/SearchPadByPos.h>
#include <common/BoardUnits.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <unordered_set>
#include <vector>

#include "netcompare/CompareNetDlg.h"
#include "res/NetLayerResource.h"
#include "res/StrakelResource.h"

namespace {

// Compares the nets of the board's pads with the standard nets carried by the pads of up to two
// test layers. Each test pad is matched by position to a board pad, and the matches gather in a
// Run that the later steps share. A pass sorted by board net finds shorts, then a pass sorted by
// standard net finds opens. That order matters: the open pass leaves out nets already found
// shorted, and the naming step relies on the standard-net order left behind. Findings go to the
// output window and, if a report is open, to an HTML table.
constexpr int kPadCellSize = 10000;  // 0.1 inch

// Nets below 0 are no net: they never match, not even each other.
bool NetsMatch(int a, int b) {
  return a >= 0 && a == b;
}

// The sort order of a net: no net after every net.
unsigned SortRank(int nNet) {
  // The cast wraps -1 to the largest unsigned value, so it sorts behind every real net number.
  return static_cast<unsigned>(nNet);
}

CString NumberText(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

// A net without a name is shown by its number: an empty name and net 7 give "7".
CString OrNumber(const CString& sName, int nNet) {
  return sName.IsEmpty() ? NumberText(nNet) : sName;
}

}  // namespace

// The working data of one comparison: the matched pads with their side and standard net (three
// parallel lists), the name table, the error count and the marks. The marks are sets, so a stray
// net number from a stored job never sizes an array.
struct CFunction_CompareNet::Run {
  // Entry i of the three lists describes one match, so they must be added to and reordered
  // together. The pads are borrowed pointers that this struct never deletes.
  CPtrArray pads;
  // 0 for the top side, 1 for the bottom.
  CByteArray sides;
  CStdNetArray stdNets;
  INetName* pNames = nullptr;
  int nErrors = 0;
  // True until the "... ..." line has been written, which keeps that line to one per run.
  bool bCutPending = true;
  // Standard nets involved in a short or an open, including errors past the print limit; the first
  // naming pass skips them.
  std::unordered_set<int> stdErrors;
  // Board nets of the printed shorts. Those past the limit are not needed: the error count carries
  // on into the open pass, which then records no splits either.
  std::unordered_set<int> shortNets;
  bool bKeepSplits = false;
  std::map<int, std::set<int>> splits;  // standard net -> the board nets it is split into

  int Count() const { return static_cast<int>(pads.GetSize()); }
  IPad* Pad(int i) const { return static_cast<IPad*>(pads[i]); }
  // Read from the pad on each call and not stored, so a pad's net must not change between a sort
  // and the pass that uses it.
  int BoardNet(int i) const { return Pad(i)->GetNet(); }
  // Without a name table the result is empty, and callers fall back to the number through
  // OrNumber.
  CString StdName(int nNet) const { return pNames ? pNames->GetName(nNet) : CString(); }
};

CFunction_CompareNet::CFunction_CompareNet() = default;

CFunction_CompareNet::~CFunction_CompareNet() = default;

void CFunction_CompareNet::GetDoingDescription(CString& sDescription) {
  sDescription = StrakelString(IDS_COMPARE_NET_DOING);
}

// Runs the dialog, then the comparison. The options are copied back to the members after OK, so
// cancelling keeps the previous ones. If the report cannot be opened, the user is told and the
// comparison still runs without it.
void CFunction_CompareNet::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return;
  CCompareNetDlg dlg;
  dlg.m_pLayerList = pData->GetLayerList();
  dlg.m_bReferNetName = m_bReferNetName;
  dlg.m_bSaveReport = m_bSaveReport;
  dlg.m_sReportPath = m_sReportFile;
  if (dlg.DoModal() != IDOK) return;
  m_bReferNetName = dlg.m_bReferNetName;
  m_bSaveReport = dlg.m_bSaveReport;
  m_sReportFile = dlg.m_sReportPath;
  Initialize(pInfo, dlg.m_nTopTestLayer, dlg.m_nBotTestLayer);
  CHtmlFile report;
  m_pHtml = m_bSaveReport ? OpenReport(report, pInfo) : nullptr;
  CompareNet(pInfo, m_bReferNetName, CString());
  if (m_pHtml != nullptr && !m_pHtml->Close()) AfxMessageBox(StrakelString(IDS_FAIL_TO_SAVE_FILE).GetString());
  // The report is a local object, so the member must not keep pointing at it after this call.
  m_pHtml = nullptr;
}

CHtmlFile* CFunction_CompareNet::OpenReport(CHtmlFile& report, IFunctionModuleInfo* pInfo) {
  if (!report.Open(m_sReportFile)) {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE).GetString());
    return nullptr;
  }
  CString sTitle = StrakelString(IDS_COMPARE_REPORT);
  OutputReportHeader(sTitle, report, pInfo);
  CString sUnit = "Unit: " + UnitName();
  report.WriteString(sUnit);
  CString sEmpty;
  report.WriteString(sEmpty);
  return &report;
}

// Missing unit information counts as unit 0; whatever is neither mm nor mil is labelled "Inch".
CString CFunction_CompareNet::UnitName() const {
  const UINT nUnit = m_pUnitInfo ? m_pUnitInfo->GetUnit() : 0;
  if (nUnit == kUnitMm) return "mm";
  if (nUnit == kUnitMil) return "mil";
  return "Inch";
}

// Fetches the layers and services that CompareNet and its helpers read from members, so it has to
// run before CompareNet. A layer that is missing or of the wrong kind becomes null, which makes
// CompareNet leave out that side.
void CFunction_CompareNet::Initialize(IFunctionModuleInfo* pInfo, int nTopTestLayer, int nBotTestLayer) {
  m_pGraphicData = pInfo->GetGraphicData();
  ILayerList* pLayers = m_pGraphicData ? m_pGraphicData->GetLayerList() : nullptr;
  // Turns any index outside the list, such as the dialog's -1, into null; the dynamic_cast then
  // passes the null on.
  auto layerAt = [pLayers](int i) -> ILayer* {
    return pLayers && i >= 0 && i < pLayers->GetLayerCount() ? pLayers->GetLayer(i) : nullptr;
  };
  m_pTopTestLayer = dynamic_cast<ITestLayer*>(layerAt(nTopTestLayer));
  m_pBotTestLayer = dynamic_cast<ITestLayer*>(layerAt(nBotTestLayer));
  m_pTopLayer = pLayers ? dynamic_cast<IIctPhysicLayer*>(layerAt(pLayers->FindLayerByType(LAYER_TYPE_TOP))) : nullptr;
  m_pBotLayer =
      pLayers ? dynamic_cast<IIctPhysicLayer*>(layerAt(pLayers->FindLayerByType(LAYER_TYPE_BOTTOM))) : nullptr;
  m_pOutputWnd = pInfo->GetOutputWnd();
  if (m_pOutputWnd) m_pOutputWnd->ResetContent();
  m_pUnitInfo = pInfo->GetUnitInfo();
  m_pCreateObj = pInfo->GetCreateGraphicObj();
}

// Expects Initialize to have set the layers. A side takes part when both its test layer and its
// board layer are present. sPrefix is put in front of each name written back to the board.
void CFunction_CompareNet::CompareNet(IFunctionModuleInfo* pInfo, int bReferNetName, CString sPrefix) {
  CResourceScope scope(StrakelResources());
  Output(StrakelString(IDS_COMPARE_NET) + "--------------");
  Run run;
  if (m_pTopTestLayer && m_pTopLayer) CompareNet_Pads(m_pTopLayer, m_pTopTestLayer, run);
  if (m_pBotTestLayer && m_pBotLayer) CompareNet_Pads(m_pBotLayer, m_pBotTestLayer, run);
  // With nothing matched there was no comparison, so leaving here keeps "OK" from being printed.
  if (run.Count() == 0) return;
  BeginReportTable();
  // One table names the standard nets of both sides: the top test layer's if that layer is set,
  // otherwise the bottom one's.
  ITestLayer* pNamesLayer = m_pTopTestLayer ? m_pTopTestLayer : m_pBotTestLayer;
  run.pNames = pNamesLayer ? pNamesLayer->GetLinkedObject() : nullptr;
  // Also decides whether the naming step runs at all, since without a name table there is nothing
  // to write back.
  run.bKeepSplits = bReferNetName && run.pNames;
  CompareNet_Shorts(run);
  CompareNet_Opens(run);
  if (m_pHtml) m_pHtml->Table_End();
  if (run.nErrors == 0) Output("OK");
  if (!run.bKeepSplits) return;
  // With errors the user must agree before board nets are renamed; an error-free run renames
  // without asking.
  if (run.nErrors > 0 && AfxMessageBox(IDS_REFER_NET_NAME_ASK, MB_YESNO) != IDYES) return;
  ReferNetNames(run, sPrefix);
  if (IGraphicWnd* pView = pInfo->GetGraphicWnd()) pView->SetModifiedFlag(TRUE);
}

void CFunction_CompareNet::BeginReportTable() {
  if (!m_pHtml) return;
  CString sTitle = StrakelString(IDS_COMPARE_NET);
  m_pHtml->WriteString(sTitle);
  m_pHtml->Table_Begin(100);
  CString sDescription = StrakelString(IDS_COLUMN_DESCRIPTION);
  CString sCoordinate = StrakelString(IDS_COLUMN_COORDINATE);
  CString sStandard = StrakelString(IDS_COLUMN_STANDARD_NET);
  CString sCurrent = StrakelString(IDS_COLUMN_CURRENT_NET);
  FillTable_Row(sDescription, sCoordinate, sStandard, sCurrent, sCoordinate, sStandard, sCurrent);
}

// Builds a position index over one board side and matches the test pads against it. If the index
// cannot be built, the side adds no pads and the other side is still compared.
void CFunction_CompareNet::CompareNet_Pads(IPhysicLayer* pLayer, ITestLayer* pTestLayer, Run& run) {
  CSearchPadByPos index(m_pCreateObj, 0);
  if (!index.Create(pLayer, kPadCellSize, kPadCellSize)) return;
  const BYTE nSide = pLayer->GetLayerType() == LAYER_TYPE_TOP ? 0 : 1;
  DoCompareNet_Pads(pTestLayer, index, run.pads, run.sides, run.stdNets, nSide);
}

void CFunction_CompareNet::DoCompareNet_Pads(ITestLayer* pTestLayer, CSearchPadByPos& padIndex, CPtrArray& pads,
                                             CByteArray& sides, CStdNetArray& stdNets, BYTE nSide) {
  for (int i = 0; i < pTestLayer->GetTestPadCount(); ++i) {
    ITestPad* pTestPad = pTestLayer->GetTestPad(i);
    if (pTestPad->IsDeleted()) continue;
    POINT pt{};
    pTestPad->GetCenter(&pt);
    IPad* pPad = padIndex.SearchPad(pt);
    if (pPad == nullptr) {
      // A test pad with no board pad at its centre is listed but not counted as an error, so the
      // run can still end in "OK".
      CString sLine;
      sLine.Format(StrakelString(IDS_NO_CORRESPOND_PAD), PositionText(pt, nullptr).GetString());
      if (m_pOutputWnd) m_pOutputWnd->OutputText(sLine, pTestLayer, pTestPad);
      continue;
    }
    pPad->SetItemData(pTestPad->GetNet());
    // The three additions keep the lists in step. A board pad found by two test pads is entered
    // twice, so differing standard nets on it show up as a short.
    pads.Add(pPad);
    sides.Add(nSide);
    stdNets.Add(pTestPad->GetNet());
  }
}

// Without unit information the raw numbers are printed: (100, 200) on side 0 gives "X100,Y200,T".
// A null pSide leaves out the side letter.
CString CFunction_CompareNet::PositionText(POINT pt, const BYTE* pSide) const {
  const CString sX =
      m_pUnitInfo ? m_pUnitInfo->ValueToString(pt.x, kCurrentUnit, kCurrentUnit, FALSE, FALSE) : NumberText(pt.x);
  const CString sY =
      m_pUnitInfo ? m_pUnitInfo->ValueToString(pt.y, kCurrentUnit, kCurrentUnit, FALSE, FALSE) : NumberText(pt.y);
  CString s;
  if (pSide)
    s.Format("X%s,Y%s,%c", sX.GetString(), sY.GetString(), *pSide == 0 ? 'T' : 'B');
  else
    s.Format("X%s,Y%s", sX.GetString(), sY.GetString());
  return s;
}

CString CFunction_CompareNet::PadPosition(const Run& run, int i) const {
  POINT pt{};
  run.Pad(i)->GetCenter(&pt);
  return PositionText(pt, i == 0 ? nullptr : &run.sides[i]);
}

// Sorts by one net and, within equal values, by the other. Equal pairs thus stand together, and
// the passes need to compare neighbours only. Pads with no net come last.
void CFunction_CompareNet::CompareNet_SortPads(Run& run, int bByStandardNet) {
  const int n = run.Count();
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::pair<unsigned, unsigned>> keys(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const unsigned nStd = SortRank(run.stdNets[i]);
    const unsigned nBoard = SortRank(run.BoardNet(i));
    keys[static_cast<size_t>(i)] = bByStandardNet ? std::make_pair(nStd, nBoard) : std::make_pair(nBoard, nStd);
  }
  // Sorts positions instead of the lists, so that one order can be applied to all three; ties keep
  // their earlier order.
  std::stable_sort(order.begin(), order.end(),
                   [&keys](int a, int b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
  // The reordered lists are built apart because filling them in place would overwrite entries
  // still to be read. Only the lists are copied back, leaving the error count and marks in run
  // untouched.
  Run sorted;
  sorted.pads.SetSize(n);
  sorted.sides.SetSize(n);
  sorted.stdNets.SetSize(n);
  for (int i = 0; i < n; ++i) {
    const int j = order[static_cast<size_t>(i)];
    sorted.pads[i] = run.pads[j];
    sorted.sides[i] = run.sides[j];
    sorted.stdNets[i] = run.stdNets[j];
  }
  run.pads.Copy(sorted.pads);
  run.sides.Copy(sorted.sides);
  run.stdNets.Copy(sorted.stdNets);
}

// Reports each change of standard net between neighbouring pads of one board net. Board net 5 with
// standard nets 2, 2, 7 gives one error, 2 against 7; with 2, 7, 9 it gives two. Two pads without
// a standard net on the same board net also count, because NetsMatch never pairs negative nets.
void CFunction_CompareNet::CompareNet_Shorts(Run& run) {
  CompareNet_SortPads(run, FALSE);
  for (int i = 1; i < run.Count(); ++i) {
    const int nPrevStd = run.stdNets[i - 1];
    const int nStd = run.stdNets[i];
    const int nBoard = run.BoardNet(i);
    if (!NetsMatch(run.BoardNet(i - 1), nBoard) || NetsMatch(nPrevStd, nStd)) continue;
    // Marked ahead of the limit check, so that errors which are no longer printed still keep their
    // nets out of the first naming pass.
    for (int nNet : {nPrevStd, nStd})
      if (nNet >= 0) run.stdErrors.insert(nNet);
    if (!IncreaseErrCount(run)) continue;
    run.shortNets.insert(nBoard);
    CString sPrevName = OrNumber(run.StdName(nPrevStd), nPrevStd);
    CString sName = OrNumber(run.StdName(nStd), nStd);
    CString sBoardName = BoardNetName(nBoard);
    Output(StrakelString(IDS_SHORT) + "(" + sPrevName + ")(" + sName + ") -> (" + sBoardName + ")");
    OutputPadLines(run, i);
    CString sShort = StrakelString(IDS_SHORT);
    CString sPrevPos = PadPosition(run, i - 1);
    CString sPos = PadPosition(run, i);
    CString sBoardName2 = sBoardName;
    FillTable_Row(sShort, sPrevPos, sPrevName, sBoardName, sPos, sName, sBoardName2);
  }
}

// The mirror of CompareNet_Shorts: each change of board net within one standard net is an open.
// Standard net 4 on board nets 1, 1, 6 gives one error and, when splits are kept, the split {1,
// 6}.
void CFunction_CompareNet::CompareNet_Opens(Run& run) {
  CompareNet_SortPads(run, TRUE);
  for (int i = 1; i < run.Count(); ++i) {
    const int nStd = run.stdNets[i];
    const int nPrevBoard = run.BoardNet(i - 1);
    const int nBoard = run.BoardNet(i);
    if (!NetsMatch(run.stdNets[i - 1], nStd) || NetsMatch(nPrevBoard, nBoard)) continue;
    run.stdErrors.insert(nStd);
    if (!IncreaseErrCount(run)) continue;
    if (run.bKeepSplits) {
      std::set<int>& split = run.splits[nStd];
      // A shorted board net carries more than one standard net, so it cannot take the name of just
      // one. The set drops the repeats that come from neighbouring errors sharing a net.
      for (int nNet : {nPrevBoard, nBoard})
        if (nNet >= 0 && run.shortNets.count(nNet) == 0) split.insert(nNet);
    }
    CString sName = OrNumber(run.StdName(nStd), nStd);
    CString sPrevBoardName = BoardNetName(nPrevBoard);
    CString sBoardName = BoardNetName(nBoard);
    Output(StrakelString(IDS_OPEN) + "(" + sName + ") -> (" + sPrevBoardName + ")(" + sBoardName + ")");
    OutputPadLines(run, i);
    CString sOpen = StrakelString(IDS_OPEN);
    CString sPrevPos = PadPosition(run, i - 1);
    CString sPos = PadPosition(run, i);
    CString sName2 = sName;
    FillTable_Row(sOpen, sPrevPos, sName, sPrevBoardName, sPos, sName2, sBoardName);
  }
}

// The two position lines of an error: the pad before this one and this one, each pointing at
// the pad on its side's board layer.
void CFunction_CompareNet::OutputPadLines(const Run& run, int i) {
  if (!m_pOutputWnd) return;
  for (int j : {i - 1, i}) {
    // The casts give both branches the common type ILayer*, which the conditional needs.
    ILayer* pLayer = run.sides[j] == 1 ? static_cast<ILayer*>(m_pBotLayer) : static_cast<ILayer*>(m_pTopLayer);
    m_pOutputWnd->OutputText("---" + PadPosition(run, j), pLayer, run.Pad(j));
  }
}

CString CFunction_CompareNet::BoardNetName(int nNet) const {
  CString sName;
  if (m_pGraphicData) m_pGraphicData->GetNetName(&sName, nNet);
  return OrNumber(sName, nNet);
}

// Counts every error but returns TRUE only while it may be printed. With a limit of 3, errors 1 to
// 3 return TRUE, the fourth writes the "... ..." line and returns FALSE, and later ones are just
// counted. The count runs across both passes, so shorts can use up the room for opens.
BOOL CFunction_CompareNet::IncreaseErrCount(Run& run) {
  ++run.nErrors;
  if (run.nErrors <= m_nMaxErrCount) return TRUE;
  if (!run.bCutPending) return FALSE;
  run.bCutPending = false;
  Output("... ...");
  CString sCut = "... ...";
  CString e1, e2, e3, e4, e5, e6;
  FillTable_Row(sCut, e1, e2, e3, e4, e5, e6);
  return FALSE;
}

// One description cell, then position, standard net and current net for each of the two pads. Does
// nothing when no report is open.
void CFunction_CompareNet::FillTable_Row(CString& s1, CString& s2, CString& s3, CString& s4, CString& s5, CString& s6,
                                         CString& s7) {
  if (!m_pHtml) return;
  m_pHtml->Table_Row_Begin();
  for (CString* pText : {&s1, &s2, &s3, &s4, &s5, &s6, &s7}) {
    CString sCell = *pText;
    m_pHtml->Table_Cell(sCell, 0, 0, "", 1, "339966", false, false);
  }
  m_pHtml->Table_Row_End();
}

// The first pass names the board net of every standard net that is neither open nor shorted;
// the second names the parts of each split standard net, in ascending board net order, with the
// running suffixes _2, _3 ...
void CFunction_CompareNet::ReferNetNames(Run& run, const CString& sPrefix) {
  for (int i = 0; i < run.Count(); ++i) {
    const int nStd = run.stdNets[i];
    // Takes the first pad of each standard net, which works only in the order CompareNet_Opens
    // leaves. One pad can stand for its group because a group without an open lies on a single
    // board net.
    if ((i > 0 && run.stdNets[i - 1] == nStd) || nStd < 0 || run.stdErrors.count(nStd) != 0) continue;
    const CString sName = run.StdName(nStd);
    if (!sName.IsEmpty() && run.BoardNet(i) >= 0) NameBoardNet(run.BoardNet(i), sPrefix + sName);
  }
  for (const auto& [nStd, boardNets] : run.splits) {
    const CString sName = run.StdName(nStd);
    if (sName.IsEmpty()) continue;
    // The first part keeps the plain name: for a net "A" split into {1, 6}, net 1 becomes "A" and
    // net 6 becomes "A_2".
    int nPart = 1;
    for (int nBoard : boardNets) {
      CString sPart = sName;
      if (nPart > 1) sPart.Format("%s_%d", sName.GetString(), nPart);
      NameBoardNet(nBoard, sPrefix + sPart);
      ++nPart;
    }
  }
}

// A board net beyond the board's net count is left alone: its name would grow the name table to
// that size.
void CFunction_CompareNet::NameBoardNet(int nNet, const CString& sName) {
  if (!m_pGraphicData) return;
  // Valid numbers end one below the count: with 10 nets, net 9 is named and net 10 is reported
  // instead.
  if (nNet >= m_pGraphicData->GetNetCount()) {
    CString sLine;
    sLine.Format(StrakelString(IDS_NET_NOT_NAMED), nNet);
    Output(sLine);
    return;
  }
  m_pGraphicData->SetNetName(nNet, sName);
}

void CFunction_CompareNet::Output(const CString& sLine) {
  if (m_pOutputWnd) m_pOutputWnd->OutputText(sLine, nullptr, nullptr);
}
