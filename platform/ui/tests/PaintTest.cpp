// Painting: OnPaint draws through CPaintDC into the window's backing bitmap, which the peer
// shows; XOR feedback through a CClientDC outside painting, drawn twice, leaves the pixels as
// they were; an owner-drawn list box draws its rows through our CDC.
#include "SampleDialog.h"

#include <MouseScript.h>
#include <base/ResourceScope.h>
#include <ui/Ui.h>

#include <gdi/Gdi.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Renders the widget behind the window handle into an image, which works for a popup that was
// never made visible too. The conversion to RGB32 makes each pixel read back with an alpha of 255,
// so it can be compared directly with a qRgb value.
QImage Shown(CWnd& w) {
  return reinterpret_cast<QWidget*>(w.m_hWnd)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class CBoardView : public CWnd {
public:
  int m_nPaints = 0;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }  // the view paints every pixel itself
  void OnPaint() override {
    ++m_nPaints;
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(0, 0, 94));
    // The arguments are left, top, width and height, so the yellow square covers pixels 10 to 29
    // both ways: (15, 15) is yellow and (30, 30) is already background.
    dc.FillSolidRect(10, 10, 20, 20, RGB(255, 255, 0));
  }
};

TEST(Paint, OnPaintDrawsIntoTheBackingBitmapThatThePeerShows) {
  CBoardView view;
  ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 80, 60), nullptr, 0));
  const QImage img = Shown(view);
  ASSERT_EQ(img.size(), QSize(80, 60));
  // A lower bound, because the test needs a paint to have happened but does not fix how many the
  // window system asks for.
  EXPECT_GE(view.m_nPaints, 1);
  EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 94));
  EXPECT_EQ(img.pixel(15, 15), qRgb(255, 255, 0));
  EXPECT_EQ(img.pixel(30, 30), qRgb(0, 0, 94));  // right and bottom edges excluded
}

// A part of the window is shown from the same place of the backing bitmap, every pixel opaque
// although our drawing leaves the top byte of a pixel as it was.
TEST(Paint, APartShownComesFromItsPlaceInTheBackingOpaque) {
  CBoardView view;
  ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 80, 60), nullptr, 0));
  // A full grab comes first, so the whole picture has been painted before a part of it is taken;
  // its image is not needed.
  Shown(view);
  const QImage part = reinterpret_cast<QWidget*>(view.m_hWnd)->grab(QRect(5, 5, 20, 20)).toImage();
  ASSERT_EQ(part.size(), QSize(20, 20));
  // Pixel (x, y) of the part is pixel (x + 5, y + 5) of the window. The yellow square that starts
  // at (10, 10) therefore starts at (5, 5) here, and (19, 19) is window pixel (24, 24), still
  // inside it.
  EXPECT_EQ(part.pixel(0, 0), qRgb(0, 0, 94));
  EXPECT_EQ(part.pixel(4, 4), qRgb(0, 0, 94));
  EXPECT_EQ(part.pixel(5, 5), qRgb(255, 255, 0));
  EXPECT_EQ(part.pixel(19, 19), qRgb(255, 255, 0));
  // Counts the pixels that are not fully opaque. The part is deliberately not passed through
  // Shown, whose RGB32 format would report an alpha of 255 for each pixel and hide a clear one.
  int nClear = 0;
  for (int y = 0; y < part.height(); ++y) {
    for (int x = 0; x < part.width(); ++x) nClear += qAlpha(part.pixel(x, y)) != 255;
  }
  EXPECT_EQ(nClear, 0);
}

