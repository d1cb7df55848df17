// The application of the test binary, which the dialog tests and the board views of the tool
// tests need; the main thread is the user-interface thread.
#include <ui/WinApp.h>

#include <gtest/gtest.h>

namespace {

class UiEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "fixturedesk_tests";
    static char* argv[] = {name, nullptr};
    AfxWinInit(argc, argv);
  }
};

const auto* const g_pEnv = ::testing::AddGlobalTestEnvironment(new UiEnvironment);

}  // namespace
