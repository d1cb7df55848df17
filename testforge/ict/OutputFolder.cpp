// The output folder of a tester run: the folder proposed from the job and the board, the paths
// joined inside it and the files saved there, the check that it exists, and the "Output Path"
// dialog.
#include <base/File.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <testforge/OutputIctTest.h>

#include "ict/OutputPathDlg.h"
#include "res/TestforgeResource.h"

namespace {

bool IsPathSeparator(char c) {
  return c == '\\' || c == '/';
}

// A relative name whose components never climb out of the folder it is joined to.
bool StaysInside(const CString& sName) {
  const char* p = sName.GetString();
  const int nLength = sName.GetLength();
  if (nLength == 0 || IsPathSeparator(p[0]) || sName.Find(':') >= 0) return false;
  int nStart = 0;
  for (int i = 0; i <= nLength; ++i) {
    if (i < nLength && !IsPathSeparator(p[i])) continue;
    if (i - nStart == 2 && p[nStart] == '.' && p[nStart + 1] == '.') return false;
    nStart = i + 1;
  }
  return !IsPathSeparator(p[nLength - 1]);
}

}  // namespace

CString ProposedOutputFolder(const CString& sJobName, const CString& sTitle, const CString& sSuffix) {
  const CString sLeaf = SafeBoardName(sTitle) + sSuffix;
  return sJobName.IsEmpty() ? sLeaf : sJobName + "\\" + sLeaf;
}

CString JoinOutputPath(const CString& sFolder, const CString& sName) {
  if (!StaysInside(sName)) return CString();
  const int nLength = sFolder.GetLength();
  if (nLength > 0 && IsPathSeparator(sFolder[nLength - 1])) return sFolder + sName;
  return sFolder + "\\" + sName;
}

BOOL SaveOutputFile(const CString& sFolder, const CString& sName, const COutputText& text) {
  const CString sPath = JoinOutputPath(sFolder, sName);
  return !sPath.IsEmpty() && SaveFileReplacing(sPath, text);
}

BOOL EnsureOutputFolder(const CString& sFolder) {
  CFileStatus status;
  if (CFile::GetStatus(sFolder, status)) {
    if ((status.m_attribute & CFile::directory) == 0) {
      AfxMessageBox(TestforgeString(IDS_TESTFORGE_CREATE_DIR_FAIL) + "--" + sFolder, MB_OK | MB_ICONERROR);
      return FALSE;
    }
    const CString sAsk = TestforgeString(IDS_TESTFORGE_DIR_EXISTS) + "--" + sFolder;
    return AfxMessageBox(sAsk, MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  if (CreateDirectory(sFolder)) return TRUE;
  AfxMessageBox(TestforgeString(IDS_TESTFORGE_CREATE_DIR_FAIL) + "--" + sFolder, MB_OK | MB_ICONERROR);
  return FALSE;
}

BOOL RunOutputPathDialog(CString& sFolder) {
  CResourceScope scope(TestforgeResources());
  COutputPathDlg dlg;
  dlg.m_sFolder = sFolder;
  if (dlg.DoModal() != IDOK) return FALSE;
  sFolder = dlg.m_sFolder;
  sFolder.TrimRight();
  if (!sFolder.IsEmpty() && sFolder[sFolder.GetLength() - 1] == '\\') sFolder = sFolder.Left(sFolder.GetLength() - 1);
  return TRUE;
}
