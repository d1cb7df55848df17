// The OffsetTestPt command with its dialog driven as a person would: the table text shown and
// typed, the package types ticked, the refusals that keep the dialog open, and the test points
// the command moves.
#include <DialogScript.h>
#include <RecordingHost.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <stagehand/UnitInfo.h>
#include <testforge/OffsetTestPt.h>
#include <ui/ListBox.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SmdBoard.h"
#include "res/TestforgeResource.h"

using tftest::CSmdBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The host of the board: its view records the modified flag and the redraws.
class COffsetHost : public CRecordingHost {
public:
  // The window pointer refers to the host's own member, so it is valid only as long as the host.
  // With mil as the unit, a stored length of 4000 reads 40.00 in the table text.
  COffsetHost() : m_unit(nullptr) {
    m_pGraphicWnd = &m_wnd;
    m_unit.SetUnit(UNIT_MIL);
  }
  IUnitInfo* GetUnitInfo() override { return &m_unit; }
  IGraphicData* GetGraphicData() override { return m_board.Root(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  CSmdBoard m_board;
  CRecordingGraphicWnd m_wnd;
  CUnitInfo m_unit;
};

// The cast is unchecked, so the id must belong to the check list. The tests call this inside the
// dialog callback, while the control exists.
CCheckListBox* Packages(CDialogDriver& d) {
  return static_cast<CCheckListBox*>(d.Item(IDC_OFFSET_PACKAGES));
}

// Reads the test point and not the pad centre, since the test point is what the command moves.
POINT TestPoint(IPart* pPart, int i) {
  POINT pt = {0, 0};
  static_cast<IPad*>(pPart->GetPin(i, nullptr))->GetTestPoint(&pt);
  return pt;
}

// Replaces whatever table the command loaded when it was built. A negative offset is a percentage
// of half the pad length, a positive one a length. There is one threshold fewer than offsets:
// {-10, 500} with {4000} means 10% for pads up to 4000 long and 500 for longer ones.
void SetTable(CFunction_OffsetTestPt& command, std::initializer_list<int> offsets,
              std::initializer_list<int> thresholds) {
  command.m_aSmdOffset.RemoveAll();
  command.m_aSmdOffsetThreshold.RemoveAll();
  for (int n : offsets) command.m_aSmdOffset.Add(n);
  for (int n : thresholds) command.m_aSmdOffsetThreshold.Add(n);
}

// One dialog goes through two refusals and then an accepted OK. U1 is of the ticked type and U2 is
// not, so U2 shows that the other types are left alone.
TEST(OffsetTestPtDialogTest, OkNeedsAGoodTableAndATickedTypeThenMovesTheirTestPoints) {
  COffsetHost host;
  IPart* pSoic = host.m_board.AddPart("U1", SMD_PACKAGE_SOIC, tftest::Soic8(), 90, {10000, 0});
  IPart* pQfp = host.m_board.AddPart("U2", SMD_PACKAGE_QFP, tftest::Quad(5000, 2000, 4), 0, {40000, 0});
  const POINT ptQfpBefore = TestPoint(pQfp, 0);
  CFunction_OffsetTestPt command;
  SetTable(command, {-10, 500}, {4000});
  Prompts().ExpectDialog(IDD_OFFSET_TEST_PT, DriveDialog([](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_OFFSET_TABLE), "10%[40.00]5.00");
                           CCheckListBox* pList = Packages(d);
                           // The four rows keep this order, and the tests tick by row: 1 is SOIC
                           // and 2 is QFP.
                           ASSERT_EQ(pList->GetCount(), 4);
                           const char* const kNames[] = {"SOT23", "SOIC", "QFP", "PLCC"};
                           for (int i = 0; i < 4; ++i) {
                             CString sName;
                             pList->GetText(i, sName);
                             EXPECT_STREQ(sName, kNames[i]);
                             EXPECT_EQ(pList->GetItemData(i), static_cast<DWORD_PTR>(i));
                             EXPECT_EQ(pList->GetCheck(i), BST_UNCHECKED);
                           }
                           d.Press(IDOK);  // nothing ticked
                           EXPECT_FALSE(d.Ended());
                           pList->SetCheck(1, BST_CHECKED);
                           // SOIC is ticked by now, so this refusal can only come from the table
                           // text.
                           d.Type(IDC_OFFSET_TABLE, "101%");
                           d.Press(IDOK);  // a percentage above 100
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_OFFSET_TABLE, "50%");
                           d.Press(IDOK);
                         }));
  command.OnCommand(&host);
  // The only prompt shown is the dialog itself; neither refusal put up a message box.
  EXPECT_EQ(Prompts().GetShown().size(), 1u);
  ASSERT_EQ(command.m_aSmdOffset.GetSize(), 1);
  // The typed 50% is held as -50, the sign marking a percentage.
  EXPECT_EQ(command.m_aSmdOffset[0], -50);
  EXPECT_EQ(command.m_aSmdOffsetThreshold.GetSize(), 0);
  {
    // Kept when confirmed, however the program ends later.
    CFunction_OffsetTestPt confirmed;
    // The first command is still alive, so the new one can only have read a table stored at OK,
    // not one written by a destructor.
    ASSERT_EQ(confirmed.m_aSmdOffset.GetSize(), 1);
    EXPECT_EQ(confirmed.m_aSmdOffset[0], -50);
  }
  const tftest::LAYOUT_PIN pin = tftest::Soic8()[0];
  // The wanted point is worked out from the layout pin with the same 50%, the part's turn of 90
  // degrees and its position.
  const POINT ptWanted = CSmdBoard::Expected(pin, 50, 90, {10000, 0});
  EXPECT_EQ(TestPoint(pSoic, 0).x, ptWanted.x);
  EXPECT_EQ(TestPoint(pSoic, 0).y, ptWanted.y);
  EXPECT_EQ(TestPoint(pQfp, 0).x, ptQfpBefore.x);
  EXPECT_TRUE(host.m_wnd.m_bModified);
  // The view is redrawn once for the whole command, not once for each moved point.
  EXPECT_EQ(host.m_wnd.m_nInvalidates, 1);

  // The same again moves nothing: the document stays unmodified and the view is not redrawn.
  host.m_wnd.m_bModified = FALSE;
  // The offset is taken from the pad and not from the current test point, so a second run with the
  // same table lands on the same points.
  Prompts().ExpectDialog(IDD_OFFSET_TEST_PT, DriveDialog([](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_OFFSET_TABLE), "50%");
                           Packages(d)->SetCheck(1, BST_CHECKED);
                           d.Press(IDOK);
                         }));
  command.OnCommand(&host);
  // The flag was cleared before this run, so it would show any change made by it. The redraw count
  // was not, and stays at the 1 of the first run.
  EXPECT_FALSE(host.m_wnd.m_bModified);
  EXPECT_EQ(host.m_wnd.m_nInvalidates, 1);
}

