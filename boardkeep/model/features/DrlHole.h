// CDrlHole: one drill hit at a centre (type code 8).
#pragma once

#include <boardkeep/IDrlHole.h>

#include "model/features/DrlFeature.h"

class CDrlHole : public CDrlFeature<IDrlHole> {
public:
  int GetPropGroupCount() override { return 3; }
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_DRLHOLE; }
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;

  POINT* GetCenter(POINT* pPt) override;
  RECT* GetRectByLayer(RECT* pRect, IDrlLayer* pLayer) override;
  /// A load answers FALSE when no centre is left to read.
  BOOL Serialize(CArchive& ar, int nVersion) override;

  void Set(const POINT& center, int nTool) override;
  void SetCenter(const POINT& center) override { m_ptCenter = center; }

protected:
  void FillOwnGroup(int nGroup, PROP_GROUP* pGroup) override;
  void FillOwnRow(int nGroup, int nRow, PROP_ROW* pRow) override;

private:
  POINT m_ptCenter = {0, 0};
};
