// Every import of an outside list on one board: a list cut by a line past the line bound adds no
// layer, changes no component or net, keeps no undo step and leaves the document unmodified, and
// the import says where the list was cut.
#include <DialogScript.h>
#include <RecordingUndoWnd.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ImportHost.h"
#include "bomimport/Function_InputSpecialBom.h"
#include "res/FixturedeskResource.h"
#include "testimport/Function_IctInputIPC356.h"
#include "testimport/Function_InputCadXY.h"
#include "testimport/Function_InputTPName.h"
#include "testimport/Function_InputTest.h"
#include "testimport/Function_InputTestAsPcb.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

// The shared error report and the special BOM dialog, by their resource numbers.
constexpr UINT kErrorReport = 14009;
constexpr int kErrorReportList = 14030;
constexpr UINT kSpecialBom = 10062;
constexpr int kSpecialBomPath = 14019;
constexpr int kSpecialBomLayout = 10305;

// Compared as part of a whole message, so one changed character in the readers' wording fails the
// cases that use it. The bound it names is 2^20 bytes, that is 1 MiB.
const char kCutText[] = "Line of 1048576 bytes or more, reading stopped";
const char kCutNails[] =
    "Test Fixture Nails\nNail X Y Type Grid T/B Net Net-Name Virtual Pin/Via\n$1 1 1 1 0 (T) #1 GND\n";

/// A board with a layer, two components with values and two named nets, and an undo pane.
class CCutListHost : public importtest::CImportHost {
public:
  // Sets the state that the test compares after an import: one layer, two components whose first
  // value is "OLD", and nets GND and VCC at 0 and 1. Changing a name, value or count here means
  // changing the expectations at the end of the test too.
  CCutListHost() {
    m_pUndoWnd = &undo;
    IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    pLayer->SetName("Copper");
    Layers()->AddLayer(pLayer);
    for (const char* pszName : {"R1", "R2"}) {
      IPart* pPart = Root()->GetPartManager()->CreatePart(nullptr);
      pPart->SetName(pszName);
      pPart->SetPartClass(3);
      CString values[5] = {"OLD", "1", "1", "", ""};
      pPart->SetValues(values, -1);
    }
    Root()->SetNetCount(2);
    Root()->SetNetName(0, "GND");
    Root()->SetNetName(1, "VCC");
  }
  // Gives the first of the five value texts, the one the constructor sets to "OLD". The component
  // must exist, because the index found by name is used without a check.
  std::string Value(const char* pszName) const {
    IPartManager* pParts = Root()->GetPartManager();
    CString texts[5];
    pParts->GetPart(pParts->FindPart(pszName))->GetValues(texts);
    return texts[0].GetString();
  }
  // The text is copied into the returned string while the local CString still exists, so the
  // caller never holds a pointer into it.
  std::string Net(int nNet) const {
    CString sName;
    return Root()->GetNetName(&sName, nNet)->GetString();
  }

  CRecordingUndoWnd undo;
};

/// A column-mapped import reading the list at a path with the columns given.
template <class COMMAND>
class CChosenList : public COMMAND {
public:
  // The column list stays in the order given, and ChooseColumns hands it on unchanged. The meaning
  // of each number belongs to the import command that is the base class.
  CChosenList(const std::string& sPath, std::initializer_list<int> columns) : m_sPath(sPath.c_str()) {
    for (int nType : columns) m_columns.Add(nType);
  }

protected:
  // Answers in place of the user with the path, row bounds and columns fixed at construction.
  // Returning TRUE lets the import carry on as if the choice had been confirmed.
  BOOL ChooseColumns(CString& sPath, int& nFirstRow, int& nLastRow, CArray<int, int>& columns) override {
    sPath = m_sPath;
    nFirstRow = 1;
    nLastRow = 0;
    columns.Copy(m_columns);
    return TRUE;
  }

private:
  CString m_sPath;
  CArray<int, int> m_columns;
};

