// CProbe: the probe's extent, target, marks, property rows and element record.
#include "model/ict/Probe.h"
#include "model/SaturatedRect.h"

#include <base/Archive.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbeDB.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cstring>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureReference.h"
#include "model/ModuleObjects.h"
#include "model/PropRow.h"

namespace {

// Models a probe that either follows an attached pad or stands at a position of its own with a
// kind and a type index. Init and AttachTo both start from Clear, which drops the target,
// component name, hole marks and tag, and then set the remaining state. Extents and display names
// are looked up in the probe database at each call, so a missing database or type leads to
// fallbacks. Serialize writes the newest layout and reads older ones field by field according to
// the element version.
constexpr int kNoTypeHalf = 5000;
// Smallest stored mark list entry; the count is checked against what remains.
constexpr UINT kMarkBytes = 1;

RECT Around(const POINT& pt, LONG nHalf) { return SaturatedRect(pt, nHalf); }

}  // namespace

CProbe::~CProbe() { Clear(); }

// Leaves position, kind, type index, angle and flags alone. AttachTo relies on that: the old
// position remains when the new pad gives no test point.
void CProbe::Clear() {
  if (m_pTarget != nullptr) m_pTarget->Release();
  m_pTarget = nullptr;
  m_pRelated.reset();
  m_pHoleBak.reset();
  m_pHoleDeleted.reset();
  m_nTag = -1;
}

void CProbe::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == 0) FillPropGroup(pGroup, IDS_NORMAL, 4);
  if (nGroup != 1) return;
  IProbeDB* pDatabase = CModuleObjects::GetProbeDB();
  // The component row is counted only for an assist probe whose type the database reports as
  // connected; other probes show just the "In unit" row.
  const bool bConnected = m_nKind == PROBE_KIND_ASSIST && pDatabase != nullptr &&
                          pDatabase->IsConnectedComponent(m_nKind, m_nTypeIndex);
  FillPropGroup(pGroup, IDS_ADVANCED, bConnected ? 2 : 1);
}

void CProbe::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  IProbeDB* pDatabase = CModuleObjects::GetProbeDB();
  CString sText;
  if (nGroup == 0) {
    switch (nRow) {
      case 0: FillIntRow(pRow, IDS_X, "Probe CenterPoint X Coordinate", PROP_FLAG_READONLY | PROP_FLAG_X, m_ptPos.x); break;
      case 1: FillIntRow(pRow, IDS_Y, "Probe CenterPoint Y Coordinate", PROP_FLAG_READONLY | PROP_FLAG_Y, m_ptPos.y); break;
      case 2:
        // Without a database the row is still filled, with an empty text.
        if (pDatabase != nullptr) pDatabase->GetKindName(&sText, m_nKind);
        FillTextRow(pRow, IDS_TYPE, "Probe Type", PROP_FLAG_READONLY, sText);
        break;
      case 3:
        if (pDatabase != nullptr) pDatabase->GetProbeTypeName(&sText, m_nKind, m_nTypeIndex);
        FillTextRow(pRow, IDS_NAME, "Probe Name", PROP_FLAG_READONLY, sText);
        break;
      default: break;
    }
    return;
  }
  if (nGroup != 1) return;
  if (nRow == 0) {
    FillPropRow(pRow, IDS_IN_UNIT, "In unit", PROP_KIND_BOOL, 0);
    pRow->bValue = m_bInUnit;
  } else if (nRow == 1) {
    FillTextRow(pRow, IDS_ASSOCIATE_COMPONENT, "Relate Component", 0, *GetRelateComponent(&sText));
  }
}

BOOL CProbe::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  // Group 0 holds only read-only rows, so edits are accepted for group 1 alone, and only when the
  // value's kind matches the row.
  if (nGroup != 1) return FALSE;
  if (nRow == 0 && value.nKind == PROP_KIND_BOOL) {
    // The row sets the flag even while the probe has a target.
    m_bInUnit = value.bValue ? 1 : 0;
    return TRUE;
  }
  if (nRow == 1 && value.nKind == PROP_KIND_TEXT) {
    SetRelateComponent(value.sValue);
    return TRUE;
  }
  return FALSE;
}

