// The LAYERS section of the board file: per copper layer one record per net with its tracks,
// surfaces and (in the record without a net) texts, a record of the negative surfaces, then the
// mask and silkscreen layers with their pads. Features are grouped by net once per layer, so a
// layer is walked once whatever the number of nets.
#include <IFunctionModuleInfo.h>
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ArcTurn.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <fabscribe/FabWriter.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "writer/FabNumbers.h"

namespace {

// Turns the contents of the layers into LAYER records. Gather collects the items of a layer, with
// arcs already cut into straight segments, and the record methods build the text from them. On
// copper WriteLayers sorts the items by net and moves through lines and surfaces side by side, net
// by net; WriteGeometry puts a whole layer into one record. From StartRecord to EndRecord the
// methods share the pending text, the open track and the last point and width, which let touching
// segments run on as one track. Texts add to the font table on the way, so the fonts can be
// written only after this section.
constexpr double kArcStep = 15.0;
// Marks that no segment has been written yet in the record, so that the first one opens a new
// track.
constexpr LONG kNoPoint = BOARD_UNSET;

struct SEGMENT {
  POINT begin;
  POINT end;
  int nDCode;
};

/// What the positive logic layers of one layer hold, lines and surfaces by net.
struct LAYER_ITEMS {
  std::vector<std::pair<int, SEGMENT>> lines;
  std::vector<std::pair<int, ISurface*>> surfaces;
  std::vector<IText*> texts;
  std::vector<IPad*> pads;
};

// Cuts the arc into chords of at most 15 degrees whose ends lie on the circle. A sweep of 40 gives
// chords ending at 15, 30 and 40 degrees from the start.
void ArcSegments(IArc* pArc, int nNet, std::vector<std::pair<int, SEGMENT>>& out) {
  POINT centre{};
  pArc->GetCenter(&centre);
  const double fRadius = pArc->GetRadius();
  const double fStart = pArc->GetStartAngle();
  double fSweep = pArc->GetSweepAngle();
  // Every comparison with NaN is false, so the value is replaced by 0 and the arc gives no
  // segments.
  if (std::isnan(fSweep)) fSweep = 0.0;
  // A whole turn or more is cut as its one circle, whatever sweep it claims.
  if (IsWholeTurn(fSweep)) fSweep = std::copysign(360.0, fSweep);
  // The loop counts upwards in degrees, and the sign turns the steps to the side of the sweep.
  const double fSign = fSweep < 0 ? -1.0 : 1.0;
  const auto at = [&](double fAngle) {
    const double fRad = fAngle * IMath::DEG_TO_RAD;
    return POINT{IMath::Long(centre.x + fRadius * std::cos(fRad)), IMath::Long(centre.y + fRadius * std::sin(fRad))};
  };
  POINT last = at(fStart);
  // The comparison is strict because the last chord is added after the loop: a sweep of 30 makes
  // one chord here and one there, with none of zero length.
  for (double t = kArcStep; t < std::fabs(fSweep); t += kArcStep) {
    const POINT next = at(fStart + fSign * t);
    out.push_back({nNet, {last, next, pArc->GetDCode()}});
    last = next;
  }
  if (fSweep != 0.0) out.push_back({nNet, {last, at(fStart + fSweep), pArc->GetDCode()}});
}

// Deleted items are left out. The surface, text and pad pointers still belong to the layer and are
// used only while it is being written.
LAYER_ITEMS Gather(IPhysicLayer* pLayer, bool bPads) {
  LAYER_ITEMS items;
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    // Other polarities are passed over here; the surfaces of polarity 0 come out in a record of
    // their own through WriteNegative.
    if (pLogic->GetPolarity() != 1) continue;
    for (int i = 0; i < pLogic->GetLineCount(); ++i) {
      ILine* pLine = pLogic->GetLine(i);
      if (pLine->IsDeleted()) continue;
      SEGMENT segment{};
      pLine->GetBegin(&segment.begin);
      pLine->GetEnd(&segment.end);
      segment.nDCode = pLine->GetDCode();
      items.lines.push_back({pLine->GetNet(), segment});
    }
    for (int i = 0; i < pLogic->GetArcCount(); ++i) {
      IArc* pArc = pLogic->GetArc(i);
      if (!pArc->IsDeleted()) ArcSegments(pArc, pArc->GetNet(), items.lines);
    }
    for (int i = 0; i < pLogic->GetSurfaceCount(); ++i) {
      ISurface* pSurface = pLogic->GetSurface(i);
      if (!pSurface->IsDeleted()) items.surfaces.push_back({pSurface->GetNet(), pSurface});
    }
    for (int i = 0; i < pLogic->GetTextCount(); ++i) {
      IText* pText = pLogic->GetText(i);
      if (!pText->IsDeleted()) items.texts.push_back(pText);
    }
    for (int i = 0; bPads && i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      if (!pPad->IsDeleted()) items.pads.push_back(pPad);
    }
  }
  return items;
}

