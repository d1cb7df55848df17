// "CreateDrlFromProbe": turns the probes of both sides into drill layers for the fixture plates.
// For every ticked plate of the top and bottom fixture settings it builds one drill layer with a
// hole (or a routed circle for big holes) per probe, repeated for every step unit, merges in the
// plate's around holes and appends it to the layer list; backup probes may go to a "_bak" layer
// of their own. Tools come from the probe database's numbers or, when it defines none, from the
// hole sizes, and can be completed from the NC tool table. No undo record is made: the new layers
// are removed by hand.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <base/String.h>

#include "NailsmithExport.h"

class ICreateGraphicObj;

/// The registry key of the command's settings.
constexpr char kCreateDrlFromProbeKey[] = "Vexa-ICT\\Nailsmith\\CreateDrlFromProbe";

class NAILSMITH_API CFunction_CreateDrlFromProbe : public CFunctionModuleBase {
public:
  /// Defaults, then the stored settings.
  CFunction_CreateDrlFromProbe();
  /// Stores the settings.
  ~CFunction_CreateDrlFromProbe() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Lists the probes of either side without a usable probe type in the output pane; FALSE, after
  /// a message, when there are any.
  BOOL CheckUnprobed(IFunctionModuleInfo* pInfo);
  /// Checks the database's tool numbers against every plate and sets the database-tools flag;
  /// FALSE, after a message, when they clash.
  BOOL CheckProbeTools(IFunctionModuleInfo* pInfo);
  /// Builds the layers of the ticked plates (indices of each side's setting) and reports sizes the
  /// NC tool table lacks; returns how many layers were added.
  int ConvertSides(IFunctionModuleInfo* pInfo, const CArray<int, int>& top, const CArray<int, int>& bottom);

  BOOL m_bMixBakTestTool = FALSE;
  BOOL m_bCreateAround = TRUE;
  BOOL m_bMixAroundTool = FALSE;
  BOOL m_bBigHoleToCircle = FALSE;
  long m_nBigHoleThreshold = 0;
  long m_nCircleToolSize = 0;
  BOOL m_bCopyToolInfo = FALSE;
  BOOL m_bCopyToolIndex = TRUE;
  BOOL m_bBakTestToOther = TRUE;
  BOOL m_bSmdHoleToolDetach = FALSE;
  /// Set by the tool check: the probe database defines fixture tool numbers.
  BOOL m_bDbTools = FALSE;
  ICreateGraphicObj* m_pCreateGraphicObj = nullptr;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new module (count 1).
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_CreateDrlFromProbe();
