// CFabReader: drawing graphics records under a placement, and the pads of pad symbols, pin
// graphics and pad stacks with their drill holes and solder-mask openings.
#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fatf/FabReader.h"
#include "res/BoardfeedResource.h"

namespace {

/// A full circle is drawn 0.001 inch wide.
constexpr LONG kCircleWidth = 100;
/// The round pad of a pin or test point without a pad stack: 0.02 inch across.
constexpr LONG kDefaultPad = 2000;
/// The text height of a font without a usable height.
constexpr LONG kDefaultTextHeight = 5000;
/// Font numbers that are remembered as reported.
constexpr int kMaxReportedFont = 10000;

// Saturates at the ends of the LONG range, so a far-off coordinate sticks at the limit instead of
// wrapping to the other side of the board.
POINT Minus(POINT a, POINT b) {
  return POINT{SatSub(a.x, b.x), SatSub(a.y, b.y)};
}

POINT Plus(POINT a, POINT b) {
  return POINT{SatAdd(a.x, b.x), SatAdd(a.y, b.y)};
}

LONG Width(const RECT& rect) {
  return SatSub(rect.right, rect.left);
}

LONG Height(const RECT& rect) {
  return SatSub(rect.bottom, rect.top);
}

}  // namespace

// Layer 0, negative layers and those beyond the table stay as they are; a table entry of 0 means
// the layer has no partner and also keeps its number.
int CFabReader::MirrorLayer(int nLayer) const {
  if (nLayer < 1 || nLayer >= static_cast<int>(m_layerPairs.size())) return nLayer;
  const int nPair = m_layerPairs[static_cast<size_t>(nLayer)];
  return nPair != 0 ? nPair : nLayer;
}

// The direction an angle takes when x changes sign: 30 becomes 150, and 270 gives -90, brought
// back to 270. Angles from 0 to 359 stay in that range.
int CFabReader::MirrorAngle(int nAngle) {
  const int nMirrored = 180 - nAngle;
  return nMirrored < 0 ? nMirrored + 360 : nMirrored;
}

// Turns first and mirrors second. Swapping the two would turn mirrored points the wrong way and no
// longer agree with MirrorAngle. With angle 0 and mirroring, (10, 5) becomes (-10, 5).
POINT CFabReader::Turn(POINT pt, int nAngle, BOOL bMirror) {
  if (nAngle != 0) IMath::Rotate(&pt, static_cast<double>(nAngle));
  if (bMirror) pt.x = SatNeg(pt.x);
  return pt;
}

// The origin is added last, so it is neither turned nor mirrored itself.
POINT CFabReader::Place(POINT pt, const Placement& placement) {
  return Plus(Turn(pt, placement.nAngle, placement.bMirror), placement.origin);
}

POINT CFabReader::Centre(const RECT& rect) {
  return POINT{Midpoint(rect.left, rect.right), Midpoint(rect.top, rect.bottom)};
}

// Decides in EmitPinPads whether a pin drawing becomes a pad or stays plain graphics. The test for
// 0 comes first so that a negative layer cannot equal a special layer that is not set.
BOOL CFabReader::IsSpecialLayer(int nLayer) const {
  return nLayer >= 0 &&
         (nLayer == m_nTopCopper || nLayer == m_nBottomCopper || nLayer == m_nTopMask || nLayer == m_nBottomMask);
}

// Graphics -----------------------------------------------------------------------------------

