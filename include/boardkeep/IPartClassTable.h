// IPartClassTable: the part class table: which class of component (resistor, capacitor, test
// point ...) a component belongs to, recognised by the letters its name begins with, with a
// default value, tolerances and a type text per class. A class number is an index into the
// table; the numbers 0 to 30 have built-in names.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

class CArchive;

/// One class of the table.
struct PART_CLASS {
  /// Letter prefixes of the component names of the class ("Name header").
  CStringArray asPrefixes;
  CString sValue;
  CString sTolPlus;
  CString sTolMinus;
  CString sType;
};

/// Built-in class numbers that other parts of the system test for.
enum PART_CLASS_NUMBER { PART_CLASS_TEST_POINT = 18, PART_CLASS_UNKNOWN = 30, PART_CLASS_BUILTIN_COUNT = 31 };

class IPartClassTable {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Reads the setting file "Setting/PartClass" of the program folder; FALSE (and the table
  /// unchanged) when it is missing or damaged.
  virtual BOOL Load() = 0;
  /// Writes the setting file.
  virtual BOOL Save() = 0;
  virtual BOOL Serialize(CArchive& ar) = 0;
  /// The class at i; null outside the table. The table keeps ownership.
  virtual PART_CLASS* GetClass(int i) = 0;
  /// Copies src into the class at i, growing the table to i+1 when needed.
  virtual void SetClass(int i, const PART_CLASS* pSource) = 0;
  /// The fixed name of class nClass when bFixed, else its display name; "" outside 0-30.
  virtual CString* GetDefaultClassName(CString* pName, int nClass, BOOL bFixed) = 0;
  /// The class whose prefix matches the name (longest prefix wins); -1 when none.
  virtual int FindClass(const CString& sName) = 0;
  /// Kind number of a class number; 30 outside 0-30.
  virtual int ClassToKind(int nClass) = 0;
  /// Class number of a kind number; 30 outside 0-30.
  virtual int KindToClass(int nKind) = 0;
  /// The matching prefix, or the name's own letter prefix when no class matches.
  virtual CString* MatchClass(CString* pPrefix, const CString& sName) = 0;

  virtual ~IPartClassTable() = default;
};
