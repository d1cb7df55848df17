// The dialogs of the pin tools: "Add part pin" asks where the new pins go in the target's
// numbering; "Delete part pin" lists the pins about to be removed.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

#include "res/PinNameResource.h"

class IPart;

class CAddPartPinDlg : public CDialog {
public:
  CAddPartPinDlg(IPart* pTarget, INT_PTR nNewPins)
      : CDialog(IDD_DECALWORK_ADD_PART_PIN), m_pTarget(pTarget), m_nNewPins(nNewPins) {}

  /// The pin the new ones go before; -1 after the last.
  int m_nBefore = -1;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Only -1 or a pin number of the target, with every new number in the int range.
  void OnOK() override;

private:
  IPart* m_pTarget;
  INT_PTR m_nNewPins;
};

class CDeletePartPinDlg : public CDialog {
public:
  explicit CDeletePartPinDlg(const CStringArray& texts) : CDialog(IDD_DECALWORK_DELETE_PART_PIN), m_texts(texts) {}

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

private:
  const CStringArray& m_texts;
  CListBox m_list;
};
