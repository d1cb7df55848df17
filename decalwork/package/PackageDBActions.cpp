// The package database's buttons: making packages from the board's components one by one and
// for every outline, deleting and turning packages, library files and the system default, and
// a new database.
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <strakel/StrakelDlgs.h>
#include <ui/ComboBox.h>
#include <ui/ListBox.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "package/PackageDBDlg.h"
#include "package/PackageDialogs.h"
#include "package/PackageLibFiles.h"
#include "res/DecalworkResource.h"

namespace {

// Carries out the buttons of the package database dialog, with the dialog's list as the working
// state: each entry pairs a name with a package. New packages are made from components, completed
// by Dress, passed through Own and stored; those they replace go through Drop. Loading reads into
// a temporary library and fills the list from it, while saving builds a temporary library from the
// list and writes that. The questions come before the changes, so a refusal leaves the entry
// concerned as it was.
constexpr const char* kExtension = "pkg";
// The leading slash joins the name to the setting folder in OnSaveToSystem.
constexpr const char* kSystemFile = "/PackageLIB.pkg";
constexpr const char* kUntitled = "Untitled";

/// The working list while "Add all" runs: the entries in list order, found by upper-cased name
/// (the list's own search ignores case, and the first entry of a name is the one it finds).
class CAddAllList {
public:
  struct Entry {
    CString sText;
    IPackage* pPackage;
  };

  void Add(const CString& sText, IPackage* pPackage) {
    CString sKey = sText;
    sKey.MakeUpper();
    // emplace leaves an existing key alone, so with "soic8" and "SOIC8" in the list the key keeps
    // pointing at the first. The size is taken before push_back and is therefore the position of
    // the new entry.
    m_byName.emplace(std::string(sKey.GetString()), m_entries.size());
    m_entries.push_back({sText, pPackage});
  }
  /// The entry of the (upper-cased) name; null when there is none.
  Entry* Find(const CString& sName) {
    const auto found = m_byName.find(std::string(sName.GetString()));
    // The pointer leads into the vector, so it holds only until the next Add, which may move the
    // entries.
    return found == m_byName.end() ? nullptr : &m_entries[found->second];
  }
  const std::vector<Entry>& Entries() const { return m_entries; }

private:
  std::vector<Entry> m_entries;
  // Positions are stored rather than pointers, because they stay valid when the vector grows.
  std::unordered_map<std::string, size_t> m_byName;
};

/// Turns the package by 90 degrees about (0, 0): each of its pin layers once, its outline and
/// its switch-probe reference position, which lies in the same frame.
void TurnPackage(IPackage* pPackage, IGraphicEdit* pEdit) {
  const POINT ptOrigin = {0, 0};
  std::vector<IPhysicLayer*> layers;
  for (int i = 0; i < pPackage->GetPinCount(); ++i) {
    IPhysicLayer* pLayer = pPackage->GetPinLayer(i);
    // Several pins can share a layer; one collected twice would be turned by 180 degrees instead
    // of 90.
    if (pLayer != nullptr && std::find(layers.begin(), layers.end(), pLayer) == layers.end()) layers.push_back(pLayer);
  }
  for (IPhysicLayer* pLayer : layers) pEdit->RotateLayer(pLayer, 90.0f, &ptOrigin);
  if (pPackage->GetOutline() != nullptr) pEdit->RotateSurface(pPackage->GetOutline(), 90.0f, &ptOrigin);
  POINT pt;
  pPackage->GetOrigin(&pt);
  // Both coordinates at BOARD_UNSET mean that there is no position. Turning them would make the
  // marker look like a real point.
  if (pt.x == BOARD_UNSET && pt.y == BOARD_UNSET) return;
  // This has to turn the same way as the 90 degree calls above, or the position would leave the
  // frame of the pads.
  IMath::Rotate90(&pt);
  pPackage->SetOrigin(pt);
}

/// Per outline index, the first live component that uses it; null for none.
std::vector<IPart*> FirstPartOfOutlines(IPartManager* pParts, int nDecals) {
  std::vector<IPart*> first(static_cast<size_t>(std::max(nDecals, 0)), nullptr);
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    const int nDecal = pPart != nullptr && !pPart->IsDeleted() ? pPart->GetDecal() : -1;
    // The first component wins: if components 3 and 7 both use outline 2, component 3 is kept. The
    // range test guards the vector against an outline index beyond the table.
    if (nDecal >= 0 && nDecal < nDecals && first[static_cast<size_t>(nDecal)] == nullptr)
      first[static_cast<size_t>(nDecal)] = pPart;
  }
  return first;
}

}  // namespace

