// Printing the board view: the page grid, its alignment in the four mirror modes, cut lines,
// the print setting dialog, and a print through the print dialog into a PDF file.
#include "ViewFixture.h"

#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <IUnitInfo.h>
#include <boardkeep/IDraw.h>
#include <corekit/ICorekit.h>
#include <corekit/IReg.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>
#include <gdi/Printing.h>
#include <stagehand/PrintSettingDlg.h>
#include <testing/PromptScript.h>
#include <ui/PreviewDialog.h>
#include <ui/PrintDialog.h>
#include <ui/PrintInfo.h>
#include <ui/StdIds.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using shtest::CTestView;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
namespace fs = std::filesystem;

constexpr int kDpi = 100;
constexpr int kPageWidth = 1000;  // pixels: 1,000,000 board units at scale 1
constexpr int kPageHeight = 800;
constexpr long kSpace = 39370;  // 10 mm, 39 pixels
constexpr LONG kBand = 2000;    // printed around the board

// Keeps each page's pixels.
class CPageCapture : public vx::IPageSink {
public:
  BOOL BeginDocument(const DOCINFO&) override { return TRUE; }
  BOOL AddPage(const BYTE* pBits, int nWidth, int nHeight, int nStride) override {
    std::vector<DWORD> page(static_cast<size_t>(nWidth) * nHeight);
    for (int y = 0; y < nHeight; ++y)
      std::memcpy(&page[static_cast<size_t>(y) * nWidth], pBits + static_cast<size_t>(y) * nStride, nWidth * 4u);
    m_pages.push_back(std::move(page));
    return TRUE;
  }
  BOOL EndDocument() override { return TRUE; }
  void AbortDocument() override {}

  std::vector<std::vector<DWORD>> m_pages;
};

// A view whose board is a given rectangle, or the real board when none is given.
class CPrintView : public CTestView {
public:
  using CTestView::CTestView;
  void DoGetDrawRect(CRect& rect) override {
    if (m_rcBoard.IsRectNull()) {
      CTestView::DoGetDrawRect(rect);
      return;
    }
    rect = m_rcBoard;
  }
  CRect m_rcBoard;
};

class BoardPrintTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_nOldSpace = CBaseGraphicView::m_nPageSpace;
    m_pView = new CPrintView(&m_manager);
    m_pView->m_sViewName = "BoardPrintTest";
    m_manager.SetGraphicWnd(m_pView);
    ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 160), nullptr, 0));
    ASSERT_TRUE(m_pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 200, 160), &m_frame, 1));
    m_pView->ZoomHome();
    CBaseGraphicView::m_nPageSpace = kSpace;  // after the view read its stored settings
    m_dir = fs::temp_directory_path() / ("boardprint_" + std::to_string(getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    m_pView->GetZoom()->SetMirrorMode(0);
    m_manager.SetGraphicWnd(nullptr);
    m_pView->DestroyWindow();
    fs::remove(fs::path(ICorekit::GetAppPath().GetString()) / "Setting" / "BoardPrintTest_Draws");
    fs::remove_all(m_dir);
    CBaseGraphicView::m_nPageSpace = m_nOldSpace;
  }

  // A board rectangle that prints (with its band) as the given number of usable page widths
  // and heights, from the origin.
  static CRect BoardOfPages(double fAcross, double fDown) {
    const double fUsableWidth = 1000000.0 - 2 * kSpace;
    const double fUsableHeight = 800000.0 - 2 * kSpace;
    return CRect(0, 0, static_cast<LONG>(fAcross * fUsableWidth) - 2 * kBand,
                 static_cast<LONG>(fDown * fUsableHeight) - 2 * kBand);
  }

  // Runs the view's print hooks on a printer DC of kPageWidth x kPageHeight pixels; onPage sees
  // each page after it was drawn. The page count the view gave the job.
  template <class F>
  UINT Print(F onPage) {
    CDC dc;
    EXPECT_TRUE(dc.Attach(CreatePrinterDC(&m_capture, kPageWidth, kPageHeight, kDpi)));
    dc.m_bPrinting = TRUE;
    CPrintInfo info;
    m_pView->OnBeginPrinting(&dc, &info);
    DOCINFO doc;
    dc.StartDoc(&doc);
    for (UINT nPage = 1; nPage <= std::min(info.GetMaxPage(), 64u); ++nPage) {
      info.m_nCurPage = nPage;
      dc.StartPage();
      info.m_rectDraw.SetRect(0, 0, kPageWidth, kPageHeight);
      m_pView->OnPrint(&dc, &info);
      onPage(nPage);
      dc.EndPage();
    }
    dc.EndDoc();
    dc.DeleteDC();
    return info.GetMaxPage();
  }
  UINT Print() {
    return Print([](UINT) {});
  }

  // World x and y under a page pixel of the page being printed.
  // The page less the page spacing, in pixels, of the print under way.
  CRect Inner() {
    const int s = m_pView->GetPrintZoom()->LPtoDP(kSpace);
    return CRect(s, s, kPageWidth - s, kPageHeight - s);
  }

  POINT WorldAt(int x, int y) {
    POINT pt = {x, y};
    m_pView->GetPrintZoom()->DPtoLP(&pt);
    return pt;
  }

  std::string Path(const char* name) const { return (m_dir / name).string(); }

  long m_nOldSpace = 0;
  CWnd m_frame;
  CSystemManager m_manager{GetICreateGraphicObj()};
  CPrintView* m_pView = nullptr;
  CPageCapture m_capture;
  fs::path m_dir;
};

