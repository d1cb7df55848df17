// The Xvfb child runs of the screenshot tests.
#include "XvfbRun.h"

#include <testing/HangGuard.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vx::test {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

// An X server of its own for one child run. Xvfb picks a display that no other server holds and
// names it once it accepts connections (-displayfd): a number looked up as free before the server
// starts may be taken by a test program running beside this one in between, whose server the
// child would then reach. A random cookie of the run lets only its own child in.
class CXvfbServer {
public:
  explicit CXvfbServer(const std::string& sLog) {
    std::string sDir = (fs::temp_directory_path() / "xvfb-XXXXXX").string();
    if (mkdtemp(sDir.data()) == nullptr) return;
    m_dir = sDir;
    m_sCookie = Cookie();
    // The server takes every cookie of its file whatever display the entry names. The file is
    // made empty first, as xauth warns of a missing one.
    const int nAuth = open(AuthFile().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (nAuth < 0) return;
    close(nAuth);
    if (!AddCookie(":0")) return;
    Start(sLog);
    if (m_sDisplay.empty() || !AddCookie(m_sDisplay)) Stop();
  }
  ~CXvfbServer() {
    Stop();
    std::error_code ignored;
    if (!m_dir.empty()) fs::remove_all(m_dir, ignored);
  }
  CXvfbServer(const CXvfbServer&) = delete;
  CXvfbServer& operator=(const CXvfbServer&) = delete;

  /// The display (":N"), empty when the server did not start.
  const std::string& Display() const { return m_sDisplay; }
  std::string AuthFile() const { return (m_dir / "auth").string(); }

private:
  static std::string Cookie() {
    std::random_device random;
    std::string sHex;
    for (int i = 0; i < 4; ++i) {
      char part[9];
      std::snprintf(part, sizeof part, "%08x", random());
      sHex += part;
    }
    return sHex;
  }

  bool AddCookie(const std::string& sDisplay) const {
    const std::string cmd = "xauth -q -f " + Quoted(AuthFile()) + " add " + sDisplay + " . " + m_sCookie;
    return std::system(cmd.c_str()) == 0;
  }

  // Starts Xvfb with its output appended to the log and reads the display it names.
  void Start(const std::string& sLog) {
    int fds[2];
    if (pipe(fds) != 0) return;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const int nLog = open(sLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (nLog >= 0) {
      posix_spawn_file_actions_adddup2(&actions, nLog, STDOUT_FILENO);
      posix_spawn_file_actions_adddup2(&actions, nLog, STDERR_FILENO);
    }
    const std::string sFd = std::to_string(fds[1]);
    const std::string sAuth = AuthFile();
    const char* argv[] = {"Xvfb",      "-displayfd", sFd.c_str(), "-screen",     "0",    "1024x768x24",
                          "-nolisten", "tcp",        "-auth",     sAuth.c_str(), nullptr};
    if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (nLog >= 0) close(nLog);
    if (m_pid > 0) m_sDisplay = ReadDisplay(fds[0]);
    close(fds[0]);
  }

  // The display number the server writes when it is ready; empty when it ends first.
  static std::string ReadDisplay(int fd) {
    std::string sNumber;
    pollfd ready{fd, POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, static_cast<int>(kHangGuardMs)) == 1 && read(fd, &c, 1) == 1 && c != '\n') sNumber += c;
    return c == '\n' && !sNumber.empty() ? ":" + sNumber : std::string();
  }

  void Stop() {
    m_sDisplay.clear();
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }

  fs::path m_dir;
  std::string m_sCookie;
  std::string m_sDisplay;
  pid_t m_pid = -1;
};

}  // namespace

std::string XvfbLog(const std::string& path) {
  std::ifstream in(path + ".log");
  std::ostringstream log;
  log << in.rdbuf();
  return log.str();
}

std::string ChildFailed(const std::string& path) {
  return "the child on Xvfb failed; its log (" + path + ".log):\n" + XvfbLog(path);
}

bool HaveXvfb() {
  return std::system("command -v Xvfb >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1") == 0;
}

int RunOnXvfb(const char* filter, const std::string& path) {
  fs::remove(path);
  fs::remove(path + ".log");
  const CXvfbServer server(path + ".log");
  if (server.Display().empty()) return -1;
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string cmd = "env DISPLAY=" + server.Display() + " XAUTHORITY=" + Quoted(server.AuthFile()) +
                          " QT_QPA_PLATFORM=xcb VX_SCREENSHOT_OUT=" + Quoted(path) + " " + Quoted(self) +
                          " --gtest_filter=" + Quoted(filter) + " >> " + Quoted(path + ".log") + " 2>&1";
  return std::system(cmd.c_str());
}

bool KillClientOfWindow(unsigned long nWindow) {
  xcb_connection_t* pOther = xcb_connect(nullptr, nullptr);
  bool bDone = false;
  if (xcb_connection_has_error(pOther) == 0) {
    xcb_generic_error_t* pError =
        xcb_request_check(pOther, xcb_kill_client_checked(pOther, static_cast<uint32_t>(nWindow)));
    bDone = pError == nullptr;
    std::free(pError);
  }
  xcb_disconnect(pOther);
  return bDone;
}

std::string ScreenshotPath(const char* stem, bool& bKeep) {
  const char* keep = std::getenv("VX_SCREENSHOT_KEEP");
  bKeep = keep != nullptr;
  if (bKeep) return keep;
  return (fs::temp_directory_path() / (std::string(stem) + "-" + std::to_string(getpid()) + ".png")).string();
}

void ExpectScreenshotOnXvfb(const char* filter, const char* stem) {
  bool bKeep = false;
  const std::string path = ScreenshotPath(stem, bKeep);
  ASSERT_EQ(RunOnXvfb(filter, path), 0) << "(VX_SCREENSHOT_KEEP=<file.png> keeps the pictures and the log) "
                                        << ChildFailed(path);
  ASSERT_TRUE(fs::exists(path));
  EXPECT_GT(fs::file_size(path), 1000u);
  if (bKeep) return;
  fs::remove(path);
  fs::remove(path + ".log");
}

std::string ShotPath(const std::string& base, const char* pszShot, const char* pszLanguage) {
  return base + "-" + pszShot + "-" + pszLanguage + ".png";
}

void ExpectShotsOnXvfb(const char* filter, const char* stem, std::span<const char* const> shots,
                       std::span<const char* const> languages) {
  bool bKeep = false;
  const std::string path = ScreenshotPath(stem, bKeep);
  ASSERT_EQ(RunOnXvfb(filter, path), 0) << "(VX_SCREENSHOT_KEEP=<file.png> keeps the pictures and the log) "
                                        << ChildFailed(path);
  for (const char* pszLanguage : languages) {
    for (const char* pszShot : shots) {
      const std::string shot = ShotPath(path, pszShot, pszLanguage);
      ASSERT_TRUE(fs::exists(shot)) << shot;
      EXPECT_GT(fs::file_size(shot), 1000u) << shot;
      if (!bKeep) fs::remove(shot);
    }
  }
  if (!bKeep) fs::remove(path + ".log");
}

}  // namespace vx::test
