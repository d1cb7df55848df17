// CFunction_OutputFab: the command "OutputFab": on its worker it asks for a file and writes the
// current board there as a FATF board file, remembering the folder for the next run.
#pragma once

#include <corekit/OptionValues.h>
#include <base/String.h>
#include <strakel/ThreadFunctionModule.h>

#include <ctime>
#include <functional>

#include "FabscribeExport.h"

/// The registry key of the command's settings.
constexpr char kOutputFabKey[] = "Vexa-ICT\\OutputPcb\\OutputPcb\\FAB";

class FABSCRIBE_API CFunction_OutputFab : public CThreadFunctionModule {
public:
  /// nFormat 0 is FATF, the only format there is.
  explicit CFunction_OutputFab(int nFormat);
  /// Stores the folder.
  ~CFunction_OutputFab() override;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  int m_nFormat = 0;
  /// The folder of the last export.
  CString m_sCurPath;
  /// The clock whose date the file shows; the writer's own unless set.
  std::function<std::tm()> m_clock;

private:
  void LoadSettings();
  void StoreSettings() const;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new OutputFab module (count 1) for FATF.
extern "C" FABSCRIBE_API IFunctionModule* CreateFunction_OutputFab();