void CFabReader::EmitGraphics(const FabGraphics& graphics, int nNet, const Placement& placement) {
  // A mirrored placement also moves the drawing to the partner layer, just as its points change
  // sides.
  const int nLayer = placement.bMirror ? MirrorLayer(graphics.nLayer) : graphics.nLayer;
  for (const FabTrack& track : graphics.tracks) {
    if (track.points.empty()) continue;
    POINT prev = Place(track.points.front(), placement);
    // One point makes a dot: a line of no length with the track's width.
    if (track.points.size() == 1) m_pSink->AddLine(&prev, &prev, track.nWidth, nLayer, nNet);
    for (size_t i = 1; i < track.points.size(); ++i) {
      POINT cur = Place(track.points[i], placement);
      m_pSink->AddLine(&prev, &cur, track.nWidth, nLayer, nNet);
      prev = cur;
    }
  }
  for (const FabPolygon& polygon : graphics.polygons) {
    FabPoints outline;
    for (const POINT& pt : polygon.outline) outline.push_back(Place(pt, placement));
    m_pSink->AddSurface(outline.data(), static_cast<int>(outline.size()), polygon.nWidth, nLayer, nNet);
    // AddSurfaceHole is given a layer but no surface, so the holes have to follow their own
    // outline before the next polygon is sent.
    for (const FabTrack& window : polygon.voids) {
      FabPoints points;
      for (const POINT& pt : window.points) points.push_back(Place(pt, placement));
      m_pSink->AddSurfaceHole(points.data(), static_cast<int>(points.size()), nLayer);
    }
  }
  // The centres are mirrored by Place, but the rectangle's own angle has to be mirrored
  // separately: a part at 30 degrees on the bottom draws its blocks at 150.
  const int nBlockAngle = placement.bMirror ? MirrorAngle(placement.nAngle) : placement.nAngle;
  for (const RECT& block : graphics.blocks) {
    POINT centre = Place(Centre(block), placement);
    m_pSink->AddPadRect(&centre, Width(block), Height(block), nBlockAngle, nLayer, nNet);
  }
  for (const RECT& round : graphics.rounds) {
    POINT centre = Place(Centre(round), placement);
    m_pSink->AddPadCircle(&centre, Width(round), nLayer, nNet);
  }
  // Here rounds are filled and circles are only outlines: a rectangle 400 wide gives a round 400
  // across, but an arc of radius 200.
  for (const RECT& circle : graphics.circles) {
    POINT centre = Place(Centre(circle), placement);
    m_pSink->AddArc(&centre, Width(circle) / 2, 0.0f, 360.0f, kCircleWidth, nLayer, nNet);
  }
  for (const FabText& text : graphics.texts) EmitText(text, nLayer, placement);
}

// A text whose font is unknown is reported and left out.
void CFabReader::EmitText(const FabText& text, int nLayer, const Placement& placement) {
  const auto it = m_fonts.find(text.nFont);
  if (it == m_fonts.end()) {
    ReportFont(text.nFont);
    return;
  }
  // A height of 0 or less takes the default. The stroke is a tenth of the height, so the default
  // 5000 is drawn 500 wide.
  const LONG nHeight = it->second < 1 ? kDefaultTextHeight : it->second;
  POINT pos = Place(text.pos, placement);
  int nAngle = text.nAngle;
  // One subtraction is enough while both angles are below 360: 270 + 180 = 450 becomes 90.
  // Mirroring is not worked into the angle but passed to the sink as a flag.
  if (placement.nAngle != 0) {
    nAngle += placement.nAngle;
    if (nAngle >= 360) nAngle -= 360;
  }
  m_pSink->AddText(text.sText, &pos, nHeight, nHeight / 10, nAngle, placement.bMirror, text.nHorzJust, text.nVertJust,
                   nLayer);
}

void CFabReader::ReportFont(int nFont) {
  // Numbers outside 0 to kMaxReportedFont are dropped without a message, which also keeps the
  // table of reported fonts from growing past that limit.
  if (nFont < 0 || nFont > kMaxReportedFont) return;
  // Font 0 is reported every time, any other number once.
  if (nFont >= 1) {
    // The table grows on demand to the highest number seen, with new entries at 0 for not yet
    // reported.
    if (static_cast<int>(m_fontsReported.size()) <= nFont) m_fontsReported.resize(static_cast<size_t>(nFont) + 1, 0);
    if (m_fontsReported[static_cast<size_t>(nFont)] != 0) return;
    m_fontsReported[static_cast<size_t>(nFont)] = 1;
  }
  CString sSubject;
  sSubject.Format("Font %d", nFont);
  ReportMessage(sSubject, "Font" + BoardfeedString(IDS_CANNOT_BE_REFERRED), FALSE, nullptr);
}

