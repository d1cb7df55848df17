// The photoplot import driven end to end on board folders of the corpus: the data-input command
// runs on its worker, the import dialog is answered by a script (one folder, every file), the
// layers are typed in the layer settings as a person does, and the job is saved and read back.
// Each identified file becomes one layer; the net analysis joins the pads of both sides through
// the plated holes and keeps the nets of the board's own netlist apart.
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
#include <corekit/TextLineFile.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/Function_DataInput.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>
#include <ui/WinApp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "CorpusImport.h"
#include "IpcTestPoints.h"
#include "LayerTyping.h"
#include "NetTestHost.h"
#include "res/StrakelResource.h"
#include "tests/DrawCanvas.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using corpus::ImportFolder;

using corpus::LayerTyping;

struct BoardSet {
  const char* pszFolder;
  const char* pszInclude;
  int nGraphicLayers;
  int nDrillLayers;
  // How a person types the files, and the copper and plated drill layers that makes.
  std::vector<LayerTyping> typing;
  int nCopper;
  int nPlatedDrills;
};

const LayerTyping kSilkAndMasks[] = {
    {"topmask", "Solder Mask[Top]"}, {"bottommask", "Solder Mask[Bottom]"}, {"topsilk", "Silkscreen[Top]"}};

const BoardSet kSets[] = {
    {"boards/geda",
     "controller.*",
     7,
     2,
     {{"unplated-drill", "Document"},
      {"plated-drill", "Drill"},
      {"top.gbr", "Top"},
      {"bottom.gbr", "Bottom"},
      kSilkAndMasks[0],
      kSilkAndMasks[1],
      kSilkAndMasks[2]},
     2,
     1},
    {"boards/pads",
     "*.*",
     8,
     1,
     {{"Top.pho", "Top"},
      {"Layer", "Signal"},
      {"Bottom.pho", "Bottom"},
      {"SMT", "Solder Mask[Top]"},
      {"SMB", "Solder Mask[Bottom]"},
      {"SST", "Silkscreen[Top]"},
      {"SSB", "Silkscreen[Bottom]"},
      {".drl", "Drill"}},
     4,
     1},
    {"boards/orcad",
     "*.*",
     11,
     1,
     {{"TOP.art", "Top"},
      {"BOTTOM.art", "Bottom"},
      {"GND2", "Signal"},
      {"LAYER_", "Signal"},
      {"PWR", "Signal"},
      {"Solder_Mask_Top", "Solder Mask[Top]"},
      {"Solder_Mask_Bottom", "Solder Mask[Bottom]"},
      {"silk_screen_top", "Silkscreen[Top]"},
      {"silk_screen_bottom", "Silkscreen[Bottom]"},
      {".drl", "Drill"}},
     6,
     1},
    {"gerbv/example/ekf2",
     "*.*",
     15,
     4,
     {{"l0.grb", "Top"},
      {"l5.grb", "Bottom"},
      {"l1.grb", "Signal"},
      {"l2.grb", "Signal"},
      {"l3.grb", "Signal"},
      {"l4.grb", "Signal"},
      {"gnd.grb", "Power ground"},
      {"pow", "Power ground"},
      {"sieb0", "Silkscreen[Top]"},
      {"sieb1", "Silkscreen[Bottom]"},
      {"stp0", "Paste[Top]"},
      {"stp1", "Paste[Bottom]"},
      {".exc", "Drill"}},
     9,
     4},
};

// The Allegro board: four copper layers (the planes drawn positive with clearances), masks,
// silk, paste, the through-hole drill file; the rout and the drawings stay documents.
const std::vector<LayerTyping> kAllegroTyping = {{"l1_primary", "Top"},
                                                 {"l2_gnd", "Signal"},
                                                 {"l3_vcc", "Signal"},
                                                 {"l4_secondary", "Bottom"},
                                                 {"mask_prm", "Solder Mask[Top]"},
                                                 {"mask_sec", "Solder Mask[Bottom]"},
                                                 {"silk_prm", "Silkscreen[Top]"},
                                                 {"silk_sec", "Silkscreen[Bottom]"},
                                                 {"paste_prm", "Paste[Top]"},
                                                 {"paste_sec", "Paste[Bottom]"},
                                                 {"ncdrill", "Drill"}};

CString NameOf(ILayer* pLayer) {
  CString sName;
  pLayer->GetName(&sName);
  return sName;
}

