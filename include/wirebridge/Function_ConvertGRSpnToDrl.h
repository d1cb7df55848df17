// CFunction_ConvertGRSpnToDrl: the command "ConvertGRSpnToDrl", which reads a GenRad SPN report
// and writes an Excellon drill file beside it, one tool per size name.
#pragma once

#include <corekit/OptionValues.h>
#include <base/String.h>
#include <datainput/FileFormatInfo.h>
#include <strakel/ThreadFunctionModule.h>

#include "WirebridgeExport.h"

/// The registry key of the command's settings.
constexpr char kGRSpnToDrlKey[] = "Vexa-ICT\\Wirebridge\\GRSpnToDrl";

class WIREBRIDGE_API CFunction_ConvertGRSpnToDrl : public CThreadFunctionModule {
public:
  /// The defaults, then the settings that are stored.
  CFunction_ConvertGRSpnToDrl();
  /// Stores the settings.
  ~CFunction_ConvertGRSpnToDrl() override;

  /// The dialog; on OK the conversion.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// The conversion with the current settings; FALSE when the SPN file could not be read or
  /// the drill file could not be written (the pane ends with "Fail").
  BOOL Convert(IFunctionModuleInfo* pInfo);

  CString m_sSpnPath;
  _FILE_FORMAT_INFO m_FileFormat = kDefaultFileFormat;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new ConvertGRSpnToDrl module (count 1), its settings loaded.
extern "C" WIREBRIDGE_API IFunctionModule* CreateFunction_GRSpnToDrl();
