// The DXF and mill writers' costs:
//   - one graphic layer of 1,000,000 to 4,000,000 features (flashes, strokes, arcs, surfaces; and
//     10,000 for a quick run) written as DXF, beside writing the same bytes plainly and beside
//     ezdxf auditing the file;
//   - one mill layer of 25,000 to 100,000 polygons (and 1,000 for a quick run) written as a
//     G-code program, beside writing the same bytes plainly.
// Each reports the peak resident memory of the process beside the file's size.
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <strakel/Function_OutputMill.h>
#include <strakel/OutputDXF.h>

#include <RecordingHost.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Bounds the random anchor points only. Features extend past it from there, mill polygons by up to
// 40000.
constexpr LONG kBoard = 2000000;  // twenty inches

// Returns a layer the caller must Release. The fixed seed makes the layer identical for the
// writer, the plain write and the ezdxf audit at the same count.
IPhysicLayer* MakeGraphicLayer(long nFeatures) {
  IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
  pLayer->SetName("TOP.GBR");
  const int nRound = pLayer->GetDCodeManager()->AddCircle(1000, -1, 0);
  const int nRect = pLayer->GetDCodeManager()->AddRect(2000, 1000, 0.0f, -1, 0);
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  std::mt19937 random(1);
  std::uniform_int_distribution<LONG> coord(0, kBoard);
  for (long i = 0; i < nFeatures; ++i) {
    const POINT p = {coord(random), coord(random)};
    switch (i % 4) {
      // Pads fall on i = 0, 4, 8, 12 and so on, so the test on i % 8 alternates them: round at 0,
      // rectangular at 4, round at 8.
      case 0: pLogic->AddPad()->SetCenterAndDCode(p, i % 8 == 0 ? nRound : nRect); break;
      case 1: pLogic->AddLine()->Set(p, POINT{p.x + 5000, p.y + 3000}, nRound); break;
      case 2: pLogic->AddArc()->Set(p, 4000, 0.0f, 120.0f, nRound); break;
      default: {
        // The corners go round the square in order, so its sides do not cross. The first corner is
        // not repeated here, unlike in the mill path further down.
        const POINT outline[] = {p, {p.x + 4000, p.y}, {p.x + 4000, p.y + 4000}, {p.x, p.y + 4000}};
        pLogic->AddSurface()->SetOutline(outline, 4, 0);
      }
    }
  }
  return pLayer;
}

// Returns a layer the caller must Release, with the same polygons on each call for a given count.
IMillLayer* MakeMillLayer(long nPolygons) {
  IMillLayer* pLayer = GetICreateGraphicObj()->CreateMillLayer();
  pLayer->SetThickness(39370);
  // Sets tools 1 to 4, with sizes 3937, 7874, 11811 and 15748. The polygons below use i % 4 + 1,
  // so a wider cycle there needs more tools here.
  for (int t = 1; t <= 4; ++t) {
    MILL_TOOL tool;
    tool.nSize = 3937 * t;
    tool.fValue[0] = 200.0f;
    tool.fValue[1] = 400.0f;
    tool.fValue[2] = 12000.0f;
    tool.nValue = 7874;
    pLayer->SetTool(t, tool);
  }
  std::mt19937 random(1);
  std::uniform_int_distribution<LONG> coord(0, kBoard);
  for (long i = 0; i < nPolygons; ++i) {
    const POINT p = {coord(random), coord(random)};
    const POINT outline[] = {p, {p.x + 40000, p.y}, {p.x + 40000, p.y + 40000}, {p.x, p.y + 40000}};
    IMillPoly* pPoly = pLayer->AddMillPoly();
    // The tool cycles by four and the last argument by three (0, 3937, 7874), so all twelve pairs
    // occur in every twelve polygons. Polygon 5, for example, gets tool 2 and 7874.
    pPoly->SetOutline(outline, 4, static_cast<int>(i % 4) + 1, i % 3 == 0 ? 0 : 3937 * static_cast<int>(i % 3));
    // The path returns to its first corner, so four corners make five points and a closed loop.
    const POINT path[] = {outline[0], outline[1], outline[2], outline[3], outline[0]};
    pPoly->SetPath(path, 5);
  }
  return pLayer;
}

// The factory is all the DXF writer asks of its host.
class CFactoryHost : public CRecordingHost {
public:
  // Hands the writer the same factory that built the layer.
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
};

fs::path TempFile(const char* pszStem, long n, const char* pszExtension) {
  return fs::temp_directory_path() /
         (std::string("vx-") + pszStem + "-" + std::to_string(::getpid()) + "-" + std::to_string(n) + pszExtension);
}

