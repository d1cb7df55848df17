// CMillLayer: the mill layer kind (LAYER_KIND 2): tool table, mill polygons, remarks (mill
// remarks, texts, colour lines), plate thickness and the Z level table.
#pragma once

#include <boardkeep/IMillLayer.h>

#include <memory>
#include <vector>

#include "model/layers/Layer.h"

// Keeps a mill layer's tools, polygons and remarks in three separate lists, next to a thickness
// and the arrays of the Z table. Counts and indexed getters read the lists directly, so an index
// is a plain position and shifts when an earlier entry is removed. The feature calls reach
// polygons only; remarks have their own count and getter.
class CMillLayer : public CLayer<IMillLayer, LAYER_KIND_MILL> {
public:
  enum { VERSION = 4, MAX_TOOL_INDEX = 10000 };

  CMillLayer() = default;
  ~CMillLayer() override;

  int GetPropGroupCount() override { return 3; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  DWORD UpdateHasSelection() override;
  BOOL GetRect(RECT* pRect, BOOL bPointsOnly, NET_FILTER pFilter, BOOL bStrokes, BOOL bFlashes) override;
  BOOL Serialize(CArchive& ar, ILayer** ppReplacement, IValueRecord* pOptions) override;
  void PurgeDeleted() override;
  // Only the document type is accepted for a mill layer.
  BOOL IsLayerTypeValid(int nType) override { return nType == LAYER_TYPE_DOCUMENT; }
  int CopyFrom(ILayer* pSource) override;
  // Polygons or remarks alone are enough, but a layer with five tools, a thickness and neither of
  // those gives FALSE.
  BOOL HasFeatures() override { return !m_polys.empty() || !m_remarks.empty(); }

  int GetToolCount() override { return static_cast<int>(m_tools.size()); }
  BOOL GetTool(int i, MILL_TOOL* pTool) override;
  BOOL SetTool(int i, const MILL_TOOL& tool) override;
  int GetToolSize(int i) override;
  int AddTool(const MILL_TOOL& tool) override;
  int FindToolBySize(int nSize, int nTolerance) override;
  int FindTool(const MILL_TOOL& tool) override;
  BOOL RemoveTool(int i) override;
  BOOL RemoveUnusedTools(CDWordArray* pRemoved) override;
  IMillPoly* AddMillPoly() override;
  int GetFeatureCount() override { return static_cast<int>(m_polys.size()); }
  // The index is not checked: i must lie between 0 and GetFeatureCount() - 1, and a negative one
  // turns into a huge size_t.
  IMillFeature* GetFeature(int i) override { return m_polys[static_cast<size_t>(i)]; }
  // Stores the pointer as it comes, without a null check or an added reference.
  void AddFeature(IMillFeature* pFeature) override { m_polys.push_back(pFeature); }
  void RemoveAll() override;
  void SetThickness(int nThickness) override { m_nThickness = nThickness; }
  int GetThickness() override { return m_nThickness; }
  void SetZTable(const CArray<int, int>& aZ, const CByteArray& aFlags, const CByteArray& aSecond,
                 const CArray<int, int>& aValues) override;
  void GetZTable(CArray<int, int>& aZ, CByteArray& aFlags, CByteArray& aSecond, CArray<int, int>& aValues) override;
  int ResetZTable(CArray<int, int>& aZ) override;
  int AddRemark(IFeature* pRemark) override;
  int GetRemarkCount() override { return static_cast<int>(m_remarks.size()); }
  // Unchecked like GetFeature, with GetRemarkCount() as the bound.
  IFeature* GetRemark(int i) override { return m_remarks[static_cast<size_t>(i)]; }
  void SortFeatures() override;

private:
  BOOL HasTool(int i) const;
  void ReleaseFeatures();
  BOOL Store(CArchive& ar);
  void StoreRemarks(CArchive& ar);
  BOOL Load(CArchive& ar);
  BOOL LoadTools(CArchive& ar, UINT nVersion);
  BOOL LoadPolys(CArchive& ar);
  BOOL LoadZTable(CArchive& ar);
  BOOL LoadRemarks(CArchive& ar);
  /// Reads one remark of the given type byte; null for a type a mill layer does not hold.
  IFeature* LoadRemark(CArchive& ar, int nType, int nVersion);

  // Held by pointer, so a MILL_TOOL keeps its address when the vector grows and is freed with its
  // entry.
  std::vector<std::unique_ptr<MILL_TOOL>> m_tools;
  // Raw pointers: clearing the vector alone releases no polygon.
  std::vector<IMillFeature*> m_polys;
  std::vector<IFeature*> m_remarks;
  int m_nThickness = 0;
  CArray<int, int> m_aZ;
  CByteArray m_aZFlags;
  CByteArray m_aZSecond;
  CArray<int, int> m_aZValues;
};
