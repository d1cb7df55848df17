// The FATF reader on one generated file into the counting sink, beside a plain read of the same
// bytes through the readers' line file, in the same run: time, throughput and peak memory. The
// generator writes n parts of 10 pins on 20 packages, nets of four pins, one via per two parts
// and a test point on every via and on one pin of every part, so that 10k, 20k and 40k parts show
// how finding packages by name and vias by net and position grows.
//
//   fatf_import <file> <reps> [benchmark flags]
//   fatf_import --generate <parts> <file>
#include "CadBenchCommon.h"
#include "import/CadReaders.h"

#include <fstream>
#include <string>

namespace {

constexpr int kPackages = 20;
constexpr int kPinsPerPart = 10;
constexpr int kPinsPerNet = 4;

void WriteLibrary(std::ofstream& out) {
  out << ":LAYER_NAMES\n1,TOP,TOP,2,ELECTRICAL;\n2,BOTTOM,BOTTOM,1,ELECTRICAL;\n3,SM_TOP,TOP,0,MASKING;\n"
         "4,SM_BOT,BOTTOM,0,MASKING;\n5,SILK_TOP,TOP,0,SILKSCREEN;\n6,SILK_BOT,BOTTOM,0,SILKSCREEN;\n:EOD\n"
         ":PAD_SYMBOLS\n1,P_ROUND,(60);\n2,P_BLOCK,(-10,-25,10,25);\n3,P_ROUND,(70);\n:EOD\n"
         ":LAYER_SETS\n1,\"top\",(1);\n2,\"bottom\",(2);\n3,\"mask\",(3,4);\n:EOD\n"
         ":PAD_STACKS\n1,\"thru\",35,P,((1,1),(2,1),(3,3));\n2,\"smd\",0,N,((1,2));\n3,\"via\",12,P,((1,1),(2,1));\n"
         ":EOD\n:FONTS\n1,STD,50,0,0,0;\n:EOD\n:PACKAGES\n";
  for (int k = 1; k <= kPackages; ++k) {
    out << k << ",\"PKG" << k << "\",0,0,0,(PINS";
    for (int p = 1; p <= kPinsPerPart; ++p)
      out << ",(" << p << ",\"" << p << "\"," << (p - 1) % 5 * 100 << "," << (p - 1) / 5 * 300 << ",T)";
    out << "),\n(";
    for (int p = 1; p <= kPinsPerPart; ++p)
      out << p << ",PAD,(" << (k % 2 ? 1 : 2) << ",(" << (p - 1) % 5 * 100 << "," << (p - 1) / 5 * 300 << ")),";
    out << "0,LAYER,(5,(LINE,(10,(-50,-50),(450,-50),(450,350),(-50,350),(-50,-50)),CIRCLE,(20,0,0,0),"
           "TEXT,(1,0,0,CENTER,0,X,\"PKG\"))));\n";
  }
  out << ":EOD\n";
}

void WriteBoard(long nParts, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << ":FABMASTER FATF REV 11.1;\n:UNITS =1/1000 INCH;\n:BOARD_DATA\n1,JOB(\"generated\",,,);\n"
         "2,CONTOUR((0,0),(60000,0),(60000,"
      << (nParts / 100 + 1) * 500 << "),(0," << (nParts / 100 + 1) * 500 << "));\n:EOD\n";
  WriteLibrary(out);
  out << ":PARTS\n";
  for (long i = 1; i <= nParts; ++i) {
    out << i << ",U" << i << ",DEV" << i % 7 << ",PKG" << (i % kPackages) + 1 << "," << i % 100 * 600 << ","
        << i / 100 * 500 << "," << i % 4 * 900 << "," << (i % 7 == 0 ? "B" : "T") << ";\n";
  }
  out << ":EOD\n:NETS\n";
  const long nPins = nParts * kPinsPerPart;
  const long nNets = nPins / kPinsPerNet;
  for (long n = 0; n < nNets; ++n) {
    out << n + 1 << ",N" << n << ",,(";
    for (long j = 0; j < kPinsPerNet; ++j) {
      const long nPin = n * kPinsPerNet + j;
      out << (j ? "," : "") << "(" << nPin / kPinsPerPart + 1 << "," << nPin % kPinsPerPart + 1 << ")";
    }
    out << ");\n";
  }
  out << ":EOD\n:PADS\n";
  for (long v = 0; v < nParts / 2; ++v)
    out << v % nNets + 1 << ",3,((" << v % 100 * 600 + 300 << "," << v / 100 * 500 + 250 << "));\n";
  out << ":EOD\n:LAYERS\n";
  for (long t = 0; t < nParts; ++t)
    out << t % nNets + 1 << ",LAYER,(1,(TRACK,(10,(" << t % 100 * 600 << "," << t / 100 * 500 << "),("
        << t % 100 * 600 + 55 << "," << t / 100 * 500 + 30 << "))));\n";
  out << ":EOD\n:TEST_POINTS\n";
  for (long v = 0; v < nParts / 2; ++v)
    out << v % nNets + 1 << ",(" << v % 100 * 600 + 300 << "," << v / 100 * 500 + 250 << "),T;\n";
  for (long i = 1; i <= nParts; ++i) out << (i - 1) * kPinsPerPart / kPinsPerNet + 1 << ",(0,0),B," << i << ",1;\n";
  out << ":EOD\n:EOF\n";
}

void BM_Import(benchmark::State& state, std::string path) {
  cadbench::MeasureImport(
      state, path, ImportFab,
      {{"parts", {"AddPart"}}, {"pads", {"AddPadCircle", "AddPadRect"}}, {"messages", {"ReportMessage"}}});
}

void RegisterAll(const std::string& path, const std::string& sName, int nReps) {
  cadbench::RegisterTimes("Import/" + sName, nReps, BM_Import, path);
  cadbench::RegisterTimes("ReadLines/" + sName, nReps, cadbench::MeasureReadLines, path);
}

}  // namespace

int main(int argc, char** argv) {
  return cadbench::RunMain(argc, argv, {{"--generate", WriteBoard}}, "parts", RegisterAll);
}
