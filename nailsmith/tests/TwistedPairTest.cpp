// Tests of the twisted-pair holes: the nails text, the ring order of the search, grid cell
// names, and a whole run on both sides whose nail lists are compared byte for byte with lists
// written by hand from the fixture nails format.
#include <DialogScript.h>
#include <IUndo.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILogicLayer.h>
#include <gtest/gtest.h>
#include <nailsmith/AutoAddTwistedPairHoles.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlacementBoard.h"
#include "keepout/CellCanvas.h"
#include "res/NailsmithResource.h"
#include "twisted/TwistedPairLists.h"

using nstest::CPlacementBoard;
using nstest::CPlacementHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

std::vector<int> Flagged(const std::vector<BYTE>& flags) {
  std::vector<int> numbers;
  for (size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] != 0) numbers.push_back(static_cast<int>(i));
  }
  return numbers;
}

}  // namespace

TEST(TwistedPairTest, NailsTextTakesRangesAndNumbersWithinBoundsOnly) {
  struct CASE {
    const char* pszText;
    bool bAccepted;
    std::vector<int> nails;
  };
  const CASE cases[] = {
      {"F5-F7, 12", true, {5, 6, 7, 12}},
      {"f3,,  0", true, {0, 3}},
      {"49999-50000", true, {49999, 50000}},
      {"7-5", false, {}},
      {"5-5", false, {}},
      {"50001", false, {}},
      {"-3", false, {}},
      {"x7", false, {}},  // no number: refused, not nail 0
      {"4-", false, {}},
      {" , ", false, {}},
  };
  for (const CASE& c : cases) {
    std::vector<BYTE> flags;
    EXPECT_EQ(ParseNailsText(c.pszText, flags), c.bAccepted) << c.pszText;
    if (c.bAccepted) {
      EXPECT_EQ(Flagged(flags), c.nails) << c.pszText;
    }
  }
}

TEST(TwistedPairTest, RingSearchTakesTheAxisMidPointsFromTheOutsideIn) {
  std::vector<BYTE> cells(40 * 40, 1);
  CCellCanvas canvas(cells.data(), 40, 40, 40);
  const POINT probe{20, 20};
  POINT found{};
  // D 8: the outer ring's mid-points top, bottom, left, right in turn.
  const POINT expected[] = {{20, 16}, {20, 23}, {16, 20}, {23, 20}};
  for (const POINT& pt : expected) {
    ASSERT_TRUE(FindRingPixel(canvas, 8, probe, found));
    EXPECT_EQ(found.x, pt.x);
    EXPECT_EQ(found.y, pt.y);
    canvas.Set(found.x, found.y, 0);
  }
  // Then the ring's corners-side pixels inside the circle, from its first column.
  ASSERT_TRUE(FindRingPixel(canvas, 8, probe, found));
  EXPECT_EQ(found.y, 16);
  EXPECT_LT(found.x, 20);
  // Nothing free within the disc: no place.
  canvas.Fill(0);
  EXPECT_FALSE(FindRingPixel(canvas, 8, probe, found));
  // A disc wider than the raster still finds the raster's free pixel.
  canvas.Set(0, 0, 1);
  EXPECT_TRUE(FindRingPixel(canvas, 160, probe, found));
}

TEST(TwistedPairTest, GridCellNamesFollowTheRegionOrder) {
  ICT_PARA para{};
  EXPECT_STREQ(GridCellName(para, POINT{5, 5}), "A1");
  para.rcMapRegion = RECT{0, 0, 3000, 2000};
  para.nRegionCountX = 3;
  para.nRegionCountY = 2;
  para.bLeftToRight = 1;
  para.bBottomToTop = 1;
  EXPECT_STREQ(GridCellName(para, POINT{2500, 100}), "C1");
  EXPECT_STREQ(GridCellName(para, POINT{9000, 9000}), "C2");  // clamped
  para.bLeftToRight = 0;
  para.bBottomToTop = 0;
  EXPECT_STREQ(GridCellName(para, POINT{2500, 100}), "A2");
}

