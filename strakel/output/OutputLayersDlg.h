// COutputLayersDlg: what the layer output dialogs (drill, mill, Gerber) share: the layers to write
// with their mirror and rotation, the file format, the number format, the output folder and the
// output origin, with the buttons that edit them and the closing steps of OK.
#pragma once

#include <base/Collections.h>
#include <datainput/FileFormatInfo.h>
#include <strakel/OrgInfo.h>
#include <strakel/OutputLayerListCtrl.h>

#include "../dialog/StrakelDialog.h"

class ILayerList;
class IUnitInfo;

class COutputLayersDlg : public CStrakelDialog {
public:
  /// nFormatKind is the kind the number-format editor is opened with (0 photoplot, 1 drill).
  COutputLayersDlg(UINT nIDTemplate, int nFormatKind, CWnd* pParent);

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

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  COutputLayerListCtrl m_listLayers;

protected:
  /// Greys the controls the chosen options leave unused; called when the quadrant box is clicked.
  virtual void UpdateEnabling() {}
  /// Reads the checked layers and prepares the folder, then closes the dialog with OK; does
  /// nothing when either is refused.
  void EndWithLayersAndFolder();

private:
  void Browse();
  void EditDataFormat();
  void EditOrigin();

  int m_nFormatKind;
};
