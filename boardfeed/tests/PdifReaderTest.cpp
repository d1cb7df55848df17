// The PDIF reader against the recording sink: a hand-written board that uses every drawing
// item, padstack layer form, instance and connection form, checked against its reviewed call
// log; then units, layer types, placement rules, format errors, stops and damaged values.
#include "pdif/PdifReader.h"

#include "ReadBudget.h"
#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/CadReaders.h"

#include <datainput/InputBudget.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

fs::path PdifDataPath(const char* pszName) {
  return fs::path(BOARDFEED_TEST_DATA_DIR) / "pdif" / pszName;
}

struct PdifImport : bftest::CReaderRun {
  explicit PdifImport(const std::string& sContent, int nCancelAtPoll = 0)
      : CReaderRun(sContent, "board.pdf", ImportPcadPdif, nCancelAtPoll) {}
  /// The log without the progress position and with the temporary path cut to its name.
  std::string Calls() const {
    std::string sCalls;
    for (const std::string& sLine : sink.Lines()) {
      if (sLine.rfind("SetProgressPos", 0) == 0) continue;
      std::string sOut = sLine;
      const size_t nPath = sOut.find(sPath);
      if (nPath != std::string::npos) sOut.replace(nPath, sPath.size(), "<path>");
      sCalls += sOut + "\n";
    }
    return sCalls;
  }
};

TEST(PdifReader, BoardGivesItsReviewedCallLog) {
  const PdifImport run(bftest::ReadFileBytes(PdifDataPath("board.pdf")));
  EXPECT_TRUE(run.bResult);
  const std::string sExpected = bftest::ReadFileBytes(PdifDataPath("board.log"));
  if (sExpected != run.Calls())
    std::ofstream(fs::temp_directory_path() / "pdif-board.log", std::ios::binary) << run.Calls();
  EXPECT_EQ(sExpected, run.Calls());
}

std::string Wrap(const std::string& sEnvironment, const std::string& sDetail) {
  return "{component x {environment " + sEnvironment + "} {detail " + sDetail + "}}\n";
}

std::vector<std::string> Of(const PdifImport& run, std::initializer_list<const char*> prefixes) {
  return bftest::LinesStartingWith(run.sink.Lines(), prefixes);
}

TEST(PdifReader, UnitsScaleLengths) {
  struct Case {
    const char* pszUnit;
    const char* pszLine;
  };
  const Case cases[] = {
      {"", "AddLine (0,0) (100,0) w100 L0 n-1"},
      {"{dbunit mil}", "AddLine (0,0) (100,0) w100 L0 n-1"},
      {"{dbunit centimil}", "AddLine (0,0) (100,0) w100 L0 n-1"},
      {"{dbunit mm}", "AddLine (0,0) (3937,0) w100 L0 n-1"},
      {"{dbunit inch}", "AddLine (0,0) (100000,0) w100 L0 n-1"},
      {"{dbunit mm} {dbunit furlong} {dbunit furlong}", "AddLine (0,0) (3937,0) w100 L0 n-1"},
  };
  for (const Case& c : cases) {
    const PdifImport run(Wrap(c.pszUnit, "{annotate {ly x} {l 0 0 1 0}}"));
    EXPECT_EQ(Of(run, {"AddLine"}), Lines{c.pszLine}) << c.pszUnit;
  }
  const PdifImport run(Wrap("{dbunit furlong} {dbunit furlong} {dbunit parsec}", "{annotate {ly x} {l 0 0 1 0}}"));
  EXPECT_EQ(run.sink.Messages(),
            bftest::NoBoard({"Error: Unknown unit: furlong", "Error: Unknown unit: parsec"}, "board.pdf", "PDIF"));
}

