// CGenCadReader: pads and pad stacks on the board. A pad of one circle or rectangle becomes a plain
// pad; any other becomes a custom shape (runs of joined lines and arcs as polygons) placed by its
// D-code. Pad stacks spread their entries over the outer, inner, mask and paste layers, swapped on
// the bottom side, with drill holes and mask openings.
#include "gencad/GenCadReader.h"

#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

namespace {

// Used for custom pad lines and arcs that could not be joined into a polygon; joined ones become
// the polygon's outline and carry no width.
constexpr LONG kCustomLineWidth = 100;
constexpr LONG kFallbackPadSize = 500;

// Exact match with no tolerance: strokes whose ends differ by a single unit do not join.
BOOL SamePoint(POINT a, POINT b) {
  return a.x == b.x && a.y == b.y;
}

/// Appends pt unless it repeats the last point.
void AddDistinct(CPointArray& points, POINT pt) {
  // An empty list gives -1, and the test for that comes first so that points[-1] is not read.
  const INT_PTR nLast = points.GetSize() - 1;
  if (nLast < 0 || !SamePoint(points[nLast], pt)) points.Add(pt);
}

BOOL IsStroke(const GENCAD_PAD_PRIMITIVE& primitive) {
  return primitive.nKind == GENCAD_PRIM_LINE || primitive.nKind == GENCAD_PRIM_ARC;
}

}  // namespace

// Mirrors an angle across the vertical axis. 30 becomes 150, while 200 gives -20 and then 340. A
// single added turn is enough as long as the input is not above 540.
void CGenCadReader::FlipAngle(int& nAngle) {
  nAngle = 180 - nAngle;
  if (nAngle < 0) nAngle += 360;
}

// Returns null for a pad without primitives, so callers have to test the result. The simple path
// works out position and angle here; the custom path leaves the shape as defined and hands
// rotation and flip to the sink.
IPad* CGenCadReader::EmitPad(const GENCAD_PAD* pPad, POINT pos, int nRotation, BOOL bFlip, int nLayer, int nNet) {
  const std::vector<GENCAD_PAD_PRIMITIVE>& primitives = pPad->primitives;
  if (primitives.empty()) return nullptr;
  const GENCAD_PAD_PRIMITIVE& first = primitives.front();
  if (primitives.size() == 1 && (first.nKind == GENCAD_PRIM_CIRCLE || first.nKind == GENCAD_PRIM_RECT)) {
    POINT offset = first.centre;
    int nAngle = nRotation;
    // The offset is rotated before it is mirrored, and the order matters at angles such as 90.
    // With offset (100, 0), rotation 180 and a flip, it goes to (-100, 0) and back to (100, 0),
    // while the angle becomes 0.
    if (nRotation != 0) IMath::Rotate(&offset, static_cast<double>(nRotation));
    if (bFlip) {
      offset.x = SatNeg(offset.x);
      FlipAngle(nAngle);
    }
    // Saturating addition pins a pad near the coordinate limit to that limit rather than letting
    // it wrap round to the other side of the board.
    POINT at{SatAdd(pos.x, offset.x), SatAdd(pos.y, offset.y)};
    if (first.nKind == GENCAD_PRIM_CIRCLE) return m_pSink->AddPadCircle(&at, first.nWidth, nLayer, nNet);
    return m_pSink->AddPadRect(&at, first.nWidth, first.nHeight, nAngle, nLayer, nNet);
  }
  // The pieces must be added between BeginCustomPad and EndCustomPad, because the D-code used to
  // place the pad comes from the closing call. The shape is defined afresh on each placement.
  m_pSink->BeginCustomPad(nLayer);
  WalkCustomPad(primitives, [this](const GENCAD_PAD_PRIMITIVE* pPrimitive, CPointArray* pPolygon) {
    if (pPolygon != nullptr) {
      // WalkCustomPad reuses this point array for the next run, so its contents hold only during
      // the visit.
      m_pSink->AddCustomPolygon(pPolygon->GetData(), static_cast<int>(pPolygon->GetSize()), 1);
      return;
    }
    // The sink is given addresses inside this copy, which keeps the pad definition itself out of
    // its reach. A kind other than circle, rectangle or line is added as an arc.
    GENCAD_PAD_PRIMITIVE primitive = *pPrimitive;
    if (primitive.nKind == GENCAD_PRIM_CIRCLE)
      m_pSink->AddCustomCircle(&primitive.centre, primitive.nWidth, 1);
    else if (primitive.nKind == GENCAD_PRIM_RECT)
      m_pSink->AddCustomRect(&primitive.centre, primitive.nWidth, primitive.nHeight, 0.0F, 1);
    else if (primitive.nKind == GENCAD_PRIM_LINE)
      m_pSink->AddCustomLine(&primitive.start, &primitive.end, kCustomLineWidth, 1);
    else
      m_pSink->AddCustomArc3(&primitive.centre, &primitive.start, &primitive.end, 0, kCustomLineWidth, 1);
  });
  const int nDCode = m_pSink->EndCustomPad();
  return m_pSink->AddPadDCode(&pos, static_cast<float>(nRotation), bFlip, nDCode, nLayer, nNet);
}

