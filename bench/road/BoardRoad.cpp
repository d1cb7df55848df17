// The whole road of a board on a generated PADS board of n components (ten pins each, nets of
// four pins): the CAD import command with the PADS reader, the net statistics, the test-point
// selection and the probe assignment with the default rule file and probe database of the
// setting folder, the auto-map of both sides, the Jet and TRI programs, the basic fixture set and
// the fixture drill layers written as Excellon, all written into one folder.
#include <RecordingHost.h>
#include <boardkeep/IProbeDB.h>
#include <boardfeed/IBoardfeed.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <datainput/FileFormatInfo.h>
#include <fixturedesk/AssignProbe.h>
#include <fixturedesk/SelectTestPt.h>
#include <nailsmith/CreateDrlFromProbe.h>
#include <strakel/OutputExcellon.h>
#include <testbench/IIctNetInfo.h>
#include <testforge/DeviceSettingTable.h>
#include <testforge/OutputBasicAsc.h>
#include <testforge/OutputJet.h>
#include <testforge/OutputTRI.h>
#include <wireweave/AutoMap.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "BoardBenchHost.h"
#include "BoardRoad.h"
#include "PadsBoard.h"
#include "cadimport/Function_InputPcb.h"
#include "import/FormatDetect.h"
#include "testing/FileBoardfeed.h"
#include "testpt/TestPtRuleFile.h"

namespace fs = std::filesystem;

namespace {

// Takes one board held by CRoadHost through a chain of stages, each building on what the earlier
// ones left on it: imported parts and nets, then test points on pads, then probes, then wired map
// points, then drill layers. RunBoardRoad hands every stage as a callable to the caller's Stage
// function and joins them with &&, so the first failure keeps the later stages from being called.
// Most stages judge success by what is on the board afterwards or by the writer's result. kPlates
// is shared by the tool sizes, the fixture items and the plate lists, whose indexes must agree.
constexpr int kPlates = 2;

/// A board view whose title names the tester programs.
class CTitledWnd : public CRecordingGraphicWnd {
public:
  CString GetTitle() override { return "Road"; }
};

class CRoadHost : public vxbench::CBoardBenchHost {
public:
  // The window pointer is set in the body because m_wnd is a member of this class and exists only
  // once the base is constructed.
  CRoadHost() {
    m_pGraphicWnd = &m_wnd;
    m_data->ResetContent();
  }

  // Gives null when the host's data is not a tester board; the callers use the result unchecked,
  // so the host must keep holding one.
  IIctGraphicData* Root() { return dynamic_cast<IIctGraphicData*>(m_data.Get()); }

private:
  CTitledWnd m_wnd;
};

// Hands the import command a feed already bound to a path and the PADS format, in place of the one
// the base class would create.
class CPadsInputPcb : public CFunction_InputPcb {
public:
  explicit CPadsInputPcb(std::string sPath) : CFunction_InputPcb(FORMAT_PADS), m_sPath(std::move(sPath)) {}

protected:
  IBoardfeed* CreateImport() override { return new CFileBoardfeed(m_sPath, CAD_FORMAT_PADS); }

private:
  std::string m_sPath;
};

// Adds up both sides, so three on top and two on the bottom give 5. A side that the board lacks
// counts as zero. With bProbes the side's probe list is counted, otherwise the pads that carry a
// test point.
int CountOnSides(IIctGraphicData* pRoot, bool bProbes) {
  int nCount = 0;
  ILayerList* pLayers = pRoot->GetLayerList();
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    const int i = pLayers->FindLayerByType(nType);
    auto* pSide = i < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(i));
    if (pSide == nullptr) continue;
    if (bProbes) {
      nCount += pSide->GetProbeList()->GetProbeCount();
      continue;
    }
    // Only the first logic layer is searched for test points; pads on further ones would not be
    // counted.
    ILogicLayer* pLogic = pSide->GetLogicLayer(0);
    for (int p = 0; p < pLogic->GetPadCount(); ++p) nCount += pLogic->GetPad(p)->GetTestPoint(nullptr) ? 1 : 0;
  }
  return nCount;
}

// Both the selection and the assignment call this on the same rule list. The path goes to stderr
// on failure, since the stage itself can only report false.
bool LoadDefaultRules(ISelectTestPtRules* pRules) {
  if (CFunction_SelectTestPt::LoadRuleFile(CTestPtRuleFile::GetDefaultPath(), pRules, GetICreateGraphicObj()))
    return true;
  std::fprintf(stderr, "road: no rule file at %s\n", static_cast<const char*>(CTestPtRuleFile::GetDefaultPath()));
  return false;
}

