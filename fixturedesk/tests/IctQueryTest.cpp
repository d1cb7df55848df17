// The ICT query's "Other information" rows for top and bottom pads.
#include <IPartWnd.h>
#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IObjExtraInfo.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPropertyObj.h>
#include <fixturedesk/IctQuery.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <map>
#include <string>
#include <type_traits>

namespace {

// Checked at compile time: a query object can be neither copied nor assigned.
static_assert(!std::is_copy_constructible_v<CFunctionE_IctQuery> && !std::is_copy_assignable_v<CFunctionE_IctQuery>);

// Remembers the focus that a test sets, so the query can read it back through the host. It holds
// plain pointers and owns neither the feature nor the layer.
class CFocusView : public CRecordingGraphicWnd {
public:
  void SetFocusFeature(IFeature* pFeature, ILayer* pLayer, BOOL) override {
    m_pFocus = pFeature;
    m_pFocusLayer = pLayer;
  }
  IFeature* GetFocusFeature(ILayer** ppLayer) override {
    // The layer is an optional result; a caller that wants just the feature may pass null.
    if (ppLayer != nullptr) *ppLayer = m_pFocusLayer;
    return m_pFocus;
  }
  IFeature* m_pFocus = nullptr;
  ILayer* m_pFocusLayer = nullptr;
};

// Hands out the fixture's board without owning it; the fixture releases it in TearDown.
class CQueryBoardHost : public CRecordingHost {
public:
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IGraphicData* m_pData = nullptr;
};

class CPartPaneStub : public IPartWnd {
public:
  void Update(IPart* pPart) override {
    ++m_nUpdates;
    m_pLast = pPart;
  }
  IPart* GetSelPart() override { return nullptr; }
  int m_nUpdates = 0;
  // Starts as a non-null marker, so that Update(nullptr) can be told from no call at all. It must
  // not be dereferenced.
  IPart* m_pLast = reinterpret_cast<IPart*>(1);
};

class IctQueryTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pData = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    // The damaged-net test relies on this small count: its net 40 lies well beyond it.
    m_pData->SetNetCount(5);
    m_pTop = AddLayer(LAYER_TYPE_TOP);
    m_pBottom = AddLayer(LAYER_TYPE_BOTTOM);
    m_pInner = AddLayer(LAYER_TYPE_SIGNAL);
    m_host.m_pData = m_pData;
    m_host.m_pGraphicWnd = &m_view;
  }
  void TearDown() override { m_pData->Release(); }

  IIctPhysicLayer* AddLayer(int nType) {
    auto* p = static_cast<IIctPhysicLayer*>(m_pData->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    p->SetLayerType(nType);
    // Pad() needs both of these: it uses D-code 10 and puts its pad on logic layer 0.
    p->GetDCodeManager()->AddCircle(1000, 10, 0);
    p->AddLogicLayer()->SetPolarity(1);
    return p;
  }
  // With the default kind of -1 the pad is no test point. Any kind from 0 up makes it one at its
  // own centre and is stored as its type.
  IPad* Pad(IIctPhysicLayer* pLayer, int nNet, int nKind = -1) {
    IPad* p = pLayer->GetLogicLayer(0)->AddPad();
    // Moves 2000 to the right for each pad, so no two pads of a test share a centre.
    const POINT pt = {m_nNextX += 2000, 1000};
    p->SetCenterAndDCode(pt, 10);
    p->SetNet(nNet);
    if (nKind >= 0) {
      p->SetTestPoint(&pt);
      p->SetExtInt(nKind);
    }
    return p;
  }
  // The layer that holds the map point and the layer of its owner are given separately, so a nail
  // can sit on the side opposite its pad.
  void Nail(IIctPhysicLayer* pLayer, IPad* pOwner, int nNumber) {
    IMapPt* p = GetICreateGraphicObj()->CreateMapPt();
    POINT pt{};
    pOwner->GetCenter(&pt);
    p->SetOwner(pOwner, pt);
    p->SetNumber(nNumber);
    pLayer->GetMapManager()->AddMapPt(p);
  }
  // A null pin name leaves the name unset, which is a different case from a name equal to the
  // number. The pin is added with the top layer, so pPin should be a pad of that layer.
  IPart* Part(const char* pszName, IPad* pPin, int nNumber, const char* pszPinName) {
    IPart* p = m_pData->GetPartManager()->CreatePart(nullptr);
    p->SetName(pszName);
    p->AddPin(pPin, nNumber, m_pTop);
    if (pszPinName != nullptr) p->SetPinName(0, pszPinName);
    return p;
  }
  // The rows of the pad in focus on its layer, by description; empty without a group.
  std::map<std::string, std::string> Rows(IPad* pPad, ILayer* pLayer) {
    // The query is given just the host, so the pad must be in focus before it is asked.
    m_view.SetFocusFeature(pPad, pLayer, TRUE);
    IObjExtraInfo* pExtra = m_query.GetObjExtraInfo(&m_host);
    std::map<std::string, std::string> rows;
    // No object means no group; there is nothing to release on this path.
    if (pExtra == nullptr) return rows;
    PROP_GROUP group;
    pExtra->GetPropGroupInfo(0, &group);
    for (int i = 0; i < group.nRowCount; ++i) {
      PROP_ROW row;
      pExtra->GetPropRow(0, i, &row);
      rows[row.sKey.GetString()] = row.sValue.GetString();
    }
    pExtra->Release();
    return rows;
  }

  IIctGraphicData* m_pData = nullptr;
  IIctPhysicLayer *m_pTop = nullptr, *m_pBottom = nullptr, *m_pInner = nullptr;
  CFocusView m_view;
  CQueryBoardHost m_host;
  CFunctionE_IctQuery m_query;
  LONG m_nNextX = 0;
};

