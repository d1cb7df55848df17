// CADIF pads: the pad shapes and pad codes of the pad code library, and the pads, drill hole and
// solder-mask openings of one pin or via made from its pad code.
#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <cstdint>
#include <vector>

#include "cadif/CadifReader.h"
#include "res/BoardfeedResource.h"

namespace {

// ParsePadShape uses this only to decide on a syntax message; the children of an unknown shape
// name are still read.
bool IsStandardShape(const CString& sKey) {
  return sKey == "padround" || sKey == "padsquare" || sKey == "paddiamnd" || sKey == "padbullet" ||
         sKey == "padannulr" || sKey == "padoctgon" || sKey == "padoblong" || sKey == "padfinger";
}

/// A point of the owner's frame turned by its orientation, x negated when mirrored, then moved
/// to the owner's position.
POINT PlacedOnBoard(POINT pt, POINT origin, int nOrientation, bool bMirrored) {
  // Rotate changes the point in place. Whole turns skip it, so unrotated coordinates pass through
  // untouched.
  if (nOrientation % 360 != 0) IMath::Rotate(&pt, static_cast<double>(nOrientation));
  // Mirroring comes after the turn, and swapping the two would move the point elsewhere. With
  // orientation 0 and origin (100,200), the mirrored point (30,5) lands at (70,205).
  if (bMirrored) pt.x = SatNeg(pt.x);
  return {SatAdd(pt.x, origin.x), SatAdd(pt.y, origin.y)};
}

// The remainder keeps its sign: 450 gives 90 and -450 gives -90. The 64-bit argument lets callers
// add two int angles without overflow.
int Angle360(int64_t nAngle) {
  return static_cast<int>(nAngle % 360);
}

/// Whether a pad shape's figures make a standard pad: one figure without cutouts, no polygon.
/// Any other pad is drawn as a custom pad.
bool IsStandardPad(const std::vector<CCadifFigure>& figures) {
  // The size test comes first and guards figures[0]. An empty list fails it and so counts as a
  // custom pad.
  return figures.size() == 1 && figures[0].cutouts.empty() && figures[0].nKind != CADIF_FIG_NONE &&
         figures[0].nKind != CADIF_FIG_POLYGON;
}

/// Whether CreatePad makes a pad of the figures: a custom pad always, a standard pad when its
/// figure has its two points.
bool MakesPad(const std::vector<CCadifFigure>& figures) {
  // figures[0] exists whenever it is read, because IsStandardPad is true only for exactly one
  // figure.
  return !IsStandardPad(figures) || figures[0].points.size() >= 2;
}

/// What AddCustomPrimitive sends for the figure.
uint64_t PrimitiveItems(const CCadifFigure& figure) {
  // A polygon counts one item per point, so 6 points cost 6, while a circle or rectangle costs 1.
  // The conditions mirror AddCustomPrimitive and have to change with it.
  if (figure.nKind == CADIF_FIG_POLYGON) return figure.points.size();
  const bool bBox = figure.nKind == CADIF_FIG_CIRCLE || figure.nKind == CADIF_FIG_RECT;
  return bBox && figure.points.size() >= 2 ? 1 : 0;
}

/// What CreatePad sends for the figures: a standard pad, or a custom pad's begin, its primitives
/// and the pad placed.
uint64_t PadItems(const std::vector<CCadifFigure>& figures) {
  if (IsStandardPad(figures)) return MakesPad(figures) ? 1 : 0;
  // The 2 stands for the begin and the placed pad. A polygon of 6 points with one circular cutout
  // comes to 2 + 6 + 1 = 9.
  uint64_t nItems = 2;
  for (const CCadifFigure& figure : figures) {
    nItems += PrimitiveItems(figure);
    for (const CCadifFigure& cutout : figure.cutouts) nItems += PrimitiveItems(cutout);
  }
  return nItems;
}

}  // namespace

// Pad codes name their shapes by id and the shapes are looked up only when pads are made, so codes
// and shapes may come in any order within the library.
bool CCadifReader::ParsePadCodeLib() {
  return Walk([this](const CString& sKey, const CStringArray& args) {
    if (sKey == "padshape") return ParsePadShape(args);
    if (sKey == "padcode") return ParsePadCode(args);
    return true;
  });
}

