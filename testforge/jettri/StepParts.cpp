// The part services of the Jet and TRI writers.
#include "StepParts.h"

#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>

#include <cstring>

namespace jettri {

// Answers small questions about a part or a text for the step writers. PartGrid takes the side
// from IsBottomPart and the cell from the writer's grid lookup; the other functions work from
// their arguments alone and keep nothing between calls.
CString PartName(IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  return sName;
}

bool IsBottomPart(const COutputIctStep& writer, IPart* pPart) {
  // A part without pins has no pin 0 to ask, and a null bottom layer can match nothing, so both
  // count as not bottom.
  if (pPart->GetPinCount() == 0 || writer.m_pBottomLayer == nullptr) return false;
  return static_cast<ILayer*>(pPart->GetPinLayer(0)) == writer.m_pBottomLayer;
}

CString PartGrid(COutputIctStep& writer, IPart* pPart) {
  RECT rc{0, 0, 0, 0};
  pPart->GetRect(&rc, nullptr);
  // Summing in 64 bits keeps two large coordinates from overflowing a 32-bit LONG before they are
  // halved.
  const POINT pt{static_cast<LONG>((static_cast<long long>(rc.left) + rc.right) / 2),
                 static_cast<LONG>((static_cast<long long>(rc.top) + rc.bottom) / 2)};
  CString sGrid;
  writer.GetGridLocation(sGrid, IsBottomPart(writer, pPart) ? FALSE : TRUE, &pt);
  return sGrid;
}

BOOL IsIcClass(int nClass, BOOL bConnectorAsIC) {
  return nClass == 0 || (nClass == 17 && bConnectorAsIC);
}

void PinPairText(CString& sText, IPart* pPart, int nPin1, int nPin2, bool bLetters,
                 vx::FormatString<char, char> letterFormat) {
  if (bLetters && COutputIctTest::GetTransistorPinText(sText, pPart, nPin1, nPin2, letterFormat)) return;
  if (nPin1 == -1 || nPin2 == -1)
    sText.Empty();
  else
    sText.Format("_%d_%d", nPin1, nPin2);
}

bool EndsWith(const CString& s, const char* pszEnd) {
  const int n = static_cast<int>(std::strlen(pszEnd));
  return s.GetLength() >= n && std::strcmp(s.GetString() + s.GetLength() - n, pszEnd) == 0;
}

bool StartsWith(const CString& s, const CString& sHead) {
  // An empty head would match any text, so it is refused.
  return !sHead.IsEmpty() && s.Left(sHead.GetLength()) == sHead;
}

CString IntText(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

}  // namespace jettri
