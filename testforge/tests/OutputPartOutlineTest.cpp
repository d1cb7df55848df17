// The component outline and assistant-hole drawings of a small four-layer board: the layers of
// each side with what they hold (heights 5.0, 4.95 and 4.8 mm, a blind 1-2 drill, a mirrored
// step unit, test points, masked vias), the probe-type filter of the assistant-hole check, the
// stored settings, the two dialogs, and ezdxf's reading of every written file.
#include <DialogScript.h>
#include <base/Registry.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IUnit.h>
#include <corekit/IReg.h>
#include <testforge/OutputPartOutline.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DxfTestSupport.h"
#include "PinMapBoard.h"
#include "ReportBoard.h"
#include "ViewHost.h"
#include "res/ReportResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
namespace fs = std::filesystem;

namespace {

// Builds a small board, lets the outline module or the assistant-hole check collect the layers of
// one side, and compares layer names and features with what the board's parts, drills and probes
// should give. Most tests go through FreshOutline for a module with default settings and Collect
// for a SIDE that owns the layers until it goes out of scope. Output is run before Collect where
// the marks on the pads matter, and OutputSide where real files are read back. The two keys keep
// the stored settings of both modules apart.
constexpr char kOutlineKey[] = "Software\\Vexa-ICT\\Testforge\\OutputPartOutline";
constexpr char kAssistKey[] = "Software\\Vexa-ICT\\Testforge\\OutputAssistHoleCheck";

// The key is deleted before the module is made, so that its constructor finds no stored settings
// and starts from its defaults. A key that is not there is fine, as the result of the deletion is
// not looked at.
template <class T>
CQvRef<T> FreshOutline(const char* pszKey) {
  RegDeleteKey(HKEY_CURRENT_USER, pszKey);
  return CQvRef<T>(new T());
}

// Four copper layers and a top silkscreen; on top three parts of 5.0, 4.95 and 4.8 mm, a
// one-pin drilled test point and a masked via; below a connector with a drilled pin and an
// SMD pin; a drill layer through all and a blind one from 1 to 2; probes of every kind on top.
struct COutlineBoard : rptest::CReportBoard {
  COutlineBoard() {
    ILayerList* pList = m_root->GetLayerList();
    bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_SIGNAL, 0xFF, 0xFF);
    bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_POWERGROUND, 0xFF, 0xFF);
    bktest::CDrawBoard::AddLine(bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_SILKSCREEN_TOP, 0xFF, 0xFF), {0, 0},
                                {1000, 0});
    // From 0 to 0 stands for the whole board and is expected as HOLE_1_4; other numbers count the
    // copper layers from 1, so the next drill is HOLE_1_2.
    Drill(0, 0, {50000, 50000});
    Drill(1, 2, {60000, 50000});
    const int nBox = Decal("BOX", {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}});
    // Heights are in hundredths of a mil: 19685 is 5.000 mm, 18898 is 4.800 mm, 19488 is 4.950 mm
    // and the connector's 30000 is 7.620 mm. The two heights that share a layer are not added one
    // after the other, so the grouping cannot lean on neighbours.
    Part("A", nBox, 19685, {10000, 10000}, 0, false, {{{10000, 10000}}});
    Part("C", nBox, 18898, {30000, 10000}, 0, false, {{{30000, 10000}}});
    Part("B", nBox, 19488, {20000, 10000}, 0, false, {{{20000, 10000}}});
    Part("TP1", nBox, 0, {40000, 10000}, 0, false, {{{40000, 10000}, 3000}})->SetPartClass(18);
    // The first pin has a hole of 4000, the second has none and counts as SMD.
    Part("J1", nBox, 30000, {70000, 10000}, 0, true, {{{70000, 10000}, 4000}, {{72000, 10000}}});
    const POINT via = {80000, 80000};
    IPad* pVia = bktest::CDrawBoard::AddPad(m_pTop, via);
    pVia->SetHole(&via, 2000, 2000);
    pVia->SetMask(TRUE);
    ProbeType(PROBE_KIND_SMD, 0, "N", 2000);
    ProbeType(PROBE_KIND_GUIDE, 0, "G", 4000);
    ProbeType(PROBE_KIND_ASSIST, 0, "S", 3000);
    ProbeType(PROBE_KIND_ASSIST, 1, "T", 3000);
    Probe(false, PROBE_KIND_SMD, 0, {15000, 15000});
    // The assistant type test fetches this probe and the next two as GetProbe2(0), (1) and (2), so
    // their order must stay. The guide and the first assistant probe both have type index 0, which
    // shows whether the two kinds are kept apart.
    Probe(false, PROBE_KIND_GUIDE, 0, {1000, 1000});
    Probe(false, PROBE_KIND_ASSIST, 0, {2000, 1000});
    Probe(false, PROBE_KIND_ASSIST, 1, {3000, 1000});
  }
  void Drill(int nFrom, int nTo, POINT c) {
    auto* pDrill = static_cast<IDrlLayer*>(m_root->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
    pDrill->SetLayerType(LAYER_TYPE_DRILL);
    pDrill->SetFromLayer(nFrom);
    pDrill->SetToLayer(nTo);
    DRL_TOOL tool;
    tool.nSize = 1000;
    pDrill->SetTool(0, tool);
    IDrlHole* pHole = pDrill->AddDrlHole();
    pHole->SetCenter(c);
    pHole->SetTool(0);
  }
  // Adds a step unit around the board, turned over by its single operation, so that parts from the
  // bottom appear in the drawing of the top. Each call puts another unit at the same place.
  void MirroredUnit() {
    CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
    const POINT square[] = {{0, 0}, {100000, 0}, {100000, 100000}, {0, 100000}};
    outline->SetOutline(square, 4, 0);
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(outline.Get(), 1);
    const int nMirror = 1;
    pUnit->Apply({200000, 0}, &nMirror, 1, {50000, 50000});
    m_root->GetLayerList()->AddUnit(pUnit);
  }
};

