// The Jet test program: header and IC pin map, the step lines with their name marks, and the
// EC, second-nail and switch steps.
#include <base/SaveFile.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IPart.h>
#include <testforge/OutputJet.h>

#include "jettri/StepParts.h"

using jettri::PartName;
using jettri::WriteLines;

namespace {

// Writes the Jet program as one text: a header with the pin map of the ICs, then numbered step
// lines for the other parts. The base class drives the run and calls the overrides here, which
// supply the layout, the default values and the name marks. Steps of parts that have an EC nail
// are held back in m_asExtraSteps and written by BeginSpecialSteps. Step lines take their number
// from the shared m_nStepNo at the moment they are written, so the numbering follows the order in
// the file.
constexpr int kPinMapFields = 16;
constexpr int kIcNameLength = 5;

// The node text "0" stands for a point without a nail and is printed as "00". Tests for a missing
// nail compare with "0" and so must be made before this conversion.
void ZeroAsDoubleZero(CString& sNode) {
  if (sNode == "0") sNode = "00";
}

}  // namespace

COutputJet::COutputJet(const JetWriterArgs& args)
    : COutputIctStep(FALSE),
      m_bAddNC(args.bAddNC),
      m_bAddNP(args.bAddNP),
      m_bConnectorAsIC(args.bConnectorAsIC),
      m_bAddSkip(args.bAddSkip),
      m_bAddTB(args.bAddTB),
      m_bAddNameHead(args.bAddNameHead),
      m_bUseBCE(args.bUseBCE) {
  m_sExtension = ".dat";
  m_bReversePair = args.bOutputDiodeInReverse;
  m_bParallelR = args.bAddBl_R;
  m_bParallelC = args.bAddBl_C;
  m_bUsePinNails = args.bOutputSecondNail;
  m_bSpecialProbes = TRUE;
}

COutputJet::~COutputJet() = default;

BOOL COutputJet::LoadDeviceTable(CDeviceSettingTable& table, IFunctionModuleInfo* pInfo) {
  return table.Load("jetsetting.txt", pInfo);
}

BOOL COutputJet::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  // A device table that does not load is no error here: the pointer stays null and WriteStep keeps
  // the tolerances that came with the part value.
  m_pDeviceTable = LoadDeviceTable(m_table, pInfo) ? &m_table : nullptr;
  return COutputIctStep::Output(sFolder, pInfo);
}

BOOL COutputJet::IsIcClass(int nClass) const {
  return jettri::IsIcClass(nClass, m_bConnectorAsIC);
}

CString COutputJet::PartGrid(IPart* pPart) {
  return jettri::PartGrid(*this, pPart);
}

void COutputJet::WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) {
  CString sBoard;
  GetBoardName(sBoard, pInfo);
  file.Line("File Name: " + SafeFileComponent(sBoard));
  file.Line("Date   : TJLMT/6mV");
  file.Line("TJDLY/300");
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    if (IsIcClass(m_aParts[i]->GetPartClass())) WritePinMapLines(file, m_aParts[i]);
  }
  file.Line("C Step Device       LC STDval ACTvalUN  +%  -% MD RG DY    A    B Guard pins");
  file.Line("====== ============ == ====== ======== === === == == == ==== ==== =============");
}

void COutputJet::WritePinMapLines(COutputText& file, IPart* pPart) {
  const int nPins = pPart->GetPinCount();
  // An IC without pins still leaves an empty line in the header.
  if (nPins == 0) {
    file.Line("");
    return;
  }
  CString sShort;
  const CString sLabel = TruncateText(sShort, PartName(pPart), kIcNameLength) + "/" + PartGrid(pPart);
  // Prints sixteen pins to a line, each line labelled with the number of its first pin. An IC with
  // 20 pins gives two lines, starting at 1 and 17; the second holds four nodes and is filled up
  // with twelve zeros.
  for (int nFirst = 0; nFirst < nPins; nFirst += kPinMapFields) {
    CString sLine;
    sLine.Format("IC%-8s%3d =", sLabel.GetString(), nFirst + 1);
    for (int k = 0; k < kPinMapFields; ++k) {
      const int nPos = nFirst + k;
      CString sField;
      if (nPos < nPins) {
        // A pin that is missing or is no graphic feature is passed on with net -1, so its field is
        // still printed and the columns stay aligned.
        auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(nPos, nullptr));
        CString sNode;
        GetNodeText(sNode, pPin == nullptr ? -1 : pPin->GetNet(), pPart, nPos);
        ZeroAsDoubleZero(sNode);
        sField.Format("%5s", sNode.GetString());
      } else {
        sField.Format("%5d", 0);
      }
      sLine += sField;
    }
    file.Line(sLine);
  }
}

void COutputJet::GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) {
  COutputIctTest::GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  // Defaults replace an empty or "*" value. Class 9 then reads "2JP" and classes 1, 2 and 7 read
  // "3V", while the tolerances from the base class are left alone.
  if (!sValue.IsEmpty() && sValue != "*") return;
  switch (pPart->GetPartClass()) {
    case 1:
    case 2:
    case 7:
      sValue = "3";
      sUnit = "V";
      break;
    case 9:
      sValue = "2";
      sUnit = "JP";
      break;
    default: sValue = "0"; sUnit.Empty();
  }
}

void COutputJet::AddIcGroundSteps(COutputText&, IFunctionModuleInfo*) {}

void COutputJet::AddPartSteps(COutputText& file, IPart* pPart, int nIndex) {
  // ICs get no part steps, since their pins are already listed in the header's pin map.
  if (IsIcClass(pPart->GetPartClass())) return;
  COutputIctStep::AddPartSteps(file, pPart, nIndex);
}

