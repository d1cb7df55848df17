// CArchive: the MFC wire format byte for byte, round trips, UTF-16 strings, and bad input that
// must throw without a giant allocation.
#include <base/Base.h>
#include <base/LargeMemory.h>

#include <gtest/gtest.h>
#include <testing/AllocationWatch.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Runs `store` on a storing archive over a memory file and returns the bytes written.
Bytes Store(const std::function<void(CArchive&)>& store) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    store(ar);
    ar.Close();
  }
  const auto n = static_cast<size_t>(file.GetLength());
  Bytes bytes(n);
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(n));
  return bytes;
}

// The cause of the CArchiveException that `action` throws, -1 when it throws none.
int CauseOf(const std::function<void()>& action) {
  try {
    action();
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

// Runs `load` on a loading archive over `bytes`; returns the CArchiveException cause thrown, or
// -1 when nothing was thrown.
int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& load) {
  Bytes copy = bytes;
  CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
  return CauseOf([&] {
    CArchive ar(&file, CArchive::load);
    load(ar);
  });
}

CString Filled(int length) {
  CString s;
  for (int i = 0; i < length; ++i) {
    s += static_cast<char>('a' + i % 26);
  }
  return s;
}

}  // namespace

TEST(Archive, ValuesHaveTheWireLayout) {
  const Bytes bytes = Store([](CArchive& ar) {
    ar << static_cast<BYTE>(0xAB)               // AB
       << static_cast<WORD>(0x1234)             // 34 12
       << static_cast<short>(-2)                // FE FF
       << static_cast<DWORD>(0x12345678)        // 78 56 34 12
       << static_cast<LONG>(-1)                 // FF FF FF FF
       << static_cast<BOOL>(TRUE)               // 01 00 00 00
       << static_cast<LONGLONG>(0x0102030405060708LL)  // 08 07 06 05 04 03 02 01
       << 1.0f                                  // IEEE single 0x3F800000: 00 00 80 3F
       << 1.0                                   // IEEE double 0x3FF0000000000000: 00 .. F0 3F
       << true << 'A'                           // 01, 41
       << CPoint(1, -1);                        // 01 00 00 00 FF FF FF FF
  });
  const Bytes expected = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF,
                          0x01, 0x00, 0x00, 0x00, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
                          0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,
                          0x01, 0x41, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(bytes, expected);
}

TEST(Archive, StringLengthPrefixesFollowTheFormat) {
  // Prefixes worked out by hand: below 0xFF one byte; below 0xFFFE 0xFF and a WORD; else
  // 0xFF, 0xFFFF and a DWORD (65534 = 0x0000FFFE, 70000 = 0x00011170).
  const struct {
    int nLength;
    Bytes prefix;
  } cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nLength);
    const CString text = Filled(c.nLength);
    const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
    ASSERT_EQ(bytes.size(), c.prefix.size() + static_cast<size_t>(c.nLength));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix);
    EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(c.prefix.size()), bytes.end()), text.str());
  }
}

TEST(Archive, CountsAreAWordOrAnEscapedDword) {
  const Bytes bytes = Store([](CArchive& ar) {
    ar.WriteCount(5);        // 05 00
    ar.WriteCount(0xFFFE);   // FE FF
    ar.WriteCount(0xFFFF);   // FF FF, FF FF 00 00
    ar.WriteCount(70000);    // FF FF, 70 11 01 00
  });
  const Bytes expected = {0x05, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                          0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00};
  EXPECT_EQ(bytes, expected);
}

