// The makers of the standard controls' peer widgets, one per control family.
#pragma once

#include "WndImpl.h"

class QLineEdit;

namespace vx::ui {

QWidget* MakeComboBox(DWORD dwStyle, QWidget* parent);
QWidget* MakeListBox(DWORD dwStyle, QWidget* parent);
QWidget* MakeScrollBar(DWORD dwStyle, QWidget* parent);
QWidget* MakeListCtrl(DWORD dwStyle, QWidget* parent);
QWidget* MakeTreeCtrl(DWORD dwStyle, QWidget* parent);
QWidget* MakeTabCtrl(DWORD dwStyle, QWidget* parent);
QWidget* MakeSpinButton(DWORD dwStyle, QWidget* parent);
QWidget* MakeProgress(DWORD dwStyle, QWidget* parent);
QWidget* MakeSlider(DWORD dwStyle, QWidget* parent);

/// Keeps a one-line field on one line: a text with line ends inserted at its cursor or over its
/// selection goes in as the text's first line that is not empty; a text set whole keeps its first
/// line.
void KeepOneLine(QLineEdit* e);

/// Applies the style word of list-like controls (selection mode, sorting, grid lines...).
void ApplyListStyle(CWnd* pWnd, QWidget* w);

/// BS_MULTILINE: a check box whose caption breaks into lines at the control's width.
constexpr DWORD kButtonMultiline = 0x00002000L;

/// Default number of characters a user may type into an edit or rich edit.
constexpr int kDefaultTextLimit = 32767;

/// Marks, for its lifetime, the changes the program itself makes to a multi-line or rich edit:
/// the text limit stops only the user's typing and pasting, so nothing the program writes is cut.
class ProgramEdit {
public:
  explicit ProgramEdit(QWidget* w);
  ~ProgramEdit();
  ProgramEdit(const ProgramEdit&) = delete;
  ProgramEdit& operator=(const ProgramEdit&) = delete;

private:
  QWidget* m_pWidget;
  bool m_bOuter;
};

/// Multi-line and rich edits hold "\n" line breaks. The system reads its text back with the
/// breaks it wrote: "\r\n", as the desktop's edits give, unless the last text it set broke lines
/// with "\n" alone; character positions count the breaks the same way.
void SetDocumentText(QWidget* w, const QString& text);
QString DocumentText(QWidget* w);
/// Text the program inserts, with its breaks made the document's.
QString ToDocumentText(QString text);

/// Selects from nStart to nEnd (desktop positions; nEnd -1 is the end of the text); a negative
/// start leaves no selection, with the caret at the end, where appended text goes.
void SelectDocument(QWidget* w, long nStart, long nEnd);
void DocumentSelection(QWidget* w, long& nStart, long& nEnd);

/// Sends WM_HSCROLL or WM_VSCROLL for a scrolling control to its parent.
void NotifyScroll(QWidget* control, bool bVertical, UINT nSBCode, int nPos);

}  // namespace vx::ui
