// CPad: a flash of an aperture at a centre, with the ICT data of a board pad.
#include "model/features/Pad.h"
#include "model/SaturatedRect.h"

#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <cstring>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureArea.h"
#include "model/features/GraphicFeatureRows.h"
#include "model/PropRow.h"

namespace {

// Handles a pad as an aperture number at a centre, with a mask bit and untest codes packed into
// one word. Test point, access rectangle and hole live in an extension that is created on first
// need. They are kept as offsets from the centre: setters subtract it and getters add it back, so
// these parts follow the pad when the centre changes. StoreRecord and LoadRecord share a byte
// layout, and records of version 0 are converted to offsets after loading.
enum { PAD_GROUP_COORDINATE = 2, PAD_GROUP_ADVANCED = 3 };
// The highest code with a text. The texts must have consecutive string numbers, as GetPropRow adds
// the code to IDS_REASON_FIRST.
constexpr int kLastReason = 8;

// With nSign -1 a board position becomes an offset, with 1 the reverse. For the centre (1000,
// 500), the point (1200, 400) is kept as (200, -100). The sum is made in double because two LONGs
// far apart could overflow.
POINT Offset(const POINT& pt, const POINT& by, int nSign) {
  return POINT{IMath::Long(pt.x + nSign * static_cast<double>(by.x)),
               IMath::Long(pt.y + nSign * static_cast<double>(by.y))};
}

RECT Offset(const RECT& rc, const POINT& by, int nSign) {
  const double dx = nSign * static_cast<double>(by.x), dy = nSign * static_cast<double>(by.y);
  return SaturatedRect(rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy);
}

// Presence bytes are 0 or 1; anything else is a damaged record.
BOOL ReadPresence(CArchive& ar, BOOL* pPresent) {
  BYTE by = 0;
  ar >> by;
  *pPresent = by;
  return by <= 1;
}

}  // namespace

CPad::~CPad() = default;

void CPad::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  // The shared aperture and net groups are filled first; only the pad's own groups go on from
  // here.
  if (CGraphicFeatureRows::FillGroup(nGroup, pGroup)) return;
  if (nGroup == PAD_GROUP_COORDINATE) FillPropGroup(pGroup, IDS_COORDINATE, 2);
  if (nGroup == PAD_GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 6);
}

void CPad::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == CGraphicFeatureRows::GROUP_DCODE) {
    CGraphicFeatureRows::FillDCodeRow(nRow, ContextLayer(), m_nDCode, pRow);
  } else if (nGroup == CGraphicFeatureRows::GROUP_NET && nRow == 0) {
    CGraphicFeatureRows::FillNetRow(ContextRoot(), m_nNet, pRow);
  } else if (nGroup == PAD_GROUP_COORDINATE && nRow == 0) {
    FillIntRow(pRow, IDS_X, "Pad CenterPoint X Coordinate", PROP_FLAG_READONLY | PROP_FLAG_X, m_ptCenter.x);
  } else if (nGroup == PAD_GROUP_COORDINATE && nRow == 1) {
    FillIntRow(pRow, IDS_Y, "Pad CenterPoint Y Coordinate", PROP_FLAG_READONLY | PROP_FLAG_Y, m_ptCenter.y);
  } else if (nGroup == PAD_GROUP_ADVANCED) {
    POINT ptHole = {0, 0};
    int cx = 0;
    int cy = 0;
    // Without a hole cx and cy keep their 0, so the size and position rows show zeros.
    if (!GetHole(&ptHole, &cx, &cy)) ptHole = POINT{0, 0};
    switch (nRow) {
      case 0:
        FillPropRow(pRow, IDS_SOLDER_MASK, "Pad Mask", PROP_KIND_BOOL, 0);
        pRow->bValue = IsMask();
        break;
      case 1:
        FillIntRow(pRow, IDS_HOLE_WIDTH, "Pad Hole Size cx", PROP_FLAG_LENGTH, cx);
        break;
      case 2:
        FillIntRow(pRow, IDS_HOLE_HEIGHT, "Pad Hole Size cy", PROP_FLAG_LENGTH, cy);
        break;
      case 3:
        FillIntRow(pRow, IDS_HOLE_X, "Pad Hole CenterPoint Coordinate", PROP_FLAG_READONLY | PROP_FLAG_X, ptHole.x);
        break;
      case 4:
        FillIntRow(pRow, IDS_HOLE_Y, "Pad Hole CenterPoint Coordinate", PROP_FLAG_READONLY | PROP_FLAG_Y, ptHole.y);
        break;
      case 5: {
        // Reasons 0 to 8 have a text; the higher codes of the four bits have none.
        const int nReason = GetUntestReason(nullptr);
        CString sReason;
        if (nReason <= kLastReason) sReason = LoadBoardkeepString(IDS_REASON_FIRST + nReason);
        FillTextRow(pRow, IDS_UNTEST_REASON, "UnTest Reason", PROP_FLAG_READONLY, sReason);
        break;
      }
      default:
        break;
    }
  }
}

