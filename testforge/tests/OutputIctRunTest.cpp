// The tester output run: what reaches the output pane, the selection question, the folder and
// its check, the basic ASCII set, and each tester's writer made with its arguments, set up and
// asked to write in order, seen through recording writers.
#include <corekit/IReg.h>
#include <testforge/OutputIctTest.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include "TesterHost.h"
#include "res/TestforgeResource.h"

using tftest::CallLog;
using tftest::CRecordingWriter;
using tftest::CTesterHost;
using vx::test::Prompts;
namespace fs = std::filesystem;

namespace {

// A basic ASCII writer that logs the file name of each list and fails the lists named.
class CRecordingBasicWriter : public IBasicAsciiWriter {
public:
  // The log is kept by reference and has to outlive the writer. The list of failing names is the
  // writer's own copy.
  CRecordingBasicWriter(CallLog& log, std::vector<std::string> failing, BOOL bPrepares)
      : m_log(log), m_failing(std::move(failing)), m_bPrepares(bPrepares) {}
  BOOL PrepareOutput(IFunctionModuleInfo*) override {
    m_log.push_back("basic prepare");
    return m_bPrepares;
  }
  BOOL WriteNailsList(const CString& sPath) override { return Write(sPath); }
  BOOL WriteNetsList(const CString& sPath) override { return Write(sPath); }
  BOOL WritePartsList(const CString& sPath) override { return Write(sPath); }
  BOOL WritePinsList(const CString& sPath) override { return Write(sPath); }
  BOOL WriteOutlineList(const CString& sPath) override { return Write(sPath); }
  BOOL WriteTestabilityReport(const CString& sPath) override { return Write(sPath); }
  // The mode gets an entry of its own before the file name, so a wire list adds two entries to the
  // log where another list adds one.
  BOOL WriteWireList(const CString& sPath, int nMode) override {
    m_log.push_back("basic mode " + std::to_string(nMode));
    return Write(sPath);
  }

private:
  // The name is logged before the outcome is decided, so a failing list shows in the log too. It
  // leaves no file behind, because the file is made only on success.
  BOOL Write(const CString& sPath) {
    // The paths arrive joined with backslashes. They are normalized first so that filename() gives
    // just the last part, also where a backslash is an ordinary character in a file name.
    const fs::path path(vx::NormalizePath(sPath).GetString());
    m_log.push_back("basic " + path.filename().string());
    for (const std::string& s : m_failing)
      if (s == path.filename().string()) return FALSE;
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    // The tests look at whether it exists, not at its text.
    std::ofstream(path) << "list";
    return TRUE;
  }

  CallLog& m_log;
  std::vector<std::string> m_failing;
  BOOL m_bPrepares;
};

// Starts a test with no stored tester options.
struct CleanOptions {
  // As a base of TesterRun this runs before any member is built, and so before the command loads
  // its options.
  CleanOptions() { IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge"); }
};

// A job folder with a titled board view and one command of the tester type, with the defaults,
// whose writers log.
struct TesterRun : CleanOptions {
  // The folder is made fresh for each run. An output folder left by an earlier run would raise the
  // overwrite question, which most tests have not queued.
  TesterRun(const char* pszName, int nType) : dir(tftest::FreshFolder(pszName)), command(nType) {
    host.m_root->SetJobName(dir.c_str());
    host.m_wnd.m_sTitle = "B12";
    TesterWriterTable& w = command.Writers();
    w.dialogs[TESTER_JET] = w.dialogs[TESTER_TRI] = nullptr;  // their own dialogs are tested on their own
    // The two settings are read when the run asks for the basic writer, not here. A test can
    // therefore change them after the TesterRun has been built.
    w.basicAscii = [this](BOOL, BasicOptions*) {
      return std::make_unique<CRecordingBasicWriter>(log, failingLists, bBasicPrepares);
    };
  }
  // A writer maker that logs as sName and keeps the arguments it was given.
  template <class Args>
  WriterMaker<Args> Maker(const char* pszName, Args* pArgs = nullptr, BOOL bResult = TRUE) {
    // The arguments are copied out because the run's own are gone when the test looks at them.
    // Pointers among them still lead into the command, so they hold as long as the TesterRun does.
    // The target of pArgs must outlive the run.
    return [this, pszName, pArgs, bResult](const Args& args) {
      if (pArgs != nullptr) *pArgs = args;
      return std::make_unique<CRecordingWriter>(log, pszName, bResult, "program.txt");
    };
  }
  // The same for testers whose writer is made without arguments.
  std::function<WriterPtr()> Maker(const char* pszName) {
    return [this, pszName] { return std::make_unique<CRecordingWriter>(log, pszName, TRUE, "program.txt"); };
  }
  // Runs with the first dialog confirmed as it was proposed.
  void Confirmed() {
    // Three of the flying testers open "Output Path" and the other types open "Output option".
    // Prompts are answered in the order queued, so a test that expects the selection question
    // queues it before calling this, and one that expects something after the dialog has to do its
    // own queueing.
    const int nType = command.GetTesterType();
    const bool bPath = nType == TESTER_FLYING_TAKAYA || nType == TESTER_FLYING_SEICA || nType == TESTER_FLYING_TERADYNE;
    Prompts().ExpectDialog(bPath ? IDD_OUTPUT_PATH : IDD_OUTPUT_OPTION, IDOK);
    command.OnThreadCommand(&host);
  }
  // The text form is what the writers are handed, joined with a backslash. FolderPath names the
  // same place for the file system calls of the test.
  std::string Folder(const char* pszSuffix) const { return dir.string() + "\\B12" + pszSuffix; }
  fs::path FolderPath(const char* pszSuffix) const { return dir / (std::string("B12") + pszSuffix); }

