// Tests of the JET and TRI readers: the pin list and field rules, hand-made files that hold the
// cases a reader must tell apart, the IC files beside a TRI program (also below a folder with a
// dot), numbers beyond an int, the pin limits, and the files of the system's own Jet and TRI
// writers read back as far as the formats meet.
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <testing/PromptScript.h>
#include <wirebridge/NormalTestData.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ConverterHost.h"

using vx::test::Prompts;

namespace {

const std::filesystem::path kNormalReadData = std::filesystem::path(WIREBRIDGE_TEST_DATA) / "normal";
const std::filesystem::path kWriterData = std::filesystem::path(TESTFORGE_TEST_DATA) / "jettri";

std::vector<int> Pins(const TEST_IC_INFO& ic) {
  return ic.m_aPins;
}

std::vector<int> Range(int nFirst, int nLast) {
  std::vector<int> v;
  for (int i = nFirst; i <= nLast; ++i) v.push_back(i);
  return v;
}

bool HasLine(const wbtest::CLinesOutput& out, const std::string& sLine) {
  return std::find(out.m_lines.begin(), out.m_lines.end(), sLine) != out.m_lines.end();
}

// The lines that begin with the text, or with "file:line: " and the text.
int CountStartingWith(const wbtest::CLinesOutput& out, const std::string& sStart) {
  return static_cast<int>(std::count_if(out.m_lines.begin(), out.m_lines.end(), [&](const std::string& s) {
    return s.starts_with(sStart) || s.find(": " + sStart) != std::string::npos;
  }));
}

}  // namespace

TEST(NormalTestReadTest, PinFieldsToleranceAndTypeCodes) {
  struct FIELD {
    const char* pszField;
    int nValue;
    BOOL bGround;
  };
  for (const FIELD& f : {FIELD{"  95", 95, FALSE}, FIELD{" 12G", 12, TRUE}, FIELD{"G", 0, TRUE}, FIELD{"   g", 0, TRUE},
                         FIELD{"", 0, FALSE}, FIELD{"=  7", 7, FALSE}, FIELD{" 00", 0, FALSE}}) {
    int nValue = -1;
    BOOL bGround = -1;
    EXPECT_TRUE(CNormalTestData::ParseJetPinField(f.pszField, nValue, bGround)) << f.pszField;
    EXPECT_EQ(nValue, f.nValue) << f.pszField;
    EXPECT_EQ(bGround, f.bGround) << f.pszField;
  }
  int nValue = 0;
  BOOL bGround = FALSE;
  EXPECT_FALSE(CNormalTestData::ParseJetPinField("2147483648", nValue, bGround));
  // What is left of a field once its "=" and its ground mark are dropped is a pin number as a
  // whole, never its leading digits.
  for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) {
    EXPECT_FALSE(CNormalTestData::ParseJetPinField(field.sField, nValue, bGround)) << field.sField;
  }
  for (const char* psz : {"1e99", "na2", "-5", "=-5", "12 3", "1.5"})
    EXPECT_FALSE(CNormalTestData::ParseJetPinField(psz, nValue, bGround)) << psz;
  for (const char* psz : {"+5%", "-5%", "5", "5%", " 5 ", "5.9", "-5.0"}) {
    int nPercent = -1;
    EXPECT_EQ(CNormalTestData::ParseTolerance(psz, nPercent), NUMBER_OK) << psz;
    EXPECT_EQ(nPercent, 5) << psz;
  }
  int nPercent = -1;
  EXPECT_EQ(CNormalTestData::ParseTolerance("", nPercent), NUMBER_OK);
  EXPECT_EQ(nPercent, 0);
  // A tolerance is a whole number of percent: never its leading digits, nor 0 for no number.
  for (const char* psz : {"%", "5x", "abc", "5.5.5%", "--5", "5%%"})
    EXPECT_NE(CNormalTestData::ParseTolerance(psz, nPercent), NUMBER_OK) << psz;
  EXPECT_EQ(CNormalTestData::TypeFromCode("Z"), kTestDiode);
  EXPECT_EQ(CNormalTestData::TypeFromCode("J"), kTestJumper);
  EXPECT_EQ(CNormalTestData::TypeFromCode("r"), kTestUnknown);
  EXPECT_EQ(CNormalTestData::TypeFromCode("RR"), kTestUnknown);
}

