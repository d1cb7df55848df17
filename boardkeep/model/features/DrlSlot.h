// CDrlSlot: a straight cut from a begin to an end point (type code 10).
#pragma once

#include <boardkeep/IDrlSlot.h>

#include "model/features/DrlFeature.h"

class CDrlSlot : public CDrlFeature<IDrlSlot> {
public:
  int GetPropGroupCount() override { return 3; }
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_DRLSLOT; }
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;

  /// The midpoint of begin and end (integer division).
  POINT* GetCenter(POINT* pPt) override;
  /// The rectangle of begin and end grown by half the tool size.
  RECT* GetRectByLayer(RECT* pRect, IDrlLayer* pLayer) override;
  BOOL Serialize(CArchive& ar, int nVersion) override;

  void SetBegin(const POINT& pt) override { m_ptBegin = pt; }
  POINT* GetBegin(POINT* pPt) override;
  void SetEnd(const POINT& pt) override { m_ptEnd = pt; }
  POINT* GetEnd(POINT* pPt) override;
  void SetFlag(int nFlag) override { m_nFlag = nFlag; }
  int GetFlag() override { return m_nFlag; }
  void Set(const POINT& begin, const POINT& end, int nFlag, int nTool) override;

protected:
  void FillOwnGroup(int nGroup, PROP_GROUP* pGroup) override;
  void FillOwnRow(int nGroup, int nRow, PROP_ROW* pRow) override;

private:
  POINT m_ptBegin = {0, 0};
  POINT m_ptEnd = {0, 0};
  int m_nFlag = 0;
};
