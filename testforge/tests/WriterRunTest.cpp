// The writer base on small boards: which parts are collected and in which order, the steps of
// every class family and the IC ground steps as a logging writer sees them, the pin pairs by
// class, part values with class defaults, the saved main file, and the parallel and net-name
// reports compared byte for byte with files written by hand.
#include <boardkeep/IPartClassTable.h>
#include <testforge/OutputIctWriter.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "WriterBoard.h"

using tftest::CStepLogWriter;
using tftest::CWriterBoard;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

fs::path Golden(const char* pszName) {
  return fs::path(TESTFORGE_TEST_DATA) / "writer" / pszName;
}

// Keeps the array's own order, so comparing the result with a written list checks the sorting as
// well as which parts were collected.
std::vector<std::string> PartNames(const CPartArray& parts) {
  std::vector<std::string> names;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    CString s;
    parts[i]->GetName(&s);
    names.emplace_back(s.GetString());
  }
  return names;
}

// One part of every class family the pairs and the sort key know, on both sides, with an IC
// ground net 0.
struct FamilyBoard : CWriterBoard {
  // Apart from the deleted R9, the parts are added in exactly the reverse of the order the steps
  // are expected in. A writer that kept the board's order would therefore fail on the first step.
  // U1 has a pin on ground net 0 while BGA1 and U2 have none, which gives the ground steps both of
  // their forms.
  FamilyBoard() {
    SetNets({"GND", "VCC", "S2", "S3", "S4", "S5", "S6", "S7"});
    SetGroundNets({0});
    AddPart("TP1", 18, {7});
    AddPart("LED2", 8, {2, 3, 4, 5});
    AddPart("LED1", 8, {2, 3, 4});
    AddPart("U2", 0, {5, 6}, true);
    AddPart("U1", 0, {1, 0, 5, 6});
    IPart* pBga = AddPart("BGA1", 0, {2, 3, 4, 5});
    pBga->SetKind(4);
    const char* apszBall[] = {"A1", "A2", "B1", "B2"};
    for (int i = 0; i < 4; ++i) pBga->SetPinName(i, apszBall[i]);
    AddPart("Q1", 2, {2, 3, 4});
    AddPart("D1", 1, {2, 4}, true);
    AddPart("L1", 14, {4, 5});
    AddPart("CN1", 27, {1, 2, 3, 4});
    AddPart("C1", 5, {3, 0}, true);
    AddPart("RN4", 24, {1, 2, 3, 4, 5});
    AddPart("RN3", 23, {1, 2, 3, 4});
    AddPart("RN2", 22, {2, 3, 4, 5, 6, 7});
    AddPart("RN1", 4, {2, 3, 4, 5});
    // R9 has the same nets and class as R1, so only its deleted mark can keep it out. It also
    // makes the board hold 17 parts while 16 are collected, which is the count the progress bar
    // has to show.
    AddPart("R9", 3, {2, 3})->SetDeleted(TRUE);
    AddPart("R1", 3, {2, 3});
  }
};