TEST(Paint, XorFeedbackTwiceFromAnyThreadRestoresThePixels) {
  CBoardView view;
  ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 80, 60), nullptr, 0));
  const QImage before = Shown(view);
  // Draws a line and a rectangle by XOR with white, which inverts each colour it meets: RGB(0, 0,
  // 94) becomes RGB(255, 255, 161) and a second stroke turns it back. Pixels where the two shapes
  // meet are restored as well, since both calls touch the same pixels equally often.
  auto rubberBand = [&view] {
    CClientDC dc(&view);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOld = dc.SelectObject(&pen);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    dc.MoveTo(0, 0);
    dc.LineTo(70, 50);
    dc.Rectangle(5, 5, 40, 30);
    // The raster mode and the old pen go back before the lambda ends. The pen is declared after
    // the DC and so destroyed before it, and must no longer be selected by then.
    dc.SetROP2(oldRop);
    dc.SelectObject(pOld);
  };
  rubberBand();
  // Taken before the next grab, so the comparison further down shows that neither grabbing nor
  // pumping messages ran OnPaint, which would have wiped the strokes.
  const int paintsBefore = view.m_nPaints;
  const QImage drawn = Shown(view);
  EXPECT_NE(drawn, before);
  // Passes when at least one of two points changed: (20, 15), close to the line, since 20 * 50 /
  // 70 is 14 in whole numbers, and (5, 10) on the rectangle's left edge.
  EXPECT_EQ(drawn.pixel(20, 20 * 50 / 70 + 1) == before.pixel(20, 20 * 50 / 70 + 1) &&
                drawn.pixel(5, 10) == before.pixel(5, 10),
            false);
  // The counter is compared with its value just before the worker starts, not with zero, so
  // accesses counted earlier in the process do not matter.
  const long offThread = AfxGetOffThreadWidgetAccessCount();
  std::thread worker(rubberBand);  // the second stroke comes from a worker, as edit tools do
  worker.join();
  // The condition is never true, so this handles messages for the full 20 ms. Whatever the
  // worker's drawing left for this thread is dealt with before the counter and the pixels are
  // checked.
  AfxPumpMessagesUntil([] { return false; }, 20);
  EXPECT_EQ(AfxGetOffThreadWidgetAccessCount(), offThread);
  // Showing the window again does not run OnPaint: the feedback is not painted over.
  EXPECT_EQ(view.m_nPaints, paintsBefore);
  EXPECT_EQ(Shown(view), before);
}

// An owner-drawn list that keeps a record for the tests: the index of each row it is asked to draw
// and the point of each left press. A row's item data is its colour, and a selected row is drawn
// black instead.
class COwnerList : public CListBox {
public:
  std::vector<UINT> m_drawn;
  std::vector<CPoint> m_presses;
  // Does not call the base class, so a press is recorded and goes no further: the list's own
  // selection does not change.
  void OnLButtonDown(UINT, CPoint point) override { m_presses.push_back(point); }
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 12; }
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    m_drawn.push_back(dis->itemID);
    const COLORREF colour = static_cast<COLORREF>(dis->itemData);
    dis->pDC->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(0, 0, 0) : colour);
  }
};

TEST(Paint, OwnerDrawnListDrawsItsRowsThroughOurDc) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 120, 100), nullptr, 0));
  COwnerList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 120, 100), &parent, 9));
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  // The list has no LBS_SORT, so rows stay in the order added and row i carries colours[i]. The
  // index returned by AddString goes straight into SetItemData.
  for (COLORREF c : colours) list.SetItemData(list.AddString(""), c);
  // Selects the blue row, so that one row takes the ODS_SELECTED branch of DrawItem and is
  // expected black.
  list.SetCurSel(2);
  const QImage img = Shown(list);
  ASSERT_GE(list.m_drawn.size(), 3u);
  EXPECT_EQ(list.GetItemHeight(0), 12);
  for (int i = 0; i < 3; ++i) {
    CRect rc;
    ASSERT_EQ(list.GetItemRect(i, &rc), 0);
    // The colour is rebuilt part by part because the layouts differ: a COLORREF keeps red in its
    // lowest byte, a QRgb keeps blue there and has an alpha of 255 on top.
    const QRgb expected =
        i == 2 ? qRgb(0, 0, 0) : qRgb(GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]));
    EXPECT_EQ(rc.Height(), 12);
    EXPECT_EQ(img.pixel(rc.CenterPoint().x, rc.CenterPoint().y), expected) << "row " << i;
  }
}

