// The shared text and part services of the step-list programs.
#include "vendor/StepText.h"

#include <IOutputWnd.h>
#include <boardkeep/IPart.h>
#include <testforge/OutputIctTest.h>

#include "jettri/StepParts.h"
#include "res/TestforgeResource.h"

namespace vendor {

// Holds the services that keep the step-list formats alike: one-line texts, grid cells, class
// groups, pin texts, the counted compose and the save of a named file. They keep no state of their
// own; what they need is read from the writer passed in, such as its folder, step counter and pin
// order.
CString OneLine(const CString& sText) {
  CString s = sText;
  for (int i = 0; i < s.GetLength(); ++i) {
    const char c = s[i];
    // Each byte is replaced in place, so the length stays the same and CR LF becomes two blanks. A
    // NUL would otherwise end the text early in a "%s".
    if (c == '\0' || c == '\r' || c == '\n') s.SetAt(i, ' ');
  }
  return s;
}

CString PartName(IPart* pPart) {
  return OneLine(jettri::PartName(pPart));
}

CString PartGrid(COutputIctStep& writer, IPart* pPart, bool bNeverExchange) {
  if (!bNeverExchange) return jettri::PartGrid(writer, pPart);
  RECT rc{0, 0, 0, 0};
  pPart->GetRect(&rc, nullptr);
  // Added in 64 bits, so that coordinates far out cannot overflow the sum.
  const POINT pt{static_cast<LONG>((static_cast<long long>(rc.left) + rc.right) / 2),
                 static_cast<LONG>((static_cast<long long>(rc.top) + rc.bottom) / 2)};
  CString sGrid;
  writer.GetGridLocation(sGrid, TRUE, &pt);
  return sGrid;
}

CString Cut(const CString& sText, int nBytes) {
  CString sOut;
  return COutputIctTest::TruncateText(sOut, sText, nBytes);
}

bool IsResistorClass(int nClass) {
  return nClass == 3 || nClass == 4 || (nClass >= 22 && nClass <= 24);
}

bool IsCapacitorClass(int nClass) {
  return nClass == 5 || nClass == 6 || (nClass >= 25 && nClass <= 27);
}

bool IsSemiconductorClass(int nClass) {
  return nClass == 1 || nClass == 2 || nClass == 7;
}

bool HasNode(const CString& sNode1, const CString& sNode2, const char* pszNone) {
  return sNode1 == pszNone || sNode2 == pszNone;
}

CString PinPairText(vx::FormatString<int, int> format, int nPin1, int nPin2) {
  CString s;
  if (nPin1 != -1 && nPin2 != -1) s.Format(format, nPin1, nPin2);
  return s;
}

// With pins 1 and 5 this is 5 when the ground pin comes first, otherwise 1.
int SignalPin(const COutputIctTest& writer, int nPin1, int nPin2) {
  return writer.m_bGndPinFirst ? nPin2 : nPin1;
}

BOOL SaveNamed(COutputIctTest& writer, const CString& sName, const COutputText& text) {
  if (SaveOutputFile(writer.m_sFolder, sName, text)) return TRUE;
  // Without an output pane the failure shows only in the return value.
  if (writer.m_pOutputWnd != nullptr)
    writer.m_pOutputWnd->OutputText(
        TestforgeString(IDS_TESTFORGE_SAVE_FILE_FAIL) + JoinOutputPath(writer.m_sFolder, sName), nullptr, nullptr);
  return FALSE;
}

void OneLineValues(CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) {
  sValue = OneLine(sValue);
  sUnit = OneLine(sUnit);
  sTolPlus = OneLine(sTolPlus);
  sTolMinus = OneLine(sTolMinus);
}

BOOL ComposeCounted(COutputIctTest& writer, const CString& sFolder, IFunctionModuleInfo* pInfo, int& nCount,
                    COutputText& file) {
  // Callers pass the writer's own count field, so the first pass's header sees 0 and not the total
  // of an earlier run.
  nCount = 0;
  COutputText counted;
  if (!writer.ComposeOutput(sFolder, pInfo, counted)) return FALSE;
  // The counter stands at the next free number: after three steps it is 4, giving 3.
  nCount = writer.m_nStepNo - 1;
  return writer.ComposeOutput(sFolder, pInfo, file);
}

}  // namespace vendor
