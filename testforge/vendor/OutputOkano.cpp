// The Okano program: step lines in ".tx1" by measuring mode, and with the ICs in ".tx3" the IC
// blocks of pin lines with their pin-to-ground steps.
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <testforge/StepListWriters.h>

#include "vendor/StepText.h"

using vendor::WriteLines;

namespace {

// Produces Okano step lines, with the ICs split off into a second file when m_bIcToTx3 is set.
// Output chooses between the base class's run and OutputWithIcFile, which sends class 0 parts
// through WriteIcBlock. WriteStep formats the lines and asks GetOkanoMode for mode, range and
// tolerance. GetPinText and WriteStep both depend on m_bIcToTx3, because the pin text serves as
// the first column of an IC line, so the two must change together.
constexpr char kTx1Header[] =
    "STEP PARTS NAME LO ACT   UN STD   UN MEAS  UN RO,CO UN MD-R H-LIM UN L-LIM UN HPIN LPIN G01  G02  G03  G04  G05  "
    "G06  G07  G08  G09  G10  JFHPA RTY W[ms] CTRL.RLY     PW.R\n";
constexpr char kTx3Header[] =
    "M GR PARTS NAME           LO TYP PIN     GND VCC GURD REF\n"
    "M PIN       ACT.  UN STD.  UN MEAS  UN MD-R H-LIM UN L-LIM UN HPIN LPIN JFHPA RTY W[ms]\n";

// The default serves mode 10, which GetOkanoMode gives to semiconductors.
const char* ModeDigit(int nMode) {
  switch (nMode) {
    case 14: return "0";
    case 13: return "1";
    case 1: return "2";
    case 2: return "3";
    case 4: return "4";
    case 7: return "5";
    case 9: return "6";
    default: return "7";
  }
}

}  // namespace

COutputOkano::COutputOkano(const StepWriterArgs& args)
    : COutputIctStep(FALSE),
      m_bAddNP(args.bAddNP),
      m_bAddNC(args.bAddNC),
      m_bAddNameHead(args.bAddNameHead),
      m_bIcToTx3(args.bIcToTx3) {
  m_sExtension = ".tx1";
  m_bReversePair = args.bOutputDiodeInReverse;
}

COutputOkano::~COutputOkano() = default;

// Chooses the measuring mode from class and size and overwrites both tolerances whatever came in.
// Value and unit are replaced only for semiconductors and forced diode steps; other parts keep
// theirs.
void COutputOkano::GetOkanoMode(int nClass, BOOL bForceDiode, CString& sValue, CString& sUnit, CString& sTolPlus,
                                CString& sTolMinus, int& nMode, int& nRange) {
  CString sTolerance = "30 %";
  nRange = 0;
  // The size is read first, since the branches below may overwrite the value and unit it comes
  // from.
  const double dValue = ValueInBaseUnit(sValue, sUnit);
  if (vendor::IsSemiconductorClass(nClass)) {
    nMode = 10;
    nRange = 2;
    sValue = "0.700";
    sUnit = "V";
  } else if (vendor::IsResistorClass(nClass)) {
    // The limit belongs to the upper mode: a base value of 10 gives mode 1, 9.9 gives mode 2.
    nMode = dValue >= 10.0 ? 1 : 2;
    sTolerance = "10 %";
  } else if (vendor::IsCapacitorClass(nClass)) {
    nMode = dValue >= 0.1 ? 4 : 7;
  } else if (nClass == 9) {
    nMode = 13;
  } else if (nClass == 14) {
    nMode = 9;
  } else {
    nMode = 14;
  }
  // Runs last so that it overrides the class's choice of mode, range and value. The tolerance
  // picked above stays, 30 % for anything but a resistor.
  if (bForceDiode) {
    nMode = 10;
    nRange = 5;
    sValue = "0.700";
    sUnit = "V";
  }
  sTolPlus = sTolMinus = sTolerance;
}

// Joins the mode's digit and the name key: a class 14 part has mode 9, so its code starts with
// "6". GetOkanoMode works on local copies here, and only the mode is used.
void COutputOkano::GetPartTypeCode(CString& sCode, IPart* pPart) {
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  int nMode = 0;
  int nRange = 0;
  GetOkanoMode(pPart->GetPartClass(), FALSE, sValue, sUnit, sTolPlus, sTolMinus, nMode, nRange);
  CString sName;
  pPart->GetName(&sName);
  sCode = CString(ModeDigit(nMode)) + MakeNameKey(sName);
}

void COutputOkano::GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int, BOOL bIcGround) {
  if (bIcGround) {
    // Pins 3 and 8 give "   3-   8", nine characters, which fill the nine-wide pin column that
    // WriteStep prints for ICs.
    if (m_bIcToTx3)
      sText.Format("%4d-%4d", nPin1, nPin2);
    else
      sText.Format(vx::RuntimeFormat(m_bGndPinFirst ? " G-%d" : " %d-G"), vendor::SignalPin(*this, nPin1, nPin2));
    return;
  }
  if (GetTransistorPinText(sText, pPart, nPin1, nPin2, " %c_%c")) return;
  sText = pPart->GetPartClass() == 0 && m_bIcToTx3 ? vendor::PinPairText("%4d-%4d", nPin1, nPin2)
                                                   : vendor::PinPairText(" %d_%d", nPin1, nPin2);
}

