// The child halves of tests that run this test binary again: a parent test starts the binary
// with an environment variable set and a filter naming the child. The child is registered only
// in such a run, so a normal run (and the test list CTest reads) has no trace of it, neither run
// nor skipped.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace vx::test {

/// Registers the test class TTest, whose fixture is TFixture, as pszSuite.pszName when the
/// environment variable pszVar is set; TRUE when registered.
template <class TFixture, class TTest>
bool RegisterChildTest(const char* pszSuite, const char* pszName, const char* pszVar, const char* pszFile, int nLine) {
  if (std::getenv(pszVar) == nullptr) return false;
  ::testing::RegisterTest(pszSuite, pszName, nullptr, nullptr, pszFile, nLine, []() -> TFixture* { return new TTest; });
  return true;
}

}  // namespace vx::test

#define VX_CHILD_TEST_IMPL_(Suite, Name, Fixture, Var)                                                            \
  class Suite##_##Name##_ChildTest final : public Fixture {                                                       \
  public:                                                                                                         \
    void TestBody() override;                                                                                     \
  };                                                                                                              \
  [[maybe_unused]] static const bool s_b##Suite##_##Name##_ChildRegistered =                                      \
      ::vx::test::RegisterChildTest<Fixture, Suite##_##Name##_ChildTest>(#Suite, #Name, Var, __FILE__, __LINE__); \
  void Suite##_##Name##_ChildTest::TestBody()

/// As TEST(Suite, Name), registered only in a run where the environment variable Var is set.
#define VX_CHILD_TEST(Suite, Name, Var) VX_CHILD_TEST_IMPL_(Suite, Name, ::testing::Test, Var)

/// As TEST_F(Fixture, Name), registered only in a run where the environment variable Var is set.
#define VX_CHILD_TEST_F(Fixture, Name, Var) VX_CHILD_TEST_IMPL_(Fixture, Name, Fixture, Var)
