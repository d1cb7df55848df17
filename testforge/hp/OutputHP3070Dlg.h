// "Output HP3070": the unit of the coordinates, and whether every step unit is a board of its own,
// transistors go to the pin library, sensors are marked and diode pins are named A and C. The
// all-units box is open only on a board with step units.
#pragma once

#include <base/WinTypes.h>
#include <ui/Dialog.h>

struct COutputIctOptions;

class COutputHP3070Dlg : public CDialog {
public:
  COutputHP3070Dlg();
  void FromOptions(const COutputIctOptions& o);
  void ToOptions(COutputIctOptions& o) const;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  /// Set by the caller: the board has step units.
  BOOL m_bHasUnits = FALSE;
  int m_nUnitIndex = 0;  ///< 0 inch, 1 tenths of a mil
  BOOL m_bAllUnits = FALSE;
  BOOL m_bTransistorToPinLibrary = FALSE;
  BOOL m_bSignSensor = FALSE;
  BOOL m_bDiodeAC = FALSE;
};
