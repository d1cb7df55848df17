// CGraphicLayer: the layer kind of photoplot-like artwork (LAYER_KIND 0): its aperture table and
// ordered logic layers, drawn and stored in list order, with the wiring map and the probes of its
// side.
#pragma once

#include <boardkeep/IIctPhysicLayer.h>

#include "model/layers/Layer.h"

#include <vector>

class CGraphicLayer : public CLayer<IIctPhysicLayer, LAYER_KIND_GRAPHIC> {
public:
  enum { VERSION = 3, PHYSIC_VERSION = 2 };

  CGraphicLayer() = default;
  ~CGraphicLayer() override;

  /// Makes the aperture table, the map manager and the probe list; FALSE when one cannot be made.
  BOOL Init();

  int GetPropGroupCount() override { return 3; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  DWORD UpdateHasSelection() override;
  BOOL GetRect(RECT* pRect, BOOL bPointsOnly, NET_FILTER pFilter, BOOL bStrokes, BOOL bFlashes) override;
  BOOL Serialize(CArchive& ar, ILayer** ppReplacement, IValueRecord* pOptions) override;
  void PurgeDeleted() override;
  BOOL IsLayerTypeValid(int nType) override;
  int CopyFrom(ILayer* pSource) override;
  BOOL HasFeatures() override { return m_aLogic.GetSize() > 0; }

  IDCodeManager* GetDCodeManager() override { return m_pDCodes; }
  int GetLogicLayerCount() override { return static_cast<int>(m_aLogic.GetSize()); }
  ILogicLayer* GetLogicLayer(int i) override { return m_aLogic[i]; }
  ILogicLayer* AddLogicLayer() override;
  void RemoveLogicLayer(int i) override;
  ILogicLayer* InsertLogicLayer(int i) override;
  void RemoveAllLogicLayers() override;
  BOOL RemoveUnusedDCodes(CDWordArray* pRemoved) override;
  void SetItemDataAll(int nValue, int nType) override;
  LONGLONG FindFeature(IFeature* pFeature) override;
  IFeature* GetFeatureAt(int nPosition, int nLogicIndex) override;

  IMapManager* GetMapManager() override { return m_pMap; }
  IProbeList* GetProbeList() override { return m_pProbes; }

private:
  BOOL Store(CArchive& ar, IValueRecord* pOptions);
  BOOL Load(CArchive& ar, ILayer** ppReplacement, IValueRecord* pOptions);
  /// Parts kept in layers of old files go to the part list of the loading root.
  BOOL LoadLegacyParts(CArchive& ar, IValueRecord* pOptions);
  /// Empties the map, the probes and the logic layers after a failed load.
  void ClearContent();
  void AssignLogic(const std::vector<ILogicLayer*>& layers);

  CArray<ILogicLayer*, ILogicLayer*> m_aLogic;
  IDCodeManager* m_pDCodes = nullptr;
  IMapManager* m_pMap = nullptr;
  IProbeList* m_pProbes = nullptr;
};
