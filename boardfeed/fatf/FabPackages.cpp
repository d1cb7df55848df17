// CFabReader: the record rules with nested structure: packages with their pin lists and
// triplets, and the graphics lists of packages and of the LAYERS section.
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <datainput/InputBudget.h>

#include "fatf/FabReader.h"
#include "fatf/FatfItems.h"

using namespace fatf;

namespace {

/// A justification word's code in words ("BOTTOM", "CENTER", "TOP"), or -1.
int WordCode(const CString& sWord, const char* const (&words)[3]) {
  // The index found is the code itself, so the order of the caller's words decides the result: the
  // first word gives 0, the last gives 2.
  for (int i = 0; i < 3; ++i) {
    if (sWord == words[i]) return i;
  }
  return -1;
}

/// "CENTER", or the vertical word, '_' and the horizontal word.
BOOL ReadJustification(const CString& sJust, FabText& text) {
  // The lone word has no underscore, so the split below would refuse it; it stands for centred
  // both ways, code 1 and 1.
  if (sJust == "CENTER") {
    text.nHorzJust = 1;
    text.nVertJust = 1;
    return TRUE;
  }
  static const char* const kVertical[3] = {"BOTTOM", "CENTER", "TOP"};
  static const char* const kHorizontal[3] = {"LEFT", "CENTER", "RIGHT"};
  // "TOP_LEFT" splits at index 3: "TOP" gives vertical code 2 and "LEFT" gives horizontal code 0.
  const int nUnderscore = sJust.Find('_');
  if (nUnderscore < 0) return FALSE;
  text.nVertJust = WordCode(sJust.Left(nUnderscore), kVertical);
  text.nHorzJust = WordCode(sJust.Mid(nUnderscore + 1), kHorizontal);
  // A word not in its table leaves -1 in the text's field, and the FALSE makes ReadText refuse the
  // whole text.
  return text.nVertJust >= 0 && text.nHorzJust >= 0;
}

/// The drawn items of one graphics list wherever it is placed (its texts, which an unknown font
/// leaves out, not counted).
size_t FabDrawnItems(const FabGraphics& graphics) {
  size_t nItems = graphics.blocks.size() + graphics.rounds.size() + graphics.circles.size();
  // A track draws one piece between each two neighbouring points: 4 points count 3. A single point
  // still counts 1, and an empty track counts 0.
  for (const FabTrack& track : graphics.tracks)
    nItems += track.points.size() <= 1 ? track.points.size() : track.points.size() - 1;
  for (const FabPolygon& polygon : graphics.polygons) {
    // One for the polygon plus one for each outline and window point: a 4-point outline with one
    // 4-point window counts 1 + 4 + 4 = 9.
    nItems += 1 + polygon.outline.size();
    for (const FabTrack& window : polygon.voids) nItems += window.points.size();
  }
  return nItems;
}

// The saturating sums hold a corner at the limit of LONG where plain arithmetic would overflow.
// Centre (100,50) with half size 20 gives {80, 30, 120, 70}.
RECT SquareAround(POINT centre, LONG nHalf) {
  return RECT{SatSub(centre.x, nHalf), SatSub(centre.y, nHalf), SatAdd(centre.x, nHalf), SatAdd(centre.y, nHalf)};
}

}  // namespace

// Refuses a record with fewer than six items, a number out of range or one already in the table.
// The package is built on the side and stored last, so a bad pin or triplet leaves nothing behind
// in m_packages.
BOOL CFabReader::ReadPackage(const CFatfList& items) {
  int nNumber = 0;
  if (CountOf(items) < 6 || !NumberInRange(items, 0, 1, kMaxTableNumber, nNumber) || !IsText(items, 1) ||
      m_packages.count(nNumber) != 0)
    return FALSE;
  auto pPackage = std::make_unique<FabPackage>();
  pPackage->sName = TextAt(items, 1);
  // The order of the lists matters: ReadTriplets looks its pins up in the package, so a triplet
  // list that names a pin before PINS has been read refuses the whole record.
  for (int i = 5; i < CountOf(items); ++i) {
    const CFatfList* pList = nullptr;
    // An item that is no list, or a list that does not begin with a text, is passed over without
    // an error.
    if (!CFatfTokenizer::GetList(items, i, pList) || !IsText(*pList, 0)) continue;
    const CString sKey = TextAt(*pList, 0);
    if (sKey == "PINS") {
      if (!ReadPins(*pList, *pPackage)) return FALSE;
    } else if (ICorekit::IsIntText(sKey) && CountOf(*pList) % 3 == 0) {
      if (!ReadTriplets(*pList, *pPackage)) return FALSE;
    }
  }
  // Parts name their package by text, so the name leads to a number here. When two packages share
  // a name the lower number wins, whatever their order: 7 and then 3 leaves 3.
  const auto [it, bNew] = m_packageNumbers.emplace(pPackage->sName.GetString(), nNumber);
  if (!bNew && nNumber < it->second) it->second = nNumber;
  m_packages[nNumber] = std::move(pPackage);
  return TRUE;
}

