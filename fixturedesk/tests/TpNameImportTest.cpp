// The test-point name import: scaling by unit and implied decimals, the side field, the row
// window, rows that cannot be read (bad numbers, coordinates beyond 32 bits, missing fields, a
// line over 1 MiB, binary bytes), and the command building the two layers with tidied tips.
#include <common/BoardUnits.h>
#include <DialogScript.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/TextLineFile.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ImportHost.h"
#include "res/FixturedeskResource.h"
#include "testimport/Function_InputTPName.h"
#include "testimport/TpNameReader.h"

using importtest::CImportHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

// The numbers are column types by position, as the tests below use them: 1 is the name, 2 is X, 3
// is Y and 4 is the layer side.
CArray<int, int> TpNameColumns(std::initializer_list<int> types) {
  CArray<int, int> columns;
  for (int n : types) columns.Add(n);
  return columns;
}

// The defaults read inches without implied decimals from row 1 on; a last row of 0 leaves the
// window open to the end. The reader's return value is dropped here, so tests that need it call
// ReadTpNameList themselves.
TPNAME_RESULT ReadTpNames(const std::string& text, std::initializer_list<int> columns, UINT nUnit = 0, int nDecimal = 0,
                          int nFirst = 1, int nLast = 0) {
  std::istringstream in(text);
  TPNAME_SETUP setup;
  setup.columns.Copy(TpNameColumns(columns));
  setup.nUnit = nUnit;
  setup.nDecimal = nDecimal;
  setup.nFirstRow = nFirst;
  setup.nLastRow = nLast;
  // Nothing is opened under this name: the text comes from the stream, and the name only turns up
  // in the messages, as in "tp.txt:2".
  setup.sFile = "tp.txt";
  TPNAME_RESULT result;
  ReadTpNameList(in, setup, result);
  return result;
}

std::vector<std::string> Names(const std::vector<TPNAME_ENTRY>& entries) {
  std::vector<std::string> names;
  for (const TPNAME_ENTRY& e : entries) names.emplace_back(e.sName.GetString());
  return names;
}

// Lists of this type are written in parentheses inside the EXPECT macros, because the preprocessor
// would otherwise split the braces at their commas into separate macro arguments.
typedef std::vector<std::string> Strings;

}  // namespace

TEST(TpNameReaderTest, ScalesByUnitAndImpliedDecimals) {
  struct CASE {
    const char* pszValue;
    UINT nUnit;
    int nDecimal;
    LONG nExpected;
  };
  // Results are in board units, 100000 to the inch: "15" with one implied decimal is 1.5 inch, so
  // 150000, while "7.5" in unit 2 counts 100 board units each and gives 750.
  const CASE kCases[] = {
      {"12345", 1, 3, static_cast<LONG>(std::lround(12.345 * UNITS_PER_MM))},
      {"7.5", 2, 0, 750},
      {"1.5", 0, 0, 150000},
      {"15", 0, 1, 150000},
      {"-2", 9, 0, -200000},  // an unknown unit reads as inch
  };
  for (const CASE& c : kCases) {
    const TPNAME_RESULT r = ReadTpNames(std::string("TP1 ") + c.pszValue + " 0\n", {1, 2, 3}, c.nUnit, c.nDecimal);
    // Must be an ASSERT: with no entry read, indexing top[0] on the next line would be undefined.
    ASSERT_EQ(r.top.size(), 1u) << c.pszValue;
    EXPECT_EQ(r.top[0].x, c.nExpected) << c.pszValue;
  }
}

TEST(TpNameReaderTest, LayerFieldChoosesTheSide) {
  // Row F has no fourth field although a layer column is set. That is no error, unlike a missing X
  // or Y; the entry goes to the top.
  const TPNAME_RESULT r = ReadTpNames("A 1 1 B\nB 1 1 Bottom\nC 1 1 (B)\nD 1 1 (T)\nE 1 1 T\nF 1 1\n", {1, 2, 3, 4});
  EXPECT_EQ(Names(r.bottom), (Strings{"A", "B", "C"}));
  EXPECT_EQ(Names(r.top), (Strings{"D", "E", "F"}));
  // No Layer column: everything on top.
  EXPECT_EQ(ReadTpNames("A 1 1 B\n", {1, 2, 3}).top.size(), 1u);
}

