// The board-import object: its version, format detection, the enabling calls with a NULL sink,
// the per-format entries and the automatic import with their dialogs, log lines and folders
// remembered in the registry, and the recording sink's answers that the readers' tests rely on.
#include <boardfeed/BoardfeedVer.h>
#include <boardfeed/IBoardfeed.h>
#include <boardkeep/IPad.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Version.h>
#include <corekit/IReg.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/BoardfeedImpl.h"
#include "import/FormatDetect.h"

namespace {

using bftest::CTempFile;
using vx::test::Prompts;

// Runs the import object end to end without a user: each test scripts the answers to the dialogs
// first, then calls an import entry, then checks three traces of it, namely the calls logged by
// the recording sink, the boxes shown and the folder kept in the registry. Format detection is
// tested by itself, on bare lines and on temporary files, because the automatic import picks its
// reader by that number. The last test checks the sink's own return values.
TEST(BoardfeedVersion, NamesTheLibrary) {
  CQvRef<IVersion> version(CBoardfeed_Ver::CreateVersion());
  ASSERT_TRUE(version);
  EXPECT_EQ(version->GetVersion(), 208u);
  EXPECT_EQ(version->GetCompatibleVersion(), 208u);
  EXPECT_EQ(version->GetName(), "Boardfeed.dll");
}

TEST(DetectCadFormat, FirstLineTestsInTheirOrder) {
  struct Case {
    const char* pszLine1;
    const char* pszLine2;
    int nFormat;
  };
  // Either line can decide, and -1 means no format. Where both lines carry a mark the earlier test
  // wins: (CADIF followed by (FTF gives 4, although (FTF alone gives 7).
  const Case cases[] = {
      {"!PADS-POWERPCB-V5.0", "", 0},
      {"!pads-powerpcb", "", 0},
      {" !PADS", "", -1},
      {"R!VERSION!x", "", 2},
      {"R\\!VERSION", "", 2},
      {"A!REFDES!COMP", "", 2},
      {"(CADIF", "(FTF", 4},
      {"x", "(cadif x", 4},
      {"(ftf", "", 7},
      {"", "(PCF", 7},
      {"x", ":FABMASTER FATF", 1},
      {"$HEADER  \t", "", 3},
      {"$HEADER x", "", -1},
      {"ACCEL_ASCII \"b.pcb\"", "", 8},
      {"PCB FILE 4", "", 6},
      {"# Mentor", "", 5},
      {"//x", "", 5},
      {"$$", "", 5},
      {"x", "%**** PDIF", 9},
      {"%%%info", "", 10},
      {"%%%INFO x", "", -1},
      {"hello", "world", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DetectCadFormatFromLines(c.pszLine1, c.pszLine2), c.nFormat) << c.pszLine1 << " / " << c.pszLine2;
}

TEST(DetectCadFormat, FilesWithoutTwoLinesOrWithBinaryBytes) {
  struct Case {
    std::string sBytes;
    int nFormat;
  };
  // The same ACCEL header gives 8 with a second line and -1 without one. Strings with NUL bytes
  // need their length spelled out, or they would end at the first NUL; the 7f escape stands in its
  // own literal because the E after it would be read as another hex digit.
  const Case cases[] = {
      {"ACCEL_ASCII \"x\"\n(asciiHeader)\n", 8},
      {"ACCEL_ASCII \"x\"\r\n", -1},
      {"ACCEL_ASCII", -1},
      {"", -1},
      {std::string(4096, '\0'), -1},
      {std::string("\0\0\n\0\0\n", 6), -1},
      {std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0\n\x03\0>\0",
                   15),
       -1},
      {std::string(100000, 'A') + "\nB\n", -1},
  };
  for (const Case& c : cases) {
    CTempFile temp(c.sBytes);
    EXPECT_EQ(DetectCadFormat(temp.Path()), c.nFormat) << c.sBytes.substr(0, 20);
  }
}

TEST(DetectCadFormat, UnopenableFileShowsTheBox) {
  // The answer must be queued before the call, since the box comes up inside it.
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(DetectCadFormat("/nonexistent/design.pcb"), -1);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Fail to open file!");
}

CString LoadMemory(const char* pszSubkey, const char* pszValue) {
  CString sValue = "<none>";
  HKEY hKey = IReg::GetRegLoadKey(CString("Vexa-ICT\\Boardfeed\\Import\\") + pszSubkey);
  if (hKey == nullptr) return sValue;
  IReg::RegLoadRegSz(hKey, pszValue, sValue);
  RegCloseKey(hKey);
  return sValue;
}

class BoardfeedEntries : public ::testing::Test {
protected:
  // Enabled formats belong to the class and not to m_feed, so they outlive each test's object.
  // Without the reset, a format enabled by one test would still be enabled in the tests that
  // expect it to be off.
  void SetUp() override { CBoardfeedImpl::ResetEnabledFormats(); }

