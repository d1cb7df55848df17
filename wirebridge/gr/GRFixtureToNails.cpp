// The GenRad fixture to nails command: its settings, its run, and the nail lists it builds from
// the two reports.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <common/BoardUnits.h>
#include <corekit/ICorekit.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/Function_OutputDrl.h>
#include <wirebridge/Function_ConvertGRFixtureToNails.h>

#include <new>

#include "gr/GRFixtureToNailsDlg.h"
#include "res/WirebridgeResource.h"
#include "text/OutputFolder.h"
#include "text/PaneLine.h"

namespace {

// The cast is unchecked because the array holds plain void pointers. The caller must name the type
// the list was filled with and keep i below GetSize().
template <class T>
T* At(const CPtrArray* pList, INT_PTR i) {
  return static_cast<T*>(pList->GetAt(i));
}

// The record comes from new, and the nail list it is added to keeps it until WriteNailsFile frees
// that list. The position is stored as the reports give it; the unit scale is applied only when
// the nails are written.
NAIL_INFO* NewNail(int nNail, double x, double y, int nType, BOOL bTop, const CString& sNet, const CString& sName) {
  auto* pNail = new NAIL_INFO;
  pNail->nNail = nNail;
  pNail->fX = x;
  pNail->fY = y;
  pNail->nType = nType;
  pNail->bTop = bTop;
  pNail->sNet = sNet;
  pNail->sName = sName;
  return pNail;
}

// The format must hold one %s and then one %c, in that order, since the name and the side letter
// are passed that way.
CString SideText(vx::FormatString<const char*, char> format, const CString& sName, BOOL bTop) {
  CString s;
  s.Format(format, static_cast<const char*>(sName), bTop ? 'T' : 'B');
  return s;
}

// Drops only the last dot and keeps what follows it, so "A.B.3" becomes "A.B3". A name without a
// dot comes back unchanged.
CString WithoutLastDot(const CString& sName) {
  const int nDot = sName.ReverseFind('.');
  return nDot < 0 ? sName : sName.Left(nDot) + sName.Mid(nDot + 1);
}

}  // namespace

CFunction_ConvertGRFixtureToNails::CFunction_ConvertGRFixtureToNails() {
  // With no key the whole block is skipped and the members keep their initial values.
  if (HKEY hKey = IReg::GetRegLoadKey(kGRFixtureToNailsKey); hKey != nullptr) {
    IReg::RegLoadRegSz(hKey, "m_sBotFixturePath", m_sBotFixturePath);
    IReg::RegLoadRegSz(hKey, "m_sOutputPath", m_sOutputPath);
    IReg::RegLoadUInt(hKey, "m_nNailUnit", m_nNailUnit);
    IReg::RegLoadInt(hKey, "m_bConvertNailByNar", m_bConvertNailByNar);
    IReg::RegLoadRegSz(hKey, "m_sNarPath", m_sNarPath);
    IReg::RegLoadInt(hKey, "m_bNarByNet", m_bNarByNet);
    IReg::RegLoadInt(hKey, "m_bPowerUseProbe", m_bPowerUseProbe);
    IReg::RegLoadInt(hKey, "m_bNoPin", m_bNoPin);
    IReg::RegLoadInt(hKey, "m_bTransferPin", m_bTransferPin);
    IReg::RegLoadInt(hKey, "m_bPowerInjection", m_bPowerInjection);
    IReg::RegLoadInt(hKey, "m_bLED", m_bLED);
    IReg::RegLoadInt(hKey, "m_bSparePin", m_bSparePin);
    IReg::RegLoadInt(hKey, "m_bTestjetHole", m_bTestjetHole);
    IReg::RegLoadInt(hKey, "m_bToolingPin", m_bToolingPin);
    CFunction_OutputDrl::LoadEnvionment_FileFormatInfo(hKey, m_FileFormat);
    ::RegCloseKey(hKey);
  }
  // The snapshot is taken after loading, so that later stores are measured against what was loaded
  // and not against the initial values.
  m_startOptions = Options();
}

