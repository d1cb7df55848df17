// Settings kept in the settings store when they are made, only those changed, and the loss of a
// change told once.
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/Registry.h>
#include <corekit/IReg.h>
#include <stagehand/KeptSettings.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include <unistd.h>

#include "res/StagehandResource.h"

namespace {

// What the key holds for the value sName; nothing when the key or the value is missing or is
// not a number.
std::optional<DWORD> KeyValueNow(const CString& sKeyPath, const CString& sName) {
  HKEY hKey = IReg::GetRegLoadKey(sKeyPath);
  if (hKey == nullptr) return std::nullopt;
  DWORD nValue = 0;
  const BOOL bFound = IReg::RegLoadDWord(hKey, sName, nValue);
  RegCloseKey(hKey);
  return bFound ? std::optional<DWORD>(nValue) : std::nullopt;
}

}  // namespace

void CKeptValues::Note(const CString& sKeyPath, const VALUES& values) {
  m_sKeyPath = sKeyPath;
  m_entries.clear();
  for (const auto& [sName, nValue] : values) m_entries[sName] = ENTRY{nValue, KeyValueNow(sKeyPath, sName)};
}

BOOL CKeptValues::Keep(const VALUES& values, BOOL bLeaving) {
  BOOL bKept = TRUE;
  for (const auto& [sName, nValue] : values) {
    ENTRY& entry = m_entries[sName];
    if (nValue != entry.nKept) {
      // Tried once: a value the store does not take waits for the next change.
      entry.nKept = nValue;
      if (!Store(sName, nValue)) {
        bKept = FALSE;
        continue;
      }
      entry.stored = nValue;
      continue;
    }
    // A value this program did not change is written only where the store still holds what it
    // held when read: nothing, or one the program could not use.
    if (entry.stored == nValue || (!entry.stored && !bLeaving)) continue;
    if (StillStored(sName, entry.stored) && Store(sName, nValue)) entry.stored = nValue;
  }
  if (!bKept) TellSettingsUnsaved();
  return bKept;
}

BOOL CKeptValues::StillStored(const CString& sName, const std::optional<DWORD>& stored) {
  return KeyValueNow(m_sKeyPath, sName) == stored;
}

BOOL CKeptValues::Store(const CString& sName, DWORD nValue) {
  HKEY hKey = IReg::GetRegStoreKey(m_sKeyPath);
  if (hKey == nullptr) return FALSE;
  const LONG nError = RegSetValueEx(hKey, sName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nValue), sizeof nValue);
  RegCloseKey(hKey);
  return nError == ERROR_SUCCESS;
}

void TellSettingsUnsaved() {
  // Once for each store file: a session keeps one store, a test may point at several.
  static std::set<std::string> s_told;
  const CString sFile = RegStoreFilePath();
  if (!s_told.insert(sFile.GetString()).second) return;
  const CString sWhy = FileReadProblem(sFile);
  CString sText;
  if (sWhy.IsEmpty())
    sText.Format(StagehandString(IDS_STAGEHAND_STORE_UNSAVED), sFile.GetString());
  else
    sText.Format(StagehandString(IDS_STAGEHAND_STORE_UNSAVED_WHY), sFile.GetString(), sWhy.GetString());
  AfxMessageBox(sText, MB_OK | MB_ICONEXCLAMATION);
}

CString FileReadProblem(const CString& sFile) {
  int nErrno = 0;
  const int fd = vx::OpenRegularForReading(sFile, nErrno);
  if (fd >= 0) {
    ::close(fd);
    return CString();
  }
  std::error_code error;
  const bool bLink = std::filesystem::is_symlink(std::filesystem::symlink_status(sFile.GetString(), error));
  if (nErrno == ENOENT && !bLink) return CString();
  if (nErrno == ENOENT) return StagehandString(IDS_STAGEHAND_FILE_DANGLING);
  if (nErrno == ELOOP) return StagehandString(IDS_STAGEHAND_FILE_LOOP);
  if (nErrno == EISDIR || nErrno == ENXIO) return StagehandString(IDS_STAGEHAND_FILE_NOT_REGULAR);
  if (nErrno == EACCES || nErrno == EPERM) return StagehandString(IDS_STAGEHAND_FILE_DENIED);
  return StagehandString(IDS_STAGEHAND_FILE_UNOPENED);
}
