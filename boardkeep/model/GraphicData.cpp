// CGraphicData: the graphic-data root: construction in the fixed order, the job's nets and
// lists, snap points, map regions and the board archive.
#include "model/GraphicData.h"

#include <base/LoadError.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPanel.h>
#include <common/Saturate.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/IValueRecord.h>
#include <base/Archive.h>
#include <base/Prompt.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "res/BoardkeepStrings.h"
#include "model/ict/DecalTable.h"
#include "model/settings/FixtureSetting.h"
#include "model/settings/IctSetting.h"
#include "model/ModuleObjects.h"
#include "model/settings/PackageLib.h"
#include "model/settings/PartClassTable.h"
#include "model/ict/PartManager.h"
#include "model/settings/ProbeDB.h"
#include "model/settings/SettingFile.h"
#include "model/text/VectorFont.h"
#include "model/StoreHold.h"

namespace {

// Owns the parts of one board job and keeps them consistent while it is built, edited, saved and
// loaded. The constructor makes the parts and registers some of them module-wide; the destructor
// undoes both. Serialize branches into Store and Load, which walk the same stream in the same
// order, with Load skipping or adding fields by version. ResetContent gives Load an empty board
// and clears up after a failed one. The map regions are derived from the board and fixture
// extents, so they are calculated again at the end of a load.
constexpr LONG UNSET_LOW = 0x7FFFFFFF;
// Start values for a search of smallest and largest: the low one begins at the top of the range,
// so the first real value replaces it. A value still at its seed means that nothing was found.
constexpr LONG UNSET_HIGH = BOARD_UNSET;

// Index of a side record: top first, top second, bottom first, bottom second.
int SideRecordIndex(BOOL bTop, BOOL bSecond) { return (bTop ? 0 : 2) + (bSecond != 0 ? 1 : 0); }

// The nearer of a and b to the cursor: b only when strictly nearer.
POINT Nearer(const POINT& a, const POINT& b, const POINT& cursor) {
  return IMath::CalDisp(&b, &cursor) < IMath::CalDisp(&a, &cursor) ? b : a;
}

// The leading :: is needed: inside this namespace the plain name would find only this POINT
// version and hide the one for single coordinates.
POINT Midpoint(const POINT& a, const POINT& b) { return POINT{::Midpoint(a.x, b.x), ::Midpoint(a.y, b.y)}; }

/// How many names ahead of the one being read the list's memory is asked for.
constexpr int kNameWriteAhead = 16;

// Net names are stored upper case already, so a load mostly finds nothing to change; the text
// is looked at eight bytes a time. With each byte's top bit cleared, adding 0x1F sets it from
// 'a' on and adding 0x05 sets it past 'z', with no carry into the next byte; a byte whose own
// top bit was set is no letter.
bool HasLowerCase(const CString& s) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kTops = kOnes * 0x80;
  const std::string& sText = s.str();
  const char* p = sText.data();
  size_t nLeft = sText.size();
  for (; nLeft >= 8; p += 8, nLeft -= 8) {
    uint64_t nWord = 0;
    // Copying avoids any demand on the alignment of the text. The byte order of the word does not
    // matter, since the test only asks whether some byte is a letter.
    std::memcpy(&nWord, p, 8);
    const uint64_t nLow = nWord & ~kTops;
    // 'a' is 0x61, and 0x61 + 0x1F = 0x80 sets the top bit, while 0x60 gives only 0x7F.
    const uint64_t nFromA = nLow + kOnes * (0x80 - 'a');
    // 'z' is 0x7A and gives 0x7F, so its top bit stays clear; the next character, 0x7B, gives 0x80
    // and is ruled out.
    const uint64_t nPastZ = nLow + kOnes * (0x80 - 'z' - 1);
    if ((nFromA & ~nPastZ & ~nWord & kTops) != 0) return true;
  }
  // The last zero to seven bytes do not fill a word and are tested singly.
  return std::any_of(p, p + nLeft, [](char c) { return c >= 'a' && c <= 'z'; });
}

// The vertex nearest the cursor, the first of equal distances; FALSE for fewer than two.
BOOL NearestVertex(const POINT* pPoints, int nCount, const POINT& cursor, POINT* pPt) {
  // On FALSE *pPt is left untouched, so callers must not read it then.
  if (pPoints == nullptr || nCount < 2) return FALSE;
  *pPt = pPoints[0];
  for (int i = 1; i < nCount; ++i) *pPt = Nearer(*pPt, pPoints[i], cursor);
  return TRUE;
}

// A line or slot: the nearer end, then the nearer of that and the midpoint.
POINT SnapSegment(const POINT& ptBegin, const POINT& ptEnd, const POINT& cursor) {
  return Nearer(Nearer(ptBegin, ptEnd, cursor), Midpoint(ptBegin, ptEnd), cursor);
}

// An arc: the nearer end, then the nearer of that and the centre.
POINT SnapArc(const POINT& ptStart, const POINT& ptEnd, const POINT& ptCenter, const POINT& cursor) {
  return Nearer(Nearer(ptStart, ptEnd, cursor), ptCenter, cursor);
}

// The nearest vertex of a mill poly's outline, or of a panel entry's outline (a surface or a
// mill poly).
BOOL SnapOutline(IFeature* pFeature, const POINT& cursor, POINT* pPt) {
  // A panel is replaced by its outline first. The outline may be null, which is why the null test
  // comes after this line and not before it.
  if (pFeature->GetTypeCode() == OBJ_PANEL) pFeature = static_cast<IPanel*>(pFeature)->GetOutline();
  if (pFeature == nullptr) return FALSE;
  if (pFeature->GetTypeCode() == OBJ_MILLPOLY) {
    auto* pPoly = static_cast<IMillPoly*>(pFeature);
    return NearestVertex(pPoly->GetPoints(), pPoly->GetPointCount(), cursor, pPt);
  }
  if (pFeature->GetTypeCode() == OBJ_SURFACE) {
    auto* pSurface = static_cast<ISurface*>(pFeature);
    return NearestVertex(pSurface->GetPoints(), pSurface->GetPointCount(), cursor, pPt);
  }
  return FALSE;
}

