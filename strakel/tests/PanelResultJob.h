// The Allegro board's top copper and drill written as a panel file with a rout outline round
// them, the file stepped 2 x 2 on a panel layer with the add-panel tool, and "CreatePanelResult"
// run for the panel's top copper and drill layers.
#pragma once

#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <strakel/FunctionE_AddPanel.h>
#include <strakel/Function_CreatePanelResult.h>
#include <strakel/Function_OutputPanelInfo.h>

#include <filesystem>
#include <string>

#include "CorpusImport.h"
#include "PanelBoard.h"

namespace panelresultjob {

// A panel job is built from an imported board, and the flattened layers are handed back with the
// source counts to compare them against. MakeJob finds its layers by part of their names, counts
// pads and holes, saves a panel file, reads it back four times onto a panel layer and runs the
// result command. The layer pointers refer to layers in the host's list, so the host must outlive
// them. A failed ASSERT leaves only MakeJob, not the calling test, so callers should check that
// pTop is not null.
struct RESULT {
  IPhysicLayer* pTop = nullptr;
  IDrlLayer* pDrill = nullptr;
  int nSourcePads = 0;
  int nSourceHoles = 0;
};

// Returns the first layer whose name contains the text, or -1 when there is none.
inline int LayerIndex(ILayerList* pList, const char* pszPart) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    CString sName;
    if (pList->GetLayer(i)->GetName(&sName)->Find(pszPart) >= 0) return i;
  }
  return -1;
}

// Deleted pads stay in their logic layer and still count in GetPadCount, so each one's flag is
// checked.
inline int LivePads(IPhysicLayer* pLayer) {
  int n = 0;
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    for (int i = 0; i < pLogic->GetPadCount(); ++i) n += pLogic->GetPad(i)->IsDeleted() ? 0 : 1;
  }
  return n;
}

/// Builds the job in the host's board; the result layers end the layer list.
inline void MakeJob(nettest::CNetTestHost& host, const std::filesystem::path& allegro,
                    const std::filesystem::path& folder, RESULT& result) {
  corpus::ImportFolder(host, allegro.string(), "*.*");
  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  const int nTop = LayerIndex(pList, "l1_primary");
  const int nDrill = LayerIndex(pList, "ncdrill");
  ASSERT_GE(nTop, 0);
  ASSERT_GE(nDrill, 0);
  ASSERT_EQ(pList->GetLayer(nDrill)->GetLayerKind(), LAYER_KIND_DRILL);
  result.nSourcePads = LivePads(static_cast<IPhysicLayer*>(pList->GetLayer(nTop)));
  result.nSourceHoles = static_cast<IDrlLayer*>(pList->GetLayer(nDrill))->GetFeatureCount();
  RECT box = {};
  ASSERT_TRUE(pList->GetLayer(nTop)->GetRect(&box, FALSE, nullptr, TRUE, TRUE));
  paneltest::AddRoutLayer(pList, "board.rou",
                          RECT{box.left - 10000, box.top - 10000, box.right + 10000, box.bottom + 10000});
  ICreateGraphicObj* pFactory = host.GetCreateGraphicObj();
  const CQvRef<ISurface> outline(pFactory->CreateSurface());
  // The rout layer just added is taken to be the last in the list.
  ASSERT_TRUE(static_cast<IDrlLayer*>(pList->GetLayer(pList->GetLayerCount() - 1))
                  ->GetOutline(outline.Get(), nullptr, nullptr, nullptr, nullptr));
  CArray<int, int> layers;
  CStringArray names;
  layers.Add(nTop);
  names.Add("TOP");
  layers.Add(nDrill);
  names.Add("DRL");
  // CreatePanel moves the contents by minus this point. A box from 0 to 500000 has its centre at
  // 250000, so its left edge is stored at -250000.
  const CPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  const CQvRef<IPanel> written(
      CFunction_OutputPanelInfo::CreatePanel(pFactory, pList, layers, names, outline.Get(), centre));
  CString sFile = (folder / "board.pnl").c_str();
  ASSERT_TRUE(CFunction_OutputPanelInfo::SavePanel(written.Get(), sFile));

  auto* pPanels = static_cast<IPanelLayer*>(pList->CreateLayer(LAYER_KIND_PANEL));
  pPanels->SetName("PANEL");
  // The rout adds 20000 to the box and the pitch 40000, so neighbouring outlines lie 20000 apart.
  const LONG nPitchX = box.right - box.left + 40000;
  const LONG nPitchY = box.bottom - box.top + 40000;
  CFunctionE_AddPanel tool;
  for (int i = 0; i < 4; ++i) {
    CString sName;
    sName.Format("B%d", i + 1);
    IPanel* pPanel = tool.CreatePanel(&host, sFile, sName);
    ASSERT_NE(pPanel, nullptr);
    // Column is i % 2 and row is i / 2: entry 0 lies over the board itself, entry 3 one pitch away
    // in both directions.
    pPanel->SetPosition(POINT{centre.x + (i % 2) * nPitchX, centre.y + (i / 2) * nPitchY});
    pPanels->AddPanel(pPanel);
  }
  pList->SetCurrentLayer(pList->IndexOf(pPanels));

  // The four arrays run in parallel, so every row must add to each. The names match those given to
  // the panel's layers above.
  PANEL_RESULT_ROWS rows;
  rows.names.Add("TOP");
  rows.kinds.Add(LAYER_KIND_GRAPHIC);
  rows.checked.Add(1);
  rows.around.Add(nullptr);
  rows.names.Add("DRL");
  rows.kinds.Add(LAYER_KIND_DRILL);
  rows.checked.Add(1);
  rows.around.Add(nullptr);
  CFunction_CreatePanelResult command;
  ASSERT_EQ(command.CreateResultLayers(&host, pPanels, rows), 2);
  // Results follow the row order, copper and then drill. The casts are unchecked, so reordering
  // the rows means changing these two lines.
  result.pTop = static_cast<IPhysicLayer*>(pList->GetLayer(pList->GetLayerCount() - 2));
  result.pDrill = static_cast<IDrlLayer*>(pList->GetLayer(pList->GetLayerCount() - 1));
}

}  // namespace panelresultjob
