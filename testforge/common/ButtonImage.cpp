// The image buttons of the library's dialogs.
#include "ButtonImage.h"

#include <base/ResourceScope.h>
#include <ui/BCGPButton.h>

#include "res/TestforgeResource.h"

// Switches to the library's resources for the length of the call, so nBitmap is looked up there,
// and sizes the button once its image is set.
void SetButtonImageAndTip(CBCGPButton& button, UINT nBitmap, CString sTooltip) {
  CResourceScope scope(TestforgeResources());
  button.m_nFlatStyle = CBCGPButton::BUTTONSTYLE_FLAT;
  button.SetImage(nBitmap);
  button.SetTooltip(sTooltip);
  button.SizeToContent();
  button.Invalidate();
}