  fs::path dir;
  CTesterHost host;
  CFunction_OutputIctTest command;
  CallLog log;
  std::vector<std::string> failingLists;
  BOOL bBasicPrepares = TRUE;
};

// The texts of the message boxes and folder choosers shown.
std::vector<std::string> PromptTexts(const std::vector<vx::test::ShownPrompt>& shown) {
  // Dialogs are dropped, so a list of one text means one box or chooser, however many dialogs were
  // open.
  std::vector<std::string> texts;
  for (const auto& p : shown)
    if (p.kind != vx::PromptKind::ModalDialog) texts.emplace_back(p.sText.GetString());
  return texts;
}

}  // namespace

TEST(OutputIctRunTest, JetWritesTheBasicSetThenItsWriterInOrder) {
  TesterRun run("ict-jet", TESTER_JET);
  // The values set here differ from their defaults where that matters, so a swapped or forgotten
  // argument shows up in the checks below.
  run.command.m_bAddNC = FALSE;
  run.command.m_bAddTB = TRUE;
  run.command.m_bAddBl_C = TRUE;
  run.command.m_bOutputMask = FALSE;
  run.command.m_bGridExchange = TRUE;
  run.command.m_BasicOptions.bReplaceNetName = FALSE;
  JetWriterArgs args{};
  run.command.Writers().jet = run.Maker<JetWriterArgs>("jet", &args);
  run.Confirmed();

  const std::string sFolder = run.Folder("-JET");
  // The basic set is complete before the tester's writer is even made. The nail and pin lists
  // carry the board title while the other four have fixed names. The writer is then set up, asked
  // to write and released, in that order.
  EXPECT_EQ(run.log, (CallLog{"basic prepare", "basic B12.nal", "basic Nets.asc", "basic Parts.asc", "basic B12.pin",
                              "basic Format.asc", "basic Status.asc", "jet made", "jet common 1010110",
                              "jet output " + sFolder, "jet destroyed"}));
  EXPECT_EQ(run.host.m_output.m_lines, (std::vector<std::string>{"Output Jet...", "End"}));
  // The pane is emptied once, before the first line, and not again between the steps.
  EXPECT_EQ(run.host.m_output.m_nResets, 1);
  // The recording writer puts this file into the folder it is given, so it also shows that the
  // folder existed by then.
  EXPECT_TRUE(fs::exists(run.FolderPath("-JET") / "program.txt"));
  EXPECT_FALSE(args.bAddNC);
  EXPECT_TRUE(args.bAddNP && args.bAddTB && args.bAddBl_C && args.bUseBCE);
  EXPECT_FALSE(args.bAddBl_R || args.bAddSkip || args.bOutputSecondNail);
}

TEST(OutputIctRunTest, WilltechEmptiesThePaneAndDoesNothingElse) {
  TesterRun run("ict-willtech", TESTER_WILLTECH);
  // The old line makes the emptied pane visible, since a new pane would be empty anyway.
  run.host.m_output.m_lines.push_back("old line");
  // The question about the selection is asked even for this tester, and its answer is kept in the
  // command although no writer will use it.
  run.host.AddPart("U1")->SetSelected(TRUE);
  Prompts().ExpectMessage(IDYES);
  run.command.OnThreadCommand(&run.host);
  EXPECT_TRUE(run.host.m_output.m_lines.empty());
  EXPECT_TRUE(run.command.m_bOutputBySelect);
  EXPECT_EQ(PromptTexts(Prompts().GetShown()), std::vector<std::string>{"Output component selected only?"});
  // The run did not get as far as making an output folder.
  EXPECT_TRUE(fs::is_empty(run.dir));
}

TEST(OutputIctRunTest, OnlyASelectedLivePartWithPinsRaisesTheQuestion) {
  // The question needs a part that is selected, not deleted and has at least one pin. The second
  // row meets all three conditions and each other row breaks one of them.
  const struct {
    bool bSelected;
    bool bDeleted;
    int nPins;
    bool bAsked;
  } cases[] = {{false, false, 2, false}, {true, false, 2, true}, {true, true, 2, false}, {true, false, 0, false}};
  for (const auto& c : cases) {
    CTesterHost host;
    // An unselected part stands first in every row, so the search has to look past it to find U1.
    host.AddPart("C1");
    IPart* pPart = host.AddPart("U1", c.nPins);
    pPart->SetSelected(c.bSelected);
    pPart->SetDeleted(c.bDeleted);
    CFunction_OutputIctTest command(TESTER_WILLTECH);
    // The flag starts as TRUE so that FALSE afterwards means something: it is cleared both when
    // the answer is No and when nothing is asked.
    command.m_bOutputBySelect = TRUE;
    Prompts().Reset();
    // The answer is queued just for the row that should ask. The count below checks that the other
    // rows showed nothing.
    if (c.bAsked) Prompts().ExpectMessage(IDNO);
    command.AskSelectedOnly(&host);
    EXPECT_FALSE(command.m_bOutputBySelect);
    EXPECT_EQ(Prompts().GetShown().size(), c.bAsked ? 1u : 0u) << c.bSelected << c.bDeleted << c.nPins;
  }
}

// What each kind of tester gets of the common set-up: the flying Takaya programs all parts
// kinds, Seica and the flying Teradyne nothing; the answer to the selection question reaches
// every writer that gets the set-up.
TEST(OutputIctRunTest, CommonOptionsByTesterType) {
  const struct {
    int nType;
    const char* pszSuffix;
    CallLog expected;
  } cases[] = {
      {TESTER_HIOKI, "-HIOKI", {"w made", "w common 1111101", "w output", "w destroyed"}},
      {TESTER_FLYING_TAKAYA,
       "-Flying_TAKAYA",
       {"w made", "w common 1111101", "w points 0100", "w output", "w destroyed"}},
      {TESTER_FLYING_SEICA, "-Flying_SEICA", {"w made", "w output", "w destroyed"}},
      {TESTER_FLYING_TERADYNE, "-Flying_Teradyne", {"w made", "w output", "w destroyed"}},
  };
  for (const auto& c : cases) {
    // The rows share one folder name. It is fresh each time, so no row meets the output folder of
    // the one before and the overwrite question stays away.
    TesterRun run("ict-common", c.nType);
    run.host.AddPart("U1")->SetSelected(TRUE);
    // With the three options off, the flying Takaya still gets "1111101". That is the rule stated
    // above: it programs those kinds of parts whatever the options say.
    run.command.m_bOutputMechanical = run.command.m_bOutputMask = run.command.m_bOutputTestPoint = FALSE;
    // The flag at index 1 is the single 1 in "w points 0100". In the expected logs the flying
    // Takaya alone gets this extra call.
    run.command.m_bOutputBRPs[1] = TRUE;
    TesterWriterTable& w = run.command.Writers();
    // Without a basic writer the basic set is left out and the log begins with the tester's own
    // writer.
    w.basicAscii = nullptr;
    w.hioki = w.seica = w.flyingTeradyne = run.Maker("w");
    w.takayaCA8 = run.Maker<FlyingTakayaWriterArgs>("w");
    // The program has to be chosen inside the dialog, because the run clears that choice before
    // the dialog opens. Set beforehand, it would be lost.
    w.dialogs[TESTER_FLYING_TAKAYA] = [](CFunction_OutputIctTest& command, IFunctionModuleInfo*) {
      command.m_bCA8 = TRUE;
      return TRUE;
    };
    // Hioki takes the three options as they are set. They have to be on for it to get the same
    // "1111101" that the flying Takaya got with them off.
    if (c.nType == TESTER_HIOKI) {
      run.command.m_bOutputMechanical = run.command.m_bOutputMask = run.command.m_bOutputTestPoint = TRUE;
    }
    // The selection question comes ahead of the first dialog, so its answer is queued first.
    Prompts().ExpectMessage(IDYES);
    run.Confirmed();
    // The output entry ends with the folder, which differs for each row. It is cut to a fixed text
    // so that the logs can be compared as a whole.
    for (std::string& s : run.log)
      if (s.rfind("w output", 0) == 0) s = "w output";
    EXPECT_EQ(run.log, c.expected) << c.nType;
    EXPECT_EQ(run.host.m_output.m_lines.back(), "End");
    EXPECT_TRUE(fs::exists(run.FolderPath(c.pszSuffix) / "program.txt")) << c.pszSuffix;
  }
}

TEST(OutputIctRunTest, SrcMakesTheWriterOfItsFileType) {
  // Zero selects the first kind of file and the other values, negative ones included, the second.
  // The -3 shows that an unknown number still gives a writer.
  for (int nFileType : {0, 1, -3}) {
    TesterRun run("ict-src", TESTER_SRC);
    run.command.m_nSrcFileType = nFileType;
    run.command.m_bAddNP = FALSE;
    // Both arguments start as TRUE, so the FALSE found below must have been passed in by the run.
    SrcWriterArgs args{TRUE, TRUE};
    run.command.Writers().srcTdf = run.Maker<SrcWriterArgs>("tdf", &args);
    run.command.Writers().srcIcs = run.Maker<SrcWriterArgs>("ics", &args);
    run.command.Writers().dialogs[TESTER_SRC] = nullptr;  // the run as the dialog left it
    run.Confirmed();
    const std::string sWriter = nFileType == 0 ? "tdf" : "ics";
    // Both makers log under their own name. One entry that says the expected writer was made, with
    // its destruction as the last entry, shows which of the two did the work.
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), sWriter + " made"), 1) << nFileType;
    EXPECT_EQ(run.log.back(), sWriter + " destroyed");
    EXPECT_TRUE(args.bAddNC);
    EXPECT_FALSE(args.bAddNP);
  }
}

