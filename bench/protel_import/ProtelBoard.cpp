// The Protel PCB ASCII reader on one generated file into the counting sink, beside the same
// bytes read as lines through the line file (no other tool reads the format), in the same run:
// time, throughput and peak memory. The generator writes n components of 10 pins on 20 patterns
// (every fifth on the bottom, half through-hole), a silk outline each, nets of five pins each
// drawn as a track, and a via per net, so that 10k, 20k and 40k components show how the cost grows.
//
//   protel_import <file.pcb> <reps> [benchmark flags]
//   protel_import --generate <components> <file.pcb>
#include "CadBenchCommon.h"
#include "import/CadReaders.h"

#include <fstream>
#include <string>

namespace {

constexpr int kPatterns = 20;
constexpr int kPinsPerPart = 10;
constexpr int kPinsPerNet = 5;

void WriteTrack(std::ofstream& out, const char* pszKey, long x1, long y1, long x2, long y2, int nLayer, long nNet) {
  out << pszKey << "\n0 0 " << x1 << " " << y1 << " " << x2 << " " << y2 << " 100 " << nLayer << " 0 " << nNet
      << " 0\n0 0 0\n";
}

void WriteComponent(std::ofstream& out, long i) {
  const long x = i % 100 * 60000;
  const long y = i / 100 * 30000;
  const bool bTop = i % 5 != 4;
  const bool bThrough = i % 2 == 0;
  out << "COMP\nPK" << i % kPatterns << "\n0 0 " << x << " " << y << " 1 0 0 0 0 0 0 " << i % 4 * 90 << " 0 0 "
      << (bTop ? 1 : 0) << "\nCS\n0 0 " << x << " " << y + 2000 << " 600 0 0 0 17 0 0 0 0 60 0\nU" << i << "\nCS\n0 0 "
      << x << " " << y + 3000 << " 600 0 0 0 17 0 0 0 0 60 0\n10k\n";
  WriteTrack(out, "CT", x - 5000, y - 5000, x + 45000, y - 5000, 17, 0);
  WriteTrack(out, "CT", x + 45000, y - 5000, x + 45000, y + 15000, 17, 0);
  WriteTrack(out, "CT", x + 45000, y + 15000, x - 5000, y + 15000, 17, 0);
  WriteTrack(out, "CT", x - 5000, y + 15000, x - 5000, y - 5000, 17, 0);
  for (int p = 0; p < kPinsPerPart; ++p) {
    const long nPin = i * kPinsPerPart + p;
    const int nLayer = bThrough ? 34 : (bTop ? 1 : 16);
    const char* pszSize = bThrough ? "600 600 1 " : "500 1200 2 ";
    out << "CP\n0 0 " << x + p % 5 * 10000 << " " << y + p / 5 * 10000 << " " << pszSize << pszSize << pszSize
        << (bThrough ? 300 : 0) << " 0 " << nLayer << " " << nPin / kPinsPerNet + 1 << " 0 0 40 0 0 0 0 0 0\n"
        << p + 1 << "\n";
  }
  out << "ENDCOMP\n";
}

void WriteProtelBoard(long nParts, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "PCB FILE 6 VERSION 2.80\ngenerated\n";
  const long nNets = nParts * kPinsPerPart / kPinsPerNet;
  for (long n = 0; n < nNets; ++n) out << "NETDEF\nN" << n << "\nx\n(\n)\n{\n}\nx\nx\n";
  for (long n = 0; n < nNets; ++n) {
    const long x = n % 500 * 12000;
    const long y = n / 500 * 12000;
    WriteTrack(out, "FT", x, y, x + 10000, y, n % 2 == 0 ? 1 : 16, n + 1);
    out << "FV\n0 0 " << x + 10000 << " " << y << " 800 400 0 0 " << n + 1 << " 0 0 0 0 0 0 1 16\n";
  }
  for (long i = 0; i < nParts; ++i) WriteComponent(out, i);
  out << "DEFAULTS\n";
}

void BM_Import(benchmark::State& state, std::string path) {
  cadbench::MeasureImport(state, path, ImportProtel,
                          {{"parts", {"AddPart"}},
                           {"pads", {"AddPadCircle", "AddPadRect", "AddPadOblong", "AddPadDCode"}},
                           {"lines", {"AddLine"}}});
}

void BM_ReadLines(benchmark::State& state, std::string path) {
  cadbench::MeasureReadLines(state, path);
}

void RegisterAll(const std::string& path, const std::string& sName, int nReps) {
  cadbench::RegisterTimes("Import/" + sName, nReps, BM_Import, path);
  cadbench::RegisterTimes("ReadLines/" + sName, nReps, BM_ReadLines, path);
}

}  // namespace

int main(int argc, char** argv) {
  return cadbench::RunMain(argc, argv, {{"--generate", WriteProtelBoard}}, "components", RegisterAll);
}
