// The three pages of the find sheet: components and pins, nets, pads/probes/nails. Each shows
// the criteria the command hands it, fills its lists from the board when first shown, enables
// the controls of the chosen method and, on OK, refuses incomplete input silently and turns list
// choices into the numbers the command keeps.
#pragma once

#include <ui/ComboBox.h>
#include <ui/PropertyPage.h>

#include "find/FindCriteria.h"

class IIctGraphicData;
class IUnitInfo;

/// What the pages share: the board, the net list and the D-code list of the current layer.
class CFindPageBase : public CPropertyPage {
public:
  using CPropertyPage::CPropertyPage;

  IIctGraphicData* m_pRoot = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;

  /// Reads the controls; the page in front refuses incomplete input silently.
  BOOL OnApply() override;
  /// The page in front puts the text cursor in its first field, so typing goes there.
  BOOL OnSetActive() override;

protected:
  /// The field that takes the first keys typed on the page.
  virtual int FirstFieldId() const = 0;
  /// Turns list choices into the kept numbers; FALSE when the input is incomplete.
  virtual BOOL CheckAndStore() = 0;
  /// FALSE, noting the field and the message that the page in front shows for a refused number.
  BOOL RefuseField(int nId, UINT nMessage);
  /// A count range of two fields: both 0 or more, the second not below the first.
  BOOL CheckCountRange(int nFromId, int nToId, int nFrom, int nTo);
  CComboBox* Combo(int nId) const;
  void Enable(int nId, BOOL bEnable);
  /// Every named net, in net order.
  void FillNets(int nId);
  /// The D-codes of a current graphic layer or the tools of a current drill layer; FALSE when no
  /// layer is current. A drill layer renames the control that selects the list "Tool:".
  BOOL FillDCodes(int nId, int nSelectorId, int nDCode);
  /// The D-code read from the list text: the digits before "(".
  int DCodeFromText(int nId) const;
  /// A net text that names a net or is a number.
  BOOL IsNetText(const CString& sNet) const;

private:
  int m_nRefusedId = 0;
  UINT m_nRefusedMessage = 0;
};

class CProppageFindPart : public CFindPageBase {
public:
  CProppageFindPart();

  FIND_PART_CRITERIA m_c;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL CheckAndStore() override;

private:
  int FirstFieldId() const override;
  void FillOutlines();
  void FillClasses();
  void UpdateControls();
};

class CProppageFindNet : public CFindPageBase {
public:
  CProppageFindNet();

  FIND_NET_CRITERIA m_c;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL CheckAndStore() override;

private:
  int FirstFieldId() const override;
  void UpdateControls();
};

class CProppageFindProbe : public CFindPageBase {
public:
  CProppageFindProbe();

  /// The sizes of m_c are shown as m_dMinSize and m_dMaxSize, in the display unit.
  FIND_PROBE_CRITERIA m_c;
  double m_dMinSize = 0.0;
  double m_dMaxSize = 0.0;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL CheckAndStore() override;

private:
  int FirstFieldId() const override;
  void FillProbeNames();
  void RewriteSizes();
  void UpdateControls();

  BOOL m_bDCodeList = FALSE;  // a layer is current
};
