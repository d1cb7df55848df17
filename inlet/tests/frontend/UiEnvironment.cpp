// The Qt application of the front end's test binary: the main thread is the user-interface
// thread.
#include <ui/WinApp.h>

#include <gtest/gtest.h>

namespace {

class UiEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "inlet_frontend_tests";
    static char* argv[] = {name, nullptr};
    AfxWinInit(argc, argv);
  }
};

const auto* const g_pEnv = ::testing::AddGlobalTestEnvironment(new UiEnvironment);

}  // namespace
