// The drill sink driven by reader calls, checked on the drill layer it builds.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <gtest/gtest.h>

#include <string>

#include "input/DrlInput.h"

namespace {

// The sink puts each feature on its layer and also appends the same pointer to the caller's array,
// so both must agree in order and identity. The four calls use tools 1 to 4 in turn, which is why
// the loop can expect i + 1.
TEST(DrlInput, FeaturesKeepToolsFlagsAndOrder) {
  CPtrArray features;
  CDrlInput drill(nullptr, GetICreateGraphicObj(), &features);
  POINT a = {1000, 2000}, b = {5000, 2000}, c = {0, 0}, d = {0, 3000};
  EXPECT_EQ(drill.AddDrl(&a, 1), 1);
  EXPECT_EQ(drill.AddLine(&a, &b, 1, 2), 1);
  EXPECT_EQ(drill.AddArc(&c, &a, &d, 1, 3), 1);
  EXPECT_EQ(drill.AddCircle(&c, 750, 0, 4), 1);

  IDrlLayer* pLayer = drill.GetDrlLayer();
  ASSERT_EQ(pLayer->GetFeatureCount(), 4);
  ASSERT_EQ(features.GetSize(), 4);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(features[i], pLayer->GetFeature(i));
    EXPECT_EQ(pLayer->GetFeature(i)->GetTool(), i + 1);
  }
  POINT pt = {};
  EXPECT_EQ(dynamic_cast<IDrlHole*>(pLayer->GetFeature(0))->GetCenter(&pt)->y, 2000);
  auto* pSlot = dynamic_cast<IDrlSlot*>(pLayer->GetFeature(1));
  ASSERT_NE(pSlot, nullptr);
  EXPECT_EQ(pSlot->GetFlag(), 1) << "a routed path";
  EXPECT_EQ(pSlot->GetEnd(&pt)->x, 5000);
  auto* pArc = dynamic_cast<IDrlArc*>(pLayer->GetFeature(2));
  ASSERT_NE(pArc, nullptr);
  // The radius is the distance from the centre to the start point (1000, 2000), the root of
  // 5000000, cut to 2236. The end point lies 3000 from the centre and does not count.
  EXPECT_EQ(pArc->GetRadius(), 2236);
  auto* pCircle = dynamic_cast<IDrlCircle*>(pLayer->GetFeature(3));
  ASSERT_NE(pCircle, nullptr);
  EXPECT_EQ(pCircle->GetRadius(), 750) << "the radius is stored, not halved";
  EXPECT_EQ(pCircle->GetFlag(), 0);
}

TEST(DrlInput, ToolsAreStoredWithTheirParametersWithinTheTableRange) {
  CDrlInput drill(nullptr, GetICreateGraphicObj(), nullptr);
  EXPECT_TRUE(drill.DefineTool(3, 1200, 1.5, 2.5, -1.0, 7.0, 40));
  // Tool numbers run from 1 to 10000 with both ends included; 0, 10001 and negative numbers are
  // refused with FALSE.
  EXPECT_TRUE(drill.DefineTool(10000, 500, -1.0, -1.0, -1.0, -1.0, 0));
  EXPECT_FALSE(drill.DefineTool(0, 500, -1.0, -1.0, -1.0, -1.0, 0));
  EXPECT_FALSE(drill.DefineTool(10001, 500, -1.0, -1.0, -1.0, -1.0, 0));
  EXPECT_FALSE(drill.DefineTool(-4, 500, -1.0, -1.0, -1.0, -1.0, 0));

  DRL_TOOL tool;
  ASSERT_TRUE(drill.GetDrlLayer()->GetTool(3, &tool));
  EXPECT_EQ(tool.nSize, 1200);
  // The four double parameters arrive as floats in the order they were passed, and -1.0 is stored
  // like any other value.
  EXPECT_FLOAT_EQ(tool.fValue[0], 1.5f);
  EXPECT_FLOAT_EQ(tool.fValue[1], 2.5f);
  EXPECT_FLOAT_EQ(tool.fValue[2], -1.0f);
  EXPECT_FLOAT_EQ(tool.fValue[3], 7.0f);
  EXPECT_EQ(tool.nValue, 40);
  EXPECT_NE(tool.crColor, static_cast<COLORREF>(-1)) << "the layer's palette gave it a colour";
}

TEST(DrlInput, MessagesAreNeverCapped) {
  CDrlInput drill(nullptr, GetICreateGraphicObj(), nullptr);
  // The sink needs neither an array for features nor any drawing call before it takes messages.
  for (int i = 0; i < 150; i++) drill.InputErrorLog(std::to_string(i).c_str());
  ASSERT_EQ(drill.GetErrorLogs().GetSize(), 150);
  EXPECT_STREQ(drill.GetErrorLogs()[149], "149");
  // One millimetre is 39.37 mil, which makes 3937 units at 100 to the mil.
  EXPECT_EQ(drill.FormatValue(1.0, 1), 3937);
}

}  // namespace
