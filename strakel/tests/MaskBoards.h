// Boards for the mask records' work: a copper layer of two-pin parts and a soldermask layer of
// one positive logic layer, in families that grow with a size n. The work test and the mask
// benchmark build the same families.
//   rings          n parts half an inch apart on a diagonal and 5n square rings round its middle,
//                  reaching its ends, each a surface whose cut-out holds the next ring
//   solid rings    the same rings without their cut-outs
//   surface        one surface of many points round the board (fixed) over n parts gathered in a
//                  few blocks: only the pads grow
//   wide grid      n parts on a grid an inch apart, 5n lines from pad to pad, 60 inches wide (or
//                  as given)
//   crossing       a star whose 40n edges cross each other, over n parts on a diagonal beside its
//                  middle
//   comb           a comb of 1,000n teeth 5,000 inches wide over two parts
//   turned comb    a comb of ten teeth a part turned 45 degrees, n parts in a row across it
//   wide diagonal  n parts 20 inches apart on a diagonal, each under a line 60 inches wide along it
//   cut-out        one board-sized surface with a small cut-out over n parts on a diagonal
//   zig-zag row    n parts 32 inches apart in a row, under a surface whose lower side zig-zags
//                  320n times through their rows, 100 mil a zig-zag, along the whole row
//   comb across    n parts 6 inches apart in a row (one every other block), a comb of 375n teeth
//                  8 mil wide hanging across the row from above it
//   wide arc       n parts on a circle 60 inches across, one soldermask circle 20 mil wide
//                  through their first pins
//   island plane   n parts on a grid half an inch apart under a plane whose clearance round each
//                  part holds an island on its first pad, listed before the clearance (which cuts
//                  it) for every other part and after it for the rest
#pragma once

#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace maskboards {

constexpr auto kMil = static_cast<LONG>(UNITS_PER_MIL);
constexpr LONG kInch = 1000 * kMil;

struct Board {
  Board() : nPad(copper->GetDCodeManager()->AddCircle(60 * kMil, -1, 0)) {
    pCopper->SetPolarity(1);
    pMask->SetPolarity(1);
  }
  // A part, its first pad at p, its second 100 mil right of it.
  void AddPart(const POINT& p) const {
    pCopper->AddPad()->SetCenterAndDCode(p, nPad);
    pCopper->AddPad()->SetCenterAndDCode(POINT{p.x + 100 * kMil, p.y}, nPad);
  }
  ISurface* AddSurface(const std::vector<POINT>& outline) const {
    ISurface* pSurface = pMask->AddSurface();
    pSurface->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
    return pSurface;
  }

  CQvRef<IPhysicLayer> copper{GetICreateGraphicObj()->CreatePhysicLayer()};
  CQvRef<IPhysicLayer> mask{GetICreateGraphicObj()->CreatePhysicLayer()};
  ILogicLayer* pCopper = copper->AddLogicLayer();
  ILogicLayer* pMask = mask->AddLogicLayer();
  int nPad = 0;
};

inline std::vector<POINT> Square(LONG cx, LONG cy, LONG nHalf) {
  return {{cx - nHalf, cy - nHalf}, {cx + nHalf, cy - nHalf}, {cx + nHalf, cy + nHalf}, {cx - nHalf, cy + nHalf}};
}

// Parts nStep apart on a diagonal from the origin.
inline void AddDiagonal(const Board& board, int nParts, LONG nStep) {
  for (int i = 0; i < nParts; ++i) board.AddPart(POINT{i * nStep, i * nStep});
}

inline void BuildRings(Board& board, int n, bool bCutouts) {
  constexpr LONG kStep = kInch / 2;
  AddDiagonal(board, n, kStep);
  const LONG nMiddle = (n - 1) * kStep / 2;
  const int nRings = 5 * n;
  const LONG nOuter = nMiddle + kInch / 4;
  const LONG nWidth = nOuter / (nRings + 1);
  for (int k = 0; k < nRings; ++k) {
    const LONG nHalf = nOuter - k * nWidth;
    ISurface* pRing = board.AddSurface(Square(nMiddle, nMiddle, nHalf));
    if (!bCutouts) continue;
    const std::vector<POINT> cutout = Square(nMiddle, nMiddle, nHalf - nWidth / 2);
    pRing->AddVoid(cutout.data(), 4, 0);
  }
}

