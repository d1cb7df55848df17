// CDCodeEditDlg: opening, row layout, rebuilding and confirming the "D-code Editor".
#include "DCodeEditDlg.h"

#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <ui/DataExchange.h>
#include <ui/ListBox.h>

#include <cmath>
#include <vector>

#include "../dcode/DCode.h"
#include "../macro/DCodeMacro.h"
#include "../macro/MacroMoire.h"
#include "../macro/MacroThermal.h"
#include "../res/ApertoryResource.h"

namespace {
// The shape list, in list order.
enum Shape { SHAPE_ROUND, SHAPE_RECT, SHAPE_ROUNDRECT, SHAPE_OBLONG, SHAPE_DONUT, SHAPE_TARGET,
             SHAPE_THERMAL, SHAPE_OCTAGON, SHAPE_HEXAGON, SHAPE_DIAMOND, SHAPE_TRIANGLE,
             SHAPE_COUNT };

// A shape's list position is its Shape value: OnInitDialog adds the names in this order and the
// selected index is then used directly as a Shape. The enum and this table must change together,
// and the list box must not sort its entries.
constexpr UINT SHAPE_NAMES[SHAPE_COUNT] = {
    IDS_SHAPE_ROUND,  IDS_SHAPE_RECT,    IDS_SHAPE_ROUNDRECT, IDS_SHAPE_OBLONG,
    IDS_SHAPE_DONUT,  IDS_SHAPE_TARGET,  IDS_SHAPE_THERMAL,   IDS_SHAPE_OCTAGON,
    IDS_SHAPE_HEXAGON, IDS_SHAPE_DIAMOND, IDS_SHAPE_TRIANGLE};

using Row = CDCodeEditDlg::Row;
constexpr int LABELS[CDCodeEditDlg::ROW_COUNT] = {
    IDC_DCODE_LABEL_DIAMETER, IDC_DCODE_LABEL_ANGLE, IDC_DCODE_LABEL_WIDTH,
    IDC_DCODE_LABEL_HEIGHT,   IDC_DCODE_LABEL_OUTER, IDC_DCODE_LABEL_INNER,
    IDC_DCODE_LABEL_CORNER};
constexpr int FIELDS[CDCodeEditDlg::ROW_COUNT] = {
    IDC_DCODE_DIAMETER, IDC_DCODE_ANGLE, IDC_DCODE_WIDTH, IDC_DCODE_HEIGHT,
    IDC_DCODE_OUTER,    IDC_DCODE_INNER, IDC_DCODE_CORNER};

// The rows each shape shows, top to bottom.
std::vector<Row> RowsOf(int nShape) {
  // Octagon and hexagon take a single width because BuildMacro derives their other measures from
  // it. With no selection the index is -1, which reaches the default: no rows are shown and no
  // field is checked.
  switch (nShape) {
    case SHAPE_ROUND: return {Row::ROW_DIAMETER};
    case SHAPE_RECT:
    case SHAPE_OBLONG:
    case SHAPE_DIAMOND:
    case SHAPE_TRIANGLE: return {Row::ROW_WIDTH, Row::ROW_HEIGHT, Row::ROW_ANGLE};
    case SHAPE_ROUNDRECT:
      return {Row::ROW_WIDTH, Row::ROW_HEIGHT, Row::ROW_CORNER, Row::ROW_ANGLE};
    case SHAPE_DONUT: return {Row::ROW_OUTER, Row::ROW_INNER};
    case SHAPE_TARGET: return {Row::ROW_DIAMETER, Row::ROW_ANGLE};
    case SHAPE_THERMAL: return {Row::ROW_OUTER, Row::ROW_INNER, Row::ROW_ANGLE};
    case SHAPE_OCTAGON:
    case SHAPE_HEXAGON: return {Row::ROW_WIDTH, Row::ROW_ANGLE};
    default: return {};
  }
}

// Board units per display unit: 0 inch, 1 mm, 2 mil.
double UnitScale(int nUnit) {
  switch (nUnit) {
    case 0: return UNITS_PER_INCH;
    case 1: return UNITS_PER_MM;
    case 2: return 100;
    default: return 1;
  }
}

// The first Format builds the format string of the second: %2.1f for mil, %2.3f otherwise. The
// text can lose digits: 1234 board units are 12.34 mil and show as 12.3, which read back would
// give 1230. This is why SetLength also stores the exact value.
CString LengthText(LONG nValue, int nUnit) {
  CString sFormat, s;
  sFormat.Format("%%2.%df", nUnit == 2 ? 1 : 3);
  s.Format(sFormat, nValue / UnitScale(nUnit));
  return s;
}

// The dialog's own macros sit at the centre of the aperture as one primitive.
template <class T>
const T* SoleCentredPrimitive(const CDCode* p, int nType) {
  // Each test rules out a macro that the target or thermal fields could not describe in full, such
  // as one with a second primitive or an off-centre one. The type test also justifies the
  // static_cast at the end, so T and nType must name the same primitive.
  const CDCodeMacro* pMacro = p->GetMacro();
  if (pMacro == nullptr || pMacro->GetPrimitiveCount() != 1) return nullptr;
  const MacroPrimitive* pPrim = pMacro->GetPrimitive(0);
  if (pPrim->GetType() != nType || pPrim->GetExposure() == 0) return nullptr;
  if (pPrim->GetPosition().x != 0 || pPrim->GetPosition().y != 0) return nullptr;
  return static_cast<const T*>(pPrim);
}
}  // namespace

