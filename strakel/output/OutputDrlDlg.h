// COutputDrlDlg: "Output drill": the folder, the drill layers to write with their mirror and
// rotation, the file format and its options, the number format and the output origin.
#pragma once

#include <base/Collections.h>
#include <datainput/FileFormatInfo.h>
#include <strakel/OrgInfo.h>
#include <strakel/OutputLayerListCtrl.h>

#include "../dialog/StrakelDialog.h"

class ILayerList;
class IUnitInfo;

class COutputDrlDlg : public CStrakelDialog {
public:
  explicit COutputDrlDlg(CWnd* pParent = nullptr);

  _FILE_FORMAT_INFO m_fileFormat = kDefaultFileFormat;
  IUnitInfo* m_pUnitInfo = nullptr;
  CPtrArray m_layers;
  CByteArray m_checks;
  CArray<int, int> m_mirrors;
  CArray<int, int> m_rotations;
  ILayerList* m_pLayerList = nullptr;
  ORG_INFO m_org;

  CString m_sFolder;
  int m_nFileFormat = 0;
  int m_bCheckCollision = 0;
  double m_fSafty = 0;
  int m_bOptimizeDrlPath = 1;
  int m_bNotOmitSameXY = 0;
  double m_fInitZ = 0;
  double m_fZStep = 0;
  double m_fThickness = 0;
  int m_bAddATC = 0;
  int m_bQuadrant = 0;
  int m_nQuadrant = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  COutputLayerListCtrl m_listLayers;

private:
  void UpdateEnabling();
  void Browse();
  void EditDataFormat();
  void EditOrigin();
  bool ZValuesUsable() const;
};
