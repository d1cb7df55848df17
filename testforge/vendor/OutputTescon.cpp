// The TESCON program: at most 4000 step lines a file between the raw header with its step count
// and the raw trailer; the steps beyond go into continuation files named after the board with
// "_2", "_3" and so on, each with its own header and trailer, their numbers running on.
#include <boardkeep/IPart.h>
#include <testforge/StepListWriters.h>

#include <algorithm>
#include <climits>

#include "vendor/StepText.h"

namespace {

// Composes the TESCON program twice, first to count the steps and then to spread them over files
// of limited length. WriteStep formats a line and sends it to the main text or, past the limit, to
// WritePartLine, which opens and closes continuation texts in m_partFiles. Nothing is saved until
// both passes are done; Output then saves the main file and the continuations in order.
// m_nStepsLeft, m_nStepsInFile and m_bPartFileOpen carry the state between steps, so Output must
// reset them before the second pass.
const char* GroupDigit(int nClass) {
  if (nClass == 17) return "1";
  if (vendor::IsResistorClass(nClass)) return "2";
  if (vendor::IsCapacitorClass(nClass)) return "3";
  switch (nClass) {
    case 15: return "5";
    case 13: return "6";
    case 1:
    case 7: return "7";
    case 2: return "8";
    case 0: return "9";
    default: return "4";
  }
}

}  // namespace

COutputTescon::COutputTescon(const StepWriterArgs& args)
    : COutputIctStep(FALSE), m_bAddNC(args.bAddNC), m_bAddNP(args.bAddNP), m_bAddNameHead(args.bAddNameHead) {
  m_sExtension = ".pga";
  m_bReversePair = args.bOutputDiodeInReverse;
}

COutputTescon::~COutputTescon() = default;

BOOL COutputTescon::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  m_nStepsLeft = 0;
  // No step number can exceed INT_MAX, so the counting pass puts every line into counted and opens
  // no continuation file.
  m_nStepsPerFile = INT_MAX;
  m_partFiles.clear();
  COutputText counted;
  if (!ComposeOutput(sFolder, pInfo, counted)) return FALSE;
  m_nStepsPerFile = kStepsPerFile;
  m_nNextFileNo = 2;
  m_nStepsInFile = 0;
  m_bPartFileOpen = false;
  // m_nStepNo is the next free number, so one less is the total, which the header of the second
  // pass reads.
  m_nStepsLeft = m_nStepNo - 1;
  COutputText file;
  if (!ComposeOutput(sFolder, pInfo, file)) return FALSE;
  // A full continuation file was already closed by WritePartLine; only a partly filled last one
  // still lacks its trailer.
  if (m_bPartFileOpen) ClosePartFile();
  BOOL bAll = vendor::SaveNamed(*this, MainFileName(pInfo), file);
  for (const PartFile& part : m_partFiles)
    if (!vendor::SaveNamed(*this, part.sName, part.text)) bAll = FALSE;
  return bAll;
}

void COutputTescon::WriteHeader(COutputText& file, IFunctionModuleInfo*) {
  file.TextLines("\xE0\r\n\xA0\r\n");
  file.TextLines("`\n\n\n00000\n00000\n\n@\na\n   0   0\nA\nb\n");
  // Gives this file's own share: 9000 steps make 4000, 4000 and 1000, because WritePartLine lowers
  // m_nStepsLeft before it writes each further header.
  vendor::WriteLines(file, "%d\n", std::min(m_nStepsLeft, m_nStepsPerFile));
}

void COutputTescon::WriteSpecialSteps(COutputText& file, IFunctionModuleInfo*) {
  file.TextLines("\x42\n\x80\n\xC0\n");
}

void COutputTescon::GetPartTypeCode(CString& sCode, IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  // A class 3 part gets "2" followed by the key of its name.
  sCode = CString(GroupDigit(pPart->GetPartClass())) + MakeNameKey(sName);
}

void COutputTescon::GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int, BOOL bIcGround) {
  if (bIcGround) {
    // For pins 1 and 5 this gives "/G-5" with the ground pin first and "/1-G" otherwise.
    sText.Format(vx::RuntimeFormat(m_bGndPinFirst ? "/G-%d" : "/%d-G"), vendor::SignalPin(*this, nPin1, nPin2));
    return;
  }
  // The transistor letters are tried first; the plain pin pair is used only when they do not
  // apply.
  if (GetTransistorPinText(sText, pPart, nPin1, nPin2, "_%c_%c")) return;
  sText = vendor::PinPairText("/%d-%d", nPin1, nPin2);
}

void COutputTescon::WriteStep(COutputText& file, IPart* pPart, int, const CString& sNode1, const CString& sNode2,
                              const CString& sPinText, BOOL) {
  CString sName = vendor::PartName(pPart) + sPinText;
  if (m_bAddNP && vendor::HasNode(sNode1, sNode2, "0")) sName += "/NP";
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  vendor::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
  // Emptied before sValueText is built, so both value columns of an "/NC" step are blank.
  if (m_bAddNC && HasNoValue(pPart)) {
    sName += "/NC";
    sValue.Empty();
    sUnit.Empty();
  }
  if (m_bAddNameHead) {
    CString sPrefix;
    GetClassPrefix(sName, pPart->GetPartClass(), sPrefix, TRUE);
  }
  const CString sValueText = sValue + sUnit;
  const int nStep = m_nStepNo++;
  CString sLine;
  // The cut comes last, so prefix, pin text and marks share the 8 bytes with the part name.
  sLine.Format(" %.4d %-8s %2s .... %4s %4s    0    0    0    0    0 %7s 0 %2s %7s ......\n", nStep,
               vendor::Cut(sName, 8).GetString(), vendor::PartGrid(*this, pPart).GetString(), sNode1.GetString(),
               sNode2.GetString(), sValueText.GetString(), sTolPlus.GetString(), sValueText.GetString());
  // Numbers run on across the files, so with a limit of 4000 step 4001 is the first to leave the
  // main text.
  if (nStep > m_nStepsPerFile)
    WritePartLine(sLine);
  else
    file.TextLines(sLine);
}

void COutputTescon::WritePartLine(const CString& sLine) {
  if (!m_bPartFileOpen) {
    CString sName;
    sName.Format("%s_%d%s", MainFileName(m_pInfo, "").GetString(), m_nNextFileNo++, m_sExtension.GetString());
    m_partFiles.push_back(PartFile{sName, COutputText()});
    m_bPartFileOpen = true;
    m_nStepsLeft -= m_nStepsPerFile;
    WriteHeader(m_partFiles.back().text, m_pInfo);
  }
  m_partFiles.back().text.TextLines(sLine);
  // Closing on the last line that fits, not on the next one, lets 8000 steps end with "_2" and no
  // empty "_3".
  if (++m_nStepsInFile < m_nStepsPerFile) return;
  ClosePartFile();
  m_nStepsInFile = 0;
}

void COutputTescon::ClosePartFile() {
  WriteSpecialSteps(m_partFiles.back().text, m_pInfo);
  m_bPartFileOpen = false;
}
