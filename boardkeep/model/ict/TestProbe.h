// CTestProbe: one nail as the tester sees it (type code 18), with its optional hole pattern and
// the backup and delete marks of the pattern's holes.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ITestProbe.h>

#include <memory>
#include <vector>

#include "model/features/Feature.h"

// Holds the stored state of one test nail, with the small getters and setters written inline. The
// related part name and the two mark lists are optional and stay null until they are needed. The
// hole layer is a raw pointer to a reference the probe owns, so replacing it has to release the
// old one. Both public pairs of mark methods pass their own list to the same private helpers,
// which keeps their indexing and trimming identical.
class CTestProbe : public CFeature<ITestProbe> {
public:
  // Load knows the older layouts: 1 added the deleted marks, 2 the full pattern rectangle, 3 a
  // fractional angle. A change to the stored fields needs a higher number and a branch there.
  enum { VERSION = 3 };

  CTestProbe() = default;
  // Called from a destructor, the virtual Init resolves to this class's own version. It is needed
  // for the hole layer, the one member that does not release itself.
  ~CTestProbe() override { Init(POINT{0, 0}); }

  int GetPropGroupCount() override { return 2; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  // The rows are read-only, so an edit is refused.
  BOOL SetPropValue(int, int, const PROP_ROW&) override { return FALSE; }
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_TESTPROBE; }
  int GetFeatureClass() override { return FEATURE_OTHER; }
  // The extent does not depend on a layer, so that argument is ignored.
  RECT* GetRect(RECT* pRect, ILayer*) override { return GetTipRect(pRect); }
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  void SetPropContext(ILayer*, IGraphicData*) override {}

  void SetName(const char* pszName) override { m_sName = pszName; }
  CString* GetName(CString* pName) override;
  void SetTestType(BYTE byType) override { m_byTestType = byType; }
  // The byte is read as signed: a stored 200 comes back as -56.
  int GetTestType() override { return static_cast<signed char>(m_byTestType); }
  void SetSize(int nSize) override { m_nSize = nSize; }
  int GetSize() override { return m_nSize; }
  void SetShape(int nShape) override { m_nShape = nShape; }
  int GetShape() override { return m_nShape; }
  void SetHoleLayer(ILayer* pSource) override;
  ILayer* GetHoleLayer() override;
  void SetRect(const RECT& rc) override { m_rcPattern = rc; }
  RECT* GetRect2(RECT* pRect) override;
  RECT* GetTipRect(RECT* pRect) override;
  BOOL Serialize(CArchive& ar, UINT nVersion) override;
  int GetVersion() override { return VERSION; }
  void Init(const POINT& ptCenter) override;
  void SetCenter(const POINT& pt) override { m_ptCenter = pt; }
  POINT* GetCenter(POINT* pPt) override;
  void SetInUnit(BYTE byInUnit) override { m_byInUnit = byInUnit; }
  BYTE GetInUnit() override { return m_byInUnit; }
  void SetRelatePart(const char* pszName) override;
  CString* GetRelatePart(CString* pName) override;
  void SetHoleBak(int i, BOOL bSet) override { SetMark(m_holeBak, i, bSet); }
  BOOL GetHoleBak(int i) override { return GetMark(m_holeBak, i); }
  void SetAngle(float fAngle) override { m_fAngle = fAngle; }
  float GetAngle() override { return m_fAngle; }
  void SetBak(BYTE byBak) override { m_byBak = byBak; }
  BYTE GetBak() override { return m_byBak; }
  void SetNumber(int nNumber) override { m_nNumber = nNumber; }
  int GetNumber() override { return m_nNumber; }
  void SetColor(int nColor) override { m_nColor = nColor; }
  int GetColor() override { return m_nColor; }
  void SetHoleDeleted(int i, BOOL bSet) override { SetMark(m_holeDeleted, i, bSet); }
  BOOL IsHoleDeleted(int i) override { return GetMark(m_holeDeleted, i); }

private:
  /// Setting grows the list and sets entry i; clearing a set entry cuts the list at i when no
  /// later entry is set.
  static void SetMark(std::unique_ptr<std::vector<BYTE>>& pMarks, int i, BOOL bSet);
  // A missing list, a negative index and an index past the end all read as not marked, so callers
  // need not know the list's length.
  static BOOL GetMark(const std::unique_ptr<std::vector<BYTE>>& pMarks, int i);
  static void StoreMarks(CArchive& ar, const std::unique_ptr<std::vector<BYTE>>& pMarks);
  // FALSE means the count was negative or too large for the archive; a missing list is a success.
  static BOOL LoadMarks(CArchive& ar, std::unique_ptr<std::vector<BYTE>>& pMarks);
  BOOL Load(CArchive& ar, UINT nVersion);

  CString m_sName;
  POINT m_ptCenter = {0, 0};
  int m_nSize = 0;
  int m_nShape = 0;
  BYTE m_byTestType = 0;
  BYTE m_byInUnit = 0;
  BYTE m_byBak = 0;
  // Owned reference or null; SetHoleLayer and Load fill it with a layer made for this probe.
  ILayer* m_pHoleLayer = nullptr;
  RECT m_rcPattern = {0, 0, 0, 0};
  std::unique_ptr<CString> m_pRelatePart;
  std::unique_ptr<std::vector<BYTE>> m_holeBak;
  std::unique_ptr<std::vector<BYTE>> m_holeDeleted;
  float m_fAngle = 0.0f;
  int m_nNumber = -1;
  int m_nColor = 0;
};
