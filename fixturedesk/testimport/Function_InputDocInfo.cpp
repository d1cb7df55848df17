// The document-information import command.
#include "testimport/Function_InputDocInfo.h"

#include <IFunctionModuleInfo.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <ui/FileDialog.h>

#include "res/FixturedeskResource.h"
#include "testimport/DocInfoFile.h"

// Lets the user pick a file and passes its path to ImportFile, which reads into a local
// DOC_INFO_CONTENT and calls AppendDocInfo only after the whole file has read, so a failed load
// leaves the board untouched.
void CFunction_InputDocInfo::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  FixturedeskString(IDS_DOC_INFO_FILTER), nullptr);
  if (dlg.DoModal() != IDOK) return;
  ImportFile(dlg.GetPathName(), pInfo);
}

BOOL CFunction_InputDocInfo::ImportFile(const CString& sPath, IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  DOC_INFO_CONTENT content;
  CString sWhere;
  const FileLoadResult result = LoadArchiveFile(
      sPath, [&](CArchive& ar) { return LoadDocInfo(ar, pInfo->GetCreateGraphicObj(), content); }, sWhere);
  if (result == FileLoadResult::CannotOpen) {
    AfxMessageBox(FixturedeskString(IDS_FAIL_TO_OPEN_FILE), MB_OK);
    return FALSE;
  }
  // The file opened but LoadDocInfo did not succeed; sWhere goes on a second line of the box to
  // tell the user where reading stopped.
  if (result == FileLoadResult::Failed) {
    AfxMessageBox(FixturedeskString(IDS_FAILURE) + "\n" + sWhere, MB_OK);
    return FALSE;
  }
  AppendDocInfo(content, pInfo);
  return TRUE;
}
