// Paths and the Win32 file-system calls the system's code uses.
//
// Paths use '/'. Paths arrive with '\' separators from stored documents, settings and typed
// fields; vx::NormalizePath converts them, and every file-system entry point of platform_base
// (CFile::Open, CFileFind::FindFile, the calls below) passes its names through it, so a Windows
// path like "Setting\Pad.dat" works unchanged.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <string>

#include "platform_baseExport.h"

#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(0xFFFFFFFF))
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080

namespace vx {

// `path` with every '\' turned into '/'. Nothing else changes.
PLATFORM_BASE_API CString NormalizePath(LPCTSTR path);

// The folder of the running executable (from /proc/self/exe), ending with '/'.
PLATFORM_BASE_API CString GetProgramFolder();

// A descriptor open for reading (close-on-exec) on the regular file `path` names, also through a
// symbolic link; -1 with nErrno set else. The one open of every input file: what the name stands
// for is looked at without being opened, so a folder (EISDIR), FIFO or device (ENXIO) is refused
// with nothing waiting for a writer and no device opened, and the file opened is the one looked
// at even when the name is changed meanwhile. Where /proc cannot be used the name is opened once
// more, non-blocking, and refused unless it opens the file looked at (ESTALE when the name stands
// for another file by then), before a byte is read.
PLATFORM_BASE_API int OpenRegularForReading(LPCTSTR path, int& nErrno);
// The bytes of the regular file `path` names, opened by OpenRegularForReading; false with nErrno
// set when it is not opened or not read to its end.
PLATFORM_BASE_API bool ReadRegularFile(LPCTSTR path, std::string& bytes, int& nErrno);

}  // namespace vx

// Writes the running executable's path into `lpFilename` (cut to nSize - 1 bytes and NUL
// terminated) and returns the length written, 0 on failure. Every module of the system lives
// in the program folder, so any `hModule` gives the executable's path.
PLATFORM_BASE_API DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize);

// One folder level; FALSE when it exists already or its parent is missing.
PLATFORM_BASE_API BOOL CreateDirectory(LPCTSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes = nullptr);
// Removes an empty folder.
PLATFORM_BASE_API BOOL RemoveDirectory(LPCTSTR lpPathName);
// Removes a file (never a folder).
PLATFORM_BASE_API BOOL DeleteFile(LPCTSTR lpFileName);
// Copies a file; with bFailIfExists an existing target is kept and the call fails.
PLATFORM_BASE_API BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists);
// Moves or renames a file or folder; fails when the target exists. A file is copied across
// file systems.
PLATFORM_BASE_API BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName);
// FILE_ATTRIBUTE_* flags of a file or folder, INVALID_FILE_ATTRIBUTES when it does not exist.
PLATFORM_BASE_API DWORD GetFileAttributes(LPCTSTR lpFileName);
PLATFORM_BASE_API BOOL PathFileExists(LPCTSTR pszPath);
