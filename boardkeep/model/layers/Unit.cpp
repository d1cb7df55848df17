// CUnit: unit transforms, applied operations, property rows and the unit records.
#include "model/layers/Unit.h"

#include <base/Archive.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ISurface.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>

#include <cstdlib>
#include <common/Saturate.h>

#include "res/BoardkeepStrings.h"
#include "model/PropRow.h"
#include "model/features/GraphicEdit.h"

// Maps points, rectangles and angles from board coordinates into one placed copy: turn first, then
// mirror, then add the offset, with the inverse running backwards. Apply folds a list of turns and
// mirrors into that same state and moves the outline along with it, so the outline lies in placed
// coordinates. The property rows show the placement read-only and let the start nail and region
// flag be edited. The records keep the state and the outline together, the outline under a version
// of its own.
CUnit::CUnit() : m_pOutline(GetICreateGraphicObj()->CreateSurface()) {}

CUnit::~CUnit() {
  if (m_pOutline != nullptr) m_pOutline->Release();
}

// The row counts 4 and 2 must match the cases in GetPropRow.
void CUnit::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == 0) FillPropGroup(pGroup, IDS_NORMAL, 4);
  if (nGroup == 1) FillPropGroup(pGroup, IDS_ADVANCED, 2);
}

void CUnit::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == 0) {
    CString sMirror;
    switch (nRow) {
      case 0: FillIntRow(pRow, IDS_ANGLE, "Angle", PROP_FLAG_READONLY, m_nAngle); break;
      case 1:
        if (m_bMirrorX) sMirror += "[X]";
        if (m_bMirrorY) sMirror += "[Y]";
        FillTextRow(pRow, IDS_MIRROR, "Mirror", PROP_FLAG_READONLY, sMirror);
        break;
      case 2: FillIntRow(pRow, IDS_OFFSET_CX, "Offset cx", PROP_FLAG_READONLY | PROP_FLAG_X, m_ptOffset.x); break;
      case 3: FillIntRow(pRow, IDS_OFFSET_CY, "Offset cy", PROP_FLAG_READONLY | PROP_FLAG_Y, m_ptOffset.y); break;
      default: break;
    }
    pRow->sKey = pRow->sCaption;
    return;
  }
  if (nGroup != 1) return;
  if (nRow == 0) FillIntRow(pRow, IDS_START_NAIL, "Start nail", 0, m_nStartNail);
  if (nRow == 1) {
    FillPropRow(pRow, IDS_SHOW_REGION, "Show region", PROP_KIND_BOOL, 0);
    pRow->bValue = m_nShowRegion;
  }
  pRow->sKey = pRow->sCaption;
}

// Group 0 is refused because its rows are read-only; in group 1 the value's kind has to fit the
// row as well, or nothing changes.
BOOL CUnit::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  if (nGroup != 1) return FALSE;
  if (nRow == 0 && value.nKind == PROP_KIND_INT) {
    m_nStartNail = value.nValue;
    return TRUE;
  }
  if (nRow == 1 && value.nKind == PROP_KIND_BOOL) {
    m_nShowRegion = value.bValue ? 1 : 0;
    return TRUE;
  }
  return FALSE;
}

CString* CUnit::GetTypeName(CString* pName) {
  *pName = "Unit";
  return pName;
}

RECT* CUnit::GetRect(RECT* pRect, ILayer*) {
  if (m_pOutline == nullptr) {
    *pRect = {0, 0, 0, 0};
    return pRect;
  }
  return m_pOutline->GetRectByDCode(pRect, nullptr);
}

void CUnit::CopyFrom(IFeature* pSource) {
  auto* pUnit = dynamic_cast<CUnit*>(pSource);
  if (pUnit == nullptr || pUnit == this) return;
  m_ptOffset = pUnit->m_ptOffset;
  m_nAngle = pUnit->m_nAngle;
  m_bMirrorX = pUnit->m_bMirrorX;
  m_bMirrorY = pUnit->m_bMirrorY;
  m_nId = pUnit->m_nId;
  if (m_pOutline != nullptr && pUnit->m_pOutline != nullptr) m_pOutline->CopyFrom(pUnit->m_pOutline);
}

IFeature* CUnit::Clone() {
  IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
  if (pUnit != nullptr) pUnit->CopyFrom(this);
  return pUnit;
}

// Resets the placement to identity. pOutline is copied from, not kept, so the caller still owns
// it.
void CUnit::InitUnit(ISurface* pOutline, int nId) {
  m_ptOffset = {0, 0};
  m_nAngle = 0;
  m_bMirrorX = FALSE;
  m_bMirrorY = FALSE;
  m_nId = nId;
  if (m_pOutline != nullptr && pOutline != nullptr) m_pOutline->CopyFrom(pOutline);
}