void COutputJet::GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int, BOOL) {
  jettri::PinPairText(sText, pPart, nPin1, nPin2, m_bUseBCE, ":%c:%c");
}

void COutputJet::WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                           const CString& sPinText, BOOL) {
  const int nClass = pPart->GetPartClass();
  CString sName = PartName(pPart) + sPinText;
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  // The lookup uses the part's own value and so has to come before the "/NC" branch, which
  // replaces the value with "0".
  if (m_pDeviceTable != nullptr) m_pDeviceTable->GetTolerance(nClass, sValue + sUnit, sTolPlus, sTolMinus);
  const bool bNoNail = sNode1 == "0" || sNode2 == "0";
  // From here the marks are appended in a fixed order: side, "/NP", "/NC", then "/R" or "/C". A
  // part R5 on the top side with a node "0" and an empty pin text becomes "R5_T/NP" when both
  // options are on.
  if (m_bAddTB) sName += jettri::IsBottomPart(*this, pPart) ? "_B" : "_T";
  if (m_bAddNP && bNoNail) sName += "/NP";
  // The mark fills the first column of the line, ahead of a five-digit step number; a blank keeps
  // the width the same for steps that are not skipped.
  const char cMark = m_bAddSkip && bNoNail ? 'C' : ' ';
  if (m_bAddNC && HasNoValue(pPart)) {
    sName += "/NC";
    sValue = "0";
    sUnit.Empty();
  }
  // The index is checked against both ends because the parallel flags may be absent or shorter
  // than the part list.
  const bool bParallel = nIndex >= 0 && nIndex < m_abParallel.GetSize() && m_abParallel[nIndex] != 0;
  if (bParallel && nClass == 3 && m_bParallelR) sName += "/R";
  if (bParallel && nClass == 5 && m_bParallelC) sName += "/C";
  const CString sValueText = sValue + sUnit;
  if (m_bAddNameHead) {
    CString sPrefix;
    GetClassPrefix(sName, nClass, sPrefix, TRUE);
  }
  CString sA = sNode1;
  CString sB = sNode2;
  ZeroAsDoubleZero(sA);
  ZeroAsDoubleZero(sB);
  const CString sGrid = PartGrid(pPart);
  int nEcNail = 0;
  // The lookup uses the plain part name, without the pin text and marks. A part with no EC nail is
  // written at once.
  if (!m_mapEcNails.Lookup(PartName(pPart), nEcNail)) {
    WriteLines(file, "%c%5d %-12s %2s      0 %8s  %2s  %2s  0  0  0 %4s %4s  0  0  0  0  0\n", cMark, m_nStepNo++,
               sName.GetString(), sGrid.GetString(), sValueText.GetString(), sTolPlus.GetString(),
               sTolMinus.GetString(), sA.GetString(), sB.GetString());
    return;
  }
  // The EC nail takes the A column, which moves node A to the B column and node B to the first
  // guard column; one zero fewer follows, so the number of fields is unchanged. The line is stored
  // without a step number, as its place in the sequence is not yet known.
  CString sExtra;
  sExtra.Format("%-12s %2s      0 %8s  %2s  %2s  0  0  0 %4d %4s %4s  0  0  0  0\n", sName.GetString(),
                sGrid.GetString(), sValueText.GetString(), sTolPlus.GetString(), sTolMinus.GetString(), nEcNail,
                sA.GetString(), sB.GetString());
  m_asExtraSteps.Add(sExtra);
}

void COutputJet::BeginSpecialSteps(COutputText& file, IFunctionModuleInfo*) {
  // The number is six wide to match the mark plus five digits of a normal step. The stored text is
  // passed as an argument, not as the format, so a percent sign in a part name is printed as it
  // is.
  for (INT_PTR i = 0; i < m_asExtraSteps.GetSize(); ++i)
    WriteLines(file, "%6d %s", m_nStepNo++, m_asExtraSteps[i].GetString());
}

void COutputJet::WritePinNailStep(COutputText& file, IPart* pPart, int nPin, int nNail, int nNode) {
  CString sName;
  // Pin 5 of U3 gives "U3.5A", or "JU3.5A" with name heads on. A name that already begins with "J"
  // gets no second one.
  sName.Format("%s.%dA", PartName(pPart).GetString(), nPin);
  if (m_bAddNameHead && !jettri::StartsWith(sName, "J")) sName = "J" + sName;
  WriteLines(file, "%6d %-12s %2s      0 %8s  %2s  %2s  0  0  0 %4s %4s  0  0  0  0  0\n", m_nStepNo++,
             sName.GetString(), PartGrid(pPart).GetString(), "1JP", "30", "30", jettri::IntText(nNail).GetString(),
             jettri::IntText(nNode).GetString());
}

void COutputJet::WriteSwitchStep(COutputText& file, IPart* pPart, int nNail1, int nNail2) {
  // A switch SW1 gives "SW1.SWP", or "JSW1.SWP" with name heads on. The step joins the two nails
  // as a "1JP" jumper, with both tolerances at 30.
  CString sName = PartName(pPart) + ".SWP";
  if (m_bAddNameHead && !jettri::StartsWith(sName, "J")) sName = "J" + sName;
  WriteLines(file, "%6d %-12s %2s      0 %8s  %2s  %2s  0  0  0 %4s %4s  0  0  0  0  0\n", m_nStepNo++,
             sName.GetString(), PartGrid(pPart).GetString(), "1JP", "30", "30", jettri::IntText(nNail1).GetString(),
             jettri::IntText(nNail2).GetString());
}