// Kind and height come from the component, mill inflate and origin from the outline.
// CPackageReference::Refer copies the last two back the other way, from package to outline.
void CPackageDBDlg::Dress(IPackage* pPackage, const CString& sName, IPart* pPart, int nDecal) {
  pPackage->SetName(sName);
  pPackage->SetKind(pPart->GetKind());
  pPackage->SetHeight(pPart->GetHeight());
  pPackage->SetMillInflate(m_pTable->GetDecalValue(nDecal));
  POINT pt;
  m_pTable->GetDecalPos(&pt, nDecal);
  pPackage->SetOrigin(pt);
}

CString CPackageDBDlg::ReplaceQuestion(const CString& sName, IPackage* pOld, IPackage* pNew) {
  const UINT nVerdict = pOld->IsSamePackage(pNew) ? IDS_DECALWORK_REPLACE_SAME_PINS : IDS_DECALWORK_REPLACE_OTHER_PINS;
  return sName + " -- " + DecalworkString(nVerdict);
}

void CPackageDBDlg::OnAdd() {
  IPart* pPart = ChosenPart();
  const int nDecal = ChosenOutline();
  CString sName;
  GetDlgItemText(IDC_DECALWORK_PKG_NAME, sName);
  sName.Trim();
  if (pPart == nullptr || nDecal < 0 || sName.IsEmpty() || m_pTable == nullptr) return;
  // The package is made before the question, which needs it for the comparison, and a component
  // that yields none ends the command with nothing changed.
  CQvRef<IPackage> made = FromPart(pPart);
  if (!made) return;
  sName.MakeUpper();
  // The search gives -1 for a new name, and StoreEntry is then called with that value, as OnAddAll
  // does for each entry it adds.
  int nEntry = List()->FindStringExact(-1, sName);
  if (nEntry >= 0) {
    if (AfxMessageBox(ReplaceQuestion(sName, PackageAt(nEntry), made.Get()), MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    Drop(PackageAt(nEntry));
  }
  Dress(made.Get(), sName, pPart, nDecal);
  nEntry = StoreEntry(nEntry, sName, Own(std::move(made)));
  ShowCount();
  List()->SetCurSel(nEntry);
  OnListSelect();
}

void CPackageDBDlg::OnAddAll() {
  CString sCaption;
  GetDlgItemText(IDC_DECALWORK_PKG_ADD_ALL, sCaption);
  if (m_pTable == nullptr || AfxMessageBox(sCaption + "?", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  // The loop works on this copy and leaves the list box alone until the end, where it is refilled
  // in one go.
  CAddAllList work;
  for (int i = 0; i < List()->GetCount(); ++i) {
    CString sText;
    List()->GetText(i, sText);
    work.Add(sText, PackageAt(i));
  }
  // Kept to tell added packages from replaced ones in the closing message: 12 entries before and
  // 15 after means 3 added, whatever the number replaced.
  const size_t nOld = work.Entries().size();
  const std::vector<IPart*> firstParts = FirstPartOfOutlines(m_pParts, m_pTable->GetDecalCount());
  CComboBox* pOutlines = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_PKG_OUTLINES));
  int nReplaced = 0;
  bool bYesToAll = false;
  CString sLast;
  for (int i = 0; i < pOutlines->GetCount(); ++i) {
    // The outline index is the item data, not the position in the combo box.
    const int nDecal = static_cast<int>(pOutlines->GetItemData(i));
    CString sName;
    if (!m_pTable->GetDecalName(nDecal, &sName) || nDecal >= static_cast<int>(firstParts.size())) continue;
    IPart* pPart = firstParts[static_cast<size_t>(nDecal)];
    // A package can only be made from a component, so an outline that no live component uses is
    // passed over.
    CQvRef<IPackage> made = pPart != nullptr ? FromPart(pPart) : CQvRef<IPackage>();
    if (!made) continue;
    sName.MakeUpper();
    CAddAllList::Entry* pEntry = work.Find(sName);
    if (pEntry != nullptr && !bYesToAll) {
      CPackageReplaceDlg dlg(ReplaceQuestion(sName, pEntry->pPackage, made.Get()));
      const INT_PTR nAnswer = dlg.DoModal();
      if (nAnswer == kReplaceNo) continue;
      // No skips just this outline, while any answer other than the three known ones stops the
      // loop. Packages made up to then are kept, as the list is still refilled below.
      if (nAnswer != kReplaceYes && nAnswer != kReplaceYesToAll) break;
      bYesToAll = nAnswer == kReplaceYesToAll;
    }
    Dress(made.Get(), sName, pPart, nDecal);
    if (pEntry != nullptr) {
      // pEntry is still valid here, since nothing has been added to the working list since Find.
      Drop(pEntry->pPackage);
      pEntry->pPackage = Own(std::move(made));
      ++nReplaced;
    } else {
      // The new entry can be found at once, so a later outline whose name differs only in case
      // leads to the replace question and counts as replaced.
      work.Add(sName, Own(std::move(made)));
    }
    sLast = sName;
  }
  List()->ResetContent();
  for (const CAddAllList::Entry& entry : work.Entries()) StoreEntry(-1, entry.sText, entry.pPackage);
  ShowCount();
  // The name stays empty when nothing was made, and then no entry is selected.
  if (!sLast.IsEmpty()) {
    List()->SetCurSel(List()->FindStringExact(-1, sLast));
    OnListSelect();
  }
  CString sDone;
  sDone.Format(DecalworkString(IDS_DECALWORK_ADD_ALL_COUNT), static_cast<int>(work.Entries().size() - nOld), nReplaced);
  AfxMessageBox(sDone, MB_OK | MB_ICONINFORMATION);
}

void CPackageDBDlg::OnDelete() {
  const int nEntry = List()->GetCurSel();
  IPackage* pPackage = PackageAt(nEntry);
  if (pPackage == nullptr) return;
  CString sText;
  List()->GetText(nEntry, sText);
  CString sQuestion;
  sQuestion.Format(DecalworkString(IDS_DECALWORK_DELETE_PACKAGE), sText.GetString());
  if (AfxMessageBox(sQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  // The entry goes before its package is dropped, so the list does not refer to a dropped package.
  List()->DeleteString(static_cast<UINT>(nEntry));
  Drop(pPackage);
  ShowCount();
}

void CPackageDBDlg::OnRotate() {
  const int nEntry = List()->GetCurSel();
  IPackage* pOld = PackageAt(nEntry);
  if (pOld == nullptr) return;
  CQvRef<IPackage> copy(m_pFactory->CreatePackage());
  CQvRef<IGraphicEdit> edit(m_pFactory->CreateGraphicEdit());
  if (!copy || !edit) return;
  // The turn is done on a copy, so the old package keeps its geometry until the entry has been
  // given the new one.
  copy->CopyFrom(pOld);
  TurnPackage(copy.Get(), edit.Get());
  // The entry gets the new package before the old one is dropped; the other order would leave it
  // pointing at a dropped package in between.
  List()->SetItemDataPtr(nEntry, Own(std::move(copy)));
  Drop(pOld);
  OnListSelect();
}

void CPackageDBDlg::OnLoad() {
  CString sPath;
  if (!CStrakelDlgs::OpenOneTypeFile(DecalworkString(IDS_DECALWORK_PACKAGE_FILES), kExtension, sPath)) return;
  CQvRef<IPackageLib> lib(m_pFactory->CreatePackageLib());
  // Reading into a separate library means that a file that cannot be read leaves the list as it
  // was.
  if (!lib || !ReadPackageLibFile(sPath, lib.Get())) return;
  FillFromLib(lib.Get());
}

void CPackageDBDlg::OnSave() {
  CString sPath;
  if (!CStrakelDlgs::SaveOneTypeFile(DecalworkString(IDS_DECALWORK_PACKAGE_FILES), kExtension, sPath)) return;
  CQvRef<IPackageLib> lib(m_pFactory->CreatePackageLib());
  if (!lib) return;
  // The library is built from the list, so changes made in this dialog are saved even before it is
  // closed with OK.
  BuildLib(lib.Get());
  WritePackageLibFile(sPath, lib.Get());
}

void CPackageDBDlg::OnLoadFromSystem() {
  if (AfxMessageBox(DecalworkString(IDS_DECALWORK_LOAD_FROM_SYSTEM), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  CQvRef<IPackageLib> lib(m_pFactory->CreatePackageLib());
  // When the default cannot be loaded, the list keeps its present entries.
  if (lib && lib->LoadDefault()) FillFromLib(lib.Get());
}

void CPackageDBDlg::OnSaveToSystem() {
  if (AfxMessageBox(DecalworkString(IDS_DECALWORK_SAVE_TO_SYSTEM), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  const CString sFolder = PackageSettingFolder();
  const std::filesystem::path folder(sFolder.GetString());
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The folder itself is tested rather than the result of create_directories, which also returns
  // false when the folder already exists.
  if (!std::filesystem::is_directory(folder, error)) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_FAIL_CREATE_DIR) + " -- " + sFolder, MB_OK | MB_ICONERROR);
    return;
  }
  CQvRef<IPackageLib> lib(m_pFactory->CreatePackageLib());
  if (!lib) return;
  BuildLib(lib.Get());
  WritePackageLibFile(sFolder + kSystemFile, lib.Get());
}

void CPackageDBDlg::OnNewDatabase() {
  ReleaseEntries();
  ShowCount();
  // The emptied list no longer stands for a loaded library, so the caption changes with it.
  SetCaption(kUntitled);
}
