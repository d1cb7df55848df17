// ITestProbe: one nail as the tester sees it: name, centre, size, shape, test type, flags, an
// optional hole pattern with its backup and delete marks, related part, angle, number, colour.
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;

class ITestProbe : public IFeature {
public:
  virtual void SetName(const char* pszName) = 0;
  virtual CString* GetName(CString* pName) = 0;
  virtual void SetTestType(BYTE byType) = 0;
  /// The stored byte with its sign extended.
  virtual int GetTestType() = 0;
  virtual void SetSize(int nSize) = 0;
  virtual int GetSize() = 0;
  virtual void SetShape(int nShape) = 0;
  virtual int GetShape() = 0;
  /// Keeps a drill-layer copy of pSource (none for null).
  virtual void SetHoleLayer(ILayer* pSource) = 0;
  /// No reference added.
  virtual ILayer* GetHoleLayer() = 0;
  /// The pattern rectangle.
  virtual void SetRect(const RECT& rc) = 0;
  virtual RECT* GetRect2(RECT* pRect) = 0;
  /// Centre plus and minus half the size (1 for sizes of 1 or less).
  virtual RECT* GetTipRect(RECT* pRect) = 0;
  virtual BOOL Serialize(CArchive& ar, UINT nVersion) = 0;
  virtual int GetVersion() = 0;
  /// Clears every field, then sets the centre.
  virtual void Init(const POINT& ptCenter) = 0;
  virtual void SetCenter(const POINT& pt) = 0;
  virtual POINT* GetCenter(POINT* pPt) = 0;
  virtual void SetInUnit(BYTE byInUnit) = 0;
  virtual BYTE GetInUnit() = 0;
  /// A null or empty name removes the related part.
  virtual void SetRelatePart(const char* pszName) = 0;
  virtual CString* GetRelatePart(CString* pName) = 0;
  virtual void SetHoleBak(int i, BOOL bSet) = 0;
  virtual BOOL GetHoleBak(int i) = 0;
  virtual void SetAngle(float fAngle) = 0;
  virtual float GetAngle() = 0;
  virtual void SetBak(BYTE byBak) = 0;
  virtual BYTE GetBak() = 0;
  virtual void SetNumber(int nNumber) = 0;
  virtual int GetNumber() = 0;
  virtual void SetColor(int nColor) = 0;
  virtual int GetColor() = 0;
  virtual void SetHoleDeleted(int i, BOOL bSet) = 0;
  virtual BOOL IsHoleDeleted(int i) = 0;
};
