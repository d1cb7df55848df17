// The BOM import by column description and the special BOM import command: the column checks,
// the rows between the begin and end rows, name lists and ranges, the unit check, heights and
// classes, one undo step, and the special import's kept report and layout.
#include <IFunctionModule.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <DialogScript.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <testing/PromptScript.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ImportHost.h"
#include <RecordingUndoWnd.h>
#include "bomimport/BomListReader.h"
#include "bomimport/Function_InputBom.h"
#include "bomimport/Function_InputSpecialBom.h"

using importtest::CImportHost;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

// The values count up by one from BOM_COLUMN_SKIP, so these short names fit the BOM column types
// only while those stay consecutive and in this order; a type inserted in the middle would shift
// the column descriptions in the tests below.
enum { S = BOM_COLUMN_SKIP, N, V, TP, TM, D, SN, H, C };

// An import host whose board holds R1-R9 (resistors), C1-C5 (capacitors), L1 (a choke), U1 (an
// integrated circuit) and the component "R5-R5".
class CBomImportHost : public CImportHost {
public:
  // The undo member is already built when this body runs, so its address can be handed to the
  // base. "R5-R5" is added beside R5 so that a name which also reads as a range can be told apart
  // from one.
  CBomImportHost() {
    m_pUndoWnd = &undo;
    for (int i = 1; i <= 9; ++i) Add("R" + std::to_string(i), 3);
    for (int i = 1; i <= 5; ++i) Add("C" + std::to_string(i), 5);
    Add("L1", 14);
    Add("U1", 0);
    Add("R5-R5", 3);
  }
  void Add(const std::string& sName, int nClass) {
    IPart* pPart = Root()->GetPartManager()->CreatePart(nullptr);
    pPart->SetName(sName.c_str());
    pPart->SetPartClass(nClass);
  }
  // Looks the part up by name and then by index, with no check that it was found; callers
  // dereference the result, so pass names the constructor added.
  IPart* Part(const char* pszName) const {
    IPartManager* pParts = Root()->GetPartManager();
    return pParts->GetPart(pParts->FindPart(pszName));
  }
  // An empty vector means GetValues reported no texts; otherwise all five slots come back in
  // order, with the value in slot 0, the two tolerances in 1 and 2 and the description in 3.
  std::vector<std::string> Texts(const char* pszName) const {
    CString texts[5];
    if (!Part(pszName)->GetValues(texts)) return {};
    std::vector<std::string> out;
    for (const CString& s : texts) out.emplace_back(s.GetString());
    return out;
  }
  std::string Value(const char* pszName) const {
    const std::vector<std::string> texts = Texts(pszName);
    return texts.empty() ? "<none>" : texts[0];
  }
  // Compares whole lines, so the expected text must be complete, including any path and row number
  // in front.
  bool HasLine(const std::string& sLine) const {
    for (const std::string& line : output.lines) {
      if (line == sLine) return true;
    }
    return false;
  }
  CRecordingUndoWnd undo;
};

// The process id keeps test processes that run at the same time out of each other's lists, while
// repeated calls in one process give the same folder.
fs::path ListFolder() {
  return fs::temp_directory_path() / ("fixturedesk-bom-" + std::to_string(::getpid()));
}

// Removes the lists the tests wrote once they have all run.
class CListFilesEnvironment : public testing::Environment {
public:
  // The error_code overload does not report a failed removal by throwing, so a leftover folder
  // cannot turn a finished run into a failure.
  void TearDown() override {
    std::error_code error;
    fs::remove_all(ListFolder(), error);
  }
};

// The variable exists for its initialiser, which registers the environment before the tests start;
// googletest takes ownership of the object, so it is not deleted here.
[[maybe_unused]] testing::Environment* const g_pListFiles =
    testing::AddGlobalTestEnvironment(new CListFilesEnvironment);

// Binary mode keeps the "\r\n" ends and non-ASCII bytes as given. The temporary stream closes at
// the end of its statement, so the list is complete on disk before the path is returned, and a
// list of the same name is overwritten.
std::string WriteList(const char* pszName, const std::string& sText) {
  const fs::path folder = ListFolder();
  fs::create_directories(folder);
  std::ofstream(folder / pszName, std::ios::binary) << sText;
  return (folder / pszName).string();
}

CArray<int, int> BomColumns(std::initializer_list<int> types) {
  CArray<int, int> columns;
  for (int n : types) columns.Add(n);
  return columns;
}

