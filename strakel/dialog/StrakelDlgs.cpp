// The shared dialog routines.
#include <strakel/StrakelDlgs.h>

#include <IUnitInfo.h>

#include "InputRadioDlg.h"
#include "InputTextEditorDlg.h"
#include "OneTypeFileDlg.h"
#include "TextDlg.h"
#include "ToolParaEditorDlg.h"

namespace {

// Puts the library's dialogs behind static calls that copy their arguments into a dialog object
// and run it modally; those that return values write them back only after OK, so cancelling leaves
// the caller's variables as they were. The error log goes through this pointer instead, and until
// SetErrorLogShower sets it, ShowErrorLogDlg does nothing. Two plain text helpers split a line
// into fields and look up a name's index.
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
  // The dialog edits in display units, so the board value is divided by the scale here and
  // converted back after OK. unitInfo must not be null, as it is used without a test.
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

BOOL CStrakelDlgs::ShowInputTextEditorDlg(CString& title, CString defaultExtension, CString filter,
                                          CStringArray& typeNames, CString& path, int& beginRow, int& endRow,
                                          CArray<int, int>& fieldTypes, UINT* unit, int* scale) {
  CInputTextEditorDlg dlg;
  dlg.m_sTitle = title;
  dlg.m_sDefaultExt = defaultExtension;
  dlg.m_sFilter = filter;
  dlg.m_asTypeNames.Copy(typeNames);
  // A null unit tells the dialog that the caller wants none. Only unit and scale are optional; the
  // other results are filled on every OK.
  dlg.m_bUnitWanted = unit != nullptr;
  if (unit != nullptr) dlg.m_nUnit = static_cast<int>(*unit);
  if (scale != nullptr) dlg.m_nScale = *scale;
  if (dlg.DoModal() != IDOK) return FALSE;
  path = dlg.m_sPath;
  beginRow = dlg.m_nBeginRow;
  endRow = dlg.m_nEndRow;
  fieldTypes.Copy(dlg.m_aFieldTypes);
  if (unit != nullptr) *unit = static_cast<UINT>(dlg.m_nUnit);
  if (scale != nullptr) *scale = dlg.m_nScale;
  return TRUE;
}

void CStrakelDlgs::GetFieldFromText(CString text, CStringArray& fields) {
  const int nLength = text.GetLength();
  int i = 0;
  while (i < nLength) {
    while (i < nLength && (text[i] == ' ' || text[i] == '\t')) ++i;
    const int nStart = i;
    while (i < nLength && text[i] != ' ' && text[i] != '\t') ++i;
    // Fields are appended without clearing the array. The test drops the empty piece after
    // trailing blanks, so "X12  Y3 " adds just X12 and Y3.
    if (i > nStart) fields.Add(text.Mid(nStart, i - nStart));
  }
}

BOOL CStrakelDlgs::TypeStrToValue(CString& text, CStringArray& names, UINT& index) {
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    // The match is exact and case-sensitive. The first of duplicate names wins, and index stays
    // unchanged when none matches.
    if (names[i] != text) continue;
    index = static_cast<UINT>(i);
    return TRUE;
  }
  return FALSE;
}

namespace {

BOOL RunOneTypeFile(BOOL bSave, const CString& description, const CString& extension, CString& path) {
  COneTypeFileDlg dlg(bSave, description, extension);
  if (dlg.DoModal() != IDOK) return FALSE;
  path = dlg.m_sResultPath;
  return TRUE;
}

}  // namespace

BOOL CStrakelDlgs::OpenOneTypeFile(CString description, CString extension, CString& path) {
  return RunOneTypeFile(FALSE, description, extension, path);
}

BOOL CStrakelDlgs::SaveOneTypeFile(CString description, CString extension, CString& path) {
  return RunOneTypeFile(TRUE, description, extension, path);
}