TEST_F(BoardPrintTest, PageCountsRoundUpAndHoldInSixtyFourBits) {
  struct Case {
    const char* name;
    CRect board;
    long nSpace;
    LONGLONG nAcross;
    LONGLONG nDown;
    UINT nMaxPage;
  };
  // A page spacing of 399,999 units leaves 200,002 by 2 units of each page: a board two billion
  // units square needs 10,000 by a billion pages, a count that does not fit 32 bits.
  const Case cases[] = {
      {"fits one page", CRect(0, 0, 900000, 700000), kSpace, 1, 1, 1},
      {"4.1 by 0.5 pages", BoardOfPages(4.1, 0.5), kSpace, 5, 1, 5},
      {"3 by 2 pages", BoardOfPages(2.4, 1.5), kSpace, 3, 2, 6},
      {"exactly 2 by 1 pages", BoardOfPages(2, 1), kSpace, 2, 1, 2},
      {"huge grid", CRect(-1000000000 + kBand, -1000000000 + kBand, 1000000000 - kBand, 1000000000 - kBand), 399999,
       10000, 1000000000, UINT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_pView->m_rcBoard = c.board;
    CBaseGraphicView::m_nPageSpace = c.nSpace;
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreatePrinterDC(&m_capture, kPageWidth, kPageHeight, kDpi)));
    CPrintInfo info;
    m_pView->OnBeginPrinting(&dc, &info);
    dc.DeleteDC();
    EXPECT_EQ(m_pView->GetPagesAcross(), c.nAcross);
    EXPECT_EQ(m_pView->GetPagesDown(), c.nDown);
    EXPECT_EQ(info.GetMaxPage(), c.nMaxPage);
  }
}

TEST_F(BoardPrintTest, SpacingOfHalfThePageOrMoreIsRefusedNamingIt) {
  m_manager.GetUnitInfo()->SetUnit(1);
  m_pView->m_rcBoard = BoardOfPages(3, 3);
  for (long nSpace : {400000L, 500000L}) {
    CBaseGraphicView::m_nPageSpace = nSpace;
    Prompts().ExpectMessage(IDOK);
    EXPECT_EQ(Print(), 0u) << nSpace;
    const CString sText = Prompts().GetShown().back().sText;
    const CString sValue = m_manager.GetUnitInfo()->ValueToString(nSpace, 1, kUnitDecimals, TRUE, FALSE);
    EXPECT_NE(sText.Find(sValue), -1) << sText.GetString();
  }
  EXPECT_TRUE(m_capture.m_pages.empty());
}

