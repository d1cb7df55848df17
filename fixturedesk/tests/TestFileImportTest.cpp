// The test-file import: the row readers on small lists (nail numbers, sides, truncated
// coordinates, short and out-of-range rows), the foot numbering that later imports share, the
// merge of nails into feet, and whole runs of the command on the hand-written lists of one board
// in inch and mm, with its dialog, its closing lines and a list that cannot be read.
#include <DialogScript.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ImportHost.h"
#include "res/FixturedeskResource.h"
#include "testimport/Function_InputTest.h"
#include "testimport/NailMerge.h"
#include "testimport/TestFootNumbering.h"
#include "testimport/TestListReader.h"

using importtest::CImportHost;
using importtest::COutputLines;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

const fs::path kLists = FIXTUREDESK_TESTLISTS_DIR;

/// Two fresh test layers and a net-name map.
struct Side {
  Side()
      : top(GetICreateGraphicObj()->CreateTestLayer()),
        bottom(GetICreateGraphicObj()->CreateTestLayer()),
        nets(GetICreateGraphicObj()->CreateNetName()) {}
  // Each call makes a new reader over the same layers, nets and output, so rows and messages add
  // up over several calls. Part angles belong to one reader: a test that reads angles and then
  // looks them up or reads pins must keep the reader in a variable. The Side must outlive it.
  CTestListReader Reader(double dScale = CTestListReader::SCALE_INCH) {
    return CTestListReader(top.Get(), bottom.Get(), nets.Get(), dScale, &output);
  }
  CQvRef<ITestLayer> top;
  CQvRef<ITestLayer> bottom;
  CQvRef<INetName> nets;
  COutputLines output;
};

std::string Nails(const std::string& sRows) {
  return "Test Fixture Nails\nNail X Y Type Grid T/B Net Net-Name Virtual Pin/Via\n" + sRows;
}

CString NameOf(ITestPad* pPad) {
  CString sName;
  pPad->GetName(&sName);
  return sName;
}

CString NameOf(ITestPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  return sName;
}

// Returns the first part of that name, or null. Names can repeat in a layer, and the merge too
// looks only at the first one, so this is the part whose feet can have taken nails.
ITestPart* PartNamed(ITestLayer* pLayer, const char* pszName) {
  for (int i = 0; i < pLayer->GetTestPartCount(); ++i)
    if (NameOf(pLayer->GetTestPart(i)) == pszName) return pLayer->GetTestPart(i);
  return nullptr;
}

// A null part gives a null foot, so the result of PartNamed can be passed straight in.
ITestFoot* FootNamed(ITestPart* pPart, const char* pszName) {
  for (int i = 0; pPart != nullptr && i < pPart->GetFootCount(); ++i)
    if (NameOf(pPart->GetFoot(i)) == pszName) return pPart->GetFoot(i);
  return nullptr;
}

std::vector<int> NailNumbers(ITestLayer* pLayer) {
  std::vector<int> numbers;
  for (int i = 0; i < pLayer->GetTestPadCount(); ++i) numbers.push_back(pLayer->GetTestPad(i)->GetNo());
  return numbers;
}

TEST(TestListReader, NailRowsReadAsTheListWritesThem) {
  struct Row {
    const char* pszRow;
    // 0 stands for a nail field that is no number as a whole after the optional "$": "$A",
    // "$12abc" and "$99999999999", which does not fit an int, read as 0 without losing the row.
    int nNo;
    // Inch coordinates become units of 1/100000 inch, cut toward zero: 1.23456 gives 123456, 1.005
    // is stored slightly too small and gives 100499, and -0.000009 is -0.9 units and gives 0.
    LONG x;
    LONG y;
    // In these rows only "(T)" and "T" mean top; "(B)", "B", "Bottom" and even the lower-case
    // "top" go to the bottom layer.
    bool bTop;
    // 1 when the Virtual column holds "T", as in the third row. The column may be left out, as in
    // the first row, where PIN follows the net name directly.
    int nTP;
    // Comes from the field after PIN or VIA. A lone "." and a row that ends earlier both give an
    // empty name.
    const char* pszName;
  };
  const Row rows[] = {
      {"$17 1.23456 2 3 0 (T) #1 GND PIN U1.1", 17, 123456, 200000, true, 0, "U1.1"},
      {"17 1.005 -0.000009 3 0 T #1 GND VIA .", 17, 100499, 0, true, 0, ""},
      {"$A 0 0 3 0 (B) #1 GND T PIN U1.2", 0, 0, 0, false, 1, ""},
      {"$3 0 0 3 0 B #1 GND", 3, 0, 0, false, 0, ""},
      {"$4 0 0 3 0 Bottom #1 GND PIN", 4, 0, 0, false, 0, ""},
      {"$99999999999 0 0 3 0 top #1 GND", 0, 0, 0, false, 0, ""},
      {"$12abc 0 0 3 0 (T) #1 GND", 0, 0, 0, true, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pszRow);
    Side side;
    // The row has no line end, so the last line of a list must count without one.
    std::istringstream in(Nails(row.pszRow));
    side.Reader().ReadNails(in, "nails.asc");
    ITestLayer* pLayer = row.bTop ? side.top.Get() : side.bottom.Get();
    ASSERT_EQ(pLayer->GetTestPadCount(), 1);
    EXPECT_EQ((row.bTop ? side.bottom : side.top)->GetTestPadCount(), 0);
    ITestPad* pPad = pLayer->GetTestPad(0);
    POINT at{};
    pPad->GetCenter(&at);
    EXPECT_EQ(at.x, row.x);
    EXPECT_EQ(at.y, row.y);
    EXPECT_EQ(pPad->GetNo(), row.nNo);
    EXPECT_EQ(pPad->IsTP(), row.nTP);
    EXPECT_STREQ(NameOf(pPad), row.pszName);
  }
}

