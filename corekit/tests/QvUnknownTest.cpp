// Reference counting of interface objects and the library's version object.
#include <common/QvUnknown.h>
#include <common/VersionInfo.h>
#include <corekit/CorekitVer.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class IProbe {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;
  virtual ~IProbe() = default;
};

// CProbe adds no counting of its own, so the calls through IProbe exercise the template's AddRef,
// Release and GetRefCount.
class CProbe : public IQvUnknownImpl<IProbe> {
public:
  explicit CProbe(int* pDeleted) : m_pDeleted(pDeleted) {}
  // The counter belongs to the test, not to the object, so it can still be read after the object
  // has deleted itself.
  ~CProbe() override { ++*m_pDeleted; }

private:
  int* m_pDeleted;
};

TEST(QvUnknown, CountStartsAtOneAndLastReleaseDeletes) {
  int nDeleted = 0;
  IProbe* p = new CProbe(&nDeleted);
  EXPECT_EQ(p->GetRefCount(), 1);
  EXPECT_EQ(p->AddRef(), 2);
  EXPECT_EQ(p->Release(), 1);
  EXPECT_EQ(nDeleted, 0);
  EXPECT_EQ(p->Release(), 0);
  EXPECT_EQ(nDeleted, 1);
}

TEST(QvUnknown, CountsStayExactAcrossThreads) {
  int nDeleted = 0;
  IProbe* p = new CProbe(&nDeleted);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([p] {
      // Each thread takes a reference before it gives one back, and the creator's own reference
      // stays held, so the count cannot reach zero here. After 80000 matched pairs, a lost update
      // would leave a count other than 1.
      for (int i = 0; i < 10000; ++i) {
        p->AddRef();
        p->Release();
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(p->GetRefCount(), 1);
  p->Release();
  EXPECT_EQ(nDeleted, 1);
}

TEST(QvUnknown, CorekitVersion) {
  IVersion* pVersion = CCorekit_Ver::CreateVersion();
  ASSERT_NE(pVersion, nullptr);
  EXPECT_EQ(pVersion->GetVersion(), 203u);
  EXPECT_EQ(pVersion->GetCompatibleVersion(), 203u);
  EXPECT_STREQ(pVersion->GetName(), "Corekit.dll");
  // A result of 0 shows that CreateVersion handed its caller the only reference.
  EXPECT_EQ(pVersion->Release(), 0);
}

}  // namespace