/// Runs a test-file import on its nails list alone; returns its closing box and its pane.
std::vector<std::string> ReadNailsAlone(CFunction_InputTest& command, CCutListHost& host, const std::string& sPath) {
  // Turning the parts list off leaves the nails list as the one source, so the cut line decides
  // how the run ends.
  command.m_sNailsPath = sPath.c_str();
  command.m_bReadNails = TRUE;
  command.m_bReadParts = FALSE;
  std::vector<std::string> told;
  // The box must be scripted before RunImport, which shows it. The lambda writes to a local by
  // reference, which holds because the import runs before this function returns.
  Prompts().ExpectMessage([&told](const vx::MessagePrompt& p) {
    told.emplace_back(p.sText.GetString());
    return IDOK;
  });
  command.RunImport(&host);
  // The box text comes first and the pane lines follow. The caller looks for the failure word from
  // the cut message onwards, so a "Failure!" found in the box alone would not count after a cut
  // message in the pane.
  told.insert(told.end(), host.output.lines.begin(), host.output.lines.end());
  return told;
}

// Gives the test a scratch directory, a reset prompt script and a cleared registry branch, and
// clears up after it.
class CutListImportTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Settings kept by an earlier run could change what the imports ask or read, so the branch is
    // deleted before the test as well as after it.
    IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk");
    Prompts().Reset();
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    Prompts().CheckAllUsed();
    IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk");
    fs::remove_all(m_dir);
  }

  // The process id keeps two test runs on one machine from writing to, or deleting, each other's
  // files.
  fs::path m_dir = fs::temp_directory_path() / ("cutlist-" + std::to_string(::getpid()));
};