  CQvRef<IBoardfeed> m_feed{CreateIBoardfeed()};
  CRecordingSink m_sink;
};

TEST_F(BoardfeedEntries, NullSinkOnlyEnablesTheFormat) {
  // FALSE comes back even though the format is now enabled, so the result says nothing about the
  // enabling.
  EXPECT_FALSE(m_feed->ImportPcadAccel(nullptr));
  EXPECT_FALSE(m_feed->ImportUnidat(nullptr));
  EXPECT_TRUE(CBoardfeedImpl::IsFormatEnabled(8));
  EXPECT_TRUE(CBoardfeedImpl::IsFormatEnabled(10));
  EXPECT_FALSE(CBoardfeedImpl::IsFormatEnabled(0));
  EXPECT_TRUE(Prompts().GetShown().empty());
}

TEST_F(BoardfeedEntries, FileEntryAnnouncesChoosesAndRemembersTheFolder) {
  // Dots in both the folder and the file name: only the last extension goes, so board.v3.asc gives
  // the job name board.v3.
  CTempFile temp("!PADS\nx\n", "v1.2/board.v3.asc");
  Prompts().ExpectFileDialog([&](const vx::FilePrompt& prompt) {
    EXPECT_EQ(prompt.sFilter, "Pads Files(*.asc)|*.asc|All files (*.*)|*.*||");
    EXPECT_TRUE(prompt.bOpen);
    return vx::FileAnswer{TRUE, {temp.Path()}};
  });
  const CString sFolder = temp.Folder() + "/v1.2";
  // The reader refuses the file (it is no PADS design); the folder chosen is kept by then.
  Prompts().ExpectMessage([&](const vx::MessagePrompt&) {
    EXPECT_EQ(LoadMemory("Pads", "m_sCurPath"), sFolder);
    return IDOK;
  });
  EXPECT_FALSE(m_feed->ImportPads(&m_sink));
  const std::vector<std::string> expected = {"ReportMessage ------InputPADS------", "SetJobName \"board.v3\"",
                                             "SetSourcePath \"" + temp.Path().str() + "\""};
  EXPECT_EQ(m_sink.Lines(), expected);
  EXPECT_EQ(LoadMemory("Pads", "m_sCurPath"), sFolder);

  // The next import of the format starts in that folder; a cancel keeps it.
  Prompts().ExpectFileDialog([&](const vx::FilePrompt& prompt) {
    EXPECT_EQ(prompt.sInitialFolder, sFolder);
    return vx::FileAnswer{};
  });
  // A new sink keeps the first import's lines out of the comparison. The heading is sent before
  // the dialog opens, so it is there even after a cancel.
  CRecordingSink sink;
  EXPECT_FALSE(m_feed->ImportPads(&sink));
  EXPECT_EQ(sink.Lines(), std::vector<std::string>{"ReportMessage ------InputPADS------"});
  EXPECT_EQ(LoadMemory("Pads", "m_sCurPath"), sFolder);
}

TEST_F(BoardfeedEntries, JobNameIsCutOnlyAfterTheLastSeparator) {
  // The last dot of the whole path lies in the folder name. Cutting there would lose the file
  // name, so a name without an extension must stay whole.
  CTempFile temp("x\ny\n", "old.jobs/board");
  Prompts().ExpectFileOpen(temp.Path());
  m_feed->ImportCadif(&m_sink);
  EXPECT_EQ(m_sink.LinesOf("SetJobName"), std::vector<std::string>{"SetJobName \"board\""});
}

TEST_F(BoardfeedEntries, MentorChoosesAFolder) {
  CTempFile temp("NET A\nNET B\nNET C\nNET D\n", "jobs/mentor.job/x");
  const CString sFolder = temp.Folder() + "/jobs/mentor.job";
  Prompts().ExpectFolder([&](const vx::FolderPrompt& prompt) {
    EXPECT_EQ(prompt.sTitle, "File Path");
    return vx::FolderAnswer{TRUE, sFolder};
  });
  // Nets alone are no board: the folder's design is read, then refused.
  EXPECT_FALSE(m_feed->ImportMentor(&m_sink));
  // A folder name has no extension to cut, so mentor.job stays as it is.
  EXPECT_EQ(m_sink.Lines()[1], "SetJobName \"mentor.job\"");
  EXPECT_EQ(m_sink.Lines()[2], "SetSourcePath \"" + sFolder.str() + "\"");
  EXPECT_EQ(LoadMemory("Mentor", "m_sBrowsePath"), sFolder);
}

TEST_F(BoardfeedEntries, AutoImportLeavesTheFormatUnwrittenOnCancel) {
  Prompts().ExpectFileDialog([](const vx::FilePrompt& prompt) {
    EXPECT_EQ(prompt.sFilter, "All files (*.*)|*.*||");
    return vx::FileAnswer{};
  });
  // No format has the number 99, so finding it afterwards proves that nothing was written.
  int nFormat = 99;
  EXPECT_FALSE(m_feed->ImportAuto(&m_sink, &nFormat));
  EXPECT_EQ(nFormat, 99);
  // Unlike the per-format entries, the automatic import sends no heading before the dialog, as the
  // format is not known yet.
  EXPECT_TRUE(m_sink.Lines().empty());
}

TEST_F(BoardfeedEntries, AutoImportOfAFormatNotEnabledFailsSilently) {
  CTempFile temp("PCB FILE 4\nx\n", "b.pcb");
  Prompts().ExpectFileOpen(temp.Path());
  int nFormat = 99;
  EXPECT_FALSE(m_feed->ImportAuto(&m_sink, &nFormat));
  // The detected number is written even though the import then fails, so a caller must look at the
  // result as well.
  EXPECT_EQ(nFormat, 6);
  EXPECT_EQ(m_sink.Messages(), std::vector<std::string>{"------InputProtel PCB Ascii------"});
  EXPECT_EQ(LoadMemory("CAD", "m_sCurPath"), temp.Folder());
}

TEST_F(BoardfeedEntries, AutoImportRunsTheReaderOfAnEnabledFormat) {
  // Enabling has to come first: detection alone does not run a reader.
  m_feed->ImportPcadAccel(nullptr);
  CTempFile temp("ACCEL_ASCII \"b.pcb\"\n(netlist (net \"A\"))\n(pcbDesign \"d\")\n", "b.pcb");
  Prompts().ExpectFileOpen(temp.Path());
  int nFormat = 99;
  EXPECT_FALSE(m_feed->ImportAuto(&m_sink, &nFormat));
  EXPECT_EQ(nFormat, 8);
  EXPECT_EQ(m_sink.Messages(),
            (std::vector<std::string>{"------InputPcad Accel------", "Error: b.pcb holds no ACCEL design"}));
  // The reader ran: a design of one net still names the drill layer, and is refused as no board.
  EXPECT_EQ(m_sink.LinesOf("SetLayer L0 ").size(), 1u);
}

TEST_F(BoardfeedEntries, AutoImportOfMentorImportsTheFolder) {
  m_feed->ImportMentor(nullptr);
  CTempFile temp("# board\n#\n", "mentor.v2/neutral.txt");
  // The user picks a file, but the job name and source path checked below are those of the folder
  // that holds it.
  Prompts().ExpectFileOpen(temp.Path());
  int nFormat = 99;
  m_feed->ImportAuto(&m_sink, &nFormat);
  EXPECT_EQ(nFormat, 5);
  const std::string sFolder = temp.Folder().str() + "/mentor.v2";
  const std::vector<std::string> lines = m_sink.Lines();
  // Stops the test here if the log is too short, because the checks below index up to entry 4.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2], "SetJobName \"mentor.v2\"");
  EXPECT_EQ(lines[3], "SetSourcePath \"" + sFolder + "\"");
  EXPECT_EQ(lines[4], "ReportMessage ------InputMentor------");
  EXPECT_EQ(LoadMemory("CAD", "m_sBrowsePath"), "<none>") << "no browse folder is remembered";
}

TEST_F(BoardfeedEntries, AutoImportOfAnUnknownFileShowsTheBox) {
  CTempFile temp("one line only\n");
  Prompts().ExpectFileOpen(temp.Path()).ExpectMessage(IDOK);
  int nFormat = 99;
  EXPECT_FALSE(m_feed->ImportAuto(&m_sink, &nFormat));
  // An unknown file overwrites the number with -1, while a cancelled dialog leaves it untouched.
  EXPECT_EQ(nFormat, -1);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Unknown format.");
}

TEST(RecordingSink, AnswersAsTheHostDoes) {
  CRecordingSink sink;
  POINT p{1, 2};
  EXPECT_EQ(sink.AddPadCircle(&p, 10, 300, -1), nullptr);
  EXPECT_EQ(sink.AddPadCircle(&p, 10, -1, -1), nullptr);
  IPad* pPad = sink.AddPadCircle(&p, 10, 0, 3);
  ASSERT_NE(pPad, nullptr);
  // Equal arguments still make a new pad; nothing is merged.
  EXPECT_NE(sink.AddPadCircle(&p, 10, 0, 3), pPad);
  // Refused calls are logged too, so the first pad made is the third entry, yet they use up no pad
  // number.
  EXPECT_EQ(sink.Lines()[2], "AddPadCircle (1,2) d10 L0 n3 -> pad#1");

  POINT tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  sink.AddSurface(tri, 3, 0, 1, -1);
  // A hole must name the layer of the surface just added: 2 is refused and 1 accepted.
  EXPECT_FALSE(sink.AddSurfaceHole(tri, 3, 2));
  EXPECT_TRUE(sink.AddSurfaceHole(tri, 3, 1));

  ASSERT_TRUE(sink.BeginCustomPad(4));
  const int nDCode = sink.EndCustomPad();
  EXPECT_NE(sink.AddPadDCode(&p, 0, FALSE, nDCode, 4, -1), nullptr);
  // The custom pad was begun for layer 4, so placing its code on layer 5 gives no pad.
  EXPECT_EQ(sink.AddPadDCode(&p, 0, FALSE, nDCode, 5, -1), nullptr);

  // An unset position becomes the centre of the pins.
  POINT a{0, 0};
  POINT b{100, 50};
  IFeature* pins[2] = {sink.AddPadCircle(&a, 10, 0, -1), sink.AddPadCircle(&b, 10, 0, -1)};
  int layers[2] = {0, 0};
  POINT pos{BOARD_UNSET, BOARD_UNSET};
  EXPECT_NE(sink.AddPart("u1", &pos, pins, layers, nullptr, nullptr, 2, -90, 0), nullptr);
  // The centre is written back into the caller's point: midway between (0,0) and (100,50) is
  // (50,25).
  EXPECT_EQ(pos.x, 50);
  EXPECT_EQ(pos.y, 25);
}

}  // namespace
