// CDrlDefaultColorDlg: "Drill default color": the drawing engine's drill-colour table as a grid
// of sizes in the display unit and colours; OK applies the table, sorted by size, unless a size
// is not above 0 or above 10 inch.
#pragma once

#include <ui/BCGPButton.h>
#include <ui/GridCtrl.h>

#include "StrakelDialog.h"

class IDraw;
class IUnitInfo;

class CDrlDefaultColorDlg : public CStrakelDialog {
public:
  explicit CDrlDefaultColorDlg(CWnd* pParent = nullptr);

  /// The largest size accepted, in board units: 10 inch.
  static constexpr long MAX_SIZE = 1000000;

  IUnitInfo* m_pUnitInfo = nullptr;
  IDraw* m_pDraw = nullptr;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  CGridCtrl& Grid() { return m_grid; }

private:
  void Fill();
  void OnDelete();

  CBCGPButton m_btnNew;
  CBCGPButton m_btnDelete;
  CGridCtrl m_grid;
};
