// The display settings sheet.
#include "sheet/EnvironmentSetting.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <UnitRange.h>
#include <base/ResourceScope.h>
#include <boardkeep/DrawLimits.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctSetting.h>
#include <common/Saturate.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <ui/DataExchange.h>
#include <ui/PropertySheet.h>
#include <wireweave/IMapTool.h>

#include "res/FixturedeskResource.h"

namespace {

// The colour button returns this value while its automatic entry is chosen. Chosen turns it into a
// real colour before anything is stored.
constexpr COLORREF kAutomatic = static_cast<COLORREF>(-1);
constexpr int kWidthCount = 4;
constexpr int kNcPinChoices = 3;

/// Where each colour of the "Color" page lives.
enum COLOR_HOME {
  HOME_BACKGROUND,
  HOME_HIGHLIGHT,
  HOME_TEST_POINT,  // kind, size index
  HOME_PART,
  HOME_PART_FRAME,
  HOME_PART_NAME,
  HOME_REGION_FRAME,
  HOME_MAP_LINE,  // line
  HOME_MAP_TEXT,
  HOME_MAP_SECOND_TEXT,
  HOME_MAP_TEXT_LINE,
  HOME_ASSIST_LINK,
  HOME_SECOND_TP_LINE,
  HOME_BACKUP_SIGN
};

// What nFirst and nSecond mean depends on home: a test point colour uses both, as kind and size
// index, a map line colour uses nFirst as the line, and the other homes ignore them.
struct COLOR_ROW {
  int nId;
  COLOR_HOME home;
  int nFirst;
  int nSecond;
  COLORREF crAutomatic;
};

// A row's position is the index shared by m_buttons, ButtonId, AutomaticColor, GetColor and
// SetColor, so a row moves as a whole. The row {3020, HOME_TEST_POINT, 2, 1}, for example, is read
// by GetTestPointColor(2, 1) and written through the same pair. Too few rows would still compile
// and leave entries with control ID 0.
constexpr COLOR_ROW kColors[CProppageColorSetting::COLOR_COUNT] = {
    {3017, HOME_BACKGROUND, 0, 0, RGB(0, 0, 0)},         {3018, HOME_HIGHLIGHT, 0, 0, RGB(255, 255, 255)},
    {3019, HOME_TEST_POINT, 0, 1, RGB(255, 255, 0)},     {3036, HOME_TEST_POINT, 0, 2, RGB(255, 255, 0)},
    {3039, HOME_TEST_POINT, 0, 3, RGB(255, 255, 0)},     {3040, HOME_TEST_POINT, 0, 4, RGB(255, 255, 0)},
    {3020, HOME_TEST_POINT, 2, 1, RGB(255, 192, 203)},   {3021, HOME_TEST_POINT, 1, 1, RGB(128, 128, 0)},
    {3022, HOME_TEST_POINT, 3, 1, RGB(204, 255, 255)},   {3023, HOME_PART, 0, 0, RGB(0, 64, 64)},
    {3024, HOME_PART_FRAME, 0, 0, RGB(0, 255, 0)},       {3025, HOME_PART_NAME, 0, 0, RGB(255, 173, 91)},
    {3026, HOME_REGION_FRAME, 0, 0, RGB(0, 204, 255)},   {3035, HOME_MAP_LINE, 0, 0, RGB(0, 255, 0)},
    {10359, HOME_MAP_LINE, 1, 0, RGB(0, 255, 0)},        {3037, HOME_MAP_LINE, 2, 0, RGB(0, 255, 0)},
    {3029, HOME_MAP_LINE, 3, 0, RGB(0, 255, 0)},         {3038, HOME_MAP_LINE, 4, 0, RGB(0, 255, 0)},
    {3030, HOME_MAP_TEXT, 0, 0, RGB(255, 0, 0)},         {3031, HOME_MAP_SECOND_TEXT, 0, 0, RGB(128, 0, 0)},
    {3032, HOME_MAP_TEXT_LINE, 0, 0, RGB(255, 104, 32)}, {3033, HOME_ASSIST_LINK, 0, 0, RGB(0, 0, 128)},
    {3041, HOME_SECOND_TP_LINE, 0, 0, RGB(64, 0, 128)},  {3034, HOME_BACKUP_SIGN, 0, 0, RGB(255, 0, 0)},
};

constexpr COLORREF kSectionAutomatic = RGB(255, 0, 0);

/// A button's colour with the automatic entry read as its colour.
COLORREF Chosen(const CBCGPColorButton& button) {
  const COLORREF cr = button.GetColor();
  return cr == kAutomatic ? button.GetAutomaticColor() : cr;
}

void SetUpButton(CBCGPColorButton& button, COLORREF crAutomatic, COLORREF cr) {
  button.EnableAutomaticButton(FixturedeskString(IDS_AUTOMATIC_COLOR), crAutomatic);
  button.EnableOtherButton(FixturedeskString(IDS_OTHER_COLOR));
  button.SetColor(cr);
}

IDraw* DrawOf(IGraphicWnd* pView) {
  return pView != nullptr ? pView->GetDraw() : nullptr;
}

}  // namespace

