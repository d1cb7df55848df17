// Shared by the DXF and mill output tests: a writer that opens its record writers, reading a
// written file without its carriage returns, the records of a DXF text, and ezdxf's view of a
// file (its audit verdict and its entity count per layer).
#pragma once

#include <base/SaveFile.h>
#include <strakel/OutputDXF.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dxftest {

namespace fs = std::filesystem;

// The Debian package python3-ezdxf serves the system interpreter.
constexpr const char* kPython = "/usr/bin/python3";

class CDxfProbe : public COutputDXF {
public:
  using COutputDXF::ConvertLayer_DrlLayer;
  using COutputDXF::COutputDXF;
  using COutputDXF::OutputEntity_Arc;
  using COutputDXF::OutputEntity_Line;
  using COutputDXF::OutputEntity_MillPoly;
  using COutputDXF::OutputEntity_Pad;
  using COutputDXF::OutputEntity_Poly;
  using COutputDXF::OutputEntity_Surface;
  using COutputDXF::OutputEntity_Text;
};

inline std::string Plain(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

inline std::string Plain(const COutputText& text) {
  return Plain(text.GetText());
}

inline std::string ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline fs::path FreshFolder(const char* pszName) {
  const fs::path dir = fs::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "dxfout" / pszName;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

/// The (group code, value) pairs of a DXF text; the codes trimmed.
inline std::vector<std::pair<std::string, std::string>> Groups(const std::string& text) {
  const std::vector<std::string> lines = Lines(Plain(text));
  std::vector<std::pair<std::string, std::string>> groups;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    std::string code = lines[i];
    code.erase(0, code.find_first_not_of(' '));
    groups.emplace_back(code, lines[i + 1]);
  }
  return groups;
}

/// Our count of entities (POLYLINE, INSERT, TEXT records) per layer in the ENTITIES section.
inline std::map<std::string, int> EntityCounts(const std::string& text) {
  std::map<std::string, int> counts;
  const auto groups = Groups(text);
  bool bEntities = false;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].first == "2" && groups[i].second == "ENTITIES") bEntities = true;
    if (!bEntities || groups[i].first != "0") continue;
    const std::string& kind = groups[i].second;
    if (kind != "POLYLINE" && kind != "INSERT" && kind != "TEXT") continue;
    for (size_t k = i + 1; k < groups.size() && groups[k].first != "0"; ++k)
      if (groups[k].first == "8") {
        ++counts[groups[k].second];
        break;
      }
  }
  return counts;
}

inline std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

inline bool HaveEzdxf() {
  return RunCommand(std::string(kPython) + " -c 'import ezdxf' 2>/dev/null && echo yes") == "yes\n";
}

/// ezdxf's audit verdict line and its entity count per layer of the model space.
struct PeerView {
  bool bAuditClean = false;
  std::string sAudit;
  std::map<std::string, int> counts;
};

inline PeerView ReadWithEzdxf(const fs::path& path) {
  PeerView view;
  view.sAudit = RunCommand(std::string(kPython) + " -m ezdxf audit '" + path.string() + "' 2>&1");
  view.bAuditClean = view.sAudit.find("No errors found") != std::string::npos;
  const std::string sScript =
      "import sys, collections, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "c = collections.Counter(e.dxf.layer for e in doc.modelspace())\n"
      "for k, v in sorted(c.items()): print(f'{k}\\t{v}')\n";
  const std::string sOut = RunCommand(std::string(kPython) + " -c \"" + sScript + "\" '" + path.string() + "' 2>&1");
  for (const std::string& line : Lines(sOut)) {
    const size_t nTab = line.find('\t');
    if (nTab != std::string::npos) view.counts[line.substr(0, nTab)] = std::stoi(line.substr(nTab + 1));
  }
  return view;
}

}  // namespace dxftest
