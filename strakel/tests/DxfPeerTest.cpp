// ezdxf reads back what the writer makes of a real board: the graphic and drill layers of a
// corpus import with a mill, a panel and a test layer beside them, in inch and mm; each file
// passes ezdxf's audit, ezdxf counts as many entities per layer as the file holds, and ezdxf
// draws it.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/IText.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CorpusImport.h"
#include "DxfTestSupport.h"

using namespace dxftest;

namespace {

// Builds a mixed board and compares two readings of the DXF written from it. The test imports this
// corpus folder, lets the two helpers append their layers to the same list, collects the layers to
// write and runs COutputDXF once per unit. EntityCounts and ReadWithEzdxf then count the same file
// independently. The helpers must run before the layers are collected, and the counts expected at
// the end follow from the objects they create, so both change together.
const std::string kDxfBoard = std::string(STRAKEL_CORPUS_DIR) + "/boards/orcad";

void AddMillLayer(ICreateGraphicObj* pFactory, ILayerList* pList) {
  IMillLayer* pMill = pFactory->CreateMillLayer();
  pMill->SetName("ROUT.MILL");
  MILL_TOOL tool;
  // Coordinates run at 100000 to the inch, so 3937 is 0.03937 inch, about 1 mm.
  tool.nSize = 3937;
  pMill->SetTool(1, tool);
  IMillPoly* pPoly = pMill->AddMillPoly();
  const POINT outline[] = {{0, 0}, {400000, 0}, {400000, 300000}, {0, 300000}};
  pPoly->SetOutline(outline, 4, 1, 0);
  // The triangle lies wholly inside the 4 by 3 inch outline, as a void has to.
  const POINT hole[] = {{100000, 100000}, {200000, 100000}, {150000, 200000}};
  pPoly->AddVoid(hole, 3);
  const POINT path[] = {{0, 0}, {400000, 0}};
  pPoly->SetPath(path, 2);
  IText* pText = pFactory->CreateText();
  const POINT at = {10000, 350000};
  // The writer gives each non-empty line its own TEXT record, so this remark adds two to the five
  // entities expected on ROUT_MILL.
  pText->Set("MILL 1\r\nDEPTH THROUGH", &at, 20000, 2000, 0, 0, 0, 0, 0);
  pMill->AddRemark(pText);
  IColorLine* pLine = pFactory->CreateColorLine();
  pLine->Set(POINT{0, 320000}, POINT{400000, 320000}, 0, RGB(255, 0, 0));
  pMill->AddRemark(pLine);
  pList->AddLayer(pMill);
}

void AddPanelAndTestLayers(ICreateGraphicObj* pFactory, ILayerList* pList) {
  IPanelLayer* pPanels = pFactory->CreatePanelLayer();
  pPanels->SetName("Panel");
  IPanel* pPanel = pFactory->CreatePanel();
  ISurface* pOutline = pFactory->CreateSurface();
  const POINT box[] = {{-50000, -50000}, {450000, -50000}, {450000, 400000}, {-50000, 400000}};
  pOutline->SetOutline(box, 4, 0);
  const POINT origin = {0, 0};
  pPanel->Create("board 1", &origin, 0, pOutline);
  pPanels->AddPanel(pPanel);
  // The second panel gets no Create call and so no outline; it takes an empty panel through the
  // writer along with the filled one.
  pPanels->AddPanel(pFactory->CreatePanel());
  pList->AddLayer(pPanels);
  ITestLayer* pTest = pFactory->CreateTestLayer();
  pTest->SetName("ETCH/TOP TEST");
  const int nRound = pTest->GetDCodeManager()->AddCircle(3500, -1, 0);
  const int nSquare = pTest->GetDCodeManager()->AddRect(4000, 4000, 0.0f, -1, 0);
  for (int i = 0; i < 5; ++i) {
    ITestPad* pPad = pTest->CreateTestPad();
    pPad->SetCenter(POINT{50000 * i, 20000});
    // Pads 0, 2 and 4 are round, 1 and 3 square, through the numbers the table returned; together
    // they are the five entities expected on this layer.
    pPad->SetDCode(i % 2 == 0 ? nRound : nSquare);
  }
  pList->AddLayer(pTest);
}

TEST(DxfPeerTest, CorpusBoardReadsBackThroughEzdxf) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  if (!fs::exists(kDxfBoard)) GTEST_SKIP() << "corpus board missing: " << kDxfBoard;
  nettest::CNetTestHost host;
  corpus::ImportFolder(host, kDxfBoard, "*.*");
  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  ASSERT_GT(pList->GetLayerCount(), 2);
  AddMillLayer(host.GetCreateGraphicObj(), pList);
  AddPanelAndTestLayers(host.GetCreateGraphicObj(), pList);
  CPtrArray layers;
  bool bDrill = false;
  // The copper, silk-screen and drill layers of the top side keep the peer's reading short
  // while holding every feature kind: flashes, strokes, arcs, surfaces, texts, holes.
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    CString sName;
    pLayer->GetName(&sName);
    // The name filter applies to graphic layers alone; layers of other kinds pass whatever they
    // are called.
    if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC && sName != "TOP.art" && sName != "silk_screen_top.art") continue;
    layers.Add(pLayer);
    bDrill = bDrill || pLayer->GetLayerKind() == LAYER_KIND_DRILL;
  }
  // Two named graphic layers, one drill layer and the three added by the helpers; a corpus folder
  // with another drill layer would stop here.
  ASSERT_EQ(layers.GetSize(), 2 + 1 + 3);
  EXPECT_TRUE(bDrill);
  const fs::path dir = FreshFolder("peer");
  for (const UINT nUnit : {0u, 1u}) {
    const fs::path path = dir / (nUnit == 0 ? "board-inch.dxf" : "board-mm.dxf");
    CString sPath = path.string().c_str();
    COutputDXF writer(&host, 100, nUnit);
    ASSERT_EQ(writer.Output(sPath, layers), 1);
    const PeerView peer = ReadWithEzdxf(path);
    EXPECT_TRUE(peer.bAuditClean) << peer.sAudit;
    const auto ours = EntityCounts(ReadRaw(path));
    // Equal maps mean equal layer names as well as equal numbers. EntityCounts knows just
    // POLYLINE, INSERT and TEXT while ezdxf counts whatever is in the model space, so a record of
    // a fourth kind would show up as a difference.
    EXPECT_EQ(peer.counts, ours) << path;
    // This is the map's count, which says that the layer has an entry, not that it holds one
    // entity.
    EXPECT_EQ(ours.count("Panel"), 1u);
    // The slash in "ETCH/TOP TEST" and the dot in "ROUT.MILL" come out as underscores, hence these
    // keys.
    EXPECT_EQ(ours.at("ETCH_TOP TEST"), 5);
    EXPECT_EQ(ours.at("ROUT_MILL"), 2 + 2 + 1);
  }
  const fs::path render = dir / "board-mm.png";
  const std::string sDraw = RunCommand(std::string(kPython) + " -m ezdxf draw -o '" + render.string() + "' '" +
                                       (dir / "board-mm.dxf").string() + "' 2>&1");
  // RunCommand drops the exit status, so the image itself is the sign of success and the command's
  // output serves as the failure text.
  ASSERT_TRUE(fs::exists(render)) << sDraw;
  EXPECT_GT(fs::file_size(render), 5000u);
  if (const char* pszKeep = std::getenv("VX_SCREENSHOT_KEEP"))
    fs::copy_file(render, pszKeep, fs::copy_options::overwrite_existing);
}

}  // namespace
