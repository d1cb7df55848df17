// A board for the package database and the package reference: the outline board with a host
// whose board root serves the package library, and the ways a test reaches the dialog's list.
#pragma once

#include <DialogScript.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <string>
#include <vector>

#include "OutlineBoard.h"
#include "PadBoard.h"

namespace decaltest {

/// The texts of a list box of the dialog, in its order.
inline std::vector<std::string> ListItems(vx::test::CDialogDriver& d, int nId) {
  auto* pList = static_cast<CListBox*>(d.Item(nId));
  std::vector<std::string> items;
  for (int i = 0; i < pList->GetCount(); ++i) {
    CString s;
    pList->GetText(i, s);
    items.push_back(s.GetString());
  }
  return items;
}

/// A package of the library made from the component, under the name.
inline IPackage* AddPackage(IPackageLib* pLib, IPart* pPart, const char* pszName) {
  IPackage* pPackage = GetICreateGraphicObj()->CreatePackage();
  pPackage->CreateFromPart(pPart);
  pPackage->SetName(pszName);
  pLib->AddPackage(pPackage);
  return pPackage;
}

inline std::string NameOf(IPackage* pPackage) {
  CString sName;
  return pPackage->GetName(&sName)->GetString();
}

/// The pin centres of a package in pin order.
inline std::vector<POINT> PinCentres(IPackage* pPackage) {
  std::vector<POINT> centres;
  for (int i = 0; i < pPackage->GetPinCount(); ++i) {
    POINT pt;
    static_cast<IPad*>(pPackage->GetPin(i, nullptr))->GetCenter(&pt);
    centres.push_back(pt);
  }
  return centres;
}

// The shared one-type file dialogs of the layer library and their "Other" button, which asks for
// any file with the standard dialog.
constexpr UINT kOpenOneType = 3016;
constexpr UINT kSaveOneType = 14034;
constexpr int kOtherFile = 3052;

/// Answers the shared file dialog with the path, through "Other".
inline void ExpectOneTypeFile(bool bSave, const std::string& sPath) {
  vx::test::Prompts().ExpectDialog(bSave ? kSaveOneType : kOpenOneType,
                                   vx::test::DriveDialog([](vx::test::CDialogDriver& d) { d.Press(kOtherFile); }));
  if (bSave)
    vx::test::Prompts().ExpectFileSave(sPath.c_str());
  else
    vx::test::Prompts().ExpectFileOpen(sPath.c_str());
}

}  // namespace decaltest
