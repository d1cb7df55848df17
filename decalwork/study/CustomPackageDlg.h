// CCustomPackageDlg: "Custom package": the numbering rule of a Custom package, either one or
// two rows with a start corner and an orientation, or four rows in one of six preset orders or
// in an order entered by clicking the row ends one after another.
#pragma once

#include <decalwork/CustomPackageSetting.h>
#include <ui/BCGPButton.h>
#include <ui/Dialog.h>

/// The order of the eight row ends being entered by clicks.
class CRowEndEntry {
public:
  /// A click on row end k (0..7) of the order; FALSE when ignored (the same end twice). The
  /// order is complete, and the entry starts over, at the eighth click.
  BOOL Click(int k, CArray<int, int>* pOrder);
  /// Leaves the entry; the order keeps what was entered.
  void Abandon();
  BOOL IsEntering() const { return m_nEntered > 0; }
  int GetEntered() const { return m_nEntered; }

private:
  int m_nEntered = 0;
  int m_nLastClick = -1;
};

class CCustomPackageDlg : public CDialog {
public:
  CCustomPackageDlg();

  /// The caller copies its five fields in before DoModal and out after IDOK.
  CustomPackageSetting m_setting;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnOK() override;

  const CRowEndEntry& GetEntry() const { return m_entry; }

private:
  void ApplyEnableRules();
  void WriteRowEndCaptions();
  void SetEntryColour();
  /// The index of the checked button of the group, -1 when none is.
  int CheckedIndex(const int* pIds, int nCount) const;

  /// The picture buttons: their bitmaps, their texts as tooltips, each sized to its picture.
  void ShowPictures();

  CRowEndEntry m_entry;
  CBCGPButton m_rowEnds[8];
  CBCGPButton m_presets[6];
  CBCGPButton m_corners[4];
  CBCGPButton m_orients[3];
};
