// The viewer document output command and its writer.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Archive.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <base/Time.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IValueRecord.h>
#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <testforge/OutputView.h>

#include <new>

#include "res/TestforgeResource.h"
#include "view/OutputViewDlg.h"

namespace {

// Asks for the viewer document's texts, password, layers and path, then writes the board into that
// file. The constructor loads the saved options and keeps a snapshot, OnCommand runs the dialog
// and stores what was confirmed, and the destructor stores what changed since. WriteViewFile
// prepares folder and layers, then writes the header followed by the board body into one archive.
// The password lives only in the command object and the written header, not in the saved options.
constexpr char kViewRegPath[] = "Vexa-ICT\\Testforge\\OutputView";
constexpr char kHeaderText[] = "Vexa-pinscope files.";
constexpr UINT kViewFileVersion = 1;

// The text is taken by value because EncryptString changes it in place; the caller's members stay
// readable.
void WriteScrambled(CArchive& ar, CString sText) {
  ICorekit::EncryptString(sText);
  ar << sText;
}

CString ErrorText(const CException* e) {
  // Starts empty, so a failing GetErrorMessage gives an empty text and not stray bytes.
  char buffer[512] = "";
  e->GetErrorMessage(buffer, sizeof(buffer));
  return buffer;
}

// Makes the document's folder when it is missing (one level); FALSE with the message shown.
BOOL EnsureFolder(const CString& sFolder) {
  // CreateDirectory makes only the last folder of the path, so its parent has to exist already.
  if (PathFileExists(sFolder) || CreateDirectory(sFolder)) return TRUE;
  AfxMessageBox(TestforgeString(IDS_TESTFORGE_CREATE_DIR_FAIL) + "--" + sFolder, MB_OK | MB_ICONERROR);
  return FALSE;
}

// The options of the board body: unticked layers written empty; graphic layers with their pads
// only unless lines are wanted.
IValueRecord* CreateOptions(IFunctionModuleInfo* pInfo, BOOL bOutputLine) {
  IValueRecord* pOptions = pInfo->GetCreateGraphicObj()->CreateValueRecord();
  pOptions->SetValue1(1);
  pOptions->SetValue2(bOutputLine ? 1 : 0);
  return pOptions;
}

// Older versions kept the password in the settings in plain text: it goes once seen.
void ForgetOldPassword() {
  HKEY hKey = IReg::GetRegStoreKey(kViewRegPath);
  if (hKey == nullptr) return;
  RegDeleteValue(hKey, "m_sPassword");
  RegCloseKey(hKey);
}

}  // namespace

CFunction_OutputView::CFunction_OutputView() {
  // Without a key, as on a first run, the members keep their initial values.
  if (HKEY hKey = IReg::GetRegLoadKey(kViewRegPath); hKey != nullptr) {
    IReg::RegLoadRegSz(hKey, "m_sCorpName", m_sCorpName);
    IReg::RegLoadRegSz(hKey, "m_sWorkNo", m_sWorkNo);
    IReg::RegLoadRegSz(hKey, "m_sDescription", m_sDescription);
    IReg::RegLoadInt(hKey, "m_bOutputLine", m_bOutputLine);
    // With null buffers the query only tells whether the value exists; nothing is read.
    const bool bOldPassword = RegQueryValueEx(hKey, "m_sPassword", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(hKey);
    if (bOldPassword) ForgetOldPassword();
  }
  // Taken after loading, so that the snapshot matches the stored settings and later edits show up
  // as differences.
  m_startOptions = Options();
}

CFunction_OutputView::~CFunction_OutputView() {
  Options().StoreChanged(m_startOptions);
}

// The names must match those the constructor reads, or a saved option would not come back. The
// password is left out on purpose of the rule that it is not stored.
COptionValues CFunction_OutputView::Options() const {
  COptionValues options(kViewRegPath);
  options.Text("m_sCorpName", m_sCorpName);
  options.Text("m_sWorkNo", m_sWorkNo);
  options.Text("m_sDescription", m_sDescription);
  options.DWord("m_bOutputLine", static_cast<DWORD>(m_bOutputLine));
  return options;
}

// Job folder "D:\Jobs\A1" and title "main" propose "D:\Jobs\A1\main-View\main.vvw".
CString CFunction_OutputView::ProposedPath(const CString& sJobName, const CString& sTitle) {
  const CString sName = SafeBoardName(sTitle);
  return sJobName + "\\" + sName + "-View\\" + sName + ".vvw";
}

CString CFunction_OutputView::GetDateText() const {
  return CTime::GetCurrentTime().Format("%B %d, %Y");
}

void CFunction_OutputView::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  CString sJob;
  pData->GetJobName(&sJob);
  // Has to be in place before the dialog is built, so that its template is looked up in this
  // module's resources.
  CResourceScope scope(TestforgeResources());
  COutputViewDlg dlg;
  dlg.m_pLayerList = pData->GetLayerList();
  dlg.m_sCorpName = m_sCorpName;
  dlg.m_sPassword = m_sPassword;
  dlg.m_sWorkNo = m_sWorkNo;
  dlg.m_sDescription = m_sDescription;
  dlg.m_bOutputLine = m_bOutputLine;
  dlg.m_sPath = ProposedPath(sJob, pWnd != nullptr ? pWnd->GetTitle() : CString());
  // A cancel returns before any member is touched.
  if (dlg.DoModal() != IDOK) return;
  m_sCorpName = dlg.m_sCorpName;
  m_sWorkNo = dlg.m_sWorkNo;
  m_sDescription = dlg.m_sDescription;
  m_sPassword = dlg.m_sPassword;
  m_bOutputLine = dlg.m_bOutputLine;
  // Stored before the file is written, so the confirmed options are kept even when the write
  // fails.
  Options().StoreConfirmed(m_startOptions);
  if (!WriteViewFile(dlg.m_layerFlags, dlg.m_sPath, pInfo))
    AfxMessageBox(TestforgeString(IDS_TESTFORGE_FAIL_TO_DO), MB_OK | MB_ICONERROR);
}

