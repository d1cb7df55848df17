// The CAD XY import: the column map check, angles, layer names and the scale; lists read into
// framed texts on the layers of their sides, with joining lines, rows chosen by number and rows
// that miss a mapped field sent to the error list; the command with its "Font" dialog, its
// questions and its kept settings; and centroid lists other tools wrote.
#include <DialogScript.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <testing/PromptScript.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ImportHost.h"
#include "res/FixturedeskResource.h"
#include "testimport/CadXyReader.h"
#include "testimport/Function_InputCadXY.h"

using importtest::CImportHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

// The position in the list is the field's place in a row and the number is what that field holds:
// 1 name, 2 X, 3 Y, 4 angle, 5 side, 0 a field to pass over. So {1, 0, 0, 2, 3} takes the first,
// fourth and fifth fields of a row.
CArray<int, int> Columns(std::initializer_list<int> types) {
  CArray<int, int> columns;
  for (int n : types) columns.Add(n);
  return columns;
}

// Texts come back in the order the logic layers hold them, so callers can compare names and row
// order at once. A null layer gives an empty list, which lets a missing side fail a comparison
// instead of crashing the test.
std::vector<CString> LayerTexts(IPhysicLayer* pLayer) {
  std::vector<CString> texts;
  for (int i = 0; pLayer != nullptr && i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    for (int j = 0; j < pLogic->GetTextCount(); ++j) {
      CString sText;
      texts.push_back(*pLogic->GetText(j)->GetText(&sText));
    }
  }
  return texts;
}

// Counts frame lines and joining lines together. A framed text has four lines, so what exceeds
// four times the number of texts is joining lines.
int Lines(IPhysicLayer* pLayer) {
  int nLines = 0;
  for (int i = 0; pLayer != nullptr && i < pLayer->GetLogicLayerCount(); ++i)
    nLines += pLayer->GetLogicLayer(i)->GetLineCount();
  return nLines;
}

TEST(CadXyRules, ColumnMapsAnglesNamesAndScale) {
  // Name, X and Y must all be present, and a type from 1 to 5 may not stand twice, as the second 2
  // and the second 5 show. Zeros may repeat, and values outside the known types, such as -1 and 9,
  // do not spoil a map.
  const struct {
    std::initializer_list<int> columns;
    bool bValid;
  } maps[] = {{{1, 2, 3}, true},        {{0, 1, 2, 3, 4, 5, 0, 0}, true},
              {{1, 2}, false},          {{1, 2, 3, 2}, false},
              {{0, 0}, false},          {{}, false},
              {{1, 2, 3, 5, 5}, false}, {{1, -1, 2, 9, 3}, true}};
  for (const auto& m : maps) EXPECT_EQ(IsCadXyColumnMapValid(Columns(m.columns)) != 0, m.bValid);

  // Angles are cut toward zero to a multiple of 90, not rounded, and whole turns drop out: 359
  // gives 270, 135 gives 90, and 370 is cut to 360 and becomes 0. The sign stays, so -200 gives
  // -180 rather than 180.
  const std::pair<int, int> angles[] = {{90, 90}, {180, 180}, {270, 270}, {-90, -90},  {359, 270},
                                        {45, 0},  {135, 90},  {370, 0},   {-200, -180}};
  for (const auto& [nIn, nOut] : angles) EXPECT_EQ(CadXyQuarterAngle(nIn), nOut) << nIn;

  // One enclosing pair of brackets or quotes is taken off before the suffix is added. It has to
  // match and have something inside, so "(T]" and "()" stay whole, and "{{a}}" loses just its
  // outer pair.
  const std::pair<const char*, const char*> names[] = {
      {"(Top)", "Top_cadxy"}, {"()", "()_cadxy"},   {"", "_cadxy"},       {"[B]", "B_cadxy"},
      {"<T>", "T_cadxy"},     {"\"x\"", "x_cadxy"}, {"(T]", "(T]_cadxy"}, {"{{a}}", "{a}_cadxy"}};
  for (const auto& [pszSide, pszName] : names) EXPECT_STREQ(CadXyLayerName(pszSide), pszName) << pszSide;

  // The scale is the number of board units for one list unit, divided by ten for each decimal.
  // Unit 1 is unit 0 divided by 25.4; unit 2 is 100 before decimals, so two decimals leave 1. An
  // unknown unit such as 7 counts as unit 0: 100000 / 10 = 10000.
  EXPECT_DOUBLE_EQ(CadXyScale(0, 0), 100000.0);
  EXPECT_DOUBLE_EQ(CadXyScale(1, 0), 3937.0078740157);
  EXPECT_DOUBLE_EQ(CadXyScale(2, 2), 1.0);
  EXPECT_DOUBLE_EQ(CadXyScale(7, 1), 10000.0);
}