// A logged step reads as part name, place in the sorted list, the two nets, then the two pin
// numbers, with a closing G on steps that come from the IC ground pass. Class 22 pairs opposite
// pins, so the six pins of RN2 give 1-6, 2-5 and 3-4. For U1, ground pin 2 is paired with pins 1,
// 3 and 4. BGA1 and U2 have no ground pin, so pin -1 stands in that place beside net 0.
TEST(WriterRun, EveryFamilyGivesTheStepsOfItsClassThenTheIcGroundSteps) {
  const fs::path dir = tftest::FreshFolder("writer-family");
  FamilyBoard board;
  CStepLogWriter writer;
  // Pairs BGA1 by neighbouring balls: A1, A2, B1 and B2 give pins 1-2, 1-3, 2-4 and 3-4, where a
  // chain would have given 1-2, 2-3 and 3-4.
  writer.m_bBgaAdjacent = TRUE;
  ASSERT_TRUE(writer.Output(dir.c_str(), &board));
  const Lines expected = {
      "R1 0 N2 N3 1 2 0",       "RN1 1 N2 N3 1 2 0",      "RN1 1 N4 N5 3 4 0",      "RN2 2 N2 N7 1 6 0",
      "RN2 2 N3 N6 2 5 0",      "RN2 2 N4 N5 3 4 0",      "RN3 3 N1 N2 1 2 0",      "RN3 3 N1 N3 1 3 0",
      "RN3 3 N1 N4 1 4 0",      "RN4 4 N1 N2 1 2 0",      "RN4 4 N2 N3 2 3 0",      "RN4 4 N3 N4 3 4 0",
      "RN4 4 N4 N5 4 5 0",      "C1 5 N3 N0 1 2 0",       "CN1 6 N1 N4 1 4 0",      "CN1 6 N2 N4 2 4 0",
      "CN1 6 N3 N4 3 4 0",      "L1 7 N4 N5 1 2 0",       "D1 8 N2 N4 1 2 0",       "D1 8 N4 N2 2 1 0",
      "Q1 9 N2 N3 1 2 0",       "Q1 9 N2 N4 1 3 0",       "Q1 9 N3 N4 2 3 0",       "BGA1 10 N2 N3 1 2 0",
      "BGA1 10 N2 N4 1 3 0",    "BGA1 10 N3 N5 2 4 0",    "BGA1 10 N4 N5 3 4 0",    "U1 11 N1 N0 1 2 0",
      "U1 11 N0 N5 2 3 0",      "U1 11 N5 N6 3 4 0",      "U2 12 N5 N6 1 2 0",      "LED1 13 N2 N3 1 2 0",
      "LED1 13 N3 N4 2 3 0",    "LED2 14 N2 N3 1 2 0",    "LED2 14 N4 N5 3 4 0",    "TP1 15 N7 N-1 1 -1 0",
      "BGA1 10 N0 N2 -1 1 0 G", "BGA1 10 N0 N3 -1 2 0 G", "BGA1 10 N0 N4 -1 3 0 G", "BGA1 10 N0 N5 -1 4 0 G",
      "U1 11 N0 N1 2 1 0 G",    "U1 11 N0 N5 2 3 0 G",    "U1 11 N0 N6 2 4 0 G",    "U2 12 N0 N5 -1 1 0 G",
      "U2 12 N0 N6 -1 2 0 G",
  };
  EXPECT_EQ(writer.m_steps, expected);
  // The second node is asked first; the single pin of TP1 pairs with no pin.
  EXPECT_EQ(std::vector<std::string>(writer.m_nodes.begin(), writer.m_nodes.begin() + 2),
            (std::vector<std::string>{"3@1", "2@0"}));
  // RN4 has five pins, which its class reports as a wrong count, yet its four chained steps are
  // still written. The report is a warning and does not drop the part. The message is compared
  // only up to the bracket, because the class name that follows comes from the class table.
  EXPECT_EQ(board.m_output.m_lines.size(), 1u);
  EXPECT_EQ(board.m_output.m_lines[0].rfind("Pin count error:RN4(", 0), 0u) << board.m_output.m_lines[0];

  // Saved whole under the board's name: the view has no title here.
  std::string sWritten;
  for (const std::string& s : expected) sWritten += s + "\r\n";
  EXPECT_EQ(tftest::ReadText(dir / "Untitled.tst"), sWritten);
  // 16 parts step the bar after each one; it is shown at 0 and hidden again.
  EXPECT_EQ(board.m_progress.m_nSteps, 16);
  EXPECT_EQ(board.m_progress.m_log, (std::vector<std::string>{"show", "pos 0", "hide"}));
}