// Visits the pieces in order, passing exactly one non-null argument: a polygon for a joined run,
// or else a single primitive. With four lines closing a square at 0 to 3 and a circle at 4,
// ChainPolygon moves i to 3, the square is visited, and the loop goes on to the circle.
void CGenCadReader::WalkCustomPad(const std::vector<GENCAD_PAD_PRIMITIVE>& primitives, const CustomPieceFn& visit) {
  CPointArray polygon;
  for (int i = 0; i < static_cast<int>(primitives.size()); ++i) {
    const GENCAD_PAD_PRIMITIVE& primitive = primitives[static_cast<size_t>(i)];
    // When no polygon comes out, i is unchanged. This stroke is then visited alone and the next
    // one gets its own try at starting a run.
    if (IsStroke(primitive) && ChainPolygon(i, primitives, polygon))
      visit(nullptr, &polygon);
    else
      visit(&primitive, nullptr);
  }
}

// Tries to join the strokes from nIndex onward into one outline. On TRUE, nIndex is the last
// stroke used; on FALSE it is unchanged and points may hold leftovers that must not be used.
BOOL CGenCadReader::ChainPolygon(int& nIndex, const std::vector<GENCAD_PAD_PRIMITIVE>& primitives,
                                 CPointArray& points) {
  points.RemoveAll();
  const int nCount = static_cast<int>(primitives.size());
  int i = nIndex;
  // The run goes on to the first circle or rectangle, or to the end of the list. One stroke in it
  // that does not touch the last point makes the whole attempt fail.
  for (; i < nCount && IsStroke(primitives[static_cast<size_t>(i)]); ++i) {
    const GENCAD_PAD_PRIMITIVE& primitive = primitives[static_cast<size_t>(i)];
    const BOOL bEmpty = points.GetSize() == 0;
    // The (0, 0) is a filler for an empty list; the branches below test bEmpty before they compare
    // with last.
    const POINT last = bEmpty ? POINT{0, 0} : points[points.GetSize() - 1];
    if (primitive.nKind == GENCAD_PRIM_LINE) {
      if (bEmpty) {
        AddDistinct(points, primitive.start);
        AddDistinct(points, primitive.end);
      } else if (SamePoint(primitive.start, last)) {
        AddDistinct(points, primitive.end);
      } else if (SamePoint(primitive.end, last)) {
        // A line written in the opposite direction joins by its end, so its start is the new
        // point.
        AddDistinct(points, primitive.start);
      } else {
        return FALSE;
      }
      continue;
    }
    BOOL bForward = TRUE;
    if (!bEmpty) {
      // Once points exist, the arc has to touch the last one. It runs forward if its start does,
      // and backward if only its end does.
      if (!SamePoint(primitive.start, last) && !SamePoint(primitive.end, last)) return FALSE;
      bForward = SamePoint(primitive.start, last);
    } else if (i + 1 < nCount) {
      // A lone first arc runs backward when the next stroke continues from its start.
      const GENCAD_PAD_PRIMITIVE& next = primitives[static_cast<size_t>(i + 1)];
      // For an arc from (0, 0) to (10, 0) followed by a line from (10, 0) to (0, 0), the line ends
      // at the arc's start, so the arc runs backward. The points then go from (10, 0) to (0, 0),
      // and the line joins by its end and closes the outline at (10, 0).
      bForward = !(IsStroke(next) && (SamePoint(next.start, primitive.start) || SamePoint(next.end, primitive.start)));
    }
    if (bEmpty) points.Add(bForward ? primitive.start : primitive.end);
    CPointArray arc;
    if (bForward)
      ArcToPoints(primitive.centre, primitive.start, primitive.end, FALSE, arc);
    else
      ArcToPoints(primitive.centre, primitive.end, primitive.start, TRUE, arc);
    // Index 0 is skipped because the arc's starting end is already the last point in the list. The
    // first added point is also checked for a repeat; the later ones are added as they come.
    for (INT_PTR k = 1; k < arc.GetSize(); ++k) {
      if (k == 1)
        AddDistinct(points, arc[k]);
      else
        points.Add(arc[k]);
    }
  }
  if (points.GetSize() < 3) return FALSE;
  // A closed run repeats its first point, which is dropped: a square gives five points and keeps
  // four. A line drawn out and back gives three, keeps two and is refused. Runs that do not return
  // to their start are accepted too.
  if (SamePoint(points[0], points[points.GetSize() - 1])) {
    points.RemoveAt(points.GetSize() - 1);
    if (points.GetSize() <= 2) return FALSE;
  }
  // i stands one past the run, and the loop in WalkCustomPad adds one, so step back to the last
  // stroke used.
  nIndex = i - 1;
  return TRUE;
}

