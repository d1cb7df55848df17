// The plane nets of a Power ground layer (an island cut out of the plane, holes that reach or
// miss its copper) and the mill spacing check over groups of touching polygons in both depth
// modes.
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <strakel/Function_CheckNetSpace.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "BoardCheckFixture.h"

using boardcheck_test::BoardCheckTest;
using boardcheck_test::CMilHost;
using boardcheck_test::ExpectSpacingDialog;
using boardcheck_test::Findings;
using boardcheck_test::Messages;
using nettest::CNetBoard;
using vx::test::Prompts;

namespace {

// A plane with an island: a square ring of clearance 8 mil wide around (0, 0), and an antipad of
// 30 mil at (30000, 0) in the outer plane. The island's hole has net 3.
struct PlaneBoard {
  explicit PlaneBoard(CMilHost& host) : board(host.m_pData) {
    pPlane = board.AddGraphic(LAYER_TYPE_POWERGROUND, "GND");
    const POINT corners[] = {{-10000, -10000}, {10000, -10000}, {10000, 10000}, {-10000, 10000}};
    for (int i = 0; i < 4; ++i) CNetBoard::Track(pPlane, corners[i], corners[(i + 1) % 4], 800);
    CNetBoard::Pad(pPlane, 30000, 0, 3000);
    pDrill = board.AddDrill(0, 0, 1000);
    CNetBoard::Hole(pDrill, 0, 0)->SetNet(3);
    host.m_pData->SetNetCount(10);
  }
  CNetBoard board;
  IPhysicLayer* pPlane = nullptr;
  IDrlLayer* pDrill = nullptr;
};

TEST_F(BoardCheckTest, PlaneRegionsTakeTheNetsOfTheHolesWhoseRimsMeetThem) {
  struct Case {
    const char* pszName;
    std::function<void(PlaneBoard&)> outer;
    size_t nLines;
  };
  const Case cases[] = {
      {"a hole in the outer copper", [](PlaneBoard& b) { CNetBoard::Hole(b.pDrill, 20000, 0)->SetNet(4); }, 1},
      {"no hole in the outer copper", [](PlaneBoard&) {}, 0},
      {"a hole inside an antipad wider than itself",
       [](PlaneBoard& b) { CNetBoard::Hole(b.pDrill, 30000, 0)->SetNet(4); }, 0},
      {"a slot across the antipad's edge",
       [](PlaneBoard& b) {
         b.pDrill->AddDrlSlot()->Set(POINT{28000, 0}, POINT{32000, 0}, 0, 1);
         b.pDrill->GetFeature(1)->SetNet(4);
       },
       1},
      {"a drill arc in the copper",
       [](PlaneBoard& b) {
         b.pDrill->AddDrlArc()->Set(POINT{20000, 0}, 2000, 0.0f, 180.0f, 1);
         b.pDrill->GetFeature(1)->SetNet(4);
       },
       0},
      {"a deleted hole",
       [](PlaneBoard& b) {
         IDrlHole* p = CNetBoard::Hole(b.pDrill, 20000, 0);
         p->SetNet(4);
         p->SetDeleted(TRUE);
       },
       0},
      {"a hole of tool size 0",
       [](PlaneBoard& b) {
         DRL_TOOL tool;
         tool.nSize = 0;
         b.pDrill->SetTool(2, tool);
         b.pDrill->AddDrlHole()->Set(POINT{20000, 0}, 2);
         b.pDrill->GetFeature(1)->SetNet(4);
       },
       0},
      {"a hole of a drill layer that does not reach the plane",
       [](PlaneBoard& b) {
         IDrlLayer* pOther = b.board.AddDrill(2, 2, 1000);
         CNetBoard::Hole(pOther, 20000, 0)->SetNet(4);
       },
       0},
      {"the island's second hole has the outer net: the first hole's net holds",
       [](PlaneBoard& b) {
         CNetBoard::Hole(b.pDrill, 5000, 0)->SetNet(4);
         CNetBoard::Hole(b.pDrill, 20000, 0)->SetNet(4);
       },
       1},
      {"the island's first hole has the outer net",
       [](PlaneBoard& b) {
         b.pDrill->GetFeature(0)->SetNet(4);
         CNetBoard::Hole(b.pDrill, 5000, 0)->SetNet(3);
         CNetBoard::Hole(b.pDrill, 20000, 0)->SetNet(4);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CMilHost host;
    PlaneBoard plane(host);
    c.outer(plane);
    ExpectSpacingDialog(IDD_CHECK_NET_SPACE, "10");
    CFunction_CheckNetSpace command;
    command.OnThreadCommand(&host);
    const auto& lines = host.output.lines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "GND");
    EXPECT_EQ(lines.back(), "Done");
    const auto found = Findings(lines);
    EXPECT_EQ(found.size(), c.nLines);
    // The ring is 8 mil wide: a 6 mil distance finds nothing across it.
    if (c.nLines == 0) continue;
    EXPECT_NEAR(std::max(std::fabs(found[0].first), std::fabs(found[0].second)), 100, 1.5);
    Prompts().Reset();
    host.output.lines.clear();
    ExpectSpacingDialog(IDD_CHECK_NET_SPACE, "6");
    command.OnThreadCommand(&host);
    EXPECT_TRUE(Findings(host.output.lines).empty());
  }
}

// A fill stack starts with room for 10000 points and grows by 10000 at a time.
struct CStackProbe : CFunction_CheckNetSpace {
  static void Check() {
    POINT_STACK stack;
    stack.points.resize(static_cast<size_t>(stack.nSize));
    for (int i = 0; i < 25001; ++i) stack.Push({i, -i});
    EXPECT_EQ(stack.nSize, 30000);
    for (int i = 25000; i >= 0; --i) {
      const POINT pt = stack.Pop();
      ASSERT_EQ(pt.x, i);
    }
    EXPECT_TRUE(stack.IsEmpty());
  }
};

TEST(PlaneFillStack, GrowsByItsStepAndPopsInReverse) {
  CStackProbe::Check();
}

// A square mill polygon of half side h at (x, y) and depth z.
IMillPoly* PlaneSquare(IMillLayer* pMill, LONG x, LONG y, LONG h, int nZ) {
  const POINT pts[] = {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}};
  IMillPoly* pPoly = pMill->AddMillPoly();
  pPoly->SetOutline(pts, 5, 1, nZ);
  return pPoly;
}

class MillSpaceTest : public BoardCheckTest {
protected:
  IMillLayer* AddMill() {
    ILayerList* pList = m_host.m_pData->GetLayerList();
    auto* pMill = static_cast<IMillLayer*>(pList->CreateLayer(LAYER_KIND_MILL));
    pMill->SetName("Mill");
    MILL_TOOL tool;
    tool.nSize = 500;
    pMill->SetTool(1, tool);
    pList->SetCurrentLayer(pList->GetLayerCount() - 1);
    return pMill;
  }
  std::vector<std::string> Run(int bDiffZ, int nMessages = 0) {
    Prompts().Reset();
    m_host.output.lines.clear();
    ExpectSpacingDialog(IDD_CHECK_MILL_SPACE, "6", -1, bDiffZ);
    for (int i = 0; i < nMessages; ++i) Prompts().ExpectMessage(IDOK);
    CFunction_CheckMillSpace command;
    command.OnThreadCommand(&m_host);
    EXPECT_EQ(command.m_bCheckDiffZ, bDiffZ);
    // Kept when confirmed, however the program ends later.
    const CFunction_CheckMillSpace confirmed;
    EXPECT_EQ(confirmed.m_bCheckDiffZ, bDiffZ);
    EXPECT_EQ(confirmed.m_nStandardDist, command.m_nStandardDist);
    return m_host.output.lines;
  }
};

TEST_F(MillSpaceTest, GroupsOfTouchingPolygonsAreCheckedAcrossOrWithinDepths) {
  IMillLayer* pMill = AddMill();
  PlaneSquare(pMill, 0, 0, 1000, 0);
  PlaneSquare(pMill, 1500, 0, 1000, 0);     // overlaps the first: one group
  PlaneSquare(pMill, 3900, 0, 1000, 1000);  // 4 mil right of the group, another depth
  PlaneSquare(pMill, 6300, 0, 1000, 1000);  // 4 mil right of that, same depth
  PlaneSquare(pMill, 1500, 2700, 1000, 0)->SetDeleted(TRUE);
  // A frame whose void holds a polygon 4 mil from the void's rim.
  IMillPoly* pFrame = PlaneSquare(pMill, 30000, 0, 5000, 0);
  const POINT hole[] = {{27000, -3000}, {33000, -3000}, {33000, 3000}, {27000, 3000}, {27000, -3000}};
  pFrame->AddVoid(hole, 5);
  PlaneSquare(pMill, 30000, 0, 2600, 0);

  auto lines = Run(TRUE);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Check mill spacing...");
  EXPECT_EQ(lines[1], "Initialize -- Mill");
  EXPECT_EQ(lines[2], "Mill");
  EXPECT_EQ(lines.back(), "Done");
  EXPECT_EQ(Findings(lines).size(), 3u);

  lines = Run(FALSE);
  int nInitialize = 0;
  for (const auto& line : lines) nInitialize += line.rfind("Initialize -- ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(nInitialize, 2);
  // Depth 0: the frame and the polygon in its void; depth 1000: the two squares side by side.
  EXPECT_EQ(Findings(lines).size(), 2u);
  EXPECT_EQ(lines.back(), "Done");
}

TEST_F(MillSpaceTest, NoWorkingMillLayerOrNoPolygonStopsTheCheck) {
  m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  m_host.m_pData->GetLayerList()->SetCurrentLayer(0);
  Prompts().ExpectMessage(IDOK);
  {
    CFunction_CheckMillSpace command;
    command.OnThreadCommand(&m_host);
  }
  auto texts = Messages();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Select working layer please.");
  EXPECT_TRUE(Lines().empty());
  AddMill();
  for (const int bDiffZ : {TRUE, FALSE}) {
    Run(bDiffZ, 1);
    texts = Messages();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "No data.");
  }
}

}  // namespace
