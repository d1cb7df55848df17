// CDCodeEditDlg: the "D-code Editor": the user picks one of eleven shapes, types its parameters
// in the display unit and sees the old and the new aperture in a preview. Standard shapes
// become plain apertures; target, thermal and the polygons become macro apertures.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

#include <array>
#include <memory>

#include "DCodePreview.h"

class CDCode;
class IDCodeManager;

class CDCodeEditDlg : public CDialog {
public:
  /// The parameter rows, in the order of their labels' and fields' tables.
  enum Row { ROW_DIAMETER, ROW_ANGLE, ROW_WIDTH, ROW_HEIGHT, ROW_OUTER, ROW_INNER, ROW_CORNER,
             ROW_COUNT };

  explicit CDCodeEditDlg(CWnd* pParent = nullptr);
  ~CDCodeEditDlg() override;

  // Set by the caller before DoModal.
  int m_nDCode = -1;                  ///< the number field; -1 for a new aperture
  int m_nApply = 0;                   ///< 0 "Current", 1 "Multi-Layer"
  int m_nUnit = 0;                    ///< 0 inch, 1 mm, 2 mil
  const CDCode* m_pOld = nullptr;     ///< the aperture being changed, null for a new one
  IDCodeManager* m_pTable = nullptr;  ///< the table the number is checked against

  /// The aperture the dialog builds; the table copies it on OK.
  const CDCode* GetEdited() const { return m_pEdited.get(); }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  /// The first free number from 10 below the table's size, else the size (at least 10).
  int ProposeNumber() const;
  /// Fields, description and shape of the old aperture; each field remembers the exact board
  /// value behind its text.
  void FillFromOld();
  void SetLength(Row row, LONG nValue);
  void SetAngle(float fAngle);
  void AddLine(CString& sDesc, Row row, const CString& sValue) const;
  /// Hides every row and shows the selected shape's rows one under the other.
  void ShowRows();
  /// Rebuilds the edited aperture from the selected shape and the fields.
  void Rebuild();
  void BuildMacro(int nShape);
  /// A field's length in board units: the exact value while the text is as it was filled,
  /// else the typed number converted.
  LONG Length(Row row) const;
  float Angle() const;
  BOOL FieldsAreNumbers();
  bool IsTouched(Row row) const;
  int SelectedShape() const;

  std::unique_ptr<CDCode> m_pEdited;
  CDCodePreview m_preview;
  int m_nShape = 0;
  CString m_sDescription;
  // Geometry of one row, measured when the dialog opens.
  CRect m_rcLabel, m_rcEdit;
  int m_nRowGap = 0;
  // What each field showed when the dialog opened and the board value behind it.
  std::array<CString, ROW_COUNT> m_initialText;
  std::array<LONG, ROW_COUNT> m_exact{};
  float m_fExactAngle = 0;
  int m_nInitialShape = 0;
  bool m_bFilling = false;
};
