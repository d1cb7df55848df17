// Start of the viewer to its first complete picture of a large job. The job is the archive
// benchmarks' synthetic board (8 layers, 10,000 components, 50,000 nets) written through the
// OutputView command; the viewer program (VX_VIEWER, else the one beside this benchmark) starts
// on it under an Xvfb server of the benchmark's own and writes its timing line at its first
// complete picture (VEXA_VIEWER_TIMING). In the same run the board's load from a plain archive
// and one full-view 1920 x 1080 frame of the drawing engine are timed in process, so each
// start gives its ratios to the load and to the load plus one frame, and its split: start,
// frame and panes, reading, layer drop and map checks, first paint, and the viewer's CPU time
// to its first picture. The in-process parts: the board's extent (zoom home and the preview's
// board frame), the first frame of a fresh engine, which leaves the spatial indexes for later
// as the viewer's does, the build of those indexes on the drawing threads after it, and a frame
// drawn with the indexes ready.
#include <IFunctionModuleInfo.h>
#include <base/Archive.h>
#include <base/File.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IValueRecord.h>
#include <corekit/IZoom.h>
#include <corekit/NumberScan.h>
#include <gdi/Gdi.h>
#include <stagehand/SystemManager.h>
#include <testforge/OutputView.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "BenchBoard.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDisplay = 137;
// The server releases a stopped viewer's windows and images after it has gone; a start right
// behind it would wait for that, so each start finds a quiet server.
constexpr std::chrono::milliseconds kSettle(500);