// The rows live in the list's view: a person's press there reaches the list's handler at the
// list's client point, and a row invalidated by the program is drawn again.
TEST(Paint, OwnerDrawnListHearsPressesInItsRowsAndRedrawsAnInvalidatedRow) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 120, 100), nullptr, 0));
  COwnerList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 120, 100), &parent, 9));
  for (int i = 0; i < 3; ++i) list.SetItemData(list.AddString(""), RGB(0, 0, 255));
  parent.ShowWindow(SW_SHOW);
  // Runs for its whole 50 ms, because the condition stays false. This gives the shown window time
  // to settle before a row's rectangle is read and clicked.
  AfxPumpMessagesUntil([] { return false; }, 50);
  CRect row;
  ASSERT_EQ(list.GetItemRect(1, &row), 0);
  vx::test::CMouseScript(&list).MoveTo(row.CenterPoint()).LeftClick();
  ASSERT_EQ(list.m_presses.size(), 1u);
  // Starts as TRUE so that the check below proves ItemFromPoint wrote the answer. Finding row 1
  // from the recorded point shows that the press arrived in the list's client coordinates.
  BOOL bOutside = TRUE;
  EXPECT_EQ(list.ItemFromPoint(list.m_presses[0], bOutside), 1u);
  EXPECT_FALSE(bOutside);
  EXPECT_EQ(list.GetCurSel(), LB_ERR);  // the handler took the press: no selection of the list's own

  // Forgets the rows drawn while the window was shown, so that what is found afterwards can only
  // come from a paint after the invalidation.
  list.m_drawn.clear();
  list.InvalidateRect(&row, FALSE);
  // The time is only an upper limit; the wait ends at the first row drawn. Other rows may be drawn
  // along with it, so the next check looks for row 1 anywhere in the record.
  EXPECT_TRUE(AfxPumpMessagesUntil([&list] { return !list.m_drawn.empty(); }, vx::test::kHangGuardMs));
  EXPECT_NE(std::find(list.m_drawn.begin(), list.m_drawn.end(), 1u), list.m_drawn.end());
}

}  // namespace

namespace {

// Answers the colour question for two of its children, the static with ID 5 and the list box with
// ID 7, with red text on a yellow brush. Other controls and other colour types go to the base
// class, which is how the test's plain static keeps its usual look.
class CColouredForm : public CWnd {
public:
  CBrush m_brush;
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override {
    const bool coloured = (nCtlColor == CTLCOLOR_STATIC && pWnd->GetDlgCtrlID() == 5) ||
                          (nCtlColor == CTLCOLOR_LISTBOX && pWnd->GetDlgCtrlID() == 7);
    if (!coloured) return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    // Created at the first request and then kept in a member. The caller uses the returned handle
    // after this method has ended, so a local brush would already be destroyed by then.
    if (m_brush.GetSafeHandle() == nullptr) m_brush.CreateSolidBrush(RGB(255, 255, 0));
    pDC->SetTextColor(RGB(255, 0, 0));
    return m_brush;
  }
};

TEST(Paint, OnCtlColorSetsAControlsColours) {
  CColouredForm form;
  ASSERT_TRUE(form.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 120, 60), nullptr, 0));
  CStatic coloured, plain;
  ASSERT_TRUE(coloured.Create("Warning", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 30), &form, 5));
  ASSERT_TRUE(plain.Create("Plain", WS_CHILD | WS_VISIBLE, CRect(0, 30, 120, 60), &form, 6));
  Shown(form);  // the first paint asks the parent
  const QImage img = Shown(form);
  // Both points lie near the right end of a label, away from its text, so they show the
  // background: yellow for ID 5, and something else for ID 6, which the form does not colour.
  EXPECT_EQ(img.pixel(110, 25), qRgb(255, 255, 0));
  EXPECT_NE(img.pixel(110, 55), qRgb(255, 255, 0));
  // Looks for text ink by thresholds, as smoothed letters need not contain pure red. Yellow has a
  // red part of 255 too, so it is the green part below 80 that tells a letter from the background.
  bool redText = false;
  for (int y = 0; y < 30 && !redText; ++y)
    for (int x = 0; x < 60 && !redText; ++x) redText = qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 80;
  EXPECT_TRUE(redText);
}

TEST(Paint, OnCtlColorReachesListBoxes) {
  CColouredForm form;
  ASSERT_TRUE(form.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 120, 80), nullptr, 0));
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 120, 80), &form, 7));
  list.AddString("first");
  Shown(form);
  const QImage img = Shown(form);
  // This point is far below the only row, so it shows that the brush fills the list's empty area
  // and not just its rows.
  EXPECT_EQ(img.pixel(100, 60), qRgb(255, 255, 0));
  bool redText = false;
  for (int y = 0; y < 20 && !redText; ++y)
    for (int x = 0; x < 60 && !redText; ++x) redText = qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 80;
  EXPECT_TRUE(redText);
}

}  // namespace

