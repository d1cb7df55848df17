// IVersion: the version object every library exports through its version class's static
// CreateVersion: two version numbers and the library's file name. Reference counted; the caller
// releases it.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class IVersion {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// The library's version.
  virtual UINT GetVersion() = 0;
  /// The oldest version the library stays compatible with.
  virtual UINT GetCompatibleVersion() = 0;
  /// The library's file name.
  virtual CString GetName() = 0;

  virtual ~IVersion() = default;
};