TEST(Archive, TableRoundTrips) {
  const int lengths[] = {0, 1, 254, 255, 4095, 4096, 65533, 65534, 70000};
  const CString chinese("\xE4\xB8\xAD\xE6\x96\x87");  // two Chinese characters in UTF-8
  const Bytes bytes = Store([&](CArchive& ar) {
    ar << static_cast<BYTE>(200) << static_cast<WORD>(65535) << static_cast<short>(-32768)
       << static_cast<LONG>(-2147483647 - 1) << static_cast<DWORD>(0xFFFFFFFF) << static_cast<UINT>(7)
       << static_cast<LONGLONG>(-5) << static_cast<ULONGLONG>(~0ULL) << 3.25f << -1e300 << false << 'z';
    for (int n : lengths) ar << Filled(n);
    ar << chinese << CRect(1, 2, 3, 4) << CSize(-5, 6);
    ar.WriteCount(123456);
  });
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  BYTE by; WORD w; short sh; LONG l; DWORD dw; UINT u; LONGLONG ll; ULONGLONG ull; float f; double d; bool b; char ch;
  ar >> by >> w >> sh >> l >> dw >> u >> ll >> ull >> f >> d >> b >> ch;
  EXPECT_EQ(by, 200); EXPECT_EQ(w, 65535); EXPECT_EQ(sh, -32768); EXPECT_EQ(l, -2147483647 - 1);
  EXPECT_EQ(dw, 0xFFFFFFFFu); EXPECT_EQ(u, 7u); EXPECT_EQ(ll, -5); EXPECT_EQ(ull, ~0ULL);
  EXPECT_EQ(f, 3.25f); EXPECT_EQ(d, -1e300); EXPECT_FALSE(b); EXPECT_EQ(ch, 'z');
  for (int n : lengths) {
    CString s;
    ar >> s;
    EXPECT_EQ(s, Filled(n)) << n;
  }
  CString s;
  CRect rc;
  CSize size;
  ar >> s >> rc >> size;
  EXPECT_EQ(s, chinese);
  EXPECT_EQ(rc, CRect(1, 2, 3, 4));
  EXPECT_EQ(size, CSize(-5, 6));
  EXPECT_EQ(ar.ReadCount(), 123456u);
  EXPECT_EQ(ar.GetRemaining(), 0u);
}

TEST(Archive, AStringReadAgainHoldsOnlyTheNewText) {
  const Bytes bytes = Store([](CArchive& ar) { ar << Filled(300) << CString("pad") << CString() << Filled(20); });
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  CString s;
  for (const CString& expected : {Filled(300), CString("pad"), CString(), Filled(20)}) {
    ar >> s;
    EXPECT_EQ(s, expected);
    EXPECT_EQ(s.GetLength(), expected.GetLength());
  }
}

// Short strings are taken straight from the buffer when they lie in it whole; the same strings
// read alike wherever the buffer ends, and in place.
TEST(Archive, ShortStringsReadAlikeWhereverTheBufferEnds) {
  const Bytes bytes = Store([](CArchive& ar) {
    for (int n = 0; n <= 40; ++n) ar << Filled(n);
    ar << Filled(254) << Filled(255);
  });
  const auto readAll = [](CArchive& ar) {
    std::vector<CString> read(43);
    for (CString& s : read) ar >> s;
    EXPECT_EQ(ar.GetRemaining(), 0u);
    return read;
  };
  CArchive inPlace(bytes.data(), bytes.size());
  const std::vector<CString> expected = readAll(inPlace);
  for (int n = 0; n <= 40; ++n) EXPECT_EQ(expected[n], Filled(n));
  EXPECT_EQ(expected[41], Filled(254));
  EXPECT_EQ(expected[42], Filled(255));
  for (int nBuffer : {16, 17, 29, 4096}) {
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, nBuffer);
    EXPECT_EQ(readAll(ar), expected) << nBuffer;
  }
}

TEST(Archive, Utf16StringsLoadAsUtf8) {
  const struct {
    Bytes bytes;
    const char* pszExpected;
  } cases[] = {
      // 0xFF, WORD 0xFFFE marker, BYTE length 2, 'A' and U+4E2D in UTF-16LE.
      {{0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x2D, 0x4E}, "A\xE4\xB8\xAD"},
      // Marker, then 0xFF and a WORD length 3: 'A' and the surrogate pair of U+1F600.
      {{0xFF, 0xFE, 0xFF, 0xFF, 0x03, 0x00, 0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE}, "A\xF0\x9F\x98\x80"},
      // A lone high surrogate becomes U+FFFD.
      {{0xFF, 0xFE, 0xFF, 0x01, 0x3D, 0xD8}, "\xEF\xBF\xBD"},
      {{0xFF, 0xFE, 0xFF, 0x00}, ""},
  };
  for (const auto& c : cases) {
    CString s;
    EXPECT_EQ(LoadCause(c.bytes, [&](CArchive& ar) { ar >> s; }), -1);
    EXPECT_EQ(s, c.pszExpected);
  }
}

