// Conversions between flashed apertures and drawn features of one graphic layer.
#include "PadOutline.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

/// One piece of an aperture's outline, relative to the aperture's centre.
struct OUTLINE_PART {
  enum Kind { STROKE, ARC, AREA } kind;
  std::vector<POINT> points;  ///< stroke: from, to; arc: centre; area: the polygon
  LONG nWidth = 0;
  bool bRoundEnds = true;
  LONG nRadius = 0;
  float fStart = 0.0f;
  float fSweep = 0.0f;
};

/// Collects what an aperture hands out; any clear piece makes the outline unusable as strokes.
class COutlineCollector : public IDCodeToLineInfo {
public:
  // The collector lives on the stack of PadsToStrokes, so the reference calls keep no count and
  // never free it.
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  LONG GetRefCount() override { return 1; }
  void AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int bRoundEnds) override {
    if (!Take()) return;
    OUTLINE_PART part{OUTLINE_PART::STROKE, {*pFrom, *pTo}};
    part.nWidth = nWidth;
    part.bRoundEnds = bRoundEnds != 0;
    m_parts.push_back(part);
  }
  void AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth) override {
    if (!Take()) return;
    OUTLINE_PART part{OUTLINE_PART::ARC, {*pCentre}};
    part.nWidth = nWidth;
    part.nRadius = nRadius;
    part.fStart = fStart;
    part.fSweep = fSweep;
    m_parts.push_back(part);
  }
  void AddPoly(POINT* pPoints, int nCount) override {
    // Take runs first, so even a clear polygon with fewer than three points marks the outline as
    // having clear parts.
    if (!Take() || nCount < 3) return;
    m_parts.push_back({OUTLINE_PART::AREA, std::vector<POINT>(pPoints, pPoints + nCount)});
  }
  // Sets the polarity of the pieces that follow. Collecting starts out positive, so an aperture
  // that never calls this counts as dark throughout.
  void SetPositive(int nPositive) override { m_bPositive = nPositive != 0; }

  /// The pieces, or none when the outline had clear parts.
  const std::vector<OUTLINE_PART>& Parts() const { return m_parts; }
  // Ask this before using Parts: positive pieces collected around a clear one stay in the list.
  bool HasClearParts() const { return m_bClear; }

private:
  // Says whether a piece may be stored and remembers a clear one; that flag stays set when later
  // pieces are positive.
  bool Take() {
    if (!m_bPositive) m_bClear = true;
    return m_bPositive;
  }

  std::vector<OUTLINE_PART> m_parts;
  bool m_bPositive = true;
  bool m_bClear = false;
};

POINT Shifted(POINT pt, const POINT& by) {
  return {SatAdd(pt.x, by.x), SatAdd(pt.y, by.y)};
}

/// The rectangle a square-ended stroke covers.
std::vector<POINT> SquareStroke(const POINT& a, const POINT& b, LONG nWidth) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double fLength = std::hypot(dx, dy);
  // A stroke of length zero has no direction; it takes the x axis and becomes a square of side
  // nWidth.
  const double ux = fLength > 0 ? dx / fLength : 1.0;
  const double uy = fLength > 0 ? dy / fLength : 0.0;
  const double h = nWidth / 2.0;
  auto at = [&](const POINT& p, double fAlong, double fAcross) {
    return POINT{IMath::Long(p.x + ux * fAlong - uy * fAcross), IMath::Long(p.y + uy * fAlong + ux * fAcross)};
  };
  // Both ends reach half a width past their points. From (0,0) to (100,0) with width 20, h is 10
  // and the corners are (-10,-10), (110,-10), (110,10) and (-10,10).
  return {at(a, -h, -h), at(b, h, -h), at(b, h, h), at(a, -h, h)};
}

void AddArea(ILogicLayer* pLogic, const std::vector<POINT>& points, int nNet) {
  ISurface* pSurface = pLogic->AddSurface();
  if (pSurface == nullptr) return;
  pSurface->SetOutline(points.data(), static_cast<int>(points.size()), 0);
  pSurface->SetNet(nNet);
}