BOOL SnapSurface(ISurface* pSurface, const POINT& cursor, POINT* pPt) {
  // The outer outline must supply a first point; voids can only improve on it. A void with fewer
  // than two points is passed over.
  if (!NearestVertex(pSurface->GetPoints(), pSurface->GetPointCount(), cursor, pPt)) return FALSE;
  for (int i = 0; i < pSurface->GetVoidCount(); ++i) {
    POINT ptVoid;
    if (NearestVertex(pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i), cursor, &ptVoid)) {
      *pPt = Nearer(*pPt, ptVoid, cursor);
    }
  }
  return TRUE;
}

// Writes a plain 4-byte count and then the numbers, the form LoadInts expects. The counted pair
// below uses a different count form, so the two pairs cannot be mixed.
void StoreInts(CArchive& ar, const CArray<int, int>& an) {
  ar << static_cast<int>(an.GetSize());
  for (INT_PTR i = 0; i < an.GetSize(); ++i) ar << an[i];
}

BOOL LoadInts(CArchive& ar, CArray<int, int>& an) {
  int nCount = 0;
  ar >> nCount;
  // The count is checked before SetSize, so a damaged file cannot ask for a huge array. Negative
  // counts go first, because the cast would turn them into very large ones.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 4)) return FALSE;
  an.SetSize(nCount);
  for (int i = 0; i < nCount; ++i) ar >> an[i];
  return TRUE;
}

// The side lists use the archive's own count form.
void StoreCountedInts(CArchive& ar, const CArray<int, int>& an) {
  ar.WriteCount(static_cast<DWORD_PTR>(an.GetSize()));
  for (INT_PTR i = 0; i < an.GetSize(); ++i) ar << an[i];
}

BOOL LoadCountedInts(CArchive& ar, CArray<int, int>& an) {
  const DWORD_PTR nCount = ar.ReadCount();
  // ReadCount gives an unsigned number, so only the upper bound needs a test here.
  if (!ar.CanHold(nCount, 4)) return FALSE;
  an.SetSize(static_cast<INT_PTR>(nCount));
  for (INT_PTR i = 0; i < an.GetSize(); ++i) ar >> an[i];
  return TRUE;
}

void SerializeSideRecord(CArchive& ar, SIDE_RECORD& r) {
  if (ar.IsStoring()) {
    // Both branches must keep the same field order; there is no version test inside this record.
    ar << r.nRefKind << r.ptRef1 << r.ptRef2 << r.sRef1 << r.sRef2;
  } else {
    ar >> r.nRefKind >> r.ptRef1 >> r.ptRef2 >> r.sRef1 >> r.sRef2;
  }
}

// A byte of the parameter block, written or read in place.
void SerializeByte(CArchive& ar, BYTE& by) {
  if (ar.IsStoring()) {
    ar << by;
  } else {
    ar >> by;
  }
}

// One call serves both directions, which lets SerializeIctPara describe its layout once for saving
// and loading.
void SerializeInt(CArchive& ar, int& n) {
  if (ar.IsStoring()) {
    ar << n;
  } else {
    ar >> n;
  }
}

}  // namespace

// Makes the parts one by one and then fills in the defaults. The font set, probe table, class
// table and decal table are also registered module-wide, so the root built last supplies them.
CGraphicData::CGraphicData() {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  // The layer list and tool table come from the factory and may be null, unlike the parts made
  // with plain new, which throws on failure.
  m_pLayerList = pFactory->CreateLayerList();
  m_pVectorFont = new CVectorFont;
  CModuleObjects::SetVectorFont(m_pVectorFont);
  m_pToolTable = pFactory->CreateDrlLayer();
  LoadDefaultToolTable();
  m_pProbeDB = new CProbeDB;
  CModuleObjects::SetProbeDB(m_pProbeDB);
  auto* pClasses = new CPartClassTable;
  m_pPartClassTable = pClasses;
  // Load is called through the concrete class pointer, before the table is registered for others.
  pClasses->Load();
  CModuleObjects::SetPartClassTable(m_pPartClassTable);
  m_pPartManager = new CPartManager;
  m_pDecalTable = new CDecalTable;
  CModuleObjects::SetDecalTable(m_pDecalTable);
  m_pIctSetting = new CIctSetting;
  m_pPackageLib = new CPackageLib;
  m_pPackageLib->LoadDefault();
  m_pTopFixture = new CFixtureSetting;
  m_pBottomFixture = new CFixtureSetting;
  m_pTopFixture->Load(TRUE);
  m_pBottomFixture->Load(FALSE);
  // The parameter block and side records get their start values here, since a new root does not go
  // through ResetContent.
  ResetIctPara(&m_IctPara);
  ResetSideRecords();
}

CGraphicData::~CGraphicData() {
  // The module-wide pointers are dealt with first, while the four objects still exist; after the
  // releases below they could point to destroyed objects.
  CModuleObjects::ClearIfOwned(m_pVectorFont, m_pProbeDB, m_pPartClassTable, m_pDecalTable);
  m_pProbeDB->Release();
  m_pPartClassTable->Release();
  m_pPartManager->Release();
  m_pDecalTable->Release();
  m_pTopFixture->Release();
  m_pBottomFixture->Release();
  ClearMapRegions();
  ReleaseRules();
  m_pPackageLib->Release();
  m_pIctSetting->Release();
  // Only the two factory-made parts can be null, so only they are tested.
  if (m_pLayerList != nullptr) m_pLayerList->Release();
  m_pVectorFont->Release();
  if (m_pToolTable != nullptr) m_pToolTable->Release();
}

void CGraphicData::LoadDefaultToolTable() {
  if (m_pToolTable == nullptr) return;
  const CString sPath = GetSettingFilePath("ToolTable.tol");
  auto load = [this](CArchive& ar) { return m_pToolTable->Serialize(ar, nullptr, nullptr); };
  // The name is set only after a successful load; when it fails, the error is reported and the
  // name stays as it was.
  if (!LoadSettingFile(sPath, load, SettingErrorReport::MessageBox)) return;
  // The table is named after the file's title without its ".tol".
  CString sTitle = "ToolTable.tol";
  // The length test protects Right and Left from short titles. "ToolTable.tol" has 13 characters,
  // so the first 9 remain: "ToolTable".
  if (sTitle.GetLength() >= 4 && sTitle.Right(4).CompareNoCase(".tol") == 0) sTitle = sTitle.Left(sTitle.GetLength() - 4);
  m_pToolTable->SetName(sTitle);
}

void CGraphicData::ResetIctPara(ICT_PARA* pPara) {
  *pPara = ICT_PARA{};
  // These are the values that differ from zero. They also stand in for fields that an older board
  // does not contain, because SerializeIctPara leaves such fields alone.
  pPara->nRegionCountX = 1;
  pPara->nRegionCountY = 1;
  pPara->bRotate90Second = 1;
  pPara->nFrameTextSize = 10000;
}

