// CTestPart: a component on the test side with its feet, outline and texts.
#include "model/ict/TestPart.h"

#include <base/Archive.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestFoot.h>

#include <new>
#include <common/Saturate.h>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureArea.h"
#include "model/PropRow.h"
#include "model/ict/TestFoot.h"

namespace {

// Manages a part that owns its feet, its outline and an optional array of five texts. Clear
// releases these, and copying, renaming through SetNameAndAngle and loading all start with it, so
// old contents never mix with new. The extent comes from the outline when there is one, otherwise
// from the rectangle that CalcRect builds from the feet, and the hit tests use its centre.
// Serialize writes the current layout, while Load stops early for older versions.
enum { PART_GROUP_NORMAL = 0, PART_GROUP_BOM = 1 };

// The feet's united rectangle grows by this on every side.
constexpr LONG kPartMargin = 300;
// A stored foot takes at least its fixed fields and the name's length byte.
constexpr UINT kMinFootBytes = 57;

// The order of the texts and the mask bit of each.
const int kValueBits[CTestPart::VALUE_COUNT] = {TEST_PART_VALUE, TEST_PART_TOL_PLUS, TEST_PART_TOL_MINUS,
                                                 TEST_PART_DESCRIPTION, TEST_PART_SERIAL};

}  // namespace

void CTestPart::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == PART_GROUP_NORMAL) FillPropGroup(pGroup, IDS_NORMAL, 3);
  if (nGroup == PART_GROUP_BOM) FillPropGroup(pGroup, IDS_BOM_INFORMATION, 5);
}

void CTestPart::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == PART_GROUP_NORMAL) {
    if (nRow == 0) FillTextRow(pRow, IDS_NAME, "TestPart Name", PROP_FLAG_READONLY, m_sName);
    if (nRow == 1) FillIntRow(pRow, IDS_ANGLE, "TestPart angle", PROP_FLAG_READONLY, m_nAngle);
    if (nRow == 2) FillIntRow(pRow, IDS_PIN_COUNT, "TestPart Foot Count", PROP_FLAG_READONLY, GetFootCount());
    return;
  }
  // The check also keeps nRow within the five entries of m_pValues.
  if (nGroup != PART_GROUP_BOM || nRow < 0 || nRow >= VALUE_COUNT) return;
  // A part without texts still shows all five rows, with empty values.
  const CString sValue = m_pValues ? m_pValues[nRow] : CString();
  switch (nRow) {
    case 1:
    case 2:
      pRow->sCaption = nRow == 1 ? "TOL+" : "TOL-";
      pRow->sKey = pRow->sCaption;
      pRow->nKind = PROP_KIND_TEXT;
      pRow->nFlags = PROP_FLAG_READONLY;
      pRow->sValue = sValue;
      return;
    default: break;
  }
  // Rows 1 and 2 have already returned, so just 0, 3 and 4 arrive here.
  const UINT nCaption = nRow == 0 ? IDS_VALUE : (nRow == 3 ? IDS_DESCRIPTION : IDS_SERIAL_NO);
  FillTextRow(pRow, nCaption, "", PROP_FLAG_READONLY, sValue);
  // Replaces the empty key passed above, so that key and caption are equal in this group.
  pRow->sKey = pRow->sCaption;
}

CString* CTestPart::GetTypeName(CString* pName) {
  *pName = "TestPart";
  return pName;
}

