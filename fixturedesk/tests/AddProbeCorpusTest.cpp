// Guide pins added by the add-probe tool, as the factory makes it, at the holes of a drill layer
// of the Allegro board of the corpus brought in through its photoplot and drill files: the test
// copies the holes of the board's largest drill tool into a layer of their own and adds a pin at
// each, every pin its own undo step.
#include <IFunctionModule.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>

#include <filesystem>
#include <string>

#include "CorpusImport.h"

namespace {

// The copper sides typed by their file names; the drill layer found.
IDrlLayer* TypeSides(ILayerList* pList) {
  corpus::TypeAllegroSides(pList);
  IDrlLayer* pDrills = nullptr;
  for (int i = 0; i < pList->GetLayerCount() && pDrills == nullptr; ++i)
    pDrills = dynamic_cast<IDrlLayer*>(pList->GetLayer(i));
  return pDrills;
}

// A new drill layer holding a hole at every feature of the largest tool of the source.
IDrlLayer* LargestToolHoles(ILayerList* pList, IDrlLayer* pSource) {
  int nLargest = 0;
  for (int i = 0; i < pSource->GetFeatureCount(); ++i)
    nLargest = std::max(nLargest, pSource->GetToolSize(pSource->GetFeature(i)->GetTool()));
  auto* pHoles = dynamic_cast<IDrlLayer*>(pList->CreateLayer(LAYER_KIND_DRILL));
  DRL_TOOL tool;
  tool.nSize = nLargest;
  const int nTool = pHoles->AddTool(tool);
  for (int i = 0; i < pSource->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pSource->GetFeature(i);
    if (pSource->GetToolSize(pFeature->GetTool()) != nLargest) continue;
    POINT pt;
    pHoles->AddDrlHole()->Set(*pFeature->GetCenter(&pt), nTool);
  }
  return pHoles;
}

}  // namespace

TEST(AddProbeCorpusTest, GuidePinsAtTheLargestHolesOfTheAllegroBoard) {
  const std::string sFolder = FIXTUREDESK_CORPUS_DIR "/boards/allegro";
  if (!std::filesystem::exists(sFolder)) GTEST_SKIP() << "no corpus at " FIXTUREDESK_CORPUS_DIR;
  nettest::CNetTestHost host;
  corpus::ImportFolder(host, sFolder, "*.*");
  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  IDrlLayer* pSource = TypeSides(pList);
  ASSERT_NE(nullptr, pSource);
  IDrlLayer* pHoles = LargestToolHoles(pList, pSource);
  const int nHoles = pHoles->GetFeatureCount();
  ASSERT_GT(nHoles, 0);

  auto* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
  PROBE_TYPE_ENTRY guide;
  guide.sName = "Guide";
  guide.nSize = pHoles->GetToolSize(pHoles->GetFeature(0)->GetTool());
  pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_GUIDE, 0, &guide);
  pList->SetCurrentLayer(pList->FindLayerByType(LAYER_TYPE_TOP));

  CQvRef<IFunctionModule> module(CreateIctFunctionModule("E_AddOtherProbe", 33001));
  auto* pTool = dynamic_cast<CFunctionE_AddOtherProbe*>(module.Get());
  ASSERT_NE(nullptr, pTool);
  pTool->OnCommand(&host);
  pTool->AddByDrills(&host, pHoles);

  auto* pTop = dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(pList->FindLayerByType(LAYER_TYPE_TOP)));
  EXPECT_EQ(nHoles, pTop->GetProbeList()->GetProbe2Count());
  EXPECT_EQ(static_cast<size_t>(nHoles), host.undo.records.size());
  ASSERT_FALSE(host.output.lines.empty());
  EXPECT_EQ("Added: " + std::to_string(nHoles) + ", Unadd: 0", host.output.lines.back());
}
