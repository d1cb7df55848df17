// The toolbar buttons and the splash picture.
#include "ViewerImages.h"

#include <gdi/Bitmap.h>
#include <gdi/Brush.h>
#include <gdi/DC.h>
#include <gdi/Font.h>
#include <gdi/ImageFiles.h>
#include <gdi/Pen.h>

#include <functional>

namespace {

// Draws the viewer's pictures with GDI calls and returns them as the bytes of image files. Picture
// sets up a bitmap in memory, lets a callback paint it and encodes the result; the small shape
// helpers do the painting. Each helper selects its own pen, brush or font and puts the old one
// back before its own is destroyed, so calls can follow in any order, with later shapes covering
// earlier ones. ToolBarImages and SplashImage return such a file directly, while PaneIconFile
// wraps a PNG in an icon file.
constexpr COLORREF kTransparent = RGB(192, 192, 192);
constexpr COLORREF kInk = RGB(30, 30, 30);
constexpr COLORREF kBlue = RGB(30, 80, 200);
constexpr COLORREF kRed = RGB(200, 30, 30);
constexpr COLORREF kGreen = RGB(20, 140, 40);
constexpr COLORREF kGold = RGB(230, 170, 30);

// Draws into a new 32-bit bitmap of the size through fn and returns it as BMP (or PNG) bytes.
std::vector<BYTE> Picture(int cx, int cy, COLORREF crBack, const std::function<void(CDC&)>& fn, bool bPng = false) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(cx, cy, 1, 32, nullptr);
  CBitmap* pOld = dc.SelectObject(&bitmap);
  // The bitmap is created without pixels of its own, so the whole area is filled before fn draws
  // on it.
  dc.FillSolidRect(0, 0, cx, cy, crBack);
  fn(dc);
  // The bitmap is taken out of the device context before it is encoded and destroyed; GDI does not
  // delete an object that is still selected.
  dc.SelectObject(pOld);
  std::vector<BYTE> data;
  if (bPng)
    Png_Encode(bitmap, data);
  else
    Bmp_Encode(bitmap, data);
  return data;
}

void Line(CDC& dc, COLORREF cr, int nWidth, int x1, int y1, int x2, int y2) {
  CPen pen;
  pen.CreatePen(PS_SOLID, nWidth, cr);
  CPen* pOld = dc.SelectObject(&pen);
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
  dc.SelectObject(pOld);
}

// Rectangle leaves out the right and bottom edge: y from 40 to 42 fills rows 40 and 41.
void Box(CDC& dc, COLORREF crFrame, COLORREF crFill, int x1, int y1, int x2, int y2) {
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, crFrame);
  CBrush brush;
  brush.CreateSolidBrush(crFill);
  CPen* pOldPen = dc.SelectObject(&pen);
  CBrush* pOldBrush = dc.SelectObject(&brush);
  dc.Rectangle(x1, y1, x2, y2);
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOldPen);
}

void Dot(CDC& dc, COLORREF cr, int x, int y, int r) {
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, cr);
  CBrush brush;
  brush.CreateSolidBrush(cr);
  CPen* pOldPen = dc.SelectObject(&pen);
  CBrush* pOldBrush = dc.SelectObject(&brush);
  // The extra 1 makes up for the edge that Ellipse leaves out, so the dot is 2r + 1 wide and
  // centred: x = 8 with r = 1 covers columns 7 to 9.
  dc.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOldPen);
}

void Letter(CDC& dc, COLORREF cr, int x, int y, const char* psz) {
  CFont font;
  // A negative height asks for characters of 11 pixels without the leading. Smoothing is off
  // because blended edge pixels would no longer equal the transparent grey and would show as a
  // fringe.
  font.CreateFont(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, "DejaVu Sans");
  CFont* pOld = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(cr);
  dc.TextOut(x, y, psz, static_cast<int>(std::char_traits<char>::length(psz)));
  dc.SelectObject(pOld);
}

void Magnifier(CDC& dc, int x, int y) {
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, kInk);
  CPen* pOld = dc.SelectObject(&pen);
  // The empty brush leaves the lens open, so what was drawn before, such as the frame of the zoom
  // area button, shows through.
  CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
  dc.Ellipse(x, y, x + 8, y + 8);
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOld);
  Line(dc, kInk, 2, x + 7, y + 7, x + 11, y + 11);
}

