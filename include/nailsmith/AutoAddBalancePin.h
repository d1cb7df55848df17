// CFunction_AutoAddBalancePin: the command "AutoAddBalancePin", which fills the board with press
// bars on the top side and their shores under them on the bottom side, on keep-out rasters of
// both sides, as one undo step.
#pragma once

#include <corekit/OptionValues.h>
#include <base/Collections.h>
#include <strakel/ThreadFunctionModule.h>

#include "NailsmithExport.h"

/// The registry key of the command's settings.
constexpr char kAutoAddBalancePinKey[] = "Vexa-ICT\\Nailsmith\\AutoAddBalancePin";
/// The farthest a shore may stand from its press bar: 10 mm.
constexpr long kMostNearRadio = 39370;

class NAILSMITH_API CFunction_AutoAddBalancePin : public CThreadFunctionModule {
public:
  /// Loads the settings that are stored.
  CFunction_AutoAddBalancePin();
  /// Stores the settings.
  ~CFunction_AutoAddBalancePin() override;

  /// "Auto add press-bar"; on OK stores its values and places.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;
  void GetStopText(CString& sCaption, CString& sText) override;

  /// The placement with the current settings; bBottomSide off places no shore.
  void Place(IFunctionModuleInfo* pInfo, BOOL bBottomSide);

  long m_nTopBalanceToBalance = 118110;
  int m_iTopProbeNo = -1;
  long m_nBotBalanceToBalance = 118110;
  int m_iBotProbeNo = -1;
  int m_bIgnoreTP = 1;
  int m_bIgnoreMH = 1;
  int m_bIgnorePinPart = 0;
  long m_nHolePinSafty = 19685;
  long m_nFootPadSafty = 3937;
  long m_nNearRadio = 7874;
  /// Extra spacing to existing assistant pins by type index; set by the dialog, never stored.
  CArray<int, int> m_aTypeSpacing;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new AutoAddBalancePin module (count 1), its settings loaded.
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_AutoAddBalancePin();