// The order of these calls is the file layout, so a reader has to take the fields in the same
// order. The version goes through Serialize_Version, not through WriteScrambled.
void CFunction_OutputView::WriteHeader(CArchive& ar, const CString& sCustomName, const CString& sDate) const {
  WriteScrambled(ar, kHeaderText);
  UINT nVersion = kViewFileVersion;
  ICorekit::Serialize_Version(ar, kViewFileVersion, nVersion);
  WriteScrambled(ar, sCustomName);
  WriteScrambled(ar, m_sPassword);
  WriteScrambled(ar, sDate);
  WriteScrambled(ar, m_sCorpName);
  WriteScrambled(ar, m_sWorkNo);
  WriteScrambled(ar, m_sDescription);
}

BOOL CFunction_OutputView::WriteViewFile(CByteArray& layerChecks, const CString& sPath, IFunctionModuleInfo* pInfo) {
  const CString sTarget = vx::NormalizePath(sPath);
  // The search relies on NormalizePath having turned the separators into "/". A bare file name is
  // refused, and a file directly under the root (nCut 0) has no folder to make.
  const int nCut = sTarget.ReverseFind('/');
  if (nCut < 0) return FALSE;
  if (nCut > 0 && !EnsureFolder(sTarget.Left(nCut))) return FALSE;

  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData->GetLayerList();
  // Set on the board's own layers before Serialize runs, which is how the choice reaches the body;
  // layers beyond the end of layerChecks count as unticked.
  for (int i = 0; i < pList->GetLayerCount(); ++i)
    pList->GetLayer(i)->SetChecked(i < layerChecks.GetSize() ? layerChecks[i] : 0);

  CResourceScope scope(TestforgeResources());
  const CQvRef<IValueRecord> options(CreateOptions(pInfo, m_bOutputLine));
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  BOOL bOpened = FALSE;
  CException* pError = nullptr;
  const BOOL bSaved = SaveArchiveReplacing(
      sTarget,
      [&](CArchive& ar) {
        // Reached only once the archive is open, which lets the code below tell a failed open from
        // a failed write.
        bOpened = TRUE;
        WriteHeader(ar, pWnd != nullptr ? pWnd->GetCustomName() : CString(), GetDateText());
        return pData->Serialize(ar, options.Get());
      },
      &pError);
  if (bSaved) return TRUE;
  // A body that returns FALSE without an exception gets no message here; OnCommand shows its
  // general one after every failure.
  if (!bOpened)
    AfxMessageBox(TestforgeString(IDS_TESTFORGE_OPEN_FILE_FAIL), MB_OK | MB_ICONERROR);
  else if (pError != nullptr)
    AfxMessageBox(ErrorText(pError), MB_OK | MB_ICONERROR);
  // The exception belongs to this method once handed over, and it may go only after ErrorText has
  // read it.
  if (pError != nullptr) pError->Delete();
  return FALSE;
}

IFunctionModule* CreateFunction_OutputView() {
  // When memory runs out, the nothrow form gives a null pointer, which the caller has to expect.
  return new (std::nothrow) CFunction_OutputView();
}
