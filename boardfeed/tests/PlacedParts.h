// PlacedParts: the parts a reader made, read back from a recording sink's lines: each part's
// position, angle and pins, a pin with the centre of its pad and its layer; and PEER_PART, what a
// peer placed, to compare them with within a tolerance.
#pragma once

#include "RecordingSink.h"

#include <common/BoardUnits.h>
#include <corekit/NumberScan.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace bftest {

struct PLACED_PIN {
  std::string sName;
  std::string sPad;  ///< the pad's name in the sink's lines, "pad#n"
  POINT centre{0, 0};
  int nLayer = -1;
};

struct PLACED_PART {
  POINT pos{0, 0};
  int nAngle = 0;
  std::vector<PLACED_PIN> pins;
};

/// A part as the peer placed it, in millimetres; pins by name.
struct PEER_PART {
  const char* pszName;
  double x;
  double y;
  int nAngle;
  bool bTop;
  std::map<std::string, std::pair<double, double>> pins;
};

/// The integer of s between the first cOpen at or after nFrom and the next cClose; nFrom moves
/// past it. 0 where there is none.
inline int IntBetween(std::string_view s, size_t& nFrom, char cOpen, char cClose) {
  const size_t nStart = s.find(cOpen, nFrom);
  const size_t nEnd = nStart == std::string_view::npos ? nStart : s.find(cClose, nStart + 1);
  int n = 0;
  if (nEnd == std::string_view::npos || CNumberScan::Int(s.substr(nStart + 1, nEnd - nStart - 1), n) != NUMBER_OK)
    return 0;
  nFrom = nEnd;
  return n;
}

/// "(x,y)" at or after nFrom.
inline POINT PointAt(std::string_view s, size_t nFrom) {
  const LONG x = IntBetween(s, nFrom, '(', ',');
  return POINT{x, IntBetween(s, nFrom, ',', ')')};
}

/// The parts of the sink's AddPart lines by name, their pins' pads found by the names the pad
/// lines end with ("... -> pad#3").
inline std::map<std::string, PLACED_PART> PlacedParts(const CRecordingSink& sink) {
  std::map<std::string, POINT> centres;
  for (const std::string& sLine : sink.Lines()) {
    const size_t nArrow = sLine.rfind(" -> pad#");
    if (sLine.rfind("AddPad", 0) != 0 || nArrow == std::string::npos) continue;
    centres[sLine.substr(nArrow + 4)] = PointAt(sLine, 0);
  }
  std::map<std::string, PLACED_PART> parts;
  for (const std::string& sLine : sink.LinesOf("AddPart \"")) {
    const size_t nQuote = sLine.find('"', 9);
    PLACED_PART part;
    part.pos = PointAt(sLine, nQuote);
    size_t nAt = sLine.find(") a", nQuote) + 1;
    part.nAngle = IntBetween(sLine, nAt, 'a', ' ');
    std::istringstream pins(sLine.substr(sLine.find('[') + 1, sLine.find(']') - sLine.find('[') - 1));
    for (std::string sPin; pins >> sPin;) {
      // pad#n:L<layer>:<number>:<name>
      size_t nFrom = 0;
      PLACED_PIN pin;
      pin.nLayer = IntBetween(sPin, nFrom, 'L', ':');
      pin.sName = sPin.substr(sPin.find(':', nFrom + 1) + 1);
      pin.sPad = sPin.substr(0, sPin.find(':'));
      pin.centre = centres[pin.sPad];
      part.pins.push_back(pin);
    }
    parts[sLine.substr(9, nQuote - 9)] = part;
  }
  return parts;
}

/// Millimetres as board units.
inline double Mm(LONG n) {
  return static_cast<double>(n) / UNITS_PER_MM;
}

/// Each part expected is placed as the peer placed it: position and pins within the tolerance,
/// the angle, and its pins on the side's layer; no other part is there.
template <size_t N>
void ExpectPlacedAsPeer(const CRecordingSink& sink, const PEER_PART (&expected)[N], double dToleranceMm, int nTopLayer,
                        int nBottomLayer) {
  const std::map<std::string, PLACED_PART> parts = PlacedParts(sink);
  ASSERT_EQ(parts.size(), N) << sink.Text();
  for (const PEER_PART& want : expected) {
    SCOPED_TRACE(want.pszName);
    const auto it = parts.find(want.pszName);
    ASSERT_NE(it, parts.end());
    EXPECT_NEAR(Mm(it->second.pos.x), want.x, dToleranceMm);
    EXPECT_NEAR(Mm(it->second.pos.y), want.y, dToleranceMm);
    EXPECT_EQ(it->second.nAngle, want.nAngle);
    ASSERT_EQ(it->second.pins.size(), want.pins.size());
    for (const PLACED_PIN& pin : it->second.pins) {
      SCOPED_TRACE(pin.sName);
      EXPECT_EQ(pin.nLayer, want.bTop ? nTopLayer : nBottomLayer);
      ASSERT_EQ(want.pins.count(pin.sName), 1u);
      EXPECT_NEAR(Mm(pin.centre.x), want.pins.at(pin.sName).first, dToleranceMm);
      EXPECT_NEAR(Mm(pin.centre.y), want.pins.at(pin.sName).second, dToleranceMm);
    }
  }
}

}  // namespace bftest
