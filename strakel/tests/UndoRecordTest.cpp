// Undo records: the deleted-flag toggle of added or deleted features, the shape swap of changed
// surfaces and mill polygons, their descriptions, repaints and references.
#include <RecordingHost.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ISurface.h>
#include <gtest/gtest.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <strakel/UndoModifyFeature.h>

#include <vector>

namespace {

// A view that keeps what each repaint asked for.
class CRepaintLog : public CRecordingGraphicWnd {
public:
  // Only records the call. The three lists grow together, so one index describes one repaint; a
  // null rectangle is kept as an empty one and marked in m_aWhole to tell it from a real empty
  // rectangle.
  void Invalidate(RECT* pRect, BOOL bWorld) override {
    m_aRects.push_back(pRect ? CRect(*pRect) : CRect(0, 0, 0, 0));
    m_aWhole.push_back(pRect == nullptr);
    m_aWorld.push_back(bWorld);
  }
  std::vector<CRect> m_aRects;
  std::vector<bool> m_aWhole;
  std::vector<BOOL> m_aWorld;
};

// Undo and Redo are given m_host, whose graphic window is m_view, so the repaints a record asks
// for end up in the log. Features belong to the fixture, while each test releases its own records.
class UndoRecordTest : public ::testing::Test {
protected:
  UndoRecordTest() { m_host.m_pGraphicWnd = &m_view; }
  ~UndoRecordTest() override {
    for (IFeature* p : m_aOwned) p->Release();
  }
  IPad* NewPad(BOOL bDeleted) {
    IPad* p = GetICreateGraphicObj()->CreatePad();
    p->SetDeleted(bDeleted);
    // The fixture keeps the reference from creation and drops it at the end, so a pad no record
    // holds has a count of 1.
    m_aOwned.push_back(p);
    return p;
  }
  // Hands the creation reference of any other feature to the fixture; the caller must not release
  // it too.
  template <class T>
  T* Own(T* p) {
    m_aOwned.push_back(p);
    return p;
  }