void CGraphicData::ResetSideRecords() {
  for (SIDE_RECORD& r : m_SideRecord) r = SIDE_RECORD{};
}

void CGraphicData::ReleaseRules() {
  if (m_pTestPtRules == nullptr) return;
  m_pTestPtRules->Release();
  // Clearing the pointer makes a second call harmless and marks the job as having no rules.
  m_pTestPtRules = nullptr;
}

// Drops both region layers and zeroes their rectangles, but leaves the region offset alone;
// ResetContent sets that separately.
void CGraphicData::ClearMapRegions() {
  if (m_pTopRegion != nullptr) m_pTopRegion->Release();
  if (m_pBottomRegion != nullptr) m_pBottomRegion->Release();
  m_pTopRegion = nullptr;
  m_pBottomRegion = nullptr;
  m_rcTopRegion = RECT{0, 0, 0, 0};
  m_rcBottomRegion = RECT{0, 0, 0, 0};
}

// Returns the job to its empty state, both before a load and after one that failed. The tool
// table, font set, part class table and ICT setting are not touched, as Load does not read them
// from the board either.
void CGraphicData::ResetContent() {
  m_nNetCount = 0;
  m_pLayerList->RemoveAll();
  m_pLayerList->NotifyCallBacks(nullptr);
  m_saNetName.RemoveAll();
  m_sJobName.Empty();
  m_ptOrigin = POINT{0, 0};
  // The probe table goes back to its defaults rather than to empty, as do the fixtures and the
  // package library.
  m_pProbeDB->LoadDefault();
  LoadDefaultFixtures();
  m_pPartManager->RemoveAll();
  m_pDecalTable->RemoveAll();
  ResetIctPara(&m_IctPara);
  m_pPackageLib->LoadDefault();
  m_anBottomSide.RemoveAll();
  m_anTopSide.RemoveAll();
  m_sComment.Empty();
  m_anMapList1.RemoveAll();
  m_anMapList2.RemoveAll();
  // The rules must be gone before a load, because LoadRulesAndRecords overwrites the pointer
  // without releasing an old object.
  ReleaseRules();
  ClearMapRegions();
  m_ptMapRegionOffset = POINT{0, 0};
  m_ptMapRegion2 = POINT{0, 0};
  ResetSideRecords();
}

// The fixtures of a new job are the setting folder's defaults; without a default file a side
// starts empty rather than keeping the previous job's items.
void CGraphicData::LoadDefaultFixtures() {
  m_pTopFixture->RemoveAll();
  m_pBottomFixture->RemoveAll();
  m_pTopFixture->Load(TRUE);
  m_pBottomFixture->Load(FALSE);
}

CString* CGraphicData::GetJobName(CString* pName) {
  *pName = m_sJobName;
  return pName;
}

// An index outside the list gives an empty name instead of an error.
CString* CGraphicData::GetNetName(CString* pName, int nNet) {
  *pName = (nNet >= 0 && nNet < m_saNetName.GetSize()) ? m_saNetName[nNet] : CString();
  return pName;
}

void CGraphicData::SetNetName(int nNet, const char* pszName) {
  if (nNet < 0) return;
  CString sName(pszName != nullptr ? pszName : "");
  // Names are kept in upper case, as FindNet compares exactly after raising its own argument.
  sName.MakeUpper();
  // An index past the end grows the list, and the places skipped in between hold empty names.
  // Setting index 5 in a list of 3 leaves 3 and 4 empty.
  m_saNetName.SetAtGrow(nNet, sName);
}

// Searches from the front and returns the first match, or -1. Null is treated as the empty name,
// so it can match an unnamed entry.
int CGraphicData::FindNet(const char* pszName) {
  CString sName(pszName != nullptr ? pszName : "");
  sName.MakeUpper();
  for (INT_PTR i = 0; i < m_saNetName.GetSize(); ++i) {
    if (m_saNetName[i] == sName) return static_cast<int>(i);
  }
  return -1;
}

POINT* CGraphicData::GetOrigin(POINT* pPt) {
  *pPt = m_ptOrigin;
  return pPt;
}