/// Brings the maps of both sides in line with their probes and wires the test nails; FALSE when the engine failed or
/// there were none.
bool AutoMapSides(CRoadHost& host) {
  // Summed over both sides, so a board with nails on one side only still succeeds.
  int nPoints = 0;
  IIctGraphicData* pRoot = host.Root();
  ILayerList* pLayers = pRoot->GetLayerList();
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    const int i = pLayers->FindLayerByType(nType);
    auto* pSide = i < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(i));
    if (pSide == nullptr || pSide->GetMapManager() == nullptr) continue;
    pLayers->SetCurrentLayer(i);
    // Comes before the collecting, so that the points counted and mapped are those that match the
    // present probes.
    pSide->GetMapManager()->CheckTargets(pSide, FALSE, nullptr, 1, 0);
    CFunction_AutoMap command;
    CArray<IMapPt*, IMapPt*> points;
    CArray<POINT, POINT&> positions;
    // Only the count is used: MapGroup is not given the two arrays and works from the map manager
    // itself.
    nPoints += command.CollectGroup(pSide->GetMapManager(), MAP_NUMBER_TEST, points, positions, FALSE, -1, -1);
    // A failure on the top side returns at once and leaves the bottom side unmapped.
    if (!command.MapGroup(&host, pSide->GetMapManager(), MAP_NUMBER_TEST, pRoot, TRUE, FALSE, -1, -1)) return false;
  }
  return nPoints > 0;
}

bool WriteBasicSet(CRoadHost& host, const fs::path& dir) {
  // The writer is given a pointer to the options, so they are declared first and outlive it.
  BasicOptions options;
  COutputBasicAsc writer(FALSE, &options);
  writer.PrepareOutput(&host);
  // One net information object serves all the lists that take pNets; it is created after
  // PrepareOutput and released when the function returns.
  const CQvRef<IIctNetInfo> netInfo(writer.CreateNetInfo(&host));
  auto path = [&dir](const char* pszName) { return CString((dir / pszName).c_str()); };
  IIctNetInfo* pNets = netInfo.Get();
  // The && chain stops at the first list that fails, and the files after it are not written.
  bool bDone =
      writer.WriteNailsList(path("nails.asc"), &host, FALSE, pNets) &&
      writer.WriteNailsList(path("probes.asc"), &host, TRUE, pNets) &&
      writer.WriteNetsList(path("nets.asc"), &host, pNets) && writer.WritePartsList(path("parts.asc"), &host) &&
      writer.WritePinsList(path("pins.asc"), &host) && writer.WriteOutlineList(path("format.asc"), &host) &&
      writer.WriteTestabilityReport(path("status.asc"), &host, pNets) &&
      writer.WriteWireList(path("wire.asc"), -1, &host) && writer.WriteNetPins(path("netpins.asc"), &host) &&
      writer.WriteCheckNet(path("checknet.asc"), &host, pNets) &&
      writer.WriteFourWireList(path("fourwire.asc"), &host) && writer.WritePinShorts(path("shorts.asc"), &host) &&
      writer.WritePnfList(path("top.pnf"), &host, TRUE) && writer.WritePnfList(path("bottom.pnf"), &host, FALSE) &&
      writer.WriteFixtureSummary(path("fixture.asc"), &host);
  // The nails by kind and the second nails are written even after a failure above, and their
  // results do not enter bDone.
  for (int nKind = 1; nKind <= 4; ++nKind) writer.WriteNailsOfKind(path("kind.asc"), nKind, &host);
  writer.WriteSecondNails(path("second.asc"), &host);
  return bDone;
}

/// The plates of both sides, with a drill size on each plate for every test-probe type, as a user
/// sets them up before the fixture drills: the shipped database names no plate tools.
void AddPlates(IIctGraphicData* pRoot) {
  IProbeDB* pDatabase = pRoot->GetProbeDB();
  for (int nKind : {PROBE_KIND_SMD, PROBE_KIND_HOLE}) {
    for (int i = 0; i < pDatabase->GetProbeCount(nKind); ++i) {
      // A fresh entry for each type keeps the tools added for one type from carrying over to the
      // next.
      PROBE_TYPE_ENTRY entry;
      if (!pDatabase->GetProbeType(nKind, i, &entry)) continue;
      for (int nPlate = 0; nPlate < kPlates; ++nPlate) {
        // The tool's place in the list is its plate number: a probe size of 1500 gives 1500 on
        // plate 0 and 1600 on plate 1. This holds only while the entry arrives without tools,
        // because Add appends.
        entry.topTools.Add({0, entry.nSize + 100 * nPlate});
        entry.bottomTools.Add({0, entry.nSize + 100 * nPlate});
      }
      // The tools were added to the local entry, so they reach the database only through this
      // call.
      pDatabase->SetProbeType(nKind, i, &entry);
    }
  }
  for (BOOL bTop : {TRUE, FALSE}) {
    IFixtureSetting* pSetting = pRoot->GetFixtureSetting(bTop);
    for (int i = 0; i < kPlates; ++i) {
      // The item is handed over to the setting and not deleted here. The items are named Plate0
      // and Plate1, in the order of the tool lists.
      auto* pItem = new FIXTURE_ITEM;
      pItem->sText1.Format("Plate%d", i);
      pItem->sText2.Format("P%d", i);
      pSetting->AddItem(pItem);
    }
  }
}

