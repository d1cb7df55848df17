// The component display toggles "D_ShowPart", "D_ShowPartFoot" and "D_ShowPartName", which flip
// their flag of the view's drawing engine; "DeleteAllParts", which deletes every component in one
// undo step and offers to empty the outline table; "ScanEdge", which finds the nets between the
// components of typed scan links; and "SensorSetting", which puts the fixture's sensors in order.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Collections.h>

#include "DecalworkExport.h"

class DECALWORK_API CFunctionD_ShowPart : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
};

class DECALWORK_API CFunctionD_ShowPartFoot : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
};

class DECALWORK_API CFunctionD_ShowPartName : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
};

class DECALWORK_API CFunction_DeleteAllParts : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

class DECALWORK_API CFunction_ScanEdge : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// The links of the last use that ended with OK: component names, "*" between links.
  CStringArray m_tokens;
};

class DECALWORK_API CFunction_SensorSetting : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

extern "C" {
/// New modules (count 1).
DECALWORK_API IFunctionModule* CreateFunctionD_ShowPart();
DECALWORK_API IFunctionModule* CreateFunctionD_ShowPartFoot();
DECALWORK_API IFunctionModule* CreateFunctionD_ShowPartName();
DECALWORK_API IFunctionModule* CreateFunction_DeleteAllParts();
DECALWORK_API IFunctionModule* CreateFunction_ScanEdge();
DECALWORK_API IFunctionModule* CreateFunction_SensorSetting();
}
