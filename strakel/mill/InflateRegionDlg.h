// CInflateRegionDlg: "Inflate/deflate region": the distance to grow (> 0) or shrink (< 0) mill
// polygons by, and whether they become rings between the old and the new edge.
#pragma once

#include "dialog/StrakelDialog.h"

class CInflateRegionDlg : public CStrakelDialog {
public:
  explicit CInflateRegionDlg(CWnd* pParent = nullptr);

  IUnitInfo* m_pUnitInfo = nullptr;
  double m_fInflateSize = 0;  ///< display unit
  int m_bRing = FALSE;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// A size of exactly 0 (or one beyond the board range) keeps the dialog open.
  void OnOK() override;
};