TEST(NormalTestReadTest, FreeFormPinListNeedsSixteenNumbersEachEndedByACharacter) {
  int aPins[16] = {};
  int nGround = -2;
  ASSERT_TRUE(CNormalTestData::ParseJetPinList(" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16G", aPins, nGround));
  EXPECT_EQ(aPins[15], 16);
  EXPECT_EQ(nGround, 15);
  // A G apart from its number marks the number taken last.
  ASSERT_TRUE(CNormalTestData::ParseJetPinList("1 2 G 3 4 5 6 7 8 9 10 11 12 13 14 15 16 ", aPins, nGround));
  EXPECT_EQ(nGround, 1);
  ASSERT_TRUE(CNormalTestData::ParseJetPinList("G 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 ", aPins, nGround));
  EXPECT_EQ(nGround, -1);
  EXPECT_FALSE(CNormalTestData::ParseJetPinList(" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", aPins, nGround));
  EXPECT_FALSE(CNormalTestData::ParseJetPinList("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 ", aPins, nGround));
  JET_IC_LINE ic;
  EXPECT_FALSE(CNormalTestData::ParseJetIcLine("ICU1/A1 = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", ic))
      << "fifteen numbers fall back to fields, and 39 characters make no field width";
}

TEST(NormalTestReadTest, HandMadeJetFileGivesItsIcsStepsAndErrors) {
  CNormalTestData data;
  wbtest::CLinesOutput out;
  ASSERT_TRUE(data.ReadJet((kNormalReadData / "handmade-jet.dat").c_str(), &out));
  ASSERT_EQ(data.m_aIcs.size(), 5u);
  const TEST_IC_INFO& u1 = *data.m_aIcs[0];
  EXPECT_EQ(u1.m_sName, "U1");
  EXPECT_EQ(u1.m_sLocation, "A1");
  EXPECT_EQ(Pins(u1), Range(1, 16));
  EXPECT_EQ(u1.m_nGndPin, 15);
  // 63 characters in fields of 4: slot 0 from the three at the front, a trailing 0 trimmed.
  const TEST_IC_INFO& u2 = *data.m_aIcs[1];
  EXPECT_EQ(u2.m_sLocation, "B2");
  std::vector<int> u2Pins = {21};
  for (int i = 1; i <= 13; ++i) u2Pins.push_back(i);
  u2Pins.push_back(12);
  EXPECT_EQ(Pins(u2), u2Pins);
  EXPECT_EQ(u2.m_nGndPin, 14);
  // One IC over two lines: 79 characters in fields of 5, then a free-form line marking ground.
  const TEST_IC_INFO& u4 = *data.m_aIcs[2];
  EXPECT_EQ(u4.m_sName, "U4");
  std::vector<int> u4Pins = {31};
  for (int i = 1; i <= 15; ++i) u4Pins.push_back(i);
  for (int i = 40; i <= 54; ++i) u4Pins.push_back(i);
  EXPECT_EQ(Pins(u4), u4Pins);
  EXPECT_EQ(u4.m_nGndPin, 19);
  // The ground mark stays on a pin the trimming took away.
  EXPECT_EQ(Pins(*data.m_aIcs[3]), (std::vector<int>{1, 2}));
  EXPECT_EQ(data.m_aIcs[3]->m_nGndPin, 15);
  // A lone G: pin 3 on node 0 is the ground.
  EXPECT_EQ(data.m_aIcs[4]->m_aPins[1], 5);
  EXPECT_EQ(data.m_aIcs[4]->m_aPins[2], 0);
  EXPECT_EQ(data.m_aIcs[4]->m_nGndPin, 2);

  ASSERT_EQ(data.m_aSteps.size(), 5u);
  const TEST_STEP_INFO& r2 = *data.m_aSteps[1];
  EXPECT_EQ(r2.m_nStep, 2);
  EXPECT_EQ(r2.m_sName, "R2");
  EXPECT_EQ(r2.m_sLocation, "A1");
  EXPECT_EQ(r2.m_sValue, "4.7K");
  EXPECT_EQ(r2.m_nHighTol, 5);
  EXPECT_EQ(r2.m_nLowTol, 5);
  EXPECT_EQ(r2.m_nHighPin, 4);
  EXPECT_EQ(r2.m_nLowPin, 5);
  EXPECT_EQ(r2.m_nType, kTestUnknown);
  EXPECT_EQ(data.m_aSteps[0]->m_nHighTol, 5) << "+5";
  EXPECT_EQ(data.m_aSteps[3]->m_sName, "Q1:BC");

  EXPECT_EQ(out.m_lines.front(), "Reading JET...");
  EXPECT_TRUE(HasLine(out, "--IC: 5"));
  EXPECT_TRUE(HasLine(out, "--STEP: 5"));
  EXPECT_EQ(CountStartingWith(out, "IC Error: "), 2) << "the 64-character list and the line without a slash";
  EXPECT_TRUE(HasLine(out, "Step Error: 3 C1           A1      0    1.0uF  10  20  0  0  0    5"));
  EXPECT_EQ(CountStartingWith(out, "Step Error: "), 2) << "11 columns, and a node beyond an int";
}

