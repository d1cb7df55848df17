// COptionValues: the options a command module keeps in the settings store, in the key
// HKEY_CURRENT_USER\Software\<path>, gathered as the store keeps them. A module gathers them once
// its options are read at its start, and again when the user confirms them and at its end, and
// stores only the values that changed between: read, merged and written under the store's hold,
// so that programs sharing the store keep each other's changes and a run that changed nothing
// writes nothing.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

#include "CorekitExport.h"

class COREKIT_API COptionValues {
public:
  COptionValues() = default;
  /// Values of the key HKEY_CURRENT_USER\Software\<sPath>.
  explicit COptionValues(const CString& sPath);

  /// Every integer kind, as a REG_DWORD (as IReg::RegStoreDWord stores it).
  void DWord(const char* sName, DWORD nValue);
  /// IMath::Long(value x scale) as a REG_DWORD (as IReg::RegStoreDouble).
  void Double(const char* sName, double fValue, LONG nScale);
  /// A REG_SZ (as IReg::RegStoreRegSz).
  void Text(const char* sName, const CString& sValue);
  /// "<name>_count" and the elements "<name>_i0"... (as IReg::RegStoreIntArray).
  void IntArray(const char* sName, const CArray<int, int>& values);

  /// Stores, under the store's hold, each value that differs from the one `start` gathered for
  /// it (or that `start` lacks); the store's other values, other programs' changes among them,
  /// stay. Nothing is written when nothing changed. FALSE, once the loss is told (see
  /// SetLossTeller), when the store did not keep a changed value.
  BOOL StoreChanged(const COptionValues& start) const;
  /// Stores the values changed since `start` as StoreChanged does and, once the store has them,
  /// makes these values `start`: a command stores its options when the user confirms them, so
  /// that they are kept however the program ends, and its end stores only what changed after.
  BOOL StoreConfirmed(COptionValues& start) const;

  /// Sets what tells the user that the settings store did not keep a changed option; it tells
  /// once a session, as the frame's settings do. Until one is set, only the store's own word on
  /// standard error says it.
  static void SetLossTeller(void (*pTell)());

private:
  struct VALUE {
    CString sName;
    DWORD nType = 0;
    std::vector<BYTE> data;
    bool operator==(const VALUE&) const = default;
  };
  void Add(const char* sName, DWORD nType, const void* pData, size_t nSize);
  const VALUE* Find(const CString& sName) const;

  CString m_sPath;
  std::vector<VALUE> m_values;
};
