// The icon carrier's icon files: five images each, in the sizes and depths the shell expects,
// every one inside the file, and the two groups telling apart.
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <gdi/GdiApi.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include "icons/EmblemIcons.h"
#include "res/EmblemcaseResource.h"

namespace {

unsigned Read16(const std::vector<BYTE>& d, size_t at) {
  return d[at] | (d[at + 1] << 8);
}
unsigned Read32(const std::vector<BYTE>& d, size_t at) {
  return Read16(d, at) | (Read16(d, at + 2) << 16);
}

}  // namespace

TEST(IconFileTest, EachGroupHoldsFiveImagesOfTheWantedSizesAndDepths) {
  for (UINT nGroup : {IDI_EMBLEMCASE, IDI_VIEWER_DOCUMENT}) {
    const CResourceModule& module = EmblemcaseResources();
    const vx::ResourceEntry* pEntry = module.FindResource(RT_ICON, nGroup, 1033);
    ASSERT_NE(pEntry, nullptr) << nGroup;
    const auto* p = static_cast<const BYTE*>(pEntry->pData);
    const std::vector<BYTE> file(p, p + pEntry->nSize);
    ASSERT_EQ(Read16(file, 2), 1u);
    ASSERT_EQ(Read16(file, 4), 5u);
    for (size_t i = 0; i < 5; ++i) {
      const size_t e = 6 + 16 * i;
      EXPECT_EQ(file[e], static_cast<BYTE>(kIconSizes[i]));
      EXPECT_EQ(Read16(file, e + 6), static_cast<unsigned>(kIconDepths[i]));
      const unsigned nSize = Read32(file, e + 8);
      const unsigned nOffset = Read32(file, e + 12);
      ASSERT_LE(static_cast<size_t>(nOffset) + nSize, file.size());
      // The image's own header: its width, twice its height (colour and mask), its depth.
      EXPECT_EQ(Read32(file, nOffset + 4), static_cast<unsigned>(kIconSizes[i]));
      EXPECT_EQ(Read32(file, nOffset + 8), static_cast<unsigned>(2 * kIconSizes[i]));
      EXPECT_EQ(Read16(file, nOffset + 14), static_cast<unsigned>(kIconDepths[i]));
    }
  }
  EXPECT_NE(IconPixels(IDI_EMBLEMCASE, 32), IconPixels(IDI_VIEWER_DOCUMENT, 32));
}

// The window layer reads both groups back as icons.
TEST(IconFileTest, WindowLayerLoadsBothGroups) {
  static int argc = 1;
  static char name[] = "emblemcase_tests";
  static char* argv[] = {name, nullptr};
  AfxWinInit(argc, argv);
  CResourceScope scope(EmblemcaseResources());
  for (UINT nGroup : {IDI_EMBLEMCASE, IDI_VIEWER_DOCUMENT}) {
    HICON hIcon = ::LoadIcon(nullptr, MAKEINTRESOURCE(nGroup));
    EXPECT_NE(hIcon, nullptr) << nGroup;
    if (hIcon != nullptr) ::DestroyIcon(hIcon);
  }
}
