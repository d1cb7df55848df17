// CTestProbe: one nail of the tester with its record and rows.
#include "model/ict/TestProbe.h"

#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>

#include <new>
#include <common/Saturate.h>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureArea.h"
#include "model/PropRow.h"

namespace {

// Keeps the state of a single test nail, shows it as two groups of read-only property rows, and
// copies and serializes it. Init is the common starting point: CopyFrom and Load both call it, so
// owned objects are released before new values arrive. Hit tests look at the centre point, while
// the extent is derived from the size. Two optional byte lists hold marks per hole and share one
// set of helpers. Serialize and Load must agree field by field, and Load branches on the version
// for older records.
const UINT kTestTypeNames[] = {IDS_NORMAL, IDS_SWITCH_PROBE, IDS_EC_PROBE, IDS_PRESS_BAR, IDS_TRANSITION_PROBE};

void FillBoolRow(PROP_ROW* pRow, UINT nCaption, const char* pszKey, BOOL bValue) {
  FillPropRow(pRow, nCaption, pszKey, PROP_KIND_BOOL, PROP_FLAG_READONLY);
  pRow->bValue = bValue;
}

}  // namespace

void CTestProbe::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  // The counts 4 and 6 must match the cases in GetPropRow; a row number beyond them leaves pRow
  // untouched there.
  if (nGroup == GROUP_NORMAL) FillPropGroup(pGroup, IDS_NORMAL, 4);
  if (nGroup == GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 6);
}

void CTestProbe::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  const UINT nRead = PROP_FLAG_READONLY;
  if (nGroup == GROUP_NORMAL) {
    switch (nRow) {
      case 0: FillTextRow(pRow, IDS_NAME, "TestProbe Name", nRead, m_sName); break;
      case 1: FillIntRow(pRow, IDS_X, "TestProbe CenterPoint X Coordinate", nRead | PROP_FLAG_X, m_ptCenter.x); break;
      case 2: FillIntRow(pRow, IDS_Y, "TestProbe CenterPoint Y Coordinate", nRead | PROP_FLAG_Y, m_ptCenter.y); break;
      case 3: FillIntRow(pRow, IDS_SIZE, "TestProbe Size", nRead | PROP_FLAG_LENGTH, m_nSize); break;
      default: break;
    }
    return;
  }
  if (nGroup != GROUP_ADVANCED) return;
  const int nType = GetTestType();
  CString sText;
  switch (nRow) {
    case 0:
      // GetTestType can return a negative number or one above 4; the range test then leaves the
      // text empty instead of indexing outside the five names.
      if (nType >= 0 && nType <= 4) sText = LoadBoardkeepString(kTestTypeNames[nType]);
      FillTextRow(pRow, IDS_TEST_TYPE, "TestProbe Test Type", nRead, sText);
      break;
    case 1: FillBoolRow(pRow, IDS_IN_UNIT, "TestProbe InUnit", m_byInUnit); break;
    case 2: FillBoolRow(pRow, IDS_SPARE_PROBE, "TestProbe Bak", m_byBak); break;
    // sText serves as the buffer: GetRelatePart overwrites it and returns its address, so a probe
    // without a part shows an empty text.
    case 3: FillTextRow(pRow, IDS_ASSOCIATE_COMPONENT, "TestProbe Relate Part", nRead, *GetRelatePart(&sText)); break;
    case 4:
      sText.Format("%.2f", static_cast<double>(m_fAngle));
      FillTextRow(pRow, IDS_ANGLE, "TestProbe angle", nRead, sText);
      break;
    case 5: FillIntRow(pRow, IDS_NUMBER, "TestProbe number", nRead, m_nNumber); break;
    default: break;
  }
}

CString* CTestProbe::GetTypeName(CString* pName) {
  *pName = "TestProbe";
  return pName;
}

// The size plays no part: a single point is either inside or outside, so the flag for whole
// containment is ignored.
BOOL CTestProbe::IsInRect(const RECT* pArea, BOOL) { return PointsInRect(&m_ptCenter, 1, pArea, FALSE); }

BOOL CTestProbe::IsInPolygon(const POINT* pPolygon, int nCount, BOOL) {
  return PointsInPolygon(&m_ptCenter, 1, pPolygon, nCount, FALSE);
}