CFunction_ConvertGRFixtureToNails::~CFunction_ConvertGRFixtureToNails() {
  Options().StoreChanged(m_startOptions);
}

// The value names and types here must match those the constructor loads. A name changed on one
// side only would leave that setting stored but never read back.
COptionValues CFunction_ConvertGRFixtureToNails::Options() const {
  COptionValues options(kGRFixtureToNailsKey);
  options.Text("m_sBotFixturePath", m_sBotFixturePath);
  options.Text("m_sOutputPath", m_sOutputPath);
  options.DWord("m_nNailUnit", m_nNailUnit);
  options.DWord("m_bConvertNailByNar", static_cast<DWORD>(m_bConvertNailByNar));
  options.Text("m_sNarPath", m_sNarPath);
  options.DWord("m_bNarByNet", static_cast<DWORD>(m_bNarByNet));
  options.DWord("m_bPowerUseProbe", static_cast<DWORD>(m_bPowerUseProbe));
  options.DWord("m_bNoPin", static_cast<DWORD>(m_bNoPin));
  options.DWord("m_bTransferPin", static_cast<DWORD>(m_bTransferPin));
  options.DWord("m_bPowerInjection", static_cast<DWORD>(m_bPowerInjection));
  options.DWord("m_bLED", static_cast<DWORD>(m_bLED));
  options.DWord("m_bSparePin", static_cast<DWORD>(m_bSparePin));
  options.DWord("m_bTestjetHole", static_cast<DWORD>(m_bTestjetHole));
  options.DWord("m_bToolingPin", static_cast<DWORD>(m_bToolingPin));
  CFunction_OutputDrl::SaveEnvionment_FileFormatInfo(options, m_FileFormat);
  return options;
}

// Settings are copied into the dialog and copied back only on IDOK, so a cancelled dialog leaves
// the members as they were. The conversion then runs from the members, not from the dialog.
void CFunction_ConvertGRFixtureToNails::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  // Declared before the dialog, so that it is in force while the dialog is built, run and
  // destroyed.
  CResourceScope scope(WirebridgeResources());
  CGRFixtureToNailsDlg dlg;
  // This array and pDlgOptions are paired by index: both need the same options in the same order
  // and the same length, because the copy loops take their bound from this one alone.
  BOOL* const pOptions[] = {&m_bNoPin,    &m_bTransferPin, &m_bPowerInjection, &m_bLED,
                            &m_bSparePin, &m_bTestjetHole, &m_bToolingPin};
  BOOL* const pDlgOptions[] = {&dlg.m_bNoPin,    &dlg.m_bTransferPin, &dlg.m_bPowerInjection, &dlg.m_bLED,
                               &dlg.m_bSparePin, &dlg.m_bTestjetHole, &dlg.m_bToolingPin};
  for (size_t i = 0; i < std::size(pOptions); ++i) *pDlgOptions[i] = *pOptions[i];
  dlg.m_FileFormat = m_FileFormat;
  dlg.m_sBotFixturePath = m_sBotFixturePath;
  // The dialog offers two units, so a stored value other than 0 shows as 1, and confirming the
  // dialog then stores it as 1.
  dlg.m_nUnit = m_nNailUnit != 0 ? 1 : 0;
  dlg.m_sOutputPath = m_sOutputPath;
  dlg.m_bConvertNailByNar = m_bConvertNailByNar;
  dlg.m_sNarPath = m_sNarPath;
  dlg.m_bNarByNet = m_bNarByNet;
  dlg.m_bPowerUseProbe = m_bPowerUseProbe;
  if (dlg.DoModal() != IDOK) return;
  for (size_t i = 0; i < std::size(pOptions); ++i) *pOptions[i] = *pDlgOptions[i];
  m_FileFormat = dlg.m_FileFormat;
  m_sBotFixturePath = dlg.m_sBotFixturePath;
  m_nNailUnit = dlg.m_nUnit != 0 ? 1 : 0;
  m_sOutputPath = dlg.m_sOutputPath;
  m_bConvertNailByNar = dlg.m_bConvertNailByNar;
  m_sNarPath = dlg.m_sNarPath;
  m_bNarByNet = dlg.m_bNarByNet;
  m_bPowerUseProbe = dlg.m_bPowerUseProbe;
  // Stored before the conversion starts, so that the confirmed settings are kept even when the
  // conversion fails.
  Options().StoreConfirmed(m_startOptions);
  if (ConvertFixture(pInfo, TopReportPath(m_sBotFixturePath), m_sBotFixturePath, m_sOutputPath))
    AfxMessageBox(WirebridgeString(IDS_WIREBRIDGE_SUCCESS), MB_OK);
}

