// IUndo: one undoable user action, made by an editing command and handed to the current undo
// window, which owns it from then on.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class IFunctionModuleInfo;

class IUndo {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  virtual void Undo(IFunctionModuleInfo* pInfo) = 0;
  virtual void Redo(IFunctionModuleInfo* pInfo) = 0;
  /// The text the undo lists show.
  virtual void GetDescription(CString& sText) = 0;

  virtual ~IUndo() = default;
};
