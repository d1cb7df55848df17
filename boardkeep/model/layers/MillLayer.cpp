// CMillLayer: the mill layer kind with its tool table, polygons, remarks and Z levels.
#include "model/layers/MillLayer.h"

#include <base/Archive.h>
#include <base/Geometry.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IMillZBrushRemark.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <corekit/ISort.h>

#include <cstdlib>

#include "res/BoardkeepStrings.h"
#include "model/PropRow.h"
#include "model/StoreHold.h"

namespace {

// Holds a mill layer's numbered tools, its polygons, its remarks and a table of Z levels, and
// moves them to and from an archive. Polygons name their tool by its index in the tool table, so
// slots are emptied rather than closed up, and index 0 never counts as a tool. Polygons and
// remarks are reference-counted pointers that the layer releases when it is cleared or destroyed.
// Store and Load must go through the sections in the same order: common data, tools, polygons,
// thickness, Z levels, remarks; the stored version tells Load which of them an older file has.
enum { GROUP_MILL = 2 };

// A depth of 0 (milled through) sorts after every real depth.
constexpr double kThroughKey = 10000000.0;
// Width of the colour line that replaces a line remark of an old file.
constexpr int kOldLineWidth = 1000;
// The remark kinds a store names in its header, in that order.
const int kRemarkKinds[] = {OBJ_TEXT, OBJ_MILLZBRUSHREMARK, OBJ_COLORLINE};
// A stored polygon takes at least its type byte, tool, depth and two point counts.
constexpr UINT kMinPolyBytes = 17;
// A stored Z level takes its value, second byte and int.
constexpr UINT kZLevelBytes = 9;

// The three floats are compared exactly, so tools that differ only by rounding count as different.
bool SameTool(const MILL_TOOL& a, const MILL_TOOL& b) {
  if (a.nSize != b.nSize || a.nValue != b.nValue) return false;
  for (int k = 0; k < 3; ++k) {
    if (a.fValue[k] != b.fValue[k]) return false;
  }
  return true;
}

// Plain lines are made here only for reading old files; new stores do not list that kind. The
// caller owns the returned reference.
IFeature* CreateRemark(int nType) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  switch (nType) {
    case OBJ_TEXT: return pFactory->CreateText();
    case OBJ_MILLZBRUSHREMARK: return pFactory->CreateMillZBrushRemark();
    case OBJ_COLORLINE: return pFactory->CreateColorLine();
    case OBJ_LINE: return pFactory->CreateLine();
    default: return nullptr;
  }
}

// Remarks share no interface with a version, so the three possible ones are tried in turn.
// SerializeRemark makes the same casts; a new remark kind needs a branch in both.
int RemarkVersion(IFeature* pRemark) {
  if (auto* pGraphic = dynamic_cast<IGraphicFeature*>(pRemark)) return pGraphic->GetVersion();
  if (auto* pMill = dynamic_cast<IMillZBrushRemark*>(pRemark)) return pMill->GetVersion();
  if (auto* pLine = dynamic_cast<IColorLine*>(pRemark)) return pLine->GetVersion();
  return 0;
}

BOOL SerializeRemark(IFeature* pRemark, CArchive& ar, int nVersion) {
  if (auto* pGraphic = dynamic_cast<IGraphicFeature*>(pRemark)) return pGraphic->Serialize(ar, nVersion);
  if (auto* pMill = dynamic_cast<IMillZBrushRemark*>(pRemark)) return pMill->Serialize(ar, nVersion);
  if (auto* pLine = dynamic_cast<IColorLine*>(pRemark)) return pLine->Serialize(ar, nVersion);
  return FALSE;
}

// Makes a throwaway remark just to ask its version. The answer -1, when none can be made, causes
// LoadRemarks to refuse every stored version of that kind.
int CurrentVersionOf(int nType) {
  const CQvRef<IFeature> sample(CreateRemark(nType));
  return sample ? RemarkVersion(sample.Get()) : -1;
}

}  // namespace

CMillLayer::~CMillLayer() { ReleaseFeatures(); }

void CMillLayer::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_MILL) {
    FillPropGroup(pGroup, IDS_ADVANCED, 1);
    return;
  }
  CLayer::GetPropGroupInfo(nGroup, pGroup);
}