namespace {

constexpr RECT kPairBoard = {0, 0, 60000, 60000};

// Test probes on pads with map points: top nails 3 and 1 and one pad without a map point,
// bottom nail 2; nets 1 "GND" and 2 without a name.
class CTwistedBoard : public CPlacementBoard {
public:
  CTwistedBoard() : CPlacementBoard(kPairBoard) {
    SetAssist(0, "twist", 1000, 500, 1000);
    SetType(PROBE_KIND_SMD, 0, nstest::Type("smd", 1000, 500));
    Root()->SetNetCount(3);
    Root()->SetNetName(1, "GND");
    m_probes.push_back(AddMappedProbe(true, {30000, 30000}, 1, 3));
    m_probes.push_back(AddMappedProbe(true, {20000, 40000}, 2, 1));
    m_probes.push_back(AddMappedProbe(true, {40000, 20000}, 1, -1));
    m_probes.push_back(AddMappedProbe(false, {30000, 30000}, 2, 2));
  }
  std::vector<IProbe*> m_probes;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path TestFolder(const char* pszName) {
  const auto folder = std::filesystem::temp_directory_path() / ("twisted_" + std::string(pszName));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

constexpr char kHeader[] =
    "         Vexa-ICT,\r\n"
    "\r\n"
    " Test Fixture Nails     %d/%d  Selected Drills           13-December-2026 21:00\r\n"
    "                        %d Nails,  3 Nets               INCH units\r\n"
    "\r\n"
    "Nail         X         Y   Type Grid T/B  Net   Net Name   Virtual Pin/Via\r\n"
    "\r\n";

std::string Header(int n) {
  CString s;
  s.Format(kHeader, n, n, n);
  return s.GetString();
}

}  // namespace

TEST(TwistedPairTest, ARunServesEveryProbeAndWritesItsNailListsByteForByte) {
  CTwistedBoard board;
  CPlacementHost host(board);
  const auto folder = TestFolder("all");
  CFunction_AutoAddTwistedPairHoles module;
  module.m_iTwistedPairProbe = 0;
  module.m_nMaxDistance = 13780;
  module.m_iAddMode = 2;
  ASSERT_TRUE(ParseNailsText("1-2, 3", module.m_nailFlags));
  module.m_sAddedPath = (folder / "added.asc").string().c_str();
  module.m_sNotAddedPath = (folder / "notadded.asc").string().c_str();
  module.m_sAllPath = (folder / "all.asc").string().c_str();
  module.m_dateText = [] { return CString("13-December-2026 21:00"); };
  module.Place(&host);

  // Sorted by nail: top -1 (not wanted), 1, 3; bottom 2.
  const std::string sRows =
      "$1         0.200     0.400   1  A1   (T)  #2    NET2               VIA .\r\n"
      "$3         0.300     0.300   1  A1   (T)  #1    GND                VIA .\r\n"
      "$2         0.300     0.300   1  A1   (B)  #2    NET2               VIA .\r\n";
  const std::string sNotSelected = "$-1        0.400     0.200   1  A1   (T)  #1    GND                VIA .\r\n";
  EXPECT_EQ(ReadFile(folder / "added.asc"), Header(3) + sRows);
  EXPECT_EQ(ReadFile(folder / "notadded.asc"), Header(0));
  EXPECT_EQ(ReadFile(folder / "all.asc"),
            Header(4) + sRows.substr(0, sRows.size() / 3 * 2) + sNotSelected + sRows.substr(sRows.size() / 3 * 2));
  // The same list is kept as a file, which the test-file import's tests read back.
  EXPECT_TRUE(vx::test::FileMatchesGolden(folder / "all.asc", NAILSMITH_TEST_DATA_DIR "/twisted-all.asc"));
  const std::vector<std::string> lines = host.m_output.Texts();
  EXPECT_EQ(lines[0], "---Auto add twisted-pair holes---");
  EXPECT_EQ(lines[1], "Initialize");
  EXPECT_EQ(lines[3], "Top...Get information");
  EXPECT_EQ(lines[4], "Added count: 2[Fail to add 0]");
  EXPECT_EQ(lines.back(), "Added count: 1[Fail to add 0]");
  // The holes stand within the distance of their probes, as one undo step.
  IProbeList* pTop = board.Side(true)->GetProbeList();
  ASSERT_EQ(pTop->GetProbe2Count(), 2);
  for (int i = 0; i < 2; ++i) {
    POINT hole;
    pTop->GetProbe2(i)->GetPosition(&hole);
    POINT probe;
    board.m_probes[static_cast<size_t>(1 - i)]->GetPosition(&probe);
    EXPECT_LE(std::hypot(hole.x - probe.x, hole.y - probe.y), 13780 + 400) << i;
  }
  ASSERT_EQ(host.m_undo.m_records.size(), 1u);
  EXPECT_TRUE(host.m_view.m_bModified);
  std::filesystem::remove_all(folder);
}

TEST(TwistedPairTest, OnePerNServesEveryNthSortedProbeAndReportsThoseWithoutPlace) {
  CPlacementBoard board(kPairBoard);
  board.SetAssist(0, "twist", 1000, 500, 1000);
  board.SetType(PROBE_KIND_SMD, 0, nstest::Type("smd", 1000, 500));
  board.Root()->SetNetCount(3);
  // Nails 9 down to 1 along a row; the probe of nail 7 sits in the board's edge band.
  for (int nNail = 9; nNail >= 1; --nNail) {
    const POINT c = nNail == 7 ? POINT{300, 30000} : POINT{5000 * nNail, 30000};
    board.AddMappedProbe(true, c, 2, nNail);
  }
  CPlacementHost host(board);
  CFunction_AutoAddTwistedPairHoles module;
  module.m_iTwistedPairProbe = 0;
  module.m_nMaxDistance = 700;  // still a disc of 4 x 4 pixels
  module.m_iAddMode = 3;
  module.m_nNum = 3;
  module.Place(&host);
  const std::vector<std::string> lines = host.m_output.Texts();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[4], "--Fail to add[X300,Y30000,Net:,Nail:7]");
  EXPECT_EQ(lines[5], "Added count: 2[Fail to add 1]");
  ASSERT_EQ(board.Side(true)->GetProbeList()->GetProbe2Count(), 2);
  POINT hole;
  board.Side(true)->GetProbeList()->GetProbe2(1)->GetPosition(&hole);
  EXPECT_NEAR(hole.x, 5000 * 4, 1000);  // nails 1 and 4 served, 7 failed
}

TEST(TwistedPairTest, DialogRefusesUnknownNailsAndNetsAndTooSmallN) {
  CTwistedBoard board;
  CPlacementHost host(board);
  CFunction_AutoAddTwistedPairHoles module;
  module.m_iTwistedPairProbe = -1;
  Prompts()
      .ExpectDialog(IDD_TWISTED_PAIR, DriveDialog([](CDialogDriver& d) {
                      d.Press(IDOK);  // no type
                      EXPECT_FALSE(d.Ended());
                      d.Choose(IDC_TWP_TYPE, "twist");
                      d.Check(IDC_TWP_BY_NAILS);
                      EXPECT_TRUE(d.Item(IDC_TWP_NAILS)->IsWindowEnabled());
                      EXPECT_FALSE(d.Item(IDC_TWP_NETS)->IsWindowEnabled());
                      d.Type(IDC_TWP_NAILS, "7-5");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      d.Check(IDC_TWP_PER_N);
                      d.Type(IDC_TWP_N, "2x");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      d.Type(IDC_TWP_N, "1");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      d.Check(IDC_TWP_BY_NETS);
                      d.Type(IDC_TWP_NETS, "gnd, nope\tNOPE2");
                      d.Press(IDOK);
                    }))
      .ExpectMessage([](const vx::MessagePrompt& prompt) {
        EXPECT_STREQ(prompt.sText, "Nails incorrect!");
        return IDOK;
      })
      .ExpectMessage([](const vx::MessagePrompt& prompt) {
        EXPECT_STREQ(prompt.sText, "Please enter an integer.");
        return IDOK;
      })
      .ExpectMessage([](const vx::MessagePrompt& prompt) {
        EXPECT_STREQ(prompt.sText, "Nets no exist:\"nope\",\"NOPE2\"");
        return IDOK;
      });
  module.OnThreadCommand(&host);
  Prompts().CheckAllUsed();
  EXPECT_EQ(module.m_iAddMode, 1);
  EXPECT_EQ(Flagged(module.m_netFlags), std::vector<int>{1});
  // Kept when confirmed, however the program ends later.
  EXPECT_EQ(CFunction_AutoAddTwistedPairHoles().m_iAddMode, 1);
  EXPECT_EQ(host.m_output.Texts()[4], "Added count: 2[Fail to add 0]");  // the two GND probes of the top
}