// Only the bottom report is chosen by the user; the top one is found from its name. "x.bot" and
// "x.BOT" both give "x.TOP", while "x.txt" gives "x.txt.TOP". The length test keeps a shorter name
// out of the first case.
CString CFunction_ConvertGRFixtureToNails::TopReportPath(const CString& sBotPath) {
  CString sLast = sBotPath.Right(3);
  sLast.MakeUpper();
  if (sBotPath.GetLength() >= 3 && sLast == "BOT") return sBotPath.Left(sBotPath.GetLength() - 3) + "TOP";
  return sBotPath + ".TOP";
}

// Cuts only the last extension, so "jobs/board.v2.TOP" gives "board.v2".
CString CFunction_ConvertGRFixtureToNails::JobName(const CString& sTopPath) {
  const CString sFile = sTopPath.Mid(LastSeparator(sTopPath) + 1);
  const int nDot = sFile.ReverseFind('.');
  return nDot < 0 ? sFile : sFile.Left(nDot);
}

// Report positions are in mils. For 1500 mils, unit 0 gives 1.5 inches and unit 1 gives 38.1 mm;
// another unit gives a scale of 1.0, which leaves the position in mils.
double CFunction_ConvertGRFixtureToNails::GetNailUnitScale(UINT nUnit) {
  // Mils to inches, or to millimetres.
  constexpr double kMilsPerInch = 1000.0;
  if (nUnit == 0) return 1.0 / kMilsPerInch;
  return nUnit == 1 ? MM_PER_INCH / kMilsPerInch : 1.0;
}

// The parsed reports live in member lists that OutputNails and OutputDrills read, so they are
// cleared before reading and again at the end. Otherwise records of one run would show up in the
// next. TRUE means that the reading and both outputs succeeded.
BOOL CFunction_ConvertGRFixtureToNails::ConvertFixture(IFunctionModuleInfo* pInfo, const CString& sTopPath,
                                                       const CString& sBotPath, const CString& sOutputFolder) {
  ClearAllLists();
  m_pOutputWnd = pInfo->GetOutputWnd();
  if (m_pOutputWnd != nullptr) m_pOutputWnd->ResetContent();
  PaneLine(m_pOutputWnd, "---" + WirebridgeString(IDS_WIREBRIDGE_GR_FIXTURE_TITLE) + "---");
  PaneLine(m_pOutputWnd, "");
  // Each return below goes through this lambda, so the lists are cleared and the verdict is shown
  // on failure as well. It hands its argument back so that it can be returned directly.
  auto finish = [this](BOOL bDone) {
    ClearAllLists();
    PaneLine(m_pOutputWnd, "");
    PaneLine(m_pOutputWnd, WirebridgeString(bDone ? IDS_WIREBRIDGE_DONE : IDS_WIREBRIDGE_FAIL));
    return bDone;
  };
  // Checked before the reports are read, so a wrong folder costs no parsing.
  if (!FolderExists(sOutputFolder)) {
    AfxMessageBox(WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + "---" + sOutputFolder, MB_OK);
    return finish(FALSE);
  }
  // Both reports are tried, so that each one that cannot be read is named.
  const BOOL bTopRead = ReadFixtureReport(sTopPath, TRUE);
  const BOOL bBotRead = ReadFixtureReport(sBotPath, FALSE);
  if (!bTopRead || !bBotRead) return finish(FALSE);
  CNarSerialTable serials;
  CNarNodeMap nodes;
  // The listing is read before anything is written, so an unreadable one stops the run with no
  // nails file replaced.
  if (m_bConvertNailByNar && !ReadNarFile(m_sNarPath, m_bNarByNet, &serials, &nodes, m_pOutputWnd))
    return finish(FALSE);
  PaneLine(m_pOutputWnd, "");
  // Holds only pointers to the two local tables, which must therefore outlive the OutputNails
  // call.
  NAR_INFO nar{m_bNarByNet, &serials, &nodes};
  BOOL bDone = OutputNails(JobName(sTopPath), sOutputFolder, m_bConvertNailByNar ? &nar : nullptr);
  // The drills are tried even after the nails failed. The result is only ever lowered here, so a
  // good drill output can't hide a failed nails file.
  if (!OutputDrills(pInfo, sOutputFolder)) bDone = FALSE;
  return finish(bDone);
}

