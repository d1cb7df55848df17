// CLayerList: the ordered layers of a board with the current layer, the step units, the
// opposite-side partner rule and the archive record.
#pragma once

#include "model/layers/LayerListCallBacks.h"

class CLayerList : public CLayerListCallBacks {
public:
  enum { VERSION = 2, NET_NAME_VERSION = 0 };

  CLayerList() = default;
  ~CLayerList() override;

  int GetLayerCount() override { return static_cast<int>(m_aLayers.GetSize()); }
  ILayer* GetLayer(int i) override { return m_aLayers[i]; }
  int FindLayerByType(int nType) override;
  int GetCurrentLayerIndex() override;
  ILayer* CreateLayer(int nKind) override;
  void AddLayer(ILayer* pLayer) override { m_aLayers.Add(pLayer); }
  void InsertLayer(int i, ILayer* pLayer) override { m_aLayers.InsertAt(i, pLayer); }
  void RemoveLayer(int i) override;
  void RemoveAll() override;
  BOOL Serialize(CArchive& ar, IValueRecord* pOptions) override;
  int IndexOf(ILayer* pLayer) override;
  void ReorderLayers(const int* pOrder) override;
  void SaveSelectionStates() override;
  BOOL SelectionStatesChanged() override;
  int GetMirrorLayer(ILayer* pLayer) override;
  int GetUnitCount(BOOL bIncludeDeleted) override;
  IUnit* GetUnit(int i) override { return m_aUnits[i]; }
  void AddUnit(IUnit* pUnit) override { m_aUnits.Add(pUnit); }
  void InsertUnit(int i, IUnit* pUnit) override { m_aUnits.InsertAt(i, pUnit); }
  LONG RemoveUnit(int i) override;
  void RemoveAllUnits() override;
  BOOL GetBoardOutline(ISurface* pOutline) override;
  BOOL HasLayerType(ILayer* pLayer) override;
  int NextUnitNumber() override { return ++m_nUnitCounter; }
  int GetUnitCounter() override { return m_nUnitCounter; }
  void SetUnitCounter(int nCounter) override { m_nUnitCounter = nCounter; }
  int SetCurrentLayer(int i) override;

private:
  BOOL Store(CArchive& ar, IValueRecord* pOptions);
  BOOL StoreLayer(CArchive& ar, ILayer* pLayer, IValueRecord* pOptions);
  BOOL Load(CArchive& ar, IValueRecord* pOptions);
  BOOL LoadLayer(CArchive& ar, IValueRecord* pOptions);
  BOOL LoadUnits(CArchive& ar, UINT nVersion);
  BOOL StoreNetNames(CArchive& ar);
  BOOL LoadNetNames(CArchive& ar);
  /// Reads one map and hands it to the test layers that share it.
  BOOL LoadNetName(CArchive& ar);
  /// Index of the k-th copper layer counted from the end, for the k-th from the start.
  int MirrorCopper(ILayer* pLayer);
  /// The first drill layer spanning the same copper layers counted from the other side.
  int MirrorDrill(ILayer* pLayer);

  CArray<ILayer*, ILayer*> m_aLayers;
  CArray<IUnit*, IUnit*> m_aUnits;
  int m_nUnitCounter = 0;
  CByteArray m_abySelection;
};
