// The dialogs of the two side drawings. CSideDrawingDlg holds what they share: the top and
// bottom checks with their DXF paths and Browse buttons, the default line width and the DXF
// unit. COutputPartOutlineDlg ("Output component outline") adds the height tolerance and four
// options; COutputAssistHoleCheckDlg ("Assistant holes checking") the probe types to draw.
#pragma once

#include <base/Array.h>
#include <ui/ListBox.h>

#include "report/ReportDlg.h"

class CFunction_OutputPartOutline;
class ILayerList;
class IProbeDB;

class CSideDrawingDlg : public CReportFileDlg {
public:
  explicit CSideDrawingDlg(UINT nTemplate) : CReportFileDlg(nTemplate) {}

  /// The width and the unit from the command; the side checks as they are.
  void TakeSettings(const CFunction_OutputPartOutline& module);
  void GiveSettings(CFunction_OutputPartOutline& module) const;

  BOOL m_bTop = FALSE;
  BOOL m_bBottom = FALSE;
  CString m_sTopPath;
  CString m_sBottomPath;
  double m_fLineWidth = 0;
  /// 0 "Inch", 1 "mm".
  int m_nUnit = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void EnableSides();
  /// The refusals both share: no side, a ticked side without path, a width not above 0.
  BOOL SidesAccepted();
  /// For each ticked side, top first: the refusal of a path no file can be saved at (named, with
  /// the focus in its field), then the question when its file exists.
  BOOL MayOverwriteSides();

private:
  CString m_sTopBrowsed;
  CString m_sBottomBrowsed;
};

class COutputPartOutlineDlg : public CSideDrawingDlg {
public:
  COutputPartOutlineDlg();

  void TakeOptions(const CFunction_OutputPartOutline& module);
  void GiveOptions(CFunction_OutputPartOutline& module) const;

  double m_fTolerance = 0;
  BOOL m_bOutputTP = FALSE;
  BOOL m_bOutputAssist = FALSE;
  BOOL m_bOutputVia = FALSE;
  BOOL m_bOutputPad = FALSE;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};

class COutputAssistHoleCheckDlg : public CSideDrawingDlg {
public:
  COutputAssistHoleCheckDlg();

  ILayerList* m_pLayerList = nullptr;
  IProbeDB* m_pProbeDB = nullptr;
  /// By probe type index: 1 for a ticked type (filled on OK).
  CByteArray m_guideTypes;
  CByteArray m_assistTypes;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

private:
  void FillTypes();

  CCheckListBox m_types;
};
