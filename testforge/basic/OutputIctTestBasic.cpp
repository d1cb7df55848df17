// The basic fixture-file command: its settings, the order of its work and the file each entry
// of its dialog writes.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <testforge/OutputBasicAsc.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputIctTestBasic.h>

#include <new>

#include "basic/OutputIctTestBasicDlg.h"
#include "res/BasicResource.h"
#include "res/TestforgeResource.h"

namespace {

// Runs the command from settings to files. The constructor loads the stored options and keeps a
// snapshot of them, OnCommand shows the dialog, asks for the folder, prepares a writer and its net
// info and then writes the chosen files, and the destructor hands the options over for storing
// against the snapshot. A file is known by one number throughout: its row in kBasicFiles, its
// place in the dialog's list and its BASIC_FILE value.
constexpr char kIctTestBasicRegPath[] = "Vexa-ICT\\Testforge\\OutputIctTestBasic";

// The order must match the rows of kBasicFiles, because the value indexes that table and comes
// from the position in the dialog's list. FILE_FIXTURE is 18, the last index for a count of 19; a
// new file needs a row, a value at the same place and a case in WriteBasicFile.
enum BASIC_FILE {
  FILE_NAILS,
  FILE_NETS,
  FILE_PARTS,
  FILE_PINS,
  FILE_FORMAT,
  FILE_STATUS,
  FILE_WIRELIST,
  FILE_PIN_SHORTS,
  FILE_CHECK_NET,
  FILE_FOUR_WIRE,
  FILE_NET_PINS,
  FILE_PROBE_SHAPE,
  FILE_PNF,
  FILE_TRANS_NAILS,
  FILE_SW_NAILS,
  FILE_EC_NAILS,
  FILE_PRESS_NAILS,
  FILE_SECOND_NAILS,
  FILE_FIXTURE
};

constexpr int kBasicWireListStyle = -1;
// These four numbers are what WriteNailsOfKind receives. They are not the database kinds compared
// in SideLists.cpp, where press is 3 and transition is 4.
constexpr int kKindEc = 1;
constexpr int kKindPress = 2;
constexpr int kKindTransition = 3;
constexpr int kKindSwitch = 4;

// nId must already be a valid row, since the table is read before the switch; WriteFiles checks
// the range.
BOOL WriteBasicFile(COutputBasicAsc& w, int nId, const CString& sFolder, IFunctionModuleInfo* pInfo,
                    IIctNetInfo* pNets) {
  const CString sPath = JoinOutputPath(sFolder, kBasicFiles[nId].pszFile);
  switch (nId) {
    case FILE_NAILS: return w.WriteNailsList(sPath, pInfo, FALSE, pNets);
    case FILE_NETS: return w.WriteNetsList(sPath, pInfo, pNets);
    case FILE_PARTS: return w.WritePartsList(sPath, pInfo);
    case FILE_PINS: return w.WritePinsList(sPath, pInfo);
    case FILE_FORMAT: return w.WriteOutlineList(sPath, pInfo);
    case FILE_STATUS: return w.WriteTestabilityReport(sPath, pInfo, pNets);
    case FILE_WIRELIST: return w.WriteWireList(sPath, kBasicWireListStyle, pInfo);
    case FILE_PIN_SHORTS: return w.WritePinShorts(sPath, pInfo);
    case FILE_CHECK_NET: return w.WriteCheckNet(sPath, pInfo, pNets);
    case FILE_FOUR_WIRE: return w.WriteFourWireList(sPath, pInfo);
    case FILE_NET_PINS: return w.WriteNetPins(sPath, pInfo);
    // Shares its writer with the nails list; the TRUE argument is what sets the two files apart.
    case FILE_PROBE_SHAPE: return w.WriteNailsList(sPath, pInfo, TRUE, pNets);
    case FILE_PNF:
      // The bottom side only after the top one was written.
      return w.WritePnfList(sPath, pInfo, TRUE) && w.WritePnfList(JoinOutputPath(sFolder, "Bot.pnf"), pInfo, FALSE);
    case FILE_TRANS_NAILS: return w.WriteNailsOfKind(sPath, kKindTransition, pInfo);
    case FILE_SW_NAILS: return w.WriteNailsOfKind(sPath, kKindSwitch, pInfo);
    case FILE_EC_NAILS: return w.WriteNailsOfKind(sPath, kKindEc, pInfo);
    case FILE_PRESS_NAILS: return w.WriteNailsOfKind(sPath, kKindPress, pInfo);
    case FILE_SECOND_NAILS: return w.WriteSecondNails(sPath, pInfo);
    case FILE_FIXTURE: return w.WriteFixtureSummary(sPath, pInfo);
    default: return FALSE;
  }
}

// Writes the files of the ids in their order; a file that fails is named in a box.
void WriteFiles(COutputBasicAsc& writer, const CArray<int, int>& ids, const CString& sFolder,
                IFunctionModuleInfo* pInfo, IIctNetInfo* pNetInfo) {
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const int nId = ids[i];
    if (nId < 0 || nId >= kBasicFileCount) continue;
    // A failure is reported and the loop goes on, so one bad file does not keep the later ones
    // from being written.
    if (!WriteBasicFile(writer, nId, sFolder, pInfo, pNetInfo)) AfxMessageBox(kBasicFiles[nId].pszFailure, MB_OK);
  }
}

