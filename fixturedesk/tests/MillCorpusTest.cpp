// The pin drill and the mills on a corpus PADS design brought in through "InputPads" and, for the
// pin drill, on the Allegro photoplot after its footprints are studied. Drill mode drills every
// holed pin of the live components but the TEST POINT ones, each in its side's layer; both layers
// go out as Excellon and gerbv, reading the files and writing its own, gives back the same holes
// and slots. Mill mode makes pockets round every side's pin groups. The photoplot's pads carry no
// holes, so its studied components get neither holes nor pockets. After
// "PartHeight" every component has a height; the outline mill of each side then covers every
// outline of that side ("PartOutlineMillOverlap" finds nothing), and a pocket moved off its
// component leaves it uncovered. With the test points chosen by "SelectTestPt" and their probes
// placed by "AssignProbe", "CheckMillProbeSpacing" reports exactly the probes the plain walk over
// every component and every probe finds (on this board the probes all sit on the bottom side and
// the components on the top, so none is near a component).
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <fixturedesk/SelectTestPt.h>
#include <strakel/ThreadFunctionModule.h>
#include <common/QvRef.h>
#include <decalwork/MillCommands.h>
#include <decalwork/OutlineCommands.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <inlet/IImportExcellon2.h>
#include <strakel/DrlInput.h>
#include <strakel/OutputExcellon.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "AllegroStudy.h"
#include "ImportHost.h"
#include "res/DecalworkResource.h"

namespace fs = std::filesystem;
using importtest::CImportHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const fs::path kMillDesign = fs::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";
constexpr LONG kStep = 21;

// One drilled feature: its kind, its ends (a hole's twice) and its size.
struct DRILLED {
  int nKind;
  POINT a;
  POINT b;
  int nSize;
};

std::vector<DRILLED> Drilled(IDrlLayer* pLayer) {
  std::vector<DRILLED> features;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* p = pLayer->GetFeature(i);
    if (p->IsDeleted()) continue;
    DRILLED f{p->GetTypeCode(), {}, {}, pLayer->GetToolSize(p->GetTool())};
    p->GetCenter(&f.a);
    f.b = f.a;
    if (f.nKind == OBJ_DRLSLOT) {
      static_cast<IDrlSlot*>(p)->GetBegin(&f.a);
      static_cast<IDrlSlot*>(p)->GetEnd(&f.b);
    }
    features.push_back(f);
  }
  return features;
}

bool NearPoint(POINT p, POINT q, LONG nTolerance) {
  return std::abs(p.x - q.x) <= nTolerance && std::abs(p.y - q.y) <= nTolerance;
}

// Every feature has a partner of its kind and size (to a thousandth of an inch) at its place,
// within a step of both written formats (a ten-thousandth of an inch each); a slot may come back
// reversed.
void ExpectSameDrills(const std::vector<DRILLED>& ours, const std::vector<DRILLED>& theirs, const std::string& sWhat) {
  ASSERT_EQ(ours.size(), theirs.size()) << sWhat;
  std::vector<bool> used(theirs.size(), false);
  for (const DRILLED& f : ours) {
    bool bFound = false;
    for (size_t k = 0; k < theirs.size() && !bFound; ++k) {
      const DRILLED& g = theirs[k];
      if (used[k] || g.nKind != f.nKind || std::abs(g.nSize - f.nSize) > 51) continue;
      if ((NearPoint(f.a, g.a, kStep) && NearPoint(f.b, g.b, kStep)) ||
          (NearPoint(f.a, g.b, kStep) && NearPoint(f.b, g.a, kStep)))
        used[k] = bFound = true;
    }
    EXPECT_TRUE(bFound) << sWhat << ": kind " << f.nKind << " at " << f.a.x << "," << f.a.y;
  }
}

// The layer through our Excellon writer and gerbv's reader and writer, read back.
CQvRef<IDrlLayer> DrillsThroughGerbv(IDrlLayer* pLayer, const std::string& sName) {
  const fs::path dir = fs::temp_directory_path() / "vx-mill-corpus";
  fs::create_directories(dir);
  const fs::path ours = dir / (sName + ".drl");
  const fs::path theirs = dir / (sName + ".gerbv.drl");
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  format.nIntegar = 2;
  format.nDecimal = 4;
  format.nUnit = 0;
  format.nZeroMode = 0;
  format.nHeadUnit = 0;
  COutputExcellon writer(&format, 0, 0);
  EXPECT_TRUE(writer.Output(ours.c_str(), pLayer));
  const std::string sCommand =
      "timeout 120 gerbv -x drill -o '" + theirs.string() + "' '" + ours.string() + "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(sCommand.c_str()), 0);
  CQvRef<IImportExcellon2> reader(CreateIImportExcellon2());
  CDrlInput drill(nullptr, GetICreateGraphicObj(), nullptr);
  drill.SetFileFormat(&format);
  EXPECT_EQ(reader->ImportToDrill(theirs.c_str(), &drill), 0);
  IDrlLayer* pBack = drill.GetDrlLayer();
  fs::remove_all(dir);
  return CQvRef<IDrlLayer>::Share(pBack);
}

