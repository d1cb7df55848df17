// CArchive store and load throughput, beside std::fwrite / std::fread writing and reading the
// same bytes value by value through stdio's buffer, and fixed records read the way a job's
// feature lists are (each taken whole from the buffer) beside one fread of the same bytes.
// Figures are MB/s of archive bytes.
#include <base/Base.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Stored as four bytes each, so one pass moves 40 MB.
constexpr int kDwords = 10'000'000;
constexpr int kStrings = 1'000'000;
// Line-like records: net, aperture and two points.
constexpr int kRecords = 1'000'000;
// Six four-byte values. StoreRecords, the memcpy in ArchiveLoadRecords and the byte counts all
// depend on this size, so a change to the record's fields must change it too.
constexpr size_t kRecordBytes = 24;

// The lambda runs on the first call only; later calls return the same path. The process id in the
// name keeps two runs at once from writing over each other's files. The string ends in a slash
// because callers append bare file names to it.
const std::string& Folder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("vx-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
  }();
  return folder;
}

// Short net-like names of 4 to 10 characters.
const std::vector<CString>& Names() {
  // Built once and kept, so the store benchmarks, which ask for the list before their loop, don't
  // time the formatting.
  static const std::vector<CString> names = [] {
    std::vector<CString> v;
    v.reserve(kStrings);
    for (int i = 0; i < kStrings; ++i) {
      CString s;
      // The width runs from 3 to 9 and the number has at most three digits, so the width alone
      // sets the length. For i = 1234 the width is 5 and the number 234, giving "N00234", six
      // characters.
      s.Format("N%0*d", 3 + i % 7, i % 1000);
      v.push_back(s);
    }
    return v;
  }();
  return names;
}

// Counts one length byte plus the characters of each name, the layout FwriteStrings writes by
// hand. The total is 7,999,997 bytes. It is called after the timed loops, so the walk over the
// names costs them nothing.
int64_t StringBytes() {
  int64_t total = 0;
  for (const CString& s : Names()) total += 1 + s.GetLength();
  return total;
}

void ArchiveStoreDwords(benchmark::State& state) {
  const CString path = (Folder() + "a-dw.bin").c_str();
  for (auto _ : state) {
    // Opening and closing are part of the timed work, here and in the stdio counterparts. The file
    // is declared before the archive because the archive writes through it and must be destroyed
    // first.
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    for (DWORD i = 0; i < kDwords; ++i) ar << i;
    // Flushes what the archive still buffers, so the write of the last bytes falls inside the
    // timing.
    ar.Close();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kDwords} * 4);
}

void FwriteDwords(benchmark::State& state) {
  const std::string path = Folder() + "f-dw.bin";
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "wb");
    for (DWORD i = 0; i < kDwords; ++i) std::fwrite(&i, sizeof(i), 1, f);
    std::fclose(f);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kDwords} * 4);
}

// The ceiling: the same 40 MB handed to stdio in one call.
void FwriteDwordsInOneCall(benchmark::State& state) {
  const std::string path = Folder() + "b-dw.bin";
  std::vector<DWORD> values(kDwords);
  // Filled before the loop, so that only the open, the single write and the close are timed.
  for (DWORD i = 0; i < kDwords; ++i) values[i] = i;
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(values.data(), sizeof(DWORD), values.size(), f);
    std::fclose(f);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kDwords} * 4);
}

// Reads the file ArchiveStoreDwords leaves behind, so a benchmark filter that picks this one must
// pick that one as well.
void ArchiveLoadDwords(benchmark::State& state) {
  const CString path = (Folder() + "a-dw.bin").c_str();
  for (auto _ : state) {
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    // The sum wraps modulo 2^32, which does no harm: it exists only so that the loaded values are
    // used and the reads can't be optimised away.
    DWORD sum = 0, v;
    for (int i = 0; i < kDwords; ++i) {
      ar >> v;
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kDwords} * 4);
}

void FreadDwords(benchmark::State& state) {
  const std::string path = Folder() + "f-dw.bin";
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "rb");
    DWORD sum = 0, v;
    for (int i = 0; i < kDwords; ++i) {
      if (std::fread(&v, sizeof(v), 1, f) != 1) state.SkipWithError("short file");
      sum += v;
    }
    std::fclose(f);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kDwords} * 4);
}

