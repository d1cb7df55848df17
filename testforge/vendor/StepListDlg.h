// The option dialogs of the step-list testers: "Output Okano", "Output Tescon" and "Output
// Takaya" (the same four boxes; Okano's fifth puts the ICs into their own file), "Output san
// xing" (which steps are written) and "Output Src" (which program form, and the name marks).
#pragma once

#include <ui/Dialog.h>

struct COutputIctOptions;

class CStepOptionsDlg : public CDialog {
public:
  /// IDD_OUTPUT_OKANO, IDD_OUTPUT_TESCON or IDD_OUTPUT_TAKAYA.
  explicit CStepOptionsDlg(UINT nTemplate);
  void FromOptions(const COutputIctOptions& o);
  void ToOptions(COutputIctOptions& o) const;
  void DoDataExchange(CDataExchange* pDX) override;

  BOOL m_bAddNP = FALSE;
  BOOL m_bAddNC = FALSE;
  BOOL m_bAddNameHead = FALSE;
  BOOL m_bOutputDiodeInReverse = FALSE;
  /// Okano's dialog only.
  BOOL m_bIcToTx3 = FALSE;

private:
  bool HasIcBox() const;
};

class COutputSanXingDlg : public CDialog {
public:
  COutputSanXingDlg();
  void FromOptions(const COutputIctOptions& o);
  void ToOptions(COutputIctOptions& o) const;
  void DoDataExchange(CDataExchange* pDX) override;

  BOOL m_bOutputConnectorShort = TRUE;
  BOOL m_bOutputIcShort = TRUE;
  BOOL m_bOutputNP = TRUE;
  BOOL m_bAddNP = FALSE;
};

class COutputSrcDlg : public CDialog {
public:
  COutputSrcDlg();
  void FromOptions(const COutputIctOptions& o);
  void ToOptions(COutputIctOptions& o) const;
  void DoDataExchange(CDataExchange* pDX) override;

  int m_nSrcFileType = 0;
  BOOL m_bAddNC = FALSE;
  BOOL m_bAddNP = FALSE;
};