TEST(OutputIctRunTest, FlyingTakayaRunsBothProgramsAndFailsWhenOneFailed) {
  TesterRun run("ict-flying-takaya", TESTER_FLYING_TAKAYA);
  run.command.m_bCA8 = TRUE;  // a run's choice never carries over to the next one
  FlyingTakayaWriterArgs args{};
  // The first program reports a failure. The second must still be written, and the run as a whole
  // must still end as failed.
  run.command.Writers().takayaCA8 = run.Maker<FlyingTakayaWriterArgs>("ca8", nullptr, FALSE);
  run.command.Writers().takayaCA9 = run.Maker<FlyingTakayaWriterArgs>("ca9", &args);
  run.command.m_nSensorOffset = 1234;
  run.command.Writers().dialogs[TESTER_FLYING_TAKAYA] = [](CFunction_OutputIctTest& command, IFunctionModuleInfo*) {
    // The TRUE set before the run has been cleared by the time the dialog opens.
    EXPECT_FALSE(command.m_bCA8);
    command.m_bCA8 = command.m_bCA9 = TRUE;
    command.m_aIcOpenParts.Add(4);
    return TRUE;
  };
  run.Confirmed();
  const std::string sFolder = run.Folder("-Flying_TAKAYA");
  // The first writer is released before the second is made, so the two programs do not hold their
  // files or data at the same time. Both write into the same folder.
  EXPECT_EQ(run.log,
            (CallLog{"ca8 made", "ca8 common 1110101", "ca8 points 0000", "ca8 output " + sFolder, "ca8 destroyed",
                     "ca9 made", "ca9 common 1110101", "ca9 points 0000", "ca9 output " + sFolder, "ca9 destroyed"}));
  EXPECT_EQ(run.host.m_output.m_lines, (std::vector<std::string>{"Output Flying Takaya...", "Fail to do!"}));
  EXPECT_EQ(args.nSensorOffset, 1234);
  // The check stops the test before a null pointer would be read on the next line.
  ASSERT_NE(args.pIcOpenParts, nullptr);
  // The pointer leads to the command's own list, which gained its one entry in the dialog. It can
  // still be read here because the command outlives the run.
  EXPECT_EQ(args.pIcOpenParts->GetSize(), 1);
}