// A wavy ring of points round the board, its parts in a few blocks in its middle.
inline void BuildSurface(Board& board, int n, int nPoints) {
  constexpr LONG kRadius = 40 * kInch;
  std::vector<POINT> outline;
  outline.reserve(static_cast<size_t>(nPoints));
  for (int i = 0; i < nPoints; ++i) {
    const double a = 2 * PI_DOUBLE * i / nPoints;
    const double r = kRadius + (i % 2 == 0 ? 0 : kInch / 10);
    outline.push_back(
        POINT{static_cast<LONG>(std::lround(r * std::cos(a))), static_cast<LONG>(std::lround(r * std::sin(a)))});
  }
  board.AddSurface(outline);
  // Rows of parts 150 mil apart in a 4-inch square.
  const int nColumns = 20;
  for (int i = 0; i < n; ++i) board.AddPart(POINT{(i % nColumns) * 200 * kMil, (i / nColumns) * 150 * kMil});
}

inline void BuildWideGrid(Board& board, int n, LONG nWidth) {
  const int nSide = static_cast<int>(std::lround(std::sqrt(static_cast<double>(n))));
  std::vector<POINT> pads;
  for (int i = 0; i < n; ++i) {
    const POINT p = {(i % nSide) * kInch, (i / nSide) * kInch};
    board.AddPart(p);
    pads.push_back(p);
  }
  const int nTrack = board.mask->GetDCodeManager()->AddCircle(nWidth, -1, 0);
  std::mt19937 random(11);
  std::uniform_int_distribution<size_t> pick(0, pads.size() - 1);
  for (int k = 0; k < 5 * n; ++k) board.pMask->AddLine()->Set(pads[pick(random)], pads[pick(random)], nTrack);
}

// The star's middle lies off the diagonal, as far from it as its middle is from its ends: each of
// its edges passes a few of the diagonal's blocks.
inline void BuildCrossing(Board& board, int n) {
  constexpr LONG kStep = kInch / 2;
  AddDiagonal(board, n, kStep);
  const int nPoints = 40 * n + 1;  // odd: every edge crosses the others
  const LONG nMiddle = (n - 1) * kStep / 2;
  const double r = 2.0 * nMiddle + 2.0 * kInch;
  std::vector<POINT> star;
  for (int i = 0; i < nPoints; ++i) {
    const double a = 2 * PI_DOUBLE * ((static_cast<long long>(i) * (nPoints / 2)) % nPoints) / nPoints;
    star.push_back(POINT{static_cast<LONG>(std::lround(r * std::cos(a))),
                         static_cast<LONG>(std::lround(2.0 * nMiddle + r * std::sin(a)))});
  }
  board.AddSurface(star);
}

// A comb of teeth across a width, each tooth the full height and half the pitch wide.
inline std::vector<POINT> CombOutline(int nTeeth, LONG nWidth, LONG nHeight) {
  std::vector<POINT> points;
  const double fPitch = static_cast<double>(nWidth) / nTeeth;
  for (int k = 0; k < nTeeth; ++k) {
    const auto x0 = static_cast<LONG>(std::lround(k * fPitch));
    const auto x1 = static_cast<LONG>(std::lround((k + 0.5) * fPitch));
    for (const POINT& p :
         {POINT{x0, -kInch}, POINT{x0, nHeight + kInch}, POINT{x1, nHeight + kInch}, POINT{x1, -kInch}})
      points.push_back(p);
  }
  return points;
}

inline void BuildComb(Board& board, int n) {
  constexpr LONG kSize = 5000 * kInch;
  const std::vector<POINT> outline = CombOutline(1000 * n, kSize, kSize);
  board.AddPart(POINT{0, 0});
  board.AddPart(POINT{outline[outline.size() - 4].x, kSize});
  board.AddSurface(outline);
}

inline void BuildTurnedComb(Board& board, int n) {
  constexpr LONG kSize = 400 * kInch;
  std::vector<POINT> outline = CombOutline(10 * n, kSize, kSize);
  const double c = std::sqrt(0.5);
  for (POINT& p : outline) {
    const double x = p.x - kSize / 2.0;
    const double y = p.y - kSize / 2.0;
    p = POINT{static_cast<LONG>(std::lround(c * (x - y))), static_cast<LONG>(std::lround(c * (x + y)))};
  }
  board.AddSurface(outline);
  const LONG nStep = kSize / 2 / n;
  for (int i = 0; i < n; ++i) board.AddPart(POINT{-kSize / 4 + i * nStep, 0});
}

