// Tests of the device library: the export against a golden file, the name lists and their runs,
// devices whose texts hold "_", the reader's records, ranges, classes and limits, the import
// command with its question and undo, and the round trip through a file.
#include <corekit/NumberScan.h>
#include <decalwork/ClassCommands.h>
#include <decalwork/DeviceLibrary.h>
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ClassBoard.h"
#include "SettingTestUtil.h"

using namespace decaltest;
using vx::test::Prompts;

namespace {

const CTime kClock(2026, 3, 7, 9, 5, 0);

std::string Export(CClassHost& host, const CTempFolder& folder, const char* pszName = "job.asc") {
  const std::string sPath = folder.File(pszName);
  Prompts().ExpectFileSave(sPath.c_str());
  CFunction_PartClassExport command;
  command.m_clock = [] { return kClock; };
  command.OnCommand(&host);
  return ReadText(sPath);
}

/// Runs the import of the text; answers the error question when one is given.
void Import(CClassHost& host, const CTempFolder& folder, const std::string& sText, int nAnswer = 0) {
  const std::string sPath = folder.File("in.asc");
  WriteText(sPath, sText);
  Prompts().ExpectFileOpen(sPath.c_str());
  if (nAnswer != 0) Prompts().ExpectMessage(nAnswer);
  CFunction_PartClassImport().OnThreadCommand(&host);
}

/// The file's lines without the header line, the "VAL=?" and "TOL=?" lines.
std::vector<std::string> BodyLines(const std::string& sText) {
  std::vector<std::string> lines;
  std::string sLine;
  for (char c : sText) {
    if (c != '\n') {
      sLine += c;
      continue;
    }
    if (sLine.rfind(":REM", 0) != 0) lines.push_back(sLine);
    sLine.clear();
  }
  return lines;
}

// The golden job: a device of empty names, 20 unrelated names on one outline, an untyped device
// with empty texts, resistors with runs, capacitors without outline or texts, and chokes split by
// TOL+ but not by TOL-. A deleted resistor is left out.
class DeviceExportTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_board.Decals()->AddDecal("SOT23");
    m_board.Decals()->AddDecal("R0805");
    m_board.Named("");
    for (char c = 'A'; c <= 'T'; ++c) m_board.Named((std::string("X") + c).c_str(), -1, 0);
    m_board.Named("X1", -1, 1, "");
    for (const char* psz : {"R5", "R1", "R06", "R3", "R2", "R05"}) m_board.Named(psz, 3, 1, "10K", "5%");
    m_board.Named("R7", 3, 1, "10K", "5%")->SetDeleted(TRUE);
    m_board.Named("C10", 5);
    m_board.Named("C9", 5);
    m_board.Named("L1", 14, 1, "10UH", "10%", "10%");
    m_board.Named("L2", 14, 1, "10UH", "20%", "10%");
    m_board.Named("L3", 14, 1, "10UH", "10%", "30%");
  }

  CClassBoard m_board;
  CClassHost m_host{m_board};
  CTempFolder m_folder;
};

TEST_F(DeviceExportTest, WritesTheGoldenLibrary) {
  const std::string sText = Export(m_host, m_folder);
  EXPECT_TRUE(vx::test::MatchesGolden(sText, std::string(DECALWORK_GOLDEN_DIR) + "/device-library.asc"));
  EXPECT_FALSE(m_host.m_titled.m_bModified.load());
}

TEST_F(DeviceExportTest, CancelWritesNothingAndAnUnwritableFileIsReported) {
  Prompts().ExpectFileCancel();
  CFunction_PartClassExport().OnCommand(&m_host);
  Prompts().ExpectFileSave(m_folder.File("no/such/folder/job.asc").c_str()).ExpectMessage(IDOK);
  CFunction_PartClassExport().OnCommand(&m_host);
  ASSERT_FALSE(Prompts().GetShown().empty());
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Fail to open file!");
}