// Pads ---------------------------------------------------------------------------------------

std::optional<IPad*> CFabReader::EmitPadSymbol(POINT pos, int nLayer, const FabPadSymbol& symbol, int nNet, LONG nDrill,
                                               int nAngle, BOOL bMirror) {
  // Stays empty for a symbol kind not handled below, so that the caller records nothing; a pad the
  // sink refused is a null pointer inside a filled value instead.
  std::optional<IPad*> pad;
  if (symbol.nKind == FAB_SYMBOL_ROUND) {
    pad = m_pSink->AddPadCircle(&pos, symbol.nDiameter, nLayer, nNet);
  } else if (symbol.nKind == FAB_SYMBOL_BLOCK) {
    // The block's offset is added as it stands: only the rectangle turns.
    POINT centre = Plus(pos, Centre(symbol.rect));
    pad = m_pSink->AddPadRect(&centre, Width(symbol.rect), Height(symbol.rect), bMirror ? MirrorAngle(nAngle) : nAngle,
                              nLayer, nNet);
  } else if (symbol.nKind == FAB_SYMBOL_TRACK) {
    // The symbol's points are already relative to the pad, so nothing is subtracted from them.
    pad = EmitTrackPad(pos, nLayer, symbol.track, POINT{}, nNet, nAngle, bMirror);
  } else if (symbol.nKind == FAB_SYMBOL_POLYGON) {
    // A polygon symbol keeps its corners in its track; they are wrapped as an outline without
    // voids.
    FabPolygon polygon;
    polygon.outline = symbol.track.points;
    pad = EmitPolygonPad(pos, nLayer, polygon, POINT{}, nNet, nAngle, bMirror);
  }
  // Only pads on the two outer copper layers are given the hole. The same symbol on a mask or
  // other layer is drawn without one.
  const BOOL bCopper = nLayer >= 0 && (nLayer == m_nTopCopper || nLayer == m_nBottomCopper);
  if (pad && bCopper && nDrill != 0) m_pSink->SetPadHole(nLayer, *pad, &pos, nDrill, TRUE);
  return pad;
}

// A track of one or two points becomes a plain oblong; any other number of points is built as a
// custom pad. local is the point of the drawing that lands on pos.
IPad* CFabReader::EmitTrackPad(POINT pos, int nLayer, const FabTrack& track, POINT local, int nNet, int nAngle,
                               BOOL bMirror) {
  const size_t nPoints = track.points.size();
  // With one point front and back are the same, so a equals b and the straight case below gives an
  // oblong as long as it is wide.
  if (nPoints == 1 || nPoints == 2) {
    const POINT a = Turn(Minus(track.points.front(), local), nAngle, bMirror);
    const POINT b = Turn(Minus(track.points.back(), local), nAngle, bMirror);
    POINT centre = Plus(pos, POINT{Midpoint(a.x, b.x), Midpoint(a.y, b.y)});
    // Only slanted tracks come here. Both differences are non-zero, so the division is sound, and
    // the subtraction is done in double to avoid overflow.
    if (a.x != b.x && a.y != b.y) {
      double dDirection =
          std::atan((static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x)) * IMath::RAD_TO_DEG;
      // An oblong looks the same after half a turn, so negative angles move up by 180: from (0, 0)
      // to (100, -100) the slope gives -45, sent as 135.
      if (dDirection < 0) dDirection += 180;
      // Half the pen reaches beyond each end, so the full width is added to the distance between
      // the points.
      const LONG nLength = SatAdd(IMath::CalDisp(&a, &b), track.nWidth);
      return m_pSink->AddPadOblong(&centre, nLength, track.nWidth, dDirection, nLayer, nNet);
    }
    // The difference is taken in 64 bits, as two far apart LONG values could overflow. A track
    // from (0, 0) to (300, 0) with width 100 gives 400 by 100, and an upright one 100 by 400, so
    // the angle can stay 0.
    const LONG nWidth = SatAdd(SatLong(std::llabs(static_cast<long long>(a.x) - b.x)), track.nWidth);
    const LONG nHeight = SatAdd(SatLong(std::llabs(static_cast<long long>(a.y) - b.y)), track.nWidth);
    return m_pSink->AddPadOblong(&centre, nWidth, nHeight, 0.0, nLayer, nNet);
  }
  // The points are turned and mirrored before they enter the custom shape, which is why the
  // finished pad is placed with angle 0.
  m_pSink->BeginCustomPad(nLayer);
  AddCustomTrack(track, local, nAngle, bMirror);
  const int nDCode = m_pSink->EndCustomPad();
  return m_pSink->AddPadDCode(&pos, 0.0f, nLayer == m_nBottomCopper, nDCode, nLayer, nNet);
}