inline void BuildWideDiagonal(Board& board, int n) {
  constexpr LONG kStep = 20 * kInch;
  AddDiagonal(board, n, kStep);
  const int nTrack = board.mask->GetDCodeManager()->AddCircle(60 * kInch, -1, 0);
  for (int i = 0; i < n; ++i) {
    const LONG x = i * kStep;
    board.pMask->AddLine()->Set(POINT{x - kStep, x - kStep}, POINT{x + kStep, x + kStep}, nTrack);
  }
}

inline void BuildCutout(Board& board, int n) {
  constexpr LONG kStep = 5 * kInch;
  AddDiagonal(board, n, kStep);
  const LONG nFar = n * kStep;
  ISurface* pSurface = board.AddSurface(Square(nFar / 2, nFar / 2, nFar / 2 + kInch));
  const std::vector<POINT> window = Square(nFar / 2 - 463 * kMil, nFar / 2 - 287 * kMil, 10 * kMil);
  pSurface->AddVoid(window.data(), 4, 0);
}

inline void BuildNestedCutouts(Board& board, int n) {
  constexpr LONG kStep = 5 * kInch;
  constexpr int kParts = 20;
  AddDiagonal(board, kParts, kStep);
  const LONG nFar = kParts * kStep;
  const LONG nMiddle = nFar / 2;
  ISurface* pSurface = board.AddSurface(Square(nMiddle, nMiddle, nMiddle + kInch));
  // Reaching 40 % of the way to the board's edge from its middle.
  const double fStep = 0.4 * nMiddle / n;
  for (int k = 1; k <= n; ++k) {
    const std::vector<POINT> cutout = Square(nMiddle, nMiddle, static_cast<LONG>(std::lround(k * fStep)));
    pSurface->AddVoid(cutout.data(), 4, 0);
  }
}

inline void BuildZigZagRow(Board& board, int n) {
  constexpr LONG kZig = 100 * kMil;
  const int nZigs = 320 * n;
  std::vector<POINT> outline;
  for (int k = 0; k <= nZigs; ++k) outline.push_back(POINT{k * kZig, k % 2 == 0 ? -300 * kMil : 300 * kMil});
  outline.push_back(POINT{nZigs * kZig, 3 * kInch});
  outline.push_back(POINT{0, 3 * kInch});
  board.AddSurface(outline);
  for (int i = 0; i < n; ++i) board.AddPart(POINT{i * 32 * kInch + 15950 * kMil, 0});
}

inline void BuildCombAcross(Board& board, int n) {
  constexpr LONG kStep = 6 * kInch;
  constexpr LONG kPitch = 16 * kMil;
  const int nTeeth = 375 * n;
  std::vector<POINT> outline;
  for (int k = 0; k < nTeeth; ++k) {
    const LONG x0 = k * kPitch;
    const LONG x1 = x0 + kPitch / 2;
    for (const POINT& p : {POINT{x0, kInch}, POINT{x0, -kInch}, POINT{x1, -kInch}, POINT{x1, kInch}})
      outline.push_back(p);
  }
  outline.push_back(POINT{nTeeth * kPitch, 3 * kInch / 2});
  outline.push_back(POINT{0, 3 * kInch / 2});
  board.AddSurface(outline);
  for (int i = 0; i < n; ++i) board.AddPart(POINT{i * kStep + 2 * kInch + 3 * kMil, 0});
}

inline void BuildWideArc(Board& board, int n) {
  constexpr LONG kRadius = 30 * kInch;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * PI_DOUBLE * i / n;
    board.AddPart(POINT{static_cast<LONG>(std::lround(kRadius * std::cos(a))),
                        static_cast<LONG>(std::lround(kRadius * std::sin(a)))});
  }
  const int nTrack = board.mask->GetDCodeManager()->AddCircle(20 * kMil, -1, 0);
  board.pMask->AddArc()->Set(POINT{0, 0}, kRadius, 0.0f, 360.0f, nTrack);
}

