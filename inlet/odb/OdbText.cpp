// Line sources, fields, numbers, attribute lists, units lines and entry look-up of job files.
#include "OdbText.h"

#include <base/FileFind.h>
#include <base/Path.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <streambuf>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

using namespace std::string_view_literals;

/// The bytes of one job file as a stream buffer, opened through the one open of input files: a
/// FIFO, device or folder is refused without being opened.
class COdbJobFile : public std::streambuf {
public:
  COdbJobFile() = default;
  COdbJobFile(const COdbJobFile&) = delete;
  COdbJobFile& operator=(const COdbJobFile&) = delete;
  // The descriptor has this object as its one owner, which is why copying is deleted. It also
  // covers the refusals in Open that come after the file was opened.
  ~COdbJobFile() override {
    if (m_nFd >= 0) ::close(m_nFd);
  }

  // Meant for one call per object, since a second would overwrite the descriptor without closing
  // it. An empty sRoot skips the test of the folder.
  COdbTextFile::OPEN_RESULT Open(const CString& sPath, const CString& sRoot) {
    int nErrno = 0;
    m_nFd = vx::OpenRegularForReading(sPath, nErrno);
    // These two errors tell that the path names the wrong kind of file; any other error counts as
    // a plain failure to open.
    if (m_nFd < 0) return nErrno == EISDIR || nErrno == ENXIO ? COdbTextFile::kNotRegular : COdbTextFile::kNotOpened;
    struct stat st {};
    if (::fstat(m_nFd, &st) != 0) return COdbTextFile::kNotOpened;
    m_nLength = static_cast<uint64_t>(st.st_size);
    // Tested after opening, because LiesIn compares the name with the file the descriptor already
    // holds.
    if (!sRoot.IsEmpty() && !LiesIn(sPath, sRoot)) return COdbTextFile::kOutsideJob;
    return COdbTextFile::kOpened;
  }
  uint64_t GetLength() const { return m_nLength; }

protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    ssize_t nRead = 0;
    // A read broken off by a signal has delivered nothing and is repeated; otherwise it would pass
    // for the end of the file.
    do {
      nRead = ::read(m_nFd, m_buffer.data(), m_buffer.size());
    } while (nRead < 0 && errno == EINTR);
    if (nRead <= 0) return traits_type::eof();
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + nRead);
    return traits_type::to_int_type(*gptr());
  }

private:
  /// Whether the open file's real path lies inside the folder sRoot names (a real path). The real
  /// path is the name's, links resolved, and counts only while the name still stands for the file
  /// opened: so it holds where /proc cannot be asked what the descriptor is.
  bool LiesIn(const CString& sPath, const CString& sRoot) const {
    std::error_code error;
    const std::string sReal = std::filesystem::canonical(sPath.GetString(), error).string();
    struct stat named {};
    struct stat opened {};
    if (error || ::stat(sReal.c_str(), &named) != 0 || ::fstat(m_nFd, &opened) != 0) return false;
    // Device and inode together identify a file. If they differ, the name was pointed at another
    // file after the open, and its path says nothing about this descriptor.
    if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) return false;
    // The slash keeps the comparison to whole folder names: with the root /jobs/a, the file
    // /jobs/ab/x must not match.
    const std::string sFolder = std::string(sRoot.GetString()) + "/";
    return sReal.compare(0, sFolder.size(), sFolder) == 0;
  }

  static constexpr size_t kReadSize = 65536;
  int m_nFd = -1;
  uint64_t m_nLength = 0;
  std::vector<char> m_buffer = std::vector<char>(kReadSize);
};

COdbTextFile::COdbTextFile() = default;

COdbTextFile::~COdbTextFile() = default;

