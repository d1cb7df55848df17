// Reading NAR files: the preamble, page headers and board numbers, comments, record lines and
// their continuations, the field splitter, the numbers, the pin fields and the lines written
// about what cannot be read; and damaged input that must neither crash nor run away.
#include <IProgressBar.h>
#include <testforge/OutputNarMap.h>

#include <gtest/gtest.h>

#include <sstream>

#include "NarJob.h"

namespace {

using Lines = std::vector<std::string>;

// Holds copies of the records and of the output lines, so a test can look at them after the run
// has ended and the module is gone.
struct READ {
  std::vector<NAR_RECORD> records;
  Lines lines;
};

// Nets GND, VCC, N1; U1 on all three, R1 on VCC and N1, C1 deleted.
struct CReaderJob : nartest::CNarJob {
  // The order of the Part calls gives the indices that the tests find in a record's components: U1
  // is 0, R1 is 1 and the deleted C1 is 2.
  CReaderJob() {
    Nets({"GND", "VCC", "N1"});
    Part("U1", {0, 1, 2, 2});
    Part("R1", {1, 2});
    Part("C1", {0, 1})->SetDeleted(TRUE);
  }
};

// Runs one text through a fresh module. m_sNarPath is left unset, so a message that names the file
// starts with a bare ":5:" instead of "B12.nar:5:".
READ ReadNar(nartest::CNarJob& job, const std::string& sText) {
  CQvRef<CFunction_OutputNarMap> module(new CFunction_OutputNarMap);
  module->BeginRun(&job);
  // BeginRun may already have written lines. Clearing them here, before ReadText, leaves just
  // those the reading itself produces.
  job.m_output.m_lines.clear();
  std::istringstream in(sText);
  module->ReadText(in, sText.size());
  // Both members are copied before EndRun, so the result does not depend on what the end of the
  // run does to the module.
  READ read{module->GetRecords(), job.m_output.m_lines};
  module->EndRun();
  return read;
}

READ ReadNar(const std::string& sText) {
  CReaderJob job;
  return ReadNar(job, sText);
}

std::vector<std::string> Fields(const char* psz) {
  std::vector<std::string> fields;
  CFunction_OutputNarMap::SplitFields(psz, fields);
  return fields;
}

// The reader's own lines, without the matching's.
Lines ReaderLines(const Lines& lines) {
  // Lines are picked by two phrases of their text and keep their order, so the tests can compare
  // the whole list exactly.
  Lines own;
  for (const std::string& s : lines)
    if (s.find("Record format") != std::string::npos || s.find("found part") != std::string::npos) own.push_back(s);
  return own;
}

const char kHead[] = "NAR listing\n/* fixture nails\n */\n";

}  // namespace

