// The TRI test program: the test data listing with its transistor, LED and EC records, the
// special-probe records, and the IC list and IC pin list.
#include <IFunctionModuleInfo.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <base/Time.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputTRI.h>

#include "jettri/StepParts.h"
#include "res/TestforgeResource.h"

using jettri::EndsWith;
using jettri::IntText;
using jettri::PartName;
using jettri::WriteLines;

namespace {

// Writes the TRI listing as two-line records, then a list of ICs and a list of their pins. Output
// loads the device table, lets the base class run the steps through the overrides here, and builds
// the IC files from the parts that run collected. WriteStep fills a STEP_RECORD in stages: value
// and tolerance, transistor and LED rules, then the name marks. EC records are collected on the
// way and numbered later by BeginSpecialSteps, so that m_nStepNo follows the order in the file.
constexpr int kTriIcNameLength = 6;

// The second line of a record. It is joined to a first-line format, so the arguments of both lines
// go in one call, ending with the skip word, the stand value, the two tolerances and the mode.
constexpr char kRecordTail[] = "%4s    0.000 %10s %4s  %4s    0     %d      0     0     0   0.0    0.0\n";

bool IsTransistor(int nClass) {
  return nClass == 1 || nClass == 2 || nClass == 7;
}

// Returns -1 for a missing pin, the same value the Jet pin map passes to GetNodeText.
int PinNetOf(IPart* pPart, int nPos) {
  auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(nPos, nullptr));
  return pPin == nullptr ? -1 : pPin->GetNet();
}

CString Cut(const CString& s, int n) {
  CString sOut;
  return COutputIctTest::TruncateText(sOut, s, n);
}

}  // namespace

/// The texts of one two-line record as they are set in turn.
struct COutputTRI::STEP_RECORD {
  CString sName;
  CString sActual;
  CString sStand;
  // These defaults hold where neither the device table nor a transistor rule sets something else;
  // a guard of "0" means that none is used.
  CString sTolPlus = "30";
  CString sTolMinus = "30";
  CString sGuard1 = "0";
  CString sGuard2 = "0";
  CString sNode1;
  CString sNode2;
  int nMode = 0;
};

COutputTRI::COutputTRI(const TriWriterArgs& args)
    : COutputIctStep(FALSE),
      m_bAddNC(args.bAddNC),
      m_bAddNP(args.bAddNP),
      m_bAddSkip(args.bAddSkip),
      m_bAddSP(args.bAddSP),
      m_bAddTB(args.bAddTB),
      m_bUseBCE(args.bUseBCE),
      m_bAddNameHead(args.bAddNameHead),
      m_bConnectorAsIC(args.bConnectorAsIC),
      m_nTR_FileVer(args.nTR_FileVer),
      m_bIgnoreO(args.bIgnoreO),
      m_bSetSkipSign(args.bSetSkipSign),
      m_bNoLimitPartName(args.bNoLimitPartName),
      m_pDeviceTable(args.pDeviceTable) {
  m_sExtension = ".dat";
  m_bReversePair = args.bOutputDiodeInReverse;
  m_bParallelR = args.bAddBl_R;
  m_bParallelC = args.bAddBl_C;
  m_bUsePinNails = args.bOutputSecondNail;
  m_bSpecialProbes = TRUE;
  // The writer takes its own copy, so the caller's array need not outlive the constructor.
  // PrepareOutput later converts it to the order of m_aParts.
  if (args.pTransKindByPart != nullptr) m_abTransKindByPart.Copy(*args.pTransKindByPart);
}

COutputTRI::~COutputTRI() = default;

BOOL COutputTRI::LoadDeviceTable(CDeviceSettingTable& table, IFunctionModuleInfo* pInfo) {
  return table.Load("Tri518Setting.txt", pInfo);
}

