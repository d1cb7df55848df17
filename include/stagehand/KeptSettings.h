// CKeptValues: settings kept in the settings store when they are made. It holds each value as
// the store gave it and as it was last kept, so that only the values changed here are written:
// programs sharing one store keep each other's changes. A change the store cannot keep is told
// to the user once a session (TellSettingsUnsaved), in the user's language.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "StagehandExport.h"

class STAGEHAND_API CKeptValues {
public:
  using VALUES = std::vector<std::pair<CString, DWORD>>;

  /// Notes the values in force now, as read from the key sKeyPath (or left at their defaults),
  /// and what the store holds for each of them.
  void Note(const CString& sKeyPath, const VALUES& values);
  /// Stores each value changed since it was noted or kept, and a value the store held unusable
  /// when noted (put back at its default) while the store still holds it. With bLeaving also
  /// each value the store lacked when noted, while it still lacks it. Returns FALSE, once the
  /// loss of a change is told, when the store does not take a changed value; such a value is not
  /// tried again until it changes again.
  BOOL Keep(const VALUES& values, BOOL bLeaving = FALSE);

private:
  struct ENTRY {
    DWORD nKept = 0;              ///< the value noted or last kept
    std::optional<DWORD> stored;  ///< what the store held for it when it was read or written
  };
  /// Stores the values changed, under one hold of the store; FALSE when one was not written.
  BOOL StoreChanged(const VALUES& values, BOOL bLeaving);
  BOOL Store(const CString& sName, DWORD nValue);
  BOOL StillStored(const CString& sName, const std::optional<DWORD>& stored);

  CString m_sKeyPath;
  std::map<CString, ENTRY> m_entries;
};

/// Says once a session that the settings store cannot keep a setting changed now, naming the
/// store's file and what refused the change (the store, its lock file, its folder, or the
/// program holding its lock) and why, and whether the change is kept to be written later.
STAGEHAND_API void TellSettingsUnsaved();
/// Says once a session for each file that the view settings could not be saved in sFile, naming
/// what refused them (the file's lock file, its folder, or the program holding the lock) and why.
STAGEHAND_API void TellDrawSettingsUnsaved(const CString& sFile);
/// At the program's end: writes what the settings store still keeps, waiting a last, bounded time
/// for its lock, and says what could not be written and is lost, naming the store's file and what
/// refused it (the program holding its lock, or the file or folder and why).
STAGEHAND_API void WriteKeptSettingsAtEnd();
/// Says once a session for each file that the view settings changed could not be saved in sFile
/// before the view closed and are lost, naming what refused them and why.
STAGEHAND_API void TellDrawSettingsLost(const CString& sFile);
/// While held, the boxes of the calls above wait, and they are shown, in the order told,
/// when the hold is let go: a program holds them until its main window is shown, so that they
/// come over it rather than on an empty screen.
STAGEHAND_API void HoldSettingsBoxes(BOOL bHold);
/// Why sFile (a file or a folder) refused a change with the error nErrno, in the user's language.
STAGEHAND_API CString WriteProblem(const CString& sFile, int nErrno);
/// Why a file cannot be opened for reading, in the user's language; empty when it can be, or
/// when nothing is there.
STAGEHAND_API CString FileReadProblem(const CString& sFile);