// Blanks part the numbers of a free-form pin list and a G marks the ground: any other character
// once ended a number too ("1x2y" was pins 1 and 2). Such a list is no free-form list, and its
// line, no fixed-width list either, is refused with its place; the lines around it are read.
TEST(NormalTestReadTest, FreeFormPinListsAreReadWholeOrTheirLineIsRefused) {
  const std::string sPins = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 ";
  int aPins[16] = {};
  int nGround = -2;
  const char* const kBadLists[] = {"1x2y3 4 5 6 7 8 9 10 11 12 13 14 15 16 ", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,",
                                   "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16x",
                                   "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 ;",
                                   "1 2.5 4 5 6 7 8 9 10 11 12 13 14 15 16 "};
  for (const char* sList : kBadLists) {
    EXPECT_FALSE(CNormalTestData::ParseJetPinList(sList, aPins, nGround)) << sList;
  }
  EXPECT_TRUE(CNormalTestData::ParseJetPinList("\t" + sPins, aPins, nGround));
  CNormalTestData data;
  wbtest::CLinesOutput out;
  data.ReadJetText(
      "pins.dat",
      "ICU1/A1 = " + sPins + "\nICU2/A1 = 1x2y3 4 5 6 7 8 9 10 11 12 13 14 15 16 \nICU3/A1 = " + sPins + "\n", &out);
  ASSERT_EQ(data.m_aIcs.size(), 2u);
  EXPECT_EQ(data.m_aIcs[1]->m_sName, "U3");
  ASSERT_FALSE(out.m_lines.empty());
  EXPECT_EQ(out.m_lines[0], "pins.dat:2: IC Error: ICU2/A1 = 1x2y3 4 5 6 7 8 9 10 11 12 13 14 15 16 ");
}

TEST(NormalTestReadTest, JetSectionsNeedTheirRuleLine) {
  CNormalTestData data;
  wbtest::CLinesOutput out;
  data.ReadJetText("x", "ICU1/A1 = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 \n 1 R1 A1 0 1K 5 5 0 0 0 1 2\n", &out);
  EXPECT_EQ(data.m_aIcs.size(), 1u);
  EXPECT_TRUE(data.m_aSteps.empty()) << "no rule line: everything was the IC section";
  data.ReadJetText("x", " 1 R1 A1 0 1K 5 5 0 0 0 1 2\n", &out);
  EXPECT_TRUE(data.m_aIcs.empty());
  EXPECT_TRUE(data.m_aSteps.empty());
}

TEST(NormalTestReadTest, OneJetIcNameTakesAtMostTenThousandPins) {
  std::string text;
  for (int i = 0; i < 626; ++i) text += "ICU1/A1 = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 \n";
  CNormalTestData data;
  wbtest::CLinesOutput out;
  data.ReadJetText("big.dat", text, &out);
  ASSERT_EQ(data.m_aIcs.size(), 1u);
  EXPECT_EQ(data.m_aIcs[0]->m_aPins.size(), 625u * 16u);
  ASSERT_FALSE(out.m_lines.empty());
  EXPECT_EQ(out.m_lines[0], "big.dat:626: IC Error: ICU1/A1 = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 ");
  EXPECT_EQ(CountStartingWith(out, "IC Error: "), 1);
}

