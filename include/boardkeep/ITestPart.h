// ITestPart: a component as the tester sees it: name, angle, extent, feet, an optional outline
// and five bill-of-materials texts (value, TOL+, TOL-, description, serial number).
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;
class IDCodeManager;
class ISurface;
class ITestFoot;

/// Bits of ITestPart::SetValues' mask.
enum TEST_PART_VALUE : int {
  TEST_PART_VALUE = 1,
  TEST_PART_TOL_PLUS = 2,
  TEST_PART_DESCRIPTION = 4,
  TEST_PART_SERIAL = 8,
  TEST_PART_TOL_MINUS = 16
};

class ITestPart : public IFeature {
public:
  /// The outline's rectangle when there is one, else the stored rectangle.
  virtual RECT* GetRect(RECT* pRect) = 0;
  using IFeature::GetRect;
  /// Stored rectangle := the feet's rectangles united and grown by 300; empty without feet.
  virtual void CalcRect(IDCodeManager* pApertures) = 0;
  virtual BOOL Serialize(CArchive& ar, UINT nVersion) = 0;
  virtual int GetVersion() = 0;
  /// Releases feet, outline and texts, then sets name and angle.
  virtual CString* SetNameAndAngle(const CString& sName, int nAngle) = 0;
  /// A new foot appended; the part keeps the reference.
  virtual ITestFoot* CreateFoot() = 0;
  virtual void SetAngle(int nAngle) = 0;
  virtual CString* GetName(CString* pName) = 0;
  virtual int GetAngle() = 0;
  virtual int GetFootCount() = 0;
  /// i must be in range.
  virtual ITestFoot* GetFoot(int i) = 0;
  virtual CString* SetName(const char* pszName) = 0;
  /// Keeps a clone of the outline (none for null).
  virtual void SetOutline(ISurface* pOutline) = 0;
  /// No reference added.
  virtual ISurface* GetOutline() = 0;
  /// Null removes the five texts; else mask -1 copies all, or the TEST_PART_VALUE bits.
  virtual void SetValues(const CString* pValues, int nMask) = 0;
  /// FALSE without texts; else copies the five into pValues when given.
  virtual BOOL GetValues(CString* pValues) = 0;
};
