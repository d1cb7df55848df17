// A board for the study commands: a root with a top and a bottom copper layer, free pads placed
// by layout, components made from them, and a host that records the undo records, the output
// lines, the progress steps and the part pane's refreshes.
#pragma once

#include <IOutputWnd.h>
#include <IPartWnd.h>
#include <IProgressBar.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>

#include <string>
#include <utility>
#include <vector>

namespace decaltest {

using Centres = std::vector<POINT>;

/// Two columns of four pads 2540 apart, 5400 between the columns, about (0, 0).
inline Centres Soic8() {
  Centres pads;
  for (LONG y : {3810, 1270, -1270, -3810}) pads.push_back({-2700, y});
  for (LONG y : {-3810, -1270, 1270, 3810}) pads.push_back({2700, y});
  return pads;
}

/// Two columns of n / 2 pads 2540 apart.
inline Centres Dual(int nPads) {
  Centres pads;
  const int nRow = nPads / 2;
  for (int i = 0; i < nRow; ++i) pads.push_back({-2700, (nRow - 1) * 1270 - i * 2540});
  for (int i = 0; i < nRow; ++i) pads.push_back({2700, -(nRow - 1) * 1270 + i * 2540});
  return pads;
}

/// A grid of n x m balls 1000 apart, without the balls listed as skipped (row-major indexes).
inline Centres Grid(int nColumns, int nRows, std::vector<int> skipped = {}) {
  Centres pads;
  for (int r = 0; r < nRows; ++r) {
    for (int c = 0; c < nColumns; ++c) {
      bool bSkip = false;
      for (int k : skipped) bSkip = bSkip || k == r * nColumns + c;
      if (!bSkip) pads.push_back({c * 1000, r * 1000});
    }
  }
  return pads;
}

inline Centres Moved(Centres pads, POINT d) {
  for (POINT& pt : pads) {
    pt.x += d.x;
    pt.y += d.y;
  }
  return pads;
}

inline Centres Turned90(Centres pads) {
  for (POINT& pt : pads) pt = {-pt.y, pt.x};
  return pads;
}

class CStudyBoard {
public:
  CStudyBoard()
      : CStudyBoard(
            CQvRef<IIctGraphicData>(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData()))) {}
  /// The two copper layers added to a root the caller already holds (a live view's, say).
  explicit CStudyBoard(CQvRef<IIctGraphicData> root) : m_root(std::move(root)) {
    m_pTop = AddCopper(LAYER_TYPE_TOP, "Top");
    m_pBottom = AddCopper(LAYER_TYPE_BOTTOM, "Bottom");
  }

  IPhysicLayer* AddCopper(int nType, const char* pszName) {
    auto* pLayer = static_cast<IPhysicLayer*>(m_root->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetLayerType(nType);
    pLayer->SetName(pszName);
    pLayer->SetVisible(TRUE);
    pLayer->SetPadsVisible(TRUE);
    pLayer->AddLogicLayer()->SetPolarity(1);
    return pLayer;
  }

  /// Free pads of one round aperture at the centres; returns them in order.
  CPtrArray Pads(IPhysicLayer* pLayer, const Centres& centres, LONG nSize = 600) {
    const int nDCode = pLayer->GetDCodeManager()->AddCircle(nSize, -1, 0);
    CPtrArray pads;
    for (const POINT& pt : centres) {
      IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
      pPad->SetCenterAndDCode(pt, nDCode);
      pPad->SetMask(TRUE);
      pads.Add(pPad);
    }
    return pads;
  }

  /// A component of the pads, numbered 1..n in order, on one layer.
  IPart* Part(const char* pszName, IPhysicLayer* pLayer, const CPtrArray& pads) {
    IPart* pPart = Parts()->CreatePart(nullptr);
    pPart->SetName(pszName);
    for (INT_PTR i = 0; i < pads.GetSize(); ++i)
      pPart->AddPin(static_cast<IFeature*>(pads.GetAt(i)), static_cast<int>(i) + 1, pLayer);
    pPart->CalcRects();
    return pPart;
  }

  /// The live components.
  std::vector<IPart*> LiveParts() const {
    std::vector<IPart*> parts;
    for (int i = 0; i < Parts()->GetPartCount(); ++i) {
      if (!Parts()->GetPart(i)->IsDeleted()) parts.push_back(Parts()->GetPart(i));
    }
    return parts;
  }

  IIctGraphicData* Root() const { return m_root.Get(); }
  IPartManager* Parts() const { return m_root->GetPartManager(); }

  CQvRef<IIctGraphicData> m_root;
  IPhysicLayer* m_pTop = nullptr;
  IPhysicLayer* m_pBottom = nullptr;
};

class CStudyOutput : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer*, IFeature* pFeature) override {
    m_texts.push_back(pszText);
    m_features.push_back(pFeature);
  }
  void OutputNet(const char*, int) override {}
  void ResetContent() override {
    m_texts.clear();
    m_features.clear();
  }
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer*, POINT*) override { m_texts.push_back(pszText); }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  std::vector<std::string> m_texts;
  std::vector<IFeature*> m_features;
};

class CStudyUndoWnd : public IUndoWnd {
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

class CStudyPartWnd : public IPartWnd {
public:
  void Update(IPart* pPart) override {
    ++m_nUpdates;
    m_pLastUpdated = pPart;
  }
  IPart* GetSelPart() override { return m_pSelected; }

  int m_nUpdates = 0;
  IPart* m_pLastUpdated = nullptr;
  IPart* m_pSelected = nullptr;
};

class CStudyProgress : public IProgressBar {
public:
  void Show(BOOL bShow) override { m_bShown = bShow; }
  void SetPos(int) override {}
  void SetText(const char*) override {}
  void StepIt() override { ++m_nSteps; }
  BOOL m_bShown = FALSE;
  int m_nSteps = 0;
};

/// The board view with a drawing object of the factory's, as the selection tools ask for one.
class CStudyView : public CRecordingGraphicWnd {
public:
  CStudyView() : m_draw(GetICreateGraphicObj()->CreateDraw()) {}
  IDraw* GetDraw() override { return m_draw.Get(); }

  CQvRef<IDraw> m_draw;
};

class CStudyHost : public CRecordingHost {
public:
  explicit CStudyHost(const CStudyBoard& board) : m_board(board) {
    m_pGraphicWnd = &m_view;
    m_pUndoWnd = &m_undo;
    m_pPartWnd = &m_partWnd;
  }
  IProgressBar* GetProgressBar() override { return &m_progress; }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IGraphicData* GetGraphicData() override { return m_board.Root(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  const CStudyBoard& m_board;
  CStudyView m_view;
  CStudyUndoWnd m_undo;
  CStudyPartWnd m_partWnd;
  CStudyOutput m_output;
  CStudyProgress m_progress;
};

}  // namespace decaltest