TEST(WriterRun, IcGroundStepsFollowTheSwitchAndTheGroundList) {
  FamilyBoard board;
  CStepLogWriter writer;
  // With the switch off, the ground pin goes second in each pair. U1 gives 1-2, 3-2 and 4-2 where
  // the family run above gave 2-1, 2-3 and 2-4.
  writer.m_bGndPinFirst = FALSE;
  COutputText file;
  // AddIcGroundSteps is called directly here, without Output, so the parts have to be collected
  // and sorted first. That pass gives U1 its place 11 in the logged steps.
  ASSERT_TRUE(writer.PrepareOutput(&board));
  writer.AddIcGroundSteps(file, &board);
  // The first four entries belong to BGA1, one for each of its pins, so the three steps of U1
  // begin at index 4.
  EXPECT_EQ(std::vector<std::string>(writer.m_steps.begin() + 4, writer.m_steps.begin() + 7),
            (Lines{"U1 11 N1 N0 1 2 0 G", "U1 11 N5 N0 3 2 0 G", "U1 11 N6 N0 4 2 0 G"}));

  // The log keeps growing from call to call, so it is emptied before the second pass. The ground
  // list is changed after PrepareOutput and still takes effect, which shows that it is read when
  // the ground steps are made and not when the parts are collected.
  writer.m_steps.clear();
  board.SetGroundNets({});
  writer.AddIcGroundSteps(file, &board);
  EXPECT_TRUE(writer.m_steps.empty());
}

// Three parts are left out without a message: the deleted R3, R4 which has no pins, and VX_TP12
// because of its name, since T1 has the same class and is kept. Two others are reported but still
// collected: the part with a blank name, and R5 with a pin on an inner layer. Within a class the
// number decides and not the text, so R2 and R5 come before R10.
TEST(WriterRun, CollectionSkipsAndReportsAndOrdersByTypeAndNumber) {
  CWriterBoard board;
  board.SetNets({"A", "B"});
  board.AddPart("U1", 0, {0, 1});
  board.AddPart("R10", 3, {0, 1});
  board.AddPart("R2", 3, {0, 1}, true);
  board.AddPart("X1", 15, {0, 1});
  board.AddPart("C1", 5, {0, 1});
  board.AddPart("M1", 21, {0, 1});
  board.AddPart("MK1", 11, {0, 1});
  board.AddPart("T1", 18, {0});
  board.AddPart("VX_TP12", 18, {0});
  board.AddPart("R3", 3, {0, 1})->SetDeleted(TRUE);
  board.AddPart("R4", 3, {});
  board.AddPart("   ", 3, {0, 1});
  IPart* pOff = board.AddPart("R5", 3, {0, 1});
  IPhysicLayer* pInner = bktest::CDrawBoard::AddLayerTo(board.m_root->GetLayerList(), LAYER_TYPE_SIGNAL, 1, 1);
  // R5 keeps its two ordinary pins and gets a third, numbered 7, on an inner signal layer. The
  // message names the part and that pin number, as in R5.7.
  pOff->AddPin(bktest::CDrawBoard::AddPad(pInner, {0, 0}, 1), 7, pInner);

  CStepLogWriter writer;
  ASSERT_TRUE(writer.PrepareOutput(&board));
  EXPECT_EQ(PartNames(writer.m_aParts),
            (std::vector<std::string>{"   ", "R2", "R5", "R10", "C1", "U1", "M1", "MK1", "T1", "X1"}));
  EXPECT_EQ(board.m_output.m_lines, (Lines{"Component no name", "Pin layer is not Top/Bottom layer[R5.7]"}));

  // The class switches and the selection.
  board.m_root->GetPartManager()->GetPart(1)->SetSelected(TRUE);
  board.m_root->GetPartManager()->GetPart(7)->SetSelected(TRUE);
  board.m_root->GetPartManager()->GetPart(8)->SetSelected(TRUE);
  board.m_root->GetPartManager()->GetPart(10)->SetSelected(TRUE);
  // With the first four switches off, M1, MK1 and T1 drop out while the selection has no effect
  // yet, so the parts that are not selected are still listed.
  writer.SetCommonOptions(FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE);
  ASSERT_TRUE(writer.PrepareOutput(&board));
  EXPECT_EQ(PartNames(writer.m_aParts), (std::vector<std::string>{"   ", "R2", "R5", "R10", "C1", "U1", "X1"}));
  // Now only selected parts are taken. VX_TP12 and R4 are selected too but stay out, so a
  // selection narrows the list and does not override the rules that skip a part.
  writer.SetCommonOptions(TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, TRUE);
  ASSERT_TRUE(writer.PrepareOutput(&board));
  EXPECT_EQ(PartNames(writer.m_aParts), (std::vector<std::string>{"R10", "T1"}));
}

