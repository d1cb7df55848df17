// A board and host for the probe edit tools: a view with a real drawing engine and a one-to-one
// zoom, an undo list that keeps each step so a test can undo and redo it, and probes standing
// on pads with test points.
#pragma once

#include <IUndo.h>
#include <IUndoWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/IDraw.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <corekit/IZoom.h>

#include <string>
#include <vector>

#include "PlacementBoard.h"

namespace nstest {

class CEditView : public CRecordingGraphicWnd {
public:
  CEditView() : m_draw(GetICreateGraphicObj()->CreateDraw()), m_zoom(CreateZoom()) {
    m_draw->PushEditables(TRUE);
    m_draw->SetProbeVisible(TRUE);
    m_draw->SetGuidePinVisible(TRUE);
    m_draw->SetComponentVisible(TRUE);
    m_draw->SetSingleKeySelect(FALSE);
  }
  /// Adds the feature to the selection as a rectangle around it does.
  void Select(IGraphicData* pRoot, IFeature* pFeature) {
    RECT rc;
    pFeature->GetRect(&rc, nullptr);
    RECT grown = {rc.left - 1, rc.top - 1, rc.right + 1, rc.bottom + 1};
    RECT dirty;
    m_draw->SelectInRect(
        pRoot, grown, [](IFeature* p, void* pWanted) { return p == pWanted ? TRUE : FALSE; }, pFeature, FALSE, &dirty);
  }
  IDraw* GetDraw() override { return m_draw.Get(); }
  IZoom* GetZoom() override { return m_zoom.Get(); }
  UINT GetSelectMode() override { return m_nSelectMode; }

  /// The pixel of a board point.
  CPoint Pixel(POINT pt) {
    m_zoom->LPtoDP(&pt);
    return CPoint(pt.x, pt.y);
  }

  UINT m_nSelectMode = 0;

private:
  CQvRef<IDraw> m_draw;
  CQvRef<IZoom> m_zoom;
};

/// The description of undo record i.
inline std::string Description(const CKeepingUndoWnd& undo, size_t i) {
  CString sText;
  undo.m_records.at(i)->GetDescription(sText);
  return sText.GetString();
}

/// A display unit of a fixed scale (board units per unit), rounding as the system's does.
class CScaleUnits : public IUnitInfo {
public:
  explicit CScaleUnits(double fScale) : m_fScale(fScale) {}
  void SetUnit(UINT) override {}
  UINT GetUnit() override { return 1; }
  double GetUnitScale(UINT) override { return m_fScale; }
  UINT GetUnitDecimal(UINT*, UINT) override { return 3; }
  CString ValueToString(long nValue, UINT, UINT, BOOL, BOOL) override {
    CString s;
    s.Format("%.3f", nValue / m_fScale);
    return s;
  }
  long ValueFromUnit(double dValue, UINT) override { return std::lround(dValue * m_fScale); }
  void SetUnitInfoWnd(IUnitInfoWnd*) override {}
  void AbsToUserXY(POINT*) override {}
  void UserToAbsXY(POINT*) override {}

private:
  double m_fScale;
};

class CEditHost : public CNailHost {
public:
  explicit CEditHost(const CNailBoard& board) : CNailHost(board) {
    m_pGraphicWnd = &m_editView;
    m_pUndoWnd = &m_undo;
  }
  IUnitInfo* GetUnitInfo() override { return m_pUnits; }

  CEditView m_editView;
  CKeepingUndoWnd m_undo;
  IUnitInfo* m_pUnits = nullptr;
};

/// A lone square pad of side nSide at c on a side, with its test point at tp (the centre when
/// not given).
inline IPad* AddSquarePad(CNailBoard& board, bool bTop, POINT c, LONG nSide) {
  const tftest::Layout one = {{{0, 0}, nSide, nSide, PIN_SIDE_NONE}};
  IPart* pPart = board.AddPart("P", 0, one, 0, c, !bTop);
  return dynamic_cast<IPad*>(pPart->GetPin(0, nullptr));
}

/// A probe of the kind and type on the pad's test point, in the side's first array.
inline IProbe* AddProbeOnPad(CNailBoard& board, bool bTop, IPad* pPad, int nKind, int nType) {
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  pProbe->AttachTo(pPad);
  pProbe->SetType(nKind);
  pProbe->SetTypeIndex(nType);
  board.Side(bTop)->GetProbeList()->AddProbe(pProbe);
  return pProbe;
}

inline POINT PositionOf(IProbe* pProbe) {
  POINT pt;
  pProbe->GetPosition(&pt);
  return pt;
}

inline POINT TestPointOf(IPad* pPad) {
  POINT pt = {0, 0};
  pPad->GetTestPoint(&pt);
  return pt;
}

}  // namespace nstest