// Works in three stages whose order matters: collect the nails of both sides, renumber them
// through the NAR tables, then write the files. Numbers must be final before writing, because
// writing sorts the lists and, for the full lists, frees the records. A null pNar skips the
// renumbering.
BOOL CFunction_ConvertGRFixtureToNails::OutputNails(const CString& sJobName, const CString& sOutputFolder,
                                                    NAR_INFO* pNar) {
  PaneLine(m_pOutputWnd, "Output nails.asc...");
  CPtrArray topNails;
  CPtrArray botNails;
  if (m_bSparePin) {
    AddSparePinNails(&m_aInsertionTop, TRUE, &topNails);
    AddSparePinNails(&m_aInsertionBot, FALSE, &botNails);
  }
  // Transfer nails are collected apart because they also go to files of their own. Appending
  // copies pointers, so each transfer record sits in two lists but belongs to topNails or
  // botNails.
  CPtrArray topTransfers;
  CPtrArray botTransfers;
  if (m_bTransferPin) {
    AddTopAccessInsertionNails(&m_aInsertionTop, &m_aAdditionalBot, &topTransfers);
    AddTopAccessWireNails(&m_aResourcesTop, &m_aDrillTop, &topTransfers, &botTransfers);
    topNails.Append(topTransfers);
    botNails.Append(botTransfers);
  }
  // Resource wires depend on no option and are added in each run.
  AddWireNails(&m_aResourcesTop, &m_aInsertionTop, TRUE, FALSE, &topNails);
  AddWireNails(&m_aResourcesBot, &m_aInsertionBot, FALSE, FALSE, &botNails);
  if (m_bPowerInjection) {
    AddWireNails(&m_aPowerTop, &m_aInsertionTop, TRUE, TRUE, &topNails);
    AddWireNails(&m_aPowerBot, &m_aInsertionBot, FALSE, TRUE, &botNails);
  }
  if (m_bToolingPin) {
    AddToolingNails(&m_aToolingTop, TRUE, &topNails);
    AddToolingNails(&m_aToolingBot, FALSE, &botNails);
  }
  // The bottom additional wirings are passed for both sides, since that is where the numbers of
  // the top access names are looked up.
  AddAdditionalWiringNails(&m_aAdditionalTop, &m_aInsertionTop, &m_aAdditionalBot, TRUE, &topNails, &topTransfers);
  AddAdditionalWiringNails(&m_aAdditionalBot, &m_aInsertionBot, &m_aAdditionalBot, FALSE, &botNails, &botTransfers);
  // Only the full lists are renumbered. The transfer lists share their records, so they see the
  // new numbers too; running over them as well would map a number twice.
  if (pNar != nullptr) {
    // One set serves both sides, so a number missing on both is reported once.
    CNarMissingSet missing;
    ApplyNarToNails(pNar, &topNails, &missing);
    ApplyNarToNails(pNar, &botNails, &missing);
    if (!missing.empty()) ReportMissingNarSerials(missing, m_pOutputWnd);
  }
  // The results are joined with &=, which does not short-circuit, so the remaining files are still
  // written after one fails.
  BOOL bAllSaved = TRUE;
  // These files come first and keep their records, because the same records are still needed for
  // the full lists below.
  if (m_bTransferPin) {
    bAllSaved &= WriteNailsFile(JoinPath(sOutputFolder, "nailst_topaccess.asc"), &topTransfers, sJobName, FALSE);
    bAllSaved &= WriteNailsFile(JoinPath(sOutputFolder, "nailsb_topaccess.asc"), &botTransfers, sJobName, FALSE);
  }
  // These calls free the records, after which the pointers left in the transfer lists must not be
  // used.
  bAllSaved &= WriteNailsFile(JoinPath(sOutputFolder, "nailst.asc"), &topNails, sJobName, TRUE);
  bAllSaved &= WriteNailsFile(JoinPath(sOutputFolder, "nailsb.asc"), &botNails, sJobName, TRUE);
  return bAllSaved;
}

