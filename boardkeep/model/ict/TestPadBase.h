// CTestPadBase: the fields, operations, rows and record that test pads and test feet share.
// Each class built on it keeps its own class-wide net-name map for its "Net" row.
#pragma once

#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <common/Saturate.h>

#include "model/features/Feature.h"
#include "model/features/FeatureArea.h"
#include "model/SaturatedRect.h"
#include "model/ict/TestPadRows.h"

// Holds the state of a pad and answers for its position, extent, rows and archive record on behalf
// of the class built on it. Positions centre on m_ptCenter: the hit tests use that point alone,
// the test point is an offset from it, and the aperture rectangle is shifted by it. Serialize
// handles the shared fields and then calls SerializeOwn, so a derived class can append its own.
// The three static pointers are context shared by all objects of one instantiation and are set
// from outside.
template <class TInterface, int TYPE>
class CTestPadBase : public CFeature<TInterface> {
public:
  enum { VERSION = 0 };

  int GetPropGroupCount() override { return CTestPadRows::GROUP_COUNT; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override { CTestPadRows::FillGroup(nGroup, pGroup); }
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override {
    CTestPadRows::FillRow(this, s_pNames, nGroup, nRow, pRow);
  }
  /// Every row is read-only.
  BOOL SetPropValue(int, int, const PROP_ROW&) override { return FALSE; }

  int GetTypeCode() override { return TYPE; }
  int GetFeatureClass() override { return FEATURE_OTHER; }
  /// With a test layer as owner its aperture table, otherwise none.
  RECT* GetRect(RECT* pRect, ILayer* pOwner) override {
    IDCodeManager* pApertures = nullptr;
    // The kind check must come first, because the static_cast itself verifies nothing about the
    // layer.
    if (pOwner != nullptr && pOwner->GetLayerKind() == LAYER_KIND_TEST) {
      pApertures = static_cast<ITestLayer*>(pOwner)->GetDCodeManager();
    }
    return GetRectByDCode(pRect, pApertures);
  }
  // Only the centre is tested, so the pad's size and the ignored flag have no influence on the
  // answer.
  BOOL IsInRect(const RECT* pArea, BOOL) override { return PointsInRect(&m_ptCenter, 1, pArea, FALSE); }
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL) override {
    return PointsInPolygon(&m_ptCenter, 1, pPolygon, nCount, FALSE);
  }
  // Both targets are static: a call on one object changes the context for every object of its
  // class.
  void SetPropContext(ILayer* pOwner, IGraphicData* pRoot) override {
    s_pContextLayer = pOwner;
    s_pContextRoot = pRoot;
  }

