// CFunctionModuleBase: the default command module. Plain commands, display toggles, the worker
// base and the interactive tool base derive from it and override what they do; every default
// does nothing and reports "not handled".
#pragma once

#include <IFunctionModule.h>
#include <common/QvUnknown.h>

class CFunctionModuleBase : public IQvUnknownImpl<IFunctionModule> {
public:
  UINT GetInterfaceVersion() override { return 2; }
  UINT GetID() override { return m_nID; }
  void SetID(UINT nID) override { m_nID = nID; }
  bool IsEditFunction() override { return false; }
  void OnCommand(IFunctionModuleInfo*) override {}
  void OnUpdateCommand(IFunctionModuleInfo*, CCmdUI*) override {}
  void OnLButtonDown(IFunctionModuleInfo*, CDC*, CPoint, bool) override {}
  int OnRButtonDown(IFunctionModuleInfo*, CDC*, CPoint) override { return 0; }
  void OnMouseMove(IFunctionModuleInfo*, CDC*, CPoint) override {}
  void OnExitEdit(IFunctionModuleInfo*, CDC*) override {}
  void OnDraw(IFunctionModuleInfo*, CDC*) override {}
  int OnChar(IFunctionModuleInfo*, CDC*, UINT) override { return 0; }
  int IsDoing(CString&) override { return 0; }
  HICON GetHcursor() override { return nullptr; }
  int GetCommandStr(CString&) override { return 0; }

protected:
  UINT m_nID = 0;
};
