// IPropertyObj: the property protocol of every layer, feature and ICT object. The property pane
// shows an object as titled groups of rows and hands an edited row back, knowing nothing else
// of the object's class.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

/// One titled group of rows.
struct PROP_GROUP {
  int nRowCount = 0;
  BOOL bShown = FALSE;
  CString sCaption;
};

/// Row kinds: which value field a row uses.
enum PROP_KIND { PROP_KIND_BOOL = 0, PROP_KIND_INT = 1, PROP_KIND_TEXT = 2, PROP_KIND_COLOR = 3, PROP_KIND_LIST = 5 };

/// Row flags (low byte of the flag word).
enum PROP_FLAG : UINT {
  PROP_FLAG_READONLY = 0x01,
  PROP_FLAG_X = 0x02,
  PROP_FLAG_Y = 0x04,
  PROP_FLAG_LENGTH = 0x08
};

/// One row: filled by the object, handed back with an edited value.
struct PROP_ROW {
  UINT nFlags = 0;
  CString sCaption;
  CString sKey;
  int nKind = -1;
  BOOL bValue = FALSE;
  int nValue = 0;
  CString sValue;
  COLORREF crValue = 0;
  CStringArray asOptions;
};

class IPropertyObj {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Number of property groups; a constant per class.
  virtual int GetPropGroupCount() = 0;
  /// Fills the caption and row count of a group; nothing for a group the class does not have.
  virtual void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) = 0;
  /// Fills one row; nothing for a row the group does not have.
  virtual void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) = 0;
  /// Applies an edited row; FALSE when the object refuses it (it then stays as it was).
  virtual BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) = 0;
  /// Writes the class's type name into *pName and returns pName.
  virtual CString* GetTypeName(CString* pName) = 0;

  virtual ~IPropertyObj() = default;
};