// Columns and rows of the page grid follow the mirror mode; the alignments bring the board's
// edges or centre to the grid's.
TEST_F(BoardPrintTest, AlignmentPlacesTheBoardOnThePageGridInEachMirrorMode) {
  m_pView->m_rcBoard = BoardOfPages(2.5, 1.5);
  const CRect print(-kBand, -kBand, m_pView->m_rcBoard.right + kBand, m_pView->m_rcBoard.bottom + kBand);
  for (UINT nMode = 0; nMode < 4; ++nMode) {
    SCOPED_TRACE("mirror mode " + std::to_string(nMode));
    m_pView->GetZoom()->SetMirrorMode(nMode);
    const bool bXFlipped = nMode == 1 || nMode == 2;
    const bool bYDown = nMode == 2 || nMode == 3;
    // The pages join on paper: each page's inner left (top) edge shows the world where its left
    // (upper) neighbour's inner right (bottom) edge ends, whichever way x and y run.
    m_pView->SetAlign(0, TRUE);
    m_pView->SetAlign(0, FALSE);
    std::vector<POINT> topLeft;
    std::vector<POINT> bottomRight;
    ASSERT_EQ(Print([&](UINT) {
                const CRect inner = Inner();
                topLeft.push_back(WorldAt(inner.left, inner.top));
                bottomRight.push_back(WorldAt(inner.right, inner.bottom));
              }),
              6u);
    EXPECT_EQ(topLeft[0].x < bottomRight[0].x, !bXFlipped);
    EXPECT_EQ(topLeft[0].y < bottomRight[0].y, bYDown);
    for (size_t i = 0; i < 6; ++i) {
      if (i % 3 != 2) {
        EXPECT_NEAR(topLeft[i + 1].x, bottomRight[i].x, 1000) << "page " << i + 1;
      }
      if (i < 3) {
        EXPECT_NEAR(topLeft[i + 3].y, bottomRight[i].y, 1000) << "page " << i + 1;
      }
      EXPECT_NEAR(topLeft[i].y, topLeft[i - i % 3].y, 1000) << "page " << i + 1;
    }
    // The smaller-x edge of the board meets the smaller-x edge of the grid, the larger-y edges
    // meet; then the other ends.
    struct Edge {
      UINT nH, nV;
      LONG x, y;  // board edges expected at the grid's corresponding edges
    };
    for (const Edge& e : {Edge{0, 0, print.left, print.bottom}, Edge{2, 2, print.right, print.top}}) {
      m_pView->SetAlign(e.nH, TRUE);
      m_pView->SetAlign(e.nV, FALSE);
      std::vector<CRect> areas;
      Print([&](UINT) {
        CRect area = Inner();
        m_pView->GetPrintZoom()->DPtoLP(&area);
        areas.push_back(area);
      });
      CRect grid = areas[0];
      for (const CRect& a : areas) grid.UnionRect(&grid, &a);
      EXPECT_NEAR(e.nH == 0 ? grid.left : grid.right, e.x, 30) << "horizontal " << e.nH;
      EXPECT_NEAR(e.nV == 0 ? grid.bottom : grid.top, e.y, 30) << "vertical " << e.nV;
    }
  }
}

TEST_F(BoardPrintTest, OnePageCentresTheBoardWithoutCutLines) {
  shtest::AddPadLayer(m_manager.GetGraphicData(), POINT{100000, 100000}, 40000, RGB(0, 0, 0));
  m_pView->GetDraw()->SetColorPrint(TRUE);
  ASSERT_EQ(Print(), 1u);
  POINT center = WorldAt(kPageWidth / 2, kPageHeight / 2);
  EXPECT_NEAR(center.x, 100000, 1000);
  EXPECT_NEAR(center.y, 100000, 1000);
  const std::vector<DWORD>& page = m_capture.m_pages.at(0);
  int nDark = 0;
  for (DWORD px : page) nDark += (px & 0xFFFFFF) == 0 ? 1 : 0;
  // The pad is 0.4 inch across at 100 dpi: a disc of about 40 pixels, and nothing else.
  EXPECT_NEAR(nDark, 3.1416 * 20 * 20, 200);
}

