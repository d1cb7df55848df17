// The test-file import on generated lists of one board: n parts of ten pins each (every pin a
// line of the pins list) and two nails per part, half of them on pins; timed and with the peak
// resident size, beside a plain read and field split of the same three files. And the CAD XY
// reader on a generated list of n rows, likewise. Each size runs in a process of its own, so
// that the peak belongs to that size.
//
//   test_import --lists <parts> <folder>
//   test_import --cadxy <rows> <folder>
#include <base/Array.h>
#include <corekit/TextLineFile.h>
#include <strakel/StrakelDlgs.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "BoardBenchHost.h"
#include "ProcessMemory.h"
#include "TestListsBySize.h"
#include "testimport/CadXyReader.h"
#include "testimport/Function_InputTest.h"
#include "testimport/TestListReader.h"
#include <BenchArgs.h>

namespace {

namespace fs = std::filesystem;
using vxbench::Clock;
using vxbench::MsSince;
using CBenchHost = vxbench::CBoardBenchHost;

/// Reads the file line by line and splits every line into fields; the fields counted.
long PlainSplit(const fs::path& path) {
  CTextLineFile lines;
  if (!lines.Open(path.c_str())) return 0;
  CString sLine;
  CStringArray fields;
  long nFields = 0;
  while (lines.ReadLine(sLine)) {
    fields.RemoveAll();
    CStrakelDlgs::GetFieldFromText(sLine, fields);
    nFields += static_cast<long>(fields.GetSize());
  }
  return nFields;
}

int RunLists(int nParts, const fs::path& folder) {
  vxbench::WriteTestLists(nParts, folder);
  vxbench::ResetPeak();
  const double fBase = vxbench::PeakMiB();
  auto start = Clock::now();
  long nFields = 0;
  for (const char* pszName : {"nails.asc", "parts.asc", "pins.asc"}) nFields += PlainSplit(folder / pszName);
  const double fSplitMs = MsSince(start);
  CBenchHost host;
  CFunction_InputTest command;
  command.m_sNailsPath = (folder / "nails.asc").c_str();
  command.m_sPartsPath = (folder / "parts.asc").c_str();
  command.m_sPinsPath = (folder / "pins.asc").c_str();
  command.m_bReadNails = 1;
  command.m_bReadParts = 1;
  start = Clock::now();
  const BOOL bDone = command.RunImport(&host);
  const double fImportMs = MsSince(start);
  std::printf(
      "lists %d parts, %d nails, %d pins: split %.1f ms (%ld fields), import %.1f ms (%s), peak %.1f MiB over "
      "%.1f MiB\n",
      nParts, nParts * 2, nParts * 10, fSplitMs, nFields, fImportMs, bDone ? "Done" : "not done",
      vxbench::PeakMiB() - fBase, fBase);
  return 0;
}

int RunCadXy(int nRows, const fs::path& folder) {
  const fs::path path = folder / "xy.txt";
  {
    std::ofstream out(path);
    for (int i = 0; i < nRows; ++i)
      out << "R" << i << " " << (i % 300) * 50 << " " << (i / 300) * 50 << " " << (i % 4) * 90 << " "
          << (i % 5 == 0 ? "bottom" : "top") << "\n";
  }
  vxbench::ResetPeak();
  const double fBase = vxbench::PeakMiB();
  auto start = Clock::now();
  const long nFields = PlainSplit(path);
  const double fSplitMs = MsSince(start);
  CADXY_SETUP setup;
  for (int n : {1, 2, 3, 4, 5}) setup.columns.Add(n);
  setup.nUnit = 2;
  setup.bJoinLines = TRUE;
  std::ifstream in(path, std::ios::binary);
  CADXY_RESULT result;
  start = Clock::now();
  ReadCadXyList(in, setup, GetICreateGraphicObj(), result);
  const double fReadMs = MsSince(start);
  std::printf("cadxy %d rows: split %.1f ms (%ld fields), read %.1f ms (%d + %d texts), peak %.1f MiB over %.1f MiB\n",
              nRows, fSplitMs, nFields, fReadMs, result.texts[0], result.texts[1], vxbench::PeakMiB() - fBase, fBase);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s --lists <parts> <folder> | --cadxy <rows> <folder>\n", argv[0]);
    return 2;
  }
  const int nCount = vxbench::CountArg(argv[2], std::strcmp(argv[1], "--cadxy") == 0 ? "<rows>" : "<parts>");
  const fs::path folder = argv[3];
  fs::create_directories(folder);
  if (std::strcmp(argv[1], "--lists") == 0) return RunLists(nCount, folder);
  if (std::strcmp(argv[1], "--cadxy") == 0) return RunCadXy(nCount, folder);
  return 2;
}