void CMillLayer::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup != GROUP_MILL) {
    CLayer::GetPropRow(nGroup, nRow, pRow);
    return;
  }
  // Group 2 has a single row; other row numbers leave the record untouched.
  if (nRow != 0) return;
  FillIntRow(pRow, IDS_THICKNESS, "", PROP_FLAG_LENGTH, m_nThickness);
  // Stands after the fill because it copies the caption that the fill has set.
  pRow->sKey = pRow->sCaption;
}

BOOL CMillLayer::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  if (nGroup < GROUP_MILL) return CLayer::SetPropValue(nGroup, nRow, value);
  // Only a positive whole number for the one row of group 2 is taken; 0, a negative number or
  // another kind answers FALSE and keeps the old thickness.
  if (nGroup != GROUP_MILL || nRow != 0 || value.nKind != PROP_KIND_INT || value.nValue <= 0) return FALSE;
  m_nThickness = value.nValue;
  return TRUE;
}

CString* CMillLayer::GetTypeName(CString* pName) {
  *pName = "MillLayer";
  return pName;
}

// Stops at the first selected feature that is not deleted, polygons before remarks, and records
// the outcome through SetHasSelection.
DWORD CMillLayer::UpdateHasSelection() {
  for (IMillFeature* pPoly : m_polys) {
    if (!pPoly->IsDeleted() && pPoly->IsSelected()) return SetHasSelection(TRUE);
  }
  for (IFeature* pRemark : m_remarks) {
    if (!pRemark->IsDeleted() && pRemark->IsSelected()) return SetHasSelection(TRUE);
  }
  return SetHasSelection(FALSE);
}

BOOL CMillLayer::GetRect(RECT* pRect, BOOL, NET_FILTER pFilter, BOOL, BOOL) {
  // With a net filter the answer is FALSE and the caller's rectangle is not written.
  if (pFilter != nullptr) return FALSE;
  RECT rcUnion = {0, 0, 0, 0};
  BOOL bAny = FALSE;
  auto unite = [&](IFeature* pFeature, ILayer* pOwner) {
    RECT rc;
    pFeature->GetRect(&rc, pOwner);
    // UnionRect ignores empty rectangles, so starting from zeros does not pull the result towards
    // the origin. A feature with an empty rectangle still counts for bAny.
    const RECT rcOld = rcUnion;
    ::UnionRect(&rcUnion, &rcOld, &rc);
    bAny = TRUE;
  };
  for (IMillFeature* pPoly : m_polys) {
    if (!pPoly->IsDeleted()) unite(pPoly, this);
  }
  for (IFeature* pRemark : m_remarks) {
    if (pRemark->IsDeleted()) continue;
    unite(pRemark, pRemark->GetTypeCode() == OBJ_MILLZBRUSHREMARK ? this : nullptr);
  }
  *pRect = rcUnion;
  return bAny;
}

void CMillLayer::PurgeDeleted() {
  storehold::PurgeDeleted(m_polys);
  storehold::PurgeDeleted(m_remarks);
}

int CMillLayer::CopyFrom(ILayer* pSource) {
  auto* pMill = dynamic_cast<CMillLayer*>(pSource);
  // Copying from itself must stop here, since RemoveAll below would destroy the source.
  if (pMill == nullptr || pMill == this) return FALSE;
  CopyCommonFrom(pMill);
  RemoveAll();
  // Slots are copied one for one, empty ones included, so the tool numbers in the cloned polygons
  // still fit.
  m_tools.resize(pMill->m_tools.size());
  for (size_t i = 0; i < m_tools.size(); ++i) {
    if (pMill->m_tools[i]) m_tools[i] = std::make_unique<MILL_TOOL>(*pMill->m_tools[i]);
  }
  for (IMillFeature* pPoly : pMill->m_polys) {
    if (pPoly->IsDeleted()) continue;
    if (auto* pClone = dynamic_cast<IMillFeature*>(pPoly->Clone())) m_polys.push_back(pClone);
  }
  for (IFeature* pRemark : pMill->m_remarks) {
    if (pRemark->IsDeleted()) continue;
    if (IFeature* pClone = pRemark->Clone()) m_remarks.push_back(pClone);
  }
  m_nThickness = pMill->m_nThickness;
  m_aZ.Copy(pMill->m_aZ);
  m_aZFlags.Copy(pMill->m_aZFlags);
  m_aZSecond.Copy(pMill->m_aZSecond);
  m_aZValues.Copy(pMill->m_aZValues);
  return TRUE;
}

