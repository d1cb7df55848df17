// IProbe: one nail of the fixture on one side of the board: a position, a probe kind and a
// type of the probe database, and for test-point probes the pad whose test point it touches;
// with the in-unit flag, backup mark, related component, per-hole marks of a special-hole
// pattern, the pattern's turn and a tag.
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;
class IPhysicLayer;

class IProbe : public IFeature {
public:
  /// Extent of the probe with its shown size (bShown) or its size.
  virtual RECT* GetShapeRect(RECT* pRect, BOOL bShown) = 0;
  /// The target is stored as a reference into pLayer.
  virtual BOOL Serialize(CArchive& ar, IPhysicLayer* pLayer, UINT nVersion) = 0;
  virtual int GetVersion() = 0;
  /// Clears the probe and sets position, kind and type index; returns 0.
  virtual int Init(const POINT& pos, int nKind, int nTypeIndex) = 0;
  /// Clears the probe and puts it on the pad's test point.
  virtual void AttachTo(IFeature* pPad) = 0;
  /// No reference added.
  virtual IFeature* GetAttached() = 0;
  virtual POINT* GetPosition(POINT* pPt) = 0;
  /// The probe kind.
  virtual int GetType() = 0;
  virtual int GetTypeIndex() = 0;
  virtual void SetTypeIndex(int nIndex) = 0;
  virtual void SetPosition(const POINT& pt) = 0;
  /// Taken only while the probe has no target.
  virtual void SetInUnit(BYTE bInUnit) = 0;
  virtual BYTE GetInUnit() = 0;
  /// An empty name removes the related component.
  virtual void SetRelateComponent(const char* sName) = 0;
  virtual CString* GetRelateComponent(CString* pName) = 0;
  virtual void SetHoleBak(int nHole, BOOL bSet) = 0;
  virtual BOOL GetHoleBak(int nHole) = 0;
  virtual void SetAngle(float fAngle) = 0;
  virtual float GetAngle() = 0;
  virtual void SetBak(BYTE bBak) = 0;
  virtual BYTE GetBak() = 0;
  virtual void SetHoleDeleted(int nHole, BOOL bSet) = 0;
  virtual BOOL IsHoleDeleted(int nHole) = 0;
  virtual void SetType(int nKind) = 0;
  /// Replaces the target; position and kind stay.
  virtual void SetAttachedObject(IFeature* pPad) = 0;
  virtual void SetTag(int nTag) = 0;
  virtual int GetTag() = 0;
};