void CFunction_EnvironmentSetting::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  // The pages use the view's draw object without testing it, so the sheet must not open when there
  // is none.
  if (DrawOf(pView) == nullptr) return;
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  IIctSetting* pIct = pRoot != nullptr ? pRoot->GetIctSetting() : nullptr;
  CProppageColorSetting colorPage(pView);
  CProppageNormalSetting normalPage(pInfo);
  CProppageMapTextColorSetting sectionPage(pView);
  // These members are filled before the sheet opens. A property page is created only when first
  // shown, so if the user never visits this one, the values written back after OK are the ones
  // read here.
  normalPage.m_bMapLineOrient = IMapTool::IsMapLineOrientOption();
  if (pIct != nullptr) {
    normalPage.m_nNcPin = pIct->GetNcPinTest();
    normalPage.m_bTpVia = pIct->GetTPviaBothSide();
  }
  CPropertySheet sheet(IDS_SETTING);
  sheet.AddPage(&colorPage);
  sheet.AddPage(&normalPage);
  sheet.AddPage(&sectionPage);
  // Each page stores its view settings in its own OnOK. What remains for this method are the map
  // line option and the ICT settings, which are not part of the draw object.
  if (sheet.DoModal() != IDOK) return;
  IMapTool::SetMapLineOrientOption(normalPage.m_bMapLineOrient);
  // Without an ICT setting the page still shows its NC pin and via choices, but they are dropped.
  if (pIct != nullptr) {
    pIct->SetNcPinTest(normalPage.m_nNcPin);
    pIct->SetTPviaBothSide(normalPage.m_bTpVia);
  }
  pView->Invalidate(nullptr, TRUE);
}

// "Color".

CProppageColorSetting::CProppageColorSetting(IGraphicWnd* pView) : CPropertyPage(IDD_COLOR_SETTING), m_pView(pView) {}

int CProppageColorSetting::ButtonId(int nIndex) {
  return kColors[nIndex].nId;
}

COLORREF CProppageColorSetting::AutomaticColor(int nIndex) {
  return kColors[nIndex].crAutomatic;
}

// The index must lie between 0 and COLOR_COUNT - 1 and the view must have a draw object; neither
// is checked here.
COLORREF CProppageColorSetting::GetColor(IGraphicWnd* pView, int nIndex) {
  IDraw* p = DrawOf(pView);
  const COLOR_ROW& r = kColors[nIndex];
  switch (r.home) {
    // The background colour belongs to the view itself, while the other homes are in its draw
    // object.
    case HOME_BACKGROUND: return pView->GetBkColor();
    case HOME_HIGHLIGHT: return p->GetHighlightColor();
    case HOME_TEST_POINT: return p->GetTestPointColor(r.nFirst, r.nSecond);
    case HOME_PART: return p->GetPartColor();
    case HOME_PART_FRAME: return p->GetPartFrameColor();
    case HOME_PART_NAME: return p->GetPartNameColor();
    case HOME_REGION_FRAME: return p->GetRegionFrameColor();
    case HOME_MAP_LINE: return p->GetMapLineColor(r.nFirst);
    case HOME_MAP_TEXT: return p->GetMapTextColor();
    case HOME_MAP_SECOND_TEXT: return p->GetMapSecondTextColor();
    case HOME_MAP_TEXT_LINE: return p->GetMapTextLineColor();
    case HOME_ASSIST_LINK: return p->GetMapAssistLinkColor();
    case HOME_SECOND_TP_LINE: return p->GetSecondTpLineColor();
    case HOME_BACKUP_SIGN: return p->GetBackupSignColor();
  }
  return 0;
}

