// The photoplot import driven end to end on board folders of the corpus: the data-input command
// runs on its worker, the import dialog is answered by a script (one folder, every file), and the
// job is saved and read back. Each identified file becomes one layer; the net analysis joins the
// pads of both sides through the plated holes.
#include <DialogScript.h>
#include <base/Archive.h>
#include <base/File.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <corekit/WorkerBusy.h>
#include <boardkeep/IDraw.h>
#include <corekit/IZoom.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IValueRecord.h>
#include <gdi/Gdi.h>
#include <gdi/ImageFiles.h>
#include <gtest/gtest.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/Function_DataInput.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "CorpusImport.h"
#include "NetTestHost.h"
#include "res/StrakelResource.h"
#include "tests/DrawCanvas.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using corpus::ImportFolder;

struct BoardSet {
  const char* pszFolder;
  const char* pszInclude;
  int nGraphicLayers;
  int nDrillLayers;
};

const BoardSet kSets[] = {
    {"boards/geda", "controller.*", 7, 2},
    {"boards/pads", "*.*", 8, 1},
    {"boards/orcad", "*.*", 11, 1},
    {"gerbv/example/ekf2", "*.*", 15, 4},
};

// Stores or loads a whole board with the options a job document uses.
BOOL SerializeJob(IGraphicData* pData, CArchive& ar) {
  IValueRecord* pOptions = GetICreateGraphicObj()->CreateValueRecord();
  pOptions->SetValue2(1);
  pOptions->SetValue1(0);
  const BOOL bDone = pData->Serialize(ar, pOptions);
  pOptions->Release();
  return bDone;
}

// Stores the board as a job file and reads it into a new board; the new board's layer count.
int SaveAndReload(IGraphicData* pData, const std::string& sPath) {
  {
    CFile file(sPath.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    if (!SerializeJob(pData, ar)) return -1;
    ar.Close();
  }
  IGraphicData* pLoaded = GetICreateGraphicObj()->CreateGraphicData();
  CFile file(sPath.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  const int nLayers = SerializeJob(pLoaded, ar) ? pLoaded->GetLayerList()->GetLayerCount() : -1;
  ar.Close();
  pLoaded->Release();
  return nLayers;
}

TEST(ImportDriverTest, CorpusBoardFoldersImportOneLayerPerFile) {
  if (!std::filesystem::exists(STRAKEL_CORPUS_DIR "/boards/geda")) GTEST_SKIP() << "no corpus at " STRAKEL_CORPUS_DIR;
  for (const BoardSet& set : kSets) {
    SCOPED_TRACE(set.pszFolder);
    const std::string sFolder = std::string(STRAKEL_CORPUS_DIR) + "/" + set.pszFolder;
    nettest::CNetTestHost host;
    ImportFolder(host, sFolder, set.pszInclude);

    ILayerList* pList = host.GetGraphicData()->GetLayerList();
    int nGraphic = 0, nDrill = 0;
    for (int i = 0; i < pList->GetLayerCount(); ++i) {
      ILayer* pLayer = pList->GetLayer(i);
      EXPECT_TRUE(pLayer->HasFeatures()) << i;
      nGraphic += pLayer->GetLayerKind() == 0;
      nDrill += pLayer->GetLayerKind() == 1;
    }
    EXPECT_EQ(nGraphic, set.nGraphicLayers);
    EXPECT_EQ(nDrill, set.nDrillLayers);
    CString sJob;
    EXPECT_STREQ(*host.GetGraphicData()->GetJobName(&sJob), sFolder.c_str());
    EXPECT_TRUE(host.view.m_bModified.load());
    ASSERT_FALSE(host.output.lines.empty());
    EXPECT_EQ(host.output.lines.back(), "Done");

    const std::string sJobFile = (std::filesystem::temp_directory_path() / "strakel-import-driver.job").string();
    EXPECT_EQ(SaveAndReload(host.GetGraphicData(), sJobFile), pList->GetLayerCount());
    std::filesystem::remove(sJobFile);
  }
}

// The live pads of a layer that the net analysis gave a hole, by hole centre.
std::map<std::pair<LONG, LONG>, IPad*> PadsOnHoles(IPhysicLayer* pLayer) {
  std::map<std::pair<LONG, LONG>, IPad*> pads;
  for (int n = 0; n < pLayer->GetLogicLayerCount(); ++n) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(n);
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      POINT centre{};
      int cx = 0, cy = 0;
      if (!pPad->IsDeleted() && pPad->GetHole(&centre, &cx, &cy)) pads[{centre.x, centre.y}] = pPad;
    }
  }
  return pads;
}

