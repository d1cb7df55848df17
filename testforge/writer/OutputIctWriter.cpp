// The writer base's output run: preparation from the host's board, the main file built in
// memory and saved whole, the steps of each part and the IC ground steps, and the tester's
// names for the board's nets.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputIctWriter.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Builds a tester program from the host's board in memory and then saves it whole. Output calls
// ComposeOutput, which has PrepareOutput fill the board, layer and part members, then adds the
// header, the steps of each part, the IC ground steps and the special steps. Part and ground steps
// both pass through WritePinPairStep, which turns positions and nets into pin numbers and node
// texts for DispatchStep. BuildNetNames fills a separate table of net names that GetOutNetName and
// WriteNetNameMap read; it needs the board set by PrepareOutput.
ILayer* CopperLayer(IGraphicData* pBoard, int nType) {
  ILayerList* pList = pBoard->GetLayerList();
  if (pList == nullptr) return nullptr;
  const int i = pList->FindLayerByType(nType);
  return i < 0 ? nullptr : pList->GetLayer(i);
}

int PinNet(IPart* pPart, int nPos) {
  auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(nPos, nullptr));
  return pPin == nullptr ? -1 : pPin->GetNet();
}

// Shows the host's progress bar for one stage and hides it again.
class CProgressStage {
public:
  // A null bar is accepted and turns the whole stage into no-ops. Hiding is left to the
  // destructor, so an early return can't leave the bar showing.
  explicit CProgressStage(IProgressBar* pBar) : m_pBar(pBar) {
    if (m_pBar == nullptr) return;
    m_pBar->Show(TRUE);
    m_pBar->SetPos(0);
  }
  ~CProgressStage() {
    if (m_pBar != nullptr) m_pBar->Show(FALSE);
  }
  void Step() {
    if (m_pBar != nullptr) m_pBar->StepIt();
  }

private:
  IProgressBar* m_pBar;
};

IProgressBar* ProgressOf(IFunctionModuleInfo* pInfo) {
  return pInfo == nullptr ? nullptr : pInfo->GetProgressBar();
}

}  // namespace

COutputIctTest::COutputIctTest(BOOL bOutputBySelect) : m_bOutputBySelect(bOutputBySelect) {}

COutputIctTest::~COutputIctTest() = default;

void COutputIctTest::SetCommonOptions(BOOL bOutputMechanical, BOOL bOutputMask, BOOL bOutputTestPoint,
                                      BOOL bOutputBySelect, BOOL bGndPinFirst, BOOL bGridExchange,
                                      BOOL bFormatNetName) {
  m_bOutputMechanical = bOutputMechanical;
  m_bOutputMask = bOutputMask;
  m_bOutputTestPoint = bOutputTestPoint;
  m_bOutputBySelect = bOutputBySelect;
  m_bGndPinFirst = bGndPinFirst;
  m_bGridExchange = bGridExchange;
  m_bFormatNetName = bFormatNetName;
}

BOOL COutputIctTest::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  COutputText file;
  if (!ComposeOutput(sFolder, pInfo, file)) return FALSE;
  return SaveMainFile(file, pInfo);
}

BOOL COutputIctTest::ComposeOutput(const CString& sFolder, IFunctionModuleInfo* pInfo, COutputText& file) {
  // Set before PrepareOutput because AnalyzeParallelParts, called from there, saves parallel.txt
  // in this folder and skips the file when the folder is empty.
  m_sFolder = sFolder;
  m_nStepNo = 1;
  if (!PrepareOutput(pInfo)) return FALSE;
  WriteHeader(file, pInfo);
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) AddPartSteps(file, m_aParts[i], static_cast<int>(i));
  AddIcGroundSteps(file, pInfo);
  WriteSpecialSteps(file, pInfo);
  return TRUE;
}

CString COutputIctTest::MainFileName(IFunctionModuleInfo* pInfo, const char* pszExtension) {
  CString sBoard;
  GetBoardName(sBoard, pInfo);
  return SafeFileComponent(sBoard) + (pszExtension != nullptr ? CString(pszExtension) : m_sExtension);
}