TEST(PdifReader, PlacedFilledRectanglesAndTextsFollowTheInstance) {
  const std::string sDetail =
      "{subcomp {comp_def d {pic {ly slkscr} {fr 0 0 2 2} {tr 10} {t a 0 0}}}"
      " {i d u1 {atr {in {pl 0 0} {ro 1} {ps b}}}} {i d u2 {atr {in {pl 0 0} {ro 3} {ps t}}}}}";
  const PdifImport run(Wrap("", sDetail));
  EXPECT_EQ(
      Of(run, {"AddPadRect", "AddText"}),
      (Lines{"AddPadRect (-100,-100) 200x200 a90 L5 n-1 -> pad#1", "AddText \"a\" (0,0) h5000 w500 a280 m1 j0,0 L5",
             "AddPadRect (100,-100) 200x200 a90 L6 n-1 -> pad#2", "AddText \"a\" (0,0) h5000 w500 a280 m0 j0,0 L6"}));
  EXPECT_EQ(Of(run, {"SetLayer L5", "SetLayer L6"}),
            (Lines{"SetLayer L5 \"slkbot\" t8 drill0 span0-0", "SetLayer L6 \"slkscr\" t7 drill0 span0-0"}));
}

TEST(PdifReader, PadDefLinesKeepBlanksAndLongLinesAreRefused) {
  const std::string sDetail = "{pad_stack {pad 5 \"my pad 1\"}\n{PAD_DEF my pad 1\n{pic {ly comp} {wd 0} {c 0 0 10}}}}";
  const PdifImport named(Wrap("", sDetail) + "{component y {detail {net_def {n a {dg {ly comp} {v 0 0 5}}}}}}\n");
  EXPECT_EQ(Of(named, {"AddPadCircle"}), Lines{"AddPadCircle (0,0) d2000 L0 n0 -> pad#1"});

  // The quotes make the line two characters longer than the lexer can hold.
  const std::string sLong = "{PAD_DEF " + std::string(CListLexer::kBufferSize - 11, 'a') + "\n";
  const PdifImport refused("{component x {detail {pad_stack\n" + sLong + "}}}\n");
  EXPECT_FALSE(refused.bResult);
  EXPECT_EQ(Of(refused, {"ReportMessage board.pdf:2: Error: Line too long"}).size(), 1U);
}

TEST(PdifReader, FailuresAndStopsAnswerFalseAndKeepWhatWasSent) {
  const std::string sNets = "{component x {detail {net_def {n a} {n b}";
  const PdifImport broken(sNets + "\n");
  EXPECT_FALSE(broken.bResult);
  EXPECT_EQ(Of(broken, {"SetNetName", "SetNetCount"}),
            (Lines{"SetNetName 0 \"a\"", "SetNetName 1 \"b\"", "SetNetCount 2"}));
  // The file ends inside its lists: the message names the last line.
  EXPECT_EQ(Of(broken, {"ReportMessage board.pdf:1: Error: File format error."}).size(), 1U);
  EXPECT_EQ(Of(broken, {"SetLayer"}).size(), 5U);  // the closing steps still run

  const PdifImport stray(Wrap("", "") + "}\n");
  EXPECT_FALSE(stray.bResult);

  const PdifImport stopped(sNets + "}}}\n{component y}\n", 2);
  EXPECT_FALSE(stopped.bResult);
  EXPECT_EQ(Of(stopped, {"SetLayer", "AddPart"}).size(), 0U);
  EXPECT_EQ(Of(stopped, {"ReportMessage Error: User to stop"}).size(), 1U);

  CRecordingSink sink;
  vx::test::Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(ImportPcadPdif("/nonexistent/x.pdf", &sink));
  EXPECT_TRUE(sink.Lines().empty());
}

