// The fixture drill layers of a corpus job: the Allegro board of the corpus brought in through its
// photoplot and drill files, its test points selected and probed on both sides as a person does, a
// probe database with plate tools, and two plates per side, the first top plate carrying the
// board's four tooling holes from its drill file as its around holes. "CreateDrlFromProbe" makes one layer per plate
// whose holes are the probes' with the database's tools and sizes (and the around holes); "OutputDrl" writes them and
// gerbv reads every file back with the same holes per tool. A second job without database tool numbers
// is stepped in a panel with a mirrored unit and takes its tool numbers from the tool table.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <fixturedesk/IctFunctionModule.h>
#include <fixturedesk/SelectTestPt.h>
#include <gtest/gtest.h>
#include <inlet/IImportExcellon2.h>
#include <strakel/DrlInput.h>
#include <strakel/ThreadFunctionModule.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "FixturePlate.h"
#include "ImportHost.h"
#include "NetTestHost.h"
#include "res/NailsmithResource.h"
#include "res/StrakelResource.h"

namespace fs = std::filesystem;

void ImportAnalysed(nettest::CNetTestHost& host, const std::string& sFolder);
using nstest::AddPlate;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

/// A host with the inch display unit the probes-to-drills dialog shows its sizes in.
class CUnitHost : public nettest::CNetTestHost {
public:
  IUnitInfo* GetUnitInfo() override { return &m_units; }
  importtest::CInchUnits m_units;
};

/// Holes as (tool size, x, y), sorted.
using HOLES = std::vector<std::tuple<int, LONG, LONG>>;

/// The database's plate tools, numbered per kind and type so that no number has two sizes:
/// plate 1 of a side 25 mil plus a mil per number, plate 2 40 mil plus a mil per number.
int ToolNumber(int nKind, int i) {
  return 1 + nKind * 20 + i;
}
int PlateSize(int nPlate, int nTool) {
  return (nPlate == 0 ? 2500 : 4000) + 100 * nTool;
}

void GiveTools(IProbeDB* pDatabase, bool bNumbered) {
  for (const int nKind : {PROBE_KIND_SMD, PROBE_KIND_HOLE}) {
    for (int i = 0; i < pDatabase->GetProbeCount(nKind); ++i) {
      PROBE_TYPE_ENTRY entry;
      if (!pDatabase->GetProbeType(nKind, i, &entry)) continue;
      const int nTool = ToolNumber(nKind, i);
      const int nNumber = bNumbered ? nTool : 0;
      entry.topTools.RemoveAll();
      entry.bottomTools.RemoveAll();
      for (int nPlate = 0; nPlate < 2; ++nPlate) {
        entry.topTools.Add({nNumber, PlateSize(nPlate, nTool)});
        entry.bottomTools.Add({nNumber, PlateSize(nPlate, nTool)});
      }
      pDatabase->SetProbeType(nKind, i, &entry);
    }
  }
}

/// The corpus Allegro job brought in, its test points selected and probed on both sides with the
/// default probe database; null when that fails.
IIctGraphicData* ProbedJob(CUnitHost& host) {
  ImportAnalysed(host, (fs::path(FIXTUREDESK_CORPUS_DIR) / "boards/allegro").string());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
  if (pRoot == nullptr || !pRoot->GetProbeDB()->LoadDefault()) return nullptr;
  Prompts().ExpectDialog(14016, IDOK).ExpectDialog(10001, IDOK);
  CFunction_SelectTestPt select;
  select.OnThreadCommand(&host);
  Prompts().ExpectDialog(14027, IDOK).ExpectDialog(12002, IDCANCEL);
  CQvRef<IFunctionModule> assign(CreateIctFunctionModule("AssignProbe", 3));
  if (!assign) return nullptr;
  dynamic_cast<CThreadFunctionModule*>(assign.Get())->OnThreadCommand(&host);
  return pRoot;
}

