// The component class commands: "PartClassExport" writes the job's device library,
// "PartClassImport" reads one back into the components, "PartClassSetting" edits the class
// table's name headers and values and counts the components, and "UpdatePartClassByName"
// classes every component by its name.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Time.h>
#include <strakel/ThreadFunctionModule.h>

#include <functional>

#include "DecalworkExport.h"

class DECALWORK_API CFunction_PartClassExport : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// The clock of the header line; the current local time unless a test sets another.
  std::function<CTime()> m_clock = [] { return CTime::GetCurrentTime(); };
};

class DECALWORK_API CFunction_PartClassImport : public CThreadFunctionModule {
public:
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;
};

class DECALWORK_API CFunction_PartClassSetting : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// The clock of the statistics report; the current local time unless a test sets another.
  std::function<CTime()> m_clock = [] { return CTime::GetCurrentTime(); };
};

class DECALWORK_API CFunction_UpdatePartClassByName : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

extern "C" {
/// New modules (count 1).
DECALWORK_API IFunctionModule* CreateFunction_PartClassExport();
DECALWORK_API IFunctionModule* CreateFunction_PartClassImport();
DECALWORK_API IFunctionModule* CreateFunction_PartClassSetting();
DECALWORK_API IFunctionModule* CreateFunction_UpdatePartClassByName();
}