// Once typed, the copper runs Top, inner layers, Bottom down the list, and every drill layer is
// plated through: it spans all of the copper.
void ExpectCopperTopToBottomAndDrillsThrough(ILayerList* pList, int nCopper, int nDrills) {
  std::vector<int> copper;
  int nTypedDrills = 0;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    const int nType = pLayer->GetLayerType();
    if (nType >= LAYER_TYPE_TOP && nType <= LAYER_TYPE_POWERGROUND) copper.push_back(nType);
    if (nType != LAYER_TYPE_DRILL) continue;
    ++nTypedDrills;
    ASSERT_EQ(pLayer->GetLayerKind(), LAYER_KIND_DRILL) << NameOf(pLayer);
    int nFrom = -1, nTo = -1;
    CFunction_AnalyzeNet::GetPthLayerFromEnd(static_cast<IDrlLayer*>(pLayer), nCopper, &nFrom, &nTo);
    EXPECT_EQ(nFrom, 0) << NameOf(pLayer);
    EXPECT_EQ(nTo, nCopper - 1) << NameOf(pLayer);
  }
  EXPECT_EQ(nTypedDrills, nDrills);
  ASSERT_EQ(static_cast<int>(copper.size()), nCopper);
  EXPECT_EQ(copper.front(), LAYER_TYPE_TOP);
  EXPECT_EQ(copper.back(), LAYER_TYPE_BOTTOM);
  for (size_t k = 1; k + 1 < copper.size(); ++k) {
    EXPECT_TRUE(copper[k] == LAYER_TYPE_SIGNAL || copper[k] == LAYER_TYPE_POWERGROUND) << k;
  }
}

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
    // The files arrive untyped: nothing is tidied until a person types them.
    for (int i = 0; i < pList->GetLayerCount(); ++i) EXPECT_EQ(pList->GetLayer(i)->GetLayerType(), 0) << i;
    corpus::TypeLayers(host, set.typing);
    ExpectCopperTopToBottomAndDrillsThrough(pList, set.nCopper, set.nPlatedDrills);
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

