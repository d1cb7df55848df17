// pcb-rnd as the peer that reads an IPC-D-356 netlist: it imports the file as written into a
// board and saves it, and the board's terminals and nets are compared with what the records
// say. pcb-rnd places every record as a padstack of a subcircuit named by the record's part
// ("VIA" for the vias): a through-hole record as a drilled padstack with copper on both sides,
// a surface record with copper on its access side; it connects every part pin to its net in the
// netlist, leaves the "N/C" records unconnected and keeps an alias ("NNAME1") as the net's name.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace pcbrnd {

namespace fs = std::filesystem;

inline bool Installed() {
  return std::system("pcb-rnd --version >/dev/null 2>&1") == 0;
}

inline std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

/// One padstack of the board: its part and pin, its place and hole in the netlist's units
/// (0.0001 inch) and the sides its copper is on.
struct TERMINAL {
  std::string sPart;
  std::string sPin;
  long x = 0;
  long y = 0;
  long nHole = 0;
  bool bTop = false;
  bool bBottom = false;

  bool operator<(const TERMINAL& o) const {
    return std::tie(sPart, sPin, x, y, nHole, bTop, bBottom) <
           std::tie(o.sPart, o.sPin, o.x, o.y, o.nHole, o.bTop, o.bBottom);
  }
  bool operator==(const TERMINAL& o) const {
    return std::tie(sPart, sPin, x, y, nHole, bTop, bBottom) ==
           std::tie(o.sPart, o.sPin, o.x, o.y, o.nHole, o.bTop, o.bBottom);
  }
};

inline std::ostream& operator<<(std::ostream& out, const TERMINAL& t) {
  return out << t.sPart << "-" << t.sPin << " at " << t.x << "," << t.y << " hole " << t.nHole << (t.bTop ? " top" : "")
             << (t.bBottom ? " bottom" : "");
}

/// Terminals (sorted), nets (name to its "PART-PIN" connections) and the board's height in
/// nanometres.
struct BOARD {
  std::vector<TERMINAL> terminals;
  std::map<std::string, std::set<std::string>> nets;
  long long nHeight = 0;
};

constexpr long long kNmPerUnit = 2540;  ///< nanometres in 0.0001 inch

/// The peer reads a coordinate as at most a tenth of 2^31 nanometres (about 8.45 inches) either
/// way: a place farther out is held at that limit.
inline long long Clamped(long long nNm) {
  constexpr long long kLimit = INT32_MAX / 10;
  return std::clamp(nNm, -kLimit, kLimit);
}

inline long ToUnits(long long nNm) {
  return std::lround(static_cast<double>(nNm) / kNmPerUnit);
}

