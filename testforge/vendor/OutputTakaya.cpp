// The Takaya fixture-tester program: header and group sections, one three-line record per step
// in "@D", and the empty closing sections.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IPart.h>
#include <testforge/StepListWriters.h>

#include "vendor/StepText.h"

using vendor::WriteLines;

// Composes one text file in two passes: the first only counts the steps, the second writes them
// below a header that holds the count. WriteHeader ends by opening the step section, WriteStep
// appends the records and WriteSpecialSteps adds the closing sections. m_nStepNo ties them
// together, since it numbers the records and also yields the count.
COutputTakaya::COutputTakaya(const StepWriterArgs& args)
    : COutputIctStep(FALSE), m_bAddNP(args.bAddNP), m_bAddNC(args.bAddNC), m_bAddNameHead(args.bAddNameHead) {
  m_sExtension = ".ta3";
  m_bReversePair = args.bOutputDiodeInReverse;
}

COutputTakaya::~COutputTakaya() = default;

BOOL COutputTakaya::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  COutputText file;
  if (!vendor::ComposeCounted(*this, sFolder, pInfo, m_nStepCount, file)) return FALSE;
  return SaveMainFile(file, pInfo);
}

// The search starts at 1, so an empty list gives 0; a highest entry of 101 gives 100.
int COutputTakaya::GetMaxPinNumber() const {
  int nMax = 1;
  for (INT_PTR i = 0; i < m_aNetNail.GetSize(); ++i)
    if (m_aNetNail[i] > nMax) nMax = m_aNetNail[i];
  return nMax - 1;
}

void COutputTakaya::WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) {
  // Without a module info or a window the title stays empty and the header is still written.
  IGraphicWnd* pWnd = pInfo == nullptr ? nullptr : pInfo->GetGraphicWnd();
  const CString sTitle = pWnd == nullptr ? CString() : vendor::OneLine(pWnd->GetTitle());
  const int nMaxPin = GetMaxPinNumber();
  // The step section heading has to stay last, because the records follow it directly.
  WriteLines(file,
             "\nVer. :4\nModel name      :%s\nNG map mode     :2\nNG map X,Y      :10,6\nMax pin No.     :%d\n"
             "Total good Qt'y :0\nTotal fail Qt'y :0\nTest mode       :FE  08\n"
             "\n@GS (GROUP STEP)\n1(1,%d)\n\n@GP (GROUP PIN)\n1(1,%d)\n\n@D ( STEP DATA )\n",
             sTitle.GetString(), nMaxPin, m_nStepCount, nMaxPin);
}

void COutputTakaya::WriteSpecialSteps(COutputText& file, IFunctionModuleInfo*) {
  file.TextLines(
      "\n@G1\n@O ( OPEN DATA )\n\n@S ( SHORT DATA )\n\n\n@GE\n\n@M ( NON ACCESS PIN )\n\n@P ( PIN LOCATION )\n\n@E\n");
}

void COutputTakaya::WriteStep(COutputText& file, IPart* pPart, int, const CString& sNode1, const CString& sNode2,
                              const CString&, BOOL) {
  CString sName = vendor::PartName(pPart);
  if (m_bAddNP && vendor::HasNode(sNode1, sNode2, "0")) sName += "/NP";
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  vendor::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
  if (sTolPlus.IsEmpty()) sTolPlus = "30";
  if (sTolMinus.IsEmpty()) sTolMinus = "30";
  // Copied before the "/NC" branch empties sValue: the value column then goes blank, while the two
  // number columns further right keep the number without a unit.
  const CString sNumber = sValue;
  if (m_bAddNC && HasNoValue(pPart)) {
    sName += "/NC";
    sValue.Empty();
    sUnit.Empty();
  }
  // sPrefix is not read afterwards; the record prints sName as it stands after this call, which
  // gets the name with its marks already on.
  if (m_bAddNameHead) {
    CString sPrefix;
    GetClassPrefix(sName, pPart->GetPartClass(), sPrefix, TRUE);
  }
  // A record spans three lines but must take exactly one number, or the header's count would be
  // wrong.
  WriteLines(file,
             "%.4d %2s   %-6s %-6s %4s %4s %2s  %2s 00 + 02; %5s %-2s:%5s %-2s 20   \n    :\n    :11 01 01 00 00 00 00 "
             "00 00 00 0 0\n",
             m_nStepNo++, vendor::PartGrid(*this, pPart).GetString(), sName.GetString(), (sValue + sUnit).GetString(),
             sNode1.GetString(), sNode2.GetString(), sTolPlus.GetString(), sTolMinus.GetString(), sNumber.GetString(),
             sUnit.GetString(), sNumber.GetString(), sUnit.GetString());
}
