// The net analysis against a plain union-find over exact geometric overlaps, on a seeded random
// board of two layers with through holes, where every pair of features either overlaps or stays
// apart by at least three pixels; and a picture of a small analysed board, one colour per net.
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IIndexPainter.h>
#include <corekit/IDib.h>
#include <corekit/IZoom.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>
#include <strakel/Function_AnalyzeNet.h>
#include <testing/PromptScript.h>
#include <ui/SliderCtrl.h>

#include <DialogScript.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "res/StrakelResource.h"

using nettest::CNetBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// A round pad (a = b) or a track with round ends from a to b; radius in board units.
struct Shape {
  double ax, ay, bx, by, r;
  // Null until the shape is put on the board; the net is read back through it after the analysis.
  IGraphicFeature* pFeature = nullptr;
};

// Measures to the centre line only; callers subtract the radius themselves.
double SegmentDistance(double px, double py, const Shape& s) {
  const double dx = s.bx - s.ax;
  const double dy = s.by - s.ay;
  const double len2 = dx * dx + dy * dy;
  // Projects the point on the segment and clamps to its ends: for 0,0 to 10,0 and the point 13,4,
  // t is 1.3, cut to 1, and the distance is 5. A pad has length 0 and takes t = 0, which avoids a
  // division by zero.
  const double t = len2 > 0 ? std::clamp(((px - s.ax) * dx + (py - s.ay) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - (s.ax + t * dx), py - (s.ay + t * dy));
}

// Distance between the centre lines of two shapes (sampled finely enough for short tracks).
double CoreDistance(const Shape& a, const Shape& b) {
  // For segments that do not cross, the shortest distance is at an end of one of them, so these
  // four values are exact.
  double d = std::min(SegmentDistance(a.ax, a.ay, b), SegmentDistance(a.bx, a.by, b));
  d = std::min({d, SegmentDistance(b.ax, b.ay, a), SegmentDistance(b.bx, b.by, a)});
  // Crossing segments have distance 0 at a point no end sees, hence the samples. The longest track
  // is 5900 by 5900, about 8344, so a sample lies within about 65 of the crossing, far below the
  // 600 that two track radii add up to at least.
  for (int i = 1; i < 64; ++i) {
    const double t = i / 64.0;
    d = std::min(d, SegmentDistance(a.ax + t * (a.bx - a.ax), a.ay + t * (a.by - a.ay), b));
  }
  return d;
}

struct UnionFind {
  std::vector<int> parent;
  explicit UnionFind(int n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  // Points each visited element straight at the root, which keeps later lookups short.
  int Find(int x) { return parent[x] == x ? x : parent[x] = Find(parent[x]); }
  // Joining two elements of one set is harmless: the root is made its own parent again.
  void Join(int a, int b) { parent[Find(a)] = Find(b); }
};

class NetCrossCheckTest : public ::testing::Test {
protected:
  void SetUp() override {
    Prompts().Reset();
    m_host.m_pGraphicWnd = &m_host.view;
  }
  void TearDown() override { Prompts().Reset(); }

  void Analyze(int nPosition) {
    Prompts().ExpectDialog(IDD_SCAN_NET, DriveDialog([nPosition](CDialogDriver& d) {
                             dynamic_cast<CSliderCtrl*>(d.Item(IDC_SCAN_PRECISION))->SetPos(nPosition);
                             // Passes the new position to the dialog the way a dragged thumb
                             // would, before OK is pressed.
                             d.Dialog()->OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(nPosition), nullptr);
                             d.Press(IDOK);
                           }));
    // Up to four messages are answered with OK; the Reset after the command drops the answers that
    // were not needed.
    for (int i = 0; i < 4; ++i) Prompts().ExpectMessage(IDOK);
    CFunction_AnalyzeNet command;
    command.OnThreadCommand(&m_host);
    Prompts().Reset();
  }

  nettest::CNetTestHost m_host;
  CNetBoard m_board{m_host.m_pData};
};

TEST_F(NetCrossCheckTest, NetsEqualTheComponentsOfExactOverlaps) {
  constexpr double kPixel = 20.0;  // trackbar position 19
  // The analysis works on pixels, so shapes that nearly touch could go either way. Pairs this
  // close to touching are left out, and the exact answer is then the only right one.
  constexpr double kMargin = 3 * kPixel;
  constexpr double kSide = 100000.0;
  IPhysicLayer* layers[2] = {m_board.AddGraphic(LAYER_TYPE_TOP, "Top"),
                             m_board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom")};
  IDrlLayer* pDrill = m_board.AddDrill(0, 0, 800);
  // A fixed seed repeats the board, but the standard leaves the distributions' algorithms open, so
  // another library may give other shapes.
  std::mt19937 random(20261212);
  std::uniform_real_distribution<double> pos(2000, kSide - 2000);
  std::uniform_int_distribution<int> kind(0, 3);
  std::vector<Shape> shapes[2];
  for (int l = 0; l < 2; ++l) {
    // The cap on tries ends the loop when the layer gets too full to reach 1500 shapes.
    for (int tries = 0; tries < 6000 && shapes[l].size() < 1500; ++tries) {
      Shape s;
      s.ax = std::round(pos(random));
      // Whole coordinates, and radii in steps of 50, make the later casts to LONG exact, so the
      // board and the reference hold the same geometry.
      s.ay = std::round(pos(random));
      const int k = kind(random);
      s.r = k == 0 ? 600 + 100 * (tries % 8) : 300 + 50 * (tries % 5);
      const double len = k == 0 ? 0 : 2000 + 100 * (tries % 40);
      // Kind 0 is a pad, 1 a horizontal track, 2 a vertical one and 3 a diagonal.
      s.bx = s.ax + (k == 1 || k == 3 ? len : 0);
      s.by = s.ay + (k == 2 ? len : k == 3 ? len : 0);
      bool bClear = true;
      for (const Shape& o : shapes[l]) {
        // Two pads of radius 600 with centres 1250 apart miss by 50, less than 60, and the new one
        // is dropped; at 1100 they overlap by 100 and it stays.
        if (std::fabs(CoreDistance(s, o) - (s.r + o.r)) < kMargin) {
          bClear = false;
          break;
        }
      }
      if (bClear) shapes[l].push_back(s);
    }
  }
  for (int l = 0; l < 2; ++l) {
    for (Shape& s : shapes[l]) {
      const POINT a = {static_cast<LONG>(s.ax), static_cast<LONG>(s.ay)};
      const POINT b = {static_cast<LONG>(s.bx), static_cast<LONG>(s.by)};
      if (a.x == b.x && a.y == b.y) {
        s.pFeature = CNetBoard::Pad(layers[l], a.x, a.y, static_cast<LONG>(2 * s.r));
      } else {
        s.pFeature = CNetBoard::Track(layers[l], a, b, static_cast<LONG>(2 * s.r));
      }
    }
  }
  // Holes at pad centres of the top layer, kept where the bottom layer is clearly in or out.
  struct HoleAt {
    IDrlHole* pHole;
    double x, y;
  };
  std::vector<HoleAt> holes;
  for (const Shape& s : shapes[0]) {
    if (s.ax != s.bx || s.ay != s.by || holes.size() >= 300) continue;
    bool bClear = true;
    for (int l = 0; l < 2 && bClear; ++l) {
      for (const Shape& o : shapes[l]) {
        const double d = SegmentDistance(s.ax, s.ay, o) - o.r;
        // d is negative inside the copper. The centre must lie at least 60 deep or clear the
        // hole's radius of 400 by 60: d = 430 is refused, -600 and 500 pass. The pad the hole sits
        // on passes, as its radius is at least 600.
        if (std::fabs(d) < kMargin || (d > 0 && d < 400 + kMargin)) bClear = false;
      }
    }
    if (bClear)
      holes.push_back({CNetBoard::Hole(pDrill, static_cast<LONG>(s.ax), static_cast<LONG>(s.ay)), s.ax, s.ay});
  }
  // The union-find: overlapping features of a layer, and the features around each hole.
  const int nTop = static_cast<int>(shapes[0].size());
  const int nAll = nTop + static_cast<int>(shapes[1].size());
  // One numbering for everything: top features, then bottom features from nTop, then holes from
  // nAll.
  UnionFind sets(nAll + static_cast<int>(holes.size()));
  for (int l = 0; l < 2; ++l) {
    const int nBase = l == 0 ? 0 : nTop;
    for (size_t i = 0; i < shapes[l].size(); ++i) {
      for (size_t j = i + 1; j < shapes[l].size(); ++j) {
        if (CoreDistance(shapes[l][i], shapes[l][j]) < shapes[l][i].r + shapes[l][j].r) {
          sets.Join(nBase + static_cast<int>(i), nBase + static_cast<int>(j));
        }
      }
    }
  }
  for (size_t h = 0; h < holes.size(); ++h) {
    for (int l = 0; l < 2; ++l) {
      const int nBase = l == 0 ? 0 : nTop;
      for (size_t i = 0; i < shapes[l].size(); ++i) {
        // The hole joins whatever holds its centre on either layer, and this is the only link
        // between the two layers. Testing the centre is enough, since copper reached only by the
        // rim was ruled out above.
        if (SegmentDistance(holes[h].x, holes[h].y, shapes[l][i]) < shapes[l][i].r) {
          sets.Join(nAll + static_cast<int>(h), nBase + static_cast<int>(i));
        }
      }
    }
  }
  Analyze(19);
  // Net by net: the same partition, every feature netted.
  std::map<int, int> netToSet;
  std::map<int, int> setToNet;
  // emplace keeps an existing entry, so the first feature of a net fixes its component and later
  // ones are compared with it. The two maps check both directions: one net over two components
  // fails the first, one component with two nets fails the second.
  auto check = [&](int nNet, int nSet, const char* pszWhat, size_t i) {
    // Leaves only the lambda, so a feature without a net is reported, stays out of the maps and
    // the others are still checked.
    ASSERT_GE(nNet, 0) << pszWhat << " " << i;
    const int nRoot = sets.Find(nSet);
    const auto [it, bNew] = netToSet.emplace(nNet, nRoot);
    EXPECT_EQ(it->second, nRoot) << pszWhat << " " << i << " joins two components";
    const auto [jt, bNewSet] = setToNet.emplace(nRoot, nNet);
    EXPECT_EQ(jt->second, nNet) << pszWhat << " " << i << " splits a component";
  };
  for (int l = 0; l < 2; ++l) {
    for (size_t i = 0; i < shapes[l].size(); ++i) {
      check(shapes[l][i].pFeature->GetNet(), (l == 0 ? 0 : nTop) + static_cast<int>(i), "feature", i);
    }
  }
  for (size_t h = 0; h < holes.size(); ++h) check(holes[h].pHole->GetNet(), nAll + static_cast<int>(h), "hole", h);
  // Also catches a counted net that no feature or hole carries.
  EXPECT_EQ(static_cast<int>(netToSet.size()), m_host.m_pData->GetNetCount());
  // Guards against a board too sparse to prove anything, should the filters reject more than
  // expected.
  EXPECT_GT(nAll, 2000);
  EXPECT_GT(holes.size(), 50u);
}

TEST_F(NetCrossCheckTest, PictureOfAnAnalysedBoard) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  std::mt19937 random(5);
  std::uniform_int_distribution<LONG> pos(0, 40000);
  for (int i = 0; i < 60; ++i) {
    const POINT a = {pos(random), pos(random)};
    CNetBoard::Pad(pTop, a.x, a.y, 2500);
    if (i % 2 == 0) CNetBoard::Track(pTop, a, POINT{a.x + 6000, a.y + (i % 4 == 0 ? 0 : 6000)}, 800);
  }
  Analyze(11);
  ASSERT_GT(m_host.m_pData->GetNetCount(), 1);
  // Paint every feature with its net + 1 and map the numbers to colours.
  constexpr int kSize = 500;
  pTop->SetItemDataAll(0, -1);
  for (int i = 0; i < pTop->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pTop->GetLogicLayer(i);
    // The + 1 keeps net 0 apart from the background, which is 0.
    for (int k = 0; k < pLogic->GetPadCount(); ++k) pLogic->GetPad(k)->SetItemData(pLogic->GetPad(k)->GetNet() + 1);
    for (int k = 0; k < pLogic->GetLineCount(); ++k) pLogic->GetLine(k)->SetItemData(pLogic->GetLine(k)->GetNet() + 1);
  }
  IDib* pDib = CreateIDib();
  ASSERT_TRUE(pDib->Create(kSize, kSize, 32));
  IZoom* pZoom = CreateZoom();
  SIZE client = {kSize, kSize};
  pZoom->SetClientSize(&client);
  // Takes in the whole drawing: pads lie within 0 to 40000 and the tracks run up to 6000 further.
  RECT view = {-3000, -3000, 50000, 50000};
  pZoom->SetViewRect(&view);
  IIndexPainter* pPainter = GetICreateGraphicObj()->CreateIndexPainter();
  pPainter->SetColorMode(1);
  pPainter->DrawLayer(pDib->GetDC(0, TRUE), pZoom, pTop, TRUE, 0, nullptr, TRUE, TRUE, FALSE);
  pDib->ReleaseDC();
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = kSize;
  // A negative height makes the rows run from the top down; at 32 bits a pixel is one DWORD and
  // rows have no padding.
  bmi.bmiHeader.biHeight = -kSize;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* pBits = nullptr;
  HBITMAP hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  ASSERT_NE(hBitmap, nullptr);
  const auto* pNumbers = reinterpret_cast<const DWORD*>(pDib->GetBits(nullptr));
  auto* pOut = static_cast<DWORD*>(pBits);
  std::set<DWORD> nets;
  for (int i = 0; i < kSize * kSize; ++i) {
    const DWORD n = pNumbers[i];
    nets.insert(n);
    // Spread the nets over the hue circle with a fixed stride; 0 stays black.
    const DWORD h = n * 2654435761u;
    // The mask clears and then sets bit 6 of each colour byte, so no channel falls below 0x40 and
    // a net cannot look like the background. Net number 1 becomes 0x7779F1.
    pOut[i] = n == 0 ? 0 : (0x404040 | (h & 0xBFBFBF));
  }
  // Beside the other drawings of the test tree.
  const std::string sPath =
      (std::filesystem::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "analysed-nets.png").string();
  EXPECT_TRUE(Png_SaveFile(hBitmap, sPath.c_str()));
  // One value is the background. The count also needs each net to keep at least one visible pixel.
  EXPECT_EQ(static_cast<int>(nets.size()) - 1, m_host.m_pData->GetNetCount());
  DeleteObject(hBitmap);
  pPainter->Release();
  pZoom->Release();
  pDib->Release();
}

}  // namespace
