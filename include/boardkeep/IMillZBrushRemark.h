// IMillZBrushRemark: the legend table of a mill layer that lists its milling depths, one pane
// and depth text per depth, in rows and columns from its position.
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;

class IMillZBrushRemark : public IFeature {
public:
  /// Sets the fields (pane size x = length, y = height) and the angle to 0.
  virtual void Set(const POINT* pPosition, int nRowHeight, const POINT* pPaneSize, int nTextSpace, int nUnit,
                   int nColumnCount, int nColumnWidth) = 0;
  virtual void SetPaneSize(int nLength, int nHeight) = 0;
  /// (length, height).
  virtual POINT* GetPaneSize(POINT* pSize) = 0;
  virtual void SetRowHeight(int nHeight) = 0;
  virtual int GetRowHeight() = 0;
  /// 0 or less: automatic.
  virtual void SetColumnWidth(int nWidth) = 0;
  virtual int GetColumnWidth() = 0;
  virtual void SetTextSpace(int nSpace) = 0;
  virtual int GetTextSpace() = 0;
  virtual void SetPosition(const POINT& pt) = 0;
  virtual POINT* GetPosition(POINT* pPt) = 0;
  /// 0 inch, 1 mm, 2 mil.
  virtual void SetUnit(int nUnit) = 0;
  virtual int GetUnit() = 0;
  /// Counts below 1 are taken as 1.
  virtual void SetColumnCount(int nCount) = 0;
  virtual int GetColumnCount() = 0;
  virtual BOOL Serialize(CArchive& ar, int nVersion) = 0;
  virtual int GetVersion() = 0;
  /// The angle modulo 360, rounded down to a multiple of 90.
  virtual void SetAngle(int nDegrees) = 0;
  virtual int GetAngle() = 0;
};