/// The outline's pieces as features of the pad's logic layer at its centre.
void AddOutline(ILogicLayer* pLogic, IDCodeManager* pTable, IPad* pPad, const std::vector<OUTLINE_PART>& parts) {
  POINT centre = {};
  pPad->GetCenter(&centre);
  const int nNet = pPad->GetNet();
  for (const OUTLINE_PART& part : parts) {
    if (part.kind == OUTLINE_PART::AREA) {
      std::vector<POINT> points;
      for (const POINT& pt : part.points) points.push_back(Shifted(pt, centre));
      AddArea(pLogic, points, nNet);
      continue;
    }
    if (part.kind == OUTLINE_PART::STROKE && !part.bRoundEnds) {
      AddArea(pLogic, SquareStroke(Shifted(part.points[0], centre), Shifted(part.points[1], centre), part.nWidth),
              nNet);
      continue;
    }
    // Arcs and round-ended strokes are drawn with a round aperture as wide as the stroke; a
    // negative result leaves nothing to draw with.
    const int nRound = pTable->AddCircle(part.nWidth, -1, 0);
    if (nRound < 0) continue;
    if (part.kind == OUTLINE_PART::STROKE) {
      ILine* pLine = pLogic->AddLine();
      if (pLine == nullptr) continue;
      pLine->Set(Shifted(part.points[0], centre), Shifted(part.points[1], centre), nRound);
      pLine->SetNet(nNet);
      continue;
    }
    IArc* pArc = pLogic->AddArc();
    if (pArc == nullptr) continue;
    pArc->Set(Shifted(part.points[0], centre), part.nRadius, part.fStart, part.fSweep, nRound);
    pArc->SetNet(nNet);
  }
}

bool IsFlagged(const CByteArray& flags, int nDCode) {
  // Codes outside the array count as not flagged, so the array may be shorter than the highest
  // D-code.
  return nDCode >= 0 && nDCode < flags.GetSize() && flags[nDCode] != 0;
}

/// D-codes of the live pads, lines and arcs of every logic layer.
std::set<int> UsedDCodes(IPhysicLayer* pLayer) {
  // One set for the whole physical layer, because its logic layers share one D-code table and a
  // code unused in one may be live in another.
  std::set<int> used;
  for (int l = 0; l < pLayer->GetLogicLayerCount(); l++) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    for (int i = 0; i < pLogic->GetPadCount(); i++) {
      if (!pLogic->GetPad(i)->IsDeleted()) used.insert(pLogic->GetPad(i)->GetDCode());
    }
    for (int i = 0; i < pLogic->GetLineCount(); i++) {
      if (!pLogic->GetLine(i)->IsDeleted()) used.insert(pLogic->GetLine(i)->GetDCode());
    }
    for (int i = 0; i < pLogic->GetArcCount(); i++) {
      if (!pLogic->GetArc(i)->IsDeleted()) used.insert(pLogic->GetArc(i)->GetDCode());
    }
  }
  return used;
}

}  // namespace

// Works in two passes: pads are first swapped for their outlines in each layer, then unused
// flagged apertures go. Deleting earlier could take away an aperture whose outline a pad in a
// later layer still needs.
void PadsToStrokes(IPhysicLayer* pLayer, const CByteArray& flags) {
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  for (int l = 0; l < pLayer->GetLogicLayerCount(); l++) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    if (pLogic->GetPolarity() == 0) continue;
    // The count is taken once; AddOutline adds lines, arcs and surfaces but no pads, so the loop
    // sees just the pads that were there at the start.
    const int nPads = pLogic->GetPadCount();
    for (int i = 0; i < nPads; i++) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad->IsDeleted() || !IsFlagged(flags, pPad->GetDCode())) continue;
      COutlineCollector outline;
      pTable->DCodeToLines(pPad->GetDCode(), &outline);
      // Nothing has been added for this pad yet, so skipping it here leaves it whole. Without the
      // test for an empty outline the pad would be deleted with nothing in its place.
      if (outline.HasClearParts() || outline.Parts().empty()) continue;
      AddOutline(pLogic, pTable, pPad, outline.Parts());
      pPad->SetDeleted(TRUE);
    }
  }
  // Collected after the conversion: replaced pads are marked deleted and no longer count, while
  // the new strokes and arcs do, so a flagged D-code picked for one of them is kept.
  const std::set<int> used = UsedDCodes(pLayer);
  // In Gerber the D-codes below 10 are not apertures.
  for (int nDCode = 10; nDCode < flags.GetSize(); nDCode++) {
    if (flags[nDCode] != 0 && used.count(nDCode) == 0) pTable->DeleteDCode(nDCode);
  }
}

