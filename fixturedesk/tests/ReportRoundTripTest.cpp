// The report writers on boards made by the imports from other tools' files: centroid lists read
// by the CAD XY import and written back from its text layer, row by row beside the source; and
// the GenCAD board pic_programmer through the IDF, CAD XY and component outline output, its
// board outline beside the one the CAD tool wrote in its own IDF file.
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testforge/OutputCadXY.h>
#include <testforge/OutputIDF.h>
#include <testforge/OutputPartOutline.h>
#include <testing/PromptScript.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ImportHost.h"
#include "testimport/Function_InputCadXY.h"

using importtest::CImportHost;
using vx::test::Prompts;
namespace fs = std::filesystem;

namespace {

// One written row as OurRows parses it. The angle is whole degrees, and the side keeps the
// writer's own word, such as "Top".
struct ROW {
  double x = 0;
  double y = 0;
  int nAngle = 0;
  std::string sSide;
};

// Splits a line and trims blanks, tabs and CR from each word. With the space separator empty words
// are dropped, so a run of blanks counts as one gap. With another separator they are kept, so
// "U1\t\t5" gives three words and later columns keep their index. An empty field after the last
// separator isn't returned.
std::vector<std::string> ReportWords(const std::string& line, char cSeparator = ' ') {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; std::getline(in, w, cSeparator);) {
    w.erase(0, w.find_first_not_of(" \t\r"));
    // For an all-blank word the line above has emptied it; find_last_not_of then gives npos, npos
    // + 1 wraps to 0, and the erase is valid on the empty string.
    w.erase(w.find_last_not_of(" \t\r") + 1);
    if (!w.empty() || cSeparator != ' ') words.push_back(w);
  }
  return words;
}

// The rows of a written list: designator -> X, Y, side and rotation.
std::map<std::string, ROW> OurRows(const fs::path& file) {
  // A file that can't be opened gives an empty map, so the callers' count checks fail instead of
  // passing silently.
  std::map<std::string, ROW> rows;
  std::ifstream in(file);
  std::string line;
  // The first three lines are skipped unread; their text would make std::stod throw if it reached
  // the row loop.
  for (int i = 0; i < 3 && std::getline(in, line); ++i) {
  }
  while (std::getline(in, line)) {
    const auto w = ReportWords(line, '\t');
    if (w.size() < 5) continue;
    // ROW's order is x, y, angle, side, while the file has the side in column 3 and the rotation
    // in column 4, hence w[4] before w[3]. A repeated designator overwrites the earlier row, so
    // the map's size counts distinct names.
    rows[w[0]] = {std::stod(w[1]), std::stod(w[2]), std::stoi(w[4]), w[3]};
  }
  return rows;
}

// Reads the whole file in binary, so CR LF pairs stay as written; the DXF layer checks search for
// them.
std::string Text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Display units in mil, as the program starts, without a user origin.
class CReportUnits : public CUnitInfo {
public:
  CReportUnits() : CUnitInfo(nullptr) {}
  // Both conversions leave the point untouched, so user and absolute coordinates are the same.
  void AbsToUserXY(POINT*) override {}
  void UserToAbsXY(POINT*) override {}
};

// The returned pointer is to a member, so it is valid only while this host lives.
struct CUnitsHost : CImportHost {
  IUnitInfo* GetUnitInfo() override { return &programUnits; }
  CReportUnits programUnits;
};

class ReportRoundTripTest : public ::testing::Test {
protected:
  // Runs after a failed or skipped test body too. The registry keys are deleted so that settings
  // stored by one test can't change the next. Setting VX_KEEP_REPORTS to any value, even an empty
  // one, keeps the output folder for inspection.
  void TearDown() override {
    Prompts().CheckAllUsed();
    for (const char* psz :
         {"Fixturedesk", "Testforge\\OutputCadXY", "Testforge\\OutputIDF", "Testforge\\OutputPartOutline"})
      IReg::RegDeleteKeyTree((std::string("Vexa-ICT\\") + psz).c_str());
    if (std::getenv("VX_KEEP_REPORTS") == nullptr) fs::remove_all(m_dir);
  }
  fs::path Folder() {
    fs::create_directories(m_dir);
    return m_dir;
  }
  // The process id keeps parallel runs apart; tests within one process share the path.
  fs::path m_dir = fs::temp_directory_path() / ("report-roundtrip-" + std::to_string(::getpid()));
};

