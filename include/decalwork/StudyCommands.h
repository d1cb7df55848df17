// The component study commands that work on the whole board: "AutoSetPackage" gives every
// component a package type, "StudyPartAuto" makes components wherever free pads repeat a package
// of the package library, "CheckPartStudy" copies the pads no component holds to a new layer,
// and "ModifyPart" changes the component selected in the part pane.
#pragma once

#include <FunctionModuleBase.h>
#include <strakel/ThreadFunctionModule.h>

#include "DecalworkExport.h"

class IPart;

class DECALWORK_API CFunction_AutoSetPackage : public CThreadFunctionModule {
public:
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// The package type of the component: Custom for one pin or pins on two layers, else the
  /// first of SOT23, SOIC, QFP and (from 16 pins) BGA that matches at one of the eight angles.
  /// FALSE when none does.
  static BOOL Classify(IPart* pPart, int* pType);
};

class DECALWORK_API CFunction_StudyPartAuto : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

class DECALWORK_API CFunction_CheckPartStudy : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// "Include unmask PAD": the last choice, offered again.
  int m_bIncludeUnmask = 0;
};

class DECALWORK_API CFunction_ModifyPart : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

extern "C" {
/// New modules (count 1).
DECALWORK_API IFunctionModule* CreateFunction_AutoSetPackage();
DECALWORK_API IFunctionModule* CreateFunction_StudyPartAuto();
DECALWORK_API IFunctionModule* CreateFunction_CheckPartStudy();
DECALWORK_API IFunctionModule* CreateFunction_ModifyPart();
}