// Only the net and the two hole size rows can be changed here; other rows return FALSE.
BOOL CPad::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  if (nGroup == CGraphicFeatureRows::GROUP_NET && nRow == 0) {
    int nNet = -1;
    if (!CGraphicFeatureRows::ResolveNet(ContextRoot(), value, &nNet)) return FALSE;
    SetNet(nNet);
    return TRUE;
  }
  if (nGroup == PAD_GROUP_ADVANCED && (nRow == 1 || nRow == 2)) return SetHoleSize(value);
  return FALSE;
}

BOOL CPad::SetHoleSize(const PROP_ROW& value) {
  if (value.nKind != PROP_KIND_INT || value.nValue < 0) return FALSE;
  // The pad centre is the fallback. GetHole overwrites it only when a hole exists, so an existing
  // hole keeps its place and a new one is centred.
  POINT ptHole = m_ptCenter;
  GetHole(&ptHole, nullptr, nullptr);
  // One value sets both width and height. A value of 0 removes the hole, because SetHole treats a
  // zero size that way.
  SetHole(&ptHole, value.nValue, value.nValue);
  return TRUE;
}

CString* CPad::GetTypeName(CString* pName) {
  *pName = "Pad";
  return pName;
}

// The centre alone decides; the aperture's size plays no part, and a single point makes the whole
// flag meaningless.
BOOL CPad::IsInRect(const RECT* pArea, BOOL) { return PointsInRect(&m_ptCenter, 1, pArea, FALSE); }

BOOL CPad::IsInPolygon(const POINT* pPolygon, int nCount, BOOL) {
  return PointsInPolygon(&m_ptCenter, 1, pPolygon, nCount, FALSE);
}

void CPad::CopyFrom(IFeature* pSource) {
  auto* pPad = dynamic_cast<CPad*>(pSource);
  if (pPad == nullptr || pPad == this) return;
  CopyGraphicFrom(pPad);
  editstamp::Touch();
  m_ptCenter = pPad->m_ptCenter;
  m_nPadWord = pPad->m_nPadWord;
  // Dropped first, so that a source without extension leaves none behind here.
  m_pExt.reset();
  if (pPad->m_pExt) {
    m_pExt = std::make_unique<Extension>(*pPad->m_pExt);
    // The extension is a deep copy, but the caller's pointer stays with the source pad. Otherwise
    // two pads would refer to the same user data.
    m_pExt->pUser = nullptr;
  }
}

IFeature* CPad::Clone() {
  IPad* pClone = GetICreateGraphicObj()->CreatePad();
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

RECT* CPad::GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) {
  RECT rcExtent;
  // The aperture's extent is relative to its own origin and is moved to the centre. Without a
  // table, with aperture -1 or with an unknown one, a small rectangle is built from the centre
  // instead.
  if (pApertures != nullptr && m_nDCode != -1 &&
      pApertures->GetDCodeInfo(m_nDCode, nullptr, nullptr, nullptr, &rcExtent, nullptr, nullptr)) {
    *pRect = Offset(rcExtent, m_ptCenter, 1);
  } else {
    *pRect = SaturatedRect(m_ptCenter, 1);
  }
  return pRect;
}

BOOL CPad::Serialize(CArchive& ar, int nVersion) {
  if (ar.IsStoring()) {
    StoreRecord(ar);
    return TRUE;
  }
  return LoadRecord(ar, nVersion);
}

