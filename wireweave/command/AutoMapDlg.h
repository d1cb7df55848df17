// CAutoMapDlg: "Auto map": the nail groups to wire, rows or columns (two serpentine pictures
// that start in the board's start corner), Z order, and an optional nail-number range typed as
// two numbers or ticked in the list of number sections.
#pragma once

#include <base/Array.h>
#include <gdi/Bitmap.h>
#include <ui/Button.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class IDraw;

/// Number sections the drawing object colours: the list of the range choice.
constexpr int kMapTextSections = 20;

class CAutoMapDlg : public CDialog {
public:
  CAutoMapDlg();

  // Set by the caller before DoModal; the settings are read back on IDOK.
  int m_bNormal = 1;
  int m_bEc = 1;
  int m_bSw = 1;
  int m_bPress = 1;
  int m_bTurn = 1;
  int m_bHorz = 1;
  int m_bZ = 0;
  BOOL m_bLeftStart = TRUE;
  BOOL m_bBottomStart = TRUE;
  /// Gives the section lengths; may be null (no sections listed).
  IDraw* m_pDraw = nullptr;
  /// Whether each group (number kinds 0 to 4) occurs; boxes of absent groups are disabled.
  BOOL m_bPresent[5] = {TRUE, TRUE, TRUE, TRUE, TRUE};

  int m_bRange = 0;
  int m_bByList = 0;
  int m_nFirst = 1;
  int m_nLast = 1;
  /// On IDOK with a range: first and last of each chosen range, in pairs.
  CArray<int, int> m_ranges;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void FillSections();
  void UpdateRangeControls();
  bool TakeRanges();

  CButton m_rows;
  CButton m_columns;
  CCheckListBox m_sections;
  CBitmap m_rowsPicture;
  CBitmap m_columnsPicture;
};
