// Scratch
#include <WindowGrab.h>
#include <boardkeep/IVectorFont.h>
#include <ui/ListBox.h>

#include "SyntheticBoard.h"
#include "ViewerFixture.h"

namespace {

class LongLayerNameTest : public vwtest::ViewerFixture {
protected:
  void Dump(const char* what) {
    CRect rcBar, rcView;
    Frame()->GetLayerBar().GetWindowRect(&rcBar);
    View()->GetWindowRect(&rcView);
    printf("%s bar=%d view=%d tip0=%d\n", what, rcBar.Width(), rcView.Width(), (int)dynamic_cast<CListBox*>(Frame()->GetLayerBar().GetDlgItem(100))->GetItemTip(0).GetLength());
  }
  vwtest::fs::path m_dir = vwtest::TempFolder("long-layer-name");
};

TEST_F(LongLayerNameTest, Scratch) {
  ASSERT_TRUE(vwtest::WriteDocument(m_dir / "b.vvw", [](IIctGraphicData* pRoot) {
    pRoot->GetVectorFont()->Load();
    bktest::BuildSyntheticBoard(pRoot);
  }));
  ASSERT_TRUE(Start({"/nologo", (m_dir / "b.vvw").string()}));
  Frame()->MoveWindow(0, 0, 1000, 700);
  Settle();
  Dump("start");
  EXPECT_TRUE(vx::test::DragPaneEdge(&Frame()->GetLayerBar(), 100));
  Settle();
  Dump("drag+100");
  Layers()->GetLayer(0)->SetName(CString('W', 120));
  Layers()->NotifyCallBacks(nullptr);
  Settle();
  Dump("long");
  EXPECT_TRUE(vx::test::DragPaneEdge(&Frame()->GetLayerBar(), -500));
  Settle();
  Dump("drag-500");
  Frame()->MoveWindow(0, 0, 1280, 700);
  Settle();
  Dump("1280");
}

}  // namespace