// The layout is net, aperture, centre, mask byte and extension byte, then the optional parts, each
// behind its own presence byte, and last the reason. LoadRecord counts on exactly this order.
void CPad::StoreRecord(CArchive& ar) {
  ar << m_nNet << m_nDCode << m_ptCenter;
  ar << static_cast<BYTE>(IsMask() ? 1 : 0) << static_cast<BYTE>(m_pExt ? 1 : 0);
  if (m_pExt) {
    ar << static_cast<BYTE>(m_pExt->ptTest ? 1 : 0);
    // The test kind travels only with a test point; alone it isn't stored.
    if (m_pExt->ptTest) ar << *m_pExt->ptTest << m_pExt->nTestKind;
    ar << static_cast<BYTE>(m_pExt->rcAccess ? 1 : 0);
    if (m_pExt->rcAccess) ar << *m_pExt->rcAccess;
    ar << static_cast<BYTE>(m_pExt->hole ? 1 : 0);
    if (m_pExt->hole) ar << m_pExt->hole->ptOffset << m_pExt->hole->cx << m_pExt->hole->cy;
  }
  // Just the four reason bits are written. The sub code is not saved and loads as 0.
  ar << static_cast<BYTE>(GetUntestReason(nullptr));
}

BOOL CPad::LoadRecord(CArchive& ar, int nVersion) {
  // Net, aperture, centre, mask and the extension's presence byte: taken from the buffer at once.
  static_assert(sizeof(m_ptCenter) == 8, "a POINT of two 32-bit LONGs");
  // The 18 bytes are 4 for the net, 4 for the aperture, 8 for the centre and 1 each for mask and
  // extension. memcpy avoids any demand on the buffer's alignment.
  const BYTE* pRecord = ar.Peek(18);
  std::memcpy(&m_nNet, pRecord, 4);
  std::memcpy(&m_nDCode, pRecord + 4, 4);
  std::memcpy(&m_ptCenter, pRecord + 8, 8);
  SetMask(pRecord[16]);
  const BYTE byExtension = pRecord[17];
  ar.Skip(18);
  // Checked before the old extension is dropped, though net, aperture, centre and mask have
  // already been replaced. A pad whose loading failed is therefore only partly updated.
  if (byExtension > 1) return FALSE;
  m_pExt.reset();
  const BOOL bExtension = byExtension;
  if (bExtension && !LoadExtension(ar)) return FALSE;
  // This needs the centre read above and must follow LoadExtension, as it rewrites the points just
  // loaded.
  if (nVersion == 0) MakeExtensionRelative();
  BYTE byReason = 0;
  // Older records end without this byte, so their reason is 0. The mask below keeps stray upper
  // bits out of the sub code.
  if (nVersion >= 2) ar >> byReason;
  SetUntestReason(byReason & 0x0F, 0);
  return TRUE;
}

BOOL CPad::LoadExtension(CArchive& ar) {
  // The extension is created even if all three parts turn out to be absent.
  Extension& ext = EnsureExtension();
  BOOL bPresent = FALSE;
  if (!ReadPresence(ar, &bPresent)) return FALSE;
  if (bPresent) {
    POINT pt;
    ar >> pt >> ext.nTestKind;
    ext.ptTest = pt;
  }
  if (!ReadPresence(ar, &bPresent)) return FALSE;
  if (bPresent) {
    RECT rc;
    ar >> rc;
    ext.rcAccess = rc;
  }
  if (!ReadPresence(ar, &bPresent)) return FALSE;
  if (bPresent) {
    Hole hole;
    ar >> hole.ptOffset >> hole.cx >> hole.cy;
    ext.hole = hole;
  }
  return TRUE;
}

// Records of version 0 kept the extension's points as absolute coordinates.
void CPad::MakeExtensionRelative() {
  if (!m_pExt) return;
  // An absolute point (1200, 400) on a pad at (1000, 500) becomes (200, -100), the form the
  // getters expect.
  if (m_pExt->ptTest) m_pExt->ptTest = Offset(*m_pExt->ptTest, m_ptCenter, -1);
  if (m_pExt->rcAccess) m_pExt->rcAccess = Offset(*m_pExt->rcAccess, m_ptCenter, -1);
  if (m_pExt->hole) m_pExt->hole->ptOffset = Offset(m_pExt->hole->ptOffset, m_ptCenter, -1);
}

POINT* CPad::GetCenter(POINT* pPt) {
  *pPt = m_ptCenter;
  return pPt;
}

void CPad::SetCenterAndDCode(const POINT& pt, int nDCode) {
  SetCenter(pt);
  SetDCode(nDCode);
}