TEST(Archive, TruncatedDataThrowsEndOfFileAtEveryCut) {
  const Bytes full = Store([](CArchive& ar) {
    ar << 7 << CString("pad") << 2.5 << Filled(300);
    ar.WriteCount(70000);
  });
  for (size_t cut = 0; cut < full.size(); ++cut) {
    const Bytes part(full.begin(), full.begin() + static_cast<long>(cut));
    const int cause = LoadCause(part, [](CArchive& ar) {
      int i;
      CString a, b;
      double d;
      ar >> i >> a >> d >> b;
      ar.ReadCount();
    });
    ASSERT_EQ(cause, CArchiveException::endOfFile) << "cut at " << cut;
  }
  EXPECT_EQ(LoadCause(full, [](CArchive& ar) { int i; CString a, b; double d; ar >> i >> a >> d >> b; ar.ReadCount(); }), -1);
}

TEST(Archive, LengthsPastTheEndThrowWithoutGiantAllocation) {
  const Bytes cases[] = {
      // 0xFF, 0xFFFF, DWORD 0xFFFFFFF0: a 4 GB string claimed by a 10-byte stream.
      {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'},
      // The 64-bit escape: DWORD 0xFFFFFFFF then a ULONGLONG length.
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01},
      // UTF-16 form with 0x7FFFFFF0 units.
      {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 0x41, 0x00},
      // A WORD length of 0x1000 with only 2 bytes behind it.
      {0xFF, 0x00, 0x10, 'a', 'b'},
  };
  // The watch sees the string storage that platform_base allocates for a real long string.
  const Bytes real = Store([](CArchive& ar) { ar << Filled(70000); });
  vx::test::BeginAllocationWatch();
  EXPECT_EQ(LoadCause(real, [](CArchive& ar) { CString s; ar >> s; }), -1);
  ASSERT_GE(vx::test::EndAllocationWatch(), 70000u);

  for (const Bytes& bytes : cases) {
    vx::test::BeginAllocationWatch();
    const int cause = LoadCause(bytes, [](CArchive& ar) { CString s; ar >> s; });
    const size_t nLargest = vx::test::EndAllocationWatch();
    EXPECT_EQ(cause, CArchiveException::endOfFile);
    EXPECT_LE(nLargest, 64u * 1024u);
  }
}

TEST(Archive, CanHoldBoundsCountsByWhatRemainsInTheFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("vx-archive-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const CString path((dir / "ten.bin").string());
  {
    // Count escape 0xFFFF, DWORD 0xFFFFFFF0, then 4 data bytes: 10 bytes in all.
    CFile out(path, CFile::modeCreate | CFile::modeWrite);
    const BYTE bytes[] = {0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4};
    out.Write(bytes, sizeof(bytes));
  }
  CFile in(path, CFile::modeRead);
  CArchive ar(&in, CArchive::load);
  EXPECT_EQ(ar.GetRemaining(), 10u);
  const DWORD_PTR count = ar.ReadCount();
  EXPECT_EQ(count, 0xFFFFFFF0u);
  EXPECT_FALSE(ar.CanHold(count, 1));
  EXPECT_TRUE(ar.CanHold(4, 1));
  EXPECT_TRUE(ar.CanHold(2, 2));
  EXPECT_FALSE(ar.CanHold(5, 1));
  EXPECT_FALSE(ar.CanHold(1, 5));
  in.Close();
  std::filesystem::remove_all(dir);
}

TEST(Archive, WrongDirectionAndClosedArchiveThrow) {
  CMemFile file;
  CArchive out(&file, CArchive::store);
  int i = 0;
  EXPECT_EQ(CauseOf([&] { out >> i; }), CArchiveException::writeOnly);
  out.Close();
  EXPECT_EQ(CauseOf([&] { out << 1; }), CArchiveException::genericException);
  EXPECT_EQ(LoadCause({1, 0, 0, 0}, [](CArchive& ar) { ar << 1; }), CArchiveException::readOnly);
}

TEST(Archive, CloseLeavesTheFileJustAfterWhatWasRead) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << 7 << 8 << 9;
  }  // flushed by the destructor
  EXPECT_EQ(file.GetLength(), 12u);
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  int i;
  ar >> i;
  ar.Close();
  EXPECT_EQ(file.GetPosition(), 4u);
}