// The common guard for tool access: it refuses index 0, indexes past the table and emptied slots.
BOOL CMillLayer::HasTool(int i) const {
  return i >= 1 && i < static_cast<int>(m_tools.size()) && m_tools[static_cast<size_t>(i)] != nullptr;
}

BOOL CMillLayer::GetTool(int i, MILL_TOOL* pTool) {
  if (!HasTool(i)) return FALSE;
  // A null pTool merely asks whether the tool exists.
  if (pTool != nullptr) *pTool = *m_tools[static_cast<size_t>(i)];
  return TRUE;
}

BOOL CMillLayer::SetTool(int i, const MILL_TOOL& tool) {
  if (i < 1 || i > MAX_TOOL_INDEX) return FALSE;
  // Growing leaves empty slots in between: setting tool 6 in a table of 3 slots makes 7, with 3 to
  // 5 empty.
  if (static_cast<size_t>(i) >= m_tools.size()) m_tools.resize(static_cast<size_t>(i) + 1);
  m_tools[static_cast<size_t>(i)] = std::make_unique<MILL_TOOL>(tool);
  return TRUE;
}

int CMillLayer::GetToolSize(int i) { return HasTool(i) ? m_tools[static_cast<size_t>(i)]->nSize : 0; }

int CMillLayer::AddTool(const MILL_TOOL& tool) {
  // The search starts at 1 and reuses the first gap: with tools 1 and 3 present the new one
  // becomes 2. In an empty table it becomes 1.
  size_t i = 1;
  while (i < m_tools.size() && m_tools[i]) ++i;
  if (i >= m_tools.size()) m_tools.resize(i + 1);
  m_tools[i] = std::make_unique<MILL_TOOL>(tool);
  return static_cast<int>(i);
}

// Returns the lowest index within the tolerance, not the closest size: with sizes 100 and 104 in
// slots 1 and 2, a search for 103 with tolerance 3 gives 1. The difference is taken in 64 bits so
// that it cannot overflow.
int CMillLayer::FindToolBySize(int nSize, int nTolerance) {
  for (int i = 1; i < GetToolCount(); ++i) {
    if (HasTool(i) && std::llabs(static_cast<long long>(GetToolSize(i)) - nSize) <= nTolerance) return i;
  }
  return -1;
}

int CMillLayer::FindTool(const MILL_TOOL& tool) {
  for (int i = 1; i < GetToolCount(); ++i) {
    if (HasTool(i) && SameTool(*m_tools[static_cast<size_t>(i)], tool)) return i;
  }
  return -1;
}

BOOL CMillLayer::RemoveTool(int i) {
  if (!HasTool(i)) return FALSE;
  // The slot stays in the table, so the numbers of the other tools do not shift.
  m_tools[static_cast<size_t>(i)].reset();
  return TRUE;
}

BOOL CMillLayer::RemoveUnusedTools(CDWordArray* pRemoved) {
  const int n = GetToolCount();
  std::vector<BYTE> used(static_cast<size_t>(n), 0);
  for (IMillFeature* pPoly : m_polys) {
    const int t = pPoly->GetTool();
    // A deleted polygon does not keep its tool in use. The range test also protects the array from
    // tool numbers that the table does not have.
    if (!pPoly->IsDeleted() && t > 0 && t < n) used[static_cast<size_t>(t)] = 1;
  }
  BOOL bRemoved = FALSE;
  for (int i = 1; i < n; ++i) {
    // RemoveTool answers FALSE for an empty slot, so only tools that really went are reported, in
    // rising order.
    if (used[static_cast<size_t>(i)] || !RemoveTool(i)) continue;
    if (pRemoved != nullptr) pRemoved->Add(static_cast<DWORD>(i));
    bRemoved = TRUE;
  }
  return bRemoved;
}

IMillPoly* CMillLayer::AddMillPoly() {
  IMillPoly* pPoly = GetICreateGraphicObj()->CreateMillPoly();
  if (pPoly != nullptr) AddFeature(pPoly);
  return pPoly;
}