// A user-defined shape takes its figures from its padnormal child. Other shapes take the filled
// figures among their children, except that an oblong or finger with four atoms is described by
// those numbers instead.
bool CCadifReader::ParsePadShape(const CStringArray& args) {
  CCadifPadShape shape;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray& atoms) {
    if (sKey == "padusrdef") {
      return Walk([&](const CString& sChild, const CStringArray&) {
        return sChild != "padnormal" || ParsePadShapeChildren(shape);
      });
    }
    if (!IsStandardShape(sKey)) ReportSyntax("PadShape: " + sKey);
    // The children are walked before the atoms are used, so the assign below can replace whatever
    // figures they gave.
    if (!ParsePadShapeChildren(shape)) return false;
    if ((sKey == "padoblong" || sKey == "padfinger") && atoms.GetSize() == 4) {
      CCadifFigure figure;
      figure.nKind = sKey == "padoblong" ? CADIF_FIG_OBLONG : CADIF_FIG_FINGER;
      LONG a = 0;
      LONG b = 0;
      LONG c = 0;
      int d = 0;
      // One refused number leaves the shape with the figures of its children; the shape itself is
      // still stored.
      if (!TakeLength(atoms[0], a) || !TakeLength(atoms[1], b) || !TakeLength(atoms[2], c) || !TakeInt(atoms[3], d))
        return true;
      // The four dimensions travel in two points, and d, an angle in degrees, sits in the second
      // point's y. AddStandardPad unpacks them in the same order, so both places must change
      // together.
      figure.points = {{a, b}, {c, d}};
      shape.figures.assign(1, figure);
    }
    return true;
  });
  if (!bRead) return false;
  if (TakeId(args, "padshape err", shape.sId)) m_padShapes.Add(std::move(shape));
  // The stamp moves on whenever shapes, pad codes, global layers, swap pairs or the layer mapping
  // may have changed, marking results worked out earlier from them as old.
  ++m_nStamp;
  return true;
}

// Filled figures are added to the shape in place. Padback, padsymref and pathfigure are accepted
// but contribute nothing; other keys get a syntax message and the walk goes on.
bool CCadifReader::ParsePadShapeChildren(CCadifPadShape& shape) {
  return Walk([&](const CString& sKey, const CStringArray&) {
    if (sKey == "filledfigure") {
      shape.figures.emplace_back();
      return ParseFilledFigure(shape.figures.back());
    }
    if (sKey != "padback" && sKey != "padsymref" && sKey != "pathfigure") ReportSyntax("pad shape standard -- " + sKey);
    return true;
  });
}

// The drill size lies three lists down, under padcodedesc and drill, while the pad stacks lie
// directly under padcodedesc.
bool CCadifReader::ParsePadCode(const CStringArray& args) {
  CCadifPadCode code;
  const bool bRead = Walk([&](const CString& sKey, const CStringArray&) {
    if (sKey != "padcodedesc") return true;
    return Walk([&](const CString& sChild, const CStringArray& atoms) {
      if (sChild == "padstack") return ParsePadStack(atoms, code);
      if (sChild != "drill") return true;
      return Walk([&](const CString& sDrill, const CStringArray& values) {
        CString sSize;
        if (sDrill == "drillsize" && TakeOne(values, "drillsize err", sSize)) TakeLength(sSize, code.nDrill);
        return true;
      });
    });
  });
  if (!bRead) return false;
  if (TakeId(args, "padcode err", code.sId)) m_padCodes.Add(std::move(code));
  ++m_nStamp;
  return true;
}

bool CCadifReader::ParsePadStack(const CStringArray& args, CCadifPadCode& code) {
  // Only the single atom top selects the top stack; any other argument, or none, selects the
  // bottom one.
  std::vector<CCadifPadEntry>& entries = args.GetSize() == 1 && args[0] == "top" ? code.top : code.bottom;
  return Walk([&](const CString& sKey, const CStringArray& atoms) {
    if (sKey != "pad") return true;
    // An entry is the pair shape id, layer id, in that order. Both stay as text until the pads are
    // made.
    if (atoms.GetSize() != 2)
      ReportSyntax("pad err");
    else
      entries.emplace_back(atoms[0], atoms[1]);
    return true;
  });
}