TEST_F(CutListImportTest, AListCutByALongLineLeavesTheBoardAsItWas) {
  struct Case {
    const char* pszImport;
    // The good rows that stand before the overlong line. Everything after their first line is
    // written again behind it.
    std::string sRows;
    /// What comes before "file:line: " in the cut message, and after it.
    const char* pszCutPrefix;
    const char* pszCutText;
    /// The word of the failure after the cut message; null when the cut message is all.
    const char* pszFailure;
    /// Runs the import on the list; returns what it told (output pane, boxes, error report).
    std::function<std::vector<std::string>(CCutListHost&, const std::string&)> run;
  };
  const Case cases[] = {
      {"CAD XY", "U1 100 100 0 T\nU2 200 100 0 B\n", "", kCutText, "Import failed",
       [](CCutListHost& host, const std::string& sPath) {
         // Five columns are mapped for five fields in a row, such as "U1 100 100 0 T".
         CChosenList<CFunction_InputCadXY> command(sPath, {1, 2, 3, 4, 5});
         std::vector<std::string> told;
         // This import raises three prompts, scripted in the order they appear: a dialog that is
         // cancelled, a question answered with No, and the error report. Its messages are read
         // from the report's list and not from the output pane.
         Prompts().ExpectDialog(IDD_FONT_SIZE, IDCANCEL);
         Prompts().ExpectMessage(IDNO);  // "Add line for sort?"
         Prompts().ExpectDialog(kErrorReport, DriveDialog([&told](CDialogDriver& d) {
                                  auto* pList = static_cast<CListBox*>(d.Item(kErrorReportList));
                                  // The rows are copied out before the dialog is dismissed,
                                  // because the list box belongs to the dialog and cannot be read
                                  // afterwards.
                                  for (int i = 0; i < pList->GetCount(); ++i) {
                                    CString sLine;
                                    pList->GetText(i, sLine);
                                    told.emplace_back(sLine.GetString());
                                  }
                                  d.Press(IDCANCEL);
                                }));
         command.OnCommand(&host);
         return told;
       }},
      {"test-point names", "TP1 1 1\nTP2 2 1 B\n", "error row: ", "the line is longer than 1 MiB; reading stopped",
       "Import failed",
       [](CCutListHost& host, const std::string& sPath) {
         CChosenList<CFunction_InputTPName> command(sPath, {1, 2, 3, 4});
         // The command's thread entry is called directly, so the pane lines can be read as soon as
         // it returns.
         command.OnThreadCommand(&host);
         return host.output.lines;
       }},
      {"test files", kCutNails, "", kCutText, "Failure!",
       [](CCutListHost& host, const std::string& sPath) {
         CFunction_InputTest command;
         return ReadNailsAlone(command, host, sPath);
       }},
      {"test files as a board", kCutNails, "", kCutText, "Failure!",
       [](CCutListHost& host, const std::string& sPath) {
         CFunction_InputTestAsPcb command;
         // Scripted before ReadNailsAlone adds its message box, which sets the order to options
         // dialog first and closing box second.
         Prompts().ExpectDialog(IDD_INPUT_AS_PCB, IDOK);
         return ReadNailsAlone(command, host, sPath);
       }},
      {"IPC-D-356 netlist",
       "C  two records\n327N1               U1    -1          A01X+001000Y+001000X0200Y    R000 S3\n"
       "327N2               U1    -2          A02X+002000Y+001000X0200Y    R000 S3\n",
       "", kCutText, nullptr,
       [](CCutListHost& host, const std::string& sPath) {
         CFunction_IctInputIPC356 command;
         // No message box is scripted for this import. The pane is its one source of messages
         // here, and the cut message is enough.
         Prompts().ExpectFileOpen(sPath.c_str());
         command.OnCommand(&host);
         return host.output.lines;
       }},
      {"special BOM", "\xCE\xBB\xD6\xC3\t\xB2\xE3\nG1\tT\tx\t10K\nG1\tT\tR1;R2\n", "", kCutText, nullptr,
       [](CCutListHost& host, const std::string& sPath) {
         CFunction_InputSpecialBom command;
         Prompts().ExpectDialog(kSpecialBom, DriveDialog([&sPath](CDialogDriver& d) {
                                  // The path and layout have to be set before OK is pressed, since
                                  // that press ends the dialog.
                                  d.Type(kSpecialBomPath, sPath.c_str());
                                  d.Choose(kSpecialBomLayout, 13);
                                  d.Press(IDOK);
                                }));
         command.OnCommand(&host);
         return host.output.lines;
       }},
  };
  // The cases share one path, and the file is written afresh for each, while the board is new
  // every time. A change left by one import therefore cannot hide in the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszImport);
    const std::string sPath = (m_dir / "list.txt").string();
    // Drops the first line, which is a heading in some lists, and keeps the rest. For CAD XY that
    // leaves "U2 200 100 0 B". A list without any newline would be kept whole, because npos + 1
    // wraps to 0.
    const std::string sRow = c.sRows.substr(c.sRows.find('\n') + 1);
    // The long line has 2,097,152 characters, twice the bound. Good rows follow it, so an import
    // that skipped the line and read on would have something to apply. The temporary stream closes
    // at the end of the statement, which puts the whole file on disk before the import opens it.
    std::ofstream(sPath, std::ios::binary) << c.sRows << std::string(2 << 20, 'x') << "\n" << sRow;
    const int nCutLine = static_cast<int>(std::count(c.sRows.begin(), c.sRows.end(), '\n')) + 1;
    CCutListHost host;
    // Kept so that the check can tell the original layer from a new one put in its place, which a
    // count of 1 would not show.
    ILayer* pCopper = host.Layers()->GetLayer(0);
    const std::vector<std::string> told = c.run(host, sPath);
    // Checked inside the loop so that a prompt left over from one import is not answered by the
    // next.
    Prompts().CheckAllUsed();

    EXPECT_EQ(host.Layers()->GetLayerCount(), 1);
    EXPECT_EQ(host.Layers()->GetLayer(0), pCopper);
    EXPECT_EQ(host.Root()->GetPartManager()->GetPartCount(), 2);
    // The special BOM rows name R1 and R2 themselves, so values applied from the rows before the
    // cut could show up here.
    EXPECT_EQ(host.Value("R1"), "OLD");
    EXPECT_EQ(host.Value("R2"), "OLD");
    EXPECT_EQ(host.Root()->GetNetCount(), 2);
    EXPECT_EQ(host.Net(0), "GND");
    EXPECT_EQ(host.Net(1), "VCC");
    EXPECT_FALSE(host.view.m_bModified);
    EXPECT_TRUE(host.undo.records.empty());

    // For test-point names this gives "error row: <path>:3: the line is longer than 1 MiB; reading
    // stopped". The match is against a whole entry, not a part of one.
    const std::string sCut = c.pszCutPrefix + sPath + ":" + std::to_string(nCutLine) + ": " + c.pszCutText;
    const auto cut = std::find(told.begin(), told.end(), sCut);
    EXPECT_TRUE(cut != told.end()) << sCut;
    // Without a cut message there is no point to search from, and the next check would only report
    // the same failure twice.
    if (cut == told.end()) continue;
    if (c.pszFailure == nullptr) continue;
    // The search starts at the cut message, so a failure word told before it does not satisfy the
    // check.
    EXPECT_TRUE(std::find(cut, told.end(), c.pszFailure) != told.end()) << c.pszFailure << " after the cut";
  }
}

}  // namespace