// Gives back one reference per entry and clears each list at once, so no released pointer stays
// behind. The destructor and RemoveAll both rely on it.
void CMillLayer::ReleaseFeatures() {
  for (IMillFeature* pPoly : m_polys) pPoly->Release();
  m_polys.clear();
  for (IFeature* pRemark : m_remarks) pRemark->Release();
  m_remarks.clear();
}

// Thickness and the four Z arrays are not touched here.
void CMillLayer::RemoveAll() {
  m_tools.clear();
  ReleaseFeatures();
}

// The four arrays are parallel: index i in each describes the same level. Their lengths are not
// compared here; Store copes with short second and value arrays.
void CMillLayer::SetZTable(const CArray<int, int>& aZ, const CByteArray& aFlags, const CByteArray& aSecond,
                           const CArray<int, int>& aValues) {
  m_aZ.Copy(aZ);
  m_aZFlags.Copy(aFlags);
  m_aZSecond.Copy(aSecond);
  m_aZValues.Copy(aValues);
}

void CMillLayer::GetZTable(CArray<int, int>& aZ, CByteArray& aFlags, CByteArray& aSecond, CArray<int, int>& aValues) {
  aZ.Copy(m_aZ);
  aFlags.Copy(m_aZFlags);
  aSecond.Copy(m_aZSecond);
  aValues.Copy(m_aZValues);
}

// Fills the caller's array with the depths of the polygons that are not deleted; the layer's own Z
// table stays as it is. The result is the number of polygons, not of depths.
int CMillLayer::ResetZTable(CArray<int, int>& aZ) {
  aZ.RemoveAll();
  // Size 0 with a growth step of 10, so that adding levels one by one allocates less often.
  aZ.SetSize(0, 10);
  for (IMillFeature* pPoly : m_polys) {
    if (!pPoly->IsDeleted()) ICorekit::AddToSortArray(aZ, pPoly->GetZ(), nullptr, nullptr);
  }
  return GetFeatureCount();
}

// The layer releases the remark later, so the caller hands over its reference. Returns the new
// remark's index.
int CMillLayer::AddRemark(IFeature* pRemark) {
  m_remarks.push_back(pRemark);
  return GetRemarkCount() - 1;
}

void CMillLayer::SortFeatures() {
  const int n = GetFeatureCount();
  if (n < 2) return;
  std::vector<SORT_DOUBLE_RECORD> records(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int nZ = m_polys[static_cast<size_t>(i)]->GetZ();
    records[static_cast<size_t>(i)].data.pData = m_polys[static_cast<size_t>(i)];
    // Depths 0, 500 and 200 get the keys 10000000, 500 and 200, which puts the milled-through
    // polygon last.
    records[static_cast<size_t>(i)].fKey = nZ == 0 ? kThroughKey : static_cast<double>(nZ);
  }
  ISort* pSort = CreateISort();
  if (pSort == nullptr) return;
  pSort->SortDoubleRecord(records.data(), n);
  pSort->Release();
  for (int i = 0; i < n; ++i) {
    // The same pointers return in a new order, so no reference count changes. The cast must name
    // the type that was stored in pData.
    m_polys[static_cast<size_t>(i)] = static_cast<IMillFeature*>(records[static_cast<size_t>(i)].data.pData);
  }
}

BOOL CMillLayer::Serialize(CArchive& ar, ILayer**, IValueRecord*) {
  return ar.IsStoring() ? Store(ar) : Load(ar);
}

BOOL CMillLayer::Store(CArchive& ar) {
  // Opened before the purge: deleted features that undo records still hold are set aside until the
  // write ends.
  storehold::CScope write;
  PurgeDeleted();
  UINT nVersion = VERSION;
  ICorekit::Serialize_Version(ar, VERSION, nVersion);
  if (!SerializeCommon(ar)) return FALSE;
  ar << GetToolCount();
  for (const auto& pTool : m_tools) {
    // Every slot writes a presence byte, even an empty one, so tools keep their numbers after
    // loading.
    ar << static_cast<BYTE>(pTool ? 1 : 0);
    if (!pTool) continue;
    ar << pTool->nSize;
    for (float f : pTool->fValue) ar << f;
    ar << pTool->nValue;
  }
  ar << GetFeatureCount();
  // The kind header (one kind, its type, its version) is written only when there are polygons;
  // LoadPolys likewise stops at a count of 0. The first polygon's version stands for them all.
  if (!m_polys.empty()) ar << 1 << static_cast<int>(OBJ_MILLPOLY) << m_polys.front()->GetVersion();
  for (IMillFeature* pPoly : m_polys) {
    ar << static_cast<BYTE>(OBJ_MILLPOLY);
    pPoly->Serialize(ar, -1);
  }
  ar << m_nThickness << static_cast<int>(m_aZ.GetSize());
  for (INT_PTR i = 0; i < m_aZ.GetSize(); ++i) {
    // Levels without a second byte or value are stored with 0, so every level takes the same 9
    // bytes. The flags are not stored.
    const BYTE bySecond = i < m_aZSecond.GetSize() ? m_aZSecond[i] : 0;
    const int nValue = i < m_aZValues.GetSize() ? m_aZValues[i] : 0;
    ar << m_aZ[i] << bySecond << nValue;
  }
  StoreRemarks(ar);
  return TRUE;
}

