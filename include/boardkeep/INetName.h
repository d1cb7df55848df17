// INetName: the net-name map that test layers share: upper-case net names numbered from 0, with
// the generated names "NC_%d" for nets that have none. Test pads and test feet name their nets
// through it; the layer list stores each map once.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CArchive;

class INetName {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Enters the upper-cased name in the lookup and returns its index (the existing one when
  /// it is already there). The names array is not changed.
  virtual int Add(LPCSTR lpszName) = 0;
  /// Enters "NC_<n>" with n the lookup's size and returns n. The names array is not changed.
  virtual int AddGenerated() = 0;
  /// Refills the names array from the lookup, each name at its index.
  virtual void RebuildNames() = 0;
  /// The name at nIndex of the names array; "" outside it.
  virtual CString GetName(int nIndex) = 0;
  /// The first index of the names array holding the upper-cased name exactly; -1 when none.
  virtual int Find(LPCSTR lpszName) = 0;
  /// Puts the name at nIndex (0 or more) of the names array, growing it; the lookup stays.
  virtual void SetName(int nIndex, LPCSTR lpszName) = 0;
  /// Size of the names array.
  virtual int GetSize() = 0;
  /// Stores or loads the version word and the names array (the lookup is not stored). FALSE
  /// for a newer version or a damaged record.
  virtual BOOL Serialize(CArchive& ar) = 0;

  virtual ~INetName() = default;
};
