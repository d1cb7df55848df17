// Graphic layers to drill layers and back, checked feature by feature.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <gtest/gtest.h>
#include <strakel/ConvertLayerObjType.h>
#include <testing/PromptScript.h>
#include <ui/CmdTarget.h>

#include "DrillColourView.h"
#include "NetTestHost.h"

#include "input/DrlInput.h"
#include "input/ImageInput.h"

namespace {

// Sizes and positions are in units of a hundredth of a mil, so 40 * ONE_MIL is 4000.
constexpr LONG ONE_MIL = 100;

/// A graphic layer built through the image sink.
class ToDrillTest : public ::testing::Test {
protected:
  CImageInput m_image{GetICreateGraphicObj(), nullptr, nullptr};
  CFunction_ConvertLayerObjType m_convert{true};
  IDrlLayer* m_pDrill = nullptr;

  // The fixture owns the reference that DoConvertToDrl hands back and drops it here. It is null
  // when a test never converts or the layer is refused. Call Convert() once per test: a second
  // call would overwrite the pointer and only the last layer would be released.
  ~ToDrillTest() override {
    if (m_pDrill) m_pDrill->Release();
  }
  IDrlLayer* Convert() {
    m_pDrill = m_convert.DoConvertToDrl(GetICreateGraphicObj(), m_image.GetPhysicLayer());
    return m_pDrill;
  }
  // Gives null when the feature at that index is of another kind, so a null check doubles as a
  // check of the kind. It uses m_pDrill unchecked, so Convert() must have succeeded first.
  template <typename T>
  T* Feature(int i) {
    return dynamic_cast<T*>(m_pDrill->GetFeature(i));
  }
};

// The pads use apertures 11, 10, 11 while 10 is defined first. Tool 1 must therefore be the 20 mil
// one and tool 2 the 40 mil one: numbers follow the pads, not the definitions, and the third pad
// reuses tool 1.
TEST_F(ToDrillTest, RoundPadsGiveHolesWithToolsInFirstMetOrder) {
  m_image.ApertureDefine_Circle(40 * ONE_MIL, 10);
  m_image.ApertureDefine_Circle(20 * ONE_MIL, 11);
  POINT a = {0, 0}, b = {1000, 0}, c = {2000, 0};
  m_image.AddPad(&a, 11, 1);
  m_image.AddPad(&b, 10, 1);
  m_image.AddPad(&c, 11, 1);
  m_image.GetPhysicLayer()->GetLogicLayer(0)->GetPad(2)->SetNet(7);
  m_image.GetPhysicLayer()->SetName("holes");
  ASSERT_NE(Convert(), nullptr);
  ASSERT_EQ(m_pDrill->GetFeatureCount(), 3);
  EXPECT_EQ(m_pDrill->GetToolSize(1), 20 * ONE_MIL);
  EXPECT_EQ(m_pDrill->GetToolSize(2), 40 * ONE_MIL);
  EXPECT_EQ(Feature<IDrlHole>(0)->GetTool(), 1);
  EXPECT_EQ(Feature<IDrlHole>(1)->GetTool(), 2);
  EXPECT_EQ(Feature<IDrlHole>(2)->GetNet(), 7);
  CString sName;
  EXPECT_STREQ(*m_pDrill->GetName(&sName), "holes");
}

// A slot is cut by a tool as wide as the shorter side, so its ends lie half the difference of the
// sides from the centre. For 60 by 20 mil that is (60 - 20) / 2 = 20 mil, or 2000 units: the wide
// slot runs from x 8000 to x 12000 on y 5000.
TEST_F(ToDrillTest, OvalPadsGiveSlotsAlongTheLongerSide) {
  m_image.ApertureDefine_Oblong(60 * ONE_MIL, 20 * ONE_MIL, 10);
  m_image.ApertureDefine_Oblong(20 * ONE_MIL, 60 * ONE_MIL, 11);
  m_image.ApertureDefine_Oblong(30 * ONE_MIL, 30 * ONE_MIL, 12);
  POINT c = {10000, 5000};
  m_image.AddPad(&c, 10, 1);
  m_image.AddPad(&c, 11, 1);
  m_image.AddPad(&c, 12, 1);
  ASSERT_NE(Convert(), nullptr);
  POINT from = {}, to = {};
  IDrlSlot* pWide = Feature<IDrlSlot>(0);
  ASSERT_NE(pWide, nullptr);
  EXPECT_EQ(pWide->GetBegin(&from)->x, 10000 - 20 * ONE_MIL);
  EXPECT_EQ(pWide->GetEnd(&to)->x, 10000 + 20 * ONE_MIL);
  EXPECT_EQ(to.y, 5000);
  EXPECT_EQ(m_pDrill->GetToolSize(pWide->GetTool()), 20 * ONE_MIL);
  IDrlSlot* pTall = Feature<IDrlSlot>(1);
  ASSERT_NE(pTall, nullptr);
  // The tall slot starts at its upper end, y 7000, and finishes at y 3000, whereas the wide one
  // starts at its smaller x.
  EXPECT_EQ(pTall->GetBegin(&from)->y, 5000 + 20 * ONE_MIL);
  EXPECT_EQ(pTall->GetEnd(&to)->y, 5000 - 20 * ONE_MIL);
  EXPECT_NE(Feature<IDrlHole>(2), nullptr) << "an oval of equal sides is a hole";
}

// Features come out as strokes, then arcs, then outlines: the hole and slot at 0 and 1, the arc at
// 2, and the three sides of the triangle at 3 to 5, six in all.
TEST_F(ToDrillTest, StrokesArcsAndOutlinesAreDrilledAndRouted) {
  m_image.ApertureDefine_Circle(10 * ONE_MIL, 10);
  // The size differs from the 100 that the outline's tool gets, so the last check can tell the
  // stroke's tool from the outline's although this aperture's number is 999.
  m_image.ApertureDefine_Circle(999, 999);
  POINT a = {0, 0}, b = {5000, 0}, c = {0, 0};
  POINT tri[] = {{0, 0}, {1000, 0}, {0, 1000}};
  m_image.AddLine(&a, &a, 10, 1);
  m_image.AddLine(&a, &b, 999, 1);
  m_image.AddArc(&c, 3000, 0.0f, 90.0f, 10, 1);
  m_image.AddSurface(tri, 3, 0, 1);
  // A surface carries one net but becomes several slots. The check on feature 5 shows that the net
  // reaches the closing side as well.
  m_image.GetPhysicLayer()->GetLogicLayer(0)->GetSurface(0)->SetNet(4);
  ASSERT_NE(Convert(), nullptr);
  ASSERT_EQ(m_pDrill->GetFeatureCount(), 6);
  EXPECT_NE(Feature<IDrlHole>(0), nullptr) << "a zero-length stroke is a hole";
  EXPECT_NE(Feature<IDrlSlot>(1), nullptr);
  IDrlArc* pArc = Feature<IDrlArc>(2);
  ASSERT_NE(pArc, nullptr);
  EXPECT_EQ(pArc->GetRadius(), 3000);
  EXPECT_FLOAT_EQ(pArc->GetSweepAngle(), 90.0f);
  // The arc shares aperture 10 with the zero-length stroke, which was met first, so both are on
  // tool 1.
  EXPECT_EQ(pArc->GetTool(), 1);
  POINT end = {};
  EXPECT_EQ(Feature<IDrlSlot>(5)->GetEnd(&end)->x, 0) << "the outline closes on its first point";
  EXPECT_EQ(Feature<IDrlSlot>(5)->GetNet(), 4);
  const int nOutlineTool = Feature<IDrlSlot>(3)->GetTool();
  EXPECT_EQ(m_pDrill->GetToolSize(nOutlineTool), 100);
  EXPECT_NE(nOutlineTool, Feature<IDrlSlot>(1)->GetTool()) << "a file's D999 keeps its own tool";
}

TEST_F(ToDrillTest, LayersADrillLayerCannotHoldAreRefused) {
  // Each row builds one layer with a single reason for refusal. The lambdas capture nothing, which
  // is what lets them convert to the plain function pointer.
  const struct {
    const char* pszCase;
    void (*build)(CImageInput&);
  } rows[] = {
      {"text",
       [](CImageInput& image) {
         POINT a = {0, 0};
         image.AddText("A", &a, 1000, 0, 0, 0, 0, 0, 1);
       }},
      {"square pad",
       [](CImageInput& image) {
         POINT a = {0, 0};
         image.ApertureDefine_Rect(1000, 1000, 10);
         image.AddPad(&a, 10, 1);
       }},
      {"empty clear layer", [](CImageInput& image) { image.GetPhysicLayer()->AddLogicLayer()->SetPolarity(0); }},
      {"clear pad",
       [](CImageInput& image) {
         POINT a = {0, 0};
         // The pad is round and would become a hole if it were dark, so only its polarity of 0 can
         // cause the refusal.
         image.ApertureDefine_Circle(1000, 10);
         image.AddPad(&a, 10, 0);
       }},
  };
  for (const auto& row : rows) {
    // A fresh sink for every row keeps an earlier row's features from causing a later row's
    // refusal.
    CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
    row.build(image);
    EXPECT_EQ(m_convert.DoConvertToDrl(GetICreateGraphicObj(), image.GetPhysicLayer()), nullptr) << row.pszCase;
  }
}

// Apertures 40 and 41 are never defined. Unlike the refused layers above, this is no failure: the
// result is a valid layer with no features, and the pad and the line are reported through the
// skipped count.
TEST_F(ToDrillTest, FeaturesWithoutApertureAreSkippedAndCounted) {
  POINT a = {0, 0}, b = {100, 0};
  m_image.AddPad(&a, 40, 1);
  m_image.AddLine(&a, &b, 41, 1);
  ASSERT_NE(Convert(), nullptr);
  EXPECT_EQ(m_pDrill->GetFeatureCount(), 0);
  EXPECT_EQ(m_convert.GetSkippedCount(), 2);
}

TEST(ToGraphic, ToolsBecomeRoundAperturesAndFeaturesKeepTheirNets) {
  CDrlInput drill(nullptr, GetICreateGraphicObj(), nullptr);
  drill.DefineTool(3, 1200, -1, -1, -1, -1, 0);
  // Tool 4 is defined with size 0 and tool 9, used further down, is not defined at all. Both count
  // as having no size, which makes the two skipped features.
  drill.DefineTool(4, 0, -1, -1, -1, -1, 0);
  POINT a = {1000, 1000}, b = {4000, 1000}, c = {0, 0}, d = {0, 2000};
  drill.AddDrl(&a, 3);
  drill.AddCircle(&a, 2500, 0, 3);
  drill.AddLine(&a, &b, 0, 3);
  // Start and end are the same point, 2000 from the centre, and this is read as a full turn: the
  // test expects radius 2000 and a sweep of 360 degrees, not an empty arc.
  drill.AddArc(&c, &d, &d, 0, 3);
  drill.AddDrl(&b, 4);
  drill.AddDrl(&b, 9);
  IDrlLayer* pSource = drill.GetDrlLayer();
  // Features keep the order in which they were added, so index 2 is the line, after the hole and
  // the circle. Its net is looked for on the only graphic line.
  pSource->GetFeature(2)->SetNet(12);
  pSource->SetLineColor(0x00AABB);

  CFunction_ConvertLayerObjType convert(false);
  EXPECT_TRUE(convert.CanConvertKind(LAYER_KIND_DRILL));
  EXPECT_FALSE(convert.CanConvertKind(LAYER_KIND_GRAPHIC));
  IPhysicLayer* pLayer = convert.DoConvertToGraphic(GetICreateGraphicObj(), pSource);
  ASSERT_NE(pLayer, nullptr);
  EXPECT_EQ(convert.GetSkippedCount(), 2) << "tools without a size";
  EXPECT_EQ(pLayer->GetLineColor(), 0x00AABBu);
  ILogicLayer* pLogic = pLayer->GetLogicLayer(0);
  EXPECT_EQ(pLogic->GetPolarity(), 1);
  // The hole and the circle both become pads. The two holes without a tool size leave none.
  ASSERT_EQ(pLogic->GetPadCount(), 2);
  EXPECT_EQ(pLogic->GetPad(0)->GetDCode(), 12);
  // The circle gets an aperture of its own, since its diameter of 2 * 2500 = 5000 has nothing to
  // do with the 1200 of tool 3 that it was added with.
  EXPECT_EQ(pLogic->GetPad(1)->GetDCode(), 112);
  LONG w = 0;
  pLayer->GetDCodeManager()->GetDCodeInfo(112, &w, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(w, 5000) << "a circle's aperture is its diameter";
  pLayer->GetDCodeManager()->GetDCodeInfo(12, &w, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(w, 1200);
  ASSERT_EQ(pLogic->GetLineCount(), 1);
  EXPECT_EQ(pLogic->GetLine(0)->GetNet(), 12);
  ASSERT_EQ(pLogic->GetArcCount(), 1);
  EXPECT_EQ(pLogic->GetArc(0)->GetRadius(), 2000);
  EXPECT_FLOAT_EQ(pLogic->GetArc(0)->GetSweepAngle(), 360.0f);
  pLayer->Release();
}

// The two commands on the current layer of a board.
class ConvertCommandTest : public ::testing::Test {
protected:
  // An empty graphic layer goes in first, so the layer under test sits at index 1. That is the
  // index the tests make current, and the one where the converted layer must turn up.
  ConvertCommandTest() {
    List()->AddLayer(GetICreateGraphicObj()->CreatePhysicLayer());
    m_image.ApertureDefine_Circle(40 * ONE_MIL, 10);
    POINT a = {0, 0};
    m_image.AddPad(&a, 10, 1);
    m_image.GetPhysicLayer()->SetName("holes");
    // The layer is shared by m_image and the list, so a second reference is taken before it is
    // added. The tests go on using it through m_image afterwards.
    m_image.GetPhysicLayer()->AddRef();
    List()->AddLayer(m_image.GetPhysicLayer());
  }
  ILayerList* List() { return m_host.GetGraphicData()->GetLayerList(); }
  // Returns 1 or 0 for what the command passed to Enable, and -1 if it never called it, so a
  // command that leaves its state alone is not mistaken for a disabled one.
  int Enabled(CFunction_ConvertLayerObjType& command) {
    struct CEnable : CCmdUI {
      void Enable(BOOL bOn) override { nEnabled = bOn ? 1 : 0; }
      int nEnabled = -1;
    } cmdUI;
    command.OnUpdateCommand(&m_host, &cmdUI);
    return cmdUI.nEnabled;
  }

  nettest::CNetTestHost m_host;
  CImageInput m_image{GetICreateGraphicObj(), nullptr, nullptr};
  CFunction_ConvertLayerObjType m_toDrill{true};
  CFunction_ConvertLayerObjType m_toGraphic{false};
};

TEST_F(ConvertCommandTest, EnabledForTheCurrentLayersKindOnly) {
  EXPECT_EQ(Enabled(m_toDrill), 0) << "no current layer";
  List()->SetCurrentLayer(1);
  EXPECT_EQ(Enabled(m_toDrill), 1);
  EXPECT_EQ(Enabled(m_toGraphic), 0);
}

TEST_F(ConvertCommandTest, ConfirmedConversionReplacesTheLayerInPlace) {
  List()->SetCurrentLayer(1);
  vx::test::Prompts().ExpectMessage(IDCANCEL);
  m_toDrill.OnCommand(&m_host);
  EXPECT_EQ(List()->GetLayer(1), m_image.GetPhysicLayer()) << "cancelled: nothing changes";
  EXPECT_STREQ(vx::test::Prompts().GetShown().back().sText,
               "Convert graphic-layer holes to drill-layer, it can not be undo, continue?");

  // Two answers are queued because a confirmed run shows two messages: the question and then the
  // result, "Done". The cancelled run above needs only one.
  vx::test::Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
  m_toDrill.OnCommand(&m_host);
  ASSERT_EQ(List()->GetLayerCount(), 2);
  EXPECT_EQ(List()->GetLayer(1)->GetLayerKind(), 1);
  EXPECT_TRUE(m_host.view.m_bModified.load());
  EXPECT_STREQ(vx::test::Prompts().GetShown().back().sText, "Done");

  // Back again, with a hole whose tool has no size: it is left out and counted.
  auto* pDrill = static_cast<IDrlLayer*>(List()->GetLayer(1));
  POINT b = {100, 100};
  // The converted layer got its tools from a single pad, so number 5 has no size. The hole made
  // from that pad still converts, which is why just one feature is reported.
  pDrill->AddDrlHole()->Set(b, 5);
  List()->SetCurrentLayer(1);
  vx::test::Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
  m_toGraphic.OnCommand(&m_host);
  EXPECT_EQ(List()->GetLayer(1)->GetLayerKind(), 0);
  EXPECT_EQ(m_host.output.Count("1 features without aperture or tool size were left out."), 1);
}

TEST_F(ConvertCommandTest, NewDrillLayerTakesTheViewsDrillColours) {
  // The view pairs the colour with a size of 40 mil, the same as the pad's aperture, so tool 1,
  // made from that pad, is the one to carry it.
  nettest::CDrillColourView view({{RGB(1, 2, 3), 40 * ONE_MIL}});
  m_host.m_pGraphicWnd = &view;
  List()->SetCurrentLayer(1);
  vx::test::Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
  m_toDrill.OnCommand(&m_host);
  ASSERT_EQ(List()->GetLayer(1)->GetLayerKind(), 1);
  DRL_TOOL tool;
  ASSERT_TRUE(static_cast<IDrlLayer*>(List()->GetLayer(1))->GetTool(1, &tool));
  EXPECT_EQ(tool.crColor, RGB(1, 2, 3));
}

TEST_F(ConvertCommandTest, UnconvertibleLayerSaysSoAndStays) {
  POINT a = {0, 0};
  // The list holds this same layer object, so text added through m_image makes the current layer
  // one that the conversion refuses. The second queued answer is for the failure message.
  m_image.AddText("T", &a, 5000, 500, 0, 0, 0, 0, 1);
  List()->SetCurrentLayer(1);
  vx::test::Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
  m_toDrill.OnCommand(&m_host);
  EXPECT_EQ(List()->GetLayer(1), m_image.GetPhysicLayer());
  EXPECT_STREQ(vx::test::Prompts().GetShown().back().sText, "Fail to convert!");
}

}  // namespace
