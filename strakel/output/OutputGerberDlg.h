// COutputGerberDlg: "Output Gerber": the graphic layers to write with their mirror and rotation,
// the file format, the number format and the output folder.
#pragma once

#include <base/Collections.h>
#include <datainput/FileFormatInfo.h>
#include <strakel/OutputLayerListCtrl.h>

#include "../dialog/StrakelDialog.h"

class COutputGerberDlg : public CStrakelDialog {
public:
  explicit COutputGerberDlg(CWnd* pParent = nullptr);

  _FILE_FORMAT_INFO m_fileFormat = kDefaultFileFormat;
  CPtrArray m_layers;
  CByteArray m_checks;
  CArray<int, int> m_mirrors;
  CArray<int, int> m_rotations;
  int m_nFileFormat = -1;
  CString m_sFolder;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  COutputLayerListCtrl m_listLayers;

private:
  void Browse();
  void EditDataFormat();
};
