// COutputGerberDlg: "Output Gerber": the graphic layers to write with their mirror and rotation,
// the file format, the number format and the output folder.
#pragma once

#include "OutputLayersDlg.h"

class COutputGerberDlg : public COutputLayersDlg {
public:
  explicit COutputGerberDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
};