// Builds a chain in which each link reads from the one before: file bytes, the decoder if
// compressed, the stream, the line reader. The links hold plain pointers to each other, so the
// earlier ones must outlive the later. On a fresh object a refusal leaves m_pStream null, and
// ReadLine then returns false.
COdbTextFile::OPEN_RESULT COdbTextFile::Open(const CString& sPath, const CString& sName, const CString& sRoot,
                                             bool bCompressed) {
  m_sName = sName;
  m_pFile = std::make_unique<COdbJobFile>();
  const OPEN_RESULT eResult = m_pFile->Open(sPath, sRoot);
  if (eResult != kOpened) return eResult;
  // The size on disk, so for a compressed file the length before unpacking.
  m_nLength = m_pFile->GetLength();
  std::streambuf* pText = m_pFile.get();
  if (bCompressed) {
    m_pDecoder = std::make_unique<CompressedFileReader>();
    if (!m_pDecoder->OpenStream(m_pFile.get())) return kNotCompressed;
    pText = m_pDecoder.get();
  }
  m_pStream = std::make_unique<std::istream>(pText);
  m_lines.Attach(*m_pStream, sName);
  return kOpened;
}

bool COdbTextFile::ReadLine(CString& line) {
  return m_pStream != nullptr && m_lines.ReadLine(line) != FALSE;
}

uint64_t COdbTextFile::GetConsumed() const {
  if (m_pDecoder) return m_pDecoder->GetBytesConsumed();
  // A negative offset is raised to 0 first, as the cast would turn -1 into an enormous count.
  return static_cast<uint64_t>(std::max<LONGLONG>(m_lines.GetLineOffset(), 0));
}

CompressedFileReader::Error COdbTextFile::GetError() const {
  return m_pDecoder ? m_pDecoder->GetError() : CompressedFileReader::kNone;
}

CString COdbTextFile::TooLongMessage() const {
  return m_lines.TooLongMessage();
}

// Resolves links, so that the result can be compared with the real paths in LiesIn. Empty when the
// folder cannot be resolved; callers must take that as a failure, because an empty root turns the
// folder test off.
CString OdbRealPath(const CString& sFolder) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(std::string(vx::NormalizePath(sFolder)), error);
  return error ? CString() : CString(real.string().c_str());
}

// Fields end at a space or a semicolon. False at the end of the line, and also when a semicolon
// stands where a field should begin.
bool COdbFields::Next(std::string_view& field) {
  while (m_nPos < m_line.size() && m_line[m_nPos] == ' ') ++m_nPos;
  if (m_nPos >= m_line.size()) return false;
  const size_t nStart = m_nPos;
  while (m_nPos < m_line.size() && m_line[m_nPos] != ' ' && m_line[m_nPos] != ';') ++m_nPos;
  field = m_line.substr(nStart, m_nPos - nStart);
  // Steps over the one separator that ended the field. AttributeStart looks back at this character
  // to tell whether the fields are used up.
  if (m_nPos < m_line.size()) ++m_nPos;
  return !field.empty();
}

NUMBER_SCAN OdbWhole(std::string_view field, int& nValue) {
  return CNumberScan::Int(field, nValue);
}

// Unit 1 is millimetres; any other value counts as inches.
double OdbUnitFactor(int nUnit) {
  return nUnit == 1 ? UNITS_PER_MM : UNITS_PER_INCH;
}

bool OdbNumber(std::string_view field, double& fValue) {
  return CNumberScan::Double(field, fValue) == NUMBER_OK;
}

// Gives the same place however many fields were read. In P 1 2 3;0=1 the semicolon is at index 7:
// after four fields the position is already 8, after two the search ahead finds 7 and returns 8.
// Without a semicolon it is the line's end, which makes an empty list.
size_t COdbFields::AttributeStart() const {
  if (m_nPos > 0 && m_nPos <= m_line.size() && m_line[m_nPos - 1] == ';') return m_nPos;
  const size_t nSemicolon = m_line.find(';', m_nPos);
  return nSemicolon == std::string_view::npos ? m_line.size() : nSemicolon + 1;
}

// The list ends at the next semicolon, so 0,1=3;ID=7 yields the items 0 and 1=3. An ID standing in
// the place of the list is no attribute and empties it. The cut line still begins at index 0, so
// m_nPos stays valid.
COdbAttributes::COdbAttributes(std::string_view line, size_t nStart) : m_line(line), m_nPos(nStart) {
  const size_t nEnd = nStart < line.size() ? line.find(';', nStart) : std::string_view::npos;
  if (nEnd != std::string_view::npos) m_line = line.substr(0, nEnd);
  while (m_nPos < m_line.size() && m_line[m_nPos] == ' ') ++m_nPos;
  // The min is needed because substr throws when the start lies past the end.
  if (OdbIdLine(OdbLower(m_line.substr(std::min(m_nPos, m_line.size()))))) m_nPos = m_line.size();
}

