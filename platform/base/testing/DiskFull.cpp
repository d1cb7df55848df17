// The full-disk stand-in of the tests: a file-size limit, with the signal it raises ignored so
// that the write fails instead of ending the program.
#include <testing/DiskFull.h>

namespace vx::test {

CDiskFull::CDiskFull(rlim_t nBytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &m_oldAction);
  ::getrlimit(RLIMIT_FSIZE, &m_old);
  rlimit limit = m_old;
  limit.rlim_cur = nBytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

CDiskFull::~CDiskFull() {
  ::setrlimit(RLIMIT_FSIZE, &m_old);
  ::sigaction(SIGXFSZ, &m_oldAction, nullptr);
}

}  // namespace vx::test
