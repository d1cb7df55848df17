// The board of the wiring-map tests: a board root from the factory with a top layer that is the
// work layer, map points owned by pads (test points), targeting probes (press bars) or free,
// map lines between them, and a host whose undo window keeps the records it is handed.
#pragma once

#include <DrawBoard.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <RecordingHost.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>

#include <ArchiveHelpers.h>

#include <vector>

namespace wwtest {

// Keeps every record handed to it, oldest first.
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

// The board view: records what commands ask of it and hands out a drawing object.
class CDrawingWnd : public CRecordingGraphicWnd {
public:
  IDraw* GetDraw() override { return m_draw.Get(); }
  CQvRef<IDraw> m_draw{GetICreateGraphicObj()->CreateDraw()};
};

// The press-bar probe type: assistant probe type 1, whose assistant test type 3 makes the map
// points that target such a probe press-bar nails.
constexpr int kPressBarType = 1;

class CMapBoard : public CRecordingHost {
public:
  CMapBoard() : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    m_pGraphicWnd = &m_wnd;
    m_pUndoWnd = &m_undo;
    ILayerList* pList = m_root->GetLayerList();
    m_pTop = static_cast<IIctPhysicLayer*>(bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_TOP, 0xFF, 0xFF00));
    pList->SetCurrentLayer(0);
    PROBE_TYPE_ENTRY pressBar;
    pressBar.sName = "PB1";
    pressBar.nSize = 8000;
    pressBar.nShownSize = 8000;
    pressBar.nTypeNo = 1;
    pressBar.nAssistTestType = 3;
    m_root->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, kPressBarType, &pressBar);
    ICT_PARA* pPara = m_root->GetIctPara();
    pPara->rcMapRegion = {0, 0, 300000, 200000};
    pPara->nRegionCountX = 3;
    pPara->nRegionCountY = 2;
    pPara->bLeftToRight = 1;
    pPara->bBottomToTop = 1;
  }

  IGraphicData* GetGraphicData() override { return m_root.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  IMapManager* Map() { return m_pTop->GetMapManager(); }

  /// A test point: a pad of the net with its map point (number kind 0).
  IMapPt* TestPoint(POINT c, int nNumber, int nNet = -1) {
    IPad* pPad = bktest::CDrawBoard::AddPad(m_pTop, c, nNet);
    pPad->SetTestPoint(&c);
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, c);
    pPt->SetNumber(nNumber);
    pPt->SetSymbolSize(2000);
    Map()->AddMapPt(pPt);
    return pPt;
  }
  /// An assist test point of the net in the second list.
  IMapPt* AssistPoint(POINT c, int nNumber, int nNet) {
    IPad* pPad = bktest::CDrawBoard::AddPad(m_pTop, c, nNet);
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, c);
    pPt->SetNumber(nNumber);
    Map()->AddMapPt2(pPt);
    return pPt;
  }
  /// A press-bar nail: a map point targeting a press-bar probe, inside a step unit or not.
  IMapPt* PressBar(POINT c, int nNumber, BOOL bInUnit) {
    IProbe* pProbe = m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, kPressBarType, c);
    pProbe->SetInUnit(static_cast<BYTE>(bInUnit));
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetTarget(pProbe, c, 0);
    pPt->SetNumber(nNumber);
    Map()->AddMapPt(pPt);
    return pPt;
  }
  /// A free node: neither owner nor target.
  IMapPt* FreeNode(POINT c) {
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetPosition(c);
    Map()->AddMapPt(pPt);
    return pPt;
  }
  IMapLine* Line(IMapPt* pA, IMapPt* pB) {
    IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
    pLine->SetEnds(pA, pB);
    Map()->AddMapLine(pLine);
    return pLine;
  }
  /// One step unit on the board, so that only nails in units are wired.
  void AddUnit() {
    CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
    const POINT square[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    outline->SetOutline(square, 4, 0);
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(outline.Get(), 1);
    m_root->GetLayerList()->AddUnit(pUnit);
  }
  /// The stored board: what a saved job would hold.
  bktest::Bytes Stored() {
    return bktest::Store([this](CArchive& ar) { return m_root->Serialize(ar, nullptr); });
  }
  /// The live lines as pairs of end positions' x, in list order.
  std::vector<std::pair<LONG, LONG>> LiveLines() {
    std::vector<std::pair<LONG, LONG>> lines;
    for (int i = 0; i < Map()->GetMapLineCount(); ++i) {
      IMapLine* pLine = Map()->GetMapLine(i);
      if (pLine->IsDeleted()) continue;
      POINT a = {0, 0};
      POINT b = {0, 0};
      pLine->GetEnd(TRUE)->GetPosition(&a);
      pLine->GetEnd(FALSE)->GetPosition(&b);
      lines.emplace_back(a.x, b.x);
    }
    return lines;
  }

  CQvRef<IIctGraphicData> m_root;
  IIctPhysicLayer* m_pTop;
  CDrawingWnd m_wnd;
  CKeepingUndoWnd m_undo;
};

}  // namespace wwtest