CString* CProbe::GetTypeName(CString* pName) {
  *pName = "Probe";
  return pName;
}

// Only the centre point counts, not the probe's extent, and the bWhole argument is ignored.
// PtInRect leaves out the right and bottom edges: with right at 100, a probe at x 100 is outside.
BOOL CProbe::IsInRect(const RECT* pArea, BOOL) { return ::PtInRect(pArea, m_ptPos); }

BOOL CProbe::IsInPolygon(const POINT* pPolygon, int nCount, BOOL) {
  return IMath::PtInPolygon(m_ptPos, pPolygon, nCount) ? TRUE : FALSE;
}

void CProbe::CopyFrom(IFeature* pSource) {
  auto* pProbe = dynamic_cast<CProbe*>(pSource);
  // Copying from itself has to stop here, because Clear would wipe the source. A source of another
  // class leaves the probe unchanged.
  if (pProbe == nullptr || pProbe == this) return;
  Clear();
  CopyHeaderFrom(pProbe);
  m_pTarget = pProbe->m_pTarget;
  // Both probes now point to the same target, and each releases it in its own Clear.
  if (m_pTarget != nullptr) m_pTarget->AddRef();
  m_nKind = pProbe->m_nKind;
  m_ptPos = pProbe->m_ptPos;
  m_nTypeIndex = pProbe->m_nTypeIndex;
  m_bInUnit = pProbe->m_bInUnit;
  // The name and the mark lists are duplicated, so later changes to one probe do not reach the
  // other.
  if (pProbe->m_pRelated) m_pRelated = std::make_unique<CString>(*pProbe->m_pRelated);
  if (pProbe->m_pHoleBak) m_pHoleBak = std::make_unique<std::vector<BYTE>>(*pProbe->m_pHoleBak);
  if (pProbe->m_pHoleDeleted) m_pHoleDeleted = std::make_unique<std::vector<BYTE>>(*pProbe->m_pHoleDeleted);
  m_fAngle = pProbe->m_fAngle;
  m_bBak = pProbe->m_bBak;
  m_nTag = pProbe->m_nTag;
}

IFeature* CProbe::Clone() {
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  if (pProbe != nullptr) pProbe->CopyFrom(this);
  return pProbe;
}

void CProbe::SetPropContext(ILayer*, IGraphicData*) {}

// Tries three sources in turn: a fixed square when no type is found, the special hole's layer
// extent joined with its record rectangle, and otherwise a square from the type's size. That size
// is halved but kept at 1 or more, so a size of 7 gives 3 and a size of 1 gives 1. bShown selects
// nShownSize over nSize.
RECT* CProbe::GetShapeRect(RECT* pRect, BOOL bShown) {
  IProbeDB* pDatabase = CModuleObjects::GetProbeDB();
  PROBE_TYPE_ENTRY entry;
  if (m_nTypeIndex == -1 || pDatabase == nullptr || !pDatabase->GetProbeType(m_nKind, m_nTypeIndex, &entry)) {
    *pRect = Around(m_ptPos, kNoTypeHalf);
    return pRect;
  }
  RECT rcLayer;
  const PROBE_SPECIAL_HOLE* pSpecial = entry.pSpecialHole.get();
  if (pSpecial != nullptr && pSpecial->pDrlLayer && pSpecial->pDrlLayer->GetRect(&rcLayer, FALSE, nullptr, TRUE, TRUE)) {
    RECT rc = rcLayer;
    const RECT& rcRecord = pSpecial->rcExtent;
    // Turning is done before the offset to m_ptPos, while the coordinates are still relative to
    // the probe.
    if (!::IsRectEmpty(&rcRecord) && m_fAngle != 0.0f) {
      // The turned pattern is bounded by the turned corners of both rectangles.
      RECT rcTurned = BOARD_EMPTY_EXTENT;
      // All eight corners widen one upright box, since a turned rectangle can reach beyond its old
      // sides: a 200 by 100 box after a quarter turn needs 100 by 200.
      for (const RECT* pBox : {static_cast<const RECT*>(&rcLayer), &rcRecord}) {
        const POINT corners[4] = {{pBox->left, pBox->top}, {pBox->right, pBox->top}, {pBox->right, pBox->bottom}, {pBox->left, pBox->bottom}};
        for (POINT pt : corners) {
          IMath::Rotate(&pt, m_fAngle);
          rcTurned = {std::min(rcTurned.left, pt.x), std::min(rcTurned.top, pt.y), std::max(rcTurned.right, pt.x), std::max(rcTurned.bottom, pt.y)};
        }
      }
      rc = rcTurned;
    } else if (!::IsRectEmpty(&rcRecord)) {
      const RECT rcOld = rc;
      ::UnionRect(&rc, &rcOld, &rcRecord);
    }
    ::OffsetRect(&rc, m_ptPos.x, m_ptPos.y);
    *pRect = rc;
    return pRect;
  }
  *pRect = Around(m_ptPos, std::max<LONG>((bShown ? entry.nShownSize : entry.nSize) / 2, 1));
  return pRect;
}