// Runs the reader in its constructor, so a test states a list and a map and then looks at the
// return value and the result side by side. A last row of 0 means read to the end of the list.
struct Read {
  explicit Read(const std::string& sList, CArray<int, int> columns, BOOL bJoin = FALSE, int nFirst = 1, int nLast = 0) {
    CADXY_SETUP setup;
    setup.columns.Copy(columns);
    setup.bJoinLines = bJoin;
    setup.nFirstRow = nFirst;
    setup.nLastRow = nLast;
    // With unit 2 and the setup's own decimals a coordinate is multiplied by 100, which is why an
    // X of 100 is expected at 10000 in the tests below.
    setup.nUnit = 2;
    // The reader opens no file here; the name serves as the prefix of the error lines, as in
    // "xy.txt:2:".
    setup.sFile = "xy.txt";
    std::istringstream in(sList);
    bRead = ReadCadXyList(in, setup, GetICreateGraphicObj(), result);
  }
  BOOL bRead = FALSE;
  CADXY_RESULT result;
};

TEST(CadXyList, SidesByFirstAndSecondLayerValueAndJoiningLines) {
  // "Bottom" is a third spelling, equal to neither T nor B, and its row still lands on the second
  // side. The sides alternate so that a joining line drawn between neighbouring rows instead of
  // within a side would change the counts.
  Read r("A 100 200 90 T\nB 300 400 0 B\nC 500 600 45 T\nD 700 800 0 Bottom\n", Columns({1, 2, 3, 4, 5}), TRUE);
  ASSERT_TRUE(r.bRead);
  EXPECT_STREQ(r.result.sides[0], "T");
  EXPECT_STREQ(r.result.sides[1], "B");
  EXPECT_EQ(LayerTexts(r.result.layers[0].Get()), (std::vector<CString>{"A", "C"}));
  EXPECT_EQ(LayerTexts(r.result.layers[1].Get()), (std::vector<CString>{"B", "D"}));
  // Each text has a frame of four lines; the first side's second text adds one joining line.
  EXPECT_EQ(Lines(r.result.layers[0].Get()), 9);
  EXPECT_EQ(Lines(r.result.layers[1].Get()), 9);

  ILogicLayer* pLogic = r.result.layers[0]->GetLogicLayer(0);
  TEXT_ATTR attr;
  pLogic->GetText(0)->GetAttr(&attr);
  EXPECT_EQ(attr.x, 10000);
  EXPECT_EQ(attr.y, 20000);
  EXPECT_EQ(attr.nAngle, 90);
  // The helper sets no height, so this is what the setup starts with.
  EXPECT_EQ(attr.nHeight, 2000);
  EXPECT_EQ(attr.nWeight, 200);
  EXPECT_EQ(attr.byHorzAlign, 1);
  EXPECT_EQ(attr.byVertAlign, 1);
  pLogic->GetText(1)->GetAttr(&attr);
  // Row C asks for 45 degrees, less than one quarter turn, so its text is left unturned.
  EXPECT_EQ(attr.nAngle, 0);

  // Without a side column every row goes to the first side, whose name stays empty. Two frames and
  // no joining line make 8.
  Read unjoined("A 1 2\nB 3 4\n", Columns({1, 2, 3}));
  EXPECT_EQ(LayerTexts(unjoined.result.layers[0].Get()).size(), 2u);
  EXPECT_EQ(Lines(unjoined.result.layers[0].Get()), 8);
  EXPECT_STREQ(unjoined.result.sides[0], "");
}

