// IPackage: a named footprint kept for reuse: a copy of a component's pins placed relative to
// the part's centre, unturned and seen from the top, with the part's outline in the same frame,
// a mill inflate amount and a reference point.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CArchive;
class IFeature;
class IPart;
class IPhysicLayer;
class ISurface;

class IPackage {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  virtual void SetName(const char* sName) = 0;
  virtual CString* GetName(CString* pName) = 0;
  /// Builds the pins and the outline from a placed part.
  virtual BOOL CreateFromPart(IPart* pPart) = 0;
  virtual BOOL Serialize(CArchive& ar) = 0;
  /// 0 without template.
  virtual int GetPinCount() = 0;
  /// The pin's pad (no reference added) and value; null without template.
  virtual IFeature* GetPin(int nPin, int* pValue) = 0;
  virtual CString* GetPinName(CString* pName, int nPin) = 0;
  virtual IPhysicLayer* GetPinLayer(int nPin) = 0;
  /// No reference added; null when absent.
  virtual ISurface* GetOutline() = 0;
  /// Bounding rectangle of pins, outline and milled outline; the empty sentinel when none.
  virtual RECT* CalcRect(RECT* pRect) = 0;
  virtual void CopyFrom(IPackage* pSource) = 0;
  virtual void SetKind(int nKind) = 0;
  virtual int GetKind() = 0;
  virtual void SetMillInflate(int nInflate) = 0;
  virtual int GetMillInflate() = 0;
  virtual void SetHeight(int nHeight) = 0;
  virtual int GetHeight() = 0;
  /// Same pins (values, centres within 100 units, apertures within 100).
  virtual BOOL IsSamePackage(IPackage* pOther) = 0;
  virtual void SetOrigin(const POINT& pt) = 0;
  virtual POINT* GetOrigin(POINT* pPt) = 0;

  virtual ~IPackage() = default;
};
