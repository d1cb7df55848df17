// "Select report".
#include "testpt/TestPtReportDlg.h"

#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <gdi/GdiTypes.h>
#include <strakel/GraphicTool.h>
#include <strakel/HtmlFile.h>
#include <testbench/IIctNetInfo.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>
#include <ui/GridHeadings.h>

#include <algorithm>
#include <ctime>

#include "res/FixturedeskResource.h"

namespace {

constexpr int kRowHeight = 20;
// Both row counts include the heading row: 4 is the heading plus top, bottom and total.
constexpr int kTpRows = 4;
constexpr int kTpColumns = 9;
// The heading and ten figures. Their order is fixed in three places that must change together: the
// row titles in OnInitDialog, the rows in FillNetGrid and the cases in CollectBrowseNets.
constexpr int kNetRows = 11;
constexpr int kNetColumns = 3;
// Four counts by test point type, then four by pad kind, for one side.
constexpr int kTpCounts = 8;
const char* const kBorderColour = "339966";

/// The flags of a statistics query, copied: the next query refills the object's array.
CByteArray Copied(const CByteArray* pFlags) {
  CByteArray copy;
  // A query that set no array gives an empty copy, which callers read as no nets.
  if (pFlags != nullptr) copy.Copy(*pFlags);
  return copy;
}

/// A minus B: every entry of A set in B is cleared.
void Subtract(CByteArray& a, const CByteArray& b) {
  // Entries of A beyond the end of B stay: {1,1,1} minus {0,1} is {1,0,1}.
  const INT_PTR n = std::min(a.GetSize(), b.GetSize());
  for (INT_PTR i = 0; i < n; ++i)
    if (b[i]) a[i] = 0;
}

/// A kept only where B is set.
void KeepWhere(CByteArray& a, const CByteArray& b) {
  // Entries of A beyond the end of B count as not set and are cut off, unlike in Subtract: {1,1,1}
  // with {0,1} becomes {0,1}.
  if (a.GetSize() > b.GetSize()) a.SetSize(b.GetSize());
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    if (!b[i]) a[i] = 0;
}

CString Percent(long long nCount, long long nBase) {
  CString s;
  // A base of 0, as on a board without nets, gives "0.0%" instead of a division by zero; 1 of 3
  // gives "33.3%".
  s.Format("%.1f%%", nBase == 0 ? 0.0 : static_cast<double>(nCount) / static_cast<double>(nBase) * 100.0);
  return s;
}

CString NumberText(long long n) {
  CString s;
  s.Format("%lld", n);
  return s;
}

CString WithBracket(long long a, long long b) {
  CString s;
  s.Format("%lld(%lld)", a, b);
  return s;
}

}  // namespace

void InitReportGrid(CGridCtrl& grid, int nRows, int nCols, const CString* pRowHeaders, const CString* pColHeaders,
                    const int* pWidths) {
  grid.InitGrid(nRows, nCols, pRowHeaders, pColHeaders, kRowHeight, pWidths, 1, 1);
  for (int nRow = 1; nRow < nRows; ++nRow)
    grid.SetItemFormat(nRow, 0, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  grid.SetEditable(FALSE);
}

CTestPtReportDlg::CTestPtReportDlg(CWnd* pParent) : CDialog(IDD_TEST_PT_REPORT, pParent) {}

INT_PTR CTestPtReportDlg::DoModal() {
  // The scope lasts until the dialog closes, because the dialog template and the strings fetched
  // by its handlers all come from these resources.
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

void CTestPtReportDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_REPORT_TP_GRID, m_tpGrid);
  DDX_GridControl(pDX, IDC_REPORT_NET_GRID, m_netGrid);
  DDX_Check(pDX, IDC_REPORT_ALL_UNIT, m_bAllUnit);
}

