// CMillPoly: an area milled out of the fixture plate (type code 15): outline with voids, tool
// and depth, tool path, accurate tool and path, and four settings of the mill commands.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IMillPoly.h>

#include <vector>

#include "model/features/Feature.h"

// Keeps the geometry and tool data of one milled area and hands it out through the IMillPoly
// interface. SetOutline starts a new area and drops what belonged to the old one; paths, voids and
// accurate data are then added to it. Point arrays are copied in, and getters return pointers into
// the object's own vectors, null when empty. Such a pointer lasts only until the array behind it
// changes. The layer used for tool sizes is shared by all instances.
class CMillPoly : public CFeature<IMillPoly> {
public:
  // A new stored field needs a higher number here and a matching version test in Serialize or
  // LoadVoids, so that older records still load.
  enum { VERSION = 6, VOID_VERSION = 1 };

  int GetPropGroupCount() override { return 2; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  /// Every row is read-only.
  BOOL SetPropValue(int, int, const PROP_ROW&) override { return FALSE; }
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_MILLPOLY; }
  int GetFeatureClass() override { return FEATURE_MILL; }
  /// Bounding box of the outline vertices; (0, 0, 0, 0) without outline.
  RECT* GetRect(RECT* pRect, ILayer* pOwner) override;
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  // Set this before reading rows: without a mill layer the tool size rows show 0.
  void SetPropContext(ILayer* pOwner, IGraphicData*) override { s_pContextLayer = pOwner; }

  int GetTool() override { return m_nTool; }
  void SetTool(int nTool) override { m_nTool = nTool; }
  int GetZ() override { return m_nZ; }
  void SetZ(int nZ) override { m_nZ = nZ; }
  BOOL Serialize(CArchive& ar, int nVersion) override;
  int GetVersion() override { return VERSION; }

  int GetPointCount() override { return Count(m_outline); }
  const POINT* GetPoints() override { return Data(m_outline); }
  void SetOutline(const POINT* pPoints, int nCount, int nTool, int nZ) override;
  // Two points make the shortest path; fewer clear it.
  void SetPath(const POINT* pPoints, int nCount) override { Assign(m_path, pPoints, nCount, 2); }
  int GetPathPointCount() override { return Count(m_path); }
  const POINT* GetPath() override { return Data(m_path); }
  void SetParam1(int nValue) override { m_nParam[0] = nValue; }
  int GetParam1() override { return m_nParam[0]; }
  void SetParam2(int nValue) override { m_nParam[1] = nValue; }
  int GetParam2() override { return m_nParam[1]; }
  int GetVoidCount() override { return static_cast<int>(m_voids.size()); }
  // The index isn't checked, here or in GetVoidPoints. Callers must keep it from 0 to
  // GetVoidCount() - 1.
  int GetVoidPointCount(int i) override { return Count(m_voids[static_cast<size_t>(i)].points); }
  const POINT* GetVoidPoints(int i) override { return Data(m_voids[static_cast<size_t>(i)].points); }
  BOOL AddVoid(const POINT* pPoints, int nCount) override;
  void RemoveVoid(int i) override;
  // Replaces the vertices alone. Tool, depth, paths and voids stay, whereas SetOutline resets the
  // paths and voids. Fewer than 3 points clear the outline.
  void SetOutlinePoints(const POINT* pPoints, int nCount) override { Assign(m_outline, pPoints, nCount, 3); }
  void SetVoidPoints(int i, const POINT* pPoints, int nCount) override;
  void SetAccuratePath(const POINT* pPoints, int nCount) override { Assign(m_accuratePath, pPoints, nCount, 2); }
  int GetAccuratePathPointCount() override { return Count(m_accuratePath); }
  const POINT* GetAccuratePath() override { return Data(m_accuratePath); }
  void SetAccurateTool(int nTool) override { m_nAccurateTool = nTool; }
  int GetAccurateTool() override { return m_nAccurateTool; }
  void SetParam3(int nValue) override { m_nParam[2] = nValue; }
  int GetParam3() override { return m_nParam[2]; }
  void SetParam4(int nValue) override { m_nParam[3] = nValue; }
  int GetParam4() override { return m_nParam[3]; }

private:
  // One cut-out of the outline. AddVoid and SetVoidPoints accept no fewer than 3 points.
  struct Void {
    std::vector<POINT> points;
    int nIsland = 0;
  };

  static int Count(const std::vector<POINT>& points) { return static_cast<int>(points.size()); }
  // Gives null for an empty array, so callers needn't rely on what data() returns then.
  static const POINT* Data(const std::vector<POINT>& points) { return points.empty() ? nullptr : points.data(); }
  /// Copies the points, or clears the array when there are fewer than nMinimum.
  static void Assign(std::vector<POINT>& points, const POINT* pPoints, int nCount, int nMinimum);
  void StoreVoids(CArchive& ar);
  BOOL LoadVoids(CArchive& ar);

  // The value -1 means that no tool is set.
  int m_nTool = -1;
  int m_nZ = 0;
  std::vector<POINT> m_outline;
  std::vector<POINT> m_path;
  int m_nAccurateTool = -1;
  std::vector<POINT> m_accuratePath;
  std::vector<Void> m_voids;
  // Serialize repeats these defaults for records that lack the settings, so change both together.
  int m_nParam[4] = {0, 1, 0, 0};

  // Static, so one SetPropContext call serves every polygon, and the last call wins. The pointer
  // is only borrowed: the layer must outlive the reading of rows.
  static inline ILayer* s_pContextLayer = nullptr;
};