TEST(DeviceExportEmptyTest, JobWithoutComponentsGivesTheHeaderOnly) {
  CClassBoard board;
  CClassHost host(board);
  CTempFolder folder;
  EXPECT_EQ(Export(host, folder),
            ":REM  DEMO.JOB  JOB DEVICE LIBRARY  Vexa-ICT  07-March-2026  09:05\r\n\r\n:LIB=LIBRARY\\DEVICE\r\n\r\n");
}

TEST(DevicePartLinesTest, RunsItemsAndBreaks) {
  struct Case {
    std::vector<const char*> names;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {{"R5", "R3", "R1", "R2"}, {"PART=R1-R3,R5"}},
      {{"C10", "C9"}, {"PART=C9-C10"}},
      {{"R06", "R05"}, {"PART=R05-R06"}},
      {{"R0", "R1", "R2"}, {"PART=R0-R2"}},
      {{"U1A", "U1", "U2"}, {"PART=U1-U2,U1A"}},
      // A name without a number never starts a run: "R" then "R0" are two items.
      {{"R0", "R"}, {"PART=R,R0"}},
      {{"", ""}, {"PART="}},
      {{"R1", "R1"}, {"PART=R1,R1"}},
      // Numbers too large for an int stand as names of their own.
      {{"R99999999999", "R1"}, {"PART=R1,R99999999999"}},
      {{"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1"}, {"PART=A1,B1,C1,D1,E1,F1,G1,", "PART=H1,I1"}},
  };
  for (const Case& c : cases) {
    std::vector<CString> names(c.names.begin(), c.names.end());
    std::vector<std::string> got;
    for (const CString& s : DevicePartLines(names)) got.push_back(s.GetString());
    EXPECT_EQ(got, std::vector<std::string>(c.lines.begin(), c.lines.end())) << c.names.front();
  }
}

TEST(DeviceExportKeyTest, TextsHoldingUnderscoresStayApartDevices) {
  CClassBoard board;
  CClassHost host(board);
  CTempFolder folder;
  // Both give the key "000_000_A_B_"; they are two devices all the same.
  board.Named("P1", -1, -1, "A_B", "");
  board.Named("Q1", -1, -1, "A", "B_");
  board.Named("P2", -1, -1, "A_B", "");
  const std::vector<std::string> lines = BodyLines(Export(host, folder));
  const std::vector<std::string> expected = {"\r",
                                             ":LIB=LIBRARY\\DEVICE\r",
                                             "\r",
                                             "PART=Q1\r",
                                             "FIL=\"?\"\r",
                                             "NAM=?\r",
                                             "VAL=A\r",
                                             "TOL=B_\r",
                                             ":EOD\r",
                                             "\r",
                                             "PART=P1-P2\r",
                                             "FIL=\"?\"\r",
                                             "NAM=?\r",
                                             "VAL=A_B\r",
                                             "TOL=?\r",
                                             ":EOD\r",
                                             "\r"};
  EXPECT_EQ(lines, expected);
}

// ---- the reader ----

// R1-R6, R05, R06, C01-C03, C9, C10, U1 and an IC class header; outlines SOT23 and R0805.
class DeviceReaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_board.Decals()->AddDecal("SOT23");
    m_board.Decals()->AddDecal("R0805");
    for (const char* psz : {"R1", "R2", "R3", "R4", "R5", "R6", "R05", "R06", "C01", "C02", "C03", "C9", "C10", "U1"})
      m_board.Named(psz, 0, 0, "OLD", "1%", "1%");
  }

  /// Reads the text; the names whose class became nClass afterwards, in list order.
  std::vector<std::string> ReadApplied(const std::string& sText, int nClass = 7) {
    CDeviceLibraryReader reader(m_board.Parts(), m_board.Decals(), m_board.Classes(), &m_output);
    reader.Read(sText.data(), sText.size(), nullptr);
    m_bErrors = reader.HasErrors();
    reader.Apply();
    std::vector<std::string> names;
    for (IPart* pPart : m_board.LiveParts()) {
      CString sName;
      if (pPart->GetPartClass() == nClass) names.push_back(pPart->GetName(&sName)->GetString());
    }
    return names;
  }
  IPart* Part(const char* psz) const { return m_board.Parts()->GetPart(m_board.Parts()->FindPart(psz)); }
  bool Shown(const std::string& sLine) const {
    return std::find(m_output.m_texts.begin(), m_output.m_texts.end(), sLine) != m_output.m_texts.end();
  }

  CClassBoard m_board;
  CStudyOutput m_output;
  BOOL m_bErrors = FALSE;
};

