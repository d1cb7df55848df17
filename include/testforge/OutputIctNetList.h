// COutputIctNetList: the base of the writers that describe the board as lists of nails, nets,
// parts and pins instead of test steps. It keeps the step list's nails and net numbering (a net
// without a nail is -1 here), writes no step lines, and prepares names and part values for list
// files. Also the two text helpers those writers share: ReplaceSpecialChars makes a name safe
// for tester files, and FormatBomValue splits a bill-of-materials value into a number and a
// normalised unit.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <testforge/OutputIctStep.h>

#include "TestforgeExport.h"

/// Replaces every character a tester file cannot take in a name by '_'; the number replaced.
TESTFORGE_API int ReplaceSpecialChars(CString& sName);

/// The number and the unit of a BOM value text for a part class: ohm "o", "uF", "uH", or the
/// lower-cased unit that none of them matches.
TESTFORGE_API void FormatBomValue(const CString& sText, int nClass, double& dNumber, CString& sUnit);

class TESTFORGE_API COutputIctNetList : public COutputIctStep {
public:
  explicit COutputIctNetList(BOOL bOutputBySelect);
  ~COutputIctNetList() override;

  /// Always the empty text.
  void GetNodeText(CString& sNode, int nNet, IPart* pPart, int nPos) override;
  void GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) override;
  /// ReplaceSpecialChars while m_bFormatNetName is on; the name unchanged otherwise.
  int FormatName(CString& sName, int nNet) override;
  /// List writers write no steps.
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override;

  /// A unit of exactly two characters is cut to its first one.
  BOOL m_bShortUnit = TRUE;
};