// Sorts the caller's list in place. With bFreeRecords set, the list's nails are gone on return,
// whether or not the save succeeded.
BOOL CFunction_ConvertGRFixtureToNails::WriteNailsFile(const CString& sPath, CPtrArray* pNails, const CString& sJobName,
                                                       BOOL bFreeRecords) {
  if (pNails->GetSize() > 1) SortNails(*pNails);
  COutputText text;
  WriteNails(text, *pNails, sJobName, m_nNailUnit == 1 ? TRUE : FALSE, GetNailUnitScale(m_nNailUnit));
  // The text is complete by now, so the records can go before the save, and a failed save leaks
  // nothing.
  if (bFreeRecords) FreeNails(*pNails);
  if (SaveFileReplacing(sPath, text)) return TRUE;
  AfxMessageBox(WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + " -- " + sPath, MB_OK);
  return FALSE;
}

// Takes insertions named 'S' plus an integer: "S12" is taken, "S" and "SP1" are not. The nail gets
// number 0 and its name as label, and a labelled nail is passed over by ApplyNarToNails.
void CFunction_ConvertGRFixtureToNails::AddSparePinNails(CPtrArray* pInsertions, BOOL bTop, CPtrArray* pNails) {
  for (INT_PTR i = 0; i < pInsertions->GetSize(); ++i) {
    const auto* p = At<GR_INSERTION_INFO>(pInsertions, i);
    if (p->m_sName.GetLength() < 2 || p->m_sName[0] != 'S' || !ICorekit::IsIntText(p->m_sName.Mid(1))) continue;
    pNails->Add(NewNail(0, p->m_fX, p->m_fY, 3, bTop, p->m_sName, p->m_sName));
  }
}

// The insertion gives the position and the bottom additional wiring gives the nail number, so an
// insertion without a matching wiring is reported and yields no nail.
void CFunction_ConvertGRFixtureToNails::AddTopAccessInsertionNails(CPtrArray* pTopInsertions, CPtrArray* pBotAdditional,
                                                                   CPtrArray* pTopTransfers) {
  CNameIndex additional;
  IndexByName<GR_ADD_WIRING_INFO>(*pBotAdditional, additional);
  for (INT_PTR i = 0; i < pTopInsertions->GetSize(); ++i) {
    const auto* p = At<GR_INSERTION_INFO>(pTopInsertions, i);
    if (p->m_sName.GetLength() <= 9 || p->m_sName.Left(9) != "TOPACCESS") continue;
    int nNail = 0;
    // The wiring's name has a dot after the tenth character, which the insertion's name lacks:
    // "TOPACCESSA12" is looked up as "TOPACCESSA.12".
    if (!FindAdditionalNailByName(p->m_sName.Left(10) + "." + p->m_sName.Mid(10), additional, &nNail)) {
      PaneLine(m_pOutputWnd,
               SideText("Can't found TOPACCESS in bottom additional wirings -- %s [%c]", p->m_sName, TRUE));
      continue;
    }
    // The label stays empty, which lets the NAR tables renumber this nail.
    pTopTransfers->Add(NewNail(nNail, p->m_fX, p->m_fY, 3, TRUE, p->m_sName, CString()));
  }
}