CDCodeEditDlg::CDCodeEditDlg(CWnd* pParent)
    : CDialog(IDD_DCODE_EDITOR, pParent), m_pEdited(std::make_unique<CDCode>()) {}

// Defined here because the header only forward-declares CDCode, and unique_ptr needs the complete
// type to delete it. The preview is declared after m_pEdited, so it is destroyed first and does
// not outlive the aperture it points to.
CDCodeEditDlg::~CDCodeEditDlg() = default;

// With a table size of 13 and numbers 10 and 11 defined, this gives 12; with 12 defined as well,
// it gives 13. A size of 5, or no table at all, gives 10.
int CDCodeEditDlg::ProposeNumber() const {
  const int nSize = m_pTable != nullptr ? m_pTable->GetDCodeCount() : 0;
  for (int n = 10; n < nSize; ++n) {
    if (!m_pTable->IsDCodeDefined(n)) return n;
  }
  return nSize > 10 ? nSize : 10;
}

BOOL CDCodeEditDlg::OnInitDialog() {
  // Filling the edit controls sends EN_CHANGE. The flag keeps OnCommand from rebuilding the
  // aperture out of half-filled fields until the starting texts have been recorded.
  m_bFilling = true;
  m_preview.SubclassDlgItem(IDC_DCODE_PREVIEW, this);
  GetDlgItem(IDC_DCODE_LABEL_DIAMETER)->GetWindowRect(&m_rcLabel);
  ScreenToClient(&m_rcLabel);
  GetDlgItem(IDC_DCODE_DIAMETER)->GetWindowRect(&m_rcEdit);
  ScreenToClient(&m_rcEdit);
  CRect rcWidth;
  GetDlgItem(IDC_DCODE_WIDTH)->GetWindowRect(&rcWidth);
  ScreenToClient(&rcWidth);
  // The dialog template must place the width field directly below the diameter field, since their
  // distance becomes the spacing of all rows. A diameter field from 20 to 34 and a width field
  // starting at 38 give a gap of 4, and ShowRows then steps by 14 + 4 = 18.
  m_nRowGap = rcWidth.top - m_rcEdit.bottom;

  if (m_pOld == nullptr) m_nDCode = ProposeNumber();
  else GetDlgItem(IDC_DCODE_NUMBER)->EnableWindow(FALSE);
  if (m_pOld != nullptr) m_pEdited->CopyFrom(m_pOld);
  // The preview keeps these raw pointers, so m_pEdited must stay the same object while the dialog
  // is open. Rebuild and BuildMacro therefore change it in place instead of replacing it.
  m_preview.SetDCodes(m_pOld, m_pEdited.get());
  m_preview.FitView();

  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_DCODE_SHAPE));
  for (UINT nId : SHAPE_NAMES) pList->AddString(ApertoryString(nId));
  m_nShape = 0;
  // The base class transfers the members to the controls through DoDataExchange, so the proposed
  // number and the list entries must be in place before this call.
  CDialog::OnInitDialog();
  // Every field starts at 0; the old aperture then fills the fields its shape has.
  for (int i = 0; i < ROW_COUNT; ++i) SetLength(static_cast<Row>(i), 0);
  // The loop above has also written a length text, such as 0.000, into the angle field; this
  // replaces it with the angle format 0.00.
  SetAngle(0);
  if (m_pOld != nullptr) FillFromOld();
  // The texts are read back after all filling is done, so whatever the dialog wrote itself counts
  // as untouched. Taking them earlier would make the old aperture's own values look like user
  // input.
  for (int i = 0; i < ROW_COUNT; ++i) GetDlgItemText(FIELDS[i], m_initialText[i]);
  m_nInitialShape = m_nShape;
  // An m_nShape of -1 clears the selection, which is how an aperture that matches no listed shape
  // opens.
  pList->SetCurSel(m_nShape);
  m_bFilling = false;
  ShowRows();
  return TRUE;
}

void CDCodeEditDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_DCODE_NUMBER, m_nDCode);
  DDX_LBIndex(pDX, IDC_DCODE_SHAPE, m_nShape);
  DDX_Text(pDX, IDC_DCODE_DESCRIPTION, m_sDescription);
  DDX_Radio(pDX, IDC_DCODE_CURRENT, m_nApply);
  if (!pDX->m_bSaveAndValidate) return;
  // The numbers are written by the dialog in the display unit's precision; reading them here
  // checks that each field the shape shows holds a number.
  double f = 0;
  // Hidden rows are skipped, so text left in them cannot block OK. The number read into f is
  // dropped; Length and Angle read the fields again.
  for (Row row : RowsOf(SelectedShape())) DDX_Text(pDX, FIELDS[row], f);
}

void CDCodeEditDlg::SetLength(Row row, LONG nValue) {
  m_exact[row] = nValue;
  SetDlgItemText(FIELDS[row], LengthText(nValue, m_nUnit));
}

void CDCodeEditDlg::SetAngle(float fAngle) {
  m_fExactAngle = fAngle;
  CString s;
  s.Format("%.2f", static_cast<double>(fAngle));
  SetDlgItemText(IDC_DCODE_ANGLE, s);
}

void CDCodeEditDlg::AddLine(CString& sDesc, Row row, const CString& sValue) const {
  CString sLabel;
  GetDlgItemText(LABELS[row], sLabel);
  sDesc.AppendFormat("%s%s\n", sLabel, sValue);
}