void COutputOkano::WriteStep(COutputText& file, IPart* pPart, int, const CString& sNode1, const CString& sNode2,
                             const CString& sPinText, BOOL bIcGround) {
  const int nClass = pPart->GetPartClass();
  CString sName = vendor::PartName(pPart) + sPinText;
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  vendor::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
  const bool bOpen = vendor::HasNode(sNode1, sNode2, "0");
  if (m_bAddNP && bOpen) sName += "/NP";
  // The value is emptied before GetOkanoMode runs, so a semiconductor or ground step still gets
  // its 0.700 V back, while other parts keep the blank.
  if (m_bAddNC && HasNoValue(pPart)) {
    sName += "/NC";
    sValue.Empty();
    sUnit.Empty();
  }
  int nMode = 0;
  int nRange = 0;
  CString sTolerance;
  // sTolerance sits in the place of the upper tolerance and comes back as, say, "30 %"; the lower
  // limit is then made from it as "-30 %".
  GetOkanoMode(nClass, bIcGround, sValue, sUnit, sTolerance, sTolMinus, nMode, nRange);
  if (sName.IsEmpty()) sName = "Undefined";
  if (m_bAddNameHead) {
    CString sPrefix;
    GetClassPrefix(sName, nClass, sPrefix, TRUE);
  }
  const CString sLow = "-" + sTolerance;
  // IC lines carry the pin text instead of the part name and no step number, so they leave
  // m_nStepNo alone.
  if (m_bIcToTx3 && nClass == 0) {
    // Only a step that still has neither value nor unit after the mode choice takes this default.
    if (sValue.IsEmpty() && sUnit.IsEmpty()) {
      sValue = "10.00";
      sUnit = "o";
    }
    // D marks a pin-to-ground step and S a step between two pins.
    WriteLines(file, "%c %-9s %6s%2s %6s%2s          %2d-%d %8s %8s %4s %4s 00000   0     0\n", bIcGround ? 'D' : 'S',
               vendor::Cut(sPinText, 9).GetString(), sValue.GetString(), sUnit.GetString(), sValue.GetString(),
               sUnit.GetString(), nMode, nRange, sTolerance.GetString(), sLow.GetString(), sNode1.GetString(),
               sNode2.GetString());
    return;
  }
  // The name is cut after its suffixes are added, to hold the column at ten: "R1 1_2/NP" fits with
  // nine characters, while a longer name loses its end.
  WriteLines(file,
             "%4d %-10s %2s %6s%2s %6s%2s                   %2d-%d %8s %8s %4s %4s    0    0    0    0    0    0    0  "
             "  0    0    0 %d0000   0     0 000000000000 0000\n",
             m_nStepNo++, vendor::Cut(sName, 10).GetString(), vendor::PartGrid(*this, pPart).GetString(),
             sValue.GetString(), sUnit.GetString(), sValue.GetString(), sUnit.GetString(), nMode, nRange,
             sTolerance.GetString(), sLow.GetString(), sNode1.GetString(), sNode2.GetString(), bOpen ? 1 : 0);
}

BOOL COutputOkano::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  if (!m_bIcToTx3) return COutputIctStep::Output(sFolder, pInfo);
  return OutputWithIcFile(sFolder, pInfo);
}

// Fills both files in three walks over the parts: those with several pins outside class 0, then
// the single-pin parts, then one block per IC. The order of the first two walks sets the step
// numbers in ".tx1".
BOOL COutputOkano::OutputWithIcFile(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  m_sFolder = sFolder;
  m_nStepNo = 1;
  if (!PrepareOutput(pInfo)) return FALSE;
  COutputText tx1, tx3;
  tx1.TextLines(kTx1Header);
  tx3.TextLines(kTx3Header);
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    if (m_aParts[i]->GetPinCount() > 1 && m_aParts[i]->GetPartClass() != 0)
      AddPartSteps(tx1, m_aParts[i], static_cast<int>(i));
  }
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    if (m_aParts[i]->GetPinCount() == 1) AddPartSteps(tx1, m_aParts[i], static_cast<int>(i));
  }
  CIntArray groundNets;
  // If the board does not offer this interface, groundNets stays empty and the IC blocks are still
  // written.
  if (auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData)) pBoard->GetSideArray(FALSE, &groundNets);
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    if (m_aParts[i]->GetPartClass() == 0) WriteIcBlock(tx3, m_aParts[i], static_cast<int>(i), groundNets);
  }
  // Each file is saved whatever happens to the other, and TRUE needs both.
  const BOOL bTx1 = SaveMainFile(tx1, pInfo);
  const BOOL bTx3 = SaveMainFile(tx3, pInfo, ".tx3");
  return bTx1 && bTx3;
}

// Writes the block's heading line, then the IC's ordinary steps, then its pin-to-ground steps.
void COutputOkano::WriteIcBlock(COutputText& file, IPart* pPart, int nIndex, const CIntArray& groundNets) {
  int nGroundNet = -1;
  int nGroundPos = -1;
  FindGroundPin(pPart, groundNets, nGroundNet, nGroundPos);
  int nGroundPin = 0;
  // nGroundPos is a position in the part's pin list, so the pin number has to be fetched. Without
  // a ground pin the heading shows 0.
  if (nGroundPos >= 0) pPart->GetPin(nGroundPos, &nGroundPin);
  WriteLines(file, "#  1 %-10s           %s SIP %3d     %3d   0    0 GND\n", vendor::PartName(pPart).GetString(),
             vendor::PartGrid(*this, pPart).GetString(), pPart->GetPinCount(), nGroundPin);
  AddPartSteps(file, pPart, nIndex);
  AddIcPinSteps(file, pPart, nIndex, nGroundNet, nGroundPos);
}