void CTestProbe::CopyFrom(IFeature* pSource) {
  auto* pProbe = dynamic_cast<CTestProbe*>(pSource);
  // The probe itself must be refused as a source, because Init below would wipe the values before
  // they are read.
  if (pProbe == nullptr || pProbe == this) return;
  CopyHeaderFrom(pProbe);
  // Init also drops the old part name and both mark lists, so the optional copies below need no
  // branch for a source that has none.
  Init(pProbe->m_ptCenter);
  m_sName = pProbe->m_sName;
  m_nSize = pProbe->m_nSize;
  m_nShape = pProbe->m_nShape;
  m_byTestType = pProbe->m_byTestType;
  m_byInUnit = pProbe->m_byInUnit;
  m_byBak = pProbe->m_byBak;
  // Copies into a layer of this probe's own, so the two probes do not share one hole layer.
  SetHoleLayer(pProbe->m_pHoleLayer);
  m_rcPattern = pProbe->m_rcPattern;
  if (pProbe->m_pRelatePart) m_pRelatePart = std::make_unique<CString>(*pProbe->m_pRelatePart);
  if (pProbe->m_holeBak) m_holeBak = std::make_unique<std::vector<BYTE>>(*pProbe->m_holeBak);
  if (pProbe->m_holeDeleted) m_holeDeleted = std::make_unique<std::vector<BYTE>>(*pProbe->m_holeDeleted);
  m_fAngle = pProbe->m_fAngle;
  m_nNumber = pProbe->m_nNumber;
  m_nColor = pProbe->m_nColor;
}

