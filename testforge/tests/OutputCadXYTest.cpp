// The CAD XY list compared byte for byte with files written by hand from the layout (one file,
// and one per side), the sort keys of designators, the path order per side, the two text
// layers of an import as the source, failed writes, bad values and the dialog's refusals.
#include <DialogScript.h>
#include <base/Registry.h>
#include <boardkeep/IText.h>
#include <testforge/OutputCadXY.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "ReportBoard.h"
#include "ViewHost.h"
#include "res/ReportResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
namespace fs = std::filesystem;

namespace {

// The command with its clock pinned and its stored options cleared, so the output depends only on
// what a test sets and can be compared with golden files byte for byte.
class CStampedCadXY : public CFunction_OutputCadXY {
public:
  // The key has to go before the constructor runs, because a new command takes its options from
  // the registry, as the end of the dialog test shows. A missing key does no harm, since the
  // result of the delete is ignored.
  static CStampedCadXY* Fresh() {
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa-ICT\\Testforge\\OutputCadXY");
    return new CStampedCadXY();
  }
  std::tm GetStamp() const override {
    std::tm t = {};
    // std::tm counts years from 1900 and months from 0, so month 2 is March.
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 8;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
  }
};

using CCadXyModule = CQvRef<CStampedCadXY>;

// Parts on a symmetric outline, so each row's position is the part's centre.
struct CXYBoard : rptest::CReportBoard {
  // Each part covers an edge of the row format: an empty designator, numbers that sort differently
  // as text (R2, R10), one without digits (RX), blanks in value, footprint and serial, a tab
  // inside a name although tabs separate the columns, and angles outside 0 to 359. The golden
  // files depend on every value here.
  CXYBoard() {
    m_nBox = Decal("BOX", {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}});
    Add("", {0, 0}, false, 0);
    Add("C3", {10, 20}, false, 0, "0603", "100N", "S 1");
    Add("R0", {1000, 1000}, false, 0);
    Add("R1", {0, 100000}, true, 0);
    Add("R2", {150000, 50000}, false, 450, "SOT 23", "10K");
    Add("R10", {200000, 0}, false, -90);
    Add("RX", {-150000, -50000}, true, -450, "", "1 K");
    Add("T\tA", {3000, 4000}, false, 0);
  }
  // The part gets one pin, at its centre. Texts are set only when at least one is given, so the
  // other parts keep what Part() gave them.
  IPart* Add(const char* pszName, POINT c, bool bBottom, int nAngle, const char* pszFootprint = "",
             const char* pszValue = "", const char* pszSerial = "") {
    IPart* pPart = Part(pszName, m_nBox, 1000, c, nAngle, bBottom, {{c}});
    if (*pszFootprint || *pszValue || *pszSerial) {
      // The position in the array decides the meaning: value is 0, footprint 3 and serial 4, while
      // 1 and 2 stay blank.
      const CString texts[PART_TEXT_COUNT] = {pszValue, "", "", pszFootprint, pszSerial};
      pPart->SetValues(texts, -1);
    }
    return pPart;
  }
  int m_nBox;
};

// Keeps the record order, so a sort result can be compared as a plain list of names.
std::vector<std::string> Designators(const std::vector<CADXY_RECORD>& records) {
  std::vector<std::string> names;
  for (const CADXY_RECORD& r : records) names.emplace_back(r.sDesignator.GetString());
  return names;
}

// Only the designator is filled in, which is enough for the name sort but not for the position
// sort.
std::vector<CADXY_RECORD> Named(std::initializer_list<const char*> names) {
  std::vector<CADXY_RECORD> records;
  for (const char* psz : names) {
    CADXY_RECORD r;
    r.sDesignator = psz;
    records.push_back(r);
  }
  return records;
}

}  // namespace

// Names, sides, angles and texts of the whole board go through one file, so any change of column
// width or row order shows up here.
TEST(OutputCadXYTest, OneFileWithBothSidesAsLaidOut) {
  const fs::path dir = tftest::FreshFolder("cadxy-golden");
  CXYBoard board;
  CCadXyModule module(CStampedCadXY::Fresh());
  module->m_nOutputUnit = 0;
  module->m_bOutputUnit = FALSE;
  module->m_bSerial = TRUE;
  // ASSERT rather than EXPECT: without a written file the comparison below would say nothing.
  ASSERT_TRUE(module->OutputFiles((dir / "board.txt").c_str(), &board));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "board.txt"), rptest::Golden("cadxy.txt")));
}

