// CLine: a straight stroke of an aperture from a begin to an end point.
#pragma once

#include <boardkeep/ILine.h>

#include "model/features/EditStamp.h"
#include "model/features/GraphicFeature.h"

class CLine : public CGraphicFeature<ILine> {
public:
  enum { VERSION = 0 };

  int GetPropGroupCount() override { return 3; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_LINE; }
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;

  RECT* GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) override;
  BOOL Serialize(CArchive& ar, int nVersion) override;
  int GetVersion() override { return VERSION; }
  /// Stored records have one size.
  static constexpr size_t GetPlainRecordSize(int) { return 24; }

  void SetBegin(const POINT& pt) override {
    m_ptEnds[0] = pt;
    editstamp::Touch();
  }
  POINT* GetBegin(POINT* pPt) override;
  void SetEnd(const POINT& pt) override {
    m_ptEnds[1] = pt;
    editstamp::Touch();
  }
  POINT* GetEnd(POINT* pPt) override;
  void Set(const POINT& begin, const POINT& end, int nDCode) override;

private:
  /// Half the aperture's width and height for the bounding rectangle, each at least 1.
  void GetHalfSize(IDCodeManager* pApertures, LONG* pdx, LONG* pdy);

  POINT m_ptEnds[2] = {{0, 0}, {0, 0}};
};
