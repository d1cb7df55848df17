// The fixture to nails command: its settings, its run, and the transfer and BRC texts of the
// five files it writes.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <common/BoardUnits.h>
#include <corekit/ICorekit.h>
#include <corekit/NumberScan.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <wirebridge/Function_ConvertHPFixtureToNails.h>
#include <wirebridge/HPBoardReader.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "hp/HPFixtureToNailsDlg.h"
#include "res/WirebridgeResource.h"
#include "text/OutputFolder.h"
#include "text/PaneLine.h"
#include "nails/NailAt.h"

namespace {

// Nails numbered beyond this are not marked in the BRC map.
constexpr int kMaxMarkedNail = 10000;

// Returns null both for a number outside the array and for a slot without wires, so callers treat
// the two alike. The test for negatives is needed because ParseProbe does not limit the nail
// number.
const CStringArray* ListAt(const CPtrArray& lists, int n) {
  return n >= 0 && n < lists.GetSize() ? static_cast<const CStringArray*>(lists.GetAt(n)) : nullptr;
}

// The number m of an entry "T" + m; numbers too long for an int name no transfer.
bool TransferNumber(const CString& sEntry, int& m) {
  // Nine digits at most, 999999999, stay within a 32-bit int. An entry with a node suffix such as
  // "T5_GND" does not match, so it would not be expanded in the BRC texts.
  const CString sNumber = sEntry.Mid(1);
  if (sEntry.IsEmpty() || sEntry[0] != 'T' || !ICorekit::IsIntText(sNumber) || sNumber.GetLength() > 9) return false;
  return CNumberScan::Int(sNumber.GetString(), m) == NUMBER_OK;
}

}  // namespace

CFunction_ConvertHPFixtureToNails::CFunction_ConvertHPFixtureToNails() {
  if (HKEY hKey = IReg::GetRegLoadKey(kHPFixtureToNailsKey); hKey != nullptr) {
    IReg::RegLoadRegSz(hKey, "m_sFixturePath", m_sFixturePath);
    IReg::RegLoadRegSz(hKey, "m_sOutputPath", m_sOutputPath);
    IReg::RegLoadUInt(hKey, "m_nNailUnit", m_nNailUnit);
    ::RegCloseKey(hKey);
  }
  // Taken after the registry values are loaded, so later changes are measured against what was
  // stored and not against the defaults.
  m_startOptions = Options();
}

CFunction_ConvertHPFixtureToNails::~CFunction_ConvertHPFixtureToNails() {
  // Hands over the current settings with those from the start for comparison.
  Options().StoreChanged(m_startOptions);
}

// The value names must stay the same as those the constructor loads, or a stored setting would not
// come back.
COptionValues CFunction_ConvertHPFixtureToNails::Options() const {
  COptionValues options(kHPFixtureToNailsKey);
  options.Text("m_sFixturePath", m_sFixturePath);
  options.Text("m_sOutputPath", m_sOutputPath);
  options.DWord("m_nNailUnit", m_nNailUnit);
  return options;
}

void CFunction_ConvertHPFixtureToNails::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  // Must be in place before the dialog is built, since the dialog and the message texts come from
  // these resources.
  CResourceScope scope(WirebridgeResources());
  CHPFixtureToNailsDlg dlg;
  dlg.m_sFixturePath = m_sFixturePath;
  // The registry may hold any number, so the unit is reduced to 0 or 1 before the dialog sees it.
  dlg.m_nNailUnit = m_nNailUnit != 0 ? 1 : 0;
  dlg.m_sOutputPath = m_sOutputPath;
  if (dlg.DoModal() != IDOK) return;
  m_sFixturePath = dlg.m_sFixturePath;
  m_nNailUnit = dlg.m_nNailUnit != 0 ? 1 : 0;
  m_sOutputPath = dlg.m_sOutputPath;
  // Stored before the conversion runs, so the confirmed paths are kept even if it fails.
  Options().StoreConfirmed(m_startOptions);
  // Success alone is announced here; failures are reported on the way, inside ConvertHPFixture.
  if (ConvertHPFixture(pInfo, m_sFixturePath, m_sOutputPath))
    AfxMessageBox(WirebridgeString(IDS_WIREBRIDGE_SUCCESS), MB_OK);
}

