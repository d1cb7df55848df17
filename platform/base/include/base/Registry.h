// The Win32 registry calls, on one file store in the Windows .reg text form.
//
// The store is a single text file ("Windows Registry Editor Version 5.00", [HKEY_...\...]
// sections, "name"="text", "name"=dword:0000000a, "name"=hex:.., @ for a key's default value)
// at $VEXA_REGISTRY when set, else $XDG_CONFIG_HOME/vexa/registry.reg (~/.config/vexa/...).
// HKEY_CLASSES_ROOT, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE are hives of that one file.
//
// Every change re-reads the file under a lock, applies the one change and replaces the file
// through a temporary file and a rename, so concurrent programs lose no change and a crash never
// leaves a half-written file. The lock is waited for a short time only (CFileLock); a change
// that cannot have it, or cannot replace the file, is kept in memory (reads see it) and written
// as soon as the lock can be had (tried again in the background, never waited for), with the
// next change that can be, at RegFlushKey, or when the program ends, where what still cannot be
// written is said on stderr with the file's name: the call returns
// ERROR_SHARING_VIOLATION (another program holds the lock) or ERROR_CANTWRITE, and
// RegGetStoreProblem says why. Reads see other programs' changes. Key and value names compare
// case-insensitively (A-Z) and keep their spelling; text is UTF-8 bytes.
//
// Values keep their Win32 type and bytes, with one rule for REG_SZ: the store keeps the text up
// to its first NUL, and a query returns that text followed by one NUL, whatever count was set.
// A malformed line of the file is reported on stderr (once, with file and line) and skipped.
// Only a name that stands for nothing is an empty store. A file that cannot be read (a folder, a
// FIFO, no permission, a read error) or does not begin with the header line is never replaced:
// reading it fails with ERROR_CANTREAD, or reads what parses when it lacks the header, and a
// change fails (ERROR_CANTREAD, ERROR_BADDB), said once on stderr with the file's name.
#pragma once

#include <base/String.h>
#include <base/WinError.h>
#include <base/WinTypes.h>

#include "platform_baseExport.h"

struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003F

// All keys are kept in the file; a volatile key is stored like any other.
#define REG_OPTION_NON_VOLATILE 0x0
#define REG_OPTION_VOLATILE 0x1

#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

// Opens `subKey` below `key`, creating it and any missing key on the way. `disposition` tells
// REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. Class, options and security are ignored.
PLATFORM_BASE_API LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass,
                                      DWORD options, REGSAM desired,
                                      LPSECURITY_ATTRIBUTES security, PHKEY result,
                                      LPDWORD disposition);
// RegCreateKeyEx with full access.
PLATFORM_BASE_API LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result);
// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist. Nothing is created.
PLATFORM_BASE_API LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired,
                                    PHKEY result);
// RegOpenKeyEx with full access.
PLATFORM_BASE_API LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result);
PLATFORM_BASE_API LONG RegCloseKey(HKEY key);
// Writes the changes the store keeps in memory, waiting for its lock as a change does;
// ERROR_SUCCESS once none is left (the handle checked first).
PLATFORM_BASE_API LONG RegFlushKey(HKEY key);
// What a program's normal end does with the changes the store still keeps, for a program that
// ends without it (std::_Exit): written with a last try, and what still cannot be written said on
// stderr with the file's name. A change made after it is kept in memory only.
PLATFORM_BASE_API void RegWriteKeptAtEnd();
// The file the store keeps the keys in, as a message names it.
PLATFORM_BASE_API CString RegStoreFilePath();

// Why the store's last change was not written: the file or folder that refused it, and how.
class PLATFORM_BASE_API CRegStoreProblem {
public:
  BOOL IsEmpty() const { return m_nError == 0; }

  CString m_sStore;   ///< the store's file
  CString m_sFile;    ///< the file or folder that is wrong: the lock file, its folder, the store
  int m_nError = 0;   ///< errno: EWOULDBLOCK when another program held the lock all the wait
  CString m_sHolder;  ///< that program, "<name> (process <id>)", where the system tells
  BOOL m_bKept = FALSE;  ///< the change is kept in memory, written at the next chance
};
// What kept the store's last change from being written; empty when it was written.
PLATFORM_BASE_API CRegStoreProblem RegGetStoreProblem();

// Holds the store for the calling thread while it lives: the registry reads and changes it makes
// meanwhile see the file as it is on disk and form one change that no other program's comes
// between (another program's change waits, as do other threads of this one). Holds nest. Where
// the store's lock cannot be had, the changes made meanwhile are kept in memory, as above.
class PLATFORM_BASE_API CRegistryHold {
public:
  CRegistryHold();
  ~CRegistryHold();
  CRegistryHold(const CRegistryHold&) = delete;
  CRegistryHold& operator=(const CRegistryHold&) = delete;
};

// Sets a value (null or "" name: the key's default value). Needs KEY_SET_VALUE.
PLATFORM_BASE_API LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type,
                                     const BYTE* data, DWORD dataSize);
// Reads a value's type and bytes. With `data` null, *dataSize receives the size; with a buffer
// too small, ERROR_MORE_DATA and the size needed. Needs KEY_QUERY_VALUE.
PLATFORM_BASE_API LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved,
                                       LPDWORD type, LPBYTE data, LPDWORD dataSize);
PLATFORM_BASE_API LONG RegDeleteValue(HKEY key, LPCSTR valueName);
// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED when it has some, as on Windows).
PLATFORM_BASE_API LONG RegDeleteKey(HKEY key, LPCSTR subKey);

// Sub-keys enumerate in name order (case-insensitive), values in the order they were created.
// `nameSize` is the buffer size in bytes with the terminator; on success, the name's length.
PLATFORM_BASE_API LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize,
                                    LPDWORD reserved, LPSTR keyClass, LPDWORD classSize,
                                    PFILETIME lastWriteTime);
PLATFORM_BASE_API LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize,
                                    LPDWORD reserved, LPDWORD type, LPBYTE data,
                                    LPDWORD dataSize);
// Counts and longest lengths of a key's sub-keys and values; class, security and time are
// reported empty.
PLATFORM_BASE_API LONG RegQueryInfoKey(HKEY key, LPSTR keyClass, LPDWORD classSize,
                                       LPDWORD reserved, LPDWORD subKeys,
                                       LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                                       LPDWORD values, LPDWORD maxValueNameLength,
                                       LPDWORD maxValueLength, LPDWORD securityDescriptorSize,
                                       PFILETIME lastWriteTime);
