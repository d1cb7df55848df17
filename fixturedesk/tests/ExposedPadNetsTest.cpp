// The nets of exposed pads in the import finish, on layers built in place: the answer of a scan of
// every track in layer order on random boards, and the pad and track pairs tested growing with
// what lies near the pads, not with pads times tracks.
#include <apertory/IDCodeManager.h>
#include <base/Geometry.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "cadimport/ImportFinish.h"

namespace {

/// A layer list with one graphic layer of a type.
struct FinishLayers {
  explicit FinishLayers(int nType = LAYER_TYPE_TOP) : list(GetICreateGraphicObj()->CreateLayerList()) {
    pLayer = static_cast<IPhysicLayer*>(list->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetLayerType(nType);
  }
  ILogicLayer* AddLogic(int nPolarity) {
    ILogicLayer* pLogic = pLayer->AddLogicLayer();
    pLogic->SetPolarity(nPolarity);
    return pLogic;
  }
  CQvRef<ILayerList> list;
  IPhysicLayer* pLayer = nullptr;
};

IPad* AddPad(ILogicLayer* pLogic, POINT at, int nDCode, int nNet, bool bOpen) {
  IPad* pPad = pLogic->AddPad();
  pPad->SetCenterAndDCode(at, nDCode);
  pPad->SetNet(nNet);
  pPad->SetMask(bOpen ? TRUE : FALSE);
  return pPad;
}

void AddTrack(ILogicLayer* pLogic, POINT a, POINT b, int nDCode, int nNet) {
  ILine* pLine = pLogic->AddLine();
  pLine->Set(a, b, nDCode);
  pLine->SetNet(nNet);
}

/// Each pad's net as a scan of every track of the layer in layer order gives it: an open pad
/// without a net takes the first track's net whose rectangle, edges included, holds its centre
/// and whose centre line passes strictly within half its width.
std::vector<int> ScannedNets(IPhysicLayer* pLayer) {
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  std::vector<ILine*> tracks;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    for (int k = 0; pLogic->GetPolarity() != 0 && k < pLogic->GetLineCount(); ++k) tracks.push_back(pLogic->GetLine(k));
  }
  const auto covers = [pTable](ILine* pLine, POINT pt) {
    LONG nWidth = 0;
    if (pLine->GetNet() == -1 ||
        !pTable->GetDCodeInfo(pLine->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr))
      return false;
    RECT rect;
    POINT a;
    POINT b;
    pLine->GetRectByDCode(&rect, pTable);
    return pt.x >= rect.left && pt.x <= rect.right && pt.y >= rect.top && pt.y <= rect.bottom &&
           importfinish::WithinHalfWidth(pt, *pLine->GetBegin(&a), *pLine->GetEnd(&b), nWidth);
  };
  std::vector<int> nets;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      int nNet = pPad->GetNet();
      POINT centre;
      pPad->GetCenter(&centre);
      for (size_t n = 0; pLogic->GetPolarity() != 0 && nNet == -1 && pPad->IsMask() && n < tracks.size(); ++n) {
        if (covers(tracks[n], centre)) nNet = tracks[n]->GetNet();
      }
      nets.push_back(nNet);
    }
  }
  return nets;
}

std::vector<int> PadNets(IPhysicLayer* pLayer) {
  std::vector<int> nets;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    for (int k = 0; k < pLogic->GetPadCount(); ++k) nets.push_back(pLogic->GetPad(k)->GetNet());
  }
  return nets;
}