BOOL COutputTRI::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  // Unlike the Jet writer, TRI cannot run without its device table: ApplyTransistorRules and
  // AddEcRecord use m_pDeviceTable without testing it.
  if (m_pDeviceTable == nullptr || !LoadDeviceTable(*m_pDeviceTable, pInfo)) {
    AfxMessageBox(TestforgeString(IDS_TESTFORGE_SETTING_LOAD_FAIL), MB_OK);
    return FALSE;
  }
  if (!COutputIctStep::Output(sFolder, pInfo)) return FALSE;
  COutputText icn, icp;
  // This must follow the base Output, because the IC lists are built from the m_aParts that run
  // has prepared. If saving one file fails, the files written before it remain on disk.
  BuildIcFiles(icn, icp);
  CString sBoard;
  GetBoardName(sBoard, pInfo);
  const CString sStem = SafeFileComponent(sBoard);
  if (!SaveOutputFile(m_sFolder, sStem + ".icn", icn)) return FALSE;
  return SaveOutputFile(m_sFolder, sStem + ".icp", icp);
}

BOOL COutputTRI::PrepareOutput(IFunctionModuleInfo* pInfo) {
  if (!COutputIctStep::PrepareOutput(pInfo)) return FALSE;
  m_abTransKind.RemoveAll();
  // An empty list means no kinds were chosen. m_abTransKind then stays empty too, which makes
  // TransistorKind go by the part descriptions.
  if (m_abTransKindByPart.IsEmpty()) return TRUE;
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pBoard == nullptr ? nullptr : pBoard->GetPartManager();
  const int nCount = pParts == nullptr ? 0 : pParts->GetPartCount();
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    // The chosen kinds are indexed by board part but the steps by position in m_aParts, so each
    // kind travels on the part's item data. If board part 7 is at m_aParts[2], its kind ends up in
    // m_abTransKind[2]. Parts beyond the end of the list are set to 0, so that no older item data
    // is read as a kind. Whatever item data the parts held before is overwritten.
    if (pPart != nullptr) pPart->SetItemData(i < m_abTransKindByPart.GetSize() ? m_abTransKindByPart[i] : 0);
  }
  m_abTransKind.SetSize(m_aParts.GetSize());
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) m_abTransKind[i] = static_cast<BYTE>(m_aParts[i]->GetItemData());
  return TRUE;
}

BOOL COutputTRI::IsIcClass(int nClass) const {
  return jettri::IsIcClass(nClass, m_bConnectorAsIC);
}

CString COutputTRI::PartGrid(IPart* pPart) {
  return jettri::PartGrid(*this, pPart);
}

void COutputTRI::WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) {
  CString sBoard;
  GetBoardName(sBoard, pInfo);
  const CString sFile = SafeFileComponent(sBoard) + m_sExtension;
  // The title is the file name without its four-character ".dat" ending.
  const CString sTitle = EndsWith(sFile, ".dat") ? sFile.Left(sFile.GetLength() - 4) : sFile;
  // A time function, when set, replaces the clock, which allows a listing with a fixed time.
  const CString sTime = m_timeText ? m_timeText() : CTime::GetCurrentTime().Format("%d-%B-%Y  %H:%M");
  const bool bVersion1 = m_nTR_FileVer == 1;
  WriteLines(file, "|(1) File Name: %s    Test Data Listing     TR-518%s\n\n", sFile.GetString(),
             bVersion1 ? "F ICT+FUNCTIONAL ATE" : " In-Circuit-Tester");
  WriteLines(file,
             "| Board Name: %s     Time: %s\n|\n|Step   Parts-N  Actual-V  LC  Hi-P  Lo-P  G-P1  G-P2  G-P3  G-P4  "
             "G-P5  Skip%s\n|       Meas-V   Stand-V  +Lm%%  -Lm%%  DLY  MODE  AVGE  RPT   SMP  OFFSET  DEV%%\n",
             sTitle.GetString(), sTime.GetString(), bVersion1 ? "  Type" : "");
}