struct SIDE {
  std::vector<std::string> names;
  CPtrArray layers;
  // The layers are released here, so a layer taken from the list must not be used after its SIDE
  // is gone.
  ~SIDE() { pmtest::ReleaseLayers(layers); }
  // An absent layer gives the entry "missing" instead of an empty list; otherwise a check that a
  // layer is empty would also pass when the layer was never made.
  std::vector<std::string> In(const char* pszName) const {
    IPhysicLayer* pLayer = pmtest::Named(layers, pszName);
    return pLayer != nullptr ? pmtest::Features(pLayer) : std::vector<std::string>{"missing"};
  }
};

void Collect(CFunction_OutputPartOutline& module, IFunctionModuleInfo* pInfo, BOOL bTop, SIDE& side) {
  module.CollectSideLayers(pInfo, bTop, side.layers);
  side.names = pmtest::Names(side.layers);
}

using Names = std::vector<std::string>;

}  // namespace

TEST(OutputPartOutlineTest, EachSideHoldsItsLayersInOrder) {
  COutlineBoard board;
  auto module = FreshOutline<CFunction_OutputPartOutline>(kOutlineKey);
  SIDE top;
  Collect(*module.Get(), &board, TRUE, top);
  EXPECT_EQ(top.names, (Names{"5.000mm", "4.800mm", "Pin", "TestProbe", "AssistProbe", "outline", "HOLE_1_4",
                              "HOLE_1_2", "NC_METALMASK", "Silkscreen"}));
  // With the default tolerance of 394, 19685 - 19488 = 197 joins the 5.000mm layer, while 19685 -
  // 18898 = 787 needs a layer of its own.
  EXPECT_EQ(pmtest::Count(top.In("5.000mm"), "? 3"), 2) << "5.0 and 4.95 within 0.1 mm";
  EXPECT_EQ(pmtest::Count(top.In("4.800mm"), "? 3"), 1);
  // The connector sits on the bottom, yet its hole shows on top as a full circle of radius 2000,
  // half the hole size of 4000.
  EXPECT_EQ(top.In("Pin"), (Names{"A 70000,10000 2000 0 360"})) << "the drilled pin below, not the SMD one";
  EXPECT_EQ(pmtest::Count(top.In("NC_METALMASK"), "? 0"), 3) << "the SMD pins, the test point left out";
  EXPECT_EQ(pmtest::Count(top.In("outline"), "? 3"), 1);
  SIDE bottom;
  Collect(*module.Get(), &board, FALSE, bottom);
  EXPECT_EQ(bottom.names, (Names{"7.620mm", "Pin", "TestProbe", "AssistProbe", "outline", "HOLE_1_4", "NC_METALMASK"}))
      << "the blind drill reaches the top only; no bottom silkscreen";
  EXPECT_TRUE(bottom.In("Pin").empty()) << "the one-pin test point's hole adds no circle";
}

