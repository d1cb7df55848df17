// COutputMillDlg: "Output MILL": the file format with its options, the folder, the mill layers
// to write with their mirror and rotation, the number format and the output origin. Also
// CAttachedLayerDlg: "Output attached layer": the other board layers a mill DXF carries and
// the default line width.
#pragma once

#include <ui/ListBox.h>

#include "OutputLayersDlg.h"

class ILayer;
class ILayerList;
class IUnitInfo;

class COutputMillDlg : public COutputLayersDlg {
public:
  explicit COutputMillDlg(CWnd* pParent = nullptr);

  int m_bOutputLN = 1;
  int m_bNewToolThroughOut = 1;
  double m_fInitZ = 0;
  int m_nDXFUnit = 0;
  int m_bAddM00 = 0;
  int m_bAddQuad = 1;
  int m_iGCodeQuad = 1;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void UpdateEnabling() override;
};

class CAttachedLayerDlg : public CStrakelDialog {
public:
  explicit CAttachedLayerDlg(CWnd* pParent = nullptr);

  ILayerList* m_pLayerList = nullptr;
  ILayer* m_pLayer = nullptr;  ///< the layer being written, left out of the list
  IUnitInfo* m_pUnitInfo = nullptr;
  /// The layers checked when OK closed the dialog, in list order.
  CPtrArray m_chosen;
  CString m_sMillLayer;
  double m_fLineWidth = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  CCheckListBox m_listLayers;

private:
  CPtrArray m_listed;
};