// Far voids: the cut-outs of a grid of 64 x 64 over the parts' square, those within 1.3 inches of
// a pad left out; with bAway.
inline void BuildFarVoids(Board& board, int n, bool bAway) {
  constexpr LONG kStep = 5 * kInch;
  AddDiagonal(board, n, kStep);
  const LONG nFar = n * kStep;
  ISurface* pSurface = board.AddSurface(Square(nFar / 2, nFar / 2, nFar / 2 + kInch));
  if (!bAway) return;
  const LONG nPitch = std::max<LONG>(nFar / 64, 100 * kMil);
  constexpr LONG kClear = 1300 * kMil;
  for (LONG x = -kInch / 2; x < nFar; x += nPitch) {
    for (LONG y = -kInch / 2; y < nFar; y += nPitch) {
      // The nearest part lies on the diagonal near the middle of x and y.
      const LONG i = std::clamp<LONG>((x + y) / 2 / kStep, 0, n - 1);
      bool bNear = false;
      for (LONG k = std::max<LONG>(i - 1, 0); k <= std::min<LONG>(i + 1, n - 1); ++k)
        bNear = bNear || (std::abs(x - k * kStep) < kClear + 100 * kMil && std::abs(y - k * kStep) < kClear);
      if (bNear) continue;
      const std::vector<POINT> cutout = Square(x, y, 10 * kMil);
      pSurface->AddVoid(cutout.data(), 4, 0);
    }
  }
}

// A clearance beside each pad: 40 mil square, its middle 70 mil below the pad's.
inline void AddClearances(ISurface* pPlane, const std::vector<POINT>& pads) {
  for (const POINT& p : pads) {
    const std::vector<POINT> clearance = Square(p.x, p.y - 70 * kMil, 20 * kMil);
    pPlane->AddVoid(clearance.data(), 4, 0);
  }
}

// The plane reaches an inch past the parts' grid and 10 inches further right, where with bAway the
// clearances of as many pads again lie, but no pad.
inline void BuildPlane(Board& board, int n, bool bAway) {
  constexpr LONG kStep = kInch / 2;
  const int nSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  std::vector<POINT> pads;
  std::vector<POINT> away;
  const LONG nAway = nSide * kStep + 4 * kInch;
  for (int i = 0; i < n; ++i) {
    const POINT p = {(i % nSide) * kStep, (i / nSide) * kStep};
    board.AddPart(p);
    for (const LONG dx : {0L, 100L * kMil}) {
      pads.push_back(POINT{p.x + dx, p.y});
      away.push_back(POINT{p.x + dx + nAway, p.y});
    }
  }
  const LONG nRight = nSide * kStep + kInch + nAway;
  const LONG nBottom = nSide * kStep + kInch;
  ISurface* pPlane = board.AddSurface({{-kInch, -kInch}, {nRight, -kInch}, {nRight, nBottom}, {-kInch, nBottom}});
  AddClearances(pPlane, pads);
  if (bAway) AddClearances(pPlane, away);
}

inline void BuildIslandPlane(Board& board, int n) {
  constexpr LONG kStep = kInch / 2;
  const int nSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const LONG nFar = nSide * kStep + kInch;
  ISurface* pPlane = board.AddSurface({{-kInch, -kInch}, {nFar, -kInch}, {nFar, nFar}, {-kInch, nFar}});
  for (int i = 0; i < n; ++i) {
    const POINT p = {(i % nSide) * kStep, (i / nSide) * kStep};
    board.AddPart(p);
    const std::vector<POINT> clearance = Square(p.x + 50 * kMil, p.y, 150 * kMil);
    const std::vector<POINT> island = Square(p.x, p.y, 45 * kMil);
    if (i % 2 == 0) pPlane->AddVoid(island.data(), 4, 1);
    pPlane->AddVoid(clearance.data(), 4, 0);
    if (i % 2 != 0) pPlane->AddVoid(island.data(), 4, 1);
  }
}