void COutputTRI::GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) {
  COutputIctTest::GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  // An empty value or a bare "0" gets a class default below, while a "0" with a unit counts as a
  // real value.
  if (!sValue.IsEmpty() && !(sValue == "0" && sUnit.IsEmpty())) {
    // With the option on, the trailing "o" is dropped from the units: "4.7" with "Ko" prints as
    // "4.7K" and "10" with "o" as "10". Units in other spellings are kept.
    if (!m_bIgnoreO) return;
    if (sUnit == "o") sUnit.Empty();
    if (sUnit == "Ko") sUnit = "K";
    if (sUnit == "Mo") sUnit = "M";
    return;
  }
  struct CLASS_DEFAULT {
    int anClasses[5];
    const char* pszValue;
    const char* pszUnit;
  };
  static const CLASS_DEFAULT kDefaults[] = {
      {{1, 2, 7, -1, -1}, "0.700", "V"},  {{3, 4, 22, 23, 24}, "0.00", "K"},   {{5, 6, 25, 26, 27}, "0.000", "uF"},
      {{9, -1, -1, -1, -1}, "1.000", ""}, {{17, -1, -1, -1, -1}, "4.000", ""}, {{19, -1, -1, -1, -1}, "2.000", ""},
  };
  const int nClass = pPart->GetPartClass();
  // Classes without a row below keep this "0" with no unit, which WriteStep prints as "0.000". A
  // resistor of class 3, by contrast, gets "0.00K". The -1 entries in the table merely pad the
  // short rows.
  sValue = "0";
  sUnit.Empty();
  for (const CLASS_DEFAULT& d : kDefaults) {
    for (int n : d.anClasses) {
      if (n != nClass) continue;
      sValue = d.pszValue;
      sUnit = d.pszUnit;
      return;
    }
  }
}

void COutputTRI::AddIcGroundSteps(COutputText&, IFunctionModuleInfo*) {}

void COutputTRI::AddPartSteps(COutputText& file, IPart* pPart, int nIndex) {
  if (IsIcClass(pPart->GetPartClass())) return;
  COutputIctStep::AddPartSteps(file, pPart, nIndex);
}

void COutputTRI::GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int, BOOL) {
  jettri::PinPairText(sText, pPart, nPin1, nPin2, m_bUseBCE, "_%c_%c");
}

CString COutputTRI::NodeOfPinNumber(IPart* pPart, int nNumber) {
  // Pins are looked up by number, not by position. A number the part does not have gives "0", the
  // same text as a node without a nail, so the step is then marked as having none.
  const int nPos = pPart->FindPinByValue(nNumber);
  if (nPos < 0) return "0";
  CString sNode;
  GetNodeText(sNode, PinNetOf(pPart, nPos), pPart, nPos);
  return sNode;
}

int COutputTRI::TransistorKind(IPart* pPart, int nIndex) const {
  // Once kinds have been chosen they alone decide, and a part that was not named counts as no
  // transistor whatever its description says.
  if (!m_abTransKind.IsEmpty()) {
    const bool bInside = nIndex >= 0 && nIndex < m_abTransKind.GetSize();
    return bInside ? static_cast<int>(m_abTransKind[nIndex]) : static_cast<int>(TRANS_NONE);
  }
  CString asTexts[PART_TEXT_COUNT];
  if (!pPart->GetValues(asTexts) || m_pDeviceTable == nullptr) return TRANS_NONE;
  const CString& sDescription = asTexts[PART_TEXT_DESCRIPTION];
  // Without chosen kinds, device text 15 in the description means PNP and text 16 NPN. PNP is
  // tested first and wins if both occur. Field-effect kinds cannot be found this way; they come
  // from the dialog.
  if (sDescription.Find(m_pDeviceTable->GetText(15)) >= 0) return TRANS_PNP;
  if (sDescription.Find(m_pDeviceTable->GetText(16)) >= 0) return TRANS_NPN;
  return TRANS_NONE;
}