BOOL COutputIctTest::SaveMainFile(const COutputText& file, IFunctionModuleInfo* pInfo, const char* pszExtension) {
  return SaveOutputFile(m_sFolder, MainFileName(pInfo, pszExtension), file);
}

void COutputIctTest::WriteHeader(COutputText&, IFunctionModuleInfo*) {}

void COutputIctTest::WriteSpecialSteps(COutputText&, IFunctionModuleInfo*) {}

BOOL COutputIctTest::PrepareOutput(IFunctionModuleInfo* pInfo) {
  if (pInfo == nullptr) return FALSE;
  auto* pBoard = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pBoard == nullptr) return FALSE;
  // Both checks come before the first assignment, so a refused call changes none of the members
  // set here.
  m_pInfo = pInfo;
  m_pOutputWnd = pInfo->GetOutputWnd();
  m_pGraphicData = pBoard;
  m_pPartClassTable = pBoard->GetPartClassTable();
  m_pUnitInfo = pInfo->GetUnitInfo();
  m_pTopLayer = CopperLayer(pBoard, LAYER_TYPE_TOP);
  m_pBottomLayer = CopperLayer(pBoard, LAYER_TYPE_BOTTOM);
  m_aParts.RemoveAll();
  // Order matters from here on: AnalyzeParallelParts reads the class table and marks parts by
  // their index, so sorting after it would attach the marks to the wrong parts. Invalid values and
  // a failed parallel.txt don't stop the run, since both results are ignored.
  CollectParts(pBoard->GetPartManager(), m_pTopLayer, m_pBottomLayer, m_aParts);
  SortParts(m_aParts);
  CheckPartValues();
  AnalyzeParallelParts();
  return TRUE;
}

void COutputIctTest::ClearData() {
  m_nStepNo = 1;
  m_pGraphicData = nullptr;
  m_pTopLayer = nullptr;
  m_pBottomLayer = nullptr;
  m_aParts.RemoveAll();
}

void COutputIctTest::GetBoardName(CString& sName, IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo == nullptr ? nullptr : pInfo->GetGraphicWnd();
  sName = pWnd == nullptr ? CString() : pWnd->GetTitle();
  if (sName.IsEmpty()) sName = "Untitled";
}

// Makes the sort key for SortParts: a digit for the kind of part, then the name key. A class 3
// part named R1 gets 0 and R0002, so 0R0002; a class not listed gets 9.
void COutputIctTest::GetPartTypeCode(CString& sCode, IPart* pPart) {
  const int nClass = pPart->GetPartClass();
  const char* pszDigit = "9";
  if (nClass == 3 || nClass == 4 || (nClass >= 22 && nClass <= 24))
    pszDigit = "0";
  else if (nClass == 5 || nClass == 6 || (nClass >= 25 && nClass <= 27))
    pszDigit = "1";
  else if (nClass == 14)
    pszDigit = "2";
  else if (nClass == 1 || nClass == 7)
    pszDigit = "3";
  else if (nClass == 2)
    pszDigit = "4";
  else if (nClass == 0)
    pszDigit = "5";
  CString sName;
  pPart->GetName(&sName);
  sCode = CString(pszDigit) + MakeNameKey(sName);
}

void COutputIctTest::ToUserXY(POINT& pt) {
  if (m_pUnitInfo != nullptr) m_pUnitInfo->AbsToUserXY(&pt);
}

// Fills two arrays of equal length: positions[i] is a pin's place in the part, nets[i] the net
// there. Pins numbered 3, 1, 2 at places 0, 1, 2 give positions 1, 2, 0 by number and 0, 1, 2
// otherwise.
void COutputIctTest::GetPinNets(IPart* pPart, CIntArray& nets, CIntArray& positions, BOOL bByNumber) {
  const int n = pPart->GetPinCount();
  if (bByNumber) {
    GetPinOrder(pPart, positions);
  } else {
    positions.SetSize(n);
    for (int i = 0; i < n; ++i) positions[i] = i;
  }
  nets.SetSize(positions.GetSize());
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) nets[i] = PinNet(pPart, positions[i]);
}

