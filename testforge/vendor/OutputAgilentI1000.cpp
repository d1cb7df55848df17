// The Agilent i1000 program: the component data file with its seven sections of step lines by
// kind of part, and the bill of materials with one line per part.
#include <boardkeep/IPart.h>
#include <testforge/StepListWriters.h>

#include "vendor/StepText.h"

using vendor::WriteLines;

namespace {

// Builds the component data and the bill of materials in one walk over the parts. Output goes
// through kSections, and WriteClass passes each matching part to AddPartSteps for its steps and
// adds one bill line for it. GetPinText and WriteStep give the steps their format, while
// GetPartValue feeds both the step lines and the bill. Both texts are held in memory and saved
// only after the walk.
struct Section {
  const char* pszTag;
  std::vector<int> classes;
};

// The order here is the order of the lines in both files. A class that is not listed, such as 11,
// 18 or 21, gets neither steps nor a bill line, and a class listed twice would have its parts
// written twice.
const Section kSections[] = {
    {"R", {3, 4, 22, 23, 24}},
    {"C", {5, 6, 25, 26, 27}},
    {"L", {14}},
    {"D", {1}},
    {"V", {7}},
    {"Q", {2}},
    {"JP", {0, 8, 9, 10, 12, 13, 15, 16, 17, 19, 20}},
};

bool KeepsBaseValue(int nClass) {
  return nClass == 1 || nClass == 7 || nClass == 14 || vendor::IsResistorClass(nClass) ||
         vendor::IsCapacitorClass(nClass);
}

// The mark "F", which GetPartValue sets for jumper-like parts, stays bare, while "10" becomes
// "10%".
CString Percent(const CString& sTolerance) {
  return sTolerance == "F" ? sTolerance : sTolerance + "%";
}

}  // namespace

COutputAgilentI1000::COutputAgilentI1000() : COutputIctStep(FALSE) {
  m_sExtension = ".atd";
}

COutputAgilentI1000::~COutputAgilentI1000() = default;

BOOL COutputAgilentI1000::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  m_sFolder = sFolder;
  if (!PrepareOutput(pInfo)) return FALSE;
  COutputText atd, bom;
  atd.Line("{>>>>Component Data>>>>}");
  bom.Line("BEGIN");
  // WriteClass reaches the bill through this member. It points at a local, so it must be cleared
  // before Output returns.
  m_pBomFile = &bom;
  for (const Section& section : kSections) {
    // Step numbers start again at 1 in each section.
    m_nSectionStepNo = 1;
    atd.FormatLine("{>>>>%s>>>>}", section.pszTag);
    for (int nClass : section.classes) WriteClass(atd, nClass);
    atd.FormatLine("{<<<<%s<<<<}", section.pszTag);
  }
  m_pBomFile = nullptr;
  atd.Line("{<<<<ComponentData<<<<}");
  bom.Line("END");
  // Both saves run before the results are joined, so a failed first file does not stop the second.
  const BOOL bAtd = SaveMainFile(atd, pInfo);
  const BOOL bBom = SaveMainFile(bom, pInfo, ".bom");
  return bAtd && bBom;
}

// Scans the whole part list for one class, which groups the lines by class and keeps list order
// within it.
void COutputAgilentI1000::WriteClass(COutputText& file, int nClass) {
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    if (pPart->GetPartClass() != nClass) continue;
    AddPartSteps(file, pPart, static_cast<int>(i));
    if (m_pBomFile == nullptr) continue;
    CString sValue, sUnit, sTolPlus, sTolMinus;
    GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
    vendor::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
    WriteLines(*m_pBomFile, "%-20s ; %10s ; %-20s ;;;;;\n", vendor::PartName(pPart).GetString(),
               GetBomType(pPart).GetString(), (sValue + sUnit).GetString());
  }
}

void COutputAgilentI1000::GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus,
                                       CString& sTolMinus) {
  COutputIctStep::GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  const int nClass = pPart->GetPartClass();
  if (KeepsBaseValue(nClass)) return;
  // Class 2 gets a fixed 0.7 V but keeps the tolerances from the base class; the classes that fall
  // past this block lose those too.
  if (nClass == 2) {
    sValue = "0.7";
    sUnit = "V";
    return;
  }
  sValue = "4JP";
  sUnit.Empty();
  sTolPlus = sTolMinus = "F";
}

void COutputAgilentI1000::GetPinText(CString& sText, IPart*, int nPin1, int nPin2, int, BOOL) {
  sText = vendor::PinPairText("-%d-%d", nPin1, nPin2);
}

void COutputAgilentI1000::WriteStep(COutputText& file, IPart* pPart, int, const CString& sNode1, const CString& sNode2,
                                    const CString& sPinText, BOOL) {
  const CString sName = vendor::PartName(pPart) + sPinText;
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  vendor::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
  const char cKind = vendor::HasNode(sNode1, sNode2, "0") ? 'P' : '@';
  // The number advances only when a line is written, so a section has no gaps. Value and unit
  // share one field: "10" and "K" give "10K".
  WriteLines(file, "%d;%c;%s;%s;0;%s;%s;%s;%s;1;0;0;%s;%s;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;F;0;\n", m_nSectionStepNo++,
             cKind, sName.GetString(), vendor::PartGrid(*this, pPart).GetString(), (sValue + sUnit).GetString(),
             Percent(sTolPlus).GetString(), Percent(sTolMinus).GetString(), GetMeasureCode(pPart).GetString(),
             sNode1.GetString(), sNode2.GetString());
}

CString COutputAgilentI1000::GetMeasureCode(IPart* pPart) {
  const int nClass = pPart->GetPartClass();
  if (vendor::IsResistorClass(nClass)) return "CC";
  if (nClass == 1 || nClass == 7) return "LV";
  if (nClass == 2 || nClass == 14 || vendor::IsCapacitorClass(nClass)) return "0";
  return "JP";
}

// The bill's letters do not follow the sections: class 9 stands in section JP and is measured as
// "JP", yet is billed as "R", and class 13 is billed as "F".
CString COutputAgilentI1000::GetBomType(IPart* pPart) {
  const int nClass = pPart->GetPartClass();
  if (vendor::IsResistorClass(nClass) || nClass == 9) return "R";
  if (vendor::IsCapacitorClass(nClass)) return "C";
  switch (nClass) {
    case 14: return "L";
    case 1:
    case 7: return "D";
    case 2: return "Q";
    case 13: return "F";
    default: return "U";
  }
}
