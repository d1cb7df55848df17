// CDrillSpacingDlg: "Drill spacing": the drill layers to check, the spacing in the display unit
// and whether holes at the same place are allowed.
#pragma once

#include <base/Array.h>
#include <ui/ListBox.h>

#include "dialog/StrakelDialog.h"

class ILayerList;
class IUnitInfo;

class CDrillSpacingDlg : public CStrakelDialog {
public:
  CDrillSpacingDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Stays open, without a message, until a layer is checked and the spacing is above 0.
  void OnOK() override;

  IUnitInfo* m_pUnitInfo = nullptr;
  ILayerList* m_pLayerList = nullptr;
  /// Result: the layer-list indices of the checked drill layers, in list order.
  CArray<int, int> m_arrDrlLayers;
  BOOL m_bAllowOverlapped = FALSE;
  /// Display unit.
  double m_dSpacing = 0;

private:
  CCheckListBox m_listDrlLayers;
};
