// The shared grid and image-button set-up.
#include "DialogControls.h"

#include <ui/BCGPButton.h>
#include <ui/GridCtrl.h>

namespace {

// Gives grids and image buttons one common look, working on controls the caller owns and passes by
// pointers that must not be null.
constexpr int kRowHeight = 16;
// COLORREF keeps blue in the high byte, so 0xFFE5D5 is red D5, green E5, blue FF.
constexpr COLORREF kFixedBackground = 0xFFE5D5;
constexpr COLORREF kGridLines = 0xD8E9EC;

}  // namespace

int InitGridCtrl(CGridCtrl* grid, int columns, CString* headers, int* widths) {
  grid->EnableFixedRowIsNo();
  // The answer is held back until the end, so colours and row behaviour are set whatever it is and
  // the caller decides what a failure means.
  const int nResult = grid->InitGrid(2, columns, nullptr, headers, kRowHeight, widths, 1, 0);
  grid->SetFixedBkColor(kFixedBackground);
  grid->SetGridColor(kGridLines);
  grid->EnableAutoAddRow();
  grid->EnableDragAndDrop();
  return nResult;
}

void SetButtonImage(CBCGPButton* button, UINT bitmap, CString tooltip) {
  button->m_nFlatStyle = CBCGPButton::BUTTONSTYLE_SEMIFLAT;
  button->SetImage(bitmap);
  button->SetTooltip(tooltip);
  button->SizeToContent();
}