void CProppageColorSetting::SetColor(IGraphicWnd* pView, int nIndex, COLORREF cr) {
  IDraw* p = DrawOf(pView);
  const COLOR_ROW& r = kColors[nIndex];
  switch (r.home) {
    case HOME_BACKGROUND: return pView->SetBkColor(cr);
    case HOME_HIGHLIGHT: return p->SetHighlightColor(cr);
    case HOME_TEST_POINT: return p->SetTestPointColor(r.nFirst, r.nSecond, cr);
    case HOME_PART: return p->SetPartColor(cr);
    case HOME_PART_FRAME: return p->SetPartFrameColor(cr);
    case HOME_PART_NAME: return p->SetPartNameColor(cr);
    case HOME_REGION_FRAME: return p->SetRegionFrameColor(cr);
    case HOME_MAP_LINE: return p->SetMapLineColor(r.nFirst, cr);
    case HOME_MAP_TEXT: return p->SetMapTextColor(cr);
    case HOME_MAP_SECOND_TEXT: return p->SetMapSecondTextColor(cr);
    case HOME_MAP_TEXT_LINE: return p->SetMapTextLineColor(cr);
    case HOME_ASSIST_LINK: return p->SetMapAssistLinkColor(cr);
    case HOME_SECOND_TP_LINE: return p->SetSecondTpLineColor(cr);
    case HOME_BACKUP_SIGN: return p->SetBackupSignColor(cr);
  }
}

void CProppageColorSetting::DoDataExchange(CDataExchange* pDX) {
  for (int i = 0; i < COLOR_COUNT; ++i) DDX_Control(pDX, kColors[i].nId, m_buttons[i]);
}

BOOL CProppageColorSetting::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the buttons to their controls. SetUpButton
  // therefore has to come after it.
  CPropertyPage::OnInitDialog();
  for (int i = 0; i < COLOR_COUNT; ++i) SetUpButton(m_buttons[i], kColors[i].crAutomatic, GetColor(m_pView, i));
  return TRUE;
}

void CProppageColorSetting::OnOK() {
  // Every colour is written, changed or not, with an automatic choice stored as the colour it
  // stands for.
  for (int i = 0; i < COLOR_COUNT; ++i) SetColor(m_pView, i, Chosen(m_buttons[i]));
  m_pView->Invalidate(nullptr, TRUE);
  CPropertyPage::OnOK();
}

// "Normal".

CProppageNormalSetting::CProppageNormalSetting(IFunctionModuleInfo* pInfo)
    : CPropertyPage(IDD_NORMAL_SETTING), m_pInfo(pInfo) {}

// Without unit information the fields hold plain board units, and a fraction is cut off.
long CProppageNormalSetting::ToBoard(double d) const {
  return m_pUnitInfo != nullptr ? m_pUnitInfo->ValueFromUnit(d, kCurrentUnit) : TruncTo<long>(d);
}

// The reverse of ToBoard: at a scale of 100, a length of 300 board units is shown as 3.
double CProppageNormalSetting::ToUnit(long n) const {
  return m_pUnitInfo != nullptr ? n / m_pUnitInfo->GetUnitScale(kCurrentUnit) : static_cast<double>(n);
}

// A length the view can use: from 0 to nMax board units, shown in the display unit. An emptied
// field is refused as a value beyond the range is, naming the range.
void CProppageNormalSetting::ExchangeLength(CDataExchange* pDX, int nId, double& dValue, int nMax) {
  const double fMax = ToUnit(nMax);
  const int nPlaces = CurrentUnitPlaces(m_pUnitInfo);
  const CString sUnit = CurrentUnitName(m_pUnitInfo);
  if (pDX->m_bSaveAndValidate) {
    CString sText;
    pDX->PrepareEditCtrl(nId)->GetWindowText(sText);
    // -1 lies below the range, so the check is bound to fail and shows the range message. The
    // failure leaves the exchange by an exception, so DDX_Text doesn't get to parse the empty
    // text.
    if (sText.Trim().IsEmpty()) DDV_MinMaxDouble(pDX, -1.0, 0.0, fMax, nPlaces, sUnit);
  }
  DDX_Text(pDX, nId, dValue);
  DDV_MinMaxDouble(pDX, dValue, 0.0, fMax, nPlaces, sUnit);
}