// Reads the fixture, sorts the nails and writes five files into the folder. The order of the
// writes matters because they share the nails in data, and the BRC step changes the names of those
// nails.
BOOL CFunction_ConvertHPFixtureToNails::ConvertHPFixture(IFunctionModuleInfo* pInfo, const CString& sFixturePath,
                                                         const CString& sOutputPath) {
  m_pOutputWnd = pInfo->GetOutputWnd();
  if (m_pOutputWnd != nullptr) m_pOutputWnd->ResetContent();
  PaneLine(m_pOutputWnd, "---" + WirebridgeString(IDS_WIREBRIDGE_HP_FIXTURE_TITLE) + "---");
  PaneLine(m_pOutputWnd, "");
  // Returns FALSE so that a check can report and leave in one statement.
  auto fail = [this](UINT nMessage, const CString& sDetail) {
    CString sText = WirebridgeString(nMessage);
    if (!sDetail.IsEmpty()) sText += "---" + sDetail;
    AfxMessageBox(sText, MB_OK);
    PaneLine(m_pOutputWnd, "");
    PaneLine(m_pOutputWnd, WirebridgeString(IDS_WIREBRIDGE_FAIL));
    return FALSE;
  };
  if (!FolderExists(sOutputPath)) return fail(IDS_WIREBRIDGE_OPEN_FAIL, sOutputPath);
  CHPBoardData data;
  // Set before the read, because the reader replaces the name when it meets a BOARD line and
  // otherwise leaves it alone.
  data.m_sBoardName = "Untitled";
  CHPBoardReader reader;
  // No message box here: the reader has already shown one for a file that does not open, and puts
  // an overlong line in the pane.
  if (!reader.ReadBoard(sFixturePath, data, m_pOutputWnd, FALSE)) {
    PaneLine(m_pOutputWnd, "");
    PaneLine(m_pOutputWnd, WirebridgeString(IDS_WIREBRIDGE_FAIL));
    return FALSE;
  }
  if (data.m_probeNails.IsEmpty()) return fail(IDS_WIREBRIDGE_NO_RECORD, CString());
  if (data.m_probeNails.GetSize() > 1) SortNails(data.m_probeNails);
  if (data.m_transferNails.GetSize() > 1) SortNails(data.m_transferNails);
  const BOOL bMetric = m_nNailUnit != 0 ? TRUE : FALSE;
  // The nails are held in millimetres. For inches the factor is 1 / 25.4, so 25.4 mm is written as
  // 1.
  const double fScale = bMetric ? 1.0 : 1.0 / MM_PER_INCH;
  bool bAllSaved = true;
  // Builds a text in memory and saves it at once. A failed save is reported and turns the final
  // result to FALSE, but the remaining files are still written.
  auto save = [&](const char* pszName, const std::function<void(COutputText&)>& write) {
    COutputText text;
    write(text);
    if (SaveFileReplacing(JoinPath(sOutputPath, pszName), text)) return;
    bAllSaved = false;
    AfxMessageBox(WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + "---" + JoinPath(sOutputPath, pszName), MB_OK);
  };
  save("nails.asc", [&](COutputText& out) { WriteNails(out, data.m_probeNails, data.m_sBoardName, bMetric, fScale); });
  save("TRANSFERS_T_nails.asc",
       [&](COutputText& out) { WriteNails(out, data.m_transferNails, data.m_sBoardName, bMetric, fScale); });
  save("TRANSFERS_P_nails.asc", [&](COutputText& out) {
    // Works on a copy because the remapping changes nail numbers, and the original transfer
    // numbers are still needed to look up wires for the two BRC files.
    CPtrArray copy;
    CopyNails(copy, data.m_transferNails);
    RemapTransfersToProbes(copy, data.m_transferMap);
    WriteNails(out, copy, data.m_sBoardName, bMetric, fScale);
    FreeNails(copy);
  });
  save("P_PinBRC.asc", [&](COutputText& out) {
    // From here on the nails carry BRC texts as names, so the plain lists above must already be
    // written.
    SetBrcTexts(data.m_probeNails, data.m_probeWires, &data.m_transferWires);
    SetBrcTexts(data.m_transferNails, data.m_transferWires, nullptr);
    // Borrows the pointers of both arrays. They must not be freed here, as data deletes the nails
    // itself.
    CPtrArray both;
    both.Append(data.m_probeNails);
    both.Append(data.m_transferNails);
    WriteNails(out, both, data.m_sBoardName, bMetric, fScale);
  });
  save("brc_map.asc", [&](COutputText& out) {
    WriteBrcMap(out, data.m_probeNails, data.m_probeWires, FALSE, &data.m_transferWires);
    WriteBrcMap(out, data.m_transferNails, data.m_transferWires, TRUE, nullptr);
    WriteBrcExtraLines(out, data.m_plainWires);
  });
  PaneLine(m_pOutputWnd, "");
  PaneLine(m_pOutputWnd, WirebridgeString(bAllSaved ? IDS_WIREBRIDGE_DONE : IDS_WIREBRIDGE_FAIL));
  return bAllSaved ? TRUE : FALSE;
}

