// CSurface: the filled polygon feature (type code 3) with its voids.
#pragma once

#include <boardkeep/ISurface.h>

#include "model/features/GraphicFeature.h"

#include <vector>

// Stores a filled polygon as one outline vector, a line width and a list of voids, each void with
// its own points and island value. The simple getters and SetLineWidth work straight on these
// members, so what they hand out is live data, not a copy. Callers walk the voids by index from 0
// to GetVoidCount() - 1. The surface and its void records carry separate version numbers, so
// either layout can change alone.
class CSurface : public CGraphicFeature<ISurface> {
public:
  /// Current record version; 1 reads as 2, 0 ends after the outline.
  static constexpr int kVersion = 2;
  /// Current version of the void records.
  static constexpr int kVoidVersion = 1;

  int GetTypeCode() override { return OBJ_SURFACE; }
  int GetPropGroupCount() override { return 2; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  RECT* GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) override;
  BOOL Serialize(CArchive& ar, int nVersion) override;
  int GetVersion() override { return kVersion; }

  int GetPointCount() override { return static_cast<int>(m_outline.size()); }
  // Points into m_outline, so the pointer is good only until the outline changes. An empty outline
  // gives null, to go with a count of 0.
  const POINT* GetPoints() override { return m_outline.empty() ? nullptr : m_outline.data(); }
  int GetLineWidth() override { return m_nLineWidth; }
  int GetVoidCount() override { return static_cast<int>(m_voids.size()); }
  // Indexes m_voids without a range test, so i must be below GetVoidCount().
  int IsVoidIsland(int i) override { return m_voids[static_cast<size_t>(i)].m_nIsland; }
  int GetVoidPointCount(int i) override;
  const POINT* GetVoidPoints(int i) override;
  void SetOutline(const POINT* pPoints, int nCount, int nLineWidth) override;
  BOOL AddVoid(const POINT* pPoints, int nCount, int nIsland) override;
  void SetLineWidth(int nWidth) override { m_nLineWidth = nWidth; }
  void Inflate(int nDistance) override;
  void SetOutlinePoints(const POINT* pPoints, int nCount) override;
  void RemoveVoid(int i) override;
  void SetVoidPoints(int i, const POINT* pPoints, int nCount) override;

private:
  struct Void {
    std::vector<POINT> m_points;
    int m_nIsland = 0;
  };

  BOOL LoadVoids(CArchive& ar);
  void StoreVoids(CArchive& ar);

  std::vector<POINT> m_outline;
  int m_nLineWidth = 0;
  std::vector<Void> m_voids;
};