// The count runs up to the last column that is not skipped: {S, N, V, S, S} gives 3 and {S, N, S,
// S, H} gives 5. A refused description gives 0, as with {N, C}, where a class alone is not enough
// beside the name, or {N, V, S, V}, where a type comes twice.
TEST(BomColumns, TheDescriptionNeedsANameAndAValueLikeColumnEachTypeOnce) {
  const struct {
    std::initializer_list<int> types;
    int nCount;
  } cases[] = {
      {{S, N, V, S, S}, 3}, {{S, N, S, S, H}, 5}, {{N, C, S, TP}, 4}, {{}, 0},           {{S, S}, 0},
      {{N, C}, 0},          {{N, N, V}, 0},       {{V, D}, 0},        {{N, V, S, V}, 0}, {{N, S, S, SN}, 4},
  };
  for (const auto& c : cases) {
    std::string sTypes;
    for (int n : c.types) sTypes += std::to_string(n) + " ";
    EXPECT_EQ(CountBomColumns(BomColumns(c.types)), c.nCount) << sTypes;
  }
}

TEST(BomImport, ARefusedDescriptionOrFileChangesNothing) {
  CBomImportHost host;
  // A known earlier value lets the end of the test tell an untouched part from one that was
  // cleared or overwritten.
  CString old[5] = {"OLD", "", "", "", ""};
  host.Part("R1")->SetValues(old, -1);
  const std::string sPath = WriteList("refused.txt", "R1 10K\n");
  CFunction_InputBom command;
  // Two bad descriptions of a readable file, then a good description of a missing file and of a
  // folder, so that each case has one reason to be refused.
  for (const auto& [sFile, columns] : {std::pair{sPath, BomColumns({N, C})}, std::pair{sPath, BomColumns({N, N, V})},
                                       std::pair{std::string("/nonexistent/bom.txt"), BomColumns({N, V})},
                                       std::pair{fs::temp_directory_path().string(), BomColumns({N, V})}}) {
    // The answer is queued before the import, which opens its box while ImportBom is still
    // running.
    Prompts().ExpectMessage(IDOK);
    EXPECT_FALSE(command.ImportBom(&host, sFile.c_str(), 1, 0, columns));
    // A folder is no regular file: the box says so, as every reader's does.
    const bool bFolder = sFile == fs::temp_directory_path().string();
    EXPECT_EQ(Prompts().GetShown().back().sText.str(), bFolder ? sFile + ": Not a regular file, not read" : "Failure!");
  }
  EXPECT_EQ(host.Value("R1"), "OLD");
  EXPECT_TRUE(host.output.lines.empty());
  EXPECT_EQ(host.parts.nUpdates, 0);
  EXPECT_TRUE(host.undo.records.empty());
}

TEST(BomImport, RowsNameListsAndRangesAndValuesAreChecked) {
  CBomImportHost host;
  const std::string sPath = WriteList("bom.txt",
                                      "No Ref Value Pkg Qty\r\n"
                                      "1 R1-R3 4K7 0603 3\r\n"
                                      "2 C1|C2,C5 104 0603 3\r\n"
                                      "3 R5-R5 1K x 1\r\n"
                                      "4 \"U1\" 74HC04\r\n"
                                      "5 R6 *\r\n"
                                      "6 L1 10\r\n"
                                      "7 r7-9 1k\r\n"
                                      "8 X1 10K\r\n"
                                      "9 R1-R999999999 1K\r\n"
                                      "10 R4\r\n");
  CFunction_InputBom command;
  // Row 2 is the first after the heading, and an end row of 0 reads to the end of the list.
  ASSERT_TRUE(command.ImportBom(&host, sPath.c_str(), 2, 0, BomColumns({S, N, V, S, S})));
  // The values are read after the whole import, so R1 at 4.7Ko also shows that the later row
  // R1-R999999999 with 1K did not touch it.
  for (const char* pszName : {"R1", "R2", "R3"}) EXPECT_EQ(host.Value(pszName), "4.7Ko") << pszName;
  for (const char* pszName : {"C1", "C2", "C5"})
    EXPECT_EQ(host.Value(pszName), "104") << pszName << ": a bare number passes the lenient check as it is";
  EXPECT_EQ(host.Value("R5-R5"), "1K") << "R5-R5 is a name, not a range";
  EXPECT_EQ(host.Value("U1"), "74HC04");
  EXPECT_EQ(host.Value("R6"), "*");
  EXPECT_EQ(host.Value("L1"), "10") << "a refused value is still stored";
  // R8 lies inside "r7-9", so the range is matched whatever its case and its end may leave out the
  // letter; the value keeps its small k.
  EXPECT_EQ(host.Value("R8"), "1k");
  EXPECT_EQ(host.Value("R4"), "<none>") << "a row without a value changes nothing";
  // "C1|C2,C5" is a list with two kinds of separator, not a range, so C3 between its members stays
  // untouched.
  EXPECT_EQ(host.Value("C3"), "<none>");
  EXPECT_EQ(host.output.lines[0], "Input BOM");
  EXPECT_TRUE(host.HasLine("Unit incorrect--10:L1"));
  EXPECT_TRUE(host.HasLine("Found no component:X1"));
  // An impossible range is told as one line with its text as written, not as one line for each
  // missing part.
  EXPECT_TRUE(host.HasLine("Found no component:R1-R999999999"));
  EXPECT_FALSE(host.HasLine("Found no component:R5"));
  // Ten data rows lead to one update of the parts.
  EXPECT_EQ(host.parts.nUpdates, 1);
  EXPECT_TRUE(host.view.m_bModified);
}

