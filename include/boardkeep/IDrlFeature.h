// IDrlFeature: the features of drill layers (holes, drilled circles, slots, drilled arcs): net,
// tool of the owning layer's tool table, reference point and their raw archive record.
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;
class IDrlLayer;

class IDrlFeature : public IFeature {
public:
  /// Net number, -1 for none.
  virtual int GetNet() = 0;
  virtual void SetNet(int nNet) = 0;
  /// Tool number in the owning drill layer's tool table, -1 for none.
  virtual int GetTool() = 0;
  virtual void SetTool(int nTool) = 0;
  /// The centre (of a slot: the midpoint of its ends, integer division).
  virtual POINT* GetCenter(POINT* pPt) = 0;
  /// Bounding rectangle grown by half the tool size of pLayer (null: by 1).
  virtual RECT* GetRectByLayer(RECT* pRect, IDrlLayer* pLayer) = 0;
  /// Stores (nVersion -1) or loads the raw record, which has no version word of its own.
  virtual BOOL Serialize(CArchive& ar, int nVersion) = 0;
  /// Current record version.
  virtual int GetVersion() = 0;
};
