// CFunction_TestPtReport ("TestPtReport"): the testability figures of the board in "Select
// report": test points by kind and side, nets that need, have or cannot get a test point; the
// nets behind a figure listed in the output pane, both tables saved as an HTML report.
// CFunctionD_BrowseUnTestNet ("D_BrowseUnTestNet"): the view shows only the nets that need a
// test and have no test point.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Array.h>

#include "FixturedeskExport.h"

class FIXTUREDESK_API CFunction_TestPtReport : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

class FIXTUREDESK_API CFunctionD_BrowseUnTestNet : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Enabled when the job has nets.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;

  /// "NC pin/PAD need to select" of the rules the document keeps; 0 when it keeps none.
  static int GetNcPinNeedSelect(IFunctionModuleInfo* pInfo);
  /// The nets that need a test and have no test point, ascending; their number.
  static int GetInaccessibleNets(IFunctionModuleInfo* pInfo, CArray<int, int>& nets);
};
