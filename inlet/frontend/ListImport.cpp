// CListImport: identification, wheel binding and the import of the ticked rows.
#include "ListImport.h"

#include <base/FileFind.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <datainput/IDataInputPara.h>

#include "LoggedSinks.h"
#include "ParaProgressBar.h"
#include "res/InletResource.h"

namespace {

/// Lines of a refused file's reader that the import log keeps, as an image's log does.
constexpr size_t kMaxKeptLines = 100;

/// A file name cut before its last ".", the key that pairs a plain Gerber file with its wheel.
CString KeyOf(const CString& sName) {
  // Only the last dot counts: "top.art.1" gives the key "top.art", and a name without a dot is its
  // own key.
  const int nDot = sName.ReverseFind('.');
  return nDot < 0 ? sName : sName.Left(nDot);
}

// The scope object stays alive until the box has closed, so the text for nId is looked up while it
// is in force.
void ShowMessage(UINT nId) {
  CResourceScope scope(InletResources());
  AfxMessageBox(nId);
}

}  // namespace

// sFolder must end with a separator, since the pattern is appended to it directly. The flag is set
// before anything can fail, so a table without a loader or a folder without templates also counts
// as loaded, and only Release() makes a new scan possible.
void ImportTemplates::Load(const ImportReaders& readers, const CString& sFolder) {
  if (bLoaded) return;
  bLoaded = TRUE;
  if (!readers.loadTemplate) return;
  CFileFind finder;
  BOOL bMore = finder.FindFile(sFolder + "*.atr");
  while (bMore) {
    // FindNextFile() has to run before the finder's path and title can be read. It returns FALSE
    // on the last match, which the rest of this pass still handles.
    bMore = finder.FindNextFile();
    if (finder.IsDirectory()) continue;
    IImportApertureTemplate* pTemplate = readers.loadTemplate(finder.GetFilePath());
    if (pTemplate == nullptr) continue;
    // items and names grow together, so one index gives a template and its title; Offer() relies
    // on this.
    items.push_back(pTemplate);
    names.push_back(finder.GetFileTitle());
  }
}

// Rows identified as wheels hold the raw template pointers, and ReadWheels() passes them to the
// reader, so release only when no such row will be imported any more.
void ImportTemplates::Release(const ImportReaders& readers) {
  for (IImportApertureTemplate* pTemplate : items)
    if (readers.releaseTemplate) readers.releaseTemplate(pTemplate);
  items.clear();
  names.clear();
  bLoaded = FALSE;
}

int CListImport::UnitHint(int nComboIndex) {
  if (nComboIndex == 1) return 0;
  return nComboIndex == 2 ? 1 : -1;
}

BOOL CListImport::IsStop() const {
  return m_pPara->IsStop() != 0;
}

// Binding waits until all examined rows are identified, because a plain Gerber file may be listed
// before its wheel.
void CListImport::Identify(int nGerberUnit, int nDrillUnit, BOOL bAnnounce) {
  ParaProgressBar progress(m_pPara);
  const IdentifyHints hints{UnitHint(nGerberUnit), UnitHint(nDrillUnit), &progress};
  m_pPara->Show(1);
  m_pPara->SetBarText(InletString(IDS_AUTO_IDENTIFYING));
  // Asked once before the loop, because the loop itself changes the ticks. With three unticked
  // rows, ticking the first on acceptance would otherwise make the other two be skipped.
  const BOOL bTickedOnly = m_files.AnyChecked();
  std::vector<int> wheels;
  for (int nRow = 0; nRow < m_files.GetCount(); ++nRow) {
    if (bTickedOnly && !m_files.Row(nRow).bChecked) continue;
    // A stop leaves the remaining rows as they were; the wheels found so far are still bound
    // below.
    if (IsStop()) break;
    ImportFileRow& row = m_files.Row(nRow);
    m_pPara->SetBarText(InletString(IDS_READING) + row.sName);
    row.bChecked = Offer(nRow, hints, wheels);
    // Without a kind, a refused row that the user ticks again by hand is reported by Validate() as
    // a format error.
    if (!row.bChecked) row.item.nKind = kKindNone;
  }
  BindWheels(wheels);
  if (bAnnounce) ShowMessage(IDS_FINISH);
}