// The type code chooses the interface for the cast, so a code must stay paired with its interface
// here. FALSE means that the feature offers no point, and *pPt should then not be used.
BOOL CGraphicData::GetSnapPoint(IFeature* pFeature, const POINT& cursor, POINT* pPt) {
  if (pFeature == nullptr || pPt == nullptr) return FALSE;
  switch (pFeature->GetTypeCode()) {
    case OBJ_PAD:
      static_cast<IPad*>(pFeature)->GetCenter(pPt);
      return TRUE;
    case OBJ_LINE: {
      auto* pLine = static_cast<ILine*>(pFeature);
      POINT ptBegin;
      POINT ptEnd;
      *pPt = SnapSegment(*pLine->GetBegin(&ptBegin), *pLine->GetEnd(&ptEnd), cursor);
      return TRUE;
    }
    case OBJ_DRLSLOT: {
      auto* pSlot = static_cast<IDrlSlot*>(pFeature);
      POINT ptBegin;
      POINT ptEnd;
      *pPt = SnapSegment(*pSlot->GetBegin(&ptBegin), *pSlot->GetEnd(&ptEnd), cursor);
      return TRUE;
    }
    case OBJ_ARC: {
      auto* pArc = static_cast<IArc*>(pFeature);
      POINT ptStart;
      POINT ptEnd;
      POINT ptCenter;
      *pPt = SnapArc(*pArc->GetStartPoint(&ptStart), *pArc->GetEndPoint(&ptEnd), *pArc->GetCenter(&ptCenter), cursor);
      return TRUE;
    }
    case OBJ_DRLARC: {
      auto* pArc = static_cast<IDrlArc*>(pFeature);
      POINT ptStart;
      POINT ptEnd;
      POINT ptCenter;
      *pPt = SnapArc(*pArc->GetStartPoint(&ptStart), *pArc->GetEndPoint(&ptEnd), *pArc->GetCenter(&ptCenter), cursor);
      return TRUE;
    }
    case OBJ_DRLHOLE:
    // Holes and circles share the drill feature interface, so one cast serves both.
    case OBJ_DRLCIRCLE:
      static_cast<IDrlFeature*>(pFeature)->GetCenter(pPt);
      return TRUE;
    case OBJ_PROBE:
      static_cast<IProbe*>(pFeature)->GetPosition(pPt);
      return TRUE;
    case OBJ_MAPPT:
      static_cast<IMapPt*>(pFeature)->GetPosition(pPt);
      return TRUE;
    case OBJ_TESTPAD:
    case OBJ_TESTFOOT:
      static_cast<ITestPad*>(pFeature)->GetCenter(pPt);
      return TRUE;
    case OBJ_TESTPART: {
      RECT rc;
      // A test part snaps to the middle of its rectangle; the cursor plays no role.
      static_cast<ITestPart*>(pFeature)->GetRect(&rc);
      *pPt = POINT{Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
      return TRUE;
    }
    case OBJ_MILLPOLY:
    case OBJ_PANEL:
      return SnapOutline(pFeature, cursor, pPt);
    case OBJ_SURFACE:
      return SnapSurface(static_cast<ISurface*>(pFeature), cursor, pPt);
    case OBJ_PART:
      return SnapComponent(static_cast<IPart*>(pFeature), cursor, pPt);
    default:
      // Texts, remarks, test probes, map legends, colour lines and units have no snap point.
      return FALSE;
  }
}

// Starts from the part's centre and lets the outline vertices, the middle of the rectangle and the
// decal point compete by distance to the cursor. The centre is a candidate in any case, so the
// answer is TRUE even for a part without outline or decal.
BOOL CGraphicData::SnapComponent(IPart* pPart, const POINT& cursor, POINT* pPt) {
  POINT ptCenter;
  pPart->GetCenter(&ptCenter);
  *pPt = ptCenter;
  // Between centre and nearest vertex the centre wins only when strictly nearer; at equal distance
  // the vertex is taken.
  ISurface* pOutline = pPart->GetOutline();
  POINT ptVertex;
  if (pOutline != nullptr &&
      NearestVertex(pOutline->GetPoints(), pOutline->GetPointCount(), cursor, &ptVertex)) {
    *pPt = IMath::CalDisp(&ptCenter, &cursor) < IMath::CalDisp(&ptVertex, &cursor) ? ptCenter : ptVertex;
  }
  RECT rc;
  pPart->GetRect(&rc, nullptr);
  *pPt = Nearer(*pPt, POINT{Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)}, cursor);
  POINT ptDecal;
  // The decal point takes part only if the part reports one, and must be strictly nearer than the
  // best so far.
  if (pPart->GetDecalPoint(&ptDecal)) *pPt = Nearer(*pPt, ptDecal, cursor);
  return TRUE;
}

void CGraphicData::RemoveLayer(int nIndex) {
  if (nIndex < 0 || nIndex >= m_pLayerList->GetLayerCount()) return;
  ILayer* pLayer = m_pLayerList->GetLayer(nIndex);
  if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    // Parts go while their layer is still in the list, since IsOnLayer needs it. The loop runs
    // backwards because removing part i moves the later ones down, and a forward loop would skip
    // one.
    for (int i = m_pPartManager->GetPartCount() - 1; i >= 0; --i) {
      if (m_pPartManager->GetPart(i)->IsOnLayer(pLayer)) m_pPartManager->RemovePart(i);
    }
  }
  m_pLayerList->RemoveLayer(nIndex);
}

// Hands out a copy, so changes to *pOut do not reach the job until SetSideArray is called.
void CGraphicData::GetSideArray(BOOL bTop, CArray<int, int>* pOut) {
  pOut->Copy(bTop ? m_anTopSide : m_anBottomSide);
}

void CGraphicData::SetSideArray(BOOL bTop, const CArray<int, int>& an) {
  (bTop ? m_anTopSide : m_anBottomSide).Copy(an);
}

IIctPhysicLayer* CGraphicData::FindSideLayer(int nType) {
  const int nIndex = m_pLayerList->FindLayerByType(nType);
  if (nIndex < 0) return nullptr;
  ILayer* pLayer = m_pLayerList->GetLayer(nIndex);
  // The layer type alone does not prove the class; the kind is tested before the cast, and another
  // kind gives null.
  return pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC ? static_cast<IIctPhysicLayer*>(pLayer) : nullptr;
}

// The nail numbers of the wiring maps of the top and bottom layers, per number kind, widened by
// the spacing of the parameter block; a board without step units counts nothing.
void CGraphicData::GetNumberCounts(int anCounts[7]) {
  for (int k = 0; k < 7; ++k) anCounts[k] = 0;
  if (m_pLayerList->GetUnitCount(TRUE) == 0) return;
  int anLow[7];
  int anHigh[7];
  std::fill(anLow, anLow + 7, static_cast<int>(UNSET_LOW));
  std::fill(anHigh, anHigh + 7, static_cast<int>(UNSET_HIGH));
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    IIctPhysicLayer* pLayer = FindSideLayer(nType);
    IMapManager* pMap = pLayer != nullptr ? pLayer->GetMapManager() : nullptr;
    int anFirst[7];
    int anLast[7];
    // A side without a layer, wiring map or number range adds nothing, and the other side still
    // counts.
    if (pMap == nullptr || !pMap->GetNumberRange(anFirst, anLast, FALSE, m_IctPara.bNotForSecondTP)) continue;
    for (int k = 0; k < 7; ++k) {
      // A first number of -1 marks a kind that this map does not use; taking it in would pull the
      // low end down to -1.
      if (anFirst[k] == -1) continue;
      anLow[k] = std::min(anLow[k], anFirst[k]);
      anHigh[k] = std::max(anHigh[k], anLast[k]);
    }
  }
  for (int k = 0; k < 7; ++k) {
    if (anLow[k] == static_cast<int>(UNSET_LOW) || anHigh[k] == static_cast<int>(UNSET_HIGH)) continue;
    // The count spans both sides from lowest to highest number, gaps included. With 1 to 40 on
    // top, 30 to 60 at the bottom and a spacing of 5, it is 60 - 1 + 1 + 5 = 65. The last kind,
    // index 6, has no spacing.
    anCounts[k] = anHigh[k] - anLow[k] + 1 + (k < 6 ? m_IctPara.nNailNoSpacing[k] : 0);
  }
  // With the flag off, the last kind takes over the count of kind 0, spacing included, whatever
  // range was found for it.
  if (m_IctPara.bNotForSecondTP == 0) anCounts[6] = anCounts[0];
}