// A dry run of CreatePinPads that counts what the host would be sent, without sending or reporting
// anything. It must follow the same choices and skips as CreatePinPads, or the charge will not
// match the pads. An unknown pad code costs nothing.
CCadifReader::PadsCost CCadifReader::PadCodeCost(const CString& sPadCode, bool bTop, bool bAutoMask) {
  PadsCost cost;
  const CCadifPadCode* pCode = m_padCodes.Find(sPadCode);
  if (pCode == nullptr) return cost;
  cost.nItems = pCode->nDrill != 0 ? 1 : 0;
  const CCadifPadShape* pCopperShape[2] = {nullptr, nullptr};
  bool bMasked = false;
  for (const CCadifPadEntry& entry : bTop ? pCode->top : pCode->bottom) {
    const int nLayer = FindLayer(entry.second);
    const CCadifPadShape* pShape = nLayer >= 0 ? m_padShapes.Find(entry.first) : nullptr;
    // Unknown layers, unknown shapes and standard figures lacking their two points make no pad in
    // CreatePinPads either.
    if (pShape == nullptr || !MakesPad(pShape->figures)) continue;
    cost.nItems += PadItems(pShape->figures);
    // Side 0 is top and 1 is bottom. The layer is known to be valid here, so an outer layer that
    // does not exist, held as -1, cannot match.
    const int nSide = nLayer == m_nTopCopper ? 0 : nLayer == m_nBottomCopper ? 1 : -1;
    // A later entry on the same side replaces the earlier one, as it does in CreatePinPads, so at
    // most one pad per side is copied to the mask.
    if (nSide >= 0) pCopperShape[nSide] = pShape;
    cost.bPin = cost.bPin || nSide >= 0;
    bMasked = bMasked || nLayer == m_nTopMask || nLayer == m_nBottomMask;
  }
  // Where no entry lies on a mask layer, each outer copper pad is copied onto its side's mask.
  const int nMasks[2] = {m_nTopMask, m_nBottomMask};
  // With a drill, one rectangular pad on each outer copper layer and automatic masks, the total is
  // 1 + 2 + 2 = 5.
  for (int i = 0; i < 2 && bAutoMask && !bMasked; ++i) {
    if (pCopperShape[i] != nullptr && nMasks[i] >= 0) cost.nItems += PadItems(pCopperShape[i]->figures);
  }
  return cost;
}

// Returns the pad on the outer copper of the placement side, else the one on the opposite side,
// else null. The output layer is written only when a pad is returned, so the caller has to give it
// a starting value.
IPad* CCadifReader::CreatePinPads(const CString& sPadCode, LONG x, LONG y, POINT origin, bool bTop, int nNet,
                                  int nOrientation, bool bMirrored, int* pOutLayer, bool bAutoMask) {
  const CCadifPadCode* pCode = m_padCodes.Find(sPadCode);
  if (pCode == nullptr) {
    ReportMessageOnce(sPadCode, "Pad Code" + BoardfeedString(IDS_CANNOT_BE_REFERRED), TRUE, m_reportedPadCodes);
    return nullptr;
  }
  const std::vector<CCadifPadEntry>& stack = bTop ? pCode->top : pCode->bottom;
  POINT hole = PlacedOnBoard({x, y}, origin, nOrientation, bMirrored);
  // The hole is sent before the pads and does not depend on them: a pad code whose entries all
  // fail still drills.
  if (pCode->nDrill != 0) m_pSink->AddDrlHole(&hole, pCode->nDrill, 0, nNet);
  const int nMain = bTop ? m_nTopCopper : m_nBottomCopper;
  const int nOther = bTop ? m_nBottomCopper : m_nTopCopper;
  IPad* pMain = nullptr;
  IPad* pOther = nullptr;
  IPad* pCopper[2] = {nullptr, nullptr};
  const CCadifPadShape* pCopperShape[2] = {nullptr, nullptr};
  IPad* pMask[2] = {nullptr, nullptr};
  for (const CCadifPadEntry& entry : stack) {
    const int nLayer = FindLayer(entry.second);
    // An entry that cannot be resolved is reported and skipped, and the rest of the stack is still
    // made.
    if (nLayer < 0) {
      ReportLayerOnce(entry.second, TRUE);
      continue;
    }
    const CCadifPadShape* pShape = m_padShapes.Find(entry.first);
    if (pShape == nullptr) {
      ReportMessageOnce(entry.first, "Pad Shape" + BoardfeedString(IDS_CANNOT_BE_REFERRED), TRUE, m_reportedPadShapes);
      continue;
    }
    IPad* pPad = CreatePad(pShape->figures, x, y, origin, nLayer, nNet, nOrientation, bMirrored);
    if (pPad == nullptr) continue;
    if (nLayer == nMain)
      pMain = pPad;
    else if (nLayer == nOther)
      pOther = pPad;
    // These slots go by board side, not by placement side, because copper and mask are matched
    // side by side below.
    const int nSide = nLayer == m_nTopCopper ? 0 : nLayer == m_nBottomCopper ? 1 : -1;
    if (nSide >= 0) {
      if (pCode->nDrill != 0) m_pSink->SetPadHole(nLayer, pPad, &hole, pCode->nDrill, TRUE);
      pCopper[nSide] = pPad;
      // The shape is kept beside its pad so that MaskPad can make the same outline again on the
      // mask layer.
      pCopperShape[nSide] = pShape;
    }
    // A mask layer added by MapLayers has an id above those of the stack, so no entry can match it
    // and the slot stays null.
    if (nLayer == m_nTopMask) pMask[0] = pPad;
    if (nLayer == m_nBottomMask) pMask[1] = pPad;
  }
  // One mask pad listed on either side turns the automatic masks off for both sides. PadCodeCost
  // decides this the same way.
  const bool bAuto = bAutoMask && pMask[0] == nullptr && pMask[1] == nullptr;
  MaskPad(m_nTopCopper, pCopper[0], pCopperShape[0], m_nTopMask, pMask[0], bAuto, x, y, origin, nOrientation,
          bMirrored);
  MaskPad(m_nBottomCopper, pCopper[1], pCopperShape[1], m_nBottomMask, pMask[1], bAuto, x, y, origin, nOrientation,
          bMirrored);
  if (pMain != nullptr) {
    *pOutLayer = nMain;
    return pMain;
  }
  if (pOther != nullptr) *pOutLayer = nOther;
  return pOther;
}

