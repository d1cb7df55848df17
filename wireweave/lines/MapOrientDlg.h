// CMapOrientDlg: "Map orient": how the nails a rectangle collects are chained: column by column
// or row by row, snaking or always the same way, chosen among four pictures drawn from the start
// corner.
#pragma once

#include <gdi/Bitmap.h>
#include <ui/Button.h>
#include <ui/Dialog.h>

#include <vector>

class CMapOrientDlg : public CDialog {
public:
  CMapOrientDlg();

  // In: the proposal (bColumns also picks the tall or wide pictures) and the start corner.
  // Out on IDOK: bColumns, bZ and bDoNotShowLater.
  int bColumns = 1;
  int bLeftStart = 1;
  int bBottomStart = 1;
  int bZ = 0;
  int bDoNotShowLater = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  /// The picture of six nails, tall (two wide, three high) or wide, chained by columns or rows,
  /// snaking or in Z order, starting in the given corner: 32-bit pixels, top row first.
  static std::vector<DWORD> Picture(bool bTall, bool bColumns, bool bZ, bool bLeftStart, bool bBottomStart);
  static constexpr int kPictureWidth = 72;
  static constexpr int kPictureHeight = 72;

private:
  CButton m_buttons[4];
  CBitmap m_pictures[4];
};
