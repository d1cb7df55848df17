// CHersheyFont: reads the ".jhf" records: a 5-column glyph number, a 3-column vertex count (the
// bearings included), then the vertices as pairs of characters offset from 'R'. Long records may
// continue on the next line, so the characters are collected until the count is complete.
#include "HersheyFont.h"

#include <cctype>
#include <fstream>

namespace {

constexpr int kMaxVertices = 4000;

bool ParseCount(const std::string& sField, int& nValue) {
  nValue = 0;
  bool bDigit = false;
  for (char ch : sField) {
    if (ch == ' ') {
      if (bDigit) return false;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    nValue = nValue * 10 + (ch - '0');
    bDigit = true;
  }
  return bDigit;
}

bool IsCoordinate(char ch) { return ch >= ' ' && ch <= '~'; }

}  // namespace

bool CHersheyFont::Read(const std::string& sPath, std::string& sError) {
  m_glyphs.clear();
  std::ifstream in(sPath, std::ios::binary);
  if (!in) {
    sError = sPath + ": cannot open";
    return false;
  }
  std::string sLine;
  int nLine = 0;
  while (std::getline(in, sLine)) {
    ++nLine;
    if (!sLine.empty() && sLine.back() == '\r') sLine.pop_back();
    if (sLine.empty()) continue;
    int nCount = 0;
    if (sLine.size() < 10 || !ParseCount(sLine.substr(5, 3), nCount) || nCount < 1 ||
        nCount > kMaxVertices) {
      sError = sPath + ":" + std::to_string(nLine) + ": bad glyph header";
      return false;
    }
    std::string sData = sLine.substr(8);
    const size_t nNeeded = static_cast<size_t>(nCount) * 2;
    while (sData.size() < nNeeded && std::getline(in, sLine)) {
      ++nLine;
      if (!sLine.empty() && sLine.back() == '\r') sLine.pop_back();
      sData += sLine;
    }
    if (sData.size() < nNeeded) {
      sError = sPath + ":" + std::to_string(nLine) + ": glyph data ends early";
      return false;
    }
    Glyph glyph;
    glyph.m_nLeft = sData[0] - 'R';
    glyph.m_nRight = sData[1] - 'R';
    for (size_t i = 2; i < nNeeded; i += 2) {
      if (!IsCoordinate(sData[i]) || !IsCoordinate(sData[i + 1])) {
        sError = sPath + ":" + std::to_string(nLine) + ": bad coordinate";
        return false;
      }
      Vertex v;
      if (sData[i] == ' ' && sData[i + 1] == 'R') {
        v.m_bPenUp = true;
      } else {
        v.x = sData[i] - 'R';
        v.y = sData[i + 1] - 'R';
      }
      glyph.m_vertices.push_back(v);
    }
    m_glyphs.push_back(std::move(glyph));
  }
  if (m_glyphs.empty()) {
    sError = sPath + ": no glyphs";
    return false;
  }
  return true;
}