// With VX_SCREENSHOT_KEEP set, the board's layers drawn in list order in their colours, for a
// look beside gerbv's picture of the same files.
void DrawBoardForALook(ILayerList* pList, const char* pszStem) {
  const char* pszKeep = std::getenv("VX_SCREENSHOT_KEEP");
  if (pszKeep == nullptr) return;
  constexpr int kWidth = 1000, kHeight = 800;
  bktest::CDrawCanvas canvas(kWidth, kHeight);
  RECT box = {};
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    RECT rc = {};
    if (!pList->GetLayer(i)->GetRect(&rc, FALSE, nullptr, TRUE, TRUE)) continue;
    box = i == 0 ? rc
                 : RECT{std::min(box.left, rc.left), std::min(box.top, rc.top), std::max(box.right, rc.right),
                        std::max(box.bottom, rc.bottom)};
  }
  const double fZoom = std::min(kWidth * 0.95 / std::max<LONG>(box.right - box.left, 1),
                                kHeight * 0.95 / std::max<LONG>(box.bottom - box.top, 1));
  IZoom* pZoom = CreateZoom();
  SIZE size = {kWidth, kHeight};
  pZoom->SetClientSize(&size);
  POINT centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  pZoom->SetZoom(&centre, fZoom);
  canvas.DC()->SetBkColor(0);
  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  for (int i = pList->GetLayerCount() - 1; i >= 0; --i) pDraw->DrawLayer(canvas.DC(), pZoom, pList->GetLayer(i));
  pDraw->Release();
  pZoom->Release();
  Png_SaveFile(canvas.Bitmap(), (std::string(pszKeep) + "-" + pszStem + ".png").c_str());
}

// The gEDA controller typed as a person would after the import (its copper by name, the plated
// drill file as drill), then the net analysis: pads of top and bottom on one plated hole share
// their net.
TEST(ImportDriverTest, NetAnalysisJoinsTopAndBottomPadsThroughPlatedHoles) {
  const std::string sFolder = STRAKEL_CORPUS_DIR "/boards/geda";
  if (!std::filesystem::exists(sFolder)) GTEST_SKIP() << "no corpus at " STRAKEL_CORPUS_DIR;
  nettest::CNetTestHost host;
  ImportFolder(host, sFolder, "controller.*");
  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  IPhysicLayer* pTop = nullptr;
  IPhysicLayer* pBottom = nullptr;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    CString sName;
    pLayer->GetName(&sName);
    if (sName == "controller.top.gbr") pTop = static_cast<IPhysicLayer*>(pLayer);
    if (sName == "controller.bottom.gbr") pBottom = static_cast<IPhysicLayer*>(pLayer);
    if (sName == "controller.plated-drill.cnc") pLayer->SetLayerType(LAYER_TYPE_DRILL);
  }
  ASSERT_NE(pTop, nullptr);
  ASSERT_NE(pBottom, nullptr);
  pTop->SetLayerType(LAYER_TYPE_TOP);
  pBottom->SetLayerType(LAYER_TYPE_BOTTOM);

  Prompts().ExpectDialog(IDD_SCAN_NET, IDOK);
  Prompts().ExpectMessage(IDOK);
  CFunction_AnalyzeNet analysis;
  analysis.OnThreadCommand(&host);
  EXPECT_GT(host.GetGraphicData()->GetNetCount(), 1);

  const auto top = PadsOnHoles(pTop);
  const auto bottom = PadsOnHoles(pBottom);
  int nPairs = 0;
  for (const auto& [centre, pTopPad] : top) {
    const auto it = bottom.find(centre);
    if (it == bottom.end()) continue;
    ++nPairs;
    EXPECT_GE(pTopPad->GetNet(), 0);
    EXPECT_EQ(pTopPad->GetNet(), it->second->GetNet()) << centre.first << "," << centre.second;
  }
  EXPECT_GT(nPairs, 50);
  DrawBoardForALook(pList, "geda-controller");
}

}  // namespace