// A net's name reaches the sink as the file spells it, bare or quoted; the pins of an instance
// find their nets whatever the letter case, and a name defined twice names two nets.
TEST(PdifReader, NetNamesReachTheSinkAsSpelled) {
  const PdifImport run(
      Wrap("",
           "{net_def {n GND} {n Vcc {dg}} {n \"Clk Out\"} {n gnd} {n}}\n"
           "{subcomp {comp_def c {pin_def {p 1 {pt 0} {ploc 0 0}} {p 2 {pt 0} {ploc 9 0}}}"
           " {pic {ly comp} {fr -1 -1 1 1} {fr 8 -1 10 1}}}\n{i c R1 {atr {in {pl 0 0}}} {cn 1 VCC 2 \"CLK OUT\"}}}"));
  EXPECT_EQ(Of(run, {"SetNetName", "SetNetCount"}),
            (Lines{"SetNetName 0 \"GND\"", "SetNetName 1 \"Vcc\"", "SetNetName 2 \"Clk Out\"", "SetNetName 3 \"gnd\"",
                   "SetNetName 4 \"\"", "SetNetCount 5"}));
  const Lines pads = Of(run, {"AddPad"});
  ASSERT_EQ(pads.size(), 2U);
  EXPECT_NE(pads[0].find(" n1 "), std::string::npos) << pads[0];
  EXPECT_NE(pads[1].find(" n2 "), std::string::npos) << pads[1];
}

TEST(PdifReader, ValuesBeyondTheBoardRangeAreRefusedWithTheirLine) {
  const std::string sDetail =
      "{annotate {ly x}\n{l 0 0 1e30 0}\n{c 0 0 nan}\n{tr 1e300}}"
      " {pad_stack {pad -1 a} {pad 99999999999 b}}"
      " {subcomp {comp_def d {pin_def {p 1 {pt -2} {ploc 0 0}}}} {i d u1 {atr {in {ro 99999999999}}}}}";
  const PdifImport run(Wrap("{dbunit inch}", sDetail));
  // Every record refused, the file gave nothing: it is refused in one line quoting the refusal of
  // the instance, not the first value.
  EXPECT_FALSE(run.bResult);
  EXPECT_EQ(Of(run, {"AddLine", "AddArc", "AddPadCircle"}).size(), 0U);
  EXPECT_EQ(Of(run, {"ReportMessage"}), Lines{"ReportMessage Error: board.pdf holds no PDIF design; the first remark: "
                                              "board.pdf:4: Error: Component be ignored: u1"});
}

// An instance whose place or rotation is no number stays off the board with its pins, named with
// its line; the others come in.
TEST(PdifReader, InstancesWithoutANumberAreRefused) {
  const std::string sDetail =
      "{subcomp {comp_def d {pic {ly slkscr} {fr 0 0 2 2}}}\n"
      " {i d u1 {atr {in {pl 1 1} {ro 1}}}}\n {i d u2 {atr {in {pl 1x 1}}}}\n {i d u3 {atr {in {ro 1.5}}}}\n"
      " {i d u4 {atr {in {pl nan 1} {ro N/A}}}}}";
  const PdifImport run(Wrap("", sDetail));
  EXPECT_TRUE(run.bResult);
  // u1's drawing alone, turned by its quarter.
  EXPECT_EQ(Of(run, {"AddPadRect"}), Lines{"AddPadRect (0,200) 200x200 a90 L5 n-1 -> pad#1"});
  EXPECT_EQ(Of(run, {"ReportMessage board.pdf:"}),
            (Lines{"ReportMessage board.pdf:3: Warning: Value out of range: 1x",
                   "ReportMessage board.pdf:3: Error: Component be ignored: u2",
                   "ReportMessage board.pdf:4: Warning: Value out of range: 1.5",
                   "ReportMessage board.pdf:4: Error: Component be ignored: u3",
                   "ReportMessage board.pdf:5: Warning: Value out of range: nan",
                   "ReportMessage board.pdf:5: Warning: Value out of range: n/a",
                   "ReportMessage board.pdf:5: Error: Component be ignored: u4"}));
}

