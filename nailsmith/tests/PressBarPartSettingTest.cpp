// Tests of the press-bar component setting: the text kept exactly as typed, blank texts taken
// without a parse, unknown names and lists of no component keeping the dialog open.
#include <DialogScript.h>
#include <boardkeep/IIctGraphicData.h>
#include <gtest/gtest.h>
#include <nailsmith/PressBarPartSetting.h>
#include <testing/PromptScript.h>

#include <string>

#include "NailBoard.h"
#include "res/NailsmithResource.h"

using nstest::CNailBoard;
using nstest::CNailHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The setting's text lives in the board root's comment, which this helper reads back after each
// run of the command. The test queues a scripted dialog, runs OnCommand, then compares the stored
// text and the view's modified flag. One board and one host serve all the runs, so each run starts
// from the text the last one left and the flag has to be cleared in between.
std::string Stored(CNailBoard& board) {
  CString s;
  return std::string(*board.Root()->GetComment(&s));
}

}  // namespace

TEST(PressBarPartSettingTest, OkStoresTheTextAsTypedOnceItReads) {
  CNailBoard board;
  board.AddPart("U1", 0, tftest::Soic8(), 0, {0, 0});
  CNailHost host(board);
  CFunction_PressBarPartSetting command;
  Prompts()
      .ExpectDialog(IDD_PRESS_BAR_PART, DriveDialog([](CDialogDriver& d) {
                      EXPECT_STREQ(d.Text(IDC_PRESS_BAR_LIST), "");
                      // The known u1 does not save the list: x9 raises the one queued message and
                      // the dialog stays open.
                      d.Type(IDC_PRESS_BAR_LIST, "u1 x9");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      // The comma makes this text more than blank, so it is parsed, and it is
                      // refused for naming no component.
                      d.Type(IDC_PRESS_BAR_LIST, " ,\r\n");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      d.Type(IDC_PRESS_BAR_LIST, "  u1\r\n ");
                      d.Press(IDOK);
                    }))
      .ExpectMessage(IDOK);
  command.OnCommand(&host);
  EXPECT_EQ(Stored(board), "  u1\r\n ");
  EXPECT_TRUE(host.m_view.m_bModified);

  // Blanks and line breaks pass unparsed; Cancel changes nothing.
  for (const char* pszText : {" \r\n ", ""}) {
    // The earlier OK left the flag set, so without this reset the check below would pass even if
    // nothing were marked.
    host.m_view.m_bModified = FALSE;
    Prompts().ExpectDialog(IDD_PRESS_BAR_PART, DriveDialog([&](CDialogDriver& d) {
                             d.Type(IDC_PRESS_BAR_LIST, pszText);
                             d.Press(IDOK);
                           }));
    command.OnCommand(&host);
    EXPECT_EQ(Stored(board), pszText);
    EXPECT_TRUE(host.m_view.m_bModified);
  }
  host.m_view.m_bModified = FALSE;
  Prompts().ExpectDialog(IDD_PRESS_BAR_PART, DriveDialog([](CDialogDriver& d) {
                           // The text is a valid list that OK would store, so the empty comment,
                           // left by the last pass of the loop, shows that Cancel wrote nothing.
                           d.Type(IDC_PRESS_BAR_LIST, "u1");
                           d.Press(IDCANCEL);
                         }));
  command.OnCommand(&host);
  EXPECT_EQ(Stored(board), "");
  EXPECT_FALSE(host.m_view.m_bModified);
}