TEST(OutputCadXYTest, OneFilePerSideWithoutTheLayerColumn) {
  const fs::path dir = tftest::FreshFolder("cadxy-sides");
  // A folder with a dot in its name, for the second call: a search for the last dot of the whole
  // path would split "a.b/out" inside the folder name and give "a-cs.b/out".
  fs::create_directories(dir / "a.b");
  CXYBoard board;
  CCadXyModule module(CStampedCadXY::Fresh());
  module->m_bBySide = TRUE;
  module->m_bComment = FALSE;
  // The side mark goes before the extension: board.txt becomes board-cs.txt for the top and
  // board-ss.txt for the bottom.
  ASSERT_TRUE(module->OutputFiles((dir / "board.txt").c_str(), &board));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "board-cs.txt"), rptest::Golden("cadxy-cs.txt")));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "board-ss.txt"), rptest::Golden("cadxy-ss.txt")));
  // The same object writes again and must give the same bytes, so no rows may be left over from
  // the first call.
  ASSERT_TRUE(module->OutputFiles((dir / "a.b" / "out").c_str(), &board));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "a.b" / "out-cs"), rptest::Golden("cadxy-cs.txt")));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "a.b" / "out-ss"), rptest::Golden("cadxy-ss.txt")));
  EXPECT_FALSE(fs::exists(dir / "a-cs.b"));
}

// A name that splits into prefix and number sorts by the number's value, so R10 follows R2. U1A
// and U10B do not split, because a letter follows the digits; they compare as text, where '0'
// comes before 'A'. R99999999999 does not fit in 32 bits, hence the long long number.
TEST(OutputCadXYTest, DesignatorsSortByPrefixThenNumberValue) {
  struct Case {
    std::vector<CADXY_RECORD> given;
    std::vector<std::string> sorted;
  };
  const Case cases[] = {
      {Named({"R2", "R10", "R1"}), {"R1", "R2", "R10"}},
      {Named({"R1", "C3"}), {"C3", "R1"}},
      {Named({"R12345", "R2000", "R9999"}), {"R2000", "R9999", "R12345"}},
      {Named({"RX", "R1", "R0"}), {"R0", "R1", "RX"}},
      {Named({"U1A", "U1", "U10B"}), {"U1", "U10B", "U1A"}},
      {Named({"R99999999999", "R5"}), {"R5", "R99999999999"}},
  };
  for (const Case& c : cases) {
    std::vector<CADXY_RECORD> records = c.given;
    CFunction_OutputCadXY::SortCadXYByName(records);
    EXPECT_EQ(Designators(records), c.sorted);
  }
  CString sPrefix;
  // Starts at -1 so that the 0 expected from R0 can only come from the call.
  long long nNumber = -1;
  EXPECT_TRUE(CFunction_OutputCadXY::SplitDesignator("R0", sPrefix, nNumber));
  EXPECT_STREQ(sPrefix, "R");
  EXPECT_EQ(nNumber, 0);
  // The split needs a prefix and then digits up to the end: RX has no digits, "7" has no prefix,
  // R1A has a letter after the number, and the empty string has neither.
  for (const char* psz : {"RX", "", "7", "R1A"})
    EXPECT_FALSE(CFunction_OutputCadXY::SplitDesignator(psz, sPrefix, nNumber)) << psz;
}

// Nine parts on a 3 by 3 grid, given out of x order and with sides alternating. The path within a
// side is left open; what is fixed is that no row is lost or doubled, that the top comes first and
// that each side starts at the lowest y.
TEST(OutputCadXYTest, PositionOrderKeepsTopRowsBeforeBottomRowsAndEveryRowOnce) {
  std::vector<CADXY_RECORD> records;
  int n = 0;
  for (LONG y : {0, 50000, 100000})
    for (LONG x : {100000, 0, 50000}) {
      CADXY_RECORD r;
      r.sDesignator.Format("P%d", ++n);
      r.position = {x, y};
      // n was already raised for the name, so odd names are on top: P1, P3, P5, P7 and P9. These
      // five must fill indexes 0 to 4, and the four bottom parts follow from index 5.
      r.bTop = n % 2 == 1;
      records.push_back(r);
    }
  CFunction_OutputCadXY::SortCadXYByPosition(records);
  ASSERT_EQ(records.size(), 9u);
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].bTop, i < 5) << i;
  std::vector<std::string> names = Designators(records);
  // Sorting as text is enough because each name has a single digit.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}));
  EXPECT_EQ(records[0].position.y, 0) << "rows start at the bottom";
  EXPECT_EQ(records[5].position.y, 0) << "on both sides";
}