// Returns 1 for a stack with outer entries on the top only, 2 for the bottom only, and 0 for both
// or neither. "ALL" entries are not counted, so a stack made of them alone gives 0.
int CGenCadReader::GetPadStackSide(const GENCAD_PADSTACK* pStack) const {
  BOOL bTop = FALSE;
  BOOL bBottom = FALSE;
  for (const GENCAD_PADSTACK_ENTRY& entry : pStack->entries) {
    bTop = bTop || entry.sLayer == "TOP";
    bBottom = bBottom || entry.sLayer == "BOTTOM";
  }
  if (bTop == bBottom) return 0;
  return bTop ? 1 : 2;
}

// Places the entries first, then the fallback pad, the drill hole and the mask links, since the
// later steps depend on which outer pads came out. nTestSide is 0 for no test, 1 for top and 2 for
// bottom. Outer pads are filed under the side they land on, after any flip.
CGenCadReader::PadResult CGenCadReader::EmitPadStack(const GENCAD_PADSTACK* pStack, POINT pos, int nRotation,
                                                     BOOL bFlip, int nNet, BOOL bConnected, int nTestSide) {
  PadResult result;
  StackPads stack;
  for (const GENCAD_PADSTACK_ENTRY& entry : pStack->entries) {
    const GENCAD_PAD* pPad = FindPad(entry.sPad);
    if (pPad == nullptr) {
      // Upper case is the form FindPad looks up, so spellings that differ in case are reported as
      // one missing pad. The second report carries the position and is made for each entry
      // skipped.
      CString sPad = entry.sPad;
      sPad.MakeUpper();
      ReportOnce(sPad, CAD_ERR_PAD_REF, m_reportedPads);
      ReportError(entry.sLayer, CAD_ERR_PAD_IGNORED, &pos);
      continue;
    }
    EmitStackEntry(entry.sLayer, pPad, pStack->nDrill, pos, nRotation, bFlip, nNet, result, stack);
  }
  if ((bConnected || nTestSide != 0) && result.pTop == nullptr && result.pBottom == nullptr) {
    // A pin or probed via without an outer pad still gets one, so that it can be probed.
    const BOOL bBottom = bConnected ? bFlip : nTestSide == 2;
    const int nLayer = bBottom ? m_nBottom : m_nTop;
    // The pad serves as its own mask feature, on its own copper layer. It is not recorded as a
    // definition in stack, so EmitStackMask makes no copy of it.
    result.pMain = m_pSink->AddPadCircle(&pos, kFallbackPadSize, nLayer, nNet);
    result.nLayer = nLayer;
    (bBottom ? result.pBottom : result.pTop) = result.pMain;
    m_pSink->SetPadMaskFeature(nLayer, result.pMain, nLayer, result.pMain);
    ReportError(bBottom ? "BOTTOM" : "TOP", CAD_ERR_FOOT_PAD_UNDEFINED, &pos);
  }
  // The board gets one hole per stack, here; the holes set on the outer pads come from
  // EmitOuterEntry.
  if (pStack->nDrill != 0) m_pSink->AddDrlHole(&pos, pStack->nDrill, 0, nNet);
  // Copies are made when the stack has no mask pad on either side. A stack with just a top mask
  // pad therefore leaves its bottom pad without a mask feature.
  const BOOL bCopies = (bConnected || nTestSide != 0) && stack.pTopMask == nullptr && stack.pBottomMask == nullptr;
  EmitStackMask(result.pTop, stack.pTopDef, stack.pTopMask, bCopies, m_nTop, m_nMaskTop, pos, nRotation, bFlip);
  EmitStackMask(result.pBottom, stack.pBottomDef, stack.pBottomMask, bCopies, m_nBottom, m_nMaskBottom, pos, nRotation,
                bFlip);
  // A pad from a "TOP" or "ALL" entry is preferred as the main pad. A stack with bottom entries
  // alone gets its first bottom pad instead, together with the layer it landed on.
  if (result.pMain == nullptr && stack.pFirstBottom != nullptr) {
    result.pMain = stack.pFirstBottom;
    result.nLayer = stack.nFirstBottomLayer;
  }
  return result;
}

