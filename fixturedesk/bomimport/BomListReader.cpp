// The bill of materials read by column description.
#include "bomimport/BomListReader.h"

#include <IOutputWnd.h>
#include <base/LoadError.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <corekit/TextLineFile.h>
#include <listwise/BomParts.h>
#include <listwise/Listwise.h>
#include <strakel/StrakelDlgs.h>

#include "res/FixturedeskResource.h"

namespace {

// The mask bit of each text column, in the order of the five BOM texts.
constexpr int kTextMasks[5] = {0x01, 0x02, 0x10, 0x04, 0x08};

// Value to Serial give 0 to 4, the index shared by the mask table and the row's texts;
// Description, for example, gives 3. Other types give -1, so that ReadRow goes on to test for
// height and class.
int TextIndexOf(int nType) {
  return nType >= BOM_COLUMN_VALUE && nType <= BOM_COLUMN_SERIAL ? nType - BOM_COLUMN_VALUE : -1;
}

}  // namespace

int CountBomColumns(const CArray<int, int>& columns) {
  int nCount = 0;
  bool seen[BOM_COLUMN_TYPE_COUNT] = {};
  for (INT_PTR i = 0; i < columns.GetSize(); ++i) {
    const int nType = columns[i];
    // Types outside the enum count as skipped, which also keeps the index into seen within its
    // bounds.
    if (nType <= BOM_COLUMN_SKIP || nType >= BOM_COLUMN_TYPE_COUNT) continue;
    if (seen[nType]) return 0;
    seen[nType] = true;
    // Skipped columns in between are counted too, since fields are matched by position: Name,
    // Skip, Value, Skip gives 3.
    nCount = static_cast<int>(i) + 1;
  }
  bool bValueLike = false;
  // Class lies outside this range, so Name with Class alone is refused.
  for (int nType = BOM_COLUMN_VALUE; nType <= BOM_COLUMN_HEIGHT; ++nType) bValueLike = bValueLike || seen[nType];
  return seen[BOM_COLUMN_NAME] && bValueLike ? nCount : 0;
}

// A unit other than 1 or 2 counts as inches. Millimetres with scale 2 give UNITS_PER_MM times
// 0.01; a scale of 0 or less changes nothing.
double BomHeightFactor(UINT nUnit, int nScale) {
  double dFactor = nUnit == 1 ? UNITS_PER_MM : nUnit == 2 ? UNITS_PER_MIL : UNITS_PER_INCH;
  for (int i = 0; i < nScale; ++i) dFactor *= 0.1;
  return dFactor;
}

CBomListReader::CBomListReader(IPartManager* pParts, IPartClassTable* pClasses, IOutputWnd* pOutput)
    : m_pParts(pParts), m_pClasses(pClasses), m_pOutput(pOutput) {}

// The message carries the part and the layer of its first pin; a part without pins, or no part,
// gives a null layer.
void CBomListReader::Output(const CString& sText, IPart* pPart) {
  if (m_pOutput == nullptr) return;
  IPhysicLayer* pLayer = pPart != nullptr && pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr;
  m_pOutput->OutputText(sText, pLayer, pPart);
}

bool CBomListReader::Read(std::istream& in, const BOM_LIST_SETUP& setup) {
  const CPartNameIndex index(m_pParts);
  // The index is local to this call and ApplyName looks names up through it, so the pointer is set
  // before the first row and cleared before either return.
  m_pIndex = &index;
  const int nColumns = CountBomColumns(setup.columns);
  const double dHeightFactor = BomHeightFactor(setup.nUnit, setup.nScale);
  CTextLineFile lines;
  lines.Attach(in, setup.sFile);
  CString sLine;
  while (lines.ReadLine(sLine)) {
    const int nRow = lines.GetLine();
    if (nRow < setup.nFirstRow) continue;
    if (setup.nLastRow > 0 && nRow > setup.nLastRow) break;
    ROW row;
    // ReadRow also returns FALSE for a row with nothing to apply; such a row leaves sRefusal empty
    // and passes without a message.
    if (ReadRow(sLine, setup, nColumns, dHeightFactor, row)) ApplyRow(row);
    if (!row.sRefusal.IsEmpty()) Output(CLoadError::AtLine(setup.sFile, nRow, row.sRefusal) + ": " + sLine);
  }
  m_pIndex = nullptr;
  // Rows before the overlong line have already been applied here; taking them back is left to the
  // caller.
  if (!lines.IsLineTooLong()) return true;
  Output(lines.TooLongMessage());
  return false;
}

