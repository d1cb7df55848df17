// CPolyLineToMillDlg: "PolyLine->Mill": the graphic layers with a depth each, a new or an
// existing mill layer, the tool and whether contained outlines become voids.
#pragma once

#include <base/Array.h>
#include <ui/ComboBox.h>
#include <ui/EditListCtrl.h>

#include "dialog/StrakelDialog.h"

class ILayerList;
class IUnitInfo;

class CPolyLineToMillDlg : public CStrakelDialog {
public:
  CPolyLineToMillDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Stays open, without a message, until a ticked row, the target and the tool are acceptable.
  void OnOK() override;

  ILayerList* m_pLayerList = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  /// Results: the ticked graphic layers (layer-list indices) and their depths in board units.
  CArray<int, int> m_arrLayers;
  CArray<long, long> m_arrZ;
  /// 0 create a new mill layer, 1 use an existing one.
  int m_nTarget = 0;
  CString m_sName;
  /// Display unit.
  double m_fThickness = 0;
  /// The existing mill layer's layer-list index.
  int m_nMillLayer = -1;
  int m_nTool = 1;
  /// Display unit.
  double m_fToolSize = 0;
  BOOL m_bContainedToVoid = FALSE;

  static constexpr int MAX_TOOL = 1000;

private:
  void FillLayers();
  void EnableTarget();
  /// Reads the ticked rows' depths; false when none is left or a text is no depth.
  bool ReadDepths();
  bool ReadTarget();

  CEditListCtrl m_listLayers;
  CComboBox m_comboMill;
};