/// Tool 6 of the corpus Allegro drill file: its four non-plated 125 mil tooling holes (the file
/// gives the size in a comment only), moved to tool 90.
IDrlLayer* Tooling(const fs::path& file) {
  _FILE_FORMAT_INFO format{2, 4, 0, 1, 3, 1, 2, 0};
  CDrlInput drill(nullptr, GetICreateGraphicObj(), nullptr);
  drill.SetFileFormat(&format);
  const CQvRef<IImportExcellon2> reader(CreateIImportExcellon2());
  EXPECT_EQ(reader->ImportToDrill(file.c_str(), &drill), 0) << file;
  IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  DRL_TOOL tool;
  tool.nSize = 12500;
  pLayer->SetTool(90, tool);
  IDrlLayer* pRead = drill.GetDrlLayer();
  for (int i = 0; i < pRead->GetFeatureCount(); ++i) {
    if (pRead->GetFeature(i)->GetTool() != 6) continue;
    POINT c;
    pRead->GetFeature(i)->GetCenter(&c);
    pLayer->AddDrlHole()->Set(c, 90);
  }
  return pLayer;
}

HOLES Sorted(HOLES holes) {
  std::sort(holes.begin(), holes.end());
  return holes;
}

/// What a plate must drill: every live probe of the side at its place with the size its type
/// gives the plate, then the plate's around holes.
HOLES Expected(IIctGraphicData* pRoot, BOOL bTop, int nPlate, IDrlLayer* pAround) {
  HOLES holes;
  auto* pSide = dynamic_cast<IIctPhysicLayer*>(pRoot->GetLayerList()->GetLayer(
      pRoot->GetLayerList()->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM)));
  IProbeList* pProbes = pSide->GetProbeList();
  for (int i = 0; i < pProbes->GetProbeCount(); ++i) {
    IProbe* pProbe = pProbes->GetProbe(i);
    if (pProbe->IsDeleted()) continue;
    POINT at;
    pProbe->GetPosition(&at);
    holes.emplace_back(PlateSize(nPlate, ToolNumber(pProbe->GetType(), pProbe->GetTypeIndex())), at.x, at.y);
  }
  for (int i = 0; pAround != nullptr && i < pAround->GetFeatureCount(); ++i) {
    POINT c;
    pAround->GetFeature(i)->GetCenter(&c);
    holes.emplace_back(pAround->GetToolSize(pAround->GetFeature(i)->GetTool()), c.x, c.y);
  }
  return Sorted(holes);
}

HOLES Holes(IDrlLayer* pLayer) {
  HOLES holes;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature->IsDeleted()) continue;
    POINT c;
    pFeature->GetCenter(&c);
    holes.emplace_back(pLayer->GetToolSize(pFeature->GetTool()), c.x, c.y);
  }
  return Sorted(holes);
}

/// Tool number -> (size, hole count).
std::map<int, std::pair<int, int>> ToolsOf(IDrlLayer* pLayer) {
  std::map<int, std::pair<int, int>> tools;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    const int nTool = pLayer->GetFeature(i)->GetTool();
    tools[nTool] = {pLayer->GetToolSize(nTool), tools[nTool].second + 1};
  }
  return tools;
}

/// gerbv's Excellon copy of the file (inch 2.4, sizes to a thousandth of an inch), read back.
HOLES ThroughGerbv(const fs::path& ours) {
  const fs::path theirs = ours.parent_path() / ("gerbv-" + ours.filename().string());
  const std::string sCommand =
      "timeout 120 gerbv -x drill -o '" + theirs.string() + "' '" + ours.string() + "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(sCommand.c_str()), 0) << ours;
  _FILE_FORMAT_INFO format{2, 4, 0, 1, 0, 1, 0, 0};
  CDrlInput drill(nullptr, GetICreateGraphicObj(), nullptr);
  drill.SetFileFormat(&format);
  const CQvRef<IImportExcellon2> reader(CreateIImportExcellon2());
  EXPECT_EQ(reader->ImportToDrill(theirs.c_str(), &drill), 0) << theirs;
  return Holes(drill.GetDrlLayer());
}

