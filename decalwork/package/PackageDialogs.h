// The small dialogs of the package database: "Confirm package replace", which "Add all" asks
// for a name the list holds already, and "Refer to package database", which asks the outline
// editor's package reference what to take over.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

#include "res/DecalworkResource.h"

/// The answers of "Confirm package replace".
enum : int { kReplaceClosed = 0, kReplaceYes = 1, kReplaceYesToAll = 2, kReplaceNo = 3 };

class CPackageReplaceDlg : public CDialog {
public:
  explicit CPackageReplaceDlg(const CString& sText) : CDialog(IDD_DECALWORK_PACKAGE_REPLACE), m_sText(sText) {}

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { EndDialog(kReplaceYes); }
  void OnCancel() override { EndDialog(kReplaceClosed); }

private:
  CString m_sText;
};

/// What the package reference takes over from the matching package, and how it matches.
struct PACKAGE_REFER_OPTIONS {
  int bByName = 1;
  int bOutline = 1;
  int bHeight = 1;
  int bMillInflate = 1;
  int bRename = 0;
  int bProbePos = 1;
};

class CReferPackageDlg : public CDialog {
public:
  CReferPackageDlg() : CDialog(IDD_DECALWORK_REFER_PACKAGE) {}

  PACKAGE_REFER_OPTIONS m_options;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Closes only when at least one item is taken over.
  void OnOK() override;

private:
  void ApplyRules();
};
