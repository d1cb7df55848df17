// The generator of the PADS ASCII benchmark board: decals with an outline, a label, 10
// terminals and one through-hole stack; part types naming the pins; parts turned and mirrored in
// turn; routed nets of four pins, most with a via. The records take the forms that current
// files use, so that pcb-rnd reads the board as well.
#include "PadsBoard.h"

#include <fstream>

namespace {

constexpr int kPadsPinsPerPart = 10;
constexpr int kPartsPerDecal = 10;
constexpr int kPadsNodesPerNet = 4;
constexpr int kRoutePointsPerNet = 8;

void WriteDecals(std::ofstream& out, long nDecals) {
  out << "*PARTDECAL*  ITEMS\n\n";
  for (long d = 0; d < nDecals; ++d) {
    out << "DEC" << d << " I 0 0 2 " << kPadsPinsPerPart << " 1 0 1\n"
        << "CLOSED 5 10 26\n-50 -50\n450 -50\n450 350\n-50 350\n-50 -50\n"
        << "CIRCLE 2 5 26\n0 0\n20 0\n"
        << "VALUE 0 0 0 26 50 5 N LEFT DOWN\nRegular <Romansim Stroke Font>\nRef.Des.\n";
    for (int p = 0; p < kPadsPinsPerPart; ++p) {
      const int x = p % 5 * 100;
      const int y = p / 5 * 300;
      out << "T" << x << " " << y << " " << x << " " << y << " " << p + 1 << "\n";
    }
    out << "PAD 0 3\n-2 60 R 35\n-1 60 R\n0 60 S\n\n";
  }
}

void WritePartTypes(std::ofstream& out, long nDecals) {
  // Without a list of pin names: the pins take the names of the decal's terminals.
  out << "*PARTTYPE*   ITEMS\n\n";
  for (long d = 0; d < nDecals; ++d) out << "TYPE" << d << " DEC" << d << " UND 0 0 0 0 Y\n";
}

void WriteParts(std::ofstream& out, long nParts, long nDecals) {
  out << "\n*PART*       ITEMS\n\n";
  for (long i = 0; i < nParts; ++i) {
    out << "U" << i << " TYPE" << i % nDecals << " " << i % 100 * 600 << " " << i / 100 * 500 << " " << i % 4 * 90
        << " U " << (i % 7 == 0 ? "M" : "N") << " 0 -1 0 -1 1\n"
        << "VALUE 0 -60 0 26 50 5 N LEFT DOWN\nRegular <Romansim Stroke Font>\nRef.Des.\n";
  }
}

void WriteSignals(std::ofstream& out, long nParts) {
  out << "\n*ROUTE*      ROUTING ITEMS\n\n";
  const long nNets = nParts * kPadsPinsPerPart / kPadsNodesPerNet;
  for (long n = 0; n < nNets; ++n) {
    out << "*SIGNAL* N" << n << " 0 -2 ;\n";
    for (int j = 0; j + 1 < kPadsNodesPerNet; ++j) {
      const long a = n * kPadsNodesPerNet + j;
      const long b = a + 1;
      out << "U" << a / kPadsPinsPerPart << "." << a % kPadsPinsPerPart + 1 << " U" << b / kPadsPinsPerPart << "."
          << b % kPadsPinsPerPart + 1 << "\n";
    }
    const long x = n % 500 * 120;
    const long y = n / 500 * 100;
    for (int k = 0; k < kRoutePointsPerNet; ++k) {
      out << x + k * 10 << " " << y + (k % 2) * 10 << " " << (k < 4 ? 1 : 2) << " 8 0";
      if (k == 4 && n % 5 != 0) out << " STDVIA";
      out << "\n";
    }
  }
}

}  // namespace

void WritePadsBoard(long nParts, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  const long nDecals = nParts / kPartsPerDecal > 0 ? nParts / kPartsPerDecal : 1;
  out << "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0\n"
         "*PCB*        GENERAL PARAMETERS OF THE PCB DESIGN\n\nMAXIMUMLAYER 2\n\n"
         "*VIA*  ITEMS\n\nSTDVIA 12 3\n-2 24 R\n-1 24 R\n0 24 R\n\n";
  WriteDecals(out, nDecals);
  WritePartTypes(out, nDecals);
  WriteParts(out, nParts, nDecals);
  WriteSignals(out, nParts);
  out << "\n*END*     OF ASCII OUTPUT FILE\n";
}