void COutputIctTest::AddPartSteps(COutputText& file, IPart* pPart, int nIndex) {
  CIntArray nets, positions;
  if (pPart->GetPinCount() == 1) {
    GetPinNets(pPart, nets, positions, FALSE);
    WritePinPairStep(file, pPart, nIndex, nets[0], -1, 0, -1, 0, FALSE);
    return;
  }
  CPinPairArray pairs;
  CIntArray values;
  BOOL bByNumber = TRUE;
  // This call may change bByNumber, which tells the pin order that the pair indices refer to, so
  // the nets can be fetched only afterwards.
  GetTestPinPairs(pPart, pairs, values, &bByNumber);
  GetPinNets(pPart, nets, positions, bByNumber);
  if (values.IsEmpty()) values.SetSize(pairs.GetSize());
  for (INT_PTR i = 0; i < pairs.GetSize(); ++i) {
    const int a = pairs[i].nFirst;
    const int b = pairs[i].nSecond;
    // Pairs are indices into that order, not pin positions; a pair reaching outside it is dropped
    // and the remaining pairs go on.
    if (a < 0 || b < 0 || a >= positions.GetSize() || b >= positions.GetSize()) continue;
    WritePinPairStep(file, pPart, nIndex, nets[a], nets[b], positions[a], positions[b],
                     i < values.GetSize() ? values[i] : 0, FALSE);
  }
}

// A position of -1 means there is no pin at that end: its pin number stays -1, while the net is
// still passed to GetNodeText.
void COutputIctTest::WritePinPairStep(COutputText& file, IPart* pPart, int nIndex, int nNet1, int nNet2, int nPos1,
                                      int nPos2, int nValue, BOOL bIcGround) {
  int nPin1 = -1;
  int nPin2 = -1;
  if (nPos1 != -1) pPart->GetPin(nPos1, &nPin1);
  if (nPos2 != -1) pPart->GetPin(nPos2, &nPin2);
  CString sNode1, sNode2;
  GetNodeText(sNode2, nNet2, pPart, nPos2);
  GetNodeText(sNode1, nNet1, pPart, nPos1);
  DispatchStep(file, pPart, nIndex, sNode1, sNode2, nPin1, nPin2, nValue, bIcGround);
}

// Takes the lowest pin position whose net is a ground net. With ground nets 5 and 9 and pin nets
// 2, 9, 5 it gives net 9 at position 1. If no pin matches, the first ground net is used with
// position -1.
void COutputIctTest::FindGroundPin(IPart* pPart, const CIntArray& groundNets, int& nGroundNet, int& nGroundPos) {
  nGroundPos = -1;
  nGroundNet = groundNets.IsEmpty() ? -1 : groundNets[0];
  for (int nPos = 0; nPos < pPart->GetPinCount(); ++nPos) {
    const int nNet = PinNet(pPart, nPos);
    for (INT_PTR k = 0; k < groundNets.GetSize(); ++k) {
      if (groundNets[k] != nNet) continue;
      nGroundNet = nNet;
      nGroundPos = nPos;
      return;
    }
  }
}

void COutputIctTest::AddIcGroundSteps(COutputText& file, IFunctionModuleInfo* pInfo) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (pBoard == nullptr) return;
  CIntArray groundNets;
  pBoard->GetSideArray(FALSE, &groundNets);
  if (groundNets.IsEmpty()) return;
  CProgressStage progress(ProgressOf(pInfo));
  // With 250 parts nEvery is 2 and the bar steps on each third part, 83 times; below 100 parts it
  // is 0 and each part makes a step.
  const INT_PTR nEvery = m_aParts.GetSize() / 100;
  INT_PTR nCounter = 0;
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    if (pPart->GetPartClass() == 0) {
      int nGroundNet = -1;
      int nGroundPos = -1;
      FindGroundPin(pPart, groundNets, nGroundNet, nGroundPos);
      AddIcPinSteps(file, pPart, static_cast<int>(i), nGroundNet, nGroundPos);
    }
    if (++nCounter <= nEvery) continue;
    progress.Step();
    nCounter = 0;
  }
}

