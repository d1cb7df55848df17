// The setting-file helpers: whole-file reads and atomic writes of one archive record.
#include "model/settings/SettingFile.h"

#include <base/Archive.h>
#include <base/File.h>
#include <base/MemFile.h>
#include <base/Path.h>
#include <base/Prompt.h>

#include <cstdio>
#include <vector>

namespace {

void ReportException(CException* pError) {
  char sText[512] = {};
  if (!pError->GetErrorMessage(sText, sizeof(sText))) return;
  AfxMessageBox(sText, MB_OK);
}

BOOL WriteWhole(const CString& sPath, const std::vector<BYTE>& bytes) {
  const CString sTemp = sPath + ".tmp";
  CFile file;
  if (!file.Open(sTemp, CFile::modeCreate | CFile::modeWrite)) return FALSE;
  try {
    if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
  } catch (CException* e) {
    e->Delete();
    std::remove(sTemp);
    return FALSE;
  }
  if (std::rename(sTemp, sPath) != 0) {
    std::remove(sTemp);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

CString GetSettingFilePath(const char* sName) { return vx::GetProgramFolder() + "Setting/" + sName; }

BOOL LoadSettingFile(const CString& sPath, const std::function<BOOL(CArchive&)>& serialize,
                     SettingErrorReport report) {
  CFile file;
  if (!file.Open(sPath, CFile::modeRead)) return FALSE;
  try {
    CArchive ar(&file, CArchive::load, 4096);
    return serialize(ar);
  } catch (CException* e) {
    if (report == SettingErrorReport::MessageBox) ReportException(e);
    e->Delete();
    return FALSE;
  }
}

BOOL SaveSettingFile(const CString& sPath, const std::function<BOOL(CArchive&)>& serialize) {
  CMemFile memory;
  try {
    CArchive ar(&memory, CArchive::store, 4096);
    if (!serialize(ar)) return FALSE;
    ar.Close();
    std::vector<BYTE> bytes(static_cast<size_t>(memory.GetLength()));
    memory.SeekToBegin();
    if (!bytes.empty()) memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return WriteWhole(sPath, bytes);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}
