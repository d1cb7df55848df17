// The net spacing check on hand-made boards whose answer is known: gaps just under and over the
// distance, touching and same-net copper, one line per pair and layer at the closest place, a
// board in two far parts, the refusals and the dialog; and the plane nets of a Power ground
// layer from its holes.
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlSlot.h>
#include <corekit/IReg.h>
#include <strakel/Function_CheckNetSpace.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "BoardCheckFixture.h"

using boardcheck_test::BoardCheckTest;
using boardcheck_test::CMilHost;
using boardcheck_test::ExpectSpacingDialog;
using boardcheck_test::Findings;
using boardcheck_test::Messages;
using nettest::CNetBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs the check with the distance typed in mil at a precision entry of the list.
void RunCheck(CMilHost& host, const char* pszDistance, int nPrecisionIndex = 0, int nMessages = 0) {
  ExpectSpacingDialog(IDD_CHECK_NET_SPACE, pszDistance, nPrecisionIndex);
  for (int i = 0; i < nMessages; ++i) Prompts().ExpectMessage(IDOK);
  CFunction_CheckNetSpace command;
  command.OnThreadCommand(&host);
}

bool NearSpace(const std::pair<double, double>& found, double x, double y, double fTolerance = 1.5) {
  return std::fabs(found.first - x) <= fTolerance && std::fabs(found.second - y) <= fTolerance;
}

TEST_F(BoardCheckTest, GapsUnderAndOverTheDistanceTouchingCopperAndTheSameNet) {
  struct Case {
    const char* pszName;
    LONG nGap;  // edge to edge, board units
    int nSecondNet;
    size_t nLines;
  };
  const Case cases[] = {
      {"4 mil apart", 400, 1, 1}, {"8 mil apart", 800, 1, 0},           {"overlapping", -300, 1, 1},
      {"same net", 400, 0, 0},    {"second without a net", 400, -1, 0}, {"5.4 mil apart", 540, 1, 1},
      {"7 mil apart", 700, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CMilHost host;
    CNetBoard board(host.m_pData);
    IPhysicLayer* pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    CNetBoard::Pad(pTop, 0, 0, 2000)->SetNet(0);
    IPad* pSecond = CNetBoard::Pad(pTop, 2000 + c.nGap, 0, 2000);
    pSecond->SetNet(c.nSecondNet);
    host.m_pData->SetNetCount(2);
    RunCheck(host, "6");
    const auto& lines = host.output.lines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Check net space...");
    EXPECT_EQ(lines[1], "Top");
    EXPECT_EQ(lines.back(), "Done");
    const auto found = Findings(lines);
    ASSERT_EQ(found.size(), c.nLines);
    if (c.nLines == 1 && c.nGap > 0) {
      // Round pads meet at equal distances over a few rows: the first row met is reported.
      EXPECT_TRUE(NearSpace(found[0], (1000 + c.nGap / 2) / 100.0, 0, 4)) << lines[2];
    }
    // A feature without a net is left out by its item data; its deleted flag is never set.
    EXPECT_FALSE(pSecond->IsDeleted());
  }
}

TEST_F(BoardCheckTest, OneLinePerPairAndLayerAtTheClosestPlace) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPhysicLayer* pBottom = m_board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom");
  m_board.AddDrill(0, 0, 1000);
  CNetBoard::Pad(pTop, 0, 0, 2000)->SetNet(0);
  CNetBoard::Pad(pTop, 2400, 0, 2000)->SetNet(1);  // 4 mil to the right
  CNetBoard::Pad(pTop, 0, 2200, 2000)->SetNet(1);  // 2 mil below: the closest
  CNetBoard::Pad(pTop, 0, -2500, 2000)->SetNet(2);
  CNetBoard::Pad(pBottom, 50000, 0, 2000)->SetNet(0);
  CNetBoard::Pad(pBottom, 52400, 0, 2000)->SetNet(1);
  m_host.m_pData->SetNetCount(3);
  RunCheck(m_host, "6");
  const auto& lines = Lines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "Top");
  EXPECT_EQ(lines[4], "Bottom");
  const auto found = Findings(lines);
  ASSERT_EQ(found.size(), 3u);
  // Slot order: the pair (0, 1) in slot 1 before the pair (0, 2) in slot 2.
  EXPECT_TRUE(NearSpace(found[0], 0, 11, 4)) << lines[2];
  EXPECT_TRUE(NearSpace(found[1], 0, -12.5, 4)) << lines[3];
  EXPECT_TRUE(NearSpace(found[2], 512, 0, 4)) << lines[5];
}

