// Common layer behaviour, logic layers, the graphic layer and the layer list (without archives).
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILayerListCallBack.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>

#include <base/Language.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/layers/RecordWorkers.h"
#include "SameRect.h"

using bktest::SameRect;

namespace {

// Runs a graphic layer and its logic layers through their public interfaces and compares results
// with worked-out values: property rows, extents, position codes, purging, table cleaning and
// copies. Every test on this fixture starts from its own new layer, which holds no logic layer
// yet, so a test adds one before it adds features. Features come from the logic layers or from the
// factory, and the layer is released after the test. The thread locale and the worker thread count
// outlive a single test, so tests that change them set them again at the end. The last two tests
// need no fixture and work on a layer list.
class LayerTest : public ::testing::Test {
protected:
  void SetUp() override { m_pLayer = GetICreateGraphicObj()->CreatePhysicLayer(); }
  void TearDown() override { m_pLayer->Release(); }

  // A line from (x1, y1) to (x2, y2) in logic layer i.
  ILine* AddLine(int i, LONG x1, LONG y1, LONG x2, LONG y2) {
    // Logic layer i must already exist. The -1 given to Set still leaves the line some thickness:
    // one from 10 to 20 measures 9 to 21 in the extent test.
    ILine* pLine = m_pLayer->GetLogicLayer(i)->AddLine();
    pLine->Set(POINT{x1, y1}, POINT{x2, y2}, -1);
    return pLine;
  }

