// CUnit: a step unit of a panelised board (IUnit, type code 21): the transform that carries the
// board's own coordinates to one placed copy in the panel, with its outline, nail numbering
// start and region display flag.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IUnit.h>

#include "model/features/Feature.h"

// Holds one placement of the board as an angle, two mirrors and an offset, and the getters and
// transforms read that shared state. InitUnit sets it to identity with an outline, Apply changes
// state and outline together, and Serialize or SerializeOld replaces it from a record. The unit
// owns its outline surface; GetOutline lends the pointer without adding a reference.
class CUnit : public CFeature<IUnit> {
public:
  static constexpr UINT kVersion = 1;

  CUnit();
  ~CUnit() override;

  int GetPropGroupCount() override { return 2; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_UNIT; }
  int GetFeatureClass() override { return FEATURE_OTHER; }
  RECT* GetRect(RECT* pRect, ILayer* pOwner) override;
  // Area picking never hits a unit, whatever its outline covers.
  BOOL IsInRect(const RECT*, BOOL) override { return FALSE; }
  BOOL IsInPolygon(const POINT*, int, BOOL) override { return FALSE; }
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  void SetPropContext(ILayer*, IGraphicData*) override {}

  void InitUnit(ISurface* pOutline, int nId) override;
  void Apply(const POINT& move, const int* pOps, int nCount, const POINT& center) override;
  ISurface* GetOutline() override { return m_pOutline; }
  // Two mirrors together equal a half turn, so the unit counts as mirrored just when exactly one
  // is set.
  BOOL IsMirrored() override { return m_bMirrorX != m_bMirrorY; }
  BOOL Serialize(CArchive& ar) override;
  void SetId(int nId) override { m_nId = nId; }
  int GetId() override { return m_nId; }
  void TransformRect(RECT* pRect) override;
  void TransformPoint(POINT* pPt) override;
  void InverseTransformPoint(POINT* pPt) override;
  BOOL GetMirrorX() override { return m_bMirrorX; }
  BOOL GetMirrorY() override { return m_bMirrorY; }
  int GetAngle() override { return m_nAngle; }
  void TransformAngle(float* pStart, float* pSweep) override;
  POINT* GetOffset(POINT* pPt) override;
  BOOL SerializeOld(CArchive& ar) override;
  void SetStartNail(int n) override { m_nStartNail = n; }
  int GetStartNail() override { return m_nStartNail; }
  void SetShowRegion(int n) override { m_nShowRegion = n; }
  int GetShowRegion() override { return m_nShowRegion; }

private:
  /// Turns and mirrors a point about the origin (no offset).
  void TurnAndMirror(POINT* pPt);
  // pVersion is filled when loading and left alone when storing.
  BOOL SerializeOutline(CArchive& ar, int* pVersion);

  int m_nId = -1;
  // Null if the factory could not make one, hence the tests before use.
  ISurface* m_pOutline = nullptr;
  POINT m_ptOffset = {0, 0};
  // After a list of operations this is 0 or 90: 180 becomes 0 with both mirrors, and 270 becomes
  // 90 with both. The transforms still accept 180 and 270.
  int m_nAngle = 0;
  BOOL m_bMirrorX = FALSE;
  BOOL m_bMirrorY = FALSE;
  int m_nStartNail = -1;
  int m_nShowRegion = 1;
};