TEST_F(BoardPrintTest, StoredPageSpacingReadsBackAndANegativeOneAsTheDefault) {
  const struct {
    LONG nStored;
    long nRead;
  } cases[] = {{0, 0}, {120000, 120000}, {-1, 39370}, {INT_MIN, 39370}};
  for (const auto& c : cases) {
    HKEY hStore = IReg::GetRegStoreKey(m_pView->GetKeyPath());
    ASSERT_NE(hStore, nullptr);
    IReg::RegStoreDWord(hStore, "m_nPageSpace", static_cast<DWORD>(c.nStored));
    RegCloseKey(hStore);
    HKEY hKey = IReg::GetRegLoadKey(m_pView->GetKeyPath());
    ASSERT_NE(hKey, nullptr);
    CBaseGraphicView::m_nPageSpace = 5;
    m_pView->LoadEnvionment(hKey);
    RegCloseKey(hKey);
    EXPECT_EQ(CBaseGraphicView::m_nPageSpace, c.nRead) << c.nStored;
  }
}

// Dark pixels along a page's edge line, of its length.
double DottedShare(const std::vector<DWORD>& page, int nWidth, bool bVertical, int nAt, int nFrom, int nTo) {
  int nDark = 0;
  for (int i = nFrom; i < nTo; ++i) {
    const DWORD px =
        bVertical ? page[static_cast<size_t>(i) * nWidth + nAt] : page[static_cast<size_t>(nAt) * nWidth + i];
    const int nLevel = static_cast<int>(((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3;
    nDark += nLevel < 128 ? 1 : 0;
  }
  return static_cast<double>(nDark) / (nTo - nFrom);
}

TEST_F(BoardPrintTest, CutLinesAreDottedOnInnerEdgesOnly) {
  m_pView->m_rcBoard = BoardOfPages(2.5, 2.5);  // 3 x 3: page 5 is inside on every side
  ASSERT_EQ(Print(), 9u);
  const int s = Inner().left;
  const struct {
    UINT nPage;
    bool top, bottom, left, right;
  } cases[] = {
      {1, false, true, false, true}, {2, false, true, true, true},  {5, true, true, true, true},
      {9, true, false, true, false}, {7, true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.nPage));
    const std::vector<DWORD>& page = m_capture.m_pages.at(c.nPage - 1);
    // The lines' ends, where a crossing line may pass, are left out.
    const double top = DottedShare(page, kPageWidth, false, s, s + 1, kPageWidth - s - 1);
    const double bottom = DottedShare(page, kPageWidth, false, kPageHeight - s, s + 1, kPageWidth - s - 1);
    const double left = DottedShare(page, kPageWidth, true, s, s + 1, kPageHeight - s - 1);
    const double right = DottedShare(page, kPageWidth, true, kPageWidth - s, s + 1, kPageHeight - s - 1);
    for (auto [share, bLine] : {std::pair{top, c.top}, {bottom, c.bottom}, {left, c.left}, {right, c.right}}) {
      if (bLine) {
        EXPECT_GT(share, 0.25);  // dotted: dark and light alternate
        EXPECT_LT(share, 0.75);
      } else {
        EXPECT_EQ(share, 0.0);
      }
    }
  }
}

// A refused value is named with a message (the range, or that a number is wanted) and the dialog
// stays open; nothing is clamped.
TEST_F(BoardPrintTest, SettingDialogAcceptsScalesOfItsRangeAndNoNegativeSpacing) {
  m_manager.GetUnitInfo()->SetUnit(1);
  m_pView->GetDraw()->SetColorPrint(FALSE);
  const std::string sDigits(400, '9');
  const char* const kScaleRange = "Please enter a number between 0.001 and 1000.";
  const char* const kSpaceRange = "Please enter a number between 0 and 25";  // 2540 mm, a hundred inches
  const char* const kNoNumber = "Please enter a number.";
  struct Case {
    const char* scale;
    const char* space;
    const char* refusal;  // the start of the message, null when accepted
  };
  const Case cases[] = {
      {"0.001", "0", nullptr},       {"1000", "5", nullptr},
      {"0.0005", "10", kScaleRange}, {"1000.5", "10", kScaleRange},
      {"1e308", "10", kScaleRange},  {"1", "-1", kSpaceRange},
      {"1", "1e308", kSpaceRange},   {"1", sDigits.c_str(), kNoNumber},
      {"abc", "10", kNoNumber},      {"", "10", kNoNumber},
      {"1", "-", kNoNumber},         {"1", "", kNoNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scale) + " / " + c.space);
    Prompts().Reset();
    const double fOldScale = m_pView->GetPrintScale();
    const long nOldSpace = CBaseGraphicView::m_nPageSpace;
    CString sShownSpace;
    bool bEndedOnOk = false;
    Prompts().ExpectDialog(IDD_STAGEHAND_PRINT_SETTING, DriveDialog([&](CDialogDriver& d) {
                             sShownSpace = d.Text(IDC_PRINT_PAGE_SPACE);
                             d.Type(IDC_PRINT_SCALE, c.scale);
                             d.Type(IDC_PRINT_PAGE_SPACE, c.space);
                             d.Check(IDC_PRINT_COLOR);
                             d.Press(IDOK);
                             bEndedOnOk = d.Ended();
                             if (!bEndedOnOk) d.Press(IDCANCEL);
                           }));
    const bool bAccepted = c.refusal == nullptr;
    Prompts().ExpectMessage(IDOK);  // the refusal, or the note after an accepted setting
    EXPECT_EQ(m_pView->SetPrintScale(), bAccepted ? TRUE : FALSE);
    if (!bAccepted) {
      ASSERT_EQ(Prompts().GetShown().size(), 2u);
      EXPECT_EQ(std::string(Prompts().GetShown().back().sText).rfind(c.refusal, 0), 0u)
          << Prompts().GetShown().back().sText.GetString();
    }
    EXPECT_EQ(bEndedOnOk, bAccepted);
    EXPECT_STREQ(sShownSpace, m_manager.GetUnitInfo()->ValueToString(nOldSpace, 1, kUnitDecimals, FALSE, FALSE));
    if (bAccepted) {
      EXPECT_DOUBLE_EQ(m_pView->GetPrintScale(), std::atof(c.scale));
      EXPECT_EQ(CBaseGraphicView::m_nPageSpace, m_manager.GetUnitInfo()->ValueFromUnit(std::atof(c.space), 1));
      EXPECT_TRUE(m_pView->GetDraw()->GetColorPrint());
      EXPECT_STREQ(Prompts().GetShown().back().sText, "Apply after close print preview.");
      m_pView->GetDraw()->SetColorPrint(FALSE);
    } else {
      EXPECT_DOUBLE_EQ(m_pView->GetPrintScale(), fOldScale);
      EXPECT_EQ(CBaseGraphicView::m_nPageSpace, nOldSpace);
      EXPECT_FALSE(m_pView->GetDraw()->GetColorPrint());
    }
  }
}

TEST_F(BoardPrintTest, SettingDialogSpeaksEachLanguage) {
  struct Case {
    LANGID lang;
    const char* caption;
    const char* color;
  };
  const Case cases[] = {{1033, "Setting", "Print color"}, {2052, "设置", "彩色打印"}, {1028, "設定", "彩色列印"}};
  const LCID old = GetThreadLocale();
  for (const Case& c : cases) {
    SetThreadLocale(c.lang);
    CString sCaption;
    CString sColor;
    Prompts().ExpectDialog(IDD_STAGEHAND_PRINT_SETTING, DriveDialog([&](CDialogDriver& d) {
                             d.Dialog()->GetWindowText(sCaption);
                             sColor = d.Text(IDC_PRINT_COLOR);
                             d.Press(IDCANCEL);
                           }));
    EXPECT_FALSE(m_pView->SetPrintScale());
    EXPECT_STREQ(sCaption, c.caption);
    EXPECT_STREQ(sColor, c.color);
  }
  SetThreadLocale(old);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(PrintSettingScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CSystemManager manager(GetICreateGraphicObj());
  manager.GetUnitInfo()->SetUnit(1);
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "Board view", WS_POPUP | WS_VISIBLE, CRect(10, 10, 410, 310), nullptr, 0));
  auto* pView = new CTestView(&manager);
  pView->m_sViewName = "PrintSettingScreenshot";
  manager.SetGraphicWnd(pView);
  ASSERT_TRUE(pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 1));
  Prompts().ExpectDialog(IDD_STAGEHAND_PRINT_SETTING, DriveDialog([&](CDialogDriver& d) {
                           d.Check(IDC_PRINT_COLOR);
                           vx::test::ShowAndShootDialogIn(d.Dialog(), out, "en");
                           d.Press(IDCANCEL);
                         }));
  EXPECT_FALSE(pView->SetPrintScale());
  manager.SetGraphicWnd(nullptr);
  pView->DestroyWindow();
  fs::remove(fs::path(ICorekit::GetAppPath().GetString()) / "Setting" / "PrintSettingScreenshot_Draws");
}