TEST_F(IctQueryTest, PinRowNamesThePinAndItsComponent) {
  struct Case {
    const char* pszPart;
    int nNumber;
    const char* pszPinName;
    const char* pszExpected;
  };
  // A name equal to the number is shown once, as 1[R5], and another name carries the number in
  // brackets, as A1(1)[R5]. Number 0 keeps its brackets even when the name is also 0. Without a
  // name the number stands alone, and a component without a name shows as "?".
  const Case cases[] = {
      {"R5", 1, "1", "1[R5]"},     {"R5", 1, "A1", "A1(1)[R5]"}, {"R5", 0, "0", "0(0)[R5]"},
      {"R5", 1, nullptr, "1[R5]"}, {"", 7, "7", "7[?]"},
  };
  for (const Case& c : cases) {
    IPad* pPad = Pad(m_pTop, 1);
    Part(c.pszPart, pPad, c.nNumber, c.pszPinName);
    EXPECT_EQ(Rows(pPad, m_pTop)["PIN"], c.pszExpected);
  }
  // A pad that is no pin has no pin row; the nail, probe and connection rows are always there.
  const auto rows = Rows(Pad(m_pTop, 2), m_pTop);
  // Net 2 has no other pad, so the values below are those of an empty net, with -1 standing for no
  // nail.
  EXPECT_EQ(rows.count("PIN"), 0u);
  EXPECT_EQ(rows.at("Nail no."), "-1");
  EXPECT_EQ(rows.at("Probe count"), "0");
  EXPECT_EQ(rows.at("Pin connects"), "0");
}

