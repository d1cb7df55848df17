// The viewer under Xvfb in English, simplified and traditional Chinese: its window, and every
// dialog, report and sheet its menus, toolbar, keys and pane menus open, each page of a sheet in
// turn. No label, button, tab, grid heading or page caption is cut off, each measured as its
// text's width against its control in the language shown, also once a pad picked on the board
// has lengthened the property pane's title, and the panes below the layer pane have room to show
// what they hold.
// The pictures go to a labels-shots folder, named <language>-<what>.png: in $VX_SCREENSHOT_KEEP
// when it names a folder (kept), else in a temporary one.
#include <DialogScript.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/IReg.h>
#include <stagehand/BaseFrameWnd.h>
#include <strakel/NavigateCommands.h>
#include <ui/ClientDC.h>
#include <ui/DialogTemplate.h>
#include <ui/GridCtrl.h>
#include <ui/PropertyPage.h>
#include <ui/PropertySheet.h>

#include <cstdlib>
#include <string>

#include "SyntheticBoard.h"
#include "ViewerFixture.h"
#include "ViewerIds.h"
#include "navigate/JumpXYDlg.h"
#include "res/ViewerResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using vwtest::ID_FIND;
using vwtest::ID_TEST_PT_REPORT;

namespace {

namespace fs = std::filesystem;

void FullBoard(IIctGraphicData* pRoot) {
  pRoot->GetVectorFont()->Load();
  bktest::BuildSyntheticBoard(pRoot);
}

void ViewerSettle() {
  AfxPumpMessagesUntil([] { return false; }, 30);
}

constexpr UINT ID_QUERY_TOOL = 33202;
constexpr char kLayoutKey[] = "Vexa-Cam\\Pinscope\\Settings";

// The dialogs, reports and sheets the viewer's menus, toolbar, keys and pane menus open, by the
// command that opens each and the name of its picture. (Browse net's "Go to..." needs a board
// with nets, which the synthetic board has not.)
struct Opened {
  UINT nCommand;
  const char* pszName;
};
constexpr Opened kOpened[] = {
    {33756, "press-bar-report"},
    {ID_FIND, "find"},
    {ID_TEST_PT_REPORT, "select-report"},
    {34017, "map-report"},
    {34003, "layer-setting"},
    {34048, "setting"},
    {57664, "about"},
    {33706, "show"},
    {34035, "mirror-layers"},
    {34020, "layer-default-color"},
};
constexpr UINT ID_GO_TO_XY = 34030;

/// What a grid cell and a navigation entry leave beside their text.
constexpr int kCellTextRoom = 8;
constexpr int kEntryTextRoom = 12;
/// Below this height a pane shows hardly a line of what it holds.
constexpr int kUsefulPaneHeight = 120;

// Fails for each heading of the grid (the first row, the first column) its column cuts off.
void ExpectHeadingsWhole(CGridCtrl* pGrid, const std::string& sWhere) {
  ASSERT_NE(pGrid, nullptr) << sWhere;
  CClientDC dc(pGrid);
  for (int nCol = 0; nCol < pGrid->GetColumnCount(); ++nCol)
    for (int nRow = 0; nRow < pGrid->GetRowCount(); ++nRow) {
      if (nRow != 0 && nCol != 0) continue;
      const CString sText = pGrid->GetItemText(nRow, nCol);
      EXPECT_LE(dc.GetTextExtent(sText).cx + kCellTextRoom, pGrid->GetColumnWidth(nCol))
          << sWhere << ": heading \"" << sText.GetString() << "\"";
    }
}

// Checks the headings of every grid among the windows below pParent.
void ExpectGridHeadingsWhole(CWnd* pParent, const std::string& sWhere) {
  for (CWnd* pChild = pParent->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
    if (auto* pGrid = dynamic_cast<CGridCtrl*>(pChild); pGrid != nullptr && pGrid->IsWindowVisible())
      ExpectHeadingsWhole(pGrid, sWhere);
    ExpectGridHeadingsWhole(pChild, sWhere);
  }
}

// Fails for each page caption the sheet's navigation pane cuts off.
void ExpectPageCaptionsWhole(CPropertySheet* pSheet, const std::string& sWhere) {
  CWnd* pNav = pSheet->GetNavigationBar();
  ASSERT_NE(pNav, nullptr) << sWhere;
  CRect rc;
  pNav->GetClientRect(&rc);
  CClientDC dc(pNav);
  for (int i = 0; i < pSheet->GetPageCount(); ++i) {
    vx::DialogTemplate page;
    CString sError;
    ASSERT_TRUE(vx::LoadDialogTemplate(pSheet->GetPage(i)->GetTemplateId(), page, sError)) << sError.GetString();
    EXPECT_LE(dc.GetTextExtent(page.sCaption).cx + kEntryTextRoom, rc.Width())
        << sWhere << ": page \"" << page.sCaption.GetString() << "\"";
  }
}

// The dialog "GoToXY" shows beside the frame; null when it shows none.
CDialog* ShownGoToXY(CBaseFrameWnd* pFrame) {
  auto* pModule = dynamic_cast<CFunction_GoToXY*>(pFrame->FindFunctionModule(ID_GO_TO_XY));
  CDialog* pDialog = pModule != nullptr ? pModule->GetDialog() : nullptr;
  return pDialog != nullptr && pDialog->IsWindowVisible() ? pDialog : nullptr;
}

// Shoots the open dialog and checks its labels and grid headings; a sheet page by page, with its
// page captions.
void ExpectDialogWhole(CDialogDriver& d, const std::string& sStem, const char* pszTexts) {
  ViewerSettle();
  vx::test::ShowAndShootDialogIn(d.Dialog(), sStem + ".png", pszTexts);
  auto* pSheet = d.As<CPropertySheet>();
  if (pSheet == nullptr) {
    vx::test::ExpectNoLabelCut(d.Dialog(), sStem);
    ExpectGridHeadingsWhole(d.Dialog(), sStem);
    return;
  }
  if (pSheet->GetNavigationBar() != nullptr) ExpectPageCaptionsWhole(pSheet, sStem);
  for (int i = 0; i < pSheet->GetPageCount(); ++i) {
    pSheet->SetActivePage(i);
    ViewerSettle();
    const std::string sPage = sStem + "-page" + std::to_string(i + 1);
    if (i > 0) vx::test::ShootDialog(d.Dialog(), sPage + ".png");
    vx::test::ExpectNoLabelCut(d.Dialog(), sPage);
    ExpectGridHeadingsWhole(d.Dialog(), sPage);
  }
}

class LabelsScreenshotChild : public vwtest::ViewerFixture {
protected:
  void Shoot(const fs::path& folder, const char* pszLanguage, LCID lcid) {
    SetThreadLocale(lcid);
    const char* pszTexts = lcid == LANG_ENGLISH ? "en" : "zh";
    const fs::path doc = vwtest::TempFolder("labels-shots") / "synthetic-board.vvw";
    ASSERT_TRUE(vwtest::WriteDocument(doc, FullBoard));
    // The window as a new user first meets it in the language: its built-in layout.
    IReg::RegDeleteKeyTree(kLayoutKey);
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
    const std::string stem = (folder / pszLanguage).string() + "-";
    vx::test::ShootWindow(Frame(), stem + "window.png");
    vx::test::ExpectNoLabelCut(Frame(), stem + "window");
    // A pad picked on the board: the property pane's title names it, its tab still reads whole.
    POINT pad{30000, 40000};
    View()->GetZoom()->LPtoDP(&pad);
    vx::test::CMouseScript(View(), Frame()).Command(ID_QUERY_TOOL).MoveTo(CPoint(pad)).LeftClick();
    Frame()->UpdateControlBars();
    Settle();
    vx::test::ShootWindow(Frame(), stem + "picked.png");
    vx::test::ExpectNoLabelCut(Frame(), stem + "picked");
    // The tabbed panes below the layer pane have room to show what they hold.
    Frame()->ShowControlBar(&Frame()->GetOutputBar(), TRUE, FALSE, TRUE);
    Settle();
    CRect output;
    Frame()->GetOutputBar().GetWindowRect(&output);
    EXPECT_GE(output.Height(), kUsefulPaneHeight) << stem << "window: the output pane";

    for (const Opened& opened : kOpened) {
      Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                               ExpectDialogWhole(d, stem + opened.pszName, pszTexts);
                               d.Press(d.Dialog()->GetDlgItem(IDCANCEL) != nullptr ? IDCANCEL : IDOK);
                             }));
      Frame()->SendMessage(WM_COMMAND, opened.nCommand);
      Settle();
      if (Prompts().GetPendingCount() == 0) continue;
      ADD_FAILURE() << stem << opened.pszName << ": command " << opened.nCommand << " opened no dialog";
      Prompts().Reset();
    }
    // "Go to xy" stays open beside the window.
    Frame()->SendMessage(WM_COMMAND, ID_GO_TO_XY);
    Settle();
    CDialog* pGoTo = ShownGoToXY(Frame());
    ASSERT_NE(pGoTo, nullptr) << stem << "go-to-xy";
    CDialogDriver goTo(pGoTo);
    ExpectDialogWhole(goTo, stem + "go-to-xy", pszTexts);
    pGoTo->SendMessage(WM_CLOSE);
    Settle();
    // The password prompt of a document that has one.
    const fs::path locked = doc.parent_path() / "synthetic-board-password.vvw";
    ASSERT_TRUE(vwtest::WriteDocument(locked, FullBoard, "vexa"));
    Prompts().ExpectDialog(IDD_PASSWORD, DriveDialog([&](CDialogDriver& d) {
                             ExpectDialogWhole(d, stem + "password", pszTexts);
                             d.Type(IDC_PASSWORD_EDIT, "vexa");
                             d.Press(IDOK);
                           }));
    EXPECT_NE(m_pApp->OpenDocumentFile(locked.c_str()), nullptr);
    Stop();
  }
};

VX_CHILD_TEST_F(LabelsScreenshotChild, EveryWindowInEachLanguage, vx::test::kScreenshotOutVar) {
  const fs::path folder(std::getenv(vx::test::kScreenshotOutVar));
  fs::create_directories(folder);
  Shoot(folder, "English", LANG_ENGLISH);
  Shoot(folder, "Simplified", vx::kLangSimplifiedChinese);
  Shoot(folder, "Traditional", vx::kLangTraditionalChinese);
  SetThreadLocale(LANG_ENGLISH);
}

TEST(LabelsScreenshot, UnderXvfb) {
  vwtest::ExpectShotFolderOnXvfb("LabelsScreenshotChild.*", "labels",
                                 {"English-map-report.png", "English-go-to-xy.png", "Simplified-setting.png",
                                  "Traditional-find.png", "Traditional-password.png"});
}

}  // namespace
