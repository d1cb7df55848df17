// One line in the output pane, when the converter was given one.
#pragma once

#include <IOutputWnd.h>
#include <base/String.h>

inline void PaneLine(IOutputWnd* pOut, const CString& sText) {
  if (pOut != nullptr) pOut->OutputText(sText, nullptr, nullptr);
}
