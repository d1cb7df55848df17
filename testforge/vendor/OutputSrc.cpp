// The SRC programs: the step file with the "6001" header and steps from 0, or with the
// "SRCICT" header and steps from 0001 beside one ".ics" file per IC and the pin file "Anet.QD".
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <testforge/StepListWriters.h>

#include <set>
#include <string>

#include "jettri/StepParts.h"
#include "vendor/StepText.h"

using vendor::WriteLines;

namespace {

// Builds the SRC step program as text and saves it; the second class adds a pin list for each
// class 0 part and one pin file for the whole board. Output composes twice through ComposeCounted,
// so m_nStepCount already holds the total when the header that is kept gets written. For a step,
// WriteStep lets BuildStep collect name, value, type, grid and tolerances, then prints them in the
// layout of its own class. COutputSrcIcs starts on its extra files only after the base Output has
// succeeded, and takes their parts from m_aParts.
constexpr int kAnetEntriesPerLine = 6;

// Gives -1 both for a missing pin and for one that is no IGraphicFeature; dynamic_cast of a null
// pointer is null, so one test covers both.
int PinNet(IPart* pPart, int nPos) {
  auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(nPos, nullptr));
  return pPin == nullptr ? -1 : pPin->GetNet();
}

// A pad reports its own centre, another pin gives the middle of its bounding rectangle, and a
// missing pin stays at (0, 0).
POINT PinCentre(IPart* pPart, int nPos) {
  IFeature* pPin = pPart->GetPin(nPos, nullptr);
  POINT pt{0, 0};
  if (auto* pPad = dynamic_cast<IPad*>(pPin)) {
    pPad->GetCenter(&pt);
  } else if (pPin != nullptr) {
    RECT rc{0, 0, 0, 0};
    pPin->GetRect(&rc, nullptr);
    // The sum is made in 64 bits because two large LONG values could overflow; left 100 and right
    // 301 give 200.
    pt = POINT{static_cast<LONG>((static_cast<long long>(rc.left) + rc.right) / 2),
               static_cast<LONG>((static_cast<long long>(rc.top) + rc.bottom) / 2)};
  }
  return pt;
}

// The file name of a stem and extension; stems that clean to the same name get "_2", "_3" ...
// in the order they come.
CString UniqueName(const CString& sStem, const char* pszExtension, std::set<std::string>& used) {
  CString sName = sStem + pszExtension;
  // insert() tests and reserves the name in one go. Two stems "U1" give "U1.ics" and "U1_2.ics";
  // had a stem "U1_2" come first, the second "U1" would go on to "U1_3.ics".
  for (int k = 2; !used.insert(sName.GetString()).second; ++k)
    sName.Format("%s_%d%s", sStem.GetString(), k, pszExtension);
  return sName;
}

}  // namespace

COutputSrcTdf::COutputSrcTdf(const SrcWriterArgs& args)
    : COutputIctStep(FALSE), m_bAddNC(args.bAddNC), m_bAddNP(args.bAddNP) {
  m_sExtension = ".tdf";
  // BuildStep looks for "-1" as the node text of an unmapped net, so this flag and that test have
  // to change together.
  m_bUnmappedNetIsZero = FALSE;
  m_bReversePair = FALSE;
}

COutputSrcTdf::~COutputSrcTdf() = default;

BOOL COutputSrcTdf::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  COutputText file;
  if (!vendor::ComposeCounted(*this, sFolder, pInfo, m_nStepCount, file)) return FALSE;
  return SaveMainFile(file, pInfo);
}

void COutputSrcTdf::WriteHeader(COutputText& file, IFunctionModuleInfo*) {
  // The 12 counts the type names after it, so adding or removing a name must change it too.
  WriteLines(file, "6001\n%d\n%d\n12\nR\nC\nL\nJP\nTRAN\nOP\nIC\nPN\nZ\nW\nJET\nOSC\n6\n0\n1\n2\n3\n", m_nMinNail,
             m_nMaxNail);
}

