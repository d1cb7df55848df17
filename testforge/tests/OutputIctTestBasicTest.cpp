// The basic fixture-file command driven as a person would: the "Output basic info" dialog with
// its entries, image buttons and advanced settings, the "Output Path" dialog, the folder check,
// every file of the set with its name, a file that cannot be written, and the settings that
// outlive the module.
#include <DialogScript.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <testforge/OutputIctTestBasic.h>
#include <ui/BCGPButton.h>
#include <ui/ListBox.h>

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "BasicGoldenRun.h"
#include "res/BasicResource.h"
#include "res/TestforgeResource.h"

namespace fs = std::filesystem;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The command's key lies under this one, whose sub-keys are cleared.
constexpr char kRegParent[] = "Vexa-ICT\\Testforge";

// In list-box row order, so an index here is the row number the tests tick. The 19 rows give 20
// files, because "PNF" writes both Top.pnf and Bot.pnf. Two rows differ in letter case from their
// files: Check_Net.txt is written as Check_net.txt and OPEN_4WL.txt as Open_4WL.txt.
const char* const kEntries[] = {
    "Nails.asc",    "Nets.asc",        "Parts.asc",     "Pins.asc",     "Format.asc",      "Status.asc",
    "Wirelist.asc", "Pin_shts.asc",    "Check_Net.txt", "OPEN_4WL.txt", "Net_Pins.txt",    "Probe_Shape.txt",
    "PNF",          "Trans_Nails.asc", "Sw_Nails.asc",  "Ec_Nails.asc", "Press_Nails.asc", "Second_Nails.asc",
    "Fixture.asc"};

// The golden job in a job folder of its own, with the command's stored settings cleared.
struct BasicRun {
  // A command takes its stored settings when it is constructed, so a BasicRun must be declared
  // before the command; otherwise settings left by an earlier test would come through.
  explicit BasicRun(const char* pszFolder) : dir(tftest::FreshFolder(pszFolder)) {
    IReg::RegDeleteKeyTree(kRegParent);
    job.m_root->SetJobName(dir.c_str());
  }
  // Must equal the folder the path dialog proposes, since the tests accept that proposal with a
  // plain OK.
  fs::path Output() const { return dir / "JOB7-Basic"; }
  // A folder that does not exist gives an empty set, the same as an empty one. Sub-folders count
  // as entries too, which matters where a folder stands in for Top.pnf.
  std::set<std::string> Written() const {
    std::set<std::string> names;
    if (!fs::exists(Output())) return names;
    for (const auto& entry : fs::directory_iterator(Output())) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path dir;
  tftest::CGoldenJob job;
};

CCheckListBox* Files(CDialogDriver& d) {
  return static_cast<CCheckListBox*>(d.Item(IDC_BASIC_FILES));
}

void Tick(CDialogDriver& d, std::initializer_list<int> ids) {
  for (int nId : ids) Files(d)->SetCheck(nId, BST_CHECKED);
}

// Holds one text per prompt in the order shown, dialogs as well as messages, so with one dialog
// first its message is at index 1. Runs within the same test add up.
std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  for (const auto& shown : Prompts().GetShown()) texts.emplace_back(shown.sText.GetString());
  return texts;
}

