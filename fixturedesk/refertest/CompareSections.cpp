// The difference sections of the reference test's comparisons and their shared texts.
#include "refertest/CompareSections.h"

#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <strakel/HtmlFile.h>

namespace {

// Writes a difference section to the output pane and, when there is a report, to an HTML table,
// and turns lengths, points and nets into text. The heading and header cells are only stored until
// the first entry opens the section. The destructor ends the table, so a section object has to be
// gone before other report content follows. The text functions accept null objects and fall back
// to plain numbers or empty names.
constexpr UINT kCurrent = static_cast<UINT>(-1);

}  // namespace

CCompareSection::CCompareSection(IOutputWnd* pOutput, CHtmlFile* pHtml) : m_pOutput(pOutput), m_pHtml(pHtml) {}

CCompareSection::~CCompareSection() {
  // m_bOpen is set without a report too, so the pointer needs its own test.
  if (m_bOpen && m_pHtml != nullptr) m_pHtml->Table_End();
}

void CCompareSection::SetHeading(const CString& sHeading, std::initializer_list<CString> headers) {
  m_sHeading = sHeading;
  m_headers.RemoveAll();
  for (const CString& s : headers) m_headers.Add(s);
}

void CCompareSection::WriteCell(CHtmlFile& html, const CString& sText) {
  CString s = sText;
  html.Table_Cell(s, 0, 0, "", 1, "339966", false, false);
}

void CCompareSection::Open() {
  m_bOpen = TRUE;
  if (m_pOutput != nullptr) m_pOutput->OutputText(m_sHeading, nullptr, nullptr);
  if (m_pHtml == nullptr) return;
  CString s = m_sHeading;
  m_pHtml->WriteString(s, "");
  m_pHtml->Table_Begin(100);
  m_pHtml->Table_Row_Begin();
  for (INT_PTR i = 0; i < m_headers.GetSize(); ++i) WriteCell(*m_pHtml, m_headers[i]);
  m_pHtml->Table_Row_End();
}

void CCompareSection::AddEntry(const CString& sLine, ILayer* pLayer, IFeature* pFeature,
                               std::initializer_list<CString> cells) {
  if (!m_bOpen) Open();
  if (m_pOutput != nullptr) m_pOutput->OutputText(sLine, pLayer, pFeature);
  if (m_pHtml == nullptr) return;
  m_pHtml->Table_Row_Begin();
  for (const CString& s : cells) WriteCell(*m_pHtml, s);
  m_pHtml->Table_Row_End();
}

void WriteEmptyLine(CHtmlFile& html) {
  CString s;
  html.WriteString(s, "");
}

CString LengthText(IUnitInfo* pUnits, long nValue) {
  // Without unit information the raw number stands, so 10000 becomes "10000".
  if (pUnits == nullptr) {
    CString s;
    s.Format("%ld", nValue);
    return s;
  }
  return pUnits->ValueToString(nValue, kCurrent, kCurrent, FALSE, FALSE);
}

CString PositionText(IUnitInfo* pUnits, const POINT& pt, BOOL bSpace) {
  CString s;
  // Format takes variable arguments, so the CString results are passed as const char*; the
  // temporaries live until the statement ends.
  s.Format(bSpace ? "X%s, Y%s" : "X%s,Y%s", static_cast<const char*>(LengthText(pUnits, pt.x)),
           static_cast<const char*>(LengthText(pUnits, pt.y)));
  return s;
}

CString RefNetNameOf(ITestLayer* pLayer, int nNet) {
  INetName* pNames = pLayer != nullptr ? pLayer->GetLinkedObject() : nullptr;
  return pNames != nullptr ? pNames->GetName(nNet) : CString();
}

namespace {

CString Shown(const CString& sName, int nNet, BOOL bShown) {
  // With bShown an unnamed net 7 reads "NET7"; without it the empty name stays empty.
  if (!bShown || !sName.IsEmpty()) return sName;
  CString s;
  s.Format("NET%d", nNet);
  return s;
}

}  // namespace

CString RefNetName(ITestLayer* pTop, ITestLayer* pBottom, int nNet, BOOL bShown) {
  // The bottom layer is asked only when there is no top layer, not when the top one has no name
  // for the net.
  return Shown(RefNetNameOf(pTop != nullptr ? pTop : pBottom, nNet), nNet, bShown);
}

CString BoardNetName(IGraphicData* pBoard, int nNet, BOOL bShown) {
  CString sName;
  if (pBoard != nullptr) pBoard->GetNetName(&sName, nNet);
  return Shown(sName, nNet, bShown);
}
