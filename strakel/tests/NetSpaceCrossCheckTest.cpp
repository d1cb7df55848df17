// The net spacing check against exact geometry and on a corpus board: on random boards of round
// pads every pair of nets reported is closer than the distance plus two pixels and no pair
// closer than the distance minus two pixels is missed; on random boards in two far parts with a
// plane, the tiles passed over change no line; on a corpus board with a plane, imported through
// the photoplot road and given nets by the net analysis, the output matches its golden lines at
// 1 and 0.5 mil.
#include <common/QvRef.h>
#include <joinscan/IJoinscan.h>
#include <strakel/Function_CheckNetSpace.h>
#include <testing/Golden.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <set>

#include "BoardCheckFixture.h"
#include "CorpusImport.h"
#include "LayerTyping.h"

using boardcheck_test::CMilHost;
using boardcheck_test::ExpectSpacingDialog;
using nettest::CNetBoard;
using vx::test::Prompts;

namespace {

// The check, keeping every pair of nets each layer reports.
class CPairRecordingCheck : public CFunction_CheckNetSpace {
public:
  void ReportErrorInfos(IPhysicLayer* pLayer) override {
    for (size_t h = 0; h < m_errorInfos.size(); ++h) {
      for (const ERROR_INFO& info : m_errorInfos[h]) pairs.insert({info.nNet, static_cast<int>(h)});
    }
    CFunction_CheckNetSpace::ReportErrorInfos(pLayer);
  }
  std::set<std::pair<int, int>> pairs;
};

struct RoundPad {
  LONG x, y, d;
  int nNet;
};

TEST(NetSpaceCrossCheck, RandomRoundPadsAgreeWithExactDistances) {
  constexpr double kDistance = 600;  // board units
  for (const unsigned nSeed : {1u, 2u, 3u, 4u}) {
    for (const int nPrecisionIndex : {0, 1}) {
      SCOPED_TRACE(nSeed);
      SCOPED_TRACE(nPrecisionIndex);
      const double fPixel = nPrecisionIndex == 0 ? 100 : 50;
      CMilHost host;
      CNetBoard board(host.m_pData);
      IPhysicLayer* pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
      std::mt19937 random(nSeed);
      std::uniform_int_distribution<LONG> place(0, 40000);
      std::uniform_int_distribution<LONG> size(800, 3000);
      std::uniform_int_distribution<int> net(0, 11);
      std::vector<RoundPad> pads;
      // Pads that do not touch: where copper overlaps, the paint order decides which edges stay.
      const auto apart = [&pads](const RoundPad& p) {
        for (const RoundPad& q : pads) {
          if (std::hypot(static_cast<double>(p.x - q.x), p.y - q.y) - (p.d + q.d) / 2.0 < 150) return false;
        }
        return true;
      };
      while (pads.size() < 60) {
        const RoundPad pad{place(random), place(random), size(random), net(random)};
        if (!apart(pad)) continue;
        pads.push_back(pad);
        CNetBoard::Pad(pTop, pad.x, pad.y, pad.d)->SetNet(pad.nNet);
      }
      host.m_pData->SetNetCount(12);
      ExpectSpacingDialog(IDD_CHECK_NET_SPACE, "6", nPrecisionIndex);
      CPairRecordingCheck command;
      command.OnThreadCommand(&host);
      // The exact gap of every pair of nets: the smallest edge-to-edge distance of their pads.
      std::map<std::pair<int, int>, double> gaps;
      for (size_t a = 0; a < pads.size(); ++a) {
        for (size_t b = a + 1; b < pads.size(); ++b) {
          if (pads[a].nNet == pads[b].nNet) continue;
          const double gap = std::hypot(static_cast<double>(pads[a].x - pads[b].x), pads[a].y - pads[b].y) -
                             (pads[a].d + pads[b].d) / 2.0;
          const auto key = std::minmax(pads[a].nNet, pads[b].nNet);
          auto it = gaps.find(key);
          if (it == gaps.end() || gap < it->second) gaps[key] = gap;
        }
      }
      for (const auto& pair : command.pairs) {
        ASSERT_TRUE(gaps.count(pair)) << pair.first << "-" << pair.second;
        EXPECT_LT(gaps[pair], kDistance + 2 * fPixel) << pair.first << "-" << pair.second;
      }
      for (const auto& [pair, gap] : gaps) {
        if (gap >= kDistance - 2 * fPixel) continue;
        EXPECT_TRUE(command.pairs.count(pair)) << pair.first << "-" << pair.second;
      }
      Prompts().Reset();
    }
  }
}

// The check on small tiles, counting those it paints; optionally searching every tile.
class CSmallTileCheck : public CFunction_CheckNetSpace {
public:
  explicit CSmallTileCheck(bool bEveryTile) : m_bEveryTile(bEveryTile) { m_nMaxTileSize = 300; }
  bool IsTileSearched(int nLayer, int nRow, int nColumn) override {
    return m_bEveryTile || CFunction_CheckNetSpace::IsTileSearched(nLayer, nRow, nColumn);
  }
  void DrawLayerOnDIB(int nLayer, int nRow, int nColumn) override {
    ++nDrawn;
    CFunction_CheckNetSpace::DrawLayerOnDIB(nLayer, nRow, nColumn);
  }
  int nDrawn = 0;

private:
  bool m_bEveryTile;
};

TEST(NetSpaceCrossCheck, TilesPassedOverChangeNoLine) {
  for (const unsigned nSeed : {1u, 2u, 3u}) {
    SCOPED_TRACE(nSeed);
    CMilHost host;
    CNetBoard board(host.m_pData);
    IPhysicLayer* pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    IPhysicLayer* pPlane = board.AddGraphic(LAYER_TYPE_POWERGROUND, "GND");
    IDrlLayer* pDrill = board.AddDrill(0, 0, 1000);
    std::mt19937 random(nSeed);
    const auto pick = [&](LONG lo, LONG hi) { return std::uniform_int_distribution<LONG>(lo, hi)(random); };
    // Two parts far apart across and down: pads of random nets on Top; on the plane islands in
    // rings of clearance with holes of random nets, and holes in the plane around them.
    for (const POINT o : {POINT{0, 0}, POINT{400000, 300000}}) {
      for (int i = 0; i < 30; ++i)
        CNetBoard::Pad(pTop, o.x + pick(0, 40000), o.y + pick(0, 40000), 2000)->SetNet(pick(0, 7));
      for (int i = 0; i < 3; ++i) {
        const POINT c = {o.x + pick(0, 40000), o.y + pick(0, 40000)};
        const LONG s = pick(3000, 8000);
        const POINT corners[] = {{c.x - s, c.y - s}, {c.x + s, c.y - s}, {c.x + s, c.y + s}, {c.x - s, c.y + s}};
        for (int k = 0; k < 4; ++k) CNetBoard::Track(pPlane, corners[k], corners[(k + 1) % 4], 400);
        CNetBoard::Hole(pDrill, c.x, c.y)->SetNet(pick(0, 7));
        CNetBoard::Hole(pDrill, o.x + pick(0, 40000), o.y + pick(0, 40000))->SetNet(pick(0, 7));
      }
    }
    host.m_pData->SetNetCount(8);
    std::vector<std::string> lines[2];
    int nDrawn[2] = {};
    for (const bool bEveryTile : {true, false}) {
      host.output.lines.clear();
      ExpectSpacingDialog(IDD_CHECK_NET_SPACE, "6");
      CSmallTileCheck command(bEveryTile);
      command.OnThreadCommand(&host);
      lines[bEveryTile] = host.output.lines;
      nDrawn[bEveryTile] = command.nDrawn;
      Prompts().Reset();
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_GT(lines[0].size(), 6u);
    EXPECT_LT(nDrawn[0] * 2, nDrawn[1]);
  }
}

// The net analysis, run stage by stage.
class CAnalyse : public CFunction_AnalyzeNet {
public:
  BOOL Analyse(IFunctionModuleInfo* pInfo, long nPrecision) {
    if (!Initialize(pInfo, nPrecision)) return FALSE;
    const CQvRef<IJoinscan> scan(CreateIJoinscan());
    const BOOL bDone = scan->AnalyzeOnThreads(this, this, 1);
    if (bDone) CommitNets();
    ResetContent();
    return bDone;
  }
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& line : lines) s += line + "\n";
  return s;
}

// The spacing precision offered second in the dialog, and the golden's name for it.
struct PRECISION {
  int nIndex;
  const char* pszName;
};

void PrintTo(const PRECISION& precision, std::ostream* os) {
  *os << precision.pszName;
}

class NetSpaceCorpusTest : public ::testing::TestWithParam<PRECISION> {};

TEST_P(NetSpaceCorpusTest, CorpusBoardWithAPlaneMatchesItsGoldenLines) {
  const std::string sFolder = STRAKEL_CORPUS_DIR "/gerbv/example/ekf2";
  if (!std::filesystem::exists(sFolder)) GTEST_SKIP() << "no corpus at " STRAKEL_CORPUS_DIR;
  CMilHost host;
  corpus::ImportFolder(host, sFolder, "*.*");
  corpus::TypeLayers(host, {{"l0.grb", "Top"},
                            {"l5.grb", "Bottom"},
                            {"l1.grb", "Signal"},
                            {"l2.grb", "Signal"},
                            {"gnd.grb", "Power ground"},
                            {".exc", "Drill"}});
  Prompts().Reset();
  CAnalyse analysis;
  ASSERT_TRUE(analysis.Analyse(&host, 100));
  ASSERT_GT(host.m_pData->GetNetCount(), 0);
  const PRECISION& precision = GetParam();
  ExpectSpacingDialog(IDD_CHECK_NET_SPACE, "6", precision.nIndex);
  CFunction_CheckNetSpace command;
  command.OnThreadCommand(&host);
  const std::string sOutput = Joined(host.output.lines);
  EXPECT_TRUE(vx::test::MatchesGolden(
      sOutput, std::string(STRAKEL_TEST_DATA_DIR) + "/netspace/ekf2-6mil-" + precision.pszName + ".txt"));
  EXPECT_EQ(host.output.lines.back(), "Done");
  Prompts().Reset();
}

std::string PrecisionName(const ::testing::TestParamInfo<PRECISION>& info) {
  std::string sName = info.param.pszName;
  std::replace(sName.begin(), sName.end(), '.', '_');
  return sName;
}

INSTANTIATE_TEST_SUITE_P(NetSpaceCrossCheck, NetSpaceCorpusTest,
                         ::testing::Values(PRECISION{0, "1mil"}, PRECISION{1, "0.5mil"}), PrecisionName);

}  // namespace
