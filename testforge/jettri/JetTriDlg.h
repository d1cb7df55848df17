// The option dialogs of the Jet and TRI programs: "Output Jet" and "Output Tri" (check boxes
// bound to the tester output's options) and "Transistor setting" (which parts are NPN, PNP or
// field-effect transistors, and the six transistor test values of the device table).
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <ui/Dialog.h>

struct COutputIctOptions;
class IPartManager;

class COutputJetDlg : public CDialog {
public:
  /// The "Output Jet" template unless another dialog shows the same boxes.
  explicit COutputJetDlg(UINT nTemplate = 0);
  void FromOptions(const COutputIctOptions& o);
  void ToOptions(COutputIctOptions& o) const;
  void DoDataExchange(CDataExchange* pDX) override;

  BOOL m_bAddNC = FALSE;
  BOOL m_bAddNP = FALSE;
  BOOL m_bConnectorAsIC = FALSE;
  BOOL m_bOutputDiodeInReverse = FALSE;
  BOOL m_bAddNameHead = FALSE;
  BOOL m_bAddTB = FALSE;
  BOOL m_bOutputSecondNail = FALSE;
  BOOL m_bUseBCE = FALSE;
  BOOL m_bAddSkip = FALSE;
  BOOL m_bAddBl_C = FALSE;
  BOOL m_bAddBl_R = FALSE;
};

class COutputTriDlg : public COutputJetDlg {
public:
  COutputTriDlg();
  void FromOptions(const COutputIctOptions& o);
  void ToOptions(COutputIctOptions& o) const;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  int m_nTR_FileVer = 0;
  BOOL m_bAddSP = FALSE;
  BOOL m_bIgnoreO = FALSE;
  BOOL m_bSetSkipSign = FALSE;
  BOOL m_bTransistorExtraStep = FALSE;
  BOOL m_bNoLimitPartName = FALSE;
};

class CTransistorSettingDlg : public CDialog {
public:
  static constexpr int kValueCount = 6;
  /// The device texts the six values edit: "BOM-V" and "Expect V" of B-C, C-E-B and FET C-E-B.
  static constexpr int kValueTexts[kValueCount] = {17, 18, 23, 24, 25, 26};

  CTransistorSettingDlg();
  void DoDataExchange(CDataExchange* pDX) override;
  /// Reads the four lists into m_abKinds; stays open on a name it cannot take.
  void OnOK() override;

  /// Reads the lists (NPN, PNP, N-channel, P-channel) into one kind per part of the list; FALSE
  /// after the message of the first name it cannot take.
  static BOOL ReadKinds(const CString asLists[4], IPartManager* pParts, CByteArray& kinds);

  IPartManager* m_pParts = nullptr;
  CString m_asLists[4];
  CString m_asValues[kValueCount];
  /// On IDOK: a transistor kind per part of m_pParts.
  CByteArray m_abKinds;
};
