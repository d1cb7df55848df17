// The tester output command: its options in the registry, the run on the worker thread and the
// factories of the seventeen tester types.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/VersionInfo.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <testforge/OutputIctTest.h>

#include <new>

#include "TesterTypes.h"
#include "ict/OutputOptionDlg.h"
#include "res/TestforgeResource.h"

namespace {

// Carries one tester output command from its stored options to the final message. The constructor
// loads the options from the registry key of its tester type and keeps a snapshot, which later
// stores are given for comparison with the current values. A run then asks about selected parts,
// proposes a folder, shows the first dialog and passes the chosen folder on to RunTesterType. The
// factories at the end differ only in the tester type they pass, and that type drives every later
// choice.
constexpr char kRegBase[] = "Vexa-ICT\\Testforge\\OutputIctTest";

// Gives null when there is no board data or it is not in-circuit data, since dynamic_cast turns
// both into null; users of the result have to accept that.
IPartManager* PartsOf(IFunctionModuleInfo* pInfo) {
  auto* pIct = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  return pIct != nullptr ? pIct->GetPartManager() : nullptr;
}

// A null part manager counts as a board without parts. Deleted parts and parts without pins do not
// count even when selected.
bool HasSelectedLivePart(IPartManager* pParts) {
  const int nCount = pParts != nullptr ? pParts->GetPartCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart != nullptr && !pPart->IsDeleted() && pPart->GetPinCount() > 0 && pPart->IsSelected()) return true;
  }
  return false;
}

CString BoardTitle(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  return pWnd != nullptr ? pWnd->GetTitle() : CString();
}

// Stays empty without board data; ProposedOutputFolder then proposes the bare board folder name
// with no job path in front.
CString JobName(IFunctionModuleInfo* pInfo) {
  CString sJob;
  if (pInfo->GetGraphicData() != nullptr) pInfo->GetGraphicData()->GetJobName(&sJob);
  return sJob;
}

// Returns null when memory runs out, but an exception from the constructor itself would still pass
// through.
IFunctionModule* Create(int nType) {
  return new (std::nothrow) CFunction_OutputIctTest(nType);
}

}  // namespace

// The registry suffix has to be set before the body runs, because GetRegPath builds the key path
// from it. A key that cannot be opened arrives as null, and LoadOptions then leaves the defaults.
CFunction_OutputIctTest::CFunction_OutputIctTest(int nTesterType)
    : m_nTesterType(nTesterType),
      m_sRegSuffix(TesterTypeOf(nTesterType).pszRegSuffix),
      m_writers(DefaultTesterWriters()) {
  HKEY hKey = IReg::GetRegLoadKey(GetRegPath());
  LoadOptions(hKey);
  if (hKey != nullptr) RegCloseKey(hKey);
  // Taken after the load, so it holds the options as the command started with them.
  m_startOptions = Options();
}

// Passes on the options as they stand at the end, including changes made without a confirmed
// dialog.
CFunction_OutputIctTest::~CFunction_OutputIctTest() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_OutputIctTest::Options() const {
  COptionValues options(GetRegPath());
  SaveOptions(options);
  return options;
}

// No separator is added, so a suffix meant as a subkey must bring its own backslash.
CString CFunction_OutputIctTest::GetRegPath() const {
  return CString(kRegBase) + m_sRegSuffix;
}

void CFunction_OutputIctTest::GetDoingDescription(CString& sDescription) {
  sDescription = "Output test file";
}

void CFunction_OutputIctTest::Print(IOutputWnd* pOutput, const CString& sText) const {
  if (pOutput != nullptr) pOutput->OutputText(sText, nullptr, nullptr);
}

void CFunction_OutputIctTest::AskSelectedOnly(IFunctionModuleInfo* pInfo) {
  // Cleared first, so that the answer of an earlier run does not carry over when no question is
  // asked.
  m_bOutputBySelect = FALSE;
  if (!HasSelectedLivePart(PartsOf(pInfo))) return;
  const int nAnswer = AfxMessageBox(TestforgeString(IDS_TESTFORGE_SELECTED_ONLY), MB_YESNO | MB_ICONQUESTION);
  m_bOutputBySelect = nAnswer == IDYES ? TRUE : FALSE;
}

