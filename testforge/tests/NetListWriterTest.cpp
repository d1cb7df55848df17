// The rules of the netlist writers that the golden job does not reach: shortened part names and
// over-long net names, grid pin names and following pin numbers, the Kelvin selection by class,
// pins without a net, Teradyne's pin slots and nail ranges, imported texts that would break a
// line or a quoted field, files that cannot be saved, and the positions of a job moved to the
// ends of the coordinate range.
#include <common/BoardUnits.h>
#include <testforge/BasicOptions.h>
#include <testforge/NetListWriters.h>

#include <DialogScript.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "NetListJob.h"
#include "RangeEnds.h"

namespace fs = std::filesystem;
using vx::test::Prompts;

namespace {

// The braces fill the struct by position, with the net limit before the part limit, although the
// parameters come the other way round. GenradArgs(&options, 5) therefore cuts part names at 5
// characters and leaves net names at 20.
GenradWriterArgs GenradArgs(BasicOptions* pOptions, int nPartLimit = 18, int nNetLimit = 20) {
  return {0, FALSE, "7", "5", TRUE, 0x18, nNetLimit, nPartLimit, pOptions, FALSE, 0.0, 33.0, 5000, FALSE, FALSE};
}

// Gives the name as a std::string, so that a test can compare it in one expression. The callers
// run BuildNetNames first.
std::string NetName(COutputIctTest& writer, int nNet) {
  CString s;
  writer.GetOutNetName(s, nNet);
  return s.GetString();
}

// The lines of a saved file, without their line ends.
std::vector<std::string> FileLines(const fs::path& path) {
  std::vector<std::string> lines;
  const std::string sText = tftest::ReadText(path);
  // Only CR LF ends a line. A lone line feed stays inside its line, so a text that slipped one
  // into a record makes the comparison with the expected line fail. Blank lines come back as empty
  // strings.
  for (size_t nStart = 0; nStart < sText.size();) {
    const size_t nEnd = sText.find("\r\n", nStart);
    // Without a final line end nEnd is npos, and the huge count makes substr take the rest of the
    // text. A file that does end in CR LF adds no empty last line, because nStart then equals the
    // size.
    lines.push_back(sText.substr(nStart, nEnd - nStart));
    nStart = nEnd == std::string::npos ? sText.size() : nEnd + 2;
  }
  return lines;
}

// Compares whole lines, so leading blanks and a closing comma must match too.
bool Contains(const std::vector<std::string>& lines, const std::string& sLine) {
  return std::find(lines.begin(), lines.end(), sLine) != lines.end();
}

// With a limit of 5, R10 fits and stays as it is. RESISTOR1 becomes RES plus the cell A1.
// RESISTOR2 lies in the same cell and would get the same name, so its stem loses one more letter
// and gives REA1.
TEST(GenradNames, LongPartNamesAreShortenedByTheGridCellUntilFree) {
  tftest::CStepBoard board;
  board.SetNets({"A", "B"});
  board.AddPart("RESISTOR1", 3, {0, 1});
  board.AddPart("RESISTOR2", 3, {0, 1});
  board.AddPart("R10", 3, {0, 1});
  BasicOptions options;
  COutputGenrad writer(GenradArgs(&options, 5));
  ASSERT_TRUE(writer.PrepareOutput(&board));
  writer.MakePartNames();
  // The parts come in name-key order: R10, RESISTOR1, RESISTOR2.
  EXPECT_EQ(writer.m_asPartNames[0], "R10");
  EXPECT_EQ(writer.m_asPartNames[1], "RESA1");
  EXPECT_EQ(writer.m_asPartNames[2], "REA1");
  // The map lists changed names only, so R10 has no line in it.
  const COutputText map = writer.PartNameMap();
  EXPECT_EQ(map.GetText(), "Part name:\r\n\r\nRESISTOR1      -> RESA1\r\nRESISTOR2      -> REA1\r\n");

  // With a limit of 2 the cell text A1 alone would fill the name and leave nothing of the stem.
  // Three messages appear for the three parts, the first about R10, which then keeps its full
  // name.
  COutputGenrad tight(GenradArgs(&options, 2));
  ASSERT_TRUE(tight.PrepareOutput(&board));
  Prompts().Reset();
  // The answers are queued before MakePartNames, which asks for them while it runs.
  Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK).ExpectMessage(IDOK);
  tight.MakePartNames();
  ASSERT_EQ(Prompts().GetShown().size(), 3u);
  EXPECT_STREQ(Prompts().GetShown()[0].sText, "Part name legnth err: R10");
  EXPECT_EQ(tight.m_asPartNames[0], "R10");
}

