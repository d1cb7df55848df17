// CMillPoly: the mill polygon with its record, rows and area tests.
#include "model/features/MillPoly.h"

#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMillLayer.h>

#include <algorithm>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureArea.h"
#include "model/ModelFunctions.h"
#include "model/PropRow.h"

namespace {

// Holds a mill polygon as point arrays plus tool and depth numbers, and moves them between memory,
// archive and property rows. Saving and loading go through Serialize, which passes each point
// array to the two helpers here and the voids to StoreVoids and LoadVoids. The sequence of writes
// and the version-gated reads must stay in step. Area tests and the bounding box look at the
// outline alone. Tool sizes come from the layer last given to SetPropContext, so that call has to
// precede the reading of rows.
void StorePoints(CArchive& ar, const std::vector<POINT>& points) {
  POINT* pPoints = const_cast<POINT*>(points.empty() ? nullptr : points.data());
  int nCount = static_cast<int>(points.size());
  SerializePointArray(ar, pPoints, nCount);
}

// SerializePointArray hands back an array through pPoints. It is copied into the vector and then
// released with delete[], so the vector is the sole owner afterwards. A count of 0 gives an empty
// vector.
BOOL LoadPoints(CArchive& ar, std::vector<POINT>& points) {
  POINT* pPoints = nullptr;
  int nCount = 0;
  if (!SerializePointArray(ar, pPoints, nCount)) return FALSE;
  points.assign(pPoints, pPoints + nCount);
  delete[] pPoints;
  return TRUE;
}

// The size is looked up in the layer, not kept in the polygon. A null context or a layer of
// another kind gives 0.
int ToolSizeOf(ILayer* pContext, int nTool) {
  auto* pLayer = dynamic_cast<IMillLayer*>(pContext);
  return pLayer != nullptr ? pLayer->GetToolSize(nTool) : 0;
}

}  // namespace

// Too few points count as no points: a path of 1 point with a minimum of 2 empties the array
// instead of keeping a degenerate path.
void CMillPoly::Assign(std::vector<POINT>& points, const POINT* pPoints, int nCount, int nMinimum) {
  if (pPoints == nullptr || nCount < nMinimum) {
    points.clear();
    return;
  }
  points.assign(pPoints, pPoints + nCount);
}

// The row counts 3 and 5 must match the cases in GetPropRow.
void CMillPoly::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_NORMAL) FillPropGroup(pGroup, IDS_NORMAL, 3);
  if (nGroup == GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 5);
}

void CMillPoly::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  const UINT nRead = PROP_FLAG_READONLY;
  const UINT nLength = PROP_FLAG_READONLY | PROP_FLAG_LENGTH;
  if (nGroup == GROUP_NORMAL) {
    switch (nRow) {
      case 0: FillIntRow(pRow, IDS_TOOL_NO, "Tool No.", nRead, m_nTool); break;
      case 1: FillIntRow(pRow, IDS_TOOL_SIZE, "Tool Size", nLength, ToolSizeOf(s_pContextLayer, m_nTool)); break;
      case 2:
        // Depth 0 stands for milling through, so the row switches from a length to a text.
        if (m_nZ != 0) {
          FillIntRow(pRow, IDS_Z_VALUE, "Z Value", nLength, m_nZ);
        } else {
          FillTextRow(pRow, IDS_Z_VALUE, "Z Value", nRead, LoadBoardkeepString(IDS_MILL_THROUGH));
        }
        break;
      default: break;
    }
    return;
  }
  if (nGroup != GROUP_ADVANCED) return;
  // An empty outline has no first vertex to read, so the start rows show 0, 0.
  const POINT ptFirst = m_outline.empty() ? POINT{0, 0} : m_outline.front();
  switch (nRow) {
    case 0: FillIntRow(pRow, IDS_EDGE_COUNT, "Surface edge num", nRead, GetPointCount()); break;
    case 1: FillIntRow(pRow, IDS_START_X, "BeginPoint X Coordinate", nRead | PROP_FLAG_X, ptFirst.x); break;
    case 2: FillIntRow(pRow, IDS_START_Y, "BeginPoint Y Coordinate", nRead | PROP_FLAG_Y, ptFirst.y); break;
    case 3: FillIntRow(pRow, IDS_ACCURATE_TOOL_NO, "Accurate Tool No.", nRead, m_nAccurateTool); break;
    case 4:
      FillIntRow(pRow, IDS_ACCURATE_TOOL_SIZE, "Accurate Tool Size", nLength,
                 ToolSizeOf(s_pContextLayer, m_nAccurateTool));
      break;
    default: break;
  }
}

