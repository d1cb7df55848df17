// Property sheets in the Outlook-bar look: a navigation pane of page icons replaces the tabs,
// a click on an entry changes the page only when the current page lets go, and the pane shows
// the icons. A bitmap too narrow for one icon is refused.
#include "ControlsDialog.h"

#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/ResourceScope.h>
#include <testing/PromptScript.h>
#include <ui/ClientDC.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace controls;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

class CPartPage : public CPropertyPage {
public:
  CPartPage() : CPropertyPage(IDD_PAGE_PART) {}
  CString m_sName = "U1";
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_PART_NAME, m_sName);
    // The name is checked only when data goes from the controls to the page, so an empty name can
    // still be displayed. Fail ends the exchange and thereby keeps the sheet on this page. The
    // message box needs an answer queued beforehand.
    if (pDX->m_bSaveAndValidate && m_sName.IsEmpty()) {
      AfxMessageBox("Name?");
      pDX->Fail();
    }
  }
};

class CNetPage : public CPropertyPage {
public:
  CNetPage() : CPropertyPage(IDD_PAGE_NET) {}
};

void ClickEntry(CWnd* pNav, int nEntry) {
  // Entries are stacked top to bottom, each as high as an icon plus its caption.
  CRect rc;
  pNav->GetClientRect(&rc);
  // Entry 1 is pressed at 1 * 78 + 20 = 98. The 48 has to match the icon size given to
  // SetIconsList, and the other terms the pane's layout; if either changes, clicks land on the
  // wrong entry.
  const int y = nEntry * (48 + 18 + 12) + 20;
  pNav->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rc.Width() / 2, y));
}

// Alpha is masked off on both sides, since qRgb sets it to 255 and the picture's own value should
// not matter.
int CountSheetPixels(const QImage& img, QRgb rgb) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
  return n;
}

class OutlookSheetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The order of adding gives the indexes the tests use: 0 for the part page, 1 for the net
    // page.
    m_sheet.AddPage(&m_part);
    m_sheet.AddPage(&m_net);
    m_sheet.SetLook(CPropertySheet::PropSheetLook_OutlookBar, 100);
    ASSERT_TRUE(m_sheet.SetIconsList(IDB_PAGE_ICONS, 48));
  }
  CResourceScope m_scope{controls::Resources()};
  CPartPage m_part;
  CNetPage m_net;
  // Declared last, so the sheet is destroyed before the pages whose addresses it was given.
  CPropertySheet m_sheet{"Find"};
};

TEST_F(OutlookSheetTest, NavigationPaneSwitchesPagesThatLetGo) {
  CString grab = (std::filesystem::temp_directory_path() / ("vexa-sheet-" + std::to_string(getpid()) + ".png")).c_str();
  // The callback runs inside DoModal below, while the sheet's window exists; the pane has to be
  // grabbed in there.
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           auto* sheet = d.As<CPropertySheet>();
                           CWnd* nav = sheet->GetNavigationBar();
                           ASSERT_NE(nav, nullptr);
                           EXPECT_EQ(sheet->GetTabControl(), nullptr);
                           ASSERT_TRUE(vx::test::GrabWindowToPng(nav, grab));
                           // The name field belongs to the page and not to the sheet, so it needs
                           // a driver of its own.
                           CDialogDriver page(sheet->GetActivePage());
                           page.Type(IDC_PART_NAME, "");
                           // Queued before the click because the click itself makes the page
                           // validate and open its "Name?" box.
                           Prompts().ExpectMessage(IDOK);
                           ClickEntry(nav, 1);
                           EXPECT_EQ(sheet->GetActiveIndex(), 0) << "an empty name keeps the page";
                           page.Type(IDC_PART_NAME, "R7");
                           ClickEntry(nav, 1);
                           EXPECT_EQ(sheet->GetActiveIndex(), 1);
                           // This presses at 5 * 78 + 20 = 410, while the two entries end at 156.
                           ClickEntry(nav, 5);  // below the entries: nothing
                           EXPECT_EQ(sheet->GetActiveIndex(), 1);
                           d.Press(IDOK);
                         }));
  ASSERT_EQ(m_sheet.DoModal(), IDOK);
  // Leaving the page with a valid name has stored "R7" in the member, and it is still there after
  // the sheet is closed.
  EXPECT_STREQ(m_part.m_sName, "R7");
  const QImage img(QString::fromUtf8(grab.GetString()));
  std::filesystem::remove(grab.GetString());
  // An icon 48 pixels square has 2304 pixels, so more than 900 of its colour means that a good
  // part of it was drawn.
  EXPECT_GT(CountSheetPixels(img, qRgb(220, 0, 0)), 900) << "the first page's icon";
  EXPECT_GT(CountSheetPixels(img, qRgb(0, 200, 0)), 900) << "the second page's icon";
  EXPECT_EQ(CountSheetPixels(img, qRgb(255, 0, 255)), 0) << "magenta is transparent";
}