namespace {

TEST(ImageList, AddsAStripAndDrawsImagesWithTheMaskColour) {
  // Two 4 x 4 images side by side: the first red with a magenta (transparent) corner, the
  // second blue.
  CBitmap strip;
  // Rows run from the top, eight pixels each, and a pixel is 0x00RRGGBB. That is the reverse of a
  // COLORREF: red is 0x00FF0000 here but RGB(255, 0, 0) is 0x000000FF. Magenta reads the same both
  // ways.
  std::vector<DWORD> pixels(8 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) pixels[static_cast<size_t>(y * 8 + x)] = x < 4 ? 0x00FF0000u : 0x000000FFu;
  pixels[0] = 0x00FF00FFu;
  ASSERT_TRUE(strip.CreateBitmap(8, 4, 1, 32, pixels.data()));
  CImageList images;
  ASSERT_TRUE(images.Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1));
  EXPECT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
  // Add returns the index of the first image it appended. An 8 pixel wide strip holds two images
  // of 4, so the calls give 0 and then 2, and the count becomes 4.
  EXPECT_EQ(images.Add(&strip, RGB(255, 0, 255)), 2);
  EXPECT_EQ(images.GetImageCount(), 4);
  // The images were red, blue, red, blue. Without the first, the indexes shift down to blue 0, red
  // 1, blue 2, which the draws below rely on; index 3 no longer exists.
  EXPECT_TRUE(images.Remove(0));
  EXPECT_EQ(images.GetImageCount(), 3);

  CWnd canvas;
  ASSERT_TRUE(canvas.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 20, 10), nullptr, 0));
  {
    CClientDC dc(&canvas);
    // Green is in neither image, so a green pixel after drawing can only be background that showed
    // through.
    dc.FillSolidRect(0, 0, 20, 10, RGB(0, 255, 0));
    EXPECT_TRUE(images.Draw(&dc, 1, CPoint(0, 0), ILD_TRANSPARENT));  // the second red image
    EXPECT_TRUE(images.Draw(&dc, 0, CPoint(10, 0), ILD_NORMAL));      // blue
    // Aims at the same place as the red image and comes before the pixels are read, so a refused
    // draw that painted something there would show up in them.
    EXPECT_FALSE(images.Draw(&dc, 3, CPoint(0, 0), ILD_NORMAL));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 255, 0));  // transparent corner
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(12, 2), RGB(0, 0, 255));
  }
}

}  // namespace

namespace {

// The preview control of an editor dialog: a static subclassed from the dialog's control that
// erases to black and paints its own picture.
class CPreview : public CStatic {
public:
  COLORREF m_crShape = RGB(255, 255, 255);
  // OnPaint draws only the square; the black around it comes from here. Returning TRUE says the
  // background is done, so no default erasing is wanted.
  BOOL OnEraseBkgnd(CDC* pDC) override {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, RGB(0, 0, 0));
    return TRUE;
  }
  void OnPaint() override {
    CPaintDC dc(this);
    // Covers pixels 10 to 19 both ways in the client area, so (15, 15) takes the shape's colour
    // while (3, 30) stays black.
    dc.FillSolidRect(10, 10, 10, 10, m_crShape);
    ++m_nPaints;
  }
  int m_nPaints = 0;
};

TEST(Paint, SubclassedStaticPaintsItsOwnPreview) {
  CWnd dialog;
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 100, 60), nullptr, 0));
  CStatic placeholder;
  ASSERT_TRUE(placeholder.Create("", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, CRect(0, 0, 60, 40), &dialog, 7015));
  CPreview preview;
  // The preview takes over the window that the placeholder created. From then on the placeholder
  // has no handle and the dialog finds the preview under that ID, so messages must be sent through
  // the preview.
  ASSERT_TRUE(preview.SubclassDlgItem(7015, &dialog));
  EXPECT_EQ(placeholder.m_hWnd, nullptr);
  EXPECT_EQ(dialog.GetDlgItem(7015), &preview);
  QImage img = Shown(dialog);
  EXPECT_EQ(img.pixel(3, 30), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(15, 15), qRgb(255, 255, 255));
  EXPECT_NE(img.pixel(80, 30), qRgb(0, 0, 0));  // outside the preview
  preview.m_crShape = RGB(0, 0, 255);
  // Changing the colour alone would show nothing new, because a grab reuses the pixels already
  // painted. The invalidation is what makes OnPaint run again.
  preview.Invalidate();
  img = Shown(dialog);
  EXPECT_EQ(img.pixel(15, 15), qRgb(0, 0, 255));
}