// The check counting the tiles it paints.
class CCountingNetSpace : public CFunction_CheckNetSpace {
public:
  void DrawLayerOnDIB(int nLayer, int nRow, int nColumn) override {
    ++nDrawn;
    CFunction_CheckNetSpace::DrawLayerOnDIB(nLayer, nRow, nColumn);
  }
  int Tiles() const { return m_nRowCount * m_nColCount; }
  int Side() const { return std::max(m_nRowCount, m_nColCount); }
  int nDrawn = 0;
};

TEST_F(BoardCheckTest, NetSpacesOfABoardInTwoFarPartsAreFoundAsInTwoCloseOnes) {
  // Each part: on Top two pads 4 mil apart; on the plane an island inside a ring of clearance 4
  // mil wide, 300 mil above, with a hole of its own net; one hole in the plane outside the rings,
  // inside the raster whichever way the parts lie apart.
  // Apart across, apart down (several rows of tiles: a hole's plane net is read on the row the
  // tile shows) and apart both ways.
  const POINT offsets[] = {{60000, 0}, {2000000, 0}, {0, 2000000}, {2000000, 2000000}};
  for (const POINT& o : offsets) {
    SCOPED_TRACE(std::to_string(o.x) + ", " + std::to_string(o.y));
    CMilHost host;
    CNetBoard board(host.m_pData);
    IPhysicLayer* pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    IPhysicLayer* pPlane = board.AddGraphic(LAYER_TYPE_POWERGROUND, "GND");
    IDrlLayer* pDrill = board.AddDrill(0, 0, 1000);
    const POINT parts[] = {{0, 0}, o};
    for (int i = 0; i < 2; ++i) {
      const POINT p = parts[i];
      CNetBoard::Pad(pTop, p.x, p.y, 2000)->SetNet(2 * i);
      CNetBoard::Pad(pTop, p.x + 2400, p.y, 2000)->SetNet(2 * i + 1);
      const POINT corners[] = {{p.x - 10000, p.y + 20000},
                               {p.x + 10000, p.y + 20000},
                               {p.x + 10000, p.y + 40000},
                               {p.x - 10000, p.y + 40000}};
      for (int k = 0; k < 4; ++k) CNetBoard::Track(pPlane, corners[k], corners[(k + 1) % 4], 400);
      CNetBoard::Hole(pDrill, p.x, p.y + 30000)->SetNet(4 + i);
    }
    CNetBoard::Hole(pDrill, 5000, 10000)->SetNet(6);
    // A track of its own net runs from beside one part to beside the other, clear of both.
    CNetBoard::Track(pTop, POINT{-30000, 30000}, POINT{o.x - 30000, o.y + 30000}, 400)->SetNet(7);
    host.m_pData->SetNetCount(8);
    ExpectSpacingDialog(IDD_CHECK_NET_SPACE, "6");
    CCountingNetSpace command;
    command.OnThreadCommand(&host);
    const auto found = Findings(host.output.lines);
    ASSERT_EQ(found.size(), 4u);
    // Per part, the pads' gap and the ring, each in the part's own mil.
    int nPads = 0;
    int nRings = 0;
    for (const auto& [x, y] : found) {
      const bool bSecond = std::hypot(x * 100 - o.x, y * 100 - o.y) < std::hypot(x * 100, y * 100);
      const POINT& p = bSecond ? parts[1] : parts[0];
      const double fx = x - p.x / 100.0;
      const double fy = y - p.y / 100.0;
      if (fy < 150) {
        EXPECT_TRUE(NearSpace({fx, fy}, 12, 0, 4)) << fx << ", " << fy;
        ++nPads;
      } else {
        EXPECT_NEAR(std::max(std::fabs(fx), std::fabs(fy - 300)), 100, 1.5);
        ++nRings;
      }
    }
    EXPECT_EQ(nPads, 2);
    EXPECT_EQ(nRings, 2);
    // The tiles between the parts, empty on Top but for the track and plane copper alone on the
    // plane, are never painted: those the track crosses on Top are, about three a step.
    EXPECT_LE(command.nDrawn, 16 + 3 * command.Side()) << "of " << 2 * command.Tiles();
  }
}