// A leading plus becomes p, a leading minus n, and a blank an underscore. The two long names
// exceed the limit of 20: one is replaced by a part and pin on that net, the other, which no pin
// uses, by NOPART_NET and its zero-based index.
TEST(GenradNames, NetNamesLoseSignsAndOverLongOnesTakeAPartPin) {
  tftest::CStepBoard board;
  board.SetNets({"+5V", "-12V", "A_VERY_LONG_NET_NAME_OF_25", "ANOTHER_VERY_LONG_NAME_25", "A B"});
  // R1 comes first and has a pin on net 2, so a plain first match would name that net after the
  // resistor.
  board.AddPart("R1", 3, {2, 0});
  std::vector<int> nets(16, 1);
  // Index 13 is the fourteenth pin, hence U7_14. The other fifteen pins are on net 1, whose name
  // is short enough to keep.
  nets[13] = 2;
  board.AddPart("U7", 0, nets);
  BasicOptions options;
  COutputGenrad writer(GenradArgs(&options));
  writer.SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE);
  ASSERT_TRUE(writer.PrepareOutput(&board));
  // Part names are made before net names, because the replacement for an over-long net contains a
  // part name.
  writer.MakePartNames();
  writer.BuildNetNames();
  EXPECT_EQ(NetName(writer, 0), "p5V");
  EXPECT_EQ(NetName(writer, 1), "n12V");
  EXPECT_EQ(NetName(writer, 2), "U7_14") << "the IC wins over the resistor met first";
  EXPECT_EQ(NetName(writer, 3), "NOPART_NET3");
  EXPECT_EQ(NetName(writer, 4), "A_B");
}

// A grid pin name is one or two letters and a number from 1 to 199. C05 shows that a leading zero
// is allowed, while A0 and A200 lie just outside the range and AAA1 has a letter too many.
TEST(GenradRecords, GridPinNamesAndFollowingNumbers) {
  for (const char* pszName : {"A1", "B12", "AA7", "C05", "Z199"})
    EXPECT_TRUE(COutputGenrad::IsGridPinName(pszName)) << pszName;
  for (const char* pszName : {"", "1", "A", "A0", "A200", "A1B", "1A", "A-1", "AAA1"})
    EXPECT_FALSE(COutputGenrad::IsGridPinName(pszName)) << pszName;
  // An empty previous number stands for the start, which only 1 follows. Numbers are compared by
  // value, so 10 follows 9, but 02 with its leading zero and the grid name B12 have no follower
  // here. The largest int has none either, since adding one to it would overflow.
  struct {
    const char* pszPrevious;
    const char* pszCurrent;
    BOOL bNext;
  } const cases[] = {{"", "1", TRUE},
                     {"", "2", FALSE},
                     {"1", "2", TRUE},
                     {"3", "5", FALSE},
                     {"A", "C", FALSE},
                     {"02", "3", FALSE},
                     {"2147483647", "-1", FALSE},
                     {"9", "10", TRUE},
                     {"B12", "13", FALSE}};
  for (const auto& c : cases)
    EXPECT_EQ(COutputGenrad::IsNextPinNumber(c.pszPrevious, c.pszCurrent), c.bNext)
        << c.pszPrevious << " " << c.pszCurrent;
}