// Asked before the record is started, so that a layer whose negative surfaces are all deleted gets
// no empty record.
bool HasNegativeSurfaces(IPhysicLayer* pLayer) {
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    if (pLogic->GetPolarity() != 0) continue;
    for (int i = 0; i < pLogic->GetSurfaceCount(); ++i) {
      if (!pLogic->GetSurface(i)->IsDeleted()) return true;
    }
  }
  return false;
}

template <class T>
void SortByNet(std::vector<std::pair<int, T>>& items) {
  // The sort must be stable: items of one net keep the order in which they were gathered, and
  // Segment can join only pieces that follow each other.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

/// The end of the run of items of net nNet that starts at nFrom.
template <class T>
size_t RunEnd(const std::vector<std::pair<int, T>>& items, size_t nFrom, int nNet) {
  while (nFrom < items.size() && items[nFrom].first == nNet) ++nFrom;
  return nFrom;
}

/// Skips the items of nets below nNet.
template <class T>
size_t SkipBelow(const std::vector<std::pair<int, T>>& items, size_t nFrom, int nNet) {
  while (nFrom < items.size() && items[nFrom].first < nNet) ++nFrom;
  return nFrom;
}

// Looks up the width of a D-code once for a layer and remembers it. One cache serves one layer,
// since its table gives the codes their meaning.
class CWidthCache {
public:
  CWidthCache(IDCodeManager* pTable, LONG nDefault) : m_pTable(pTable), m_nDefault(nDefault) {}
  LONG operator()(int nDCode) {
    const auto found = m_widths.find(nDCode);
    if (found != m_widths.end()) return found->second;
    LONG nWidth = 0;
    // Without a table, or for a code that the table does not know, the default width is used, and
    // it is remembered like a found one.
    if (m_pTable == nullptr || !m_pTable->GetDCodeInfo(nDCode, &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr)) {
      nWidth = m_nDefault;
    }
    return m_widths[nDCode] = nWidth;
  }

private:
  IDCodeManager* m_pTable;
  LONG m_nDefault;
  std::unordered_map<int, LONG> m_widths;
};

std::string Pair(int64_t x, int64_t y) {
  return "(" + Num(x) + "," + Num(y) + ")";
}

}  // namespace

void CFabWriter::WriteLayers() {
  Put(":LAYERS\n");
  IProgressBar* pProgress = m_pInfo->GetProgressBar();
  if (pProgress != nullptr) {
    pProgress->Show(TRUE);
    pProgress->SetPos(0);
  }
  // Without a root the count is 0, and the net loop still runs once for the items without a net.
  const int nNets = std::max(m_pRoot != nullptr ? m_pRoot->GetNetCount() : 0, 0);
  // Spreads about 70 progress steps over the copper layers. With 120 nets and 4 layers it is 480 /
  // 70 + 1 = 7, so 484 rounds make 69 steps. The added 1 keeps the modulo below from dividing by
  // zero.
  const int64_t nStepEvery = static_cast<int64_t>(nNets) * static_cast<int64_t>(m_copper.size()) / 70 + 1;
  int64_t nSteps = 0;
  for (size_t l = 0; l < m_copper.size(); ++l) {
    IPhysicLayer* pLayer = m_copper[l];
    // Pads are not asked for on copper, so the records written here hold tracks, surfaces and
    // texts.
    LAYER_ITEMS items = Gather(pLayer, false);
    SortByNet(items.lines);
    SortByNet(items.surfaces);
    CWidthCache width(pLayer->GetDCodeManager(), m_nDefaultWidth);
    const int nLayer = static_cast<int>(l + 1);
    // Both lists are sorted, so items with a net below -1 are passed once here, and the runs in
    // the loop then start where the last one ended.
    size_t nLine = SkipBelow(items.lines, 0, -1);
    size_t nSurface = SkipBelow(items.surfaces, 0, -1);
    for (int v = -1; v < nNets; ++v) {
      const size_t nLineEnd = RunEnd(items.lines, nLine, v);
      const size_t nSurfaceEnd = RunEnd(items.surfaces, nSurface, v);
      const bool bTexts = v == -1 && !items.texts.empty();
      // A net with nothing on this layer gets no record.
      if (nLineEnd > nLine || nSurfaceEnd > nSurface || bTexts) {
        StartRecord(FabNet(v), nLayer);
        for (; nLine < nLineEnd; ++nLine) {
          const SEGMENT& segment = items.lines[nLine].second;
          Segment(segment.begin, segment.end, width(segment.nDCode));
        }
        for (; nSurface < nSurfaceEnd; ++nSurface) Surface(items.surfaces[nSurface].second);
        for (size_t t = 0; bTexts && t < items.texts.size(); ++t) Text(items.texts[t]);
        EndRecord();
      }
      nLine = nLineEnd;
      nSurface = nSurfaceEnd;
      if (pProgress != nullptr && ++nSteps % nStepEvery == 0) pProgress->StepIt();
    }
    WriteNegative(pLayer, nLayer);
  }
  const int m = static_cast<int>(m_maskSilk.size());
  for (int k = 0; k < m; ++k) {
    // Mask and silkscreen layers are numbered on after the copper layers, in the order of
    // m_maskSilk. WriteLayerNames counts the same way, and the two must stay in step.
    WriteGeometry(m_maskSilk[k], static_cast<int>(m_copper.size()) + k + 1, false);
    // The remaining 30 are shared out evenly: three layers end at 80, 90 and 100.
    if (pProgress != nullptr) pProgress->SetPos(70 + (k + 1) * (30 / m));
  }
  if (pProgress != nullptr) pProgress->Show(FALSE);
  Put(":EOD\n\n");
}