// A net: three pads joined by lines.
void Net(CDC& dc, int x, COLORREF cr) {
  Line(dc, cr, 1, x + 3, 11, x + 8, 4);
  Line(dc, cr, 1, x + 8, 4, x + 13, 11);
  for (POINT p : {POINT{3, 11}, POINT{8, 4}, POINT{13, 11}}) Dot(dc, cr, x + p.x, p.y, 1);
}

// An arrow along the row: bBar adds a stop line at its head.
void Arrow(CDC& dc, int x, bool bRight, bool bBar) {
  // The two directions mirror each other within the 16 columns: the tip is at 12 or 3, the back at
  // 6 or 9 and the stop line at 13 or 2, each pair adding up to 15.
  const int tip = bRight ? x + 12 : x + 3;
  const int back = bRight ? x + 6 : x + 9;
  POINT pts[3] = {{tip, 7}, {back, 2}, {back, 12}};
  CBrush brush;
  brush.CreateSolidBrush(kBlue);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, kBlue);
  CBrush* pOldBrush = dc.SelectObject(&brush);
  CPen* pOldPen = dc.SelectObject(&pen);
  dc.Polygon(pts, 3);
  dc.SelectObject(pOldPen);
  dc.SelectObject(pOldBrush);
  if (bBar) Line(dc, kBlue, 2, bRight ? x + 13 : x + 2, 2, bRight ? x + 13 : x + 2, 13);
}

// Paints cell i of the strip. The cases follow the BUTTON lines of kToolBar with separators not
// counted: 34012 is the twelfth button and so case 11. A button inserted there needs its picture
// at the same place here; a number without a case leaves the cell blank.
void Button(CDC& dc, int i) {
  const int x = i * 16;
  switch (i) {
    case 0:  // Open
      Box(dc, kInk, kGold, x + 1, 4, x + 15, 13);
      Box(dc, kInk, kGold, x + 1, 2, x + 7, 5);
      break;
    case 1:  // Zoom area
      Box(dc, kBlue, kTransparent, x + 1, 1, x + 12, 10);
      Magnifier(dc, x + 4, 3);
      break;
    case 2:  // Zoom in/out
      Magnifier(dc, x + 1, 1);
      Line(dc, kGreen, 1, x + 3, 5, x + 8, 5);
      Line(dc, kGreen, 1, x + 5, 3, x + 5, 8);
      break;
    case 3: Letter(dc, kBlue, x + 4, 1, "?"); break;
    case 4: Net(dc, x, kGreen); break;
    case 5: Arrow(dc, x, false, true); break;
    case 6: Arrow(dc, x, false, false); break;
    case 7: Arrow(dc, x, true, false); break;
    case 8: Arrow(dc, x, true, true); break;
    case 9:
      Net(dc, x, kBlue);
      // Moved by 3, the tip lands on x + 15, the last column of the cell.
      Arrow(dc, x + 3, true, false);
      break;
    case 10:
      Net(dc, x, kGreen);
      Line(dc, kRed, 2, x + 2, 2, x + 13, 13);
      break;
    case 11:  // Zoom all
      Box(dc, kInk, RGB(255, 255, 255), x + 2, 2, x + 14, 13);
      Box(dc, kGreen, kGreen, x + 5, 5, x + 11, 10);
      break;
    case 12:  // X mirror
      Line(dc, kInk, 1, x + 8, 1, x + 8, 14);
      // The shifts push the arrows apart: the left one spans x to x + 6, the right one x + 9 to x
      // + 15, with the line at x + 8 between them.
      Arrow(dc, x - 3, false, false);
      Arrow(dc, x + 3, true, false);
      break;
    case 13: Line(dc, kRed, 4, x + 2, 12, x + 13, 3); break;
    case 14: Line(dc, kRed, 1, x + 2, 12, x + 13, 3); break;
    case 15:  // Find
      Magnifier(dc, x + 2, 2);
      break;
    case 16:  // Select net
      Box(dc, kBlue, RGB(200, 220, 255), x + 1, 1, x + 15, 14);
      Net(dc, x, kRed);
      break;
    case 17:  // Measure
      Box(dc, kInk, kGold, x + 1, 5, x + 15, 10);
      // Ticks at 3, 6, 9 and 12.
      for (int t = 3; t < 15; t += 3) Line(dc, kInk, 1, x + t, 5, x + t, 7);
      break;
    case 18: Letter(dc, kRed, x + 3, 1, "T"); break;
    case 19: Letter(dc, kBlue, x + 3, 1, "B"); break;
    default: break;
  }
}