// Mode 0 writes net names and mode 1 nail numbers. The middle pin has no net and must get no entry
// in either, even with bGenradAddNP set.
TEST(GenradRecords, APinWithoutANetIsLeftOutInBothModes) {
  for (int nMode : {0, 1}) {
    tftest::CStepBoard board;
    board.SetNets({"A", "B"});
    IPart* pPart = board.AddPart("U1", 0, {0, -1, 1});
    // Nails 1 and 2 differ from the pin numbers 1 and 3, so the expected text shows which of the
    // two was written.
    board.Nail(tftest::CStepBoard::Pin(pPart, 0), 1);
    board.Nail(tftest::CStepBoard::Pin(pPart, 2), 2);
    BasicOptions options;
    GenradWriterArgs args = GenradArgs(&options);
    args.nOutputGenradUse = nMode;
    args.bGenradAddNP = TRUE;
    COutputGenrad writer(args);
    ASSERT_TRUE(writer.PrepareOutput(&board));
    writer.MakePartNames();
    writer.BuildNetNames();
    COutputText text;
    // The first pin follows the start and is written without a number. As pin 2 is left out, pin 3
    // does not follow pin 1 and has to carry its own number, as in "3=B"; without it a reader
    // would count it as pin 2.
    writer.WriteCircuitRecord(text, pPart, CByteArray(), "U1");
    EXPECT_EQ(text.GetText(),
              nMode == 0 ? "IC3      U1             A, 3=B;\r\n\r\n" : "IC3      U1             1, 3=2;\r\n\r\n");
  }
}

// The range is 0 to 33 ohms with the lower end included, as JP1 with value 0 shows. R2 is just
// above it and R3 is 1000 ohms. C1 and RN1 have the number 10, but their classes 5 and 4 are not
// selected.
TEST(GenradKelvin, OnlyResistanceClassesInRangeAreSelected) {
  tftest::CStepBoard board;
  board.SetNets({"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "N10", "N11"});
  tftest::CStepBoard::SetValues(board.AddPart("R1", 3, {0, 1}), "22");
  tftest::CStepBoard::SetValues(board.AddPart("R2", 3, {2, 3}), "33.01");
  tftest::CStepBoard::SetValues(board.AddPart("C1", 5, {4, 5}), "10");
  tftest::CStepBoard::SetValues(board.AddPart("RN1", 4, {6, 7, 8}), "10");
  tftest::CStepBoard::SetValues(board.AddPart("JP1", 9, {9, 10}), "0");
  // R3 shares net 10 with JP1. That net is selected through JP1, and net 11, which only R3 uses,
  // stays out.
  tftest::CStepBoard::SetValues(board.AddPart("R3", 3, {10, 11}), "1K");
  BasicOptions options;
  COutputGenrad writer(GenradArgs(&options));
  ASSERT_TRUE(writer.PrepareOutput(&board));
  CByteArray flags;
  // The flags are indexed by net, with a nonzero entry for each selected one.
  writer.SelectKelvinNets(0.0, 33.0, flags);
  std::vector<int> selected;
  for (INT_PTR i = 0; i < flags.GetSize(); ++i)
    if (flags[i] != 0) selected.push_back(static_cast<int>(i));
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 9, 10}));
}

