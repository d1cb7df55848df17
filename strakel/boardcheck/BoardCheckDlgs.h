// The dialogs of the board checks: "Check net spacing" (distance and raster precision), "Check
// spacing" of the mill check (distance and whether depths are mixed) and "Check short" of the
// soldermask check (the side); and the report line the checks write per finding.
#pragma once

#include <ui/ComboBox.h>
#include <ui/Dialog.h>

class ILayer;
class IOutputWnd;
class IUnitInfo;

/// A board coordinate in the current display unit with its usual decimals, without unit name.
CString CoordinateText(IUnitInfo* pUnit, LONG nValue);
/// "X%s Y%s": a board position in the current display unit.
CString XYText(IUnitInfo* pUnit, POINT pt);
/// Writes "    [x, y]" for a board position in the current display unit, pointing at it.
void OutputPositionLine(IOutputWnd* pOutput, IUnitInfo* pUnit, ILayer* pLayer, POINT pt);

/// The distance edit shared by the spacing dialogs: shown in the display unit, accepted when
/// it reads as a number above 0 that the board's range holds.
class CSpacingDlg : public CDialog {
public:
  using CDialog::CDialog;

  IUnitInfo* m_pUnitInfo = nullptr;
  /// The distance in the current display unit.
  double m_dStandardDist = 0.0;

protected:
  void ShowDistance();
  /// FALSE, leaving the dialog open, when the edit holds no acceptable distance.
  BOOL ReadDistance();
};

class CCheckNetSpaceDlg : public CSpacingDlg {
public:
  CCheckNetSpaceDlg();

  /// Board units per pixel: 100, 50 or 20.
  int m_nPrecision = 100;
  int m_nPrecisionIndex = 0;

  BOOL OnInitDialog() override;
  void OnOK() override;

  /// The precision of a list entry.
  static int PrecisionOf(int nIndex);

private:
  CComboBox m_precisions;
};

class CCheckMillSpaceDlg : public CSpacingDlg {
public:
  CCheckMillSpaceDlg();

  BOOL m_bCheckDiffZ = TRUE;

  BOOL OnInitDialog() override;
  void OnOK() override;
};

class CCheckSoldermaskDlg : public CDialog {
public:
  CCheckSoldermaskDlg();

  /// 0 Top, 1 Bottom.
  int m_nSide = 0;

  void DoDataExchange(CDataExchange* pDX) override;
};