void COutputIctTest::AddIcPinSteps(COutputText& file, IPart* pPart, int nIndex, int nGroundNet, int nGroundPos) {
  CIntArray nets, positions;
  GetPinNets(pPart, nets, positions, TRUE);
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
    // Leaves out the ground pin and other pins on the same net, since a step between them would
    // have one net at both ends.
    if (positions[i] == nGroundPos || nets[i] == nGroundNet) continue;
    AddIcGroundStep(file, pPart, nIndex, nets[i], nGroundNet, positions[i], nGroundPos);
  }
}

void COutputIctTest::AddIcGroundStep(COutputText& file, IPart* pPart, int nIndex, int nNet, int nGroundNet, int nPos,
                                     int nGroundPos) {
  if (m_bGndPinFirst)
    WritePinPairStep(file, pPart, nIndex, nGroundNet, nNet, nGroundPos, nPos, 0, TRUE);
  else
    WritePinPairStep(file, pPart, nIndex, nNet, nGroundNet, nPos, nGroundPos, 0, TRUE);
}

int COutputIctTest::FormatName(CString& sName, int) {
  return sName.Replace(' ', '_');
}

// Works in two passes, because a changed name can clash with an unchanged one further on. With
// nets "A B" and "A_B" the second is kept as it stands; the first becomes A_B, finds it taken and
// ends as A_B_2.
void COutputIctTest::BuildNetNames() {
  m_saNetNames.RemoveAll();
  if (m_pGraphicData == nullptr) return;
  const int n = m_pGraphicData->GetNetCount();
  m_saNetNames.SetSize(n > 0 ? n : 0);
  std::vector<int> changed;
  std::unordered_set<std::string> kept;
  for (int i = 0; i < n; ++i) {
    CString sBoard;
    m_pGraphicData->GetNetName(&sBoard, i);
    CString sName = sBoard;
    if (sName.IsEmpty())
      sName.Format("NET%d", i);
    else
      FormatName(sName, i);
    m_saNetNames[i] = sName;
    if (sName != sBoard)
      changed.push_back(i);
    else
      kept.insert(sName.GetString());
  }
  if (changed.empty()) return;
  // Each changed name is made unique against the unchanged names and the changed ones already
  // settled, as one set, so the cost grows with the number of nets alone.
  CProgressStage progress(ProgressOf(m_pInfo));
  // Kept at 1 or more, as it is the divisor in the loop below.
  const size_t nEvery = changed.size() / 100 > 0 ? changed.size() / 100 : 1;
  size_t nHandled = 0;
  for (int i : changed) {
    CString sCandidate = m_saNetNames[i];
    // The suffix is put on the stored name, not on the last candidate, so further clashes give _3
    // and _4 instead of _2_3.
    for (int k = 2; kept.count(sCandidate.GetString()) != 0; ++k) sCandidate.Format("%s_%d", m_saNetNames[i], k);
    m_saNetNames[i] = sCandidate;
    kept.insert(sCandidate.GetString());
    if (++nHandled % nEvery == 0) progress.Step();
  }
}

// The fallback also covers a table not yet built and negative nets: -1 gives NET-1.
void COutputIctTest::GetOutNetName(CString& sName, int nNet) const {
  if (nNet >= 0 && nNet < m_saNetNames.GetSize())
    sName = m_saNetNames[nNet];
  else
    sName.Format("NET%d", nNet);
}

// The board's names are fetched again, as the table holds just the results. A nameless net is
// listed too, with blanks on the left, because its NET name differs from the empty one.
void COutputIctTest::WriteNetNameMap(COutputText& file) {
  if (m_pGraphicData == nullptr) return;
  for (INT_PTR i = 0; i < m_saNetNames.GetSize(); ++i) {
    CString sBoard;
    m_pGraphicData->GetNetName(&sBoard, static_cast<int>(i));
    if (sBoard != m_saNetNames[i]) file.FormatLine("%-14s -> %s", sBoard, m_saNetNames[i]);
  }
}

BOOL COutputIctTest::WriteNetNameFile(const CString& sPath) {
  COutputText file;
  file.Line("Net name:");
  file.Line("");
  WriteNetNameMap(file);
  return SaveFileReplacing(sPath, file);
}