void CProppageNormalSetting::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_FONT_NAME, m_fonts);
  // The four width fields must have consecutive control IDs, since i selects the control, the
  // member and the draw object's line width alike.
  for (int i = 0; i < kWidthCount; ++i) ExchangeLength(pDX, IDC_LINE_WIDTH_MAP + i, m_adWidths[i], DRAW_MAX_LINE_WIDTH);
  ExchangeLength(pDX, IDC_GRID_STEP, m_dGridStep, DRAW_MAX_GRID_STEP);
  ExchangeLength(pDX, IDC_PRESS_GRID_STEP, m_dPressGridStep, DRAW_MAX_GRID_STEP);
  // The field shows twice the stored sign size, so its limit is doubled too.
  ExchangeLength(pDX, IDC_BACKUP_SIGN_SIZE, m_dBackupSign, 2 * DRAW_MAX_SIGN_SIZE);
  DDX_Check(pDX, IDC_COLOR_PRINT, m_bColorPrint);
  DDX_Check(pDX, IDC_SINGLE_KEY, m_bSingleKey);
  DDX_Check(pDX, IDC_MAP_LINE_ORIENT, m_bMapLineOrient);
  DDX_CBIndex(pDX, IDC_NC_PIN, m_nNcPin);
  DDX_Check(pDX, IDC_TP_VIA, m_bTpVia);
}

BOOL CProppageNormalSetting::OnInitDialog() {
  m_pDraw = DrawOf(m_pInfo->GetGraphicWnd());
  // ToUnit depends on this pointer, so it is fetched before any length is converted.
  m_pUnitInfo = m_pInfo->GetUnitInfo();
  for (int i = 0; i < kWidthCount; ++i) m_adWidths[i] = ToUnit(m_pDraw->GetLineWidth(i));
  m_dGridStep = ToUnit(m_pDraw->GetGridStep());
  m_dPressGridStep = ToUnit(m_pDraw->GetPressCheckGridStep());
  // Doubling is done in 64 bits and then limited to the range of long, so a very large stored size
  // can't overflow. A stored 5 appears as 10.
  m_dBackupSign = ToUnit(SatLong(2 * static_cast<int64_t>(m_pDraw->GetBackupTpSignSize())));
  m_bColorPrint = m_pDraw->GetColorPrint() ? TRUE : FALSE;
  // The check box means the opposite of the stored flag; OnOK turns it round again.
  m_bSingleKey = m_pDraw->GetSingleKeySelect() ? FALSE : TRUE;
  if (const CString sFont = m_pDraw->GetFontName(); !sFont.IsEmpty()) m_sFontName = sFont;
  auto* pNcPin = static_cast<CComboBox*>(GetDlgItem(IDC_NC_PIN));
  // The entries must be in the list before the base call, whose data exchange selects m_nNcPin by
  // index; an empty list would have nothing to select.
  for (int i = 0; i < kNcPinChoices; ++i) pNcPin->AddString(FixturedeskString(IDS_NC_PIN_BY_CONDITION + i));
  CPropertyPage::OnInitDialog();
  // The font box is attached to its control by the base call, so it can't be filled earlier.
  m_fonts.Setup();
  // A font this machine lacks stays the choice, shown among the installed ones rather than blank.
  if (!m_fonts.SelectFont(m_sFontName)) m_fonts.SetCurSel(m_fonts.AddString(m_sFontName));
  // The data exchange has filled the length fields by now. Each text is read back, converted to
  // board units and shown again as ValueToString formats it. Without unit information the text
  // stays as it was.
  for (int nId : {IDC_LINE_WIDTH_MAP, IDC_LINE_WIDTH_MAP + 1, IDC_LINE_WIDTH_MAP + 2, IDC_LINE_WIDTH_MAP + 3,
                  IDC_GRID_STEP, IDC_PRESS_GRID_STEP, IDC_BACKUP_SIGN_SIZE}) {
    CString sText;
    GetDlgItemText(nId, sText);
    const double fShown = CLenientNumber::RealOr(sText.GetString(), 0.0);  // lenient: the data exchange's own text
    const long n = ToBoard(fShown);
    SetDlgItemText(
        nId, m_pUnitInfo != nullptr ? m_pUnitInfo->ValueToString(n, kCurrentUnit, kUnitDecimals, FALSE, FALSE) : sText);
  }
  return TRUE;
}

void CProppageNormalSetting::OnOK() {
  // There is no range check here: the lengths were already tested by ExchangeLength when the
  // fields were read.
  for (int i = 0; i < kWidthCount; ++i) m_pDraw->SetLineWidth(i, ToBoard(m_adWidths[i]));
  m_pDraw->SetGridStep(ToBoard(m_dGridStep));
  m_pDraw->SetPressCheckGridStep(ToBoard(m_dPressGridStep));
  // Undoes the doubling from OnInitDialog. The division is in whole board units, so 10 gives 5 and
  // 11 also gives 5.
  m_pDraw->SetBackupTpSignSize(ToBoard(m_dBackupSign) / 2);
  m_pDraw->SetColorPrint(m_bColorPrint);
  m_pDraw->SetSingleKeySelect(m_bSingleKey ? FALSE : TRUE);
  // If no font is selected, the name held since the page was set up is written back.
  if (const CString sFont = m_fonts.GetSelFontName(); !sFont.IsEmpty()) m_sFontName = sFont;
  m_pDraw->SetFontName(m_sFontName);
  CPropertyPage::OnOK();
}