// Rings round a middle, from nOuter in, each band a fifth of their spacing; as surfaces with a
// cut-out or as four tracks along the band.
inline void AddRings(const Board& board, const POINT& middle, LONG nOuter, int nRings, bool bTracks) {
  const LONG nPitch = nOuter / (nRings + 1);
  const LONG nBand = std::max<LONG>(nPitch / 5, 2);
  const int nTrack = bTracks ? board.mask->GetDCodeManager()->AddCircle(nBand, -1, 0) : 0;
  for (int k = 0; k < nRings; ++k) {
    const LONG nHalf = nOuter - k * nPitch;
    if (!bTracks) {
      ISurface* pRing = board.AddSurface(Square(middle.x, middle.y, nHalf));
      const std::vector<POINT> cutout = Square(middle.x, middle.y, nHalf - nBand);
      pRing->AddVoid(cutout.data(), 4, 0);
      continue;
    }
    const std::vector<POINT> corners = Square(middle.x, middle.y, nHalf - nBand / 2);
    for (size_t i = 0; i < corners.size(); ++i)
      board.pMask->AddLine()->Set(corners[i], corners[(i + 1) % corners.size()], nTrack);
  }
}

constexpr int kPadRings = 200;

// With bAway as many rings again round a middle 5 inches beyond the parts' grid.
inline void BuildRingPads(Board& board, int n, bool bTracks, bool bAway) {
  constexpr LONG kStep = 250 * kMil;
  const int nSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  for (int i = 0; i < n; ++i) board.AddPart(POINT{(i % nSide) * kStep, (i / nSide) * kStep});
  const LONG nHalf = nSide * kStep / 2 + kStep;
  AddRings(board, POINT{nHalf - kStep, nHalf - kStep}, nHalf, kPadRings, bTracks);
  if (bAway) AddRings(board, POINT{4 * nHalf + 5 * kInch, nHalf - kStep}, nHalf, kPadRings, bTracks);
}

enum Family {
  RINGS,
  SOLID_RINGS,
  SURFACE,
  WIDE_GRID,
  CROSSING,
  COMB,
  TURNED_COMB,
  WIDE_DIAGONAL,
  CUTOUT,
  NESTED_CUTOUTS,
  ZIGZAG_ROW,
  COMB_ACROSS,
  WIDE_ARC,
  FAR_VOIDS,
  PLANE,
  RING_PADS,
  RING_TRACKS,
  ISLAND_PLANE
};

/// The board of one of the four families with content away from the pads (far voids, plane, ring
/// pads and ring tracks) at size n, with or without that content.
inline void BuildAway(Board& board, Family family, int n, bool bAway) {
  switch (family) {
    case FAR_VOIDS: BuildFarVoids(board, n, bAway); return;
    case PLANE: BuildPlane(board, n, bAway); return;
    case RING_PADS: BuildRingPads(board, n, false, bAway); return;
    case RING_TRACKS: BuildRingPads(board, n, true, bAway); return;
    default: return;
  }
}

/// The family's board at size n; the surface family's outline has nPoints points, the wide grid's
/// lines are nWidth wide.
inline void Build(Board& board, Family family, int n, int nPoints = 20000, LONG nWidth = 60 * kInch) {
  switch (family) {
    case RINGS: BuildRings(board, n, true); return;
    case SOLID_RINGS: BuildRings(board, n, false); return;
    case SURFACE: BuildSurface(board, n, nPoints); return;
    case WIDE_GRID: BuildWideGrid(board, n, nWidth); return;
    case CROSSING: BuildCrossing(board, n); return;
    case COMB: BuildComb(board, n); return;
    case TURNED_COMB: BuildTurnedComb(board, n); return;
    case WIDE_DIAGONAL: BuildWideDiagonal(board, n); return;
    case CUTOUT: BuildCutout(board, n); return;
    case NESTED_CUTOUTS: BuildNestedCutouts(board, n); return;
    case ZIGZAG_ROW: BuildZigZagRow(board, n); return;
    case COMB_ACROSS: BuildCombAcross(board, n); return;
    case WIDE_ARC: BuildWideArc(board, n); return;
    case FAR_VOIDS:
    case PLANE:
    case RING_PADS:
    case RING_TRACKS: BuildAway(board, family, n, true); return;
    case ISLAND_PLANE: BuildIslandPlane(board, n); return;
  }
}

/// A family as the work test takes it: at size n and at twice it.
struct FamilyCase {
  const char* name;
  Family family;
  int n;
  bool bPadsOnly;  ///< a fixed surface over growing pads: what the surface costs stays flat
};

