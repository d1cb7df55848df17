// A board read through the photoplot road and its nets analysed writes its IPC-D-356 netlist, and
// the netlist read back into the same job gives test pads on the board's own pads, each in the net
// of the same name. The job, written as a viewer document, opens in the viewer with both test
// layers; under Xvfb the viewer's window is screenshotted.
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/INetName.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/Function_InputIPC356.h>
#include <strakel/Function_OutputIPC356D.h>
#include <strakel/LayerDefaultColorSetting.h>
#include <strakel/LayerDefaultOrder.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CorpusImport.h"
#include "ViewerFixture.h"

namespace {

/// A pad's centre and the name of its net.
struct NAMED_PAD {
  POINT at;
  CString sNet;
};

CString NetlistNameOf(ILayer* pLayer) {
  CString sName;
  pLayer->GetName(&sName);
  return sName;
}

ILayer* LayerNamed(ILayerList* pList, const char* pszName) {
  for (int i = 0; i < pList->GetLayerCount(); ++i)
    if (NetlistNameOf(pList->GetLayer(i)) == pszName) return pList->GetLayer(i);
  return nullptr;
}

// Types the Allegro board's layers by file name, lets its drill span the board, and gives the
// layers their default colours and order.
void TypeAllegroBoard(ILayerList* pList) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    for (const auto& [pszName, nType] : corpus::kAllegroLayerTypes) {
      if (NetlistNameOf(pLayer).Find(pszName) < 0) continue;
      pLayer->SetLayerType(nType);
      if (auto* pDrill = dynamic_cast<IDrlLayer*>(pLayer); pDrill != nullptr && nType == LAYER_TYPE_DRILL) {
        pDrill->SetFromLayer(0);
        pDrill->SetToLayer(0);
      }
    }
  }
  CFunction_LayerDefaultColorSetting::DoDefaultColor(pList);
  CLayerDefaultOrder(pList).DefaultOrder();
}

std::vector<NAMED_PAD> PadsWithNets(IGraphicData* pData, int nType) {
  std::vector<NAMED_PAD> pads;
  ILayerList* pList = pData->GetLayerList();
  auto* pLayer = static_cast<IPhysicLayer*>(pList->GetLayer(pList->FindLayerByType(nType)));
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad->IsDeleted() || pPad->GetNet() < 0) continue;
      NAMED_PAD pad;
      pPad->GetCenter(&pad.at);
      pData->GetNetName(&pad.sNet, pPad->GetNet());
      pads.push_back(pad);
    }
  }
  return pads;
}

/// How many test pads of the layer lie within a file step of a board pad of their net's name.
int TestPadsOnTheirPads(ITestLayer* pTest, const std::vector<NAMED_PAD>& pads) {
  constexpr LONG kStep = 10;  // 0.0001 inch, the netlist's unit
  int nOn = 0;
  for (int i = 0; i < pTest->GetTestPadCount(); ++i) {
    ITestPad* pTestPad = pTest->GetTestPad(i);
    POINT at;
    pTestPad->GetCenter(&at);
    const CString sNet = pTest->GetLinkedObject()->GetName(pTestPad->GetNet());
    for (const NAMED_PAD& pad : pads) {
      if (std::labs(pad.at.x - at.x) > kStep || std::labs(pad.at.y - at.y) > kStep || pad.sNet != sNet) continue;
      ++nOn;
      break;
    }
  }
  return nOn;
}

