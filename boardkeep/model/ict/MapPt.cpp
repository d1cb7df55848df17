// CMapPt: symbol, leader vertices, labels, number kinds, property rows and the point record.
#include "model/ict/MapPt.h"
#include "model/SaturatedRect.h"

#include <base/Archive.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/GrowRect.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>

#include <cctype>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureReference.h"
#include "model/ict/MapText.h"
#include "model/ModuleObjects.h"
#include "model/ict/ProbeSubHole.h"
#include "model/PropRow.h"

namespace {

// Compared with IProbe::GetType. Only a target of this kind can be drawn by one of its sub-holes,
// and only such a target is written to the record.
constexpr int kAssistTestPointKind = 3;
// Compared with the owner pad's GetExtInt, not with a probe type; GetKindValue uses it to pick the
// second-test entry.
constexpr int kSecondTestPointKind = 2;

// The attach coordinate of the tip: the near edge, or the middle when p lies between.
LONG AttachCoordinate(LONG p, LONG nLow, LONG nHigh) {
  if (p < nLow) return nLow;
  if (p > nHigh) return nHigh;
  // For the range 10 to 30, p = 5 gives 10, p = 40 gives 30, and p = 12 gives the middle, 20.
  return Midpoint(nLow, nHigh);
}

// Half the size of sub-hole nIndex of the probe's type; 0 when there is none.
int SubHoleHalf(IProbe* pProbe, int nIndex) {
  IProbeDB* pDatabase = CModuleObjects::GetProbeDB();
  PROBE_TYPE_ENTRY entry;
  if (pDatabase == nullptr || !pDatabase->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry)) return 0;
  int nSize = 0;
  if (!GetProbeSubHole(entry, nIndex, nullptr, &nSize)) return 0;
  // Integer division: a sub-hole of size 1 gives 0, which GetSymbolRect treats like a missing one.
  return nSize / 2;
}

}  // namespace

CMapPt::~CMapPt() { ClearLinks(); }

// Creates the block with its defaults on first use, so a setter can change one field and leave the
// others at their defaults.
CMapPt::STYLE& CMapPt::Style() {
  if (!m_pStyle) m_pStyle = std::make_unique<STYLE>();
  return *m_pStyle;
}

void CMapPt::ClearLinks() {
  if (m_pOwner != nullptr) m_pOwner->Release();
  if (m_pTarget != nullptr) m_pTarget->Release();
  m_pOwner = nullptr;
  m_pTarget = nullptr;
  m_pStyle.reset();
  // Map lines were stored without AddRef, so they are forgotten here and not released.
  m_apLines[0] = m_apLines[1] = nullptr;
}

// The row counts must agree with the rows GetPropRow fills. Any other group leaves pGroup
// untouched.
void CMapPt::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_NORMAL) FillPropGroup(pGroup, IDS_NORMAL, 2);
  if (nGroup == GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 3);
}

void CMapPt::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == GROUP_NORMAL) {
    if (nRow == 0) FillIntRow(pRow, IDS_X, "MapPt CenterPoint X Coordinate", PROP_FLAG_READONLY | PROP_FLAG_X, m_ptPos.x);
    if (nRow == 1) FillIntRow(pRow, IDS_Y, "MapPt CenterPoint Y Coordinate", PROP_FLAG_READONLY | PROP_FLAG_Y, m_ptPos.y);
    return;
  }
  if (nGroup != GROUP_ADVANCED) return;
  RECT rc;
  switch (nRow) {
    case 0: FillIntRow(pRow, IDS_NAIL_NO, "Map Pt No.", PROP_FLAG_READONLY, m_nNumber); break;
    case 1:
      // The size shown is that of the drawn symbol, so for a point with a target it follows the
      // probe and not the style block.
      GetSymbolRect(&rc);
      FillIntRow(pRow, IDS_SIZE, "MapPt Size", PROP_FLAG_READONLY | PROP_FLAG_LENGTH, rc.right - rc.left);
      break;
    case 2: FillTextRow(pRow, IDS_CUSTOM_TIP, "Custom tip", 0, m_sCustomTip); break;
    default: break;
  }
}

// The custom tip is the only row that can be edited, and its row number must match GetPropRow.
// FALSE means that nothing was changed.
BOOL CMapPt::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  if (nGroup != GROUP_ADVANCED || nRow != 2 || value.nKind != PROP_KIND_TEXT) return FALSE;
  m_sCustomTip = value.sValue;
  m_sCustomTip.Trim();
  // An empty rectangle has no usable text height to measure with, so it stays empty.
  if (!::IsRectEmpty(&m_rcTip)) RefitTip();
  return TRUE;
}