// Releasing the paint context must not ask for another paint: an idle program would paint its
// previews over and over and keep a processor busy.
TEST(Paint, AStaticThatPaintsItselfRestsOnceShown) {
  CWnd dialog;
  // Visible from the start, unlike the other dialogs here, so the paints come from the message
  // loop itself and not from a grab.
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 60), nullptr, 0));
  CStatic placeholder;
  ASSERT_TRUE(placeholder.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), &dialog, 7016));
  CPreview preview;
  ASSERT_TRUE(preview.SubclassDlgItem(7016, &dialog));
  ASSERT_TRUE(AfxPumpMessagesUntil([&preview] { return preview.m_nPaints > 0; }, vx::test::kHangGuardMs));
  // What the first paint left queued is handled before the paints are counted.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  const int nSettled = preview.m_nPaints;
  // Handles messages for a full 300 ms. If a paint asked for the next one, the count would keep
  // rising in this time.
  AfxPumpMessagesUntil([] { return false; }, 300);
  EXPECT_EQ(preview.m_nPaints, nSettled);
  // Shows that the steady count meant rest and not a window that had stopped painting: one
  // invalidation must still bring a new paint.
  preview.Invalidate();
  EXPECT_TRUE(AfxPumpMessagesUntil([&] { return preview.m_nPaints > nSettled; }, vx::test::kHangGuardMs));
}

}  // namespace

namespace {

// Draws an owner-drawn button on the button's behalf: the drawing request goes to the parent with
// the control's ID. Only ID 3 is handled and counted; the rest is left to the base class.
class CSwatchForm : public CWnd {
public:
  int m_nDraws = 0;
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis) override {
    if (nIDCtl != 3) return CWnd::OnDrawItem(nIDCtl, dis);
    ++m_nDraws;
    dis->pDC->FillSolidRect(&dis->rcItem, RGB(200, 0, 0));
  }
};

TEST(Paint, OwnerDrawnButtonAndBitmapStatic) {
  CSwatchForm form;
  ASSERT_TRUE(form.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 100, 40), nullptr, 0));
  CButton swatch;
  ASSERT_TRUE(swatch.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20), &form, 3));
  CStatic picture;
  ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(50, 0, 90, 20), &form, 4));
  // Each pixel is 0x00RRGGBB with 0xC0, that is 192, as its green part, so the picture shows as
  // qRgb(0, 192, 0).
  std::vector<DWORD> pixels(8 * 8, 0x0000C000u);
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateBitmap(8, 8, 1, 32, pixels.data()));
  // SetBitmap returns the bitmap shown before, which is null for a control that had none.
  EXPECT_EQ(picture.SetBitmap(bmp), nullptr);
  EXPECT_EQ(picture.GetBitmap(), static_cast<HBITMAP>(bmp));
  const QImage img = Shown(form);
  EXPECT_GE(form.m_nDraws, 1);
  EXPECT_EQ(img.pixel(20, 10), qRgb(200, 0, 0));
  // Searches the control's whole area, since the bitmap is 8 x 8 and the control 40 x 20, and the
  // test does not fix where inside it the picture is placed.
  bool green = false;
  for (int y = 0; y < 20 && !green; ++y)
    for (int x = 50; x < 90 && !green; ++x) green = img.pixel(x, y) == qRgb(0, 192, 0);
  EXPECT_TRUE(green);
}

}  // namespace

