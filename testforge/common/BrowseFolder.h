// The "Browse..." button of the library's folder dialogs.
#pragma once

#include <base/String.h>

class CDialog;

/// Reads the dialog's controls, shows the folder chooser on sFolder with the text of the label
/// nLabelId as its caption and, when a folder is chosen, shows it in the dialog.
void BrowseFolderInto(CDialog& dialog, int nLabelId, CString& sFolder);