// Two pairs of pads 4 mil apart at the two ends of the range, or 100 mil inside them, along x and
// along y, checked at 1 mil a pixel where the tiles pass the range: each pair's gap is found where
// it lies, in the tiles cut to the range as in the others; a pair on the range's end, half past it,
// where its gap lies in the range.
TEST_F(BoardCheckTest, NetSpacesAtBothEndsOfTheRangeAreFoundWhereTheyLie) {
  constexpr LONG kIn = 10000;  // 100 mil
  const POINT ends[][2] = {{{INT_MIN, 0}, {INT_MAX, 0}},
                           {{INT_MIN + kIn, 0}, {INT_MAX - kIn, 0}},
                           {{0, INT_MIN}, {0, INT_MAX}},
                           {{0, INT_MIN + kIn}, {0, INT_MAX - kIn}}};
  for (const auto& parts : ends) {
    SCOPED_TRACE(std::to_string(parts[1].x) + ", " + std::to_string(parts[1].y));
    CMilHost host;
    CNetBoard board(host.m_pData);
    IPhysicLayer* pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    for (int i = 0; i < 2; ++i) {
      const POINT p = parts[i];
      CNetBoard::Pad(pTop, p.x, p.y, 2000)->SetNet(2 * i);
      CNetBoard::Pad(pTop, p.x + (p.x > 0 ? -2400 : 2400), p.y, 2000)->SetNet(2 * i + 1);
    }
    host.m_pData->SetNetCount(4);
    RunCheck(host, "6");
    for (const std::string& sLine : host.output.lines) EXPECT_EQ(sLine.find("Fail"), std::string::npos) << sLine;
    const auto found = Findings(host.output.lines);
    ASSERT_EQ(found.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const POINT p = parts[i];
      const double fGap = (p.x + (p.x > 0 ? -1200.0 : 1200.0)) / 100;
      // Half a pad past the range's end leaves the rest of its flat side, 10 mil, to the gap.
      const double fAlong = p.y == INT_MIN || p.y == INT_MAX ? 10 : 4;
      EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const auto& f) {
        return std::fabs(f.first - fGap) <= 4 && std::fabs(f.second - p.y / 100.0) <= fAlong;
      })) << i;
    }
  }
}

TEST_F(BoardCheckTest, NetCountsOutOfRangeRefuseTheCheck) {
  for (const int nNets : {0, 10001}) {
    SCOPED_TRACE(nNets);
    CMilHost host;
    CNetBoard board(host.m_pData);
    CNetBoard::Pad(board.AddGraphic(LAYER_TYPE_TOP, "Top"), 0, 0, 2000)->SetNet(0);
    host.m_pData->SetNetCount(nNets);
    RunCheck(host, "6", 0, 1);
    const auto texts = Messages();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "net num to max!");
    EXPECT_EQ(host.output.lines, std::vector<std::string>{"Check net space..."});
    Prompts().Reset();
  }
}

TEST_F(BoardCheckTest, ALayerWithANetBeyondTheCountSaysSoAndTheNextIsChecked) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPhysicLayer* pBottom = m_board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom");
  m_board.AddDrill(0, 0, 1000);
  CNetBoard::Pad(pTop, 0, 0, 2000)->SetNet(0);
  CNetBoard::Pad(pTop, 2400, 0, 2000)->SetNet(5);
  CNetBoard::Pad(pBottom, 0, 0, 2000)->SetNet(0);
  CNetBoard::Pad(pBottom, 2400, 0, 2000)->SetNet(1);
  m_host.m_pData->SetNetCount(2);
  RunCheck(m_host, "6");
  const std::vector<std::string> expected = {"Check net space...",
                                             "Layer Top not checked: it holds net 5, the board has 2 nets.", "Bottom"};
  ASSERT_EQ(Lines().size(), 5u);
  EXPECT_EQ(std::vector<std::string>(Lines().begin(), Lines().begin() + 3), expected);
  EXPECT_EQ(Lines().back(), "Done");
}

TEST_F(BoardCheckTest, ADistanceOfNoPixelFindsNothingAndADiscWiderThanATileIsRefused) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  CNetBoard::Pad(pTop, 0, 0, 2000)->SetNet(0);
  CNetBoard::Pad(pTop, 1800, 0, 2000)->SetNet(1);
  m_host.m_pData->SetNetCount(2);
  RunCheck(m_host, "0.4");
  EXPECT_TRUE(Findings(Lines()).empty());
  EXPECT_EQ(Lines().back(), "Done");
  Prompts().Reset();
  // 400 mil at 0.2 mil per pixel: a disc of 4001 pixels.
  RunCheck(m_host, "400", 2, 1);
  const auto texts = Messages();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].Find("4001 pixels"), -1) << texts[0].GetString();
  EXPECT_EQ(Lines(), std::vector<std::string>{"Check net space..."});
}

