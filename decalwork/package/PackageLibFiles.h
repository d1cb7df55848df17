// The package library files of the package database: a file of the user's choice and the
// system default "PackageLIB.pkg" in the setting folder, read into and written from a library
// object in one step each.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class IPackageLib;

/// The library file's name for a path: its title without a final ".pkg" in any case.
CString PackageLibTitle(const CString& sPath);
/// The program's setting folder, where the system default library lives.
CString PackageSettingFolder();
/// Reads the file into the library and names it after the file; shows "Fail to load setting!"
/// with where the read stopped and answers FALSE when the file cannot be opened or is no
/// complete library. The caller's library is then to be discarded.
BOOL ReadPackageLibFile(const CString& sPath, IPackageLib* pLib);
/// Writes the library as the file, replacing an old one only once the new one is complete;
/// shows "Fail to save current setting!" and answers FALSE when that fails.
BOOL WritePackageLibFile(const CString& sPath, IPackageLib* pLib);