BOOL CTestPtReportDlg::OnInitDialog() {
  // The base class runs DoDataExchange, which ties the two grid members to their controls; they
  // can be set up only after it.
  CDialog::OnInitDialog();
  ILayerList* pLayers = m_pGraphicData != nullptr ? m_pGraphicData->GetLayerList() : nullptr;
  // Without further units there is nothing to multiply, so the box is disabled and the counts stay
  // at one normal unit.
  if (pLayers == nullptr || pLayers->GetUnitCount(FALSE) == 0) GetDlgItem(IDC_REPORT_ALL_UNIT)->EnableWindow(FALSE);
  const CString tpRows[kTpRows] = {"", FixturedeskString(IDS_TOP_SIDE), FixturedeskString(IDS_BOTTOM_SIDE),
                                   FixturedeskString(IDS_REPORT_TOTAL)};
  const CString tpColumns[kTpColumns] = {"",
                                         FixturedeskString(IDS_REPORT_TOTAL),
                                         FixturedeskString(IDS_TP_FIRST),
                                         FixturedeskString(IDS_TP_SECOND),
                                         FixturedeskString(IDS_TP_ASSISTANT),
                                         FixturedeskString(IDS_TP_BACKUP),
                                         FixturedeskString(IDS_REPORT_ON_VIA),
                                         FixturedeskString(IDS_REPORT_NO_PART_PIN),
                                         FixturedeskString(IDS_REPORT_SMD_NC_PIN)};
  const int tpWidths[kTpColumns] = {50, 55, 55, 55, 55, 55, 60, 70, 130};
  InitReportGrid(m_tpGrid, kTpRows, kTpColumns, tpRows, tpColumns, tpWidths);
  CString netRows[kNetRows];
  // The ten row titles must have consecutive resource numbers: row 1 takes IDS_REPORT_NET_ROW1,
  // row 10 that number plus 9.
  for (int i = 1; i < kNetRows; ++i) netRows[i] = FixturedeskString(IDS_REPORT_NET_ROW1 + static_cast<UINT>(i - 1));
  const CString netColumns[kNetColumns] = {"", FixturedeskString(IDS_REPORT_NET_COUNT),
                                           FixturedeskString(IDS_REPORT_PERCENT)};
  const int netWidths[kNetColumns] = {280, 90, 70};
  InitReportGrid(m_netGrid, kNetRows, kNetColumns, netRows, netColumns, netWidths);
  // The grids are filled before the window is widened, since filling may widen the columns that
  // the window is fitted to.
  FillGrids();
  // The net table first: the buttons beside it move with it, and the wide table above takes what
  // room the screen has left.
  WidenWindowToColumns(m_netGrid);
  WidenWindowToColumns(m_tpGrid);
  return TRUE;
}

// Makes a new statistics object for each fill and each browse, so the figures follow the board's
// present state. The result may be null; both callers hold it in a CQvRef and test it.
IIctNetInfo* CTestPtReportDlg::MakeStatistics() {
  IIctNetInfo* pInfo = CreateIIctNetInfo();
  if (pInfo != nullptr) pInfo->Create(m_pGraphicData, m_pCreateObj, 0, 1, 1);
  return pInfo;
}

void CTestPtReportDlg::FillGrids() {
  // Both tables are filled from the same object. If there is none, the cells keep their text and
  // only the column widths are adjusted.
  const CQvRef<IIctNetInfo> info(MakeStatistics());
  if (info) {
    FillTestPointGrid(info.Get());
    FillNetGrid(info.Get());
  }
  // The widths given are the least: headings and counts read whole in the language shown.
  WidenColumnsToText(m_tpGrid);
  WidenColumnsToText(m_netGrid);
}

