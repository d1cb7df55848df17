// IPhysicLayer: a graphic layer (LAYER_KIND 0): its aperture table and its ordered logic layers.
#pragma once

#include <boardkeep/ILayer.h>

class CDWordArray;
class IDCodeManager;
class IFeature;
class ILogicLayer;

class IPhysicLayer : public ILayer {
public:
  /// No reference added.
  virtual IDCodeManager* GetDCodeManager() = 0;
  virtual int GetLogicLayerCount() = 0;
  /// No bounds test, no reference added.
  virtual ILogicLayer* GetLogicLayer(int i) = 0;
  /// A new logic layer at the end; null when creation failed.
  virtual ILogicLayer* AddLogicLayer() = 0;
  virtual void RemoveLogicLayer(int i) = 0;
  /// A new logic layer before entry i; null when creation failed.
  virtual ILogicLayer* InsertLogicLayer(int i) = 0;
  virtual void RemoveAllLogicLayers() = 0;
  /// Deletes the apertures from 10 up that no live feature uses; TRUE when any went.
  virtual BOOL RemoveUnusedDCodes(CDWordArray* pRemoved) = 0;
  virtual void SetItemDataAll(int nValue, int nType) = 0;
  /// High 32 bits: logic layer index; low 32 bits: its position code; -1 when not held.
  virtual LONGLONG FindFeature(IFeature* pFeature) = 0;
  virtual IFeature* GetFeatureAt(int nPosition, int nLogicIndex) = 0;
};