TEST(OutputPartOutlineTest, OptionsAddTestPointsViasAndAssistantPins) {
  COutlineBoard board;
  auto module = FreshOutline<CFunction_OutputPartOutline>(kOutlineKey);
  SIDE plain;
  Collect(*module.Get(), &board, TRUE, plain);
  module->m_bOutputTP = TRUE;
  module->m_bOutputAssistProbe = TRUE;
  module->m_bOutputVia = TRUE;
  module->m_bOutputPad = TRUE;
  CString sNone;
  // Called with empty file names for its effect on the pads: it marks those that belong to
  // components. Without the marks the VIA layer collected next could not tell the masked via from
  // component pins.
  module->Output(&board, sNone, sNone);
  SIDE all;
  Collect(*module.Get(), &board, TRUE, all);
  // The test point has height 0 and therefore gets the layer 0.000mm, which is absent while its
  // option is off.
  EXPECT_EQ(all.names, (Names{"5.000mm", "4.800mm", "0.000mm", "Pin", "TestProbe", "AssistProbe", "outline", "VIA",
                              "PAD", "HOLE_1_4", "HOLE_1_2", "NC_METALMASK", "Silkscreen"}));
  EXPECT_GT(all.In("AssistProbe").size(), plain.In("AssistProbe").size());
  EXPECT_EQ(all.In("VIA").size(), 1u) << "the masked via only: component pins are marked";
  EXPECT_TRUE(all.In("PAD").empty());
}

TEST(OutputPartOutlineTest, WithoutViaOptionsThePadMarksAreLeftAlone) {
  COutlineBoard board;
  auto module = FreshOutline<CFunction_OutputPartOutline>(kOutlineKey);
  IPad* pPad = bktest::CDrawBoard::AddPad(board.m_pTop, {5000, 5000});
  // 77 is a value to recognise later. It must survive a run without via output, and become 0 once
  // vias are wanted, as this loose pad belongs to no component.
  pPad->SetItemData(77);
  CString sNone;
  module->Output(&board, sNone, sNone);
  EXPECT_EQ(pPad->GetItemData(), 77);
  module->m_bOutputVia = TRUE;
  module->Output(&board, sNone, sNone);
  EXPECT_EQ(pPad->GetItemData(), 0);
}

TEST(OutputPartOutlineTest, AMirroredUnitAddsTheOtherSidesOutlines) {
  COutlineBoard board;
  board.MirroredUnit();
  auto module = FreshOutline<CFunction_OutputPartOutline>(kOutlineKey);
  SIDE top;
  Collect(*module.Get(), &board, TRUE, top);
  // The unit's layers follow those of the board. 7.620mm comes last because no top part has that
  // height, while outlines and pins join the layers already there.
  EXPECT_EQ(top.names, (Names{"5.000mm", "4.800mm", "Pin", "TestProbe", "AssistProbe", "outline", "HOLE_1_4",
                              "HOLE_1_2", "NC_METALMASK", "Silkscreen", "7.620mm"}));
  EXPECT_EQ(pmtest::Count(top.In("outline"), "? 3"), 2) << "the board and its unit copy";
  EXPECT_EQ(pmtest::Count(top.In("NC_METALMASK"), "? 0"), 4) << "the connector's SMD pin joins from the unit";
}