// A pane asked narrower than its captions is widened until the longest one shows whole, and the
// sheet grows with it: the pages and the buttons stay inside it.
TEST_F(OutlookSheetTest, NavigationPaneShowsItsLongestCaptionWholeInsideTheSheet) {
  // Replaces the width of 100 from SetUp by one too small for the captions.
  m_sheet.SetLook(CPropertySheet::PropSheetLook_OutlookBar, 20);
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           auto* pSheet = d.As<CPropertySheet>();
                           CWnd* pNav = pSheet->GetNavigationBar();
                           ASSERT_NE(pNav, nullptr);
                           CRect rc;
                           pNav->GetClientRect(&rc);
                           EXPECT_GE(rc.Width(), CClientDC(pNav).GetTextExtent(CString("Component")).cx);
                           CRect sheet;
                           pSheet->GetClientRect(&sheet);
                           for (CWnd* pItem : {static_cast<CWnd*>(pSheet->GetActivePage()), d.Item(IDOK),
                                               d.Item(IDCANCEL), d.Item(ID_APPLY_NOW)}) {
                             ASSERT_NE(pItem, nullptr);
                             CRect item;
                             pItem->GetWindowRect(&item);
                             // GetWindowRect answers in screen coordinates and the sheet's
                             // rectangle is in client ones, so the item is converted before they
                             // are compared.
                             pSheet->ScreenToClient(&item);
                             // The intersection equals the item only when the item lies wholly
                             // inside; if it reached 5 pixels past the right edge, the
                             // intersection would be 5 narrower.
                             EXPECT_TRUE((item & sheet) == item)
                                 << pItem->GetDlgCtrlID() << " reaches out of the sheet";
                           }
                           d.Press(IDCANCEL);
                         }));
  m_sheet.DoModal();
}

TEST_F(OutlookSheetTest, IconsBitmapTooNarrowOrMissingIsRefused) {
  // A refused call, whether for a bitmap narrower than one 48-pixel icon or for an ID without a
  // bitmap, must not drop the icons that SetUp has set.
  EXPECT_FALSE(m_sheet.SetIconsList(IDB_NEW, 48));
  EXPECT_FALSE(m_sheet.SetIconsList(4711, 48));
  EXPECT_NE(m_sheet.GetIconsList(), nullptr) << "the icons set before stay";
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST_F(OutlookSheetTest, ChildShowsTheSheetOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           // Only the position changes, to 20, 20; SWP_NOSIZE makes the two zeros
                           // for the size count for nothing.
                           d.Dialog()->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                           d.Dialog()->ShowWindow(SW_SHOW);
                           // The window has to be on the screen before the shot, or the picture
                           // would not show it.
                           EXPECT_TRUE(vx::test::WaitUntilShown(d.Dialog()));
                           const vx::test::CShot shot = vx::test::ShootDialog(d.Dialog(), out);
                           EXPECT_STREQ(vx::test::ShownTitle(d.Dialog()), "Find");
                           // The caption of the page not shown, in white on the pane.
                           const CRect nav = vx::test::AreaInShot(d.Dialog(), m_sheet.GetNavigationBar());
                           EXPECT_GT(shot.Count(RGB(255, 255, 255), nav), 20) << "the second entry's caption";
                           d.Press(IDCANCEL);
                         }));
  m_sheet.DoModal();
}

TEST_F(OutlookSheetTest, SheetUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool keep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-sheet", keep);
  // The child is picked by its full name as a string, so renaming the suite or the child test has
  // to be done here too. The child writes its picture to this path, and the checks below read it.
  ASSERT_EQ(vx::test::RunOnXvfb("OutlookSheetTest.ChildShowsTheSheetOnScreen", path), 0) << vx::test::ChildFailed(path);
  const QImage img(QString::fromStdString(path));
  ASSERT_FALSE(img.isNull());
  EXPECT_GT(CountSheetPixels(img, qRgb(220, 0, 0)), 900);
  // Both the picture and the log beside it are removed. A failed ASSERT above returns before this
  // point and leaves them in place.
  if (!keep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