/// Each hole of one list has its partner in the other, same size within half a thousandth of an inch
/// and same place within a written step.
void ExpectSameHoles(const HOLES& got, const HOLES& want, const std::string& sWhat) {
  ASSERT_EQ(got.size(), want.size()) << sWhat;
  std::vector<bool> used(got.size(), false);
  for (const auto& [nSize, x, y] : want) {
    bool bFound = false;
    for (size_t k = 0; k < got.size() && !bFound; ++k) {
      const auto& [nGotSize, gx, gy] = got[k];
      if (used[k] || std::abs(nGotSize - nSize) > 50 || std::abs(gx - x) > 10 || std::abs(gy - y) > 10) continue;
      used[k] = bFound = true;
    }
    EXPECT_TRUE(bFound) << sWhat << ": " << nSize << " at " << x << "," << y;
  }
}

/// "CreateDrlFromProbe" on every plate of both sides, with "Refer to tool table" and "Tool no. same
/// as table" ticked when asked.
void RunCreate(nettest::CNetTestHost& host, bool bToolTable) {
  Prompts().ExpectDialog(IDD_CREATE_DRL_FROM_PROBE, DriveDialog([bToolTable](CDialogDriver& d) {
                           for (const int nList : {IDC_CDP_TOP_LIST, IDC_CDP_BOTTOM_LIST}) {
                             auto* pList = dynamic_cast<CCheckListBox*>(d.Item(nList));
                             ASSERT_NE(pList, nullptr);
                             for (int i = 0; i < pList->GetCount(); ++i) pList->SetCheck(i, 1);
                           }
                           if (bToolTable) {
                             d.Check(IDC_CDP_COPY_TOOL_INFO);
                             d.Check(IDC_CDP_COPY_TOOL_INDEX);
                           }
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  CQvRef<IFunctionModule> create(CreateIctFunctionModule("CreateDrlFromProbe", 4));
  ASSERT_TRUE(create);
  create->OnCommand(&host);
  Prompts().CheckAllUsed();
}

/// The layers written with "OutputDrl" as inch Excellon into a fresh folder, each read back through
/// gerbv with the same holes.
void WriteAndReadBack(nettest::CNetTestHost& host, const std::vector<IDrlLayer*>& layers, const char* pszFolder) {
  if (std::system("command -v gerbv > /dev/null 2>&1") != 0) GTEST_SKIP() << "gerbv is not installed";
  const fs::path folder = fs::temp_directory_path() / pszFolder;
  fs::remove_all(folder);
  fs::create_directories(folder);
  Prompts().ExpectDialog(IDD_OUTPUT_DRILL, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_OUTPUT_FOLDER, (folder.string() + "/").c_str());
                           d.Choose(IDC_FILE_FORMAT, 0);
                           d.Press(IDC_ALL_ON);
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  CQvRef<IFunctionModule> output(CreateIctFunctionModule("OutputDrl", 5));
  ASSERT_TRUE(output);
  output->OnCommand(&host);
  for (IDrlLayer* pLayer : layers) {
    CString sName;
    pLayer->GetName(&sName);
    const fs::path file = folder / (std::string(sName.GetString()) + ".drl");
    ASSERT_TRUE(fs::exists(file)) << file;
    ExpectSameHoles(ThroughGerbv(file), Holes(pLayer), file.string());
  }
  fs::remove_all(folder);
}

}  // namespace

TEST(DrillFromProbeCorpusTest, AllegroJobPlatesDrillTheProbesAndReadBackInGerbv) {
  const fs::path drill = fs::path(FIXTUREDESK_CORPUS_DIR) / "boards/allegro/ncdrill-1-4.drl";
  if (!fs::exists(drill)) GTEST_SKIP() << "no corpus at " FIXTUREDESK_CORPUS_DIR;
  IReg::RegDeleteKeyTree("Vexa-ICT\\Nailsmith\\CreateDrlFromProbe");
  IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel\\OuputDrl");
  CUnitHost host;
  IIctGraphicData* pRoot = ProbedJob(host);
  ASSERT_NE(pRoot, nullptr);
  ILayerList* pLayers = pRoot->GetLayerList();
  GiveTools(pRoot->GetProbeDB(), true);
  IDrlLayer* pTooling = Tooling(drill);
  // The file's T06 lines, inch 2.4 without zero suppression.
  EXPECT_EQ(Holes(pTooling),
            Sorted({{12500, 0, 0}, {12500, 5000, 190000}, {12500, 205000, 20000}, {12500, 205000, 130000}}));
  AddPlate(pRoot->GetFixtureSetting(TRUE), "Probe plate", "T1", pTooling);
  AddPlate(pRoot->GetFixtureSetting(TRUE), "Guide plate", "T2");
  AddPlate(pRoot->GetFixtureSetting(FALSE), "Probe plate", "B1");
  AddPlate(pRoot->GetFixtureSetting(FALSE), "Guide plate", "B2");
  const int nBefore = pLayers->GetLayerCount();
  RunCreate(host, false);

  // 68 top probes (four SMD types) and 33 bottom ones (SMD types 0 and 1, hole types 0 and 2):
  // each type's tool on every plate of its side, sized for the plate; the tooling holes last.
  using TOOLS = std::map<int, std::pair<int, int>>;
  struct PLATE {
    const char* pszSuffix;
    BOOL bTop;
    int nPlate;
    IDrlLayer* pAround;
    TOOLS tools;
  };
  const PLATE plates[] = {
      {"T1",
       TRUE,
       0,
       pTooling,
       {{1, {2600, 23}}, {2, {2700, 15}}, {3, {2800, 16}}, {4, {2900, 2}}, {21, {4600, 12}}, {90, {12500, 4}}}},
      {"T2", TRUE, 1, nullptr, {{1, {4100, 23}}, {2, {4200, 15}}, {3, {4300, 16}}, {4, {4400, 2}}, {21, {6100, 12}}}},
      {"B1", FALSE, 0, nullptr, {{1, {2600, 7}}, {2, {2700, 1}}, {21, {4600, 19}}, {23, {4800, 6}}}},
      {"B2", FALSE, 1, nullptr, {{1, {4100, 7}}, {2, {4200, 1}}, {21, {6100, 19}}, {23, {6300, 6}}}},
  };
  ASSERT_EQ(pLayers->GetLayerCount(), nBefore + 4);
  std::vector<IDrlLayer*> made;
  for (int n = 0; n < 4; ++n) {
    auto* pLayer = dynamic_cast<IDrlLayer*>(pLayers->GetLayer(nBefore + n));
    ASSERT_NE(pLayer, nullptr);
    CString sName;
    pLayer->GetName(&sName);
    EXPECT_EQ(std::string(sName.GetString()), std::string("_") + plates[n].pszSuffix);
    EXPECT_EQ(Holes(pLayer), Expected(pRoot, plates[n].bTop, plates[n].nPlate, plates[n].pAround)) << sName.GetString();
    EXPECT_EQ(ToolsOf(pLayer), plates[n].tools) << sName.GetString();
    made.push_back(pLayer);
  }

  WriteAndReadBack(host, made, "fixturedesk-drill-from-probe");
}

// The same probed job without tool numbers in the database, stepped in a panel: a unit moved up and
// a mirrored unit to the right. Every plate drills its side's probes at their places and once more
// in the plain unit, and the other side's probes mirrored in the mirrored unit; "Refer to tool table"
// with "Tool no. same as table" gives each size the job's tool table number.
TEST(DrillFromProbeCorpusTest, PanelWithMirroredUnitTakesToolNumbersFromTheToolTable) {
  if (!fs::exists(fs::path(FIXTUREDESK_CORPUS_DIR) / "boards/allegro")) GTEST_SKIP() << "no corpus";
  IReg::RegDeleteKeyTree("Vexa-ICT\\Nailsmith\\CreateDrlFromProbe");
  IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel\\OuputDrl");
  CUnitHost host;
  IIctGraphicData* pRoot = ProbedJob(host);
  ASSERT_NE(pRoot, nullptr);
  ILayerList* pLayers = pRoot->GetLayerList();
  GiveTools(pRoot->GetProbeDB(), false);
  IDrlLayer* pTable = pRoot->GetToolTableLayer();
  ASSERT_NE(pTable, nullptr);
  const std::map<int, int> table = {{2600, 11}, {2700, 12}, {2800, 13}, {2900, 14}, {4600, 15}, {4800, 16}};
  for (const auto& [nSize, nTool] : table) {
    DRL_TOOL tool;
    tool.nSize = nSize;
    pTable->SetTool(nTool, tool);
  }
  IProbeList* pSides[2] = {};
  for (const BOOL bTop : {TRUE, FALSE}) {
    auto* pSide = dynamic_cast<IIctPhysicLayer*>(
        pLayers->GetLayer(pLayers->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM)));
    pSides[bTop ? 0 : 1] = pSide->GetProbeList();
    for (int i = 0; i < pSide->GetProbeList()->GetProbeCount(); ++i) pSide->GetProbeList()->GetProbe(i)->SetInUnit(1);
  }
  const POINT origin = {0, 0};
  const int nMirror = 1;
  for (const bool bMirrored : {false, true}) {
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(nullptr, pLayers->NextUnitNumber());
    if (bMirrored) pUnit->Apply(origin, &nMirror, 1, origin);
    pUnit->Apply(bMirrored ? POINT{600000, 0} : POINT{0, 250000}, nullptr, 0, origin);
    pLayers->AddUnit(pUnit);
  }
  AddPlate(pRoot->GetFixtureSetting(TRUE), "Probe plate", "T1");
  AddPlate(pRoot->GetFixtureSetting(FALSE), "Probe plate", "B1");
  const int nBefore = pLayers->GetLayerCount();
  RunCreate(host, true);

  // Probe plate sizes by type; the plain unit doubles a side's own probes, the mirrored unit adds
  // the other side's (68 top probes, 33 bottom ones).
  using TOOLS = std::map<int, std::pair<int, int>>;
  const TOOLS want[2] = {
      {{11, {2600, 53}}, {12, {2700, 31}}, {13, {2800, 32}}, {14, {2900, 4}}, {15, {4600, 43}}, {16, {4800, 6}}},
      {{11, {2600, 37}}, {12, {2700, 17}}, {13, {2800, 16}}, {14, {2900, 2}}, {15, {4600, 50}}, {16, {4800, 12}}},
  };
  ASSERT_EQ(pLayers->GetLayerCount(), nBefore + 2);
  std::vector<IDrlLayer*> made;
  for (int n = 0; n < 2; ++n) {
    auto* pLayer = dynamic_cast<IDrlLayer*>(pLayers->GetLayer(nBefore + n));
    ASSERT_NE(pLayer, nullptr);
    HOLES expected;
    const auto add = [&](IProbeList* pProbes, bool bOwn) {
      for (int i = 0; i < pProbes->GetProbeCount(); ++i) {
        IProbe* pProbe = pProbes->GetProbe(i);
        if (pProbe->IsDeleted()) continue;
        POINT at;
        pProbe->GetPosition(&at);
        const int nSize = PlateSize(0, ToolNumber(pProbe->GetType(), pProbe->GetTypeIndex()));
        if (bOwn) {
          expected.emplace_back(nSize, at.x, at.y);
          expected.emplace_back(nSize, at.x, at.y + 250000);
        } else {
          expected.emplace_back(nSize, 600000 - at.x, at.y);
        }
      }
    };
    add(pSides[n], true);
    add(pSides[1 - n], false);
    EXPECT_EQ(Holes(pLayer), Sorted(expected)) << n;
    EXPECT_EQ(ToolsOf(pLayer), want[n]) << n;
    made.push_back(pLayer);
  }
  WriteAndReadBack(host, made, "fixturedesk-drill-from-probe-panel");
}