BOOL CTestPtReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only button clicks reach the three handlers. Any other notification is turned into 0, matches
  // no case and goes to the base class.
  switch (HIWORD(wParam) == BN_CLICKED ? LOWORD(wParam) : 0) {
    case IDC_REPORT_BROWSE: OnBrowse(); return TRUE;
    case IDC_REPORT_SAVE_AS: OnSaveAs(); return TRUE;
    case IDC_REPORT_ALL_UNIT: OnAllUnit(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

// Recounts the units and refills both tables. Unchecked, the counts return to 1 normal and 0
// mirrored, as at the start.
void CTestPtReportDlg::OnAllUnit() {
  m_bAllUnit = IsDlgButtonChecked(IDC_REPORT_ALL_UNIT) != 0;
  m_nNormalUnits = 0;
  m_nMirroredUnits = 0;
  if (m_bAllUnit && m_pGraphicData != nullptr)
    IGraphicTool::GetUnitCount(m_pGraphicData->GetLayerList(), m_nNormalUnits, m_nMirroredUnits);
  // One normal unit is added to those GetUnitCount reports: 3 normal and 2 mirrored give 4 and 2,
  // which makes 6 units in all.
  ++m_nNormalUnits;
  FillGrids();
}

void CTestPtReportDlg::FillTestPointGrid(IIctNetInfo* pInfo) {
  // Per side: first, second, assistant and backup test points; pads on holes that are not
  // part pins, pads of nets without part pins, part pins, part pins of one-pad nets.
  const UINT types[] = {0, 2, 1, 3};
  const UINT kinds[] = {IIctNetInfo::TEST_PADS_FREE_HOLE, IIctNetInfo::TEST_PADS_NO_FOOT, IIctNetInfo::TEST_PADS_FOOT,
                        IIctNetInfo::TEST_PADS_SINGLE_FOOT};
  long long counts[2][kTpCounts] = {};
  for (int nSide = 0; nSide < 2; ++nSide) {
    const int bTop = nSide == 0 ? 1 : 0;
    // Set to 1 once per side and passed by address to all eight queries, so whatever one query
    // leaves in it is what the next one gets.
    int nMarkPending = 1;
    // Entries 0 to 3 follow the column order first, second, assistant, backup, which is why types
    // is not in ascending order.
    for (int i = 0; i < 4; ++i) counts[nSide][i] = pInfo->GetTestPads(nullptr, bTop, 0, types[i], &nMarkPending);
    for (int i = 0; i < 4; ++i)
      counts[nSide][4 + i] = pInfo->GetTestPads(nullptr, bTop, kinds[i], static_cast<UINT>(-1), &nMarkPending);
  }
  const long long n = m_nNormalUnits;
  const long long m = m_nMirroredUnits;
  // Column 1 is the sum of the four types, columns 2 to 7 show values 0 to 5, and column 8 joins
  // values 6 and 7 as "6(2)".
  auto fillRow = [this](int nRow, auto value) {
    m_tpGrid.SetItemText(nRow, 1, NumberText(value(0) + value(1) + value(2) + value(3)));
    for (int i = 0; i < 6; ++i) m_tpGrid.SetItemText(nRow, 2 + i, NumberText(value(i)));
    m_tpGrid.SetItemText(nRow, 8, WithBracket(value(6), value(7)));
  };
  // A mirrored unit has its sides swapped, so its bottom counts add to the top row. With 10 on
  // top, 4 on the bottom, 3 normal and 2 mirrored units, top is 10*3+4*2 = 38, bottom 4*3+10*2 =
  // 32 and the total 14*5 = 70.
  fillRow(1, [&](int i) { return counts[0][i] * n + counts[1][i] * m; });
  fillRow(2, [&](int i) { return counts[1][i] * n + counts[0][i] * m; });
  fillRow(3, [&](int i) { return (counts[0][i] + counts[1][i]) * (n + m); });
}

int CTestPtReportDlg::CountNcNets(CByteArray& flags) {
  if (m_pGraphicData == nullptr) return 0;
  // The smaller of the two sizes is the limit, so neither the flags nor the net names are asked
  // for a net that does not exist.
  const INT_PTR nNets = std::min<INT_PTR>(m_pGraphicData->GetNetCount(), flags.GetSize());
  int nCount = 0;
  for (INT_PTR i = 0; i < nNets; ++i) {
    if (!flags[i]) continue;
    CString sName;
    m_pGraphicData->GetNetName(&sName, static_cast<int>(i));
    // At least one character must follow the prefix: "nc_12" counts, while "NC_" and "NC_A" do
    // not.
    if (sName.GetLength() < 4 || sName.Left(3).CompareNoCase("NC_") != 0 || !ICorekit::IsIntText(sName.Mid(3)))
      continue;
    ++nCount;
    // Clearing the flag leaves just the other nets in the array. Browsing row 2 relies on this,
    // while FillNetGrid uses only the count.
    flags[i] = 0;
  }
  return nCount;
}

BOOL CTestPtReportDlg::GetNcPinFlag() {
  if (m_nNcPinTest == 1) return TRUE;
  if (m_nNcPinTest == 2 || m_pCreateObj == nullptr || m_pGraphicData == nullptr) return FALSE;
  // The document's rules are read into a set made for this one question. If it can't be made or
  // filled, the answer is FALSE.
  const CQvRef<ISelectTestPtRules> rules(m_pCreateObj->CreateRecordList());
  return rules && m_pGraphicData->GetTestPtRules(rules.Get()) && rules->m_nNcPin ? TRUE : FALSE;
}

// All queries count the nets of one unit. The counts are multiplied by the number of units only
// when they become text, and the percentages use the plain counts, because the factor would cancel
// out.
void CTestPtReportDlg::FillNetGrid(IIctNetInfo* pInfo) {
  const int f = GetNcPinFlag();
  const long long u = static_cast<long long>(m_nNormalUnits) + m_nMirroredUnits;
  CByteArray* pFlags = nullptr;
  const long long t = pInfo->GetPadNetCount(&pFlags);
  // CountNcNets clears flags, so it works on a copy and not on the array of the statistics object.
  // The later queries are made for their counts alone, and their flags are not read.
  CByteArray flags = Copied(pFlags);
  const long long tNoNc = t - CountNcNets(flags);
  const long long foots = pInfo->GetNetsWithFoots(&pFlags);
  const long long oneFoot = pInfo->GetNetsWithOneFoot(&pFlags, 0);
  const long long oneFootUntested = pInfo->GetNetsWithOneFoot(&pFlags, 1);
  const long long single = pInfo->GetNetWithSingleFoot(&pFlags, true, true);
  const long long singlePlain = pInfo->GetNetWithSingleFoot(&pFlags, true, false);
  const long long noFoot = pInfo->GetNetsWithNoFoot(&pFlags);
  const long long d = pInfo->GetNeedTestNets(&pFlags, f);
  // The same query without the NC pin flag; the difference d - d0 is the bracketed figure. With f
  // at 0 both are equal and the second query is spared.
  const long long d0 = f ? pInfo->GetNeedTestNets(&pFlags, 0) : d;
  const long long i = pInfo->GetInccessNets(&pFlags, f);
  const long long i0 = f ? pInfo->GetInccessNets(&pFlags, 0) : i;
  // The nets that need a test less those that can't be reached, thus the accessible ones.
  const long long a = d - i;
  const long long tested = pInfo->GetTestedNets(&pFlags);
  const long long smd = pInfo->GetNetsWithSmdFootTest(&pFlags);
  CString sAccessible;
  // Accessible nets, plus tested nets beyond that number, and in brackets the accessible ones owed
  // to the NC pin flag. With d 100, i 10, d0 90, i0 8, tested 95 and one unit, a is 90 and the
  // text "90+5(8)".
  sAccessible.Format("%lld+%lld(%lld)", a * u, (tested - a) * u, (a - (d0 - i0)) * u);
  // Rows 1 and 2 have no percentage. Rows 8 and 9 are measured against the nets that need a test,
  // the others against all nets counted in row 1.
  const struct {
    CString sCount;
    CString sPercent;
  } rows[kNetRows - 1] = {
      {NumberText(t * u), ""},
      {NumberText(tNoNc * u), ""},
      {NumberText(foots * u), Percent(foots, t)},
      {WithBracket(oneFoot * u, oneFootUntested * u), Percent(oneFoot, t)},
      {WithBracket(single * u, singlePlain * u), Percent(single, t)},
      {NumberText(noFoot * u), Percent(noFoot, t)},
      {WithBracket(d * u, (d - d0) * u), Percent(d, t)},
      {WithBracket(i * u, (i - i0) * u), Percent(i, d)},
      {sAccessible, Percent(a, d)},
      {NumberText(smd * u), Percent(smd, t)},
  };
  for (int nRow = 1; nRow < kNetRows; ++nRow) {
    m_netGrid.SetItemText(nRow, 1, rows[nRow - 1].sCount);
    m_netGrid.SetItemText(nRow, 2, rows[nRow - 1].sPercent);
  }
}

// Runs the query behind a row again, this time for its flags. Row 9 alone fills marked, and only a
// row outside 1 to 10 gives false.
bool CTestPtReportDlg::CollectBrowseNets(IIctNetInfo* pInfo, int nRow, CByteArray& nets, CByteArray& marked) {
  // These are the rows whose cell has a bracketed figure; the user may ask for the bracketed nets
  // alone.
  const bool bAsk = nRow == 4 || nRow == 5 || nRow == 7 || nRow == 8 || nRow == 9;
  const bool bBracket = bAsk && AfxMessageBox(FixturedeskString(IDS_BROWSE_BRACKET_ONLY), MB_YESNO) == IDYES;
  const int f = GetNcPinFlag();
  CByteArray* pFlags = nullptr;
  switch (nRow) {
    case 1: pInfo->GetPadNetCount(&pFlags); break;
    case 2:
      pInfo->GetPadNetCount(&pFlags);
      nets = Copied(pFlags);
      CountNcNets(nets);
      return true;
    case 3: pInfo->GetNetsWithFoots(&pFlags); break;
    case 4: pInfo->GetNetsWithOneFoot(&pFlags, bBracket ? 1 : 0); break;
    // The last argument matches FillNetGrid: true gives the nets of the main figure, false those
    // of the bracket.
    case 5: pInfo->GetNetWithSingleFoot(&pFlags, true, !bBracket); break;
    case 6: pInfo->GetNetsWithNoFoot(&pFlags); break;
    case 7:
    case 8: {
      // Each result is copied at once, because the next query on the same object would overwrite
      // the array that the pointer refers to.
      auto query = [&](int bFlag) {
        CByteArray* p = nullptr;
        if (nRow == 7)
          pInfo->GetNeedTestNets(&p, bFlag);
        else
          pInfo->GetInccessNets(&p, bFlag);
        return Copied(p);
      };
      nets = query(f);
      if (!bBracket) return true;
      // The bracket holds the nets that come in only through the NC pin flag. Without the flag
      // there are none, just as d - d0 is 0 in the table.
      if (!f)
        nets.RemoveAll();
      else
        Subtract(nets, query(0));
      return true;
    }
    case 9: {
      pInfo->GetTestedNets(&pFlags);
      nets = Copied(pFlags);
      if (bBracket) {
        pInfo->GetNetWithSingleFoot(&pFlags, false, true);
        KeepWhere(nets, Copied(pFlags));
      }
      pInfo->GetNeedTestNets(&pFlags, f);
      CByteArray accessible = Copied(pFlags);
      pInfo->GetInccessNets(&pFlags, f);
      Subtract(accessible, Copied(pFlags));
      // Marks tested nets that are not among the accessible ones. With tested {1,1,1,0}, needed
      // {1,1,0,1} and inaccessible {0,0,0,1}, accessible is {1,1,0,0} and marked {0,0,1,0}.
      marked.Copy(nets);
      Subtract(marked, accessible);
      return true;
    }
    case 10: pInfo->GetNetsWithSmdFootTest(&pFlags); break;
    default: return false;
  }
  nets = Copied(pFlags);
  return true;
}

void CTestPtReportDlg::OnBrowse() {
  const int nRow = m_netGrid.GetFocusCell().row;
  // The heading row, or a negative row when no cell is current, has no nets to list.
  if (nRow < 1 || nRow >= kNetRows) return;
  CByteArray nets;
  CByteArray marked;
  {
    // The statistics object is needed only within this block; nets and marked are copies and
    // outlive it.
    const CQvRef<IIctNetInfo> info(MakeStatistics());
    if (!info || !CollectBrowseNets(info.Get(), nRow, nets, marked)) return;
  }
  if (m_pOutput == nullptr) return;
  m_pOutput->ResetContent();
  m_pOutput->OutputText(m_netGrid.GetItemText(nRow, 0), nullptr, nullptr);
  int n = 0;
  for (INT_PTR nNet = 0; nNet < nets.GetSize(); ++nNet) {
    if (!nets[nNet]) continue;
    CString sName;
    if (m_pGraphicData != nullptr) m_pGraphicData->GetNetName(&sName, static_cast<int>(nNet));
    CString sLine;
    // The running number rises only for listed nets. Net 17 as the third line reads "3. NET17"
    // without a name and "3. GND(17)" with one.
    if (sName.IsEmpty())
      sLine.Format("%d. NET%d", ++n, static_cast<int>(nNet));
    else
      sLine.Format("%d. %s(%d)", ++n, static_cast<const char*>(sName), static_cast<int>(nNet));
    // The size test matters, as marked is empty for every row but 9.
    if (nNet < marked.GetSize() && marked[nNet]) sLine = "*" + sLine;
    m_pOutput->OutputNet(sLine, static_cast<int>(nNet));
  }
}

void CTestPtReportDlg::OnSaveAs() {
  CFileDialog dlg(FALSE, "htm", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  FixturedeskString(IDS_HTML_FILE_FILTER), this);
  // Nothing is written when the user cancels or AskCanSave refuses the path.
  if (dlg.DoModal() != IDOK || !IGraphicTool::AskCanSave(dlg.GetPathName())) return;
  CString sCaption;
  GetWindowText(sCaption);
  if (!WriteHtml(dlg.GetPathName(), sCaption))
    AfxMessageBox(FixturedeskString(IDS_FAIL_TO_OPEN_FILE) + "\n" + dlg.GetPathName(), MB_OK);
}

BOOL CTestPtReportDlg::WriteHtml(CString sPath, CString sHeading) {
  CHtmlFile html;
  if (!html.Open(sPath)) return FALSE;
  CString sTitle;
  CString sFont = FixturedeskString(IDS_REPORT_FONT);
  html.BeginWrite(sTitle, sFont, 1);
  html.Paragraph_Begin(1, 5, "", FixturedeskString(IDS_REPORT_HEADING_FONT), true);
  html.WriteString(sHeading);
  html.Paragraph_End();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  CString sMaker = FixturedeskString(IDS_REPORT_MAKER);
  CString sTime;
  // The format text comes from the resources, so each translation must take three integers in the
  // order hour, minute, second; the date below likewise takes year, month, day.
  sTime.Format(FixturedeskString(IDS_REPORT_TIME), local.tm_hour, local.tm_min, local.tm_sec);
  CString sDate;
  // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 stand for January 2025.
  sDate.Format(FixturedeskString(IDS_REPORT_DATE), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  html.Paragraph_Begin(2, 3, "", "", true);
  html.WriteString(sMaker);
  html.WriteString(sTime);
  html.WriteString(sDate);
  html.Paragraph_End();
  CString sJob = FixturedeskString(IDS_REPORT_JOB) + m_sJobName;
  html.Paragraph_Begin(0, 3, "", "", true);
  html.WriteString(sJob);
  html.Paragraph_End();
  // The tables are taken from the grids as they stand, so the report shows the unit counts chosen
  // in the dialog.
  WriteGridTable(html, IDC_REPORT_TP_LABEL, m_tpGrid);
  CString sEmpty;
  html.WriteString(sEmpty);
  WriteGridTable(html, IDC_REPORT_NET_LABEL, m_netGrid);
  // The report ends with the net table: the elements BeginWrite opened are left open.
  return html.Close();
}

void CTestPtReportDlg::WriteGridTable(CHtmlFile& html, int nLabelId, CGridCtrl& grid) {
  CString sLabel;
  // The caption is read from the dialog's own label, so the dialog window must exist while the
  // report is written.
  GetDlgItemText(nLabelId, sLabel);
  html.Paragraph_Begin(0, 3, "", "", true);
  html.WriteString(sLabel);
  html.Paragraph_End();
  html.Table_Begin(100);
  // Row and column 0 are included, which puts the headings into the HTML table.
  for (int nRow = 0; nRow < grid.GetRowCount(); ++nRow) {
    html.Table_Row_Begin();
    for (int nCol = 0; nCol < grid.GetColumnCount(); ++nCol) {
      CString sCell = grid.GetItemText(nRow, nCol);
      html.Table_Cell(sCell, 2, 0, "", 1, kBorderColour, false, false);
    }
    html.Table_Row_End();
  }
  html.Table_End();
}
