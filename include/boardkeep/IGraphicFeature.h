// IGraphicFeature: the features of graphic layers (pads, lines, arcs, surfaces, texts): net,
// aperture number and their raw archive record.
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;
class IDCodeManager;

class IGraphicFeature : public IFeature {
public:
  /// Net number, -1 for none.
  virtual int GetNet() = 0;
  virtual void SetNet(int nNet) = 0;
  /// Aperture number in the owning graphic layer's table, -1 for none.
  virtual void SetDCode(int nDCode) = 0;
  virtual int GetDCode() = 0;
  /// Bounding rectangle with the aperture sizes of pApertures (null: without apertures).
  virtual RECT* GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) = 0;
  /// Stores (nVersion -1) or loads (nVersion: the record version the container read) the raw
  /// record, which has no version word of its own.
  virtual BOOL Serialize(CArchive& ar, int nVersion) = 0;
  /// Current record version.
  virtual int GetVersion() = 0;
};