TEST(OutputIctRunTest, GenradGetsItsTextsAndLimitsAndTheWireListMode) {
  TesterRun run("ict-genrad", TESTER_GENRAD);
  // Switching a text off makes the run pass an empty text in its place, while the DCR text stays
  // on and goes through as "5".
  run.command.m_bGenrad_VBE = FALSE;
  // A length of 0 stands for no limit. The writer is given 10000 instead, so it needs no special
  // case for zero.
  run.command.m_nNetNameLengthMax = 0;
  run.command.m_fKVRes2 = 12.5;
  GenradWriterArgs args{};
  run.command.Writers().genrad = run.Maker<GenradWriterArgs>("genrad", &args);
  // A dialog that returns TRUE counts as confirmed. The stub changes nothing, so the writer sees
  // the values set above.
  run.command.Writers().dialogs[TESTER_GENRAD] = [](CFunction_OutputIctTest&, IFunctionModuleInfo*) { return TRUE; };
  run.Confirmed();
  EXPECT_STREQ(args.sVBE, "");
  EXPECT_STREQ(args.sDCR, "5");
  EXPECT_EQ(args.nNetNameLengthMax, 10000);
  EXPECT_EQ(args.nPartNameLengthMax, 18);
  EXPECT_DOUBLE_EQ(args.fKVRes2, 12.5);
  // The addresses are compared, not the contents: the writer works on the command's record and not
  // on a copy of it.
  EXPECT_EQ(args.pBasicOptions, &run.command.m_BasicOptions);
  // The two entries belong to one call, the mode being logged just before the file name.
  EXPECT_NE(std::find(run.log.begin(), run.log.end(), "basic mode 1"), run.log.end());
  EXPECT_NE(std::find(run.log.begin(), run.log.end(), "basic wirelist.asc"), run.log.end());
}

