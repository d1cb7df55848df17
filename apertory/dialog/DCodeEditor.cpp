// CDCodeEditor: runs the editor dialog in the library's resources.
#include "DCodeEditor.h"

#include <base/Resource.h>

#include "../dcode/DCode.h"
#include "../res/ApertoryResource.h"
#include "DCodeEditDlg.h"

// Runs the modal editor inside a resource scope opened before the dialog is constructed. The
// inputs are set before DoModal, and the results are copied out after OK while the dialog still
// owns the edited aperture.
BOOL CDCodeEditor::Run(IDCodeManager* pTable, const CDCode* pOld, int nDCode, int nUnit,
                       int* pApply, CDCode* pEdited, int* pNumber) {
  CResourceScope scope(ApertoryResources());
  CDCodeEditDlg dlg;
  dlg.m_nDCode = nDCode;
  dlg.m_pTable = pTable;
  dlg.m_pOld = pOld;
  dlg.m_nUnit = nUnit;
  dlg.m_nApply = *pApply != 0 ? 1 : 0;
  if (dlg.DoModal() != IDOK) return FALSE;
  pEdited->CopyFrom(dlg.GetEdited());
  *pNumber = dlg.m_nDCode;
  *pApply = dlg.m_nApply;
  return TRUE;
}