TEST(CadXyList, LoneCrEndsARowAndAnOverlongLineStopsTheList) {
  Read cr("A 1 2\rB 3 4\r", Columns({1, 2, 3}));
  EXPECT_EQ(LayerTexts(cr.result.layers[0].Get()), (std::vector<CString>{"A", "B"}));
  // The middle line is 2097152 bytes, twice the limit of 1048576. Reading ends there, so row B
  // after it is not reached.
  Read overlong("A 1 2\n" + std::string(2 << 20, 'x') + "\nB 3 4\n", Columns({1, 2, 3}));
  EXPECT_FALSE(overlong.bRead) << "the rows before the cut are not the list";
  // The result still holds what was read before the stop, so a caller has to check the return
  // value before using the layers.
  EXPECT_EQ(LayerTexts(overlong.result.layers[0].Get()), (std::vector<CString>{"A"}));
  ASSERT_EQ(overlong.result.errors.GetSize(), 1);
  EXPECT_STREQ(overlong.result.errors[0], "xy.txt:2: Line of 1048576 bytes or more, reading stopped");
}

TEST(CadXyList, RowsByNumberAndRowsMissingAFieldGoToTheErrorList) {
  Read rows("h\nA 1 1\nB 2 2\n\nC 3 3\nD 4 4\nE 5 5\n", Columns({1, 2, 3}), FALSE, 2, 5);
  EXPECT_EQ(LayerTexts(rows.result.layers[0].Get()), (std::vector<CString>{"A", "B", "C"}));
  ASSERT_EQ(rows.result.errors.GetSize(), 1);
  EXPECT_STREQ(rows.result.errors[0], "xy.txt:4: no Name field: ");

  // The short row neither keeps the previous row's name nor its place.
  Read shortRows("A 1 1 T\nB 2\n3 3\nC 9999999999 1\nD 4 4 B\n", Columns({1, 2, 3, 5}));
  EXPECT_EQ(LayerTexts(shortRows.result.layers[0].Get()), (std::vector<CString>{"A"}));
  EXPECT_EQ(LayerTexts(shortRows.result.layers[1].Get()), (std::vector<CString>{"D"}));
  ASSERT_EQ(shortRows.result.errors.GetSize(), 3);
  EXPECT_STREQ(shortRows.result.errors[0], "xy.txt:2: no Y field: B 2");
  // Fields are taken by place, not by look: the first 3 becomes the name and the second the X,
  // which leaves Y as the missing field.
  EXPECT_STREQ(shortRows.result.errors[1], "xy.txt:3: no Y field: 3 3");
  // This message quotes the field that is out of range, whereas the other refusals quote the whole
  // row. The row also lacks its side field, but one error is given for it.
  EXPECT_STREQ(shortRows.result.errors[2], "xy.txt:4: coordinate out of range, row skipped: 9999999999");

  // A map without Y makes the read fail as a whole instead of refusing row by row.
  Read invalid("A 1 1\n", Columns({1, 2}));
  EXPECT_FALSE(invalid.bRead);
}

// The tallest text at either end of the coordinate range: its frame holds at the range's ends
// instead of wrapping round to the other side of the board.
TEST(CadXyList, FrameOfATallTextAtTheEdgeOfTheRangeStaysOnItsSide) {
  CADXY_SETUP setup;
  setup.columns.Copy(Columns({1, 2, 3}));
  setup.nUnit = 2;
  // The largest 32-bit height, with positions of 20000000 * 100 = 2000000000, leaves about 147
  // million units before the 32-bit limit. Half the height alone is over a billion, so a frame
  // corner computed without holding it to the range would wrap.
  setup.nHeight = 0x7FFFFFFF;
  std::istringstream in("A 20000000 20000000\nB -20000000 -20000000\n");
  CADXY_RESULT result;
  ASSERT_TRUE(ReadCadXyList(in, setup, GetICreateGraphicObj(), result));
  ILogicLayer* pLogic = result.layers[0]->GetLogicLayer(0);
  ASSERT_EQ(pLogic->GetLineCount(), 8);
  for (int i = 0; i < pLogic->GetLineCount(); ++i) {
    const int64_t nSign = i < 4 ? 1 : -1;
    POINT begin{};
    POINT end{};
    pLogic->GetLine(i)->GetBegin(&begin);
    pLogic->GetLine(i)->GetEnd(&end);
    for (LONG n : {begin.x, begin.y, end.x, end.y}) EXPECT_GT(n * nSign, 0) << "line " << i;
  }
}