// One separator takes the blanks around it along, so "a , b" gives two fields. An empty field
// appears at a leading comma and between two commas with a blank between them, but not for ",,"
// and not after a trailing comma. A carriage return at the end is dropped.
TEST(NarReaderTest, FieldsSplitAtBlanksCommasAndTabs) {
  const struct {
    const char* pszText;
    std::vector<std::string> fields;
  } cases[] = {
      {"a,b", {"a", "b"}},
      {"a , b", {"a", "b"}},
      {"a,,b", {"a", "b"}},
      {"a\tb c", {"a", "b", "c"}},
      {"a , ,b", {"a", "", "b"}},
      {"a  b", {"a", "b"}},
      {",a", {"", "a"}},
      {"a,", {"a"}},
      {"a\r", {"a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Fields(c.pszText), c.fields) << c.pszText;
}

// A nail number is read whole: "F12x" was nail 12 and "Fabc" nail 0. Such a record is refused
// with its file and line, and the records around it are kept.
TEST(NarReaderTest, NailNumbersAreReadWholeOrTheRecordIsRefusedWithItsLine) {
  CReaderJob job;
  CQvRef<CFunction_OutputNarMap> module(new CFunction_OutputNarMap);
  // The path has to be set before reading for the messages to carry it, which is why this test
  // drives the module itself instead of calling ReadNar.
  module->m_sNarPath = "B12.nar";
  module->BeginRun(&job);
  job.m_output.m_lines.clear();
  const std::string sText = std::string(kHead) +
                            "F1 GND F1 c U1.1\n"
                            "F12x GND F2 c U1.1\n"
                            "Fabc VCC F3 c R1.1\n"
                            "F4 VCC F4x c R1.1\n"
                            "F-5 N1 F5 c R1.2\n"
                            "F99999999999 N1 F6 c R1.2\n"
                            "F7 N1 F7 c R1.2\n";
  std::istringstream in(sText);
  module->ReadText(in, sText.size());
  std::vector<int> nails;
  for (const NAR_RECORD& r : module->GetRecords()) nails.push_back(r.nNail);
  // The first and last records are well formed and the five between them are not, so finding 1 and
  // 7 shows that a refusal does not stop the reading.
  EXPECT_EQ(nails, (std::vector<int>{1, 7}));
  // The quoted text is the number that failed and the end of the line is field zero. For the
  // record F4 they differ: its nail is good, but its old nail "4x" is not.
  EXPECT_EQ(ReaderLines(job.m_output.m_lines),
            (Lines{"B12.nar:5: \"12x\" is not a number: Error: Record format incorrect: F12x",
                   "B12.nar:6: \"abc\" is not a number: Error: Record format incorrect: Fabc",
                   "B12.nar:7: \"4x\" is not a number: Error: Record format incorrect: F4",
                   "B12.nar:8: \"-5\" is out of range: Error: Record format incorrect: F-5",
                   "B12.nar:9: \"99999999999\" is out of range: Error: Record format incorrect: F99999999999"}));
  module->EndRun();
}

TEST(NarReaderTest, RecordsFollowThePreambleOnly) {
  // Without a line that closes the preamble even well-formed records are passed over.
  EXPECT_TRUE(ReadNar("F1 GND F1 c U1.1\nF2 VCC F2 c U1.2\n").records.empty());
  const READ read = ReadNar(std::string("F9 GND F9 c U1.1\n  */\nF1 GND F7 conn U1.1\n"));
  ASSERT_EQ(read.records.size(), 1u);
  const NAR_RECORD& r = read.records[0];
  EXPECT_EQ(r.nNail, 1);
  EXPECT_EQ(r.sNode, "GND");
  EXPECT_EQ(r.nOldNail, 7);
  EXPECT_EQ(r.sConnection, "conn");
  EXPECT_EQ(r.components, std::vector<int>{0});
  // No BOARD line was read, so the record gets board 1.
  EXPECT_EQ(r.nBoard, 1);
  EXPECT_FALSE(r.bCommented);
}

TEST(NarReaderTest, FieldZeroAndTheFirstFourFieldsDecideWhetherARecordIsTaken) {
  const READ read = ReadNar(std::string(kHead) +
                            "F GND F1 c U1.1\n"       // one letter: rejected
                            "FX GND F2 c U1.1\n"      // no nail number: rejected
                            "F3 GND 4 c U1.1\n"       // old nail without F
                            "  # F4 VCC F4 c R1.1\n"  // commented
                            "G5 VCC F5 c R1.1\n"      // not a record line
                            "F6 N1 F6 c\n"            // four fields: takes the next line
                            "\n");
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].nNail, 4);
  EXPECT_TRUE(read.records[0].bCommented);
  EXPECT_EQ(ReaderLines(read.lines),
            (Lines{"Error: Record format incorrect: F", ":5: \"X\" is not a number: Error: Record format incorrect: FX",
                   "Error: Record format incorrect: F3", "Error: Record format incorrect: F6"}));
}

TEST(NarReaderTest, ARecordOfFourFieldsSwallowsTheNextLine) {
  // F1 has four fields, so the whole F2 line is read as its pins: F2, VCC, F2 and c draw a warning
  // each, and R1.1 gives component 1. F3 ends in a comma and goes on past the empty line to U1.1
  // and *U1.3, which are one component and so one entry.
  const READ read = ReadNar(std::string(kHead) + "F1 N1 F1 c\nF2 VCC F2 c R1.1\nF3 GND F3 c,\n\nU1.1,\n*U1.3\n");
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[0].nNail, 1);
  EXPECT_EQ(read.records[0].components, std::vector<int>{1});
  EXPECT_EQ(read.records[1].nNail, 3);
  EXPECT_EQ(read.records[1].components, std::vector<int>{0});
  EXPECT_EQ(read.records[1].pins.size(), 1u);
  EXPECT_EQ(ReaderLines(read.lines),
            (Lines{"Warning: Record format incorrect: F2", "Warning: Record format incorrect: VCC",
                   "Warning: Record format incorrect: F2", "Warning: Record format incorrect: c"}));
}

TEST(NarReaderTest, PinFieldsKeepOneEntryPerKnownLiveComponent) {
  const READ read = ReadNar(std::string(kHead) +
                            "F1 N1 F1 c R1.2 U1.3 TP12.1 VIA3.2 *U1.4 VTP9.1 *\n"
                            "F2 VCC F2 c R1.1 C1.2 X9.1\n"
                            "F3 GND F3 c C1.1 TPX.1 U1.1\n");
  ASSERT_EQ(read.records.size(), 3u);
  // The components come out by index and not in the order written, since R1 stands before U1 in
  // the line. The pins run parallel to them, so pins[1] belongs to R1.
  EXPECT_EQ(read.records[0].components, (std::vector<int>{0, 1}));
  ASSERT_EQ(read.records[0].pins.size(), 2u);
  // U1 is named twice, with pins 3 and 4, but has one entry. The test accepts either pin.
  EXPECT_TRUE(read.records[0].pins[0] == "3" || read.records[0].pins[0] == "4");
  EXPECT_EQ(read.records[0].pins[1], "2");
  // A deleted component and an unknown one leave the record without components.
  EXPECT_EQ(read.records[1].sUnresolved, "X9");
  // R1.1 is a good pin of this record, yet it is dropped too once C1 and X9 fail. TP12, VIA3 and
  // VTP9 in the first record cost nothing and draw no warning, unlike TPX.
  EXPECT_TRUE(read.records[1].components.empty());
  EXPECT_TRUE(read.records[1].pins.empty());
  EXPECT_EQ(read.records[2].sUnresolved, "TPX");
  // Each missing name is reported once per file.
  EXPECT_EQ(ReaderLines(read.lines), (Lines{"Warning: Can't found part: C1", "Warning: Can't found part: X9",
                                            "Warning: Can't found part: TPX"}));
}