// Nets are matched by name without regard to case, not by the "#" field: rows #1 and #2 share a
// net, #3 with VCC gets another.
TEST(TestListReader, NailApertureNetsAndScale) {
  Side side;
  std::istringstream in(Nails("$1 1 -1 4 0 (T) #1 Gnd\n$2 2 2 5 0 (T) #2 GND\n$3 2 2 5 0 (T) #3 VCC\n"));
  side.Reader(CTestListReader::SCALE_MM).ReadNails(in, "nails.asc");
  ASSERT_EQ(side.top->GetTestPadCount(), 3);
  ITestPad* pFirst = side.top->GetTestPad(0);
  POINT at{};
  pFirst->GetCenter(&at);
  // One millimetre is 100000 / 25.4 = 3937.007 units, cut to 3937; the negative value is cut
  // toward zero as well, not down to -3938.
  EXPECT_EQ(at.x, 3937);
  EXPECT_EQ(at.y, -3937);
  EXPECT_EQ(pFirst->GetPadType(), 4);
  EXPECT_EQ(pFirst->GetNet(), side.top->GetTestPad(1)->GetNet()) << "Gnd and GND share a net";
  EXPECT_NE(pFirst->GetNet(), side.top->GetTestPad(2)->GetNet());
  // Types 4 and 5 get the same D-code, so the type does not choose the aperture.
  EXPECT_EQ(pFirst->GetDCode(), side.top->GetTestPad(2)->GetDCode());
  RECT box{};
  pFirst->GetRectByDCode(&box, side.top->GetDCodeManager());
  // The width is 2000 units, or 0.02 inch, although the list is in millimetres: the list scale
  // does not apply to it.
  EXPECT_EQ(box.right - box.left, 2000);
}

TEST(TestListReader, ListsWithoutHeadersOrWithBadRowsAddNothingAndSayWhy) {
  Side side;
  std::istringstream noHeader("$1 1 1 1 0 (T) #1 GND\n");
  EXPECT_FALSE(side.Reader().ReadNails(noHeader, "a.asc"));
  std::istringstream bad(Nails("$1 1 1 1\n\n$2 1 1 1 0 (T) #1\n$3 99999 1 1 0 (T) #1 GND\n$4 1 1 1 0 (T) #1 GND\n"));
  EXPECT_TRUE(side.Reader().ReadNails(bad, "b.asc"));
  EXPECT_EQ(NailNumbers(side.top.Get()), std::vector<int>{4});
  // A refused number is reported with its line; short rows are only counted and reported together
  // after the rows.
  EXPECT_EQ(side.output.lines, (std::vector<std::string>{"a.asc: no line begins with \"Nail\", list not read",
                                                         "b.asc:6: coordinate out of range, row skipped: 99999",
                                                         "b.asc: 2 rows with too few fields skipped"}));
}

