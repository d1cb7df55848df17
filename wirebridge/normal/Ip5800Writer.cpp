// The IP5800 step list: a header line and one fixed-width row of 46 fields per step.
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <wirebridge/NormalTestData.h>

#include "res/WirebridgeResource.h"
#include "text/PaneLine.h"
#include "normal/TestLimits.h"

namespace {

// Writes the steps as a comma-separated table. ComposeIp5800 builds the whole text in memory, the
// heading and then a row for each step in list order, and WriteIp5800 saves it afterwards. The
// mode column depends on the type, base value and unit of a step, so these must be set before
// composing.
constexpr char kHeader[] =
    "STEP,PARTS NAME              ,LO,ACT   UN,STD   UN,MEAS  UN,CO/RS.UN,MD-R,H-LIM UN,L-LIM UN,HPIN,LPIN,G01 ,G02 ,"
    "G03 ,G04 ,G05 ,G06 ,G07 ,G08 ,G09 ,G10 ,J,F,H,P,A,D,W[ms],C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12,C13,C14,C15,C16,"
    "COMMENT                \n";
// Takes eleven arguments in the order of the Format call in ComposeIp5800; the other fields are
// constant text. A field added here needs its place in the heading too.
constexpr char kRow[] =
    "%4d,%-24s,%s,%8s,%8s,        ,        ,%4s,  %2.1f %%,  %2.1f %%,%4d,%4d,   0,   0,   0,   0,   0,   0,   0,   "
    "0,   0,   0,%d,0,0,0,0,0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0,  0,  0,  0,  0,  0,  0,                        \n";

bool EndsWith(const CString& s, const char* pszEnd) {
  const std::string_view text(s, static_cast<size_t>(s.GetLength()));
  return text.ends_with(pszEnd);
}

}  // namespace

CString CNormalTestData::GetIp5800Mode(const TEST_STEP_INFO& step) {
  switch (step.m_nType) {
    case kTestResistor: return step.m_fBaseValue < kLowResistance ? "OPN0" : "R2";
    case kTestCapacitor: return "C2";
    case kTestInductor: return "L0";
    case kTestDiode:
    case kTestTransistor: return "DIA4";
    // A jumper is OPN0 only with the unit "JP" and the value 1 or 4; JP with 2, or another unit,
    // gives SHT0.
    case kTestJumper: return step.m_sUnit == "JP" && (step.m_fValue == 1.0 || step.m_fValue == 4.0) ? "OPN0" : "SHT0";
    default: return "R2";
  }
}

void CNormalTestData::ComposeIp5800(COutputText& out) const {
  out.TextLines(kHeader);
  int nRow = 0;
  for (const auto& pStep : m_aSteps) {
    const TEST_STEP_INFO& s = *pStep;
    // Both value columns show a jumper as "10o", whatever its own value text is.
    const CString sValue = s.m_nType == kTestJumper ? CString("10o") : s.m_sValue;
    // Fills column J: "R5/NC" gives 1 and "R5" gives 0. The comparison is case-sensitive.
    const int nJ = EndsWith(s.m_sName, "/NP") || EndsWith(s.m_sName, "/NC") ? 1 : 0;
    CString sLine;
    // Rows are numbered from 1 in output order, not by the step's own number. The tolerances are
    // whole numbers and are cast because the format expects a double: 30 prints as "30.0 %".
    sLine.Format(kRow, ++nRow, s.m_sName, s.m_sLocation, sValue, sValue, GetIp5800Mode(s),
                 static_cast<double>(s.m_nHighTol), static_cast<double>(s.m_nLowTol), s.m_nHighPin, s.m_nLowPin, nJ);
    out.TextLines(sLine);
  }
}

BOOL CNormalTestData::WriteIp5800(const CString& sPath, IOutputWnd* pOut) {
  PaneLine(pOut, "Output IP5800...");
  COutputText out;
  ComposeIp5800(out);
  if (SaveFileReplacing(sPath, out)) return TRUE;
  AfxMessageBox(WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + "--" + sPath, MB_OK);
  return FALSE;
}