TEST_F(ReportRoundTripTest, CentroidListsComeBackRowByRow) {
  const fs::path corpus = fs::path(FIXTUREDESK_CORPUS_DIR) / "bom-xy";
  const struct {
    const char* pszFile;
    // The values 1 to 5 stand at the file columns that anSource names in the same order: in the
    // first list 2 is at index 3, and anSource[1] is 3. Change the two together.
    std::initializer_list<int> columns;
    UINT nUnit;
    // Line numbers count from 1 and both ends are included; an nLast of 0 means up to the end of
    // the file.
    int nFirst;
    int nLast;
    int nOutputUnit;
    int anSource[5];  // designator, x, y, rotation, side
  } lists[] = {
      {"kicad-generated/pic_programmer-both.pos", {1, 0, 0, 2, 3, 4, 5}, 0, 6, 61, 0, {0, 3, 4, 5, 6}},
      {"pcb-rnd-generated/LED.gxyrs.xy", {1, 2, 3, 4, 5}, 2, 8, 0, 2, {0, 1, 2, 3, 4}},
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list.pszFile);
    const fs::path file = corpus / list.pszFile;
    // The skip returns from the whole test, so lists after a missing file aren't compared either.
    if (!fs::exists(file)) GTEST_SKIP() << "no corpus file " << file;
    CImportHost host;
    CFunction_InputCadXY import;
    import.m_nUnit = list.nUnit;
    CArray<int, int> columns;
    for (int n : list.columns) columns.Add(n);
    // The answer must be queued before ImportList runs, since TearDown checks that the script was
    // used up.
    Prompts().ExpectMessage(IDNO);
    ASSERT_TRUE(import.ImportList(&host, file.c_str(), list.nFirst, list.nLast, columns));
    CQvRef<CFunction_OutputCadXY> output(new CFunction_OutputCadXY());
    output->m_nSrc = 1;
    output->m_nTopLayer = 0;
    output->m_nBottomLayer = -1;
    // Source and written numbers are compared without conversion, so this unit has to be the one
    // the source list uses.
    output->m_nOutputUnit = list.nOutputUnit;
    output->m_bOutputUnit = FALSE;
    output->m_bComment = FALSE;
    output->m_bVal = FALSE;
    const fs::path written = Folder() / "back.txt";
    ASSERT_TRUE(output->WriteCadXYFile(written.c_str(), &host, TRUE, TRUE));
    const std::map<std::string, ROW> ours = OurRows(written);
    std::ifstream in(file);
    std::string line;
    int nRow = 0;
    int nCompared = 0;
    while (std::getline(in, line)) {
      if (++nRow < list.nFirst || (list.nLast > 0 && nRow > list.nLast)) continue;
      const auto w = ReportWords(line);
      if (w.size() < 5) continue;
      const std::string sName = w[static_cast<size_t>(list.anSource[0])];
      ASSERT_EQ(ours.count(sName), 1u) << sName;
      const ROW& row = ours.at(sName);
      const double fStep = list.nOutputUnit == 0 ? 1e-5 : 1e-2;
      EXPECT_NEAR(row.x, std::stod(w[static_cast<size_t>(list.anSource[1])]), fStep) << sName;
      EXPECT_NEAR(row.y, std::stod(w[static_cast<size_t>(list.anSource[2])]), fStep) << sName;
      // The expected angle is cut to whole degrees, reduced below a full turn and rounded down to
      // a quarter turn: 135 gives 90, and 450 gives 90.
      const int nSource = static_cast<int>(std::stod(w[static_cast<size_t>(list.anSource[3])]));
      EXPECT_EQ(row.nAngle, nSource % 360 / 90 * 90) << sName;
      EXPECT_EQ(row.sSide, "Top") << sName;
      ++nCompared;
    }
    // The loop proves that each source row was written; equal counts prove that no extra rows
    // were.
    EXPECT_EQ(static_cast<size_t>(nCompared), ours.size());
  }
}