TEST(Archive, TextLinesAndRawBlocks) {
  Bytes block(10000);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<BYTE>(i * 7);
  const Bytes bytes = Store([&](CArchive& ar) {
    ar.Write(block.data(), static_cast<UINT>(block.size()));
    ar.WriteString("one\r\ntwo\n\nthree");
  });
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  Bytes back(block.size());
  EXPECT_EQ(ar.Read(back.data(), static_cast<UINT>(back.size())), block.size());
  EXPECT_EQ(back, block);
  std::vector<std::string> lines;
  CString line;
  while (ar.ReadString(line)) lines.push_back(line.str());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "three"}));
  EXPECT_EQ(ar.Read(back.data(), 1), 0u);
}

// Megabytes of mixed values pass through a buffer that grows on the way: the bytes are those a
// fixed 16-byte buffer writes, they read back in order, and closing a load part way leaves the
// file just after the last value read.
TEST(Archive, LongStreamsKeepTheirBytesWhileTheBufferGrows) {
  constexpr int kValues = 300000;
  Bytes block(5000, 0x5A);
  auto store = [&](CArchive& ar) {
    for (int i = 0; i < kValues; ++i) {
      ar << i << Filled(i % 40);
      if (i % 1000 == 0) ar.Write(block.data(), static_cast<UINT>(block.size()));
    }
  };
  const Bytes bytes = Store(store);
  CMemFile small;
  {
    CArchive ar(&small, CArchive::store, 16);
    store(ar);
  }
  ASSERT_EQ(static_cast<size_t>(small.GetLength()), bytes.size());
  Bytes smallBytes(bytes.size());
  small.SeekToBegin();
  small.Read(smallBytes.data(), static_cast<UINT>(smallBytes.size()));
  EXPECT_EQ(smallBytes, bytes);

  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  Bytes back(block.size());
  int nWrong = 0;
  for (int i = 0; i < kValues / 2; ++i) {
    int n = 0;
    CString s;
    ar >> n >> s;
    if (i % 1000 == 0) ar.Read(back.data(), static_cast<UINT>(back.size()));
    nWrong += n != i || s != Filled(i % 40) || (i % 1000 == 0 && back != block);
  }
  EXPECT_EQ(nWrong, 0);
  const auto position = static_cast<ULONGLONG>(bytes.size()) - ar.GetRemaining();
  ar.Close();
  EXPECT_EQ(file.GetPosition(), position);
  int next = 0;
  file.Read(&next, sizeof(next));
  EXPECT_EQ(next, kValues / 2);
}

// A record read at once may be larger than the buffer the caller chose; it must lie in the data.
TEST(Archive, PeekedRecordsMustLieInTheData) {
  const Bytes bytes = Store([](CArchive& ar) {
    for (int i = 0; i < 10; ++i) ar << i;
  });
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load, 16);
  int n = 0;
  ar >> n;
  const BYTE* pRecord = ar.Peek(24);
  int values[6];
  std::memcpy(values, pRecord, sizeof(values));
  ar.Skip(24);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[5], 6);
  ar >> n;
  EXPECT_EQ(n, 7);
  EXPECT_EQ(CauseOf([&] { ar.Peek(9); }), CArchiveException::endOfFile);
  EXPECT_EQ(LoadCause(Bytes(3), [](CArchive& in) { in.Peek(4); }), CArchiveException::endOfFile);
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  EXPECT_EQ(CauseOf([&] { storing.Peek(4); }), CArchiveException::writeOnly);
}

// An archive over a block of memory reads the bytes where they lie: values, records and strings
// come out as from a file, and the block's end is the end of the data.
TEST(Archive, BytesReadInPlaceEndWithTheBlock) {
  const Bytes bytes = Store([](CArchive& ar) { ar << 7 << CString("pad") << 1 << 2 << 3 << BYTE{9}; });
  CArchive ar(bytes.data(), bytes.size());
  EXPECT_TRUE(ar.IsLoading());
  EXPECT_EQ(ar.GetRemaining(), bytes.size());
  int n = 0;
  CString s;
  ar >> n >> s;
  EXPECT_EQ(n, 7);
  EXPECT_EQ(s, "pad");
  const BYTE* pRecord = ar.Peek(12);
  EXPECT_EQ(pRecord, bytes.data() + 8);
  ar.Skip(12);
  EXPECT_EQ(ar.GetRemaining(), 1u);
  EXPECT_EQ(CauseOf([&] { ar.Peek(2); }), CArchiveException::endOfFile);
  EXPECT_EQ(CauseOf([&] { ar >> n; }), CArchiveException::endOfFile);
  BYTE back[4] = {};
  EXPECT_EQ(ar.Read(back, 4), 1u);
  EXPECT_EQ(back[0], 9);
  EXPECT_EQ(CauseOf([&] { ar >> back[0]; }), CArchiveException::endOfFile);
  ar.Close();
  EXPECT_EQ(CauseOf([&] { ar >> back[0]; }), CArchiveException::genericException);
}

