// Corpus archives unpacked with the system's tar, spawned directly so that no shell reads the paths.
#include <testing/Unpack.h>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vx::test {

bool UnpackArchive(const std::string& sArchive, const std::string& sFolder) {
  const char* argv[] = {"tar", "-xzf", sArchive.c_str(), "-C", sFolder.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "tar", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
  int nStatus = 0;
  return waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

}  // namespace vx::test
