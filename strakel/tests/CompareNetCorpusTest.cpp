// The net comparison end to end on the corpus Allegro board: its photoplot and drill files
// imported and typed as a person does, the nets analysed, its IPC-D-356 netlist read into the
// two test layers, compared, and the board nets named after the netlist.
#include <IUnitInfo.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestLayer.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <joinscan/IJoinscan.h>
#include <stagehand/UnitInfo.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/Function_CompareNet.h>
#include <strakel/Function_InputIPC356.h>
#include <strakel/SearchPadByPos.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CorpusImport.h"
#include "IpcTestPoints.h"
#include "LayerTyping.h"
#include "NetTestHost.h"

using vx::test::Prompts;

namespace {

const std::string kAllegroBoard = STRAKEL_CORPUS_DIR "/boards/allegro";

class CCorpusHost : public nettest::CNetTestHost {
public:
  IUnitInfo* GetUnitInfo() override { return &unit; }
  CUnitInfo unit{nullptr};
};

// The net analysis without its dialog, at a precision of 1 mil.
class CAnalyzeNetRun : public CFunction_AnalyzeNet {
public:
  BOOL Analyse(IFunctionModuleInfo* pInfo) {
    if (!Initialize(pInfo, 100)) return FALSE;
    const CQvRef<IJoinscan> scan(CreateIJoinscan());
    const BOOL bDone = scan->AnalyzeOnThreads(this, this, 4);
    if (bDone) CommitNets();
    ResetContent();
    return bDone;
  }
};

class CCompareRun : public CFunction_CompareNet {
public:
  using CFunction_CompareNet::CompareNet;
  using CFunction_CompareNet::Initialize;
};

int LayerIndex(ILayerList* pList, const char* pszName) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    CString sName;
    if (*pList->GetLayer(i)->GetName(&sName) == pszName) return i;
  }
  return -1;
}

TEST(CompareNetCorpusTest, AllegroBoardAgreesWithItsNetlistAndTakesItsNames) {
  if (!std::filesystem::exists(kAllegroBoard)) GTEST_SKIP() << "no corpus at " << kAllegroBoard;
  Prompts().Reset();
  CCorpusHost host;
  corpus::ImportFolder(host, kAllegroBoard, "*.*");
  corpus::TypeLayers(host, {{"l1_primary", "Top"},
                            {"l2_gnd", "Signal"},
                            {"l3_vcc", "Signal"},
                            {"l4_secondary", "Bottom"},
                            {"ncdrill", "Drill"}});
  CAnalyzeNetRun analyse;
  ASSERT_TRUE(analyse.Analyse(&host));
  const std::string sNetlist = kAllegroBoard + "/08_057494d-ipc356.ipc";
  CString sPath = sNetlist.c_str();
  CFunction_InputIPC356 reader;
  ASSERT_TRUE(reader.DoInput(&host, sPath));
  ILayerList* pList = host.m_pData->GetLayerList();
  const int nTopTest = LayerIndex(pList, "Top_Test");
  const int nBotTest = LayerIndex(pList, "Bot_Test");
  ASSERT_GE(nTopTest, 0);

  Prompts().Reset();
  CCompareRun compare;
  compare.Initialize(&host, nTopTest, nBotTest);
  compare.CompareNet(&host, TRUE, "");
  const std::vector<std::string>& lines = host.output.lines;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "OK");
  EXPECT_TRUE(Prompts().GetShown().empty()) << "no error: naming asks nothing";

  // Every test point of the netlist lands on a board pad whose net now has the netlist's name.
  const std::vector<ipctest::TestPoint> points = ipctest::ReadTestPoints(sNetlist);
  auto* pTop = dynamic_cast<IPhysicLayer*>(pList->GetLayer(pList->FindLayerByType(LAYER_TYPE_TOP)));
  ASSERT_NE(pTop, nullptr);
  CSearchPadByPos index(host.GetCreateGraphicObj(), 0);
  ASSERT_TRUE(index.Create(pTop, 10000, 10000));
  int nChecked = 0;
  for (const ipctest::TestPoint& point : points) {
    if (point.nSide > 1) continue;
    IPad* pPad = index.SearchPad(point.pt);
    ASSERT_NE(pPad, nullptr) << point.sNet;
    CString sBoardName;
    host.m_pData->GetNetName(&sBoardName, pPad->GetNet());
    const std::string sName = sBoardName.GetString();
    // An unconnected pin ("N/C") is a net of its own in the netlist, named "NC_<n>" by the reader.
    if (point.sNet == "N/C")
      EXPECT_EQ(sName.rfind("NC_", 0), 0u) << sName;
    else
      EXPECT_EQ(sName, point.sNet);
    ++nChecked;
  }
  EXPECT_GT(nChecked, 100);
}

}  // namespace
