// Boards of a surface whose voids lie over it in their order, each over the ones before it, with
// pads under them: for the mask records and the net analysis.
#pragma once

#include <boardkeep/ILogicLayer.h>
#include <boardkeep/ISurface.h>

#include <cmath>
#include <vector>

namespace voidboards {

constexpr LONG kInch = 100000;

struct Void {
  std::vector<POINT> pts;
  bool bIsland;
};

// A pad and the piece of the surface that covers it, -1 where none does: a covered pad is opened on
// the mask and joined to the pads of its piece on copper, one left uncovered is closed and a net of
// its own.
struct PadUnder {
  POINT at;
  int nPiece;
};

struct Case {
  const char* name;
  std::vector<POINT> outline;
  std::vector<Void> voids;
  std::vector<PadUnder> pads;
};

inline std::vector<POINT> Square(double cx, double cy, double fSide) {
  const auto at = [](double v) { return static_cast<LONG>(std::lround(v * kInch)); };
  const double h = fSide / 2;
  return {{at(cx - h), at(cy - h)}, {at(cx + h), at(cy - h)}, {at(cx + h), at(cy + h)}, {at(cx - h), at(cy + h)}};
}

inline POINT At(double x, double y) {
  return {static_cast<LONG>(std::lround(x * kInch)), static_cast<LONG>(std::lround(y * kInch))};
}

// The boards of the voids drawn in their order: nested rings, a U holding an island with a hole in
// its notch, a cut-out over an island's right half, and an island before and after the cut-out
// that holds it.
inline std::vector<Case> Cases() {
  return {
      {"outline 4 in, cut-out 3 in, island 2 in, cut-out 1 in",
       Square(0, 0, 4),
       {{Square(0, 0, 3), false}, {Square(0, 0, 2), true}, {Square(0, 0, 1), false}},
       {{At(0, 0), -1}, {At(0.75, 0), 1}, {At(-0.75, 0), 1}, {At(1.25, 0), -1}, {At(1.75, 0), 0}}},
      {"a U, in its notch an island with a hole",
       {At(-3, -3), At(3, -3), At(3, 3), At(1.5, 3), At(1.5, -1.5), At(-1.5, -1.5), At(-1.5, 3), At(-3, 3)},
       {{Square(0, 0.75, 2), true}, {Square(0, 0.75, 0.6), false}},
       {{At(0, 0.75), -1}, {At(0.65, 0.75), 1}, {At(-0.65, 0.75), 1}, {At(0, 2.5), -1}, {At(-2.25, 0), 0}}},
      {"a cut-out over an island's right half",
       Square(0, 0, 4),
       {{Square(0, 0, 2), false},
        {Square(0, 0, 1.2), true},
        {{At(0, -0.8), At(0.8, -0.8), At(0.8, 0.8), At(0, 0.8)}, false}},
       {{At(0.3, 0), -1}, {At(-0.3, 0), 1}, {At(0, 0.9), -1}, {At(1.5, 0), 0}}},
      {"an island, then the cut-out that holds it",
       Square(0, 0, 4),
       {{Square(0, 0, 0.6), true}, {Square(0, 0, 2), false}},
       {{At(0, 0), -1}, {At(1.5, 0), 0}}},
      {"a cut-out, then an island inside it",
       Square(0, 0, 4),
       {{Square(0, 0, 2), false}, {Square(0, 0, 0.6), true}},
       {{At(0, 0), 1}, {At(0.6, 0), -1}, {At(1.5, 0), 0}}},
  };
}

// The boards one beside the other, 7 inches apart.
inline std::vector<Case> SideBySide(std::vector<Case> cases) {
  for (size_t k = 0; k < cases.size(); ++k) {
    const LONG nShift = static_cast<LONG>(k) * 7 * kInch;
    for (POINT& p : cases[k].outline) p.x += nShift;
    for (Void& v : cases[k].voids) {
      for (POINT& p : v.pts) p.x += nShift;
    }
    for (PadUnder& pad : cases[k].pads) pad.at.x += nShift;
  }
  return cases;
}

// The boards of the tests: each case alone, and all of them side by side.
inline std::vector<std::vector<Case>> Boards() {
  std::vector<std::vector<Case>> boards;
  for (const Case& c : Cases()) boards.push_back({c});
  boards.push_back(SideBySide(Cases()));
  return boards;
}

inline void AddSurface(ILogicLayer* pLogic, const Case& c) {
  ISurface* pSurface = pLogic->AddSurface();
  pSurface->SetOutline(c.outline.data(), static_cast<int>(c.outline.size()), 0);
  for (const Void& v : c.voids) pSurface->AddVoid(v.pts.data(), static_cast<int>(v.pts.size()), v.bIsland ? 1 : 0);
}

}  // namespace voidboards