// The pairs hold places in the by-number pin order, not pin numbers. The message is only the start
// of the expected report, and an empty one means that no report may be made.
struct PairCase {
  const char* pszName;
  int nClass;
  std::vector<int> nets;
  std::vector<int> numbers;
  BOOL bReverse;
  std::vector<std::pair<int, int>> pairs;
  const char* pszMessage;
};

// For transistors, the reverse switch also decides whether pins sharing a net are tested once or
// separately. With nets 1, 1, 2, 2 and the switch on, one pin is taken for each net and the pair
// is given both ways, 0-2 and 2-0. With it off, all six pairs of the four pins are given. Pins
// without a valid net are passed over: in Q5, net -1 and net 9, which the board does not have,
// leave only pins 2 and 3.
TEST(WriterRun, PinPairsByClassAndPinCount) {
  // Q4 traced: pin numbers 3, 1, 4, 2 put the stored pins in the order 1, 3, 0, 2. The pins taken
  // for nets 5, 6 and 7 are stored at 0, 2 and 3, and stand at places 2, 3 and 1 of that order.
  // The expected pairs are therefore 2-3, 2-1 and 3-1.
  const PairCase cases[] = {
      {"D1", 1, {1, 2}, {}, FALSE, {{0, 1}}, ""},
      {"Q1", 2, {1, 1, 2, 3}, {}, TRUE, {{0, 2}, {0, 3}, {2, 3}}, ""},
      {"Q2", 2, {1, 1, 2, 2}, {}, TRUE, {{0, 2}, {2, 0}}, ""},
      {"Q3", 2, {1, 1, 2, 2}, {}, FALSE, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}, ""},
      // Pins stored out of number order: the pins taken for their nets are named by their
      // place in the by-number order, so nets 5, 6 and 7 are all tested.
      {"Q4", 2, {5, 5, 6, 7}, {3, 1, 4, 2}, TRUE, {{2, 3}, {2, 1}, {3, 1}}, ""},
      {"Q5", 2, {9, -1, 1, 2}, {}, TRUE, {{2, 3}, {3, 2}}, ""},
      {"Z1", 7, {1}, {}, TRUE, {}, "Pin count error:Z1("},
      {"LED1", 8, {1, 2, 3}, {}, TRUE, {{0, 1}, {1, 2}}, ""},
      {"RN1", 24, {1, 2, 3, 4, 5}, {}, TRUE, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, "Pin count error:RN1("},
      {"CN1", 6, {1, 2, 3}, {}, TRUE, {{0, 1}, {1, 2}}, "Pin count error:CN1("},
      {"J1", 40, {1, 2, 3}, {}, TRUE, {{0, 1}, {1, 2}}, ""},
  };
  for (const PairCase& c : cases) {
    // A new board for each case keeps the output lines apart, so the first line can only come from
    // the case being checked.
    CWriterBoard board;
    board.SetNets({"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7"});
    IPart* pPart = board.AddPart(c.pszName, c.nClass, c.nets, false, c.numbers);
    CStepLogWriter writer;
    writer.m_bReversePair = c.bReverse;
    ASSERT_TRUE(writer.PrepareOutput(&board));
    CPinPairArray pairs;
    CIntArray values;
    // Starts as FALSE so that the later check proves the call set it. Callers need this flag to
    // know that the pairs index the by-number order and not the stored one.
    BOOL bByNumber = FALSE;
    writer.GetTestPinPairs(pPart, pairs, values, &bByNumber);
    std::vector<std::pair<int, int>> got;
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i) got.emplace_back(pairs[i].nFirst, pairs[i].nSecond);
    EXPECT_EQ(got, c.pairs) << c.pszName;
    EXPECT_TRUE(bByNumber);
    const std::string sMessage = board.m_output.m_lines.empty() ? "" : board.m_output.m_lines[0];
    EXPECT_EQ(sMessage.substr(0, std::string(c.pszMessage).size()), c.pszMessage) << c.pszName;
    // The prefix check above passes for any message when the expected one is empty. This line
    // closes that gap: a report must be present exactly when the case names one.
    EXPECT_EQ(sMessage.empty(), std::string(c.pszMessage).empty()) << c.pszName;
  }
}