CPad::Extension& CPad::EnsureExtension() {
  if (!m_pExt) m_pExt = std::make_unique<Extension>();
  return *m_pExt;
}

// Null removes the test point but leaves the extension and its other parts in place.
void CPad::SetTestPoint(const POINT* pPt) {
  if (pPt == nullptr) {
    if (m_pExt) m_pExt->ptTest.reset();
    return;
  }
  EnsureExtension().ptTest = Offset(*pPt, m_ptCenter, -1);
}

BOOL CPad::GetTestPoint(POINT* pPt) {
  if (!m_pExt || !m_pExt->ptTest) return FALSE;
  if (pPt != nullptr) *pPt = Offset(*m_pExt->ptTest, m_ptCenter, 1);
  return TRUE;
}

// Does nothing on a pad without extension, so set a test point or another part first.
void CPad::SetExtInt(int nValue) {
  if (m_pExt) m_pExt->nTestKind = nValue;
}

int CPad::GetExtInt() { return m_pExt ? m_pExt->nTestKind : 0; }

int CPad::SetMask(BOOL bMask) {
  // Changes the one mask bit and leaves the untest codes in the top byte alone.
  m_nPadWord = bMask ? (m_nPadWord | MASK_BIT) : (m_nPadWord & ~MASK_BIT);
  return static_cast<int>(m_nPadWord);
}

void CPad::SetAccessRect(const RECT* pRect) {
  if (pRect == nullptr) {
    if (m_pExt) m_pExt->rcAccess.reset();
    return;
  }
  EnsureExtension().rcAccess = Offset(*pRect, m_ptCenter, -1);
}

BOOL CPad::GetAccessRect(RECT* pRect) {
  if (!m_pExt || !m_pExt->rcAccess) return FALSE;
  if (pRect != nullptr) *pRect = Offset(*m_pExt->rcAccess, m_ptCenter, 1);
  return TRUE;
}

void CPad::SetHole(const POINT* pCenter, int cx, int cy) {
  // A zero width or height means no hole, and this is tested before the centre is looked at.
  if (cx == 0 || cy == 0) {
    if (m_pExt) m_pExt->hole.reset();
    return;
  }
  // A null centre only resizes: an existing hole keeps its offset, and without one nothing
  // happens.
  if (pCenter == nullptr) {
    if (m_pExt && m_pExt->hole) {
      m_pExt->hole->cx = cx;
      m_pExt->hole->cy = cy;
    }
    return;
  }
  EnsureExtension().hole = Hole{Offset(*pCenter, m_ptCenter, -1), cx, cy};
}

// Each output may be null. On FALSE none is written, so callers can preset defaults, as
// SetHoleSize does.
BOOL CPad::GetHole(POINT* pCenter, int* pcx, int* pcy) {
  if (!m_pExt || !m_pExt->hole) return FALSE;
  if (pCenter != nullptr) *pCenter = Offset(m_pExt->hole->ptOffset, m_ptCenter, 1);
  if (pcx != nullptr) *pcx = m_pExt->hole->cx;
  if (pcy != nullptr) *pcy = m_pExt->hole->cy;
  return TRUE;
}

void CPad::SetExtPtr(void* p) {
  // Clearing a pointer that was never set shouldn't create an extension. The pad stores the
  // pointer only and never frees it.
  if (p == nullptr && !m_pExt) return;
  EnsureExtension().pUser = p;
}

void* CPad::GetExtPtr() { return m_pExt ? m_pExt->pUser : nullptr; }

int CPad::SetUntestReason(int nReason, int nSub) {
  // The reason takes bits 24 to 27 and the sub code bits 28 to 31; both should be 0 to 15. Reason
  // 3 with sub code 1 gives 0x13000000. Unsigned arithmetic keeps the shift into the top bit well
  // defined.
  const unsigned nTop = (static_cast<unsigned>(nReason) | (static_cast<unsigned>(nSub) << 4)) << 24;
  // The lower 24 bits, which hold other pad flags, are carried over.
  m_nPadWord = nTop | (m_nPadWord & 0x00FFFFFFu);
  return static_cast<int>(m_nPadWord);
}

int CPad::GetUntestReason(char* pSub) {
  if (pSub != nullptr) *pSub = static_cast<char>((m_nPadWord >> 28) & 0x0F);
  return static_cast<int>((m_nPadWord >> 24) & 0x0F);
}
