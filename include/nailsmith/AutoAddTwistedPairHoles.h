// CFunction_AutoAddTwistedPairHoles: the command "AutoAddTwistedPairHoles", which gives test
// probes of both sides a twisted-pair hole (an assistant pin of a chosen type) at a free spot
// near them, as one undo step, and writes the probes served and not served as nail lists.
#pragma once

#include <corekit/OptionValues.h>
#include <base/String.h>
#include <strakel/ThreadFunctionModule.h>

#include <functional>
#include <vector>

#include "NailsmithExport.h"

/// The registry key of the command's settings.
constexpr char kTwistedPairKey[] = "Vexa-ICT\\Nailsmith\\AutoAddTwistedPairHoles";

class NAILSMITH_API CFunction_AutoAddTwistedPairHoles : public CThreadFunctionModule {
public:
  /// Loads the settings that are stored.
  CFunction_AutoAddTwistedPairHoles();
  /// Stores the four settings.
  ~CFunction_AutoAddTwistedPairHoles() override;

  /// "Auto add twisted-pair holes"; on OK places and writes the nail lists.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// The placement and nail lists with the current settings and flags.
  void Place(IFunctionModuleInfo* pInfo);

  long m_nMaxDistance = 13780;
  int m_iTwistedPairProbe = -1;
  /// 0 all, 1 by nets, 2 by nails, 3 one per n nails.
  int m_iAddMode = 0;
  int m_nNum = 0;
  CString m_sNails;
  CString m_sNets;
  CString m_sAddedPath;
  CString m_sNotAddedPath;
  CString m_sAllPath;
  std::vector<BYTE> m_netFlags;
  std::vector<BYTE> m_nailFlags;
  /// The date written in the nail lists' header; the current time unless set.
  std::function<CString()> m_dateText;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new AutoAddTwistedPairHoles module (count 1), its settings loaded.
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_AutoAddTwistedPairHoles();
