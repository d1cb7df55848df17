// COutputDocInfoDlg: "Output job information": the assistant-hole types in use, component and
// via information, the layers to copy and the path of the ".vdi" file.
#pragma once

#include <base/Collections.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class ILayerList;
class IProbeDB;

class COutputDocInfoDlg : public CDialog {
public:
  COutputDocInfoDlg();

  ILayerList* m_pLayerList = nullptr;
  IProbeDB* m_pProbeDB = nullptr;
  /// Indexed by assistant-pin type; 1 for a ticked type (filled on OK).
  CByteArray m_assistTypes;
  /// Layer-list indexes of the ticked layers, in list order (filled on OK).
  CArray<int, int> m_chosenLayers;
  BOOL m_bAssist = FALSE;
  BOOL m_bPart = FALSE;
  BOOL m_bVia = FALSE;
  CString m_sPath;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void FillTypes();
  void FillLayers();
  void EnableTypes();

  CCheckListBox m_layers;
  CCheckListBox m_types;
  /// The path the last Browse gave; a typed path that differs is asked about again.
  CString m_sBrowsed;
};