TEST(NormalTestReadTest, HandMadeTriFilesGiveStepsInPairsAndIcsWithTheirPins) {
  CNormalTestData data;
  wbtest::CLinesOutput out;
  ASSERT_TRUE(data.ReadTri((kNormalReadData / "handmade-tri.dat").c_str(), &out));
  ASSERT_EQ(data.m_aSteps.size(), 5u);
  const TEST_STEP_INFO& r1 = *data.m_aSteps[0];
  EXPECT_EQ(r1.m_sName, "R1");
  EXPECT_EQ(r1.m_sValue, "10K");
  EXPECT_EQ(r1.m_sLocation, "A1");
  EXPECT_EQ(r1.m_nHighPin, 3);
  EXPECT_EQ(r1.m_nLowPin, 4);
  EXPECT_EQ(r1.m_nHighTol, 5);
  EXPECT_EQ(r1.m_nLowTol, 5);
  EXPECT_EQ(r1.m_nType, kTestResistor);
  EXPECT_EQ(data.m_aSteps[1]->m_nType, kTestDiode) << "Z in column 12 of 13";
  EXPECT_EQ(data.m_aSteps[2]->m_nType, kTestUnknown) << "14 columns";
  EXPECT_EQ(data.m_aSteps[3]->m_sName, "R5/nc") << "trailing blanks do not make a 14th column";
  EXPECT_EQ(data.m_aSteps[3]->m_nType, kTestJumper);
  EXPECT_EQ(data.m_aSteps[4]->m_sName, "R6") << "the refused pair took both its lines";
  EXPECT_EQ(data.m_aSteps[4]->m_nHighTol, 1);
  EXPECT_TRUE(HasLine(out, "Step Error: 4 BAD             1K    A1"));
  EXPECT_TRUE(HasLine(out, "--STEP: 5"));

  ASSERT_EQ(data.m_aIcs.size(), 2u);
  EXPECT_EQ(data.m_aIcs[0]->m_sName, "U1");
  EXPECT_EQ(Pins(*data.m_aIcs[0]), (std::vector<int>{12, 0, 15, 9}));
  EXPECT_EQ(data.m_aIcs[0]->m_nGndPin, -1);
  EXPECT_EQ(data.m_aIcs[1]->m_sLocation, "A3");
  EXPECT_EQ(Pins(*data.m_aIcs[1]), (std::vector<int>{20, 21}));
  EXPECT_EQ(CountStartingWith(out, "IC Name Error: "), 1);
  EXPECT_TRUE(HasLine(out, "ICP Error: icp /   4 = 77"));
  EXPECT_FALSE(HasLine(out, "ICP Error: incorrect pin number!"));
}

// A NUL byte in both lines of a pair makes the line source put each line together in its own
// storage, which the second line moves: the first line's texts must still be its own.
TEST(NormalTestReadTest, TriStepPairsWithNulBytesKeepTheTextsOfTheirFirstLine) {
  CNormalTestData data;
  wbtest::CLinesOutput out;
  const std::filesystem::path file = std::filesystem::path(FUZZ_FINDINGS) / "tristeps" / "tri-nul-step-pair.tri";
  Prompts().ExpectMessage(IDOK);  // "no icn/icp file."
  ASSERT_TRUE(data.ReadTri(file.c_str(), &out));
  ASSERT_EQ(data.m_aSteps.size(), 2u);
  for (const auto& pStep : data.m_aSteps) {
    EXPECT_EQ(pStep->m_nStep, 1);
    EXPECT_EQ(pStep->m_sName, "R1/NP");
    EXPECT_EQ(pStep->m_sValue, "10K");
    EXPECT_EQ(pStep->m_sLocation, "A1");
    EXPECT_EQ(pStep->m_nHighPin, 3);
    EXPECT_EQ(pStep->m_nLowPin, 0);
    EXPECT_EQ(pStep->m_nType, kTestResistor);
  }
  Prompts().CheckAllUsed();
}

