// CCommandLineInfo: switches and the document named on the command line.
#include <ui/CommandLineInfo.h>

#include <cstring>
#include <filesystem>
#include <system_error>

// Tells switches from file names and records what the command line asks for. ParseParam must get
// the arguments in their order: flags go on to ParseFlag, which expects them without their leading
// mark, and the first other argument becomes the document. After "pt" the next argument that is no
// flag is the printer name instead, remembered through m_bPrinterNext.
BOOL AfxIsCommandLineSwitch(const char* pszParam) {
  if (pszParam == nullptr || pszParam[0] == '\0' || pszParam[1] == '\0') return FALSE;
  if (pszParam[0] == '-') return TRUE;
  // A second slash makes it a path: "/tmp/a" is no switch, while "/p" goes on to the test below.
  if (pszParam[0] != '/' || std::strchr(pszParam + 1, '/') != nullptr) return FALSE;
  // A switch in the old form ("/p") unless it names something in the root folder.
  std::error_code error;
  return !std::filesystem::exists(pszParam, error);
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL) {
  if (pszParam == nullptr) return;
  if (bFlag) {
    ParseFlag(pszParam);
    return;
  }
  if (m_bPrinterNext) {
    m_strPrinterName = pszParam;
    m_bPrinterNext = false;
    return;
  }
  if (m_strFileName.IsEmpty()) {
    m_strFileName = pszParam;
    // Only FileNew gives way, so a print command set by an earlier switch survives the file name.
    if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
  }
}

void CCommandLineInfo::ParseFlag(const CString& flag) {
  if (flag.CompareNoCase("pt") == 0) {
    m_nShellCommand = FilePrintTo;
    m_bPrinterNext = true;
  } else if (flag.CompareNoCase("p") == 0) {
    m_nShellCommand = FilePrint;
  } else if (flag.CompareNoCase("Register") == 0 || flag.CompareNoCase("Regserver") == 0) {
    m_nShellCommand = AppRegister;
  } else if (flag.CompareNoCase("Unregister") == 0 || flag.CompareNoCase("Unregserver") == 0) {
    m_nShellCommand = AppUnregister;
  } else if (flag.CompareNoCase("Embedding") == 0) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (flag.CompareNoCase("Automation") == 0) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  } else if (flag.CompareNoCase("nologo") == 0) {
    m_bShowSplash = FALSE;
  }
}