namespace {

TEST(ImageList, TreeItemsShowTheirImages) {
  CBitmap strip;
  std::vector<DWORD> pixels(16 * 16, 0x00FF00FFu);  // magenta: transparent
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) pixels[static_cast<size_t>(y * 16 + x)] = 0x00FF8000u;  // orange
  ASSERT_TRUE(strip.CreateBitmap(16, 16, 1, 32, pixels.data()));
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
  ASSERT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
  CWnd form;
  ASSERT_TRUE(form.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 120, 60), nullptr, 0));
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 60), &form, 1));
  tree.SetImageList(&images, TVSIL_NORMAL);
  // The two numbers are the image for the normal and for the selected state. Both are 0, so the
  // same picture is expected whether or not the item is selected.
  tree.InsertItem("Top", 0, 0);
  const QImage img = Shown(form);
  int orange = 0, magenta = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      orange += img.pixel(x, y) == qRgb(255, 128, 0);
      magenta += img.pixel(x, y) == qRgb(255, 0, 255);
    }
  // The orange square is 8 x 8, so 64 pixels. Asking for 40 leaves room for some that do not match
  // exactly, whereas not one pixel of the mask colour may appear.
  EXPECT_GE(orange, 40);
  EXPECT_EQ(magenta, 0);
  EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), &images);
}

}  // namespace

namespace {

// Tells whether an area contains pure red. The bottom and right of a QRect are its last row and
// column, hence the inclusive loops: a 40 x 40 area at the origin visits 0 to 39. The area must
// lie within the image, as nothing here clips it.
bool HasRed(const QImage& img, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (img.pixel(x, y) == qRgb(255, 0, 0)) return true;
  return false;
}

TEST(Icon, ResourceIconsDrawWithTheirTransparencyInDcsListsAndStatics) {
  CResourceScope scope(sample::Resources());
  const HICON hIcon = ::LoadIcon(nullptr, MAKEINTRESOURCE(sample::IDI_PAD));
  ASSERT_NE(hIcon, nullptr);
  CWnd canvas;
  ASSERT_TRUE(canvas.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 40, 20), nullptr, 0));
  CImageList images;
  ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32 | ILC_MASK, 1, 1));
  EXPECT_EQ(images.Add(hIcon), 0);
  {
    CClientDC dc(&canvas);
    dc.FillSolidRect(0, 0, 40, 20, RGB(0, 0, 255));
    EXPECT_TRUE(dc.DrawIcon(0, 0, hIcon));
    EXPECT_TRUE(images.Draw(&dc, 0, CPoint(20, 0), ILD_TRANSPARENT));
    // The icon was drawn by the DC at x = 0 and by the image list at x = 20, so the same two
    // points are checked in each copy: red on the left, the blue background on the right.
    for (int x : {0, 20}) {
      EXPECT_EQ(dc.GetPixel(x + 1, 1), RGB(255, 0, 0)) << x;
      EXPECT_EQ(dc.GetPixel(x + 6, 6), RGB(0, 0, 255)) << x;  // the transparent half
    }
  }

  CWnd form;
  ASSERT_TRUE(form.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0));
  CStatic icon;
  ASSERT_TRUE(icon.Create("", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(0, 0, 40, 40), &form, 5));
  EXPECT_EQ(icon.SetIcon(hIcon), nullptr);
  EXPECT_EQ(icon.GetIcon(), hIcon);
  EXPECT_TRUE(HasRed(Shown(form), QRect(0, 0, 40, 40)));

  // A template's ICON control shows its resource.
  CDialog about(sample::IDD_ABOUT);
  ASSERT_TRUE(about.Create(sample::IDD_ABOUT));
  CRect rc;
  about.GetDlgItem(sample::IDC_ABOUT_ICON)->GetWindowRect(&rc);
  // GetWindowRect gives screen coordinates, while the grabbed image starts at the dialog's own
  // corner, so the rectangle has to be converted before it is used as an area of the image.
  about.ScreenToClient(&rc);
  EXPECT_TRUE(HasRed(Shown(about), QRect(rc.left, rc.top, rc.Width(), rc.Height())));
  // The large and the small icon are separate: setting the large one returns null as its previous
  // value and leaves the small one unset.
  EXPECT_EQ(about.SetIcon(hIcon, TRUE), nullptr);
  EXPECT_EQ(about.GetIcon(TRUE), hIcon);
  EXPECT_EQ(about.GetIcon(FALSE), nullptr);
  const QImage shownIcon = reinterpret_cast<QWidget*>(about.m_hWnd)->windowIcon().pixmap(8, 8).toImage();
  // Only columns 0 to 3 are searched, the half of the 8 x 8 icon that is red.
  EXPECT_TRUE(HasRed(shownIcon.convertToFormat(QImage::Format_RGB32), QRect(0, 0, 4, 8)));
  about.DestroyWindow();
  ::DestroyIcon(hIcon);
}

