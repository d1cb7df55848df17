// The CAM output and netlist costs:
//   - writing 10,000 to 1,000,000 pads and lines as RS-274X, beside writing the same bytes
//     plainly and beside gerbv reading that file (gerbv -x rs274x -o /dev/null);
//   - writing the IPC-D-356 netlist of 10,000 parts with 10 pins each;
//   - reading 10,000 to 100,000 test records back into test layers.
#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/Function_InputIPC356.h>
#include <strakel/Function_OutputGerber.h>
#include <strakel/Function_OutputIPC356D.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Times the Gerber writer, the IPC-D-356 writer and the IPC-D-356 reader on generated data, with a
// plain file write and an external gerbv run as yardsticks. MakeLayer feeds the three Gerber
// benchmarks and MakeBoard the netlist writer, while the netlist reader gets its text from memory.
// This input is built ahead of the timing loops, and temporary files are removed after them. The
// random seed is fixed, so equal sizes give equal layers and the Gerber timings can be compared.
constexpr LONG kBoard = 2000000;  // twenty inches

class CBenchHost : public CRecordingHost {
public:
  CBenchHost() { m_pGraphicWnd = &m_wnd; }
  ~CBenchHost() override { m_pData->Release(); }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return m_pFactory; }
  ICreateGraphicObj* m_pFactory = GetICreateGraphicObj();
  // Must stay declared after m_pFactory: members are initialized in declaration order, and this
  // one calls the factory. The destructor gives the reference back.
  IGraphicData* m_pData = m_pFactory->CreateGraphicData();
  CRecordingGraphicWnd m_wnd;
};

// The process id keeps simultaneous runs apart and n keeps sizes apart, as in
// vx-gerber-4242-10000.
fs::path TempFile(const char* pszStem, long n) {
  return fs::temp_directory_path() /
         (std::string("vx-") + pszStem + "-" + std::to_string(::getpid()) + "-" + std::to_string(n));
}

/// Half pads, half lines, over 20 round apertures, at random places.
IPhysicLayer* MakeLayer(long nFeatures) {
  IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
  pLayer->SetLayerType(LAYER_TYPE_TOP);
  // Codes 10 to 29 get sizes 1000 to 10500 in steps of 500, that is 0.01 to 0.105 inch at 100000
  // units per inch.
  for (int i = 0; i < 20; ++i) pLayer->GetDCodeManager()->AddCircle(1000 + 500 * i, 10 + i, 0);
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->SetPolarity(1);
  std::mt19937 random(1);
  std::uniform_int_distribution<LONG> coord(0, kBoard);
  for (long i = 0; i < nFeatures; ++i) {
    const int nDCode = 10 + static_cast<int>(i % 20);
    // Since 20 is even, the parity of i also splits the apertures: pads get the even codes 10 to
    // 28 and lines the odd codes 11 to 29.
    if (i % 2 == 0)
      pLogic->AddPad()->SetCenterAndDCode({coord(random), coord(random)}, nDCode);
    else
      pLogic->AddLine()->Set({coord(random), coord(random)}, {coord(random), coord(random)}, nDCode);
  }
  // The caller holds the reference and releases it after its loop.
  return pLayer;
}