// Resizes the tip around its old centre so that the current text fits at the same character
// height. That height is the side across the text: the rectangle's height for a horizontal tip,
// its width for a vertical one. A vertical tip 20 wide whose text measures 60 by 20 becomes 20
// wide and 60 high.
void CMapPt::RefitTip() {
  const bool bHorizontal = m_bTipHorizontal != 0;
  const int nHeight = bHorizontal ? m_rcTip.bottom - m_rcTip.top : m_rcTip.right - m_rcTip.left;
  CString sText = m_sCustomTip;
  // Without a custom tip, the point's number is measured in its place.
  if (sText.IsEmpty()) sText.Format("%d", m_nNumber);
  const SIZE size = MeasureArialText(nullptr, nHeight, sText);
  const LONG cx = bHorizontal ? size.cx : size.cy;
  const LONG cy = bHorizontal ? size.cy : size.cx;
  const POINT c = {Midpoint(m_rcTip.left, m_rcTip.right), Midpoint(m_rcTip.top, m_rcTip.bottom)};
  m_rcTip = RectAround(c, cx / 2, cy / 2);
}

CString* CMapPt::GetTypeName(CString* pName) {
  *pName = "MapPt";
  return pName;
}

// Only the centre is tested; the symbol's extent and the second argument play no part. PtInRect
// counts the left and top edges as inside, but not the right and bottom ones.
BOOL CMapPt::IsInRect(const RECT* pArea, BOOL) { return ::PtInRect(pArea, m_ptPos); }

BOOL CMapPt::IsInPolygon(const POINT* pPolygon, int nCount, BOOL) {
  return IMath::PtInPolygon(m_ptPos, pPolygon, nCount) ? TRUE : FALSE;
}

// Owner and target are shared with the source and get one more reference each, while the bends and
// the style block are copied. Map lines are not taken over, so both places end up empty.
void CMapPt::CopyFrom(IFeature* pSource) {
  auto* pPt = dynamic_cast<CMapPt*>(pSource);
  // Copying a point onto itself would let ClearLinks wipe the source before it is read.
  if (pPt == nullptr || pPt == this) return;
  ClearLinks();
  CopyHeaderFrom(pPt);
  m_pOwner = pPt->m_pOwner;
  if (m_pOwner != nullptr) m_pOwner->AddRef();
  m_ptPos = pPt->m_ptPos;
  m_nNumber = pPt->m_nNumber;
  m_sCustomTip = pPt->m_sCustomTip;
  m_rcTip = pPt->m_rcTip;
  m_bTipHorizontal = pPt->m_bTipHorizontal;
  m_bFlag53 = pPt->m_bFlag53;
  m_bFlag54 = pPt->m_bFlag54;
  m_bends = pPt->m_bends;
  // ClearLinks has dropped the old block, so a source without one puts this point back on the
  // defaults.
  if (pPt->m_pStyle) m_pStyle = std::make_unique<STYLE>(*pPt->m_pStyle);
  m_pTarget = pPt->m_pTarget;
  if (m_pTarget != nullptr) m_pTarget->AddRef();
  m_nTargetIndex = pPt->m_nTargetIndex;
  m_nIndex = pPt->m_nIndex;
}

IFeature* CMapPt::Clone() {
  IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
  if (pPt != nullptr) pPt->CopyFrom(this);
  return pPt;
}

// Builds a square around the position from one half size h. A point without a target uses its
// style size: the default 2000 gives h = 1000. A target gives the size of the chosen sub-hole or
// else the width of its shape.
RECT* CMapPt::GetSymbolRect(RECT* pRect) {
  LONG h = 0;
  if (m_pTarget == nullptr) {
    h = GetSymbolSize() / 2;
  } else {
    if (m_pTarget->GetType() == kAssistTestPointKind && m_nTargetIndex != -1) h = SubHoleHalf(m_pTarget, m_nTargetIndex);
    // Still 0 when the target is of another kind, no sub-hole is chosen, or the lookup failed; the
    // whole probe then sets the size.
    if (h == 0) {
      RECT rc;
      m_pTarget->GetShapeRect(&rc, TRUE);
      h = (rc.right - rc.left) / 2;
    }
  }
  *pRect = SaturatedRect(m_ptPos, h);
  return pRect;
}