// Goes through GetRect, so an outline, when present, decides the centre instead of the feet.
POINT CTestPart::Centre() {
  RECT rc;
  GetRect(&rc);
  return POINT{Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
}

BOOL CTestPart::IsInRect(const RECT* pArea, BOOL) {
  const POINT pt = Centre();
  return PointsInRect(&pt, 1, pArea, FALSE);
}

BOOL CTestPart::IsInPolygon(const POINT* pPolygon, int nCount, BOOL) {
  const POINT pt = Centre();
  return PointsInPolygon(&pt, 1, pPolygon, nCount, FALSE);
}

// Name, angle and m_rect stay as they are; callers that need them replaced do so themselves.
void CTestPart::Clear() {
  for (ITestFoot* pFoot : m_feet) pFoot->Release();
  m_feet.clear();
  if (m_pOutline != nullptr) m_pOutline->Release();
  m_pOutline = nullptr;
  m_pValues.reset();
}

void CTestPart::CopyFrom(IFeature* pSource) {
  auto* pPart = dynamic_cast<CTestPart*>(pSource);
  // The self test matters because Clear below would otherwise empty the source before it is read.
  if (pPart == nullptr || pPart == this) return;
  CopyHeaderFrom(pPart);
  Clear();
  m_sName = pPart->m_sName;
  m_nAngle = pPart->m_nAngle;
  m_rect = pPart->m_rect;
  for (ITestFoot* pFoot : pPart->m_feet) {
    if (auto* pClone = dynamic_cast<ITestFoot*>(pFoot->Clone())) m_feet.push_back(pClone);
  }
  // SetOutline makes its own clone, so the two parts never share one surface.
  SetOutline(pPart->m_pOutline);
  // The mask -1 takes over all five texts.
  if (pPart->m_pValues) SetValues(pPart->m_pValues.get(), -1);
}

IFeature* CTestPart::Clone() {
  auto* pClone = new (std::nothrow) CTestPart;
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

RECT* CTestPart::GetRect(RECT* pRect) {
  // With an outline, m_rect is not consulted, even after CalcRect.
  if (m_pOutline != nullptr) return m_pOutline->GetRectByDCode(pRect, nullptr);
  *pRect = m_rect;
  return pRect;
}

// The result is a snapshot: feet that are added or moved later do not count until the next call.
void CTestPart::CalcRect(IDCodeManager* pApertures) {
  m_rect = RECT{0, 0, 0, 0};
  for (size_t i = 0; i < m_feet.size(); ++i) {
    RECT rc;
    m_feet[i]->GetRectByDCode(&rc, pApertures);
    // The first foot sets the rectangle directly; uniting it with the initial zeros could pull the
    // origin into the extent.
    if (i == 0) {
      m_rect = rc;
      continue;
    }
    const RECT rcOld = m_rect;
    ::UnionRect(&m_rect, &rcOld, &rc);
  }
  // Feet covering (0, 0, 100, 100) and (500, 0, 600, 100) unite to (0, 0, 600, 100) and grow to
  // (-300, -300, 900, 400). Without feet the rectangle stays all zero and gets no margin.
  if (!m_feet.empty()) ::InflateRect(&m_rect, kPartMargin, kPartMargin);
}

CString* CTestPart::SetNameAndAngle(const CString& sName, int nAngle) {
  // Drops feet, outline and texts, so this call has to come before they are added.
  Clear();
  m_sName = sName;
  m_nAngle = nAngle;
  return &m_sName;
}

ITestFoot* CTestPart::CreateFoot() {
  auto* pFoot = new (std::nothrow) CTestFoot;
  // The part keeps ownership; the returned pointer is for filling in the foot and is valid until
  // Clear.
  if (pFoot != nullptr) m_feet.push_back(pFoot);
  return pFoot;
}

CString* CTestPart::GetName(CString* pName) {
  *pName = m_sName;
  return pName;
}

CString* CTestPart::SetName(const char* pszName) {
  m_sName = pszName;
  return &m_sName;
}

void CTestPart::SetOutline(ISurface* pOutline) {
  if (m_pOutline != nullptr) m_pOutline->Release();
  // The caller keeps its own surface, and null just removes the outline.
  m_pOutline = pOutline != nullptr ? dynamic_cast<ISurface*>(pOutline->Clone()) : nullptr;
}

void CTestPart::SetValues(const CString* pValues, int nMask) {
  if (pValues == nullptr) {
    m_pValues.reset();
    return;
  }
  // A new array starts with empty strings, so texts outside the mask read as empty. An existing
  // array keeps those texts.
  if (!m_pValues) m_pValues = std::make_unique<CString[]>(VALUE_COUNT);
  for (int i = 0; i < VALUE_COUNT; ++i) {
    // The index in pValues is fixed whatever the mask: with TEST_PART_TOL_MINUS alone, pValues[2]
    // is copied to entry 2.
    if (nMask == -1 || (nMask & kValueBits[i]) != 0) m_pValues[i] = pValues[i];
  }
}

BOOL CTestPart::GetValues(CString* pValues) {
  // A null pValues merely asks whether texts exist.
  if (!m_pValues) return FALSE;
  if (pValues != nullptr) {
    for (int i = 0; i < VALUE_COUNT; ++i) pValues[i] = m_pValues[i];
  }
  return TRUE;
}

BOOL CTestPart::Serialize(CArchive& ar, UINT nVersion) {
  if (!ar.IsStoring()) return Load(ar, nVersion);
  ar << m_sName << m_nAngle << m_rect << GetFootCount();
  // One version stands for all feet and is left out when there are none, which LoadFeet matches by
  // returning on a zero count.
  if (!m_feet.empty()) ar << m_feet.front()->GetVersion();
  for (ITestFoot* pFoot : m_feet) pFoot->Serialize(ar, -1);
  // This flag is an int and the one for the texts a BYTE; Load reads the same widths.
  ar << static_cast<int>(m_pOutline != nullptr ? 1 : 0);
  if (m_pOutline != nullptr) {
    ar << m_pOutline->GetVersion();
    m_pOutline->Serialize(ar, -1);
  }
  ar << static_cast<BYTE>(m_pValues ? 1 : 0);
  if (m_pValues) {
    for (int i = 0; i < VALUE_COUNT; ++i) ar << m_pValues[i];
  }
  return TRUE;
}

BOOL CTestPart::Load(CArchive& ar, UINT nVersion) {
  Clear();
  ar >> m_sName >> m_nAngle >> m_rect;
  if (!LoadFeet(ar)) return FALSE;
  // Version 0 ends after the feet, version 1 adds the outline and version 2 the texts.
  if (nVersion >= 1) {
    int nOutline = 0;
    ar >> nOutline;
    if (nOutline != 0) {
      int nOutlineVersion = 0;
      ar >> nOutlineVersion;
      m_pOutline = GetICreateGraphicObj()->CreateSurface();
      // The surface is already in m_pOutline, so on failure the next Clear releases it.
      if (m_pOutline == nullptr || nOutlineVersion < 0 || nOutlineVersion > m_pOutline->GetVersion()) return FALSE;
      if (!m_pOutline->Serialize(ar, nOutlineVersion)) return FALSE;
    }
  }
  if (nVersion < 2) return TRUE;
  BYTE byValues = 0;
  ar >> byValues;
  if (byValues == 0) return TRUE;
  m_pValues = std::make_unique<CString[]>(VALUE_COUNT);
  for (int i = 0; i < VALUE_COUNT; ++i) ar >> m_pValues[i];
  return TRUE;
}

BOOL CTestPart::LoadFeet(CArchive& ar) {
  int nCount = 0;
  ar >> nCount;
  if (nCount == 0) return TRUE;
  // The count is checked against the archive before any foot is created: 10 feet need at least 570
  // bytes.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinFootBytes)) return FALSE;
  int nFootVersion = 0;
  ar >> nFootVersion;
  if (nFootVersion < 0 || nFootVersion > CTestFoot::VERSION) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    ITestFoot* pFoot = CreateFoot();
    // Feet read before a failure stay in the part until Clear.
    if (pFoot == nullptr || !pFoot->Serialize(ar, nFootVersion)) return FALSE;
  }
  return TRUE;
}
