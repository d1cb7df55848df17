// The probe database (".pdb") and fixture setting (".dfs") files: each is the object's archive
// record alone. Readers name a loaded object after the file; failures are shown to the user.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class IFixtureSetting;
class IProbeDB;

/// Reads the file into the database and names it after the file's title without ".pdb" (any
/// case). Shows "Fail to load setting!" with the place of the fault and answers FALSE when the
/// file cannot be opened or read.
BOOL ReadProbeDBFile(const CString& sPath, IProbeDB* pDB);
/// Replaces the file with the database's record; shows "Fail to save current setting!" and
/// keeps the old file when it cannot be written.
BOOL WriteProbeDBFile(const CString& sPath, IProbeDB* pDB);
/// The same for a fixture setting and ".dfs".
BOOL ReadFixtureFile(const CString& sPath, IFixtureSetting* pSetting);
BOOL WriteFixtureFile(const CString& sPath, IFixtureSetting* pSetting);
/// The file's name without its folder and without a trailing ".<extension>" in any case.
CString FileTitleWithout(const CString& sPath, const char* pszExtension);
/// The folder of the system default settings: the program's folder followed by "Setting".
CString SystemSettingFolder();
