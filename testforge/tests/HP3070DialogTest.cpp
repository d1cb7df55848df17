// The HP 3070 output driven through its dialog as a person would: the choices reach the writer and
// the option record, the all-units box opens only on a board with step units, and Cancel writes
// nothing.
#include <DialogScript.h>
#include <corekit/IReg.h>
#include <testforge/OutputIctTest.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DialogItems.h"
#include "HPJob.h"
#include "res/HPResource.h"
#include "res/TestforgeResource.h"

namespace fs = std::filesystem;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using tftest::Checked;

namespace {

// Construction starts from an empty settings tree, so option values stored there by an earlier run
// can't decide what the dialogs show. The title set here gives the output folder its name:
// "Board1" becomes "Board1-HP".
struct HPDialogBoard : tftest::CHPJob {
  explicit HPDialogBoard(const char* pszName) : dir(tftest::FreshFolder(pszName)) {
    IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge");
    m_root->SetJobName(dir.c_str());
    m_wnd.m_sTitle = "Board1";
  }
  // An empty log gives "", so a command that reported nothing fails the comparison instead of
  // calling back() on an empty container, which is undefined.
  std::string Last() const { return m_leadOutput.m_lines.empty() ? "" : m_leadOutput.m_lines.back(); }
  fs::path dir;
};

TEST(HP3070Dialog, WithoutStepUnitsAllUnitsIsClosedAndClearedAndTheFilesLandInTheHPFolder) {
  HPDialogBoard board("hp-dialog-plain");
  CFunction_OutputIctTest command(TESTER_HP);
  // Both fields start at the opposite of what the test expects at the end, so the later checks can
  // pass only if the dialog's result was written back.
  command.m_bHPAllUnits = TRUE;
  command.m_nHPUnitIndex = 0;
  // The script must be queued before the command runs, because the dialogs open inside
  // OnThreadCommand, the general options first and the HP ones second.
  Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK).ExpectDialog(IDD_OUTPUT_HP3070, DriveDialog([](CDialogDriver& d) {
                                                                 EXPECT_FALSE(
                                                                     d.Item(IDC_HP_ALL_UNITS)->IsWindowEnabled());
                                                                 EXPECT_FALSE(Checked(d, IDC_HP_ALL_UNITS));
                                                                 EXPECT_TRUE(Checked(d, IDC_HP_INCH));
                                                                 d.Check(IDC_HP_TENTH_MIL);
                                                                 // The inch button is cleared by hand, so that tenths
                                                                 // of a mil is the one unit left on when OK is
                                                                 // pressed.
                                                                 d.Check(IDC_HP_INCH, BST_UNCHECKED);
                                                                 d.Check(IDC_HP_DIODE_AC, BST_UNCHECKED);
                                                                 d.Press(IDOK);
                                                               }));
  command.OnThreadCommand(&board);
  EXPECT_EQ(board.Last(), "End");
  EXPECT_EQ(command.m_nHPUnitIndex, 1);
  EXPECT_FALSE(command.m_bHPAllUnits);
  const fs::path folder = board.dir / "Board1-HP";
  for (const char* pszFile : {"BOARD", "NetName_Map.txt", "wirelist.asc", "Nails.asc"})
    EXPECT_TRUE(fs::is_regular_file(folder / pszFile)) << pszFile;
  EXPECT_NE(tftest::ReadText(folder / "BOARD_XY").find("units mils;"), std::string::npos);
  // With the diode choice off, D1's first pin goes by its number; left on, it would be named D1.A.
  EXPECT_NE(tftest::ReadText(folder / "BOARD").find("D1.1\r\n"), std::string::npos);
}

TEST(HP3070Dialog, StepUnitsOpenAllUnitsAndCancelWritesNothing) {
  // Both passes take the same steps up to the last button, so any difference in the result comes
  // from OK or Cancel alone.
  for (const int nAnswer : {IDOK, IDCANCEL}) {
    HPDialogBoard board("hp-dialog-units");
    board.Unit(200000, false);
    CFunction_OutputIctTest command(TESTER_HP);
    command.m_bHPAllUnits = FALSE;
    Prompts().Reset();
    Prompts()
        .ExpectDialog(IDD_OUTPUT_OPTION, IDOK)
        .ExpectDialog(IDD_OUTPUT_HP3070, DriveDialog([nAnswer](CDialogDriver& d) {
                        EXPECT_TRUE(d.Item(IDC_HP_ALL_UNITS)->IsWindowEnabled());
                        d.Check(IDC_HP_ALL_UNITS);
                        d.Press(nAnswer);
                      }));
    command.OnThreadCommand(&board);
    const fs::path board1 = board.dir / "Board1-HP" / "BOARD";
    if (nAnswer == IDOK) {
      EXPECT_EQ(board.Last(), "End");
      EXPECT_TRUE(command.m_bHPAllUnits);
      // One step unit beside the board itself makes two placements, hence entries 1 and 2.
      EXPECT_NE(tftest::ReadText(board1).find("\r\nBOARDS\r\n  1  b;\r\n  2  b;\r\n"), std::string::npos);
    } else {
      EXPECT_EQ(board.Last(), "Fail to do!");
      // The box was ticked before Cancel, so FALSE here shows that the tick was dropped with the
      // dialog.
      EXPECT_FALSE(command.m_bHPAllUnits);
      EXPECT_FALSE(fs::exists(board1));
    }
  }
}

}  // namespace