TEST(Icon, ResourceCursorsKeepTheirShapeAndHotSpotAndBadOnesAreNamed) {
  CResourceScope scope(sample::Resources());
  const HCURSOR hCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(sample::IDC_PICK));
  ASSERT_NE(hCursor, nullptr);
  // Loading the same cursor again gives the same handle, so one user must not destroy it while
  // another may still hold it.
  EXPECT_EQ(::LoadCursor(nullptr, MAKEINTRESOURCE(sample::IDC_PICK)), hCursor);  // shared
  const QCursor* cursor = reinterpret_cast<const QCursor*>(hCursor);
  EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursor->hotSpot(), QPoint(3, 4));
  // Converted to ARGB32 and not RGB32, because the transparency of the right part is checked below
  // and RGB32 would lose it.
  const QImage img = cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(img.size(), QSize(8, 8));
  EXPECT_EQ(img.pixel(1, 1), qRgba(255, 255, 255, 255));
  EXPECT_EQ(qAlpha(img.pixel(6, 1)), 0);
  EXPECT_EQ(::LoadCursor(nullptr, MAKEINTRESOURCE(799)), nullptr);
  EXPECT_EQ(::LoadIcon(nullptr, MAKEINTRESOURCE(798)), nullptr);
  // A resource that exists but cannot be read in full gives null just like an unknown ID, so
  // testing the handle is enough for a caller.
  EXPECT_EQ(::LoadIcon(nullptr, MAKEINTRESOURCE(sample::IDI_TRUNCATED)), nullptr);
}

}  // namespace

namespace {

// The first column from the left holding a dark pixel of the top row, -1 for none.
int FirstInkColumn(const QImage& img) {
  // Columns form the outer loop, so the first hit is the leftmost one. Only rows 2 to 13 are
  // examined, and a grey value below 100 counts as ink; the image must be at least 14 pixels high.
  for (int x = 0; x < img.width(); ++x)
    for (int y = 2; y < 14; ++y)
      if (qGray(img.pixel(x, y)) < 100) return x;
  return -1;
}

TEST(Paint, ListBoxTextAfterATabStartsAtTheTabStop) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 400, 100), nullptr, 0));
  int aInk[2] = {-1, -1};
  const int aStops[2] = {20, 60};
  for (int i = 0; i < 2; ++i) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_USETABSTOPS, CRect(0, 0, 400, 100), &parent, 7 + i));
    int nStop = aStops[i];
    EXPECT_TRUE(list.SetTabStops(1, &nStop));
    // The text begins with the tab, so the first ink found in the row is the W and its column
    // shows where the tab stop lies.
    list.AddString("\tW");
    aInk[i] = FirstInkColumn(Shown(list));
    CString text;
    list.GetText(0, text);
    EXPECT_STREQ(text, "\tW");
  }
  // Checked first because a list without any ink gives -1, which would make the difference below
  // meaningless.
  ASSERT_GT(aInk[0], 0);
  // 40 dialog units further: ten average characters.
  EXPECT_GT(aInk[1] - aInk[0], 40);

  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_USETABSTOPS, CRect(0, 0, 400, 100), &parent, 9));
  int aBad[] = {30, 10};
  // Stops must rise from left to right, so 30 followed by 10 is refused, as is a negative
  // distance. A count of zero with no array is accepted.
  EXPECT_FALSE(list.SetTabStops(2, aBad));
  int nNegative = -4;
  EXPECT_FALSE(list.SetTabStops(nNegative));
  EXPECT_TRUE(list.SetTabStops(0, nullptr));
}

}  // namespace

