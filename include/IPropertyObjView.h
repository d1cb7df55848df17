// IPropertyObjView: what the property pane tells around each edit it applies to an object, so
// that the object's owner can redraw or record the change.
#pragma once

#include <base/WinTypes.h>

class IPropertyObjView {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Before a value is applied.
  virtual void OnPropertyChanging() = 0;
  /// After a value was applied successfully.
  virtual void OnPropertyChanged() = 0;

  virtual ~IPropertyObjView() = default;
};