BOOL CGraphicData::UpdateMapRegions() {
  // The old regions go first, so an early FALSE leaves no layers from a former state behind.
  ClearMapRegions();
  RECT rcBoard;
  if (!CalcBoardExtent(&rcBoard)) return FALSE;
  const LONG cx = Midpoint(rcBoard.left, rcBoard.right);
  const LONG cy = Midpoint(rcBoard.top, rcBoard.bottom);
  // A fixture setting's origin holds the width and height of that side's region.
  for (BOOL bTop : {TRUE, FALSE}) {
    POINT ptSize;
    (bTop ? m_pTopFixture : m_pBottomFixture)->GetOrigin(&ptSize);
    // A size of 0 by 0 means no region for this side, and its rectangle stays zero. Otherwise the
    // size is laid around the board's middle in whole halves: width 1001 reaches 500 to each side,
    // 1000 in all.
    if (ptSize.x == 0 && ptSize.y == 0) continue;
    (bTop ? m_rcTopRegion : m_rcBottomRegion) =
        RECT{cx - ptSize.x / 2, cy - ptSize.y / 2, cx + ptSize.x / 2, cy + ptSize.y / 2};
  }
  RECT rcFixture;
  // Without any fixture extent the rectangles above remain set, but no region layers are made.
  if (!CalcFixtureExtent(&rcFixture)) return FALSE;
  // The offset carries the middle of the fixtures onto the middle of the board: 5000 for the board
  // and 2000 for the fixtures give 3000. One offset serves both sides, so they keep their position
  // relative to each other.
  m_ptMapRegionOffset = POINT{SatSub(cx, Midpoint(rcFixture.left, rcFixture.right)),
                              SatSub(cy, Midpoint(rcFixture.top, rcFixture.bottom))};
  // The layers come last because MakeRegionLayer reads the offset just calculated.
  m_pTopRegion = MakeRegionLayer(m_pTopFixture);
  m_pBottomRegion = MakeRegionLayer(m_pBottomFixture);
  return TRUE;
}

// A copy of the current item's layer, moved by the region offset; null when the current item
// is not valid or holds no layer.
IDrlLayer* CGraphicData::MakeRegionLayer(IFixtureSetting* pSetting) {
  const int nItem = pSetting->GetCurrentItem();
  // The current item number may lie outside the list, for example when no item exists, so it is
  // tested before GetItem.
  if (nItem < 0 || nItem >= pSetting->GetItemCount()) return nullptr;
  FIXTURE_ITEM item;
  pSetting->GetItem(nItem, &item);
  if (item.pLayer == nullptr) return nullptr;
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  IDrlLayer* pRegion = pFactory->CreateDrlLayer();
  if (pRegion == nullptr) return nullptr;
  // The move below works on a copy, so the layer in the fixture setting stays where it is.
  pRegion->CopyFrom(item.pLayer);
  if (m_ptMapRegionOffset.x != 0 || m_ptMapRegionOffset.y != 0) {
    IGraphicEdit* pEdit = pFactory->CreateGraphicEdit();
    if (pEdit != nullptr) {
      pEdit->MoveLayer(pRegion, &m_ptMapRegionOffset);
      pEdit->Release();
    }
  }
  // The caller stores this reference in a member, and ClearMapRegions releases it.
  return pRegion;
}

IDrlLayer* CGraphicData::GetMapRegion(BOOL bTop, RECT* pRect) {
  // The rectangle is filled even when the layer returned is null, since UpdateMapRegions can set
  // one without the other. The layer is lent, and the next update releases it.
  if (pRect != nullptr) *pRect = bTop ? m_rcTopRegion : m_rcBottomRegion;
  return bTop ? m_pTopRegion : m_pBottomRegion;
}

// Keeps a copy of its own, so later changes to the source do not reach the job. Null simply
// removes the rules.
void CGraphicData::SetTestPtRules(ISelectTestPtRules* pSource) {
  ReleaseRules();
  if (pSource == nullptr) return;
  m_pTestPtRules = GetICreateGraphicObj()->CreateRecordList();
  if (m_pTestPtRules != nullptr) m_pTestPtRules->CopyFrom(pSource);
}

BOOL CGraphicData::GetTestPtRules(ISelectTestPtRules* pDest) {
  // FALSE leaves the destination as it was, so a caller can keep its own defaults.
  if (m_pTestPtRules == nullptr || pDest == nullptr) return FALSE;
  pDest->CopyFrom(m_pTestPtRules);
  return TRUE;
}

void CGraphicData::SetIntArrays(const CArray<int, int>& an1, const CArray<int, int>& an2) {
  m_anMapList1.Copy(an1);
  m_anMapList2.Copy(an2);
}

void CGraphicData::GetIntArrays(CArray<int, int>* pOut1, CArray<int, int>* pOut2) {
  // Either output may be null when the caller wants only one of the lists.
  if (pOut1 != nullptr) pOut1->Copy(m_anMapList1);
  if (pOut2 != nullptr) pOut2->Copy(m_anMapList2);
}

BOOL CGraphicData::CalcFixtureExtent(RECT* pRect) {
  RECT rcExtent = {0, 0, 0, 0};
  BOOL bFound = FALSE;
  // Both calls share rcExtent and bFound, so the bottom side widens what the top side found
  // instead of starting again.
  UnionFixtureExtent(m_pTopFixture, &rcExtent, &bFound);
  UnionFixtureExtent(m_pBottomFixture, &rcExtent, &bFound);
  if (!bFound) return FALSE;
  if (pRect != nullptr) *pRect = rcExtent;
  return TRUE;
}

// Unites the extents of the setting's item layers into *pRect; the first one found starts it.
BOOL CGraphicData::UnionFixtureExtent(IFixtureSetting* pSetting, RECT* pRect, BOOL* pFound) {
  for (int i = 0; i < pSetting->GetItemCount(); ++i) {
    FIXTURE_ITEM item;
    pSetting->GetItem(i, &item);
    RECT rc;
    // An item without a layer, or with a layer that has no extent, is passed over and does not
    // pull the rectangle towards zero.
    if (item.pLayer == nullptr || !item.pLayer->GetRect(&rc, FALSE, nullptr, TRUE, TRUE)) continue;
    if (*pFound) {
      UnionRect(pRect, pRect, &rc);
    } else {
      *pRect = rc;
    }
    *pFound = TRUE;
  }
  return *pFound;
}

