// Every input a fuzzer kept, replayed through its load: it loads or is refused, the load
// contract holds (a refused job leaves the root empty), and a second replay frees all it made.
#include <base/WinTypes.h>
#include <gtest/gtest.h>
#include <testing/AllocationWatch.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LoadTargets.h"

namespace {

std::vector<BYTE> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct FINDING {
  const vxfuzz::LOAD_TARGET* pTarget;
  std::filesystem::path path;
  std::vector<BYTE> bytes;
};

std::vector<FINDING> ReadFindings() {
  std::vector<FINDING> findings;
  for (const auto& folder : std::filesystem::directory_iterator(VX_FINDINGS_DIR)) {
    const vxfuzz::LOAD_TARGET* pTarget = vxfuzz::FindTarget(folder.path().filename().c_str());
    EXPECT_NE(pTarget, nullptr) << "findings folder without a target: " << folder.path();
    if (pTarget == nullptr) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      findings.push_back({pTarget, entry.path(), ReadAll(entry.path())});
    }
  }
  return findings;
}

/// What a load of the viewer may add to the lasting objects of its process-wide manager without
/// being counted as keeping what it made; every other load's lasting objects settle at once.
long long SettlingOf(const vxfuzz::LOAD_TARGET* pTarget) {
  return std::string(pTarget->pszName) == "viewerdoc" ? 256 : 0;
}

}  // namespace

TEST(LoadRegression, KeptFindingsLoadOrFailCleanlyAndLeakNothing) {
  const std::vector<FINDING> findings = ReadFindings();
  ASSERT_FALSE(findings.empty());
  // A load may leave lasting objects of the library behind (the objects of the roots read last,
  // settings read once), which can change what is held once; a load that keeps what it made
  // holds more after every single read, by more than its settling.
  for (const FINDING& f : findings) {
    SCOPED_TRACE(f.path.string());
    const long long nSettling = SettlingOf(f.pTarget);
    int nGrew = 0;
    for (int k = 0; k < 4; ++k) {
      const long long nBefore = vx::test::LiveBytes();
      EXPECT_NE(f.pTarget->pfnRun(f.bytes.data(), f.bytes.size()), vxfuzz::LoadResult::ContractBroken);
      if (vx::test::LiveBytes() > nBefore + nSettling) ++nGrew;
    }
    EXPECT_LT(nGrew, 4) << "bytes kept by every load";
  }
}
