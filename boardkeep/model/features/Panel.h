// CPanel: one step-and-repeat entry (type code 17): name, offset, angle, outline and layers,
// with placed copies rotated about (0, 0) by the angle and then moved by the offset.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IPanel.h>

#include <vector>

#include "model/features/Feature.h"

class ISurface;

class CPanel : public CFeature<IPanel> {
public:
  enum { VERSION = 0 };

  CPanel();
  ~CPanel() override;
  /// Whether the placed outline could be made; the factory drops an entry that lacks it.
  bool IsMade() const { return m_pPlacedOutline != nullptr; }

  int GetPropGroupCount() override { return 1; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_PANEL; }
  int GetFeatureClass() override { return FEATURE_OTHER; }
  /// The placed outline's rectangle; not written without an outline.
  RECT* GetRect(RECT* pRect, ILayer* pOwner) override;
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  void SetPropContext(ILayer*, IGraphicData*) override {}

  void Create(const CString& sName, const POINT* pPosition, int nAngle, IFeature* pOutline) override;
  void AddLayer(ILayer* pLayer) override;
  void SetName(const CString& sName) override { m_sName = sName; }
  CString* GetName(CString* pName) override;
  void SetAngle(int nDegrees) override;
  int GetAngle() override { return m_nAngle; }
  void SetPosition(const POINT& pt) override;
  POINT* GetPosition(POINT* pPt) override;
  int GetLayerCount() override { return static_cast<int>(m_layers.size()); }
  ILayer* GetLayer(int i) override;
  IFeature* GetOutline() override { return m_pOutline != nullptr ? m_pPlacedOutline : nullptr; }
  BOOL Serialize(CArchive& ar, int nVersion) override;
  int GetVersion() override { return VERSION; }

private:
  void ReleaseAll();
  void PlaceOutline();
  /// A placed copy of a layer; null when it cannot be made.
  ILayer* PlaceLayer(ILayer* pLayer);
  void RebuildPlacedLayers();
  BOOL Load(CArchive& ar);

  CString m_sName;
  POINT m_ptPosition = {0, 0};
  int m_nAngle = 0;
  IFeature* m_pOutline = nullptr;
  std::vector<ILayer*> m_layers;
  std::vector<ILayer*> m_placed;
  IFeature* m_pPlacedOutline = nullptr;
  bool m_bRebuild = false;
};