// Rewrites the record for one pin pair of a three-pin transistor and says whether it did so. Every
// FALSE return comes before the record is touched, so the caller can then append the plain pin
// text itself. The pin text may be in numbers or in B, C, E letters, depending on m_bUseBCE, which
// is why each test has two forms.
BOOL COutputTRI::ApplyTransistorRules(IPart* pPart, int nIndex, const CString& sPinText, STEP_RECORD& r) {
  if (!IsTransistor(pPart->GetPartClass()) || pPart->GetPinCount() != 3) return FALSE;
  const int nKind = TransistorKind(pPart, nIndex);
  if (nKind == TRANS_NONE) return FALSE;
  const bool bFet = nKind == TRANS_NFET || nKind == TRANS_PFET;
  const CDeviceSettingTable& t = *m_pDeviceTable;
  // The pair 1-2 is a junction test for bipolar kinds: an NPN part Q1 becomes "Q1_1_2<N>" with
  // mode 2 and values and tolerances from device texts 17 to 20. Field-effect kinds keep an
  // ordinary step here.
  if (sPinText == "_1_2" || sPinText == "_B_C") {
    if (bFet) return FALSE;
    r.sName += sPinText + (nKind == TRANS_PNP ? "<P>" : "<N>");
    r.sActual = t.GetText(17);
    r.sStand = t.GetText(18);
    r.sTolPlus = t.GetText(19);
    r.sTolMinus = t.GetText(20);
    r.nMode = 2;
    return TRUE;
  }
  if (sPinText == "_1_3" || sPinText == "_B_E") {
    if (!bFet) {
      r.sName += sPinText;
      r.nMode = 1;
      return TRUE;
    }
    // For a field-effect kind the pair 1-3 is turned into 2-3 by changing the name and replacing
    // the first node with that of pin 2. The second node already belongs to pin 3.
    r.sName += sPinText == "_1_3" ? "_2_3" : "_C_E";
    r.sNode1 = NodeOfPinNumber(pPart, 2);
    r.nMode = 0;
    return TRUE;
  }
  if (sPinText != "_2_3" && sPinText != "_C_E") return FALSE;
  // The pair 2-3 becomes a three-point test with pin 1 as first guard. Q1 is named "Q1_2_3_1" and
  // gets mode 4 for NPN, 3 for PNP, 14 for N-channel or 15 for P-channel.
  r.sName += sPinText == "_2_3" ? "_2_3_1" : "_C_E_B";
  r.sGuard1 = NodeOfPinNumber(pPart, 1);
  r.sTolPlus = t.GetText(21);
  r.sTolMinus = t.GetText(22);
  if (!bFet) {
    r.nMode = nKind == TRANS_NPN ? 4 : 3;
    r.sActual = t.GetText(23);
    r.sStand = t.GetText(24);
    return TRUE;
  }
  r.nMode = nKind == TRANS_NFET ? 14 : 15;
  // Field-effect kinds use a fixed 20 on both sides, replacing the tolerances just taken from
  // texts 21 and 22.
  r.sTolPlus = r.sTolMinus = "20";
  r.sActual = t.GetText(25);
  r.sStand = t.GetText(26);
  return TRUE;
}