// Every number field of the three lists is a number as a whole, or its row is refused with file,
// line and field: no placeholder puts a nail, a foot or a rotation at 0, and no leading digits
// stand for the field.
TEST(TestListReader, AFieldThatIsNoNumberRefusesItsRow) {
  // Each list, the column, and the list with the field in the row of line 3.
  struct Column {
    const char* pszColumn;
    // Chooses the expected reason: whole-number columns word it through IntegerReason(), the
    // others take sReason as it is.
    bool bInteger;
    std::function<std::string(const std::string&)> list;
  };
  // Each list has a good row after the one under test. It must still be read, which shows that a
  // refusal costs one row and not the list.
  const Column columns[] = {
      {"X", false,
       [](const std::string& s) { return Nails("$1 " + s + " 1 1 0 (T) #1 GND\n$2 1 1 1 0 (T) #1 GND\n"); }},
      {"Y", false,
       [](const std::string& s) { return Nails("$1 1 " + s + " 1 0 (T) #1 GND\n$2 1 1 1 0 (T) #1 GND\n"); }},
      {"Type", true,
       [](const std::string& s) { return Nails("$1 1 1 " + s + " 0 (T) #1 GND\n$2 1 1 1 0 (T) #1 GND\n"); }},
      {"Rot", false,
       [](const std::string& s) { return "Fixture parts\nPart X Y Rot\nU1 0 0 " + s + " 0 (T)\nU2 0 0 90.5 0 (T)\n"; }},
      {"Layer", true, [](const std::string& s) { return "Pin\nPart U2 (T)\n1 1 0 0 " + s + " GND\n2 2 0 0 1 GND\n"; }},
  };
  for (const Column& column : columns) {
    for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) {
      SCOPED_TRACE(std::string(column.pszColumn) + " " + field.sField.substr(0, 12));
      Side side;
      auto reader = side.Reader();
      std::istringstream in(column.list(field.sField));
      const std::string sColumn = column.pszColumn;
      if (sColumn == "Rot") {
        EXPECT_TRUE(reader.ReadPartAngles(in, "l.asc"));
        int nAngle = -1;
        EXPECT_FALSE(reader.FindPartAngle("U1", nAngle));
        EXPECT_TRUE(reader.FindPartAngle("U2", nAngle));
        EXPECT_EQ(nAngle, 90) << "the integer part of a rotation";
      } else if (sColumn == "Layer") {
        EXPECT_TRUE(reader.ReadPins(in, "l.asc"));
        ASSERT_EQ(side.top->GetTestPartCount(), 1);
        ASSERT_EQ(side.top->GetTestPart(0)->GetFootCount(), 1);
        EXPECT_STREQ(NameOf(side.top->GetTestPart(0)->GetFoot(0)), "2");
        // No angles were read here, so the reader also reports U2, after the part's rows. Dropping
        // that last line lets all columns share the comparison below.
        side.output.lines.pop_back();  // "Component no angle: U2"
      } else {
        EXPECT_TRUE(reader.ReadNails(in, "l.asc"));
        EXPECT_EQ(NailNumbers(side.top.Get()), std::vector<int>{2});
      }
      EXPECT_EQ(side.output.lines,
                std::vector<std::string>{"l.asc:3: " + sColumn + ": " +
                                         (column.bInteger ? field.IntegerReason() : field.sReason) + ", row skipped"});
    }
  }
  // An empty field leaves the row short.
  Side side;
  // Fields are split at blanks, so a missing Type shifts the later ones left and leaves seven
  // where eight are needed. The row counts as short; its 0 is not taken for the Type.
  std::istringstream in(Nails("$1 1 1 0 (T) #1 GND\n"));
  side.Reader().ReadNails(in, "l.asc");
  EXPECT_EQ(side.top->GetTestPadCount(), 0);
  EXPECT_EQ(side.output.lines, std::vector<std::string>{"l.asc: 1 rows with too few fields skipped"});
}

// Lines as any tool ends them: a lone CR ends a row, a NUL byte is dropped, and a line past the
// line bound refuses the list with its file and line, the rows before it too.
TEST(TestListReader, LineEndsNulBytesAndOverlongLines) {
  struct Case {
    std::string sList;
    std::vector<int> nails;
    std::vector<std::string> output;
  };
  const std::string sRow = "$1 1 1 1 0 (T) #1 GND";
  const Case cases[] = {
      {"Test Fixture Nails\rNail X Y\r" + sRow + "\r$2 2 2 1 0 (T) #1 GND\r", {1, 2}, {}},
      {Nails(std::string("$1 1 1 1 0 (T) #1 G\0ND\n", 23)), {1}, {}},
      {Nails(sRow + "\n" + std::string(2 << 20, 'x') + "\n$2 2 2 1 0 (T) #1 GND\n"),
       {},
       {"n.asc:4: Line of 1048576 bytes or more, reading stopped"}},
  };
  for (const Case& c : cases) {
    Side side;
    std::istringstream in(c.sList);
    side.Reader().ReadNails(in, "n.asc");
    EXPECT_EQ(NailNumbers(side.top.Get()), c.nails);
    EXPECT_EQ(side.output.lines, c.output);
  }
}

