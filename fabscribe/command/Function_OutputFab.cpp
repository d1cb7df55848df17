// The command "OutputFab": its folder setting, the save dialog and the export on the worker.
#include <base/ResourceScope.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <fabscribe/FabWriter.h>
#include <fabscribe/Function_OutputFab.h>
#include <ui/FileDialog.h>

#include <algorithm>
#include <new>

#include "res/FabscribeResource.h"

namespace {

// Asks for an output file and writes the board to it, remembering the chosen folder as a setting.
// OnThreadCommand loads the folder, opens the dialog there and, after OK, stores the new folder
// and runs CFabWriter. m_startOptions is the snapshot of the settings that both ways of storing
// are given.
constexpr char kFilter[] = "FAB Files(*.fat,*.fab,*.asc)|*.fat;*.fab;*.asc|All files (*.*)|*.*||";

/// The folder of a path: up to its last separator, or the whole path without one.
CString FolderOf(const CString& sPath) {
  // ReverseFind gives -1 for a missing separator, so the larger result is the last one of either
  // kind: "C:\a/b.asc" gives "C:\a".
  const int nSlash = std::max(sPath.ReverseFind('\\'), sPath.ReverseFind('/'));
  return nSlash < 0 ? sPath : sPath.Left(nSlash);
}

}  // namespace

CFunction_OutputFab::CFunction_OutputFab(int nFormat) : m_nFormat(nFormat) {
  m_startOptions = Options();
}

CFunction_OutputFab::~CFunction_OutputFab() {
  StoreSettings();
}

void CFunction_OutputFab::LoadSettings() {
  // Without a stored key the folder is then empty, not the one of an earlier run.
  m_sCurPath.Empty();
  if (HKEY hKey = IReg::GetRegLoadKey(kOutputFabKey); hKey != nullptr) {
    IReg::RegLoadRegSz(hKey, "m_sCurPath", m_sCurPath);
    RegCloseKey(hKey);
  }
  m_startOptions = Options();
}

void CFunction_OutputFab::StoreSettings() const {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_OutputFab::Options() const {
  COptionValues options(kOutputFabKey);
  options.Text("m_sCurPath", m_sCurPath);
  return options;
}

void CFunction_OutputFab::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FabscribeResources());
  if (m_nFormat != 0) return;
  LoadSettings();
  CFileDialog dlg(FALSE, "asc", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
  // The dialog structure points into m_sCurPath, which must therefore stay unchanged until DoModal
  // returns.
  if (!m_sCurPath.IsEmpty()) dlg.m_ofn.lpstrInitialDir = m_sCurPath;
  if (dlg.DoModal() == IDOK) {
    const CString sPath = dlg.GetPathName();
    m_sCurPath = FolderOf(sPath);
    // Done before the export, so the folder is stored whatever the writer's outcome.
    Options().StoreConfirmed(m_startOptions);
    CFabWriter writer;
    if (m_clock) writer.m_clock = m_clock;
    writer.Write(sPath, pInfo);
  }
  StoreSettings();
}

void CFunction_OutputFab::GetDoingDescription(CString& sDescription) {
  sDescription = FabscribeString(IDS_FAB_OUTPUT) + "Fab FATF";
}

IFunctionModule* CreateFunction_OutputFab() {
  return new (std::nothrow) CFunction_OutputFab(0);
}