// A macro opens on the shape that built it when it is the dialog's own target or thermal; any
// other macro selects no shape, so that confirming without a choice keeps it as it is.
void CDCodeEditDlg::FillFromOld() {
  const CDCode* p = m_pOld;
  CString sName, sDesc = ApertoryString(IDS_NAME);
  p->GetShapeName(&sName);
  sDesc += sName + "\n";
  const LONG w = p->GetWidth(), h = p->GetHeight();
  auto length = [&](LONG n) { return LengthText(n, m_nUnit); };
  CString sAngle;
  switch (p->GetShape()) {
    case DCODE_ROUND:
      AddLine(sDesc, ROW_DIAMETER, length(w));
      // The diameter also seeds the fields of the other shapes, so that switching shape starts
      // from a similar size. A width of 600 gives outer 600 and inner 300, while corner and angle
      // keep their 0.
      for (Row r : {ROW_DIAMETER, ROW_WIDTH, ROW_HEIGHT, ROW_OUTER}) SetLength(r, w);
      SetLength(ROW_INNER, w / 2);
      m_nShape = SHAPE_ROUND;
      break;
    case DCODE_RECT:
    case DCODE_ROUNDRECT:
    case DCODE_OBLONG:
      AddLine(sDesc, ROW_WIDTH, length(w));
      AddLine(sDesc, ROW_HEIGHT, length(h));
      if (p->GetShape() == DCODE_ROUNDRECT) {
        AddLine(sDesc, ROW_CORNER, length(p->GetExtra()));
        SetLength(ROW_CORNER, p->GetExtra());
      }
      sAngle.Format("%.2f", static_cast<double>(p->GetAngle()));
      AddLine(sDesc, ROW_ANGLE, sAngle);
      SetAngle(p->GetAngle());
      SetLength(ROW_WIDTH, w);
      SetLength(ROW_HEIGHT, h);
      SetLength(ROW_DIAMETER, w);
      SetLength(ROW_OUTER, w);
      SetLength(ROW_INNER, w / 2);
      m_nShape = p->GetShape() == DCODE_RECT       ? SHAPE_RECT
                 : p->GetShape() == DCODE_OBLONG ? SHAPE_OBLONG
                                                 : SHAPE_ROUNDRECT;
      break;
    case DCODE_DONUT:
      AddLine(sDesc, ROW_OUTER, length(w));
      AddLine(sDesc, ROW_INNER, length(p->GetExtra()));
      SetLength(ROW_OUTER, w);
      SetLength(ROW_INNER, p->GetExtra());
      SetLength(ROW_DIAMETER, w);
      SetLength(ROW_WIDTH, w);
      SetLength(ROW_HEIGHT, h);
      m_nShape = SHAPE_DONUT;
      break;
    case DCODE_MACRO:
      if (const auto* t = SoleCentredPrimitive<MacroThermal>(p, MACRO_THERMAL)) {
        AddLine(sDesc, ROW_OUTER, length(t->GetOuter()));
        AddLine(sDesc, ROW_INNER, length(t->GetInner()));
        SetAngle(t->GetAngle());
        // SetAngle has just written the formatted angle into the field, so reading it back gives
        // the description the same two decimals. The call must come first.
        GetDlgItemText(IDC_DCODE_ANGLE, sAngle);
        AddLine(sDesc, ROW_ANGLE, sAngle);
        SetLength(ROW_OUTER, t->GetOuter());
        SetLength(ROW_INNER, t->GetInner());
        SetLength(ROW_DIAMETER, w);
        SetLength(ROW_WIDTH, w);
        SetLength(ROW_HEIGHT, h);
        m_nShape = SHAPE_THERMAL;
      } else if (const auto* m = SoleCentredPrimitive<MacroMoire>(p, MACRO_MOIRE)) {
        AddLine(sDesc, ROW_DIAMETER, length(m->GetDiameter()));
        SetAngle(m->GetAngle());
        GetDlgItemText(IDC_DCODE_ANGLE, sAngle);
        AddLine(sDesc, ROW_ANGLE, sAngle);
        SetLength(ROW_DIAMETER, m->GetDiameter());
        SetLength(ROW_WIDTH, w);
        SetLength(ROW_HEIGHT, h);
        m_nShape = SHAPE_TARGET;
      } else {
        AddLine(sDesc, ROW_WIDTH, length(w));
        AddLine(sDesc, ROW_HEIGHT, length(h));
        const CDCodeMacro* pMacro = p->GetMacro();
        sDesc.AppendFormat("Primitive:%d\n", pMacro != nullptr ? pMacro->GetPrimitiveCount() : 0);
        for (Row r : {ROW_DIAMETER, ROW_OUTER, ROW_WIDTH}) SetLength(r, w);
        SetLength(ROW_INNER, w / 2);
        SetLength(ROW_HEIGHT, h);
        // No shape is selected, yet the fields above are filled, so picking a shape later starts
        // from the macro's overall size.
        m_nShape = -1;
      }
      break;
    default: m_nShape = -1; break;
  }
  m_sDescription = sDesc;
  SetDlgItemText(IDC_DCODE_DESCRIPTION, sDesc);
}

// GetCurSel returns LB_ERR, which is -1, when nothing is selected. RowsOf and BuildMacro handle
// that value in their default branches.
int CDCodeEditDlg::SelectedShape() const {
  return static_cast<const CListBox*>(GetDlgItem(IDC_DCODE_SHAPE))->GetCurSel();
}

void CDCodeEditDlg::ShowRows() {
  for (int i = 0; i < ROW_COUNT; ++i) {
    GetDlgItem(LABELS[i])->ShowWindow(SW_HIDE);
    GetDlgItem(FIELDS[i])->ShowWindow(SW_HIDE);
  }
  // Rows are stacked by their position in RowsOf, not by their Row value. For a donut, outer takes
  // the first place and inner the second, one step lower.
  const int nStep = m_rcEdit.Height() + m_nRowGap;
  int k = 0;
  for (Row row : RowsOf(SelectedShape())) {
    CWnd* pLabel = GetDlgItem(LABELS[row]);
    CWnd* pField = GetDlgItem(FIELDS[row]);
    pLabel->MoveWindow(m_rcLabel.left, m_rcLabel.top + k * nStep, m_rcLabel.Width(),
                       m_rcLabel.Height());
    pField->MoveWindow(m_rcEdit.left, m_rcEdit.top + k * nStep, m_rcEdit.Width(),
                       m_rcEdit.Height());
    pLabel->ShowWindow(SW_SHOW);
    pField->ShowWindow(SW_SHOW);
    ++k;
  }
  Rebuild();
}

