// Reading and writing package library files.
#include "package/PackageLibFiles.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/IPackageLib.h>

#include <algorithm>

#include "res/DecalworkResource.h"

namespace {

// Moves a package library between a file and a library object, with the archive helpers doing the
// file work and a message box reporting failure. A library read from a file takes its name from
// the path.
constexpr const char* kPackageFileExtension = ".pkg";

}  // namespace

// Removes the folder, then one ending in any case: "libs/Main.PKG" becomes "Main.PKG" and then
// "Main", while "a.pkg.pkg" keeps "a.pkg".
CString PackageLibTitle(const CString& sPath) {
  CString sTitle = vx::NormalizePath(sPath);
  const int nSlash = sTitle.ReverseFind('/');
  if (nSlash >= 0) sTitle = sTitle.Mid(nSlash + 1);
  const int nEnding = static_cast<int>(std::char_traits<char>::length(kPackageFileExtension));
  if (sTitle.GetLength() >= nEnding && sTitle.Right(nEnding).CompareNoCase(kPackageFileExtension) == 0)
    sTitle = sTitle.Left(sTitle.GetLength() - nEnding);
  return sTitle;
}

CString PackageSettingFolder() {
  return vx::GetProgramFolder() + "Setting";
}

BOOL ReadPackageLibFile(const CString& sPath, IPackageLib* pLib) {
  CString sWhere;
  const FileLoadResult result = LoadArchiveFile(
      sPath, [pLib](CArchive& ar) { return pLib->Serialize(ar); }, sWhere);
  if (result != FileLoadResult::Done) {
    // Falls back to the path when the loader gives no place where reading stopped.
    AfxMessageBox(DecalworkString(IDS_DECALWORK_FAIL_LOAD_SETTING) + "\n" + (sWhere.IsEmpty() ? sPath : sWhere), MB_OK);
    return FALSE;
  }
  // Set after loading, so the file's title replaces any name Serialize may have read.
  pLib->SetName(PackageLibTitle(sPath));
  return TRUE;
}

BOOL WritePackageLibFile(const CString& sPath, IPackageLib* pLib) {
  if (SaveArchiveReplacing(sPath, [pLib](CArchive& ar) { return pLib->Serialize(ar); })) return TRUE;
  AfxMessageBox(DecalworkString(IDS_DECALWORK_FAIL_SAVE_SETTING) + "\n" + sPath, MB_OK);
  return FALSE;
}
