// The viewer as a fixture-shop user meets it: a relative path from the command line in the
// recent-file list, the navigator after another job, a zoom-area drag, a start without
// complaints and the command line's help; and, on Xvfb in English and simplified Chinese, the
// layer pane clicked on the imported job (the synthetic board without the corpus), a failed open
// that leaves the job's picture as it was, and the keys going to the view, with pictures of the
// window before and after.
#include <DialogScript.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/IZoom.h>
#include <strakel/FunctionE_ZoomArea.h>
#include <testing/HangGuard.h>
#include <ui/StdIds.h>
#include <ui/ListBox.h>
#include <ui/PropertySheet.h>
#include <ui/TreeCtrl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

#include "DrawBoard.h"
#include "SyntheticBoard.h"
#include "ViewerFixture.h"
#include "ViewerIds.h"
#include "res/ViewerResource.h"

namespace {

namespace fs = std::filesystem;
using vx::test::Prompts;

constexpr UINT ID_ZOOM_AREA = 33200;
constexpr UINT ID_PICK_QUERY = 33202;
constexpr UINT ID_LAYER_ALL_OFF = 35005;
constexpr UINT kUseNavigatorTree = 100;
constexpr UINT kLayerList = 100;
constexpr int kRowHeight = 14;    // the layer pane's rows
constexpr int kFindName = 14000;  // the name field of Find's component page

// One bottom layer with a pad: a job without components.
void PadOnly(IIctGraphicData* pRoot) {
  bktest::CDrawBoard::AddPad(bktest::CDrawBoard::AddLayerTo(pRoot->GetLayerList(), LAYER_TYPE_BOTTOM, 0xFF0000, 0xFF00),
                             {0, 0});
}

void SyntheticUse(IIctGraphicData* pRoot) {
  pRoot->GetVectorFont()->Load();
  bktest::BuildSyntheticBoard(pRoot);
}

class UseTest : public vwtest::ViewerFixture {
protected:
  /// The viewer on the synthetic board at 1024 x 768, with its default tool, the zoom area.
  CFunctionE_ZoomArea* StartWithZoomArea() {
    EXPECT_TRUE(vwtest::WriteDocument(m_dir / "parts.vvw", SyntheticUse));
    EXPECT_TRUE(Start({"/nologo", (m_dir / "parts.vvw").string()}));
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
    EXPECT_EQ(View()->GetCurrentEditCommand(), ID_ZOOM_AREA);
    return dynamic_cast<CFunctionE_ZoomArea*>(View()->FindFunctionModule(ID_ZOOM_AREA));
  }

  fs::path m_dir = vwtest::TempFolder("use");
};

}  // namespace

// A file named relatively on the command line goes to the recent-file list whole, and opens from
// it when the viewer runs in another folder.
TEST_F(UseTest, ARelativePathFromTheCommandLineOpensFromTheRecentFilesElsewhere) {
  ASSERT_TRUE(vwtest::WriteDocument(m_dir / "b12.vvw", PadOnly));
  const fs::path home = fs::current_path();
  fs::current_path(m_dir);
  const BOOL bStarted = Start({"/nologo", "b12.vvw"});
  fs::current_path(home);
  ASSERT_TRUE(bStarted);
  EXPECT_EQ(std::string(Doc()->GetPathName()), (m_dir / "b12.vvw").string());
  Stop();

  fs::current_path(fs::temp_directory_path());
  ASSERT_TRUE(Start({"/nologo"}));
  ASSERT_GT(m_pApp->GetRecentFiles().GetSize(), 0);
  EXPECT_EQ(std::string(m_pApp->GetRecentFiles()[0]), (m_dir / "b12.vvw").string());
  Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FIRST);
  fs::current_path(home);
  EXPECT_EQ(Layers()->GetLayerCount(), 1);
  EXPECT_TRUE(Prompts().GetShown().empty());
}