// Counts what placing this part will cost before Build makes anything. ReadPart calls it once for
// each part it accepts.
void CFabReader::ChargePart(const FabPart& part) {
  // A package the file defines later is charged as its parts are built.
  const auto it = m_packageNumbers.find(part.sPackage.GetString());
  if (it == m_packageNumbers.end()) return;
  // The lookup can be dereferenced because ReadPackage enters a number under a name and in
  // m_packages in the same call.
  const FabPackage& package = *FindInTable(m_packages, it->second);
  size_t nItems = PlacedItems(package);
  // The package shape, made once for all the parts that place the package.
  if (m_shapesCharged.insert(it->second).second) nItems += PackageShapeItems(package);
  m_budgetSink.Prepay(nItems);
}

// Starts at one for the shape itself and adds the body's tracks, rounds and circles. Blocks,
// polygons and texts add nothing to this count.
size_t CFabReader::PackageShapeItems(const FabPackage& package) {
  size_t nItems = 1;
  for (const FabGraphics& graphics : package.body) {
    for (const FabTrack& track : graphics.tracks)
      nItems += track.points.size() <= 1 ? track.points.size() : track.points.size() - 1;
    nItems += graphics.rounds.size() + graphics.circles.size();
  }
  return nItems;
}

// Adds up one placement: the records of the part and its pins, the body graphics, then for each
// pin either its own graphics or the pads and drill of its stack. A stack, layer set or symbol
// that is not in its table by now adds nothing.
size_t CFabReader::PlacedItems(const FabPackage& package) const {
  // The part, and each pin's place in it and its net (the one the file names or its own).
  size_t nItems = package.pins.empty() ? 0 : kRecordItems + package.pins.size() * 2 * kRecordItems;
  for (const FabGraphics& graphics : package.body) nItems += FabDrawnItems(graphics);
  for (const auto& [nPin, pin] : package.pins) {
    // A pin's own drawing takes the place of its stack's pads.
    for (const FabGraphics& graphics : pin.graphics) nItems += FabDrawnItems(graphics);
    const FabPadStack* pStack = pin.graphics.empty() ? FindInTable(m_padStacks, pin.nPadStack) : nullptr;
    if (pStack == nullptr) continue;
    if (pStack->nDrill != 0) ++nItems;
    // Each pair puts one symbol on every layer of a set, so a set of three layers with a known
    // symbol adds 3.
    for (const auto& [nSet, nSymbol] : pStack->layers) {
      const std::vector<int>* pSet = FindInTable(m_layerSets, nSet);
      if (pSet != nullptr && FindInTable(m_padSymbols, nSymbol) != nullptr) nItems += pSet->size();
    }
  }
  return nItems;
}

// Item 0 is the word PINS, so the pins start at 1. One bad pin refuses the list, and with it the
// package.
BOOL CFabReader::ReadPins(const CFatfList& list, FabPackage& package) {
  for (int i = 1; i < CountOf(list); ++i) {
    const CFatfList* pPin = nullptr;
    if (!CFatfTokenizer::GetList(list, i, pPin) || !ReadPin(*pPin, package)) return FALSE;
  }
  return TRUE;
}