// Sends one entry to its layers. "ALL" goes through the outer, inner and mask branches but not
// paste. Results collect in result and stack, which must be the same objects for all entries of a
// stack, because the first pad found is the one kept.
void CGenCadReader::EmitStackEntry(const CString& sLayer, const GENCAD_PAD* pPad, LONG nDrill, POINT pos, int nRotation,
                                   BOOL bFlip, int nNet, PadResult& result, StackPads& stack) {
  const BOOL bAll = sLayer == "ALL";
  BOOL bTaken = bAll;
  if (sLayer == "TOP" || bAll) {
    int nLayer = -1;
    // A "TOP" entry lands on the bottom copper when flipped, and nLayer comes back as the layer
    // really used.
    IPad* pPlaced = EmitOuterEntry(pPad, nDrill, pos, nRotation, bFlip, nNet, !bFlip, nLayer, result, stack);
    if (result.pMain == nullptr && pPlaced != nullptr) {
      result.pMain = pPlaced;
      result.nLayer = nLayer;
    }
    bTaken = TRUE;
  }
  if (sLayer == "BOTTOM" || bAll) {
    int nLayer = -1;
    IPad* pPlaced = EmitOuterEntry(pPad, nDrill, pos, nRotation, bFlip, nNet, bFlip, nLayer, result, stack);
    // Held apart from pMain so that a later "TOP" entry can still supply the main pad;
    // EmitPadStack falls back on this one at the end.
    if (stack.pFirstBottom == nullptr && pPlaced != nullptr) {
      stack.pFirstBottom = pPlaced;
      stack.nFirstBottomLayer = nLayer;
    }
    bTaken = TRUE;
  }
  if (sLayer == "INNER" || bAll) {
    // Inner pads are placed without being kept, so they take no part in the mask or main pad
    // choice.
    for (int nInner : m_innerLayers) EmitPad(pPad, pos, nRotation, bFlip, nInner, nNet);
    bTaken = TRUE;
  }
  if (sLayer == "SOLDERMASK_TOP" || bAll) {
    EmitMaskEntry(pPad, pos, nRotation, bFlip, nNet, !bFlip, stack);
    bTaken = TRUE;
  }
  if (sLayer == "SOLDERMASK_BOTTOM" || bAll) {
    EmitMaskEntry(pPad, pos, nRotation, bFlip, nNet, bFlip, stack);
    bTaken = TRUE;
  }
  if (sLayer == "SOLDERPASTE_TOP" || sLayer == "SOLDERPASTE_BOTTOM") {
    // The comparison works as an exclusive or: "SOLDERPASTE_TOP" with a flip is TRUE against TRUE,
    // which gives FALSE and so the bottom paste layer. It needs bFlip to be exactly TRUE or FALSE.
    const BOOL bTopPaste = (sLayer == "SOLDERPASTE_TOP") != bFlip;
    EmitPad(pPad, pos, nRotation, bFlip, bTopPaste ? m_nPasteTop : m_nPasteBottom, nNet);
    bTaken = TRUE;
  }
  if (!bTaken) EmitPad(pPad, pos, nRotation, bFlip, GetLayerId(sLayer, FALSE), nNet);
}