TEST(TestListReader, PinsBecomePartsWithFeetOnTheirSides) {
  Side side;
  std::istringstream parts("Part X Y Rot\nU1 0 0 90.0 0 (T)\nU1 0 0 270 0 (T)\nshort row\n");
  // Lines before the header and rows before the first part line open nothing: "Part pins" makes no
  // part, and "1 9 0 0 1 GND" makes neither a foot nor a message.
  std::istringstream pins(
      "Part pins\nPin Name X Y Layer Net Nails\n1 9 0 0 1 GND\nPart U1 (T)\n1 1 1 1 0 GND\n2 2 1 2 1 X\n"
      "3 3 1 3 2 Y\nshort\nPart\nPart   Q7   (B)\n1 1 2 2 1 GND\n2 2 2 3 2 gnd\n");
  auto reader = side.Reader();
  // Angles come first: ReadPins looks its parts up in the angles this reader already holds and
  // reports "Component no angle" for a name without one.
  reader.ReadPartAngles(parts, "parts.asc");
  EXPECT_TRUE(reader.ReadPins(pins, "pins.asc"));
  ASSERT_EQ(side.top->GetTestPartCount(), 2);
  ITestPart* pU1 = side.top->GetTestPart(0);
  EXPECT_STREQ(NameOf(pU1), "U1");
  EXPECT_EQ(pU1->GetAngle(), 270) << "a later row of a name wins";
  ASSERT_EQ(pU1->GetFootCount(), 3);
  // On the top part U1, feet with layer 0 or 1 are on the part's own side and layer 2 is the other
  // side. On the bottom part Q7 it is the reverse: 1 is the other side and 2 its own.
  EXPECT_FALSE(pU1->GetFoot(0)->IsOtherSide());
  EXPECT_FALSE(pU1->GetFoot(1)->IsOtherSide());
  EXPECT_TRUE(pU1->GetFoot(2)->IsOtherSide());
  RECT box{};
  pU1->GetFoot(0)->GetRectByDCode(&box, side.top->GetDCodeManager());
  EXPECT_EQ(box.right - box.left, 1000);
  EXPECT_STREQ(NameOf(side.top->GetTestPart(1)), "") << "a bare part line opens a top part without a name";
  ASSERT_EQ(side.bottom->GetTestPartCount(), 1);
  ITestPart* pQ7 = side.bottom->GetTestPart(0);
  EXPECT_STREQ(NameOf(pQ7), "Q7");
  EXPECT_TRUE(pQ7->GetFoot(0)->IsOtherSide());
  EXPECT_FALSE(pQ7->GetFoot(1)->IsOtherSide());
  EXPECT_EQ(pQ7->GetFoot(0)->GetNet(), pQ7->GetFoot(1)->GetNet());
  EXPECT_EQ(side.output.lines, (std::vector<std::string>{"parts.asc: 1 rows with too few fields skipped",
                                                         "Component no angle: ", "Component no angle: Q7",
                                                         "pins.asc: 1 rows with too few fields skipped"}));
}

