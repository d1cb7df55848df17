// Generated nails, parts and pins lists of one board for the benchmarks of the test-file
// imports: n parts of ten pins each (every pin a line of the pins list), two nails per part, the
// first on pin 1 of its part.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace vxbench {

inline void WriteTestLists(int nParts, const std::filesystem::path& folder) {
  std::ofstream nails(folder / "nails.asc");
  std::ofstream parts(folder / "parts.asc");
  std::ofstream pins(folder / "pins.asc");
  nails << "Test Fixture Nails\nNail X Y Type Grid T/B Net Net-Name Virtual Pin/Via\n";
  parts << "Part X Y Rot Grid T/B Device Outline\n";
  pins << "Part pins\nPin Name X Y Layer Net Nail(s)\n";
  int nNail = 0;
  for (int p = 0; p < nParts; ++p) {
    const bool bTop = p % 3 != 0;
    const double x = (p % 200) * 0.1;
    const double y = (p / 200) * 0.1;
    parts << "U" << p << " " << x << " " << y << " 90.0 0 " << (bTop ? "(T)" : "(B)") << " IC SO10\n";
    pins << "Part U" << p << " " << (bTop ? "(T)" : "(B)") << "\n";
    for (int k = 1; k <= 10; ++k) {
      pins << k << " " << k << " " << x + k * 0.005 << " " << y << " " << (bTop ? 1 : 2) << " NET" << (p * 7 + k) % 5000
           << "\n";
    }
    for (int k = 1; k <= 2; ++k) {
      nails << "$" << ++nNail << " " << x + k * 0.005 << " " << y << " 1 0 " << (bTop ? "(T)" : "(B)") << " #1 NET"
            << (p * 7 + k) % 5000 << " ";
      nails << (k == 1 ? "PIN U" + std::to_string(p) + "." + std::to_string(k) : std::string("VIA .")) << "\n";
    }
  }
}

}  // namespace vxbench
