// CColorLine: a plain segment with its own width and colour (type code 20). Copies take its
// geometry, width and colour only; the flag word and item data stay the copy's own.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IColorLine.h>

#include "model/features/Feature.h"

class CColorLine : public CFeature<IColorLine> {
public:
  enum { VERSION = 1 };

  int GetPropGroupCount() override { return 2; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  /// The width and the colour can be edited.
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_COLORLINE; }
  int GetFeatureClass() override { return FEATURE_OTHER; }
  /// Begin and end grown by half the width (at least 1).
  RECT* GetRect(RECT* pRect, ILayer* pOwner) override;
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  void SetPropContext(ILayer*, IGraphicData*) override {}

  void SetBegin(const POINT& pt) override { m_ptBegin = pt; }
  POINT* GetBegin(POINT* pPt) override;
  void SetEnd(const POINT& pt) override { m_ptEnd = pt; }
  POINT* GetEnd(POINT* pPt) override;
  void SetWidth(int nWidth) override { m_nWidth = nWidth; }
  int GetWidth() override { return m_nWidth; }
  void Set(const POINT& begin, const POINT& end, int nWidth, COLORREF cr) override;
  BOOL Serialize(CArchive& ar, int nVersion) override;
  int GetVersion() override { return VERSION; }
  void SetColor(COLORREF cr) override { m_crColor = cr; }
  COLORREF GetColor() override { return m_crColor; }

private:
  POINT m_ptBegin = {0, 0};
  POINT m_ptEnd = {0, 0};
  int m_nWidth = 0;
  COLORREF m_crColor = 0;
};
