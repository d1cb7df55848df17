// Tests of the fixture to nails converter: the five files of a whole run against files written
// by hand from the nails list and BRC map layouts, in millimetres and inch, the failures that
// end a run with "Fail", and the dialog.
#include <DialogScript.h>
#include <gtest/gtest.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>
#include <wirebridge/Function_ConvertHPFixtureToNails.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ConverterHost.h"
#include "res/WirebridgeResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const std::filesystem::path kData = WIREBRIDGE_TEST_DATA;
const char* const kFiles[] = {"nails.asc", "TRANSFERS_T_nails.asc", "TRANSFERS_P_nails.asc", "P_PinBRC.asc",
                              "brc_map.asc"};

struct CFixtureRun {
  std::filesystem::path folder = wbtest::TestFolder();
  wbtest::CConverterHost host;
  CFunction_ConvertHPFixtureToNails module;

  CFixtureRun() {
    // A fixed date text keeps the files, which are compared byte by byte, independent of the
    // clock.
    module.m_dateText = [] { return CString("05-March-2026 09:07"); };
    module.m_nNailUnit = 1;  // earlier modules of the same process may have stored another
  }
  BOOL Convert(const std::filesystem::path& board = kData / "board.hp") {
    return module.ConvertHPFixture(&host, board.string().c_str(), folder.string().c_str());
  }
};

}  // namespace

TEST(HPFixtureToNailsTest, FiveFilesInMillimetresAndInch) {
  for (const UINT nUnit : {1u, 0u}) {
    CFixtureRun run;
    run.module.m_nNailUnit = nUnit;
    ASSERT_TRUE(run.Convert());
    const std::filesystem::path golden = kData / (nUnit != 0 ? "hp_mm" : "hp_inch");
    for (const char* pszFile : kFiles) {
      // The map has one golden file for both units, since the unit does not change its bytes. The
      // name is made a std::string because == on two char pointers would compare addresses and not
      // text.
      const std::filesystem::path expected = std::string(pszFile) == "brc_map.asc" ? kData / pszFile : golden / pszFile;
      EXPECT_TRUE(vx::test::MatchesGolden(wbtest::ReadBytes(run.folder / pszFile), expected))
          << pszFile << " unit " << nUnit;
    }
    // Just the first and last lines are pinned here; the reader's own messages in between are
    // checked by the board reader's tests.
    EXPECT_EQ(run.host.m_output.m_lines.front(), "---HP3070 fixture To Nails---");
    EXPECT_EQ(run.host.m_output.m_lines.back(), "Done");
  }
}

TEST(HPFixtureToNailsTest, ProbesWithoutTransfersGiveHeaderOnlyTransferLists) {
  CFixtureRun run;
  wbtest::WriteBytes(run.folder / "b", "NODE N\nPROBES\nP5 0, 0\n");
  ASSERT_TRUE(run.Convert(run.folder / "b"));
  const std::string transfers = wbtest::ReadBytes(run.folder / "TRANSFERS_T_nails.asc");
  EXPECT_NE(transfers.find("0 Nails,  0 Nets"), std::string::npos);
  // Nail lines in these lists start with $, so none may be left. With no nails the two transfer
  // lists are the same byte for byte, which the next check uses.
  EXPECT_EQ(transfers.find("$"), std::string::npos);
  EXPECT_EQ(wbtest::ReadBytes(run.folder / "TRANSFERS_P_nails.asc"), transfers);
  // A probe without a wire still gets its line, with ? in place of the other end.
  EXPECT_EQ(wbtest::ReadBytes(run.folder / "brc_map.asc"), "P5    TO ?\r\n");
  EXPECT_NE(wbtest::ReadBytes(run.folder / "P_PinBRC.asc").find("\r\nP5        0.000"), std::string::npos);
}

TEST(HPFixtureToNailsTest, TransferWithoutProbeIsNamedByItsNumber) {
  CFixtureRun run;
  // No wire ties T12 to a probe, so there is no probe number to name it by. It appears under its
  // own number, and its map line, placed after that of the probe, ends in ? as well.
  wbtest::WriteBytes(run.folder / "b", "NODE N\nPROBES\nP5 0, 0\nTRANSFERS\nT12 0, 0\n");
  ASSERT_TRUE(run.Convert(run.folder / "b"));
  EXPECT_NE(wbtest::ReadBytes(run.folder / "TRANSFERS_P_nails.asc").find("\r\nT12       0.000"), std::string::npos);
  EXPECT_EQ(wbtest::ReadBytes(run.folder / "brc_map.asc"), "P5    TO ?\r\nT12   TO ?\r\n");
}

TEST(HPFixtureToNailsTest, UnreadableOrEmptyInputAndMissingFolderFailWithoutFiles) {
  {
    CFixtureRun run;
    Prompts().ExpectMessage(IDOK);
    EXPECT_FALSE(run.Convert(run.folder / "missing"));
    EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail");
  }
  {
    CFixtureRun run;
    // A transfer alone does not count as a record: without a single probe the run ends before
    // nails.asc is written.
    wbtest::WriteBytes(run.folder / "b", "NODE N\nTRANSFERS\nT1 0, 0\n");
    Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
      EXPECT_STREQ(prompt.sText, "Read no record!");
      return IDOK;
    });
    EXPECT_FALSE(run.Convert(run.folder / "b"));
    EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail");
    EXPECT_FALSE(std::filesystem::exists(run.folder / "nails.asc"));
  }
  {
    CFixtureRun run;
    const std::string missing = (run.folder / "nowhere").string();
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      EXPECT_EQ(std::string(prompt.sText), "Fail to open file!---" + missing);
      return IDOK;
    });
    // The board can be read, so the missing folder alone ends the run. It is named in the message
    // and, as the last check shows, not created.
    EXPECT_FALSE(run.module.ConvertHPFixture(&run.host, (kData / "board.hp").string().c_str(), missing.c_str()));
    EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail");
    EXPECT_FALSE(std::filesystem::exists(run.folder / "nowhere"));
  }
  Prompts().CheckAllUsed();
}