TEST(OutputIctTestBasicDialog, StartsUntickedAndOkWaitsForAFileAndSoundSettings) {
  BasicRun run("basic-cmd-dialog");
  CFunction_OutputIctTestBasic command;
  // Foot names limited to chosen parts, with no part named and BGA off: this is the combination OK
  // refuses further down.
  command.m_BasicOptions.bFootName = TRUE;
  command.m_BasicOptions.bAllPart = FALSE;
  command.m_BasicOptions.sPart = "";
  command.m_BasicOptions.bBGA = FALSE;
  Prompts()
      .ExpectDialog(IDD_OUTPUT_BASIC, DriveDialog([](CDialogDriver& d) {
                      ASSERT_EQ(Files(d)->GetCount(), 19);
                      for (int i = 0; i < 19; ++i) {
                        CString sEntry;
                        Files(d)->GetText(i, sEntry);
                        EXPECT_STREQ(sEntry, kEntries[i]);
                        EXPECT_EQ(Files(d)->GetCheck(i), BST_UNCHECKED) << kEntries[i];
                      }
                      for (auto [nId, pszTip] :
                           {std::pair{IDC_BASIC_ALL_ON, "All on"}, std::pair{IDC_BASIC_ALL_OFF, "All off"}}) {
                        auto* pButton = dynamic_cast<CBCGPButton*>(d.Item(nId));
                        ASSERT_NE(pButton, nullptr);
                        EXPECT_TRUE(pButton->HasImage());
                        EXPECT_STREQ(pButton->GetTooltip(), pszTip);
                      }
                      // Refused without a message. The single queued message answer is left for
                      // the refusal over the advanced settings.
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "nothing ticked";
                      d.Press(IDC_BASIC_ALL_ON);
                      d.Press(IDC_BASIC_ALL_OFF);
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "all ticked off again";
                      Tick(d, {8, 9});
                      d.Press(IDOK);  // the foot-name parts name no part
                      EXPECT_FALSE(d.Ended());
                      // Runs the setting script queued below, which ticks BGA and confirms. The
                      // next OK then passes although no part name was entered.
                      d.Press(IDC_BASIC_ADVANCED);
                      d.Check(IDC_BASIC_SELECTED_ONLY, BST_CHECKED);
                      d.Press(IDOK);
                    }))
      .ExpectMessage(IDOK)
      .ExpectDialog(IDD_BASIC_SETTING, DriveDialog([](CDialogDriver& d) {
                      d.Check(IDC_SETTING_BGA, BST_CHECKED);
                      d.Press(IDOK);
                    }))
      .ExpectDialog(IDD_OUTPUT_PATH, IDOK);
  command.OnCommand(&run.job);
  EXPECT_EQ(ShownTexts().at(1), "Please check \"advanced setting\".");
  // Rows 8 and 9 were ticked, and nothing else may be written.
  EXPECT_EQ(run.Written(), (std::set<std::string>{"Check_net.txt", "Open_4WL.txt"}));
  EXPECT_TRUE(command.m_BasicOptions.bBGA);
  EXPECT_TRUE(command.m_bOutputBySelect);
  EXPECT_EQ(run.job.m_leadOutput.m_lines, (std::vector<std::string>{"Output Basic...", "Initialize", "End"}));
  // Kept when confirmed, however the program ends later.
  CFunction_OutputIctTestBasic confirmed;
  // The first command is still alive here, so these values must have been stored when the dialog
  // was confirmed and not by its destructor.
  EXPECT_TRUE(confirmed.m_BasicOptions.bBGA);
  EXPECT_TRUE(confirmed.m_bOutputBySelect);
}

// Every file with its name and letter case; "Top.pnf" taken by a folder makes "PNF" fail
// once, leaves "Bot.pnf" unwritten, and the other files are still written.
TEST(OutputIctTestBasicCommand, EveryFileOnceAndAFileThatCannotBeWrittenSaidOnce) {
  BasicRun run("basic-cmd-all");
  CQvRef<IFunctionModule> pModule(CreateFunction_OutputIctTestBasic());
  ASSERT_TRUE(pModule);
  Prompts()
      .ExpectDialog(IDD_OUTPUT_BASIC, DriveDialog([](CDialogDriver& d) {
                      d.Press(IDC_BASIC_ALL_ON);
                      d.Press(IDOK);
                    }))
      .ExpectDialog(IDD_OUTPUT_PATH, IDOK);
  pModule->OnCommand(&run.job);
  const std::set<std::string> all = {"Nails.asc",     "Nets.asc",        "Parts.asc",        "Pins.asc",
                                     "Format.asc",    "Status.asc",      "Wirelist.asc",     "Pin_shts.asc",
                                     "Check_net.txt", "Open_4WL.txt",    "Net_Pins.txt",     "Probe_Shape.txt",
                                     "Top.pnf",       "Bot.pnf",         "Trans_Nails.asc",  "Sw_Nails.asc",
                                     "Ec_Nails.asc",  "Press_Nails.asc", "Second_Nails.asc", "Fixture.asc"};
  EXPECT_EQ(run.Written(), all);
  // The two prompts are the basic dialog and the path dialog; a failure would have added a
  // message.
  EXPECT_EQ(Prompts().GetShown().size(), 2u) << "no file failed";
  EXPECT_TRUE(tftest::MatchesBasicGolden(tftest::ReadText(run.Output() / "Top.pnf"), "Top.pnf"));

  // The other 18 files stay, so the folder exists and the second run has to ask about overwriting.
  // A folder named Top.pnf then blocks the creation of the file.
  fs::remove(run.Output() / "Top.pnf");
  fs::remove(run.Output() / "Bot.pnf");
  fs::create_directory(run.Output() / "Top.pnf");
  Prompts()
      .ExpectDialog(IDD_OUTPUT_BASIC, DriveDialog([](CDialogDriver& d) {
                      d.Press(IDC_BASIC_ALL_ON);
                      d.Press(IDOK);
                    }))
      .ExpectDialog(IDD_OUTPUT_PATH, IDOK)
      .ExpectMessage(IDYES)
      .ExpectMessage(IDOK);
  pModule->OnCommand(&run.job);
  const std::vector<std::string> texts = ShownTexts();
  // Two prompts from the first run plus four from this one: both dialogs, the overwrite question
  // at index 4 and the failure message at index 5.
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[4].rfind("Directory is exist, overwrite it?--", 0), 0u);
  EXPECT_EQ(texts[5], "Output PNF Fail!");
  EXPECT_TRUE(fs::is_directory(run.Output() / "Top.pnf"));
  EXPECT_FALSE(fs::exists(run.Output() / "Bot.pnf"));
  // 18 files and the Top.pnf folder make 19, one less than the 20 names of a full run. As those 18
  // were there before, this count shows that none was lost, not that each was written again.
  EXPECT_EQ(run.Written().size(), all.size() - 1);
  EXPECT_EQ(run.job.m_leadOutput.m_lines.back(), "End");
}