/// The drill layers of the plates, each written as Excellon; FALSE when none came.
bool WriteFixtureDrills(CRoadHost& host, const fs::path& dir) {
  IIctGraphicData* pRoot = host.Root();
  // The tools and plates must be in place before CheckProbeTools and ConvertSides run, since these
  // work from them.
  AddPlates(pRoot);
  ILayerList* pLayers = pRoot->GetLayerList();
  // Marks where the new layers begin: with 6 layers before and 10 after the conversion, layers 6
  // to 9 are written. This relies on new layers being appended at the end.
  const int nBefore = pLayers->GetLayerCount();
  CFunction_CreateDrlFromProbe command;
  command.m_bCreateAround = FALSE;
  command.CheckProbeTools(&host);
  CArray<int, int> plates;
  // The same plate numbers, 0 and 1, are passed for both sides.
  for (int i = 0; i < kPlates; ++i) plates.Add(i);
  if (command.ConvertSides(&host, plates, plates) <= 0) return false;
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  for (int i = nBefore; i < pLayers->GetLayerCount(); ++i) {
    // The number in the file name is the layer's index on the board, not its plate number, so the
    // names change when an earlier stage adds layers.
    const CString sPath = (dir / ("plate" + std::to_string(i) + ".drl")).c_str();
    if (!COutputExcellon(&format, 1, 0).Output(sPath, pLayers->GetLayer(i))) return false;
  }
  return true;
}

}  // namespace

bool RunBoardRoad(long nComponents, const fs::path& dir, const RoadStage& Stage, const RoadNote& Note) {
  const std::string sBoard = (dir / ("road" + std::to_string(nComponents) + ".asc")).string();
  WritePadsBoard(nComponents, sBoard);
  Note(std::to_string(nComponents) + " components, " + sBoard);
  CRoadHost host;
  // The import always runs, as there is no earlier result to depend on.
  bool bOk = Stage("import", [&] {
    CPadsInputPcb command(sBoard);
    command.RunImport(&host);
    // Judged by the parts that arrived, so a partly read board fails even if the command itself
    // ended normally.
    return host.Root()->GetPartManager()->GetPartCount() == nComponents;
  });
  IIctGraphicData* pRoot = host.Root();
  bOk = bOk && Stage("nets", [&] {
          // The statistics object lives for this stage only; the check reads the net count of the
          // board.
          const CQvRef<IIctNetInfo> info(CreateIIctNetInfo());
          info->Create(pRoot, GetICreateGraphicObj(), 0, 1, 0);
          return pRoot->GetNetCount() > 0;
        });
  // Declared outside the stages because the selection and the assignment both load their rules
  // into it.
  const CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  bOk = bOk && Stage("selecttp", [&] {
          if (!LoadDefaultRules(rules.Get())) return false;
          CFunction_SelectTestPt command;
          if (!command.PrepareRun(&host, rules.Get())) return false;
          command.SelectTestPoints();
          return CountOnSides(pRoot, false) > 0;
        });
  bOk = bOk && Stage("assignprobe", [&] {
          CFunction_AssignProbe command;
          // The rule file is read again before Initialize; a failed load skips Initialize through
          // the ||.
          if (!LoadDefaultRules(rules.Get()) || !command.Initialize(&host, rules.Get())) return false;
          command.RunAssign();
          return CountOnSides(pRoot, true) > 0;
        });
  if (bOk)
    Note("  " + std::to_string(CountOnSides(pRoot, false)) + " test points, " +
         std::to_string(CountOnSides(pRoot, true)) + " probes, " + std::to_string(pRoot->GetNetCount()) + " nets");
  bOk = bOk && Stage("automap", [&] { return AutoMapSides(host); });
  bOk = bOk && Stage("jet", [&] {
          // The flags are matched by position, so a member inserted into the option type would
          // shift the meaning of those after it.
          COutputJet writer({TRUE, TRUE, FALSE, TRUE, TRUE, TRUE, FALSE, TRUE, TRUE, FALSE, FALSE});
          return writer.Output(dir.c_str(), &host) != FALSE;
        });
  bOk = bOk && Stage("tri", [&] {
          // Passed to the writer by address, so the table has to be declared before it and outlive
          // it.
          CDeviceSettingTable table;
          COutputTRI writer({TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, 1, FALSE, TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE,
                             FALSE, &table, nullptr});
          return writer.Output(dir.c_str(), &host) != FALSE;
        });
  bOk = bOk && Stage("basic set", [&] { return WriteBasicSet(host, dir); });
  // Kept last because it changes the board: it adds plate tools to the probe database, fixture
  // items and new layers, which the writers before it would otherwise see.
  bOk = bOk && Stage("drill", [&] { return WriteFixtureDrills(host, dir); });
  return bOk;
}
