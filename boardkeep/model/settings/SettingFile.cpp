// The setting-file helpers: whole-file reads and atomic writes of one archive record.
#include "model/settings/SettingFile.h"

#include <base/Archive.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/LoadError.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>

namespace {

CString ExceptionText(const CException& error) {
  char sText[512] = {};
  return error.GetErrorMessage(sText, sizeof(sText)) ? CString(sText) : CString();
}

// Reads the open file; a failure leaves the where-line of the load's own record in sWhere.
BOOL ReadSetting(CFile& file, const CString& sPath, const std::function<BOOL(CArchive&)>& serialize,
                 CString* pCause, CString* pWhere) {
  CLoadErrorScope scope;
  BOOL bRead = FALSE;
  try {
    CArchive ar(&file, CArchive::load, 4096);
    CLoadStep step(ar, sPath);
    bRead = serialize(ar);
    if (bRead) step.Done();
  } catch (CException* e) {
    *pCause = ExceptionText(*e);
    e->Delete();
  }
  if (bRead) return TRUE;
  // A record refused without an exception is reported as the archive's own unexpected error.
  if (pCause->IsEmpty()) *pCause = ExceptionText(CArchiveException(CArchiveException::genericException, sPath));
  *pWhere = CLoadError::Describe();
  return FALSE;
}

}  // namespace

CString GetSettingFilePath(const char* sName) { return vx::GetProgramFolder() + "Setting/" + sName; }

BOOL LoadSettingFile(const CString& sPath, const std::function<BOOL(CArchive&)>& serialize,
                     SettingErrorReport report, CString* pWhere) {
  if (pWhere != nullptr) pWhere->Empty();
  CFile file;
  if (!file.Open(sPath, CFile::modeRead)) return FALSE;
  CString sCause;
  CString sWhere;
  if (ReadSetting(file, sPath, serialize, &sCause, &sWhere)) return TRUE;
  if (pWhere != nullptr) *pWhere = sWhere;
  if (report == SettingErrorReport::MessageBox) AfxMessageBox(WithLoadWhere(sCause, sWhere), MB_OK);
  return FALSE;
}

CString WithLoadWhere(const CString& sText, const CString& sWhere) {
  return sWhere.IsEmpty() ? sText : sText + "\n" + sWhere;
}

BOOL SaveSettingFile(const CString& sPath, const std::function<BOOL(CArchive&)>& serialize) {
  return SaveArchiveReplacing(sPath, serialize);
}
