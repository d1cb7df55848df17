// The device parameter table: its built-in texts, setting files written by hand from the
// grammar, error lines and their report, limits on what a damaged file can make it hold, and the
// tolerance lookup by class and value range.
#include <base/SaveFile.h>
#include <testforge/DeviceSettingTable.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "WriterBoard.h"

namespace {

using Lines = std::vector<std::string>;

// Copies the texts into a std::vector so that EXPECT_EQ can compare a whole list at once and print
// both sides when they differ.
Lines DeviceTexts(const CStringArray& a) {
  Lines lines;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) lines.emplace_back(a[i].GetString());
  return lines;
}

// Loads the text; the error lines.
Lines LoadText(CDeviceSettingTable& table, const std::string& sText) {
  // A fresh array for each call, so the lines handed back belong to this load alone. The count
  // that LoadText returns is dropped here; the tests that need it call LoadText themselves.
  CStringArray errors;
  table.LoadText(sText.data(), sText.size(), nullptr, errors);
  return DeviceTexts(errors);
}

// A table that has loaded nothing already answers with its built-in texts. The texts are numbered
// from 1, and the numbers 0 and 27 give an empty text instead of failing.
TEST(DeviceSetting, BuiltInTexts) {
  const CDeviceSettingTable table;
  EXPECT_EQ(table.GetText(1), "0.200V");
  EXPECT_EQ(table.GetText(2), "0.120V");
  EXPECT_EQ(table.GetText(12), "J");
  EXPECT_EQ(table.GetText(14), "D");
  EXPECT_EQ(table.GetText(16), "N-MOSFET");
  EXPECT_EQ(table.GetText(17), "3000.0pF");
  EXPECT_EQ(table.GetText(26), "0.7V");
  EXPECT_EQ(table.GetText(0), "");
  EXPECT_EQ(table.GetText(27), "");
}

// One load takes good and bad lines together, because a refused line must not stop the reading:
// the sections after it still have to arrive in the table.
TEST(DeviceSetting, SectionsRecordsAndErrorLines) {
  CDeviceSettingTable table;
  const Lines errors = LoadText(table,
                                "; resistors\r\n"
                                "TOL\r\n"
                                "  class = 3\n"
                                "VALUE = 1K, 10K\n"
                                "tol = 5\n"
                                "END\n"
                                "   ; a line of blanks and a comment\n"
                                "class = 3\n"
                                "TOL\n"
                                "value = 1K\n"  // read with no class yet: no unit check, no error
                                "class = 5\n"
                                "value = 100uF\n"
                                "tol = 10, 20\n"
                                "value 10K\n"
                                "colour = red\n"
                                "TOL\n"
                                "class=5\n"
                                "value = 100\n"
                                "EC\n"
                                "value = 0.3V\n"
                                "tol = 1, 2\n"
                                "tol = x, y, z\n"
                                "cap = 1\n"
                                "TOL\n"
                                "class = 99\n"
                                "value = -1, 5\n"
                                "TOL\n"
                                "class = x\n"
                                "value = 1e999\n"
                                "value = nan\n"
                                "END");
  // Each refused line comes back as its own text, in file order. The "class = 3" here is the one
  // after END, where no section is open. "class = 99" and "tol = x, y, z" are missing from the
  // list because they are accepted.
  EXPECT_EQ(errors,
            (Lines{"class = 3", "value 10K", "colour = red", "cap = 1", "class = x", "value = 1e999", "value = nan"}));
  // Each of the five TOL lines opens a record, even the last one, whose lines are all refused. The
  // check is an ASSERT because the indexes below would otherwise run past the end.
  ASSERT_EQ(table.m_aTolRecords.size(), 5u);
  const TOL_RECORD& r = table.m_aTolRecords[0];
  EXPECT_EQ(r.nClass, 3);
  EXPECT_DOUBLE_EQ(r.dLower, 1000);
  EXPECT_DOUBLE_EQ(r.dUpper, 10000);
  // A single value after "tol =" fills both the plus and the minus text.
  EXPECT_EQ(r.sTolPlus, "5");
  EXPECT_EQ(r.sTolMinus, "5");
  const TOL_RECORD& c = table.m_aTolRecords[1];
  EXPECT_EQ(c.nClass, 5);
  // The "value = 1K" read before the class is replaced by the later "value = 100uF". Bounds of
  // class 5 are held in uF, so 100uF is stored as 100, and a single value sets both bounds.
  EXPECT_DOUBLE_EQ(c.dLower, 100);
  EXPECT_DOUBLE_EQ(c.dUpper, 100);
  EXPECT_EQ(c.sTolMinus, "20");
  // A capacitor value without a unit converts to 0.
  EXPECT_DOUBLE_EQ(table.m_aTolRecords[2].dLower, 0);
  EXPECT_DOUBLE_EQ(table.m_aTolRecords[2].dUpper, 0);
  // A kind no class has matches nothing; open bounds stay -1.
  EXPECT_EQ(table.m_aTolRecords[3].nClass, -1);
  EXPECT_DOUBLE_EQ(table.m_aTolRecords[3].dLower, -1);
  // Here "class = x" was refused as an error, so the class keeps its starting value of -1. The
  // record before ends with the same -1, but without an error line.
  EXPECT_EQ(table.m_aTolRecords[4].nClass, -1);
  // The EC section overwrites built-in texts. Its single value goes to texts 1 and 2, and its tol
  // line to texts 3 and 4, where "x, y, z" replaces the "1, 2" read just before.
  EXPECT_EQ(table.GetText(1), "0.3V");
  EXPECT_EQ(table.GetText(2), "0.3V");
  EXPECT_EQ(table.GetText(3), "x");  // "x, y, z": the second value is all after the first comma
  EXPECT_EQ(table.GetText(4), "y, z");
}

