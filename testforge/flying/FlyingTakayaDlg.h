// The Flying Takaya options: "Output Flying-TAKAYA" (the program formats, the tests, the SMD
// offset table, the sensor settings of the new IC open test and the board's four reference
// points) and "IC Name" (the ICs that test is written for).
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <boardkeep/IIctGraphicData.h>
#include <ui/ComboBox.h>
#include <ui/Dialog.h>
#include <ui/ListCtrl.h>

class IPartManager;
class IUnitInfo;

class COutputFlyingTakayaDlg : public CDialog {
public:
  COutputFlyingTakayaDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnOK() override;

  /// The text of a reference record as the list shows it.
  CString DescribeSideRecord(const SIDE_RECORD& record, BOOL bSecond);

  IUnitInfo* m_pUnitInfo = nullptr;
  CArray<int, int> m_aSmdOffsetThreshold;
  CArray<int, int> m_aSmdOffset;
  IPartManager* m_pPartManager = nullptr;
  /// Top first, top second, bottom first, bottom second.
  SIDE_RECORD m_aSideRecords[4];
  CArray<int, int> m_aIcOpenParts;
  BOOL m_bOutputBRPs[4] = {FALSE, FALSE, FALSE, FALSE};
  BOOL m_bOutputIcCap = FALSE;
  BOOL m_bOutputIcDiode = FALSE;
  BOOL m_bOutputIcOpen = FALSE;
  BOOL m_bCA8 = FALSE;
  BOOL m_bCA9 = FALSE;
  BOOL m_bOutputBGAandCustom = FALSE;
  BOOL m_bOffsetLayers = FALSE;
  CString m_sSmdOffset;
  BOOL m_bOutputBT = FALSE;
  int m_nFiducial1 = -1;
  int m_nFiducial2 = -1;
  double m_dX1 = 0;
  double m_dX2 = 0;
  double m_dY1 = 0;
  double m_dY2 = 0;
  int m_nRefMode = 0;
  BOOL m_bOutputBGA = FALSE;
  BOOL m_bOnlyOne = FALSE;
  BOOL m_bTakayaAddNC = FALSE;
  int m_iICOpenMethod = 0;
  BOOL m_bOutputGndVccTest = FALSE;
  double m_dICOpenMinDist = 0;
  double m_dSensorOffset = 0;
  BOOL m_bMergeByBomC = FALSE;
  BOOL m_bMergeByBomR = FALSE;
  int m_nCurRow = -1;

private:
  void OnCA8();
  void OnCA9();
  void OnIcOpen();
  void OnIcOpenMethod();
  void OnInputIc();
  void OnRefMode();
  void OnOnlyOne();
  void FillReferenceList();
  void FillFiducialCombos();
  void EnableReferenceControls();
  void LoadReferenceRow();
  void StoreReferenceRow();
  void Enable(int nId, BOOL bEnable);
  CString LengthText(double dValue);
  CString PointText(POINT pt);
  void ShowPoint(int nIdX, int nIdY, POINT pt);
  POINT PointFromUser(double dX, double dY);
  CString SelectedName(CComboBox& combo);

  CListCtrl m_list;
  CComboBox m_fiducial1;
  CComboBox m_fiducial2;
  /// Set while a row is shown, so that the notifications of its controls store nothing.
  bool m_bLoading = false;
  bool m_bRefuseNumbers = false;  ///< set while OK reads the fields: a length that is no number is refused
};

class CIcNameDlg : public CDialog {
public:
  CIcNameDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  CArray<int, int> m_aIcOpenParts;
  IPartManager* m_pPartManager = nullptr;
  CString m_sNames;
};