// Resets the in-unit flag to 0, whereas a new or attached probe has 1. The result is 0 in each
// case.
int CProbe::Init(const POINT& pos, int nKind, int nTypeIndex) {
  Clear();
  m_ptPos = pos;
  m_nKind = nKind;
  m_nTypeIndex = nTypeIndex;
  m_bInUnit = 0;
  m_fAngle = 0.0f;
  m_bBak = 0;
  return 0;
}

void CProbe::AttachTo(IFeature* pPad) {
  Clear();
  m_pTarget = pPad;
  if (pPad != nullptr) pPad->AddRef();
  auto* pTarget = static_cast<IPad*>(pPad);
  POINT pt = m_ptPos;
  // A pad without a test point, or a null pad, leaves the probe where it was.
  if (pTarget != nullptr && pTarget->GetTestPoint(&pt)) m_ptPos = pt;
  int cx = 0;
  int cy = 0;
  POINT ptHole;
  // The kind follows from the pad: one with a hole gives a hole probe, any other case, a null pad
  // included, an SMD probe.
  m_nKind = (pTarget != nullptr && pTarget->GetHole(&ptHole, &cx, &cy)) ? PROBE_KIND_HOLE : PROBE_KIND_SMD;
  // No type is chosen yet, so GetShapeRect uses its fixed square until SetTypeIndex is called.
  m_nTypeIndex = -1;
  m_bInUnit = 1;
  m_fAngle = 0.0f;
  m_bBak = 0;
}

POINT* CProbe::GetPosition(POINT* pPt) {
  *pPt = m_ptPos;
  return pPt;
}

void CProbe::SetInUnit(BYTE bInUnit) {
  // An attached probe keeps its flag; the call takes effect only without a target.
  if (m_pTarget == nullptr) m_bInUnit = bInUnit;
}

void CProbe::SetRelateComponent(const char* sName) {
  // An empty name is stored as no name, so null is the one form of "none" that Serialize has to
  // write.
  if (sName == nullptr || *sName == '\0') {
    m_pRelated.reset();
    return;
  }
  m_pRelated = std::make_unique<CString>(sName);
}

CString* CProbe::GetRelateComponent(CString* pName) {
  *pName = m_pRelated ? *m_pRelated : CString();
  return pName;
}

void CProbe::SetMark(MarkList& marks, int nHole, BOOL bSet) {
  if (nHole < 0) return;
  if (!marks) {
    // Clearing a mark in a list that does not exist changes nothing, so no list is created for it.
    if (!bSet) return;
    marks = std::make_unique<std::vector<BYTE>>();
  }
  // Growth fills the gap with unset marks: setting hole 3 in a list of 2 makes 4 entries, with
  // hole 2 unset.
  if (static_cast<size_t>(nHole) >= marks->size()) marks->resize(static_cast<size_t>(nHole) + 1, 0);
  (*marks)[static_cast<size_t>(nHole)] = bSet ? 1 : 0;
}

BOOL CProbe::GetMark(const MarkList& marks, int nHole) {
  // Holes beyond the end of the list count as unset, which lets the lists stay as short as the
  // highest hole touched.
  if (!marks || nHole < 0 || static_cast<size_t>(nHole) >= marks->size()) return FALSE;
  return (*marks)[static_cast<size_t>(nHole)] != 0;
}

