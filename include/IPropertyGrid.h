// IPropertyGrid: the host's property pane as the libraries see it. It shows one object through
// the property protocol alone and applies the rows the user edits.
#pragma once

class IPropertyObj;
class IPropertyObjView;

class IPropertyGrid {
public:
  /// Shows pObject, with pExtra's rows first as read-only information; pView is told before and
  /// after every applied edit. Three nulls empty the pane. The pane takes a reference on the
  /// object and takes over the caller's references on the view and the extra object.
  virtual void SetFocusObject(IPropertyObj* pObject, IPropertyObjView* pView, IPropertyObj* pExtra) = 0;

protected:
  virtual ~IPropertyGrid() = default;
};