// The order of the records matters: the first one that matches wins. 9.99K fits both the 1K to 10K
// record and the open one, and gets 5 from the former. An open record placed first would hide the
// others of its class.
TEST(DeviceSetting, ToleranceByClassAndRange) {
  CDeviceSettingTable table;
  LoadText(table,
           "TOL\nclass = 3\nvalue = 1K, 10K\ntol = 5\n"
           "TOL\nclass = 3\nvalue = 10K, -1\ntol = 1\n"
           "TOL\nclass = 3\nvalue = -1, -1\ntol = 20\n"
           "TOL\nclass = 5\nvalue = -1, 1uF\ntol = 10\n"
           "TOL\nclass = 5\nvalue = 100uF\ntol = 30\n"
           "TOL\nvalue = -1, -1\ntol = 99\n");
  // The lower bound belongs to the range and the upper one does not: 10K skips the first record
  // and gets 1 from the second, and 1uF falls outside "-1, 1uF". Equal bounds match just that
  // value, so 100uF is found and 101uF is not. 1X fails although class 3 has an open record, since
  // the value must be readable first.
  const struct {
    int nClass;
    const char* pszValue;
    BOOL bFound;
    const char* pszTol;
  } cases[] = {
      {3, "999", TRUE, "20"},      {3, "1K", TRUE, "5"},     {3, "9.99K", TRUE, "5"}, {3, "10K", TRUE, "1"},
      {3, "1M", TRUE, "1"},        {5, "0.5uF", TRUE, "10"}, {5, "1uF", FALSE, ""},   {5, "100uF", TRUE, "30"},
      {5, "100000nF", TRUE, "30"}, {5, "101uF", FALSE, ""},  {14, "1uH", FALSE, ""},  {3, "1X", FALSE, ""},
      {3, "", FALSE, ""},  // no number to read
  };
  for (const auto& c : cases) {
    // Both texts start empty for each case, so nothing carries over from the case before and a
    // failed lookup must leave them empty.
    CString sPlus = "", sMinus = "";
    EXPECT_EQ(table.GetTolerance(c.nClass, c.pszValue, sPlus, sMinus), c.bFound) << c.nClass << " " << c.pszValue;
    EXPECT_EQ(sPlus, c.pszTol) << c.nClass << " " << c.pszValue;
    EXPECT_EQ(sMinus, c.pszTol);
  }
}

