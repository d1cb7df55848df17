// CFunction_DataInput: the data-input command. On a worker thread it runs the import library's
// photoplot and drill import (kind 0) or its ODB++ job import (kind 1) into a callback object,
// finishes the import, and on success marks the document, announces the new layers and names
// the job after the import folder. An import that throws ends as a cancelled one, and the worker
// reports the failure. Hosts derive their own command to hand out their own callback
// object from ReadyPara.
#pragma once

#include <base/WinTypes.h>
#include <strakel/ThreadFunctionModule.h>

#include "StrakelExport.h"

class CDataInputPara;
class IDataInput;

class STRAKEL_API CFunction_DataInput : public CThreadFunctionModule {
public:
  /// nKind: 0 photoplot and drill files, 1 ODB++ job; bAnalyzeNet: after an ODB++ import,
  /// prepare what net analysis needs.
  CFunction_DataInput(UINT nKind, int bAnalyzeNet);

  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;
  /// The callback object of one run, deleted by the command after the run.
  virtual CDataInputPara* ReadyPara(IFunctionModuleInfo* pInfo);

  /// The next layer colour of the process-wide cycle of 24, red first; any thread may ask.
  static COLORREF RandColor();

protected:
  /// The import object of one run (one reference for the caller); null when none can be made.
  virtual IDataInput* CreateDataInput();

  UINT m_nKind;
  /// Non-zero: after an ODB++ import the pads of Top and Bottom get their hole and mask records.
  int m_bAnalyzeNet;

private:
  /// The import and what follows it; what the import threw is thrown again once the import has
  /// ended as a cancelled one.
  void Import(IDataInput* pInput, IFunctionModuleInfo* pInfo);
  BOOL RunImport(IDataInput* pInput, CDataInputPara* pPara, IFunctionModuleInfo* pInfo);
  void Announce(IFunctionModuleInfo* pInfo, BOOL bSucceeded, CDataInputPara* pPara, IDataInput* pInput);
};