// The resource scope is opened first and lasts until the return, so it covers the question, the
// dialogs and the closing message.
void CFunction_OutputIctTest::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(TestforgeResources());
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) pOutput->ResetContent();
  const CString sTitle = BoardTitle(pInfo);
  // WriteBasicAsciiSet later builds file names from this member, so it must be set before the run
  // goes on.
  m_sBoardName = SafeBoardName(sTitle);
  const CString sJob = JobName(pInfo);
  AskSelectedOnly(pInfo);
  // This type stops after the question: no folder, dialog or progress text follows, and RunWriter
  // has no case for it.
  if (m_nTesterType == TESTER_WILLTECH) return;

  const TesterTypeInfo& type = TesterTypeOf(m_nTesterType);
  Print(pOutput, type.pszProgress);
  CString sFolder = ProposedOutputFolder(sJob, sTitle, type.pszFolderSuffix);
  // The dialog may change sFolder, and RunTesterType gets the changed one. A cancelled dialog
  // skips the run and ends with the same message as a failed one.
  const BOOL bDone = RunFirstDialog(sFolder, pInfo) && RunTesterType(sFolder, pInfo);
  Print(pOutput, TestforgeString(bDone ? IDS_TESTFORGE_END : IDS_TESTFORGE_FAIL_TO_DO));
}

// The dialog works on copies, so cancelling leaves the members and sFolder as they were.
BOOL CFunction_OutputIctTest::RunFirstDialog(CString& sFolder, IFunctionModuleInfo* pInfo) {
  if (TesterTypeOf(m_nTesterType).eFirstDialog == FirstDialog::OutputPath) return RunOutputPathDialog(sFolder);
  COutputOptionDlg dlg;
  dlg.m_pParts = PartsOf(pInfo);
  dlg.m_bOutputMask = m_bOutputMask;
  dlg.m_bOutputMechanical = m_bOutputMechanical;
  dlg.m_bOutputTestPoint = m_bOutputTestPoint;
  dlg.m_bGndPinFirst = m_bGndPinFirst;
  dlg.m_bGridExchange = m_bGridExchange;
  dlg.m_BasicOptions = m_BasicOptions;
  dlg.m_sFolder = sFolder;
  if (dlg.DoModal() != IDOK) return FALSE;
  m_bOutputMask = dlg.m_bOutputMask;
  m_bOutputMechanical = dlg.m_bOutputMechanical;
  m_bOutputTestPoint = dlg.m_bOutputTestPoint;
  m_bGndPinFirst = dlg.m_bGndPinFirst;
  m_bGridExchange = dlg.m_bGridExchange;
  m_BasicOptions = dlg.m_BasicOptions;
  sFolder = dlg.m_sFolder;
  // Stores right after the confirmation, so the choices are kept even if a later step of the run
  // fails.
  Options().StoreConfirmed(m_startOptions);
  return TRUE;
}

IVersion* CTestforge_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(209, 209, "Testforge.dll");
}

// Like the factories below, hands back null when the object cannot be allocated.
IFunctionModule* CreateFunction_OutputJet() {
  return Create(TESTER_JET);
}
IFunctionModule* CreateFunction_OutputTR() {
  return Create(TESTER_TRI);
}
IFunctionModule* CreateFunction_OutputTeradyne() {
  return Create(TESTER_TERADYNE);
}
IFunctionModule* CreateFunction_OutputHP() {
  return Create(TESTER_HP);
}
IFunctionModule* CreateFunction_OutputGenrad() {
  return Create(TESTER_GENRAD);
}
IFunctionModule* CreateFunction_OutputTakaya() {
  return Create(TESTER_TAKAYA);
}
IFunctionModule* CreateFunction_OutputTescon() {
  return Create(TESTER_TESCON);
}
IFunctionModule* CreateFunction_OutputOkano() {
  return Create(TESTER_OKANO);
}
IFunctionModule* CreateFunction_OutputSrc() {
  return Create(TESTER_SRC);
}
IFunctionModule* CreateFunction_OutputFlyingTakaya() {
  return Create(TESTER_FLYING_TAKAYA);
}
IFunctionModule* CreateFunction_OutputHIOKI() {
  return Create(TESTER_HIOKI);
}
IFunctionModule* CreateFunction_OutputWILLTECH() {
  return Create(TESTER_WILLTECH);
}
IFunctionModule* CreateFunction_OutputFlyingSeica() {
  return Create(TESTER_FLYING_SEICA);
}
IFunctionModule* CreateFunction_OutputSanXing() {
  return Create(TESTER_SANXING);
}
IFunctionModule* CreateFunction_OutputSpectrum() {
  return Create(TESTER_SPECTRUM);
}
IFunctionModule* CreateFunction_OutputFlyingTeradyne() {
  return Create(TESTER_FLYING_TERADYNE);
}
IFunctionModule* CreateFunction_OutputAgilentI1000() {
  return Create(TESTER_AGILENT_I1000);
}
