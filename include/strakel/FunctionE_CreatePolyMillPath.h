// CFunctionE_CreatePolyMillPath ("E_CreatePolyMillPath"): builds the normal and/or trim tool paths
// of the selected mill polygons with the options of "Create Tool Path", as one undo step.
#pragma once

#include <corekit/OptionValues.h>
#include <map>

#include "FunctionE_MillPolyBase.h"

class STRAKEL_API CFunctionE_CreatePolyMillPath : public CFunctionE_MillPolyBase {
public:
  /// The registry key of the options.
  static const char* const REG_KEY;

  CFunctionE_CreatePolyMillPath();
  ~CFunctionE_CreatePolyMillPath() override;

  int GetCommandStr(CString& sText) override;
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

private:
  int m_bInToOut = 0;
  int m_bCounterClockwise = 1;
  int m_bCreateAccuratePath = 1;
  int m_bCreateNormalPath = 1;
  int m_nPathMode = 0;
  std::map<int, int> m_coverMap;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
