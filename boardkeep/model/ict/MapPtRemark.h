// CMapPtRemark: a legend block of the wiring map (IMapPtRemark, type code 19).
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IMapPtRemark.h>

#include <vector>

#include "model/features/Feature.h"

// Keeps a list of sample map points with a count each, next to the values that lay them out:
// position, row height, columns, text space, unit and angle. The inline setters store what they
// are given without checking it; the fallbacks for row height and column count are applied on
// reading, in GetRowHeight and LayoutColumns. The destructor empties the entry list through
// RemoveAllEntries.
class CMapPtRemark : public CFeature<IMapPtRemark> {
public:
  static constexpr int kVersion = 3;

  CMapPtRemark() = default;
  // Inside a destructor the virtual call resolves to this class's own RemoveAllEntries, even if a
  // derived class overrides it.
  ~CMapPtRemark() override { RemoveAllEntries(); }

  int GetPropGroupCount() override { return 2; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_MAPPTREMARK; }
  int GetFeatureClass() override { return FEATURE_OTHER; }
  RECT* GetRect(RECT* pRect, ILayer* pOwner) override;
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  void SetPropContext(ILayer*, IGraphicData*) override {}

  void Init(const POINT& pos, int nRowHeight, int nTextSpace, int nUnit, int nColumns, int nColumnWidth) override;
  POINT* GetMaxSymbolSize(POINT* pSize) override;
  void AddEntry(IMapPt* pSource, int nCount) override;
  void RemoveAllEntries() override;
  int GetEntryCount() override { return static_cast<int>(m_entries.size()); }
  void GetEntry(int i, IMapPt** ppSample, int* pCount) override;
  void SetRowHeight(int nHeight) override { m_nRowHeight = nHeight; }
  // A stored height of 0 means the row takes the height of the largest symbol: with
  // m_szMaxSymbol.cy at 2500 the result is 2500. With the default 4000 the result stays 4000, even
  // when a symbol is taller.
  int GetRowHeight() override { return m_nRowHeight != 0 ? m_nRowHeight : m_szMaxSymbol.cy; }
  void SetColumnWidth(int nWidth) override { m_nColumnWidth = nWidth; }
  int GetColumnWidth() override { return m_nColumnWidth; }
  int GetTextWidth(CDC* pDC) override;
  void SetTextSpace(int nSpace) override { m_nTextSpace = nSpace; }
  int GetTextSpace() override { return m_nTextSpace; }
  void SetPosition(const POINT& pos) override { m_ptPos = pos; }
  POINT* GetPosition(POINT* pPt) override;
  // Zero or a negative count is kept and handed back by GetColumns as it is; only LayoutColumns
  // turns it into 1.
  void SetColumns(int nColumns) override { m_nColumns = nColumns; }
  int GetColumns() override { return m_nColumns; }
  void SetUnit(int nUnit) override { m_nUnit = nUnit; }
  int GetUnit() override { return m_nUnit; }
  BOOL Serialize(CArchive& ar, UINT nVersion) override;
  int GetVersion() override { return kVersion; }
  CString* GetEntryText(CString* pText, int i) override;
  void SetAngle(int nAngle) override;
  int GetAngle() override { return m_nAngle; }

private:
  struct ENTRY {
    IMapPt* pSample;
    int nCount;
  };

  void UpdateMaxSymbol();
  /// Columns used for layout: at least 1.
  int LayoutColumns() const { return m_nColumns > 0 ? m_nColumns : 1; }

  int m_nRowHeight = 4000;
  int m_nTextSpace = 1000;
  POINT m_ptPos = {0, 0};
  int m_nUnit = 1;
  int m_nColumns = 1;
  int m_nColumnWidth = 0;
  int m_nFontHeight = 0;
  int m_nAngle = 0;
  std::vector<ENTRY> m_entries;
  // Starts empty, so a row height of 0 reads back as 0 until this size is filled.
  SIZE m_szMaxSymbol = {0, 0};
};
