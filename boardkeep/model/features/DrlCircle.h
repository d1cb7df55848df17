// CDrlCircle: a circle of a radius cut around a centre (type code 9).
#pragma once

#include <boardkeep/IDrlCircle.h>

#include "model/features/DrlFeature.h"

class CDrlCircle : public CDrlFeature<IDrlCircle> {
public:
  int GetPropGroupCount() override { return 4; }
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_DRLCIRCLE; }
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;

  POINT* GetCenter(POINT* pPt) override;
  /// The centre plus and minus the larger of the radius and half the tool size.
  RECT* GetRectByLayer(RECT* pRect, IDrlLayer* pLayer) override;
  BOOL Serialize(CArchive& ar, int nVersion) override;

  int GetRadius() override { return m_nRadius; }
  void SetRadius(int nRadius) override { m_nRadius = nRadius; }
  void SetCenter(const POINT& center) override { m_ptCenter = center; }
  void Set(const POINT& center, int nRadius, int nFlag, int nTool) override;
  void SetFlag(int nFlag) override { m_nFlag = nFlag; }
  int GetFlag() override { return m_nFlag; }

protected:
  void FillOwnGroup(int nGroup, PROP_GROUP* pGroup) override;
  void FillOwnRow(int nGroup, int nRow, PROP_ROW* pRow) override;

private:
  int m_nRadius = 0;
  int m_nFlag = 0;
  POINT m_ptCenter = {0, 0};
};