// A step number or pin that is no number as a whole refuses its pair; it is never read as its
// leading digits or as 0.
TEST(NormalTestReadTest, TriStepNumbersAreWholeOrThePairIsRefused) {
  for (const char* pszBad : {"N/A", "12abc", "-", "", "1e999", "0x10", "+-1", "99999999999"}) {
    for (int nColumn : {0, 4, 5}) {
      std::string fields[6] = {"1", "R1", "10K", "A1", "3", "4"};
      fields[nColumn] = *pszBad == '\0' ? "\"\"" : pszBad;
      std::string steps;
      for (const std::string& field : fields) steps += " " + field;
      steps += "\nSkip 0 5 5 0 0\n 2 R2 1K A1 5 6\nSkip 0 5 5 0 0\n";
      CNormalTestData data;
      wbtest::CLinesOutput out;
      data.ReadTriText("prog", steps, nullptr, nullptr, &out);
      ASSERT_EQ(data.m_aSteps.size(), 1u) << pszBad << " in column " << nColumn;
      EXPECT_EQ(data.m_aSteps[0]->m_sName, "R2");
      EXPECT_EQ(CountStartingWith(out, "Step Error: "), 1) << pszBad;
    }
  }
}

// A step whose tolerance is no number is refused with its file and line, in TRI (the second line
// of the pair) and in JET alike; the other steps come in.
TEST(NormalTestReadTest, StepTolerancesAreWholeOrTheStepIsRefusedWithItsLine) {
  for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) {
    const std::string sExpected = ": Step Error: tolerance " + field.sReason;
    const auto refusedAt = [&](const wbtest::CLinesOutput& out, const std::string& sLine) {
      return std::count_if(out.m_lines.begin(), out.m_lines.end(),
                           [&](const std::string& s) { return s.ends_with(sLine + sExpected); });
    };
    CNormalTestData tri;
    wbtest::CLinesOutput triOut;
    const std::string sTri = " 1 R1 10K A1 3 4\nSkip 0 5 " + field.sField + " 0 0\n 2 R2 1K A1 5 6\nSkip 0 5 5 0 0\n";
    tri.ReadTriText("prog", sTri, nullptr, nullptr, &triOut);
    ASSERT_EQ(tri.m_aSteps.size(), 1u) << field.sField;
    EXPECT_EQ(tri.m_aSteps[0]->m_sName, "R2");
    EXPECT_EQ(refusedAt(triOut, ":2"), 1) << field.sField;
    CNormalTestData jet;
    wbtest::CLinesOutput jetOut;
    const std::string sJet =
        "==========\n 1 R1 A1 0 1K " + field.sField + " 5 0 0 0 1 2\n 2 R2 A1 0 1K 5 +5% 0 0 0 3 4\n";
    jet.ReadJetText("board.jet", sJet, &jetOut);
    ASSERT_EQ(jet.m_aSteps.size(), 1u) << field.sField;
    EXPECT_EQ(jet.m_aSteps[0]->m_nLowTol, 5);
    EXPECT_EQ(refusedAt(jetOut, "board.jet:2"), 1) << field.sField;
  }
}

TEST(NormalTestReadTest, IcpFilesTooShortOrTooLongAreNamed) {
  const std::string_view steps;
  const std::string_view icn = " 1 U1 A1 2 0 0 1 0 30 30 0 0\n 2 U2 A1 1 0 0 1 0 30 30 0 0\n";
  struct CASE {
    std::string_view icp;
    std::vector<int> u1;
    std::vector<int> u2;
  };
  for (const CASE& c : {CASE{"ICP 1 = 5\nICP 2 = 6\n", {5, 6}, {0}},
                        CASE{"ICP 1 = 5\nICP 2 = 6\nICP 3 = 7\nICP 4 = 8\nICP 5 = 9\n", {5, 6}, {7}}}) {
    CNormalTestData data;
    wbtest::CLinesOutput out;
    data.ReadTriText("a.b/prog", steps, &icn, &c.icp, &out);
    ASSERT_EQ(data.m_aIcs.size(), 2u);
    EXPECT_EQ(Pins(*data.m_aIcs[0]), c.u1);
    EXPECT_EQ(Pins(*data.m_aIcs[1]), c.u2);
    EXPECT_EQ(CountStartingWith(out, "ICP Error: incorrect pin number!"), 1) << c.icp;
  }
  CNormalTestData data;
  wbtest::CLinesOutput out;
  const std::string_view none;
  const std::string_view icp = "ICP 1 = 5\n";
  data.ReadTriText("prog", steps, &none, &icp, &out);
  EXPECT_TRUE(HasLine(out, "ICP Error: incorrect pin number!")) << "a pin line without an IC";
  EXPECT_TRUE(HasLine(out, "prog.icp:1: byte 0: more pin lines than the ICs have pins"));
}

