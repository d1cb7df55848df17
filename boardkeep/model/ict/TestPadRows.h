// CTestPadRows: the property groups and rows that test pads and test feet show.
#pragma once

#include <boardkeep/IPropertyObj.h>

class INetName;
class ITestPad;

class CTestPadRows {
public:
  enum { GROUP_COUNT = 2 };

  static void FillGroup(int nGroup, PROP_GROUP* pGroup);
  /// A row of group 0 or 1; the net text asks pNames, the type text the document's probe
  /// database.
  static void FillRow(ITestPad* pPad, INetName* pNames, int nGroup, int nRow, PROP_ROW* pRow);
  /// "%s(%d)" with the net's name and number, or "%d" without a name.
  static CString NetText(INetName* pNames, int nNet);
  /// The probe database's name of a size class 1 to 8, else "Unknown(%d)".
  static CString TypeText(int nType);
};
