// IReg: the typed settings storage of every window, pane and command, in keys below
// HKEY_CURRENT_USER\Software. Loads change the caller's variable only when the value exists
// with the expected type, so defaults set before the load stay in force otherwise.
#pragma once

#include <base/Collections.h>
#include <base/Registry.h>
#include <base/String.h>

#include "CorekitExport.h"

class COREKIT_API IReg {
public:
  /// HKEY_CURRENT_USER\Software\<path>, created when missing and opened for writing; null on
  /// failure. The caller closes it.
  static HKEY GetRegStoreKey(const char* sPath);
  /// HKEY_CURRENT_USER\Software\<path> opened for reading; null when it does not exist. Nothing
  /// is created. The caller closes it.
  static HKEY GetRegLoadKey(const char* sPath);

  /// Integer kinds: the value must be a REG_DWORD.
  static BOOL RegLoadDWord(HKEY hKey, const char* sName, DWORD& nValue);
  static BOOL RegLoadInt(HKEY hKey, const char* sName, int& nValue);
  static BOOL RegLoadUInt(HKEY hKey, const char* sName, UINT& nValue);
  static BOOL RegLoadLong(HKEY hKey, const char* sName, LONG& nValue);
  /// A double stored as a REG_DWORD holding value x scale.
  static BOOL RegLoadDouble(HKEY hKey, const char* sName, double& fValue, LONG nScale);
  /// A REG_SZ of at most 259 characters (longer values are cut there).
  static BOOL RegLoadRegSz(HKEY hKey, const char* sName, CString& sValue);
  /// Appends the elements "<name>_i0", "<name>_i1"... of the count "<name>_count"; FALSE when
  /// the count or an element is missing (the elements read before stay appended).
  static BOOL RegLoadIntArray(HKEY hKey, const char* sName, CArray<int, int>& values);

  /// Every integer kind is stored as a REG_DWORD.
  static void RegStoreDWord(HKEY hKey, const char* sName, DWORD nValue);
  /// Stores IMath::Long(value x scale) as a REG_DWORD.
  static void RegStoreDouble(HKEY hKey, const char* sName, double fValue, LONG nScale);
  static void RegStoreRegSz(HKEY hKey, const char* sName, const CString& sValue);
  static void RegStoreIntArray(HKEY hKey, const char* sName, const CArray<int, int>& values);

  /// Deletes the direct sub-keys of HKEY_CURRENT_USER\Software\<path>; the key and its values
  /// stay. 1 when every deletion succeeded, else 0.
  static int RegDeleteKeyTree(const char* sPath);
};