namespace {

// Answers a list's custom drawing: every cell of column 1 is drawn red by the owner, row 1
// entirely blue; the rest is drawn by the list. Records the cell rectangles it was given.
class CCustomDrawParent : public CWnd {
public:
  std::vector<std::pair<int, int>> m_cells;
  std::vector<CRect> m_cellRects;
  // Steers the list stage by stage through the result: the first stage asks for a call per row, a
  // row's stage asks for a call per cell, and skipping the default means the owner has drawn that
  // part. Row 1 is skipped at its row stage, so no cell calls follow for it.
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
    auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    // Only the header, which is common to notifications, is read before this test. The custom draw
    // fields have a meaning only once the code matches.
    if (pDraw->nmcd.hdr.code != NM_CUSTOMDRAW) return FALSE;
    CDC* pDC = CDC::FromHandle(pDraw->nmcd.hdc);
    const int nRow = static_cast<int>(pDraw->nmcd.dwItemSpec);
    *pResult = CDRF_DODEFAULT;
    if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT) {
      *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && nRow == 1) {
      pDC->FillSolidRect(&pDraw->nmcd.rc, RGB(0, 0, 255));
      *pResult = CDRF_SKIPDEFAULT;
    } else if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      *pResult = CDRF_NOTIFYSUBITEMDRAW;
    } else if (pDraw->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
      // The two records grow together, so entry i of one belongs to entry i of the other; the test
      // depends on this.
      m_cells.emplace_back(nRow, pDraw->iSubItem);
      m_cellRects.push_back(pDraw->nmcd.rc);
      if (pDraw->iSubItem == 1) {
        pDC->FillSolidRect(&pDraw->nmcd.rc, RGB(255, 0, 0));
        *pResult = CDRF_SKIPDEFAULT;
      }
    }
    return TRUE;
  }
};

QRgb At(const QImage& img, const CPoint& pt) {
  return img.pixel(pt.x, pt.y);
}

TEST(Paint, ListOwnerDrawsTheCellsAndRowsItAsksFor) {
  CCustomDrawParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 200, 120), nullptr, 0));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 120), &parent, 5));
  list.InsertColumn(0, "A", LVCFMT_LEFT, 60);
  list.InsertColumn(1, "B", LVCFMT_LEFT, 60);
  list.InsertColumn(2, "C", LVCFMT_LEFT, 40);
  for (int i = 0; i < 3; ++i) list.InsertItem(i, "x");
  const QImage img = Shown(list);

  CRect cell01, cell00, cell11, cell21;
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell01));
  ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_BOUNDS, cell00));
  ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, cell11));
  ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_LABEL, cell21));
  EXPECT_EQ(cell01.left, cell00.right);
  EXPECT_EQ(cell01.Width(), 60);
  EXPECT_EQ(cell11.top, cell01.bottom);
  CRect row;
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  EXPECT_EQ(cell01.top, row.top);  // the header above the rows is part of the client area

  EXPECT_EQ(At(img, cell01.CenterPoint()), qRgb(255, 0, 0));
  EXPECT_EQ(At(img, cell21.CenterPoint()), qRgb(255, 0, 0));
  // The column is 60 wide, so 50 to the right is still in cell (0, 0) but past its short text. The
  // list draws this cell itself, so no red may appear.
  EXPECT_NE(At(img, CPoint(cell00.left + 50, cell00.CenterPoint().y)), qRgb(255, 0, 0));
  EXPECT_EQ(At(img, cell11.CenterPoint()), qRgb(0, 0, 255));  // the whole row skipped at the row stage
  EXPECT_EQ(At(img, CPoint(cell00.left + 50, cell11.CenterPoint().y)), qRgb(0, 0, 255));

  // Cells of the skipped row are never asked for; the others come with their own bounds.
  for (size_t i = 0; i < parent.m_cells.size(); ++i) {
    EXPECT_NE(parent.m_cells[i].first, 1);
    CRect expected;
    list.GetSubItemRect(parent.m_cells[i].first, parent.m_cells[i].second, LVIR_BOUNDS, expected);
    EXPECT_EQ(parent.m_cellRects[i], expected);
  }
  CRect none;
  // There are three rows and three columns, so 3 is one past the end for both and each call must
  // fail.
  EXPECT_FALSE(list.GetSubItemRect(3, 0, LVIR_BOUNDS, none));
  EXPECT_FALSE(list.GetSubItemRect(0, 3, LVIR_BOUNDS, none));
  ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_ICON, none));
  EXPECT_EQ(none.Width(), 0);  // no images
}

}  // namespace