// Two balls of U7 share the name A1, so no grid can be built. The failure is reported and the pins
// are paired by class instead, where three pins in a chain give two pairs. RN2 pairs opposite
// pins, so its three pins are a wrong count. The two reports must be the only ones and stand in
// the order of the calls.
TEST(WriterRun, PinCountErrorNamesTheClassAndBgaFailureFallsBackToTheClass) {
  CWriterBoard board;
  board.SetNets({"N0", "N1", "N2"});
  IPart* pIc = board.AddPart("U7", 0, {0, 1, 2});
  pIc->SetKind(4);
  const char* apszBall[] = {"A1", "A1", "B1"};
  for (int i = 0; i < 3; ++i) pIc->SetPinName(i, apszBall[i]);
  IPart* pNet = board.AddPart("RN2", 22, {0, 1, 2});
  CStepLogWriter writer;
  writer.m_bBgaAdjacent = TRUE;
  ASSERT_TRUE(writer.PrepareOutput(&board));
  CPinPairArray pairs;
  CIntArray values;
  BOOL bByNumber = FALSE;
  writer.GetTestPinPairs(pIc, pairs, values, &bByNumber);
  EXPECT_TRUE(bByNumber);
  EXPECT_EQ(pairs.GetSize(), 2);
  writer.GetTestPinPairs(pNet, pairs, values, &bByNumber);
  CString sClass;
  // The class name is read from the same table the writer uses, so the expected message still
  // matches if the default name of class 22 changes.
  board.m_root->GetPartClassTable()->GetDefaultClassName(&sClass, 22, FALSE);
  EXPECT_EQ(board.m_output.m_lines,
            (Lines{"Can't output BGA pin Adjacent:U7", "Pin count error:RN2(" + std::string(sClass) + ")"}));
}

// A value of "*" and a part with no texts at all both take the class default, here 10K with +2%.
// An empty minus tolerance takes the plus one, so "+5%" alone gives 5 and 5, and a tolerance
// missing from both part and class comes out as 0. Class -1 has no default to replace the "*",
// which then ends up as the unit.
TEST(WriterRun, PartValuesTakeClassDefaultsAndNormaliseTolerances) {
  CWriterBoard board;
  PART_CLASS resistor;
  resistor.sValue = "10K";
  resistor.sTolPlus = "+2%";
  board.m_root->GetPartClassTable()->SetClass(3, &resistor);
  struct Case {
    int nClass;
    const char *pszValue, *pszPlus, *pszMinus;
    bool bTexts;
    const char* pszExpected;
  } cases[] = {
      {3, "*", "", "", true, "10|Ko|2|2"},     {3, "4.7K", "+5%", "", true, "4.7|Ko|5|5"},
      {5, "100n", "", "", true, "100|nF|0|0"}, {5, "1u", "+5%", "", true, "1|uF|5|5"},
      {1, "", "", "", true, "|o|0|0"},         {3, "", "", "", false, "10|Ko|2|2"},
      {-1, "*", "", "", true, "|*|0|0"},
  };
  for (const Case& c : cases) {
    // Every case adds another P1 to the same board. That does no harm, because GetPartValue is
    // given the part itself and does not look it up by name.
    IPart* pPart = board.AddPart("P1", c.nClass, {0, 1});
    if (c.bTexts) CWriterBoard::SetValues(pPart, c.pszValue, c.pszPlus, c.pszMinus);
    CStepLogWriter writer;
    ASSERT_TRUE(writer.PrepareOutput(&board));
    CString sValue, sUnit, sPlus, sMinus;
    writer.GetPartValue(pPart, sValue, sUnit, sPlus, sMinus);
    EXPECT_EQ(std::string(sValue + "|" + sUnit + "|" + sPlus + "|" + sMinus), c.pszExpected) << c.pszValue;
  }
}

