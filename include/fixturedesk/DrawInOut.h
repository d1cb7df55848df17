// CFunction_DrawInOut: "DrawOutput" writes the view's display settings to a view file (".viv"),
// "DrawInput" reads one into the view and repaints it.
#pragma once

#include <FunctionModuleBase.h>

#include "FixturedeskExport.h"

class FIXTUREDESK_API CFunction_DrawInOut : public CFunctionModuleBase {
public:
  /// 0 "DrawInput", 1 "DrawOutput".
  explicit CFunction_DrawInOut(int nMode) : m_nMode(nMode) {}
  CFunction_DrawInOut(const CFunction_DrawInOut&) = delete;
  CFunction_DrawInOut& operator=(const CFunction_DrawInOut&) = delete;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

private:
  int m_nMode;
};