// Random boards of pads on a coarse grid, so that tracks pass exactly through and exactly half
// a width beside many of them: long tracks at any angle and along the grid, zero-length tracks,
// tracks up to 60 inches wide, square apertures, tracks without a net, a negative logic layer,
// and pads and tracks at the ends of the coordinate range.
TEST(ExposedPadNets, TheNetsAreThoseOfAScanOfEveryTrack) {
  for (unsigned nSeed = 1; nSeed <= 12; ++nSeed) {
    SCOPED_TRACE(nSeed);
    std::mt19937 random(nSeed);
    const auto pick = [&](int n0, int n1) { return std::uniform_int_distribution<int>(n0, n1)(random); };
    FinishLayers board(nSeed % 2 == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
    IDCodeManager* pTable = board.pLayer->GetDCodeManager();
    std::vector<int> apertures;
    for (LONG nWidth : {1, 2, 500, 1001, 20000, 100000, 6000001}) apertures.push_back(pTable->AddCircle(nWidth, -1, 0));
    apertures.push_back(pTable->AddRect(3000, 800, 0.0f, -1, 0));
    const LONG nExtent = nSeed % 3 == 0 ? 2000000000 : 2000000;
    const LONG nGrid = nExtent / 200;
    const auto point = [&] { return POINT{pick(-200, 200) * nGrid, pick(-200, 200) * nGrid}; };
    const auto near = [&](POINT at) { return POINT{at.x + pick(-1, 1) * nGrid / 2, at.y + pick(-1, 1) * 500}; };
    ILogicLayer* pNegative = nullptr;
    std::vector<POINT> pads;
    for (int nLogic = 0; nLogic < 3; ++nLogic) {
      ILogicLayer* pLogic = board.AddLogic(nLogic == 1 ? 0 : 1);
      if (nLogic == 1) pNegative = pLogic;
      for (int i = 0; i < 300; ++i) {
        pads.push_back(i % 5 == 0 && !pads.empty()
                           ? near(pads[static_cast<size_t>(pick(0, static_cast<int>(pads.size()) - 1))])
                           : point());
        AddPad(pLogic, pads.back(), apertures[0], i % 7 == 0 ? 3 : -1, i % 9 != 0);
      }
    }
    for (int nLogic = 0; nLogic < 3; ++nLogic) {
      ILogicLayer* pLogic = nLogic == 1 ? pNegative : board.pLayer->GetLogicLayer(nLogic);
      for (int i = 0; i < 200; ++i) {
        POINT a = i % 2 == 0 ? pads[static_cast<size_t>(pick(0, static_cast<int>(pads.size()) - 1))] : point();
        POINT b = point();
        if (i % 6 == 1) b = a;                // zero length
        if (i % 6 == 2) b = POINT{a.x, b.y};  // along the grid
        if (i % 6 == 3) {                     // along a row of pads, a 5-mil track's half width beside it
          a.y += 250;
          b.y = a.y;
        }
        const int nAperture = i % 10 == 0 ? pick(4, 7) : pick(0, 3);
        AddTrack(pLogic, a, b, apertures[static_cast<size_t>(nAperture)], i % 11 == 0 ? -1 : 10 + nLogic * 1000 + i);
      }
    }
    const std::vector<int> expected = ScannedNets(board.pLayer);
    int nGiven = 0;
    for (size_t n = 0; n < expected.size(); ++n) nGiven += expected[n] >= 10 ? 1 : 0;
    EXPECT_GT(nGiven, 20);
    importfinish::NetsOfExposedPads(board.list.Get());
    EXPECT_EQ(PadNets(board.pLayer), expected);
  }
}

struct HALF_WIDTH_CASE {
  const char* pszWhat;
  POINT a;
  POINT b;
  POINT pt;
  LONG nWidth;
  bool bWithin;
};

// Exactly half a width from the centre line is outside in every direction, beside the segment and
// past its ends, along the axes and along 3-4-5 slopes; one unit nearer is inside, and so is the
// distance an odd width passes by half a unit (a one-unit track covers its centre line). Segments
// across the whole coordinate range, and the widest track, decide as exactly, without overflow.
TEST(ExposedPadNets, ExactlyHalfAWidthAwayIsOutsideInEveryDirection) {
  constexpr LONG kMax = std::numeric_limits<LONG>::max();
  constexpr LONG kMin = std::numeric_limits<LONG>::min();
  constexpr LONG k = 536870911;  // 4k just inside the range
  const HALF_WIDTH_CASE cases[] = {
      {"above a horizontal", {-5000, 0}, {5000, 0}, {100, 3000}, 6000, false},
      {"below a horizontal", {-5000, 0}, {5000, 0}, {100, -3000}, 6000, false},
      {"one unit into a horizontal from above", {-5000, 0}, {5000, 0}, {100, 2999}, 6000, true},
      {"one unit into a horizontal from below", {-5000, 0}, {5000, 0}, {100, -2999}, 6000, true},
      {"above a horizontal one unit wider", {-5000, 0}, {5000, 0}, {100, 3000}, 6001, true},
      {"below a horizontal one unit wider", {-5000, 0}, {5000, 0}, {100, -3000}, 6001, true},
      {"left of a vertical", {0, -5000}, {0, 5000}, {-3000, 7}, 6000, false},
      {"right of a vertical", {0, -5000}, {0, 5000}, {3000, 7}, 6000, false},
      {"one unit into a vertical from the left", {0, -5000}, {0, 5000}, {-2999, 7}, 6000, true},
      {"one unit into a vertical from the right", {0, -5000}, {0, 5000}, {2999, 7}, 6000, true},
      {"right of a vertical one unit wider", {0, -5000}, {0, 5000}, {3000, 7}, 6001, true},
      {"a one-unit track over the point", {-5000, 0}, {5000, 0}, {100, 0}, 1, true},
      {"a one-unit track beside the point", {-5000, 0}, {5000, 0}, {100, 1}, 1, false},
      {"beside a 3-4-5 slope", {0, 0}, {3000, 4000}, {1500 + 400, 2000 - 300}, 1000, false},
      {"beside a 3-4-5 slope, other side", {0, 0}, {3000, 4000}, {1500 - 400, 2000 + 300}, 1000, false},
      {"beside a 3-4-5 slope, turned", {0, 0}, {-4000, 3000}, {-2000 + 300, 1500 + 400}, 1000, false},
      {"beside a 3-4-5 slope one unit wider", {0, 0}, {3000, 4000}, {1500 + 400, 2000 - 300}, 1001, true},
      {"past the begin along the axis", {0, 0}, {5000, 0}, {-500, 0}, 1000, false},
      {"past the end along the axis", {0, 0}, {5000, 0}, {5500, 0}, 1000, false},
      {"past the end, one unit in", {0, 0}, {5000, 0}, {5499, 0}, 1000, true},
      {"past the end, one unit wider", {0, 0}, {5000, 0}, {5500, 0}, 1001, true},
      {"past the end on a 3-4-5 slope", {0, 0}, {5000, 0}, {5300, 400}, 1000, false},
      {"past the end on a 3-4-5 slope, one unit wider", {0, 0}, {5000, 0}, {5300, 400}, 1001, true},
      {"a point track", {700, 700}, {700, 700}, {700 - 300, 700 - 400}, 1000, false},
      {"a point track, one unit wider", {700, 700}, {700, 700}, {700 - 300, 700 - 400}, 1001, true},
      {"no width", {0, 0}, {5000, 0}, {100, 0}, 0, false},
      {"across the range, 3-4-5", {-3 * k, -4 * k}, {3 * k, 4 * k}, {800000000, -600000000}, 2000000000, false},
      {"across the range, 3-4-5, one unit wider",
       {-3 * k, -4 * k},
       {3 * k, 4 * k},
       {800000000, -600000000},
       2000000001,
       true},
      {"corner to corner, the far corner", {kMin, kMin}, {kMax, kMax}, {kMin, kMax}, kMax, false},
      {"corner to corner, the widest track at the far corner", {kMin, kMin}, {kMax, kMin}, {0, kMax}, kMax, false},
      {"corner to corner, a one-unit track on the line", {kMin, kMin}, {kMax, kMax}, {12345, 12345}, 1, true},
  };
  for (const HALF_WIDTH_CASE& c : cases) {
    EXPECT_EQ(importfinish::WithinHalfWidth(c.pt, c.a, c.b, c.nWidth), c.bWithin) << c.pszWhat;
  }
}

// Tracks of an odd width, along x and along y, with open pads half a unit inside half the width
// on each side and pads half a unit outside: each inside pad takes its track's net whatever side
// of the centre line it lies on, and none outside does.
TEST(ExposedPadNets, AnOddWidthCoversAsFarOnEverySide) {
  FinishLayers board;
  ILogicLayer* pLogic = board.AddLogic(1);
  const int nPad = board.pLayer->GetDCodeManager()->AddCircle(3000, -1, 0);
  const int nTrack = board.pLayer->GetDCodeManager()->AddCircle(6001, -1, 0);
  AddTrack(pLogic, POINT{0, 0}, POINT{100000, 0}, nTrack, 1);
  AddTrack(pLogic, POINT{200000, 0}, POINT{200000, 100000}, nTrack, 2);
  for (const LONG d : {-3001, -3000, 3000, 3001}) {
    AddPad(pLogic, POINT{50000, d}, nPad, -1, true);
    AddPad(pLogic, POINT{200000 + d, 50000}, nPad, -1, true);
  }
  importfinish::NetsOfExposedPads(board.list.Get());
  EXPECT_EQ(PadNets(board.pLayer), (std::vector<int>{-1, -1, 1, 2, 1, 2, -1, -1}));
}

constexpr LONG kPartStep = 200000;  // 2 inches
constexpr LONG kPinOffset = 10000;  // 100 mil
constexpr LONG kTrackStep = 1000;   // 10 mil

struct ExposedWork {
  long long nTests = 0;
  int nGiven = 0;
};

/// Parts of two open pads without a net on a diagonal, and five long tracks 5 mil wide per pad,
/// 10 mil apart: across the diagonal corner to corner (a few of them over pads of the middle
/// parts), or along the bottom edge past the first part.
ExposedWork WorkOf(int nParts, bool bAcross) {
  FinishLayers board;
  ILogicLayer* pLogic = board.AddLogic(1);
  const int nPad = board.pLayer->GetDCodeManager()->AddCircle(3000, -1, 0);
  const int nTrack = board.pLayer->GetDCodeManager()->AddCircle(500, -1, 0);
  for (int i = 0; i < nParts; ++i) {
    AddPad(pLogic, POINT{i * kPartStep, i * kPartStep}, nPad, -1, true);
    AddPad(pLogic, POINT{i * kPartStep + kPinOffset, i * kPartStep}, nPad, -1, true);
  }
  const LONG e = (nParts - 1) * kPartStep;
  for (int k = 0; k < nParts * 10; ++k) {
    if (bAcross) AddTrack(pLogic, POINT{0, e + k * kTrackStep}, POINT{e, k * kTrackStep}, nTrack, 1);
    if (!bAcross) AddTrack(pLogic, POINT{0, -10000 - k * kTrackStep}, POINT{e, -10000 - k * kTrackStep}, nTrack, 1);
  }
  ExposedWork work;
  work.nTests = importfinish::NetsOfExposedPads(board.list.Get());
  for (int i = 0; i < pLogic->GetPadCount(); ++i) work.nGiven += pLogic->GetPad(i)->GetNet() == 1 ? 1 : 0;
  return work;
}

// Four times the pads and four times the tracks make sixteen times the pairs; the pairs tested
// grow as the pads and tracks do, and exactly the pads a track runs through take its net.
TEST(ExposedPadNets, PairsTestedGrowWithThePadsAndTracksNotWithTheirProduct) {
  for (const bool bAcross : {true, false}) {
    SCOPED_TRACE(bAcross ? "across" : "along the bottom edge");
    const ExposedWork small = WorkOf(50, bAcross);
    const ExposedWork large = WorkOf(200, bAcross);
    EXPECT_EQ(small.nGiven, bAcross ? 2 : 0);
    EXPECT_EQ(large.nGiven, bAcross ? 10 : 0);
    EXPECT_LE(large.nTests, 8 * std::max(small.nTests, 1LL))
        << small.nTests << " pairs for 100 pads, " << large.nTests << " for 400";
    EXPECT_LE(large.nTests, 2 * (400 + 2000));
  }
}

}  // namespace