// The navigator empties with the job it listed and lists the next one, in its current mode.
TEST_F(UseTest, TheNavigatorListsTheJobJustOpened) {
  ASSERT_TRUE(vwtest::WriteDocument(m_dir / "parts.vvw", SyntheticUse));
  ASSERT_TRUE(vwtest::WriteDocument(m_dir / "pads.vvw", PadOnly));
  ASSERT_TRUE(Start({"/nologo", (m_dir / "parts.vvw").string()}));
  auto* pTree = static_cast<CTreeCtrl*>(Frame()->GetNavigateBar().GetDlgItem(kUseNavigatorTree));
  ASSERT_NE(pTree, nullptr);
  Settle();
  const UINT nParts = pTree->GetCount();
  EXPECT_GT(nParts, 0u);
  ASSERT_NE(m_pApp->OpenDocumentFile((m_dir / "pads.vvw").c_str()), nullptr);
  Settle();
  EXPECT_EQ(pTree->GetCount(), 0u);  // no components: nothing of the first job stays
  ASSERT_NE(m_pApp->OpenDocumentFile((m_dir / "parts.vvw").c_str()), nullptr);
  Settle();
  EXPECT_EQ(pTree->GetCount(), nParts);
}

// Zoom area: a drag zooms into the dragged rectangle when the button goes up and leaves nothing
// to finish; a click and a second click still do the same.
TEST_F(UseTest, AZoomAreaDragZoomsAtTheReleaseAndLeavesNoBand) {
  CFunctionE_ZoomArea* pTool = StartWithZoomArea();
  ASSERT_NE(pTool, nullptr);
  IZoom* pZoom = View()->GetZoom();
  const CRect dragged(100, 80, 300, 230);
  RECT expected = dragged;
  pZoom->DPtoLP(&expected);
  vx::test::CMouseScript mouse(View(), Frame());
  for (const bool bDrag : {true, false}) {
    SCOPED_TRACE(bDrag ? "drag" : "two clicks");
    View()->ZoomHome();
    Settle();
    if (bDrag) {
      mouse.MoveTo(dragged.TopLeft()).LeftDown().MoveTo(CPoint(200, 150)).MoveTo(dragged.BottomRight()).LeftUp();
    } else {
      mouse.MoveTo(dragged.TopLeft()).LeftClick().MoveTo(dragged.BottomRight());
      EXPECT_TRUE(pTool->HasContent());  // the band waits for the second click
      mouse.LeftClick();
    }
    EXPECT_FALSE(pTool->HasContent());
    RECT shown;
    pZoom->GetClientRect(&shown);
    pZoom->DPtoLP(&shown);
    const CRect view(shown);
    EXPECT_LE(view.Width(), CRect(expected).Width() * 2);  // zoomed in on the rectangle
    EXPECT_TRUE(view.PtInRect(CRect(expected).CenterPoint()));
  }
}

// A second click beside the first, or on the very same pixel (slowly, or as a double click),
// spans no area worth fitting: the view zooms in one step about the point instead of into a speck
// or not at all.
TEST_F(UseTest, AZoomAreaClickedTwiceInPlaceZoomsInOneStep) {
  CFunctionE_ZoomArea* pTool = StartWithZoomArea();
  ASSERT_NE(pTool, nullptr);
  IZoom* pZoom = View()->GetZoom();
  vx::test::CMouseScript mouse(View(), Frame());
  const CPoint at(300, 200);
  for (const CPoint second : {CPoint(2, 1), CPoint(0, 0), CPoint(-1, -1)}) {
    SCOPED_TRACE(second.x > 0 ? "beside" : second.x == 0 ? "same pixel" : "double click");
    View()->ZoomHome();
    Settle();
    const LONG nWide = pZoom->DPtoLP(100L);
    POINT board = at;
    pZoom->DPtoLP(&board);
    if (second.x < 0)
      mouse.MoveTo(at).DoubleClick();
    else if (second.x == 0)
      mouse.MoveTo(at).LeftClick().LeftClick();
    else
      mouse.MoveTo(at).LeftClick().MoveTo(at + second).LeftClick();
    EXPECT_FALSE(pTool->HasContent());
    const LONG nIn = pZoom->DPtoLP(100L);
    EXPECT_LT(nIn, nWide);
    EXPECT_GT(nIn, nWide / 2) << "one step, not the rectangle of a few pixels";
    RECT shown;
    pZoom->GetClientRect(&shown);
    pZoom->DPtoLP(&shown);
    EXPECT_TRUE(CRect(shown).PtInRect(board));
  }
}

