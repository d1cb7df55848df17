// IPackageLib: an ordered, named list of packages, kept in library files that begin with the
// tag "Vexa-ICT Package LIB"; the system default is "Setting/PackageLIB.pkg".
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CArchive;
class IPackage;

class IPackageLib {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Appends, taking over the caller's reference; returns the index.
  virtual int AddPackage(IPackage* pPackage) = 0;
  /// An index out of range is ignored.
  virtual void RemovePackage(int i) = 0;
  /// Releases every package; the name stays.
  virtual void RemoveAll() = 0;
  virtual int GetPackageCount() = 0;
  /// No reference added; i must be valid.
  virtual IPackage* GetPackage(int i) = 0;
  virtual BOOL Serialize(CArchive& ar) = 0;
  /// Replaces the contents by copies of the source's packages; returns the count.
  virtual int CopyFrom(IPackageLib* pSource) = 0;
  /// Loads the system default file; FALSE when it cannot be opened or the archive breaks.
  virtual BOOL LoadDefault() = 0;
  virtual void SetName(const char* sName) = 0;
  virtual CString* GetName(CString* pName) = 0;

  virtual ~IPackageLib() = default;
};