// Sets nLayer even when no pad results, so the caller must test the returned pad before using the
// layer.
IPad* CGenCadReader::EmitOuterEntry(const GENCAD_PAD* pPad, LONG nDrill, POINT pos, int nRotation, BOOL bFlip, int nNet,
                                    BOOL bTopLayer, int& nLayer, PadResult& result, StackPads& stack) {
  nLayer = bTopLayer ? m_nTop : m_nBottom;
  IPad* pPlaced = EmitPad(pPad, pos, nRotation, bFlip, nLayer, nNet);
  if (nDrill != 0) m_pSink->SetPadHole(nLayer, pPlaced, &pos, nDrill, TRUE);
  TakeOuterPad(pPlaced, pPad, bTopLayer, result, stack);
  return pPlaced;
}

void CGenCadReader::EmitMaskEntry(const GENCAD_PAD* pPad, POINT pos, int nRotation, BOOL bFlip, int nNet,
                                  BOOL bTopLayer, StackPads& stack) {
  IPad* pMask = EmitPad(pPad, pos, nRotation, bFlip, bTopLayer ? m_nMaskTop : m_nMaskBottom, nNet);
  // The first mask pad on each side is that side's opening.
  IPad*& pSlot = bTopLayer ? stack.pTopMask : stack.pBottomMask;
  // Later mask pads are still placed on the board, but not linked. If the first one came out null,
  // the slot stays open for the next.
  if (pSlot == nullptr) pSlot = pMask;
}

// Keeps the first pad on a side along with its definition, so that a mask copy made later has the
// shape of the pad it belongs to.
void CGenCadReader::TakeOuterPad(IPad* pPlaced, const GENCAD_PAD* pPad, BOOL bTopSlot, PadResult& result,
                                 StackPads& stack) {
  IPad*& pSlot = bTopSlot ? result.pTop : result.pBottom;
  if (pSlot != nullptr || pPlaced == nullptr) return;
  pSlot = pPlaced;
  (bTopSlot ? stack.pTopDef : stack.pBottomDef) = pPad;
}

// Links a copper pad to its mask opening. A mask pad from the stack itself is preferred;
// otherwise, if bCopies allows, the copper shape is repeated on the mask layer with -1 as its net.
void CGenCadReader::EmitStackMask(IPad* pPad, const GENCAD_PAD* pDef, IPad* pMask, BOOL bCopies, int nCopper,
                                  int nMaskLayer, POINT pos, int nRotation, BOOL bFlip) {
  if (pPad == nullptr) return;
  if (pMask == nullptr && bCopies && pDef != nullptr) pMask = EmitPad(pDef, pos, nRotation, bFlip, nMaskLayer, -1);
  if (pMask != nullptr) m_pSink->SetPadMaskFeature(nCopper, pPad, nMaskLayer, pMask);
}