// The fields after the fourth are pin slots, each holding the nail of the pin with that number. U1
// has no pin 3, so its third slot holds the filler 9999. All pins share net A, which is why nail 4
// on a single pin shows up for every one of them.
TEST(TeradyneRecords, PinSlotsGapsOverflowAndSingleRanges) {
  tftest::CStepBoard board;
  board.SetNets({"A"});
  IPart* pGap = board.AddPart("U1", 0, {0, 0, 0}, false, {1, 2, 4});
  // Pins 1 and 3 take their slots and slot 2 gets the filler. Pin 20000 and the second pin 3 find
  // no slot of their own and follow at the end, which gives 4,9999,4,4,4 instead of a line with
  // thousands of fillers.
  IPart* pOverflow = board.AddPart("U2", 0, {0, 0, 0, 0}, false, {1, 20000, 3, 3});
  board.Nail(tftest::CStepBoard::Pin(pGap, 0), 4);
  COutputTeradyne writer(TeradyneWriterArgs{FALSE, FALSE});
  ASSERT_TRUE(writer.PrepareOutput(&board));
  COutputText text;
  writer.WriteDevice(text, pGap);
  writer.WriteDevice(text, pOverflow);
  // A net with one nail is still written as a range, with the same number at both ends.
  writer.WriteShorts(text);
  EXPECT_EQ(text.GetText(), "IC,U1,\"IC\",IC,4,4,9999,4\r\nIC,U2,\"IC\",IC,4,9999,4,4,4\r\nSH:4-4\r\n");
}

TEST(TeradyneRecords, SelectedPartsLimitTheShortsToTheirNets) {
  tftest::CNetListJob job;
  IPartManager* pParts = job.m_root->GetPartManager();
  // Every part gets its flag set or cleared, so C1 is the only selected one whatever the job
  // started with.
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    CString sName;
    pParts->GetPart(i)->GetName(&sName);
    pParts->GetPart(i)->SetSelected(sName == "C1");
  }
  COutputTeradyne writer(TeradyneWriterArgs{FALSE, FALSE});
  // The fourth flag is TRUE only here; the other calls in these tests pass FALSE and select no
  // parts.
  writer.SetCommonOptions(TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, TRUE);
  ASSERT_TRUE(writer.PrepareOutput(&job));
  COutputText text;
  writer.WriteShorts(text);
  EXPECT_EQ(text.GetText(), "SH:1-2\r\n") << "GND and +5V only";
}

// A line feed in a part name or part number becomes a blank, so the record stays on one line. In
// the Spectrum and Genrad files the quote character that encloses the field becomes a blank as
// well, while the other kind of quote is kept.
TEST(NetListText, ImportedTextsStayOnTheirLineAndInsideTheirQuotes) {
  tftest::CStepBoard board;
  // The title gives the Genrad and Teradyne files their base name.
  board.m_wnd.m_sTitle = "Job1";
  board.SetNets({"A", "B"});
  tftest::CStepBoard::SetValues(board.AddPart("R\n1", 3, {0, 1}), "22", "5", "5", "say \"hi\"\nit's");
  BasicOptions options;
  const fs::path dir = tftest::FreshFolder("netlist-texts");
  COutputSpectrum spectrum(SpectrumWriterArgs{&options, 0x01, "5O", "20"});
  ASSERT_TRUE(spectrum.Output(dir.c_str(), &board));
  const std::vector<std::string> device = FileLines(dir / "SPECTRUM.ASC");
  EXPECT_TRUE(Contains(device, "RES ID     = R 1,"));
  // Spectrum encloses the text in double quotes, so those become blanks and the apostrophe stays.
  // Each replaced character leaves one blank, hence the two in a row around hi.
  EXPECT_TRUE(Contains(device, "        FAB_FIL = \"say  hi  it's\","));
  COutputGenrad genrad(GenradArgs(&options));
  ASSERT_TRUE(genrad.Output(dir.c_str(), &board));
  // Here the field stands in single quotes, so the apostrophe of it's is replaced and the double
  // quotes stay.
  EXPECT_TRUE(
      Contains(FileLines(dir / "Job1.ckt"), "R 1      = 22, 5%, 5%, MSG='P/N=say \"hi\" it s TOP X:0.005 Y:0.000';"));
  COutputTeradyne teradyne(TeradyneWriterArgs{FALSE, FALSE});
  ASSERT_TRUE(teradyne.Output(dir.c_str(), &board));
  // Neither net has a nail, so both pins show the filler 9999.
  EXPECT_TRUE(Contains(FileLines(dir / "Job1.ipl"), "R,R 1,\"say \"hi\" it's\",22o,5%,9999,9999"));
}

