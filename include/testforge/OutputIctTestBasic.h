// CFunction_OutputIctTestBasic: the command "OutputIctTestBasic", which writes the chosen files
// of the basic fixture-file set (nails, nets, parts, pins, outline, testability, wire list, the
// check lists, the side nail positions and the probe summary) into a folder of the job, on the
// user-interface thread. Its "Output selected only" choice and the stored fields of its basic
// options are kept in the registry.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <testforge/BasicOptions.h>

#include "TestforgeExport.h"

class TESTFORGE_API CFunction_OutputIctTestBasic : public CFunctionModuleBase {
public:
  /// Defaults, then what "Vexa-ICT\Testforge\OutputIctTestBasic" holds.
  CFunction_OutputIctTestBasic();
  /// Stores "m_bOutputBySelect" and the stored basic options.
  ~CFunction_OutputIctTestBasic() override;

  /// Asks for the files and the folder, then writes each chosen file; a file that cannot be
  /// written is named in a message box and the others are still written.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  BOOL m_bOutputBySelect = FALSE;
  /// "Ignore NC-Nets" and "Nails.asc include backup-TP" live only as long as the module.
  BasicOptions m_BasicOptions;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new OutputIctTestBasic module (count 1) with its settings loaded.
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_OutputIctTestBasic();
