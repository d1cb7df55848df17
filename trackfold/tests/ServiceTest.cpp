// The service object's reference count, the version object and the library's strings in its
// three languages.
#include "res/TrackfoldResource.h"

#include <base/Language.h>
#include <trackfold/ITrackfold.h>
#include <trackfold/TrackfoldVer.h>

#include <gtest/gtest.h>

namespace {

// A new service holds one reference, owned by the caller. AddRef and Release return the new count,
// and after the Release that returns 0 the pointer must not be used, so the result counts are read
// before it.
TEST(ServiceTest, ReferenceCountAndVersion) {
  ITrackfold* pService = CreateITrackfold();
  ASSERT_NE(pService, nullptr);
  EXPECT_EQ(pService->GetRefCount(), 1);
  EXPECT_EQ(pService->AddRef(), 2);
  EXPECT_EQ(pService->Release(), 1);
  // Starting from -1, the sum is 0 only if the counts are written.
  int nCounts[3] = {-1, -1, -1};
  pService->GetResultCounts(&nCounts[0], &nCounts[1], &nCounts[2]);
  EXPECT_EQ(nCounts[0] + nCounts[1] + nCounts[2], 0);
  EXPECT_EQ(pService->Release(), 0);
  IVersion* pVersion = CTrackfold_Ver::CreateVersion();
  EXPECT_EQ(pVersion->GetVersion(), 203u);
  EXPECT_EQ(pVersion->GetCompatibleVersion(), 203u);
  EXPECT_EQ(pVersion->GetName(), "Trackfold.dll");
  pVersion->Release();
}

// The thread's locale selects the language. The old one is put back for later tests; EXPECT_EQ
// does not leave the function, so this happens even after a mismatch.
TEST(ServiceTest, StringsInThreeLanguages) {
  const LCID old = GetThreadLocale();
  const std::pair<LCID, const char*> cases[] = {{vx::kLangEnglish, "Line-PAD convert"},
                                                {vx::kLangSimplifiedChinese, "线转焊盘"},
                                                {vx::kLangTraditionalChinese, "線轉焊墊"}};
  for (const auto& [lcid, pszText] : cases) {
    SetThreadLocale(lcid);
    EXPECT_EQ(TrackfoldString(IDS_LINE_PAD_CONVERT), pszText);
  }
  SetThreadLocale(old);
}

}  // namespace