BOOL CGraphicData::CalcBoardExtent(RECT* pRect) {
  RECT rcBoard = {0, 0, 0, 0};
  BOOL bFound = FALSE;
  const int nRoul = m_pLayerList->FindLayerByType(LAYER_TYPE_ROUL);
  // The ROUL layer decides the extent if it has one.
  if (nRoul >= 0) bFound = m_pLayerList->GetLayer(nRoul)->GetRect(&rcBoard, TRUE, nullptr, TRUE, TRUE);
  if (!bFound) {
    // Otherwise the top and bottom layers are united; the first one with an extent starts the
    // rectangle, so the zero start value does not count.
    for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
      const int nIndex = m_pLayerList->FindLayerByType(nType);
      RECT rc;
      if (nIndex < 0 || !m_pLayerList->GetLayer(nIndex)->GetRect(&rc, FALSE, nullptr, TRUE, TRUE)) continue;
      if (bFound) {
        UnionRect(&rcBoard, &rcBoard, &rc);
      } else {
        rcBoard = rc;
      }
      bFound = TRUE;
    }
  }
  if (!bFound) return FALSE;
  RECT rcResult = rcBoard;
  for (int i = 0; i < m_pLayerList->GetUnitCount(TRUE); ++i) {
    IUnit* pUnit = m_pLayerList->GetUnit(i);
    if (pUnit->IsDeleted()) continue;
    // Every unit transforms the plain board rectangle, not the growing result; otherwise the shift
    // of one unit would be added to the next.
    RECT rc = rcBoard;
    pUnit->TransformRect(&rc);
    UnionRect(&rcResult, &rcResult, &rc);
  }
  *pRect = rcResult;
  return TRUE;
}

void CGraphicData::SetSideRecord(BOOL bTop, BOOL bSecond, const SIDE_RECORD& record) {
  m_SideRecord[SideRecordIndex(bTop, bSecond)] = record;
}

void CGraphicData::GetSideRecord(BOOL bTop, BOOL bSecond, SIDE_RECORD* pRecord) {
  *pRecord = m_SideRecord[SideRecordIndex(bTop, bSecond)];
}

POINT* CGraphicData::GetMapRegionPoint(POINT* pPt) {
  *pPt = m_ptMapRegionOffset;
  return pPt;
}

POINT* CGraphicData::GetMapRegionPoint2(POINT* pPt) {
  *pPt = m_ptMapRegion2;
  return pPt;
}

// FALSE means only that the user declined the change. TRUE covers a new region, an unchanged one
// and a board that yields none.
BOOL CGraphicData::CalcMapRegion(BOOL bAsk) {
  RECT rc = {UNSET_LOW, UNSET_LOW, UNSET_HIGH, UNSET_HIGH};
  BYTE bFromBoard = 0;
  const int nRegionLayer = FindMapRegionLayer();
  if (nRegionLayer >= 0) {
    if (!m_pLayerList->GetLayer(nRegionLayer)->GetRect(&rc, TRUE, nullptr, TRUE, TRUE)) {
      // The seeds are put back after a failed call, so the test below sees that nothing was found,
      // whatever the call left in rc.
      rc = RECT{UNSET_LOW, UNSET_LOW, UNSET_HIGH, UNSET_HIGH};
    }
  } else {
    // Without a map region layer the board outline supplies the rectangle, and this flag records
    // that source.
    bFromBoard = 1;
    ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
    if (pOutline != nullptr) {
      if (m_pLayerList->GetBoardOutline(pOutline)) pOutline->GetRect(&rc, nullptr);
      pOutline->Release();
    }
  }
  // Four untouched seeds mean no region is known, so the stored one is kept.
  if (rc.left == UNSET_LOW && rc.top == UNSET_LOW && rc.right == UNSET_HIGH && rc.bottom == UNSET_HIGH) {
    return TRUE;
  }
  const RECT& rcOld = m_IctPara.rcMapRegion;
  // The source is compared too: the same rectangle now coming from the outline instead of a layer
  // still counts as a change.
  if (EqualRect(&rc, &rcOld) && bFromBoard == m_IctPara.bRegionFromBoard) return TRUE;
  // With bAsk off the message box is not shown and the change is made. Answering no returns before
  // anything is stored.
  if (bAsk && AfxMessageBox(LoadBoardkeepString(164), MB_YESNO) != IDYES) return FALSE;
  m_IctPara.rcMapRegion = rc;
  m_IctPara.bRegionFromBoard = bFromBoard;
  return TRUE;
}

CString* CGraphicData::GetComment(CString* pComment) {
  *pComment = m_sComment;
  return pComment;
}

// The TESTJET probes of the top and then the bottom side that name a component, ordered by
// their tags (untagged ones last, the order of the sides kept among equal tags).
void CGraphicData::CollectSideItems(CStringArray* pNames, CPtrArray* pItems) {
  if (pNames != nullptr) pNames->RemoveAll();
  if (pItems != nullptr) pItems->RemoveAll();
  struct Taken {
    int nKey;
    CString sName;
    IProbe* pProbe;
  };
  std::vector<Taken> taken;
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    IIctPhysicLayer* pLayer = FindSideLayer(nType);
    IProbeList* pList = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
    if (pList == nullptr) continue;
    for (int i = 0; i < pList->GetProbe2Count(); ++i) {
      IProbe* pProbe = pList->GetProbe2(i);
      if (pProbe == nullptr || pProbe->IsDeleted()) continue;
      if (m_pProbeDB->GetAssistTestType(pProbe->GetType(), pProbe->GetTypeIndex()) != 5) continue;
      CString sName;
      if (pProbe->GetRelateComponent(&sName)->IsEmpty()) continue;
      // An untagged probe has tag -1 and would sort first; the key 10000 puts it behind the usual
      // tags. Tags 3, -1, 1 come out as 1, 3, untagged.
      taken.push_back(Taken{pProbe->GetTag() == -1 ? 10000 : pProbe->GetTag(), sName, pProbe});
    }
  }
  std::stable_sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) { return a.nKey < b.nKey; });
  // Both lists are filled from the same sorted row, so equal positions in them belong together.
  // The probes are plain pointers that stay owned by their layers.
  for (const Taken& t : taken) {
    if (pNames != nullptr) pNames->Add(t.sName);
    if (pItems != nullptr) pItems->Add(t.pProbe);
  }
}