void ArchiveStoreStrings(benchmark::State& state) {
  const CString path = (Folder() + "a-str.bin").c_str();
  const auto& names = Names();
  for (auto _ : state) {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    for (const CString& s : names) ar << s;
    ar.Close();
  }
  state.SetBytesProcessed(state.iterations() * StringBytes());
}

void FwriteStrings(benchmark::State& state) {
  const std::string path = Folder() + "f-str.bin";
  const auto& names = Names();
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "wb");
    for (const CString& s : names) {
      // One byte is enough because names have at most 10 characters; longer names would need
      // another length format here and in FreadStrings.
      const BYTE length = static_cast<BYTE>(s.GetLength());
      std::fwrite(&length, 1, 1, f);
      std::fwrite(s.GetString(), 1, length, f);
    }
    std::fclose(f);
  }
  state.SetBytesProcessed(state.iterations() * StringBytes());
}

void ArchiveLoadStrings(benchmark::State& state) {
  const CString path = (Folder() + "a-str.bin").c_str();
  for (auto _ : state) {
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    CString s;
    size_t total = 0;
    for (int i = 0; i < kStrings; ++i) {
      ar >> s;
      total += static_cast<size_t>(s.GetLength());
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * StringBytes());
}

void FreadStrings(benchmark::State& state) {
  const std::string path = Folder() + "f-str.bin";
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "rb");
    CString s;
    size_t total = 0;
    // Larger than the 255 characters a one-byte length can announce, so no length read from the
    // file can overrun it.
    char buf[256];
    for (int i = 0; i < kStrings; ++i) {
      BYTE length = 0;
      // The length must be read first, since the second fread uses it; the || keeps that order and
      // skips the second read if the first fails. The break leaves only the inner loop, so the
      // file is still closed.
      if (std::fread(&length, 1, 1, f) != 1 || std::fread(buf, 1, length, f) != length) {
        state.SkipWithError("short file");
        break;
      }
      s = CString(buf, length);
      total += static_cast<size_t>(s.GetLength());
    }
    std::fclose(f);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * StringBytes());
}

void StoreRecords(benchmark::State& state) {
  const CString path = (Folder() + "a-rec.bin").c_str();
  for (auto _ : state) {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    // The + binds tighter than <<, so this stores six ints. Record 5 is 5, -1, 5, 0, 45, 300.
    for (int i = 0; i < kRecords; ++i) ar << i << -1 << i << 0 << i + 40 << 300;
    ar.Close();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kRecords} * kRecordBytes);
}

void ArchiveLoadRecords(benchmark::State& state) {
  const CString path = (Folder() + "a-rec.bin").c_str();
  for (auto _ : state) {
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    LONG sum = 0;
    for (int i = 0; i < kRecords; ++i) {
      const BYTE* pRecord = ar.Peek(kRecordBytes);
      LONG values[6];
      // Copied rather than read through a cast pointer, since the buffer position need not be
      // aligned for LONG. The copy also comes before Skip, so nothing uses pRecord once the
      // archive has moved on.
      std::memcpy(values, pRecord, kRecordBytes);
      ar.Skip(kRecordBytes);
      sum += values[0] + values[5];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kRecords} * kRecordBytes);
}

// The ceiling: the same bytes in one fread.
void FreadRecordsInOneCall(benchmark::State& state) {
  // Uses the archive's own file, as there is no stdio writer for records; StoreRecords must
  // therefore have run before this too.
  const std::string path = Folder() + "a-rec.bin";
  std::vector<BYTE> bytes(size_t{kRecords} * kRecordBytes);
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) state.SkipWithError("short file");
    std::fclose(f);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kRecords} * kRecordBytes);
}

// Stores run first so that the loads read the files they wrote.
BENCHMARK(ArchiveStoreDwords)->Unit(benchmark::kMillisecond);
BENCHMARK(FwriteDwords)->Unit(benchmark::kMillisecond);
BENCHMARK(FwriteDwordsInOneCall)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveLoadDwords)->Unit(benchmark::kMillisecond);
BENCHMARK(FreadDwords)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveStoreStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(FwriteStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveLoadStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(FreadStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveLoadRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(FreadRecordsInOneCall)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the folder can be removed after the last
// benchmark, when no load needs its files any more. If a filter selected nothing, Folder() creates
// the directory here and it is removed at once.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
