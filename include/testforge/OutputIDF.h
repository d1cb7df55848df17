// CFunction_OutputIDF: the command "OutputIDF", which writes the board, its components and,
// when asked, the fixture's probes as an IDF 3.0 pair for mechanical CAD: the board file
// (".emn": outline and thickness, drilled pin holes, placements) and the library file (".emp":
// one electrical outline per package and per probe type). Components without a height or an
// outline, and pin holes without a size, are left out and named in the output pane.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/String.h>

#include <ctime>

#include "TestforgeExport.h"

class TESTFORGE_API CFunction_OutputIDF : public CFunctionModuleBase {
public:
  /// The settings from "Vexa-ICT\Testforge\OutputIDF", each applied when present.
  CFunction_OutputIDF();
  ~CFunction_OutputIDF() override;

  /// The dialog, then both files from its path.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Writes base + ".emn" and base + ".emp", the base being the path without the extension of
  /// its last component. Both files are replaced together or not at all: FALSE, after "Fail to
  /// open file!" with the name, when either cannot be written (the output pane untouched).
  BOOL OutputIdf(CString sPath, IFunctionModuleInfo* pInfo);

  BOOL m_bOutputProbe = TRUE;
  LONG m_nTestProbeHeight;
  LONG m_nGuideHeight;
  LONG m_nPressHeight;
  LONG m_nOtherAssistHeight;
  LONG m_nBoardThickness = 0;

protected:
  /// The time written into both headers: now.
  virtual std::tm GetStamp() const;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new OutputIDF module (count 1) with its settings loaded.
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_OutputIDF();