// A top wire with a top access name gives two nails, one on each side, with the same number and
// node. Both sit at the drilled hole and not at the wire's own position, so a name without a hole
// yields neither.
void CFunction_ConvertGRFixtureToNails::AddTopAccessWireNails(CPtrArray* pTopWires, CPtrArray* pTopDrills,
                                                              CPtrArray* pTopTransfers, CPtrArray* pBotTransfers) {
  CNameIndex drills;
  IndexByName<GR_DRILL_INFO>(*pTopDrills, drills);
  for (INT_PTR i = 0; i < pTopWires->GetSize(); ++i) {
    const auto* p = At<GR_WIRE_INFO>(pTopWires, i);
    if (p->m_sTopAccess.IsEmpty()) continue;
    const GR_DRILL_INFO* pHole = FindDrillByName(p->m_sTopAccess, drills);
    if (pHole == nullptr) {
      PaneLine(m_pOutputWnd, SideText("Top [WIRING INFORMATION - RESOURCES] %s Can't found in DRILL [INFORMATION][%c]",
                                      p->m_sTopAccess, TRUE));
      continue;
    }
    pTopTransfers->Add(NewNail(p->m_nWire, pHole->m_fX, pHole->m_fY, 3, TRUE, p->m_sNode, CString()));
    pBotTransfers->Add(NewNail(p->m_nWire, pHole->m_fX, pHole->m_fY, 3, FALSE, p->m_sNode, CString()));
  }
}

// The insertion found at the wire's position only decides the nail type. A wire without one is
// reported but still gets its nail, with type 3.
void CFunction_ConvertGRFixtureToNails::AddWireNails(CPtrArray* pWires, CPtrArray* pInsertions, BOOL bTop,
                                                     BOOL bPowerInjection, CPtrArray* pNails) {
  // Built once for the whole list, so the insertions are not searched afresh for each wire.
  const CXYIndex insertions(*pInsertions);
  for (INT_PTR i = 0; i < pWires->GetSize(); ++i) {
    const auto* p = At<GR_WIRE_INFO>(pWires, i);
    const auto* pInsertion = static_cast<const GR_INSERTION_INFO*>(insertions.Find(p->m_fX, p->m_fY));
    if (pInsertion == nullptr) {
      CString sMessage;
      sMessage.Format("Can't found xy in insertion informations -- %f %f [%c]", p->m_fX, p->m_fY, bTop ? 'T' : 'B');
      PaneLine(m_pOutputWnd, sMessage);
    }
    const int nType = pInsertion != nullptr ? pInsertion->m_nProbeClass : 3;
    if (!bPowerInjection) {
      pNails->Add(NewNail(p->m_nWire, p->m_fX, p->m_fY, nType, bTop, p->m_sNode, CString()));
      continue;
    }
    // A power nail carries number 0 and a label, for example "$VCC" for node "VCC". Since the
    // label is never empty, ApplyNarToNails leaves these nails as they are.
    const CString sLabel = "$" + (m_bPowerUseProbe ? p->m_sWireName : p->m_sNode);
    pNails->Add(NewNail(0, p->m_fX, p->m_fY, nType, bTop, p->m_sNode, sLabel));
  }
}

// The hole's name serves as both net and label, so tooling nails too keep their number 0 through
// the renumbering.
void CFunction_ConvertGRFixtureToNails::AddToolingNails(CPtrArray* pTooling, BOOL bTop, CPtrArray* pNails) {
  for (INT_PTR i = 0; i < pTooling->GetSize(); ++i) {
    const auto* p = At<GR_DRILL_INFO>(pTooling, i);
    pNails->Add(NewNail(0, p->m_fX, p->m_fY, 3, bTop, p->m_sName, p->m_sName));
  }
}

