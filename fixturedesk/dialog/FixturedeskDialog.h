// CFixturedeskDialog: the base of this library's dialogs: a modal run reads the library's own
// templates and strings, whoever calls it.
#pragma once

#include <ui/Dialog.h>

class CFixturedeskDialog : public CDialog {
public:
  using CDialog::CDialog;

  INT_PTR DoModal() override;
};