BOOL CBomListReader::ReadHeight(const CString& sField, double dHeightFactor, ROW& row) {
  double dHeight = 0;
  NUMBER_SCAN eResult = CNumberScan::Double(sField.GetString(), dHeight);
  dHeight *= dHeightFactor;
  // The range is tested after scaling, because the board units must fit, not the number as
  // written.
  if (eResult == NUMBER_OK && !FitsLong(dHeight)) eResult = NUMBER_OUT_OF_RANGE;
  if (eResult == NUMBER_OK) {
    row.nHeight = IMath::Long(dHeight);
    return TRUE;
  }
  row.sRefusal.Format(FixturedeskString(IDS_BOM_HEIGHT_REFUSED),
                      CNumberScan::Reason(eResult, sField.GetString()).GetString());
  return FALSE;
}

BOOL CBomListReader::ReadRow(const CString& sLine, const BOM_LIST_SETUP& setup, int nColumns, double dHeightFactor,
                             ROW& row) {
  CStringArray fields;
  CStrakelDlgs::GetFieldFromText(sLine, fields);
  // A short row leaves its missing columns at the ROW defaults, and fields past the last described
  // column are ignored.
  const int nFields = static_cast<int>(fields.GetSize()) < nColumns ? static_cast<int>(fields.GetSize()) : nColumns;
  for (int i = 0; i < nFields; ++i) {
    const int nType = setup.columns[i];
    const int nText = TextIndexOf(nType);
    if (nType == BOM_COLUMN_NAME) {
      row.sNames = fields[i];
      row.sNames.MakeUpper();
    } else if (nText >= 0) {
      row.texts[nText] = fields[i];
      // The bit is set even when the field is empty; it records that the column was present, not
      // that it held text.
      row.nMask |= kTextMasks[nText];
    } else if (nType == BOM_COLUMN_HEIGHT) {
      // Leaving here keeps the whole row from ApplyRow, including texts already collected from
      // earlier columns.
      if (!ReadHeight(fields[i], dHeightFactor, row)) return FALSE;
    } else if (nType == BOM_COLUMN_CLASS && m_pClasses != nullptr) {
      row.nClass = m_pClasses->FindClass(fields[i]);
    }
  }
  return (!row.sNames.IsEmpty() && row.nMask != 0) || row.nHeight != -1 || row.nClass != -1;
}

void CBomListReader::ApplyRow(ROW& row) {
  CString sNames = row.sNames;
  const int nLength = sNames.GetLength();
  // The length test leaves a bare pair of quotes as it is, since nothing would remain between
  // them.
  if (nLength >= 3 && sNames[0] == '"' && sNames[nLength - 1] == '"') sNames = sNames.Mid(1, nLength - 2);
  CStringArray entries;
  int nStart = 0;
  // The loop runs one step past the last character so that the final name is closed without a
  // separator. "R1,R2|R5-R7" gives "R1", "R2" and "R5-R7"; two separators in a row give an empty
  // entry.
  for (int i = 0; i <= sNames.GetLength(); ++i) {
    if (i < sNames.GetLength() && sNames[i] != ',' && sNames[i] != '|') continue;
    entries.Add(sNames.Mid(nStart, i - nStart));
    nStart = i + 1;
  }
  ExpandRanges(entries);
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) ApplyName(entries[i], row);
}

// The value is checked against each part's class; a normalised value serves the names that
// follow on the same row as well. A refused value is reported and still stored.
void CBomListReader::ApplyName(const CString& sName, ROW& row) {
  const int nIndex = m_pIndex->Find(sName);
  if (nIndex < 0) {
    Output(FixturedeskString(IDS_BOM_FOUND_NO_COMPONENT) + ":" + sName);
    return;
  }
  IPart* pPart = m_pParts->GetPart(nIndex);
  CString& sValue = row.texts[PART_TEXT_VALUE];
  // Only a row with a value column is checked, and a value of "*" is passed on without a check.
  if ((row.nMask & 0x01) != 0 && sValue != "*") {
    CString sToken = sValue;
    CString sResult;
    // The check uses the class the part has before this row, as the row's own class is set last.
    if (!CheckUnit(pPart->GetPartClass(), sToken, 1, sResult))
      Output(FixturedeskString(IDS_BOM_UNIT_INCORRECT) + "--" + sValue + ":" + sName, pPart);
    else if (sResult != sValue)
      sValue = sResult;
  }
  pPart->SetValues(row.texts, row.nMask);
  if (row.nHeight != -1) pPart->SetHeight(row.nHeight);
  if (row.nClass != -1) pPart->SetPartClass(row.nClass);
}
