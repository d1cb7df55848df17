// CInputSizeDlg: "Input size": width, height, shape and, for a donut, the ring width, in the
// display unit.
#pragma once

#include "StrakelDialog.h"

class CInputSizeDlg : public CStrakelDialog {
public:
  /// The shapes of the list, in its order.
  enum Shape { SHAPE_RECTANGLE = 0, SHAPE_ROUND = 1, SHAPE_DIAMOND = 2, SHAPE_DONUT = 3 };

  explicit CInputSizeDlg(CWnd* pParent = nullptr);

  IUnitInfo* m_pUnitInfo = nullptr;
  BOOL m_bShapeEnabled = TRUE;  ///< FALSE disables the shape list
  double m_fHeight = 0;
  double m_fWidth = 0;
  int m_nShape = -1;
  double m_fRingWidth = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only for a positive width and height within the board range and, for a donut, a ring width from 0 to
  /// below half the smaller side; otherwise stays open without a message.
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  /// The ring width can be typed only for a donut.
  void ApplyShape();
};
