// The BOM report reader base: the run of one import, the update of the components from one
// group and the two lists at the end.
#include "reader/BomReportReader.h"

#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <listwise/BomParts.h>

#include "res/ListwiseResource.h"
#include "value/ValueText.h"

namespace {

// The texts that each import resets. Serial number and description are not included, so they keep
// their contents unless an entry supplies new ones.
constexpr int kClearMask = BOM_MASK_VALUE | BOM_MASK_TOL_PLUS | BOM_MASK_TOL_MINUS;
constexpr int kClassCount = 31;
constexpr char kMissingValue[] = "   \t(";

CString NameOf(IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  return sName;
}

}  // namespace

CBomReportReader::CBomReportReader() = default;
CBomReportReader::~CBomReportReader() = default;

BOOL CBomReportReader::IsValueClass(int nClass) {
  switch (nClass) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 14: return TRUE;
    default: return nClass >= 22 && nClass <= 27 ? TRUE : FALSE;
  }
}

void CBomReportReader::ShowOpenFailure(const CString& sPath, const CBomLines& lines, IOutputWnd* pOutput) {
  if (!lines.IsLineTooLong()) {
    AfxMessageBox(lines.OpenFailure(ListwiseString(IDS_LISTWISE_OPEN_FAIL) + "--" + sPath), MB_OK);
    return;
  }
  if (pOutput != nullptr) pOutput->OutputText(lines.TooLongMessage(), nullptr, nullptr);
}

int CBomReportReader::Run(const CString& sPath, IFunctionModuleInfo* pInfo) {
  CBomLines lines;
  // Opening comes before RunLines, so a report that cannot be read leaves the values on the board
  // unchanged.
  if (!lines.Open(sPath)) {
    ShowOpenFailure(sPath, lines, pInfo->GetOutputWnd());
    return FALSE;
  }
  return RunLines(lines, pInfo);
}

int CBomReportReader::RunLines(CBomLines& lines, IFunctionModuleInfo* pInfo) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  m_pPartManager = pBoard != nullptr ? pBoard->GetPartManager() : nullptr;
  m_pOutput = pInfo->GetOutputWnd();
  // Leaves before anything is cleared when the module has no board of the expected kind.
  if (m_pPartManager == nullptr) return FALSE;
  m_pFile = &lines;
  m_missing.RemoveAll();
  m_matched.RemoveAll();
  // The order counts from here on: FindPart needs the index while Parse runs, the old values must
  // be gone before new ones are set, and the two lists need the missing and matched names that
  // Parse has gathered.
  m_pIndex = std::make_unique<CPartNameIndex>(m_pPartManager);
  ClearValues();
  Parse();
  ReportMissingParts();
  ReportPartsWithoutBom();
  // The lines belong to the caller, so the pointer is not kept beyond the run.
  m_pFile = nullptr;
  return TRUE;
}

void CBomReportReader::ClearValues() {
  const CString empty[5];
  for (int i = 0; i < m_pPartManager->GetPartCount(); ++i) m_pPartManager->GetPart(i)->SetValues(empty, kClearMask);
}

void CBomReportReader::Output(const CString& sText, IPart* pPart) {
  if (m_pOutput == nullptr) return;
  if (pPart == nullptr) {
    m_pOutput->OutputText(sText, nullptr, nullptr);
    return;
  }
  // The layer of the first pin goes along with the component; one without pins is passed with a
  // null layer.
  m_pOutput->OutputText(sText, pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr, pPart);
}

void CBomReportReader::OutputError(const CString& sLine) {
  Output("Error: " + sLine);
}

IPart* CBomReportReader::FindPart(const CString& sName, int* pIndex) {
  const int nIndex = m_bLinearLookup || !m_pIndex ? m_pPartManager->FindPart(sName) : m_pIndex->Find(sName);
  if (pIndex != nullptr) *pIndex = nIndex;
  return nIndex < 0 ? nullptr : m_pPartManager->GetPart(nIndex);
}

void CBomReportReader::MarkMatched(int nIndex) {
  // The array grows only as far as the highest index matched, so ReportPartsWithoutBom must treat
  // an index past its end as not matched.
  if (nIndex >= m_matched.GetSize()) m_matched.SetSize(nIndex + 1);
  m_matched[nIndex] = 1;
}

void CBomReportReader::AddMissing(const CString& sName, const CString& sValueText) {
  m_missing.Add(sValueText.IsEmpty() ? sName : sName + kMissingValue + sValueText + ")");
}

// Returns the class that occurs most among the found components, and through pDistinct how many
// classes occur. Only a higher count replaces the best, so with two components each of classes 3
// and 5 the result is 3 with two distinct classes. Classes outside the table are not counted; if
// nothing is counted the result is -1, which IsValueClass refuses.
int CBomReportReader::MajorityClass(const CArray<int, int>& found, int* pDistinct) const {
  int counts[kClassCount] = {};
  for (INT_PTR i = 0; i < found.GetSize(); ++i) {
    const int nClass = m_pPartManager->GetPart(found[i])->GetPartClass();
    if (nClass >= 0 && nClass < kClassCount) ++counts[nClass];
  }
  int nBest = -1;
  *pDistinct = 0;
  for (int nClass = 0; nClass < kClassCount; ++nClass) {
    if (counts[nClass] == 0) continue;
    ++*pDistinct;
    if (nBest < 0 || counts[nClass] > counts[nBest]) nBest = nClass;
  }
  return nBest;
}