// A few KB that place one definition of twenty pins forty times. Each placement is charged to
// the read budget as its instance is read (the part, twenty pins with their pads and the outline
// line), so a budget that falls short is refused at the instance that spends it, before any part
// is built, with no word of a format error; the definition's package shape with its line is
// charged after the walk at its first instance; a budget of what the board takes reads it whole.
TEST(PdifReader, PlacementsAreChargedAsTheirInstancesAreRead) {
  constexpr int kPins = 20;
  constexpr int kPlaced = 40;
  constexpr size_t kCost = kRecordItems + kPins * (kRecordItems + 1) + 1;
  std::string sText =
      "{COMPONENT amp\n {DETAIL\n  {PAD_STACK {PAD 1 P} {PAD_DEF P {PIC {Ly comp} {C 0 0 10}}}}\n  {SUBCOMP\n"
      "   {COMP_DEF BIG {PIC {Ly slkscr} {L 0 0 100 0}} {PIN_DEF\n";
  for (int i = 0; i < kPins; ++i)
    sText += "    {P " + std::to_string(i + 1) + " {Pt 1} {Ploc " + std::to_string(i * 10) + " 0}}\n";
  sText += "   }}\n";
  for (int i = 0; i < kPlaced; ++i)
    sText += "   {I BIG U" + std::to_string(i) + " {Atr {In {Pl " + std::to_string(i * 1000) + " 0}}}}\n";
  sText += "  }\n }\n}\n";
  const bftest::CTempFile file(sText, "amp.pdf");
  constexpr int kFirstInstance = 7 + kPins;
  bftest::ExpectBudgetRead(bftest::WithBudget<CPdifReader>(&CPdifReader::Import), {file.Path(), "amp.pdf", kPlaced},
                           {{0, kFirstInstance},
                            {5 * kCost, kFirstInstance + 5},
                            {kPlaced * kCost - 1, kFirstInstance + kPlaced - 1},
                            {kPlaced * kCost + 1, kFirstInstance},
                            {kPlaced * kCost + 2, 0}});
}

// One part of a thousand pins placed a thousand times: each placement builds its part, a
// thousand pins with four pads and a drill hole each, 9,004 items, charged as its instance is
// read. The 889th instance spends the budget: the file is refused there with one message,
// nothing is built and no later part is named.
TEST(PdifReader, AThousandPlacementsAreRefusedAtTheInstanceThatSpendsTheBudget) {
  const std::string sPath = bftest::FindingPath("round7/pdif/part-1000-pins-1000-times.pdf");
  bftest::CCountingMessages sink;
  CPdifReader reader;
  EXPECT_FALSE(reader.Import(CString(sPath), &sink));
  const int nLine = bftest::LineHolding(sPath, "{I BIG BIG U888 ");
  bftest::ExpectRefusedUnbuilt(sink, "part-1000-pins-1000-times.pdf:" + std::to_string(nLine));
}

// R1's place or rotation written without its numbers (its instance runs from line 83 to 86): R1
// stays off the board, named with its file, line and name; the board's other parts come in as
// with the whole place.
TEST(PdifReader, APlaceOrRotationWithoutItsNumbersRefusesThePart) {
  const PdifImport base(bftest::ReadFileBytes(bftest::FindingPath("round7/pdif/place-base.pdf")));
  Lines baseParts = bftest::PartNames(Of(base, {"AddPart "}));
  ASSERT_EQ(std::erase(baseParts, "AddPart \"r1\""), 1U);
  const struct {
    const char* pszFile;
    const char* pszField;
  } kCases[] = {{"place-pl-none.pdf", "pl"}, {"place-pl-one.pdf", "pl"}, {"place-ro-none.pdf", "ro"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszFile);
    const PdifImport run(bftest::ReadFileBytes(bftest::FindingPath(std::string("round7/pdif/") + c.pszFile)));
    EXPECT_TRUE(run.bResult);
    // The refusal of r1 comes in line order, before that of the unplaced u2 at line 94.
    Lines expected = Of(base, {"ReportMessage board.pdf:"});
    const auto u2 =
        std::find(expected.begin(), expected.end(), "ReportMessage board.pdf:94: Error: Component be ignored: u2");
    expected.insert(u2, {"ReportMessage board.pdf:84: Warning: Syntax error: " + std::string(c.pszField),
                         "ReportMessage board.pdf:86: Error: Component be ignored: r1"});
    EXPECT_EQ(Of(run, {"ReportMessage board.pdf:"}), expected);
    EXPECT_EQ(bftest::PartNames(Of(run, {"AddPart "})), baseParts);
  }
}

