// One plot or drawing reader (HP-GL, DXF or DPF, chosen when built) on a generated file: the
// time, throughput and peak memory of an import into the counting image, of an identification
// and of a plain read of the same bytes, each in a run of its own so that peak memory belongs
// to it.
//
//   <reader>_import --generate <count> <file>      writes a file of count strokes
//   <reader>_import import|identify|read <file> [reps]
#include "reader/DpfImport.h"
#include "reader/DxfImport.h"
#include "reader/HpglImport.h"
#include "testing/CountingSink.h"
#include "testing/RecordingPara.h"

#include <SyntheticPhotoplot.h>

#include <base/File.h>
#include <corekit/TextLineFile.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <BenchArgs.h>

namespace {

namespace fs = std::filesystem;

/// Counting images for a DXF import: the counts of every layer add up.
class CCountingPara : public CRecordingPara {
public:
  IImageInput* CreateIImageInput(IImageInput*) override {
    m_sinks.push_back(std::make_unique<CCountingImage>());
    return m_sinks.back().get();
  }
  void CreateLayer(IImageInput*, CString&, CString&, int, int, CString, CString) override { ++m_nLayers; }
  size_t Features() const {
    size_t n = 0;
    for (const auto& pSink : m_sinks) n += pSink->Features();
    return n;
  }
  std::vector<std::unique_ptr<CCountingImage>> m_sinks;
  int m_nLayers = 0;
};

#if defined(PLOT_FORMAT_HPGL)
/// count pen-down points, 100 to a PD command, on a 40 inch plot.
void Generate(long nCount, std::ofstream& out) {
  out << "IN;SP1;PU0,0;\n";
  for (long i = 0; i < nCount; i += 100) {
    out << "PD";
    for (long k = i; k < std::min(nCount, i + 100); ++k)
      out << (k == i ? "" : ",") << (k * 37) % 40640 << ',' << (k * 53) % 40640;
    out << ";PU;\n";
  }
}
#elif defined(PLOT_FORMAT_DXF)
/// count LINE entities and count / 10 LWPOLYLINE entities of 4 vertices, on 20 layers. The
/// polylines carry their subclass markers, without which ezdxf's reader refuses them.
void Generate(long nCount, std::ofstream& out) {
  out << "0\nSECTION\n2\nENTITIES\n";
  for (long i = 0; i < nCount; ++i) {
    out << "0\nLINE\n8\nL" << i % 20 << "\n10\n"
        << (i % 1000) * 0.1 << "\n20\n"
        << (i / 1000) * 0.1 << "\n11\n"
        << (i % 1000) * 0.1 + 0.05 << "\n21\n"
        << (i / 1000) * 0.1 << "\n";
    if (i % 10 != 0) continue;
    out << "0\nLWPOLYLINE\n100\nAcDbEntity\n8\nL" << i % 20 << "\n100\nAcDbPolyline\n90\n4\n70\n1\n43\n0.01\n";
    for (int k = 0; k < 4; ++k)
      out << "10\n" << (i % 1000) * 0.1 + (k & 1) * 0.02 << "\n20\n" << (k >> 1) * 0.02 << "\n";
  }
  out << "0\nENDSEC\n0\nEOF\n";
}
#else
/// count statements, draws and flashes by turns.
void Generate(long nCount, std::ofstream& out) {
  out << "U=MIL\nA10=CIRCLE,10\nA11=RECT,40,20\n";
  for (long i = 0; i < nCount; ++i) {
    if (i % 2 == 0)
      out << "D " << (i * 37) % 16000 << ',' << (i * 53) % 16000 << '\n';
    else
      out << "F " << (i * 37) % 16000 << ',' << (i * 53) % 16000 << '\n';
  }
}
#endif

size_t Import(const char* pszPath) {
#if defined(PLOT_FORMAT_DXF)
  CCountingPara para;
  CDxfImport reader;
  reader.Import(pszPath, 1, &para);
  return para.Features();
#else
  CCountingImage sink;
#if defined(PLOT_FORMAT_HPGL)
  CHpglImport reader;
  reader.Import(pszPath, &sink);
#else
  CDpfImport reader;
  reader.Import(pszPath, 2, &sink);
#endif
  return sink.Features();
#endif
}

size_t Identify(const char* pszPath) {
#if defined(PLOT_FORMAT_DXF)
  CDxfImport reader;
  return reader.Identify(pszPath, nullptr);
#elif defined(PLOT_FORMAT_HPGL)
  CHpglImport reader;
  int nUnused = 0;
  return reader.Identify(pszPath, &nUnused, nullptr);
#else
  CDpfImport reader;
  int nUnit = 2;
  return reader.Identify(pszPath, &nUnit, nullptr);
#endif
}

/// The lines of the file through the line source: what a reader costs before it parses.
size_t PlainRead(const char* pszPath) {
  CTextLineFile lines;
  if (!lines.Open(pszPath)) return 0;
  CString line;
  size_t nLines = 0;
  while (lines.ReadLine(line)) ++nLines;
  return nLines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--generate") {
    std::ofstream out(argv[3], std::ios::binary);
    Generate(vxbench::CountArg(argv[2], "<count>"), out);
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s --generate <count> <file> | import|identify|read <file> [reps]\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const char* pszPath = argv[2];
  const int nReps = argc > 3 ? vxbench::CountArg(argv[3], "[reps]") : 3;
  double fBest = 1e300;
  size_t nResult = 0;
  for (int i = 0; i < nReps; ++i) {
    const auto start = std::chrono::steady_clock::now();
    nResult = mode == "import" ? Import(pszPath) : mode == "identify" ? Identify(pszPath) : PlainRead(pszPath);
    const double fMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    fBest = std::min(fBest, fMs);
  }
  const double fMb = static_cast<double>(fs::file_size(pszPath)) / (1024.0 * 1024.0);
  std::printf("%s %s: %.1f ms (best of %d), %.1f MB/s, result %zu, peak RSS %.1f MB\n", mode.c_str(), pszPath, fBest,
              nReps, fMb / (fBest / 1000.0), nResult, bench::PeakRssMb(RUSAGE_SELF));
  return 0;
}