class ImportedNetlistJobTest : public vwtest::ViewerFixture {
protected:
  /// The Allegro board read, analysed, written as a netlist and read back; the job written as a
  /// viewer document and opened. False when the corpus is missing.
  bool OpenRoundTrip(const char* pszFolder) {
    const std::string sBoard = VIEWER_CORPUS_DIR "/boards/allegro";
    if (!vwtest::fs::exists(sBoard)) return false;
    nettest::CNetTestHost host;
    corpus::ImportFolder(host, sBoard, "*.*");
    IGraphicData* pData = host.GetGraphicData();
    TypeAllegroBoard(pData->GetLayerList());
    vx::test::Prompts().ExpectDialog(IDD_SCAN_NET, IDOK);
    vx::test::Prompts().ExpectMessage(IDOK);
    CFunction_AnalyzeNet().OnThreadCommand(&host);

    const vwtest::fs::path dir = vwtest::TempFolder(pszFolder);
    CString sNetlist = (dir / "board.ipc").c_str();
    EXPECT_TRUE(CFunction_OutputIPC356D().DoOutput(sNetlist, &host));
    EXPECT_TRUE(CFunction_InputIPC356().DoInput(&host, sNetlist));
    ILayerList* pList = pData->GetLayerList();
    auto* pTopTest = dynamic_cast<ITestLayer*>(LayerNamed(pList, "Top_Test"));
    auto* pBottomTest = dynamic_cast<ITestLayer*>(LayerNamed(pList, "Bot_Test"));
    EXPECT_NE(pTopTest, nullptr);
    EXPECT_NE(pBottomTest, nullptr);
    if (pTopTest == nullptr || pBottomTest == nullptr) return false;
    m_nTopTest = pTopTest->GetTestPadCount();
    m_nBottomTest = pBottomTest->GetTestPadCount();
    m_nTopOn = TestPadsOnTheirPads(pTopTest, PadsWithNets(pData, LAYER_TYPE_TOP));
    m_nBottomOn = TestPadsOnTheirPads(pBottomTest, PadsWithNets(pData, LAYER_TYPE_BOTTOM));

    // The copper sides, the drill and the two test layers go into the document.
    CByteArray checks;
    for (int i = 0; i < pList->GetLayerCount(); ++i) {
      const int nType = pList->GetLayer(i)->GetLayerType();
      const bool bTest = pList->GetLayer(i)->GetLayerKind() == LAYER_KIND_TEST;
      checks.Add(bTest || nType == LAYER_TYPE_TOP || nType == LAYER_TYPE_BOTTOM || nType == LAYER_TYPE_DRILL);
    }
    const vwtest::fs::path doc = dir / "netlist.vvw";
    EXPECT_TRUE(CFunction_OutputView().WriteViewFile(checks, doc.c_str(), &host));
    return Start({"/nologo", doc.string()});
  }

  int m_nTopTest = 0;
  int m_nBottomTest = 0;
  int m_nTopOn = 0;
  int m_nBottomOn = 0;
};

TEST_F(ImportedNetlistJobTest, NetlistReadBackLandsOnTheBoardsPads) {
  if (!OpenRoundTrip("netlist-doc")) GTEST_SKIP() << "no corpus at " VIEWER_CORPUS_DIR;
  EXPECT_GT(m_nTopTest, 100);
  EXPECT_GT(m_nBottomTest, 100);
  EXPECT_EQ(m_nTopOn, m_nTopTest);
  EXPECT_EQ(m_nBottomOn, m_nBottomTest);
  auto* pShownTop = dynamic_cast<ITestLayer*>(LayerNamed(Layers(), "Top_Test"));
  auto* pShownBottom = dynamic_cast<ITestLayer*>(LayerNamed(Layers(), "Bot_Test"));
  ASSERT_NE(pShownTop, nullptr);
  ASSERT_NE(pShownBottom, nullptr);
  EXPECT_EQ(pShownTop->GetTestPadCount(), m_nTopTest);
  EXPECT_EQ(pShownBottom->GetTestPadCount(), m_nBottomTest);
}

class ImportedNetlistScreenshotChild : public ImportedNetlistJobTest {};

VX_CHILD_TEST_F(ImportedNetlistScreenshotChild, TestLayersOverTheBoard, vx::test::kScreenshotOutVar) {
  if (!OpenRoundTrip("netlist-shot")) GTEST_SKIP() << "no corpus at " VIEWER_CORPUS_DIR;
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  Layers()->SetCurrentLayer(Layers()->IndexOf(LayerNamed(Layers(), "Top_Test")));
  View()->Invalidate(nullptr, FALSE);
  Settle();
  vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  Stop();
}

TEST(ImportedNetlistScreenshot, TestLayersOverTheBoardUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ImportedNetlistScreenshotChild.TestLayersOverTheBoard", "vexa-viewer-netlist");
}

}  // namespace
