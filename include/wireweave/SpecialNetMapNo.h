// CFunction_SpecialNetMapNo: the command "SpecialNetMapNo", which gives the test points of the
// special nets (supplies, grounds, fixed tester channels) fixed nail numbers. The list is kept
// in the board; the other test-point nails are renumbered around the fixed numbers in their
// order, map lines between nails no longer consecutive are cut, and the changed tips placed
// again, all as one undo step. It runs on a worker.
#pragma once

#include <base/Array.h>
#include <strakel/ThreadFunctionModule.h>

#include "TidyStepTextPara.h"
#include "WireweaveExport.h"

class ICreateGraphicObj;
class IIctGraphicData;

class WIREWEAVE_API CFunction_SpecialNetMapNo : public CThreadFunctionModule {
public:
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// The board's list: nets beyond the board's nets and entries without a partner are left
  /// out (their count in nDropped); without a list the nets of the kept selection rules, nail 0,
  /// read into a rule set the factory makes.
  static void ReadList(IIctGraphicData* pData, ICreateGraphicObj* pFactory, CArray<int, int>& nets,
                       CArray<int, int>& nails, int& nDropped);
  /// Fixes the special nets' test points and renumbers the rest, with the tip parameters given.
  static void AssignSpecialNets(IFunctionModuleInfo* pInfo, const CArray<int, int>& nets, const CArray<int, int>& nails,
                                const TIDY_STEP_TEXT_PARA& para);

  CArray<int, int> m_nets;
  CArray<int, int> m_nails;
};

/// A new SpecialNetMapNo module (count 1).
extern "C" WIREWEAVE_API IFunctionModule* CreateFunction_SpecialNetMapNo();