TEST(TestFootNumbering, FootlessPartsGoAndFeetAreNumberedByName) {
  Side side;
  auto addPart = [&](const char* pszName, std::vector<const char*> feet) {
    ITestPart* pPart = side.top->CreateTestPart();
    pPart->SetNameAndAngle(pszName, 0);
    for (const char* pszFoot : feet) pPart->CreateFoot()->SetName(pszFoot);
  };
  // A number as a name becomes the foot number. The unnamed foot gets the count of named feet plus
  // one, 3 + 1 = 4, and so repeats the 4 of the first foot: foot numbers need not be unique.
  addPart("U1", {"4", "", "2", "1"});
  addPart("EMPTY", {});
  // Names that are no numbers make the part count its feet in order. Q1 has two such names but is
  // reported and counted once.
  addPart("Q1", {"foo", "bar", ""});
  // Taking out EMPTY moves Q1 from index 2 to index 1, which the loops below rely on.
  EXPECT_EQ(RemoveFootlessTestParts(side.top.Get(), &side.output), 1);
  ASSERT_EQ(side.top->GetTestPartCount(), 2);
  EXPECT_EQ(RenumberTestFeetByPinNames(side.top.Get(), &side.output), 1);
  std::vector<int> u1;
  std::vector<int> q1;
  for (int i = 0; i < 4; ++i) u1.push_back(side.top->GetTestPart(0)->GetFoot(i)->GetFootNo());
  for (int i = 0; i < 3; ++i) q1.push_back(side.top->GetTestPart(1)->GetFoot(i)->GetFootNo());
  EXPECT_EQ(u1, (std::vector<int>{4, 4, 2, 1})) << "the unnamed foot comes after the three named";
  EXPECT_EQ(q1, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(side.output.lines, (std::vector<std::string>{"Component no pin: EMPTY", "Part pin no. err:Q1"}));
}

TEST(NailMerge, NailsGoToTheFirstPartOfTheirNameOnTheRightSide) {
  Side side;
  // Looks for the part by name and creates it only when there is none, so feet of one part name
  // collect in one part. The second U1 below is therefore built by hand.
  auto addFoot = [](ITestLayer* pLayer, const char* pszPart, const char* pszPin, BOOL bOther) {
    ITestPart* pPart = PartNamed(pLayer, pszPart);
    if (pPart == nullptr) {
      pPart = pLayer->CreateTestPart();
      pPart->SetNameAndAngle(pszPart, 0);
    }
    ITestFoot* pFoot = pPart->CreateFoot();
    pFoot->SetName(pszPin);
    pFoot->SetOtherSide(bOther);
  };
  addFoot(side.top.Get(), "U1", "1", FALSE);
  addFoot(side.top.Get(), "U1", "3", TRUE);
  addFoot(side.top.Get(), "A.B", "2", FALSE);
  ITestPart* pSecond = side.top->CreateTestPart();
  pSecond->SetNameAndAngle("U1", 0);
  pSecond->CreateFoot()->SetName("9");
  // The type is the number plus 100, so the checks can tell whether number and type each reached
  // the foot.
  auto addNail = [](ITestLayer* pLayer, int nNo, const char* pszName) {
    ITestPad* pPad = pLayer->CreateTestPad();
    pPad->SetNo(nNo);
    pPad->SetPadType(nNo + 100);
    pPad->SetName(pszName);
  };
  addNail(side.top.Get(), 1, "U1.1");
  addNail(side.top.Get(), 2, "U1.3");   // on the top part's far side: only the bottom layer's U1 could take it
  addNail(side.top.Get(), 3, "U1.9");   // only the first U1 is searched
  addNail(side.top.Get(), 4, "A.B.2");  // split at the last point
  addNail(side.top.Get(), 5, "U1");
  addNail(side.bottom.Get(), 6, "U1.3");
  // The first argument is the layer whose nails are merged, the second the layer opposite. A nail
  // fits an own-side foot of a part on its layer, or an other-side foot of a part on the opposite
  // layer. Nails 1 and 4 find one.
  EXPECT_EQ(MergeNailsIntoFeet(side.top.Get(), side.bottom.Get()), 2);
  // Nail 6 lies on the bottom and matches pin 3 of the top U1, whose foot is on the other side.
  EXPECT_EQ(MergeNailsIntoFeet(side.bottom.Get(), side.top.Get()), 1);
  // Merged nails leave their layer; the rest stay free in their old order. Nail 5 has no point in
  // its name and so no pin to look for.
  EXPECT_EQ(NailNumbers(side.top.Get()), (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(side.bottom->GetTestPadCount(), 0);
  ITestPart* pU1 = PartNamed(side.top.Get(), "U1");
  EXPECT_EQ(FootNamed(pU1, "1")->GetNo(), 1);
  EXPECT_EQ(FootNamed(pU1, "1")->GetPadType(), 101);
  EXPECT_EQ(FootNamed(pU1, "3")->GetNo(), 6);
  EXPECT_EQ(FootNamed(PartNamed(side.top.Get(), "A.B"), "2")->GetNo(), 4);
}

// Runs the whole command against a host that is new for each test. Prompts are scripted before the
// call that shows them, since that call needs their answers to go on.
class InputTestCommandTest : public ::testing::Test {
protected:
  void SetUp() override { Prompts().Reset(); }
  void TearDown() override { Prompts().CheckAllUsed(); }

  CFunction_InputTest& Command() { return *dynamic_cast<CFunction_InputTest*>(m_module.Get()); }
  // Sets every option, so a second call in a test leaves nothing of the first. The paths are set
  // whether or not the files exist, which the test of unread lists uses. nUnit is 0 for inch and 1
  // for mm.
  void Choose(const fs::path& folder, int nUnit, int bNails = 1, int bParts = 1) {
    Command().m_sNailsPath = (folder / "nails.asc").c_str();
    Command().m_sPartsPath = (folder / "parts.asc").c_str();
    Command().m_sPinsPath = (folder / "pins.asc").c_str();
    Command().m_bReadNails = bNails;
    Command().m_bReadParts = bParts;
    Command().m_nUnit = nUnit;
  }
  ITestLayer* Layer(const char* pszName) { return dynamic_cast<ITestLayer*>(m_host.LayerNamed(pszName)); }

  CQvRef<IFunctionModule> m_module{CreateIctFunctionModule("InputTest", 1)};
  CImportHost m_host;
};

TEST_F(InputTestCommandTest, OneBoardInInchBecomesTwoTestLayers) {
  ASSERT_NE(dynamic_cast<CFunction_InputTest*>(m_module.Get()), nullptr);
  Choose(kLists / "inch", 0);
  Prompts().ExpectMessage(IDOK);  // "Some component no pin!"
  EXPECT_TRUE(Command().RunImport(&m_host));
  EXPECT_EQ(Prompts().GetShown().back().sText, "Some component no pin!");
  EXPECT_TRUE(m_host.view.m_bModified);
  EXPECT_EQ(m_host.output.lines.front(), "Input Test...");
  EXPECT_EQ(m_host.output.lines.back(), "Done");
  EXPECT_NE(std::find(m_host.output.lines.begin(), m_host.output.lines.end(), "Component no pin: TP9"),
            m_host.output.lines.end());
  ITestLayer* pTop = Layer("Top_Test");
  ITestLayer* pBottom = Layer("Bot_Test");
  ASSERT_NE(pTop, nullptr);
  ASSERT_NE(pBottom, nullptr);
  EXPECT_NE(pTop->GetLinkedObject(), nullptr);
  EXPECT_EQ(pTop->GetLinkedObject(), pBottom->GetLinkedObject());
  EXPECT_EQ(pTop->GetLineColor(), pTop->GetPadColor());
  // The virtual nail stays on the top; the via and the nail of a pin on its own side stay below.
  EXPECT_EQ(NailNumbers(pTop), std::vector<int>{6});
  EXPECT_EQ(NailNumbers(pBottom), (std::vector<int>{5, 8}));
  ITestPart* pU1 = PartNamed(pTop, "U1");
  ASSERT_NE(pU1, nullptr);
  EXPECT_EQ(pU1->GetAngle(), 90);
  // Foot name, then its foot number and the number of the merged nail. -1 is a foot that no nail
  // reached.
  const std::map<std::string, std::pair<int, int>> feet = {{"1", {1, 1}}, {"4", {4, 2}}, {"2", {2, -1}}, {"5", {5, 7}}};
  for (const auto& [sName, expected] : feet) {
    ITestFoot* pFoot = FootNamed(pU1, sName.c_str());
    ASSERT_NE(pFoot, nullptr) << sName;
    EXPECT_EQ(pFoot->GetFootNo(), expected.first) << sName;
    EXPECT_EQ(pFoot->GetNo(), expected.second) << sName;
  }
  EXPECT_EQ(FootNamed(PartNamed(pBottom, "C5"), "1")->GetNo(), 4);
  EXPECT_EQ(FootNamed(PartNamed(pTop, "R1"), "2")->GetNo(), 3);
  EXPECT_EQ(PartNamed(pTop, "TP9"), nullptr);
  INetName* pNets = pTop->GetLinkedObject();
  EXPECT_STREQ(pNets->GetName(FootNamed(PartNamed(pBottom, "C5"), "1")->GetNet()), "GND");

  // A second import adds a second pair.
  Prompts().ExpectMessage(IDOK);
  EXPECT_TRUE(Command().RunImport(&m_host));
  EXPECT_EQ(m_host.Layers()->GetLayerCount(), 4);
}

TEST_F(InputTestCommandTest, MillimetreNailsOnlyAddOnlyTheSidesWithNails) {
  Choose(kLists / "mm", 1, 1, 0);
  EXPECT_TRUE(Command().RunImport(&m_host));
  ITestLayer* pTop = Layer("Top_Test");
  ASSERT_NE(pTop, nullptr);
  EXPECT_EQ(NailNumbers(pTop), (std::vector<int>{1, 2}));
  POINT at{};
  pTop->GetTestPad(1)->GetCenter(&at);
  EXPECT_EQ(at.x, 3937);
  EXPECT_EQ(at.y, -9999) << "-2.54 mm is -9999.99... units, truncated";
  ASSERT_NE(Layer("Bot_Test"), nullptr);
  EXPECT_EQ(Layer("Bot_Test")->GetTestPartCount(), 0);

  CImportHost parts;
  Choose(kLists / "mm", 1, 0, 1);
  EXPECT_TRUE(Command().RunImport(&parts));
  EXPECT_EQ(dynamic_cast<ITestLayer*>(parts.LayerNamed("Top_Test"))->GetTestPadCount(), 0);
  EXPECT_EQ(dynamic_cast<ITestLayer*>(parts.LayerNamed("Bot_Test"))->GetTestPartCount(), 1);
  EXPECT_EQ(parts.output.lines.back(), "Done");
}

TEST_F(InputTestCommandTest, AnUnreadListIsNamedAndTheRunDoesNotEndDone) {
  const fs::path folder = fs::temp_directory_path() / ("testimport-unread-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // Only the nails list is copied, so the parts and pins paths name files that do not exist.
  // Overwriting allows for a folder left behind under the same name.
  fs::copy_file(kLists / "inch" / "nails.asc", folder / "nails.asc", fs::copy_options::overwrite_existing);
  Choose(folder, 0);
  CString sBox;
  Prompts().ExpectMessage([&sBox](const vx::MessagePrompt& p) {
    sBox = p.sText;
    return IDOK;
  });
  EXPECT_FALSE(Command().RunImport(&m_host));
  const std::string sParts = (folder / "parts.asc").string();
  const std::string sPins = (folder / "pins.asc").string();
  EXPECT_STREQ(sBox, ("These test files could not be read:\n" + sParts + "\n" + sPins).c_str());
  EXPECT_NE(std::find(m_host.output.lines.begin(), m_host.output.lines.end(), "Fail to open file! " + sPins),
            m_host.output.lines.end());
  EXPECT_EQ(m_host.output.lines.back(), "Failure!");
  ASSERT_NE(Layer("Top_Test"), nullptr) << "what was read stays";
  // With no feet to merge into, the top nails all stay free. In the inch test above the same list
  // leaves only nail 6 there.
  EXPECT_EQ(Layer("Top_Test")->GetTestPadCount(), 4);
  EXPECT_TRUE(m_host.view.m_bModified);

  // Nothing ticked: nothing added, "Failure!".
  CImportHost empty;
  // Needs no scripted prompt: with nothing to read no box is shown.
  Choose(folder, 0, 0, 0);
  EXPECT_FALSE(Command().RunImport(&empty));
  EXPECT_EQ(empty.Layers()->GetLayerCount(), 0);
  EXPECT_EQ(empty.output.lines, (std::vector<std::string>{"Input Test...", "Failure!"}));
  fs::remove_all(folder);
}

// The lists are applied one by one: a nails list its reader refuses adds no nail, the parts and
// pins lists are still applied, and the run closes naming both and does not end "Done".
TEST_F(InputTestCommandTest, ARefusedListAddsNothingAndTheRunNamesTheAppliedAndTheRefused) {
  const fs::path folder = fs::temp_directory_path() / ("testimport-refused-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const char* pszList : {"parts.asc", "pins.asc"})
    fs::copy_file(kLists / "inch" / pszList, folder / pszList, fs::copy_options::overwrite_existing);
  const std::string sNails = (folder / "nails.asc").string();
  const std::string sParts = (folder / "parts.asc").string();
  const std::string sPins = (folder / "pins.asc").string();
  const struct {
    std::string sList;
    std::string sWhy;
  } cases[] = {
      {"$1 1 1 1 0 (T) #1 GND\n", sNails + ": no line begins with \"Nail\", list not read"},
      {Nails("$1 1 1 1 0 (T) #1 GND\n" + std::string(2 << 20, 'x') + "\n"),
       sNails + ":4: Line of 1048576 bytes or more, reading stopped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sWhy);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // import opens it. Opening it also empties the file of the case before.
    std::ofstream(folder / "nails.asc", std::ios::binary) << c.sList;
    CImportHost host;
    Choose(folder, 0);
    CString sBox;
    // Two boxes in this order: the applied lists first report the part without pins, then the
    // refused list is named.
    Prompts().ExpectMessage(IDOK);  // "Some component no pin!"
    Prompts().ExpectMessage([&sBox](const vx::MessagePrompt& p) {
      sBox = p.sText;
      return IDOK;
    });
    EXPECT_FALSE(Command().RunImport(&host));
    const std::vector<std::string>& lines = host.output.lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.sWhy), lines.end());
    // Keeps size() - 3 below from wrapping round, as the size is unsigned.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Applied: " + sParts + ", " + sPins);
    EXPECT_EQ(lines[lines.size() - 2], "Refused: " + sNails);
    EXPECT_EQ(lines.back(), "Failure!");
    EXPECT_STREQ(sBox, ("These test files could not be read:\n" + sNails).c_str());
    ITestLayer* pTop = dynamic_cast<ITestLayer*>(host.LayerNamed("Top_Test"));
    ASSERT_NE(pTop, nullptr) << "the applied lists stay";
    // Also holds for the list with a good row before its long line: a refused list leaves none of
    // its rows.
    EXPECT_EQ(pTop->GetTestPadCount(), 0);
    EXPECT_NE(PartNamed(pTop, "U1"), nullptr);
    EXPECT_TRUE(host.view.m_bModified);
  }
  fs::remove_all(folder);
}

TEST_F(InputTestCommandTest, DialogEnablesBrowsesAndRefusesMissingPaths) {
  // Starts with parts ticked and nails not, so the dialog must open with one group enabled and the
  // other disabled.
  Command().m_bReadParts = 1;
  const std::string sNails = (kLists / "inch" / "nails.asc").string();
  bool bPartsOffWithoutTick = false, bNailsOnAfterTick = false, bOpenWithoutPaths = false;
  CString sParts, sPins, sFilter;
  Prompts().ExpectDialog(IDD_INPUT_TEST, DriveDialog([&](CDialogDriver& d) {
                           bPartsOffWithoutTick = !d.Item(IDC_INPUT_NAILS_PATH)->IsWindowEnabled() &&
                                                  d.Item(IDC_INPUT_PINS_BROWSE)->IsWindowEnabled();
                           d.Check(IDC_INPUT_READ_NAILS);
                           bNailsOnAfterTick = d.Item(IDC_INPUT_NAILS_BROWSE)->IsWindowEnabled() != 0;
                           d.Press(IDOK);
                           bOpenWithoutPaths = !d.Ended();
                           // Only the nails file is picked; the parts and pins paths must then
                           // follow from its folder.
                           d.Press(IDC_INPUT_NAILS_BROWSE);
                           sParts = d.Text(IDC_INPUT_PARTS_PATH);
                           sPins = d.Text(IDC_INPUT_PINS_PATH);
                           // Ticked to see the choice reach m_nUnit. The lists are the inch ones,
                           // and their numbers are simply read as millimetres.
                           d.Check(IDC_INPUT_MM);
                           d.Press(IDOK);
                         }));
  Prompts().ExpectFileDialog([&](const vx::FilePrompt& p) {
    sFilter = p.sFilter;
    return vx::FileAnswer{TRUE, {CString(sNails.c_str())}};
  });
  Prompts().ExpectMessage(IDOK);
  // Opens the dialog and, after OK, runs the import in the same call, so the prompts of both are
  // scripted before it.
  Command().OnThreadCommand(&m_host);
  EXPECT_TRUE(bPartsOffWithoutTick);
  EXPECT_TRUE(bNailsOnAfterTick);
  EXPECT_TRUE(bOpenWithoutPaths);
  EXPECT_STREQ(sFilter, "Test Files(*.asc)|*.asc|All files (*.*)|*.*||");
  EXPECT_STREQ(sParts, (kLists / "inch" / "parts.asc").c_str());
  EXPECT_STREQ(sPins, (kLists / "inch" / "pins.asc").c_str());
  EXPECT_EQ(Command().m_nUnit, 1);
  EXPECT_EQ(Command().m_bReadNails, 1);
  EXPECT_STREQ(Command().m_sNailsPath, sNails.c_str());
  EXPECT_EQ(m_host.output.lines.back(), "Done");

  // Cancel changes nothing, and the dialog opens with the kept settings.
  m_host.output.lines = {"kept"};
  CString sShownNails;
  Prompts().ExpectDialog(IDD_INPUT_TEST, DriveDialog([&](CDialogDriver& d) {
                           sShownNails = d.Text(IDC_INPUT_NAILS_PATH);
                           d.Press(IDCANCEL);
                         }));
  Command().OnThreadCommand(&m_host);
  EXPECT_STREQ(sShownNails, sNails.c_str());
  EXPECT_EQ(m_host.output.lines, std::vector<std::string>{"kept"});
}

}  // namespace