// A coordinate or angle that is no number in full (an empty quoted field, a placeholder, a
// heading, a unit after the number) would put the part at the origin or turn it: the row is
// refused with its line, the field and why.
TEST(CadXyList, AFieldThatIsNoNumberRefusesItsRow) {
  std::vector<vx::test::BAD_NUMBER> bad = vx::test::BadNumbers();
  // The reason quotes the field as it stands in the row, its own quotes included, hence four quote
  // characters in the message.
  bad.push_back({"\"\"", "\"\"\"\" is not a number"});
  bad.push_back({"3mm", "\"3mm\" is not a number"});
  for (const char* pszColumn : {"X", "Y", "Angle"}) {
    for (const auto& [sField, sReason] : bad) {
      SCOPED_TRACE(std::string(pszColumn) + " " + sField.substr(0, 12));
      const std::string sColumn = pszColumn;
      // The bad field goes into the tested column while the other fields stay valid, so the single
      // error expected below can come from that column alone.
      const std::string sRow = sColumn == "X"   ? "A " + sField + " 1 0"
                               : sColumn == "Y" ? "A 1 " + sField + " 0"
                                                : "A 1 1 " + sField;
      // Row B follows the bad row to show that a refusal does not stop the list.
      Read r(sRow + "\nB 1 1 90.5\n", Columns({1, 2, 3, 4}));
      EXPECT_EQ(LayerTexts(r.result.layers[0].Get()), std::vector<CString>{"B"});
      ASSERT_EQ(r.result.errors.GetSize(), 1);
      EXPECT_EQ(std::string(r.result.errors[0]), "xy.txt:1: " + sColumn + ": " + sReason + ", row skipped: " + sRow);
      TEXT_ATTR attr;
      r.result.layers[0]->GetLogicLayer(0)->GetText(0)->GetAttr(&attr);
      EXPECT_EQ(attr.nAngle, 90) << "the integer part of an angle";
    }
  }
}