// Templates are tried only after every probe has refused the file. Wheel rows are added to wheels
// in ascending order, as Identify() walks the list downwards.
BOOL CListImport::Offer(int nRow, const IdentifyHints& hints, std::vector<int>& wheels) {
  const CString sPath = m_files.PathOf(nRow);
  ImportFileItem& item = m_files.Row(nRow).item;
  for (const ImportReaders::Probe& probe : m_readers.probes)
    if (probe(sPath, hints, item)) return TRUE;
  if (!m_readers.checkWheel) return FALSE;
  for (size_t i = 0; i < m_templates.items.size(); ++i) {
    if (!m_readers.checkWheel(sPath, m_templates.items[i], hints.pProgress)) continue;
    item.nKind = kKindWheel;
    item.sTemplateName = m_templates.names[i];
    item.pTemplate = m_templates.items[i];
    wheels.push_back(nRow);
    return TRUE;
  }
  return FALSE;
}

// With wheels "a.whl" in row 1 and "b.whl" in row 4, "b.gbr" is bound to row 4, while "c.gbr"
// matches neither and gets row 1. When no wheel was found, existing bindings stay untouched.
void CListImport::BindWheels(const std::vector<int>& wheels) {
  if (wheels.empty()) return;
  for (int nRow : m_files.RowsOfKind(kKindRs274d)) {
    const CString sKey = KeyOf(m_files.Row(nRow).sName);
    // The first wheel found is the fallback when no name matches.
    int nWheel = wheels.front();
    for (int nCandidate : wheels) {
      if (KeyOf(m_files.Row(nCandidate).sName) != sKey) continue;
      nWheel = nCandidate;
      break;
    }
    ImportFileItem& item = m_files.Row(nRow).item;
    item.sWheelName = m_files.Row(nWheel).sName;
    item.nWheelRow = nWheel;
  }
}

// Checks everything before any image is created, so a refused request imports nothing. On success,
// needed holds one flag per list row, set for the wheels that ticked plain Gerber files refer to.
CListImport::Outcome CListImport::Validate(std::vector<BYTE>& needed) const {
  std::vector<int> plainRows;
  BOOL bAny = FALSE;
  for (int nRow = 0; nRow < m_files.GetCount(); ++nRow) {
    const ImportFileRow& row = m_files.Row(nRow);
    if (!row.bChecked) continue;
    bAny = TRUE;
    if (row.item.nKind == kKindNone) return {Outcome::kFormatError, nRow};
    if (row.item.nKind == kKindRs274d) plainRows.push_back(nRow);
  }
  if (!bAny) return {Outcome::kNoFile, -1};
  needed.assign(static_cast<size_t>(m_files.GetCount()), 0);
  for (int nRow : plainRows) {
    const int nWheel = m_files.Row(nRow).item.nWheelRow;
    // An unbound plain Gerber file is allowed; it is read without a wheel.
    if (nWheel == -1) continue;
    // The wheel is referred to by row number, so the row must still exist and be ticked. The error
    // points to the Gerber row, not to the wheel.
    if (!m_files.IsRow(nWheel) || !m_files.Row(nWheel).bChecked) return {Outcome::kFormatError, nRow};
    needed[static_cast<size_t>(nWheel)] = 1;
  }
  return {};
}

CListImport::Outcome CListImport::Import() {
  std::vector<BYTE> needed;
  const Outcome outcome = Validate(needed);
  if (outcome.nKind != Outcome::kImported) {
    ShowMessage(outcome.nKind == Outcome::kNoFile ? IDS_SELECT_INPUT_FILE : IDS_FORMAT_ERROR);
    return outcome;
  }
  m_pPara->SetBarText("");
  m_pPara->SetBarText(InletString(IDS_IMPORTING));
  // Indexed by list row like needed; null means that no wheel was read for that row. A wheel
  // shared by several Gerber files is thus read once.
  std::vector<IImageInput*> wheelImages(needed.size(), nullptr);
  ReadWheels(needed, wheelImages);
  for (int nRow = 0; nRow < m_files.GetCount(); ++nRow) {
    if (!m_files.Row(nRow).bChecked) continue;
    // Layers made before the stop remain, and the outcome is still the one from Validate().
    if (IsStop()) break;
    ImportRow(nRow, wheelImages);
  }
  return outcome;
}

// A wheel that fails is logged and its entry stays null, so the Gerber files bound to it are still
// read, but without its apertures.
void CListImport::ReadWheels(const std::vector<BYTE>& needed, std::vector<IImageInput*>& wheelImages) {
  for (int nRow = 0; nRow < m_files.GetCount(); ++nRow) {
    if (!needed[static_cast<size_t>(nRow)]) continue;
    if (IsStop()) return;
    if (!m_readers.importWheel) {
      LogMissingReader(nRow);
      continue;
    }
    IImageInput* pImage = m_pPara->CreateIImageInput(nullptr);
    // The wrapper lasts for this pass only, so wheelImages keeps the image beneath it.
    CLoggedImage logged(pImage);
    const int nResult = m_readers.importWheel(m_files.PathOf(nRow), &logged, m_files.Row(nRow).item.pTemplate);
    if (nResult == 0)
      wheelImages[static_cast<size_t>(nRow)] = pImage;
    else
      LogRefused(nRow, nResult, logged.Lines());
  }
}