void COutputTRI::WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                           const CString& sPinText, BOOL) {
  const int nClass = pPart->GetPartClass();
  STEP_RECORD r;
  r.sName = PartName(pPart);
  r.sNode1 = sNode1;
  r.sNode2 = sNode2;
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  r.sActual = r.sStand = sValue + sUnit;
  // The tolerance is looked up before the transistor rules run, because some of them replace it
  // with their own.
  if (m_pDeviceTable != nullptr) m_pDeviceTable->GetTolerance(nClass, r.sActual, r.sTolPlus, r.sTolMinus);
  if (!ApplyTransistorRules(pPart, nIndex, sPinText, r)) r.sName += sPinText;
  // The test relies on the pin text already being at the end of the name, so it must come before
  // any mark is appended.
  const bool bLed34 = nClass == 8 && EndsWith(r.sName, "_3_4");
  if (bLed34) {
    // For this class 8 pair the nodes of pins 3 and 4 move to the guards, and pins 1 and 2 become
    // the measured nodes. The guards must be saved first, as the next lines overwrite the nodes.
    r.sGuard1 = r.sNode1;
    r.sGuard2 = r.sNode2;
    r.sNode1 = NodeOfPinNumber(pPart, 1);
    r.sNode2 = NodeOfPinNumber(pPart, 2);
    r.sActual = r.sStand = "0.2v";
  }
  // Tested after the transistor and LED rules, since both can change the nodes that are really
  // printed.
  const bool bNoNail = r.sNode1 == "0" || r.sNode2 == "0";
  bool bSkipMark = false;
  if (m_bAddTB) r.sName += jettri::IsBottomPart(*this, pPart) ? "_B" : "_T";
  if (m_bAddNP && bNoNail) {
    r.sName += "/NP";
    bSkipMark = true;
  }
  // Both ends on the same node make a shorted step. Two "0" nodes are left out, because they mean
  // missing nails and not a common net.
  if (m_bAddSP && r.sNode1 == r.sNode2 && r.sNode1 != "0") {
    r.sName += "/SP";
    bSkipMark = true;
  }
  // The EC record takes the name as it is here, with the side, "/NP" and "/SP" marks but without
  // "/NC", "/R", "/C" and the class prefix.
  const CString sEcName = r.sName;
  if (m_bAddNC && HasNoValue(pPart)) {
    r.sName += "/NC";
    bSkipMark = true;
  }
  const bool bParallel = nIndex >= 0 && nIndex < m_abParallel.GetSize() && m_abParallel[nIndex] != 0;
  // A part already marked "/NC" gets no parallel mark as well.
  if (bParallel && !EndsWith(r.sName, "/NC")) {
    if (nClass == 3 && m_bParallelR) r.sName += "/R";
    if (nClass == 5 && m_bParallelC) r.sName += "/C";
  }
  // Two separate ways to mark a skipped step: this flag on the first line follows the "/NP", "/SP"
  // and "/NC" marks, while the word "Skip" on the second line depends on a missing nail and
  // m_bAddSkip alone.
  const int nSkip = bSkipMark && m_bSetSkipSign ? 1 : 0;
  const CString sSkip = m_bAddSkip && bNoNail ? "Skip" : "";
  CString sPrefix;
  // The LED pair takes the fixed prefix "PC" in place of the one for its class, and the prefix
  // also fills the type column of file version 1.
  if (bLed34) {
    sPrefix = "PC";
    if (m_bAddNameHead && !jettri::StartsWith(r.sName, sPrefix)) r.sName = sPrefix + r.sName;
  } else {
    GetClassPrefix(r.sName, nClass, sPrefix, m_bAddNameHead);
  }
  // Just a bare "0" is widened; a text such as "0K" stays as it is.
  if (r.sActual == "0") r.sActual = "0.000";
  if (r.sStand == "0") r.sStand = "0.000";
  const CString sType = m_nTR_FileVer == 1 ? "     " + sPrefix : CString();
  const CString sGrid = PartGrid(pPart);
  WriteLines(file, (CString("%4d %-11s %7s    %2s %4s %4s %5s  %5s     0     0     0     %d%s\n") + kRecordTail),
             m_nStepNo++, r.sName.GetString(), Cut(r.sActual, 7).GetString(), sGrid.GetString(), r.sNode1.GetString(),
             r.sNode2.GetString(), r.sGuard1.GetString(), r.sGuard2.GetString(), nSkip, sType.GetString(),
             sSkip.GetString(), Cut(r.sStand, 10).GetString(), r.sTolPlus.GetString(), r.sTolMinus.GetString(),
             r.nMode);
  // The EC record is added to the part's normal record and does not replace it, unlike in the Jet
  // program. It uses the nodes left by the rules above.
  int nEcNail = 0;
  if (m_mapEcNails.Lookup(PartName(pPart), nEcNail)) AddEcRecord(pPart, sEcName, r, nEcNail);
}

