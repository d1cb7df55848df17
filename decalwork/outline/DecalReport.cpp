// The component device report and the list of outlines without a package.
#include "outline/DecalReport.h"

#include <IUnitInfo.h>
#include <base/SaveFile.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ISurface.h>
#include <common/Saturate.h>

#include <algorithm>

namespace {

// Writes the device report and the list of failed references as lines of text into a COutputText.
// WriteDeviceReport uses a single CReportWriter for the whole report, because the writer carries
// the running block number. It first sorts the entries into two groups by their components'
// heights, then writes one group after the other. For each block the writer looks up the parts in
// the part manager and the outline's size in the table.
constexpr size_t kHeightsShown = 3;
constexpr const char* kTitle = "Component device report       Vexa-RUR3.0";
constexpr const char* kFailTitle = "Fail to refer:";

class CReportWriter {
public:
  CReportWriter(COutputText& out, IDecalTable* pTable, IPartManager* pParts, IUnitInfo* pUnitInfo)
      : m_out(out), m_pTable(pTable), m_pParts(pParts), m_pUnitInfo(pUnitInfo) {}

  void Head() {
    m_out.Line(kTitle);
    const UINT nUnit = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnit() : 0;
    m_out.Line(CString("Unit: ") + (nUnit == 0 ? "Inch" : nUnit == 1 ? "mm" : "Mil"));
    m_out.EndLine();
  }

  /// Heights of the entry's components, distinct, in the order first met.
  std::vector<int> Heights(const DECAL_LIST_ENTRY& entry) {
    std::vector<int> heights;
    // An entry without a part array passes through the loop untouched and gives an empty list.
    for (INT_PTR i = 0; entry.pParts != nullptr && i < entry.pParts->GetSize(); ++i) {
      IPart* pPart = m_pParts->GetPart(entry.pParts->GetAt(i));
      if (pPart == nullptr) continue;
      const int nHeight = pPart->GetHeight();
      // Heights of 30, 10, 30 and 20 give 30, 10, 20.
      if (std::find(heights.begin(), heights.end(), nHeight) == heights.end()) heights.push_back(nHeight);
    }
    return heights;
  }

  void Block(const DECAL_LIST_ENTRY& entry) {
    CString sLine;
    // The number goes up with each call, so blocks are numbered in the order written and not by
    // their place in the list.
    sLine.Format("%d. %s", ++m_nBlock, entry.sText.GetString());
    // An entry without components gets its heading line only, and its surface is neither looked up
    // nor built.
    const bool bParts = entry.pParts != nullptr && entry.pParts->GetSize() > 0;
    if (bParts) sLine += " --- " + HeightList(Heights(entry));
    m_out.Line(sLine);
    if (bParts) PartLines(entry);
    m_out.EndLine();
  }

private:
  CString Length(long nValue) {
    if (m_pUnitInfo != nullptr) return m_pUnitInfo->ValueToString(nValue, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
    CString s;
    s.Format("%ld", nValue);
    return s;
  }

  // Four heights 10, 20, 30 and 40 print as "10,20,30,...", while exactly three print without the
  // dots.
  CString HeightList(const std::vector<int>& heights) {
    CString sText;
    for (size_t i = 0; i < heights.size() && i < kHeightsShown; ++i) {
      if (i > 0) sText += ",";
      sText += Length(heights[i]);
    }
    if (heights.size() > kHeightsShown) sText += ",...";
    return sText;
  }

  /// The outline surface's width and height; 0 and 0 when it has none even after building.
  SIZE OutlineSize(int nDecal) {
    ISurface* pSurface = m_pTable->GetDecalSurface(nDecal);
    if (pSurface == nullptr) {
      m_pTable->BuildDecalSurface(nDecal, FALSE);
      // The surface has to be asked for again, since building puts it into the table and the
      // earlier pointer was null.
      pSurface = m_pTable->GetDecalSurface(nDecal);
    }
    if (pSurface == nullptr) return SIZE{0, 0};
    RECT rc;
    pSurface->GetRectByDCode(&rc, nullptr);
    return SIZE{SatSub(rc.right, rc.left), SatSub(rc.bottom, rc.top)};
  }

  // The size belongs to the outline, so it is worked out once and repeated on each part's line.
  void PartLines(const DECAL_LIST_ENTRY& entry) {
    const SIZE size = OutlineSize(entry.nDecal);
    const CString sWidth = Length(size.cx);
    const CString sHeight = Length(size.cy);
    int k = 0;
    for (INT_PTR i = 0; i < entry.pParts->GetSize(); ++i) {
      IPart* pPart = m_pParts->GetPart(entry.pParts->GetAt(i));
      // Parts that are not found are passed over before k is raised, so the printed numbers run
      // without gaps.
      if (pPart == nullptr) continue;
      CString sName;
      pPart->GetName(&sName);
      // The widths are minimums: a longer name is printed in full and pushes the columns after it
      // to the right.
      m_out.FormatLine("\t%d).%-10s\t%8s\t%8s\t%8s", ++k, sName.GetString(), Length(pPart->GetHeight()).GetString(),
                       sWidth.GetString(), sHeight.GetString());
    }
  }

  COutputText& m_out;
  IDecalTable* m_pTable;
  IPartManager* m_pParts;
  IUnitInfo* m_pUnitInfo;
  int m_nBlock = 0;
};

}  // namespace

void WriteDeviceReport(COutputText& out, const std::vector<DECAL_LIST_ENTRY>& entries, IDecalTable* pTable,
                       IPartManager* pParts, IUnitInfo* pUnitInfo) {
  CReportWriter writer(out, pTable, pParts, pUnitInfo);
  writer.Head();
  std::vector<char> first(entries.size(), 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::vector<int> heights = writer.Heights(entries[i]);
    // True only when 0 is the one distinct height. Heights of 0 and 50 together put the entry into
    // the second pass, and so does an entry with no components, whose list is empty.
    first[i] = heights.size() == 1 && heights.front() == 0;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (first[i]) writer.Block(entries[i]);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!first[i]) writer.Block(entries[i]);
  }
}

// The names come from the table and not from the editor's list, so the list's side prefixes do not
// appear; the order is that of decals.
void WriteReferFailures(COutputText& out, IDecalTable* pTable, const std::vector<int>& decals) {
  out.Line(kFailTitle);
  out.EndLine();
  for (int nDecal : decals) {
    CString sName;
    pTable->GetDecalName(nDecal, &sName);
    out.Line(sName);
  }
}
