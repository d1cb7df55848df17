// Host services for the drill output tests: a board made by the model's factory, a recording
// view, and unit information in millimetres that adds the board's user origin when the view
// shows user coordinates.
#pragma once

#include <IUnitInfo.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>

#include <cmath>
#include <cstdio>

namespace drilltest {

// Gives the tests a board, a view and a unit converter behind the host's service getters.
// Conversions use one fixed scale, 100000 board units to the inch divided by 25.4, whatever unit
// is asked for. The converter keeps plain pointers to the host's board and view, so it must not be
// used after the host is gone.
constexpr double kUnitsPerMm = 3937.0078740157;

class CMmUnitInfo : public IUnitInfo {
public:
  explicit CMmUnitInfo(IGraphicData* pData, IGraphicWnd* pWnd) : m_pData(pData), m_pWnd(pWnd) {}
  void SetUnit(UINT) override {}
  UINT GetUnit() override { return 1; }
  double GetUnitScale(UINT) override { return kUnitsPerMm; }
  UINT GetUnitDecimal(UINT* pMultiplier, UINT) override {
    if (pMultiplier) *pMultiplier = 1000;
    return 3;
  }
  CString ValueToString(long nValue, UINT, UINT, BOOL, BOOL) override {
    CString s;
    s.Format("%2.3f", static_cast<double>(nValue) / kUnitsPerMm);
    return s;
  }
  long ValueFromUnit(double dValue, UINT) override { return std::lround(dValue * kUnitsPerMm); }
  void SetUnitInfoWnd(IUnitInfoWnd*) override {}
  void AbsToUserXY(POINT* pPt) override { Shift(pPt, -1); }
  void UserToAbsXY(POINT* pPt) override { Shift(pPt, 1); }

private:
  // Does nothing unless the view shows user coordinates. With the origin at (100, 50), the
  // absolute point (300, 70) becomes (200, 20) with sign -1, and sign 1 brings it back.
  void Shift(POINT* pPt, int nSign) {
    if (m_pWnd->GetAbsUserXY() != 1) return;
    POINT origin;
    m_pData->GetOrigin(&origin);
    pPt->x += nSign * origin.x;
    pPt->y += nSign * origin.y;
  }
  IGraphicData* m_pData;
  IGraphicWnd* m_pWnd;
};

class CDrillOutputHost : public CRecordingHost {
public:
  CDrillOutputHost() { m_pGraphicWnd = &m_wnd; }
  ~CDrillOutputHost() override { m_pData->Release(); }
  IUnitInfo* GetUnitInfo() override { return &m_units; }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return m_pFactory; }

  // The declaration order matters: the factory creates the board, and m_units takes the board's
  // pointer last.
  ICreateGraphicObj* m_pFactory = GetICreateGraphicObj();
  IGraphicData* m_pData = m_pFactory->CreateGraphicData();
  CRecordingGraphicWnd m_wnd;
  CMmUnitInfo m_units{m_pData, &m_wnd};
};

}  // namespace drilltest