TEST(HPFixtureToNailsTest, FileThatCannotBeSavedKeepsItsPlaceAndTheOthersAreWritten) {
  CFixtureRun run;
  // A directory in the file's place makes it impossible to open for writing. The run must still
  // write the other files and then report the failure through its result and the Fail line.
  std::filesystem::create_directory(run.folder / "P_PinBRC.asc");
  Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
    EXPECT_EQ(std::string(prompt.sText), "Fail to open file!---" + (run.folder / "P_PinBRC.asc").string());
    return IDOK;
  });
  EXPECT_FALSE(run.Convert());
  Prompts().CheckAllUsed();
  EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail");
  EXPECT_TRUE(std::filesystem::is_directory(run.folder / "P_PinBRC.asc"));
  EXPECT_TRUE(vx::test::MatchesGolden(wbtest::ReadBytes(run.folder / "brc_map.asc"), kData / "brc_map.asc"));
}

TEST(HPFixtureToNailsTest, DialogNeedsBothPathsAndFillsTheFolderFromTheFixture) {
  CFixtureRun run;
  run.module.m_sOutputPath = "";
  run.module.m_sFixturePath = "";
  // The dialog has no button for unit 7 and shows millimetres instead. Cancel must leave the 7 in
  // the module and not store the replacement.
  run.module.m_nNailUnit = 7;
  run.host.m_output.m_lines = {"before"};
  Prompts().ExpectDialog(IDD_HP_FIXTURE_TO_NAILS, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Dialog()->IsDlgButtonChecked(IDC_HPF_MM), BST_CHECKED);
                           d.Press(IDCANCEL);
                         }));
  run.module.OnThreadCommand(&run.host);
  EXPECT_EQ(run.host.m_output.m_lines, std::vector<std::string>{"before"});
  EXPECT_EQ(run.module.m_nNailUnit, 7u);

  const std::string board = (kData / "board.hp").string();
  Prompts()
      .ExpectDialog(IDD_HP_FIXTURE_TO_NAILS, DriveDialog([&](CDialogDriver& d) {
                      // Both paths are still empty, so OK must leave the dialog open. The second
                      // try below has a fixture but an emptied folder and is refused too, which
                      // shows that each path is needed.
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      d.Press(IDC_HPF_FIXTURE_BROWSE);
                      EXPECT_EQ(d.Text(IDC_HPF_OUTPUT_PATH), kData.string().c_str());
                      d.Type(IDC_HPF_OUTPUT_PATH, "");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      // The first browse filled the empty folder from the fixture's path. A typed
                      // folder must survive the next browse, and only the folder button replaces
                      // it.
                      d.Type(IDC_HPF_OUTPUT_PATH, "/typed");
                      d.Press(IDC_HPF_FIXTURE_BROWSE);
                      EXPECT_EQ(d.Text(IDC_HPF_OUTPUT_PATH), "/typed");
                      d.Press(IDC_HPF_OUTPUT_BROWSE);
                      EXPECT_EQ(d.Text(IDC_HPF_OUTPUT_PATH), run.folder.string().c_str());
                      d.Check(IDC_HPF_INCH);
                      d.Check(IDC_HPF_MM, BST_UNCHECKED);
                      d.Press(IDOK);
                    }))
      .ExpectFileOpen(board.c_str())
      .ExpectFileOpen(board.c_str())
      .ExpectFolder([&](const vx::FolderPrompt& prompt) {
        EXPECT_STREQ(prompt.sTitle, "Output directory:");
        return vx::FolderAnswer{TRUE, run.folder.string().c_str()};
      })
      .ExpectMessage([](const vx::MessagePrompt& prompt) {
        EXPECT_STREQ(prompt.sText, "Success.");
        return IDOK;
      });
  run.module.OnThreadCommand(&run.host);
  Prompts().CheckAllUsed();
  EXPECT_EQ(run.module.m_nNailUnit, 0u);
  EXPECT_EQ(run.module.m_sOutputPath, run.folder.string().c_str());
  {
    // Kept when confirmed, however the program ends later.
    const CFunction_ConvertHPFixtureToNails confirmed;
    // A new module reads what the first one stored on OK. The first still exists at this point, so
    // its destructor cannot have done the storing.
    EXPECT_EQ(confirmed.m_sFixturePath, board.c_str());
    EXPECT_EQ(confirmed.m_sOutputPath, run.folder.string().c_str());
  }
  // Matching the inch file shows that the unit chosen in the dialog, and not the 7 set at the
  // start, was used for writing.
  EXPECT_TRUE(vx::test::MatchesGolden(wbtest::ReadBytes(run.folder / "nails.asc"), kData / "hp_inch" / "nails.asc"));
}