// The holed pins of the live components that are not TEST POINT parts.
int HoledPins(IPartManager* pParts) {
  int nCount = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted() || pPart->GetPartClass() == 18) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, nullptr));
      nCount += pPad != nullptr && pPad->GetHole(nullptr, nullptr, nullptr) ? 1 : 0;
    }
  }
  return nCount;
}

CFunction_CreateFootDrl* FootDrl(CQvRef<IFunctionModule>& module) {
  module = CQvRef<IFunctionModule>(CreateIctFunctionModule("CreateFootDrl", 1));
  return dynamic_cast<CFunction_CreateFootDrl*>(module.Get());
}

// A corpus board ready for the pin drill, in the host that brought it in; null when it is missing.
struct BOARD {
  const char* pszName;
  std::unique_ptr<CRecordingHost> (*pLoad)();
};

std::unique_ptr<CRecordingHost> PadsBoard() {
  if (!fs::exists(kMillDesign)) return nullptr;
  auto host = std::make_unique<CImportHost>();
  EXPECT_TRUE(host->ImportDesign("InputPads", kMillDesign.string()));
  return host;
}

// The Allegro photoplot with its two footprints studied by rectangle, made packages, and their
// other copies found by the automatic study.
std::unique_ptr<CRecordingHost> AllegroBoard() {
  using namespace allegrostudy;
  const std::string sFolder = FIXTUREDESK_CORPUS_DIR "/boards/allegro";
  if (!fs::exists(sFolder)) return nullptr;
  auto host = std::make_unique<CStudyHost>();
  corpus::ImportFolder(*host, sFolder, "*.*");
  auto* pRoot = dynamic_cast<IIctGraphicData*>(host->GetGraphicData());
  IPhysicLayer* pTop = TypeSides(pRoot->GetLayerList());
  EXPECT_NE(pTop, nullptr);
  if (pTop == nullptr) return host;
  for (const Footprint& footprint : kFootprints) {
    const std::vector<BoardPad> pads =
        PadsIn(FreePads(pTop, pRoot->GetPartManager()), footprint.box, footprint.nWidth, footprint.nHeight);
    IPart* pPart = StudyByRectangle(host.get(), pads, footprint.pszName);
    EXPECT_NE(pPart, nullptr) << footprint.pszName;
    if (pPart != nullptr) AddPackage(pRoot, pPart, footprint.pszName);
  }
  StudiedPartMaker::ForgetLastStudiedPart();
  Prompts().ExpectMessage(IDOK);
  CQvRef<IFunctionModule> automatic(CreateIctFunctionModule("StudyPartAuto", 1));
  automatic->OnCommand(host.get());
  return host;
}

void PrintTo(const BOARD& board, std::ostream* pOut) {
  *pOut << board.pszName;
}

const BOARD kBoards[] = {{"Pads", &PadsBoard}, {"Allegro", &AllegroBoard}};

class MillCorpusBoardTest : public testing::TestWithParam<BOARD> {};

