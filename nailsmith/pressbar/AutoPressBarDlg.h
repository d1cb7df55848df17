// CAutoPressBarDlg: "Auto add press-bar": the clearances and ignore options, the press-bar and
// shore types with their spacings, the extra spacing to assistant pins already on the board and
// the largest press-bar-to-shore distance.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <ui/Dialog.h>
#include <ui/GridCtrl.h>

#include <utility>
#include <vector>

class CFunction_AutoAddBalancePin;
class IFunctionModuleInfo;
class IIctGraphicData;
class IUnitInfo;

class CAutoPressBarDlg : public CDialog {
public:
  CAutoPressBarDlg(CFunction_AutoAddBalancePin& module, IIctGraphicData* pRoot, IUnitInfo* pUnits);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  BOOL m_bBottomSide = TRUE;
  CGridCtrl m_grid;

private:
  void FillTypes(int nId, int nSelected);
  void FillGrid();
  void EnableBottom();
  void ShowLength(int nId, long nValue);
  bool ReadLength(int nId, long& nValue, bool bRefuse = true);
  bool ReadTypeSpacings(std::vector<std::pair<int, long>>& spacings);
  bool ReadAll();

  CFunction_AutoAddBalancePin& m_module;
  IIctGraphicData* m_pRoot;
  IUnitInfo* m_pUnits;
  long m_nHole = 0;
  long m_nPad = 0;
  long m_nTopSpacing = 0;
  long m_nBotSpacing = 0;
  long m_nNear = 0;
  int m_nTopType = -1;
  int m_nBotType = -1;
};

/// Shows the dialog on the calling thread; on OK the module holds the values entered and
/// bBottomSide says whether shores are wanted.
bool ShowAutoPressBarDlg(CFunction_AutoAddBalancePin& module, IFunctionModuleInfo* pInfo, BOOL& bBottomSide);