TEST_F(DeviceReaderTest, ItemsAndRanges) {
  struct Case {
    const char* pszList;
    std::vector<std::string> assigned;
    const char* pszError;
  };
  const Case cases[] = {
      {"R1-R3,R5", {"R1", "R2", "R3", "R5"}, nullptr},
      {"C01-C03", {"C01", "C02", "C03"}, nullptr},
      {"C9 - C10 , U1", {"C9", "C10", "U1"}, nullptr},
      {"R05-R06", {"R05", "R06"}, nullptr},
      {"R5-R5", {}, "Format error:R5-R5"},
      {"R5-R3", {}, "Format error:R5-R3"},
      {"R1-C3", {}, "Format error:R1-C3"},
      {"R-R3", {}, "Format error:R-R3"},
      {"R1-R99999999999", {}, "Format error:R1-R99999999999"},
      {"R0-R100000", {}, "Format error:R0-R100000"},
      {"R6-R7", {"R6"}, "The component is not exist:R7"},
      {"R1,R1", {"R1"}, "The component is listed twice:R1"},
  };
  for (const Case& c : cases) {
    SetUp();
    m_output.ResetContent();
    const std::string sText = std::string("PART=") + c.pszList + "\nTYP=3\n:EOD\n";
    EXPECT_EQ(ReadApplied(sText), c.assigned) << c.pszList;
    EXPECT_EQ(m_bErrors != FALSE, c.pszError != nullptr) << c.pszList;
    if (c.pszError != nullptr) {
      EXPECT_TRUE(Shown(c.pszError)) << c.pszList;
    }
    m_board.Parts()->RemoveAll();
  }
}

TEST_F(DeviceReaderTest, ClassFromClassAndType) {
  struct Case {
    const char* pszLines;
    int nClass;
  };
  const Case cases[] = {
      {"CLASS=resistor", 3}, {"CLASS=RESISTOR\nTYP=8", 3}, {"TYP=8", 5},
      {"TYP=99", 30},        {"TYP=CAPACITOR", 5},         {"TYP=RESISTOR NETWORK (DI)", 22},
      {"TYP=XYZ", 0},        {"TYP=?\nCLASS=?", -1},       {"", -1},
      {"TYP=1\nTYP=2", 1},
  };
  for (const Case& c : cases) {
    const std::string sText = std::string("PART=U1\n") + c.pszLines + "\n:EOD\n";
    ReadApplied(sText);
    EXPECT_EQ(Part("U1")->GetPartClass(), c.nClass) << c.pszLines;
  }
  m_output.ResetContent();
  ReadApplied("PART=U1\nCLASS=FOO\nTYP=8\n:EOD\n");
  EXPECT_TRUE(m_bErrors);
  EXPECT_TRUE(Shown("Class is not defined:FOO"));
}