// "Section Color".

CProppageMapTextColorSetting::CProppageMapTextColorSetting(IGraphicWnd* pView)
    : CPropertyPage(IDD_SECTION_COLOR), m_pView(pView) {}

void CProppageMapTextColorSetting::DoDataExchange(CDataExchange* pDX) {
  for (int i = 0; i < SECTION_COUNT; ++i) {
    DDX_Control(pDX, SectionColorId(i), m_buttons[i]);
    // The length fields need consecutive control IDs, starting at IDC_SECTION_FIRST_LENGTH.
    DDX_Text(pDX, IDC_SECTION_FIRST_LENGTH + i, m_anLengths[i]);
  }
  DDX_Check(pDX, IDC_SECTION_PER_COLOR, m_bPerSection);
  DDX_Check(pDX, IDC_SECTION_EQUAL, m_bEqual);
  DDX_Text(pDX, IDC_SECTION_LENGTH, m_nCommonLength);
}

BOOL CProppageMapTextColorSetting::OnInitDialog() {
  IDraw* pDraw = DrawOf(m_pView);
  for (int i = 0; i < SECTION_COUNT; ++i) m_anLengths[i] = pDraw->GetMapTextSectionLength(i);
  m_bPerSection = pDraw->GetMapTextColorSection() ? TRUE : FALSE;
  m_bEqual = pDraw->GetMapTextSectionEqual() ? TRUE : FALSE;
  // Index -1 stands for the common length, 0 and up for the single sections; OnOK writes them back
  // by the same indices.
  m_nCommonLength = pDraw->GetMapTextSectionLength(-1);
  CPropertyPage::OnInitDialog();
  for (int i = 0; i < SECTION_COUNT; ++i)
    SetUpButton(m_buttons[i], kSectionAutomatic, pDraw->GetMapTextSectionColor(i));
  // This reads the check box, so it must follow the base call that puts m_bEqual into it.
  UpdateLengthControls();
  return TRUE;
}

void CProppageMapTextColorSetting::UpdateLengthControls() {
  // The state comes from the control because m_bEqual changes only when data is exchanged, and a
  // click must switch the fields at once.
  const BOOL bEqual = IsDlgButtonChecked(IDC_SECTION_EQUAL) == BST_CHECKED;
  GetDlgItem(IDC_SECTION_LENGTH)->EnableWindow(bEqual);
  for (int i = 0; i < SECTION_COUNT; ++i) GetDlgItem(IDC_SECTION_FIRST_LENGTH + i)->EnableWindow(!bEqual);
}

BOOL CProppageMapTextColorSetting::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SECTION_EQUAL) UpdateLengthControls();
  return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CProppageMapTextColorSetting::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  BOOL bValid = m_nCommonLength > 0;
  // Disabled fields are tested too. With equal lengths ticked and a common length of 5, a single
  // section left at 0 still refuses the page.
  for (int n : m_anLengths) bValid = bValid && n > 0;
  if (!bValid) {
    AfxMessageBox(FixturedeskString(IDS_SECTION_LENGTH_INVALID), MB_OK | MB_ICONEXCLAMATION);
    // FALSE keeps the sheet open. The base OnApply is what calls OnOK, so lengths that fail the
    // test are not written to the draw object.
    return FALSE;
  }
  return CPropertyPage::OnApply();
}

void CProppageMapTextColorSetting::OnOK() {
  IDraw* pDraw = DrawOf(m_pView);
  for (int i = 0; i < SECTION_COUNT; ++i) {
    pDraw->SetMapTextSectionColor(i, Chosen(m_buttons[i]));
    pDraw->SetMapTextSectionLength(i, m_anLengths[i]);
  }
  pDraw->SetMapTextColorSection(m_bPerSection);
  pDraw->SetMapTextSectionEqual(m_bEqual);
  pDraw->SetMapTextSectionLength(-1, m_nCommonLength);
  // The sections are built after all colours, lengths and flags are set, and before the redraw, so
  // that both work from the new values.
  pDraw->BuildMapTextSections();
  m_pView->Invalidate(nullptr, TRUE);
  CPropertyPage::OnOK();
}