TEST(TpNameReaderTest, RowWindowCountsBlankLines) {
  const std::string text = "A 1 1\n\nC 1 1\nD 1 1\n" + std::string("E 1 1\nF 1 1\nG 1 1\nH 1 1\nI 1 1\nJ 1 1\nK 1 1\n");
  // The blank line is row 2, so a window starting at 3 begins with C.
  EXPECT_EQ(Names(ReadTpNames(text, {1, 2, 3}, 0, 0, 3, 0).top),
            (Strings{"C", "D", "E", "F", "G", "H", "I", "J", "K"}));
  // Rows 1 to 10 hold nine names, since the blank row uses up one place; K is row 11 and falls
  // outside.
  EXPECT_EQ(Names(ReadTpNames(text, {1, 2, 3}, 0, 0, 1, 10).top),
            (Strings{"A", "C", "D", "E", "F", "G", "H", "I", "J"}));
}

TEST(TpNameReaderTest, UnreadableRowsAreReportedWithTheirRow) {
  // Several values here, such as "0x10", "nan" and "1e999", are ones strtod would take in or turn
  // into infinity. "30000" is a proper number, but at 100000 units per inch it makes 3000000000,
  // above the 32-bit limit of 2147483647.
  const std::string text =
      "ok 1 2\n"
      "a abc 2\n"
      "b 1e999 2\n"
      "c nan 2\n"
      "d 1234567890123456789012345678901234567890 2\n"
      "e 30000 2\n"
      "f 1\n"
      "  \n"
      "g 1 2x\n"
      "h 0x10 2\n"
      "i N/A 2\n"
      "j 1 -\n"
      "k +-1 2\n"
      "l + 2\n"
      "m 12abc 2\n";
  const TPNAME_RESULT r = ReadTpNames(text, {1, 2, 3});
  EXPECT_EQ(Names(r.top), (Strings{"ok"}));
  // Fifteen rows less the good first one and the blank eighth leave 13. The blank row is skipped
  // silently but still counted, so errors[5] names row 7 and errors[6] names row 9.
  ASSERT_EQ(r.errors.GetSize(), 13);
  EXPECT_STREQ(r.errors[0], "error row: tp.txt:2: a abc 2");
  EXPECT_STREQ(r.errors[5], "error row: tp.txt:7: f 1");
  EXPECT_STREQ(r.errors[6], "error row: tp.txt:9: g 1 2x");
  EXPECT_STREQ(r.errors[7], "error row: tp.txt:10: h 0x10 2") << "no hexadecimal";
  EXPECT_STREQ(r.errors[12], "error row: tp.txt:15: m 12abc 2");
  // Name, X or Y without a column: nothing is read.
  std::istringstream in(text);
  TPNAME_SETUP setup;
  setup.columns.Copy(TpNameColumns({1, 2, 4}));
  TPNAME_RESULT none;
  EXPECT_FALSE(ReadTpNameList(in, setup, none));
}

TEST(TpNameReaderTest, OverlongLineStopsTheReadingAndBinaryOrEmptyInputEndsCleanly) {
  // B stands after the overlong line to show that reading does not resume there: only A is
  // returned, with a single error.
  const std::string text = "A 1 1\n" + std::string(CTextLineFile::kBufferSize + 10, 'x') + "\nB 1 1\n";
  const TPNAME_RESULT r = ReadTpNames(text, {1, 2, 3});
  EXPECT_EQ(Names(r.top), (Strings{"A"}));
  ASSERT_EQ(r.errors.GetSize(), 1);
  EXPECT_EQ(CString(r.errors[0]).Find("error row: tp.txt:2: "), 0);
  // A row window that ends before the long line reads whole.
  std::istringstream windowed(text);
  TPNAME_SETUP setup;
  setup.columns.Copy(TpNameColumns({1, 2, 3}));
  setup.nLastRow = 1;
  TPNAME_RESULT first;
  EXPECT_TRUE(ReadTpNameList(windowed, setup, first));
  EXPECT_EQ(Names(first.top), (Strings{"A"}));
  EXPECT_EQ(first.errors.GetSize(), 0);

  const TPNAME_RESULT empty = ReadTpNames("", {1, 2, 3});
  EXPECT_TRUE(empty.top.empty() && empty.bottom.empty() && empty.errors.GetSize() == 0);
  const char kBinary[] = "\x00\xff\x01\x02\n\x7f\x80 \x00 1\n";
  // The length is passed because the data starts with a zero byte, at which a string built from
  // the bare pointer would end, leaving it empty. The 1 taken off is the literal's own terminator.
  const std::string binary(kBinary, sizeof kBinary - 1);
  const TPNAME_RESULT junk = ReadTpNames(binary, {1, 2, 3});
  EXPECT_TRUE(junk.top.empty() && junk.bottom.empty());
}