// Kind 0 depends on m_bNoPin alone and never reaches the transfer list; the other kinds depend on
// m_bTransferPin. Kind 1 keeps its own number and takes the insertion's position, while the
// remaining kinds keep their own position and take a number from the bottom wirings.
void CFunction_ConvertGRFixtureToNails::AddAdditionalWiringNails(CPtrArray* pAdditional, CPtrArray* pInsertions,
                                                                 CPtrArray* pBotAdditional, BOOL bTop,
                                                                 CPtrArray* pNails, CPtrArray* pTransfers) {
  CNameIndex insertions;
  IndexByName<GR_INSERTION_INFO>(*pInsertions, insertions);
  CNameIndex bottom;
  IndexByName<GR_ADD_WIRING_INFO>(*pBotAdditional, bottom);
  for (INT_PTR i = 0; i < pAdditional->GetSize(); ++i) {
    const auto* p = At<GR_ADD_WIRING_INFO>(pAdditional, i);
    if (p->m_nKind == 0) {
      if (m_bNoPin) pNails->Add(NewNail(p->m_nNail, p->m_fX, p->m_fY, 3, bTop, p->m_sNode, CString()));
      continue;
    }
    if (!m_bTransferPin) continue;
    NAIL_INFO* pNail = nullptr;
    if (p->m_nKind == 1) {
      const GR_INSERTION_INFO* pInsertion = FindInsertionByName(p->m_sName, insertions);
      if (pInsertion == nullptr)
        PaneLine(m_pOutputWnd, SideText("Can't found name in insertion information -- %s [%c]", p->m_sName, bTop));
      // Without an insertion the nail is still written, with its own number, at 0,0 and with type
      // 3.
      pNail = pInsertion != nullptr ? NewNail(p->m_nNail, pInsertion->m_fX, pInsertion->m_fY, pInsertion->m_nProbeClass,
                                              bTop, p->m_sName, CString())
                                    : NewNail(p->m_nNail, 0.0, 0.0, 3, bTop, p->m_sName, CString());
    } else {
      // -1 marks a nail whose number was not found. ApplyNarToNails leaves that value alone, so it
      // stays recognisable in the output.
      int nNail = -1;
      if (!FindAdditionalNailByName(p->m_sName, bottom, &nNail)) {
        nNail = -1;
        PaneLine(m_pOutputWnd,
                 SideText("Can't found TOPACCESS in bottom additional wirings -- %s [%c]", p->m_sName, bTop));
      }
      pNail = NewNail(nNail, p->m_fX, p->m_fY, 3, bTop, p->m_sName, CString());
    }
    // The same record goes into both lists. It is freed through pNails only, so pTransfers must be
    // written before that.
    pNails->Add(pNail);
    pTransfers->Add(pNail);
  }
}

// The sought name loses its last dot and the indexed names do not: "R1.2" finds the insertion
// "R12". Gives null when there is none.
GR_INSERTION_INFO* CFunction_ConvertGRFixtureToNails::FindInsertionByName(const CString& sName,
                                                                          const CNameIndex& insertions) {
  return static_cast<GR_INSERTION_INFO*>(insertions.Find(WithoutLastDot(sName)));
}

// Follows the same dot rule as FindInsertionByName; callers must test for null.
GR_DRILL_INFO* CFunction_ConvertGRFixtureToNails::FindDrillByName(const CString& sName, const CNameIndex& drills) {
  return static_cast<GR_DRILL_INFO*>(drills.Find(WithoutLastDot(sName)));
}

// Unlike the two searches above, this one takes the name with its dot. On a miss *pNail is left
// untouched, so callers set it beforehand.
BOOL CFunction_ConvertGRFixtureToNails::FindAdditionalNailByName(const CString& sName, const CNameIndex& additional,
                                                                 int* pNail) {
  const auto* p = static_cast<const GR_ADD_WIRING_INFO*>(additional.Find(sName));
  if (p == nullptr) return FALSE;
  *pNail = p->m_nNail;
  return TRUE;
}

void CFunction_ConvertGRFixtureToNails::GetDoingDescription(CString& sDescription) {
  sDescription = "Convert Genrad Fixture to Nail";
}

IFunctionModule* CreateFunction_GRFixtureToNails() {
  // If memory for the object can't be had, the result is null instead of an exception.
  return new (std::nothrow) CFunction_ConvertGRFixtureToNails();
}