void CBomReportReader::ApplyBomEntry(const CStringArray& names, const CString& sValueText, const CString& sSerial,
                                     const CString& sDescription, int nAppend) {
  CArray<int, int> found;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    int nIndex = -1;
    if (FindPart(names[i], &nIndex) == nullptr) {
      AddMissing(names[i], sValueText);
      continue;
    }
    found.Add(nIndex);
    MarkMatched(nIndex);
  }
  // When none of the names is on the board there is nothing to set; they have already gone into
  // the missing list.
  if (found.GetSize() == 0) return;
  // Only the first element gets the "*"; the other four start empty.
  CString values[5] = {"*"};
  values[PART_TEXT_DESCRIPTION] = sDescription;
  values[PART_TEXT_SERIAL] = sSerial;
  int nDistinct = 0;
  const int nClass = MajorityClass(found, &nDistinct);
  // A mix of classes is only reported. The whole group is still set, with its value normalised for
  // the majority class.
  if (nDistinct > 1) {
    CString sLine = ListwiseString(IDS_LISTWISE_MIXED_CLASSES);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) sLine += names[i] + ",";
    Output(sLine);
  }
  // The value is normalised only for the value classes. If that fails, the group is reported and
  // marked with "*", which also keeps the text out of the descriptions below.
  if (IsValueClass(nClass) && !NormaliseValue(sValueText, nClass, &values[PART_TEXT_VALUE], &values[PART_TEXT_TOL_PLUS],
                                              &values[PART_TEXT_TOL_MINUS])) {
    ReportNoValue(names, sValueText);
    values[PART_TEXT_VALUE] = "*";
  }
  // An empty serial number or description leaves its bit out, so what the component already has is
  // not overwritten.
  int nMask = kClearMask;
  if (!sSerial.IsEmpty()) nMask |= BOM_MASK_SERIAL;
  if (!sDescription.IsEmpty()) nMask |= BOM_MASK_DESCRIPTION;
  for (INT_PTR i = 0; i < found.GetSize(); ++i) m_pPartManager->GetPart(found[i])->SetValues(values, nMask);
  const CString& sValue = values[PART_TEXT_VALUE];
  if (nAppend == 0 || sValue == "*" || sValue.IsEmpty()) return;
  for (INT_PTR i = 0; i < found.GetSize(); ++i) {
    IPart* pPart = m_pPartManager->GetPart(found[i]);
    // Read anew for each component, since the descriptions can differ within a group and the mask
    // -1 writes all five texts back. A description that already contains the value is not extended
    // again.
    CString texts[5];
    pPart->GetValues(texts);
    if (texts[PART_TEXT_DESCRIPTION].Find(sValue) >= 0) continue;
    texts[PART_TEXT_DESCRIPTION] += " " + sValue;
    pPart->SetValues(texts, -1);
  }
}

void CBomReportReader::Apply(const CStringArray& names, const CString& sValueText, const CString& sSerial) {
  ApplyBomEntry(names, sValueText, sSerial, CString(), 0);
}

void CBomReportReader::ReportNoValue(const CStringArray& names, const CString& sText) {
  CString sLine = ListwiseString(IDS_LISTWISE_NO_VALUE) + ":(";
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    if (i > 0) sLine += ",";
    sLine += names[i];
  }
  Output(sLine + ") " + sText);
}

void CBomReportReader::ReportMissingParts() {
  if (m_missing.GetSize() == 0) return;
  Output("");
  CString sHeading;
  // Counts mentions, not different names: a name missing in two groups is listed twice.
  sHeading.Format("%s -- %d", ListwiseString(IDS_LISTWISE_NO_COMPONENT), static_cast<int>(m_missing.GetSize()));
  Output(sHeading);
  for (INT_PTR i = 0; i < m_missing.GetSize(); ++i) Output("    " + m_missing[i]);
}

void CBomReportReader::ReportPartsWithoutBom() {
  // Gathered first because the heading shows the count before the lines.
  CArray<int, int> listed;
  for (int i = 0; i < m_pPartManager->GetPartCount(); ++i) {
    if (i < m_matched.GetSize() && m_matched[i] != 0) continue;
    IPart* pPart = m_pPartManager->GetPart(i);
    // Deleted components, class 18 and test points are not expected in a report and are left out
    // of the list.
    if (pPart->IsDeleted() || pPart->GetPartClass() == 18 || pPart->IsTestPointPart()) continue;
    listed.Add(i);
  }
  if (listed.GetSize() == 0) return;
  Output("");
  CString sHeading;
  sHeading.Format("%s -- %d", ListwiseString(IDS_LISTWISE_NO_BOM), static_cast<int>(listed.GetSize()));
  Output(sHeading);
  for (INT_PTR i = 0; i < listed.GetSize(); ++i) {
    IPart* pPart = m_pPartManager->GetPart(listed[i]);
    CString texts[5];
    CString sLine = "    " + NameOf(pPart);
    if (pPart->GetValues(texts)) sLine += kMissingValue + texts[PART_TEXT_DESCRIPTION] + ")";
    Output(sLine, pPart);
  }
}