// The step line separates its fields by blanks alone, so an empty value would shift the columns
// behind it; "0" without a unit keeps them in place.
void COutputSrcTdf::GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) {
  COutputIctStep::GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  if (!sValue.IsEmpty()) return;
  sValue = "0";
  sUnit.Empty();
}

// Pins 1 and 2 give "-1_2", an IC ground step names its signal pin alone, such as "_7", and a pair
// with a -1 in it gives no text.
void COutputSrcTdf::GetPinText(CString& sText, IPart*, int nPin1, int nPin2, int, BOOL bIcGround) {
  if (bIcGround)
    sText.Format("_%d", vendor::SignalPin(*this, nPin1, nPin2));
  else
    sText = vendor::PinPairText("-%d_%d", nPin1, nPin2);
}

// Class 0 is "IC" in a ground step and otherwise "JP", which is also the fallback for classes not
// tested here.
CString COutputSrcTdf::GetSrcType(IPart* pPart, BOOL bIcGround) {
  const int nClass = pPart->GetPartClass();
  if (nClass == 0) return bIcGround ? "IC" : "JP";
  if (vendor::IsSemiconductorClass(nClass)) return pPart->GetPinCount() == 2 ? "PN" : "TRAN";
  if (vendor::IsResistorClass(nClass)) return "R";
  if (vendor::IsCapacitorClass(nClass)) return "C";
  return nClass == 14 ? "L" : "JP";
}

COutputSrcTdf::StepFields COutputSrcTdf::BuildStep(IPart* pPart, const CString& sNode1, const CString& sNode2,
                                                   const CString& sPinText, BOOL bIcGround) {
  StepFields f;
  f.sName = vendor::PartName(pPart) + sPinText;
  // The marks follow the pin text, "/NP" before "/NC", so a name can read "R5-1_2/NP/NC".
  if (m_bAddNP && vendor::HasNode(sNode1, sNode2, "-1")) f.sName += "/NP";
  CString sUnit;
  GetPartValue(pPart, f.sValue, sUnit, f.sTolPlus, f.sTolMinus);
  vendor::OneLineValues(f.sValue, sUnit, f.sTolPlus, f.sTolMinus);
  // The unit is joined after this test, so an "/NC" part shows a bare "0", while 10 and K give
  // "10K".
  if (m_bAddNC && HasNoValue(pPart)) {
    f.sName += "/NC";
    f.sValue = "0";
    sUnit.Empty();
  }
  f.sValue += sUnit;
  f.sType = GetSrcType(pPart, bIcGround);
  f.sGrid = vendor::PartGrid(*this, pPart);
  return f;
}

void COutputSrcTdf::WriteStep(COutputText& file, IPart* pPart, int, const CString& sNode1, const CString& sNode2,
                              const CString& sPinText, BOOL bIcGround) {
  const StepFields f = BuildStep(pPart, sNode1, sNode2, sPinText, bIcGround);
  // Printing one less than m_nStepNo makes the steps run from 0, while the counter itself still
  // ends one above the total, as ComposeCounted needs.
  WriteLines(file, "%d %s %s %s 0 %s %s %s -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 %s %s 0\n", m_nStepNo++ - 1,
             f.sName.GetString(), f.sValue.GetString(), f.sType.GetString(), f.sGrid.GetString(), sNode1.GetString(),
             sNode2.GetString(), f.sTolPlus.GetString(), f.sTolMinus.GetString());
}

COutputSrcIcs::COutputSrcIcs(const SrcWriterArgs& args) : COutputSrcTdf(args) {}

COutputSrcIcs::~COutputSrcIcs() = default;

BOOL COutputSrcIcs::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  // A failed step file ends the run here; later failures only clear bAll, and the remaining files
  // are still tried.
  if (!COutputSrcTdf::Output(sFolder, pInfo)) return FALSE;
  BOOL bAll = TRUE;
  std::set<std::string> used;
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    if (m_aParts[i]->GetPartClass() != 0) continue;
    const CString sStem = SafeFileComponent(vendor::PartName(m_aParts[i]));
    if (!WriteIcFile(sFolder, UniqueName(sStem, ".ics", used), m_aParts[i])) bAll = FALSE;
  }
  if (!WriteAnetFile(sFolder)) bAll = FALSE;
  return bAll;
}