// Adds to the custom pad that is open, so it must be called between BeginCustomPad and
// EndCustomPad.
void CFabReader::AddCustomTrack(const FabTrack& track, POINT local, int nAngle, BOOL bMirror) {
  if (track.points.empty()) return;
  POINT prev = Turn(Minus(track.points.front(), local), nAngle, bMirror);
  if (track.points.size() == 1) m_pSink->AddCustomLine(&prev, &prev, track.nWidth, 1);
  for (size_t i = 1; i < track.points.size(); ++i) {
    POINT cur = Turn(Minus(track.points[i], local), nAngle, bMirror);
    m_pSink->AddCustomLine(&prev, &cur, track.nWidth, 1);
    prev = cur;
  }
}

// Uses the outline alone; the polygon EmitPadSymbol passes in has no voids.
IPad* CFabReader::EmitPolygonPad(POINT pos, int nLayer, const FabPolygon& polygon, POINT local, int nNet, int nAngle,
                                 BOOL bMirror) {
  m_pSink->BeginCustomPad(nLayer);
  FabPoints points;
  for (const POINT& pt : polygon.outline) points.push_back(Turn(Minus(pt, local), nAngle, bMirror));
  m_pSink->AddCustomPolygon(points.data(), static_cast<int>(points.size()), 1);
  const int nDCode = m_pSink->EndCustomPad();
  return m_pSink->AddPadDCode(&pos, 0.0f, nLayer == m_nBottomCopper, nDCode, nLayer, nNet);
}

// Turns everything a pin draws on one layer into a single pad: a lone track, round, circle or
// block becomes the matching simple pad, while a polygon or several items together become one
// custom pad.
IPad* CFabReader::EmitPinGraphicsPad(POINT pos, int nLayer, const FabGraphics& graphics, POINT local, int nNet,
                                     int nAngle, BOOL bMirror) {
  // Board position of an item, for the simple pads. Its offset from the pin is turned and
  // mirrored, then pos is added.
  auto placed = [&](const RECT& rect) { return Plus(pos, Turn(Minus(Centre(rect), local), nAngle, bMirror)); };
  const int nRectAngle = bMirror ? MirrorAngle(nAngle) : nAngle;
  const size_t nItems =
      graphics.tracks.size() + graphics.blocks.size() + graphics.circles.size() + graphics.rounds.size();
  if (nItems == 1 && graphics.polygons.empty()) {
    if (!graphics.tracks.empty())
      return EmitTrackPad(pos, nLayer, graphics.tracks.front(), local, nNet, nAngle, bMirror);
    if (!graphics.rounds.empty()) {
      POINT centre = placed(graphics.rounds.front());
      return m_pSink->AddPadCircle(&centre, Width(graphics.rounds.front()), nLayer, nNet);
    }
    // On a pin a circle counts as solid copper, whereas EmitGraphics draws it as an outline.
    if (!graphics.circles.empty()) {
      POINT centre = placed(graphics.circles.front());
      return m_pSink->AddPadCircle(&centre, Width(graphics.circles.front()), nLayer, nNet);
    }
    // Exactly one item exists and it is no track, round or circle, so the block list cannot be
    // empty here.
    const RECT& block = graphics.blocks.front();
    POINT centre = placed(block);
    return m_pSink->AddPadRect(&centre, Width(block), Height(block), nRectAngle, nLayer, nNet);
  }
  m_pSink->BeginCustomPad(nLayer);
  for (const FabTrack& track : graphics.tracks) AddCustomTrack(track, local, nAngle, bMirror);
  for (const FabPolygon& polygon : graphics.polygons) {
    FabPoints points;
    for (const POINT& pt : polygon.outline) points.push_back(Turn(Minus(pt, local), nAngle, bMirror));
    m_pSink->AddCustomPolygon(points.data(), static_cast<int>(points.size()), 1);
  }
  // Like placed but without pos: a custom shape is described around its own origin, and
  // AddPadDCode moves it to pos. Adding pos here as well would shift it twice.
  auto relative = [&](const RECT& rect) { return Turn(Minus(Centre(rect), local), nAngle, bMirror); };
  for (const RECT& block : graphics.blocks) {
    POINT centre = relative(block);
    m_pSink->AddCustomRect(&centre, Width(block), Height(block), static_cast<float>(nRectAngle), 1);
  }
  for (const std::vector<RECT>* pCircles : {&graphics.circles, &graphics.rounds}) {
    for (const RECT& circle : *pCircles) {
      POINT centre = relative(circle);
      m_pSink->AddCustomCircle(&centre, Width(circle), 1);
    }
  }
  const int nDCode = m_pSink->EndCustomPad();
  return m_pSink->AddPadDCode(&pos, 0.0f, FALSE, nDCode, nLayer, nNet);
}

