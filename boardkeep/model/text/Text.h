// CText: a stroked text on a graphic layer (type code 4). Net and aperture number are kept but
// not stored; the text is measured and stroked with the document's stroke-font set.
#pragma once

#include <boardkeep/IText.h>

#include "model/features/GraphicFeature.h"

class CText : public CGraphicFeature<IText> {
public:
  enum { VERSION = 6 };

  int GetPropGroupCount() override { return 3; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  /// Only the content and the colour can be edited.
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_TEXT; }
  /// The text's rectangle as a whole must lie in the area.
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;

  /// The box of the strokes grown by half the weight; apertures are not used.
  RECT* GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) override;
  BOOL Serialize(CArchive& ar, int nVersion) override;
  int GetVersion() override { return VERSION; }

  void FitToRect(const CString& sText, const RECT* pBox, int nAngle, int nFont, BOOL bMirror) override;
  void Set(const CString& sText, const POINT* pPosition, int nHeight, int nWeight, int nAngle, int nFont,
           BYTE byMirror, BYTE byHorzAlign, BYTE byVertAlign) override;
  void SetAttr(const TEXT_ATTR* pAttr) override { m_attr = *pAttr; }
  CString* GetText(CString* pText) override;
  void GetAttr(TEXT_ATTR* pAttr) override { *pAttr = m_attr; }
  void SetText(const CString& sText) override { m_attr.sText = sText; }
  void GetStrokes(const TEXT_ATTR* pAttr, POINT* pBuffer, int* pCount) override;
  void SetColor(COLORREF cr) override { m_crColor = cr; }
  COLORREF GetColor() override { return m_crColor; }

private:
  void FillNormalRow(int nRow, PROP_ROW* pRow);
  void FillFontRow(int nRow, PROP_ROW* pRow);
  void Load(CArchive& ar, int nVersion);

  TEXT_ATTR m_attr;
  COLORREF m_crColor = 0;
};
