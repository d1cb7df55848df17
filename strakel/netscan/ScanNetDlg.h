// CScanNetDlg: the "Scan net" dialog: a trackbar from 1 (2.0 mil per pixel) to 20 (0.1 mil) that
// chooses the raster precision of the net analysis.
#pragma once

#include <ui/Dialog.h>
#include <ui/SliderCtrl.h>

class CScanNetDlg : public CDialog {
public:
  explicit CScanNetDlg(CWnd* pParent = nullptr);

  int m_nPosition = 11;

  /// Board units per pixel for a trackbar position: (21 - position) tenths of a mil.
  static int PrecisionOf(int nPosition) { return (21 - nPosition) * 10; }
  int GetPrecision() const { return PrecisionOf(m_nPosition); }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

private:
  void ShowPrecision();

  CSliderCtrl m_slider;
};