inline std::string Trimmed(const std::string& line, size_t nBegin, size_t nEnd) {
  if (line.size() <= nBegin) return "";
  std::string s = line.substr(nBegin, nEnd - nBegin);
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

inline bool IsTestRecord(const std::string& line) {
  return line.size() >= 57 && (line.rfind("317", 0) == 0 || line.rfind("327", 0) == 0);
}

/// What the test records of a netlist in inch say the peer must hold, places clamped as the peer
/// clamps them.
inline BOARD Expected(const std::vector<std::string>& lines) {
  BOARD board;
  for (const std::string& line : lines) {
    if (!IsTestRecord(line)) continue;
    TERMINAL t;
    t.sPart = Trimmed(line, 20, 26);
    t.sPin = Trimmed(line, 27, 31);
    t.x = ToUnits(Clamped(std::stol(line.substr(42, 7)) * kNmPerUnit));
    t.y = ToUnits(Clamped(std::stol(line.substr(50, 7)) * kNmPerUnit));
    const bool bHole = line[1] == '1';
    if (bHole) t.nHole = std::stol(line.substr(33, 4));
    const std::string sAccess = line.substr(39, 2);
    t.bTop = bHole || sAccess != "02";
    t.bBottom = bHole || sAccess != "01";
    board.terminals.push_back(t);
    const std::string sNet = Trimmed(line, 3, 17);
    if (sNet != "N/C") board.nets[sNet].insert(t.sPart + "-" + t.sPin);
  }
  std::sort(board.terminals.begin(), board.terminals.end());
  return board;
}

/// A length of the saved board ("30.0mil", "4.5in", "127.254mm", "0.0") in nanometres.
inline long long Length(const std::string& text) {
  size_t nDigits = 0;
  const double f = std::stod(text, &nDigits);
  const std::string sUnit = text.substr(nDigits);
  const std::map<std::string, double> scales = {{"mil", 25400}, {"in", 25400000}, {"mm", 1e6}, {"um", 1e3}, {"nm", 1}};
  const auto found = scales.find(sUnit);
  const double fScale = found != scales.end() ? found->second : 0;
  return std::llround(f * fScale);
}

/// The value of "key=value;" or "key = value" in a line of the saved board; empty without.
inline std::string Value(const std::string& line, const std::string& sKey) {
  for (size_t n = line.find(sKey); n != std::string::npos; n = line.find(sKey, n + 1)) {
    if (n > 0 && line[n - 1] != ' ' && line[n - 1] != ';' && line[n - 1] != '\t') continue;
    size_t nAt = line.find_first_not_of(' ', n + sKey.size());
    if (nAt == std::string::npos || line[nAt] != '=') continue;
    nAt = line.find_first_not_of(' ', nAt + 1);
    if (nAt == std::string::npos) return "";
    const size_t nEnd = line.find_first_of("; ", nAt);
    return line.substr(nAt, nEnd == std::string::npos ? std::string::npos : nEnd - nAt);
  }
  return "";
}

/// A lihata name, without the braces that quote one with special characters.
inline std::string Unquoted(std::string s) {
  if (s.size() >= 2 && s.front() == '{' && s.back() == '}') return s.substr(1, s.size() - 2);
  return s;
}

/// The name a "ha:NAME {" line opens; lihata writes "{ha:NAME} {" for a name with special
/// characters ("/VPP_ON"). Empty for any other line.
inline std::string OpenedName(const std::string& line) {
  if (line.rfind("ha:", 0) == 0 && line.size() > 5 && line.compare(line.size() - 2, 2, " {") == 0)
    return line.substr(3, line.size() - 5);
  if (line.rfind("{ha:", 0) == 0 && line.size() > 7 && line.compare(line.size() - 3, 3, "} {") == 0)
    return line.substr(4, line.size() - 7);
  return "";
}

/// Adds the connections of a "li:conn { A-1; B-2; }" line.
inline void Connect(std::set<std::string>& net, const std::string& line) {
  const std::string sList = line.substr(9, line.rfind('}') - 9);
  for (size_t n = 0; n < sList.size();) {
    const size_t nEnd = std::min(sList.find(';', n), sList.size());
    const std::string sConn = Unquoted(Trimmed(sList, n, nEnd));
    if (!sConn.empty()) net.insert(sConn);
    n = nEnd + 1;
  }
}

/// The terminals and nets of a board pcb-rnd saved as lihata. The board's Y axis points down
/// from its top edge, so a netlist's y is the board height less the board's.
inline BOARD Parse(const std::vector<std::string>& lines) {
  struct PROTO {
    long nHole = 0;
    bool bTop = false;
    bool bBottom = false;
  };
  BOARD board;
  bool bSize = false;
  long long& nHeight = board.nHeight;
  std::string sPart;
  std::map<int, PROTO> protos;
  PROTO* pProto = nullptr;
  std::set<std::string> mask;
  bool bInMask = false;
  TERMINAL* pTerminal = nullptr;
  int nNetDepth = 0;  ///< braces open inside the netlist, 0 outside it
  std::string sNet;
  for (const std::string& raw : lines) {
    const std::string line = Trimmed(raw, 0, raw.size());
    if (line == "ha:size {") bSize = true;
    if (bSize && nHeight == 0 && line.rfind("y = ", 0) == 0) nHeight = Length(Value(line, "y"));
    if (line.rfind("ha:subc.", 0) == 0) {
      sPart.clear();
      protos.clear();
    } else if (line.rfind("refdes=", 0) == 0) {
      sPart = Unquoted(line.substr(7));
    } else if (line.rfind("ha:ps_proto_v", 0) == 0) {
      const int nIndex = std::stoi(line.substr(line.find('.') + 1));
      pProto = &protos[nIndex];
    } else if (line.rfind("hdia=", 0) == 0 && pProto != nullptr) {
      pProto->nHole = ToUnits(Length(Value(line, "hdia")));
    } else if (line == "ha:layer_mask {") {
      bInMask = true;
      mask.clear();
    } else if (bInMask && line == "}") {
      bInMask = false;
      if (pProto != nullptr && mask.count("copper") != 0) {
        pProto->bTop = pProto->bTop || mask.count("top") != 0;
        pProto->bBottom = pProto->bBottom || mask.count("bottom") != 0;
      }
    } else if (bInMask) {
      mask.insert(line.substr(0, line.find(' ')));
    } else if (line.rfind("ha:padstack_ref.", 0) == 0) {
      board.terminals.emplace_back();
      pTerminal = &board.terminals.back();
      pTerminal->sPart = sPart;
    } else if (line.rfind("proto=", 0) == 0 && pTerminal != nullptr) {
      const PROTO& proto = protos[std::stoi(Value(line, "proto"))];
      pTerminal->x = ToUnits(Length(Value(line, "x")));
      pTerminal->y = ToUnits(nHeight - Length(Value(line, "y")));
      pTerminal->nHole = proto.nHole;
      pTerminal->bTop = proto.bTop;
      pTerminal->bBottom = proto.bBottom;
    } else if (line.rfind("term=", 0) == 0 && pTerminal != nullptr) {
      pTerminal->sPin = Unquoted(line.substr(5));
      pTerminal = nullptr;
    } else if (line == "li:input {") {
      nNetDepth = 1;
    } else if (nNetDepth > 0) {
      if (nNetDepth == 1 && !OpenedName(line).empty()) sNet = OpenedName(line);
      if (nNetDepth == 2 && line.rfind("li:conn {", 0) == 0) Connect(board.nets[sNet], line);
      nNetDepth += static_cast<int>(std::count(line.begin(), line.end(), '{')) -
                   static_cast<int>(std::count(line.begin(), line.end(), '}'));
    }
  }
  std::sort(board.terminals.begin(), board.terminals.end());
  return board;
}

struct READING {
  bool bRan = false;  ///< pcb-rnd read the netlist and saved its board without an error
  BOARD board;        ///< what the saved board holds
  std::string sLog;   ///< what pcb-rnd said
};

/// Has pcb-rnd read the netlist at `netlist`, exactly as it is, into a board saved in `dir`.
inline READING Read(const fs::path& netlist, const fs::path& dir) {
  fs::create_directories(dir);
  fs::remove(dir / "board.lht");
  {
    std::ofstream script(dir / "import.txt");
    script << "LoadIpc356From(" << fs::absolute(netlist).string() << ")\nSaveTo(LayoutAs, board.lht)\n";
  }
  READING reading;
  const std::string sCommand = "cd '" + dir.string() + "' && pcb-rnd --gui batch <import.txt >import.log 2>&1";
  reading.bRan = std::system(sCommand.c_str()) == 0 && fs::exists(dir / "board.lht");
  for (const std::string& line : ReadLines(dir / "import.log")) reading.sLog += line + "\n";
  if (reading.bRan) reading.board = Parse(ReadLines(dir / "board.lht"));
  return reading;
}

}  // namespace pcbrnd