  // The fallback around the bare centre applies without an aperture table, with D-code -1, or when
  // the table does not know the code, so pRect is filled in each case.
  RECT* GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) override {
    RECT rc;
    if (pApertures != nullptr && m_nDCode != -1 &&
        pApertures->GetDCodeInfo(m_nDCode, nullptr, nullptr, nullptr, &rc, nullptr, nullptr)) {
      // Adding in double keeps large coordinates from overflowing before SaturatedRect receives
      // them. An aperture of -50 to 50 on both axes at centre (1000, 2000) passes on 950, 1950,
      // 1050, 2050.
      const double dx = m_ptCenter.x, dy = m_ptCenter.y;
      *pRect = SaturatedRect(rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy);
    } else {
      *pRect = SaturatedRect(m_ptCenter, 1);
    }
    return pRect;
  }
  BOOL Serialize(CArchive& ar, int) override {
    if (ar.IsStoring()) {
      // The order is the record format and must match the reading below field for field.
      ar << m_ptCenter << m_nNet << m_nDCode << m_nMask << m_ptOffset << m_szHole.cx << m_szHole.cy << m_nNo
         << m_nPadType << m_nTP << m_sName;
      return SerializeOwn(ar);
    }
    ar >> m_ptCenter >> m_nNet >> m_nDCode >> m_nMask >> m_ptOffset >> m_szHole.cx >> m_szHole.cy >> m_nNo >>
        m_nPadType >> m_nTP >> m_sName;
    // The derived fields come last, and their result becomes the result of the whole record.
    return SerializeOwn(ar);
  }
  int GetVersion() override { return VERSION; }
  void SetCenter(const POINT& pt) override { m_ptCenter = pt; }
  POINT* GetCenter(POINT* pPt) override {
    *pPt = m_ptCenter;
    return pPt;
  }
  void SetDCode(int nDCode) override { m_nDCode = nDCode; }
  int GetDCode() override { return m_nDCode; }
  void SetNet(int nNet) override { m_nNet = nNet; }
  int GetNet() override { return m_nNet; }
  void SetMask(int nMask) override { m_nMask = nMask; }
  int IsMask() override { return m_nMask; }
  // Stores the distance to the centre, so the test point moves along with the pad. With centre
  // (100, 100), the point (130, 90) is kept as (30, -10); after SetCenter to (200, 200),
  // GetTestPoint returns (230, 190).
  void SetTestPoint(const POINT& pt) override {
    m_ptOffset = POINT{SatSub(pt.x, m_ptCenter.x), SatSub(pt.y, m_ptCenter.y)};
  }
  POINT* GetTestPoint(POINT* pPt) override {
    *pPt = POINT{SatAdd(m_ptCenter.x, m_ptOffset.x), SatAdd(m_ptCenter.y, m_ptOffset.y)};
    return pPt;
  }
  void SetHoleSize(const SIZE& size) override { m_szHole = size; }
  SIZE* GetHoleSize(SIZE* pSize) override {
    *pSize = m_szHole;
    return pSize;
  }
  void SetClassContext(INetName* pNames) override { s_pNames = pNames; }
  int GetNo() override { return m_nNo; }
  void SetNo(int nNo) override { m_nNo = nNo; }
  int GetPadType() override { return m_nPadType; }
  void SetPadType(int nType) override { m_nPadType = nType; }
  int IsTP() override { return m_nTP; }
  void SetTP(int nTP) override { m_nTP = nTP; }
  CString* GetName(CString* pName) override {
    *pName = m_sName;
    return pName;
  }
  void SetName(const char* pszName) override { m_sName = pszName; }

protected:
  /// The fields a derived class adds after the shared record.
  virtual BOOL SerializeOwn(CArchive&) { return TRUE; }

  /// Copies the header and every shared field of another object of this class.
  void CopyPadFrom(CTestPadBase* pSource) {
    // The explicit this-> is needed because the base class depends on the template parameter. A
    // field added to this class must also be added to the list below, or clones lose it.
    this->CopyHeaderFrom(pSource);
    m_ptCenter = pSource->m_ptCenter;
    m_nNet = pSource->m_nNet;
    m_nDCode = pSource->m_nDCode;
    m_nMask = pSource->m_nMask;
    m_ptOffset = pSource->m_ptOffset;
    m_szHole = pSource->m_szHole;
    m_nNo = pSource->m_nNo;
    m_nPadType = pSource->m_nPadType;
    m_nTP = pSource->m_nTP;
    m_sName = pSource->m_sName;
  }

private:
  POINT m_ptCenter = {0, 0};
  int m_nNet = -1;
  // -1 means no aperture and sends GetRectByDCode to its fallback.
  int m_nDCode = -1;
  int m_nMask = 0;
  POINT m_ptOffset = {0, 0};
  SIZE m_szHole = {0, 0};
  int m_nNo = -1;
  int m_nPadType = -1;
  int m_nTP = 0;
  CString m_sName;

  // While this is null the "Net" row shows just the number. No reference is taken here, so the map
  // must stay alive as long as rows are filled.
  static inline INetName* s_pNames = nullptr;
  static inline ILayer* s_pContextLayer = nullptr;
  static inline IGraphicData* s_pContextRoot = nullptr;
};