TEST(OutputCadXYTest, TextLayersOfAnImportGiveTheRowsInUserCoordinates) {
  const fs::path dir = tftest::FreshFolder("cadxy-texts");
  rptest::CReportBoard board;
  ILayerList* pList = board.m_root->GetLayerList();
  // Returns the text so that the caller can still change it, as the deleted one below needs.
  auto addText = [](IPhysicLayer* pLayer, const char* pszText, POINT p, int nAngle) {
    IText* pText = bktest::CDrawBoard::Positive(pLayer)->AddText();
    TEXT_ATTR attr;
    attr.sText = pszText;
    attr.x = p.x;
    attr.y = p.y;
    attr.nAngle = nAngle;
    attr.nHeight = 1000;
    pText->SetAttr(&attr);
    return pText;
  };
  IPhysicLayer* pTopXY = bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_DOCUMENT, 0xFF, 0xFF);
  IPhysicLayer* pBottomXY = bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_DOCUMENT, 0xFF, 0xFF);
  addText(pTopXY, "R2", {12700, 0}, 90);
  addText(pTopXY, "R1", {2000, 3000}, 0);
  // A deleted text stays on its layer but must not become a row.
  addText(pTopXY, "GONE", {0, 0}, 0)->SetDeleted(TRUE);
  addText(pBottomXY, "C1", {5000, 5000}, 270);
  // With user coordinates on, the origin is subtracted from each position. Lengths are in 1/100
  // mil, so R2 at x 12700 becomes (12700 - 1000) / 100 = 117.00mil, and its y of 0 becomes
  // -10.00mil.
  board.m_unit.m_bUser = true;
  board.m_unit.m_origin = {1000, 1000};
  CCadXyModule module(CStampedCadXY::Fresh());
  // Source 1 reads the rows from the two text layers instead of from the parts. Indexes 2 and 3
  // are the layers added above, so they shift if the board gains a layer before them.
  module->m_nSrc = 1;
  module->m_nTopLayer = 2;
  module->m_nBottomLayer = 3;
  module->m_bComment = FALSE;
  module->m_bVal = FALSE;
  module->m_nOutputUnit = 2;
  ASSERT_TRUE(module->OutputFiles((dir / "xy.txt").c_str(), &board));
  const std::string text = tftest::ReadText(dir / "xy.txt");
  for (const char* pszRow : {"C1              \t  40.00mil \t  40.00mil \tBottom \t     270\r\n",
                             "R1              \t  10.00mil \t  20.00mil \tTop    \t       0\r\n",
                             "R2              \t 117.00mil \t -10.00mil \tTop    \t      90\r\n"})
    EXPECT_NE(text.find(pszRow), std::string::npos) << pszRow;
  EXPECT_EQ(text.find("GONE"), std::string::npos);
  // C1 is on the bottom and still comes first: in a single file the name order runs across both
  // sides.
  EXPECT_LT(text.find("C1 "), text.find("R1 "));
}

TEST(OutputCadXYTest, BadValuesStayOneRowEachAndAFailedSideDoesNotStopTheOther) {
  const fs::path dir = tftest::FreshFolder("cadxy-bad");
  rptest::CReportBoard board;
  // The line break in the name could split the row, and the extreme position and angle could
  // overflow when they are converted.
  board.Part("A\r\nB", -1, 0, {INT_MAX, INT_MIN}, INT_MIN, false, {{{INT_MAX, INT_MIN}}});
  board.Part("Z 9", -1, 0, {0, 0}, INT_MAX, true, {{{0, 0}}});
  CCadXyModule module(CStampedCadXY::Fresh());
  module->m_bBySide = TRUE;
  // A folder with the name of the top file makes opening that file fail, while the bottom file can
  // still be written.
  fs::create_directories(dir / "xy-cs.txt");
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(module->OutputFiles((dir / "xy.txt").c_str(), &board));
  EXPECT_NE(Prompts().GetShown().back().sText.Find("xy-cs.txt"), -1);
  const std::string bottom = tftest::ReadText(dir / "xy-ss.txt");
  EXPECT_NE(bottom.find("Z_9"), std::string::npos);
  // The angle is written as its remainder by 360: 2147483647 leaves 127. INT_MIN leaves -128,
  // because the remainder keeps the sign.
  EXPECT_NE(bottom.find("     127 "), std::string::npos);
  module->m_bBySide = FALSE;
  ASSERT_TRUE(module->OutputFiles((dir / "all.txt").c_str(), &board));
  const std::string all = tftest::ReadText(dir / "all.txt");
  EXPECT_NE(all.find("A__B"), std::string::npos);
  EXPECT_NE(all.find("    -128 "), std::string::npos);
  // Two part rows and three other lines. A raw line break from the first name would make it six.
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 5);
}

