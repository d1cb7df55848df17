// CFunction_NormalTestConvert: the command "NormalTestConvert", which reads the test program of
// a JET or TRI tester and writes it as an MTS program, an IP5800 step list, or both.
#pragma once

#include <corekit/OptionValues.h>
#include <base/String.h>
#include <strakel/ThreadFunctionModule.h>
#include <wirebridge/NormalTestData.h>

#include "WirebridgeExport.h"

/// The registry key of the command's settings.
constexpr char kNormalTestConvertKey[] = "Vexa-ICT\\Wirebridge\\NormalTestConvert";

/// The files of one conversion, as the dialog gives them.
struct NORMAL_TEST_FILES {
  CString sJetPath;
  CString sTriPath;
  BOOL bMts = FALSE;
  CString sMtsPath;
  BOOL bIp5800 = FALSE;
  CString sIp5800Path;
};

class WIREBRIDGE_API CFunction_NormalTestConvert : public CThreadFunctionModule, public CNormalTestData {
public:
  /// The defaults, then the settings that are stored.
  CFunction_NormalTestConvert();
  /// Stores the settings.
  ~CFunction_NormalTestConvert() override;

  /// The dialog; on OK the conversion.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// The conversion with the current settings: the pane emptied, the input read and
  /// normalised, then each chosen output whatever the other did; FALSE when the input could
  /// not be read (nothing is written then).
  BOOL Convert(IOutputWnd* pOut, const NORMAL_TEST_FILES& files);

  /// 0 JET, 1 TRI.
  int m_nInputType = 0;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new NormalTestConvert module (count 1), its settings loaded.
extern "C" WIREBRIDGE_API IFunctionModule* CreateFunction_NormalTestConvert();