TEST_P(MillCorpusBoardTest, PinDrillThroughGerbvAndPinMill) {
  const std::unique_ptr<CRecordingHost> host = GetParam().pLoad();
  if (!host) GTEST_SKIP() << "no corpus board " << GetParam().pszName;
  auto* pRoot = dynamic_cast<IIctGraphicData*>(host->GetGraphicData());
  ASSERT_NE(pRoot, nullptr);
  ILayerList* pList = pRoot->GetLayerList();
  const int nParts = allegrostudy::LiveParts(pRoot->GetPartManager());
  ASSERT_GT(nParts, 0);
  CQvRef<IFunctionModule> module;
  CFunction_CreateFootDrl* pDrill = FootDrl(module);
  ASSERT_NE(pDrill, nullptr);
  pDrill->m_iMode = 0;
  pDrill->m_bIgnoreTPFoot = FALSE;
  pDrill->m_bCreateUnusePadsInPart = FALSE;
  const int nLayers = pList->GetLayerCount();
  pDrill->Run(host.get());
  ASSERT_EQ(pList->GetLayerCount(), nLayers + 2);
  auto* pT = static_cast<IDrlLayer*>(pList->GetLayer(nLayers));
  auto* pB = static_cast<IDrlLayer*>(pList->GetLayer(nLayers + 1));
  const std::vector<DRILLED> t = Drilled(pT);
  const std::vector<DRILLED> b = Drilled(pB);
  EXPECT_EQ(static_cast<int>(t.size() + b.size()), HoledPins(pRoot->GetPartManager()));
  std::cout << GetParam().pszName << " drill, " << nParts << " components: " << b.size() << " in the B layer, "
            << t.size() << " in the T layer\n";
  if (std::system("command -v gerbv > /dev/null 2>&1") == 0) {
    for (IDrlLayer* pLayer : {pT, pB}) {
      if (pLayer->GetFeatureCount() == 0) continue;
      CString sName;
      pLayer->GetName(&sName);
      CQvRef<IDrlLayer> back = DrillsThroughGerbv(pLayer, sName.GetString());
      ASSERT_TRUE(back);
      ExpectSameDrills(Drilled(pLayer), Drilled(back.Get()), sName.GetString());
    }
  }
  pDrill->m_iMode = 1;
  pDrill->m_nInflate = 1000;
  pDrill->Run(host.get());
  ASSERT_EQ(pList->GetLayerCount(), nLayers + 4);
  int nPockets = 0;
  for (int k = 0; k < 2; ++k) {
    auto* pMill = static_cast<IMillLayer*>(pList->GetLayer(nLayers + 2 + k));
    for (int i = 0; i < pMill->GetFeatureCount(); ++i) {
      auto* pPoly = static_cast<IMillPoly*>(pMill->GetFeature(i));
      EXPECT_TRUE(pPoly->GetPointCount() == 4 || pPoly->GetPointCount() == 24);
      ++nPockets;
    }
  }
  EXPECT_EQ(nPockets > 0, !t.empty() || !b.empty());
  EXPECT_LE(nPockets, static_cast<int>(t.size() + b.size()));
  std::cout << GetParam().pszName << " mill: " << nPockets << " pockets\n";
}

INSTANTIATE_TEST_SUITE_P(Boards, MillCorpusBoardTest, testing::ValuesIn(kBoards),
                         [](const testing::TestParamInfo<BOARD>& info) { return std::string(info.param.pszName); });

TEST(MillCorpusTest, OutlineMillCoversEveryOutlineUntilAPocketMoves) {
  if (!fs::exists(kMillDesign)) GTEST_SKIP() << "no corpus file " << kMillDesign;
  CImportHost host;
  ASSERT_TRUE(host.ImportDesign("InputPads", kMillDesign.string()));
  CQvRef<IFunctionModule> height(CreateIctFunctionModule("PartHeight", 1));
  ASSERT_TRUE(height);
  Prompts().ExpectDialog(IDD_DECALWORK_PART_HEIGHT, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_DECALWORK_HEIGHT_ALL);
                           d.Type(IDC_DECALWORK_HEIGHT, "0.2");
                           d.Press(IDOK);
                         }));
  height->OnCommand(&host);
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("CreatePartOutlineMill", 1));
  auto* pMill = dynamic_cast<CFunction_CreatePartOutlineMill*>(module.Get());
  ASSERT_NE(pMill, nullptr);
  pMill->m_bNotInflate = TRUE;
  const int nLayers = host.Layers()->GetLayerCount();
  pMill->Run(&host, "outline_T", "outline_B");
  ASSERT_EQ(host.Layers()->GetLayerCount(), nLayers + 2);
  CQvRef<IFunctionModule> check(CreateIctFunctionModule("PartOutlineMillOverlap", 1));
  auto* pCheck = dynamic_cast<CFunction_PartOutlineMillOverlap*>(check.Get());
  ASSERT_NE(pCheck, nullptr);
  int nPolys[2] = {0, 0};
  for (int nSide = 0; nSide < 2; ++nSide) {
    auto* pLayer = static_cast<IMillLayer*>(host.Layers()->GetLayer(nLayers + nSide));
    nPolys[nSide] = pLayer->GetFeatureCount();
    Prompts().ExpectMessage(IDOK);
    EXPECT_EQ(pCheck->CheckSide(&host, nSide == 1, pLayer, FALSE), 0) << "side " << nSide;
  }
  EXPECT_GT(nPolys[0] + nPolys[1], 0);
  // The first pocket of the top layer moved 5 mm to the right: its component sticks out.
  auto* pTop = static_cast<IMillLayer*>(host.Layers()->GetLayer(nLayers));
  ASSERT_GT(pTop->GetFeatureCount(), 0);
  auto* pPoly = static_cast<IMillPoly*>(pTop->GetFeature(0));
  std::vector<POINT> moved(pPoly->GetPoints(), pPoly->GetPoints() + pPoly->GetPointCount());
  for (POINT& pt : moved) pt.x += 19685;
  pPoly->SetOutlinePoints(moved.data(), static_cast<int>(moved.size()));
  Prompts().ExpectMessage(IDOK);
  EXPECT_GE(pCheck->CheckSide(&host, FALSE, pTop, FALSE), 1);
  std::cout << "outline mill: " << nPolys[0] << " top and " << nPolys[1] << " bottom pockets\n";
}

