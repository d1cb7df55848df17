// pcb-rnd as the peer that reads an IPC-D-356 netlist: it imports the file into a board, writes
// the board back as IPC-D-356, and the test records of the two files are compared field by field.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace pcbrnd {

namespace fs = std::filesystem;

inline bool Installed() {
  return std::system("pcb-rnd --version >/dev/null 2>&1") == 0;
}

inline std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// Whether a line is a test record long enough to hold its position.
inline bool IsTestRecord(const std::string& line) {
  return line.size() >= 57 && (line.rfind("317", 0) == 0 || line.rfind("327", 0) == 0);
}

inline long RecordX(const std::string& line) {
  return std::stol(line.substr(42, 7));
}

inline long RecordY(const std::string& line) {
  return std::stol(line.substr(50, 7));
}

/// The fields a peer must read back from a test record: net, part, pin, hole and position. pcb-rnd
/// makes the records of one part and pin one terminal, whose net one of them sets, and every via
/// record a terminal of one part "VIA", so the net of a shared terminal is not among them.
inline std::string PeerFields(const std::string& line, bool bSharedTerminal) {
  auto field = [&line](size_t nBegin, size_t nEnd) {
    std::string s = line.substr(nBegin, nEnd - nBegin);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  const std::string sPart = field(20, 26);
  return (bSharedTerminal || sPart == "VIA" ? "" : field(3, 17)) + "|" + sPart + "|" + field(26, 32) + "|" +
         field(32, 38) + "|" + field(41, 57);
}

/// The peer fields of every test record, sorted.
inline std::vector<std::string> PeerRecords(const std::vector<std::string>& lines) {
  std::vector<std::string> tests;
  std::map<std::string, int> terminals;
  for (std::string line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!IsTestRecord(line)) continue;
    tests.push_back(line);
    ++terminals[line.substr(20, 12)];
  }
  std::vector<std::string> records;
  for (const std::string& line : tests) records.push_back(PeerFields(line, terminals[line.substr(20, 12)] > 1));
  std::sort(records.begin(), records.end());
  return records;
}

/// The peer refuses a record with a blank second size, a blank rotation or a via without the
/// dash, and reads nothing after it: its copy has those fields filled, the columns kept.
inline std::string FilledForPeer(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() < 71 || line[0] != '3') return line;
  if (line.compare(63, 4, "    ") == 0) line.replace(63, 4, line, 58, 4);
  if (line.compare(67, 4, "    ") == 0) line.replace(67, 4, "R000");
  if (line.compare(20, 12, "VIA         ") == 0) line[26] = '-';
  return line;
}

/// The copy of the test records moved so that the lowest position lies a tenth of an inch above
/// and right of the origin, the columns kept. pcb-rnd writes a negative Y as "Y--nnnnn" and
/// wraps an X beyond about 8.45 inches, so a board away from the origin is moved for it.
inline std::vector<std::string> MovedToOrigin(std::vector<std::string> lines) {
  constexpr long kMargin = 1000;
  long nMinX = 0;
  long nMinY = 0;
  bool bFirst = true;
  for (const std::string& line : lines) {
    if (!IsTestRecord(line)) continue;
    nMinX = bFirst ? RecordX(line) : std::min(nMinX, RecordX(line));
    nMinY = bFirst ? RecordY(line) : std::min(nMinY, RecordY(line));
    bFirst = false;
  }
  for (std::string& line : lines) {
    if (!IsTestRecord(line)) continue;
    const long x = RecordX(line) - nMinX + kMargin;
    const long y = RecordY(line) - nMinY + kMargin;
    char szAt[48];
    std::snprintf(szAt, sizeof(szAt), "X%c%06ldY%c%06ld", x < 0 ? '-' : '+', std::labs(x), y < 0 ? '-' : '+',
                  std::labs(y));
    line.replace(41, 16, szAt);
  }
  return lines;
}

struct ROUND_TRIP {
  bool bRan = false;                  ///< both pcb-rnd runs ended without an error
  std::vector<std::string> expected;  ///< the peer fields of the copy pcb-rnd read
  std::vector<std::string> back;      ///< the peer fields of the netlist pcb-rnd wrote
  std::string sLog;                   ///< what pcb-rnd said when a run failed
};

/// Has pcb-rnd read a filled copy of `lines` in `dir`, moved to the origin when `bToOrigin`, and
/// write its board back as a netlist.
inline ROUND_TRIP RoundTrip(const std::vector<std::string>& lines, const fs::path& dir, bool bToOrigin = false) {
  fs::create_directories(dir);
  std::vector<std::string> filled;
  for (const std::string& line : lines) filled.push_back(FilledForPeer(line));
  if (bToOrigin) filled = MovedToOrigin(filled);
  {
    std::ofstream copy(dir / "filled.net", std::ios::binary);
    for (const std::string& line : filled) copy << line << "\r\n";
    std::ofstream script(dir / "import.txt");
    script << "LoadIpc356From(filled.net)\nSaveTo(LayoutAs, board.lht)\n";
  }
  fs::remove(dir / "board.lht");
  fs::remove(dir / "back.net");
  const std::string sDir = "cd '" + dir.string() + "' && ";
  ROUND_TRIP trip;
  trip.bRan =
      std::system((sDir + "pcb-rnd --gui batch <import.txt >import.log 2>&1").c_str()) == 0 &&
      std::system((sDir + "pcb-rnd -x IPC-D-356 --netlistfile back.net board.lht >export.log 2>&1").c_str()) == 0;
  trip.expected = PeerRecords(filled);
  if (trip.bRan) {
    trip.back = PeerRecords(ReadLines(dir / "back.net"));
    return trip;
  }
  for (const char* pszLog : {"import.log", "export.log"})
    for (const std::string& line : ReadLines(dir / pszLog)) trip.sLog += line + "\n";
  return trip;
}

}  // namespace pcbrnd