// The pin order lists stored places by rising pin number: numbers 3, 1, 2 give places 1, 2, 0. The
// letter text takes pin numbers, so 1 and 3 give B and E.
TEST(WriterRun, PinOrderAndTransistorPinLetters) {
  CWriterBoard board;
  IPart* pQ = board.AddPart("Q1", 2, {0, 1, 2}, false, {3, 1, 2});
  IPart* pU = board.AddPart("U1", 0, {0, 1, 2});
  CIntArray order;
  COutputIctTest::GetPinOrder(pQ, order);
  EXPECT_EQ(std::vector<int>(order.GetData(), order.GetData() + order.GetSize()), (std::vector<int>{1, 2, 0}));
  CString sText = "untouched";
  EXPECT_TRUE(COutputIctTest::GetTransistorPinText(sText, pQ, 1, 3, "%c-%c"));
  EXPECT_EQ(std::string(sText), "B-E");
  // A failed call must leave the text alone, both for pin 4, which Q1 does not have, and for U1,
  // which is not of the transistor class. The marker text is set again here because the successful
  // call replaced it.
  sText = "untouched";
  EXPECT_FALSE(COutputIctTest::GetTransistorPinText(sText, pQ, 1, 4, "%c-%c"));
  EXPECT_FALSE(COutputIctTest::GetTransistorPinText(sText, pU, 1, 2, "%c-%c"));
  EXPECT_EQ(std::string(sText), "untouched");
  EXPECT_TRUE(COutputIctTest::HasNoValue(pQ));
  // Only a tolerance is set, and a tolerance without a value still counts as having no value.
  CWriterBoard::SetValues(pQ, "", "5%");
  EXPECT_TRUE(COutputIctTest::HasNoValue(pQ));
  CWriterBoard::SetValues(pQ, "BC547");
  EXPECT_FALSE(COutputIctTest::HasNoValue(pQ));
}

// The unit is judged by class: 10x is no resistor value, and 5K is refused for a capacitor
// although 10K is accepted for R2. R3 has no value and is neither reported nor counted.
// PrepareOutput makes the reports itself, and they are compared before CheckPartValues is called
// directly for its count.
TEST(WriterRun, UnreadableValuesAreReportedWithTheirText) {
  CWriterBoard board;
  CWriterBoard::SetValues(board.AddPart("R1", 3, {0, 1}), "10x");
  CWriterBoard::SetValues(board.AddPart("R2", 3, {0, 1}), "10K");
  board.AddPart("R3", 3, {0, 1});
  CWriterBoard::SetValues(board.AddPart("C1", 5, {0, 1}), "5K");
  CStepLogWriter writer;
  ASSERT_TRUE(writer.PrepareOutput(&board));
  EXPECT_EQ(board.m_output.m_lines, (Lines{"BOM unit invalid:R1 -- 10x", "BOM unit invalid:C1 -- 5K"}));
  EXPECT_EQ(writer.CheckPartValues(), 2);
}