// Operation 0 turns by 90 degrees, 1 mirrors x and 2 mirrors y, applied in order about center;
// other codes do nothing. The move is added last, outside the operations.
void CUnit::Apply(const POINT& move, const int* pOps, int nCount, const POINT& center) {
  if (nCount <= 0 || pOps == nullptr) {
    m_ptOffset.x += move.x;
    m_ptOffset.y += move.y;
    // The outline lies where the step lies, as it does after a placement with turns.
    if ((move.x != 0 || move.y != 0) && m_pOutline != nullptr) CGraphicEdit().MoveSurface(m_pOutline, &move);
    return;
  }
  // A reference segment carries the unit's turn and mirrors through the operations.
  CGraphicEdit edit;
  // The two lengths differ and neither is 0, so each of the eight turn and mirror combinations
  // leaves its own mark on the segment: the lengths tell the turn, the signs tell the mirrors.
  POINT second = {6, 3};
  // Turn before mirrors, the order TurnAndMirror uses; the other order would give a different
  // placement at 90 degrees.
  IMath::RotateInt(&second, m_nAngle);
  if (m_bMirrorX) second.x = -second.x;
  if (m_bMirrorY) second.y = -second.y;
  const POINT first = {SatSub(m_ptOffset.x, center.x), SatSub(m_ptOffset.y, center.y)};
  POINT ends[2] = {first, {SatAdd(first.x, second.x), SatAdd(first.y, second.y)}};
  for (int i = 0; i < nCount; ++i) {
    for (POINT& pt : ends) {
      if (pOps[i] == 0) IMath::Rotate90(&pt);
      if (pOps[i] == 1) pt.x = SatNeg(pt.x);
      if (pOps[i] == 2) pt.y = SatNeg(pt.y);
    }
    if (m_pOutline == nullptr) continue;
    if (pOps[i] == 0) edit.RotateSurface(m_pOutline, 90.0f, &center);
    if (pOps[i] == 1) edit.MirrorSurface(m_pOutline, true, false, &center);
    if (pOps[i] == 2) edit.MirrorSurface(m_pOutline, false, true, &center);
  }
  // Operations 0 then 1 on an unturned unit take (6, 3) to (-3, 6) and then to (3, 6), which reads
  // back as 90 degrees with mirror x.
  const POINT d = {SatSub(ends[1].x, ends[0].x), SatSub(ends[1].y, ends[0].y)};
  if (d.x == 6 && d.y == 3) {
    m_nAngle = 0;
    m_bMirrorX = FALSE;
    m_bMirrorY = FALSE;
  } else if (std::abs(d.x) == 6) {
    m_nAngle = 0;
    m_bMirrorX = d.x < 0;
    m_bMirrorY = d.y < 0;
  } else {
    m_nAngle = 90;
    m_bMirrorX = d.x > 0;
    m_bMirrorY = d.y < 0;
  }
  // The first end is the unit's origin relative to center. Offset (100, 0) turned once about (40,
  // 0) goes through (60, 0) and (0, 60) to (40, 60), before the move.
  m_ptOffset = {SatAdd(SatAdd(ends[0].x, center.x), move.x), SatAdd(SatAdd(ends[0].y, center.y), move.y)};
  if ((move.x != 0 || move.y != 0) && m_pOutline != nullptr) edit.MoveSurface(m_pOutline, &move);
}

void CUnit::TurnAndMirror(POINT* pPt) {
  if (m_nAngle == 90) IMath::Rotate90(pPt);
  if (m_nAngle == 180) IMath::Rotate180(pPt);
  if (m_nAngle == 270) IMath::Rotate270(pPt);
  if (m_bMirrorX) pPt->x = SatNeg(pPt->x);
  if (m_bMirrorY) pPt->y = SatNeg(pPt->y);
}

void CUnit::TransformPoint(POINT* pPt) {
  TurnAndMirror(pPt);
  pPt->x = SatAdd(pPt->x, m_ptOffset.x);
  pPt->y = SatAdd(pPt->y, m_ptOffset.y);
}