void COutputSrcIcs::WriteHeader(COutputText& file, IFunctionModuleInfo*) {
  // The 7 counts the type names below it, and the step total closes the header.
  WriteLines(file, "SRCICT\n%.4d\n%.4d\n   7\nR\nC\nPN\nIC\nJP\nL\nTN\n   0\n%.4d\n", m_nMinNail, m_nMaxNail,
             m_nStepCount);
}

void COutputSrcIcs::AddPartSteps(COutputText& file, IPart* pPart, int nIndex) {
  // Class 0 parts put no steps into the main file; their pins go out through WriteIcFile instead.
  // The counting pass skips them as well, so the header total leaves them out.
  if (pPart->GetPartClass() != 0) COutputSrcTdf::AddPartSteps(file, pPart, nIndex);
}

void COutputSrcIcs::WriteStep(COutputText& file, IPart* pPart, int, const CString& sNode1, const CString& sNode2,
                              const CString& sPinText, BOOL bIcGround) {
  const StepFields f = BuildStep(pPart, sNode1, sNode2, sPinText, bIcGround);
  WriteLines(file,
             "%.4d %-10s %-10s %-8s ---- %-4s %4s %4s 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 "
             "0000 %s %s 0\n",
             m_nStepNo++, f.sName.GetString(), f.sValue.GetString(), f.sType.GetString(), f.sGrid.GetString(),
             sNode1.GetString(), sNode2.GetString(), f.sTolPlus.GetString(), f.sTolMinus.GetString());
}

BOOL COutputSrcIcs::WriteIcFile(const CString& sFolder, const CString& sName, IPart* pPart) {
  COutputText file;
  WriteLines(file, "Name=%s\nType=4029\nLoc=%s\nPow=\nGnd=\n", vendor::PartName(pPart).GetString(),
             vendor::PartGrid(*this, pPart).GetString());
  for (int nPos = 0; nPos < pPart->GetPinCount(); ++nPos) {
    int nPin = 0;
    // nPos only walks the pins; the number printed is the one GetPin puts into nPin.
    pPart->GetPin(nPos, &nPin);
    CString sNode;
    GetNodeText(sNode, PinNet(pPart, nPos), pPart, nPos);
    WriteLines(file, "%d=%s\n", nPin, sNode.GetString());
  }
  // SaveNamed takes the folder from m_sFolder, so it has to be set first.
  m_sFolder = sFolder;
  return vendor::SaveNamed(*this, sName, file);
}

BOOL COutputSrcIcs::WriteAnetFile(const CString& sFolder) {
  COutputText file;
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    file.Line(vendor::PartName(pPart));
    const bool bBottom = jettri::IsBottomPart(*this, pPart);
    CString sLine;
    for (int nPos = 0; nPos < pPart->GetPinCount(); ++nPos) {
      int nPin = 0;
      pPart->GetPin(nPos, &nPin);
      const POINT pt = PinCentre(pPart, nPos);
      CString sGrid, sNode, sEntry;
      // TRUE is what PartGrid passes to rule out the exchanged grid, so only bottom parts can get
      // an exchanged cell.
      GetGridLocation(sGrid, bBottom ? FALSE : TRUE, &pt);
      GetNodeText(sNode, PinNet(pPart, nPos), pPart, nPos);
      sEntry.Format(" %4d%s-(%4s)", nPin, sGrid.GetString(), sNode.GetString());
      sLine += sEntry;
      // A line is written at every sixth entry: 14 pins give lines of 6, 6 and 2, and 12 pins
      // leave nothing for the write after the loop.
      if ((nPos + 1) % kAnetEntriesPerLine != 0) continue;
      file.Line(sLine);
      sLine.Empty();
    }
    if (!sLine.IsEmpty()) file.Line(sLine);
  }
  m_sFolder = sFolder;
  return vendor::SaveNamed(*this, "Anet.QD", file);
}