// A list of the basic set that fails is said in a box; the tester program is still written.
// A basic writer that cannot prepare fails the run before the tester's writer.
TEST(OutputIctRunTest, BasicSetFailures) {
  {
    TesterRun run("ict-basic-list", TESTER_TRI);
    // This tester's nail list has a fixed name, while Jet names its list after the board. The
    // boxes follow the order of writing, so Nails is reported first although Nets is named first
    // here.
    run.failingLists = {"Nets.asc", "Nails.asc"};
    run.command.Writers().tri = run.Maker<TriWriterArgs>("tri");
    Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK).ExpectMessage(IDOK).ExpectMessage(IDOK);
    run.command.OnThreadCommand(&run.host);
    EXPECT_EQ(PromptTexts(Prompts().GetShown()), (std::vector<std::string>{"Output Nails Fail!", "Output Nets Fail!"}));
    EXPECT_EQ(run.host.m_output.m_lines.back(), "End");
    EXPECT_EQ(run.log.back(), "tri destroyed");
  }
  {
    TesterRun run("ict-basic-prepare", TESTER_TRI);
    // This takes effect although the run is already built, because the flag is read when the basic
    // writer is asked for.
    run.bBasicPrepares = FALSE;
    run.command.Writers().tri = run.Maker<TriWriterArgs>("tri");
    run.Confirmed();
    // A single entry means that no list was tried and that the tester's writer was not made.
    EXPECT_EQ(run.log, CallLog{"basic prepare"});
    EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail to do!");
  }
}

