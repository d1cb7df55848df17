// CProbe: one nail of the fixture (IProbe, type code 6).
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IProbe.h>

#include <memory>
#include <vector>

#include "model/features/Feature.h"

// Combines the simple accessors of a probe with the state they share: an optional counted target,
// a kind and type index, a position, and two optional mark lists indexed by hole. The setters
// change single fields and do not update related ones; Init and AttachTo are the calls that bring
// the whole probe into a consistent state. Hole marks go through the shared SetMark and GetMark
// helpers.
class CProbe : public CFeature<IProbe> {
public:
  // CProbeList refuses records with a higher element version. A change to the stored layout needs
  // a new number here and a matching branch in CProbe::Serialize.
  static constexpr int kVersion = 7;

  CProbe() = default;
  ~CProbe() override;

  int GetPropGroupCount() override { return 2; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_PROBE; }
  int GetFeatureClass() override { return FEATURE_OTHER; }
  // Uses the shown size and ignores the layer, so the extent is the same on each layer.
  RECT* GetRect(RECT* pRect, ILayer*) override { return GetShapeRect(pRect, TRUE); }
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  void SetPropContext(ILayer* pOwner, IGraphicData* pRoot) override;

  RECT* GetShapeRect(RECT* pRect, BOOL bShown) override;
  BOOL Serialize(CArchive& ar, IPhysicLayer* pLayer, UINT nVersion) override;
  int GetVersion() override { return kVersion; }
  int Init(const POINT& pos, int nKind, int nTypeIndex) override;
  void AttachTo(IFeature* pPad) override;
  // The pointer is lent without an added reference; a caller that keeps it needs its own.
  IFeature* GetAttached() override { return m_pTarget; }
  POINT* GetPosition(POINT* pPt) override;
  int GetType() override { return m_nKind; }
  int GetTypeIndex() override { return m_nTypeIndex; }
  void SetTypeIndex(int nIndex) override { m_nTypeIndex = nIndex; }
  // For an attached probe this lasts only until CProbeList::SyncTestPointProbes sets the position
  // from the pad again.
  void SetPosition(const POINT& pt) override { m_ptPos = pt; }
  void SetInUnit(BYTE bInUnit) override;
  BYTE GetInUnit() override { return m_bInUnit; }
  void SetRelateComponent(const char* sName) override;
  CString* GetRelateComponent(CString* pName) override;
  void SetHoleBak(int nHole, BOOL bSet) override { SetMark(m_pHoleBak, nHole, bSet); }
  BOOL GetHoleBak(int nHole) override { return GetMark(m_pHoleBak, nHole); }
  void SetAngle(float fAngle) override { m_fAngle = fAngle; }
  float GetAngle() override { return m_fAngle; }
  void SetBak(BYTE bBak) override { m_bBak = bBak; }
  BYTE GetBak() override { return m_bBak; }
  void SetHoleDeleted(int nHole, BOOL bSet) override { SetMark(m_pHoleDeleted, nHole, bSet); }
  BOOL IsHoleDeleted(int nHole) override { return GetMark(m_pHoleDeleted, nHole); }
  // CProbeList::FindProbe picks the list to search by kind, so a listed probe must not change
  // between kinds 0 or 1 and kinds 2 or 3.
  void SetType(int nKind) override { m_nKind = nKind; }
  void SetAttachedObject(IFeature* pPad) override;
  void SetTag(int nTag) override { m_nTag = nTag; }
  int GetTag() override { return m_nTag; }

private:
  // Null stands for a list that was never marked; otherwise the index is the hole number and a
  // nonzero byte means set.
  typedef std::unique_ptr<std::vector<BYTE>> MarkList;

  void Clear();
  static void SetMark(MarkList& marks, int nHole, BOOL bSet);
  static BOOL GetMark(const MarkList& marks, int nHole);
  /// FALSE for a stored count the archive cannot hold.
  static BOOL SerializeMarks(CArchive& ar, MarkList& marks);

  // Holds a counted reference, released in Clear or when SetAttachedObject replaces it.
  IFeature* m_pTarget = nullptr;
  int m_nKind = 0;
  // -1 means no type is assigned.
  int m_nTypeIndex = -1;
  POINT m_ptPos = {0, 0};
  BYTE m_bInUnit = 1;
  BYTE m_bBak = 0;
  std::unique_ptr<CString> m_pRelated;
  MarkList m_pHoleBak;
  MarkList m_pHoleDeleted;
  float m_fAngle = 0.0f;
  int m_nTag = -1;
};