void COutputTRI::AddEcRecord(IPart* pPart, const CString& sName, const STEP_RECORD& r, int nEcNail) {
  const CDeviceSettingTable& t = *m_pDeviceTable;
  const CString sHead = t.GetText(14);
  // The heading from device text 14 is put in front unless the name already starts with it.
  const CString sEcName = jettri::StartsWith(sName, sHead) ? sName : sHead + sName;
  CString sRecord;
  // The EC nail goes in the first guard column, and the values and tolerances come from device
  // texts 1 to 4 instead of from the part. The step number is left out until BeginSpecialSteps
  // writes the record.
  sRecord.Format((CString("%-11s %7s    %2s %4s %4s %5d      0     0     0     0     %s\n") + kRecordTail),
                 sEcName.GetString(), Cut(t.GetText(1), 7).GetString(), PartGrid(pPart).GetString(),
                 r.sNode1.GetString(), r.sNode2.GetString(), nEcNail, m_nTR_FileVer == 1 ? "0     PX" : "0", "",
                 Cut(t.GetText(2), 10).GetString(), t.GetText(3).GetString(), t.GetText(4).GetString(), 0);
  m_asExtraSteps.Add(sRecord);
}

void COutputTRI::BeginSpecialSteps(COutputText& file, IFunctionModuleInfo*) {
  for (INT_PTR i = 0; i < m_asExtraSteps.GetSize(); ++i)
    WriteLines(file, "%4d %s", m_nStepNo++, m_asExtraSteps[i].GetString());
}

void COutputTRI::WriteNailRecord(COutputText& file, const CString& sName, IPart* pPart, int nNode1, int nNode2,
                                 const char* pszTail) {
  // pszTail holds the skip flag and the type letter together, as in "0     R". It is used for file
  // version 1; the other version has no type column and prints the flag alone.
  WriteLines(file, (CString("%4d %-11s %7s    %2s %4s %4s %5s      0     0     0     0     %s\n") + kRecordTail),
             m_nStepNo++, sName.GetString(), "1.000", PartGrid(pPart).GetString(), IntText(nNode1).GetString(),
             IntText(nNode2).GetString(), "0", m_nTR_FileVer == 1 ? pszTail : "0", "", "1.000", "30", "30", 0);
}

void COutputTRI::WritePinNailStep(COutputText& file, IPart* pPart, int nPin, int nNail, int nNode) {
  CString sName;
  // Pin 5 of U3 gives "U3_5A". With name heads on, device text 12 is put in front, without testing
  // whether the name already begins with it.
  sName.Format("%s_%dA", PartName(pPart).GetString(), nPin);
  if (m_bAddNameHead && m_pDeviceTable != nullptr) sName = m_pDeviceTable->GetText(12) + sName;
  WriteNailRecord(file, sName, pPart, nNail, nNode, "0     R");
}

void COutputTRI::WriteSwitchStep(COutputText& file, IPart* pPart, int nNail1, int nNail2) {
  CString sName = PartName(pPart) + "_SWP";
  if (m_bAddNameHead && m_pDeviceTable != nullptr) sName = m_pDeviceTable->GetText(13) + sName;
  WriteNailRecord(file, sName, pPart, nNail1, nNail2, "0     J");
}

void COutputTRI::BuildIcFiles(COutputText& icn, COutputText& icp) {
  int nIc = 0;
  int nFirstLine = 1;
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    if (!IsIcClass(pPart->GetPartClass())) continue;
    CString sName = PartName(pPart);
    // The side mark is added before the cut, so it counts towards the six characters.
    if (m_bAddTB) sName += jettri::IsBottomPart(*this, pPart) ? "_B" : "_T";
    if (!m_bNoLimitPartName) sName = Cut(sName, kTriIcNameLength);
    const int nPins = pPart->GetPinCount();
    // The star takes the name's width from the arguments: 12 when long names are allowed,
    // otherwise 6. nFirstLine must be printed before the loop below moves it on.
    WriteLines(icn, "%5d %*s%6s%6d     0     0%6d     0    30    30     0     0\n", ++nIc, m_bNoLimitPartName ? 12 : 6,
               sName.GetString(), PartGrid(pPart).GetString(), nPins, nFirstLine);
    CIntArray order;
    GetPinOrder(pPart, order);
    for (INT_PTR k = 0; k < order.GetSize(); ++k) {
      CString sNode;
      GetNodeText(sNode, PinNetOf(pPart, order[k]), pPart, order[k]);
      WriteLines(icp, "ICP /%4d = %s\n", nFirstLine++, sNode.GetString());
    }
  }
}
