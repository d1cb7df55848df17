// CFunction_DrcCheck ("DrcCheck"): the design-rule check of the board's ICT data. It asks for its
// options in the "DRC" dialog and runs on a worker; the options that are kept live in the
// registry key "Vexa-ICT\Fixturedesk\IctDrcCheck".
#pragma once

#include <corekit/OptionValues.h>
#include <strakel/ThreadFunctionModule.h>

#include <vector>

#include "FixturedeskExport.h"

class IPartClassTable;

class FIXTUREDESK_API CFunction_DrcCheck : public CThreadFunctionModule {
public:
  /// The registry key of the kept options.
  static const char* const REG_KEY;

  /// The defaults, then what the registry keeps.
  CFunction_DrcCheck();
  /// Stores the kept options.
  ~CFunction_DrcCheck() override;
  CFunction_DrcCheck(const CFunction_DrcCheck&) = delete;
  CFunction_DrcCheck& operator=(const CFunction_DrcCheck&) = delete;

  /// The dialog, then the check, the summary in the output pane and a message box.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  int m_bCheckPartBom = 0;
  int m_bCheckFootNail = 0;
  int m_nBomScope = 0;
  std::vector<int> m_classes = {3, 5, 14};
  int m_bUniqueName = 0;
  int m_bPartHeightNotZero = 0;
  int m_bTop = 1;
  int m_bBottom = 1;

private:
  IPartClassTable* m_pClassTable = nullptr;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