// The first dialog types 7 and cancels, which must leave the offset at 300. The second types
// nothing, so it works with that same 300, and ticks QFP only.
TEST(OffsetTestPtDialogTest, QfpAloneReturnsItsCodeAndCancelKeepsTheTable) {
  COffsetHost host;
  IPart* pQfp = host.m_board.AddPart("U2", SMD_PACKAGE_QFP, tftest::Quad(5000, 2000, 4), 0, {0, 0});
  IPart* pSoic = host.m_board.AddPart("U1", SMD_PACKAGE_SOIC, tftest::Soic8(), 0, {30000, 0});
  const POINT ptSoic = TestPoint(pSoic, 0);
  CFunction_OffsetTestPt command;
  SetTable(command, {300}, {});
  Prompts().ExpectDialog(IDD_OFFSET_TEST_PT, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_OFFSET_TABLE, "7");
                           d.Press(IDCANCEL);
                         }));
  command.OnCommand(&host);
  EXPECT_EQ(command.m_aSmdOffset[0], 300);

  Prompts().ExpectDialog(IDD_OFFSET_TEST_PT, DriveDialog([](CDialogDriver& d) {
                           Packages(d)->SetCheck(2, BST_CHECKED);
                           d.Press(IDOK);
                         }));
  // The table was not touched in the dialog, so a positive 300 is applied as a length.
  command.OnCommand(&host);
  // Left pad 0 of the QFP: 2000 long, centre at x -5000, so 300 in from -6000.
  EXPECT_EQ(TestPoint(pQfp, 0).x, -5700);
  EXPECT_EQ(TestPoint(pSoic, 0).x, ptSoic.x);
}

const char* const kOffsetTestPtShots[] = {"offset"};
// Same order as the locales in the child test, which pairs the two lists by index.
const char* const kOffsetTestPtLanguages[] = {"en", "zh", "zh-tw"};

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(OffsetTestPtScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  COffsetHost host;
  CFunction_OffsetTestPt command;
  SetTable(command, {-10, 500}, {4000});
  // The locale belongs to the thread and outlives the loop, so it is saved here and put back at
  // the end.
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    // Set before the command runs, since the dialog is created inside OnCommand and takes its
    // language then.
    SetThreadLocale(kLocales[i]);
    const char* pszLanguage = kOffsetTestPtLanguages[i];
    // Each pass queues its own dialog answer, because each OnCommand opens one dialog.
    Prompts().ExpectDialog(IDD_OFFSET_TEST_PT, DriveDialog([&](CDialogDriver& d) {
                             Packages(d)->SetCheck(1, BST_CHECKED);
                             Packages(d)->SetCheck(2, BST_CHECKED);
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "offset", pszLanguage),
                                                            i == 0 ? "en" : "zh");
                             // Cancel keeps the table as it was set, so the three pictures show
                             // the same text.
                             d.Press(IDCANCEL);
                           }));
    command.OnCommand(&host);
  }
  SetThreadLocale(old);
}

// Starts the child test by its suite name, so renaming the child means changing the filter here as
// well. Without Xvfb the test is skipped and does not fail.
TEST(OffsetTestPtScreenshot, DialogUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("OffsetTestPtScreenshotChild.*", "vexa-offset-test-pt", kOffsetTestPtShots,
                              kOffsetTestPtLanguages);
}

}  // namespace
