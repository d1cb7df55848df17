// The probe database and fixture setting files.
#include "probedb/SettingFiles.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/SaveFile.h>
#include <base/Prompt.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IProbeDB.h>
#include <corekit/ICorekit.h>

#include <algorithm>
#include <functional>

#include "res/NailsmithResource.h"

namespace {

// Carries probe databases and fixture settings between memory and their files. The public
// functions wrap the object's Serialize in a callback and pass it to ReadRecord or WriteRecord,
// which run the archive and show the message on failure. After a successful read the object takes
// its name from the file title; a failed read returns before that step.
BOOL ReadRecord(const CString& sPath, const std::function<BOOL(CArchive&)>& load) {
  CString sWhere;
  const FileLoadResult result = LoadArchiveFile(sPath, load, sWhere);
  if (result == FileLoadResult::Done) return TRUE;
  CString sText = NailsmithString(IDS_NAILSMITH_FAIL_LOAD_SETTING);
  // The place of the fault replaces the path in the message; the path stands in when no place was
  // reported.
  sText += "\n" + (sWhere.IsEmpty() ? sPath : sWhere);
  AfxMessageBox(sText, MB_OK);
  return FALSE;
}

BOOL WriteRecord(const CString& sPath, const std::function<BOOL(CArchive&)>& store) {
  if (SaveArchiveReplacing(sPath, store)) return TRUE;
  AfxMessageBox(NailsmithString(IDS_NAILSMITH_FAIL_SAVE_SETTING) + "\n" + sPath, MB_OK);
  return FALSE;
}

}  // namespace

CString FileTitleWithout(const CString& sPath, const char* pszExtension) {
  CString sTitle = sPath;
  // ReverseFind answers -1 for a missing separator, so the larger result is the last separator of
  // either kind, and -1 means there is no folder to cut.
  const int nSlash = std::max(sTitle.ReverseFind('/'), sTitle.ReverseFind('\\'));
  if (nSlash >= 0) sTitle = sTitle.Mid(nSlash + 1);
  const CString sEnding = CString(".") + pszExtension;
  // "C:/data/Main.PDB" becomes "Main.PDB", whose last four characters match ".pdb" in any case,
  // which leaves "Main". Another ending stays in the title.
  if (sTitle.GetLength() >= sEnding.GetLength() && sTitle.Right(sEnding.GetLength()).CompareNoCase(sEnding) == 0)
    sTitle = sTitle.Left(sTitle.GetLength() - sEnding.GetLength());
  return sTitle;
}

CString SystemSettingFolder() {
  return ICorekit::GetAppPath() + "/Setting";
}

BOOL ReadProbeDBFile(const CString& sPath, IProbeDB* pDB) {
  if (!ReadRecord(sPath, [pDB](CArchive& ar) { return pDB->Serialize(ar); })) return FALSE;
  pDB->SetName(FileTitleWithout(sPath, "pdb"));
  return TRUE;
}

BOOL WriteProbeDBFile(const CString& sPath, IProbeDB* pDB) {
  return WriteRecord(sPath, [pDB](CArchive& ar) { return pDB->Serialize(ar); });
}

BOOL ReadFixtureFile(const CString& sPath, IFixtureSetting* pSetting) {
  if (!ReadRecord(sPath, [pSetting](CArchive& ar) { return pSetting->Serialize(ar); })) return FALSE;
  pSetting->SetName(FileTitleWithout(sPath, "dfs"));
  return TRUE;
}

BOOL WriteFixtureFile(const CString& sPath, IFixtureSetting* pSetting) {
  return WriteRecord(sPath, [pSetting](CArchive& ar) { return pSetting->Serialize(ar); });
}
