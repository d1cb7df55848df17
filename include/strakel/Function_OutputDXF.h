// CFunction_OutputDXF: the command "OutputDXF": writes the chosen layers of the board to one DXF
// file in inch or mm, moved so that the board's user origin is the drawing's origin. The path
// and the unit live in the command's registry key. A derived command may replace Output.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <base/Registry.h>
#include <base/String.h>

#include "StrakelExport.h"

class STRAKEL_API CFunction_OutputDXF : public CFunctionModuleBase {
public:
  CFunction_OutputDXF();
  ~CFunction_OutputDXF() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Writes the layers (ILayer*) as sPath in the unit (0 inch, 1 mm); 0 when that failed.
  virtual int Output(IFunctionModuleInfo* pInfo, CPtrArray& layers, CString& sPath, int nUnit);

  CString m_sPath;
  UINT m_nUnit = 0;

  /// The settings key below HKEY_CURRENT_USER\Software.
  static const char* const kRegKey;

private:
  void LoadEnvionment(HKEY hKey);
  void SaveEnvionment(COptionValues& options) const;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
