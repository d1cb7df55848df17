// Printing: a two-page drawing through the print dialog into a PDF file (checked with poppler's
// pdfinfo and pdftoppm), the preview, the print setup, and the prints that must fail cleanly.
#include <ui/StdIds.h>
#include <ui/Ui.h>
#include <ui/View.h>

#include <DialogScript.h>
#include <gdi/Gdi.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace fs = std::filesystem;

namespace {

// Page n uses entry (n - 1) % 2, so page 1 is red and page 2 is blue; the tests pick their
// expected colours by the same order.
constexpr COLORREF kPageColors[] = {RGB(255, 0, 0), RGB(0, 0, 255)};

// Each page carries one box, an inch from the top-left corner, two inches wide and one high,
// in the page's own colour.
class CTwoPageDrawing : public vx::IPrintClient {
public:
  // Sets the last page before the library prepares the print, so the dialog opens with the range
  // filled in. Each hook adds a word to m_calls, from which a test reads both the order of the
  // calls and where a cancelled print stopped.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    m_calls += "prepare ";
    pInfo->SetMaxPage(m_nMaxPage);
    return vx::DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC* pDC, CPrintInfo*) override {
    m_calls += "begin ";
    // The resolution and page size are copied from the printing DC, since the DC belongs to the
    // print and the test checks them afterwards.
    m_nDpi = pDC->GetDeviceCaps(LOGPIXELSX);
    m_page = CSize(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
  }
  void OnPrepareDC(CDC*, CPrintInfo* pInfo) override {
    // Clearing the flag before the first page is printed gives a print without pages.
    if (m_bStopAtOnce) pInfo->m_bContinuePrinting = FALSE;
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    m_calls += "print" + std::to_string(pInfo->m_nCurPage) + " ";
    const int dpi = pDC->GetDeviceCaps(LOGPIXELSX);
    CBrush brush(kPageColors[(pInfo->m_nCurPage - 1) % 2]);
    // Measured in inches through the DC's resolution: at 100 dpi the box is (100, 100) to (300,
    // 200), and at other resolutions it takes the same place on the paper.
    const CRect box(dpi, dpi, 3 * dpi, 2 * dpi);
    pDC->FillRect(&box, &brush);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { m_calls += "end"; }
  CString GetPrintTitle() override { return "board"; }

  UINT m_nMaxPage = 2;
  bool m_bStopAtOnce = false;
  std::string m_calls;
  int m_nDpi = 0;
  CSize m_page;
};

// Gives each test a folder of its own process and fresh printer settings. The settings are global,
// so without the reset a file name or paper size from one test would reach the next.
class PrintTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("vexa-print-" + std::to_string(getpid()));
    fs::create_directories(m_dir);
    AfxSetPrinterSettings(vx::PrinterSettings());
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string Path(const char* name) const { return (m_dir / name).string(); }

  // What a command prints on its standard output.
  static std::string Run(const std::string& command) {
    // An empty string also stands for a command that could not be started, so the searches in the
    // output fail the test in that case.
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
    return out;
  }

  // The colour of a pixel of a PDF page rendered at 20 dots per inch.
  COLORREF PdfPixel(const std::string& pdf, int nPage, int x, int y) const {
    const std::string stem = (m_dir / "page").string();
    // With -singlefile the tool writes exactly the stem plus .png, without a page number, so the
    // name is known when the file is loaded.
    Run("pdftoppm -r 20 -png -singlefile -f " + std::to_string(nPage) + " -l " + std::to_string(nPage) + " '" + pdf +
        "' '" + stem + "'");
    HBITMAP hPage = Png_LoadFile((stem + ".png").c_str());
    if (hPage == nullptr) return CLR_INVALID;
    CDC dc;
    dc.AttachSurface(hPage);
    const COLORREF color = dc.GetPixel(x, y);
    // The DC is released before the bitmap it draws on is deleted. Both must be done here, as the
    // page bitmap belongs to this method.
    dc.DeleteDC();
    DeleteObject(hPage);
    return color;
  }

  fs::path m_dir;
};

// Far from a colour by no more than what PDF image compression and scaling change.
::testing::AssertionResult Near(COLORREF actual, COLORREF expected) {
  // Adds up the differences of the three colour parts and allows 30 in total. CLR_INVALID needs
  // its own test: its parts read as 255, 255, 255, so a page that failed to load would otherwise
  // pass as white.
  const int d = std::abs(GetRValue(actual) - GetRValue(expected)) + std::abs(GetGValue(actual) - GetGValue(expected)) +
                std::abs(GetBValue(actual) - GetBValue(expected));
  if (actual != CLR_INVALID && d <= 30) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << "colour 0x" << actual << ", expected near 0x" << expected;
}

TEST_F(PrintTest, TwoPageDrawingPrintsToPdfOfTheChosenSize) {
  const std::string pdf = Path("board.pdf");
  // The script has to be queued before the print starts, because the dialog opens and closes
  // inside PrintDocument.
  Prompts().ExpectDialog(IDD_VX_PRINT, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_VX_RESOLUTION), "300");
                           EXPECT_STREQ(d.Text(IDC_VX_TO_PAGE), "2");
                           d.Type(IDC_VX_PRINT_FILE, pdf.c_str());
                           d.Choose(IDC_VX_PAPER, "Letter");
                           d.Type(IDC_VX_RESOLUTION, "100");
                           d.Press(IDOK);
                         }));
  CTwoPageDrawing drawing;
  ASSERT_TRUE(vx::PrintDocument(drawing));
  EXPECT_EQ(drawing.m_calls, "prepare begin print1 print2 end");
  EXPECT_EQ(drawing.m_nDpi, 100);
  // Letter paper is 8.5 x 11 inches, which at the 100 dpi typed in the dialog gives 850 x 1100
  // pixels. The PDF states the same size in points: 8.5 * 72 = 612 and 11 * 72 = 792.
  EXPECT_EQ(drawing.m_page, CSize(850, 1100));

  const std::string info = Run("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       612 x 792 pts (letter)"), std::string::npos) << info;
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    // The page is rendered at 20 dpi, so the box covers about (20, 20) to (60, 40): (40, 30) is
    // its centre, (10, 10) lies above and left of it, and (70, 30) to its right.
    EXPECT_TRUE(Near(PdfPixel(pdf, page, 40, 30), kPageColors[page - 1]));  // inside the box
    EXPECT_TRUE(Near(PdfPixel(pdf, page, 10, 10), RGB(255, 255, 255)));
    EXPECT_TRUE(Near(PdfPixel(pdf, page, 70, 30), RGB(255, 255, 255)));  // right of the box
  }
  EXPECT_FALSE(fs::exists(pdf + ".part"));
}

