// CFunction_AutoConvertLinePad: the worker command "AutoConvertLinePad". The user picks the
// line-pad layer and the soldermask layer of its side; the line-to-pad service turns the line
// groups of the mask layer into pads on the line-pad layer and the command reports the counts.
// The down size is kept in the registry.
#pragma once

#include <corekit/OptionValues.h>
#include <strakel/ThreadFunctionModule.h>

#include "StrakelExport.h"

class STRAKEL_API CFunction_AutoConvertLinePad : public CThreadFunctionModule {
public:
  /// The registry key of the down size.
  static const char* const REG_KEY;

  /// Loads the down size (default 500).
  CFunction_AutoConvertLinePad();
  /// Stores the down size.
  ~CFunction_AutoConvertLinePad() override;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  /// "Auto convert line-pad".
  void GetDoingDescription(CString& sDescription) override;

  /// The down size in board units.
  long m_nDeflate = 500;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
