// The DPF drawing statements: transforms, records drawn as pads, lines, arcs and contour
// outlines, and groups with their own definitions and transform.
#include "DpfImport.h"

#include "Geometry.h"

#include <common/Saturate.h>
#include <datainput/IImageInput.h>

// Turns the records read from a DPF file into pads, lines, arcs and filled outlines on the image.
// DrawRecord maps a record's points through the transform, adds the offset, and then either draws
// the record or, in contour mode, collects its points in the state until EmitOutline hands them
// over. A group record goes to DrawGroup, which replays the stored entries through DrawRecord with
// a composed transform and a drawing state of its own.
POINT DpfTransform::Apply(POINT pt) const {
  // Mirror, then scale, then rotate: with an X mirror and a scale of 2, (100, 0) becomes (-200, 0)
  // before it is turned.
  if (bMirrorX) pt.x = SatNeg(pt.x);
  if (bMirrorY) pt.y = SatNeg(pt.y);
  if (fScale != 1.0) {
    pt.x = TruncTo<LONG>(pt.x * fScale);
    pt.y = TruncTo<LONG>(pt.y * fScale);
  }
  if (fRotation != 0.0) RotatePointDeg(pt, fRotation);
  return pt;
}

// Two mirrors in the same axis cancel, scales multiply (2.0 within 0.5 gives 1.0) and angles add.
DpfTransform DpfTransform::Compose(bool bMirrorX2, bool bMirrorY2, double fScale2, double fRotation2) const {
  DpfTransform composed;
  composed.bMirrorX = bMirrorX != bMirrorX2;
  composed.bMirrorY = bMirrorY != bMirrorY2;
  composed.fScale = fScale * fScale2;
  composed.fRotation = fRotation + fRotation2;
  return composed;
}

void CDpfImport::DrawRecord(const DpfRecord& record, DpfDrawState& state, POINT offset, const DpfTransform& transform,
                            int nDepth) {
  const POINT p = Add(transform.Apply(record.pt), offset);
  const POINT previous = Add(transform.Apply(state.previous), offset);
  const int nDark = state.bReverse ? 0 : 1;
  if (state.bContour) {
    if (record.nKind == DpfRecord::kMove) {
      EmitOutline(state);
    } else {
      // An outline starts at the point before its first drawn record, which after a move is the
      // move's target.
      if (state.outline.empty()) state.outline.push_back(previous);
      if (record.nKind == DpfRecord::kArc) {
        const POINT centre = Add(transform.Apply(record.centre), offset);
        // A reversing transform swaps the sense of an arc: one read as clockwise then runs
        // counter-clockwise.
        const bool bCounterClockwise = record.bClockwise == transform.Reverses();
        if (TakeBudget(ArcPointCount(previous, p, centre, bCounterClockwise)))
          ArcToPoints(previous, p, centre, bCounterClockwise, state.outline);
      } else if (TakeBudget(1)) {
        state.outline.push_back(p);
      }
    }
    // Kept as read, without transform or offset, because the next call applies both to it again.
    state.previous = record.pt;
    return;
  }
  m_bDrawingSeen = true;
  POINT from = previous, to = p;
  switch (record.nKind) {
    case DpfRecord::kDraw:
      if (TakeBudget(1)) m_pImage->AddLine(&from, &to, state.nDCode, nDark);
      break;
    case DpfRecord::kArc: {
      POINT centre = Add(transform.Apply(record.centre), offset);
      const int nClockwise = record.bClockwise != transform.Reverses() ? 1 : 0;
      if (TakeBudget(1)) m_pImage->AddArc(&centre, &from, &to, state.nDCode, nClockwise, nDark);
      break;
    }
    case DpfRecord::kFlash:
      if (TakeBudget(1)) m_pImage->AddPad(&to, state.nDCode, nDark);
      break;
    case DpfRecord::kGroup: {
      const DpfAttributes& a = record.pGroup->attributes;
      // The group's origin is placed by the outer transform alone; its own attributes act only on
      // its content.
      DrawGroup(*record.pGroup, state, p, transform.Compose(a.bMirrorX, a.bMirrorY, a.fScale, a.fRotation), nDepth + 1);
      break;
    }
    default: break;
  }
  state.previous = record.pt;
}

void CDpfImport::EmitOutline(DpfDrawState& state) {
  if (state.outline.size() > 2) {
    const int nCount = static_cast<int>(state.outline.size());
    // The first outline is the surface and later ones are voids in it, until nSurfaces is set back
    // to 0.
    if (++state.nSurfaces == 1)
      m_pImage->AddSurface(state.outline.data(), nCount, 0, state.bReverse ? 0 : 1);
    else
      m_pImage->AddSurfaceVoid(state.outline.data(), nCount, 0);
  }
  state.outline.clear();
}

void CDpfImport::DrawGroup(const DpfGroup& group, const DpfDrawState& outer, POINT offset,
                           const DpfTransform& transform, int nDepth) {
  if (nDepth > kMostNesting || m_budget.IsSpent()) return;
  DpfDrawState local;
  local.nDCode = outer.nDCode;
  DpfTables tables;
  bool bLocalReverse = false;
  for (const DpfEntry& entry : group.content) {
    if (m_budget.IsSpent()) return;
    // Polarity inside a group is relative to the outer one: reversed content in a reversed group
    // is drawn dark again.
    local.bReverse = outer.bReverse != bLocalReverse;
    if (!entry.pDefinition) {
      DrawRecord(entry.record, local, offset, transform, nDepth);
      continue;
    }
    // The open outline must go out before the definition changes polarity or contour mode.
    EmitOutline(local);
    DpfDrawState defined = local;
    if (Define(*entry.pDefinition, tables, transform, defined)) {
      local.nDCode = defined.nDCode;
      bLocalReverse = defined.bReverse;
      local.bContour = defined.bContour;
    }
    // The next outline after a definition is a new surface, not a void in the last one.
    local.nSurfaces = 0;
  }
  local.bReverse = outer.bReverse != bLocalReverse;
  EmitOutline(local);
}