TEST_F(PrintTest, SetupSettingsServeDirectPrintsWithoutADialog) {
  Prompts().ExpectDialog(IDD_VX_PRINTSETUP, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_VX_PRINT_FILE, Path("direct.pdf").c_str());
                           d.Choose(IDC_VX_PAPER, "A3");
                           d.Press(IDC_VX_LANDSCAPE);
                           d.Type(IDC_VX_RESOLUTION, "72");
                           d.Press(IDOK);
                         }));
  ASSERT_TRUE(vx::PrintSetup());
  EXPECT_EQ(AfxGetPrinterSettings().nPaperSize, DMPAPER_A3);
  EXPECT_EQ(AfxGetPrinterSettings().nOrientation, DMORIENT_LANDSCAPE);

  CTwoPageDrawing drawing;
  drawing.m_nMaxPage = 1;
  // The second argument asks for a direct print. File, paper and resolution then come from the
  // settings that the setup dialog has just stored.
  ASSERT_TRUE(vx::PrintDocument(drawing, TRUE));
  // A3 on its side is 420 x 297 mm, and at 72 dpi that is 1190.6 x 841.9, rounded to 1191 x 842. A
  // pixel is one point at this resolution, so pdfinfo reports the same numbers.
  EXPECT_EQ(drawing.m_page, CSize(1191, 842));
  const std::string info = Run("pdfinfo '" + Path("direct.pdf") + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("1191 x 842 pts"), std::string::npos) << info;
}