void PaneGlyph(CDC& dc, PaneIcon icon) {
  switch (icon) {
    case PaneIcon::Property:  // a list of rows with a name column
      Box(dc, kInk, RGB(255, 255, 255), 1, 2, 15, 14);
      for (int y = 5; y < 14; y += 3) Line(dc, kBlue, 1, 3, y, 13, y);
      Line(dc, kInk, 1, 7, 3, 7, 13);
      break;
    case PaneIcon::Output:  // lines of text
      Box(dc, kInk, RGB(255, 255, 255), 1, 2, 15, 14);
      // Rows 5 and 9 leave remainder 1 and run to 12; rows 7 and 11 end at 9, which gives the
      // ragged edge of text.
      for (int y = 5; y < 13; y += 2) Line(dc, kInk, 1, 3, y, y % 4 == 1 ? 12 : 9, y);
      break;
    case PaneIcon::Navigator:  // a compass
      Dot(dc, kBlue, 8, 8, 6);
      Line(dc, RGB(255, 255, 255), 2, 8, 3, 8, 13);
      // Painted over the upper part of the white needle, so only its lower part stays white.
      Line(dc, kRed, 2, 8, 3, 8, 7);
      break;
    case PaneIcon::Layer:  // stacked sheets
      // Painted from back to front, each sheet 2 to the left and 3 below the last.
      Box(dc, kInk, kGreen, 4, 1, 15, 8);
      Box(dc, kInk, kGold, 2, 4, 13, 11);
      Box(dc, kInk, kBlue, 0, 7, 11, 14);
      break;
  }
}

// Low byte first, as icon files need it: 0x1234 becomes 34 12. Higher bits are dropped, so longer
// values are passed in halves.
void Put16(std::vector<BYTE>& out, unsigned n) {
  out.insert(out.end(), {static_cast<BYTE>(n), static_cast<BYTE>(n >> 8)});
}

}  // namespace

std::vector<BYTE> PaneIconFile(PaneIcon icon) {
  const std::vector<BYTE> png = Picture(
      16, 16, RGB(240, 240, 240), [icon](CDC& dc) { PaneGlyph(dc, icon); }, true);
  // One directory entry: 16 x 16, 32 bits, the PNG's size and its offset after the directory.
  std::vector<BYTE> file;
  for (unsigned n : {0u, 1u, 1u}) Put16(file, n);
  file.insert(file.end(), {16, 16, 0, 0});
  for (unsigned n : {1u, 32u}) Put16(file, n);
  // The image starts at 22, the 6 bytes of the file header plus the 16 of the one entry. A second
  // entry would move it.
  for (unsigned n : {static_cast<unsigned>(png.size()), 22u}) {
    Put16(file, n & 0xFFFF);
    Put16(file, n >> 16);
  }
  file.insert(file.end(), png.begin(), png.end());
  return file;
}

std::vector<BYTE> ToolBarImages() {
  // A strip of 320 x 15 pixels. The 20 in the width and the 20 in the loop must change together.
  return Picture(16 * 20, 15, kTransparent, [](CDC& dc) {
    for (int i = 0; i < 20; ++i) Button(dc, i);
  });
}

std::vector<BYTE> SplashImage() {
  return Picture(440, 200, RGB(236, 240, 232), [](CDC& dc) {
    // A board with pads, tracks and probes on its left; the name on the right.
    Box(dc, RGB(20, 90, 40), RGB(30, 120, 60), 16, 20, 186, 180);
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 5; ++c) {
        const int x = 36 + c * 32;
        const int y = 36 + r * 25;
        // The last column starts no track. Where row plus column is even the track runs level,
        // otherwise it drops 25 to the next row. It ends at a pad drawn later, which covers its
        // end.
        if (c < 4) Line(dc, RGB(200, 170, 60), 3, x, y, x + 32, y + ((r + c) % 2 == 0 ? 0 : 25));
        Dot(dc, RGB(230, 200, 90), x, y, 5);
        // Marks every fourth pad, counted along the rows from 0: 1, 5, 9 and on to 29, eight in
        // all.
        if ((r * 5 + c) % 4 == 1) Dot(dc, kRed, x, y, 2);
      }
    }
    Box(dc, RGB(20, 60, 140), RGB(20, 60, 140), 206, 40, 420, 42);
    CFont font;
    font.CreateFont(-34, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, "DejaVu Sans");
    CFont* pOld = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(20, 60, 140));
    dc.TextOut(206, 60, "Vexa-View", 9);
    dc.SelectObject(pOld);
    Box(dc, RGB(20, 60, 140), RGB(20, 60, 140), 206, 120, 420, 122);
  });
}
