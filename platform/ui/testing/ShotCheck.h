// Reading back the pictures the screenshot tests take, and the checks that a picture really
// shows the window it was taken of: its size, its colours, its title and its controls.
#pragma once

#include <ui/Wnd.h>

#include "WindowGrab.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace vx::test {

/// A picture of a test read back from its PNG file; empty when the file is missing or damaged.
class CShot {
public:
  explicit CShot(const std::string& sPath);

  BOOL IsEmpty() const { return m_aPixels.empty(); }
  CSize GetSize() const { return CSize(m_nWidth, m_nHeight); }
  CRect GetRect() const { return CRect(0, 0, m_nWidth, m_nHeight); }
  /// The colour at x, y; black outside the picture.
  COLORREF GetPixel(int x, int y) const;
  /// The pixels of rc (clipped to the picture) within nTolerance of cr in every channel.
  int Count(COLORREF cr, const CRect& rc, int nTolerance = 0) const;
  int Count(COLORREF cr, int nTolerance = 0) const { return Count(cr, GetRect(), nTolerance); }
  /// The smallest rectangle holding every pixel of rc in the colour cr; empty when none is.
  CRect Bounds(COLORREF cr, const CRect& rc) const;
  /// The pixels of rc darker than mid-grey: text, lines and frames.
  int CountDark(const CRect& rc) const;
  /// The distinct colours of rc.
  int CountColours(const CRect& rc) const;

private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::vector<COLORREF> m_aPixels;
};

/// Checks that the area rc of shot shows a board: its background crBack over a good part of
/// it, and at least nMin pixels of each of the colours of its layers.
void ExpectBoardIn(const CShot& shot, const CRect& rc, COLORREF crBack, std::initializer_list<COLORREF> colours,
                   int nMin);

/// The area of pChild in a picture of pWindow taken at pWindow's top left corner.
CRect AreaInShot(CWnd* pWindow, CWnd* pChild);

/// The title the window system was given for the top-level window of pWnd.
CString ShownTitle(CWnd* pWnd);

/// TRUE when the UTF-8 text sText holds a Chinese character (of the blocks from U+3000 to
/// U+9FFF: ideographs and their punctuation), as a translated Chinese text does.
BOOL HasChineseText(const CString& sText);

/// Fails, naming each, when a shown label, button, frame or tab of pWnd (a window or dialog)
/// is too small for its text in the window's font: cut off, shortened or wrapped out of sight.
void ExpectNoLabelCut(CWnd* pWnd, const std::string& sWhere);

/// Fails, naming each, when a grid, list or status bar shown with pWnd (a window or dialog) cuts
/// a text of its cells or panes: a grid's row lower than a line of the grid's font with its
/// descenders, a column of a grid or a list narrower than a text in it, its heading included, and
/// for a grid's combo-list column than any of its choices, a status bar's pane narrower than the
/// text it shows. Works without a screen. The number of grids, lists and status bars it looked at.
int ExpectNoCellCut(CWnd* pWnd, const std::string& sWhere);

/// Captures the screen area of the shown top-level window pWnd into a PNG at sPath and reads it
/// back; the test fails when no picture was written or its size is not the window's.
CShot ShootWindow(CWnd* pWnd, const std::string& sPath);

/// ShootWindow for a dialog, which must also have a title, be painted in its face colour over
/// a good part of its area with text on it, and hold each of its shown controls inside it.
CShot ShootDialog(CWnd* pDlg, const std::string& sPath);

/// Shows the dialog pDlg, waits until the screen shows it painted and takes its picture as
/// ShootDialog does.
CShot ShowAndShootDialog(CWnd* pDlg, const std::string& sPath);

/// ShowAndShootDialog for a dialog opened in the language the tests name pszLanguage ("en" or
/// "zh"): its title and the captions of its labels, buttons and frames must be in that
/// language (some Chinese text in "zh", none in "en").
CShot ShowAndShootDialogIn(CWnd* pDlg, const std::string& sPath, const char* pszLanguage);

}  // namespace vx::test
