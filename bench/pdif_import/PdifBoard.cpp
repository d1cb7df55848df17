// The PDIF reader on one file into the counting sink, beside the list lexer alone walking every
// atom of the same bytes (no other tool reads the format), in the same run: time, throughput and
// peak memory. The generator writes a board of n components (10 pins each, every fifth on the
// bottom), nets of five pins (2n nets for n components) each drawn as two tracks and a via,
// and a plane of a few hundred points on an inner layer per thousand components, so that 10k,
// 20k and 40k components show how the cost grows.
//
//   pdif_import <file> <reps> [benchmark flags]
//   pdif_import --generate <components> <file>
#include "CadBenchCommon.h"
#include "LexerWalk.h"
#include "import/CadReaders.h"

#include <fstream>
#include <string>

namespace {

constexpr int kDefs = 20;
constexpr int kPinsPerPart = 10;
constexpr int kPinsPerNet = 5;
constexpr long kPitch = 100;
constexpr long kPartPitch = 1000;

void WritePadstacks(std::ofstream& out) {
  out << "{PAD_STACK {PAD 1 VIA} {PAD 2 SMD} {PAD 3 \"TH 60\"}\n"
         "{PAD_DEF VIA\n{PIC {Ly comp} {Wd 0} {C 0 0 15} {Ly solder} {C 0 0 15}}}\n"
         "{PAD_DEF SMD\n{PIC {Ly comp} {Fr -10 -25 10 25} {Ly sldmsk} {Fr -12 -27 12 27}}}\n"
         "{PAD_DEF TH 60\n{PIC {Ly comp} {Wd 0} {C 0 0 30} {Ly solder} {C 0 0 30} {Ly drill} {C 0 0 18}}}}\n";
}

void WriteDefinitions(std::ofstream& out) {
  for (int d = 0; d < kDefs; ++d) {
    out << "{COMP_DEF DEF" << d << "\n{PIN_DEF";
    for (int p = 0; p < kPinsPerPart; ++p) {
      out << " {P " << p + 1 << " {Pt " << (d % 2 == 0 ? 3 : 2) << "} {Ploc " << p % 5 * kPitch << " " << p / 5 * 300
          << "}}";
    }
    out << "}\n{PIC {Ly slkscr} {Wd 8} {R -50 -50 450 350} {Arc 0 0 20 0 0 20} {Ly refdes} {T \"U?\" 0 400}}}\n";
  }
}

void WriteInstances(std::ofstream& out, long nParts) {
  for (long i = 0; i < nParts; ++i) {
    out << "{I DEF" << i % kDefs << " U" << i << " {Atr {In {Pl " << i % 100 * kPartPitch << " " << i / 100 * kPartPitch
        << "} {Ro " << i % 4 << "} {Ps " << (i % 5 == 4 ? "b" : "t") << "}} {Ex {At value 10k}}}\n{Cn";
    for (int p = 0; p < kPinsPerPart; ++p) out << " " << p + 1 << " N" << (i * kPinsPerPart + p) / kPinsPerNet;
    out << "}}\n";
  }
}

void WriteNets(std::ofstream& out, long nParts) {
  const long nNets = nParts * kPinsPerPart / kPinsPerNet;
  out << "{NET_DEF\n";
  for (long n = 0; n < nNets; ++n) {
    const long x = n % 500 * 200;
    const long y = n / 500 * 200;
    out << "{N N" << n << " {Dg {Ly comp} {Wd 10} {L " << x << " " << y << " " << x + 150 << " " << y << "} {V "
        << x + 150 << " " << y << " 1}} {Dg {Ly solder} {L " << x + 150 << " " << y << " " << x + 150 << " " << y + 150
        << "}}}\n";
  }
  out << "}\n";
}

void WritePlanes(std::ofstream& out, long nParts) {
  out << "{ANNOTATE {Ly in2}\n";
  for (long k = 0; k < nParts / 1000 + 1; ++k) {
    out << "{Poly {Ol 200";
    for (int p = 0; p < 200; ++p) out << " " << k * 10000 + p * 50 << " " << (p % 2) * 5000;
    out << "} {Cv " << k * 10000 + 500 << " 2500 100}}\n";
  }
  out << "}\n";
}

void WritePdifBoard(long nParts, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "%**** PDIF generated board\n{COMPONENT generated\n{ENVIRONMENT {DBUNIT MIL}}\n{DETAIL\n";
  WritePadstacks(out);
  out << "{SUBCOMP\n";
  WriteDefinitions(out);
  WriteInstances(out, nParts);
  out << "}\n";
  WriteNets(out, nParts);
  WritePlanes(out, nParts);
  out << "}}\n";
}

void BM_Import(benchmark::State& state, std::string path) {
  cadbench::MeasureImport(state, path, ImportPcadPdif,
                          {{"parts", {"AddPart"}},
                           {"pads", {"AddPadCircle", "AddPadRect", "AddPadDonut", "AddPadOblong", "AddPadDCode"}},
                           {"lines", {"AddLine"}}});
}

void BM_LexerWalk(benchmark::State& state, std::string path) {
  cadbench::MeasureLexerWalk(state, {path}, {'{', '}', '[', ']', '%'});
}

void RegisterAll(const std::string& path, const std::string& sName, int nReps) {
  cadbench::RegisterTimes("Import/" + sName, nReps, BM_Import, path);
  cadbench::RegisterTimes("LexerWalk/" + sName, nReps, BM_LexerWalk, path);
}

}  // namespace

int main(int argc, char** argv) {
  return cadbench::RunMain(argc, argv, {{"--generate", WritePdifBoard}}, "components", RegisterAll);
}