TEST(OutputIctRunTest, AnUntitledBoardNamesTheFolderAndTheJetLists) {
  TesterRun run("ict-untitled", TESTER_AGILENT_I1000);
  run.host.m_wnd.m_sTitle.Empty();
  run.command.Writers().agilentI1000 = run.Maker("agilent");
  run.Confirmed();
  const fs::path folder = run.dir / "Untitled-AgilentI1000";
  EXPECT_TRUE(fs::exists(folder / "Untitled.nal"));
  EXPECT_TRUE(fs::exists(folder / "Untitled.pin"));
  EXPECT_TRUE(fs::exists(folder / "program.txt"));
}

TEST(OutputIctRunTest, CancelledDialogsAndAMissingWriterFail) {
  {
    TesterRun run("ict-cancel-first", TESTER_JET);
    run.command.Writers().jet = run.Maker<JetWriterArgs>("jet");
    Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDCANCEL);
    run.command.OnThreadCommand(&run.host);
    // The opening line is written before the first dialog is shown, so a cancelled run leaves both
    // lines in the pane.
    EXPECT_EQ(run.host.m_output.m_lines, (std::vector<std::string>{"Output Jet...", "Fail to do!"}));
    EXPECT_TRUE(run.log.empty());
  }
  {
    TesterRun run("ict-cancel-tester", TESTER_SPECTRUM);
    run.command.Writers().spectrum = run.Maker<SpectrumWriterArgs>("spectrum");
    // A tester dialog that returns FALSE counts as cancelled. The first dialog had already been
    // confirmed, yet neither the writer nor the output folder is made.
    run.command.Writers().dialogs[TESTER_SPECTRUM] = [](CFunction_OutputIctTest&, IFunctionModuleInfo*) {
      return FALSE;
    };
    run.Confirmed();
    EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail to do!");
    EXPECT_TRUE(run.log.empty());
    EXPECT_FALSE(fs::exists(run.FolderPath("-Spectrum")));
  }
  {
    TesterRun run("ict-no-writer", TESTER_OKANO);
    // No writer is set for the tester here. The run has to notice that and report a failure, not
    // call an empty function.
    run.command.Writers().okano = nullptr;
    run.command.Writers().dialogs[TESTER_OKANO] = nullptr;
    run.Confirmed();
    EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail to do!");
  }
}

// The folder check: an existing folder is asked about (No writes nothing, Yes writes and keeps
// other files), a folder is made one level deep only, and a file in its place is refused.
TEST(OutputIctRunTest, FolderCheck) {
  const fs::path dir = tftest::FreshFolder("ict-folder-check");
  const fs::path existing = dir / "existing";
  fs::create_directories(existing);
  std::ofstream(existing / "keep.txt") << "keep";
  std::ofstream(dir / "afile") << "data";
  // The answer is also the button for the failure box, so it is not zero where no question is
  // asked but an error is shown. "missing/new" fails because its parent doesn't exist and only the
  // last level is made. The text is the part of the message before the folder name.
  const struct {
    fs::path folder;
    int nAnswer;  // 0: no question
    BOOL bResult;
    const char* pszText;
  } cases[] = {
      {existing, IDNO, FALSE, "Directory is exist, overwrite it?--"},
      {existing, IDYES, TRUE, "Directory is exist, overwrite it?--"},
      {dir / "new", 0, TRUE, nullptr},
      {dir / "missing" / "new", IDOK, FALSE, "Fail to create directory!--"},
      {dir / "afile", IDOK, FALSE, "Fail to create directory!--"},
  };
  for (const auto& c : cases) {
    Prompts().Reset();
    if (c.nAnswer != 0) Prompts().ExpectMessage(c.nAnswer);
    EXPECT_EQ(EnsureOutputFolder(c.folder.c_str()), c.bResult) << c.folder;
    // The row without a text expects silence, and the loop goes on before the first prompt, which
    // doesn't exist, would be read.
    if (c.pszText == nullptr) {
      EXPECT_TRUE(Prompts().GetShown().empty());
      continue;
    }
    ASSERT_EQ(Prompts().GetShown().size(), 1u);
    // The message ends with the full folder, so a user can see which place is meant.
    EXPECT_EQ(PromptTexts(Prompts().GetShown())[0], c.pszText + c.folder.string());
  }
  EXPECT_TRUE(fs::is_directory(dir / "new"));
  EXPECT_TRUE(fs::exists(existing / "keep.txt"));
  // A file that stands where the folder should go is left as it was, neither removed nor replaced.
  EXPECT_TRUE(fs::is_regular_file(dir / "afile"));
}