TEST(NarReaderTest, PageHeadersAreSkippedAndSetTheBoard) {
  const READ read = ReadNar(std::string(kHead) +
                            "F1 GND F1 c U1.1\n"
                            "\f\nPAGE 2\nBOARD 2 OF 3\n---------\n#F2 VCC F2 c R1.1\n"
                            "\f\nBOARD 1001 OF 1001\nBOARD x OF 3\n---\nF3 N1 F3 c R1.2\n"
                            "BOARD 3 OF 3\nF4 N1 F4 c R1.2\n"
                            "\f\r\nBOARD 4 OF 4\r\n---\r\nF5 N1 F5 c R1.2\r\n");
  ASSERT_EQ(read.records.size(), 5u);
  // BOARD 1001 and BOARD x are not taken, so F3 stays on board 2. BOARD 3 stands outside a page
  // header and changes nothing for F4. The last header ends its lines with CR LF and still sets
  // board 4.
  const int boards[] = {1, 2, 2, 2, 4};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(read.records[i].nBoard, boards[i]) << i;
  // The line after "---" is a record even when it begins with "#".
  EXPECT_EQ(read.records[1].nNail, 2);
  EXPECT_TRUE(read.records[1].bCommented);
  EXPECT_EQ(read.records[4].sConnection, "c");
}

TEST(NarReaderTest, DamagedInputEndsCleanly) {
  const std::string sLong(1 << 20, 'x');
  // The length is given because the text holds a NUL, at which a string built from the bare
  // literal would end.
  const std::string sNul("F1\0GND F1 c U1.1\n", 17);
  std::string sContinued = std::string(kHead) + "F1 GND F1 c,\n";
  for (int i = 0; i < 200000; ++i) sContinued += "U1.1,\n";
  std::string sUnknown = std::string(kHead) + "F1 GND F1 c";
  // Each name differs, so the rule of one warning per missing name must yield 100000 lines, which
  // the last check counts.
  for (int i = 0; i < 100000; ++i) sUnknown += " P" + std::to_string(i) + ".1";
  // The checks after the loop pick cases by index: 4 is the overlong nail number and 6 the unknown
  // parts. A new case belongs at the end.
  const std::string cases[] = {
      std::string(kHead) + "F" + sLong + " GND F1 c U1.1\n",
      std::string(kHead) + sNul,
      std::string(kHead) + "F1 GND F1 c U1.1",  // no line end
      std::string(kHead) + "\f\n" + sLong + "\nBOARD 99999999999999999999 OF 1\n",
      std::string(kHead) + "F1234567890123456789012345678901234567890 GND F-99999999999999999999999 c U1.1\n",
      sContinued,
      sUnknown,
  };
  for (const std::string& s : cases) {
    const READ read = ReadNar(s);
    // Components and pins are parallel arrays, and they must stay equally long even after damaged
    // input.
    for (const NAR_RECORD& r : read.records) EXPECT_EQ(r.components.size(), r.pins.size());
  }
  // Nail numbers past the int range are refused, never held at its ends.
  EXPECT_TRUE(ReadNar(cases[4]).records.empty());
  EXPECT_EQ(ReaderLines(ReadNar(cases[6]).lines).size(), 100000u);
}

namespace {

// Keeps just the latest position. The start value -1 tells a bar that was never moved from one at
// 0.
class CCountingBar : public IProgressBar {
public:
  void Show(BOOL) override {}
  void SetPos(int nPos) override { m_nPos = nPos; }
  void SetText(const char*) override {}
  void StepIt() override { ++m_nPos; }
  int m_nPos = -1;
};

struct CProgressJob : CReaderJob {
  IProgressBar* GetProgressBar() override { return &m_bar; }
  CCountingBar m_bar;
};

}  // namespace

TEST(NarReaderTest, ProgressMovesByHundredthsOfTheFile) {
  // The records take 98,890 of about 198,930 bytes and the page header most of the rest. Counting
  // the records alone ends the bar just under 50, while counting the header as well would carry it
  // close to 100.
  std::string sText = kHead;
  for (int i = 0; i < 5000; ++i) sText += "F" + std::to_string(i) + " GND F1 c U1.1\n";
  // Lines inside a page header do not count.
  sText += "\f\n" + std::string(100000, '#') + "\n---\n";
  CProgressJob job;
  ReadNar(job, sText);
  EXPECT_GE(job.m_bar.m_nPos, 40);
  EXPECT_LE(job.m_bar.m_nPos, 50);
}