// One failed file makes Output return false, but it must not stop the files after it, nor undo
// those before it.
TEST(NetListFailures, AFileThatCannotBeSavedIsNamedAndTheOthersAreWritten) {
  struct {
    const char* pszBlocked;
    std::vector<const char*> written;
  } const cases[] = {{"CHANLMAP.ASC", {"SPECTRUM.ASC", "NetName_Map.txt"}},
                     {"SPECTRUM.ASC", {"CHANLMAP.ASC", "NetName_Map.txt"}},
                     {"PartName_Map.txt", {"Job1.ckt", "NetName_Map.txt"}},
                     {"NetName_Map.txt", {"Job1.ckt", "PartName_Map.txt"}}};
  for (const auto& c : cases) {
    // A new job for each case keeps the messages of one case from satisfying the search in the
    // next.
    tftest::CNetListJob job;
    BasicOptions options;
    const fs::path dir = tftest::FreshFolder("netlist-failure");
    // A folder in the file's place cannot be replaced.
    fs::create_directory(dir / c.pszBlocked);
    std::unique_ptr<COutputIctNetList> pWriter;
    // The first file expected to be written tells which writer the case is for.
    if (std::string(c.written[0]) == "Job1.ckt")
      pWriter = std::make_unique<COutputGenrad>(GenradArgs(&options));
    else
      pWriter = std::make_unique<COutputSpectrum>(SpectrumWriterArgs{&options, 0x63, "5O", "20"});
    EXPECT_FALSE(pWriter->Output(dir.c_str(), &job)) << c.pszBlocked;
    for (const char* pszName : c.written) EXPECT_TRUE(fs::is_regular_file(dir / pszName)) << pszName;
    // The user learns of the failure from the job's output lines, one of which has to contain the
    // file's name.
    const std::vector<std::string>& lines = job.m_leadOutput.m_lines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& s) {
      return s.find(c.pszBlocked) != std::string::npos;
    })) << c.pszBlocked;
  }
}

// The blank-separated fields of each line.
std::vector<std::vector<std::string>> Fields(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> fields;
  for (const std::string& sLine : lines) {
    std::istringstream in(sLine);
    fields.emplace_back();
    // Extraction skips runs of blanks, so columns that widen with their values still give the same
    // fields.
    for (std::string s; in >> s;) fields.back().push_back(s);
  }
  return fields;
}

// The fields of the Kelvin nail rows (X and Y second and third) and of the Spectrum part
// descriptions (X and Y after the side) of the job at the origin.
struct NETLIST_POSITIONS {
  std::vector<std::vector<std::string>> nails;
  std::vector<std::vector<std::string>> descriptions;
};

// Runs both writers on a job at origin o and reads the rows back from the shared folder. Each
// writer gets a job of its own, and the first is destroyed before the second is built. The checks
// are EXPECT because ASSERT cannot be used in a function that returns a value.
NETLIST_POSITIONS RunMovedJob(POINT o) {
  const fs::path dir = tftest::FreshFolder("netlist-moved");
  BasicOptions options;
  {
    tftest::CNetListJob job(o);
    GenradWriterArgs args = GenradArgs(&options);
    args.nOutputGenradUse = 1;
    args.bOutputKv = TRUE;
    COutputGenrad genrad(args);
    genrad.SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE);
    EXPECT_TRUE(genrad.Output(dir.c_str(), &job));
  }
  tftest::CNetListJob job(o);
  COutputSpectrum spectrum(SpectrumWriterArgs{&options, 0xFF, "5O", "20"});
  spectrum.SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE);
  EXPECT_TRUE(spectrum.Output(dir.c_str(), &job));
  std::vector<std::string> nails, descriptions;
  // Rows that do not start with a dollar sign are not nail rows and are dropped.
  for (const std::string& s : FileLines(dir / "Kelvin_nails.asc"))
    if (s.starts_with("$")) nails.push_back(s);
  for (const std::string& s : FileLines(dir / "SPECTRUM.ASC"))
    if (s.find("DESCRIPTION") != std::string::npos) descriptions.push_back(s);
  return {Fields(nails), Fields(descriptions)};
}

