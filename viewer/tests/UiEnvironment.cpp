// The application of the test binary (the main thread is the user-interface thread), and a Qt
// message handler that fails the test when Qt reports a widget used from another thread.
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <QString>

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
    static char name[] = "viewer_tests";
    static char* argv[] = {name, nullptr};
    qInstallMessageHandler(FailOnThreadMisuse);
    AfxWinInit(argc, argv);
  }
};

const auto* const g_pEnv = ::testing::AddGlobalTestEnvironment(new UiEnvironment);

}  // namespace