void CListImport::ImportRow(int nRow, const std::vector<IImageInput*>& wheelImages) {
  const ImportFileItem& item = m_files.Row(nRow).item;
  switch (item.nKind) {
    // Wheels make no layer of their own; ReadWheels() has already read the needed ones.
    case kKindWheel: return;
    case kKindExcellon2: return ImportDrill(nRow);
    case kKindDxf: {
      if (!m_readers.dxfReader) return LogMissingReader(nRow);
      const int nResult = m_readers.dxfReader(m_files.PathOf(nRow), item.nUnit, m_pPara);
      // The DXF reader works on the callback object itself, with no logging sink between, so there
      // are no lines to add.
      if (nResult != 0) LogRefused(nRow, nResult, {});
      return;
    }
    case kKindRs274d: {
      const int nWheel = item.nWheelRow;
      // IsRow() guards the index, as nWheelRow is -1 for an unbound file.
      return ImportImage(nRow, m_files.IsRow(nWheel) ? wheelImages[static_cast<size_t>(nWheel)] : nullptr);
    }
    default: return ImportImage(nRow, nullptr);
  }
}

void CListImport::ImportImage(int nRow, IImageInput* pWheel) {
  ImportFileRow& row = m_files.Row(nRow);
  const auto reader = m_readers.imageReaders.find(row.item.nKind);
  if (reader == m_readers.imageReaders.end()) return LogMissingReader(nRow);
  IImageInput* pImage = m_pPara->CreateIImageInput(nullptr);
  // The format must be set before the reader runs. A DPF row's format is not set on the image,
  // though its reader still receives the whole item.
  if (row.item.pFormat && row.item.nKind != kKindDpf) pImage->SetFileFormat(row.item.pFormat.get());
  // Plain RS-274-D carries no aperture definitions, so the wheel has to be in the image before the
  // file is read.
  if (pWheel != nullptr) m_pPara->CopyWheel(pWheel, pImage);
  CString sName = row.sName, sPath = m_files.PathOf(nRow);
  CLoggedImage logged(pImage);
  const int nResult = reader->second(sPath, &logged, row.item);
  if (nResult == 0)
    m_pPara->CreateLayer(pImage, sName, sPath, -1, 1, "", "");
  else
    LogRefused(nRow, nResult, logged.Lines());
}

void CListImport::ImportDrill(int nRow) {
  IDrlInput* pDrl = m_readers.drillReader ? m_pPara->CreateIDrlInput() : nullptr;
  // Without a drill reader or a drill sink, the file goes to the image reader registered for its
  // kind; if that is missing too, ImportImage() logs it.
  if (pDrl == nullptr) return ImportImage(nRow, nullptr);
  ImportFileRow& row = m_files.Row(nRow);
  if (row.item.pFormat) pDrl->SetFileFormat(row.item.pFormat.get());
  CString sName = row.sName, sPath = m_files.PathOf(nRow);
  CLoggedDrill logged(pDrl);
  const int nResult = m_readers.drillReader(sPath, &logged);
  if (nResult == 0)
    m_pPara->CreateLayer2(pDrl, sName, sPath);
  else
    LogRefused(nRow, nResult, logged.Lines());
}

void CListImport::LogMissingReader(int nRow) const {
  CString sText;
  // Format() takes variable arguments, so the name is passed as a plain character pointer.
  sText.Format(InletString(IDS_NO_READER), m_files.Row(nRow).sName.GetString(), KindName(m_files.Row(nRow).item.nKind));
  m_pPara->InputErrorLog(sText);
}

// Result 1 means the file could not be opened; any other nonzero result names the kind it was
// tried as.
void CListImport::LogRefused(int nRow, int nResult, const std::vector<CString>& lines) const {
  const ImportFileRow& row = m_files.Row(nRow);
  CString sText;
  if (nResult == 1)
    sText.Format(InletString(IDS_CANNOT_OPEN), row.sName.GetString());
  else
    sText.Format(InletString(IDS_NOT_READ_AS), row.sName.GetString(), KindName(row.item.nKind));
  m_pPara->InputErrorLog(sText);
  // The bound lets one pass beyond the limit through for the "... ..." mark: 250 lines give the
  // first 100 and the mark, exactly 100 give no mark.
  for (size_t i = 0; i < lines.size() && i <= kMaxKeptLines; ++i)
    m_pPara->InputErrorLog(i < kMaxKeptLines ? lines[i].GetString() : "... ...");
}