// The lines are the centred job's, field by field, but for the X and Y at nX and nX + 1, which
// are the centred ones moved by the origin (in inch, to the written thousandth).
void ExpectMoved(const std::vector<std::vector<std::string>>& moved,
                 const std::vector<std::vector<std::string>>& centred, POINT o,
                 size_t (*xAt)(const std::vector<std::string>&)) {
  // The size checks are ASSERT since the loops index both lists with the same numbers. They leave
  // only this helper, and the calling test goes on.
  ASSERT_EQ(moved.size(), centred.size());
  for (size_t i = 0; i < moved.size(); ++i) {
    ASSERT_EQ(moved[i].size(), centred[i].size()) << centred[i][0];
    // The place of X is looked up in the centred line and used for both, which holds because the
    // field counts were just found equal.
    const size_t nX = xAt(centred[i]);
    ASSERT_LT(nX + 1, moved[i].size()) << centred[i][0];
    for (size_t k = 0; k < moved[i].size(); ++k) {
      if (k == nX || k == nX + 1) continue;
      EXPECT_EQ(moved[i][k], centred[i][k]) << centred[i][0] << " field " << k;
    }
    const double dMovedX = std::stod(moved[i][nX]) - o.x * INCH_PER_UNIT;
    const double dMovedY = std::stod(moved[i][nX + 1]) - o.y * INCH_PER_UNIT;
    // Both numbers were written to a thousandth, so their difference can be off by one thousandth
    // in all. The extra hundredth of that absorbs the floating-point error.
    EXPECT_NEAR(dMovedX, std::stod(centred[i][nX]), 1.01e-3) << moved[i][nX];
    EXPECT_NEAR(dMovedY, std::stod(centred[i][nX + 1]), 1.01e-3) << moved[i][nX + 1];
  }
}

// The place is fixed; the unused parameter is there to match the function pointer ExpectMoved
// takes.
size_t NailX(const std::vector<std::string>&) {
  return 1;
}

// X follows the side, whose place depends on how many words come before it. Without a TOP or BOT
// the result lies past the end, and ExpectMoved's range check fails.
size_t DescriptionX(const std::vector<std::string>& fields) {
  const auto side =
      std::find_if(fields.begin(), fields.end(), [](const std::string& s) { return s == "TOP" || s == "BOT"; });
  return static_cast<size_t>(side - fields.begin()) + 1;
}

// The Kelvin nail positions and the part positions of the descriptions stand in fields of their
// own that widen with the value: at each end of the range they are the centred ones moved.
TEST(NetListPositions, AJobAtEachEndOfTheRangeGivesTheCentredPositionsMoved) {
  const NETLIST_POSITIONS centred = RunMovedJob({0, 0});
  // Without these two checks, empty lists on both sides would compare as equal and the test would
  // pass with nothing checked.
  ASSERT_EQ(centred.nails.size(), 4u);
  ASSERT_FALSE(centred.descriptions.empty());
  for (const POINT& o : tftest::RangeEndOrigins(42000, 3000)) {
    // Names the origin in each failure reported below, as the helper's own messages do not.
    SCOPED_TRACE(tftest::OriginText(o));
    const NETLIST_POSITIONS moved = RunMovedJob(o);
    ExpectMoved(moved.nails, centred.nails, o, NailX);
    ExpectMoved(moved.descriptions, centred.descriptions, o, DescriptionX);
  }
}

}  // namespace