// A photoplot or drill file past the read budget, or cut by a text past the 1 MiB bound, is
// refused whole, where it asks for too much or is cut (the report names file and line): the board
// keeps the layers it had, gains none and is not marked modified.
TEST(ImportDriverTest, FilesPastTheBudgetOrCutLeaveTheBoardAsItWas) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("strakel-budget-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "repeat.gbr") << "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.01*%\n%SRX5000Y6000*%\nX0Y0D03*\nM02*\n";
  std::ofstream(folder / "repeat.drl") << "M48\nINCH\nT1C0.8\n%\nT1\nX0Y0\nR999999999X1\nX1Y1\nM30\n";
  const std::string sCut(CTextLineFile::kBufferSize + 1, '1');
  std::ofstream(folder / "cut.gbr") << "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.01*%\nX0Y0D03*\nG04" << sCut
                                    << "\nX1Y1D03*\n";
  std::string sPlot = "IN;SP1;\n";
  for (int i = 0; i < 120; ++i) sPlot += "PD" + std::to_string(i) + ",0;\n";
  std::ofstream(folder / "cut.plt") << sPlot << sCut << "\nPD0,0;\n";
  // The drill file's identification reads it whole and stops at the cut: it is left unticked.
  std::ofstream(folder / "cut.drl") << "M48\nINCH\nT1C0.8\n%\nT1\nX0Y0\n" << sCut << "\nX1Y1\nM30\n";
  nettest::CNetTestHost host;
  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  pList->CreateLayer(LAYER_KIND_GRAPHIC)->SetName("kept");
  Prompts().ExpectDialog(corpus::kImportDialog, DriveDialog([&](CDialogDriver& d) {
                           d.Type(corpus::kFolderEdit, folder.string().c_str());
                           d.Type(corpus::kIncludeEdit, "*");
                           d.Press(corpus::kApplyButton);
                           d.Press(IDOK);
                         }));
  std::string sReport;
  Prompts().ExpectDialog(IDD_ERROR_REPORT, DriveDialog([&](CDialogDriver& d) {
                           auto* pLines = static_cast<CListBox*>(d.Item(IDC_ERROR_REPORT_LIST));
                           for (int i = 0; i < pLines->GetCount(); ++i) {
                             CString sLine;
                             pLines->GetText(i, sLine);
                             sReport += std::string(sLine.GetString()) + "\n";
                           }
                           d.Press(IDCANCEL);
                         }));
  CFunction_DataInput command(0, 0);
  ASSERT_TRUE(corpus::RunToEnd(command, &host));
  std::filesystem::remove_all(folder);
  EXPECT_NE(sReport.find("repeat.gbr:5: More than 8000000 features and points, reading stopped"), std::string::npos)
      << sReport;
  EXPECT_NE(sReport.find("repeat.drl:7: More than 8000000 features and points, reading stopped"), std::string::npos)
      << sReport;
  EXPECT_NE(sReport.find("cut.gbr:5: Statement longer than 1 MiB, reading stopped"), std::string::npos) << sReport;
  EXPECT_NE(sReport.find("cut.plt:122: Statement longer than 1 MiB, reading stopped"), std::string::npos) << sReport;
  ASSERT_EQ(pList->GetLayerCount(), 1);
  CString sName;
  EXPECT_STREQ(*pList->GetLayer(0)->GetName(&sName), "kept");
  EXPECT_FALSE(host.view.m_bModified.load());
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

IPhysicLayer* FirstOfType(ILayerList* pList, int nType) {
  const int i = pList->FindLayerByType(nType);
  return i >= 0 ? static_cast<IPhysicLayer*>(pList->GetLayer(i)) : nullptr;
}

// The net analysis as a person starts it: the scan dialog confirmed, its closing message read.
void AnalyseNets(nettest::CNetTestHost& host) {
  Prompts().ExpectDialog(IDD_SCAN_NET, IDOK);
  Prompts().ExpectMessage(IDOK);
  CFunction_AnalyzeNet analysis;
  analysis.OnThreadCommand(&host);
}

// The gEDA controller typed as a person would after the import, then the net analysis: pads of
// top and bottom on one plated hole share their net.
TEST(ImportDriverTest, NetAnalysisJoinsTopAndBottomPadsThroughPlatedHoles) {
  const std::string sFolder = STRAKEL_CORPUS_DIR "/boards/geda";
  if (!std::filesystem::exists(sFolder)) GTEST_SKIP() << "no corpus at " STRAKEL_CORPUS_DIR;
  nettest::CNetTestHost host;
  ImportFolder(host, sFolder, "controller.*");
  corpus::TypeLayers(host, kSets[0].typing);
  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  IPhysicLayer* pTop = FirstOfType(pList, LAYER_TYPE_TOP);
  IPhysicLayer* pBottom = FirstOfType(pList, LAYER_TYPE_BOTTOM);
  ASSERT_NE(pTop, nullptr);
  ASSERT_NE(pBottom, nullptr);
  EXPECT_STREQ(NameOf(pTop), "controller.top.gbr");

  AnalyseNets(host);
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

// The live pad of a positive logic layer whose aperture covers the point, the one centred
// nearest to it; null when none covers it. A test point lies on its pad, not always at its centre.
IPad* PadAt(IPhysicLayer* pLayer, const POINT& pt) {
  IPad* pNearest = nullptr;
  double fNearest = 0;
  for (int n = 0; n < pLayer->GetLogicLayerCount(); ++n) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(n);
    if (pLogic->GetPolarity() == 0) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      RECT rc{};
      if (pPad->IsDeleted()) continue;
      pPad->GetRectByDCode(&rc, pLayer->GetDCodeManager());
      if (pt.x < rc.left || pt.x > rc.right || pt.y < rc.top || pt.y > rc.bottom) continue;
      POINT centre{};
      pPad->GetCenter(&centre);
      const double fDistance = std::hypot(static_cast<double>(centre.x - pt.x), static_cast<double>(centre.y - pt.y));
      if (pNearest == nullptr || fDistance < fNearest) {
        pNearest = pPad;
        fNearest = fDistance;
      }
    }
  }
  return pNearest;
}

