// The application of a test binary that shows windows or dialogs: the main thread is the
// user-interface thread. A Qt message about a widget used from another thread fails the test.
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <QString>

#include <cerrno>
#include <cstdio>

namespace {

void FailOnThreadMisuse(QtMsgType type, const QMessageLogContext&, const QString& text) {
  const QByteArray msg = text.toUtf8();
  std::fprintf(stderr, "Qt: %s\n", msg.constData());
  if (msg.contains("thread") || type == QtFatalMsg) ADD_FAILURE() << "Qt reported: " << msg.constData();
}

class UiEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char* argv[] = {program_invocation_short_name, nullptr};
    qInstallMessageHandler(FailOnThreadMisuse);
    AfxWinInit(argc, argv);
  }
};

const auto* const g_pEnv = ::testing::AddGlobalTestEnvironment(new UiEnvironment);

}  // namespace
