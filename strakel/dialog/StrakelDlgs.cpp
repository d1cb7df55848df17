// The shared dialog routines.
#include <strakel/StrakelDlgs.h>

#include <IUnitInfo.h>

#include "InputRadioDlg.h"
#include "TextDlg.h"
#include "ToolParaEditorDlg.h"

namespace {

CStrakelDlgs::ErrorLogShower g_pfnErrorLogShower = nullptr;

}  // namespace

void CStrakelDlgs::SetErrorLogShower(ErrorLogShower shower) {
  g_pfnErrorLogShower = shower;
}

void CStrakelDlgs::ShowErrorLogDlg(CStringArray* lines) {
  if (g_pfnErrorLogShower != nullptr) g_pfnErrorLogShower(lines);
}

BOOL CStrakelDlgs::ShowInputRadioDlg(long& value, IUnitInfo* unitInfo) {
  CInputRadioDlg dlg;
  dlg.m_pUnitInfo = unitInfo;
  dlg.m_fRadio = static_cast<double>(value) / unitInfo->GetUnitScale(static_cast<UINT>(-1));
  if (dlg.DoModal() != IDOK) return FALSE;
  value = unitInfo->ValueFromUnit(dlg.m_fRadio, static_cast<UINT>(-1));
  return TRUE;
}

BOOL CStrakelDlgs::ShowToolParaEditorDlg(IDrlLayer* layer, ICreateGraphicObj* factory, IUnitInfo* unitInfo) {
  CToolParaEditorDlg dlg;
  dlg.m_pLayer = layer;
  dlg.m_pFactory = factory;
  dlg.m_pUnitInfo = unitInfo;
  return dlg.DoModal() == IDOK;
}

void CStrakelDlgs::ShowTextDlg(CString& text) {
  CTextDlg dlg;
  dlg.m_sText = text;
  dlg.DoModal();
}
