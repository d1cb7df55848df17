// The dialogs of the name commands: "Component name reference" chooses the layer whose texts
// name the components; "Change component name" walks through picked components, renaming each as
// the user types.
#pragma once

#include <common/QvRef.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

#include <vector>

#include "res/PinNameResource.h"

class IFunctionModuleInfo;
class ILayerList;
class IPart;

class CPartNameReferenceDlg : public CDialog {
public:
  explicit CPartNameReferenceDlg(ILayerList* pLayers) : CDialog(IDD_DECALWORK_NAME_REFERENCE), m_pLayers(pLayers) {}

  /// The chosen layer's index [-1].
  int m_nSelected = -1;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Only a chosen layer other than the work layer closes the dialog.
  void OnOK() override;

private:
  ILayerList* m_pLayers;
  CListBox m_list;
};

class CChangePartNameDlg : public CDialog {
public:
  CChangePartNameDlg(std::vector<IPart*> parts, IFunctionModuleInfo* pInfo)
      : CDialog(IDD_DECALWORK_CHANGE_PART_NAME), m_parts(std::move(parts)), m_pInfo(pInfo) {}

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int GetPosition() const { return m_nPosition; }

private:
  void PlaceInViewCorner();
  void ShowPart();
  void SetButtons();
  void Step(int nBy);
  void OnNameChanged();

  std::vector<IPart*> m_parts;
  /// Held from the opening on, so that no component goes while the dialog shows it.
  std::vector<CQvRef<IPart>> m_held;
  IFunctionModuleInfo* m_pInfo;
  int m_nPosition = 0;
};