BOOL CFabReader::ReadPin(const CFatfList& list, FabPackage& package) {
  const int nCount = CountOf(list);
  int nNumber = 0;
  if ((nCount != 5 && nCount != 6) || !NumberInRange(list, 0, 1, kMaxPin, nNumber) || !IsText(list, 1) ||
      package.pins.count(nNumber) != 0)
    return FALSE;
  FabPin pin;
  pin.sName = TextAt(list, 1);
  int nX = 2;
  const CFatfList* pSuffix = nullptr;
  // Only a list holding a single text counts as a name suffix: name "A" with the list (1) becomes
  // "A(1)", and the coordinates then start at item 3 instead of 2.
  if (nCount == 6 && CFatfTokenizer::GetList(list, 2, pSuffix) && CountOf(*pSuffix) == 1 && IsText(*pSuffix, 0)) {
    pin.sName += "(" + TextAt(*pSuffix, 0) + ")";
    nX = 3;
  }
  if (!ReadValueAt(list, nX, pin.pad.x) || !ReadValueAt(list, nX + 1, pin.pad.y) || !IsText(list, nX + 2)) return FALSE;
  const CString sSide = TextAt(list, nX + 2);
  // Any other side text leaves the pin off the top, without an error.
  pin.bTop = sSide == "T" || sSide == "D";
  // Both positions start out equal. A later PAD triplet moves only the pad, and the pin keeps the
  // place given here.
  pin.pin = pin.pad;
  package.pins[nNumber] = std::move(pin);
  return TRUE;
}

// Walks (pin number, keyword, parameter list) groups. ReadPackage has checked that the count is a
// multiple of three, so i + 2 stays inside the list.
BOOL CFabReader::ReadTriplets(const CFatfList& list, FabPackage& package) {
  for (int i = 0; i < CountOf(list); i += 3) {
    int nPin = 0;
    const CFatfList* pParams = nullptr;
    if (!NumberAt(list, i, nPin) || !IsText(list, i + 1) || !CFatfTokenizer::GetList(list, i + 2, pParams) ||
        pParams->empty())
      return FALSE;
    const auto it = package.pins.find(nPin);
    // Number 0 means the package body and can't clash with a pin, because ReadPin accepts numbers
    // from 1 up. Any other number must belong to a pin already read.
    if (nPin != 0 && it == package.pins.end()) return FALSE;
    FabPin* pPin = nPin == 0 ? nullptr : &it->second;
    const CString sKeyword = TextAt(list, i + 1);
    if (sKeyword == "LAYER") {
      FabGraphics graphics;
      if (!ReadGraphics(*pParams, graphics)) return FALSE;
      (pPin != nullptr ? pPin->graphics : package.body).push_back(std::move(graphics));
    } else if (sKeyword == "PAD" && pPin != nullptr) {
      // The pad stack number is stored without a lookup, since the stack may not be known yet. If
      // several points follow, the first becomes the pad's place.
      FabPoints points;
      if (!NumberAt(*pParams, 0, pPin->nPadStack) || !ReadPadPoints(*pParams, points) || points.empty()) return FALSE;
      pPin->pad = points.front();
    }
  }
  return TRUE;
}

BOOL CFabReader::ReadPadPoints(const CFatfList& params, FabPoints& points) const {
  // The points follow the pad stack number, or come as one list of points after it, the form
  // the board export writes: (1 ((x,y))).
  const CFatfList* pPoints = nullptr;
  // The nested form shows by its second item starting with a list. In (1 (x,y)) that item starts
  // with a number instead, so it is read as a plain point below.
  if (CountOf(params) == 2 && CFatfTokenizer::GetList(params, 1, pPoints) && IsList(*pPoints, 0))
    return ReadPoints(*pPoints, 0, CountOf(*pPoints), points);
  return ReadPoints(params, 1, CountOf(params), points);
}

// Expects a layer number and one list of (keyword, parameters) pairs, with at least one pair.
// Packages, pins and the LAYERS section all come through here.
BOOL CFabReader::ReadGraphics(const CFatfList& list, FabGraphics& graphics) {
  const CFatfList* pPairs = nullptr;
  if (CountOf(list) != 2 || !NumberAt(list, 0, graphics.nLayer) || !CFatfTokenizer::GetList(list, 1, pPairs) ||
      CountOf(*pPairs) < 2 || CountOf(*pPairs) % 2 != 0)
    return FALSE;
  for (int i = 0; i < CountOf(*pPairs); i += 2) {
    const CFatfList* pParams = nullptr;
    if (!IsText(*pPairs, i) || !CFatfTokenizer::GetList(*pPairs, i + 1, pParams)) return FALSE;
    if (!ReadGraphicsItem(TextAt(*pPairs, i), *pParams, graphics)) return FALSE;
  }
  return TRUE;
}