// The letters that are the window's one-key shortcuts (B E F G J L M N P Q R S W), with Shift and
// without, type themselves in the viewer's dialogs: the password of File > Open and the name of
// Find take them whole, nothing the shortcuts run happens (no Show or Go-to dialog, the tool
// and the snap mode stay), and Enter and Escape end the dialog only.
TEST_F(UseTest, ShortcutLettersTypedInADialogTypeThemselves) {
  constexpr char kLetters[] = "wWbBeEfFgGjJlLmMpPrRsS /tmp nNqQ";
  ASSERT_NE(StartWithZoomArea(), nullptr);
  const UINT nSnapMode = CBaseGraphicView::m_nSnapMode;
  const auto expectNothingRan = [&] {
    EXPECT_EQ(View()->GetCurrentEditCommand(), ID_ZOOM_AREA);
    EXPECT_EQ(CBaseGraphicView::m_nSnapMode, nSnapMode);
    EXPECT_NE(m_pApp->m_pMainWnd, nullptr);
  };
  ASSERT_TRUE(vwtest::WriteDocument(m_dir / "locked.vvw", SyntheticUse, "vexa"));
  Prompts().ExpectDialog(IDD_PASSWORD, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                           EXPECT_EQ(d.Dialog()->GetParent(), Frame());
                           d.Keys(IDC_PASSWORD_EDIT, kLetters);
                           EXPECT_STREQ(d.Text(IDC_PASSWORD_EDIT), kLetters);
                           d.Item(IDC_PASSWORD_EDIT)->SetWindowText("");
                           d.Keys(IDC_PASSWORD_EDIT, "vexa\r");
                           EXPECT_TRUE(d.Ended());
                         }));
  ASSERT_NE(m_pApp->OpenDocumentFile((m_dir / "locked.vvw").c_str()), nullptr);
  Settle();
  EXPECT_EQ(std::string(Doc()->GetPathName()), (m_dir / "locked.vvw").string());
  expectNothingRan();

  Prompts().ExpectDialog(0, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                           auto* pSheet = d.As<CPropertySheet>();
                           ASSERT_NE(pSheet, nullptr);
                           pSheet->SetActivePage(0);
                           vx::test::CDialogDriver page(pSheet->GetActivePage());
                           page.Keys(kFindName, kLetters);
                           EXPECT_STREQ(page.Text(kFindName), kLetters);
                           page.Keys(kFindName, "\x1b");
                           EXPECT_TRUE(d.Ended());
                         }));
  Frame()->SendMessage(WM_COMMAND, vwtest::ID_FIND);
  Settle();
  expectNothingRan();
  EXPECT_EQ(Prompts().GetShown().size(), 2u) << "the two dialogs and nothing else";
}

// A pad picked on the board names itself in the property pane's title, and the tabs of the
// pane's group still read whole: the tab shows the pane's name, not its growing title.
TEST_F(UseTest, APickedPadLeavesThePaneTabsWhole) {
  StartWithZoomArea();
  POINT pad{30000, 40000};  // the first pad of the top layer
  View()->GetZoom()->LPtoDP(&pad);
  vx::test::CMouseScript mouse(View(), Frame());
  mouse.Command(ID_PICK_QUERY).MoveTo(CPoint(pad)).LeftClick();
  Frame()->UpdateControlBars();  // as the frame does when idle: the panes' titles go to their docks
  Settle();
  CString sTitle;
  Frame()->GetPropertyBar().GetWindowText(sTitle);
  EXPECT_EQ(sTitle, CString("Property - Pad"));
  vx::test::ExpectNoLabelCut(Frame(), "after a pad was picked");
}