CString* CMillPoly::GetTypeName(CString* pName) {
  *pName = "MillPoly";
  return pName;
}

RECT* CMillPoly::GetRect(RECT* pRect, ILayer*) {
  // Fewer than 3 vertices enclose no area. The setters never leave 1 or 2, but a loaded record can
  // hold them.
  if (m_outline.size() < 3) {
    *pRect = RECT{0, 0, 0, 0};
    return pRect;
  }
  // The box starts at the first vertex, not at zero, so that the origin isn't drawn into it.
  // Vertices (10, 20), (40, 5), (30, 60) give left 10, top 5, right 40, bottom 60.
  RECT rc = {m_outline[0].x, m_outline[0].y, m_outline[0].x, m_outline[0].y};
  for (const POINT& pt : m_outline) {
    rc.left = std::min(rc.left, pt.x);
    rc.top = std::min(rc.top, pt.y);
    rc.right = std::max(rc.right, pt.x);
    rc.bottom = std::max(rc.bottom, pt.y);
  }
  *pRect = rc;
  return pRect;
}

BOOL CMillPoly::IsInRect(const RECT* pArea, BOOL bWhole) {
  return PointsInRect(Data(m_outline), Count(m_outline), pArea, bWhole);
}

BOOL CMillPoly::IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) {
  return PointsInPolygon(Data(m_outline), Count(m_outline), pPolygon, nCount, bWhole);
}

// A source of another type, a null source or the polygon itself leaves this object unchanged. A
// new data member must be added here too, or Clone loses it.
void CMillPoly::CopyFrom(IFeature* pSource) {
  auto* pPoly = dynamic_cast<CMillPoly*>(pSource);
  if (pPoly == nullptr || pPoly == this) return;
  CopyHeaderFrom(pPoly);
  m_nTool = pPoly->m_nTool;
  m_nZ = pPoly->m_nZ;
  m_outline = pPoly->m_outline;
  m_path = pPoly->m_path;
  m_accuratePath = pPoly->m_accuratePath;
  m_nAccurateTool = pPoly->m_nAccurateTool;
  m_voids = pPoly->m_voids;
  std::copy(std::begin(pPoly->m_nParam), std::end(pPoly->m_nParam), std::begin(m_nParam));
}