  CRepaintLog m_view;
  CRecordingHost m_host;
  std::vector<IFeature*> m_aOwned;
};

TEST_F(UndoRecordTest, DeleteRecordTogglesFlagsBothWaysAndRepaintsWholeView) {
  auto* pRecord = new CUndoAddOrDeleteFeature(false);
  // The pads are already marked deleted, because a record is filled after the change it describes.
  // Undo turns the flag off and Redo turns it on again.
  IPad* aPads[3] = {NewPad(TRUE), NewPad(TRUE), NewPad(TRUE)};
  for (IPad* p : aPads) pRecord->PushFeature(p);
  CString sText;
  pRecord->GetDescription(sText);
  EXPECT_STREQ(sText, "Delete feature--3");

  pRecord->Undo(&m_host);
  for (IPad* p : aPads) EXPECT_FALSE(p->IsDeleted());
  pRecord->Redo(&m_host);
  for (IPad* p : aPads) EXPECT_TRUE(p->IsDeleted());
  // One repaint for Undo and one for Redo, however many pads the record holds.
  ASSERT_EQ(m_view.m_aWhole.size(), 2u);
  EXPECT_TRUE(m_view.m_aWhole[0] && m_view.m_aWhole[1]);
  EXPECT_TRUE(m_view.m_aWorld[0]);
  pRecord->Release();
}

TEST_F(UndoRecordTest, DescriptionsComeFromTheStringTableOrTheCaller) {
  struct Case {
    LCID lcid;
    bool bAdd;
    const char* pszExpected;
  };
  const Case aCases[] = {
      {vx::kLangEnglish, true, "Add feature--0"},
      {vx::kLangSimplifiedChinese, false, "删除图素--0"},
      {vx::kLangTraditionalChinese, true, "增加圖素--0"},
  };
  // The locale belongs to the thread, so it is put back after the loop to keep later tests in
  // their language. The checks inside the loop do not abort, so the restore is reached even when
  // one fails.
  const LCID old = GetThreadLocale();
  for (const Case& c : aCases) {
    SetThreadLocale(c.lcid);
    auto* pRecord = new CUndoAddOrDeleteFeature(c.bAdd);
    CString sText;
    pRecord->GetDescription(sText);
    EXPECT_STREQ(sText, c.pszExpected);
    pRecord->Release();
  }
  SetThreadLocale(old);

  // A caller's text replaces the string table entry, but the feature count is still appended.
  auto* pNamed = new CUndoAddOrDeleteFeature(CString("Convert pad"));
  pNamed->PushFeature(NewPad(FALSE));
  CString sText;
  pNamed->GetDescription(sText);
  EXPECT_STREQ(sText, "Convert pad--1");
  pNamed->Release();
}

TEST_F(UndoRecordTest, FeaturePushedTwiceEndsUnchangedAndEmptyRecordOnlyRepaints) {
  auto* pRecord = new CUndoAddOrDeleteFeature(true);
  IPad* pTwice = NewPad(FALSE);
  IPad* pOnce = NewPad(FALSE);
  pRecord->PushFeature(pTwice);
  pRecord->PushFeature(pTwice);
  pRecord->PushFeature(pOnce);
  // Counts pushes, not distinct features: two for pTwice and one for pOnce.
  EXPECT_EQ(pRecord->GetFeatureCount(), 3);
  pRecord->Undo(&m_host);
  // Each entry flips the flag once, so pTwice goes from false to true and back, while pOnce ends
  // up deleted.
  EXPECT_FALSE(pTwice->IsDeleted());
  EXPECT_TRUE(pOnce->IsDeleted());
  pRecord->Release();

  auto* pEmpty = new CUndoAddOrDeleteFeature(true);
  pEmpty->Undo(&m_host);
  // The Undo above made the first repaint; the empty record adds the second.
  EXPECT_EQ(m_view.m_aWhole.size(), 2u);
  pEmpty->Release();
}

TEST_F(UndoRecordTest, RecordsHoldOneReferencePerFeatureAndStoredForm) {
  IPad* pPad = NewPad(FALSE);
  auto* pAdd = new CUndoAddOrDeleteFeature(true);
  pAdd->PushFeature(pPad);
  pAdd->PushFeature(pPad);
  // One reference from creation and one for each of the two pushes. Releasing the record must give
  // back both.
  EXPECT_EQ(pPad->GetRefCount(), 3);
  pAdd->Release();
  EXPECT_EQ(pPad->GetRefCount(), 1);

  ISurface* pSurface = Own(GetICreateGraphicObj()->CreateSurface());
  const POINT aSquare[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  pSurface->SetOutline(aSquare, 4, 0);
  auto* pModify = new CUndoModifyFeature(CString("Modify surface"));
  pModify->PushFeature(pSurface);
  EXPECT_EQ(pSurface->GetRefCount(), 2);
  // Undo swaps the stored form in first, so the count checked after the release covers a record
  // that has been used.
  pModify->Undo(&m_host);
  pModify->Release();
  EXPECT_EQ(pSurface->GetRefCount(), 1);
}

TEST_F(UndoRecordTest, ModifySwapsSurfaceFormsAndRepaintsTheirUnion) {
  ISurface* pSurface = Own(GetICreateGraphicObj()->CreateSurface());
  const POINT aOld[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  const POINT aHole[] = {{200, 200}, {400, 200}, {400, 400}};
  const POINT aNew[] = {{500, 500}, {3000, 500}, {3000, 2000}};
  pSurface->SetOutline(aOld, 4, 10);
  pSurface->AddVoid(aHole, 3, 0);

  auto* pRecord = new CUndoModifyFeature(CString("Edit surface"));
  // Must come before the outline changes, since the push stores the form to go back to. This is
  // the reverse of the add or delete record.
  pRecord->PushFeature(pSurface);
  // The new outline also drops the hole, so the form Redo restores has no voids.
  pSurface->SetOutline(aNew, 3, 10);
  CString sText;
  pRecord->GetDescription(sText);
  EXPECT_STREQ(sText, "Edit surface--1");

  RECT rcOld, rcNew;
  pSurface->GetRect(&rcNew, nullptr);
  // The second round shows that each swap stores the form it replaces, so the record can go back
  // and forth repeatedly.
  for (int nRun = 0; nRun < 2; ++nRun) {
    pRecord->Undo(&m_host);
    ASSERT_EQ(pSurface->GetPointCount(), 4);
    EXPECT_EQ(pSurface->GetPoints()[2].x, 1000);
    ASSERT_EQ(pSurface->GetVoidCount(), 1);
    EXPECT_EQ(pSurface->GetVoidPoints(0)[1].x, 400);
    pSurface->GetRect(&rcOld, nullptr);
    pRecord->Redo(&m_host);
    ASSERT_EQ(pSurface->GetPointCount(), 3);
    EXPECT_EQ(pSurface->GetVoidCount(), 0);
  }
  CRect rcUnion;
  // The old shape reaches from 0 to 1000 and the new one out to 3000 by 2000. Repainting only one
  // of them would leave remains of the other on screen.
  rcUnion.UnionRect(&rcOld, &rcNew);
  // Two rounds of one Undo and one Redo give four repaints.
  ASSERT_EQ(m_view.m_aRects.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(m_view.m_aRects[i], rcUnion);
    EXPECT_TRUE(m_view.m_aWorld[i]);
  }
  pRecord->Release();
}

TEST_F(UndoRecordTest, ModifySwapsMillPolygonsAndEmptyRecordRepaintsNothing) {
  IMillPoly* pPoly = Own(GetICreateGraphicObj()->CreateMillPoly());
  const POINT aOld[] = {{0, 0}, {100, 0}, {100, 100}};
  const POINT aNew[] = {{0, 0}, {900, 0}, {900, 900}, {0, 900}};
  pPoly->SetOutline(aOld, 3, 2, 50);
  auto* pRecord = new CUndoModifyFeature(CString("Modify mill"));
  pRecord->PushFeature(pPoly);
  // Tool and Z change along with the points, from 2 and 50 to 3 and 70, so the swap must carry
  // them too.
  pPoly->SetOutline(aNew, 4, 3, 70);
  pRecord->Undo(&m_host);
  EXPECT_EQ(pPoly->GetPointCount(), 3);
  EXPECT_EQ(pPoly->GetTool(), 2);
  EXPECT_EQ(pPoly->GetZ(), 50);
  pRecord->Redo(&m_host);
  EXPECT_EQ(pPoly->GetPointCount(), 4);
  EXPECT_EQ(pPoly->GetTool(), 3);
  pRecord->Release();

  const size_t nBefore = m_view.m_aRects.size();
  auto* pEmpty = new CUndoModifyFeature(CString("Nothing"));
  pEmpty->Undo(&m_host);
  // With no features there is no area to repaint, so nothing is asked for, whereas an empty add or
  // delete record still repaints the whole view.
  EXPECT_EQ(m_view.m_aRects.size(), nBefore);
  CString sText;
  pEmpty->GetDescription(sText);
  EXPECT_STREQ(sText, "Nothing--0");
  pEmpty->Release();
}

}  // namespace