// A mask pad from the pad code is linked to the copper pad. Otherwise, in automatic mode, the
// copper shape is copied to the mask, and if no copy can be made the pad is given an opening
// without a feature. Without automatic mode the host is told nothing about the mask.
void CCadifReader::MaskPad(int nCopper, IPad* pPad, const CCadifPadShape* pShape, int nMask, IPad* pMaskPad, bool bAuto,
                           LONG x, LONG y, POINT origin, int nOrientation, bool bMirrored) {
  if (pPad == nullptr) return;
  if (pMaskPad != nullptr) {
    m_pSink->SetPadMaskFeature(nCopper, pPad, nMask, pMaskPad);
    return;
  }
  if (!bAuto) return;
  // The copy carries net -1. The shape can be dereferenced because CreatePinPads sets it together
  // with the copper pad tested above.
  IPad* pMade = nMask >= 0 ? CreatePad(pShape->figures, x, y, origin, nMask, -1, nOrientation, bMirrored) : nullptr;
  if (pMade != nullptr)
    m_pSink->SetPadMaskFeature(nCopper, pPad, nMask, pMade);
  else
    m_pSink->SetPadMaskOpening(nCopper, pPad, nullptr);
}

// A custom pad is assembled between BeginCustomPad and EndCustomPad, which returns the D-code that
// is then placed. A standard pad returns null when its figure has too few points.
IPad* CCadifReader::CreatePad(const std::vector<CCadifFigure>& figures, LONG x, LONG y, POINT origin, int nLayer,
                              int nNet, int nOrientation, bool bMirrored) {
  if (IsStandardPad(figures)) return AddStandardPad(figures[0], x, y, origin, nLayer, nNet, nOrientation, bMirrored);
  m_pSink->BeginCustomPad(nLayer);
  for (const CCadifFigure& figure : figures) {
    // Figures go in with exposure 1 and their cutouts with exposure 0, directly after the figure
    // they belong to.
    AddCustomPrimitive(figure, 1);
    for (const CCadifFigure& cutout : figure.cutouts) AddCustomPrimitive(cutout, 0);
  }
  const int nDCode = m_pSink->EndCustomPad();
  // The primitives stay in the pad's own frame; turn and mirroring are handed over with the
  // placement and must not be applied to them as well.
  POINT pos = PlacedOnBoard({x, y}, origin, nOrientation, bMirrored);
  return m_pSink->AddPadDCode(&pos, static_cast<float>(nOrientation % 360), bMirrored ? TRUE : FALSE, nDCode, nLayer,
                              nNet);
}