TEST(BomImport, BeginAndEndRowsHeightsClassesAndTexts) {
  CBomImportHost host;
  const std::string sPath = WriteList("rows.txt",
                                      "R1 1K 12.5 5 1\n"
                                      "R2 2K 1e30 5 1\n"
                                      "R3 3K 12.5 10 2\n"
                                      "R4 4K 12.5 10 2\n"
                                      "R5 5K 1 1 1\n");
  CFunction_InputBom command;
  command.m_nUnit = 1;
  command.m_nScale = 1;
  // Rows count from 1 and both ends are included, so rows 2 to 4 are read and R1 and R5 fall
  // outside.
  ASSERT_TRUE(command.ImportBom(&host, sPath.c_str(), 2, 4, BomColumns({N, D, H, TP, TM})));
  // The columns N, D, H, TP, TM put "R3 3K 12.5 10 2" into the slots as 10, 2 and 3K; slot 0 stays
  // empty because no value column is described.
  EXPECT_EQ(host.Texts("R3"), (std::vector<std::string>{"", "10", "2", "3K", ""}));
  // With unit and scale both 1 the factor is 393.70078740157, so 12.5 comes to about 4921.26
  // before IMath::Long makes it whole.
  EXPECT_EQ(host.Part("R3")->GetHeight(), IMath::Long(12.5 * 393.70078740157));
  EXPECT_EQ(host.Value("R1"), "<none>");
  EXPECT_EQ(host.Value("R5"), "<none>");
  EXPECT_EQ(host.Part("R2")->GetHeight(), 0) << "a height beyond the board's range refuses its row";
  EXPECT_EQ(host.Value("R2"), "<none>");
  EXPECT_TRUE(host.HasLine(sPath + ":2: Height: \"1e30\" is out of range, row skipped: R2 2K 1e30 5 1"));
}

// A height that is no number in full refuses its row, named by file and line: it neither
// becomes 0 nor its leading digits, and the row's texts are not applied without it.
TEST(BomImport, AHeightThatIsNoNumberRefusesItsRow) {
  for (const auto& [sField, sReason] : vx::test::BadNumbers()) {
    // The trace is cut to 12 characters to stay readable when a field is long.
    SCOPED_TRACE(sField.substr(0, 12));
    CBomImportHost host;
    const std::string sPath = WriteList("heights.txt", "R1 1K " + sField + "\nR2 2K 3\n");
    CFunction_InputBom command;
    ASSERT_TRUE(command.ImportBom(&host, sPath.c_str(), 1, 0, BomColumns({N, D, H})));
    EXPECT_EQ(host.Value("R1"), "<none>");
    EXPECT_EQ(host.Part("R1")->GetHeight(), 0);
    // The row after the refused one is still read; with the command's unit and scale left as
    // constructed, 3 is stored as 300000.
    EXPECT_EQ(host.Part("R2")->GetHeight(), 300000);
    EXPECT_TRUE(host.HasLine(sPath + ":1: Height: " + sReason + ", row skipped: R1 1K " + sField));
  }
}

// A list cut by a line past the line bound is refused whole: the rows before the cut change no
// part, no undo step is kept and the board is not marked modified.
TEST(BomImport, AListCutByALongLineLeavesThePartsAsTheyWere) {
  CBomImportHost host;
  // The third line is 1,048,576 characters long, with two good rows before it and one after.
  const std::string sPath = WriteList("cut.txt", "R1 10K 2\nR2 4K7 3\n" + std::string(1 << 20, 'X') + "\nR3 1K 4\n");
  CFunction_InputBom command;
  EXPECT_FALSE(command.ImportBom(&host, sPath.c_str(), 1, 0, BomColumns({N, V, H})));
  for (const char* pszName : {"R1", "R2", "R3"}) {
    EXPECT_EQ(host.Value(pszName), "<none>") << pszName;
    EXPECT_EQ(host.Part(pszName)->GetHeight(), 0) << pszName;
  }
  EXPECT_TRUE(host.undo.records.empty());
  EXPECT_FALSE(host.view.m_bModified.load());
  EXPECT_TRUE(host.HasLine("Import failed"));
}

