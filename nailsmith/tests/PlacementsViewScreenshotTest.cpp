// Press bars with their shores and twisted-pair holes placed on a small board and seen in a
// board view on Xvfb, captured from the screen: both sides are shown at once, the top side's
// press bars as rings over the bottom side's shores, and every pin is checked to be drawn in
// its type's colour where it stands.
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <corekit/IZoom.h>
#include <gtest/gtest.h>
#include <nailsmith/AutoAddBalancePin.h>
#include <nailsmith/AutoAddTwistedPairHoles.h>
#include <ui/WinApp.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "PlacementBoard.h"
#include "ShotBoardView.h"

namespace {

constexpr RECT kBoard = {0, 0, 120000, 80000};
constexpr int kBarType = 0;
constexpr int kShoreType = 1;
constexpr int kHoleType = 2;
constexpr COLORREF kBarColor = RGB(255, 0, 255);
constexpr COLORREF kShoreColor = RGB(0, 255, 255);
constexpr COLORREF kHoleColor = RGB(255, 128, 0);
constexpr COLORREF kTestColor = RGB(0, 200, 0);
// Drawn as a ring, a square and filled.
constexpr int kRing = 0;
constexpr int kSquare = 1;
constexpr int kDisc = 16;

void Look(const nstest::CPlacementBoard& board, int nKind, int nIndex, int nShape, COLORREF cr) {
  PROBE_TYPE_ENTRY entry;
  ASSERT_TRUE(board.DB()->GetProbeType(nKind, nIndex, &entry));
  entry.nShape = nShape;
  entry.crColor = cr;
  board.SetType(nKind, nIndex, entry);
}

// Press bars 6000 wide with a top of 8000, shores of 2500 and holes of 2000; a top component,
// a band of bottom components that sends the shores of the bars over it off their bars, and
// two test probes with nails on either side for the holes.
void Build(nstest::CPlacementBoard& board) {
  board.SetAssist(kBarType, "bar", 6000, 1000, 2000, 8000, 3, 500, 1500);
  board.SetAssist(kShoreType, "shore", 2500, 800, 2000, 0, 0, 1500, 1500);
  board.SetAssist(kHoleType, "twist", 2000, 500, 1000);
  board.SetType(PROBE_KIND_SMD, 0, nstest::Type("smd", 1500, 500));
  Look(board, PROBE_KIND_SMD, 0, kSquare, kTestColor);
  Look(board, PROBE_KIND_ASSIST, kBarType, kRing, kBarColor);
  Look(board, PROBE_KIND_ASSIST, kShoreType, kDisc, kShoreColor);
  Look(board, PROBE_KIND_ASSIST, kHoleType, kDisc, kHoleColor);
  board.AddPart("U1", 0, tftest::Bga9(), 0, {30000, 40000});
  for (LONG x = 48000; x <= 72000; x += 4000) {
    for (LONG y = 4000; y < 80000; y += 4000) board.AddPart("R", 0, tftest::Bga9(), 0, {x, y}, true);
  }
  board.Root()->SetNetCount(3);
  const std::pair<bool, POINT> probes[] = {
      {true, {12000, 12000}}, {true, {12000, 68000}}, {false, {108000, 12000}}, {false, {108000, 68000}}};
  int nNail = 0;
  for (const auto& [bTop, pt] : probes) {
    // Typed as the probe assignment leaves them.
    board.AddMappedProbe(bTop, pt, 1 + nNail % 2, nNail + 1)->SetTypeIndex(0);
    ++nNail;
  }
}

void Place(CSystemManager& manager) {
  CFunction_AutoAddBalancePin press;
  press.m_iTopProbeNo = kBarType;
  press.m_iBotProbeNo = kShoreType;
  press.m_nTopBalanceToBalance = 12000;
  press.m_nBotBalanceToBalance = 3000;
  press.m_nNearRadio = kMostNearRadio;
  press.Place(&manager, TRUE);
  CFunction_AutoAddTwistedPairHoles twist;
  twist.m_iTwistedPairProbe = kHoleType;
  twist.m_iAddMode = 0;
  twist.Place(&manager);
}

// The live assistant pins of one type on one side.
std::vector<POINT> Pins(const nstest::CPlacementBoard& board, bool bTop, int nType) {
  std::vector<POINT> pins;
  IProbeList* pList = board.Side(bTop)->GetProbeList();
  for (int i = 0; i < pList->GetProbe2Count(); ++i) {
    IProbe* pProbe = pList->GetProbe2(i);
    if (pProbe->IsDeleted() || pProbe->GetType() != PROBE_KIND_ASSIST || pProbe->GetTypeIndex() != nType) continue;
    POINT pt;
    pins.push_back(*pProbe->GetPosition(&pt));
  }
  return pins;
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(PlacementsViewScreenshotChild, BarsShoresAndHoles, vx::test::kScreenshotOutVar) {
  CSystemManager manager(GetICreateGraphicObj());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(manager.GetGraphicData());
  ASSERT_NE(nullptr, pRoot);
  pRoot->AddRef();
  nstest::CPlacementBoard board{CQvRef<IIctGraphicData>(pRoot), kBoard};
  Build(board);
  ILayerList* pLayers = pRoot->GetLayerList();
  pLayers->SetCurrentLayer(pLayers->FindLayerByType(LAYER_TYPE_TOP));

  nstest::CShotBoardView shown(manager, "PlacementsShot", 800, 600);
  ASSERT_TRUE(shown.IsOpen());
  CBaseGraphicView* pView = shown.View();
  IDraw* pDraw = pView->GetDraw();
  // Layers in order, not blended: the top side, current, over the bottom side's parts.
  pDraw->SetDrawTransparent(FALSE);
  pDraw->SetProbeVisible(TRUE);
  pDraw->SetAssistPinVisible(TRUE);
  pDraw->SetPressBarProbeVisible(TRUE);
  RECT rcView = {kBoard.left - 4000, kBoard.top - 4000, kBoard.right + 4000, kBoard.bottom + 4000};
  pView->GetZoom()->SetViewRect(&rcView);
  EXPECT_TRUE(vx::test::WaitUntilShown(shown.Frame()));

  Place(manager);
  const std::vector<POINT> bars = Pins(board, true, kBarType);
  const std::vector<POINT> shores = Pins(board, false, kShoreType);
  std::vector<POINT> holes = Pins(board, true, kHoleType);
  const std::vector<POINT> bottomHoles = Pins(board, false, kHoleType);
  EXPECT_GE(bars.size(), 4u);
  EXPECT_EQ(shores.size(), bars.size());
  EXPECT_EQ(holes.size(), 2u);
  EXPECT_EQ(bottomHoles.size(), 2u);
  const bool bMoved = std::any_of(shores.begin(), shores.end(), [&](POINT shore) {
    return std::none_of(bars.begin(), bars.end(), [&](POINT bar) { return bar.x == shore.x && bar.y == shore.y; });
  });
  EXPECT_TRUE(bMoved) << "every shore stands on its bar: the picture shows no shore of the single pass";
  holes.insert(holes.end(), bottomHoles.begin(), bottomHoles.end());
  EXPECT_TRUE(vx::test::WaitUntilShown(shown.Frame()));
  const vx::test::CShot shot = vx::test::ShootWindow(shown.Frame(), std::getenv(vx::test::kScreenshotOutVar));

  // Each pin in the square round its centre, whichever side it stands on, and its colour
  // nowhere else: bar rings 37 pixels across, shore discs 15 and hole discs 12.
  struct KIND {
    const char* pszName;
    const std::vector<POINT>& pins;
    COLORREF cr;
    int nHalf;
    int nLeast;
  };
  const KIND kinds[] = {{"press bar", bars, kBarColor, 22, 60},
                        {"shore", shores, kShoreColor, 9, 40},
                        {"twisted-pair hole", holes, kHoleColor, 7, 30}};
  for (const KIND& kind : kinds) {
    int nInside = 0;
    for (POINT pt : kind.pins) {
      const POINT at = pt;
      pView->GetZoom()->LPtoDP(&pt);
      const CRect rc(pt.x - kind.nHalf, pt.y - kind.nHalf, pt.x + kind.nHalf + 1, pt.y + kind.nHalf + 1);
      const int nCount = shot.Count(kind.cr, rc);
      EXPECT_GE(nCount, kind.nLeast) << kind.pszName << " at " << at.x << ", " << at.y;
      nInside += nCount;
    }
    EXPECT_LE(shot.Count(kind.cr), nInside) << kind.pszName << " colour away from its pins";
  }
}

TEST(PlacementsViewScreenshot, BarsShoresAndHolesOfBothSidesUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("PlacementsViewScreenshotChild.*", "vexa-placements-view");
}

}  // namespace