TEST(OutputIctTestBasicCommand, AnUntitledBoardProposesUntitledAndCancelStopsSilently) {
  BasicRun run("basic-cmd-untitled");
  run.job.m_wnd.m_sTitle = "";
  CFunction_OutputIctTestBasic command;
  Prompts()
      .ExpectDialog(IDD_OUTPUT_BASIC, DriveDialog([](CDialogDriver& d) {
                      Tick(d, {0});
                      d.Press(IDOK);
                    }))
      .ExpectDialog(IDD_OUTPUT_PATH, DriveDialog([&run](CDialogDriver& d) {
                      EXPECT_EQ(std::string(d.Text(IDC_OUTPUT_FOLDER)), run.dir.string() + "\\Untitled-Basic");
                      d.Press(IDCANCEL);
                    }));
  command.OnCommand(&run.job);
  // Just the two dialogs: cancelling the path dialog brings up no message.
  EXPECT_EQ(Prompts().GetShown().size(), 2u);
  // The output folder is not created and the progress lines are not started until the path has
  // been accepted.
  EXPECT_TRUE(fs::is_empty(run.dir));
  EXPECT_TRUE(run.job.m_leadOutput.m_lines.empty());
}

TEST(OutputIctTestBasicCommand, AFolderNotToBeOverwrittenIsFailToDo) {
  BasicRun run("basic-cmd-refused");
  // An existing folder is enough to raise the overwrite question, even when it is empty.
  fs::create_directory(run.Output());
  CFunction_OutputIctTestBasic command;
  Prompts()
      .ExpectDialog(IDD_OUTPUT_BASIC, DriveDialog([](CDialogDriver& d) {
                      Tick(d, {0});
                      d.Press(IDOK);
                    }))
      .ExpectDialog(IDD_OUTPUT_PATH, IDOK)
      .ExpectMessage(IDNO)
      .ExpectMessage(IDOK);
  command.OnCommand(&run.job);
  // Refusing the overwrite is reported, unlike Cancel in the path dialog, but it too leaves the
  // folder untouched and the progress output empty.
  EXPECT_EQ(ShownTexts().back(), "Fail to do!");
  EXPECT_TRUE(run.Written().empty());
  EXPECT_TRUE(run.job.m_leadOutput.m_lines.empty());
}

// "Output selected only" and seven basic options are stored with the module; the NC nets and
// backup test points start off with every module.
TEST(OutputIctTestBasicCommand, StoredSettingsReturnAndTheOthersStartOff) {
  // No BasicRun is used here, so the test clears the stored settings itself before checking the
  // default.
  IReg::RegDeleteKeyTree(kRegParent);
  {
    // No dialog is confirmed in this block, so it is the end of the command's life at the closing
    // brace that stores the values. The second command must be made after it.
    CFunction_OutputIctTestBasic command;
    EXPECT_FALSE(command.m_bOutputBySelect);
    command.m_bOutputBySelect = TRUE;
    BasicOptions& o = command.m_BasicOptions;
    o.bFootName = TRUE;
    o.bAllPart = FALSE;
    o.bBGA = FALSE;
    o.sPart = "U1 U2";
    o.nUnit = 1;
    o.bMultiUnit = TRUE;
    o.bReplaceNetName = FALSE;
    // These two are switched on so that finding them off in the next command proves they were not
    // stored.
    o.bIgnoreNcNets = TRUE;
    o.bIncludeBackupTP = TRUE;
  }
  CFunction_OutputIctTestBasic again;
  const BasicOptions& o = again.m_BasicOptions;
  EXPECT_TRUE(again.m_bOutputBySelect);
  EXPECT_TRUE(o.bFootName);
  EXPECT_FALSE(o.bAllPart);
  EXPECT_FALSE(o.bBGA);
  EXPECT_STREQ(o.sPart, "U1 U2");
  EXPECT_EQ(o.nUnit, 1u);
  EXPECT_TRUE(o.bMultiUnit);
  EXPECT_FALSE(o.bReplaceNetName);
  EXPECT_FALSE(o.bIgnoreNcNets);
  EXPECT_FALSE(o.bIncludeBackupTP);
  // Removes the values stored above, and those stored again when the second command goes, are left
  // to the clearing at the start of other tests.
  IReg::RegDeleteKeyTree(kRegParent);
}

}  // namespace