TEST(OutputIctRunTest, AnExistingFolderAnsweredNoWritesNothing) {
  TesterRun run("ict-folder-no", TESTER_JET);
  // The output folder is there beforehand, so the run has to ask about it once the dialog is
  // confirmed.
  fs::create_directories(run.FolderPath("-JET"));
  run.command.Writers().jet = run.Maker<JetWriterArgs>("jet");
  Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK).ExpectMessage(IDNO);
  run.command.OnThreadCommand(&run.host);
  // Not even the basic writer was prepared, which shows that the folder is settled before anything
  // is written.
  EXPECT_TRUE(run.log.empty());
  EXPECT_TRUE(fs::is_empty(run.FolderPath("-JET")));
  EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail to do!");
}

// Board titles come from imported data: whatever they hold, the folder and every file named
// after them stay inside the job folder.
TEST(OutputIctRunTest, UnsafeTitlesStayInsideTheJobFolder) {
  // The job folder lies one level inside this one, so a title that climbs out of it leaves a trace
  // that the last check can count.
  const fs::path outer = tftest::FreshFolder("ict-unsafe");
  for (const char* pszTitle : {"..\\..\\x", "a/b", "", ".", "..", "a\x01:b*?"}) {
    const fs::path job = outer / "job";
    // The job folder is rebuilt for each title. This keeps the overwrite question away and makes
    // the counts below belong to one title.
    fs::remove_all(job);
    fs::create_directories(job);
    CTesterHost host;
    host.m_root->SetJobName(job.c_str());
    host.m_wnd.m_sTitle = pszTitle;
    CFunction_OutputIctTest command(TESTER_JET);
    CallLog log;
    command.Writers().dialogs[TESTER_JET] = nullptr;
    command.Writers().jet = [&log](const JetWriterArgs&) {
      return std::make_unique<CRecordingWriter>(log, "jet", TRUE, "program.txt");
    };
    command.Writers().basicAscii = [&log](BOOL, BasicOptions*) {
      return std::make_unique<CRecordingBasicWriter>(log, std::vector<std::string>{}, TRUE);
    };
    Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK);
    command.OnThreadCommand(&host);
    EXPECT_EQ(host.m_output.m_lines.back(), "End") << pszTitle;
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(job)) entries.push_back(e.path());
    // Whatever the title holds, it must give one folder name. A title like "a/b" taken as a path
    // would fail here, as its folder would be two levels deep.
    ASSERT_EQ(entries.size(), 1u) << pszTitle;
    EXPECT_TRUE(fs::is_directory(entries[0])) << entries[0];
    // Seven files are six lists of the basic set and the program file. Fewer would mean that a
    // name built from the title went elsewhere or replaced another file.
    EXPECT_EQ(std::distance(fs::directory_iterator(entries[0]), fs::directory_iterator()), 7) << pszTitle;
    EXPECT_EQ(std::distance(fs::directory_iterator(outer), fs::directory_iterator()), 1) << pszTitle;
  }
}

