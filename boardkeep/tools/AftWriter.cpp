// CAftWriter: the ".aft" file is an archive: the tag "Vexa-ICT Font 1.0", the font name, the
// design height, the glyph count and, per code, a presence byte followed by the advance, the
// point count and the points (pen-up pairs between strokes).
#include "AftWriter.h"

#include "HersheyFont.h"

#include <base/SaveFile.h>

namespace {

constexpr std::int32_t kPenUp = static_cast<std::int32_t>(0x80000001u);
constexpr int kLetterA = 65;
// Cap height of the Hershey grid (A from y = -12 to y = 9), used when a font has no letter A.
constexpr int kDefaultCapHeight = 21;

int CapHeight(const CHersheyFont& font) {
  const auto& glyphs = font.GetGlyphs();
  const size_t nIndex = kLetterA - CAftWriter::kFirstCode;
  if (nIndex >= glyphs.size()) return kDefaultCapHeight;
  int nTop = 0;
  int nBottom = 0;
  bool bAny = false;
  for (const auto& v : glyphs[nIndex].m_vertices) {
    if (v.m_bPenUp) continue;
    if (!bAny || v.y < nTop) nTop = v.y;
    if (!bAny || v.y > nBottom) nBottom = v.y;
    bAny = true;
  }
  return bAny && nBottom > nTop ? nBottom - nTop : kDefaultCapHeight;
}

}  // namespace

void CAftWriter::PutInt(std::int32_t n) {
  const auto u = static_cast<std::uint32_t>(n);
  for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void CAftWriter::PutString(const std::string& s) {
  // Names and the tag are short: the one-byte length form of the archive string.
  m_bytes.push_back(static_cast<std::uint8_t>(s.size()));
  m_bytes.insert(m_bytes.end(), s.begin(), s.end());
}

void CAftWriter::Build(const CHersheyFont& font, const std::string& sName) {
  m_bytes.clear();
  const auto& glyphs = font.GetGlyphs();
  PutString("Vexa-ICT Font 1.0");
  PutString(sName.substr(0, 254));
  PutInt(CapHeight(font) * kScale);
  PutInt(static_cast<std::int32_t>(kFirstCode + glyphs.size()));
  for (int nCode = 0; nCode < kFirstCode; ++nCode) m_bytes.push_back(0);
  for (const auto& glyph : glyphs) {
    m_bytes.push_back(1);
    PutInt((glyph.m_nRight - glyph.m_nLeft) * kScale);
    PutInt(static_cast<std::int32_t>(glyph.m_vertices.size()));
    for (const auto& v : glyph.m_vertices) {
      if (v.m_bPenUp) {
        PutInt(kPenUp);
        PutInt(kPenUp);
        continue;
      }
      PutInt((v.x - glyph.m_nLeft) * kScale);
      PutInt((kDescenderLine - v.y) * kScale);
    }
  }
}

bool CAftWriter::Save(const std::string& sPath, std::string& sError) const {
  CException* pError = nullptr;
  if (SaveFileReplacing(sPath.c_str(), m_bytes.data(), m_bytes.size(), &pError)) return true;
  char szReason[256] = "";
  if (pError != nullptr) {
    pError->GetErrorMessage(szReason, sizeof(szReason));
    pError->Delete();
  }
  sError = sPath + ": cannot write " + szReason;
  return false;
}