// The probes of the side the plain walk finds near an outline: every live component on the side
// (not a single-pin TEST POINT) against every probe whose type keeps a component spacing.
std::vector<IProbe*> PlainNearProbes(IIctGraphicData* pRoot, IIctPhysicLayer* pSide) {
  CQvRef<IDraw> draw(GetICreateGraphicObj()->CreateDraw());
  CQvRef<ISurface> copy(GetICreateGraphicObj()->CreateSurface());
  IProbeList* pProbes = pSide->GetProbeList();
  IProbeDB* pDB = pRoot->GetProbeDB();
  IPartManager* pParts = pRoot->GetPartManager();
  std::vector<IProbe*> near;
  for (int j = 0; j < pProbes->GetCount(); ++j) {
    IProbe* pProbe = pProbes->GetAt(j);
    const int nKind = pProbe->GetType();
    const int nType = pProbe->GetTypeIndex();
    if (pProbe->IsDeleted() || (pDB->GetProbeComponentSpacing(nKind, nType, TRUE) == 0 &&
                                pDB->GetProbeComponentSpacing(nKind, nType, FALSE) == 0))
      continue;
    for (int i = 0; i < pParts->GetPartCount(); ++i) {
      IPart* pPart = pParts->GetPart(i);
      if (pPart->IsDeleted() || !pPart->IsOnLayer(pSide) || pPart->GetOutline() == nullptr) continue;
      if (pPart->GetPinCount() == 1 && pPart->GetPartClass() == 18) continue;
      copy->CopyFrom(pPart->GetOutline());
      RECT rc;
      POINT pt;
      copy->SetLineWidth(pProbe->GetRect(&rc, pSide)->right - rc.left);
      if (draw->PtInSurface(pProbe->GetPosition(&pt), copy.Get()) == -1) continue;
      near.push_back(pProbe);
      break;
    }
  }
  return near;
}

TEST(MillCorpusTest, MillProbeSpacingWithAssignedProbes) {
  if (!fs::exists(kMillDesign)) GTEST_SKIP() << "no corpus file " << kMillDesign;
  CImportHost host;
  ASSERT_TRUE(host.ImportDesign("InputPads", kMillDesign.string()));
  ASSERT_TRUE(host.Root()->GetProbeDB()->LoadDefault());
  Prompts().ExpectDialog(14016, IDOK);
  Prompts().ExpectDialog(10001, IDOK);
  CFunction_SelectTestPt select;
  select.OnThreadCommand(&host);
  Prompts().ExpectDialog(14027, IDOK);
  Prompts().ExpectDialog(12002, IDCANCEL);
  CQvRef<IFunctionModule> assign(CreateIctFunctionModule("AssignProbe", 3));
  ASSERT_TRUE(assign);
  dynamic_cast<CThreadFunctionModule*>(assign.Get())->OnThreadCommand(&host);
  // Every probe type keeps 0.5 mm from components, as a person sets it in the probe database.
  IProbeDB* pDB = host.Root()->GetProbeDB();
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    for (int i = 0; i < pDB->GetProbeCount(nKind); ++i) {
      PROBE_TYPE_ENTRY entry;
      if (!pDB->GetProbeType(nKind, i, &entry)) continue;
      entry.nComponentSpacingHigh = 1969;
      pDB->SetProbeType(nKind, i, &entry);
    }
  }
  std::vector<IProbe*> expected[2];
  int nProbes = 0;
  for (int nSide = 0; nSide < 2; ++nSide) {
    auto* pSide = dynamic_cast<IIctPhysicLayer*>(
        host.Layers()->GetLayer(host.Layers()->FindLayerByType(nSide == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM)));
    ASSERT_NE(pSide, nullptr);
    nProbes += pSide->GetProbeList()->GetCount();
    expected[nSide] = PlainNearProbes(host.Root(), pSide);
  }
  ASSERT_GT(nProbes, 0);
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("CheckMillProbeSpacing", 1));
  auto* pCheck = dynamic_cast<CFunction_CheckMillProbeSpacing*>(module.Get());
  ASSERT_NE(pCheck, nullptr);
  Prompts().ExpectMessage(IDOK);
  pCheck->OnThreadCommand(&host);
  const std::string sSummary =
      "Top: " + std::to_string(expected[0].size()) + ", Bottom: " + std::to_string(expected[1].size());
  ASSERT_FALSE(host.output.lines.empty());
  EXPECT_EQ(host.output.lines.back(), sSummary);
  std::cout << "probes " << nProbes << ", near an outline: " << sSummary << "\n";
}

}  // namespace
