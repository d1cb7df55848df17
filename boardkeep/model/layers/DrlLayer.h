// CDrlLayer: the drill layer kind (LAYER_KIND 1): span, tool table with automatic colours,
// drill features, unused-tool removal and the routed board outline.
#pragma once

#include <boardkeep/IDrlLayer.h>

#include <memory>
#include <vector>

#include "model/layers/Layer.h"

class CDrlLayer : public CLayer<IDrlLayer, LAYER_KIND_DRILL> {
public:
  enum { VERSION = 2, MAX_TOOL_INDEX = 10000, AUTO_COLOR_COUNT = 24 };

  CDrlLayer() = default;
  ~CDrlLayer() override;

  int GetPropGroupCount() override { return 3; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  DWORD UpdateHasSelection() override;
  BOOL GetRect(RECT* pRect, BOOL bPointsOnly, NET_FILTER pFilter, BOOL bStrokes, BOOL bFlashes) override;
  BOOL Serialize(CArchive& ar, ILayer** ppReplacement, IValueRecord* pOptions) override;
  void PurgeDeleted() override;
  /// Document and Drill always; Roul only when the features close into an outline.
  BOOL IsLayerTypeValid(int nType) override;
  int CopyFrom(ILayer* pSource) override;
  BOOL HasFeatures() override { return !m_features.empty(); }

  void SetFromLayer(int nLayer) override { m_nFromLayer = nLayer; }
  int GetFromLayer() override { return m_nFromLayer; }
  void SetToLayer(int nLayer) override { m_nToLayer = nLayer; }
  int GetToLayer() override { return m_nToLayer; }
  int GetToolCount() override { return static_cast<int>(m_tools.size()); }
  BOOL GetTool(int i, DRL_TOOL* pTool) override;
  BOOL SetTool(int i, const DRL_TOOL& tool) override;
  int GetToolSize(int i) override;
  IDrlHole* AddDrlHole() override;
  IDrlCircle* AddDrlCircle() override;
  IDrlSlot* AddDrlSlot() override;
  IDrlArc* AddDrlArc() override;
  int GetFeatureCount() override { return static_cast<int>(m_features.size()); }
  IDrlFeature* GetFeature(int i) override { return m_features[static_cast<size_t>(i)]; }
  void AddFeature(IDrlFeature* pFeature) override { m_features.push_back(pFeature); }
  int AddTool(const DRL_TOOL& tool) override;
  void AddFeature2(IDrlFeature* pFeature) override { AddFeature(pFeature); }
  int FindToolBySize(int nSize, int nTolerance) override;
  int FindTool(const DRL_TOOL& tool) override;
  BOOL RemoveTool(int i) override;
  void RemoveAll() override;
  BOOL RemoveUnusedTools(CDWordArray* pRemoved) override;
  BOOL GetOutline(ISurface* pOutline, int* pFailed, POINT* pFailPoint, CArray<POINT, POINT>* pPositions,
                  CPtrArray* pUnused) override;
  void ApplyDrillColors(IDraw* pDraw) override;

  /// The automatic tool colours, in the order they are handed out after the first.
  static COLORREF AutoColor(int i);

private:
  BOOL HasTool(int i) const;
  /// Stores a copy at index i (the table already reaches it); a colour of -1 takes the next
  /// automatic colour.
  void PutTool(size_t i, const DRL_TOOL& tool);
  COLORREF NextAutoColor();
  BOOL Store(CArchive& ar);
  BOOL Load(CArchive& ar);
  BOOL LoadTools(CArchive& ar, UINT nVersion);
  BOOL LoadFeatures(CArchive& ar);
  void ReleaseFeatures();
  /// Whether the outline's extent matches the layer's within the tolerance.
  BOOL SpansLayer(ISurface* pOutline);

  int m_nFromLayer = 0;
  int m_nToLayer = 0;
  std::vector<std::unique_ptr<DRL_TOOL>> m_tools;
  /// Every tool slot from 1 below this one is taken: AddTool looks for a free one from here.
  size_t m_nFreeFrom = 1;
  std::vector<IDrlFeature*> m_features;
  int m_nAutoColor = 0;
};