// The copy comes from the object factory and is then filled by CopyFrom. If the factory yields
// nothing, the result is null.
IFeature* CMillPoly::Clone() {
  IMillPoly* pClone = GetICreateGraphicObj()->CreateMillPoly();
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

void CMillPoly::SetOutline(const POINT* pPoints, int nCount, int nTool, int nZ) {
  // Paths, accurate tool and voids were made for the old outline, so they go before the new one is
  // checked. With fewer than 3 points the polygon ends up empty and keeps its former tool and
  // depth. The four settings are untouched in either case.
  m_outline.clear();
  m_path.clear();
  m_accuratePath.clear();
  m_nAccurateTool = -1;
  m_voids.clear();
  if (pPoints == nullptr || nCount < 3) return;
  m_outline.assign(pPoints, pPoints + nCount);
  m_nTool = nTool;
  m_nZ = nZ;
}

BOOL CMillPoly::AddVoid(const POINT* pPoints, int nCount) {
  // A void needs an outline to lie in, so SetOutline has to come first.
  if (m_outline.empty() || pPoints == nullptr || nCount < 3) return FALSE;
  m_voids.push_back(Void{std::vector<POINT>(pPoints, pPoints + nCount), 0});
  return TRUE;
}

void CMillPoly::RemoveVoid(int i) {
  if (i < 0 || i >= GetVoidCount()) return;
  m_voids.erase(m_voids.begin() + i);
}

void CMillPoly::SetVoidPoints(int i, const POINT* pPoints, int nCount) {
  // Unlike Assign, a short or null array is ignored here and the old points stay. The void's
  // nIsland is kept as well.
  if (i < 0 || i >= GetVoidCount() || pPoints == nullptr || nCount < 3) return;
  m_voids[static_cast<size_t>(i)].points.assign(pPoints, pPoints + nCount);
}

BOOL CMillPoly::Serialize(CArchive& ar, int nVersion) {
  if (ar.IsStoring()) {
    // Storing writes the newest layout without looking at nVersion. The accurate path and tool
    // come before the outline, and the reads below follow the same order.
    ar << m_nTool << m_nZ << m_nParam[0] << m_nParam[1] << m_nParam[2] << m_nParam[3];
    StoreVoids(ar);
    StorePoints(ar, m_accuratePath);
    ar << m_nAccurateTool;
    StorePoints(ar, m_outline);
    StorePoints(ar, m_path);
    return TRUE;
  }
  // The object may hold older data, and an old record lacks some fields. Everything a version can
  // omit is therefore reset first, with the same values as the member initializers.
  m_voids.clear();
  m_accuratePath.clear();
  m_nAccurateTool = -1;
  m_nParam[0] = 0;
  m_nParam[1] = 1;
  m_nParam[2] = 0;
  m_nParam[3] = 0;
  ar >> m_nTool >> m_nZ;
  // Each field is read from the version that introduced it. A version 3 record yields tool, depth,
  // two settings, voids, outline and path; the accurate data and the last two settings keep their
  // defaults.
  if (nVersion >= 2) ar >> m_nParam[0] >> m_nParam[1];
  if (nVersion >= 5) ar >> m_nParam[2];
  if (nVersion >= 6) ar >> m_nParam[3];
  if (nVersion >= 3 && !LoadVoids(ar)) return FALSE;
  if (nVersion >= 4) {
    if (!LoadPoints(ar, m_accuratePath)) return FALSE;
    ar >> m_nAccurateTool;
  }
  return LoadPoints(ar, m_outline) && LoadPoints(ar, m_path);
}

void CMillPoly::StoreVoids(CArchive& ar) {
  ar << GetVoidCount();
  // Without voids the count 0 is the whole block and no void version follows. LoadVoids returns at
  // the same point, so both sides must change together.
  if (m_voids.empty()) return;
  ar << static_cast<int>(VOID_VERSION);
  for (const Void& v : m_voids) {
    StorePoints(ar, v.points);
    ar << v.nIsland;
  }
}

BOOL CMillPoly::LoadVoids(CArchive& ar) {
  int nCount = 0;
  ar >> nCount;
  if (nCount == 0) return TRUE;
  int nVoidVersion = 0;
  ar >> nVoidVersion;
  // A void takes at least its 4-byte count.
  if (nCount < 0 || nVoidVersion < 0 || nVoidVersion > VOID_VERSION ||
      !ar.CanHold(static_cast<ULONGLONG>(nCount), 4)) {
    return FALSE;
  }
  // The count has passed the check against the archive by now, so a damaged number can't drive
  // this loop far beyond the data.
  for (int i = 0; i < nCount; ++i) {
    Void v;
    if (!LoadPoints(ar, v.points)) return FALSE;
    // Void version 0 has no such field, and the member's initial 0 stands.
    if (nVoidVersion >= 1) ar >> v.nIsland;
    m_voids.push_back(std::move(v));
  }
  return TRUE;
}
