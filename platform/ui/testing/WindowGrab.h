// Grabs a window, with its children, into a PNG file: for looking at what a test showed.
#pragma once

#include <ui/Wnd.h>

#include <memory>
#include <string>

namespace vx::test {

/// Renders pWnd and its children into a PNG at path; FALSE when the window or file fails.
BOOL GrabWindowToPng(CWnd* pWnd, const char* path);

/// Captures the screen area of a shown top-level window (what a person sees, frame excluded)
/// into a PNG; FALSE without a screen or on failure.
BOOL GrabScreenOfWindowToPng(CWnd* pWnd, const char* path);

/// Shows the tooltip of the shown control pWnd under its middle, as resting the pointer on it
/// does; FALSE when the control has no tooltip.
BOOL ShowTooltipOf(CWnd* pWnd);

/// What GrabNextModalToPng saw of the modal window.
struct CModalGrab {
  BOOL bGrabbed = FALSE;         ///< the picture was written
  CString sText;                 ///< a message box's text
  CSize size;                    ///< the window's size
  std::shared_ptr<void> pWatch;  ///< the watch for the window, kept until the grab ends
};

/// Once the modal window that opens next (a message box) is on the screen with its own picture,
/// captures its screen area into a PNG at path, notes in *pGrab what it shows, and closes it as
/// its Escape key does.
void GrabNextModalToPng(const char* path, CModalGrab* pGrab);

/// Grabs the next file dialog that opens, once it lists the folder it shows (a folder with
/// entries), into a PNG, and cancels it; made before the dialog opens.
class CFileDialogGrab {
public:
  explicit CFileDialogGrab(std::string sPath);
  ~CFileDialogGrab();
  CFileDialogGrab(const CFileDialogGrab&) = delete;
  CFileDialogGrab& operator=(const CFileDialogGrab&) = delete;

  /// TRUE once the picture was written.
  BOOL Grabbed() const { return m_bGrabbed; }
  /// The folder the dialog showed when it was grabbed.
  const CString& Folder() const { return m_sFolder; }

private:
  std::string m_sPath;
  BOOL m_bGrabbed = FALSE;
  CString m_sFolder;
  std::shared_ptr<void> m_pWatch;  ///< the watch for the dialog, kept until the grab ends
};

/// Waits until the window system shows the top-level window of pWnd (it is exposed, which paints
/// it), then has it paint what changed since and sends that to the screen. FALSE when the window
/// is missing or hidden, or not shown within the hang guard.
BOOL WaitUntilShown(CWnd* pWnd);

/// Gives the top-level window of pWnd the size cx by cy as a window system without a window
/// manager may, below the least size the window asks for, and lets its layout follow.
void ForceWindowSize(CWnd* pWnd, int cx, int cy);

/// Asks the window system for the size cx by cy of the top-level window of pWnd, as another
/// program may, whatever least size the window asks for: the window learns the size from the
/// window system, as an event, and answers it as it would a size a user gave it.
void AskWindowSystemSize(CWnd* pWnd, int cx, int cy);

/// Drags the edge between the docked pane pPane and the view dx pixels to the right (left when
/// negative) with the mouse, as a user does; FALSE when the pane is not docked beside the view.
BOOL DragPaneEdge(CWnd* pPane, int dx);

}  // namespace vx::test