void CMillLayer::StoreRemarks(CArchive& ar) {
  ar << GetRemarkCount();
  if (m_remarks.empty()) return;
  ar << static_cast<int>(std::size(kRemarkKinds));
  // All three kinds are listed whether or not the layer has such remarks, each with the version
  // its records are written in.
  for (int nKind : kRemarkKinds) ar << static_cast<BYTE>(nKind) << CurrentVersionOf(nKind);
  for (IFeature* pRemark : m_remarks) {
    ar << static_cast<BYTE>(pRemark->GetTypeCode());
    SerializeRemark(pRemark, ar, -1);
  }
}

BOOL CMillLayer::Load(CArchive& ar) {
  RemoveAll();
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, VERSION, nVersion)) return FALSE;
  if (!SerializeCommon(ar)) return FALSE;
  if (!LoadTools(ar, nVersion) || !LoadPolys(ar)) return FALSE;
  ar >> m_nThickness;
  // Z levels came with version 1 and remarks with version 3; an older file ends before them, so
  // reading them would run past its data.
  if (nVersion >= 1 && !LoadZTable(ar)) return FALSE;
  return nVersion >= 3 ? LoadRemarks(ar) : TRUE;
}

BOOL CMillLayer::LoadTools(CArchive& ar, UINT nVersion) {
  int nCount = 0;
  ar >> nCount;
  // Each slot takes at least its presence byte, so a count above the remaining bytes is refused
  // before the table is sized.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 1)) return FALSE;
  m_tools.resize(static_cast<size_t>(nCount));
  for (auto& pTool : m_tools) {
    BYTE byPresent = 0;
    ar >> byPresent;
    if (byPresent == 0) continue;
    pTool = std::make_unique<MILL_TOOL>();
    ar >> pTool->nSize;
    // Versions 0 and 1 stored nothing but the size; the other fields keep the values they were
    // created with.
    if (nVersion < 2) continue;
    ar >> pTool->fValue[0];
    if (nVersion >= 4) {
      ar >> pTool->fValue[1];
    } else {
      // Versions 2 and 3 have one number where later ones have two, so a stored 0.5 fills both
      // fields.
      pTool->fValue[1] = pTool->fValue[0];
    }
    ar >> pTool->fValue[2] >> pTool->nValue;
  }
  return TRUE;
}

BOOL CMillLayer::LoadPolys(CArchive& ar) {
  int nCount = 0;
  ar >> nCount;
  if (nCount == 0) return TRUE;
  // Ten polygons need at least 170 bytes; a larger count than the data allows is refused before
  // anything is made.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinPolyBytes)) return FALSE;
  IMillPoly* pSample = GetICreateGraphicObj()->CreateMillPoly();
  if (pSample == nullptr) return FALSE;
  // The sample polygon is needed only for the newest version this program can read.
  const int nCurrent = pSample->GetVersion();
  pSample->Release();
  int nKinds = 0;
  ar >> nKinds;
  // Each kind entry is two ints, 8 bytes.
  if (nKinds < 0 || !ar.CanHold(static_cast<ULONGLONG>(nKinds), 8)) return FALSE;
  int nPolyVersion = 0;
  for (int k = 0; k < nKinds; ++k) {
    int nType = 0;
    ar >> nType >> nPolyVersion;
    if (nType != OBJ_MILLPOLY || nPolyVersion < 0 || nPolyVersion > nCurrent) return FALSE;
  }
  for (int i = 0; i < nCount; ++i) {
    BYTE byType = 0;
    ar >> byType;
    if (byType != OBJ_MILLPOLY) return FALSE;
    IMillPoly* pPoly = GetICreateGraphicObj()->CreateMillPoly();
    if (pPoly == nullptr) return FALSE;
    // Handed to the layer before it is read, so the failure return below has nothing to release.
    AddFeature(pPoly);
    if (!pPoly->Serialize(ar, nPolyVersion)) return FALSE;
  }
  return TRUE;
}