// A type code that begins as a number is read whole: "12abc" is no type 12. The record is
// refused with the line of its TYP, and the component keeps its class.
TEST_F(DeviceReaderTest, TypeCodesThatBeginAsNumbersAreWholeOrRefused) {
  Part("U1")->SetPartClass(7);
  for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) {
    if (!std::isdigit(static_cast<unsigned char>(field.sField[0])) && field.sField[0] != '-' && field.sField[0] != '+')
      continue;
    m_output.ResetContent();
    ReadApplied("PART=U1\nVAL=1K\nTYP=" + field.sField + "\n:EOD\n");
    EXPECT_TRUE(m_bErrors) << field.sField;
    EXPECT_EQ(Part("U1")->GetPartClass(), 7) << field.sField;
    CString sUpper(field.sField.c_str());
    sUpper.MakeUpper();
    EXPECT_TRUE(Shown(":3: TYP=" + std::string(CNumberScan::Reason(NUMBER_NOT_NUMBER, sUpper.GetString()))) ||
                Shown(":3: TYP=" + std::string(CNumberScan::Reason(NUMBER_OUT_OF_RANGE, sUpper.GetString()))))
        << field.sField;
  }
}

TEST_F(DeviceReaderTest, RecordFieldsAndTheirEffects) {
  const std::string sText =
      ":REM anything\n"
      "part = R1,R2\n"
      "  PART=R3  \n"
      "VAL=1K\nVAL=2k\n"
      "TOL=5%\n"
      "NAM=r0805\n"
      "FIL=\"IGNORED\"\nOTHER=1\nno equals sign\n"
      ":EOD\n"
      "PART=R4\nVAL=?\nTOL=?\n:EOD\n"
      "PART=R5\nNAM=NOWHERE\n:EOD\n"
      "PART=R6\nVAL=9\n";
  const std::vector<std::string> none = ReadApplied(sText, 7);
  EXPECT_TRUE(none.empty());
  for (const char* psz : {"R1", "R2", "R3"}) {
    IPart* pPart = Part(psz);
    EXPECT_EQ(Text(pPart, PART_TEXT_VALUE), "2K") << psz;
    EXPECT_EQ(Text(pPart, PART_TEXT_TOL_PLUS), "5%") << psz;
    EXPECT_EQ(Text(pPart, PART_TEXT_TOL_MINUS), "5%") << psz;
    EXPECT_EQ(pPart->GetDecal(), 1) << psz;
    EXPECT_EQ(pPart->GetPartClass(), -1) << psz;
  }
  // "?" is empty; a record without NAM takes the outline away.
  EXPECT_EQ(Text(Part("R4"), PART_TEXT_VALUE), "");
  EXPECT_EQ(Part("R4")->GetDecal(), -1);
  // An outline the job lacks is reported and the old one stays.
  EXPECT_EQ(Part("R5")->GetDecal(), 0);
  EXPECT_TRUE(Shown("Outline is not defined:NOWHERE"));
  // The last record has no ":EOD": R6 is missing from the file.
  EXPECT_EQ(Text(Part("R6"), PART_TEXT_VALUE), "OLD");
  EXPECT_TRUE(Shown("Component is not defined in file:R6"));
  EXPECT_FALSE(m_bErrors);
}

TEST_F(DeviceReaderTest, DescriptionFromTheOutlineOnlyWhenEmpty) {
  IPart* pBare = m_board.Named("J1");
  CString texts[PART_TEXT_COUNT] = {"", "", "", "KEEP", ""};
  Part("U1")->SetValues(texts, -1);
  ReadApplied("PART=J1,U1\nNAM=SOT23\nVAL=1\n:EOD\n");
  EXPECT_EQ(Text(pBare, PART_TEXT_DESCRIPTION), "SOT23");
  EXPECT_EQ(Text(pBare, PART_TEXT_VALUE), "1");
  EXPECT_EQ(Text(Part("U1"), PART_TEXT_DESCRIPTION), "KEEP");
}

