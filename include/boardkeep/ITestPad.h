// ITestPad: a point the fixture can probe on a test layer: a flashed aperture at a centre with
// net, mask mark, hole size, probing point, nail number, probe size class, test-point mark and
// name. Test feet are test pads too.
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;
class IDCodeManager;
class INetName;

class ITestPad : public IFeature {
public:
  /// The aperture's extent about the centre; (x-1, y-1, x+1, y+1) without table, without
  /// D-code or when the lookup fails.
  virtual RECT* GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) = 0;
  /// Stores (nVersion -1) or loads the record, which has no version word of its own.
  virtual BOOL Serialize(CArchive& ar, int nVersion) = 0;
  virtual int GetVersion() = 0;
  virtual void SetCenter(const POINT& pt) = 0;
  virtual POINT* GetCenter(POINT* pPt) = 0;
  virtual void SetDCode(int nDCode) = 0;
  virtual int GetDCode() = 0;
  virtual void SetNet(int nNet) = 0;
  virtual int GetNet() = 0;
  virtual void SetMask(int nMask) = 0;
  virtual int IsMask() = 0;
  /// Stores the point relative to the centre.
  virtual void SetTestPoint(const POINT& pt) = 0;
  /// Centre plus the stored offset.
  virtual POINT* GetTestPoint(POINT* pPt) = 0;
  virtual void SetHoleSize(const SIZE& size) = 0;
  virtual SIZE* GetHoleSize(SIZE* pSize) = 0;
  /// The class-wide net-name map of the "Net" row; no reference is added.
  virtual void SetClassContext(INetName* pNames) = 0;
  /// Nail number.
  virtual int GetNo() = 0;
  virtual void SetNo(int nNo) = 0;
  /// Probe size class 1 to 8; -1 for none.
  virtual int GetPadType() = 0;
  virtual void SetPadType(int nType) = 0;
  virtual int IsTP() = 0;
  virtual void SetTP(int nTP) = 0;
  virtual CString* GetName(CString* pName) = 0;
  virtual void SetName(const char* pszName) = 0;
};
