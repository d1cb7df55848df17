// Default layer colours and the default layer order on real layer lists.
#include <DialogScript.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILayerListCallBack.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>
#include <strakel/LayerDefaultColorSetting.h>
#include <strakel/LayerDefaultOrder.h>
#include <testing/PromptScript.h>
#include <ui/BCGPColorButton.h>

#include "NetTestHost.h"
#include "res/StrakelResource.h"

#include <vector>

namespace {

using CColors = CFunction_LayerDefaultColorSetting;

// Counts change notifications. The count is never reset by the class, so a test that moves one
// listener from list to list has to compare against the running total.
class CDefaultsListener : public ILayerListCallBack {
public:
  void OnLayerListChange(ILayerList*) override { ++m_nCalls; }
  int m_nCalls = 0;
};

/// A list of graphic layers of the given types, each coloured 0x123456.
ILayerList* MakeList(const std::vector<int>& types) {
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  for (int nType : types) {
    ILayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    pLayer->SetLayerType(nType);
    pLayer->SetLineColor(0x123456);
    pLayer->SetPadColor(0x123456);
    pList->AddLayer(pLayer);
  }
  return pList;
}

// The colours are static state shared by the whole process, so a test that changes them calls this
// to keep its values out of the tests that follow. It goes through DefaultColor and SetColors and
// needs no settings object.
void ResetColors() {
  COLORREF colors[CColors::COLOR_COUNT];
  CColors::DefaultColor(colors);
  CColors::SetColors(colors);
}

// Runs first in this file, before any settings object exists in the process.
TEST(LayerDefaultColor, DefaultsApplyBeforeAnySettingsObjectExists) {
  COLORREF crLine = 0, crPad = 0;
  // ResetColors is deliberately not called first: the values must be there without any set-up.
  // COLORREF holds blue in the high byte, so 0x0000FF is pure red.
  ASSERT_TRUE(CColors::GetLayerDefaultColor(1, crLine, crPad));
  EXPECT_EQ(crLine, 0x0000FFu);
  EXPECT_EQ(crPad, 0x71B33Cu);
}

TEST(LayerDefaultColor, EightTypesHaveColoursTheOthersNone) {
  ResetColors();
  const struct {
    UINT nType;
    bool bHas;
    COLORREF crLine, crPad;
  } rows[] = {{0, false, 0, 0},
              {1, true, 0x0000FF, 0x71B33C},
              {2, true, 0x2068FF, 0xFFFF00},
              {3, false, 0, 0},
              {4, false, 0, 0},
              {5, true, 0x800080, 0x800080},
              {6, true, 0x800080, 0x800080},
              {7, true, 0xCCFFCC, 0xCCFFCC},
              {8, true, 0xCCFFCC, 0xCCFFCC},
              {9, false, 0, 0},
              {10, false, 0, 0},
              {11, true, 0xFF0000, 0xFF0000},
              {12, true, 0xCBC0FF, 0xCBC0FF},
              {13, false, 0, 0},
              {0xFFFFFFFF, false, 0, 0}};
  for (const auto& row : rows) {
    // The 7 is a marker that no row uses as a colour. For a type without a default the call must
    // return false and leave both outputs alone, so 7 has to come back: type 3 gives false, 7, 7.
    COLORREF crLine = 7, crPad = 7;
    EXPECT_EQ(CColors::GetLayerDefaultColor(row.nType, crLine, crPad), row.bHas) << row.nType;
    EXPECT_EQ(crLine, row.bHas ? row.crLine : 7) << row.nType;
    EXPECT_EQ(crPad, row.bHas ? row.crPad : 7) << row.nType;
  }
}

TEST(LayerDefaultColor, AutomaticMeansDefaultAndColoursSurviveTheRegistry) {
  COLORREF colors[CColors::COLOR_COUNT];
  CColors::DefaultColor(colors);
  colors[0] = CColors::AUTOMATIC;
  colors[1] = 0x010203;
  {
    // The colours are set while a settings object is alive, and the block then destroys it. The
    // reset that follows runs with no such object, so when `reloaded` brings 0x010203 back, the
    // value can only have come from storage and not from the static colours.
    CColors settings;
    CColors::SetColors(colors);
  }
  ResetColors();
  CColors reloaded;
  COLORREF crLine = 0, crPad = 0;
  // Type 1 takes its line colour from entry 0 and its pad colour from entry 1. Entry 0 is
  // automatic and resolves to red here, while GetColors below still returns the unresolved marker.
  CColors::GetLayerDefaultColor(1, crLine, crPad);
  EXPECT_EQ(crLine, 0x0000FFu) << "automatic gives the built-in colour";
  EXPECT_EQ(crPad, 0x010203u);
  COLORREF stored[CColors::COLOR_COUNT];
  CColors::GetColors(stored);
  EXPECT_EQ(stored[0], CColors::AUTOMATIC) << "automatic is kept as such";
  // Runs while `reloaded` is still alive, as the block above did with its own colours, so that
  // later tests meet the defaults.
  ResetColors();
}

TEST(LayerDefaultColor, EveryLayerOfATypeIsColouredAndListenersHearOnce) {
  ResetColors();
  // Two layers of type 1 change, yet one notification is expected: the list reports once per
  // DoDefaultColor call, not once per layer.
  ILayerList* pList = MakeList({3, 1, 1, 0});
  CDefaultsListener listener;
  pList->AddCallBack(&listener);
  CColors::DoDefaultColor(pList);
  EXPECT_EQ(listener.m_nCalls, 1);
  EXPECT_EQ(pList->GetLayer(0)->GetLineColor(), 0x123456u) << "a signal layer keeps its colours";
  EXPECT_EQ(pList->GetLayer(1)->GetLineColor(), 0x0000FFu);
  EXPECT_EQ(pList->GetLayer(2)->GetPadColor(), 0x71B33Cu);
  EXPECT_EQ(pList->GetLayer(3)->GetPadColor(), 0x123456u);
  // The listener lives on the stack and is used again for the next list, so it is detached before
  // this list is released.
  pList->RemoveCallBack(&listener);
  pList->Release();

  ILayerList* pPlain = MakeList({0, 3, 4});
  pPlain->AddCallBack(&listener);
  CColors::DoDefaultColor(pPlain);
  // The 1 is left over from the first list; a notification from this one would make it 2.
  EXPECT_EQ(listener.m_nCalls, 1) << "nothing changed, nobody told";
  pPlain->RemoveCallBack(&listener);
  pPlain->Release();
}

// Returns the new order as indices into the input: result[k] is the old position of the layer that
// goes to place k. Types {0, 2, 1} would give {2, 1, 0}. For empty input both pointers passed to
// the vector are equal, so the result is empty, and the call must still return 1.
std::vector<int> Order(const std::vector<int>& types) {
  CArray<int, int> in, out;
  for (int t : types) in.Add(t);
  EXPECT_EQ(CLayerDefaultOrder::OrderByType(in, out), 1);
  return std::vector<int>(out.GetData(), out.GetData() + out.GetSize());
}

TEST(LayerDefaultOrder, TypesRunFromTopSideToBottomSideKeepingRanks) {
  // Document, Bottom, Top, Signal, Power ground, Drill, Silkscreen top.
  EXPECT_EQ(Order({0, 2, 1, 3, 4, 11, 7}), (std::vector<int>{6, 2, 3, 4, 1, 5, 0}));
  // Every rank once, reversed, with an unknown type last.
  EXPECT_EQ(Order({99, 0, 12, 11, 10, 8, 6, 2, 3, 1, 5, 7, 9}),
            (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  // Signal and power-ground layers stay interleaved as they were.
  EXPECT_EQ(Order({4, 3, 4, 3}), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(Order({}).empty());
}

TEST(LayerDefaultOrder, RankOrderHoldsPastTwoHundredFiftySixLayers) {
  // The 300 equal layers must keep their relative order behind the single top layer, which was
  // added last at index 300. Place k therefore holds old index k - 1.
  std::vector<int> types(300, 3);
  types.push_back(1);
  const std::vector<int> order = Order(types);
  EXPECT_EQ(order[0], 300);
  for (int k = 1; k <= 300; k++) ASSERT_EQ(order[k], k - 1) << k;
}

TEST(LayerDefaultOrder, DefaultOrderReordersTheList) {
  ILayerList* pList = MakeList({0, 2, 1});
  // The pointer is taken before the sort, so the check below proves that the same layer object
  // moved from index 2 to index 0, not merely that a layer of that type is there.
  ILayer* pTop = pList->GetLayer(2);
  CLayerDefaultOrder order(pList);
  EXPECT_EQ(order.DefaultOrder(), 1);
  EXPECT_EQ(pList->GetLayer(0), pTop);
  EXPECT_EQ(pList->GetLayer(2)->GetLayerType(), 0);
  pList->Release();
  // Without a list there is nothing to order, and the result is 0 instead of 1.
  EXPECT_EQ(CLayerDefaultOrder(nullptr).DefaultOrder(), 0);
}

// The colour command: OK applies the buttons to every layer of a type, Cancel nothing.
TEST(LayerDefaultColorCommandTest, OkRecoloursEveryLayerOfTheTypeAndCancelNothing) {
  struct Case {
    const char* pszWhat;
    COLORREF crChosen;  // for the top line colour; kCancel cancels the dialog
    bool bReset;
    COLORREF crTopLine;
  };
  // RGB() leaves the top byte zero, so no colour built with it can equal this marker.
  constexpr COLORREF kCancel = 0xFEFEFEFE;
  const Case cases[] = {
      {"a chosen colour", RGB(1, 2, 3), false, RGB(1, 2, 3)},
      {"automatic is the default", CColors::AUTOMATIC, false, 0x0000FF},
      {"reset gives the defaults", RGB(1, 2, 3), true, 0x0000FF},
      {"cancel", kCancel, false, 0x123456},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    // A new host for each case gives fresh layers, so colours applied by one case cannot satisfy
    // the next.
    nettest::CNetTestHost host;
    ILayerList* pList = host.GetGraphicData()->GetLayerList();
    for (int nType : {1, 3, 1}) {
      ILayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
      pLayer->SetLayerType(nType);
      pLayer->SetLineColor(0x123456);
      pList->AddLayer(pLayer);
    }
    CColors command;
    // The dialog script has to be registered before OnCommand, which opens the dialog and runs it.
    if (c.crChosen == kCancel) {
      vx::test::Prompts().ExpectDialog(IDD_LAYER_DEFAULT_COLOR, IDCANCEL);
    } else {
      vx::test::Prompts().ExpectDialog(IDD_LAYER_DEFAULT_COLOR, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                                         dynamic_cast<CBCGPColorButton*>(d.Item(3017))->SetColor(c.crChosen);
                                         // Reset is pressed after the colour was chosen, so it has
                                         // to discard that choice: RGB(1, 2, 3) must end up as
                                         // 0x0000FF on the layers.
                                         if (c.bReset) d.Press(IDC_LAYER_COLOR_RESET);
                                         d.Press(IDOK);
                                       }));
    }
    command.OnCommand(&host);
    EXPECT_EQ(pList->GetLayer(0)->GetLineColor(), c.crTopLine);
    EXPECT_EQ(pList->GetLayer(2)->GetLineColor(), c.crTopLine);
    EXPECT_EQ(pList->GetLayer(1)->GetLineColor(), 0x123456u) << "a signal layer keeps its colours";
    COLORREF colors[CColors::COLOR_COUNT];
    CColors::GetColors(colors);
    // The layers get the resolved red, but the setting itself must stay automatic and not be
    // replaced by the colour it stood for.
    if (c.crChosen == CColors::AUTOMATIC) {
      EXPECT_EQ(colors[0], CColors::AUTOMATIC);
    }
    ResetColors();
  }
}

}  // namespace