TEST(OutputPartOutlineTest, AssistantHoleCheckDrawsOnlyTheTickedTypes) {
  COutlineBoard board;
  auto module = FreshOutline<CFunction_OutputAssistHoleCheck>(kAssistKey);
  SIDE none;
  Collect(*module.Get(), &board, TRUE, none);
  EXPECT_TRUE(none.In("AssistProbe").empty()) << "no type ticked";
  module->m_bOutputTP = TRUE;
  // The flags are indexed by probe type. One flag covers type 0, the "S" probe; type 1, the "T"
  // probe, lies past the end and must count as not ticked.
  module->m_assistTypes.SetSize(1);
  module->m_assistTypes[0] = 1;
  module->m_guideTypes.SetSize(2);
  SIDE some;
  Collect(*module.Get(), &board, TRUE, some);
  EXPECT_EQ(some.names,
            (Names{"NC-COMPAREA", "TestProbe", "AssistProbe", "outline", "HOLE_1_4", "HOLE_1_2", "NC_METALMASK"}));
  IProbe* pGuide = board.m_pTop->GetProbeList()->GetProbe2(0);
  IProbe* pS = board.m_pTop->GetProbeList()->GetProbe2(1);
  IProbe* pT = board.m_pTop->GetProbeList()->GetProbe2(2);
  EXPECT_FALSE(module->IsAssistProbeOutput(pGuide)) << "its column is ticked only among the assistant types";
  EXPECT_TRUE(module->IsAssistProbeOutput(pS));
  EXPECT_FALSE(module->IsAssistProbeOutput(pT)) << "beyond the flags";
  // A probe without a type has index -1, which must be turned down before it is used to index the
  // flags.
  pS->SetTypeIndex(-1);
  EXPECT_FALSE(module->IsAssistProbeOutput(pS));
  SIDE bottom;
  Collect(*module.Get(), &board, FALSE, bottom);
  EXPECT_EQ(pmtest::Count(bottom.In("NC-COMPAREA"), "A"), 0) << "the test point's single drilled pin";
  EXPECT_EQ(pmtest::Count(some.In("NC-COMPAREA"), "A"), 1) << "the connector's drilled pin";
  // The check does not split by height: the outlines of A, B, C and TP1 all lie in the one
  // NC-COMPAREA layer.
  EXPECT_EQ(pmtest::Count(some.In("NC-COMPAREA"), "? 3"), 4) << "test points outlined too";
}

TEST(OutputPartOutlineTest, EveryStepUnitAddsAnotherComponentAreaLayer) {
  COutlineBoard board;
  board.MirroredUnit();
  board.MirroredUnit();
  auto module = FreshOutline<CFunction_OutputAssistHoleCheck>(kAssistKey);
  SIDE top;
  Collect(*module.Get(), &board, TRUE, top);
  // One layer for the board and one for each of the two units, all under the same name.
  EXPECT_EQ(std::count(top.names.begin(), top.names.end(), "NC-COMPAREA"), 3);
}

