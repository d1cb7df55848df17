// The colour list: the colour table of its cells and how a colour cell is drawn.
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <gtest/gtest.h>
#include <strakel/CustomListCtrl.h>
#include <ui/Ui.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

/// What the window shows, read back from a picture of it.
vx::test::CShot Shown(CWnd& w) {
  const std::string sPath =
      (std::filesystem::temp_directory_path() / ("vexa-colour-list-" + std::to_string(getpid()) + ".png")).string();
  EXPECT_TRUE(vx::test::GrabWindowToPng(&w, sPath.c_str()));
  vx::test::CShot shot(sPath);
  std::filesystem::remove(sPath);
  return shot;
}

TEST(CustomListCtrl, ColoursOfCellsAndTheirText) {
  CCustomListCtrl list;
  EXPECT_EQ(list.GetItemColor(0, 0), RGB(255, 255, 255));  // no column has colours
  list.SetItemColor(5, 2, RGB(1, 2, 3));
  EXPECT_EQ(list.GetItemColor(5, 2), RGB(1, 2, 3));
  for (int nRow = 0; nRow < 5; ++nRow) EXPECT_EQ(list.GetItemColor(nRow, 2), RGB(0, 0, 0)) << nRow;
  EXPECT_EQ(list.GetItemColor(6, 2), RGB(255, 255, 255));  // beyond the column's rows
  EXPECT_EQ(list.GetItemColor(5, 1), RGB(255, 255, 255));  // a column below a coloured one
  EXPECT_EQ(list.GetItemColor(5, 3), RGB(255, 255, 255));
  EXPECT_EQ(list.GetItemColor(-1, 2), RGB(255, 255, 255));
  list.SetItemColor(1, 2, RGB(255, 0, 0));
  EXPECT_EQ(list.GetItemColor(1, 2), RGB(255, 0, 0));
  EXPECT_EQ(list.GetItemColor(5, 2), RGB(1, 2, 3));

  EXPECT_STREQ(CCustomListCtrl::ColorText(RGB(255, 0, 0)), "ff;00;00");
  EXPECT_STREQ(CCustomListCtrl::ColorText(RGB(0x0a, 0xb0, 0x01)), "0a;b0;01");
  EXPECT_STREQ(CCustomListCtrl::ColorText(RGB(255, 255, 255)), "ff;ff;ff");
}

// Column 1 has colours for rows 0 and 1 only: row 2 shows a white swatch; column 0 draws as any
// list; a selected row's text area takes the highlight.
TEST(CustomListCtrl, ColourCellsShowASwatchBeforeTheText) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 260, 120), nullptr, 0));
  CCustomListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 260, 120), &parent, 5));
  list.InsertColumn(0, "Size", LVCFMT_LEFT, 80);
  list.InsertColumn(1, "Color", LVCFMT_LEFT, 120);
  for (int i = 0; i < 3; ++i) list.InsertItem(i, "row");
  list.SetItemColor(0, 1, RGB(0, 128, 0));
  list.SetItemColor(1, 1, RGB(0, 0, 255));
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  const vx::test::CShot img = Shown(list);

  for (int nRow = 0; nRow < 3; ++nRow) {
    CRect rc;
    ASSERT_TRUE(list.GetSubItemRect(nRow, 1, LVIR_BOUNDS, rc));
    const int h = rc.Height();
    const int yMid = (rc.top + 2 + rc.bottom - 4) / 2;
    const COLORREF expected = list.GetItemColor(nRow, 1);
    EXPECT_EQ(img.GetPixel(rc.left + h / 2, yMid), expected) << "swatch of row " << nRow;
    EXPECT_EQ(img.GetPixel(rc.left + 2, yMid), RGB(0, 0, 0)) << "swatch frame of row " << nRow;
    const COLORREF crBack = ::GetSysColor(nRow == 1 ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    EXPECT_EQ(img.GetPixel(rc.right - 3, rc.top + 1), crBack) << "text area of row " << nRow;
    int nInk = 0;
    for (int x = rc.left + h; x < rc.right - 1; ++x)
      for (int y = rc.top; y < rc.bottom; ++y) nInk += img.GetPixel(x, y) != crBack ? 1 : 0;
    EXPECT_GT(nInk, 20) << "text of row " << nRow;
  }
  CRect rc0;
  ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_BOUNDS, rc0));
  EXPECT_NE(img.GetPixel(rc0.left + rc0.Height() / 2, rc0.CenterPoint().y), RGB(0, 128, 0));
}

}  // namespace