TEST(BomImport, OneImportIsOneUndoStep) {
  CBomImportHost host;
  const std::string sPath = WriteList("undo.txt", "R1 10K\nR2 4K7\n");
  CFunction_InputBom command;
  ASSERT_TRUE(command.ImportBom(&host, sPath.c_str(), 1, 0, BomColumns({N, V})));
  // An ASSERT, because the next lines index the first record.
  ASSERT_EQ(host.undo.records.size(), 1u);
  // One Undo must take both parts back, and to having no texts at all rather than to empty ones.
  host.undo.records[0]->Undo(&host);
  EXPECT_EQ(host.Value("R1"), "<none>");
  EXPECT_EQ(host.Value("R2"), "<none>");
  host.undo.records[0]->Redo(&host);
  EXPECT_EQ(host.Value("R2"), "4.7Ko");
  // The Redo above has put the imported values back, so this second import meets parts that
  // already hold them.
  ASSERT_TRUE(command.ImportBom(&host, sPath.c_str(), 1, 0, BomColumns({N, V})));
  EXPECT_EQ(host.undo.records.size(), 1u) << "an import that changes nothing leaves no record";
}

TEST(BomImport, TheCommandRunsTheTextImportDialogWithTheBomTypes) {
  CBomImportHost host;
  const std::string sPath = WriteList("dialog.txt", "R1 10K\n");
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputBom", 7));
  auto* pCommand = dynamic_cast<CFunction_InputBom*>(module.Get());
  ASSERT_NE(pCommand, nullptr);
  pCommand->m_nUnit = 2;
  // Filled from inside the dialog script, since the caption can be read there while the dialog is
  // open, and checked after OnCommand returns.
  CString sCaption;
  Prompts().ExpectDialog(14015, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                           d.Dialog()->GetWindowText(sCaption);
                           // A path is typed before Cancel so that the check on R1 shows that
                           // cancelling imports nothing even with a list chosen.
                           d.Type(1154, sPath.c_str());
                           d.Press(IDCANCEL);
                         }));
  pCommand->OnCommand(&host);
  EXPECT_EQ(sCaption.str(), "Input BOM");
  EXPECT_EQ(host.Value("R1"), "<none>");
  // The index of a name is the number of its column type, so 2 matches V and 8 matches C in the
  // enum above.
  const CStringArray names = CFunction_InputBom::TypeNames();
  ASSERT_EQ(names.GetSize(), 9);
  EXPECT_EQ(names[0].str(), "Skip");
  EXPECT_EQ(names[2].str(), "ACTvalUN");
  EXPECT_EQ(names[8].str(), "Class");
}

TEST(SpecialBomImport, KeepsTheReportAndLayoutInTheRegistry) {
  CBomImportHost host;
  // The value 10K and the names R1;R2 stand on separate rows that share their first two fields, so
  // R2 gets its value only if the rows are joined.
  const std::string sPath = WriteList("special.txt", "\xCE\xBB\xD6\xC3\t\xB2\xE3\nG1\tT\tx\t10K\nG1\tT\tR1;R2\n");
  {
    CFunction_InputSpecialBom command;
    // These defaults need a registry in which no earlier import has left a path or layout.
    EXPECT_EQ(command.m_sPath.str(), "");
    EXPECT_EQ(command.m_nFormat, 0);
    Prompts().ExpectDialog(10062, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                             EXPECT_EQ(d.Text(14019).str(), "");
                             d.Type(14019, sPath.c_str());
                             d.Choose(10305, 13);
                             d.Press(IDOK);
                           }));
    command.OnCommand(&host);
    EXPECT_EQ(command.m_nFormat, 13);
    // A second command is built while the first is still alive, so the layout must have been
    // stored on OK and not by the first one's destructor.
    EXPECT_EQ(CFunction_InputSpecialBom().m_nFormat, 13) << "kept when confirmed, however the program ends later";
  }
  EXPECT_EQ(host.Value("R2"), "10K");
  EXPECT_EQ(host.output.lines.front(), "Input Bom...");
  EXPECT_EQ(host.output.lines.back(), "End");
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputSpecialBom", 8));
  auto* pCommand = dynamic_cast<CFunction_InputSpecialBom*>(module.Get());
  ASSERT_NE(pCommand, nullptr);
  EXPECT_EQ(pCommand->m_sPath.str(), sPath);
  EXPECT_EQ(pCommand->m_nFormat, 13);
  // Cancelling must leave the remembered layout as it is.
  Prompts().ExpectDialog(10062, IDCANCEL);
  pCommand->OnCommand(&host);
  EXPECT_EQ(pCommand->m_nFormat, 13);
}

}  // namespace
