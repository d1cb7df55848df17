// CStudyPartDlg: "Study component": how selected pads become a component: its name, package type
// and angle, the ball-grid numbering, the direction, the study of identical groups, the pin order
// of a stored package, and the outline it gets (a matching one or a new one). The study tools
// fill it, show it (or only compute its defaults) and read it back.
#pragma once

#include <base/Array.h>
#include <decalwork/CustomPackageSetting.h>
#include <ui/Dialog.h>

class IPartManager;
class IUnitInfo;

class CStudyPartDlg : public CDialog {
public:
  CStudyPartDlg();

  // Bound to the controls.
  int m_nPackage = -1;
  CString m_sName;
  int m_bStudySames = 1;
  int m_nBgaNumbering = 0;
  int m_bHorizontal = 1;
  int m_bClockwise = 0;
  int m_bAAAfterA = 0;
  int m_bCreateNew = 0;
  CString m_sNewOutlineName;
  CString m_sExistOutlineName;
  /// The Unregular numbering's row tolerance in the display unit.
  double m_fUnregularTolerance = 0;
  int m_bReferToDB = 0;
  int m_bContinuous = 0;
  /// The angle / 45, 0..7.
  int m_nAngleIndex = 0;
  int m_nType = 0;

  // Set by the tool before the dialog opens.
  int m_bFromRectTool = 0;
  int m_bAllowClockwise = 1;
  CustomPackageSetting m_custom;
  /// The placements (TEMPLATE_PLACEMENT) of the stored outline that matches the selection, and
  /// its name; none when the name is empty.
  CPtrArray* m_pOutlinePlacements = nullptr;
  CString m_sMatchedOutline;
  /// The usable packages (IPackage) and beside each its placement list.
  CPtrArray* m_pPackages = nullptr;
  CPtrArray* m_pPackagePlacements = nullptr;
  /// The selection's size in board units.
  LONG m_nWidth = 0;
  LONG m_nHeight = 0;
  IPartManager* m_pParts = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;

  /// What opening does, without the window: the angle of a matching outline, the outline name
  /// rule and the default new outline name. E_StudyPart's silent run uses it alone.
  void ComputeDefaults();
  /// The default new outline name: type, width and height in hundredths of a millimetre.
  static CString DefaultOutlineName(int nType, LONG nWidth, LONG nHeight);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void ApplyOutlineRule();
  void ApplyTypeRules();
  void ReadChoices();
  void ChoosePackage(int nIndex);
  BOOL NameTaken(const CString& sName) const;
};
