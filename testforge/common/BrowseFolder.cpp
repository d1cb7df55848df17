// The folder chooser behind the "Browse..." buttons.
#include "BrowseFolder.h"

#include <corekit/ICorekit.h>
#include <ui/Dialog.h>

void BrowseFolderInto(CDialog& dialog, int nLabelId, CString& sFolder) {
  dialog.UpdateData(TRUE);
  CString sCaption;
  dialog.GetDlgItemText(nLabelId, sCaption);
  if (ICorekit::ShowBrowseDirectoryDlg(sFolder, sCaption)) dialog.UpdateData(FALSE);
}
