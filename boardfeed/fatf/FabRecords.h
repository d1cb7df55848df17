// The records a FATF file is read into before the board is built: graphics, pad symbols, pad
// stacks, packages with their pins, parts, nets, free pads and test points. Coordinates are in
// board units.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class IPart;

using FabPoints = std::vector<POINT>;

struct FabTrack {
  LONG nWidth = 0;
  FabPoints points;
};

struct FabPolygon {
  LONG nWidth = 0;
  FabPoints outline;
  std::vector<FabTrack> voids;
};

/// Justification codes: horizontal 0 left, 1 centre, 2 right; vertical 0 bottom, 1 centre, 2 top.
struct FabText {
  int nFont = 0;
  POINT pos{};
  int nHorzJust = 0;
  int nVertJust = 0;
  int nAngle = 0;
  CString sText;
};

/// Rectangles are normalised (left <= right, top <= bottom); circles and rounds are kept as
/// their bounding squares.
struct FabGraphics {
  int nLayer = 0;
  int nNet = -1;
  std::vector<FabTrack> tracks;
  std::vector<RECT> blocks;
  std::vector<RECT> circles;
  std::vector<RECT> rounds;
  std::vector<FabPolygon> polygons;
  std::vector<FabText> texts;
};

enum FAB_SYMBOL_KIND { FAB_SYMBOL_ROUND = 0, FAB_SYMBOL_BLOCK = 1, FAB_SYMBOL_TRACK = 2, FAB_SYMBOL_POLYGON = 3 };

struct FabPadSymbol {
  int nKind = FAB_SYMBOL_ROUND;
  LONG nDiameter = 0;
  RECT rect{};
  /// Width and points of a track or polygon symbol.
  FabTrack track;
};

struct FabPadStack {
  LONG nDrill = 0;
  /// (layer set number, pad symbol number) pairs.
  std::vector<std::pair<int, int>> layers;
};

struct FabPin {
  CString sName;
  POINT pad{};
  POINT pin{};
  BOOL bTop = FALSE;
  int nPadStack = -1;
  std::vector<FabGraphics> graphics;
};

struct FabPackage {
  CString sName;
  std::map<int, FabPin> pins;
  std::vector<FabGraphics> body;
  std::vector<IPart*> parts;
  int nRefAngle = 0;
  BOOL bRefMirror = FALSE;
};

/// Values by pin number in one sorted array: a part's few pins cost one allocation, not one per
/// pin; setting a pin again replaces its value.
template <class T>
class FabPinMap {
public:
  void Set(int nPin, T value) {
    const auto it = LowerBound(nPin);
    if (it != m_values.end() && it->first == nPin)
      it->second = value;
    else
      m_values.insert(it, {nPin, value});
  }
  /// The pin's value, or null when it has none.
  const T* Find(int nPin) const {
    const auto it = std::lower_bound(m_values.begin(), m_values.end(), nPin,
                                     [](const std::pair<int, T>& entry, int n) { return entry.first < n; });
    return it != m_values.end() && it->first == nPin ? &it->second : nullptr;
  }

private:
  typename std::vector<std::pair<int, T>>::iterator LowerBound(int nPin) {
    return std::lower_bound(m_values.begin(), m_values.end(), nPin,
                            [](const std::pair<int, T>& entry, int n) { return entry.first < n; });
  }

  std::vector<std::pair<int, T>> m_values;
};

/// Test-point flags: 0 none, 1 top, 2 bottom.
struct FabPart {
  CString sRef;
  CString sDevice;
  CString sPackage;
  POINT pos{};
  int nAngle = 0;
  BOOL bTop = FALSE;
  /// Net index + 1 and test-point flags by pin number, only for the pins the file names, so
  /// that a few high pin numbers on many parts cost no dense arrays.
  FabPinMap<int> pinNets;
  FabPinMap<BYTE> testPoints;
};

/// A net's (part number, pin number) pairs are a run of the reader's one array of them.
struct FabNet {
  int nNet = -1;
  size_t nFirst = 0;
  size_t nCount = 0;
};

struct FabFreePad {
  int nNet = -1;
  int nPadStack = -1;
  FabPoints positions;
  std::vector<BYTE> testPoints;
};

struct FabTestPoint {
  int nNet = -1;
  POINT pos{};
  BOOL bTop = FALSE;
  int nPart = -1;
  int nPin = -1;
};

/// A table numbered by the file; kept in number order, so that no array is sized by the
/// largest number a file names.
template <class T>
using FabTable = std::map<int, std::unique_ptr<T>>;

template <class T>
const T* FindInTable(const FabTable<T>& table, int nNumber) {
  const auto it = table.find(nNumber);
  return it == table.end() ? nullptr : it->second.get();
}
