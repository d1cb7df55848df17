// Settings kept in the settings store when they are made, only those changed, and the loss of a
// change told once, naming what refused it.
#include <base/FileLock.h>
#include <base/LoadError.h>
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
#include <vector>

#include <sys/stat.h>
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

std::vector<CString>& WaitingBoxes() {
  static std::vector<CString> s_waiting;
  return s_waiting;
}

bool& BoxesHeld() {
  static bool s_bHeld = false;
  return s_bHeld;
}

// Shows a box of lost settings now, or when the boxes are let go.
void Tell(const CString& sText) {
  if (BoxesHeld()) {
    WaitingBoxes().push_back(sText);
    return;
  }
  AfxMessageBox(sText, MB_OK | MB_ICONEXCLAMATION);
}

// The holder as the box names it: its process name is whatever that program chose, so it is
// quoted as standard error quotes it, a control character written as its code.
CString HolderName(const CString& sHolder) {
  return sHolder.IsEmpty() ? StagehandString(IDS_STAGEHAND_HOLDER_UNKNOWN) : CLoadError::Visible(sHolder);
}

}  // namespace

void CKeptValues::Note(const CString& sKeyPath, const VALUES& values) {
  m_sKeyPath = sKeyPath;
  m_entries.clear();
  for (const auto& [sName, nValue] : values) m_entries[sName] = ENTRY{nValue, KeyValueNow(sKeyPath, sName)};
}

BOOL CKeptValues::Keep(const VALUES& values, BOOL bLeaving) {
  // Told once the store is no longer held: no other program waits while the user reads.
  const BOOL bKept = StoreChanged(values, bLeaving);
  if (!bKept) TellSettingsUnsaved();
  return bKept;
}

BOOL CKeptValues::StoreChanged(const VALUES& values, BOOL bLeaving) {
  // One hold: a value is looked at and written with no other program's change between.
  const CRegistryHold hold;
  BOOL bKept = TRUE;
  for (const auto& [sName, nValue] : values) {
    ENTRY& entry = m_entries[sName];
    if (nValue != entry.nKept) {
      // Tried once: a value the store does not take now it keeps, and writes at the next chance.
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
  const CRegStoreProblem problem = RegGetStoreProblem();
  CString sText;
  if (problem.m_sStore == sFile && problem.m_nError == EWOULDBLOCK) {
    sText.Format(StagehandString(IDS_STAGEHAND_STORE_HELD), sFile.GetString(), problem.m_sFile.GetString(),
                 HolderName(problem.m_sHolder).GetString());
  } else if (problem.m_sStore == sFile && problem.m_bKept) {
    sText.Format(StagehandString(IDS_STAGEHAND_STORE_KEPT), sFile.GetString(), problem.m_sFile.GetString(),
                 WriteProblem(problem.m_sFile, problem.m_nError).GetString());
  } else {
    const CString sWhy = FileReadProblem(sFile);
    if (sWhy.IsEmpty())
      sText.Format(StagehandString(IDS_STAGEHAND_STORE_UNSAVED), sFile.GetString());
    else
      sText.Format(StagehandString(IDS_STAGEHAND_STORE_UNSAVED_WHY), sFile.GetString(), sWhy.GetString());
  }
  Tell(sText);
}

void TellDrawSettingsUnsaved(const CString& sFile) {
  static std::set<std::string> s_told;
  if (!s_told.insert(sFile.GetString()).second) return;
  // The lock tried again, without waiting, says what kept the settings out.
  const CFileLock lock = CFileLock::ForSave(sFile, 0);
  CString sText;
  if (lock.GetError() == EWOULDBLOCK)
    sText.Format(StagehandString(IDS_STAGEHAND_SETTINGS_HELD), sFile.GetString(), lock.GetLockFile().GetString(),
                 HolderName(lock.GetHolder()).GetString());
  else if (!lock.IsHeld())
    sText.Format(StagehandString(IDS_STAGEHAND_SETTINGS_UNSAVED_WHY), sFile.GetString(),
                 lock.GetRefusingFile().GetString(), WriteProblem(lock.GetRefusingFile(), lock.GetError()).GetString());
  else
    sText.Format(StagehandString(IDS_STAGEHAND_SETTINGS_UNSAVED), sFile.GetString());
  Tell(sText);
}

void WriteKeptSettingsAtEnd() {
  if (RegFlushKey(HKEY_CURRENT_USER) == ERROR_SUCCESS) return;
  const CString sFile = RegStoreFilePath();
  const CRegStoreProblem problem = RegGetStoreProblem();
  CString sText;
  if (problem.m_sStore == sFile && problem.m_nError == EWOULDBLOCK) {
    sText.Format(StagehandString(IDS_STAGEHAND_STORE_LOST), sFile.GetString(), problem.m_sFile.GetString(),
                 HolderName(problem.m_sHolder).GetString());
  } else {
    const CString sRefusing = problem.m_sStore == sFile && !problem.m_sFile.IsEmpty() ? problem.m_sFile : sFile;
    sText.Format(StagehandString(IDS_STAGEHAND_STORE_LOST_WHY), sFile.GetString(), sRefusing.GetString(),
                 WriteProblem(sRefusing, problem.m_nError).GetString());
  }
  Tell(sText);
}

void TellDrawSettingsLost(const CString& sFile) {
  static std::set<std::string> s_told;
  if (!s_told.insert(sFile.GetString()).second) return;
  const CFileLock lock = CFileLock::ForSave(sFile, 0);
  CString sText;
  if (lock.GetError() == EWOULDBLOCK) {
    sText.Format(StagehandString(IDS_STAGEHAND_SETTINGS_LOST), sFile.GetString(), lock.GetLockFile().GetString(),
                 HolderName(lock.GetHolder()).GetString());
  } else {
    const CString sRefusing = lock.IsHeld() ? sFile : lock.GetRefusingFile();
    sText.Format(StagehandString(IDS_STAGEHAND_SETTINGS_LOST_WHY), sFile.GetString(), sRefusing.GetString(),
                 WriteProblem(sRefusing, lock.GetError()).GetString());
  }
  Tell(sText);
}

void HoldSettingsBoxes(BOOL bHold) {
  BoxesHeld() = bHold != FALSE;
  if (bHold) return;
  std::vector<CString> waiting;
  waiting.swap(WaitingBoxes());
  for (const CString& sText : waiting) AfxMessageBox(sText, MB_OK | MB_ICONEXCLAMATION);
}

CString WriteProblem(const CString& sFile, int nErrno) {
  struct stat st = {};
  const bool bThere = ::lstat(sFile, &st) == 0;
  switch (nErrno) {
    case EISDIR: return StagehandString(IDS_STAGEHAND_WHY_FOLDER);
    case ELOOP: return StagehandString(IDS_STAGEHAND_WHY_LINK);
    case ENXIO: return StagehandString(IDS_STAGEHAND_FILE_NOT_REGULAR);
    case EROFS: return StagehandString(IDS_STAGEHAND_WHY_READ_ONLY);
    case ENOENT: return StagehandString(IDS_STAGEHAND_WHY_MISSING);
    case EACCES:
    case EPERM:
      // A lock file refused: another user's, in a folder others may write to.
      if (bThere && !S_ISDIR(st.st_mode) && st.st_uid != ::geteuid())
        return StagehandString(IDS_STAGEHAND_WHY_NOT_TRUSTED);
      return StagehandString(IDS_STAGEHAND_WHY_NO_WRITE);
    default: return StagehandString(IDS_STAGEHAND_WHY_UNWRITTEN);
  }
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