TEST_F(PrintTest, PreviewShowsBothPagesAndItsPrintButtonPrints) {
  AfxSetPrinterSettings(vx::PrinterSettings{"", Path("from-preview.pdf"), DMPAPER_A4, DMORIENT_PORTRAIT, 100, 1});
  // The script copies what it sees into these locals, because the preview's pages can only be read
  // while the dialog is open.
  CString shownText;
  bool canPage = true;
  COLORREF leftBox = 0, rightBox = 0;
  Prompts().ExpectDialog(IDD_VX_PRINTPREVIEW, DriveDialog([&](CDialogDriver& d) {
                           auto* preview = d.As<CPreviewDialog>();
                           EXPECT_EQ(preview->GetPageCount(), 2);
                           shownText = d.Text(IDC_VX_PREVIEW_PAGES);
                           // A4 at 100 dpi is 827 x 1169 pixels; the box's centre lies at (2, 1.5) inches.
                           const CSize box = vx::PreviewPageBox();
                           // The page is fitted into its box by the smaller of the two ratios, so
                           // neither side sticks out. At 100 dpi the centre of the drawn box is
                           // page pixel (200, 150), which is then scaled the same way.
                           const double scale = std::min(box.cx / 827.0, box.cy / 1169.0);
                           CDC dc;
                           for (int place = 0; place < 2; ++place) {
                             dc.AttachSurface(preview->GetShownPage(place));
                             (place == 0 ? leftBox : rightBox) = dc.GetPixel(int(200 * scale), int(150 * scale));
                             // Lets go of this page's bitmap before the next one is attached. The
                             // bitmap itself is not deleted here, as it is the preview's.
                             dc.DeleteDC();
                           }
                           canPage = d.Item(IDC_VX_PREVIEW_NEXT)->IsWindowEnabled() ||
                                     d.Item(IDC_VX_PREVIEW_PREV)->IsWindowEnabled();
                           d.Press(ID_FILE_PRINT);
                         }));
  // Queued after the preview, in the order the dialogs open: the preview's print button leads to
  // the print dialog, which is accepted as it stands.
  Prompts().ExpectDialog(IDD_VX_PRINT, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
  CTwoPageDrawing drawing;
  ASSERT_TRUE(vx::PrintPreview(drawing));
  EXPECT_STREQ(shownText, "Page 1-2 of 2");
  EXPECT_FALSE(canPage);  // both pages are shown already
  EXPECT_TRUE(Near(leftBox, kPageColors[0]));
  EXPECT_TRUE(Near(rightBox, kPageColors[1]));
  EXPECT_NE(Run("pdfinfo '" + Path("from-preview.pdf") + "'").find("Pages:           2"), std::string::npos);
}

TEST_F(PrintTest, PrintsOfNoPagesOrToAnUnwritableFileAreReportedAndLeaveNothing) {
  struct Case {
    const char* name;
    UINT nMaxPage;
    bool bStopAtOnce;
    std::string sFile;
    const char* message;
  };
  // The folder is never created, so the output file cannot be opened. This case has no fixed
  // message in the table, because its text contains the path and is put together below.
  const std::string blocked = Path("no-such-folder/out.pdf");
  const Case cases[] = {
      {"empty page range", 0, false, Path("empty.pdf"), "The document has no pages to print."},
      {"view stops before the first page", 2, true, Path("stopped.pdf"), "The document has no pages to print."},
      {"missing folder", 2, false, blocked, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AfxSetPrinterSettings(vx::PrinterSettings{"", c.sFile.c_str(), DMPAPER_A4, DMORIENT_PORTRAIT, 72, 1});
    Prompts().ExpectMessage(IDOK);
    CTwoPageDrawing drawing;
    drawing.m_nMaxPage = c.nMaxPage;
    drawing.m_bStopAtOnce = c.bStopAtOnce;
    EXPECT_FALSE(vx::PrintDocument(drawing, TRUE));
    // Takes the newest message, since the record may still hold those of earlier cases.
    const CString shown = Prompts().GetShown().back().sText;
    EXPECT_STREQ(shown,
                 c.message != nullptr ? CString(c.message) : "Cannot print to " + CString(blocked.c_str()) + ".");
    EXPECT_FALSE(fs::exists(c.sFile));
    // A failed print must leave neither the PDF nor the .part file next to it.
    EXPECT_FALSE(fs::exists(c.sFile + ".part"));
  }
}

TEST_F(PrintTest, PrintDialogRefusesMissingFileBadRangeAndResolution) {
  Prompts().ExpectDialog(IDD_VX_PRINT, DriveDialog([&](CDialogDriver& d) {
                           d.Press(IDOK);  // no file name
                           d.Type(IDC_VX_PRINT_FILE, "/tmp/x.pdf");
                           d.Press(IDC_VX_PAGE_RANGE);
                           d.Type(IDC_VX_FROM_PAGE, "2");
                           d.Type(IDC_VX_TO_PAGE, "3");
                           d.Press(IDOK);  // page 3 does not exist
                           d.Type(IDC_VX_TO_PAGE, "2");
                           d.Type(IDC_VX_RESOLUTION, "10");
                           d.Press(IDOK);  // too coarse
                           // Three refused attempts must have left the dialog open; only the
                           // cancel after this ends it.
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDCANCEL);
                         }));
  Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK).ExpectMessage(IDOK);
  CTwoPageDrawing drawing;
  EXPECT_FALSE(vx::PrintDocument(drawing));
  // The cancel came while the print was being prepared, so no begin, page or end call may follow.
  EXPECT_EQ(drawing.m_calls, "prepare ");
  const auto shown = Prompts().GetShown();
  // The last three entries are the refusals in the order they were caused. At least one more entry
  // comes before them, the one for the dialog itself.
  ASSERT_GE(shown.size(), 4u);
  EXPECT_STREQ(shown[shown.size() - 3].sText, "Please enter the name of the PDF file.");
  EXPECT_STREQ(shown[shown.size() - 2].sText, "Please enter pages between 1 and 2.");
  EXPECT_STREQ(shown[shown.size() - 1].sText,
               "Please enter a resolution between 72 and 2400 dpi and at least one copy.");
}

