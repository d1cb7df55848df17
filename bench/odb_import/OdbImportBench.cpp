// The job reader on generated jobs: 1, 2 and 4 million features on 8 layers with 10,000
// components and 100,000 pins, the 1 million job also with every large file compressed, and a
// panel of six copies of a 200,000-feature child; the reader also on a job of 10,000 features, a
// quick run. Beside them: reading and splitting the lines of
// the same files, and decoding the compressed files here and with gzip -dc.
//
//   odb_import [benchmark flags]     (needs compress and gzip on the path)
#include "odb/CompressedFileReader.h"
#include "odb/OdbJobReader.h"
#include "testing/CountingSink.h"

#include <SyntheticPhotoplot.h>

#include <base/File.h>
#include <corekit/TextLineFile.h>
#include <datainput/IDataInputPara.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Generates synthetic jobs on disk and times several ways of reading them back. Each benchmark
// gets its job path from PlainJob, CompressedJob or PanelJob, which write the job on first use and
// find it on disk afterwards, so generation stays outside the timed loop. ReadJob hands the reader
// a CBenchPara that keeps little more than counts, and these become counters beside the time. The
// other benchmarks go over the same large files without the reader, to show what splitting and
// decoding cost alone. All jobs lie under BenchFolder, which main removes after the last
// benchmark.
extern char** environ;

namespace {

namespace fs = std::filesystem;

using bench::PeakRssMb;

// WriteStep names the layer folders l0 to l7 from this count and WriteMatrix lists the same names,
// so both must keep using it.
constexpr int kLayers = 8;
// Half of them go on each side: 2 x 5,000 components with 10 pins each give the 100,000 pins.
constexpr int kComponents = 10000;
constexpr int kPinsPerComponent = 10;

// A callback object that counts: counting images, parts, pins and nets.
class CBenchPara : public IDataInputPara {
public:
  // An image made from a source starts with the source's feature count as its pads, so a copy
  // counts as much as its original. The image stays owned by m_images and the caller gets a bare
  // pointer.
  IImageInput* CreateIImageInput(IImageInput* pSource) override {
    m_images.push_back(std::make_unique<CCountingImage>());
    if (pSource != nullptr) m_images.back()->m_nPads = static_cast<CCountingImage*>(pSource)->Features();
    return m_images.back().get();
  }
  // Takes the image's count as it stands at this call; features added to the image later are not
  // in m_nFeatures.
  void CreateLayer(IImageInput* pImage, CString&, CString&, int, int, CString, CString) override {
    ++m_nLayers;
    m_nFeatures += static_cast<CCountingImage*>(pImage)->Features();
  }
  void CopyWheel(IImageInput*, IImageInput*) override {}
  IDrlInput* CreateIDrlInput() override { return nullptr; }
  void CreateLayer2(IDrlInput*, CString&, CString&) override {}
  int SetFeatureNet(int, int, int) override { return 1; }
  void SetNetName(int, CString&) override { ++m_nNets; }
  void SetNetCount(int) override {}
  // Returns the index of the new part, from 0 upwards, while AddPart_Foot returns 1 for each pin.
  int AddPart(CString&, POINT*, int, int) override { return m_nParts++; }
  int AddPart_Foot(CString&, POINT*, int) override { return static_cast<int>(++m_nPins > 0); }
  void SetBomValue(int, CString&) override {}
  void SetBomTol(int, CString&, CString&) override {}
  void SetBomDescription(int, CString&) override {}
  void SetPartPackage(int, int) override {}
  void SetPartHeight(int, LONG) override {}
  void AddPackage(CString&, POINT*, int) override {}
  void Show(int) override {}
  void SetPos(int) override {}
  void StepIt() override {}
  void SetBarText(const char*) override {}
  void SetTitle(const char*) override {}
  void SetPadTP(CString&, POINT*) override {}
  int IsStop() override { return 0; }
  void ResetStop() override {}
  void OffsetImageInput(IImageInput*, int, int) override {}
  void RotateImageInput(IImageInput*, float, POINT*) override {}
  void MirrorImageInput(IImageInput*, int, int, POINT*) override {}
  // The offsets do not matter to a count, so a copy only adds the source's features to the
  // target's. Copying a 25,000-feature image six times into an empty one gives 150,000.
  void CopyImageInput(IImageInput* pTarget, IImageInput* pSource, int, int) override {
    static_cast<CCountingImage*>(pTarget)->m_nPads += static_cast<CCountingImage*>(pSource)->Features();
  }
  void TidyFootNoneNets() override {}
  void DoEnd() override {}
  void InputErrorLog(const char*) override { ++m_nLogged; }