namespace {

// The command reading a list the test wrote, with the columns given.
class CListInputTPName : public CFunction_InputTPName {
public:
  CListInputTPName(std::string sPath, CArray<int, int>&& columns) : m_sPath(std::move(sPath)) {
    m_columns.Copy(columns);
  }

protected:
  // Supplies the path and columns from the test and a window over the whole file, so that the
  // command runs on a known list.
  BOOL ChooseColumns(CString& sPath, int& nFirstRow, int& nLastRow, CArray<int, int>& columns) override {
    sPath = m_sPath.c_str();
    nFirstRow = 1;
    nLastRow = 0;
    columns.Copy(m_columns);
    return TRUE;
  }

private:
  std::string m_sPath;
  CArray<int, int> m_columns;
};

class TpNameCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Process id and test name together keep the directories apart when several tests or test
    // processes run at once.
    m_dir = fs::temp_directory_path() / ("tpname-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string Write(const std::string& text) {
    // Binary mode keeps the line ends as given. The stream is a temporary, so the file is flushed
    // and closed before the path is returned. The file name is fixed: a second call within one
    // test replaces the first list.
    const fs::path path = m_dir / "names.txt";
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  fs::path m_dir;
};

// Gives null when the layer found is not an IIctPhysicLayer.
IIctPhysicLayer* Layer(CImportHost& host, const char* pszName) {
  return dynamic_cast<IIctPhysicLayer*>(host.LayerNamed(pszName));
}

}  // namespace

TEST_F(TpNameCommandTest, BuildsBothLayersWithCirclesAndTidiedNameTips) {
  CImportHost host;
  CListInputTPName command(Write("TP1 1 1\nTP2 1 1\nbad row\nTP3 2 1\n"), TpNameColumns({1, 2, 3}));
  // The script has to be queued before OnThreadCommand, which opens the dialog. A radius of 0 and
  // an offset that is no number each leave it open after OK; only the last press, with all fields
  // valid, ends it.
  Prompts().ExpectDialog(IDD_INPUT_TP_NAME, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_TPNAME_RADIUS, "0");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_TPNAME_OFFSET_Y, "N/A");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_TPNAME_OFFSET_Y, "0");
                           d.Type(IDC_TPNAME_RADIUS, "0.02");
                           d.Type(IDC_TPNAME_OFFSET_X, "0.5");
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);  // the offset is no number
  command.OnThreadCommand(&host);
  EXPECT_STREQ(Prompts().GetShown()[1].sText, "\"N/A\" is not a number");
  // 0.02 inch times 100000 units.
  EXPECT_EQ(command.m_nTPRadio, 2000);
  // A newly made command already has the confirmed radius, so the value outlives the object that
  // set it.
  EXPECT_EQ(CFunction_InputTPName().m_nTPRadio, 2000) << "kept when confirmed, however the program ends later";
  IIctPhysicLayer* pTop = Layer(host, "TPName_top");
  IIctPhysicLayer* pBottom = Layer(host, "TPName_bot");
  ASSERT_NE(pTop, nullptr);
  ASSERT_NE(pBottom, nullptr);
  EXPECT_EQ(pTop->GetLayerType(), 0);
  // The bottom layer is created even though no row belongs to it.
  EXPECT_EQ(pBottom->GetMapManager()->GetMapPtCount(), 0);
  IMapManager* pMap = pTop->GetMapManager();
  // TP1 and TP2 lie on the same point and both are kept; the unreadable row between them and TP3
  // does not stop the import.
  ASSERT_EQ(pMap->GetMapPtCount(), 3);
  for (int i = 0; i < 3; ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    POINT c;
    pPt->GetPosition(&c);
    // The offset of 0.5 inch is added to each X: 1 inch gives 100000 + 50000, and 2 inches give
    // 250000.
    EXPECT_EQ(c.x, i < 2 ? 150000 : 250000);
    RECT rc;
    pPt->GetTipRect(&rc);
    EXPECT_LT(rc.left, rc.right) << i;
    CString sTip;
    pPt->FormatTipText(&sTip, 0);
    EXPECT_EQ(sTip, CString("TP") + static_cast<char>('1' + i));
  }
  ASSERT_EQ(host.output.lines.size(), 1u);
  EXPECT_EQ(host.output.lines[0].find("error row: "), 0u);
  EXPECT_TRUE(host.view.m_bModified);
}

