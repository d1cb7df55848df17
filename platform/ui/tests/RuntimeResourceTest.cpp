// Run-time classes (kinds, creation by name) and resources: bitmaps, icons at a size, and
// accelerator tables.
#include "SampleDialog.h"
#include "SampleFrame.h"

#include <base/ResourceScope.h>
#include <gdi/GdiApi.h>
#include <ui/Accelerator.h>
#include <ui/SystemMetrics.h>

#include <gtest/gtest.h>

namespace {

// The number of red pixels in the middle row of the icon drawn on white at its own size.
int RedRun(HICON hIcon) {
  constexpr int kSide = 64;
  std::vector<DWORD> white(kSide * kSide, 0x00FFFFFFu);
  HBITMAP hBitmap = ::CreateBitmap(kSide, kSide, 1, 32, white.data());
  HDC hdc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(hdc, hBitmap);
  ::DrawIcon(hdc, 0, 0, hIcon);
  int red = 0;
  for (int x = 0; x < kSide; ++x) {
    const COLORREF c = ::GetPixel(hdc, x, 4);
    red += GetRValue(c) > 200 && GetGValue(c) < 80 ? 1 : 0;
  }
  ::SelectObject(hdc, old);
  ::DeleteDC(hdc);
  ::DeleteObject(hBitmap);
  return red;
}

TEST(RuntimeClass, KindsAndCreationByName) {
  const CRuntimeClass* frame = RUNTIME_CLASS(sample::CSampleFrame);
  for (const CRuntimeClass* base : {RUNTIME_CLASS(CBCGPFrameWnd), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CWnd),
                                    RUNTIME_CLASS(CCmdTarget), RUNTIME_CLASS(CObject)})
    EXPECT_TRUE(frame->IsDerivedFrom(base)) << base->m_lpszClassName;
  EXPECT_FALSE(frame->IsDerivedFrom(RUNTIME_CLASS(CView)));

  std::unique_ptr<CObject> view(CRuntimeClass::CreateObject("CSampleView"));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(CView)));
  EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, "CSampleView");
  EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CDocument"), nullptr) << "a dynamic class without a creator";
  EXPECT_EQ(DYNAMIC_DOWNCAST(CView, view.get()), view.get());
  EXPECT_EQ(DYNAMIC_DOWNCAST(CDocument, view.get()), nullptr);
}

TEST(Resources, BitmapsAndIconsAtASize) {
  CResourceScope scope(sample::FrameResources());
  CBitmap strip;
  ASSERT_TRUE(strip.LoadBitmap(sample::IDR_MAINFRAME));
  BITMAP bm{};
  strip.GetBitmap(&bm);
  EXPECT_EQ(bm.bmWidth, 64);
  EXPECT_EQ(bm.bmHeight, 15);
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(999));
  EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(sample::IDR_MAINFRAME), IMAGE_BITMAP, 0, 0, 0) != nullptr, true);

  CResourceScope icons(sample::Resources());
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
  // The work area lies on the screen and is not empty.
  RECT rcWork{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0));
  EXPECT_GT(rcWork.right, rcWork.left);
  EXPECT_GT(rcWork.bottom, rcWork.top);
  EXPECT_LE(rcWork.right - rcWork.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
  // The pad icon is red in its left half: drawn at its loaded size, the red run is half of it.
  for (int size : {16, 32}) {
    auto hIcon = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(sample::IDI_PAD), IMAGE_ICON, size, size, 0));
    ASSERT_NE(hIcon, nullptr) << size;
    EXPECT_NEAR(RedRun(hIcon), size / 2, 1) << size;
    DestroyIcon(hIcon);
  }
  EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(sample::IDI_TRUNCATED), IMAGE_ICON, 16, 16, 0), nullptr);
  EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(4242), IMAGE_ICON, 16, 16, 0), nullptr);
}

// A loaded icon is shared, as the system's are: loading it again gives the same handle, and
// DestroyIcon leaves it drawable for whoever else holds it.
TEST(Resources, LoadedIconsAreSharedAndOutliveDestroyIcon) {
  CResourceScope scope(sample::Resources());
  const HICON hIcon = ::LoadIcon(nullptr, MAKEINTRESOURCE(sample::IDI_PAD));
  ASSERT_NE(hIcon, nullptr);
  EXPECT_EQ(::LoadIcon(nullptr, MAKEINTRESOURCE(sample::IDI_PAD)), hIcon);
  const int nRed = RedRun(hIcon);
  ASSERT_GT(nRed, 0);
  EXPECT_TRUE(DestroyIcon(hIcon));
  EXPECT_EQ(RedRun(hIcon), nRed);
}

TEST(Resources, AcceleratorTable) {
  CResourceScope scope(sample::FrameResources());
  HACCEL h = LoadAccelerators(nullptr, MAKEINTRESOURCE(sample::IDR_MAINFRAME));
  ASSERT_NE(h, nullptr);
  ACCEL entries[3]{};
  ASSERT_EQ(CopyAcceleratorTable(h, nullptr, 0), 3);
  ASSERT_EQ(CopyAcceleratorTable(h, entries, 3), 3);
  EXPECT_EQ(entries[0].key, 'N');
  EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(entries[0].cmd, 57600);
  EXPECT_EQ(entries[2].key, VK_F1 + 2);
  EXPECT_TRUE(DestroyAcceleratorTable(h));
  EXPECT_FALSE(DestroyAcceleratorTable(h));
}

}  // namespace