// The comparison is by text, so typing a change and then restoring the original text makes the
// field untouched again and brings back its exact value.
bool CDCodeEditDlg::IsTouched(Row row) const {
  CString s;
  GetDlgItemText(FIELDS[row], s);
  return s != m_initialText[row];
}

// Adding 0.5 before the cast rounds a positive length to the nearest board unit: 12.34 typed in
// mil becomes 1234.5 and is cut to 1234.
LONG CDCodeEditDlg::Length(Row row) const {
  if (!IsTouched(row)) return m_exact[row];
  CString s;
  GetDlgItemText(FIELDS[row], s);
  // The preview while a field is typed takes a field that holds no number yet as 0; OK refuses it.
  const double f = CLenientNumber::RealOr(s.GetString(), 0.0) * UnitScale(m_nUnit) + 0.5;  // lenient: a preview
  // A length too large for LONG becomes -1, because casting an out-of-range double is undefined.
  // BuildMacro tests for negative lengths before it makes a target or thermal.
  if (!FitsLong(f)) return -1;
  return static_cast<LONG>(f);
}

// The field shows two decimals, so an old angle of 33.333 reads 33.33; returning the stored float
// keeps the rest of it.
float CDCodeEditDlg::Angle() const {
  if (!IsTouched(ROW_ANGLE)) return m_fExactAngle;
  CString s;
  GetDlgItemText(IDC_DCODE_ANGLE, s);
  return static_cast<float>(CLenientNumber::RealOr(s.GetString(), 0.0));  // lenient: a preview; OK refuses it
}

// Untouched fields keep the exact values they were filled with; the old aperture itself comes
// back while neither the shape nor any field has been changed.
void CDCodeEditDlg::Rebuild() {
  const int nShape = SelectedShape();
  bool bTouched = nShape != m_nInitialShape;
  for (int i = 0; i < ROW_COUNT && !bTouched; ++i) bTouched = IsTouched(static_cast<Row>(i));
  // Copying the old aperture again also discards the result of earlier edits that the user has
  // since undone. A new aperture has nothing to copy and is built from the fields each time.
  if (m_pOld != nullptr && !bTouched) {
    m_pEdited->CopyFrom(m_pOld);
  } else {
    switch (nShape) {
      case SHAPE_ROUND: m_pEdited->SetRound(Length(ROW_DIAMETER)); break;
      case SHAPE_RECT: m_pEdited->SetRect(Length(ROW_WIDTH), Length(ROW_HEIGHT), Angle()); break;
      case SHAPE_ROUNDRECT:
        m_pEdited->SetRoundRect(Length(ROW_WIDTH), Length(ROW_HEIGHT), Length(ROW_CORNER),
                                Angle());
        break;
      case SHAPE_OBLONG: m_pEdited->SetOblong(Length(ROW_WIDTH), Length(ROW_HEIGHT), Angle()); break;
      case SHAPE_DONUT: m_pEdited->SetDonut(Length(ROW_OUTER), Length(ROW_INNER)); break;
      default: BuildMacro(nShape); break;
    }
  }
  // The new aperture may have a different extent, so the view is fitted again, which also repaints
  // it.
  m_preview.FitView();
}