// Gives a transfer nail the number of the probe it is wired to: transfer 5 with 13 in the map
// becomes 12. A transfer without a probe keeps its number and is named "T5" to tell it from a
// probe.
void CFunction_ConvertHPFixtureToNails::RemapTransfersToProbes(CPtrArray& nails, const CArray<int, int>& transferMap) {
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) {
    NAIL_INFO* pNail = NailAt(nails, i);
    const int n = pNail->nNail;
    if (n >= 0 && n < transferMap.GetSize() && transferMap.GetAt(n) != 0) {
      pNail->nNail = transferMap.GetAt(n) - 1;
      continue;
    }
    pNail->sName.Format("T%d", n);
  }
}

// Names the nails after their wires. With pTransferWires given, transfers in a list are followed
// to their own wires; with null they stay as plain entries.
void CFunction_ConvertHPFixtureToNails::SetBrcTexts(CPtrArray& nails, const CPtrArray& wireLists,
                                                    const CPtrArray* pTransferWires) {
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) {
    NAIL_INFO* pNail = NailAt(nails, i);
    const CStringArray* pList = ListAt(wireLists, pNail->nNail);
    if (pList != nullptr) {
      pNail->sName = BuildBrcText(*pList, pTransferWires);
      continue;
    }
    pNail->sName.Format("P%d", pNail->nNail);
  }
}

// Joins the entries with commas and puts the wires of a transfer in brackets after it. If T5 has
// the wires 1305 and 1306, the list 1201, T5 becomes "1201,T5(1305,1306)".
CString CFunction_ConvertHPFixtureToNails::BuildBrcText(const CStringArray& list, const CPtrArray* pTransferWires) {
  CString sText;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const CString& sEntry = list.GetAt(i);
    if (i > 0) sText += ",";
    sText += sEntry;
    int m = 0;
    if (pTransferWires == nullptr || !TransferNumber(sEntry, m)) continue;
    const CStringArray* pWires = ListAt(*pTransferWires, m);
    // The inner call gets null, which limits the expansion to one level, so transfers that name
    // one another cannot recurse without end.
    if (pWires != nullptr) sText += "(" + BuildBrcText(*pWires, nullptr) + ")";
  }
  return sText;
}

// Writes in number order one line for a number that has wires, a nail, or both. A nail without
// wires shows as "?".
void CFunction_ConvertHPFixtureToNails::WriteBrcMap(COutputText& out, const CPtrArray& nails,
                                                    const CPtrArray& wireLists, BOOL bTransfers,
                                                    const CPtrArray* pTransferWires) {
  std::vector<BYTE> marked;
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) {
    const int n = NailAt(nails, i)->nNail;
    // Nail numbers come from the file, so the cap keeps one large number from sizing the vector.
    // Numbers above it are still written if they have a wire list.
    if (n < 0 || n > kMaxMarkedNail) continue;
    if (static_cast<size_t>(n) >= marked.size()) marked.resize(static_cast<size_t>(n) + 1, 0);
    marked[static_cast<size_t>(n)] = 1;
  }
  const char cLetter = bTransfers ? 'T' : 'P';
  const int nLists = static_cast<int>(wireLists.GetSize());
  // Runs to the longer of the two, since a list may have no nail and a nail may lie past the last
  // list.
  const int nEnd = std::max(nLists, static_cast<int>(marked.size()));
  for (int i = 0; i < nEnd; ++i) {
    const CStringArray* pList = ListAt(wireLists, i);
    const bool bMarked = static_cast<size_t>(i) < marked.size() && marked[static_cast<size_t>(i)] != 0;
    if (pList == nullptr && !bMarked) continue;
    out.FormatLine("%c%-4d TO %s", cLetter, i, pList != nullptr ? BuildBrcText(*pList, pTransferWires) : CString("?"));
  }
}

void CFunction_ConvertHPFixtureToNails::WriteBrcExtraLines(COutputText& out, const CStringArray& plainWires) {
  for (INT_PTR i = 0; i < plainWires.GetSize(); ++i) out.Line(plainWires.GetAt(i));
}

void CFunction_ConvertHPFixtureToNails::GetDoingDescription(CString& sDescription) {
  sDescription = "Convert HP Fixture to Nail";
}

IFunctionModule* CreateFunction_HPFixtureToNails() {
  // Gives null instead of throwing when there is no memory for the object.
  return new (std::nothrow) CFunction_ConvertHPFixtureToNails();
}
