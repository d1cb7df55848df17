// Small part services the Jet and TRI writers share: a part's name, its side, its grid cell and
// the text tests their step names need.
#pragma once

#include <base/SaveFile.h>
#include <base/String.h>
#include <testforge/OutputIctStep.h>

namespace jettri {

CString PartName(IPart* pPart);
/// The part's first pin lies on the writer's bottom copper layer.
bool IsBottomPart(const COutputIctStep& writer, IPart* pPart);
/// The grid cell of the centre of the part's bounding rectangle, exchanged for a bottom part.
CString PartGrid(COutputIctStep& writer, IPart* pPart);
/// Integrated circuits, and connectors when they are written as ICs.
BOOL IsIcClass(int nClass, BOOL bConnectorAsIC);
/// The transistor letters of the two pins in letterFormat when bLetters and the part has them,
/// else "_%d_%d" of the pin numbers; empty when either pin is -1.
void PinPairText(CString& sText, IPart* pPart, int nPin1, int nPin2, bool bLetters,
                 vx::FormatString<char, char> letterFormat);
bool EndsWith(const CString& s, const char* pszEnd);
bool StartsWith(const CString& s, const CString& sHead);
/// The text as "%d" gives it.
CString IntText(int n);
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

}  // namespace jettri
