// IObjExtraInfo: a property object of one read-only group of text rows that a command fills,
// shown by the query tool in the property pane.
#pragma once

#include <base/String.h>
#include <boardkeep/IPropertyObj.h>

class IObjExtraInfo : public IPropertyObj {
public:
  /// Replaces the group caption.
  virtual void SetCaption(const CString& sCaption) = 0;
  /// Appends a row: caption, description (the row's key) and value.
  virtual void AddInfo(const CString& sCaption, const CString& sDescription, const CString& sValue) = 0;
};