// The viewer starts without a word on standard error about resources it does not have.
TEST_F(UseTest, AStartSaysNothingOnStandardError) {
  ASSERT_TRUE(vwtest::WriteDocument(m_dir / "pads.vvw", PadOnly));
  ::testing::internal::CaptureStderr();
  const BOOL bStarted = Start({"/nologo", (m_dir / "pads.vvw").string()});
  const std::string sErr = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(bStarted);
  EXPECT_EQ(sErr.find("not found"), std::string::npos) << sErr;
}

// --help prints the command line's usage and ends, without a window or a display.
TEST(ViewerHelp, HelpPrintsTheUsage) {
  const fs::path out = vwtest::fs::temp_directory_path() / "vexa-viewer-help.txt";
  const std::string sCommand =
      "env -u DISPLAY QT_QPA_PLATFORM=xcb " + std::string(VX_PROGRAM_DIR) + "/Vexa-Pinscope --help > " + out.string();
  ASSERT_EQ(std::system(sCommand.c_str()), 0);
  std::ifstream in(out);
  const std::string sText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(sText.find("Usage: Vexa-Pinscope [/nologo] [document.vvw]"), std::string::npos) << sText;
  EXPECT_NE(sText.find("xvfb-run -a"), std::string::npos);
  fs::remove(out);
}

// An option the program does not know ends it with a word on standard error that names the
// option and points at --help, and a non-zero exit, without a window.
TEST(ViewerHelp, AnUnknownOptionIsNamedOnStandardError) {
  const fs::path err = vwtest::fs::temp_directory_path() / "vexa-viewer-unknown.txt";
  const std::string sCommand = "env -u DISPLAY QT_QPA_PLATFORM=xcb " + std::string(VX_PROGRAM_DIR) +
                               "/Vexa-Pinscope --foo > /dev/null 2> " + err.string();
  const int nStatus = std::system(sCommand.c_str());
  ASSERT_TRUE(WIFEXITED(nStatus));
  EXPECT_EQ(WEXITSTATUS(nStatus), 2);
  std::ifstream in(err);
  const std::string sText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(sText.find("unknown option '--foo'"), std::string::npos) << sText;
  EXPECT_NE(sText.find("--help"), std::string::npos) << sText;
  fs::remove(err);
}