void CProbe::SetAttachedObject(IFeature* pPad) {
  // The new reference is taken before the old one is released, so passing the current target again
  // cannot destroy it in between.
  if (pPad != nullptr) pPad->AddRef();
  if (m_pTarget != nullptr) m_pTarget->Release();
  m_pTarget = pPad;
}

BOOL CProbe::SerializeMarks(CArchive& ar, MarkList& marks) {
  if (ar.IsStoring()) {
    ar << static_cast<BYTE>(marks ? 1 : 0);
    if (!marks) return TRUE;
    ar << static_cast<int>(marks->size());
    for (BYTE b : *marks) ar << b;
    return TRUE;
  }
  BYTE bPresent = 0;
  ar >> bPresent;
  // marks is left as it was, which is null during a load because Init has cleared it.
  if (bPresent == 0) return TRUE;
  int nCount = 0;
  ar >> nCount;
  // The count is checked before the allocation, so a damaged count does not lead to a huge vector.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMarkBytes)) return FALSE;
  marks = std::make_unique<std::vector<BYTE>>(static_cast<size_t>(nCount));
  for (BYTE& b : *marks) ar >> b;
  return TRUE;
}

BOOL CProbe::Serialize(CArchive& ar, IPhysicLayer* pLayer, UINT nVersion) {
  if (ar.IsStoring()) {
    ar << static_cast<BYTE>(m_pTarget != nullptr ? 1 : 0);
    if (m_pTarget != nullptr) SerializePadReference(ar, pLayer, m_pTarget);
    ar << m_nKind << m_ptPos.x << m_ptPos.y << m_nTypeIndex << m_bInUnit << m_bBak;
    ar << static_cast<BYTE>(m_pRelated ? 1 : 0);
    if (m_pRelated) ar << *m_pRelated;
    SerializeMarks(ar, m_pHoleBak);
    SerializeMarks(ar, m_pHoleDeleted);
    ar << m_fAngle << m_nTag;
    return TRUE;
  }
  // Gives the fields that older records lack their defaults, such as angle 0 and tag -1.
  Init(POINT{0, 0}, 0, -1);
  BYTE bTarget = 0;
  ar >> bTarget;
  if (bTarget != 0) {
    IFeature* pPad = nullptr;
    if (!SerializePadReference(ar, pLayer, pPad)) return FALSE;
    // No AddRef here, yet Clear will release this pointer, so the reference must already be
    // counted for the probe when it arrives.
    m_pTarget = pPad;
  }
  ar >> m_nKind >> m_ptPos.x >> m_ptPos.y >> m_nTypeIndex;
  // Version 0 records have no in-unit flag; they read as 1, not as the 0 that Init set.
  m_bInUnit = 1;
  // Versions 1 to 3 hold the flag as an int and later ones as a byte followed by m_bBak. Reading
  // the wrong width would shift all that follows.
  if (nVersion >= 1 && nVersion <= 3) {
    int nInUnit = 0;
    ar >> nInUnit;
    m_bInUnit = static_cast<BYTE>(nInUnit);
  } else if (nVersion >= 4) {
    ar >> m_bInUnit >> m_bBak;
  }
  if (nVersion >= 2) {
    BYTE bRelated = 0;
    ar >> bRelated;
    if (bRelated != 0) {
      m_pRelated = std::make_unique<CString>();
      ar >> *m_pRelated;
    }
    if (!SerializeMarks(ar, m_pHoleBak)) return FALSE;
  }
  if (nVersion >= 5 && !SerializeMarks(ar, m_pHoleDeleted)) return FALSE;
  // The angle is a float from version 6 on and an int in versions 3 to 5, where a stored 90
  // becomes 90.0f. Earlier records keep 0.
  if (nVersion >= 6) {
    ar >> m_fAngle;
  } else if (nVersion >= 3) {
    int nAngle = 0;
    ar >> nAngle;
    m_fAngle = static_cast<float>(nAngle);
  }
  if (nVersion >= 7) ar >> m_nTag;
  return TRUE;
}