// The Allegro board imported and typed, then analysed: the copper pads at the test points of a
// net of the board's own netlist share one analysed net, and the nets stay apart.
TEST(ImportDriverTest, AnalysedNetsMatchTheBoardsOwnNetlist) {
  const std::string sFolder = STRAKEL_CORPUS_DIR "/boards/allegro";
  if (!std::filesystem::exists(sFolder)) GTEST_SKIP() << "no corpus at " STRAKEL_CORPUS_DIR;
  nettest::CNetTestHost host;
  ImportFolder(host, sFolder, "*.*");
  corpus::TypeLayers(host, kAllegroTyping);
  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  ExpectCopperTopToBottomAndDrillsThrough(pList, 4, 1);
  IPhysicLayer* pTop = FirstOfType(pList, LAYER_TYPE_TOP);
  IPhysicLayer* pBottom = FirstOfType(pList, LAYER_TYPE_BOTTOM);
  ASSERT_NE(pTop, nullptr);
  ASSERT_NE(pBottom, nullptr);
  AnalyseNets(host);

  // Every test point of the netlist (507: 70 named nets, DGND joined through its plane, and 18
  // not-connected points, each a net of its own) lies on a copper pad of its side.
  std::map<std::string, std::vector<ipctest::TestPoint>> nets;
  int nUnconnected = 0;
  for (const auto& point : ipctest::ReadTestPoints(sFolder + "/08_057494d-ipc356.ipc")) {
    const bool bOwnNet = point.sNet.empty() || point.sNet == "N/C";
    nets[bOwnNet ? "N/C " + std::to_string(nUnconnected++) : point.sNet].push_back(point);
  }
  ASSERT_EQ(nets.size(), 88u);
  std::map<int, std::string> owners;
  for (const auto& [sNet, points] : nets) {
    SCOPED_TRACE(sNet);
    std::set<int> analysed;
    for (const auto& point : points) {
      IPad* pPad = PadAt(point.nSide >= 2 ? pBottom : pTop, point.pt);
      EXPECT_NE(pPad, nullptr) << point.pt.x << "," << point.pt.y;
      if (pPad != nullptr) analysed.insert(pPad->GetNet());
    }
    ASSERT_EQ(analysed.size(), 1u) << "the pads of one net share their analysed net";
    const int nNet = *analysed.begin();
    EXPECT_GE(nNet, 0);
    const auto [it, bNew] = owners.emplace(nNet, sNet);
    EXPECT_TRUE(bNew) << "analysed net " << nNet << " joins " << sNet << " and " << it->second;
  }
  DrawBoardForALook(pList, "allegro");
}

// A folder mixing Gerber and Excellon files with an HP-GL plot, DXF drawings and a DPF file:
// each file is taken as its own kind and imported, the HP-GL and DPF files as one layer each, a
// DXF drawing as one layer per DXF layer that holds geometry.
TEST(ImportDriverTest, PlotAndDrawingFilesBesideGerberAndDrill) {
  const std::string sGeda = std::string(STRAKEL_CORPUS_DIR) + "/boards/geda/";
  const std::string sPlots = std::string(STRAKEL_CORPUS_DIR) + "/hpgl-dxf/kicad-generated/";
  if (!std::filesystem::exists(sGeda) || !std::filesystem::exists(sPlots)) GTEST_SKIP() << "corpus missing";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("plot-driver-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const std::string& sFile : {sGeda + "controller.top.gbr", sGeda + "controller.plated-drill.cnc",
                                   sPlots + "pic_programmer-F_Cu_hpgl.plt", sPlots + "pic_programmer-Edge_dxf.dxf",
                                   std::string(STRAKEL_SOURCE_DIR) + "/../inlet/tests/data/dpf/contour-groups.dpf"})
    std::filesystem::copy_file(sFile, folder / std::filesystem::path(sFile).filename());
  FILE* pDrawing = std::fopen((folder / "two-layers.dxf").c_str(), "w");
  std::fputs(
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nCOPPER\n10\n0\n20\n0\n11\n1\n21\n0\n"
      "0\nCIRCLE\n8\nOUTLINE\n10\n0.5\n20\n0.5\n40\n0.5\n0\nENDSEC\n0\nEOF\n",
      pDrawing);
  std::fclose(pDrawing);
  nettest::CNetTestHost host;
  ImportFolder(host, folder.string(), "*.*");
  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  std::multiset<std::string> names;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    CString sName;
    pList->GetLayer(i)->GetName(&sName);
    names.insert(sName.GetString());
  }
  EXPECT_EQ(names, (std::multiset<std::string>{"controller.top.gbr", "controller.plated-drill.cnc",
                                               "pic_programmer-F_Cu_hpgl.plt", "pic_programmer-Edge_dxf_BLACK",
                                               "contour-groups.dpf", "two-layers_COPPER", "two-layers_OUTLINE"}));
  DrawBoardForALook(pList, "plots");
  std::filesystem::remove_all(folder);
}

}  // namespace