// A view with two pages, each drawn by OnDraw with the colour of the page being printed.
class CTwoPageView : public CView {
public:
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    if (m_bTwoPages) pInfo->SetMaxPage(2);
    return DoPreparePrinting(pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    // OnDraw receives only the DC, so the page number is stored for it first. The base class then
    // calls OnDraw, which picks the colour from this number.
    m_nPage = pInfo->m_nCurPage;
    CView::OnPrint(pDC, pInfo);
  }
  void OnDraw(CDC* pDC) override {
    const int dpi = pDC->GetDeviceCaps(LOGPIXELSX);
    CBrush brush(kPageColors[(m_nPage - 1) % 2]);
    const CRect box(dpi, dpi, 3 * dpi, 2 * dpi);
    pDC->FillRect(&box, &brush);
  }
  // A view in MFC deletes itself at this point. This one lives on the test's stack, so the
  // override does nothing.
  void PostNcDestroy() override {}

  bool m_bTwoPages = true;
  UINT m_nPage = 1;
};

TEST_F(PrintTest, ViewCommandsPrintPreviewAndPrintDirectThroughTheViewsHooks) {
  const std::string pdf = Path("view.pdf");
  AfxSetPrinterSettings(vx::PrinterSettings{"", pdf.c_str(), DMPAPER_A4, DMORIENT_PORTRAIT, 72, 1});
  CTwoPageView view;
  int nPreviewPages = 0;
  Prompts().ExpectDialog(IDD_VX_PRINT, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
  Prompts().ExpectDialog(IDD_VX_PRINTPREVIEW, DriveDialog([&](CDialogDriver& d) {
                           nPreviewPages = d.As<CPreviewDialog>()->GetPageCount();
                           d.Press(IDCANCEL);
                         }));
  ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT, CN_COMMAND, nullptr));
  EXPECT_NE(Run("pdfinfo '" + pdf + "'").find("Pages:           2"), std::string::npos);
  // The PDF is rendered at 20 dpi whatever resolution it was printed with, so (40, 30) is the
  // centre of the box here as well.
  EXPECT_TRUE(Near(PdfPixel(pdf, 2, 40, 30), kPageColors[1]));
  ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT_PREVIEW, CN_COMMAND, nullptr));
  EXPECT_EQ(nPreviewPages, 2);

  // A view that does not tell its page count prints one page, with no dialog when direct.
  view.m_bTwoPages = false;
  ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr));
  // The direct print writes to the same path, so finding one page where there were two also shows
  // that the earlier file was replaced.
  EXPECT_NE(Run("pdfinfo '" + pdf + "'").find("Pages:           1"), std::string::npos);
}

}  // namespace
