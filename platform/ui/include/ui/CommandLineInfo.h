// CCommandLineInfo: what the program's command line asks for: a document to open, or a new one,
// and the switches ("/Embedding", "/Automation", "/nologo" clear the splash window).
#pragma once

#include <base/String.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CCommandLineInfo {
public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;

  /// One parameter (without its switch character when bFlag).
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  int m_nShellCommand = FileNew;
  CString m_strFileName;
  CString m_strPrinterName;

private:
  void ParseFlag(const CString& flag);
  bool m_bPrinterNext = false;
};

/// TRUE when a command-line parameter is a switch: it starts with '-', or with '/' and names no
/// path (no further '/', so "/home/a.vvw" stays a file, and nothing that exists in the root
/// folder, so "/a.vvw" does too).
PLATFORM_UI_API BOOL AfxIsCommandLineSwitch(const char* pszParam);
