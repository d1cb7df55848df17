// IFunctionModule: one command or interactive tool as a host window sees it. The host obtains
// it by name and command id, forwards commands, update requests, mouse, keys, cursor requests
// and painting to it, and releases it when the window goes. Every host and every command
// library relies on the order of the operations.
#pragma once

#include <base/Geometry.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <gdi/GdiTypes.h>

class CCmdUI;
class CDC;
class IFunctionModuleInfo;

class IFunctionModule {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// The version of this contract: always 2.
  virtual UINT GetInterfaceVersion() = 0;
  /// The command id the module factory stamped.
  virtual UINT GetID() = 0;
  virtual void SetID(UINT nID) = 0;
  /// true for an exclusive interactive tool, false for a command that only runs OnCommand.
  virtual bool IsEditFunction() = 0;
  virtual void OnCommand(IFunctionModuleInfo* pInfo) = 0;
  virtual void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) = 0;
  /// pt is in device pixels.
  virtual void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) = 0;
  /// Non-zero when handled; 0 lets the view show its context menu.
  virtual int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) = 0;
  virtual void OnMouseMove(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) = 0;
  virtual void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) = 0;
  virtual void OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) = 0;
  /// Non-zero when the key was used; 0 lets the view use it for zoom and pan.
  virtual int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) = 0;
  /// Non-zero while busy, with sDescription naming the work; 0 leaves the string untouched.
  virtual int IsDoing(CString& sDescription) = 0;
  /// The tool's cursor; NULL keeps the view's own.
  virtual HICON GetHcursor() = 0;
  /// Non-zero with the prompt written to sText; 0 leaves the string untouched.
  virtual int GetCommandStr(CString& sText) = 0;

  virtual ~IFunctionModule() = default;
};
