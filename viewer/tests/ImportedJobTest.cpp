// A board imported from its photoplot and drill files through the data-input command, typed,
// written as a viewer document through OutputView without its drawings and opened in the viewer:
// every ticked layer arrives, in order, with its type, colour and features. The document stays in
// samples/ of the program folder, for a look at the job in the viewer beside gerbv's picture of
// the same files.
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlLayer.h>
#include <strakel/LayerDefaultColorSetting.h>
#include <strakel/LayerDefaultOrder.h>

#include <utility>
#include <vector>

#include "CorpusImport.h"
#include "ViewerFixture.h"

namespace {

class ImportedJobTest : public vwtest::ViewerFixture {};

CString NameOf(ILayer* pLayer) {
  CString sName;
  pLayer->GetName(&sName);
  return sName;
}

// Types the layers by their file names and gives them the default colours and order.
void TypeByName(ILayerList* pList) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    for (const auto& [pszName, nType] : corpus::kAllegroLayerTypes) {
      if (NameOf(pLayer).Find(pszName) >= 0) pLayer->SetLayerType(nType);
    }
  }
  CFunction_LayerDefaultColorSetting::DoDefaultColor(pList);
  CLayerDefaultOrder(pList).DefaultOrder();
}

TEST_F(ImportedJobTest, AnImportedBoardOpensInTheViewerLayerForLayer) {
  const std::string sFolder = VIEWER_CORPUS_DIR "/boards/allegro";
  if (!vwtest::fs::exists(sFolder)) GTEST_SKIP() << "no corpus at " VIEWER_CORPUS_DIR;
  nettest::CNetTestHost host;
  corpus::ImportFolder(host, sFolder, "*.*");
  ILayerList* pImported = host.GetGraphicData()->GetLayerList();
  TypeByName(pImported);
  const int nLayers = pImported->GetLayerCount();
  ASSERT_EQ(nLayers, 14);

  const vwtest::fs::path path = vwtest::SampleFolder() / "allegro-import.vvw";
  CFunction_OutputView view;
  // The assembly and fabrication drawings (documents) are left out: they dwarf the board.
  CByteArray checks;
  for (int i = 0; i < nLayers; ++i) checks.Add(pImported->GetLayer(i)->GetLayerType() != LAYER_TYPE_DOCUMENT);
  ASSERT_TRUE(view.WriteViewFile(checks, path.c_str(), &host));

  std::vector<ILayer*> ticked;
  for (int i = 0; i < nLayers; ++i) {
    if (checks[i]) ticked.push_back(pImported->GetLayer(i));
  }
  ASSERT_TRUE(Start({"/nologo", path.string()}));
  ASSERT_EQ(Layers()->GetLayerCount(), static_cast<int>(ticked.size()));
  for (int i = 0; i < Layers()->GetLayerCount(); ++i) {
    ILayer* pShown = Layers()->GetLayer(i);
    ILayer* pLayer = ticked[static_cast<size_t>(i)];
    EXPECT_STREQ(NameOf(pShown), NameOf(pLayer)) << i;
    EXPECT_EQ(pShown->GetLayerType(), pLayer->GetLayerType()) << i;
    EXPECT_EQ(pShown->GetLayerKind(), pLayer->GetLayerKind()) << i;
    EXPECT_EQ(pShown->GetPadColor(), pLayer->GetPadColor()) << i;
    EXPECT_TRUE(pShown->HasFeatures()) << i;
  }
  // The holes of the file's header quantities, repeat codes included.
  auto* pDrill = static_cast<IDrlLayer*>(Layers()->GetLayer(Layers()->FindLayerByType(LAYER_TYPE_DRILL)));
  EXPECT_EQ(pDrill->GetFeatureCount(), 287);
}

}  // namespace
