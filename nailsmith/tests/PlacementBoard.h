// A nail board with a routed board outline, for the commands that place pins on the keep-out
// raster of its sides.
#pragma once

#include <IUndo.h>
#include <IUndoWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <common/QvRef.h>

#include <utility>
#include <vector>

#include "NailBoard.h"

namespace nstest {

class CPlacementBoard : public CNailBoard {
public:
  /// The outline as a routed rectangle on a board-outline drill layer; none for an empty one.
  explicit CPlacementBoard(RECT rc) { AddOutline(rc); }
  /// The same on a board root of the caller's.
  CPlacementBoard(CQvRef<IIctGraphicData> root, RECT rc) : CNailBoard(std::move(root)) { AddOutline(rc); }
  /// An assistant pin type; a top size and assistant type 3 make it a press bar.
  void SetAssist(int nIndex, const char* pszName, int nSize, int nProbeSpacing, int nBoardSpacing = 0, int nTopSize = 0,
                 int nAssistType = 0, int nLow = 0, int nHigh = 0) const {
    PROBE_TYPE_ENTRY entry = Type(pszName, nSize, nProbeSpacing, nLow, nHigh);
    entry.nBoardSpacing = nBoardSpacing;
    entry.nTopSize = nTopSize;
    entry.nAssistTestType = static_cast<BYTE>(nAssistType);
    SetType(PROBE_KIND_ASSIST, nIndex, entry);
  }
  /// A test probe of SMD type 0 on a round pad at c with a test point in the net nNet, and
  /// a map point numbered nNail on the pad unless nNail is negative.
  IProbe* AddMappedProbe(bool bTop, POINT c, int nNet, int nNail) const {
    IPhysicLayer* pLayer = bTop ? m_pTop : m_pBottom;
    IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(c, pLayer->GetDCodeManager()->AddCircle(600, -1, 0));
    pPad->SetTestPoint(&c);
    pPad->SetNet(nNet);
    IProbe* pProbe = AddProbe(bTop, PROBE_KIND_SMD, 0, c);
    pProbe->AttachTo(pPad);
    if (nNail < 0) return pProbe;
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, c);
    pPt->SetNumber(nNail);
    Side(bTop)->GetMapManager()->AddMapPt(pPt);
    return pProbe;
  }

private:
  // The outline as a routed rectangle on a board-outline drill layer; none for an empty one.
  void AddOutline(RECT rc) const {
    if (rc.right <= rc.left) return;
    auto* pRout = static_cast<IDrlLayer*>(Root()->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
    const POINT corners[4] = {{rc.left, rc.bottom}, {rc.right, rc.bottom}, {rc.right, rc.top}, {rc.left, rc.top}};
    for (int i = 0; i < 4; ++i) pRout->AddDrlSlot()->Set(corners[i], corners[(i + 1) % 4], 0, 1);
    pRout->SetLayerType(12);
  }
};

/// Keeps every undo record handed to it, oldest first.
class CKeepingUndoWnd : public IUndoWnd {
public:
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  LONG GetRefCount() override { return 1; }
  void Add(IUndo* p) override { m_records.emplace_back(p); }
  void ResetContent() override { m_records.clear(); }
  void FillWndContent(CListBox*, BOOL) override {}
  void SetWndSelCount(int) override {}
  void OnEditUndo() override {}
  void OnUpdateEditUndo(CCmdUI*) override {}
  void OnEditRedo() override {}
  void OnUpdateEditRedo(CCmdUI*) override {}

  std::vector<CQvRef<IUndo>> m_records;
};

/// A host for a placement board with an undo window.
class CPlacementHost : public CNailHost {
public:
  explicit CPlacementHost(const CNailBoard& board) : CNailHost(board) { m_pUndoWnd = &m_undo; }
  CKeepingUndoWnd m_undo;
};

}  // namespace nstest