// Returns the index of the first document layer with the wanted name, or -1. The name is lowered
// first, so "MAP_REGION" is found as well.
int CGraphicData::FindMapRegionLayer() {
  for (int i = 0; i < m_pLayerList->GetLayerCount(); ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    if (pLayer->GetLayerType() != LAYER_TYPE_DOCUMENT) continue;
    CString sName;
    pLayer->GetName(&sName);
    sName.MakeLower();
    if (sName == "map_region") return i;
  }
  return -1;
}

BOOL CGraphicData::Serialize(CArchive& ar, IValueRecord* pOptions) {
  // The options are required in both directions, so null is refused before the archive is touched.
  if (pOptions == nullptr) return FALSE;
  if (ar.IsStoring()) return Store(ar, pOptions);
  // The whole file is the outermost record: a failure anywhere says where it stopped.
  CLoadError::Reset();
  CLoadStep step(ar, nullptr);
  UINT nVersion = 0;
  ar >> nVersion;
  if (nVersion > BOARD_VERSION) return FALSE;
  // The owner is set before the layer list is read, because the list receives the same options
  // object.
  pOptions->SetOwner(static_cast<IIctGraphicData*>(this));
  UINT nSubVersion = 0;
  ar >> nSubVersion;
  if (nSubVersion > BOARD_SUB_VERSION) return FALSE;
  // A damaged job never stays half loaded: whatever stops the load empties the board again,
  // and the archive's exception still reaches the caller.
  ResetContent();
  try {
    if (Load(ar, pOptions, nVersion, nSubVersion)) {
      // The step is marked done only on full success; the other ways out leave it open for the
      // error report.
      step.Done();
      return TRUE;
    }
  } catch (...) {
    ResetContent();
    throw;
  }
  ResetContent();
  return FALSE;
}

// Writes the parts in exactly the order in which Load reads a current board. The parts carry no
// position of their own, so moving a line here requires the same move there. FALSE can leave a
// partly written archive behind.
BOOL CGraphicData::Store(CArchive& ar, IValueRecord* pOptions) {
  storehold::CScope write;
  ar << static_cast<UINT>(BOARD_VERSION);
  pOptions->SetOwner(static_cast<IIctGraphicData*>(this));
  ar << static_cast<UINT>(BOARD_SUB_VERSION);
  if (!m_pLayerList->Serialize(ar, pOptions)) return FALSE;
  // The net count and the number of names are separate values; Load reads the first itself and
  // LoadNetNames the second.
  ar << m_nNetCount << static_cast<int>(m_saNetName.GetSize());
  for (INT_PTR i = 0; i < m_saNetName.GetSize(); ++i) ar << m_saNetName[i];
  ar << m_ptOrigin;
  if (!m_pProbeDB->Serialize(ar) || !m_pTopFixture->Serialize(ar) || !m_pBottomFixture->Serialize(ar)) {
    return FALSE;
  }
  SerializeIctPara(ar, BOARD_VERSION);
  StoreCountedInts(ar, m_anBottomSide);
  StoreCountedInts(ar, m_anTopSide);
  // A part list or decal table that cannot be written fails the save rather than leaving a
  // broken job.
  if (!m_pPartManager->Serialize(ar, m_pLayerList, nullptr) || !m_pDecalTable->Serialize(ar)) return FALSE;
  StoreInts(ar, m_anMapList1);
  StoreInts(ar, m_anMapList2);
  // The byte tells the reader whether a rule set follows; without it the next record would be read
  // as rules.
  ar << static_cast<BYTE>(m_pTestPtRules != nullptr ? 1 : 0);
  if (m_pTestPtRules != nullptr && !m_pTestPtRules->Serialize(ar)) return FALSE;
  for (SIDE_RECORD& r : m_SideRecord) SerializeSideRecord(ar, r);
  ar << m_ptMapRegionOffset << m_ptMapRegion2 << m_sComment;
  return TRUE;
}

// Reads the parts in stream order, each behind the version that introduced it. Parts absent from
// an older board keep the values from ResetContent. On FALSE some parts may already be filled; the
// caller empties them again.
BOOL CGraphicData::Load(CArchive& ar, IValueRecord* pOptions, UINT nVersion, UINT nSubVersion) {
  if (!m_pLayerList->Serialize(ar, pOptions)) return FALSE;
  ar >> m_nNetCount;
  if (!LoadNetNames(ar, nSubVersion)) return FALSE;
  std::vector<LEGACY_VALUE> legacy;
  // Boards before version 10 keep part values in a block of their own, ahead of the parts. It is
  // held here until the parts exist.
  if (nVersion < 10 && !LoadLegacyValues(ar, &legacy)) return FALSE;
  if (!m_pProbeDB->Serialize(ar) || !m_pTopFixture->Serialize(ar) || !m_pBottomFixture->Serialize(ar)) {
    return FALSE;
  }
  SerializeIctPara(ar, nVersion);
  if (!LoadSideLists(ar, nVersion)) return FALSE;
  // The part list is given the layer list, which therefore has to be loaded before it.
  if (nVersion >= 6 && !m_pPartManager->Serialize(ar, m_pLayerList, nullptr)) return FALSE;
  if (nVersion >= 9 && !m_pDecalTable->Serialize(ar)) return FALSE;
  if (!LoadRulesAndRecords(ar, nVersion)) return FALSE;
  if (nVersion >= 15) ar >> m_ptMapRegionOffset >> m_ptMapRegion2;
  if (nVersion >= 19) ar >> m_sComment;
  // Only version 20 holds this block, so the test is for equality and not for a lower bound.
  if (nVersion == 20 && !LoadDroppedSensors(ar)) return FALSE;
  // The parts are loaded by now, so the values kept from an old board can find them by name.
  ApplyLegacyValues(legacy);
  // The regions are not stored as layers but rebuilt from the fixtures. When both extents exist,
  // the offset read above is replaced. The result is ignored, since a board without fixtures is
  // still a valid job.
  UpdateMapRegions();
  return TRUE;
}