// A file whose one instance is given no place put nothing on the board: it is refused in one line
// that quotes the instance's refusal.
TEST(PdifReader, AFileOfOneUnplacedInstanceShowsItsRefusal) {
  const PdifImport run(Wrap("", "{subcomp {comp_def d {pic {ly slkscr} {l 0 0 1 1}}}\n{i d u1}}"));
  EXPECT_FALSE(run.bResult);
  EXPECT_EQ(Of(run, {"ReportMessage"}),
            Lines{"ReportMessage Error: board.pdf holds no PDIF design; the first remark: board.pdf:2: Error: "
                  "Component be ignored: u1"});
  EXPECT_TRUE(Of(run, {"AddPart"}).empty());
}

// Every place, rotation and side field empty, half-written or a word: the instance is refused
// with a warning naming the field, then with its name, both at its line; with no place at all it
// is refused by its name alone. A whole field and the side's letters and words place it.
TEST(PdifReader, EveryPlacementFieldIsReadWholeOrRefusesTheInstance) {
  const struct {
    const char* pszIn;
    const char* pszWarning;  ///< null where the instance is placed, empty where refused unwarned
  } kCases[] = {
      {"{pl}", "Syntax error: pl"},
      {"{pl 10}", "Syntax error: pl"},
      {"{pl 10 y}", "Value out of range: y"},
      {"{pl 10 20}", nullptr},
      {"", ""},
      {"{ro 1} {ps t}", ""},
      {"{pl 0 0} {ro}", "Syntax error: ro"},
      {"{pl 0 0} {ro x}", "Value out of range: x"},
      {"{pl 0 0} {ro 1}", nullptr},
      {"{pl 0 0} {ps}", "Syntax error: ps"},
      {"{pl 0 0} {ps x}", "Syntax error: ps x"},
      {"{pl 0 0} {ps top2}", "Syntax error: ps top2"},
      {"{pl 0 0} {ps t}", nullptr},
      {"{pl 0 0} {ps top}", nullptr},
      {"{pl 0 0} {ps b}", nullptr},
      {"{pl 0 0} {ps bottom}", nullptr},
  };
  const std::string sDefinition =
      "{pad_stack {pad 1 p} {pad_def p {pic {ly comp} {c 0 0 5}}}}\n"
      "{subcomp {comp_def d {pin_def {p 1 {pt 1} {ploc 0 0}}}}\n";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszIn);
    const PdifImport run(Wrap("", sDefinition + "{i d u1 {atr {in " + c.pszIn + "}}}}"));
    EXPECT_EQ(run.bResult, c.pszWarning == nullptr ? TRUE : FALSE);
    const Lines messages = Of(run, {"ReportMessage"});
    if (c.pszWarning == nullptr) {
      EXPECT_TRUE(messages.empty()) << messages.front();
      EXPECT_EQ(Of(run, {"AddPart \"u1\""}).size(), 1U);
      continue;
    }
    // The instance was the file's one record: the file is refused in one line quoting the
    // instance's refusal, whatever the field's warning before it.
    EXPECT_EQ(messages, Lines{"ReportMessage Error: board.pdf holds no PDIF design; the first remark: board.pdf:3: "
                              "Error: Component be ignored: u1"});
    EXPECT_TRUE(Of(run, {"AddPart", "AddPad"}).empty());
  }
  // The side's letter and word are the same side: the pin's pad lies on the same layer.
  const auto padOf = [&sDefinition](const char* pszSide) {
    const PdifImport run(Wrap("", sDefinition + "{i d u1 {atr {in {pl 0 0} {ps " + pszSide + "}}}}}"));
    return Of(run, {"AddPad"});
  };
  ASSERT_FALSE(padOf("t").empty());
  EXPECT_EQ(padOf("t"), padOf("top"));
  EXPECT_EQ(padOf("b"), padOf("bottom"));
  EXPECT_NE(padOf("t"), padOf("b"));
}

}  // namespace