TEST_F(ReportRoundTripTest, GenCadBoardThroughIdfCadXyAndOutlines) {
  const fs::path source = fs::path(FIXTUREDESK_CORPUS_DIR) / "cad" / "gencad" / "pic_programmer.cad";
  if (!fs::exists(source)) GTEST_SKIP() << "no corpus file " << source;
  CUnitsHost host;
  ASSERT_TRUE(host.ImportDesign("InputGenCAD", source.string()));
  IPartManager* pParts = host.Root()->GetPartManager();
  ASSERT_EQ(pParts->GetPartCount(), 63);
  // Heights are in units of 0.00001 inch: 19685 is 5 mm and 7874 is 2 mm, so parts take 5, 7 and 9
  // mm in turn. The DXF layer names checked at the end depend on these values.
  for (int i = 0; i < pParts->GetPartCount(); ++i) pParts->GetPart(i)->SetHeight(19685 + (i % 3) * 7874);
  const fs::path dir = Folder();

  CQvRef<CFunction_OutputIDF> idf(new CFunction_OutputIDF());
  ASSERT_TRUE(idf->OutputIdf((dir / "pic.emn").c_str(), &host));
  const std::string emn = Text(dir / "pic.emn");
  const std::string emp = Text(dir / "pic.emp");
  EXPECT_EQ(std::count(emn.begin(), emn.end(), '\n') > 100, true);
  // The outline's extent in mils beside KiCad's rectangle (73.66, -40.64)-(233.68, -139.70) mm.
  std::istringstream lines(emn);
  std::string line;
  bool bOutline = false;
  double fLeft = 1e18, fRight = -1e18, fBottom = 1e18, fTop = -1e18;
  while (std::getline(lines, line)) {
    if (line.rfind(".BOARD_OUTLINE", 0) == 0) bOutline = true;
    if (line.rfind(".END_BOARD_OUTLINE", 0) == 0) bOutline = false;
    const auto w = ReportWords(line);
    // Only four-word lines inside the section are points, with X and Y as words 1 and 2. This also
    // passes over the section's opening line.
    if (!bOutline || w.size() != 4) continue;
    fLeft = std::min(fLeft, std::stod(w[1]));
    fRight = std::max(fRight, std::stod(w[1]));
    fBottom = std::min(fBottom, std::stod(w[2]));
    fTop = std::max(fTop, std::stod(w[2]));
  }
  const double fMilsPerMm = 1000.0 / 25.4;
  // The expected extent is 160.02 mm or 6300 mils wide, and below 99.06 mm or 3900 mils high.
  // Sizes are compared, not positions, so a shifted origin doesn't matter.
  EXPECT_NEAR(fRight - fLeft, (233.68 - 73.66) * fMilsPerMm, 200.0);
  EXPECT_NEAR(fTop - fBottom, (139.70 - 40.64) * fMilsPerMm, 200.0);
  RecordProperty("outline_mils", std::to_string(fLeft) + "," + std::to_string(fBottom) + " " + std::to_string(fRight) +
                                     "," + std::to_string(fTop));
  EXPECT_NE(emn.find("PTH C1 PIN UNOWNED"), std::string::npos);
  EXPECT_NE(emp.find(".ELECTRICAL"), std::string::npos);
  // KiCad's idf2vrml reads the pair: the board and one solid for every placed part.
  if (std::system("command -v idf2vrml >/dev/null 2>&1") == 0) {
    const std::string command = "cd '" + dir.string() + "' && idf2vrml -f pic.emn -k > idf2vrml.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string log = Text(dir / "idf2vrml.log");
    EXPECT_EQ(log.find("Failed"), std::string::npos) << log;
    const std::string scene = Text(dir / "pic.wrl");
    size_t nSolids = 0;
    for (size_t n = scene.find("point ["); n != std::string::npos; n = scene.find("point [", n + 1)) ++nSolids;
    size_t nPlaced = 0;
    for (size_t n = emn.find("PLACED"); n != std::string::npos; n = emn.find("PLACED", n + 1)) ++nPlaced;
    EXPECT_EQ(nPlaced, 63u);
    // The extra solid is the board itself, so 63 parts give 64.
    EXPECT_EQ(nSolids, nPlaced + 1);
  }

  CQvRef<CFunction_OutputCadXY> cadxy(new CFunction_OutputCadXY());
  cadxy->m_nSrc = 0;
  cadxy->m_bBySide = FALSE;
  cadxy->m_bComment = FALSE;
  cadxy->m_bVal = FALSE;
  ASSERT_TRUE(cadxy->WriteCadXYFile((dir / "pic-xy.txt").c_str(), &host, TRUE, TRUE));
  EXPECT_EQ(OurRows(dir / "pic-xy.txt").size(), 63u);

  CQvRef<CFunction_OutputPartOutline> outline(new CFunction_OutputPartOutline());
  ASSERT_TRUE(outline->OutputSide(&host, (dir / "pic-top.dxf").c_str(), TRUE));
  const std::string dxf = Text(dir / "pic-top.dxf");
  // The line ends around each name make it match a whole line, so "15_000mm" would not pass for
  // "5_000mm".
  for (const char* pszLayer : {"\n5_000mm\r\n", "\n7_000mm\r\n", "\n9_000mm\r\n"})
    EXPECT_NE(dxf.find(pszLayer), std::string::npos) << "the height layer, '.' made '_' by the DXF writer";
  EXPECT_NE(dxf.find("NC_METALMASK"), std::string::npos);
}

}  // namespace