IFeature* CTestProbe::Clone() {
  auto* pClone = new (std::nothrow) CTestProbe;
  // Null when the allocation fails; otherwise the caller receives a separate probe.
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

CString* CTestProbe::GetName(CString* pName) {
  *pName = m_sName;
  return pName;
}

// Replaces the hole layer by a new drill layer filled from pSource, without keeping pSource
// itself. Null just drops the old layer, and if no new layer can be created the probe ends up with
// none.
void CTestProbe::SetHoleLayer(ILayer* pSource) {
  if (m_pHoleLayer != nullptr) m_pHoleLayer->Release();
  m_pHoleLayer = nullptr;
  if (pSource == nullptr) return;
  m_pHoleLayer = GetICreateGraphicObj()->CreateDrlLayer();
  if (m_pHoleLayer != nullptr) m_pHoleLayer->CopyFrom(pSource);
}

ILayer* CTestProbe::GetHoleLayer() { return m_pHoleLayer; }

RECT* CTestProbe::GetRect2(RECT* pRect) {
  *pRect = m_rcPattern;
  return pRect;
}

RECT* CTestProbe::GetTipRect(RECT* pRect) {
  // The half size is at least 1, so the rectangle has area even for size 0. Size 25 at (100, 200)
  // gives nHalf 12 and (88, 188, 112, 212); size 0 gives (99, 199, 101, 201).
  const LONG nHalf = m_nSize > 1 ? m_nSize / 2 : 1;
  *pRect = RECT{SatSub(m_ptCenter.x, nHalf), SatSub(m_ptCenter.y, nHalf), SatAdd(m_ptCenter.x, nHalf),
                SatAdd(m_ptCenter.y, nHalf)};
  return pRect;
}

void CTestProbe::Init(const POINT& ptCenter) {
  m_sName.Empty();
  m_nSize = 0;
  m_nShape = 0;
  m_byTestType = 0;
  m_byInUnit = 0;
  m_byBak = 0;
  SetHoleLayer(nullptr);
  m_rcPattern = RECT{0, 0, 0, 0};
  m_pRelatePart.reset();
  m_holeBak.reset();
  m_holeDeleted.reset();
  m_fAngle = 0.0f;
  // The default is -1, as in the member's initializer, so 0 remains usable as a number.
  m_nNumber = -1;
  m_nColor = 0;
  m_ptCenter = ptCenter;
}

POINT* CTestProbe::GetCenter(POINT* pPt) {
  *pPt = m_ptCenter;
  return pPt;
}

void CTestProbe::SetRelatePart(const char* pszName) {
  // Null and an empty string both mean no part, which is held as a null pointer and stored as a
  // zero flag byte.
  if (pszName == nullptr || *pszName == '\0') {
    m_pRelatePart.reset();
    return;
  }
  m_pRelatePart = std::make_unique<CString>(pszName);
}

CString* CTestProbe::GetRelatePart(CString* pName) {
  *pName = m_pRelatePart ? *m_pRelatePart : CString();
  return pName;
}

// Setting 5 without a list creates six entries, the last one set. With 2 also set, clearing 5
// finds nothing set after it and cuts the list to five entries; clearing 2 while 5 is set just
// zeroes that entry. A negative index is ignored.
void CTestProbe::SetMark(std::unique_ptr<std::vector<BYTE>>& pMarks, int i, BOOL bSet) {
  if (i < 0) return;
  const auto n = static_cast<size_t>(i);
  if (bSet) {
    if (!pMarks) pMarks = std::make_unique<std::vector<BYTE>>();
    if (pMarks->size() <= n) pMarks->resize(n + 1, 0);
    (*pMarks)[n] = 1;
    return;
  }
  // Clearing does not create or grow a list, and an entry that is already clear leaves the length
  // alone.
  if (!pMarks || n >= pMarks->size() || (*pMarks)[n] == 0) return;
  (*pMarks)[n] = 0;
  for (size_t k = n + 1; k < pMarks->size(); ++k) {
    if ((*pMarks)[k] != 0) return;
  }
  pMarks->resize(n);
}

BOOL CTestProbe::GetMark(const std::unique_ptr<std::vector<BYTE>>& pMarks, int i) {
  return pMarks && i >= 0 && static_cast<size_t>(i) < pMarks->size() && (*pMarks)[static_cast<size_t>(i)] != 0;
}

void CTestProbe::StoreMarks(CArchive& ar, const std::unique_ptr<std::vector<BYTE>>& pMarks) {
  // The presence byte keeps a missing list distinct from one with zero entries.
  ar << static_cast<BYTE>(pMarks ? 1 : 0);
  if (!pMarks) return;
  ar << static_cast<int>(pMarks->size());
  for (BYTE by : *pMarks) ar << by;
}

BOOL CTestProbe::LoadMarks(CArchive& ar, std::unique_ptr<std::vector<BYTE>>& pMarks) {
  BYTE byPresent = 0;
  ar >> byPresent;
  // An absent list leaves pMarks as it was, which is why Load calls Init first.
  if (byPresent == 0) return TRUE;
  int nCount = 0;
  ar >> nCount;
  // Each entry takes one byte, so a count beyond what the archive can hold is refused before
  // memory is reserved for it.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 1)) return FALSE;
  pMarks = std::make_unique<std::vector<BYTE>>(static_cast<size_t>(nCount));
  for (BYTE& by : *pMarks) ar >> by;
  return TRUE;
}

BOOL CTestProbe::Serialize(CArchive& ar, UINT nVersion) {
  // nVersion matters for loading alone; storing writes the newest layout.
  if (!ar.IsStoring()) return Load(ar, nVersion);
  ar << m_sName << m_ptCenter << m_nSize << m_nShape << m_byTestType << m_byInUnit << m_byBak;
  ar << static_cast<BYTE>(m_pHoleLayer != nullptr ? 1 : 0);
  if (m_pHoleLayer != nullptr && !m_pHoleLayer->Serialize(ar, nullptr, nullptr)) return FALSE;
  ar << m_rcPattern << static_cast<BYTE>(m_pRelatePart ? 1 : 0);
  if (m_pRelatePart) ar << *m_pRelatePart;
  StoreMarks(ar, m_holeBak);
  StoreMarks(ar, m_holeDeleted);
  ar << m_fAngle << m_nNumber << m_nColor;
  return TRUE;
}

BOOL CTestProbe::Load(CArchive& ar, UINT nVersion) {
  Init(POINT{0, 0});
  ar >> m_sName >> m_ptCenter >> m_nSize >> m_nShape >> m_byTestType >> m_byInUnit >> m_byBak;
  BYTE byLayer = 0;
  ar >> byLayer;
  if (byLayer != 0) {
    // Init has released the old layer, so the member can be overwritten directly. Holding the new
    // one before it is read means a failed read leaves it with the probe, to be released by the
    // next Init.
    m_pHoleLayer = GetICreateGraphicObj()->CreateDrlLayer();
    if (m_pHoleLayer == nullptr || !m_pHoleLayer->Serialize(ar, nullptr, nullptr)) return FALSE;
  }
  if (nVersion >= 2) {
    ar >> m_rcPattern;
  } else {
    // Before version 2 the record held a width and a height, placed here around the origin. Width
    // 101 and height 40 give (-50, -20, 50, 20), as the integer halves drop the odd unit.
    int nWidth = 0;
    int nHeight = 0;
    ar >> nWidth >> nHeight;
    m_rcPattern = RECT{-(nWidth / 2), -(nHeight / 2), nWidth / 2, nHeight / 2};
  }
  BYTE byPart = 0;
  ar >> byPart;
  if (byPart != 0) {
    m_pRelatePart = std::make_unique<CString>();
    ar >> *m_pRelatePart;
  }
  if (!LoadMarks(ar, m_holeBak)) return FALSE;
  // Version 0 has no deleted marks; trying to read them would consume bytes of the angle that
  // follows.
  if (nVersion >= 1 && !LoadMarks(ar, m_holeDeleted)) return FALSE;
  if (nVersion >= 3) {
    ar >> m_fAngle;
  } else {
    // Before version 3 the angle was stored as a whole number, so it must be read as an int and
    // converted.
    int nAngle = 0;
    ar >> nAngle;
    m_fAngle = static_cast<float>(nAngle);
  }
  ar >> m_nNumber >> m_nColor;
  return TRUE;
}