// A long run peeked with room behind it stays in place while the room is filled from the file;
// reading then goes on across both, and a run longer than the data throws endOfFile.
TEST(Archive, LongPeeksStayInPlaceWhileTheFileIsReadAhead) {
  constexpr int kValues = 100000;
  const Bytes bytes = Store([](CArchive& ar) {
    for (int i = 0; i < kValues; ++i) ar << i;
  });
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  int n = 0;
  ar >> n;
  const BYTE* pRun = ar.PeekLong(40000, 160000);
  Bytes run(pRun, pRun + 40000);
  EXPECT_EQ(ar.ReadAhead(1000), 1000u);
  EXPECT_EQ(ar.ReadAhead(), 160000u - 41000u);
  EXPECT_EQ(ar.ReadAhead(), 0u);
  EXPECT_EQ(ar.PeekLong(40000, 160000), pRun);
  EXPECT_TRUE(std::equal(run.begin(), run.end(), pRun));
  EXPECT_TRUE(std::equal(run.begin(), run.end(), bytes.begin() + 4));
  ar.Skip(40000);
  int nWrong = 0;
  for (int i = 10001; i < kValues; ++i) {
    ar >> n;
    nWrong += n != i;
  }
  EXPECT_EQ(nWrong, 0);
  EXPECT_EQ(ar.ReadAhead(), 0u);
  EXPECT_EQ(CauseOf([&] { ar.PeekLong(4, 8); }), CArchiveException::endOfFile);
  EXPECT_EQ(LoadCause(Bytes(3000), [](CArchive& in) { in.PeekLong(3001, 6000); }), CArchiveException::endOfFile);
}

// Buffers of a large page and more come from the system apart from the heap: they keep the
// bytes read into them while they grow and are given back as they were taken.
TEST(Archive, LargeBuffersKeepTheirBytesWhileTheyGrow) {
  constexpr int kValues = 1500000;
  const Bytes bytes = Store([](CArchive& ar) {
    for (int i = 0; i < kValues; ++i) ar << i;
  });
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  const BYTE* pRun = ar.PeekLong(size_t{3} << 20, size_t{5} << 20);
  EXPECT_TRUE(std::equal(pRun, pRun + (size_t{3} << 20), bytes.begin()));
  int nWrong = 0;
  for (int i = 0; i < kValues; ++i) {
    int n = 0;
    ar >> n;
    nWrong += n != i;
  }
  EXPECT_EQ(nWrong, 0);
  for (size_t nBytes : {size_t{100}, vx::kLargeMemoryBytes - 1, vx::kLargeMemoryBytes, size_t{5} << 20}) {
    auto* p = static_cast<BYTE*>(vx::AllocateBuffer(nBytes));
    p[0] = 1;
    p[nBytes - 1] = 2;
    EXPECT_EQ(p[0] + p[nBytes - 1], 3) << nBytes;
    vx::FreeBuffer(p, nBytes);
  }
  auto* pZeroed = static_cast<BYTE*>(vx::MapLargeMemory(size_t{3} << 20));
  ASSERT_NE(pZeroed, nullptr);
  EXPECT_TRUE(std::all_of(pZeroed, pZeroed + (size_t{3} << 20), [](BYTE b) { return b == 0; }));
  vx::UnmapLargeMemory(pZeroed, size_t{3} << 20);
  EXPECT_EQ(vx::MapLargeMemory(0), nullptr);
  // A count whose bytes wrap round to a few is refused, not given those few.
  EXPECT_THROW(vx::NewBuffer<uint64_t>(std::numeric_limits<size_t>::max() / 8 + 2), std::bad_alloc);
}