  IPhysicLayer* m_pLayer = nullptr;
};

TEST_F(LayerTest, NewLayerDefaults) {
  EXPECT_EQ(m_pLayer->GetLayerType(), 0);
  EXPECT_FALSE(m_pLayer->IsVisible());
  EXPECT_TRUE(m_pLayer->IsLinesVisible());
  EXPECT_TRUE(m_pLayer->IsPadsVisible());
  // The value returned is not the former lock state: on a new layer this call gives 0x30.
  EXPECT_EQ(m_pLayer->SetLocked(FALSE), 0x30u);
  // Colours are COLORREF values with red in the low byte, so pads start red and lines green.
  EXPECT_EQ(m_pLayer->GetPadColor(), 0x0000FFu);
  EXPECT_EQ(m_pLayer->GetLineColor(), 0x00FF00u);
  EXPECT_EQ(m_pLayer->GetMarkCount(), 0);
  EXPECT_EQ(m_pLayer->IsChecked(), 0);
  EXPECT_FALSE(m_pLayer->HasFeatures());
}

TEST_F(LayerTest, TypesAndTheirNames) {
  // The refused values lie just outside the accepted ones: -1 and 11 fail while 10 is taken.
  EXPECT_FALSE(m_pLayer->SetLayerType(11));
  EXPECT_FALSE(m_pLayer->SetLayerType(-1));
  EXPECT_TRUE(m_pLayer->SetLayerType(10));
  CString sName;
  m_pLayer->GetLayerTypeName(13, &sName);
  EXPECT_STREQ(sName, "");
  m_pLayer->GetLayerTypeName(0, &sName);
  EXPECT_STREQ(sName, "Document");
  // Starting at 99 shows that the 1 read below was written by the successful lookup. "top" misses
  // because case counts.
  UINT nType = 99;
  EXPECT_FALSE(m_pLayer->FindLayerTypeName("top", &nType));
  EXPECT_TRUE(m_pLayer->FindLayerTypeName("Top", &nType));
  EXPECT_EQ(nType, 1u);
}

TEST_F(LayerTest, CaptionsFollowTheThreadLanguage) {
  const struct {
    LCID lcid;
    const char* pszType;
    const char* pszGroup;
  } cases[] = {{2052, "元件面", "一般"}, {1028, "元件面", "一般"}, {1033, "Top", "Normal"}};
  for (const auto& c : cases) {
    // The captions are chosen at the time of the call from the locale of the calling thread, so
    // the same layer answers differently after each switch. Both Chinese locales expect the same
    // texts.
    SetThreadLocale(c.lcid);
    CString sName;
    m_pLayer->GetLayerTypeName(1, &sName);
    EXPECT_STREQ(sName, c.pszType) << c.lcid;
    PROP_GROUP group;
    m_pLayer->GetPropGroupInfo(0, &group);
    EXPECT_STREQ(group.sCaption, c.pszGroup) << c.lcid;
  }
  // The locale belongs to the thread, not to the test. Without this step the English caption
  // below, and the English names that later tests compare, would meet the locale of the last case.
  SetThreadLocale(1033);
  PROP_ROW silk;
  m_pLayer->GetPropRow(0, 3, &silk);
  EXPECT_STREQ(silk.asOptions[8], "Silkscreen[Bottom]");
}

TEST_F(LayerTest, CommonRowsShowAndApply) {
  m_pLayer->SetLinesVisible(FALSE);
  m_pLayer->SetPadsVisible(FALSE);
  PROP_ROW visible;
  // With lines and pads both hidden, this row still reads "Pad".
  m_pLayer->GetPropRow(1, 1, &visible);
  EXPECT_STREQ(visible.sValue, "Pad");
  ASSERT_EQ(visible.asOptions.GetSize(), 3);

  PROP_ROW edit;
  edit.nKind = PROP_KIND_TEXT;
  edit.sValue = "Line";
  EXPECT_TRUE(m_pLayer->SetPropValue(1, 1, edit));
  EXPECT_TRUE(m_pLayer->IsLinesVisible());
  EXPECT_FALSE(m_pLayer->IsPadsVisible());
  edit.sValue = "blue";
  // TRUE therefore does not prove that a value changed; the colour has to be read back.
  EXPECT_TRUE(m_pLayer->SetPropValue(0, 1, edit));  // a text for a colour row is ignored
  EXPECT_EQ(m_pLayer->GetLineColor(), 0x00FF00u);
  edit.sValue = "Drill";
  EXPECT_FALSE(m_pLayer->SetPropValue(0, 3, edit));  // a graphic layer refuses the type
  edit.sValue = "Bottom";
  EXPECT_TRUE(m_pLayer->SetPropValue(0, 3, edit));
  EXPECT_EQ(m_pLayer->GetLayerType(), 2);

  // An option joins the sign of the polarity to a number counted from one: the first logic layer,
  // with polarity 0, becomes "[-]1" and the second, left at its default, "[+]2".
  m_pLayer->AddLogicLayer()->SetPolarity(0);
  m_pLayer->AddLogicLayer();
  PROP_ROW include;
  m_pLayer->GetPropRow(2, 1, &include);
  ASSERT_EQ(include.asOptions.GetSize(), 2);
  EXPECT_STREQ(include.asOptions[1], "[+]2");
  EXPECT_STREQ(include.sValue, "[-]1");
}

TEST_F(LayerTest, BoundingRectangleUnitesByTheUnionRule) {
  RECT rc;
  m_pLayer->AddLogicLayer();
  // The only line is deleted, so nothing counts and the call must report FALSE.
  AddLine(0, 0, 0, 10, 0)->SetDeleted(TRUE);
  EXPECT_TRUE(m_pLayer->GetRect(&rc, TRUE, nullptr, TRUE, TRUE) == FALSE);
  AddLine(0, 10, 10, 20, 20);
  ASSERT_TRUE(m_pLayer->GetRect(&rc, TRUE, nullptr, TRUE, TRUE));
  EXPECT_TRUE(SameRect(rc, RECT{9, 9, 21, 21}));
  EXPECT_FALSE(m_pLayer->GetRect(&rc, TRUE, nullptr, FALSE, TRUE));  // no flashes there
  // A logic layer with polarity 0 adds nothing to the extent, even though its line is live. The
  // rectangle is then left at its starting extreme, 0x7FFFFFFF on the left, so a caller must look
  // at the result before using it.
  m_pLayer->GetLogicLayer(0)->SetPolarity(0);
  EXPECT_FALSE(m_pLayer->GetRect(&rc, TRUE, nullptr, TRUE, TRUE));
  EXPECT_EQ(rc.left, 0x7FFFFFFF);
}

// A long list is measured in stretches side by side: the union and whether anything counted are
// those of the list measured in turn, with deleted features, a net filter and the extremes in the
// first, a middle and the last stretch.
BOOL EvenNets(int nNet) { return nNet % 2 == 0; }

TEST_F(LayerTest, LongListsMeasuredSideBySideGiveTheExtentMeasuredInTurn) {
  ILogicLayer* pLogic = m_pLayer->AddLogicLayer();
  // A fixed seed gives the same lines in every run, so a failure can be repeated.
  std::mt19937 random(11);
  const int nCount = 150000;
  for (int i = 0; i < nCount; ++i) {
    const LONG x = static_cast<LONG>(random() % 100000), y = static_cast<LONG>(random() % 100000);
    ILine* pLine = pLogic->AddLine();
    pLine->Set(POINT{x, y}, POINT{x + 5 + static_cast<LONG>(random() % 50), y + static_cast<LONG>(random() % 30)}, -1);
    pLine->SetNet(static_cast<int>(random() % 10));
    pLine->SetDeleted(random() % 5 == 0);
  }
  // Appended after the loop, this line lies in the last stretch. Its net 1 is odd, so -901 may
  // appear as the left edge only when no filter is given.
  AddLine(0, -900, 5, -800, 6)->SetNet(1);
  pLogic->GetLine(70000)->Set(POINT{3, 200000}, POINT{4, 200010}, -1);
  pLogic->GetLine(70000)->SetDeleted(FALSE);
  pLogic->GetLine(70000)->SetNet(2);
  pLogic->GetLine(10)->Set(POINT{50, -700}, POINT{60, -600}, -1);
  pLogic->GetLine(10)->SetDeleted(FALSE);
  pLogic->GetLine(10)->SetNet(4);
  // The thread count is a static setting shared by all users of the workers. The checks up to its
  // restoring are EXPECT, not ASSERT, because an early return would leave the changed count to
  // later tests.
  const int nDefault = CRecordWorkers::GetThreadCount();
  // The cast gives both list elements the same type; a bare nullptr next to a function pointer
  // would not compile here.
  for (NET_FILTER pFilter : {static_cast<NET_FILTER>(nullptr), &EvenNets}) {
    RECT inTurn = {}, sideBySide = {};
    CRecordWorkers::SetThreadCount(1);
    const BOOL bInTurn = pLogic->GetRect(&inTurn, nullptr, pFilter, TRUE, TRUE);
    CRecordWorkers::SetThreadCount(4);
    const BOOL bSideBySide = pLogic->GetRect(&sideBySide, nullptr, pFilter, TRUE, TRUE);
    EXPECT_TRUE(bInTurn && bSideBySide);
    EXPECT_TRUE(SameRect(inTurn, sideBySide));
    EXPECT_EQ(inTurn.top, -701);
    EXPECT_EQ(inTurn.bottom, 200011);
    EXPECT_EQ(inTurn.left == -901, pFilter == nullptr);
  }
  for (int i = 0; i < pLogic->GetLineCount(); ++i) pLogic->GetLine(i)->SetDeleted(TRUE);
  // Filled with ones so that the zeros below prove the call writes the rectangle even when nothing
  // counts. This differs from the layer's own GetRect, which leaves the extreme values.
  RECT none = {1, 1, 1, 1};
  EXPECT_FALSE(pLogic->GetRect(&none, nullptr, nullptr, TRUE, TRUE));
  EXPECT_TRUE(SameRect(none, RECT{0, 0, 0, 0}));
  CRecordWorkers::SetThreadCount(nDefault);
}

TEST_F(LayerTest, LogicLayerWalksAndPositionCodes) {
  ILogicLayer* pLogic = m_pLayer->AddLogicLayer();
  FEATURE_POS pos;
  EXPECT_EQ(pLogic->GetHeadPosition(&pos)->nIndex, -1);
  IPad* pPad0 = pLogic->AddPad();
  IPad* pPad1 = pLogic->AddPad();
  ILine* pLine = pLogic->AddLine();
  std::vector<IFeature*> forward;
  // GetNext hands back the feature at the position and then moves on; nIndex -1 marks the end, as
  // it does at once for an empty layer. Lines come before pads whatever the order of adding, and
  // the backward walk is the exact reverse.
  for (pLogic->GetHeadPosition(&pos); pos.nIndex != -1;) forward.push_back(pLogic->GetNext(&pos));
  EXPECT_EQ(forward, (std::vector<IFeature*>{pLine, pPad0, pPad1}));
  std::vector<IFeature*> backward;
  for (pLogic->GetTailPosition(&pos); pos.nIndex != -1;) backward.push_back(pLogic->GetPrev(&pos));
  EXPECT_EQ(backward, (std::vector<IFeature*>{pPad1, pPad0, pLine}));

  // A pad's code is its index times 8, so pad 1 gives 8.
  EXPECT_EQ(pLogic->FindFeature(pPad1), 8);
  EXPECT_EQ(pLogic->GetFeatureAt(8), pPad1);
  // With two pads, 16 would be pad 2 and -8 pad -1, neither of which exists. Codes 5 and 7 match
  // no feature either.
  for (int nCode : {5, 7, 16, -8}) EXPECT_EQ(pLogic->GetFeatureAt(nCode), nullptr) << nCode;

  m_pLayer->AddLogicLayer();
  ILogicLayer* pThird = m_pLayer->AddLogicLayer();
  IPad* pFar = pThird->AddPad();
  // The layer's code carries the logic layer index in the upper 32 bits and the code within that
  // logic layer in the lower ones: pad 0 of logic layer 2. GetFeatureAt takes the two halves
  // separately, lower half first.
  EXPECT_EQ(m_pLayer->FindFeature(pFar), (LONGLONG{2} << 32) | 0);
  EXPECT_EQ(m_pLayer->GetFeatureAt(0, 2), pFar);
  EXPECT_EQ(m_pLayer->GetFeatureAt(0, 3), nullptr);
  IPad* pForeign = GetICreateGraphicObj()->CreatePad();
  EXPECT_EQ(m_pLayer->FindFeature(pForeign), -1);
  pForeign->Release();
}

TEST_F(LayerTest, PositionCodesFollowInsertionsAndRemovalsAfterManyLookups) {
  // Enough lookups for the layer to index its pads, then edits that move every position.
  ILogicLayer* pLogic = m_pLayer->AddLogicLayer();
  std::vector<IPad*> pads;
  for (int i = 0; i < 40; ++i) pads.push_back(pLogic->AddPad());
  IPad* pForeign = GetICreateGraphicObj()->CreatePad();
  // Each remaining pad i must be found at (i + nShift) * 8. The foreign pad must stay unknown
  // after each edit too.
  auto expectPositions = [&](int nShift) {
    for (int i = 0; i < static_cast<int>(pads.size()); ++i) {
      EXPECT_EQ(pLogic->FindFeature(pads[i]), (i + nShift) * 8) << i;
    }
    EXPECT_EQ(pLogic->FindFeature(pForeign), -1);
  };
  expectPositions(0);
  // Inserting in front moves every pad up by one: the first goes from 0 to 8 and the last from 312
  // to 320.
  IPad* pFront = pLogic->InsertPad(0);
  expectPositions(1);
  EXPECT_EQ(pLogic->FindFeature(pFront), 0);
  pLogic->RemovePad(0);
  // The first removal takes the inserted pad, this one the original first pad. Its pointer must
  // leave the vector before the next lookups, as the layer no longer holds it.
  pLogic->RemovePad(0);
  pads.erase(pads.begin());
  expectPositions(0);
  pForeign->Release();
}

TEST_F(LayerTest, PurgeDropsDeletedFeaturesAndEmptiedLogicLayers) {
  for (int i = 0; i < 3; ++i) m_pLayer->AddLogicLayer();
  ILine* pFirst = AddLine(0, 0, 0, 1, 1);
  // The middle logic layer holds nothing but this deleted line, so the purge drops it whole and
  // the third one moves from index 2 to 1. The surviving lines stay the same objects.
  AddLine(1, 0, 0, 1, 1)->SetDeleted(TRUE);
  ILine* pLast = AddLine(2, 0, 0, 1, 1);
  m_pLayer->PurgeDeleted();
  ASSERT_EQ(m_pLayer->GetLogicLayerCount(), 2);
  EXPECT_EQ(m_pLayer->GetLogicLayer(0)->GetLine(0), pFirst);
  EXPECT_EQ(m_pLayer->GetLogicLayer(1)->GetLine(0), pLast);
}

// A purge after an earlier one still finds features deleted since, however they got into the
// layer: deleted in place, added already deleted, or copied from a deleted feature.
TEST_F(LayerTest, RepeatedPurgesFindEveryLaterDeletion) {
  ILogicLayer* pLogic = m_pLayer->AddLogicLayer();
  for (int i = 0; i < 4; ++i) pLogic->AddPad();
  pLogic->PurgeDeleted();
  EXPECT_EQ(pLogic->GetPadCount(), 4);
  pLogic->GetPad(1)->SetDeleted(TRUE);
  pLogic->PurgeDeleted();
  EXPECT_EQ(pLogic->GetPadCount(), 3);

  IPad* pLoose = GetICreateGraphicObj()->CreatePad();
  pLoose->SetDeleted(TRUE);
  // Purging before the pad is added leaves the layer with nothing to clean, so the next purge can
  // only succeed if adding an already deleted feature is noticed.
  pLogic->PurgeDeleted();
  pLogic->AddFeature(pLoose);
  pLogic->PurgeDeleted();
  EXPECT_EQ(pLogic->GetPadCount(), 3);

  pLogic->GetPad(0)->SetDeleted(TRUE);
  ILogicLayer* pCopy = m_pLayer->AddLogicLayer();
  // Likewise for a copy: the empty target is purged first, then receives three pads of which one
  // is deleted, and must end with two.
  pCopy->PurgeDeleted();
  pCopy->CopyFrom(pLogic);
  pCopy->PurgeDeleted();
  EXPECT_EQ(pCopy->GetPadCount(), 2);
}

TEST_F(LayerTest, RemoveUnusedDCodesKeepsTheLowNumbersAndLiveOnes) {
  IDCodeManager* pTable = m_pLayer->GetDCodeManager();
  for (int nDCode : {10, 11, 12}) pTable->AddCircle(10 * nDCode, nDCode, 0);
  ILogicLayer* pLogic = m_pLayer->AddLogicLayer();
  pLogic->AddPad()->SetDCode(10);
  // A deleted pad does not keep its D-code in use, so 11 goes along with 12, which no pad names.
  IPad* pDeleted = pLogic->AddPad();
  pDeleted->SetDCode(11);
  pDeleted->SetDeleted(TRUE);
  pLogic->AddPad()->SetDCode(5);
  CDWordArray removed;
  EXPECT_TRUE(m_pLayer->RemoveUnusedDCodes(&removed));
  ASSERT_EQ(removed.GetSize(), 2);
  EXPECT_EQ(removed[0], 11u);
  EXPECT_EQ(removed[1], 12u);
  EXPECT_TRUE(pTable->IsDCodeDefined(10));
  // Nothing is left to remove, so the result is FALSE; the list of removed numbers may be null.
  EXPECT_FALSE(m_pLayer->RemoveUnusedDCodes(nullptr));
}

TEST_F(LayerTest, CopyIsNeverCurrentAndOwnsClones) {
  m_pLayer->SetName("L1");
  m_pLayer->SetCurrent(TRUE);
  m_pLayer->SetLocked(TRUE);
  m_pLayer->AddLogicLayer();
  // Deleted features are copied as well and keep their mark, so the copy must hold a separate line
  // that is also deleted. The lock carries over too, while the current mark does not.
  AddLine(0, 1, 2, 3, 4)->SetDeleted(TRUE);
  m_pLayer->GetDCodeManager()->AddCircle(100, 10, 0);
  IPhysicLayer* pCopy = GetICreateGraphicObj()->CreatePhysicLayer();
  pCopy->CopyFrom(m_pLayer);
  EXPECT_FALSE(pCopy->IsCurrent());
  EXPECT_TRUE(pCopy->IsLocked());
  CString sName;
  EXPECT_STREQ(*pCopy->GetName(&sName), "L1");
  ASSERT_EQ(pCopy->GetLogicLayerCount(), 1);
  ILine* pLine = pCopy->GetLogicLayer(0)->GetLine(0);
  EXPECT_NE(pLine, m_pLayer->GetLogicLayer(0)->GetLine(0));
  EXPECT_TRUE(pLine->IsDeleted());
  EXPECT_TRUE(pCopy->GetDCodeManager()->IsDCodeDefined(10));
  pCopy->Release();
}

class CLayerCountingListener : public ILayerListCallBack {
public:
  void OnLayerListChange(ILayerList*) override { ++m_nCalls; }
  int m_nCalls = 0;
};

TEST(LayerListTest, CurrentLayerListenersAndUnitNumbers) {
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  ILayer* pFirst = pList->CreateLayer(LAYER_KIND_GRAPHIC);
  ILayer* pSecond = pList->CreateLayer(LAYER_KIND_GRAPHIC);
  // An unknown kind gives no layer and leaves the count at two.
  EXPECT_EQ(pList->CreateLayer(7), nullptr);
  EXPECT_EQ(pList->GetLayerCount(), 2);
  EXPECT_EQ(pList->GetCurrentLayerIndex(), -1);
  pList->SetCurrentLayer(0);
  // Choosing the second layer takes the mark from the first, so at most one of the two is current,
  // and makes the chosen one visible.
  pList->SetCurrentLayer(1);
  EXPECT_FALSE(pFirst->IsCurrent());
  EXPECT_TRUE(pSecond->IsCurrent());
  EXPECT_TRUE(pSecond->IsVisible());
  EXPECT_EQ(pList->GetCurrentLayerIndex(), 1);
  // An index outside the list is answered with -1 and leaves the current layer as it was.
  EXPECT_EQ(pList->SetCurrentLayer(-1), -1);
  EXPECT_EQ(pList->SetCurrentLayer(2), -1);
  EXPECT_EQ(pList->GetCurrentLayerIndex(), 1);

  CLayerCountingListener a;
  CLayerCountingListener b;
  pList->AddCallBack(&a);
  pList->AddCallBack(&b);
  // The listener passed in is the one left out, so that the originator of a change need not hear
  // of it.
  pList->NotifyCallBacks(&a);
  EXPECT_EQ(a.m_nCalls, 0);
  EXPECT_EQ(b.m_nCalls, 1);
  // The result is the number of listeners left. Removing an absent one changes nothing, so the
  // second call also gives 1.
  EXPECT_EQ(pList->RemoveCallBack(&a), 1);
  EXPECT_EQ(pList->RemoveCallBack(&a), 1);

  pList->SaveSelectionStates();
  EXPECT_FALSE(pList->SelectionStatesChanged());
  pFirst->SetHasSelection(TRUE);
  EXPECT_TRUE(pList->SelectionStatesChanged());

  const int order[] = {1, 0};
  pList->ReorderLayers(order);
  EXPECT_EQ(pList->GetLayer(0), pSecond);
  // Index 0 twice would lose a layer, so the list refuses this order and keeps the previous one.
  const int notPermutation[] = {0, 0};
  pList->ReorderLayers(notPermutation);
  EXPECT_EQ(pList->GetLayer(1), pFirst);

  EXPECT_EQ(pList->NextUnitNumber(), 1);
  EXPECT_EQ(pList->NextUnitNumber(), 2);
  // Emptying the list also starts the unit numbers again at 1.
  pList->RemoveAll();
  EXPECT_EQ(pList->NextUnitNumber(), 1);
  // The listener lives on the stack, so it is taken out while both it and the list still exist.
  pList->RemoveCallBack(&b);
  pList->Release();
}

TEST(LayerListTest, MirrorPartners) {
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  const int types[] = {LAYER_TYPE_TOP, LAYER_TYPE_SIGNAL, LAYER_TYPE_POWERGROUND, LAYER_TYPE_BOTTOM,
                       LAYER_TYPE_SOLDERMASK_BOTTOM, LAYER_TYPE_DOCUMENT};
  for (int nType : types) pList->CreateLayer(LAYER_KIND_GRAPHIC)->SetLayerType(nType);
  EXPECT_EQ(pList->GetMirrorLayer(pList->GetLayer(0)), 3);
  EXPECT_EQ(pList->GetMirrorLayer(pList->GetLayer(3)), 0);
  // The two inner layers are partners although one is a signal layer and the other a power ground
  // layer; their types need not match.
  EXPECT_EQ(pList->GetMirrorLayer(pList->GetLayer(1)), 2);
  EXPECT_EQ(pList->GetMirrorLayer(pList->GetLayer(2)), 1);
  EXPECT_EQ(pList->GetMirrorLayer(pList->GetLayer(4)), -1);  // no top solder mask
  EXPECT_EQ(pList->GetMirrorLayer(pList->GetLayer(5)), -1);
  pList->Release();
}

}  // namespace
