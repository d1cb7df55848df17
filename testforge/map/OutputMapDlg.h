// COutputMapDlg: "Output Pin-map": the sides to draw with their files and mirrors, the file format
// and its number format, the three line widths, the nail kinds and fixture pins to draw, the
// assistant-hole types drawn although not in the map, the DXF unit, and the misc-map layers with
// their folder, mirror and rotation.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <base/String.h>
#include <datainput/FileFormatInfo.h>
#include <strakel/OutputLayerListCtrl.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class CFunction_OutputMap;
class IFunctionModuleInfo;
class ILayerList;
class IProbeDB;
class IUnitInfo;

class COutputMapDlg : public CDialog {
public:
  COutputMapDlg();

  /// Fills the fields from the command's settings and the host: the widths in the display unit,
  /// the proposed misc folder and the offered misc layers. A stored file format other than DXF
  /// opens on Rs274x.
  void TakeSettings(const CFunction_OutputMap& module, IFunctionModuleInfo* pInfo);
  /// Gives the fields back to the command after OK: widths in board units, the misc folder
  /// trimmed and ending in "\".
  void GiveSettings(CFunction_OutputMap& module, IFunctionModuleInfo* pInfo) const;
  /// The graphic Document layers of the list whose map holds at least one map point.
  static void MiscCandidates(ILayerList* pList, CPtrArray& layers);

  _FILE_FORMAT_INFO m_fileFormat = kDefaultFileFormat;
  IUnitInfo* m_pUnitInfo = nullptr;
  ILayerList* m_pLayerList = nullptr;
  IProbeDB* m_pProbeDB = nullptr;
  CPtrArray m_layers;
  CByteArray m_miscChecks;
  CArray<int, int> m_mirrors;
  CArray<int, int> m_rotations;
  CByteArray m_assistTypes;
  BOOL m_bBottom = FALSE;
  BOOL m_bBottomMirrorX = FALSE;
  BOOL m_bBottomMirrorY = FALSE;
  BOOL m_bTop = FALSE;
  BOOL m_bTopMirrorX = FALSE;
  BOOL m_bTopMirrorY = FALSE;
  int m_nFileFormat = 0;
  CString m_sBottomPath;
  CString m_sTopPath;
  double m_fMapLineWidth = 0.0;
  double m_fNailLineWidth = 0.0;
  double m_fTextLineWidth = 0.0;
  BOOL m_bGuidePin = FALSE;
  BOOL m_bSupport = FALSE;
  BOOL m_bAssistant = FALSE;
  CString m_sMiscFolder;
  BOOL m_bTestPin = FALSE;
  BOOL m_bPressBar = FALSE;
  BOOL m_bTransPin = FALSE;
  BOOL m_bEcPin = FALSE;
  BOOL m_bSwitchPin = FALSE;
  int m_nDxfUnit = 0;
  BOOL m_bTestJet = FALSE;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateEnabling();
  void ApplyFileFormat();
  void FillAssistTypes();
  void MarkAssistTypes(int nLayerType, std::vector<bool>& marked) const;
  void OnBrowse(bool bTop);
  void OnDataFormat();
  void OnBrowseFolder();
  BOOL WidthsFit();
  BOOL ReadMiscChecks();
  BOOL ReadAssistTypes();
  BOOL SidePathOk(BOOL bSide, const CString& sPath, const CString& sBrowsed);
  BOOL EnsureMiscFolder();

  COutputLayerListCtrl m_listLayers;
  CCheckListBox m_listAssist;
  /// The paths the last Browse of each side returned: only those exact paths are not asked about.
  CString m_sTopBrowsed;
  CString m_sBottomBrowsed;
};
