// The two sub-dialogs of the test-point rules: "Select item" edits one rule (which pads it
// matches and what it does with them), "Advanced option" the option block of a rule set. Both
// work on their own variables: the caller fills them before DoModal and takes them back on OK.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <ui/Dialog.h>

class IIctGraphicData;
class IUnitInfo;

class CSelectItemDlg : public CDialog {
public:
  explicit CSelectItemDlg(CWnd* pParent = nullptr);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// CheckValues, then the class kind, names and nail-type mask; "Value invalid,can't add or
  /// change!" keeps the dialog open.
  void OnOK() override;
  /// The entries read from the controls, in the order a rule needs them.
  BOOL CheckValues();
  /// The nail-type mask of the edit; 0 (any type) when "Set nail type for this item" is off.
  int ParseNailTypes() const;

  /// The list index of class kind k (kind 18, the test points, is not offered), and back.
  static int KindToIndex(int nKind);
  static int IndexToKind(int nIndex);

  IIctGraphicData* m_pGraphicData = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;

  int m_nLevel = 0;
  int m_nLayer = -1;
  int m_nHole = -1;
  int m_nShape = -1;
  double m_dHoleMin = 0.0;
  double m_dHoleMax = 0.0;
  double m_dPadMin = 0.0;
  double m_dPadMax = 0.0;
  int m_bOnPartPin = 0;
  int m_bSmdPinNet = 0;
  int m_nPartFilter = -1;
  int m_nPartClass = -1;  ///< the class kind, -1 none
  CString m_sPartName;
  CString m_sPackage;
  int m_bTPAttribute = 0;
  int m_bBackupTP = 0;
  int m_bNotFirstTP = 0;
  int m_nNailTypes = 0;  ///< bit t - 1 for nail type t

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void FillLists();
  void ShowLength(int nId, double dValue);
  void UpdateEnables();
  CString ChosenText(int nId) const;

  int m_bSetNailType = 0;
  CString m_sNailTypes;
  int m_nClassIndex = -1;
};

class CAdvancedOptionDlg : public CDialog {
public:
  explicit CAdvancedOptionDlg(CWnd* pParent = nullptr);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// The probe types, the via mask, the backup limit and the SMD offset text in that order; a
  /// failing step keeps the dialog open.
  void OnOK() override;

  IUnitInfo* m_pUnitInfo = nullptr;

  int m_bReferSolderMask = 0;
  int m_nSelectCountPerNet = 0;
  int m_bLimitBackup = 0;
  int m_nBackupLimit = 0;
  int m_nOptimizeMode = 0;
  int m_nOptimizeLevel = 0;
  int m_bCheckNailAccess = 0;
  int m_bOptimizeBackupDip = 0;
  int m_bSelectAllTpAttribute = 0;
  int m_bNcPinNeedSelect = 0;
  int m_bTwoNailsSmdNet = 0;
  int m_bSameSide = 0;
  int m_bNetWithoutPart = 0;
  int m_bNotSelectSmallMaskVia = 0;
  double m_dViaMaskMin = 0.0;  ///< in the current unit
  int m_bCheckDipByBom = 0;
  int m_bNotUseSomeProbes = 0;
  CArray<int, int> m_aNotUseProbeTypes;
  int m_bSmdOffset = 0;
  CArray<int, int> m_aSmdOffset;
  CArray<int, int> m_aSmdOffsetThreshold;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateEnables();

  CString m_sProbeTypes;
  CString m_sSmdOffset;
};