void CDCodeEditDlg::BuildMacro(int nShape) {
  const POINT o{0, 0};
  const float a = Angle();
  // Polygon corners are measured from the centre, so they use half sizes. The integer division
  // drops an odd unit, 601 giving 300, and turns a failed length of -1 into 0.
  const LONG b = Length(ROW_WIDTH) / 2, h = Length(ROW_HEIGHT) / 2;
  std::vector<POINT> points;
  switch (nShape) {
    case SHAPE_TARGET: {
      const LONG d = Length(ROW_DIAMETER);
      // Returning before SetMacro leaves the edited aperture as it was when a length is negative.
      if (d < 0) return;
      m_pEdited->SetMacro("Target");
      // The remaining sizes follow from the diameter: for d = 600, d / 6 is 100 and d * 1.5 is
      // 900. Placing the primitive at the origin is what lets SoleCentredPrimitive recognise the
      // target when it is edited again.
      m_pEdited->MacroAddMoire(&o, d, d / 6, 0, 1, static_cast<LONG>(d * 1.5 + 0.5), d / 6, a, 1);
      return;
    }
    case SHAPE_THERMAL: {
      const LONG nOuter = Length(ROW_OUTER), nInner = Length(ROW_INNER);
      if (nOuter < 0 || nInner < 0) return;
      m_pEdited->SetMacro("Thermal");
      m_pEdited->MacroAddThermal(&o, nOuter, nInner, nOuter / 6, a, 1);
      return;
    }
    case SHAPE_OCTAGON: {
      // The width is measured across the flats. For b = 300, tan(22.5°) * 300 + 0.5 is about
      // 124.8, so c is 124 and the corners run from (300, 124) to (124, 300), which keeps the
      // eight sides nearly equal.
      const LONG c = static_cast<LONG>(std::tan(22.5 * IMath::DEG_TO_RAD) * b + 0.5);
      points = {{b, c}, {c, b}, {-c, b}, {-b, c}, {-b, -c}, {-c, -b}, {c, -b}, {b, -c}};
      m_pEdited->SetMacro("Octagon");
      break;
    }
    case SHAPE_HEXAGON: {
      // Two corners lie on the x axis, so here the width is measured corner to corner. The casts
      // drop fractions: for b = 300, c is 259.8 cut to 259.
      const LONG s = static_cast<LONG>(b * std::sin(30 * IMath::DEG_TO_RAD));
      const LONG c = static_cast<LONG>(b * std::cos(30 * IMath::DEG_TO_RAD));
      points = {{b, 0}, {s, c}, {-s, c}, {-b, 0}, {-s, -c}, {s, -c}};
      m_pEdited->SetMacro("hexagon");
      break;
    }
    case SHAPE_DIAMOND:
      points = {{b, 0}, {0, h}, {-b, 0}, {0, -h}};
      m_pEdited->SetMacro("diamond");
      break;
    case SHAPE_TRIANGLE:
      // The triangle is centred by its bounding box, with the base at -h and the apex at h, not by
      // its centre of gravity.
      points = {{b, -h}, {0, h}, {-b, -h}};
      m_pEdited->SetMacro("triangle");
      break;
    default: return;
  }
  // The four polygon shapes meet here. Their corners are computed unturned, so the rotation has to
  // follow once the polygon is in the macro; target and thermal pass the angle to their primitive
  // instead.
  m_pEdited->MacroAddPolygon(points.data(), static_cast<int>(points.size()), 1);
  if (a != 0) m_pEdited->Rotate(a);
}

BOOL CDCodeEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
  if (!m_bFilling) {
    if (nCode == LBN_SELCHANGE && nId == IDC_DCODE_SHAPE) ShowRows();
    else if (nCode == EN_CHANGE && nId >= IDC_DCODE_DIAMETER && nId <= IDC_DCODE_CORNER) Rebuild();
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Every field the shape shows and the user has changed holds a number.
BOOL CDCodeEditDlg::FieldsAreNumbers() {
  for (Row row : RowsOf(SelectedShape())) {
    // Untouched text is passed over because Length and Angle use the stored values for it. Changed
    // text must be checked, since they would read an unreadable entry as 0.
    if (!IsTouched(row)) continue;
    CString s;
    GetDlgItemText(FIELDS[row], s);
    double f = 0;
    if (!AfxReadTypedReal(s, f, GetDlgItem(FIELDS[row]))) return FALSE;
  }
  return TRUE;
}

// Each early return leaves the dialog open for correction. The rebuild follows the checks, so the
// aperture handed over matches the fields as they stand at OK.
void CDCodeEditDlg::OnOK() {
  if (!UpdateData(TRUE) || !FieldsAreNumbers()) return;
  Rebuild();
  if (m_pEdited->GetExtentWidth() <= 0 || m_pEdited->GetExtentHeight() <= 0) return;
  // For an existing aperture the number field is disabled, so the range and duplicate checks
  // concern new ones. They accept 10 to 999, and without a table the duplicate check is skipped.
  if (m_pOld == nullptr) {
    if (m_nDCode < 10 || m_nDCode > 999) {
      AfxMessageBox(ApertoryString(IDS_DCODE_INVALID));
      return;
    }
    if (m_pTable != nullptr && m_pTable->IsDCodeDefined(m_nDCode)) {
      CString s;
      s.Format(ApertoryString(IDS_DCODE_EXISTS), m_nDCode);
      AfxMessageBox(s);
      return;
    }
  }
  EndDialog(IDOK);
}
