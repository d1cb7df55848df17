// CTwistedPairDlg: "Auto add twisted-pair holes": the hole type and largest distance, which
// probes get a hole (all, by nets, by nails, one per n) and the three nail list paths.
#pragma once

#include <ui/Dialog.h>

class CFunction_AutoAddTwistedPairHoles;
class IFunctionModuleInfo;
class IGraphicData;
class IProbeDB;
class IUnitInfo;

class CTwistedPairDlg : public CDialog {
public:
  CTwistedPairDlg(CFunction_AutoAddTwistedPairHoles& module, IGraphicData* pData, IProbeDB* pDB, IUnitInfo* pUnits);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  int Mode() const;
  void EnableByMode();
  void Browse(int nEdit, UINT nFilter);
  bool ReadSelection();

  CFunction_AutoAddTwistedPairHoles& m_module;
  IGraphicData* m_pData;
  IProbeDB* m_pDB;
  IUnitInfo* m_pUnits;
};

/// Shows the dialog; on OK the module holds the values, texts, paths and flags entered.
bool ShowTwistedPairDlg(CFunction_AutoAddTwistedPairHoles& module, IFunctionModuleInfo* pInfo);
