// IPanel: one step-and-repeat entry of a panel layer: name, offset, rotation, outline and the
// layers it places; the placed copies are rotated about (0, 0) and then moved by the offset.
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;

class IPanel : public IFeature {
public:
  /// Releases outline and layers, stores the values and takes over the outline (may be null).
  virtual void Create(const CString& sName, const POINT* pPosition, int nAngle, IFeature* pOutline) = 0;
  /// Takes over the caller's reference and places a copy at once.
  virtual void AddLayer(ILayer* pLayer) = 0;
  virtual void SetName(const CString& sName) = 0;
  virtual CString* GetName(CString* pName) = 0;
  virtual void SetAngle(int nDegrees) = 0;
  virtual int GetAngle() = 0;
  virtual void SetPosition(const POINT& pt) = 0;
  virtual POINT* GetPosition(POINT* pPt) = 0;
  virtual int GetLayerCount() = 0;
  /// The placed copy of layer i (not checked); the entry keeps the reference.
  virtual ILayer* GetLayer(int i) = 0;
  /// The placed outline, or null.
  virtual IFeature* GetOutline() = 0;
  virtual BOOL Serialize(CArchive& ar, int nVersion) = 0;
  virtual int GetVersion() = 0;
};