// Lines whose first character after blanks is '#' are comments wherever they stand: no row, no
// error line, and the rows around them keep their numbers.
TEST(CadXyList, CommentLinesAreNoRows) {
  const struct {
    std::string sList;
    int nFirst;
    std::vector<CString> texts;
  } cases[] = {
      {"# Ref X Y\nA 1 2\n## middle\nB 3 4\n  \t# indented\n## End\n", 1, {"A", "B"}},
      {"#\n#A 1 2\nA 1 2\n", 1, {"A"}},
      {"# head\n# head\nA 1 2\n# note\nB 3 4\n", 4, {"B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sList);
    Read r(c.sList, Columns({1, 2, 3}), FALSE, c.nFirst);
    ASSERT_TRUE(r.bRead);
    EXPECT_EQ(LayerTexts(r.result.layers[0].Get()), c.texts);
    EXPECT_EQ(r.result.errors.GetSize(), 0);
  }
}

// A position file read to its end without its "## End" line is named once as possibly cut short;
// a list without that writer's header, or one read only up to the row the user chose, is not.
// A byte order mark before the file changes nothing.
TEST(CadXyList, APositionFileWithoutItsEndLineMayBeCutShort) {
  const std::string sHeader =
      "### Module positions - created on Sun Dec 13 07:46:00 2026 ###\n### Printed by a writer\n"
      "## Unit = mm, Angle = deg.\n## Side : All\n# Ref Val Package PosX PosY Rot Side\n";
  const std::string sRows = "C1 1u C0603 1.5 -2 0 top\nR1 1k R0603 3 -4 90 top\n";
  const std::string sCut = "xy.txt:7: No end line ## End, the file may be cut short: read as far as it goes";
  // The pairs mark the limits of the rule. A last row of 7 stops the read by choice and gives no
  // message, but 9 lies past the end, so the file is read out and the message comes. A header line
  // after the rows does not count as a header, and blanks or a CR after "## End" do no harm.
  const struct {
    std::string sList;
    int nLast;
    std::vector<std::string> errors;
  } cases[] = {
      {sHeader + sRows + "## End\n", 0, {}},
      {sHeader + sRows, 0, {sCut}},
      {sHeader + sRows + "\n",
       0,
       {"xy.txt:8: no Name field: ",
        "xy.txt:8: No end line ## End, the file may be cut short: read as far as it goes"}},
      {"### Footprint positions - created on a day ###\n" + sRows,
       0,
       {"xy.txt:3: No end line ## End, the file may be cut short: read as far as it goes"}},
      {"## Unit = inches, Angle = deg.\n" + sRows + "## End  \r\n", 0, {}},
      {sHeader + sRows, 7, {}},
      {sHeader + sRows, 9, {sCut}},
      {"# Ref Val Package PosX PosY Rot Side\n" + sRows, 0, {}},
      {sRows + "### Module positions\n", 0, {}},
      // A UTF-8 byte order mark is no text of the first line, a header or a row.
      {"\xEF\xBB\xBF" + sHeader + sRows + "## End\n", 0, {}},
      {"\xEF\xBB\xBF" + sRows, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sList);
    // The zeros pass over the value and package fields.
    Read r(c.sList, Columns({1, 0, 0, 2, 3, 4, 5}), FALSE, 1, c.nLast);
    ASSERT_TRUE(r.bRead);
    EXPECT_EQ(LayerTexts(r.result.layers[0].Get()), (std::vector<CString>{"C1", "R1"}));
    // Copied into strings so that one comparison covers the number, the order and the wording of
    // the messages.
    std::vector<std::string> errors;
    for (INT_PTR i = 0; i < r.result.errors.GetSize(); ++i) errors.emplace_back(r.result.errors[i].GetString());
    EXPECT_EQ(errors, c.errors);
  }
}

// A position file another tool wrote, read whole from its first line: its header and end line
// are comments; the same file cut before its end line is named as possibly cut short.
TEST(CadXyList, AWholePositionFileReadsWithoutAMessage) {
  const fs::path file = fs::path(FIXTUREDESK_CORPUS_DIR) / "bom-xy" / "kicad-generated" / "pic_programmer-both.pos";
  if (!fs::exists(file)) GTEST_SKIP() << "no corpus file " << file;
  // Opened in binary so that the reader gets the line ends as they stand in the file.
  std::ifstream stream(file, std::ios::binary);
  const std::string sWhole((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  // The last occurrence is taken, so the shortened copy loses the end line and keeps the rows
  // before it.
  const size_t nEnd = sWhole.rfind("## End");
  ASSERT_NE(nEnd, std::string::npos);
  for (const std::string& sList : {sWhole, sWhole.substr(0, nEnd)}) {
    CADXY_SETUP setup;
    setup.columns.Copy(Columns({1, 0, 0, 2, 3, 4, 5}));
    setup.sFile = "both.pos";
    std::istringstream in(sList);
    CADXY_RESULT result;
    ASSERT_TRUE(ReadCadXyList(in, setup, GetICreateGraphicObj(), result));
    EXPECT_EQ(result.texts[0], 56);
    // The length tells which of the two lists this is, since the cut one is shorter.
    if (sList.size() == sWhole.size()) {
      EXPECT_EQ(result.errors.GetSize(), 0) << (result.errors.GetSize() > 0 ? result.errors[0].GetString() : "");
    } else {
      ASSERT_EQ(result.errors.GetSize(), 1);
      EXPECT_STREQ(result.errors[0],
                   "both.pos:61: No end line ## End, the file may be cut short: read as far as it goes");
    }
  }
}

class InputCadXyCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The command loads its settings from this key, so it is cleared before a test as well as
    // after it; values left by an earlier run would otherwise replace the defaults the tests
    // expect.
    IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk");
    Prompts().Reset();
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    Prompts().CheckAllUsed();
    IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk");
    fs::remove_all(m_dir);
  }
  std::string Write(const std::string& sName, const std::string& sText) {
    const fs::path path = m_dir / sName;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is handed out. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << sText;
    return path.string();
  }

  // The process number keeps test processes that run at the same time out of each other's folder,
  // which is removed after each test.
  fs::path m_dir = fs::temp_directory_path() / ("cadxy-" + std::to_string(::getpid()));
  CImportHost m_host;
};

/// The command with its column choice scripted.
class CScriptedCadXY : public CFunction_InputCadXY {
public:
  CString m_sPath;
  CArray<int, int> m_columns;

protected:
  // An empty path stands for Cancel in the column dialog. Otherwise the whole list is chosen, from
  // row 1 to the end.
  BOOL ChooseColumns(CString& sPath, int& nFirstRow, int& nLastRow, CArray<int, int>& columns) override {
    if (m_sPath.IsEmpty()) return FALSE;
    sPath = m_sPath;
    nFirstRow = 1;
    nLastRow = 0;
    columns.Copy(m_columns);
    return TRUE;
  }
};

TEST_F(InputCadXyCommandTest, ListToLayersWithTheFontAndTheQuestions) {
  // One command object serves all the runs below, so its settings carry over from one to the next,
  // while each import that should add or refuse layers gets a host to check by itself.
  CScriptedCadXY command;
  command.m_sPath = Write("xy.txt", "U1 100 100 0 (Top)\nU2 200 100 0 (Bot)\nbad\n").c_str();
  command.m_columns.Copy(Columns({1, 2, 3, 4, 5}));
  command.m_nUnit = 2;
  CString sShownSize;
  bool bRefused = false;
  // The answers are queued in the order the command asks. The first OK must leave the dialog open,
  // which is recorded at that moment because the second OK closes it.
  Prompts().ExpectDialog(IDD_FONT_SIZE, DriveDialog([&](CDialogDriver& d) {
                           sShownSize = d.Text(IDC_FONT_SIZE);
                           d.Type(IDC_FONT_SIZE, "12abc");
                           d.Press(IDOK);
                           bRefused = !d.Ended();
                           d.Type(IDC_FONT_SIZE, "0");
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);            // the size is no number
  Prompts().ExpectMessage(IDNO);            // "Add line for sort?"
  // The row "bad" has a name and nothing more, so it is refused and brings up this list.
  Prompts().ExpectDialog(14009, IDCANCEL);  // the error list
  command.OnCommand(&m_host);
  // The dialog shows the height in units of 100000: 2000 / 100000 = 0.02.
  EXPECT_STREQ(sShownSize, "0.02000");
  EXPECT_TRUE(bRefused) << "a size that is no number is refused, not taken as 12";
  // Index 0 is the font dialog itself, so the message about the size is 1 and the question about
  // lines is 2.
  EXPECT_STREQ(Prompts().GetShown()[1].sText, "\"12abc\" is not a number");
  EXPECT_EQ(command.m_nFontSize, 2000) << "a height below 1 becomes 2000";
  // A second object reads the registry while the first still exists, so the value must have been
  // stored during the command and not when it is destroyed.
  EXPECT_EQ(CFunction_InputCadXY().m_nUnit, 2u) << "kept when confirmed, however the program ends later";
  EXPECT_STREQ(Prompts().GetShown()[2].sText, "Add line for sort?");
  auto* pTop = dynamic_cast<IPhysicLayer*>(m_host.LayerNamed("Top_cadxy"));
  auto* pBottom = dynamic_cast<IPhysicLayer*>(m_host.LayerNamed("Bot_cadxy"));
  ASSERT_NE(pTop, nullptr);
  ASSERT_NE(pBottom, nullptr);
  EXPECT_EQ(LayerTexts(pTop), std::vector<CString>{"U1"});
  EXPECT_EQ(pTop->GetLineColor(), pTop->GetPadColor());
  EXPECT_TRUE(m_host.view.m_bModified);

  // No row read: "No data.", and the document is still marked modified.
  CImportHost empty;
  command.m_sPath = Write("empty.txt", "").c_str();
  // Cancel in the font dialog does not end the command: the question about lines and the import
  // still follow.
  Prompts().ExpectDialog(IDD_FONT_SIZE, IDCANCEL);
  Prompts().ExpectMessage(IDYES);
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&empty);
  EXPECT_STREQ(Prompts().GetShown().back().sText, "No data.");
  EXPECT_EQ(empty.Layers()->GetLayerCount(), 0);
  EXPECT_TRUE(empty.view.m_bModified);

  // A map without Y: "Failure!", nothing added, nothing marked.
  CImportHost failed;
  command.m_columns.Copy(Columns({1, 2}));
  // No answer is queued for the question about lines, because a bad map is refused before it is
  // asked.
  Prompts().ExpectDialog(IDD_FONT_SIZE, IDCANCEL);
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&failed);
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Failure!");
  EXPECT_FALSE(failed.view.m_bModified);

  // Cancel in the column dialog: nothing at all.
  command.m_sPath.Empty();
  // Nothing is queued for this run, so the command has to return before its first dialog.
  command.OnCommand(&failed);
}

TEST_F(InputCadXyCommandTest, SettingsAreKeptInTheRegistry) {
  {
    // The block ends the life of this object on purpose: nothing here calls for a save, so the
    // three values reach the registry when it is destroyed, before the next object loads them.
    CFunction_InputCadXY fresh;
    EXPECT_EQ(fresh.m_nUnit, 0u);
    EXPECT_EQ(fresh.m_nDecimal, 0);
    EXPECT_EQ(fresh.m_nFontSize, 2000);
    fresh.m_nUnit = 1;
    fresh.m_nDecimal = 3;
    fresh.m_nFontSize = 4500;
  }
  // Made through the module factory, which also shows that the name "InputCadXY" leads to this
  // class. The reference owns the module; the cast pointer below merely borrows it.
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputCadXY", 1));
  auto* pLoaded = dynamic_cast<CFunction_InputCadXY*>(module.Get());
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(pLoaded->m_nUnit, 1u);
  EXPECT_EQ(pLoaded->m_nDecimal, 3);
  EXPECT_EQ(pLoaded->m_nFontSize, 4500);
}

TEST_F(InputCadXyCommandTest, CentroidListsOfOtherTools) {
  const fs::path corpus = fs::path(FIXTUREDESK_CORPUS_DIR) / "bom-xy";
  // The first row of 8 steps over the opening lines of two of the lists. The expected X is the
  // list value times the scale: 4.35 * 100000 = 435000 for unit 0 and 1035 * 100 = 103500 for unit
  // 2.
  const struct {
    const char* pszFile;
    std::initializer_list<int> columns;
    UINT nUnit;
    int nFirst;
    int nLast;
    const char* pszLayer;
    size_t nTexts;
    const char* pszFirstName;
    int nFirstX;
  } lists[] = {
      {"kicad-generated/pic_programmer-both.pos", {1, 0, 0, 2, 3, 4, 5}, 0, 1, 0, "top_cadxy", 56, "C1", 435000},
      {"pcb-rnd-generated/LED.Macrofab.xy", {1, 2, 3, 4, 5}, 2, 8, 0, "1_cadxy", 46, "R12", 103500},
      {"pcb-rnd-generated/LED.gxyrs.xy", {1, 2, 3, 4, 5}, 2, 8, 0, "top_cadxy", 46, "R12", 103500},
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list.pszFile);
    const fs::path file = corpus / list.pszFile;
    // Skipping leaves the whole test, so one absent file also keeps the lists after it from being
    // checked.
    if (!fs::exists(file)) GTEST_SKIP() << "no corpus file " << file;
    CImportHost host;
    CFunction_InputCadXY command;
    // Set for each list, since a new command starts with the unit the one before it stored.
    command.m_nUnit = list.nUnit;
    // ImportList is called directly, past the column and font dialogs, so the question about lines
    // is the one prompt expected. No error list is queued, so a refused row would show up as an
    // unexpected dialog.
    Prompts().ExpectMessage(IDNO);
    ASSERT_TRUE(command.ImportList(&host, file.c_str(), list.nFirst, list.nLast, Columns(list.columns)));
    auto* pLayer = dynamic_cast<IPhysicLayer*>(host.LayerNamed(list.pszLayer));
    ASSERT_NE(pLayer, nullptr);
    ASSERT_EQ(host.Layers()->GetLayerCount(), 1);
    const std::vector<CString> texts = LayerTexts(pLayer);
    // Stops the test on a wrong count, so that front() below is not called on an empty list.
    ASSERT_EQ(texts.size(), list.nTexts);
    EXPECT_STREQ(texts.front(), list.pszFirstName);
    TEXT_ATTR attr;
    pLayer->GetLogicLayer(0)->GetText(0)->GetAttr(&attr);
    EXPECT_EQ(attr.x, list.nFirstX);
  }
}

}  // namespace
