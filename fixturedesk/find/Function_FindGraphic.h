// CFunction_FindGraphic ("FindGraphic"): finds components and pins, nets, or pads, probes and
// nails through the three-page "Find:" sheet and lists them in the output pane, each line
// pointing at its object. The criteria are kept in the object between uses, nowhere else.
#pragma once

#include <FunctionModuleBase.h>

#include "find/FindCriteria.h"

class IFunctionModuleInfo;
class IOutputWnd;

class CFunction_FindGraphic : public CFunctionModuleBase {
public:
  enum PAGE { PAGE_PART, PAGE_NET, PAGE_PROBE };

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  FIND_PART_CRITERIA m_part;
  FIND_NET_CRITERIA m_net;
  FIND_PROBE_CRITERIA m_probe;
  /// The page in front at the last OK, shown first next time.
  int m_nPage = PAGE_PART;

private:
  void Search();

  IFunctionModuleInfo* m_pInfo = nullptr;
  IOutputWnd* m_pOutput = nullptr;
};