// Files a pad under two views: own and opposite as seen from the pin, which the part and test
// points use, and top, bottom and their masks, which OpenMasks uses. A later pad for the same slot
// replaces the earlier one. A null pad is filed too, so a filled slot tells that a pad was tried,
// not that the sink made it.
void CFabReader::RecordPad(const PinSite& site, int nLayer, IPad* pPad, PinPads& pads) const {
  if (nLayer == site.nOwnLayer) pads.own = pPad;
  if (nLayer == site.nOppositeLayer) pads.opposite = pPad;
  // Layers that are not set may be negative, so a negative layer must not reach the comparisons
  // below.
  if (nLayer < 0) return;
  if (nLayer == m_nTopCopper)
    pads.top = pPad;
  else if (nLayer == m_nBottomCopper)
    pads.bottom = pPad;
  else if (nLayer == m_nTopMask)
    pads.topMask = pPad;
  else if (nLayer == m_nBottomMask)
    pads.bottomMask = pPad;
}

// Makes the pads in the order pin drawings, pad stack or default pad, mask openings. The drawings
// go first because they decide on which layers the stack may still add its symbols.
CFabReader::PinPads CFabReader::EmitPinPads(const PinSite& site, const Placement& placement, BOOL bMaskByPad) {
  PinPads pads;
  const BOOL bHasGraphics = site.pGraphics != nullptr && !site.pGraphics->empty();
  if (bHasGraphics) {
    for (const FabGraphics& graphics : *site.pGraphics) {
      const int nLayer = placement.bMirror ? MirrorLayer(graphics.nLayer) : graphics.nLayer;
      // Drawing outside the outer copper and mask layers is no pad; it goes out as plain graphics
      // without a net.
      if (!IsSpecialLayer(nLayer)) {
        EmitGraphics(graphics, -1, placement);
        continue;
      }
      // Drawings sit at the pin position, while stack symbols and the default pad sit at the pad
      // position; the two may differ.
      IPad* pPad =
          EmitPinGraphicsPad(site.pin, nLayer, graphics, site.local, site.nNet, placement.nAngle, placement.bMirror);
      RecordPad(site, nLayer, pPad, pads);
      // Only a pad that was really made keeps the stack off this layer. After a refusal the stack
      // symbol can still supply one.
      if (pPad != nullptr) pads.drawnLayers.push_back(nLayer);
    }
  }
  if (site.nPadStack == -1) {
    // The default round pad needs a known side and is left out when the pin has a drawing of its
    // own.
    if (!bHasGraphics && site.nOwnLayer != -1) {
      POINT pos = site.pad;
      RecordPad(site, site.nOwnLayer, m_pSink->AddPadCircle(&pos, kDefaultPad, site.nOwnLayer, site.nNet), pads);
    }
  } else {
    const FabPadStack* pStack = FindInTable(m_padStacks, site.nPadStack);
    if (pStack == nullptr) {
      CString sSubject;
      sSubject.Format("Package %d", site.nPadStack);
      POINT pos = site.pad;
      ReportError(sSubject, CAD_ERR_PAD_STACK_REF, &pos);
      // Empty slots make BuildComponent leave the pin out of the part, and OpenMasks is not
      // reached.
      return PinPads();
    }
    EmitPadStack(site, *pStack, placement.bMirror, placement.nAngle, pads);
  }
  OpenMasks(pads, bMaskByPad);
  return pads;
}

