// The viewer's window, its Select report and its Find dialog under Xvfb in English, simplified
// and traditional Chinese: no label, button, tab, grid heading or page caption is cut off, each
// measured as its text's width against its control in the language shown, also once a pad picked
// on the board has lengthened the property pane's title, and the panes below the layer pane have
// room to show what they hold.
// The pictures go to a labels-shots folder, named <language>-<what>.png: in $VX_SCREENSHOT_KEEP
// when it names a folder (kept), else in a temporary one.
#include <DialogScript.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/IReg.h>
#include <ui/ClientDC.h>
#include <ui/DialogTemplate.h>
#include <ui/GridCtrl.h>
#include <ui/PropertyPage.h>
#include <ui/PropertySheet.h>

#include <cstdlib>
#include <string>

#include "SyntheticBoard.h"
#include "ViewerFixture.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

constexpr UINT ID_FIND = 33720;
constexpr UINT ID_QUERY_TOOL = 33202;
constexpr UINT ID_TEST_PT_REPORT = 34015;
constexpr UINT IDD_TEST_PT_REPORT = 10001;
constexpr int kReportGrids[] = {10149, 10150};
constexpr char kLayoutKey[] = "Vexa-Cam\\Pinscope\\Settings";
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

class LabelsScreenshotChild : public vwtest::ViewerFixture {
protected:
  void Shoot(const fs::path& folder, const char* pszLanguage, LCID lcid) {
    SetThreadLocale(lcid);
    const char* pszTexts = lcid == LANG_ENGLISH ? "en" : "zh";
    const fs::path doc = vwtest::TempFolder("labels-shots") / "synthetic-board.vvw";
    ASSERT_TRUE(vwtest::WriteDocument(doc, [](IIctGraphicData* pRoot) {
      pRoot->GetVectorFont()->Load();
      bktest::BuildSyntheticBoard(pRoot);
    }));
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

    Prompts().ExpectDialog(IDD_TEST_PT_REPORT, DriveDialog([&](CDialogDriver& d) {
                             Settle();
                             vx::test::ShowAndShootDialogIn(d.Dialog(), stem + "select-report.png", pszTexts);
                             vx::test::ExpectNoLabelCut(d.Dialog(), stem + "select-report");
                             for (int nGrid : kReportGrids)
                               ExpectHeadingsWhole(dynamic_cast<CGridCtrl*>(d.Item(nGrid)), stem + "select-report");
                             d.Press(IDOK);
                           }));
    Frame()->SendMessage(WM_COMMAND, ID_TEST_PT_REPORT);
    Settle();

    Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                             auto* pSheet = d.As<CPropertySheet>();
                             Settle();
                             vx::test::ShowAndShootDialogIn(d.Dialog(), stem + "find.png", pszTexts);
                             vx::test::ExpectNoLabelCut(d.Dialog(), stem + "find");
                             ExpectPageCaptionsWhole(pSheet, stem + "find");
                             d.Press(IDCANCEL);
                           }));
    Frame()->SendMessage(WM_COMMAND, ID_FIND);
    Settle();
    Stop();
  }
};

VX_CHILD_TEST_F(LabelsScreenshotChild, WindowReportAndFind, vx::test::kScreenshotOutVar) {
  const fs::path folder(std::getenv(vx::test::kScreenshotOutVar));
  fs::create_directories(folder);
  Shoot(folder, "English", LANG_ENGLISH);
  Shoot(folder, "Simplified", vx::kLangSimplifiedChinese);
  Shoot(folder, "Traditional", vx::kLangTraditionalChinese);
  SetThreadLocale(LANG_ENGLISH);
}

TEST(LabelsScreenshot, UnderXvfb) {
  vwtest::ExpectShotFolderOnXvfb("LabelsScreenshotChild.*", "labels", {"Traditional-find.png"});
}

}  // namespace
