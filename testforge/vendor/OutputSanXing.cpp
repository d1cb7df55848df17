// The SanXing program: raw marker bytes, a header with the board title, two dates, the nail
// range and the step count, one fixed-column line per step and the closing marker bytes.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IPart.h>
#include <testforge/StepListWriters.h>

#include "res/TestforgeResource.h"
#include "vendor/StepText.h"

namespace {

// Writes a program whose header states the number of steps before the steps themselves. Output
// therefore composes the text twice: the first pass counts the steps and catches node numbers that
// are too wide, the second prints the real count and is saved. WriteHeader, AddPartSteps,
// WriteStep and WriteSpecialSteps supply the content. Whatever decides if a step is written must
// answer alike in both passes, or the header would disagree with the lines below it.
constexpr int kNodeWidth = 4;

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// English month names whatever the locale says.
const char* MonthName(int nMonth) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A month outside 0 to 11 gives an empty name instead of reading past the table.
  return nMonth >= 0 && nMonth < 12 ? kMonths[nMonth] : "";
}

// Without a window the title is empty. It is reduced to one line because the header's fields are
// told apart by line.
CString BoardTitle(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo == nullptr ? nullptr : pInfo->GetGraphicWnd();
  return pWnd == nullptr ? CString() : vendor::OneLine(pWnd->GetTitle());
}

}  // namespace

COutputSanXing::COutputSanXing(const SanXingWriterArgs& args)
    : COutputIctStep(FALSE),
      m_bOutputIcShort(args.bOutputIcShort),
      m_bOutputConnectorShort(args.bOutputConnectorShort),
      m_bOutputNP(args.bOutputNP),
      m_bAddNP(args.bAddNP),
      m_clock(LocalNow) {
  m_sExtension = ".pga";
  m_bReversePair = FALSE;
}

COutputSanXing::~COutputSanXing() = default;

BOOL COutputSanXing::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  // Both members are cleared so that an earlier run cannot leave its count or its failure behind.
  m_nStepCount = 0;
  m_bNodeTooLong = FALSE;
  COutputText counted;
  if (!ComposeOutput(sFolder, pInfo, counted) || m_bNodeTooLong) return FALSE;
  // m_nStepNo holds the next free number: after 12 steps it is 13, so the count is 12.
  m_nStepCount = m_nStepNo - 1;
  COutputText file;
  if (!ComposeOutput(sFolder, pInfo, file)) return FALSE;
  return SaveMainFile(file, pInfo);
}

void COutputSanXing::WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) {
  // Each marker is a single raw byte on its own line. Converting the text to UTF-8 would turn 0xF0
  // and 0xA0 into two bytes each.
  file.TextLines("\xF0\n\xA0\n\x60\n");
  const std::tm now = m_clock();
  CString sMonthFirst, sYearFirst;
  // The tm fields count years from 1900 and months from 0, so tm_mon 2 prints as "Mar" and "03".
  sMonthFirst.Format("%s %d.%02d.%02d", MonthName(now.tm_mon), now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
  sYearFirst.Format("%d.%02d.%02d.(%s)", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, MonthName(now.tm_mon));
  vendor::WriteLines(file, "%s %s\nKUP11148Z       \n    0\n    0\n%s\n@\na\n%4d %d\nA\nb\n%4d\n",
                     BoardTitle(pInfo).GetString(), sMonthFirst.GetString(), sYearFirst.GetString(), m_nMinNail,
                     m_nMaxNail, m_nStepCount);
}

void COutputSanXing::WriteSpecialSteps(COutputText& file, IFunctionModuleInfo*) {
  file.TextLines("\x42\n\x80\n\xD0\n");
}

// Parts of class 0 and 17 are dropped here as a whole, ground steps included, unless their option
// is on. They use up no step numbers.
void COutputSanXing::AddPartSteps(COutputText& file, IPart* pPart, int nIndex) {
  const int nClass = pPart->GetPartClass();
  if ((nClass == 0 && !m_bOutputIcShort) || (nClass == 17 && !m_bOutputConnectorShort)) return;
  COutputIctStep::AddPartSteps(file, pPart, nIndex);
}

void COutputSanXing::GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int, BOOL bIcGround) {
  if (bIcGround) {
    // A ground step names only its signal pin, "-5", where a pin pair reads "-1-2".
    sText.Format("-%d", vendor::SignalPin(*this, nPin1, nPin2));
    return;
  }
  if (GetTransistorPinText(sText, pPart, nPin1, nPin2, "-%c%c")) return;
  sText = vendor::PinPairText("-%d-%d", nPin1, nPin2);
}

void COutputSanXing::WriteStep(COutputText& file, IPart* pPart, int, const CString& sNode1, const CString& sNode2,
                               const CString& sPinText, BOOL bIcGround) {
  const bool bNoNail = vendor::HasNode(sNode1, sNode2, "0");
  // Leaving before the width check means that a skipped step cannot make the run fail.
  if (!m_bOutputNP && bNoNail) return;
  if (sNode1.GetLength() > kNodeWidth || sNode2.GetLength() > kNodeWidth) {
    // A cut node number would name another nail.
    m_bNodeTooLong = TRUE;
    // Composing goes on after the flag is set, so further steps with wide nodes are reported too;
    // Output then returns FALSE without a second pass or a file.
    ReportPartLine(IDS_TESTFORGE_NODE_TOO_LONG, pPart);
    return;
  }
  CString sName = vendor::PartName(pPart) + sPinText;
  if (m_bAddNP && bNoNail) sName += "/NP";
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  vendor::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
  // The unit is added only to an existing value, so a lone unit never fills the column.
  if (!sValue.IsEmpty()) sValue += sUnit;
  if (sTolPlus.IsEmpty()) sTolPlus = "0";
  const int nClass = pPart->GetPartClass();
  // The ground test comes first, so a semiconductor's ground step gets "2.0V", not "3.0V".
  const char* pszVoltage = bIcGround ? "2.0V" : vendor::IsSemiconductorClass(nClass) ? "3.0V" : "....";
  const CString sShortValue = vendor::Cut(sValue, 7);
  // The only place that advances m_nStepNo in this class, after all the early returns, so the
  // count in the header matches the lines. Name, value and tolerance are cut to their column
  // widths to keep later columns in place.
  vendor::WriteLines(file, "%5d %-8s %2s %4s %-4s %-4s 0    0    0    0    0    %7s 0 %-2s %7s ......\n", m_nStepNo++,
                     vendor::Cut(sName, 8).GetString(), vendor::PartGrid(*this, pPart, true).GetString(), pszVoltage,
                     sNode1.GetString(), sNode2.GetString(), sShortValue.GetString(),
                     vendor::Cut(sTolPlus, 2).GetString(), sShortValue.GetString());
}
