// CRotateFeatureDlg: "Rotate feature": the angle in degrees and the reference point in the
// display unit. An angle of 0 cannot be confirmed.
#pragma once

#include "dialog/StrakelDialog.h"

class CRotateFeatureDlg : public CStrakelDialog {
public:
  explicit CRotateFeatureDlg(IUnitInfo* pUnitInfo);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Stays open for an angle of 0, for values that are not finite numbers and for a point
  /// outside the board range (the last two with a message naming the value).
  void OnOK() override;

  float m_fAngle = 0;
  double m_fX = 0;
  double m_fY = 0;
  /// The point in board units (user coordinates when those are on), set on OK.
  long m_nX = 0;
  long m_nY = 0;

private:
  IUnitInfo* m_pUnitInfo;
};