TEST(WriterRun, TheMainFileIsSavedInsideTheFolderOrTheRunFails) {
  const fs::path dir = tftest::FreshFolder("writer-save");
  CWriterBoard board;
  board.AddPart("R1", 3, {0, 1});
  // A title that would climb out of the folder if it were used as a path. It has to be turned into
  // a plain file name before the extension is added.
  board.m_wnd.m_sTitle = "../up";
  CStepLogWriter writer;
  ASSERT_TRUE(writer.Output(dir.c_str(), &board));
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename().string());
  // The order in which a directory is listed is unspecified, so the names are sorted before they
  // are compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{std::string(SafeFileComponent("../up")) + ".tst", "parallel.txt"}));
  EXPECT_FALSE(fs::exists(dir.parent_path() / "up.tst"));

  CStepLogWriter failing;
  // A folder that does not exist makes the run fail, and it is not created on the way.
  EXPECT_FALSE(failing.Output((dir / "missing").c_str(), &board));
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Parallel groups made in one order and visited in the table's: the resistors on nets (5,6),
// made last, come first (bucket 3); (4,9) comes before (4,5), made earlier in the same bucket;
// then (3,7), made first, the resistors on (1,2), and the capacitors on (1,2) last.
struct ParallelBoard : CWriterBoard {
  // Several pairs have their two nets swapped, as R1 on 3, 7 and R2 on 7, 3, because the direction
  // of a part must not split a group. Parts that must not be grouped are mixed in: R10 and R11
  // share a missing net, C3 lies across the nets of R1 and R2 but is a capacitor, and Q1 is
  // neither resistor nor capacitor. The two unnamed nets and the near-equal names around A_B serve
  // the net-name test.
  ParallelBoard() {
    SetNets({"GND", "VCC", "", "SIG3", "OUT", "IN", "A B", "A_B", "NET9", "", "A_B_2"});
    CWriterBoard::SetValues(AddPart("R1", 3, {3, 7}), "10K", "", "", "CHIP");
    CWriterBoard::SetValues(AddPart("R2", 3, {7, 3}), "10K");
    for (const char* psz : {"R3", "R4", "R5"}) CWriterBoard::SetValues(AddPart(psz, 3, {1, 2}), "30K");
    CWriterBoard::SetValues(AddPart("R6", 3, {4, 5}), "2M");
    CWriterBoard::SetValues(AddPart("R7", 3, {5, 4}), "2Mo");
    CWriterBoard::SetValues(AddPart("R8", 3, {4, 9}), "1K");
    CWriterBoard::SetValues(AddPart("R9", 3, {9, 4}), "4.7kohm");
    CWriterBoard::SetValues(AddPart("R10", 3, {-1, 1}), "1K");
    CWriterBoard::SetValues(AddPart("R11", 3, {-1, 1}), "1K");
    AddPart("R12", 3, {5, 6});
    AddPart("R13", 3, {6, 5});
    CWriterBoard::SetValues(AddPart("C1", 5, {1, 2}), "0.1uF");
    CWriterBoard::SetValues(AddPart("C2", 5, {2, 1}), "100n");
    CWriterBoard::SetValues(AddPart("C3", 5, {3, 7}), "1u");
    CWriterBoard::SetValues(AddPart("Q1", 2, {1, 2}), "");
  }
};

// The marks run parallel to the collected parts in their sorted order, one entry for each part,
// and not in the board's order.
std::vector<int> Marks(const COutputIctTest& writer) {
  return std::vector<int>(writer.m_abParallel.GetData(), writer.m_abParallel.GetData() + writer.m_abParallel.GetSize());
}

// The German locale writes a decimal comma. Both passes are compared with the same file, so
// numbers must be read and printed with a point whatever the locale is.
TEST(WriterRun, ParallelReportMatchesTheHandWrittenFile) {
  for (const char* pszLocale : {"C", "de_DE.UTF-8"}) {
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string sOld = std::setlocale(LC_ALL, nullptr);
    const bool bSwitched = std::setlocale(LC_ALL, pszLocale) != nullptr;
    const fs::path dir = tftest::FreshFolder("writer-parallel");
    ParallelBoard board;
    CStepLogWriter writer;
    writer.m_bParallelR = writer.m_bParallelC = TRUE;
    writer.m_sFolder = dir.c_str();
    ASSERT_TRUE(writer.PrepareOutput(&board));
    std::setlocale(LC_ALL, sOld.c_str());
    // Where the system lacks the locale, setlocale fails and leaves the old one in force. The pass
    // would then only repeat the previous one, so it is skipped and not counted as a failure.
    if (!bSwitched) continue;
    EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "parallel.txt"), Golden("parallel.txt"))) << pszLocale;
    // R1 R2 R3 R4 R5 R6 R7 R8 R9 R10 R11 R12 R13 C1 C2 C3 Q1.
    EXPECT_EQ(Marks(writer), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0}));
  }
}