void BM_GerberWrite(benchmark::State& state) {
  CBenchHost host;
  IPhysicLayer* pLayer = MakeLayer(state.range(0));
  const fs::path path = TempFile("gerber", state.range(0));
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  for (auto _ : state) {
    // A new writer per iteration keeps state from one run out of the next; its construction is
    // timed too.
    CFunction_OutputGerber writer;
    benchmark::DoNotOptimize(writer.Output(pLayer, 0, &format, path.c_str(), &host));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Has to come before the remove, as file_size throws when the file is missing.
  state.counters["bytes"] = static_cast<double>(fs::file_size(path));
  fs::remove(path);
  pLayer->Release();
}
BENCHMARK(BM_GerberWrite)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// The bytes the writer makes, written plainly in one go: the floor of any writer.
void BM_PlainWrite(benchmark::State& state) {
  CBenchHost host;
  IPhysicLayer* pLayer = MakeLayer(state.range(0));
  const fs::path path = TempFile("plain", state.range(0));
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  // One untimed run of the real writer produces the bytes that the loop then repeats from memory.
  CFunction_OutputGerber writer;
  writer.Output(pLayer, 0, &format, path.c_str(), &host);
  std::stringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  const std::string text = bytes.str();
  for (auto _ : state) {
    // Opening, truncating and the closing flush in the destructor fall inside the iteration, so
    // the whole life of the file is timed.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  // Counts features rather than bytes, to give the same unit as BM_GerberWrite.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  fs::remove(path);
  pLayer->Release();
}
BENCHMARK(BM_PlainWrite)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_GerbvRead(benchmark::State& state) {
  // The shell returns a nonzero status when it can't find the program. Checking first avoids
  // building a layer for nothing.
  if (std::system("gerbv --version >/dev/null 2>&1") != 0) {
    state.SkipWithError("gerbv is not installed");
    return;
  }
  CBenchHost host;
  IPhysicLayer* pLayer = MakeLayer(state.range(0));
  const fs::path path = TempFile("gerbv", state.range(0));
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  CFunction_OutputGerber writer;
  writer.Output(pLayer, 0, &format, path.c_str(), &host);
  const std::string command = "gerbv -x rs274x -o /dev/null '" + path.string() + "' >/dev/null 2>&1";
  // Includes starting a shell and gerbv. The child's work shows in the wall time, not in this
  // process's CPU time.
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  fs::remove(path);
  pLayer->Release();
}
BENCHMARK(BM_GerbvRead)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// A top layer of nParts x 10 pads, one net per pad pair.
void MakeBoard(CBenchHost& host, long nParts) {
  IPhysicLayer* pLayer = host.m_pFactory->CreatePhysicLayer();
  pLayer->SetLayerType(LAYER_TYPE_TOP);
  pLayer->GetDCodeManager()->AddRect(6000, 3000, 0, 10, 0);
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->SetPolarity(1);
  const long nPins = nParts * 10;
  // The count is set first, then the names fill indexes 0 to nPins / 2 - 1; 10,000 parts give
  // 100,000 pads and 50,000 nets.
  host.m_pData->SetNetCount(static_cast<int>(nPins / 2));
  for (long i = 0; i < nPins / 2; ++i)
    host.m_pData->SetNetName(static_cast<int>(i), ("NET_" + std::to_string(i)).c_str());
  for (long i = 0; i < nPins; ++i) {
    IPad* pPad = pLogic->AddPad();
    // Rows of 1000 pads at a pitch of 1500: pad 2345 lies in column 345 of row 2, at (517500,
    // 3000), and belongs to net 1172 together with pad 2344.
    pPad->SetCenterAndDCode({static_cast<LONG>((i % 1000) * 1500), static_cast<LONG>((i / 1000) * 1500)}, 10);
    pPad->SetNet(static_cast<int>(i / 2));
  }
  host.m_pData->GetLayerList()->AddLayer(pLayer);
}

void BM_Ipc356Write(benchmark::State& state) {
  CBenchHost host;
  MakeBoard(host, state.range(0));
  CString sPath = TempFile("ipc", state.range(0)).c_str();
  for (auto _ : state) {
    CFunction_OutputIPC356D writer;
    benchmark::DoNotOptimize(writer.DoOutput(sPath, &host));
  }
  // The argument counts parts, so the factor 10 turns it into pads.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
  fs::remove(static_cast<const char*>(sPath));
}
BENCHMARK(BM_Ipc356Write)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Ipc356Read(benchmark::State& state) {
  std::string text = "P  UNITS CUST 0\r\n";
  char line[128];
  for (long i = 0; i < state.range(0); ++i) {
    // The padded fields keep the record's fixed columns, 74 characters before the line end. Record
    // 12345 becomes NET_6172, U1234-5, X+051750 and Y+001800. The part number outgrows its five
    // columns from 1,000,000 records on, which would shift everything behind it.
    std::snprintf(line, sizeof line, "327NET_%-10ld   U%-5ld-%-4ld       A01X+%06ldY+%06ldX0600Y0300     S3\r\n", i / 2,
                  i / 10, i % 10, (i % 1000) * 150, (i / 1000) * 150);
    text += line;
  }
  text += "999\r\n";
  for (auto _ : state) {
    // A fresh host gives the reader an empty board in every iteration, so layers don't pile up;
    // creating and releasing that board is part of the time.
    CBenchHost host;
    CFunction_InputIPC356 reader;
    benchmark::DoNotOptimize(reader.DoInputText(&host, text));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Ipc356Read)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