TEST_F(IctQueryTest, TestPointNailProbeAndConnectionRows) {
  // Net 1 gets three pads that count as probes: these two and the bottom pad of kind 2.
  IPad* pFirst = Pad(m_pTop, 1, 0);
  IPad* pOwn = Pad(m_pTop, 1, 0);
  Pad(m_pBottom, 1, 2);
  Pad(m_pBottom, 1, 3);  // a backup test point is no probe
  Pad(m_pInner, 1, 0);   // nor one on an inner layer
  Nail(m_pTop, pFirst, 12);
  Nail(m_pBottom, pOwn, 15);
  Part("R5", Pad(m_pTop, 1), 1, nullptr);
  Part("U2", Pad(m_pTop, 1), 1, nullptr);
  IPart* pTestPart = Part("TP1", Pad(m_pTop, 1), 1, nullptr);
  // Class 18 keeps TP1 out of the connections, so R5 and U2 make two. The row names the first and
  // shows dots for the rest.
  pTestPart->SetPartClass(18);

  auto rows = Rows(pOwn, m_pTop);
  EXPECT_EQ(rows["Test Point Type"], "First TP");
  // The pad's own map point replaces the first of its net, on the other side too.
  EXPECT_EQ(rows["Nail no."], "15");
  EXPECT_EQ(rows["Probe count"], "3");
  EXPECT_EQ(rows["Pin connects"], "2(R5...)");
  // The first pad still shows its own nail, so 15 belongs to the other pad and not to the whole
  // net.
  EXPECT_EQ(Rows(pFirst, m_pTop)["Nail no."], "12");
}

TEST_F(IctQueryTest, OnlyTopAndBottomPadsAndValidNetsCount) {
  EXPECT_TRUE(Rows(Pad(m_pInner, 1), m_pInner).empty());
  EXPECT_FALSE(Rows(Pad(m_pBottom, 1), m_pBottom).empty());
  // A damaged net beyond the board's nets matches nothing.
  IPad* pDamaged = Pad(m_pTop, 40, 0);
  // The nail and the test point belong to this very pad, yet neither is found, because the net is
  // checked before anything is matched by it.
  Nail(m_pTop, pDamaged, 3);
  auto rows = Rows(pDamaged, m_pTop);
  EXPECT_EQ(rows["Nail no."], "-1");
  EXPECT_EQ(rows["Probe count"], "0");
}

TEST_F(IctQueryTest, ComponentEditRefreshesThePartPane) {
  CPartPaneStub pane;
  m_host.m_pPartWnd = &pane;
  IPart* pPart = Part("U1", Pad(m_pTop, 1), 1, nullptr);
  IPropertyObjView* pView = m_query.CreateFeaturePropertyObjView(&m_host, m_pTop, pPart);
  // The two calls stand for one edit and come in this order, before and after the change.
  pView->OnPropertyChanging();
  pView->OnPropertyChanged();
  EXPECT_EQ(pane.m_nUpdates, 1);
  // The pane is refreshed with no component, not with the edited one; the marker value shows that
  // null was really passed.
  EXPECT_EQ(pane.m_pLast, nullptr);
  pView->Release();
  IPropertyObjView* pPadView = m_query.CreateFeaturePropertyObjView(&m_host, m_pTop, Pad(m_pTop, 1));
  pPadView->OnPropertyChanging();
  pPadView->OnPropertyChanged();
  // Still 1 from the component above: editing a pad does not refresh the pane.
  EXPECT_EQ(pane.m_nUpdates, 1);
  pPadView->Release();
}

TEST_F(IctQueryTest, DoubleClickOnAComponentOpensItsProperties) {
  IPart* pPart = Part("U1", Pad(m_pTop, 1), 1, nullptr);
  m_view.SetFocusFeature(pPart, m_pTop, TRUE);
  const UINT nPropertyDialog = 10019;  // "Change component property" of the component library
  // Cancelling closes the dialog without an edit, and the double click still counts as handled.
  vx::test::Prompts().ExpectDialog(nPropertyDialog, IDCANCEL);
  EXPECT_TRUE(m_query.OnFeatureDbClk(&m_host, nullptr, CPoint(0, 0)));
  // No dialog is queued for the pad, as none is expected to open.
  m_view.SetFocusFeature(Pad(m_pTop, 1), m_pTop, TRUE);
  EXPECT_FALSE(m_query.OnFeatureDbClk(&m_host, nullptr, CPoint(0, 0))) << "a pad is left to the base";
}

}  // namespace