TEST_F(BoardCheckTest, APlaneBitmapBeyondItsLimitIsRefusedNamingItsSize) {
  // 400 x 300 mm at 0.2 mil: about 580 MB at one bit per pixel.
  IPhysicLayer* pPlane = m_board.AddGraphic(LAYER_TYPE_POWERGROUND, "GND");
  CNetBoard::Pad(pPlane, 0, 0, 2000);
  CNetBoard::Pad(pPlane, 1574803, 1181102, 2000);
  m_host.m_pData->SetNetCount(2);
  RunCheck(m_host, "6", 2, 1);
  const auto texts = Messages();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].Find("needs 55"), -1) << texts[0].GetString();
  EXPECT_NE(texts[0].Find("256.0 MB"), -1) << texts[0].GetString();
  EXPECT_EQ(Lines(), std::vector<std::string>{"Check net space..."});
}

// The settings as stored under the command's key.
int StoredInt(const char* pszName) {
  int nValue = -12345;
  HKEY hKey = IReg::GetRegLoadKey("Vexa-Cam\\Strakel\\CheckNetSpace");
  if (hKey == nullptr) return nValue;
  IReg::RegLoadInt(hKey, pszName, nValue);
  RegCloseKey(hKey);
  return nValue;
}

void Store(const char* pszName, int nValue) {
  HKEY hKey = IReg::GetRegStoreKey("Vexa-Cam\\Strakel\\CheckNetSpace");
  ASSERT_NE(hKey, nullptr);
  IReg::RegStoreDWord(hKey, pszName, static_cast<DWORD>(nValue));
  RegCloseKey(hKey);
}

TEST_F(BoardCheckTest, TheDialogShowsTheStoredSettingsAndRefusesBadDistances) {
  struct Case {
    int nStored;
    const char* pszShown;
    int nAccepted;
  };
  for (const Case& c : {Case{100, "1mil", 100}, Case{50, "0.5mil", 50}, Case{20, "0.2mil", 20}, Case{37, "1mil", 100},
                        Case{0, "1mil", 100}, Case{-5, "1mil", 100}}) {
    SCOPED_TRACE(c.nStored);
    Store("m_nPrecision", c.nStored);
    Store("m_nStandardDist", 600);
    CString sShown;
    CString sDistance;
    bool bOpenAfterBad = true;
    Prompts().ExpectDialog(IDD_CHECK_NET_SPACE, DriveDialog([&](CDialogDriver& d) {
                             auto* pCombo = static_cast<CComboBox*>(d.Item(IDC_CHECK_PRECISION));
                             pCombo->GetLBText(pCombo->GetCurSel(), sShown);
                             sDistance = d.Text(IDC_CHECK_SPACING);
                             for (const char* pszBad : {"0", "-2", "abc", "", "1e300", "N/A", "12abc"}) {
                               d.Type(IDC_CHECK_SPACING, pszBad);
                               d.Press(IDOK);
                               bOpenAfterBad = bOpenAfterBad && !d.Ended();
                             }
                             d.Type(IDC_CHECK_SPACING, "7.5");
                             d.Press(IDOK);
                           }));
    // "abc", "", "N/A" and "12abc" are no numbers: the data exchange's message for each.
    for (int i = 0; i < 4; ++i) Prompts().ExpectMessage(IDOK);
    Prompts().ExpectMessage(IDOK);  // "No data.": the board is empty
    const size_t nBefore = Prompts().GetShown().size();
    {
      CFunction_CheckNetSpace command;
      command.OnThreadCommand(&m_host);
      EXPECT_EQ(command.m_nStandardDist, 750);
      EXPECT_EQ(StoredInt("m_nStandardDist"), 750) << "kept when confirmed";
    }
    const auto shown = Prompts().GetShown();
    ASSERT_EQ(shown.size(), nBefore + 6);
    for (size_t i = 1; i <= 4; ++i) EXPECT_STREQ(shown[nBefore + i].sText, "Please enter a number.");
    EXPECT_EQ(sShown, c.pszShown);
    EXPECT_EQ(sDistance, "6.00");
    EXPECT_TRUE(bOpenAfterBad);
    EXPECT_EQ(StoredInt("m_nStandardDist"), 750);
    // An unusable stored precision reads as 100: accepting 100 then changes nothing and writes nothing.
    const int nStored = StoredInt("m_nPrecision");
    EXPECT_TRUE(nStored == c.nAccepted || (nStored <= 0 && c.nAccepted == 100)) << nStored;
    Prompts().Reset();
  }
}

TEST_F(BoardCheckTest, ACancelledDialogKeepsTheSettingsAndWritesNothing) {
  Store("m_nStandardDist", 900);
  Prompts().ExpectDialog(IDD_CHECK_NET_SPACE, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_CHECK_SPACING, "3");
                           d.Press(IDCANCEL);
                         }));
  {
    CFunction_CheckNetSpace command;
    command.OnThreadCommand(&m_host);
  }
  EXPECT_EQ(StoredInt("m_nStandardDist"), 900);
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