// Places a plain pad on the one side that bFlip selects, with a mask copy if asked. The inner
// layers and the drill are left out.
CGenCadReader::PadResult CGenCadReader::EmitPadOnSide(const GENCAD_PAD* pPad, POINT pos, int nRotation, BOOL bFlip,
                                                      int nNet, BOOL bWithMask) {
  PadResult result;
  result.nLayer = bFlip ? m_nBottom : m_nTop;
  result.pMain = EmitPad(pPad, pos, nRotation, bFlip, result.nLayer, nNet);
  (bFlip ? result.pBottom : result.pTop) = result.pMain;
  if (result.pMain != nullptr && bWithMask) {
    const int nMaskLayer = bFlip ? m_nMaskBottom : m_nMaskTop;
    IPad* pMask = EmitPad(pPad, pos, nRotation, bFlip, nMaskLayer, -1);
    if (pMask != nullptr) m_pSink->SetPadMaskFeature(result.nLayer, result.pMain, nMaskLayer, pMask);
  }
  return result;
}

CGenCadReader::PadResult CGenCadReader::EmitPadOnLayers(const GENCAD_PAD* pPad, POINT pos, int nRotation, BOOL bFlip,
                                                        int nNet, const CString& sLayer, LONG nDrill, BOOL bWithMask) {
  PadResult result;
  const BOOL bAll = sLayer == "ALL";
  // The drill counts for "ALL" alone; a pad on one side gets no hole whatever nDrill says.
  const LONG nHole = bAll ? nDrill : 0;
  // An explicit "TOP" or "BOTTOM" overrides the flip. With any other text, such as "" or "ALL",
  // bFlip picks the side.
  const BOOL bBottom = sLayer != "TOP" && (sLayer == "BOTTOM" || bFlip);
  result.nLayer = bBottom ? m_nBottom : m_nTop;
  result.pMain = EmitPadWithMask(pPad, pos, nRotation, bFlip, nNet, result.nLayer, nHole, bWithMask);
  (bBottom ? result.pBottom : result.pTop) = result.pMain;
  if (bAll) {
    // For "ALL" the first pad went to the side bFlip picked, so this is the opposite one. Its pad
    // fills the other slot and pMain stays the pad on the picked side.
    const int nOther = bFlip ? m_nTop : m_nBottom;
    IPad* pOther = EmitPadWithMask(pPad, pos, nRotation, bFlip, nNet, nOther, nHole, bWithMask);
    (nOther == m_nBottom ? result.pBottom : result.pTop) = pOther;
    for (int nInner : m_innerLayers) EmitPad(pPad, pos, nRotation, bFlip, nInner, nNet);
  }
  if (nHole != 0) m_pSink->AddDrlHole(&pos, nHole, 0, nNet);
  return result;
}

// Returns the copper pad, with or without a mask. Unlike the copies in EmitStackMask, this mask
// pad carries the copper pad's net.
IPad* CGenCadReader::EmitPadWithMask(const GENCAD_PAD* pPad, POINT pos, int nRotation, BOOL bFlip, int nNet, int nLayer,
                                     LONG nDrill, BOOL bWithMask) {
  IPad* pPlaced = EmitPad(pPad, pos, nRotation, bFlip, nLayer, nNet);
  if (nDrill != 0) m_pSink->SetPadHole(nLayer, pPlaced, &pos, nDrill, TRUE);
  if (!bWithMask) return pPlaced;
  // Any layer but the bottom is paired with the top mask, so nLayer has to be an outer layer, as
  // it is in the calls from EmitPadOnLayers.
  const int nMaskLayer = nLayer == m_nBottom ? m_nMaskBottom : m_nMaskTop;
  IPad* pMask = EmitPad(pPad, pos, nRotation, bFlip, nMaskLayer, nNet);
  if (pPlaced != nullptr && pMask != nullptr) m_pSink->SetPadMaskFeature(nLayer, pPlaced, nMaskLayer, pMask);
  return pPlaced;
}
