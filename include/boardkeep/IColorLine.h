// IColorLine: a plain segment with its own width and colour, tied to no aperture and no net.
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;

class IColorLine : public IFeature {
public:
  virtual void SetBegin(const POINT& pt) = 0;
  virtual POINT* GetBegin(POINT* pPt) = 0;
  virtual void SetEnd(const POINT& pt) = 0;
  virtual POINT* GetEnd(POINT* pPt) = 0;
  virtual void SetWidth(int nWidth) = 0;
  virtual int GetWidth() = 0;
  virtual void Set(const POINT& begin, const POINT& end, int nWidth, COLORREF cr) = 0;
  /// Stores (nVersion -1) or loads the raw record.
  virtual BOOL Serialize(CArchive& ar, int nVersion) = 0;
  /// Current record version.
  virtual int GetVersion() = 0;
  virtual void SetColor(COLORREF cr) = 0;
  virtual COLORREF GetColor() = 0;
};