BOOL CMillLayer::LoadZTable(CArchive& ar) {
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kZLevelBytes)) return FALSE;
  m_aZ.SetSize(nCount);
  m_aZFlags.SetSize(nCount);
  m_aZSecond.SetSize(nCount);
  m_aZValues.SetSize(nCount);
  for (int i = 0; i < nCount; ++i) {
    ar >> m_aZ[i] >> m_aZSecond[i] >> m_aZValues[i];
    // The file has no flags, so every loaded level gets 1.
    m_aZFlags[i] = 1;
  }
  return TRUE;
}

BOOL CMillLayer::LoadRemarks(CArchive& ar) {
  int nCount = 0;
  ar >> nCount;
  if (nCount == 0) return TRUE;
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 1)) return FALSE;
  int nKinds = 0;
  ar >> nKinds;
  if (nKinds < 0 || !ar.CanHold(static_cast<ULONGLONG>(nKinds), 5)) return FALSE;
  // Indexed by type code; a kind that the header does not list keeps version 0.
  int aVersions[OBJ_COLORLINE + 1] = {};
  for (int k = 0; k < nKinds; ++k) {
    BYTE byType = 0;
    int nVersion = 0;
    ar >> byType >> nVersion;
    // Besides refusing unknown kinds, this keeps byType inside aVersions. Plain lines are accepted
    // for old files.
    if (byType != OBJ_LINE && byType != OBJ_TEXT && byType != OBJ_MILLZBRUSHREMARK && byType != OBJ_COLORLINE) {
      return FALSE;
    }
    if (nVersion < 0 || nVersion > CurrentVersionOf(byType)) return FALSE;
    aVersions[byType] = nVersion;
  }
  for (int i = 0; i < nCount; ++i) {
    BYTE byType = 0;
    ar >> byType;
    // Guards the index into aVersions; LoadRemark then refuses the smaller codes that are not
    // remark kinds.
    if (byType > OBJ_COLORLINE) return FALSE;
    IFeature* pRemark = LoadRemark(ar, byType, aVersions[byType]);
    if (pRemark == nullptr) return FALSE;
    m_remarks.push_back(pRemark);
  }
  return TRUE;
}

// Returns a remark whose reference passes to the caller, or null for a kind it does not know or
// cannot make.
IFeature* CMillLayer::LoadRemark(CArchive& ar, int nType, int nVersion) {
  if (nType != OBJ_LINE && nType != OBJ_TEXT && nType != OBJ_MILLZBRUSHREMARK && nType != OBJ_COLORLINE) {
    return nullptr;
  }
  CQvRef<IFeature> read(CreateRemark(nType));
  if (!read) return nullptr;
  SerializeRemark(read.Get(), ar, nVersion);
  // Text older than version 5 takes the layer's line colour. This must follow the reading of the
  // record, and needs the layer's common data to be loaded already.
  if (nType == OBJ_TEXT && nVersion < 5) dynamic_cast<IText*>(read.Get())->SetColor(GetLineColor());
  // Detach passes the reference out; without it the holder would release the remark on return.
  if (nType != OBJ_LINE) return read.Detach();
  // Old files kept plain lines as remarks: they come back as colour lines of the layer.
  auto* pLine = dynamic_cast<ILine*>(read.Get());
  // Only the two end points are carried over; the plain line is released with its holder. A null
  // result makes the whole load fail.
  IColorLine* pColorLine = GetICreateGraphicObj()->CreateColorLine();
  if (pColorLine != nullptr) {
    POINT ptBegin;
    POINT ptEnd;
    pColorLine->Set(*pLine->GetBegin(&ptBegin), *pLine->GetEnd(&ptEnd), kOldLineWidth, GetLineColor());
  }
  return pColorLine;
}
