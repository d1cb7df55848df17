// The FATF reader on one file into the counting sink, beside a plain read of the same bytes
// through the readers' line file, in the same run: time, throughput and peak memory. The file is
// what the FATF export writes for a generated job of n components of ten pins on twenty decals
// (a quarter through-hole, the rest surface parts on both sides, some turned), n/2 vias with a
// test point on every tenth, and five track pieces per component, so that 10k, 20k and 40k
// components show how finding packages by name and vias by net and position grows.
//
//   fatf_import <file> <reps> [benchmark flags]
//   fatf_import --generate <parts> <file>
#include "CadBenchCommon.h"
#include "import/CadReaders.h"

#include <fabscribe/FabWriter.h>

#include <string>

#include "FabHost.h"
#include "SampleJob.h"

namespace {

constexpr int kPinsPerPart = 10;

void WriteBoard(long nParts, const std::string& path) {
  fabtest::CFabHost host;
  fabtest::SAMPLE_JOB job;
  job.nParts = static_cast<int>(nParts);
  job.nPinsPerPart = kPinsPerPart;
  job.nVias = static_cast<int>(nParts / 2);
  job.nCopper = 4;
  job.nTrackPieces = static_cast<int>(nParts * 5);
  fabtest::BuildSampleJob(host, job);
  CFabWriter writer;
  writer.Write(path.c_str(), &host);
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
