// The Takaya CA8 program of a small two-sided job, both side files against files written by hand
// from the format (CR LF, widths, a fixed clock): the old IC open test with every reference record
// and a missing fiducial, and the new one with BGA and custom packages; once more under a locale
// whose decimal point is a comma.
#include <DialogScript.h>
#include <common/BoardUnits.h>
#include <ui/ListBox.h>
#include <testforge/OutputTakayaCA8.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FlyingGolden.h"
#include "TakayaJob.h"
#include "res/FlyingResource.h"

namespace fs = std::filesystem;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using tftest::kFlyingGolden;

namespace {

// Both coordinates unset mark a reference point that was never given.
constexpr POINT kUnset = {BOARD_UNSET, BOARD_UNSET};

// The overlapped capacitors: C1 is kept, C2 left out.
void KeepFirstOverlapped() {
  // The script is queued here and runs when the writer opens the dialog, so this must be called
  // before Output. C2 lies within the span of C1 on the same line, which is why the two are
  // offered together.
  Prompts().ExpectDialog(IDD_OVERLAPPED_COMPONENT, DriveDialog([](CDialogDriver& d) {
                           auto* pList = dynamic_cast<CCheckListBox*>(d.Item(IDC_OVERLAP_LIST));
                           ASSERT_NE(pList, nullptr);
                           ASSERT_EQ(pList->GetCount(), 2);
                           CString sName;
                           pList->GetText(0, sName);
                           EXPECT_STREQ(sName, "C1");
                           // Row 0 alone is checked before OK; the unchecked C2 gets no step.
                           pList->SetCheck(0, BST_CHECKED);
                           d.Press(IDOK);
                         }));
}

// Both comparisons are EXPECT, so a difference on the top side does not hide one on the bottom.
void ExpectSides(const fs::path& dir, const char* pszTop, const char* pszBottom) {
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "Board7_top.ca8"), kFlyingGolden / pszTop));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "Board7_bot.ca8"), kFlyingGolden / pszBottom));
}

// Shared by the plain and the locale run; each passes its own folder so that their files stay
// apart.
void RunOldMethod(const char* pszFolder) {
  const fs::path dir = tftest::FreshFolder(pszFolder);
  tftest::CTakayaJob job;
  job.m_wnd.m_sTitle = "Board7";
  job.SetRecord(TRUE, FALSE, 1, {10000, 20000}, kUnset);
  job.SetRecord(TRUE, TRUE, 2, kUnset, kUnset, "FID1", "FID2");
  // The board has FID1 and FID2 but no FIDX. The writer reports the missing name, drops the
  // reference and goes on.
  job.SetRecord(FALSE, FALSE, 2, kUnset, kUnset, "FIDX");
  job.SetRecord(FALSE, TRUE, 1, {10000, 20000}, kUnset);
  tftest::CTakayaArgs a;
  COutputTakayaCA8 writer(a.args);
  const BOOL abPoints[4] = {TRUE, TRUE, TRUE, TRUE};
  tftest::SetUpCA8(writer, abPoints);
  Prompts().Reset();
  // Prompts are queued in the order they appear: the overlap dialog first, then the fiducial
  // message, which is why the message is read from shown[1].
  KeepFirstOverlapped();
  Prompts().ExpectMessage(IDOK);
  ASSERT_TRUE(writer.Output(dir.c_str(), &job));
  const std::vector<vx::test::ShownPrompt> shown = Prompts().GetShown();
  // This must stop the test on a wrong count, since shown[1] is read next.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_STREQ(shown[1].sText, "Fiducial[FIDX] not exist, be ignored.");
  ExpectSides(dir, "old_top.ca8", "old_bot.ca8");
  const std::vector<std::string> expected = {"Output ...ca8", "Top Side", "Bottom Side"};
  EXPECT_EQ(job.m_output.m_lines, expected);
}

TEST(TakayaGolden, OldIcOpenWithEveryReferenceRecord) {
  RunOldMethod("takaya-golden-old");
}

TEST(TakayaGolden, NewIcOpenWithBgaAndCustomPackages) {
  const fs::path dir = tftest::FreshFolder("takaya-golden-new");
  tftest::CTakayaJob job;
  job.m_wnd.m_sTitle = "Board7";
  job.SetRecord(TRUE, FALSE, 1, {10000, 20000}, kUnset);
  tftest::CTakayaArgs a;
  a.args.bOutputBGAandCustom = TRUE;
  a.args.bOffsetLayers = TRUE;
  a.args.bTakayaAddNC = FALSE;
  a.args.bOutputGndVccTest = FALSE;
  a.args.bOutputIcDiode = FALSE;
  a.args.iICOpenMethod = 1;
  COutputTakayaCA8 writer(a.args);
  // All four reference points are switched off, although a top record is stored above.
  const BOOL abPoints[4] = {FALSE, FALSE, FALSE, FALSE};
  tftest::SetUpCA8(writer, abPoints);
  Prompts().Reset();
  KeepFirstOverlapped();
  ASSERT_TRUE(writer.Output(dir.c_str(), &job));
  // Fails if the overlap dialog never came up. No message is queued, as no fiducial is named in
  // this run.
  Prompts().CheckAllUsed();
  ExpectSides(dir, "new_top.ca8", "new_bot.ca8");
}

TEST(TakayaGolden, TheSameFilesUnderACommaLocale) {
  // The object stays in scope while the files are written. The golden files are those of the plain
  // run, so one decimal comma in the output would show as a difference.
  tftest::CLocaleRun locale("de_DE.UTF-8");
  if (!locale.m_bSwitched) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  RunOldMethod("takaya-golden-locale");
}

}  // namespace