void Print(IOutputWnd* pOutput, const CString& sText) {
  if (pOutput != nullptr) pOutput->OutputText(sText, nullptr, nullptr);
}

}  // namespace

CFunction_OutputIctTestBasic::CFunction_OutputIctTestBasic() {
  if (HKEY hKey = IReg::GetRegLoadKey(kIctTestBasicRegPath); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_bOutputBySelect", m_bOutputBySelect);
    LoadBasicOptions(hKey, m_BasicOptions);
    RegCloseKey(hKey);
  }
  // Taken after loading, so the snapshot holds the stored values, or the members' defaults where
  // no key could be opened.
  m_startOptions = Options();
}

CFunction_OutputIctTestBasic::~CFunction_OutputIctTestBasic() {
  Options().StoreChanged(m_startOptions);
}

// The value name given here has to stay the same as the one the constructor loads, or a saved
// setting would not be found again.
COptionValues CFunction_OutputIctTestBasic::Options() const {
  COptionValues options(kIctTestBasicRegPath);
  options.DWord("m_bOutputBySelect", static_cast<DWORD>(m_bOutputBySelect));
  SaveBasicOptions(options, m_BasicOptions);
  return options;
}

void CFunction_OutputIctTestBasic::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  CResourceScope scope(TestforgeResources());
  COutputIctTestBasicDlg dlg;
  dlg.m_bOutputBySelect = m_bOutputBySelect;
  dlg.m_pParts = pBoard == nullptr ? nullptr : pBoard->GetPartManager();
  dlg.m_options = m_BasicOptions;
  if (dlg.DoModal() != IDOK) return;
  m_bOutputBySelect = dlg.m_bOutputBySelect;
  m_BasicOptions = dlg.m_options;
  // The confirmed settings are stored before the folder is asked for, so cancelling the folder
  // dialog does not undo them.
  Options().StoreConfirmed(m_startOptions);

  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  CString sJob;
  pInfo->GetGraphicData()->GetJobName(&sJob);
  CString sFolder = ProposedOutputFolder(sJob, pWnd == nullptr ? CString() : pWnd->GetTitle(), "-Basic");
  if (!RunOutputPathDialog(sFolder)) return;
  if (!EnsureOutputFolder(sFolder)) {
    AfxMessageBox(TestforgeString(IDS_TESTFORGE_FAIL_TO_DO), MB_OK | MB_ICONERROR);
    return;
  }

  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) pOutput->ResetContent();
  Print(pOutput, "Output Basic...");
  Print(pOutput, TestforgeString(IDS_TESTFORGE_INITIALIZE));
  // The writer points at m_BasicOptions itself and not at a copy; it is a local, so the member
  // outlives it.
  COutputBasicAsc writer(m_bOutputBySelect, &m_BasicOptions);
  // Has to succeed before CreateNetInfo, which works on the writer's parts and board.
  if (!writer.PrepareOutput(pInfo)) {
    Print(pOutput, TestforgeString(IDS_TESTFORGE_FAIL_TO_DO));
    return;
  }
  // Declared after the writer on purpose of lifetime: locals are destroyed in reverse order, so
  // this reference is released while the writer it calls back still exists.
  const CQvRef<IIctNetInfo> netInfo(writer.CreateNetInfo(pInfo));
  WriteFiles(writer, dlg.m_aChosen, sFolder, pInfo, netInfo.Get());
  Print(pOutput, TestforgeString(IDS_TESTFORGE_END));
}

IFunctionModule* CreateFunction_OutputIctTestBasic() {
  // Gives null when the memory cannot be had, so the caller has to check the result.
  return new (std::nothrow) CFunction_OutputIctTestBasic();
}