// Undoes the mirrors before the turn because they were applied after it. With angle 90 and offset
// (10, 0), (1, 0) maps to (10, 1); on the way back it goes through (0, 1) to (1, 0).
void CUnit::InverseTransformPoint(POINT* pPt) {
  pPt->x = SatSub(pPt->x, m_ptOffset.x);
  pPt->y = SatSub(pPt->y, m_ptOffset.y);
  if (m_bMirrorX) pPt->x = SatNeg(pPt->x);
  if (m_bMirrorY) pPt->y = SatNeg(pPt->y);
  if (m_nAngle == 90) IMath::Rotate270(pPt);
  if (m_nAngle == 180) IMath::Rotate180(pPt);
  if (m_nAngle == 270) IMath::Rotate90(pPt);
}

void CUnit::TransformRect(RECT* pRect) {
  if (m_nAngle != 0 || m_bMirrorX || m_bMirrorY) {
    // Two opposite corners are enough since the turns are quarter turns; they may swap sides, so
    // the minimum and maximum put the rectangle back in order.
    POINT a = {pRect->left, pRect->top};
    POINT b = {pRect->right, pRect->bottom};
    TurnAndMirror(&a);
    TurnAndMirror(&b);
    *pRect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  ::OffsetRect(pRect, m_ptOffset.x, m_ptOffset.y);
}

// A mirror reverses the sweep, and a negative sweep is then restated from its other end. With
// angle 90 and mirror x, start 30 and sweep 45 become 120, then 60 with -45, and finally 15 with
// 45.
void CUnit::TransformAngle(float* pStart, float* pSweep) {
  float fStart = *pStart + static_cast<float>(m_nAngle);
  float fSweep = *pSweep;
  if (fStart >= 360.0f) fStart -= 360.0f;
  if (m_bMirrorX) {
    fStart = 180.0f - fStart;
    if (fStart < 0.0f) fStart += 360.0f;
    fSweep = -fSweep;
  }
  if (m_bMirrorY) {
    fStart = 360.0f - fStart;
    if (fStart >= 360.0f) fStart -= 360.0f;
    fSweep = -fSweep;
  }
  if (fSweep < 0.0f) {
    fStart += fSweep;
    if (fStart < 0.0f) fStart += 360.0f;
    fSweep = -fSweep;
  }
  *pStart = fStart;
  *pSweep = fSweep;
}

POINT* CUnit::GetOffset(POINT* pPt) {
  *pPt = m_ptOffset;
  return pPt;
}

BOOL CUnit::SerializeOutline(CArchive& ar, int* pVersion) {
  if (m_pOutline == nullptr) return FALSE;
  if (ar.IsStoring()) {
    ar << m_pOutline->GetVersion();
    return m_pOutline->Serialize(ar, -1);
  }
  ar >> *pVersion;
  // A version newer than this surface writes is refused before its data is read.
  if (*pVersion < 0 || *pVersion > m_pOutline->GetVersion()) return FALSE;
  return m_pOutline->Serialize(ar, *pVersion);
}

BOOL CUnit::Serialize(CArchive& ar) {
  UINT nVersion = kVersion;
  if (!ICorekit::Serialize_Version(ar, kVersion, nVersion)) return FALSE;
  if (!ICorekit::Serialize_Version(ar, kVersion, nVersion)) return FALSE;
  int nOutlineVersion = 0;
  if (ar.IsStoring()) {
    ar << m_nId << m_ptOffset.x << m_ptOffset.y << m_nAngle << m_bMirrorX << m_bMirrorY;
    if (!SerializeOutline(ar, &nOutlineVersion)) return FALSE;
    ar << m_nStartNail << m_nShowRegion;
    return TRUE;
  }
  ar >> m_nId >> m_ptOffset.x >> m_ptOffset.y >> m_nAngle >> m_bMirrorX >> m_bMirrorY;
  if (!SerializeOutline(ar, &nOutlineVersion)) return FALSE;
  ar >> m_nStartNail >> m_nShowRegion;
  return TRUE;
}

// Loads but never stores. The two integers in the mirror places are ignored; the mirrors come
// after the outline, and just when its version is 2 or higher and the count is above 0. Otherwise
// both are FALSE.
BOOL CUnit::SerializeOld(CArchive& ar) {
  if (ar.IsStoring()) return FALSE;
  int nIgnored = 0;
  ar >> m_nId >> m_ptOffset.x >> m_ptOffset.y >> m_nAngle >> nIgnored >> nIgnored;
  int nOutlineVersion = 0;
  if (!SerializeOutline(ar, &nOutlineVersion)) return FALSE;
  m_bMirrorX = FALSE;
  m_bMirrorY = FALSE;
  if (nOutlineVersion <= 1) return TRUE;
  int nCount = 0;
  ar >> nCount;
  if (nCount > 0) ar >> m_bMirrorX >> m_bMirrorY >> nIgnored >> nIgnored;
  return TRUE;
}
