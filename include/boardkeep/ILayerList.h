// ILayerList: the ordered layers of a board with the current layer, the change listeners, the
// step units of a panelised board, the opposite-side partner rule and the archive record.
#pragma once

#include <base/WinTypes.h>

class CArchive;
class ILayer;
class ILayerListCallBack;
class ISurface;
class IUnit;
class IValueRecord;

class ILayerList {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Listeners are not owned; remove one before it goes away.
  virtual void AddCallBack(ILayerListCallBack* pCallBack) = 0;
  virtual int RemoveCallBack(ILayerListCallBack* pCallBack) = 0;
  /// Tells every listener but pExcept (null: all), in registration order.
  virtual void NotifyCallBacks(ILayerListCallBack* pExcept) = 0;
  virtual int GetLayerCount() = 0;
  /// Not checked.
  virtual ILayer* GetLayer(int i) = 0;
  /// Index of the first layer of that LAYER_TYPE, -1 if none.
  virtual int FindLayerByType(int nType) = 0;
  /// Index of the first layer with the current bit, -1 if none.
  virtual int GetCurrentLayerIndex() = 0;
  /// A new layer of that LAYER_KIND appended to the list (the list keeps it); null when the
  /// kind cannot be made.
  virtual ILayer* CreateLayer(int nKind) = 0;
  /// Appends, taking over the caller's reference.
  virtual void AddLayer(ILayer* pLayer) = 0;
  virtual void InsertLayer(int i, ILayer* pLayer) = 0;
  virtual void RemoveLayer(int i) = 0;
  /// Releases every layer and unit, resets the unit counter and the saved selection states.
  virtual void RemoveAll() = 0;
  /// Stores or loads the list; pOptions may be null (no filter).
  virtual BOOL Serialize(CArchive& ar, IValueRecord* pOptions) = 0;
  virtual int IndexOf(ILayer* pLayer) = 0;
  /// New layer i = old layer pOrder[i]; pOrder is a permutation of the indices.
  virtual void ReorderLayers(const int* pOrder) = 0;
  virtual void SaveSelectionStates() = 0;
  virtual BOOL SelectionStatesChanged() = 0;
  /// Index of the layer's opposite-side partner, -1 if none.
  virtual int GetMirrorLayer(ILayer* pLayer) = 0;
  virtual int GetUnitCount(BOOL bIncludeDeleted) = 0;
  virtual IUnit* GetUnit(int i) = 0;
  virtual void AddUnit(IUnit* pUnit) = 0;
  virtual void InsertUnit(int i, IUnit* pUnit) = 0;
  /// Removes unit i, then releases it; returns the count that remained.
  virtual LONG RemoveUnit(int i) = 0;
  virtual void RemoveAllUnits() = 0;
  virtual BOOL GetBoardOutline(ISurface* pOutline) = 0;
  /// TRUE when the layer's type is not Document.
  virtual BOOL HasLayerType(ILayer* pLayer) = 0;
  /// The next step-unit number: 1 for the first call on a fresh list.
  virtual int NextUnitNumber() = 0;
  /// Makes layer i current (and visible) and the previous current layer not current.
  virtual int SetCurrentLayer(int i) = 0;
  /// The last step-unit number handed out (0 on a fresh list), and setting it, so that undoing
  /// a step that numbered units gives the numbers out again.
  virtual int GetUnitCounter() = 0;
  virtual void SetUnitCounter(int nCounter) = 0;

  virtual ~ILayerList() = default;
};