  // Held by pointer so that the addresses handed out by CreateIImageInput stay valid while the
  // vector grows; they end with this object.
  std::vector<std::unique_ptr<CCountingImage>> m_images;
  size_t m_nLayers = 0;
  size_t m_nFeatures = 0;
  int m_nParts = 0;
  long m_nPins = 0;
  long m_nNets = 0;
  long m_nLogged = 0;
};

// Runs args[0], looked up on the path, with its standard output written to the file output, and
// waits for it. True only if the program started and exited with status 0. args is taken by value
// because argv needs writable strings that live until the call returns.
bool RunTool(std::vector<std::string> args, const std::string& output) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  // The argument list of a spawned program must end with a null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const bool bStarted = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int nStatus = 0;
  return bStarted && waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

// Writes the same file for the same seed, so runs can be compared. A linear congruential step,
// wrapping in unsigned arithmetic, drives position and kind. Seed 1 becomes 1103527590: x is
// 0.654, y is 2.474 and the kind is 90, so the first record is a line from there to 0.704, 2.494.
void WriteLayer(const fs::path& file, long nFeatures, unsigned nSeed) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << "UNITS=INCH\n$0 r10\n$1 rect20x30\n$2 oval_h40x20\n";
  for (long i = 0; i < nFeatures; ++i) {
    nSeed = nSeed * 1103515245u + 12345u;
    const double x = (nSeed >> 8) % 10000 * 0.001;
    const double y = (nSeed >> 4) % 8000 * 0.001;
    const unsigned nKind = nSeed % 100;
    char line[160];
    // Out of 100 kinds, 70 are pads, 25 lines, 4 arcs and 1 a surface. A surface is one feature
    // but six lines of text, so a file has more lines than features.
    if (nKind < 70)
      std::snprintf(line, sizeof line, "P %.3f %.3f %u P 0 %u;0=1\n", x, y, nKind % 3, nKind % 8);
    else if (nKind < 95)
      std::snprintf(line, sizeof line, "L %.3f %.3f %.3f %.3f 0 P 0\n", x, y, x + 0.05, y + 0.02);
    else if (nKind < 99)
      std::snprintf(line, sizeof line, "A %.3f %.3f %.3f %.3f %.3f %.3f 0 P 0 Y\n", x + 0.02, y, x, y + 0.02, x, y);
    else
      std::snprintf(line, sizeof line, "S P 0\nOB %.3f %.3f I\nOS %.3f %.3f\nOS %.3f %.3f\nOE\nSE\n", x, y, x + 0.1, y,
                    x, y + 0.1);
    out << line;
  }
}

// Shares nFeatures evenly among the layers and drops a remainder: 1,000,000 gives 125,000 on each
// of 8. The seeds 1 to 8 make the layers differ from one another. Without bParts the step has
// layers only, as for the child of the panel.
void WriteStep(const fs::path& step, long nFeatures, bool bParts) {
  for (int k = 0; k < kLayers; ++k)
    WriteLayer(step / "layers" / ("l" + std::to_string(k)) / "features", nFeatures / kLayers,
               static_cast<unsigned>(k + 1));
  if (!bParts) return;
  std::ofstream eda(step / "eda/data", std::ios::binary);
  eda << "HDR bench\nLYR l0 l1 l2 l3 l4 l5 l6 l7\nPKG soic 0.05\nRC 0 0 0.2 0.1\n";
  for (int n = 0; n < kComponents; ++n)
    eda << "NET n" << n << "\nSNT TOP T 0 0\nFID C " << n % kLayers << " " << n << "\n";
  for (const char* pszSide : {"top", "bot"}) {
    fs::create_directories(step / "layers" / (std::string("comp_+_") + pszSide));
    std::ofstream comp(step / "layers" / (std::string("comp_+_") + pszSide) / "components", std::ios::binary);
    comp << "UNITS=INCH\n@0 .comp_height\n";
    // Components stand in rows of 100 at a pitch of 0.1: number 1234 is at x 3.4, y 1.2. All ten
    // pins of a component are written at its own position.
    for (int c = 0; c < kComponents / 2; ++c) {
      comp << "CMP 0 " << c % 100 * 0.1 << " " << c / 100 * 0.1 << " 90 N U" << c << " part;0=0.05\n";
      comp << "PRP VALUE '10K'\n";
      for (int p = 0; p < kPinsPerComponent; ++p)
        comp << "TOP " << p << " " << c % 100 * 0.1 << " " << c / 100 * 0.1 << " 0 N " << (c + p) % kComponents << " 0 "
             << p + 1 << "\n";
    }
  }
}