// Items are separated by commas and may carry one leading colon: :2=0.5 gives number 2 and value
// 0.5. An item without an equals sign has an empty value, and one whose number cannot be read gets
// -1 with the reason in eNumber.
bool COdbAttributes::Next(COdbAttribute& item) {
  while (m_nPos < m_line.size() && m_line[m_nPos] == ' ') ++m_nPos;
  if (m_nPos >= m_line.size()) return false;
  size_t nEnd = m_line.find(',', m_nPos);
  if (nEnd == std::string_view::npos) nEnd = m_line.size();
  std::string_view text = m_line.substr(m_nPos, nEnd - m_nPos);
  m_nPos = nEnd < m_line.size() ? nEnd + 1 : nEnd;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == ':') text.remove_prefix(1);
  item = COdbAttribute();
  // An empty item between two commas still returns true, since false would end the caller's loop
  // before the items that follow.
  if (text.empty()) return true;
  const size_t nEqual = text.find('=');
  item.number = text.substr(0, nEqual);
  item.eNumber = OdbWhole(item.number, item.nNumber);
  if (item.eNumber != NUMBER_OK) item.nNumber = -1;
  if (nEqual != std::string_view::npos) item.value = text.substr(nEqual + 1);
  return true;
}

// Expects text already in lower case and takes both units=mm and u mm. Any value other than mm
// sets inches. When the line is no units line, nUnit keeps its value.
bool OdbUnitsLine(std::string_view lower, int& nUnit) {
  while (!lower.empty() && (lower.front() == ' ' || lower.front() == '\t')) lower.remove_prefix(1);
  std::string_view value;
  if (lower.substr(0, 6) == "units="sv) {
    value = lower.substr(6);
  } else if (lower.size() >= 2 && lower[0] == 'u' && lower[1] == ' ') {
    value = lower.substr(2);
  } else {
    return false;
  }
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  nUnit = value == "mm"sv ? 1 : 0;
  return true;
}

bool OdbIdLine(std::string_view lower) {
  while (!lower.empty() && (lower.front() == ' ' || lower.front() == '\t')) lower.remove_prefix(1);
  while (!lower.empty() && (lower.back() == ' ' || lower.back() == '\t')) lower.remove_suffix(1);
  if (lower.substr(0, 3) != "id="sv) return false;
  const std::string_view digits = lower.substr(3);
  // The empty test is needed because all_of is true for an empty range; id= alone is refused, as
  // is id=12a.
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Changes only the ASCII letters, whatever the locale. The length stays the same, so positions
// found in the lower-case text fit the original line.
std::string OdbLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Accepts a name only as a single path component. A NUL is refused because a path passed on as a C
// string would end there and name something else.
bool OdbSafeName(std::string_view name) {
  if (name.empty() || name == "."sv || name == ".."sv) return false;
  return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// A path that does not exist is neither file nor folder, so a false here does not imply
// OdbIsFolder.
bool OdbIsFile(const CString& sPath) {
  const DWORD nAttributes = GetFileAttributes(sPath);
  return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool OdbIsFolder(const CString& sPath) {
  const DWORD nAttributes = GetFileAttributes(sPath);
  return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The exact spelling wins; only without it are the entries compared ignoring case. If matrix is
// asked for, a lone Matrix is found, but Matrix beside MATRIX gives an empty result, as nothing
// tells which one is meant.
CString OdbFindEntry(const CString& sFolder, const CString& sName) {
  const CString sExact = sFolder + "/" + sName;
  if (GetFileAttributes(sExact) != INVALID_FILE_ATTRIBUTES) return sExact;
  CFileFind find;
  CString sFound;
  int nMatches = 0;
  BOOL bMore = find.FindFile(sFolder + "/*");
  while (bMore) {
    // The call loads the entry and tells whether another follows, so the last entry is still
    // examined after bMore has become false.
    bMore = find.FindNextFile();
    if (find.IsDots() || find.GetFileName().CompareNoCase(sName) != 0) continue;
    sFound = find.GetFilePath();
    ++nMatches;
  }
  return nMatches == 1 ? sFound : CString();
}