TEST_F(TpNameCommandTest, CancelKeepsThePreviousRadiusAndOffsets) {
  CImportHost host;
  CListInputTPName command(Write("A 1 1 B\n"), TpNameColumns({1, 2, 3, 4}));
  command.m_nOffsetX = 100;
  command.m_nTPRadio = 1500;
  // Cancelling this dialog does not cancel the import: the points are still built, with the radius
  // and offsets the command held before.
  Prompts().ExpectDialog(IDD_INPUT_TP_NAME, DriveDialog([](CDialogDriver& d) { d.Press(IDCANCEL); }));
  command.OnThreadCommand(&host);
  IMapManager* pMap = Layer(host, "TPName_bot")->GetMapManager();
  ASSERT_EQ(pMap->GetMapPtCount(), 1);
  POINT c;
  pMap->GetMapPt(0)->GetPosition(&c);
  // 1 inch is 100000, plus the preset offset of 100 board units.
  EXPECT_EQ(c.x, 100100);
  EXPECT_EQ(command.m_nTPRadio, 1500);
}

TEST_F(TpNameCommandTest, NothingIsAddedWithoutAnAcceptedRowAndOffsetsBeyondTheRangeAreRows) {
  CImportHost host;
  const int nLayers = host.Layers()->GetLayerCount();
  // No dialog is scripted for this command or the next, as neither has an accepted row to place.
  CListInputTPName unread(Write("x y z\n"), TpNameColumns({1, 2, 3}));
  unread.OnThreadCommand(&host);
  EXPECT_EQ(host.Layers()->GetLayerCount(), nLayers);
  CListInputTPName missing((m_dir / "none.txt").string(), TpNameColumns({1, 2, 3}));
  missing.OnThreadCommand(&host);
  EXPECT_EQ(host.Layers()->GetLayerCount(), nLayers);
  // Guards the access to the last two lines below.
  ASSERT_GE(host.output.lines.size(), 2u);
  EXPECT_EQ(host.output.lines.end()[-2], "Fail to open file! " + (m_dir / "none.txt").string());
  EXPECT_EQ(host.output.lines.back(), "Import failed");

  // Write replaces the "x y z" list, which is fine only because that command has already run. A at
  // 21000 inches is 2100000000 and fits 32 bits by itself, but not with the offset of 2147000000
  // added; B comes to 2147100000 and still fits.
  CListInputTPName far(Write("A 21000 0\nB 1 0\n"), TpNameColumns({1, 2, 3}));
  far.m_nOffsetX = 2147000000;
  Prompts().ExpectDialog(IDD_INPUT_TP_NAME, DriveDialog([](CDialogDriver& d) { d.Press(IDCANCEL); }));
  far.OnThreadCommand(&host);
  EXPECT_EQ(Layer(host, "TPName_top")->GetMapManager()->GetMapPtCount(), 1);
  // A passed the reader and fails only once the offset is applied, yet it is reported in the same
  // form as an unreadable row.
  EXPECT_EQ(host.output.lines.back().find("error row: "), 0u);
}