TEST_F(DeviceReaderTest, MissingComponentsAreCutShortAfter99Lines) {
  for (int i = 0; i < 136; ++i) m_board.Named(("M" + std::to_string(i + 1)).c_str());
  ReadApplied("");
  ASSERT_EQ(m_output.m_texts.size(), 100u);
  EXPECT_EQ(m_output.m_texts[98], "Component is not defined in file:M85");
  EXPECT_EQ(m_output.m_texts[99], "... ...");
  EXPECT_EQ(m_output.m_features[0], Part("R1"));
}

TEST_F(DeviceReaderTest, LineEndsAndOverlongLines) {
  const std::string sLong = "PART=" + std::string(CDeviceLibraryReader::kMaxLineLength, 'R');
  const std::string sText = "PART=R1\rTYP=3\r\n:EOD\r" + sLong + "\nPART=R2\nTYP=3\n:EOD\n";
  EXPECT_EQ(ReadApplied(sText), (std::vector<std::string>{"R1", "R2"}));
  EXPECT_TRUE(m_bErrors);
  EXPECT_TRUE(Shown("Line 4 is too long and was skipped."));
}

// A library file comes line by line: CR alone ends a line, a NUL byte is dropped, and a line of
// 2 MiB ends the reading as an error naming it; the records before it still count.
TEST(PartClassImportTest, FilesWithCrNulAndLongLines) {
  const std::string sLong(2 << 20, 'x');
  const struct {
    const char* pszWhat;
    std::string sText;
    int nR2Class;
    bool bTooLong;
  } cases[] = {
      {"CR alone", "PART=R1\rTYP=3\r:EOD\rPART=R2\rTYP=5\r:EOD\r", 9, false},
      {"NUL byte", std::string("PART=R1\nTYP=3\n:EOD\nPART=R\0", 26) + "2\nTYP=5\n:EOD\n", 9, false},
      {"2 MiB line", "PART=R1\nTYP=3\n:EOD\n" + sLong + "\nPART=R2\nTYP=5\n:EOD\n", -1, true},
  };
  for (const auto& c : cases) {
    CClassBoard board;
    IPart* pR1 = board.Named("R1");
    IPart* pR2 = board.Named("R2");
    CClassHost host(board);
    CTempFolder folder;
    Import(host, folder, c.sText, c.bTooLong ? IDYES : 0);
    // Kind 3 is class 7, kind 5 class 9; a component the file did not reach keeps no class.
    EXPECT_EQ(pR1->GetPartClass(), 7) << c.pszWhat;
    EXPECT_EQ(pR2->GetPartClass(), c.nR2Class) << c.pszWhat;
    const std::string sTooLong = folder.File("in.asc") + ":4: Line of 1048576 bytes or more, reading stopped";
    const auto& texts = host.m_output.m_texts;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), sTooLong) != texts.end(), c.bTooLong) << c.pszWhat;
  }
}

// ---- the command ----

TEST(PartClassImportTest, QuestionOnErrorsUndoAndTheOutputPane) {
  CClassBoard board;
  IPart* pR1 = board.Named("R1", 0, -1, "OLD");
  IPart* pR2 = board.Named("R2");
  CClassHost host(board);
  CTempFolder folder;
  const std::string sText = "PART=R1,R9\nVAL=1K\nTYP=10\n:EOD\nPART=R2\nTYP=8\n:EOD\n";
  // No: nothing changes.
  Import(host, folder, sText, IDNO);
  EXPECT_EQ(pR1->GetPartClass(), 0);
  EXPECT_EQ(host.m_output.m_texts,
            (std::vector<std::string>{"Input component class", "The component is not exist:R9", "Done."}));
  EXPECT_TRUE(host.m_undo.m_records.empty());
  EXPECT_FALSE(host.m_progress.m_bShown);
  // Yes: applied, one undo step, the part pane refreshed, the document modified.
  Import(host, folder, sText, IDYES);
  EXPECT_EQ(pR1->GetPartClass(), 3);
  EXPECT_EQ(Text(pR1, PART_TEXT_VALUE), "1K");
  EXPECT_EQ(pR2->GetPartClass(), 5);
  EXPECT_TRUE(host.m_titled.m_bModified.load());
  EXPECT_EQ(host.m_partWnd.m_nUpdates, 1);
  ASSERT_EQ(host.m_undo.m_records.size(), 1u);
  host.m_undo.m_records[0]->Undo(&host);
  EXPECT_EQ(pR1->GetPartClass(), 0);
  EXPECT_EQ(Text(pR1, PART_TEXT_VALUE), "OLD");
  EXPECT_EQ(Text(pR2, PART_TEXT_VALUE), "<none>");
  host.m_undo.m_records[0]->Redo(&host);
  EXPECT_EQ(pR2->GetPartClass(), 5);
  // A file that does not open, and Cancel.
  Prompts().ExpectFileOpen(folder.File("missing.asc").c_str()).ExpectMessage(IDOK);
  CFunction_PartClassImport().OnThreadCommand(&host);
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Fail to open file!");
  Prompts().ExpectFileCancel();
  CFunction_PartClassImport().OnThreadCommand(&host);
  CString sDoing;
  CFunction_PartClassImport().GetDoingDescription(sDoing);
  EXPECT_STREQ(sDoing, "Import Part Class");
}