// Lists the steps in the order given, then the layers once for the whole job, whatever the number
// of steps.
void WriteMatrix(const fs::path& job, std::initializer_list<const char*> steps) {
  fs::create_directories(job / "matrix");
  std::ofstream matrix(job / "matrix/matrix", std::ios::binary);
  for (const char* pszStep : steps) matrix << "STEP {\nNAME=" << pszStep << "\n}\n";
  for (int k = 0; k < kLayers; ++k)
    matrix << "LAYER {\nCONTEXT=BOARD\nTYPE=SIGNAL\nNAME=l" << k << "\nPOLARITY=POSITIVE\n}\n";
}

// The process id keeps two runs at the same time apart. The path is only formed here; the folder
// comes into being with the first job written below it.
fs::path BenchFolder() {
  static const fs::path folder = fs::temp_directory_path() / ("vx-odb-bench-" + std::to_string(getpid()));
  return folder;
}

// The plain job of nFeatures, made once.
fs::path PlainJob(long nFeatures) {
  // The feature count is part of the name, so jobs of different sizes lie side by side. The
  // library may call a benchmark function several times to settle its iteration count, and the
  // later calls stop at the check below.
  const fs::path job = BenchFolder() / ("plain" + std::to_string(nFeatures));
  if (fs::exists(job)) return job;
  WriteMatrix(job, {"pcb"});
  WriteStep(job / "steps/pcb", nFeatures, true);
  return job;
}

// The large files of a job: features, components and EDA data.
std::vector<fs::path> LargeFiles(const fs::path& job) {
  // Gathers the paths before anything is done to them, so that CompressedJob can add and delete
  // files in the same tree without disturbing a running directory iterator. Matches both plain
  // names and names ending in .z, so it serves either form of a job.
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(job)) {
    const std::string name = entry.path().filename().string();
    for (const char* pszLarge : {"features", "components", "data"})
      if (name == pszLarge || name == std::string(pszLarge) + ".z") files.push_back(entry.path());
  }
  return files;
}

// The same job with every large file replaced by its compressed form.
fs::path CompressedJob(long nFeatures) {
  const fs::path job = BenchFolder() / ("compressed" + std::to_string(nFeatures));
  if (fs::exists(job)) return job;
  fs::copy(PlainJob(nFeatures), job, fs::copy_options::recursive);
  for (const fs::path& file : LargeFiles(job)) {
    // With -c the compressed data goes to standard output, which RunTool sends to the .z file; the
    // plain file is still there until the next line removes it.
    RunTool({"compress", "-b", "16", "-c", file.string()}, file.string() + ".z");
    fs::remove(file);
  }
  return job;
}

// The child is repeated 3 x 2 times at steps of 11 and 9 inches. Its features reach at most about
// 10.1 by 8.1 inches, so neighbouring copies do not overlap.
fs::path PanelJob() {
  const fs::path job = BenchFolder() / "panel";
  if (fs::exists(job)) return job;
  WriteMatrix(job, {"panel", "child"});
  WriteStep(job / "steps/child", 200000, false);
  // Creates steps/panel as well, which the stephdr file needs two lines further down.
  fs::create_directories(job / "steps/panel/layers/l0");
  std::ofstream(job / "steps/panel/layers/l0/features") << "P 0 0 0 P 0 0\n";
  std::ofstream(job / "steps/panel/stephdr") << "STEP-REPEAT {\nNAME=child\nX=0\nY=0\nDX=11\nDY=9\nNX=3\nNY=2\n}\n";
  return job;
}

// Counts bytes on disk, so the rates of the compressed jobs refer to compressed bytes. Compare
// those with the plain job by time, not by rate.
uint64_t TotalSize(const std::vector<fs::path>& files) {
  uint64_t n = 0;
  for (const fs::path& file : files) n += fs::file_size(file);
  return n;
}

