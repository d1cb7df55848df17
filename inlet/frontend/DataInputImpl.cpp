// CDataInputImpl: remembered settings and the two imports.
#include "DataInputImpl.h"

#include <base/ResourceScope.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <inlet/InletVer.h>
#include <common/VersionInfo.h>
#include <datainput/IDataInputPara.h>
#include <ui/FolderBrowser.h>

#include <new>

#include "DataInputDlg.h"
#include "OdbJobReader.h"
#include "res/InletResource.h"

namespace {

// Runs the Gerber/drill and ODB imports, each between a LoadSettings and a StoreSettings with the
// same registry key. Both kinds share the same four members, so these hold the values of whichever
// import ran last. LoadSettings also keeps a snapshot in m_startOptions, against which the later
// stores are compared. The value names below serve both reading and writing and must stay the same
// for stored settings to be found again.
constexpr const char* kBrowsePath = "m_sBrowsePath";
constexpr const char* kInclude = "m_sInclude";
constexpr const char* kExclude = "m_sExclude";
constexpr const char* kLoadStepName = "m_sLoadStepName";

}  // namespace

IDataInput* CreateIDataInput() {
  // Gives null instead of throwing when memory runs out, so the caller has to check.
  return new (std::nothrow) CDataInputImpl;
}

IVersion* CInlet_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(203, 202, "Inlet.dll");
}

CString CDataInputImpl::GetBrowsePath() {
  return m_sBrowsePath;
}

void CDataInputImpl::LoadSettings(const char* pszKey) {
  // The defaults come first so that nothing remains from the other import kind when the key or one
  // of its values does not exist.
  m_sBrowsePath.Empty();
  m_sInclude = "*.*";
  m_sExclude.Empty();
  m_sLoadStepName.Empty();
  if (HKEY hKey = IReg::GetRegLoadKey(pszKey); hKey != nullptr) {
    IReg::RegLoadRegSz(hKey, kBrowsePath, m_sBrowsePath);
    IReg::RegLoadRegSz(hKey, kInclude, m_sInclude);
    IReg::RegLoadRegSz(hKey, kExclude, m_sExclude);
    IReg::RegLoadRegSz(hKey, kLoadStepName, m_sLoadStepName);
    RegCloseKey(hKey);
  }
  // Taken after the reads, so a value nobody edits compares as unchanged when it is stored.
  m_startOptions = Options(pszKey);
}

void CDataInputImpl::StoreSettings(const char* pszKey) const {
  Options(pszKey).StoreChanged(m_startOptions);
}

COptionValues CDataInputImpl::Options(const char* pszKey) const {
  COptionValues options(pszKey);
  options.Text(kBrowsePath, m_sBrowsePath);
  options.Text(kInclude, m_sInclude);
  options.Text(kExclude, m_sExclude);
  options.Text(kLoadStepName, m_sLoadStepName);
  return options;
}

BOOL CDataInputImpl::InputGerberDrill(IDataInputPara* pPara) {
  LoadSettings(kGerberDrillKey);
  BOOL bResult = FALSE;
  {
    // The inner block ends the dialog and then the resource scope before the settings are stored.
    CResourceScope scope(InletResources());
    CDataInputDlg dlg(pPara);
    dlg.m_sFolder = m_sBrowsePath;
    dlg.m_sInclude = m_sInclude;
    dlg.m_sExclude = m_sExclude;
    if (dlg.DoModal() == IDOK) {
      // Taken over only on OK. After Cancel the members still equal the snapshot, and
      // StoreSettings finds no change.
      m_sBrowsePath = dlg.m_sFolder;
      m_sInclude = dlg.m_sInclude;
      m_sExclude = dlg.m_sExclude;
      Options(kGerberDrillKey).StoreConfirmed(m_startOptions);
      bResult = TRUE;
    }
  }
  StoreSettings(kGerberDrillKey);
  return bResult;
}

BOOL CDataInputImpl::InputOdb(IDataInputPara* pPara) {
  LoadSettings(kOdbKey);
  CFolderBrowser browser;
  browser.m_sTitle = InletString(IDS_FILE_PATH);
  browser.m_sPath = m_sBrowsePath;
  BOOL bResult = FALSE;
  if (browser.DoModal() == IDOK) {
    // The folder is taken over and stored before the reader runs, so it is remembered even if the
    // job fails to import. The step name goes in by address, and StoreSettings later saves
    // whatever the reader left in it.
    m_sBrowsePath = browser.m_sPath;
    Options(kOdbKey).StoreConfirmed(m_startOptions);
    const OdbJobReaderFn fnReader = GetOdbJobReader();
    if (fnReader != nullptr)
      bResult = fnReader(m_sBrowsePath, &m_sLoadStepName, pPara);
    else if (pPara != nullptr)
      pPara->InputErrorLog(InletString(IDS_NO_JOB_READER));
  }
  StoreSettings(kOdbKey);
  return bResult;
}