TEST(DeviceSetting, DamagedFilesStayBounded) {
  CDeviceSettingTable table;
  // A line over the limit is an error line naming it, and reading stops there.
  std::string sLong = "TOL\nclass = 3\n" + std::string(2 * CDeviceSettingTable::kMaxLineLength, 'x') + "\nTOL\n";
  // The long line is the third of the text, hence the 3 in the message.
  Lines errors = LoadText(table, sLong);
  EXPECT_EQ(errors, (Lines{"setting text:3: Line of 1048576 bytes or more, reading stopped"}));
  // The TOL after the long line would have made a second record if reading had gone on.
  EXPECT_EQ(table.m_aTolRecords.size(), 1u);

  // CR alone ends a line as LF and CR LF do.
  errors = LoadText(table, "TOL\rclass = 3\rvalue = 1K\rtol = 2\rEND\rwrong\r");
  EXPECT_EQ(errors, (Lines{"wrong"}));
  // Still one record: a load replaces the records of the load before it.
  ASSERT_EQ(table.m_aTolRecords.size(), 1u);
  EXPECT_EQ(table.m_aTolRecords[0].sTolPlus, "2");

  // Records beyond the limit: one error line; later sections are not read.
  std::string sMany;
  // The loop includes its end value, so it writes six sections more than the limit. Their TOL and
  // class lines together give just one error line.
  for (int i = 0; i <= CDeviceSettingTable::kMaxRecords + 5; ++i) sMany += "TOL\nclass = 3\n";
  sMany += "EC\nvalue = 9V\n";
  errors = LoadText(table, sMany);
  EXPECT_EQ(errors, (Lines{"TOL"}));
  EXPECT_EQ(table.m_aTolRecords.size(), static_cast<size_t>(CDeviceSettingTable::kMaxRecords));
  // The EC section after the refused records still takes effect, so the record limit does not hold
  // back the texts.
  EXPECT_EQ(table.GetText(1), "9V");

  // Any bytes: a NUL byte is dropped, high bytes are text like any other.
  std::string sBytes("TOL\n\0\xff=\x80\n", 9);
  // The text was built with its length of 9 because a NUL inside a plain literal would end it
  // early. TOL is accepted and the line of odd bytes is the one error.
  CStringArray errorTexts;
  EXPECT_EQ(table.LoadText(sBytes.data(), sBytes.size(), nullptr, errorTexts), 1);
}

TEST(DeviceSetting, ReportNamesTheFileAndCountsWhatIsNotShown) {
  CStringArray errors;
  CDeviceSettingTable table;
  std::string sText;
  for (int i = 0; i < 150; ++i) sText += "bad " + std::to_string(i) + "\n";
  // The return value counts every error, while the array stops growing at its limit. ReportErrors
  // therefore takes the total as a separate argument.
  EXPECT_EQ(table.LoadText(sText.data(), sText.size(), nullptr, errors), 150);
  EXPECT_EQ(errors.GetSize(), CDeviceSettingTable::kMaxReportedErrors);
  CStringArray lines;
  CDeviceSettingTable::ReportErrors("jetsetting.txt", errors, 150, lines);
  // One heading, 100 error lines and one closing line make 102. The closing line gives the total
  // of 150, not the 50 left out.
  ASSERT_EQ(lines.GetSize(), 102);
  EXPECT_EQ(lines[0], "Loading jetsetting.txt...");
  EXPECT_EQ(lines[1], "Error: bad 0");
  EXPECT_EQ(lines[100], "Error: bad 99");
  EXPECT_EQ(lines[101], "... ... 150");
}

TEST(DeviceSetting, LoadReadsAFileAndReportsInTheOutputPane) {
  const auto dir = tftest::FreshFolder("devicesetting-load");
  {
    // Binary mode keeps the CR LF pairs as written, and the inner block closes the stream so that
    // the file is complete before it is loaded.
    std::ofstream out(dir / "tri.txt", std::ios::binary);
    out << "TOL\r\nclass = 3\r\nvalue = 1K\r\ntol = 2\r\nEND\r\nwrong\r\n";
  }
  tftest::CWriterBoard board;
  CDeviceSettingTable table;
  // The first argument is the path that is opened, the second the name shown in the output pane.
  EXPECT_TRUE(table.LoadFile((dir / "tri.txt").c_str(), "Tri518Setting.txt", &board));
  EXPECT_EQ(board.m_output.m_lines, (Lines{"Loading Tri518Setting.txt...", "Error: wrong"}));
  ASSERT_EQ(table.m_aTolRecords.size(), 1u);

  // A file that cannot be opened changes nothing.
  EXPECT_FALSE(table.LoadFile((dir / "missing.txt").c_str(), "missing.txt", &board));
  EXPECT_FALSE(table.Load("no-such-setting-file.txt", &board));
  EXPECT_EQ(table.m_aTolRecords.size(), 1u);
  // Still the two lines from the first load: a file that fails to open is told by the FALSE result
  // alone.
  EXPECT_EQ(board.m_output.m_lines.size(), 2u);
}

TEST(DeviceSetting, InstalledFilesHoldOnlyComments) {
  for (const char* pszName : {"jetsetting.txt", "Tri518Setting.txt"}) {
    tftest::CWriterBoard board;
    CDeviceSettingTable table;
    // The record is put in first so that the empty table below proves that Load cleared it.
    LoadText(table, "TOL\nclass = 3\n");
    EXPECT_TRUE(table.Load(pszName, &board)) << pszName;
    EXPECT_TRUE(table.m_aTolRecords.empty());
    // A load without errors writes nothing to the pane, not even the "Loading" heading.
    EXPECT_TRUE(board.m_output.m_lines.empty());
    EXPECT_EQ(table.GetText(1), "0.200V");
  }
}

}  // namespace
