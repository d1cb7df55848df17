// CMillZBrushRemark: the depth legend of a mill layer (type code 16). Its extent depends on
// the distinct depths of the layer that holds it.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IMillZBrushRemark.h>

#include "model/features/Feature.h"

// Stores the layout of a depth legend: pane and row sizes, text space, unit, columns, position and
// quarter-turn angle. Set fills the layout in one call and the single setters adjust it later. The
// depths themselves are not kept, so GetRect needs the owning layer to give the true extent.
class CMillZBrushRemark : public CFeature<IMillZBrushRemark> {
public:
  // Serialize reads the column width from version 1 and the angle from version 2. A further field
  // needs the next number.
  enum { VERSION = 2 };

  int GetPropGroupCount() override { return 2; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_MILLZBRUSHREMARK; }
  int GetFeatureClass() override { return FEATURE_OTHER; }
  /// The table's extent for the depths of pOwner (a mill layer); without one, as for no depth.
  RECT* GetRect(RECT* pRect, ILayer* pOwner) override;
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  // The rows show only the legend's own members, so no context is kept.
  void SetPropContext(ILayer*, IGraphicData*) override {}

  void Set(const POINT* pPosition, int nRowHeight, const POINT* pPaneSize, int nTextSpace, int nUnit,
           int nColumnCount, int nColumnWidth) override;
  void SetPaneSize(int nLength, int nHeight) override;
  POINT* GetPaneSize(POINT* pSize) override;
  void SetRowHeight(int nHeight) override { m_nRowHeight = nHeight; }
  int GetRowHeight() override { return m_nRowHeight; }
  // A width below 1 means automatic: GetRect then works out the column step itself.
  void SetColumnWidth(int nWidth) override { m_nColumnWidth = nWidth; }
  int GetColumnWidth() override { return m_nColumnWidth; }
  void SetTextSpace(int nSpace) override { m_nTextSpace = nSpace; }
  int GetTextSpace() override { return m_nTextSpace; }
  void SetPosition(const POINT& pt) override { m_ptPosition = pt; }
  POINT* GetPosition(POINT* pPt) override;
  void SetUnit(int nUnit) override { m_nUnit = nUnit; }
  int GetUnit() override { return m_nUnit; }
  // Holds the lower limit of 1 that the row calculation relies on: 0 and -4 both become 1.
  void SetColumnCount(int nCount) override { m_nColumnCount = nCount < 1 ? 1 : nCount; }
  int GetColumnCount() override { return m_nColumnCount; }
  /// A stored column count below 1 loads as 1.
  BOOL Serialize(CArchive& ar, int nVersion) override;
  int GetVersion() override { return VERSION; }
  void SetAngle(int nDegrees) override;
  int GetAngle() override { return m_nAngle; }

private:
  int m_nPaneLength = 2000;
  int m_nPaneHeight = 2000;
  int m_nRowHeight = 4000;
  int m_nTextSpace = 1000;
  POINT m_ptPosition = {0, 0};
  // An index into the unit names, not a scale factor. The sizes here aren't converted when it
  // changes.
  int m_nUnit = 1;
  int m_nColumnCount = 1;
  int m_nColumnWidth = 0;
  // Degrees; SetAngle reduces them to 0, 90, 180 or 270.
  int m_nAngle = 0;
};