TEST(OutputPartOutlineTest, WrittenFilesPassEzdxfWithTheirLayers) {
  if (!dxftest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = tftest::FreshFolder("outline-ezdxf");
  COutlineBoard board;
  board.MirroredUnit();
  auto outline = FreshOutline<CFunction_OutputPartOutline>(kOutlineKey);
  auto assist = FreshOutline<CFunction_OutputAssistHoleCheck>(kAssistKey);
  // Both assistant types are ticked, so that the files hold probe drawings as well.
  assist->m_assistTypes.SetSize(2);
  assist->m_assistTypes[0] = assist->m_assistTypes[1] = 1;
  struct Case {
    CFunction_OutputPartOutline* pModule;
    const char* pszFile;
    BOOL bTop;
  };
  for (const Case& c : {Case{outline.Get(), "outline-top.dxf", TRUE}, Case{outline.Get(), "outline-bottom.dxf", FALSE},
                        Case{assist.Get(), "assist-top.dxf", TRUE}, Case{assist.Get(), "assist-bottom.dxf", FALSE}}) {
    const fs::path path = dir / c.pszFile;
    // Stops the test when a file fails, since the reading below would have nothing to work on.
    ASSERT_TRUE(c.pModule->OutputSide(&board, path.c_str(), c.bTop)) << c.pszFile;
    const dxftest::PeerView view = dxftest::ReadWithEzdxf(path);
    EXPECT_TRUE(view.bAuditClean) << c.pszFile << "\n" << view.sAudit;
    // The entities are counted per layer twice, by the test's own raw reader and by ezdxf, so an
    // entity that ezdxf drops or moves to another layer shows as a difference.
    const auto ours = dxftest::EntityCounts(dxftest::ReadRaw(path));
    EXPECT_EQ(view.counts, ours) << c.pszFile;
    EXPECT_GT(view.counts.count("outline"), 0u) << c.pszFile;
  }
  const auto assistTop = dxftest::ReadWithEzdxf(dir / "assist-top.dxf");
  EXPECT_GT(assistTop.counts.at("NC-COMPAREA"), 0) << "repeated layers of one name merge into one in ezdxf";
}

// The check turns the test points on, which is stored; the line width it left at its default is
// not written.
TEST(OutputPartOutlineTest, TheCheckStoresTestPointsOnAndNoSettingItLeft) {
  {
    // The block lets go of the module before the key is read, so that whatever it stores at the
    // end of its life is already there.
    auto module = FreshOutline<CFunction_OutputAssistHoleCheck>(kAssistKey);
    COutlineBoard board;
    CString sNone;
    module->Output(&board, sNone, sNone);
  }
  // The same key as kAssistKey, named without the leading "Software" part.
  HKEY hKey = IReg::GetRegLoadKey("Vexa-ICT\\Testforge\\OutputAssistHoleCheck");
  ASSERT_NE(hKey, nullptr);
  // Starts at 0, so the 1 expected below can only have come from the stored value.
  int nTP = 0;
  LONG nWidth = 0;
  EXPECT_TRUE(IReg::RegLoadInt(hKey, "m_bOutputTP", nTP));
  EXPECT_FALSE(IReg::RegLoadLong(hKey, "m_nDefaultLineWidth", nWidth));
  RegCloseKey(hKey);
  EXPECT_EQ(nTP, 1);
  auto fresh = FreshOutline<CFunction_OutputPartOutline>(kOutlineKey);
  // 394 and 39 hundredths of a mil are about 0.1 mm and 0.01 mm.
  EXPECT_EQ(fresh->m_nTol, 394);
  EXPECT_EQ(fresh->m_nDefaultLineWidth, 39);
}

TEST(OutputPartOutlineTest, AHundredThousandStepUnitsGiveOneCopyEach) {
  rptest::CReportBoard board;
  const int nBox = board.Decal("BOX", {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}});
  board.Part("A", nBox, 19685, {0, 0}, 0, false, {{{0, 0}}});
  CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
  const POINT square[] = {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};
  outline->SetOutline(square, 4, 0);
  constexpr int kUnits = 100000;
  for (int i = 0; i < kUnits; ++i) {
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(outline.Get(), i + 1);
    // Units stand in rows of 1000 at a pitch of 5000, wider than their outline of 2000: unit 999
    // is at (4995000, 0) and unit 1000 starts the next row at (0, 5000). No operation is given, so
    // none is mirrored and all copies stay on top.
    pUnit->Apply({(i % 1000) * 5000, (i / 1000) * 5000}, nullptr, 0, {0, 0});
    board.m_root->GetLayerList()->AddUnit(pUnit);
  }
  auto module = FreshOutline<CFunction_OutputPartOutline>(kOutlineKey);
  SIDE top;
  Collect(*module.Get(), &board, TRUE, top);
  // The extra one is the board's own part. Unit 0 lies exactly on it and still counts, so copies
  // at the same place are not merged.
  EXPECT_EQ(pmtest::Count(top.In("5.000mm"), "? 3"), kUnits + 1);
  EXPECT_EQ(pmtest::Count(top.In("NC_METALMASK"), "? 0"), kUnits + 1);
}