// The two dialog scripts run one per OnCommand, in the order queued. The first is cancelled and
// the second confirmed, and the two message answers belong to the overwrite question of the
// second.
TEST(OutputCadXYTest, DialogWantsAPathAndTwoDifferentLayersAndAsksBeforeReplacingATypedPath) {
  const fs::path dir = tftest::FreshFolder("cadxy-dialog");
  rptest::CReportBoard board;
  IPhysicLayer* pXY = bktest::CDrawBoard::AddLayerTo(board.m_root->GetLayerList(), LAYER_TYPE_DOCUMENT, 0xFF, 0xFF);
  pXY->SetName("XY_TOP");
  std::ofstream(dir / "old.txt") << "old";
  CCadXyModule module(CStampedCadXY::Fresh());
  // Not one of the known units, so the test can tell a kept value from a rewritten one: cancel
  // leaves 7, and OK stores 2, the mil button that the dialog shows for it.
  module->m_nOutputUnit = 7;
  Prompts()
      .ExpectDialog(IDD_OUTPUT_CADXY, DriveDialog([&](CDialogDriver& d) {
                      d.Type(IDC_REPORT_PATH, (dir / "old.txt").c_str());
                      d.Check(IDC_CADXY_LAYERS);
                      d.Choose(IDC_CADXY_FIRST, 2);
                      d.Choose(IDC_CADXY_SECOND, 2);
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "the same layer twice";
                      d.Press(IDCANCEL);
                    }))
      .ExpectDialog(IDD_OUTPUT_CADXY, DriveDialog([&](CDialogDriver& d) {
                      EXPECT_EQ(d.Item(IDC_CADXY_MIL)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED)
                          << "any other unit is mil";
                      EXPECT_FALSE(d.Item(IDC_CADXY_FIRST)->IsWindowEnabled());
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "no path";
                      d.Type(IDC_REPORT_PATH, (dir / "old.txt").c_str());
                      d.Check(IDC_CADXY_LAYERS);
                      EXPECT_TRUE(d.Item(IDC_CADXY_FIRST)->IsWindowEnabled());
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "both lists empty";
                      // One chosen layer is enough. The second list stays empty and is stored as
                      // -1.
                      d.Choose(IDC_CADXY_FIRST, 2);
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "the overwrite question answered No";
                      d.Press(IDOK);
                    }))
      .ExpectMessage(IDNO)
      .ExpectMessage(IDYES);
  module->OnCommand(&board);
  EXPECT_EQ(module->m_nOutputUnit, 7) << "a cancelled dialog changes nothing";
  module->OnCommand(&board);
  EXPECT_EQ(module->m_nSrc, 1);
  EXPECT_EQ(module->m_nTopLayer, 2);
  EXPECT_EQ(module->m_nBottomLayer, -1);
  EXPECT_EQ(module->m_nOutputUnit, 2);
  EXPECT_NE(tftest::ReadText(dir / "old.txt"), "old");
  // Kept when confirmed, however the program ends later.
  const CQvRef<CFunction_OutputCadXY> confirmed(new CFunction_OutputCadXY());
  EXPECT_EQ(confirmed->m_nSrc, 1);
  EXPECT_EQ(confirmed->m_nOutputUnit, 2);
  const auto shown = Prompts().GetShown();
  // Entries 0 and 1 are the two dialogs, so 2 is the first overwrite question.
  EXPECT_NE(shown[2].sText.Find("File is exist, overwrite it?--"), -1);
}
