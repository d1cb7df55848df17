// CFunction_InputSpecialBom: the command "InputSpecialBom". It keeps the last report and layout
// in the registry and hands both to the special BOM library, which shows its dialog and imports.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/String.h>

class CFunction_InputSpecialBom : public CFunctionModuleBase {
public:
  static const char* const REG_KEY;

  /// Loads the kept report and layout.
  CFunction_InputSpecialBom();
  /// Stores them.
  ~CFunction_InputSpecialBom() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  CString m_sPath;
  int m_nFormat = 0;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
