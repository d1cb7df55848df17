// CTestPart: a component on the test side (type code 14): name, angle, extent, feet, optional
// outline and the five bill-of-materials texts.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ITestPart.h>

#include <memory>
#include <vector>

#include "model/features/Feature.h"

// Describes a part that exclusively owns what it holds: feet and outline are released by Clear,
// while the text array frees itself through its unique_ptr. Feet enter through CreateFoot and are
// filled in by the caller, after which CalcRect must run to bring the stored extent up to date.
// Outline and texts are handed in and copied. All properties are read-only in the rows; changes go
// through the setters.
class CTestPart : public CFeature<ITestPart> {
public:
  // VALUE_COUNT is the length of the text array and of each array passed to SetValues or
  // GetValues. VERSION is the newest layout that Load understands.
  enum { VERSION = 2, VALUE_COUNT = 5 };

  CTestPart() = default;
  ~CTestPart() override { Clear(); }

  int GetPropGroupCount() override { return 2; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int, int, const PROP_ROW&) override { return FALSE; }
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_TESTPART; }
  int GetFeatureClass() override { return FEATURE_OTHER; }
  RECT* GetRect(RECT* pRect, ILayer*) override { return GetRect(pRect); }
  /// The centre of the rectangle (integer means).
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  void SetPropContext(ILayer*, IGraphicData*) override {}

  RECT* GetRect(RECT* pRect) override;
  void CalcRect(IDCodeManager* pApertures) override;
  BOOL Serialize(CArchive& ar, UINT nVersion) override;
  int GetVersion() override { return VERSION; }
  CString* SetNameAndAngle(const CString& sName, int nAngle) override;
  ITestFoot* CreateFoot() override;
  void SetAngle(int nAngle) override { m_nAngle = nAngle; }
  CString* GetName(CString* pName) override;
  int GetAngle() override { return m_nAngle; }
  int GetFootCount() override { return static_cast<int>(m_feet.size()); }
  // The index is not checked and must be below GetFootCount().
  ITestFoot* GetFoot(int i) override { return m_feet[static_cast<size_t>(i)]; }
  CString* SetName(const char* pszName) override;
  void SetOutline(ISurface* pOutline) override;
  // The pointer is lent, not given: it ends with the next SetOutline or Clear.
  ISurface* GetOutline() override { return m_pOutline; }
  void SetValues(const CString* pValues, int nMask) override;
  BOOL GetValues(CString* pValues) override;

private:
  void Clear();
  POINT Centre();
  BOOL Load(CArchive& ar, UINT nVersion);
  BOOL LoadFeet(CArchive& ar);

  CString m_sName;
  int m_nAngle = 0;
  RECT m_rect = {0, 0, 0, 0};
  std::vector<ITestFoot*> m_feet;
  ISurface* m_pOutline = nullptr;
  // Null means the part has no texts, which GetValues reports as FALSE; five empty strings count
  // as having them.
  std::unique_ptr<CString[]> m_pValues;
};