TEST(NormalTestReadTest, IcFilesAreFoundBesideTheProgramEvenBelowAFolderWithADot) {
  EXPECT_EQ(CNormalTestData::GetPathWithoutExt("/jobs/a.b/prog"), "/jobs/a.b/prog");
  EXPECT_EQ(CNormalTestData::GetPathWithoutExt("/jobs/a.b/prog.dat"), "/jobs/a.b/prog");
  EXPECT_EQ(CNormalTestData::GetPathWithoutExt("C:\\a.b\\prog"), "C:\\a.b\\prog");
  EXPECT_EQ(CNormalTestData::GetPathWithoutExt("prog.x.dat"), "prog.x");
  const std::filesystem::path folder = wbtest::TestFolder() / "a.b";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(kNormalReadData / "handmade-tri.dat", folder / "prog");
  std::filesystem::copy_file(kNormalReadData / "handmade-tri.icn", folder / "prog.icn");
  std::filesystem::copy_file(kNormalReadData / "handmade-tri.icp", folder / "prog.icp");
  wbtest::WriteBytes(folder.parent_path() / "a.icn", "garbage\n");
  CNormalTestData data;
  wbtest::CLinesOutput out;
  ASSERT_TRUE(data.ReadTri((folder / "prog").c_str(), &out));
  EXPECT_EQ(data.m_aIcs.size(), 2u);
}

TEST(NormalTestReadTest, MissingFilesAreShownAndLeaveNoData) {
  const std::filesystem::path folder = wbtest::TestFolder();
  std::filesystem::copy_file(kNormalReadData / "handmade-tri.dat", folder / "prog.dat");
  CNormalTestData data;
  wbtest::CLinesOutput out;
  Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
    EXPECT_STREQ(prompt.sText, "no icn/icp file.");
    return IDOK;
  });
  EXPECT_TRUE(data.ReadTri((folder / "prog.dat").c_str(), &out));
  EXPECT_EQ(data.m_aSteps.size(), 5u);
  EXPECT_TRUE(data.m_aIcs.empty());
  const std::string sMissing = (folder / "none.dat").string();
  Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
    EXPECT_EQ(std::string(prompt.sText), "Fail to open file!--" + sMissing);
    return IDOK;
  });
  EXPECT_FALSE(data.ReadJet(sMissing.c_str(), &out));
  EXPECT_TRUE(data.m_aSteps.empty());
  Prompts().CheckAllUsed();
}