// Makes the probe the only link. The owner, style block and map lines go, while the number, tip
// and bends stay.
void CMapPt::SetTarget(IProbe* pProbe, const POINT& pos, int nIndex) {
  // The reference is taken before ClearLinks, because the probe may already be this point's target
  // and lose its last reference there.
  if (pProbe != nullptr) pProbe->AddRef();
  ClearLinks();
  m_pTarget = pProbe;
  m_ptPos = pos;
  m_nTargetIndex = nIndex;
}

// Leaves a free point with default style: size and number kind then come from the style defaults
// until they are set again.
void CMapPt::SetPosition(const POINT& pos) {
  ClearLinks();
  m_ptPos = pos;
}

// Drops the target, style block and map lines as well; SetOwnerObject replaces the owner alone.
void CMapPt::SetOwner(IFeature* pPad, const POINT& pos) {
  if (pPad != nullptr) pPad->AddRef();
  ClearLinks();
  m_pOwner = pPad;
  m_ptPos = pos;
}

POINT* CMapPt::GetPosition(POINT* pPt) {
  *pPt = m_ptPos;
  return pPt;
}

RECT* CMapPt::GetTipRect(RECT* pRect) {
  *pRect = m_rcTip;
  return pRect;
}

void CMapPt::SetTipRect(const RECT* pRect) {
  m_rcTip = *pRect;
  // Without a tip the leader has no end to reach, so its bends go too.
  if (::IsRectEmpty(&m_rcTip)) m_bends.clear();
}

// Attaching fills the first free of the two places, and detaching empties the first place that
// holds pLine. FALSE means both places were taken, or the line was not found. No reference is
// taken, so a line must be detached before it is destroyed.
BOOL CMapPt::AttachMapLine(IMapLine* pLine, BOOL bAttach) {
  if (bAttach) {
    for (IMapLine*& pPlace : m_apLines) {
      if (pPlace != nullptr) continue;
      pPlace = pLine;
      return TRUE;
    }
    return FALSE;
  }
  for (IMapLine*& pPlace : m_apLines) {
    if (pPlace != pLine) continue;
    pPlace = nullptr;
    return TRUE;
  }
  return FALSE;
}

// Swaps the probe and keeps position, target index, owner and style. AddRef comes before Release
// so that setting the same probe again cannot destroy it.
void CMapPt::SetTargetObject(IProbe* pProbe) {
  if (pProbe != nullptr) pProbe->AddRef();
  if (m_pTarget != nullptr) m_pTarget->Release();
  m_pTarget = pProbe;
}

void CMapPt::SetOwnerObject(IFeature* pPad) {
  if (pPad != nullptr) pPad->AddRef();
  if (m_pOwner != nullptr) m_pOwner->Release();
  m_pOwner = pPad;
}

// Vertex 0 is the point, the next ones are the bends, and any higher index gives the computed end
// at the tip. With two bends, 1 and 2 read m_bends[0] and m_bends[1], and 3 is the end.
POINT* CMapPt::GetVertex(POINT* pPt, int i) {
  const int nBends = static_cast<int>(m_bends.size());
  if (i <= 0) {
    *pPt = m_ptPos;
  } else if (i <= nBends) {
    *pPt = m_bends[static_cast<size_t>(i - 1)];
  } else {
    // The end depends on the last bend, or on the point if there is none, so moving that one can
    // move the end along the tip.
    const POINT p = nBends > 0 ? m_bends.back() : m_ptPos;
    *pPt = {AttachCoordinate(p.x, m_rcTip.left, m_rcTip.right), AttachCoordinate(p.y, m_rcTip.top, m_rcTip.bottom)};
  }
  return pPt;
}

// Only bends can be set; the point itself and the computed end are left alone. The result is the
// bend index i - 1 even if nothing was written, and 0 for i <= 0.
int CMapPt::SetVertex(int i, const POINT& pt) {
  if (i <= 0) return 0;
  if (i - 1 < static_cast<int>(m_bends.size())) m_bends[static_cast<size_t>(i - 1)] = pt;
  return i - 1;
}

void CMapPt::RemoveVertex(int i) {
  if (i >= 1 && i - 1 < static_cast<int>(m_bends.size())) m_bends.erase(m_bends.begin() + (i - 1));
}

// The new bend becomes vertex i, and an index past the last bend appends it. With bends A and B, i
// = 2 gives A, new, B, and i = 3 gives A, B, new.
void CMapPt::InsertVertex(int i, const POINT& pt) {
  if (i <= 0) return;
  if (i - 1 >= static_cast<int>(m_bends.size())) {
    m_bends.push_back(pt);
    return;
  }
  m_bends.insert(m_bends.begin() + (i - 1), pt);
}