// The peak belongs to the whole process and does not fall again, so a benchmark that runs after a
// larger one reports at least that one's peak. Run a single benchmark to see its own figure.
// RUSAGE_SELF leaves out child processes, so the ezdxf run shows this process and not Python.
// Linux gives ru_maxrss in kilobytes: 204800 becomes 200.
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// Call this after the timing loop, when the iteration count is final, and before the file is
// removed, since file_size throws if it is missing. The file size is in units of 2^20 bytes, so
// 5,242,880 bytes show as 5.
void Report(benchmark::State& state, const fs::path& path) {
  const auto nSize = static_cast<int64_t>(fs::file_size(path));
  state.SetBytesProcessed(state.iterations() * nSize);
  state.counters["file MB"] = static_cast<double>(nSize) / (1 << 20);
  state.counters["peak MB"] = PeakMegabytes();
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Times the writes, reports and then deletes the file, so callers must not remove or read the path
// afterwards.
void PlainWrite(benchmark::State& state, const std::string& bytes, const fs::path& path) {
  for (auto _ : state) {
    FILE* pFile = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), pFile);
    std::fclose(pFile);
  }
  Report(state, path);
  fs::remove(path);
}

// Builds the host and the writer anew on each call, so their set-up counts in BM_DxfWrite. The
// array holds a plain pointer to the layer, which stays the caller's to Release.
void WriteDxf(IPhysicLayer* pLayer, const fs::path& path) {
  CPtrArray layers;
  layers.Add(pLayer);
  CString sPath = path.c_str();
  CFactoryHost host;
  COutputDXF writer(&host, 100, 1);
  writer.Output(sPath, layers);
}

void BM_DxfWrite(benchmark::State& state) {
  IPhysicLayer* pLayer = MakeGraphicLayer(state.range(0));
  const fs::path path = TempFile("dxf", state.range(0), ".dxf");
  for (auto _ : state) WriteDxf(pLayer, path);
  state.counters["features/s"] =
      benchmark::Counter(static_cast<double>(state.range(0) * state.iterations()), benchmark::Counter::kIsRate);
  Report(state, path);
  fs::remove(path);
  pLayer->Release();
}

void BM_DxfPlainWrite(benchmark::State& state) {
  IPhysicLayer* pLayer = MakeGraphicLayer(state.range(0));
  const fs::path source = TempFile("dxf-source", state.range(0), ".dxf");
  WriteDxf(pLayer, source);
  // The layer has done its work once the file exists, so it is freed before the timed loop. The
  // reported peak still includes it, as the high-water mark stays.
  pLayer->Release();
  const std::string bytes = Bytes(source);
  fs::remove(source);
  PlainWrite(state, bytes, TempFile("dxf-plain", state.range(0), ".dxf"));
}

// ezdxf reading and auditing the same file: the peer's cost for the same drawing.
void BM_DxfEzdxfAudit(benchmark::State& state) {
  IPhysicLayer* pLayer = MakeGraphicLayer(state.range(0));
  const fs::path path = TempFile("dxf-peer", state.range(0), ".dxf");
  WriteDxf(pLayer, path);
  pLayer->Release();
  const std::string command = "/usr/bin/python3 -m ezdxf audit '" + path.string() + "' >/dev/null 2>&1";
  for (auto _ : state) {
    // A missing interpreter, a missing ezdxf module and a failed audit all give a non-zero status,
    // hence the one message for all of them.
    if (std::system(command.c_str()) != 0) state.SkipWithError("ezdxf audit failed or is not installed");
  }
  Report(state, path);
  fs::remove(path);
}

void BM_GCodeWrite(benchmark::State& state) {
  IMillLayer* pLayer = MakeMillLayer(state.range(0));
  const fs::path path = TempFile("gcode", state.range(0), ".nc");
  CFunction_OutputMill command;
  for (auto _ : state) {
    // A new string for each pass gives every call the same starting path; the command object
    // itself is shared by all passes.
    CString sPath = path.c_str();
    benchmark::DoNotOptimize(command.OutputGCode(pLayer, sPath));
  }
  state.counters["polygons/s"] =
      benchmark::Counter(static_cast<double>(state.range(0) * state.iterations()), benchmark::Counter::kIsRate);
  Report(state, path);
  fs::remove(path);
  pLayer->Release();
}

void BM_GCodePlainWrite(benchmark::State& state) {
  IMillLayer* pLayer = MakeMillLayer(state.range(0));
  const fs::path source = TempFile("gcode-source", state.range(0), ".nc");
  CFunction_OutputMill command;
  CString sPath = source.c_str();
  command.OutputGCode(pLayer, sPath);
  // As with DXF, the layer is needed only to produce the bytes and is freed before they are timed.
  pLayer->Release();
  const std::string bytes = Bytes(source);
  fs::remove(source);
  PlainWrite(state, bytes, TempFile("gcode-plain", state.range(0), ".nc"));
}

}  // namespace

// One pass per size, as each covers a whole file of up to four million features. The plain write
// below has no fixed count, so the library repeats it until the timing is steady.
BENCHMARK(BM_DxfWrite)
    ->Arg(10000)
    ->Arg(1000000)
    ->Arg(2000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_DxfPlainWrite)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfEzdxfAudit)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GCodeWrite)->Arg(1000)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GCodePlainWrite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
