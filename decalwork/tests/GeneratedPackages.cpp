// The generated packages: SOIC, QFP, PLCC, ball grids with missing balls, and pin headers, each
// with the numbering its datasheet drawing shows, built from plain loops over rows and sides.
#include "GeneratedPackages.h"

#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <decalwork/PackagePatternMatcher.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace decaltest {

namespace {

constexpr LONG kGeneratedPitch = 5000;

std::vector<int> OneToN(size_t n) {
  std::vector<int> numbers(n);
  for (size_t i = 0; i < n; ++i) numbers[i] = static_cast<int>(i) + 1;
  return numbers;
}

// Two rows: along the bottom left to right, back along the top right to left.
GENERATED_PACKAGE Soic(int nPerRow) {
  GENERATED_PACKAGE p;
  p.pszName = "SOIC";
  p.nType = PACKAGE_SOIC;
  for (int i = 0; i < nPerRow; ++i) p.own.push_back({i * kGeneratedPitch, -12000});
  for (int i = nPerRow - 1; i >= 0; --i) p.own.push_back({i * kGeneratedPitch, 12000});
  p.numbers = OneToN(p.own.size());
  return p;
}

// Four sides walked counter-clockwise from the left end of the bottom side.
CPoints QfpWalk(int nAcross, int nUp) {
  const LONG nHalfX = (nAcross - 1) * kGeneratedPitch / 2;
  const LONG nHalfY = (nUp - 1) * kGeneratedPitch / 2;
  const LONG nBodyX = nHalfX + 3 * kGeneratedPitch;
  const LONG nBodyY = nHalfY + 3 * kGeneratedPitch;
  CPoints walk;
  for (int i = 0; i < nAcross; ++i) walk.push_back({-nHalfX + i * kGeneratedPitch, -nBodyY});
  for (int i = 0; i < nUp; ++i) walk.push_back({nBodyX, -nHalfY + i * kGeneratedPitch});
  for (int i = 0; i < nAcross; ++i) walk.push_back({nHalfX - i * kGeneratedPitch, nBodyY});
  for (int i = 0; i < nUp; ++i) walk.push_back({-nBodyX, nHalfY - i * kGeneratedPitch});
  return walk;
}

GENERATED_PACKAGE Qfp(int nAcross, int nUp) {
  GENERATED_PACKAGE p;
  p.pszName = "QFP";
  p.nType = PACKAGE_QFP;
  p.own = QfpWalk(nAcross, nUp);
  p.numbers = OneToN(p.own.size());
  return p;
}

// A PLCC numbers from the middle of its top side, counter-clockwise.
GENERATED_PACKAGE Plcc(int nAcross, int nUp) {
  GENERATED_PACKAGE p = Qfp(nAcross, nUp);
  p.pszName = "PLCC";
  p.nType = PACKAGE_PLCC;
  std::rotate(p.own.begin(), p.own.begin() + nAcross + nUp + nAcross / 2, p.own.end());
  return p;
}

bool IsMissing(const std::vector<POINT>& missing, int nColumn, int nRow) {
  return std::any_of(missing.begin(), missing.end(), [&](const POINT& m) { return m.x == nColumn && m.y == nRow; });
}

// Rows lettered from the bottom, balls numbered along each row; a missing ball keeps its number.
GENERATED_PACKAGE Bga(int nColumns, int nRows, const std::vector<POINT>& missing) {
  static const char kRowLetters[] = "ABCDEFGHJKLMNPRTUVWY";
  GENERATED_PACKAGE p;
  p.pszName = "BGA";
  p.nType = PACKAGE_BGA;
  for (int r = 0; r < nRows; ++r) {
    for (int c = 0; c < nColumns; ++c) {
      if (IsMissing(missing, c, r)) continue;
      p.own.push_back({c * kGeneratedPitch, r * kGeneratedPitch});
      p.numbers.push_back(r * nColumns + c + 1);
      CString sName;
      sName.Format("%c%d", kRowLetters[r], c + 1);
      p.names.push_back(sName);
    }
  }
  return p;
}

// A two-row header numbered alternately: odd pins along the bottom, even pins above them.
GENERATED_PACKAGE Header(int nPerRow) {
  GENERATED_PACKAGE p;
  p.pszName = "Header";
  p.nType = PACKAGE_CUSTOM;
  for (int i = 0; i < nPerRow; ++i) {
    p.own.push_back({i * kGeneratedPitch, 0});
    p.own.push_back({i * kGeneratedPitch, kGeneratedPitch});
  }
  p.numbers = OneToN(p.own.size());
  p.custom.m_bOneOrTwoRows = 1;
  p.custom.m_nOrient = 0;
  p.bQuarterTurnsOnly = true;
  return p;
}

}  // namespace

std::vector<GENERATED_PACKAGE> GeneratedPackages() {
  return {Soic(4), Soic(14), Qfp(5, 3), Qfp(12, 12), Plcc(7, 7), Bga(6, 5, {{5, 0}, {2, 3}}), Bga(4, 4, {}), Header(5)};
}

CPoints PlaceOnBoard(const CPoints& own, int nAngle, bool bBottom) {
  const double fRadians = nAngle * PI_DOUBLE / 180.0;
  CPoints board;
  for (const POINT& pt : own) {
    const double x = pt.x * std::cos(fRadians) - pt.y * std::sin(fRadians);
    const double y = pt.x * std::sin(fRadians) + pt.y * std::cos(fRadians);
    const LONG nX = static_cast<LONG>(std::lround(x));
    board.push_back({(bBottom ? -nX : nX) + 1234500, static_cast<LONG>(std::lround(y)) - 765400});
  }
  return board;
}

std::vector<int> Shuffled(size_t n) {
  std::vector<int> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
  std::shuffle(order.begin(), order.end(), std::mt19937(20261213));
  return order;
}

}  // namespace decaltest