// Expands placeholders in the custom tip: %n is the point's number plus nOffset, % with digits is
// that number plus nOffset, and %% is a percent sign. With number 7 and offset 2, "A%n-%10%%"
// becomes "A9-12%". Other letters keep their percent sign.
CString* CMapPt::FormatTipText(CString* pText, int nOffset) {
  // An offset of -1 asks for the text as stored, with its placeholders.
  if (nOffset == -1 || m_sCustomTip.Find('%') == -1) {
    *pText = m_sCustomTip;
    return pText;
  }
  const char* p = m_sCustomTip;
  const int nLength = m_sCustomTip.GetLength();
  CString sOut;
  for (int i = 0; i < nLength; ++i) {
    // A percent sign at the very end has nothing to introduce and is copied as it stands.
    if (p[i] != '%' || i == nLength - 1) {
      sOut += p[i];
      continue;
    }
    const char c = p[++i];
    if (c == '%') {
      sOut += '%';
    } else if (c == 'n') {
      CString s;
      s.Format("%d", m_nNumber + nOffset);
      sOut += s;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      long long nValue = 0;
      // The limit stops the value at twelve digits, far below the range of long long. Digits
      // beyond it are copied as plain text by the outer loop.
      while (i < nLength && std::isdigit(static_cast<unsigned char>(p[i])) && nValue < 100000000000LL) {
        nValue = nValue * 10 + (p[i++] - '0');
      }
      // The inner loop ends one past the number and the for loop steps on again, so without this
      // the next character would be lost.
      --i;
      CString s;
      s.Format("%lld", nValue + nOffset);
      sOut += s;
    } else {
      sOut += '%';
      sOut += c;
    }
  }
  *pText = sOut;
  return pText;
}

// An owner takes precedence over a target. With neither, the kind set through SetFreeNumberKind
// applies; a target is classified by the probe database.
int CMapPt::GetNumberKind() {
  if (m_pOwner != nullptr) return MAP_NUMBER_TEST;
  if (m_pTarget == nullptr) return GetFreeNumberKind();
  IProbeDB* pDatabase = CModuleObjects::GetProbeDB();
  if (pDatabase == nullptr) return MAP_NUMBER_NONE;
  switch (pDatabase->GetAssistTestType(m_pTarget->GetType(), m_pTarget->GetTypeIndex())) {
    case 1: return MAP_NUMBER_SWITCH;
    case 2: return MAP_NUMBER_EC;
    case 3: return MAP_NUMBER_PRESS_BAR;
    case 4: return MAP_NUMBER_TRANSITION;
    case 5: return MAP_NUMBER_TESTJET;
    default: return MAP_NUMBER_NONE;
  }
}

int CMapPt::GetKindValue(const int table[MAP_NUMBER_KIND_COUNT]) {
  const int nKind = GetNumberKind();
  // A point without a kind has no entry in the table.
  if (nKind < 0 || nKind >= MAP_NUMBER_KIND_COUNT) return 0;
  auto* pPad = dynamic_cast<IPad*>(m_pOwner);
  // GetNumberKind reports both sorts of test point as MAP_NUMBER_TEST; the pad's own value tells
  // them apart here. An owner that is not a pad gets the plain test entry.
  if (nKind == MAP_NUMBER_TEST && pPad != nullptr && pPad->GetExtInt() == kSecondTestPointKind) return table[MAP_NUMBER_SECOND_TEST];
  return table[nKind];
}