TEST(PartClassImportTest, ProgressStepsByBytes) {
  CClassBoard board;
  board.Named("R1");
  CClassHost host(board);
  CTempFolder folder;
  std::string sText;
  for (int i = 0; i < 200; ++i) sText += ":REM 123456789\n";
  sText += "PART=R1\n:EOD\n";
  Import(host, folder, sText);
  // 200 lines of 14 bytes against a step of 30: one step per 30 bytes counted.
  EXPECT_EQ(host.m_progress.m_nSteps, 200 * 14 / 30);
}

// ---- the round trip ----

TEST_F(DeviceExportTest, RoundTripKeepsTheFileAndCarriesIntoAFreshBoard) {
  const std::string sFirst = Export(m_host, m_folder, "first.asc");
  Import(m_host, m_folder, sFirst);
  EXPECT_EQ(m_host.m_output.m_texts,
            (std::vector<std::string>{"Input component class", "Component is not defined in file:", "Done."}));
  const std::string sSecond = Export(m_host, m_folder, "second.asc");
  // The untyped devices without texts gain empty texts, so their records gain "VAL=?" and
  // "TOL=?"; the empty name is not in the file and stays as it was.
  std::vector<std::string> first = BodyLines(sFirst);
  std::vector<std::string> second = BodyLines(sSecond);
  auto dropQuery = [](std::vector<std::string>& lines) {
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& s) { return s == "VAL=?\r" || s == "TOL=?\r"; }),
                lines.end());
  };
  dropQuery(first);
  dropQuery(second);
  EXPECT_EQ(first, second);

  CClassBoard fresh;
  fresh.Decals()->AddDecal("SOT23");
  fresh.Decals()->AddDecal("R0805");
  for (IPart* pPart : m_board.LiveParts()) {
    CString sName;
    fresh.Named(pPart->GetName(&sName)->GetString());
  }
  CClassHost freshHost(fresh);
  Import(freshHost, m_folder, sFirst);
  const std::vector<IPart*> before = m_board.LiveParts();
  const std::vector<IPart*> after = fresh.LiveParts();
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 1; i < before.size(); ++i) {
    CString sName;
    SCOPED_TRACE(before[i]->GetName(&sName)->GetString());
    EXPECT_EQ(after[i]->GetPartClass(), before[i]->GetPartClass());
    EXPECT_EQ(after[i]->GetDecal(), before[i]->GetDecal());
    EXPECT_EQ(Text(after[i], PART_TEXT_VALUE), Text(before[i], PART_TEXT_VALUE));
    EXPECT_EQ(Text(after[i], PART_TEXT_TOL_PLUS), Text(before[i], PART_TEXT_TOL_PLUS));
  }
}

}  // namespace