TEST(WriterRun, ParallelSwitchesChooseWhatIsWrittenButNotWhatIsMarked) {
  const fs::path dir = tftest::FreshFolder("writer-parallel-switch");
  ParallelBoard board;
  CStepLogWriter writer;
  writer.m_bParallelC = TRUE;
  writer.m_sFolder = dir.c_str();
  ASSERT_TRUE(writer.PrepareOutput(&board));
  // Only the capacitor group is written, and it is numbered from 1 although resistor groups exist.
  // The unnamed net 2 is printed as NET2 without BuildNetNames having been called. The two values
  // add up across their different spellings: 0.1uF and 100n make 200.0nF.
  EXPECT_EQ(tftest::ReadText(dir / "parallel.txt"),
            "  1. Net: VCC -- Net: NET2\r\n"
            "\t  1). C1            \t0.1uF     \t\r\n"
            "\t  2). C2            \t100n      \t\r\n"
            "\t-> Equivalent Value: 200.0nF\r\n\r\n");
  EXPECT_EQ(Marks(writer)[0], 1);

  // Without a folder nothing is written anywhere; the marks are made all the same.
  CStepLogWriter noFolder;
  ASSERT_TRUE(noFolder.PrepareOutput(&board));
  EXPECT_EQ(Marks(noFolder), Marks(writer));
  // An empty folder name joined with the file name would point at the root of the file system, so
  // this is where a stray report would appear.
  EXPECT_FALSE(fs::exists("/parallel.txt"));

  // A board with no parallel parts still gets an empty report.
  const fs::path empty = tftest::FreshFolder("writer-parallel-empty");
  CWriterBoard plain;
  plain.AddPart("R1", 3, {0, 1});
  CStepLogWriter single;
  single.m_sFolder = empty.c_str();
  ASSERT_TRUE(single.PrepareOutput(&plain));
  EXPECT_TRUE(fs::exists(empty / "parallel.txt"));
  EXPECT_EQ(tftest::ReadText(empty / "parallel.txt"), "");
}

// Names that are usable as they stand keep their place even when they come later in the list. "A
// B" would become A_B, but nets 7 and 10 already own A_B and A_B_2, so it becomes A_B_3. The
// unnamed net 9 would be NET9, which net 8 holds, so it becomes NET9_2. The unnamed net 2 finds
// NET2 free.
TEST(WriterRun, NetNamesAreMadeUniqueAndMappedAsTheHandWrittenFile) {
  const fs::path dir = tftest::FreshFolder("writer-netnames");
  ParallelBoard board;
  CStepLogWriter writer;
  ASSERT_TRUE(writer.PrepareOutput(&board));
  writer.BuildNetNames();
  const Lines expected = {"GND", "VCC", "NET2", "SIG3", "OUT", "IN", "A_B_3", "A_B", "NET9", "NET9_2", "A_B_2"};
  ASSERT_EQ(writer.m_saNetNames.GetSize(), static_cast<INT_PTR>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    CString s;
    writer.GetOutNetName(s, static_cast<int>(i));
    EXPECT_EQ(std::string(s), expected[i]);
  }
  CString sOutside;
  // An index beyond the table gives a name made from the number, not an empty text or a failure.
  writer.GetOutNetName(sOutside, 42);
  EXPECT_EQ(std::string(sOutside), "NET42");
  ASSERT_TRUE(writer.WriteNetNameFile((dir / "NetName_Map.txt").c_str()));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "NetName_Map.txt"), Golden("NetName_Map.txt")));
  EXPECT_FALSE(writer.WriteNetNameFile((dir / "missing" / "NetName_Map.txt").c_str()));

  CWriterBoard plain;
  plain.SetNets({"GND", "VCC"});
  CStepLogWriter unchanged;
  ASSERT_TRUE(unchanged.PrepareOutput(&plain));
  unchanged.BuildNetNames();
  ASSERT_TRUE(unchanged.WriteNetNameFile((dir / "plain.txt").c_str()));
  // When no name had to be changed, the file holds just its heading and an empty line, so
  // unchanged nets are not listed.
  EXPECT_EQ(tftest::ReadText(dir / "plain.txt"), "Net name:\r\n\r\n");
}

}  // namespace