/// The families the work test counts; a new family goes at the end.
inline constexpr FamilyCase kFamilies[] = {
    {"rings", RINGS, 80, false},
    {"solid rings", SOLID_RINGS, 80, false},
    {"surface", SURFACE, 100, true},
    {"wide grid", WIDE_GRID, 800, false},
    {"crossing", CROSSING, 50, false},
    {"comb", COMB, 2, false},
    // A surface costs a block the edges crossing its pads' box: below 400 parts the parts lie far
    // enough apart that the box of a block's pads still widens with them, up to the block.
    {"turned comb", TURNED_COMB, 400, false},
    {"wide diagonal", WIDE_DIAGONAL, 100, false},
    {"cut-out", CUTOUT, 100, false},
    {"nested cut-outs", NESTED_CUTOUTS, 2000, false},
    {"zig-zag row", ZIGZAG_ROW, 25, false},
    {"comb across", COMB_ACROSS, 50, false},
    {"wide arc", WIDE_ARC, 100, false},
    {"far voids", FAR_VOIDS, 20, false},
    {"plane", PLANE, 100, false},
    {"ring pads", RING_PADS, 36, false},
    {"ring tracks", RING_TRACKS, 36, false},
    {"island plane", ISLAND_PLANE, 100, false},
};

/// The box of the board's pads and its mask's features: what lies beyond it lies away from every
/// pad and from the family's own drawing.
inline RECT BoardBox(const Board& board) {
  RECT rcBox{0, 0, 0, 0};
  board.copper->GetRect(&rcBox, FALSE, nullptr, TRUE, TRUE);
  RECT rcMask;
  if (board.mask->GetRect(&rcMask, FALSE, nullptr, TRUE, TRUE))
    rcBox = RECT{std::min(rcBox.left, rcMask.left), std::min(rcBox.top, rcMask.top),
                 std::max(rcBox.right, rcMask.right), std::max(rcBox.bottom, rcMask.bottom)};
  return rcBox;
}

/// Where content away from every pad goes: the band between the board's box grown by its larger
/// side (at least 10 inches) and that box grown by twice it, in proportion to the board.
struct AwayBand {
  RECT rcInner;  // everything of the board lies this far inside it
  RECT rcOuter;
};

inline AwayBand AwayBandOf(const Board& board) {
  const RECT rc = BoardBox(board);
  const LONG d = std::max({rc.right - rc.left, rc.bottom - rc.top, 10 * kInch});
  return AwayBand{RECT{rc.left - d, rc.top - d, rc.right + d, rc.bottom + d},
                  RECT{rc.left - 2 * d, rc.top - 2 * d, rc.right + 2 * d, rc.bottom + 2 * d}};
}

/// Two small mask features at the band's outer corners: the board with away content and the one
/// without then share the mask raster's blocks.
inline void MarkBand(const Board& board, const AwayBand& band) {
  const RECT& rc = band.rcOuter;
  board.AddSurface({{rc.left, rc.top}, {rc.left + kMil, rc.top}, {rc.left, rc.top + kMil}});
  board.AddSurface({{rc.right, rc.bottom}, {rc.right - kMil, rc.bottom}, {rc.right, rc.bottom - kMil}});
}

inline std::vector<POINT> RectPoints(const RECT& rc) {
  return {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
}

/// Cut-outs wholly round the pads: one surface filling the band's outer box with nested cut-outs
/// round the inner one, their edges all in the band.
constexpr int kCutoutsRound = 500;

inline void AddCutoutsRound(Board& board, const AwayBand& band) {
  constexpr int kCutouts = kCutoutsRound;
  ISurface* pSurface = board.AddSurface(RectPoints(band.rcOuter));
  const double fStep = static_cast<double>(band.rcInner.left - band.rcOuter.left) / (kCutouts + 1);
  for (int k = 0; k < kCutouts; ++k) {
    const auto g = static_cast<LONG>(std::lround(k * fStep));
    const std::vector<POINT> cutout =
        RectPoints(RECT{band.rcInner.left - g, band.rcInner.top - g, band.rcInner.right + g, band.rcInner.bottom + g});
    pSurface->AddVoid(cutout.data(), 4, 0);
  }
}

/// Content added to a board away from every pad, within the band.
struct AwayCase {
  const char* name;
  void (*add)(Board& board, const AwayBand& band);
  int nEdges;  ///< the edges of its shapes
};

/// The kinds of content away from every pad the work test adds; a new kind goes at the end.
inline constexpr AwayCase kAwayContent[] = {
    {"cut-outs round the pads", AddCutoutsRound, 4 * (kCutoutsRound + 1)},
};

}  // namespace maskboards
