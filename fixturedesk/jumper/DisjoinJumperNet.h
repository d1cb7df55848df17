// CFunction_DisjoinJumperNet ("DisjoinJumperNet"): in "Delete Jumper Line" the user ticks jumper
// components; for each, the line under the centre of its first pin is deleted so that the two
// nets it joined come apart. One undo step for all of them.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <ui/ListBox.h>

#include "dialog/FixturedeskDialog.h"

class IFunctionModuleInfo;
class IPartManager;

class CFunction_DisjoinJumperNet : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Deletes the line under pin 0 of each component; the number of lines deleted.
  static int Disjoin(IFunctionModuleInfo* pInfo, const CPtrArray& parts);
};

class CDisjoinJumperNetDlg : public CFixturedeskDialog {
public:
  explicit CDisjoinJumperNetDlg(IPartManager* pParts);

  /// The ticked jumpers (IPart*, no references), filled on OK.
  CPtrArray m_parts;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  IPartManager* m_pParts;
  CCheckListBox m_list;
};
