// Small text and part services the step-list programs share: names and values made one line,
// the grid cell of a part, field cuts by bytes, the class groups the formats choose by, and the
// save of an extra file that names itself in the output pane when it fails.
#pragma once

#include <base/SaveFile.h>
#include <base/String.h>
#include <testforge/OutputIctStep.h>

namespace vendor {

/// Line breaks and NUL bytes become blanks, so that one step stays one line.
CString OneLine(const CString& sText);
/// The part's name as one line.
CString PartName(IPart* pPart);
/// The grid cell of the centre of the part's bounding rectangle; exchanged for a bottom part
/// (when the writer's option says so) unless bNeverExchange.
CString PartGrid(COutputIctStep& writer, IPart* pPart, bool bNeverExchange = false);
/// The first nBytes bytes of the text.
CString Cut(const CString& sText, int nBytes);
bool IsResistorClass(int nClass);
bool IsCapacitorClass(int nClass);
bool IsSemiconductorClass(int nClass);
/// Either node text is sNone.
bool HasNode(const CString& sNode1, const CString& sNode2, const char* pszNone);
/// "%d"-style text of two pin numbers in the format; empty when either is -1.
CString PinPairText(vx::FormatString<int, int> format, int nPin1, int nPin2);
/// The pin of an IC ground step that is not the ground pin.
int SignalPin(const COutputIctTest& writer, int nPin1, int nPin2);
/// Saves the text as sName in the writer's output folder; a failure names the file in the
/// output pane and gives FALSE.
BOOL SaveNamed(COutputIctTest& writer, const CString& sName, const COutputText& text);
/// The writer's text values and the part's value with tolerances, each one line.
void OneLineValues(CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus);

/// Composes the writer's run twice: the first, kept in memory only, sets nCount to the number
/// of its steps for the header of the second, which goes into file. FALSE when either fails.
BOOL ComposeCounted(COutputIctTest& writer, const CString& sFolder, IFunctionModuleInfo* pInfo, int& nCount,
                    COutputText& file);

/// printf of a format whose "\n" become the file's line ends.
template <typename... Args>
void WriteLines(COutputText& file, vx::FormatString<Args...> format, const Args&... args) {
  CString s;
  s.Format(format, args...);
  file.TextLines(s);
}
template <typename... Args>
void WriteLines(COutputText& file, const vx::CRuntimeFormat& format, const Args&... args) {
  CString s;
  s.Format(format, args...);
  file.TextLines(s);
}

}  // namespace vendor