// Picks index 0 whatever the list holds, so that a run needs no user.
int ChooseFirst(const CStringArray&, int) {
  return 0;
}

// Every iteration has a new callback object and a new reader, so counts do not add up over
// iterations; freeing the images falls inside the timed loop. Only four counts are carried over to
// last for the counters.
void ReadJob(benchmark::State& state, const fs::path& job) {
  CBenchPara last;
  for (auto _ : state) {
    CBenchPara para;
    CString sStep;
    OdbJobReader reader(&sStep, ChooseFirst);
    benchmark::DoNotOptimize(reader.Run(job.string().c_str(), &para));
    last.m_nFeatures = para.m_nFeatures;
    last.m_nParts = para.m_nParts;
    last.m_nPins = para.m_nPins;
    last.m_nLogged = para.m_nLogged;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize(LargeFiles(job))));
  state.counters["features"] = static_cast<double>(last.m_nFeatures);
  state.counters["parts"] = last.m_nParts;
  state.counters["pins"] = static_cast<double>(last.m_nPins);
  state.counters["logged"] = static_cast<double>(last.m_nLogged);
  // RUSAGE_SELF covers the whole process, including benchmarks run earlier; filter for one
  // benchmark to judge its memory.
  state.counters["peak_rss_MB"] = PeakRssMb(RUSAGE_SELF);
}

void BM_ReadPlain(benchmark::State& state) {
  ReadJob(state, PlainJob(state.range(0)));
}

void BM_ReadCompressed(benchmark::State& state) {
  ReadJob(state, CompressedJob(state.range(0)));
}

void BM_ReadPanel(benchmark::State& state) {
  ReadJob(state, PanelJob());
}

void BM_SplitLines(benchmark::State& state) {
  const std::vector<fs::path> files = LargeFiles(PlainJob(state.range(0)));
  size_t nLines = 0;
  for (auto _ : state) {
    // Reset in each iteration, so the counter shows the lines of one pass.
    nLines = 0;
    for (const fs::path& path : files) {
      CTextLineFile lines;
      lines.Open(path.c_str());
      CString line;
      while (lines.ReadLine(line)) ++nLines;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize(files)));
  state.counters["lines"] = static_cast<double>(nLines);
}

void BM_DecodeHere(benchmark::State& state) {
  const std::vector<fs::path> files = LargeFiles(CompressedJob(state.range(0)));
  for (auto _ : state)
    for (const fs::path& path : files) {
      // The stream reads from reader and lines reads from the stream, so they are declared in this
      // order and destroyed in the reverse one.
      CompressedFileReader reader;
      reader.Open(path.c_str());
      std::istream decoded(&reader);
      CTextLineFile lines;
      lines.Attach(decoded, path.c_str());
      CString line;
      while (lines.ReadLine(line)) benchmark::DoNotOptimize(line.GetLength());
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize(files)));
}

// User plus system time of the child processes that have ended and been waited for, which RunTool
// does. User 1.2 s and system 0.05 s give 1000 + 250 = 1250 ms.
double ChildCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

void BM_GzipDc(benchmark::State& state) {
  const std::vector<fs::path> files = LargeFiles(CompressedJob(state.range(0)));
  // Read after the compressed job exists, so that the compress runs which made it are not charged
  // to gzip.
  const double fBefore = ChildCpuMs();
  for (auto _ : state)
    for (const fs::path& path : files) RunTool({"gzip", "-dc", path.string()}, "/dev/null");
  // The child's processor time is not part of the benchmark's own CPU column, so it is reported
  // here for each pass over all files. One process is started per file, and its start-up counts
  // too.
  state.counters["child_cpu_ms_per_run"] = (ChildCpuMs() - fBefore) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize(files)));
  state.counters["child_peak_rss_MB"] = PeakRssMb(RUSAGE_CHILDREN);
}

}  // namespace

BENCHMARK(BM_ReadPlain)->Arg(10000)->Arg(1000000)->Arg(2000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitLines)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCompressed)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeHere)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzipDc)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPanel)->Unit(benchmark::kMillisecond);

// Written out instead of BENCHMARK_MAIN because the job folder has to go after the last benchmark.
// The error_code form of remove_all does not throw when the removal fails, and a folder that was
// not made is no error.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(BenchFolder(), ignored);
  return 0;
}
