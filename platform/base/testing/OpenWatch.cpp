// The watch on a test's FIFO or device node, through inotify.
#include <testing/OpenWatch.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace vx::test {

CNodeUnderWatch::CNodeUnderWatch(const std::filesystem::path& path, NODE_KIND eKind) {
  // The numbers 1, 3 are those of /dev/null on Linux.
  const int nMade =
      eKind == kFifo ? ::mkfifo(path.c_str(), 0600) : ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3));
  if (nMade != 0) {
    m_sWhy = path.string() + ": " + std::strerror(errno);
    return;
  }
  m_nInotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // If inotify_init1 failed, m_nWatch is still -1, so the check below reports either failure with
  // its errno.
  if (m_nInotify >= 0) m_nWatch = ::inotify_add_watch(m_nInotify, path.c_str(), IN_OPEN | IN_ACCESS);
  if (m_nWatch < 0) m_sWhy = path.string() + ": cannot be watched: " + std::strerror(errno);
}

CNodeUnderWatch::~CNodeUnderWatch() {
  if (m_nInotify >= 0) ::close(m_nInotify);
}

bool CNodeUnderWatch::WasOpened() {
  alignas(inotify_event) std::array<char, 4096> events{};
  // Each read takes events off the queue. The descriptor does not block, so an empty queue ends
  // the loop with an error, and the next call sees only newer events.
  bool bOpened = false;
  while (::read(m_nInotify, events.data(), events.size()) > 0) bOpened = true;
  return bOpened;
}

}  // namespace vx::test
