// IMapPtRemark: a legend block of the wiring map: a grid of entries, each a sample symbol with
// its text and count.
#pragma once

#include <base/String.h>
#include <boardkeep/IFeature.h>

class CArchive;
class CDC;
class IMapPt;

class IMapPtRemark : public IFeature {
public:
  /// Sets those fields; angle 0.
  virtual void Init(const POINT& pos, int nRowHeight, int nTextSpace, int nUnit, int nColumns, int nColumnWidth) = 0;
  /// Largest sample width (x) and height (y).
  virtual POINT* GetMaxSymbolSize(POINT* pSize) = 0;
  /// Appends an entry with a new sample point made after pSource.
  virtual void AddEntry(IMapPt* pSource, int nCount) = 0;
  virtual void RemoveAllEntries() = 0;
  virtual int GetEntryCount() = 0;
  /// Entry i must exist; no reference added.
  virtual void GetEntry(int i, IMapPt** ppSample, int* pCount) = 0;
  virtual void SetRowHeight(int nHeight) = 0;
  /// The tallest sample height when the row height is 0.
  virtual int GetRowHeight() = 0;
  virtual void SetColumnWidth(int nWidth) = 0;
  virtual int GetColumnWidth() = 0;
  /// Width of one column, measured with pDC or estimated without one.
  virtual int GetTextWidth(CDC* pDC) = 0;
  virtual void SetTextSpace(int nSpace) = 0;
  virtual int GetTextSpace() = 0;
  virtual void SetPosition(const POINT& pos) = 0;
  virtual POINT* GetPosition(POINT* pPt) = 0;
  virtual void SetColumns(int nColumns) = 0;
  virtual int GetColumns() = 0;
  /// 0 inch, 1 mm, 2 mil.
  virtual void SetUnit(int nUnit) = 0;
  virtual int GetUnit() = 0;
  /// The entries are not stored; the map manager refills them.
  virtual BOOL Serialize(CArchive& ar, UINT nVersion) = 0;
  virtual int GetVersion() = 0;
  virtual CString* GetEntryText(CString* pText, int i) = 0;
  /// Brought into 0 to 359 and down to a multiple of 90.
  virtual void SetAngle(int nAngle) = 0;
  virtual int GetAngle() = 0;
};