// One record with net 0 holds everything positive on the layer, so the items need no sorting. Pads
// are included when the layer is not copper.
void CFabWriter::WriteGeometry(IPhysicLayer* pLayer, int nLayer, bool bCopper) {
  const LAYER_ITEMS items = Gather(pLayer, !bCopper);
  if (!items.lines.empty() || !items.surfaces.empty() || !items.texts.empty() || !items.pads.empty()) {
    CWidthCache width(pLayer->GetDCodeManager(), m_nDefaultWidth);
    StartRecord(0, nLayer);
    for (const auto& [nNet, segment] : items.lines) Segment(segment.begin, segment.end, width(segment.nDCode));
    for (const auto& [nNet, pSurface] : items.surfaces) Surface(pSurface);
    for (IText* pText : items.texts) Text(pText);
    for (IPad* pPad : items.pads) MaskPad(pLayer->GetDCodeManager(), pPad);
    EndRecord();
  }
  WriteNegative(pLayer, nLayer);
}

// The outlines of the negative surfaces, their voids left out.
void CFabWriter::WriteNegative(IPhysicLayer* pLayer, int nLayer) {
  if (!HasNegativeSurfaces(pLayer)) return;
  StartRecord(0, nLayer);
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    if (pLogic->GetPolarity() != 0) continue;
    for (int i = 0; i < pLogic->GetSurfaceCount(); ++i) {
      ISurface* pSurface = pLogic->GetSurface(i);
      if (!pSurface->IsDeleted()) ClosedTrack(pSurface->GetPoints(), pSurface->GetPointCount());
    }
  }
  EndRecord();
}

// Opens two parentheses, as in "5,LAYER (2,(", which EndRecord closes. Resetting the point and the
// width keeps the first segment from running on from a track of the record before.
void CFabWriter::StartRecord(int nNet, int nLayer) {
  Begin(Num(nNet) + ",LAYER (" + Num(nLayer) + ",(");
  m_bAnyItem = false;
  m_bTrackOpen = false;
  m_lastPoint = {kNoPoint, kNoPoint};
  m_nLastWidth = -1;
}

// The open track has to be closed first, or its parenthesis would be missing from the record.
void CFabWriter::EndRecord() {
  CloseTrack();
  End("));\n");
}

// Starts an item that stays open, so that further points can be added to it. Its closing
// parenthesis comes with the next item or from CloseTrack.
void CFabWriter::ChainItem(const std::string& sItem) {
  if (m_bTrackOpen) {
    m_sPending += "),";
  } else if (m_bAnyItem) {
    m_sPending += ',';
  }
  Append(sItem, " ");
  m_bTrackOpen = true;
  m_bAnyItem = true;
}

// Adds an item that brings its own closing parenthesis, on a new line. A track still open is
// closed before it.
void CFabWriter::LineItem(const std::string& sItem) {
  CloseTrack();
  if (m_bAnyItem) m_sPending += ',';
  Break(" ");
  m_sPending += sItem;
  m_bAnyItem = true;
}

void CFabWriter::CloseTrack() {
  if (!m_bTrackOpen) return;
  m_sPending += ')';
  m_bTrackOpen = false;
}

// Adds to the open track when the segment touches its last point at the same width: (0,0) to
// (3000,0) and (3000,0) to (6000,0) at width 200 give TRACK(200(0,0)(3000,0)(6000,0). Segments
// must come before the other items of a record, because ClosedTrack and LineItem leave the last
// point unchanged.
void CFabWriter::Segment(POINT begin, POINT end, LONG nWidth) {
  const auto same = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
  // A segment stored the other way round is turned, so that it can still continue the track. Its
  // direction does not matter for the drawing.
  if (same(end, m_lastPoint)) std::swap(begin, end);
  // Touching ends are not enough: a track has a single width, so another width opens a new track.
  if (!same(begin, m_lastPoint) || nWidth != m_nLastWidth) ChainItem("TRACK(" + Num(nWidth) + Pair(begin.x, begin.y));
  Append(Pair(end.x, end.y), " ");
  m_lastPoint = end;
  m_nLastWidth = nWidth;
}

