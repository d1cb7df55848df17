// IFeature: what every geometric object of a layer (and every ICT object) shares: type code,
// family, the deleted and selected flags, item data, bounding rectangle, area tests, copying
// and cloning, and the context its property rows read.
#pragma once

#include <boardkeep/IPropertyObj.h>

class ILayer;
class IGraphicData;

class IFeature : public IPropertyObj {
public:
  /// Type code (OBJ_TYPE).
  virtual int GetTypeCode() = 0;
  /// Family (FEATURE_CLASS).
  virtual int GetFeatureClass() = 0;
  /// Sets or clears the deleted bit (1); returns the new flag word.
  virtual int SetDeleted(BOOL bDeleted) = 0;
  /// 1 when deleted, else 0.
  virtual BOOL IsDeleted() = 0;
  /// Sets or clears the selected bit (2); returns the new flag word.
  virtual int SetSelected(BOOL bSelected) = 0;
  /// The flag word masked with 2.
  virtual int IsSelected() = 0;
  /// Scratch value of the algorithms that walk features; never stored.
  virtual void SetItemData(int nData) = 0;
  virtual int GetItemData() = 0;
  /// Bounding rectangle in board units; pOwner is the layer that holds the feature, or null.
  virtual RECT* GetRect(RECT* pRect, ILayer* pOwner) = 0;
  /// Whether any (bWhole FALSE) or all (bWhole TRUE) defining points lie in the rectangle.
  virtual BOOL IsInRect(const RECT* pArea, BOOL bWhole) = 0;
  /// The same test against a polygon.
  virtual BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) = 0;
  /// Makes this feature a deep copy of pSource, which is of the same class.
  virtual void CopyFrom(IFeature* pSource) = 0;
  /// A new copy made through the factory (count 1, owned by the caller); null on failure.
  virtual IFeature* Clone() = 0;
  /// Sets the class-wide layer and root that the property rows read; not reference counted.
  virtual void SetPropContext(ILayer* pOwner, IGraphicData* pRoot) = 0;
};