BOOL CGraphicData::LoadNetNames(CArchive& ar, UINT nSubVersion) {
  // Sub-version 0 has neither names nor origin, 1 adds the names and 2 the origin.
  if (nSubVersion >= 1) {
    int nCount = 0;
    ar >> nCount;
    // The count must pass the fixed limit and also fit what the archive can hold at one byte or
    // more per name, before memory is reserved.
    if (nCount < 0 || nCount > MAX_NET_NAMES || !ar.CanHold(static_cast<ULONGLONG>(nCount), 1)) {
      return FALSE;
    }
    m_saNetName.RemoveAll();
    // Reserving the full count keeps the list from moving while it grows, and keeps the address
    // asked for ahead inside its memory.
    m_saNetName.Reserve(nCount);
    CString sName;
    for (int i = 0; i < nCount; ++i) {
      ar >> sName;
      if (HasLowerCase(sName)) sName.MakeUpper();
      m_saNetName.Add(sName);
      // A big job's list lies in memory the features have pushed out of the caches: the names
      // a few places on are asked for ahead, so that writing them does not wait for memory.
      if (i + kNameWriteAhead < nCount) __builtin_prefetch(m_saNetName.GetData() + i + kNameWriteAhead, 1);
    }
  }
  if (nSubVersion >= 2) ar >> m_ptOrigin;
  return TRUE;
}

BOOL CGraphicData::LoadLegacyValues(CArchive& ar, std::vector<LEGACY_VALUE>* pValues) {
  UINT nBlockVersion = 0;
  ar >> nBlockVersion;
  if (nBlockVersion > LEGACY_VALUE_VERSION) return FALSE;
  int nCount = 0;
  ar >> nCount;
  // Each entry consists of five texts of at least one byte each, hence the 5.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 5)) return FALSE;
  pValues->resize(static_cast<size_t>(nCount));
  for (LEGACY_VALUE& value : *pValues) {
    CString sDropped;
    // The fourth text is no longer used but must be read, or the next one would start at the wrong
    // place.
    ar >> value.sPart >> value.asTexts[0] >> value.asTexts[1] >> sDropped >> value.asTexts[3];
    // The old format has no separate value for slot 2, so it repeats slot 1.
    value.asTexts[2] = value.asTexts[1];
  }
  return TRUE;
}

// The parameter block in stream order; fields added later are gated by the board version and
// keep their reset values in older boards. A store writes version 22's layout.
void CGraphicData::SerializeIctPara(CArchive& ar, UINT nVersion) {
  // Version 0 boards have no parameter block at all, so nothing may be read.
  if (nVersion < 1) return;
  ICT_PARA& p = m_IctPara;
  if (ar.IsStoring()) {
    ar << p.rcMapRegion;
  } else {
    ar >> p.rcMapRegion;
  }
  SerializeInt(ar, p.nRegionCountX);
  SerializeInt(ar, p.nRegionCountY);
  SerializeByte(ar, p.bLeftToRight);
  SerializeByte(ar, p.bBottomToTop);
  SerializeInt(ar, p.nNailNoSpacing[0]);
  if (nVersion >= 14) SerializeInt(ar, p.nNailNoSpacing[1]);
  // The stream order of the spacings is 0, 1, 4, 2, 3, not the array order. Index 4 came with
  // version 16, so versions 14 and 15 have 0, 1, 2, 3.
  if (nVersion >= 16) SerializeInt(ar, p.nNailNoSpacing[4]);
  if (nVersion >= 14) {
    SerializeInt(ar, p.nNailNoSpacing[2]);
    SerializeInt(ar, p.nNailNoSpacing[3]);
  }
  SerializeByte(ar, p.bDigitsAcross);
  SerializeByte(ar, p.bDigitsDown);
  if (nVersion >= 22) {
    SerializeByte(ar, p.bRotate90First);
    SerializeByte(ar, p.bRotate90Second);
  }
  if (nVersion >= 2) SerializeInt(ar, p.nFrameTextSize);
  // These take up fields that later versions no longer have. They must be read to keep the
  // position: a version 9 board has an int and a byte here, a version 6 board one int here and
  // another at the end.
  int nDropped = 0;
  BYTE byDropped = 0;
  if (nVersion >= 5 && nVersion <= 10) SerializeInt(ar, nDropped);
  if (nVersion >= 8 && nVersion <= 10) SerializeByte(ar, byDropped);
  if (nVersion >= 12) SerializeInt(ar, p.nRegionLineType);
  if (nVersion >= 17) SerializeByte(ar, p.bRegionFromBoard);
  if (nVersion >= 18) SerializeByte(ar, p.bNotForSecondTP);
  if (nVersion >= 3 && nVersion <= 6) SerializeInt(ar, nDropped);
}

BOOL CGraphicData::LoadSideLists(CArchive& ar, UINT nVersion) {
  // Older boards have no side lists, which is a success and leaves both lists empty.
  if (nVersion < 4) return TRUE;
  // The bottom list comes first in the stream, as Store writes it.
  return LoadCountedInts(ar, m_anBottomSide) && LoadCountedInts(ar, m_anTopSide);
}

BOOL CGraphicData::LoadRulesAndRecords(CArchive& ar, UINT nVersion) {
  if (nVersion >= 12) {
    if (!LoadInts(ar, m_anMapList1) || !LoadInts(ar, m_anMapList2)) return FALSE;
    BYTE byRules = 0;
    ar >> byRules;
    if (byRules == 1) {
      // The new object goes into the member before it is read, so a failure is cleaned up by the
      // ResetContent of the caller.
      m_pTestPtRules = GetICreateGraphicObj()->CreateRecordList();
      if (m_pTestPtRules == nullptr || !m_pTestPtRules->Serialize(ar)) return FALSE;
    }
  }
  if (nVersion >= 13) {
    // The array has a fixed size, so no count precedes the records.
    for (SIDE_RECORD& r : m_SideRecord) SerializeSideRecord(ar, r);
  }
  return TRUE;
}

// Reads past a list of texts that the model no longer keeps, so that the load can finish.
BOOL CGraphicData::LoadDroppedSensors(CArchive& ar) {
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 1)) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    CString sDropped;
    ar >> sDropped;
  }
  // The user is told only if the board really contained such entries; an empty list passes without
  // a message.
  if (nCount != 0) AfxMessageBox(LoadBoardkeepString(174), MB_OK);
  return TRUE;
}

void CGraphicData::ApplyLegacyValues(const std::vector<LEGACY_VALUE>& values) {
  if (values.empty()) return;
  for (int i = 0; i < m_pPartManager->GetPartCount(); ++i) {
    IPart* pPart = m_pPartManager->GetPart(i);
    CString sName;
    pPart->GetName(&sName);
    for (const LEGACY_VALUE& value : values) {
      // Names are compared exactly, including case. The first entry with the part's name is used,
      // and later ones with the same name are ignored. A part without an entry keeps its values.
      if (value.sPart != sName) continue;
      pPart->SetValues(value.asTexts, -1);
      break;
    }
  }
}