namespace {

LONG StrokeWidth(IDCodeManager* pTable, int nDCode) {
  LONG nWidth = 0;
  return pTable->GetDCodeInfo(nDCode, &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr) ? nWidth : 0;
}

// Surfaces go in before lines, arcs and pads because a macro primitive acts on what earlier ones
// drew. On a positive layer an outline gets exposure 1 and its void 0, which clears the hole; a
// line added later still crosses it.
void MacroFromLogicLayer(IDCodeManager* pTable, IDCodeManager* pSourceTable, ILogicLayer* pLogic) {
  const int nExposure = pLogic->GetPolarity() ? 1 : 0;
  for (int i = 0; i < pLogic->GetSurfaceCount(); i++) {
    ISurface* pSurface = pLogic->GetSurface(i);
    if (pSurface->IsDeleted() || pSurface->GetPointCount() < 3) continue;
    pTable->MacroAddPolygon(pSurface->GetPoints(), pSurface->GetPointCount(), nExposure);
    for (int v = 0; v < pSurface->GetVoidCount(); v++) {
      pTable->MacroAddPolygon(pSurface->GetVoidPoints(v), pSurface->GetVoidPointCount(v), 1 - nExposure);
    }
  }
  for (int i = 0; i < pLogic->GetLineCount(); i++) {
    ILine* pLine = pLogic->GetLine(i);
    if (pLine->IsDeleted()) continue;
    POINT from = {}, to = {};
    pTable->MacroAddLine(pLine->GetBegin(&from), pLine->GetEnd(&to), StrokeWidth(pSourceTable, pLine->GetDCode()),
                         nExposure);
  }
  for (int i = 0; i < pLogic->GetArcCount(); i++) {
    IArc* pArc = pLogic->GetArc(i);
    if (pArc->IsDeleted()) continue;
    POINT centre = {};
    float fStart = 0.0f, fSweep = 0.0f;
    pArc->GetAngles(&fStart, &fSweep);
    pTable->MacroAddArc(pArc->GetCenter(&centre), fStart, fSweep, pArc->GetRadius(),
                        StrokeWidth(pSourceTable, pArc->GetDCode()), nExposure);
  }
  for (int i = 0; i < pLogic->GetPadCount(); i++) {
    IPad* pPad = pLogic->GetPad(i);
    if (pPad->IsDeleted()) continue;
    POINT centre = {};
    // The D-code number belongs to the source's table, so that table is passed along with it.
    pTable->MacroAddDCode(pPad->GetCenter(&centre), pSourceTable, pPad->GetDCode(), nExposure);
  }
}

}  // namespace

// BeginMacro, the pieces and EndMacro must come in this order. Logic layers are added in list
// order, so a clear layer acts on the ones before it. Coordinates go in unshifted, with no centre
// subtracted.
bool FeaturesToMacro(IDCodeManager* pTable, int nDCode, const char* pszName, IPhysicLayer* pSource) {
  if (!pTable->BeginMacro(pszName)) return false;
  for (int l = 0; l < pSource->GetLogicLayerCount(); l++) {
    MacroFromLogicLayer(pTable, pSource->GetDCodeManager(), pSource->GetLogicLayer(l));
  }
  return pTable->EndMacro(nDCode, 0) >= 0;
}