// The Jet writer gives 80 characters of pins a line: 15 numbers and 16 fields of 5, which the
// reader refuses; its steps read whole. The TRI writer's files read whole.
TEST(NormalTestReadTest, FilesOfTheSystemsOwnWritersReadBack) {
  CNormalTestData data;
  wbtest::CLinesOutput out;
  ASSERT_TRUE(data.ReadJet((kWriterData / "jet-all-off.dat").c_str(), &out));
  EXPECT_TRUE(data.m_aIcs.empty());
  EXPECT_EQ(CountStartingWith(out, "IC Error: ICU"), 3);
  ASSERT_EQ(data.m_aSteps.size(), 19u);
  const TEST_STEP_INFO& r4 = *data.m_aSteps[16];
  EXPECT_EQ(r4.m_sName, "R4");
  EXPECT_EQ(r4.m_sValue, "4.7Ko");
  EXPECT_EQ(r4.m_nHighPin, 60);
  EXPECT_EQ(r4.m_nLowPin, 4);

  const std::filesystem::path folder = wbtest::TestFolder();
  for (const char* pszExt : {".dat", ".icn", ".icp"})
    std::filesystem::copy_file(kWriterData / (std::string("tri-v1-mix") + pszExt),
                               folder / (std::string("p") + pszExt));
  ASSERT_TRUE(data.ReadTri((folder / "p.dat").c_str(), &out));
  ASSERT_EQ(data.m_aIcs.size(), 3u);
  EXPECT_EQ(data.m_aIcs[0]->m_aPins.size(), 20u);
  EXPECT_EQ(data.m_aIcs[2]->m_sName, "J1");
  ASSERT_FALSE(data.m_aSteps.empty());
  EXPECT_EQ(data.m_aSteps[0]->m_sName, "R1/NP");
  // A skipped step's tolerances stand one column on, after "Skip": 5 and 5, not the "10K" before.
  EXPECT_EQ(data.m_aSteps[0]->m_nHighTol, 5);
  EXPECT_EQ(data.m_aSteps[0]->m_nLowTol, 5);
  EXPECT_EQ(data.m_aSteps[0]->m_nType, kTestResistor);
  EXPECT_EQ(data.m_aSteps[6]->m_nType, kTestDiode);
  EXPECT_EQ(CountStartingWith(out, "Step Error: "), 0);
  EXPECT_EQ(CountStartingWith(out, "ICP Error: "), 0);
}

// The three TRI files come line by line: CR alone ends a line, a NUL byte is dropped, and a line
// past the bound in any of them refuses the program with the place of that line.
TEST(NormalTestReadTest, TriFilesReadLineByLine) {
  const std::string sLong(2 << 20, 'x');
  const std::string kStep = "1 R1 10K A1 3 4 0 0 0 0 0 0 R\r 0.000 10K +5% -5% 0 0\r";
  const std::string kIc = "1 U1 A1 2 0 0 1 0 30 30 0 0\r";
  const std::string kPins = "ICP / 1 = 12\rICP / 2 = 13\r";
  const struct {
    const char* pszName;
    std::string sSteps;
    std::string sIcs;
    std::string sPins;
    const char* pszTooLong;  // the file whose line is refused
  } cases[] = {
      {"CR alone", kStep, kIc, kPins, nullptr},
      {"NUL byte", std::string("1 R\0") + kStep.substr(3), kIc, std::string("ICP / 1 = 1\0") + "2\r" + "ICP / 2 = 13\r",
       nullptr},
      {"2 MiB step line", kStep + sLong + "\n", kIc, kPins, ".dat"},
      {"2 MiB IC line", kStep, sLong + "\n" + kIc, kPins, ".icn"},
      {"2 MiB pin line", kStep, kIc, "ICP / 1 = 12\n" + sLong + "\n", ".icp"},
  };
  for (const auto& c : cases) {
    const std::filesystem::path base = wbtest::TestFolder() / "prog";
    wbtest::WriteBytes(base.string() + ".dat", c.sSteps);
    wbtest::WriteBytes(base.string() + ".icn", c.sIcs);
    wbtest::WriteBytes(base.string() + ".icp", c.sPins);
    CNormalTestData data;
    wbtest::CLinesOutput out;
    EXPECT_EQ(data.ReadTri((base.string() + ".dat").c_str(), &out), c.pszTooLong == nullptr) << c.pszName;
    if (c.pszTooLong != nullptr) {
      const int nLine = std::string(c.pszTooLong) == ".dat" ? 3 : std::string(c.pszTooLong) == ".icn" ? 1 : 2;
      const std::string sWhere = base.string() + c.pszTooLong + ":" + std::to_string(nLine);
      EXPECT_TRUE(HasLine(out, sWhere + ": Line of 1048576 bytes or more, reading stopped")) << c.pszName;
      continue;
    }
    ASSERT_EQ(data.m_aSteps.size(), 1u) << c.pszName;
    EXPECT_EQ(data.m_aSteps[0]->m_sName, "R1") << c.pszName;
    ASSERT_EQ(data.m_aIcs.size(), 1u) << c.pszName;
    EXPECT_EQ(Pins(*data.m_aIcs[0]), (std::vector<int>{12, 13})) << c.pszName;
  }
}
