// The folder of the flying-probe files written by hand that the writers' output must match.
#pragma once

#include <filesystem>

namespace tftest {

inline const std::filesystem::path kFlyingGolden = std::filesystem::path(TESTFORGE_TEST_DATA) / "flying";

}  // namespace tftest