// A ring drawn as one track that starts on its last point.
void CFabWriter::ClosedTrack(const POINT* pPoints, int nCount) {
  // Fewer than three points enclose nothing, and a missing list may not be read.
  if (pPoints == nullptr || nCount < 3) return;
  ChainItem("TRACK(" + Num(m_nDefaultWidth) + Pair(pPoints[nCount - 1].x, pPoints[nCount - 1].y));
  // Ends on the last point, where the track began, so a ring of four corners is written as five
  // points.
  for (int i = 0; i < nCount; ++i) Append(Pair(pPoints[i].x, pPoints[i].y), " ");
}

// The outline and each void become separate rings in the default width; the area between them is
// not filled.
void CFabWriter::Surface(ISurface* pSurface) {
  ClosedTrack(pSurface->GetPoints(), pSurface->GetPointCount());
  for (int i = 0; i < pSurface->GetVoidCount(); ++i) {
    ClosedTrack(pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i));
  }
}

void CFabWriter::Text(IText* pText) {
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  std::string sJustify = "CENTER";
  // An alignment of 1 in either direction makes the whole text CENTER. Otherwise 0 means BOTTOM or
  // LEFT, and other values mean TOP or RIGHT.
  if (attr.byHorzAlign != 1 && attr.byVertAlign != 1) {
    sJustify = std::string(attr.byVertAlign != 0 ? "TOP" : "BOTTOM") + "_" + (attr.byHorzAlign != 0 ? "RIGHT" : "LEFT");
  }
  int nAngle = attr.nAngle % 360;
  // The remainder keeps the sign of the angle, so -90 becomes 270 here.
  if (nAngle < 0) nAngle += 360;
  // Clean replaces quotes and line ends, which would otherwise end the quoted field or the line
  // too early.
  LineItem("TEXT(" + Num(FontNumber(attr.nHeight, attr.nWeight)) + "," + Num(attr.x) + "," + Num(attr.y) + "," +
           sJustify + "," + Num(nAngle) + ",,\"" + Clean(attr.sText, true).GetString() + "\")");
}

void CFabWriter::MaskPad(IDCodeManager* pTable, IPad* pPad) {
  LONG w = 0;
  LONG h = 0;
  const int nDCode = pPad->GetDCode();
  if (pTable == nullptr || !pTable->GetDCodeInfo(nDCode, &w, &h, nullptr, nullptr, nullptr, nullptr)) return;
  // Has to be tested before Symbol is called, because Symbol raises a size below 1 to 1 and an
  // empty pad would then be drawn.
  if (w <= 0 || h <= 0) return;
  const std::optional<FAB_SYMBOL> symbol = Symbol(pTable, nDCode);
  if (!symbol) return;
  POINT c{};
  pPad->GetCenter(&c);
  // Widened to 64 bits so that the sums below cannot overflow near the edge of the LONG range; Num
  // holds the results in range.
  const int64_t x = c.x;
  const int64_t y = c.y;
  if (symbol->nKind == FAB_SYMBOL::ROUND) {
    LineItem("ROUND(" + Num(symbol->w) + "," + Num(x) + "," + Num(y) + ")");
  } else if (symbol->nKind == FAB_SYMBOL::TRACK) {
    // The ends of the track are kept relative to the centre, so the position of the pad is added
    // to them.
    LineItem("TRACK(" + Num(std::min(symbol->w, symbol->h)) + Pair(x + symbol->p1.x, y + symbol->p1.y) +
             Pair(x + symbol->p2.x, y + symbol->p2.y) + ")");
  } else {
    // Covers squares as well as rectangles. A pad of 1500 by 800 at the origin gives -750, -400,
    // 750 and 400.
    LineItem("BLOCK (" + Num(x - symbol->w / 2) + "," + Num(y - symbol->h / 2) + "," + Num(x + symbol->w / 2) + "," +
             Num(y + symbol->h / 2) + ")");
  }
}

int CFabWriter::FontNumber(int nHeight, int nWeight) {
  // Fonts are numbered from 1 in the order of first use. For a known pair emplace keeps the old
  // number, so a number always matches its place in m_fonts, from which WriteFonts counts.
  const auto [found, bNew] = m_fontIndex.emplace(std::pair{nHeight, nWeight}, static_cast<int>(m_fonts.size() + 1));
  if (bNew) m_fonts.emplace_back(nHeight, nWeight);
  return found->second;
}