namespace {

// On a real display: the layer pane's boxes clicked on the imported job (or the synthetic board),
// All off, a layer brought back, and a failed open of a cut file; each picture of the window is
// checked against the one before.
class UseScreenshotChild : public vwtest::ViewerFixture {
protected:
  void Shoot(const fs::path& folder, const char* pszLanguage, LCID lcid) {
    SetThreadLocale(lcid);
    const fs::path dir = vwtest::TempFolder("use-shots");
    fs::path doc = fs::path(VX_PROGRAM_DIR) / "samples" / "allegro-import.vvw";
    if (!fs::exists(doc)) {
      doc = dir / "synthetic-board.vvw";
      ASSERT_TRUE(vwtest::WriteDocument(doc, SyntheticUse));
    }
    const std::vector<char> bytes = vwtest::ReadBytes(doc);
    vwtest::WriteBytes(dir / "cut.vvw", std::vector<char>(bytes.begin(), bytes.begin() + bytes.size() * 3 / 4));
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
    Frame()->MoveWindow(0, 0, 1024, 768);
    // Xvfb has no window manager: the window is made active as a desktop makes a new window.
    Frame()->SetForegroundWindow();
    Settle();
    EXPECT_TRUE(AfxPumpMessagesUntil([this] { return CWnd::GetFocus() == View(); }, vx::test::kHangGuardMs))
        << "the view has the keys, so the arrow keys pan at once";
    const std::string stem = (folder / pszLanguage).string() + "-";
    auto grab = [&](const char* pszWhat) {
      Settle();
      return vx::test::ShootWindow(Frame(), stem + pszWhat + ".png");
    };
    const CRect view = vx::test::AreaInShot(Frame(), View());
    CWnd* pList = Frame()->GetLayerBar().GetDlgItem(kLayerList);
    ASSERT_NE(pList, nullptr);
    const CRect rows = vx::test::AreaInShot(Frame(), pList);
    auto differ = [&view](const vx::test::CShot& a, const vx::test::CShot& b) {
      int n = 0;
      for (int y = view.top; y < view.bottom; y += 2)
        for (int x = view.left; x < view.right; x += 2) n += a.GetPixel(x, y) != b.GetPixel(x, y);
      return n;
    };
    const int h = kRowHeight;
    // The layer with the most of the picture: the largest copper layer, else the first.
    int nRow = Layers()->FindLayerByType(LAYER_TYPE_TOP);
    if (nRow < 0) nRow = 0;
    const vx::test::CShot before = grab("layers-before");
    vx::test::CMouseScript mouse(pList);
    mouse.MoveTo(CPoint(h + 6, nRow * h + h / 2)).LeftClick();
    EXPECT_FALSE(Layers()->GetLayer(nRow)->IsVisible());
    const vx::test::CShot hidden = grab("layer-hidden");
    EXPECT_GT(differ(before, hidden), 100) << "hiding the layer changes the picture";
    // The row's display box shows it hidden: its inside is the window colour.
    const CPoint box = rows.TopLeft() + CPoint(h + 2 + h / 2 + 2, nRow * h + h / 2 + 3);
    EXPECT_EQ(hidden.GetPixel(box.x, box.y), ::GetSysColor(COLOR_WINDOW));

    Frame()->GetLayerBar().SendMessage(WM_COMMAND, ID_LAYER_ALL_OFF);
    const vx::test::CShot off = grab("layers-all-off");
    for (int i = 0; i < Layers()->GetLayerCount() && i * h < rows.Height() - h; ++i) {
      EXPECT_FALSE(Layers()->GetLayer(i)->IsVisible());
      EXPECT_EQ(off.GetPixel(rows.left + h + 2 + h / 2 + 2, rows.top + i * h + h / 2 + 3), ::GetSysColor(COLOR_WINDOW))
          << "row " << i << " looks hidden";
    }
    mouse.MoveTo(CPoint(h + 6, nRow * h + h / 2)).LeftClick();
    EXPECT_TRUE(Layers()->GetLayer(nRow)->IsVisible());
    const vx::test::CShot back = grab("layer-back");
    EXPECT_GT(differ(off, back), 100) << "the layer comes back";

    // A file that breaks off in its board: one message, and the open job stays, as it was shown,
    // with the layer pane's highlighted row and the property pane's layer.
    const int nLayers = Layers()->GetLayerCount();
    const int nSelected = static_cast<CListBox*>(pList)->GetCurSel();
    EXPECT_EQ(nSelected, nRow);
    const CRect property = vx::test::AreaInShot(Frame(), &Frame()->GetPropertyBar());
    Prompts().Reset();
    Prompts().ExpectMessage(IDOK);
    EXPECT_EQ(m_pApp->OpenDocumentFile((dir / "cut.vvw").c_str()), nullptr);
    EXPECT_EQ(Layers()->GetLayerCount(), nLayers);
    const vx::test::CShot failed = grab("failed-open");
    EXPECT_EQ(differ(back, failed), 0) << "the job's picture comes back at once";
    EXPECT_EQ(static_cast<CListBox*>(pList)->GetCurSel(), nSelected);
    int nPaneDiffering = 0;
    for (const CRect& pane : {rows, property})
      for (int y = pane.top; y < pane.bottom; ++y)
        for (int x = pane.left; x < pane.right; ++x) nPaneDiffering += back.GetPixel(x, y) != failed.GetPixel(x, y);
    EXPECT_EQ(nPaneDiffering, 0) << "the layer and property panes look as before";
    Stop();
  }
};

VX_CHILD_TEST_F(UseScreenshotChild, LayerPaneAndFailedOpen, vx::test::kScreenshotOutVar) {
  const fs::path folder(std::getenv(vx::test::kScreenshotOutVar));
  fs::create_directories(folder);
  Shoot(folder, "English", LANG_ENGLISH);
  Shoot(folder, "Simplified", vx::kLangSimplifiedChinese);
  SetThreadLocale(LANG_ENGLISH);
}

// The keys typed into the password of File > Open and into Find's name, and two zoom-area clicks
// on one pixel, on Xvfb; Find again in simplified Chinese, its mount filter offering "全部".
VX_CHILD_TEST_F(UseScreenshotChild, DialogKeysAndZoomInPlace, vx::test::kScreenshotOutVar) {
  const fs::path folder(std::getenv(vx::test::kScreenshotOutVar));
  fs::create_directories(folder);
  const fs::path dir = vwtest::TempFolder("use-keys-shots");
  ASSERT_TRUE(vwtest::WriteDocument(dir / "parts.vvw", SyntheticUse));
  ASSERT_TRUE(vwtest::WriteDocument(dir / "locked.vvw", SyntheticUse, "vexa"));
  for (const LCID lcid : {static_cast<LCID>(LANG_ENGLISH), static_cast<LCID>(vx::kLangSimplifiedChinese)}) {
    SetThreadLocale(lcid);
    const bool bEnglish = lcid == LANG_ENGLISH;
    const std::string stem = (folder / (bEnglish ? "English-" : "Simplified-")).string();
    ASSERT_TRUE(Start({"/nologo", (dir / "parts.vvw").string()}));
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
    if (bEnglish) {
      Prompts().ExpectDialog(IDD_PASSWORD, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                               d.Keys(IDC_PASSWORD_EDIT, "vexa");
                               vx::test::ShowAndShootDialogIn(d.Dialog(), stem + "password.png", "en");
                               d.Keys(IDC_PASSWORD_EDIT, "\r");
                             }));
      ASSERT_NE(m_pApp->OpenDocumentFile((dir / "locked.vvw").c_str()), nullptr);
      vx::test::ShootWindow(Frame(), stem + "zoom-before.png");
      const LONG nWide = View()->GetZoom()->DPtoLP(100L);
      vx::test::CMouseScript(View(), Frame()).MoveTo(CPoint(500, 350)).LeftClick().LeftClick();
      Settle();
      vx::test::ShootWindow(Frame(), stem + "zoom-in-place.png");
      EXPECT_LT(View()->GetZoom()->DPtoLP(100L), nWide) << "two clicks on one pixel zoom in";
    }
    Prompts().ExpectDialog(0, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                             auto* pSheet = d.As<CPropertySheet>();
                             pSheet->SetActivePage(0);
                             vx::test::CDialogDriver page(pSheet->GetActivePage());
                             page.Keys(kFindName, "eqmlbwE/tm");
                             EXPECT_STREQ(page.Text(kFindName), "eqmlbwE/tm");
                             vx::test::ShowAndShootDialogIn(d.Dialog(), stem + "find-typed.png",
                                                            bEnglish ? "en" : "zh");
                             page.Keys(kFindName, "\x1b");
                           }));
    Frame()->SendMessage(WM_COMMAND, vwtest::ID_FIND);
    Settle();
    EXPECT_EQ(View()->GetCurrentEditCommand(), ID_ZOOM_AREA);
    Stop();
  }
  SetThreadLocale(LANG_ENGLISH);
}

TEST(UseScreenshot, UnderXvfb) {
  vwtest::ExpectShotFolderOnXvfb("UseScreenshotChild.*", "use",
                                 {"Simplified-failed-open.png", "English-password.png", "Simplified-find-typed.png"});
}

}  // namespace