// Writing uses the newest layout whatever nVersion says; reading uses nVersion to skip fields that
// older records lack. The order of the fields is the format, so both directions must change
// together. A FALSE result can leave the point partly read.
BOOL CMapPt::Serialize(CArchive& ar, IIctPhysicLayer* pLayer, UINT nVersion) {
  if (!ar.IsStoring()) {
    if (m_pOwner != nullptr) m_pOwner->Release();
    m_pOwner = nullptr;
    // Records before version 3 hold no bends, so old ones would otherwise survive the read.
    m_bends.clear();
  } else {
    nVersion = kVersion;
  }
  if (!SerializePadReference(ar, pLayer, m_pOwner)) return FALSE;
  if (ar.IsStoring()) {
    ar << m_ptPos << m_rcTip << static_cast<BYTE>(m_bTipHorizontal) << static_cast<BYTE>(m_bFlag53)
       << static_cast<BYTE>(m_bFlag54) << m_nNumber << static_cast<int>(m_bends.size());
    for (const POINT& pt : m_bends) ar << pt;
  } else {
    // Flags missing from older records count as set, like the member defaults: version 4 has
    // neither of the last two, version 5 has the first.
    BYTE bHorizontal = 1;
    BYTE bFlag53 = 1;
    BYTE bFlag54 = 1;
    ar >> m_ptPos >> m_rcTip >> bHorizontal;
    if (nVersion >= 5) ar >> bFlag53;
    if (nVersion >= 7) ar >> bFlag54;
    m_bTipHorizontal = static_cast<signed char>(bHorizontal);
    m_bFlag53 = static_cast<signed char>(bFlag53);
    m_bFlag54 = static_cast<signed char>(bFlag54);
    ar >> m_nNumber;
    if (nVersion >= 3) {
      int nCount = 0;
      ar >> nCount;
      // The count comes from the archive, so it is checked before resize allocates memory for it.
      if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), sizeof(POINT))) return FALSE;
      m_bends.resize(static_cast<size_t>(nCount));
      for (POINT& pt : m_bends) ar >> pt;
    }
  }
  if (!SerializeStyle(ar, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    ar << m_sCustomTip;
  } else if (nVersion >= 4) {
    ar >> m_sCustomTip;
  } else {
    m_sCustomTip.Empty();
  }
  if (!SerializeTarget(ar, pLayer, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    ar << m_nIndex;
  } else {
    m_nIndex = -1;
    if (nVersion >= 8) ar >> m_nIndex;
  }
  return TRUE;
}

// Version 0 has no style and version 1 a bare size. From version 2 a presence byte comes first,
// and a zero there leaves the defaults in force.
BOOL CMapPt::SerializeStyle(CArchive& ar, UINT nVersion) {
  if (ar.IsStoring()) {
    ar << static_cast<BYTE>(m_pStyle ? 1 : 0);
    if (m_pStyle) ar << m_pStyle->nSize << m_pStyle->crColor << m_pStyle->nStyle << m_pStyle->nFreeKind << m_pStyle->nStyle5;
    return TRUE;
  }
  m_pStyle.reset();
  if (nVersion == 0) return TRUE;
  if (nVersion == 1) {
    ar >> Style().nSize;
    return TRUE;
  }
  BYTE bPresent = 0;
  ar >> bPresent;
  if (bPresent == 0) return TRUE;
  STYLE& style = Style();
  ar >> style.nSize >> style.crColor >> style.nStyle;
  // For versions 2 to 8 these two keep the -1 of the fresh block.
  if (nVersion >= 9) ar >> style.nFreeKind >> style.nStyle5;
  return TRUE;
}

BOOL CMapPt::SerializeTarget(CArchive& ar, IIctPhysicLayer* pLayer, UINT nVersion) {
  IProbeList* pProbes = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
  if (ar.IsStoring()) {
    // Only assistant holes are stored as targets; test-point probes are found again from pads.
    const bool bStored = m_pTarget != nullptr && m_pTarget->GetType() == kAssistTestPointKind;
    ar << static_cast<BYTE>(bStored ? 1 : 0);
    if (!bStored) return TRUE;
    UINT nRefVersion = 0;
    ICorekit::Serialize_Version(ar, 0, nRefVersion);
    // The probe is stored as its place in the layer's list, so that list must be filled in the
    // same order before this record is read. Without a list, -1 is written.
    ar << (pProbes != nullptr ? pProbes->FindProbe(m_pTarget) : -1) << m_nTargetIndex;
    return TRUE;
  }
  SetTargetObject(nullptr);
  m_nTargetIndex = -1;
  if (nVersion < 6) return TRUE;
  BYTE bStored = 0;
  ar >> bStored;
  if (bStored == 0) return TRUE;
  UINT nRefVersion = 0;
  if (!ICorekit::Serialize_Version(ar, 0, nRefVersion)) return FALSE;
  int nProbe = -1;
  ar >> nProbe >> m_nTargetIndex;
  // -1 is a valid record without a probe; any other index outside the list fails the read.
  if (nProbe == -1) return TRUE;
  if (pProbes == nullptr || nProbe < 0 || nProbe >= pProbes->GetCount()) return FALSE;
  // SetTarget would not do here: it would clear the owner and style block that have just been
  // read.
  SetTargetObject(pProbes->GetAt(nProbe));
  return TRUE;
}