BOOL CFabReader::ReadGraphicsItem(const CString& sKeyword, const CFatfList& params, FabGraphics& graphics) {
  if (sKeyword == "TRACK" || sKeyword == "LINE") {
    FabTrack track;
    if (CountOf(params) < 2 || !ReadValueAt(params, 0, track.nWidth) ||
        !ReadPoints(params, 1, CountOf(params), track.points))
      return FALSE;
    graphics.tracks.push_back(std::move(track));
    return TRUE;
  }
  if (sKeyword == "BLOCK") {
    RECT rect{};
    if (!ReadRect(params, rect)) return FALSE;
    graphics.blocks.push_back(rect);
    return TRUE;
  }
  if (sKeyword == "CIRCLE") {
    LONG nRadius = 0;
    POINT centre{};
    if (CountOf(params) != 4 || !ReadValueAt(params, 0, nRadius) || !IsText(params, 1) ||
        !ReadValueAt(params, 2, centre.x) || !ReadValueAt(params, 3, centre.y))
      return FALSE;
    // CIRCLE gives a radius and ROUND a diameter, which is why only ROUND halves its value: radius
    // 40 and diameter 80 make the same square.
    graphics.circles.push_back(SquareAround(centre, nRadius));
    return TRUE;
  }
  if (sKeyword == "ROUND") {
    LONG nDiameter = 0;
    POINT centre{};
    if (CountOf(params) != 3 || !ReadValueAt(params, 0, nDiameter) || !ReadValueAt(params, 1, centre.x) ||
        !ReadValueAt(params, 2, centre.y))
      return FALSE;
    graphics.rounds.push_back(SquareAround(centre, nDiameter / 2));
    return TRUE;
  }
  if (sKeyword == "POLYGON" || sKeyword == "PLANE") {
    FabPolygon polygon;
    if (!ReadPolygon(params, polygon)) return FALSE;
    graphics.polygons.push_back(std::move(polygon));
    return TRUE;
  }
  if (sKeyword == "TEXT") {
    FabText text;
    if (!ReadText(params, text)) return FALSE;
    graphics.texts.push_back(std::move(text));
    return TRUE;
  }
  // An unknown keyword is reported but counts as read, so the other items of the list are kept.
  ReportError(sKeyword, CAD_ERR_SYNTAX, nullptr);
  return TRUE;
}

BOOL CFabReader::ReadPolygon(const CFatfList& params, FabPolygon& polygon) {
  // A text in front is the optional width; without it the points start at item 0.
  const int nFirst = IsText(params, 0) ? 1 : 0;
  if (nFirst == 1 && !ReadValueAt(params, 0, polygon.nWidth)) return FALSE;
  // The outline ends where the next text stands, or at the end of the list when there is none.
  int nEnd = CFatfTokenizer::FindText(params, 1);
  if (nEnd < 0) nEnd = CountOf(params);
  if (!ReadPoints(params, nFirst, nEnd, polygon.outline) || polygon.outline.empty()) return FALSE;
  // Then ("WINDOW", void) pairs, each void with an optional width before its points.
  for (int i = nEnd; i < CountOf(params); i += 2) {
    const CFatfList* pVoid = nullptr;
    if (TextAt(params, i) != "WINDOW" || !IsText(params, i) || !CFatfTokenizer::GetList(params, i + 1, pVoid))
      return FALSE;
    FabTrack window;
    const int nVoidFirst = IsText(*pVoid, 0) ? 1 : 0;
    if (nVoidFirst == 1 && !ReadValueAt(*pVoid, 0, window.nWidth)) return FALSE;
    if (!ReadPoints(*pVoid, nVoidFirst, CountOf(*pVoid), window.points)) return FALSE;
    polygon.voids.push_back(std::move(window));
  }
  return TRUE;
}

// Item 5 is neither checked nor used, which is why the index list below leaves it out.
BOOL CFabReader::ReadText(const CFatfList& params, FabText& text) {
  if (CountOf(params) < 7) return FALSE;
  for (int i : {0, 1, 2, 3, 4, 6}) {
    if (!IsText(params, i)) return FALSE;
  }
  int nAngle = 0;
  if (!ReadInt(TextAt(params, 0), text.nFont) || !ReadInt(TextAt(params, 4), nAngle)) return FALSE;
  if (!ReadValueAt(params, 1, text.pos.x) || !ReadValueAt(params, 2, text.pos.y)) return FALSE;
  if (!ReadJustification(TextAt(params, 3), text)) return FALSE;
  // Clockwise in the file.
  text.nAngle = 360 - nAngle % 360;
  // 90 in the file gives 270, and 0 gives 360, which is brought back to 0. A negative angle such
  // as -90 gives 450 and then 90; the sum stays below 720, so one subtraction is enough.
  if (text.nAngle >= 360) text.nAngle -= 360;
  text.sText = TextAt(params, 6);
  return TRUE;
}