IPad* CCadifReader::AddStandardPad(const CCadifFigure& figure, LONG x, LONG y, POINT origin, int nLayer, int nNet,
                                   int nOrientation, bool bMirrored) {
  if (figure.points.size() < 2) return nullptr;
  if (figure.nKind == CADIF_FIG_CIRCLE || figure.nKind == CADIF_FIG_RECT) {
    // The figure need not be centred on the pin, so its box centre is added before placing. A box
    // from (-10,-20) to (30,20) has centre (10,0), which moves a pin at (100,50) to (110,50) in
    // the owner's frame.
    const CCadifBox box = CadifBoxOf(figure.points);
    POINT pos = PlacedOnBoard({SatAdd(x, Midpoint(box.l, box.r)), SatAdd(y, Midpoint(box.t, box.b))}, origin,
                              nOrientation, bMirrored);
    const LONG nWidth = SatSub(box.r, box.l);
    if (figure.nKind == CADIF_FIG_CIRCLE) return m_pSink->AddPadCircle(&pos, nWidth, nLayer, nNet);
    return m_pSink->AddPadRect(&pos, nWidth, SatSub(box.b, box.t), nOrientation % 360, nLayer, nNet);
  }
  // For oblong and finger the two points are not coordinates but the four numbers packed by
  // ParsePadShape: a is the size across, b and c the reach to either side of the pin, d the pad's
  // own angle.
  const LONG a = figure.points[0].x;
  const LONG b = figure.points[0].y;
  const LONG c = figure.points[1].x;
  const int d = static_cast<int>(figure.points[1].y);
  // Unequal reaches shift the pad's centre along its length: b = 30 and c = 50 give 10. The
  // difference is taken in 64 bits so that it cannot overflow.
  POINT offset = {static_cast<LONG>((static_cast<int64_t>(c) - b) / 2), 0};
  // The shift is turned by the pad's own angle before the pin position is added, so the pad turns
  // about its pin.
  if (d % 360 != 0) IMath::Rotate(&offset, static_cast<double>(d));
  POINT pos = PlacedOnBoard({SatAdd(x, offset.x), SatAdd(y, offset.y)}, origin, nOrientation, bMirrored);
  // The pad's angle adds to the owner's: 180 + 270 = 450 becomes 90.
  const int nAngle = Angle360(static_cast<int64_t>(nOrientation) + d);
  // With a = 20, b = 30 and c = 50 the oblong kind goes out as an 80 by 20 rectangle, while the
  // finger adds a to its length and becomes a 100 by 20 oblong.
  if (figure.nKind == CADIF_FIG_OBLONG) return m_pSink->AddPadRect(&pos, SatAdd(b, c), a, nAngle, nLayer, nNet);
  return m_pSink->AddPadOblong(&pos, SatAdd(SatAdd(a, b), c), a, nAngle, nLayer, nNet);
}

void CCadifReader::AddCustomPrimitive(const CCadifFigure& figure, int nExposure) {
  if (figure.nKind == CADIF_FIG_POLYGON) {
    // The sink takes a pointer to changeable points while the figure is const, hence the copy.
    std::vector<POINT> points = figure.points;
    if (!points.empty()) m_pSink->AddCustomPolygon(points.data(), static_cast<int>(points.size()), nExposure);
    return;
  }
  // Oblong, finger and empty figures send nothing inside a custom pad, and PrimitiveItems counts 0
  // for them.
  if ((figure.nKind != CADIF_FIG_CIRCLE && figure.nKind != CADIF_FIG_RECT) || figure.points.size() < 2) return;
  const CCadifBox box = CadifBoxOf(figure.points);
  POINT centre = {Midpoint(box.l, box.r), Midpoint(box.t, box.b)};
  if (figure.nKind == CADIF_FIG_CIRCLE)
    m_pSink->AddCustomCircle(&centre, SatSub(box.r, box.l), nExposure);
  else
    m_pSink->AddCustomRect(&centre, SatSub(box.r, box.l), SatSub(box.b, box.t), 0.0F, nExposure);
}
