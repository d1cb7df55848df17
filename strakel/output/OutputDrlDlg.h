// COutputDrlDlg: "Output drill": the folder, the drill layers to write with their mirror and
// rotation, the file format and its options, the number format and the output origin.
#pragma once

#include "OutputLayersDlg.h"

class COutputDrlDlg : public COutputLayersDlg {
public:
  explicit COutputDrlDlg(CWnd* pParent = nullptr);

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
  void OnOK() override;

private:
  void UpdateEnabling() override;
  bool ZValuesUsable() const;
};