TEST(OutputIctRunTest, ProposedFoldersAndJoinedPaths) {
  // The title and suffix are joined to the job folder by a backslash. With no job folder the name
  // stands alone, and an empty title becomes "Untitled". A title of ".." is turned into "_" so
  // that it can't point upwards.
  EXPECT_STREQ(ProposedOutputFolder("/jobs/A", "B12", "-HP"), "/jobs/A\\B12-HP");
  EXPECT_STREQ(ProposedOutputFolder("", "", "-JET"), "Untitled-JET");
  EXPECT_STREQ(ProposedOutputFolder("/jobs/A", "..", "-JET"), "/jobs/A\\_-JET");
  // An empty result means that the name was refused. Two dots are refused as a whole step of the
  // path but allowed inside a name, as in "a..b". A rooted name, a drive letter, an empty name and
  // one that ends in a backslash are refused too. A backslash already at the end of the folder is
  // not doubled.
  const struct {
    const char* pszFolder;
    const char* pszName;
    const char* pszPath;
  } cases[] = {
      {"/out", "a.txt", "/out\\a.txt"},
      {"/out\\", "a.txt", "/out\\a.txt"},
      {"/out", "sub\\a..b", "/out\\sub\\a..b"},
      {"/out", "..", ""},
      {"/out", "x\\..\\..\\y", ""},
      {"/out", "x/../y", ""},
      {"/out", "/etc/passwd", ""},
      {"/out", "\\x", ""},
      {"/out", "C:\\x", ""},
      {"/out", "", ""},
      {"/out", "dir\\", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(JoinOutputPath(c.pszFolder, c.pszName), c.pszPath) << c.pszName;
}

TEST(OutputIctRunTest, OutputFilesAreSavedOnlyInsideTheFolder) {
  const fs::path dir = tftest::FreshFolder("ict-save");
  fs::create_directories(dir / "out");
  COutputText text;
  text.Line("STEP 1");
  const CString sFolder = (dir.string() + "\\out").c_str();
  EXPECT_TRUE(SaveOutputFile(sFolder, SafeBoardName("B12") + ".tst", text));
  // Both kinds of separator are tried, since either could lead out of the folder. The empty name
  // would otherwise address the folder itself.
  for (const char* pszName : {"..\\escaped.tst", "../escaped.tst", ""})
    EXPECT_FALSE(SaveOutputFile(sFolder, pszName, text));
  // The line was added without an ending, so the carriage return and line feed come from the text
  // object.
  EXPECT_EQ(tftest::ReadText(dir / "out" / "B12.tst"), "STEP 1\r\n");
  // This is where "../escaped.tst" would have landed when taken from the output folder.
  EXPECT_FALSE(fs::exists(dir / "escaped.tst"));
}

TEST(OutputIctRunTest, VersionAndFactories) {
  IVersion* pVersion = CTestforge_Ver::CreateVersion();
  ASSERT_NE(pVersion, nullptr);
  EXPECT_EQ(pVersion->GetVersion(), 209u);
  EXPECT_EQ(pVersion->GetCompatibleVersion(), 209u);
  EXPECT_STREQ(pVersion->GetName(), "Testforge.dll");
  // The result 0 means that this was the last reference. The pointer must not be used after this
  // line.
  EXPECT_EQ(pVersion->Release(), 0);

  // The order of the factories follows the numbers of the tester types, because the loop uses the
  // type as the index. A new type has to be entered at its own number, or the check of the type
  // below fails.
  IFunctionModule* (*const factories[])() = {CreateFunction_OutputJet,         CreateFunction_OutputTR,
                                             CreateFunction_OutputTeradyne,    CreateFunction_OutputHP,
                                             CreateFunction_OutputGenrad,      CreateFunction_OutputTakaya,
                                             CreateFunction_OutputTescon,      CreateFunction_OutputOkano,
                                             CreateFunction_OutputSrc,         CreateFunction_OutputFlyingTakaya,
                                             CreateFunction_OutputHIOKI,       CreateFunction_OutputWILLTECH,
                                             CreateFunction_OutputFlyingSeica, CreateFunction_OutputSanXing,
                                             CreateFunction_OutputSpectrum,    CreateFunction_OutputFlyingTeradyne,
                                             CreateFunction_OutputAgilentI1000};
  for (int nType = 0; nType < TESTER_TYPE_COUNT; ++nType) {
    IFunctionModule* pModule = factories[nType]();
    // The factory hands back the general interface, and the cast checks that the object behind it
    // is the tester command. Its result is tested before it is used.
    auto* pCommand = dynamic_cast<CFunction_OutputIctTest*>(pModule);
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(pCommand->GetTesterType(), nType);
    // A new command starts with one reference, which belongs to the caller. The Release at the end
    // of the loop gives it back.
    EXPECT_EQ(pModule->GetRefCount(), 1);
    EXPECT_EQ(pModule->GetID(), 0u);
    CString sBusy;
    pCommand->GetDoingDescription(sBusy);
    EXPECT_STREQ(sBusy, "Output test file");
    pModule->Release();
  }
}