// The run's folder, removed at its end.
class CRunFolder {
public:
  CRunFolder() : m_dir(fs::temp_directory_path() / ("vx-viewer-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(m_dir);
  }
  ~CRunFolder() {
    std::error_code error;
    fs::remove_all(m_dir, error);
  }
  const fs::path& Path() const { return m_dir; }

private:
  fs::path m_dir;
};

const fs::path& Folder() {
  static const CRunFolder folder;
  return folder.Path();
}

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The board as a viewer document and as a plain archive, written once per run.
struct Job {
  fs::path document;
  fs::path archive;
};

Job EnsureJob(int nFeatures) {
  const Job job{Folder() / ("job-" + std::to_string(nFeatures) + ".vvw"),
                Folder() / ("job-" + std::to_string(nFeatures) + ".job")};
  if (fs::exists(job.document)) return job;
  CSystemManager host(GetICreateGraphicObj());
  IGraphicData* pRoot = host.GetGraphicData();
  benchboard::FillBoard(dynamic_cast<IIctGraphicData*>(pRoot), nFeatures);
  CFunction_OutputView view;
  CByteArray checks;
  for (int i = 0; i < pRoot->GetLayerList()->GetLayerCount(); ++i) checks.Add(1);
  view.WriteViewFile(checks, job.document.c_str(), &host);
  IValueRecord* pOptions = GetICreateGraphicObj()->CreateValueRecord();
  CFile file(job.archive.c_str(), CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  pRoot->Serialize(ar, pOptions);
  ar.Close();
  pOptions->Release();
  return job;
}

IIctGraphicData* LoadArchive(const fs::path& path) {
  IIctGraphicData* pRoot = benchboard::NewRoot();
  IValueRecord* pOptions = GetICreateGraphicObj()->CreateValueRecord();
  pOptions->SetValue2(1);
  CFile file(path.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  pRoot->Serialize(ar, pOptions);
  pOptions->Release();
  return pRoot;
}

// The in-process parts, in milliseconds.
struct Parts {
  double fExtent = 0;
  double fFirstFrame = 0;
  double fIndexes = 0;
  double fFrame = 0;
};

// Full-view frames of the loaded board, as the drawing benchmark draws them.
Parts FrameParts(IIctGraphicData* pRoot) {
  for (int i = 0; i < pRoot->GetLayerList()->GetLayerCount(); ++i) {
    ILayer* pLayer = pRoot->GetLayerList()->GetLayer(i);
    pLayer->SetVisible(TRUE);
    pLayer->SetPadsVisible(TRUE);
    pLayer->SetLinesVisible(TRUE);
  }
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 1920;
  bmi.bmiHeader.biHeight = -1080;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* pBits = nullptr;
  HBITMAP hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  CDC dc;
  dc.AttachSurface(hBitmap);
  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  IZoom* pZoom = CreateZoom();
  SIZE size = {1920, 1080};
  pZoom->SetClientSize(&size);
  Parts parts;
  CRect rect;
  Clock::time_point t0 = Clock::now();
  pDraw->GetDrawRect(pRoot, &rect);
  parts.fExtent = MsSince(t0);
  pZoom->SetViewRect(&rect);
  pDraw->DeferIndexes();
  t0 = Clock::now();
  pDraw->DrawLayers(&dc, pZoom, pRoot, nullptr);
  parts.fFirstFrame = MsSince(t0);
  t0 = Clock::now();
  pDraw->BuildIndexes(pRoot);
  parts.fIndexes = MsSince(t0);
  t0 = Clock::now();
  pDraw->DrawLayers(&dc, pZoom, pRoot, nullptr);
  parts.fFrame = MsSince(t0);
  pZoom->Release();
  pDraw->Release();
  dc.DeleteDC();
  DeleteObject(hBitmap);
  return parts;
}

// The Xvfb server the viewer draws on, for the whole run.
class XServer {
public:
  XServer() {
    const std::string display = ":" + std::to_string(kDisplay);
    const char* argv[] = {"Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
    if (posix_spawnp(&m_pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = 0;
    const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(kDisplay);
    for (int i = 0; i < 100 && m_pid != 0 && !fs::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::setenv("DISPLAY", display.c_str(), 1);
  }
  ~XServer() {
    if (m_pid == 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
  }
  bool Running() const { return m_pid != 0; }

private:
  pid_t m_pid = 0;
};

std::string ViewerPath() {
  if (const char* p = std::getenv("VX_VIEWER")) return p;
  char buffer[4096] = "";
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  return (fs::path(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0)).parent_path() / "Vexa-Pinscope").string();
}

// Starts the viewer on the document and reads its timing line; the stages in ms ("wall" the
// time from the start of the process to the line), empty when there was none.
std::map<std::string, double> RunViewer(const fs::path& document) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const std::string viewer = ViewerPath();
  const std::string registry = (Folder() / "registry.reg").string();
  ::setenv("VEXA_VIEWER_TIMING", "1", 1);
  ::setenv("VEXA_REGISTRY", registry.c_str(), 1);
  ::unsetenv("QT_QPA_PLATFORM");
  const char* argv[] = {viewer.c_str(), "/nologo", document.c_str(), nullptr};
  pid_t pid = 0;
  const Clock::time_point t0 = Clock::now();
  const int nSpawn = posix_spawn(&pid, viewer.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::map<std::string, double> stages;
  if (nSpawn == 0) {
    FILE* pErr = ::fdopen(fds[0], "r");
    char line[1024];
    while (std::fgets(line, sizeof(line), pErr) != nullptr) {
      const std::string s = line;
      const size_t at = s.find("viewer-timing:");
      if (at == std::string::npos) continue;
      stages["wall"] = MsSince(t0);
      std::istringstream in(s.substr(at + 14));
      std::string item;
      while (in >> item) {
        const size_t eq = item.find('=');
        double dMs = 0;
        if (eq == std::string::npos || CNumberScan::Double(item.c_str() + eq + 1, dMs) != NUMBER_OK) continue;
        stages[item.substr(0, eq)] = dMs;
      }
      break;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::fclose(pErr);
    std::this_thread::sleep_for(kSettle);
  } else {
    ::close(fds[0]);
  }
  return stages;
}

void ViewerFirstPicture(benchmark::State& state) {
  static XServer server;
  if (!server.Running()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  const int nFeatures = static_cast<int>(state.range(0));
  const Job job = EnsureJob(nFeatures);
  const Clock::time_point tLoad = Clock::now();
  IIctGraphicData* pRoot = LoadArchive(job.archive);
  const double fLoadMs = MsSince(tLoad);
  const Parts parts = FrameParts(pRoot);
  const double fFrameMs = parts.fFrame;
  pRoot->Release();

  std::map<std::string, double> sum;
  for (auto _ : state) {
    const std::map<std::string, double> stages = RunViewer(job.document);
    if (stages.count("wall") == 0) {
      state.SkipWithError("the viewer wrote no timing line");
      return;
    }
    state.SetIterationTime(stages.at("wall") / 1000.0);
    for (const auto& [name, ms] : stages) sum[name] += ms;
  }
  const double n = static_cast<double>(state.iterations());
  const double fWall = sum["wall"] / n;
  state.counters["features"] = nFeatures;
  state.counters["file_MB"] = static_cast<double>(fs::file_size(job.document)) / 1e6;
  state.counters["load_ms"] = fLoadMs;
  state.counters["frame_ms"] = fFrameMs;
  state.counters["first_frame_ms"] = parts.fFirstFrame;
  state.counters["index_ms"] = parts.fIndexes;
  state.counters["extent_ms"] = parts.fExtent;
  state.counters["x_load"] = fWall / fLoadMs;
  state.counters["x_load_frame"] = fWall / (fLoadMs + fFrameMs);
  for (const char* stage : {"start", "frame", "read", "prepare", "paint", "cpu"})
    state.counters[stage] = sum[stage] / n;
}

}  // namespace

BENCHMARK(ViewerFirstPicture)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
