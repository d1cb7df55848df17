// CPackageDBDlg: "Package database": a working list of copies of the board's packages, sorted by
// name, with the selected package's properties; packages made from the board's components one by
// one or for all outlines at once, turned and deleted; whole libraries loaded and saved as files
// or as the system default; a preview of the package with a measuring tool. Only OK writes the
// list back into the board's library.
#pragma once

#include <IFunctionModuleInfo.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <strakel/LayerPreviewCtrl.h>
#include <ui/Dialog.h>

#include <map>
#include <memory>
#include <vector>

#include "package/PackageRuler.h"

class CBCGPButton;
class CListBox;
class ICreateGraphicObj;
class IDecalTable;
class IPackage;
class IPackageLib;
class IPart;
class IPartManager;
class IUnitInfo;

class CPackageDBDlg : public CDialog, public ILayerPreviewCallBack {
public:
  CPackageDBDlg(IPackageLib* pLib, IPartManager* pParts, ICreateGraphicObj* pFactory, IDecalTable* pTable,
                IFunctionModuleInfo* pInfo);
  ~CPackageDBDlg() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  void OnOK() override;

  /// Replaces the working list by copies of the library's packages and takes its name.
  void FillFromLib(IPackageLib* pLib);
  /// Adds fresh copies of the working list's packages, in list order, to the library and gives
  /// it the database name.
  void BuildLib(IPackageLib* pLib);
  /// The package of a list entry (no reference added); null for none.
  IPackage* PackageAt(int nEntry);
  const CString& DatabaseName() const { return m_sDbName; }
  IPackage* PreviewPackage() const { return m_preview.Get(); }
  CLayerPreviewCtrl& Preview() { return m_previewCtrl; }
  CPackageRuler& Ruler() { return *m_ruler.Get(); }

  // The buttons.
  void OnAdd();
  void OnAddAll();
  void OnDelete();
  void OnRotate();
  void OnLoad();
  void OnSave();
  void OnLoadFromSystem();
  void OnSaveToSystem();
  void OnNewDatabase();

  // ILayerPreviewCallBack
  IFunctionModule* GetFunctionModule() override;
  void OnDraw(CDC* pDC, IZoom* pZoom, IDraw* pDraw, BOOL bBefore) override;
  void OnMouseMove(long, long) override {}
  BOOL GetDrawRect(RECT* pRect) override;
  void SetStatusText(const char* pszText) override;

private:
  CListBox* List();
  void SetUpButtons();
  void ReleaseEntries();
  void ShowCount();
  void SetCaption(const CString& sName);
  void FillOutlines();
  /// Whether the list holds a package of the outline's name with the component's pins.
  bool InDatabase(const CString& sName, IPart* pPart);
  void FillParts();
  void OnPartChange();
  void OnListSelect();
  void ShowPreview(IPackage* pPackage);
  void ShowReferenceRule();
  void OnTypeChange();
  void OnLengthChange(int nId);
  void OnReferenceChange();
  /// The chosen component (null for none) and its outline index.
  IPart* ChosenPart();
  int ChosenOutline();
  /// A new package made from the component; empty when it cannot be made.
  CQvRef<IPackage> FromPart(IPart* pPart);
  /// Name, type and height from the component, inflate and reference position from its outline.
  void Dress(IPackage* pPackage, const CString& sName, IPart* pPart, int nDecal);
  /// The replace question for a name the list holds: the name, " -- " and the pins' verdict.
  CString ReplaceQuestion(const CString& sName, IPackage* pOld, IPackage* pNew);
  /// Stores the package (one the dialog owns) under the name: a new entry or the given one.
  int StoreEntry(int nEntry, const CString& sName, IPackage* pPackage);
  /// Takes the package into the dialog's keeping until it is dropped or the list is emptied.
  IPackage* Own(CQvRef<IPackage> package);
  /// Gives up the dialog's reference to a package no entry holds any more.
  void Drop(IPackage* pPackage);
  CString Length(long nValue);

  IPackageLib* m_pLib;
  IPartManager* m_pParts;
  ICreateGraphicObj* m_pFactory;
  IDecalTable* m_pTable;
  IFunctionModuleInfo* m_pInfo;
  IUnitInfo* m_pUnitInfo;
  CString m_sDbName;
  CQvRef<IPackage> m_preview;
  std::map<IPackage*, CQvRef<IPackage>> m_owned;
  CQvRef<CPackageRuler> m_ruler;
  CLayerPreviewCtrl m_previewCtrl;
  std::vector<std::unique_ptr<CBCGPButton>> m_imageButtons;
  /// The property fields are being filled by the dialog, not typed.
  bool m_bFilling = false;
  bool m_bClosed = false;
};