// Each entry pairs a layer set with a symbol, and the symbol is placed on every layer of the set.
// The hole follows once for the whole stack.
void CFabReader::EmitPadStack(const PinSite& site, const FabPadStack& stack, BOOL bMirror, int nAngle, PinPads& pads) {
  for (const auto& [nSet, nSymbol] : stack.layers) {
    const std::vector<int>* pSet = FindInTable(m_layerSets, nSet);
    const FabPadSymbol* pSymbol = FindInTable(m_padSymbols, nSymbol);
    // Only this entry is skipped. When both are missing, the layer set is the one named.
    if (pSet == nullptr || pSymbol == nullptr) {
      const char* pszWhat = pSet == nullptr ? "Layer set" : "Pad symbol";
      CString sSubject;
      sSubject.Format("%s %d", pszWhat, pSet == nullptr ? nSet : nSymbol);
      ReportMessage(sSubject, pszWhat + BoardfeedString(IDS_CANNOT_BE_REFERRED), FALSE, nullptr);
      continue;
    }
    for (const int nSetLayer : *pSet) {
      // The layer is exchanged before the test below, since drawnLayers holds layers as placed on
      // the board.
      const int nLayer = bMirror ? MirrorLayer(nSetLayer) : nSetLayer;
      // The pin's own drawing on a layer is its pad there: a stack symbol on that layer would
      // lie on it twice and take the pin's place with the symbol's shape.
      if (std::find(pads.drawnLayers.begin(), pads.drawnLayers.end(), nLayer) != pads.drawnLayers.end()) continue;
      const std::optional<IPad*> pad =
          EmitPadSymbol(site.pad, nLayer, *pSymbol, site.nNet, stack.nDrill, nAngle, bMirror);
      // A symbol kind that draws nothing must not overwrite a pad already recorded for the layer.
      if (pad) RecordPad(site, nLayer, *pad, pads);
    }
  }
  // A drill of 0 means the stack has no hole.
  if (stack.nDrill == 0) return;
  POINT pos = site.pad;
  m_pSink->AddDrlHole(&pos, stack.nDrill, 0, site.nNet);
}

void CFabReader::OpenMasks(const PinPads& pads, BOOL bMaskByPad) {
  // A pad is its own mask opening only where no mask pad was made at all.
  const BOOL bByPad = bMaskByPad && !pads.topMask && !pads.bottomMask;
  // Runs after all pads of the pin exist, as it links the copper pad to a mask pad that may have
  // come from a drawing or from the stack.
  if (pads.top) {
    if (pads.topMask && m_nTopMask >= 0)
      m_pSink->SetPadMaskFeature(m_nTopCopper, *pads.top, m_nTopMask, *pads.topMask);
    else if (bByPad)
      m_pSink->SetPadMaskFeature(m_nTopCopper, *pads.top, m_nTopCopper, *pads.top);
  }
  // The bottom follows the same rule as the top: its own mask pad first, the copper pad itself
  // only when bByPad allows it.
  if (pads.bottom) {
    if (pads.bottomMask && m_nBottomMask >= 0)
      m_pSink->SetPadMaskFeature(m_nBottomCopper, *pads.bottom, m_nBottomMask, *pads.bottomMask);
    else if (bByPad)
      m_pSink->SetPadMaskFeature(m_nBottomCopper, *pads.bottom, m_nBottomCopper, *pads.bottom);
  }
}