TEST(PrintSettingScreenshot, DialogUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-print-setting", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("PrintSettingScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  EXPECT_GT(fs::file_size(path), 1000u);
  if (!bKeep) {
    fs::remove(path);
    fs::remove(path + ".log");
  }
}

std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  return out;
}

TEST_F(BoardPrintTest, BoardOfThreeByTwoPagesPrintsAndPreviewsSixPagesWithCutLinesOnInnerEdges) {
  // Two pads at opposite corners: the top-left page (page 1) holds nothing but its cut lines.
  IGraphicData* pData = m_manager.GetGraphicData();
  shtest::AddPadLayer(pData, POINT{0, 0}, 50000, RGB(200, 0, 0));
  shtest::AddPadLayer(pData, POINT{1800000, 1600000}, 50000, RGB(200, 0, 0));
  const std::string pdf = Path("board.pdf");
  Prompts().ExpectDialog(IDD_VX_PRINT, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_VX_PRINT_FILE, pdf.c_str());
                           d.Choose(IDC_VX_PAPER, "A4");
                           d.Type(IDC_VX_RESOLUTION, std::to_string(kDpi).c_str());
                           d.Press(IDOK);
                         }));
  ASSERT_TRUE(m_pView->OnCmdMsg(ID_FILE_PRINT, CN_COMMAND, nullptr));
  EXPECT_EQ(m_pView->GetPagesAcross(), 3);
  EXPECT_EQ(m_pView->GetPagesDown(), 2);
  int nPreviewPages = 0;
  Prompts().ExpectDialog(IDD_VX_PRINTPREVIEW, DriveDialog([&](CDialogDriver& d) {
                           nPreviewPages = d.As<CPreviewDialog>()->GetPageCount();
                           d.Press(IDCANCEL);
                         }));
  ASSERT_TRUE(m_pView->OnCmdMsg(ID_FILE_PRINT_PREVIEW, CN_COMMAND, nullptr));
  EXPECT_EQ(nPreviewPages, 6);
  const std::string info = Shell("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           6"), std::string::npos) << info;

  const std::string stem = Path("page1");
  Shell("pdftoppm -r " + std::to_string(kDpi) + " -png -singlefile -f 1 -l 1 '" + pdf + "' '" + stem + "'");
  HBITMAP hPage = Png_LoadFile((stem + ".png").c_str());
  ASSERT_NE(hPage, nullptr);
  CDC dc;
  dc.AttachSurface(hPage);
  const int w = dc.GetDeviceCaps(HORZRES);
  const int h = dc.GetDeviceCaps(VERTRES);
  std::vector<DWORD> page(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF cr = dc.GetPixel(x, y);
      page[static_cast<size_t>(y) * w + x] = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
    }
  dc.DeleteDC();
  DeleteObject(hPage);
  ASSERT_EQ(w, 827);  // A4 at 100 dpi
  const int s = Inner().left;
  // Rendering may move an edge by a pixel: the darkest of three neighbouring lines counts.
  auto edge = [&](bool bVertical, int nAt) {
    double best = 0;
    for (int d = -1; d <= 1; ++d)
      best = std::max(best, DottedShare(page, w, bVertical, nAt + d, s + 2, (bVertical ? h : w) - s - 2));
    return best;
  };
  EXPECT_GT(edge(true, w - s), 0.25);
  EXPECT_GT(edge(false, h - s), 0.25);
  EXPECT_LT(edge(true, s), 0.05);
  EXPECT_LT(edge(false, s), 0.05);
}

}  // namespace
