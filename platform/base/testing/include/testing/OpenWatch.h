// What a test watches for on a FIFO or device node: whether anything opened it or read from it.
// A CNodeUnderWatch makes the node in a folder of the test's own (a device node of its own, so
// that no other process's use of the system's /dev/null is seen) and watches it from then on.
#pragma once

#include <filesystem>
#include <string>

namespace vx::test {

class CNodeUnderWatch {
public:
  enum NODE_KIND { kFifo, kNullDevice };

  /// Makes the node at path (the device node is /dev/null's kind); Ready() says whether it was
  /// made and is watched (a device node needs the right to make one).
  CNodeUnderWatch(const std::filesystem::path& path, NODE_KIND eKind);
  ~CNodeUnderWatch();
  CNodeUnderWatch(const CNodeUnderWatch&) = delete;
  CNodeUnderWatch& operator=(const CNodeUnderWatch&) = delete;

  bool Ready() const { return m_nWatch >= 0; }
  const std::string& Why() const { return m_sWhy; }
  /// Whether the node was opened or read since it was made (or since the last call).
  bool WasOpened();

private:
  int m_nInotify = -1;
  int m_nWatch = -1;
  std::string m_sWhy;
};

}  // namespace vx::test
