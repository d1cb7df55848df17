// The peer widgets of the standard control classes, the classes' own message handling and the
// notifications they send to their parents.
#include "Controls.h"

#include "Peer.h"
#include "UiThread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>

namespace vx::ui {

namespace {

// Makes the Qt widget for each desktop control class and lets it behave as that control.
// CreatePeer chooses the widget from the class name and ApplyStyle sets it up from the window's
// style bits. ControlDefProc then answers messages, while Qt's signals go out to the parent
// through NotifyParent. Document text and positions are translated between the desktop's line ends
// and Qt's on the way in and out. The text limit, the mark of a program's edit and the line-end
// form are kept as properties on the widget, where these functions share them.
const char* const kClasses[] = {"Button", "Edit", "Static", "ComboBox", "ListBox", "ScrollBar",
                                "SysListView32", "SysTreeView32", "SysTabControl32", "msctls_updown32",
                                "msctls_progress32", "msctls_trackbar32", "RichEdit20A", "RichEdit20W",
                                "RICHEDIT50W", "RichEdit", "#32770"};

// The widget for class names CreatePeer does not know. It declares its painting opaque, so Qt does
// not clear the background first and the drawing code must cover the whole area.
class SelfDrawnPeer : public TPeer<QWidget> {
public:
  explicit SelfDrawnPeer(QWidget* parent) : TPeer<QWidget>(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
};

const char* const kLimitProperty = "vxTextLimit";
// True while a ProgramEdit holds the widget; WatchDocument then lets text grow past the limit.
const char* const kProgramProperty = "vxProgramEdit";

int TextLimit(QWidget* w) { return w->property(kLimitProperty).toInt(); }

// A multi-line or rich edit: EN_CHANGE for every change, and user input beyond the text limit
// cut back to the limit with EN_MAXTEXT.
void WatchDocument(QWidget* w, QTextDocument* doc) {
  w->setProperty(kLimitProperty, kDefaultTextLimit);
  // Carries the position and size of an edit from contentsChange to the contentsChanged that
  // follows. It is shared because both handlers outlive this function.
  auto inserted = std::make_shared<std::pair<int, int>>(0, 0);
  QObject::connect(doc, &QTextDocument::contentsChange, w, [inserted](int pos, int, int added) { *inserted = {pos, added}; });
  QObject::connect(doc, &QTextDocument::contentsChanged, w, [w, doc, inserted] {
    // characterCount includes the closing paragraph mark, hence one less.
    const int length = doc->characterCount() - 1;
    const int excess = length - TextLimit(w);
    const int end = std::min(inserted->first + inserted->second, length);
    // Copied before the record is cleared, since the removal below runs both handlers again.
    const int added = inserted->second;
    *inserted = {0, 0};
    // Deletions and the program's own edits are not cut, even when the text is over the limit.
    if (excess <= 0 || added <= 0 || w->property(kProgramProperty).toBool()) {
      NotifyParent(w, EN_CHANGE);
      return;
    }
    QTextCursor c(doc);
    // Only text from this insertion goes, taken from its end. With a limit of 10 and 8 characters
    // present, typing 5 at position 3 gives an excess of 3 and an end of 8, so 5 to 8 is removed
    // and two new characters stay.
    c.setPosition(std::max(0, end - std::min(excess, added)));
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();  // its own change notifies EN_CHANGE
    NotifyParent(w, EN_MAXTEXT);
  });
}

// Answers the limit messages for edits and returns false for other widgets and messages. A line
// edit keeps its limit as maxLength, which Qt enforces; a document keeps it in the property that
// WatchDocument reads.
bool LimitMessage(QWidget* w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
  auto* line = qobject_cast<QLineEdit*>(w);
  const bool document = qobject_cast<QPlainTextEdit*>(w) != nullptr || qobject_cast<QTextEdit*>(w) != nullptr;
  if (line == nullptr && !document)
    return false;
  if (message == EM_GETLIMITTEXT) {
    lResult = line != nullptr ? line->maxLength() : TextLimit(w);
    return true;
  }
  if (message != EM_LIMITTEXT && message != EM_EXLIMITTEXT)
    return false;
  // EM_EXLIMITTEXT passes the count in lParam; a zero count restores the kind's full length.
  const LPARAM count = message == EM_EXLIMITTEXT ? lParam : static_cast<LPARAM>(wParam);
  // Counts are clamped before the casts to int, so a large 64-bit value cannot wrap. A document's
  // zero count gives 65536 for EM_EXLIMITTEXT and 0x7FFFFFFE for EM_LIMITTEXT.
  if (line != nullptr)
    line->setMaxLength(count <= 0 || count > 32767 ? 32767 : static_cast<int>(count));
  else
    w->setProperty(kLimitProperty, count <= 0 ? (message == EM_EXLIMITTEXT ? 65536 : 0x7FFFFFFE)
                                              : static_cast<int>(std::min<LPARAM>(count, 0x7FFFFFFE)));
  lResult = 0;
  return true;
}

DWORD ButtonType(DWORD dwStyle) { return dwStyle & BS_TYPEMASK; }

bool IsRadioType(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

// The radio buttons of one group: from the nearest WS_GROUP at or before the button to the
// next WS_GROUP, in creation order, as a dialog groups them.
std::vector<CWnd*> RadioGroup(CWnd* pButton) {
  std::vector<CWnd*> group;
  CWnd* pParent = pButton->GetParent();
  if (pParent == nullptr)
    return group;
  std::vector<CWnd*> sibs;
  for (CWnd* c = pParent->GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT))
    sibs.push_back(c);
  auto it = std::find(sibs.begin(), sibs.end(), pButton);
  if (it == sibs.end())
    return group;
  auto first = it;
  // A button with WS_GROUP stops the walk at once and opens its own group; without any such style
  // the walk ends at the first sibling.
  while (first != sibs.begin() && ((*first)->Impl().dwStyle & WS_GROUP) == 0)
    --first;
  for (auto c = first; c != sibs.end(); ++c) {
    // The opening control may carry WS_GROUP itself; only a later one ends the group.
    if (c != first && ((*c)->Impl().dwStyle & WS_GROUP) != 0)
      break;
    // Other controls between the radio buttons are stepped over and do not end the group.
    if ((*c)->Impl().sClass == "Button" && IsRadioType(ButtonType((*c)->Impl().dwStyle)))
      group.push_back(*c);
  }
  return group;
}

// Runs after Qt has changed the check state, so each branch corrects from the new state, not the
// old one. BN_CLICKED goes out last, so a parent that asks for the check state then gets the final
// one.
void OnButtonClicked(QAbstractButton* b) {
  CWnd* pWnd = CWnd::FromHandlePermanent(HandleOf(b));
  if (pWnd == nullptr)
    return;
  const DWORD t = ButtonType(pWnd->Impl().dwStyle);
  if (b->isCheckable()) {
    const bool automatic = t == BS_AUTOCHECKBOX || t == BS_AUTO3STATE || t == BS_AUTORADIOBUTTON;
    if (!automatic) {
      // A plain check box or radio button changes only when its owner says so.
      QSignalBlocker block(b);
      // Qt has just moved one step through 0, 1, 2, and two more steps modulo 3 undo it: 0 became
      // 1, and (1 + 2) % 3 is 0 again.
      if (auto* cb = qobject_cast<QCheckBox*>(b); cb != nullptr && cb->isTristate())
        cb->setCheckState(static_cast<Qt::CheckState>((cb->checkState() + 2) % 3));
      else
        b->setChecked(!b->isChecked());
    } else if (auto* cb = qobject_cast<QCheckBox*>(b); cb != nullptr && t == BS_AUTO3STATE) {
      // The desktop cycles unchecked, checked, indeterminate; Qt cycles the other way round.
      QSignalBlocker block(b);
      // Qt numbers unchecked 0, indeterminate 1 and checked 2. From 0 Qt moved to 1 and this makes
      // it 2; from 2 it moved to 0 and this makes it 1; from 1 it moved to 2 and this makes it 0.
      cb->setCheckState(static_cast<Qt::CheckState>((cb->checkState() + 1) % 3));
    } else if (t == BS_AUTORADIOBUTTON) {
      // The exclusion is done here because MakeButton turns Qt's own off.
      for (CWnd* other : RadioGroup(pWnd))
        if (other != pWnd)
          other->SendMessage(BM_SETCHECK, BST_UNCHECKED);
      // A click on the button already chosen has just unchecked it in Qt, so it is set again.
      b->setChecked(true);
    }
  }
  NotifyParent(b, BN_CLICKED);
}

// A check box of several lines: Qt's keeps its caption on one line, so this one draws the box
// alone and lays the caption out beside it, broken at words, centred upright as the desktop's.
class WrappingCheckBox : public QCheckBox {
public:
  using QCheckBox::QCheckBox;

protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Taken before the option is emptied; with its text left in, the style would draw the caption
    // as well.
    const QString text = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    // The style reports where a caption belongs beside the box, so the text follows the box size
    // of the style in use.
    const QRect area = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
  }
  // Every line of the caption takes the click, not only the first.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QWidget* MakeButton(DWORD dwStyle, QWidget* parent) {
  const DWORD t = ButtonType(dwStyle);
  QAbstractButton* b = nullptr;
  // A group box is no QAbstractButton and has no click to report, so it leaves before the
  // connection below.
  if (t == BS_GROUPBOX)
    return new TPeer<QGroupBox>(parent);
  if (IsRadioType(t) && (dwStyle & BS_PUSHLIKE) == 0) {
    auto* r = new TPeer<QRadioButton>(parent);
    // Qt would make all radio buttons of one parent exclusive, across WS_GROUP borders;
    // OnButtonClicked does it by group instead.
    r->setAutoExclusive(false);
    b = r;
  } else if ((t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE) &&
             (dwStyle & BS_PUSHLIKE) == 0) {
    QCheckBox* c = nullptr;
    if ((dwStyle & kButtonMultiline) != 0)
      c = new TPeer<WrappingCheckBox>(parent);
    else
      c = new TPeer<QCheckBox>(parent);
    c->setTristate(t == BS_3STATE || t == BS_AUTO3STATE);
    b = c;
  } else {
    auto* p = new TPeer<QPushButton>(parent);
    // In a dialog Qt would otherwise let a push button become the default when it gets the focus.
    p->setAutoDefault(false);
    p->setDefault(t == BS_DEFPUSHBUTTON);
    // Check box and radio kinds with BS_PUSHLIKE arrive here as well and must be able to stay
    // pressed.
    p->setCheckable(t != BS_PUSHBUTTON && t != BS_DEFPUSHBUTTON && t != BS_OWNERDRAW);
    b = p;
  }
  QObject::connect(b, &QAbstractButton::clicked, b, [b] { OnButtonClicked(b); });
  return b;
}

bool HasLineEnd(const QString& text) {
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The first line of a text that is not empty, without its end.
QString FirstLine(const QString& text) {
  // A run of line ends splits once, so "\r\n" and blank lines leave no empty pieces between.
  static const QRegularExpression kLineEnds(QStringLiteral("[\r\n]+"));
  const QStringList lines = text.split(kLineEnds, Qt::SkipEmptyParts);
  return lines.isEmpty() ? QString() : lines.front();
}

// What a one-line field showed before its latest change: the text, the cursor and the selection.
struct FieldState {
  QString sText;
  int nFrom = 0;  // the insertion point of the next change: the selection's start, or the cursor
  int nTo = 0;    // the end of the text the next change replaces
  // Set while MendLineEnds changes the field, so that its own edits are neither mended nor
  // remembered.
  bool bMending = false;
};

// Without a selection nFrom equals nTo, which says that the next insertion replaces nothing.
void Remember(QLineEdit* e, FieldState& state) {
  const bool bSelected = e->hasSelectedText();
  state.sText = e->text();
  state.nFrom = bSelected ? e->selectionStart() : e->cursorPosition();
  state.nTo = bSelected ? e->selectionEnd() : e->cursorPosition();
}

// Puts the first line of the inserted text where the insertion went. Undoing the insertion and
// inserting the line again keeps the field's undo steps as a paste of that line leaves them;
// where the undo does not give back the field as it was, the text is set whole.
void InsertFirstLine(QLineEdit* e, const FieldState& before, const QString& sInserted) {
  const QString sLine = FirstLine(sInserted);
  // The undo may take back more or less than this insertion, so its result is compared with the
  // remembered text before it is relied on.
  e->undo();
  if (e->text() == before.sText) {
    e->insert(sLine);
    return;
  }
  // With "abcd", "bc" selected and "x\ny" inserted, nFrom is 1 and nTo is 3, so the result is "a"
  // + "x" + "d" with the cursor at 2.
  e->setText(before.sText.left(before.nFrom) + sLine + before.sText.mid(before.nTo));
  e->setCursorPosition(before.nFrom + static_cast<int>(sLine.size()));
}

// A text with line ends that came into a one-line field keeps one line. Text inserted at the
// cursor or over the selection (typed, pasted, dropped) goes in as its first line that is not
// empty, and what stood around it stays; a text the program sets whole keeps its first line.
void MendLineEnds(QLineEdit* e, FieldState& state) {
  const QString sNow = e->text();
  if (state.bMending || !HasLineEnd(sNow)) return;
  const FieldState before = state;
  const int nEnd = e->cursorPosition();
  // An insertion leaves the cursor at its end, with the text on both sides unchanged. From "abcd"
  // with the cursor at 2 to "abX\nYcd" with it at 5, "ab" and "cd" still match, so "X\nY" was
  // inserted. setText clears the undo history, which marks a text set whole.
  const bool bInserted = e->isUndoAvailable() && before.nFrom <= nEnd &&
                         sNow.left(before.nFrom) == before.sText.left(before.nFrom) &&
                         sNow.mid(nEnd) == before.sText.mid(before.nTo);
  state.bMending = true;
  {
    // The field tells its parent of the mended text alone, once.
    const QSignalBlocker block(e);
    if (bInserted)
      InsertFirstLine(e, before, sNow.mid(before.nFrom, nEnd - before.nFrom));
    else
      e->setText(FirstLine(sNow));
  }
  state.bMending = false;
}

}  // namespace

// Remembers the field before each change, so that a text with line ends can be mended from what
// stood there earlier. The state is shared by the connected handlers, which keep it alive after
// this function returns.
void KeepOneLine(QLineEdit* e) {
  auto state = std::make_shared<FieldState>();
  Remember(e, *state);
  const auto remember = [e, state] {
    if (!state->bMending) Remember(e, *state);
  };
  // Qt calls handlers in the order of connection. This one must come before the next, or the state
  // from before the change would already be overwritten when the mending needs it.
  QObject::connect(e, &QLineEdit::textChanged, e, [e, state] { MendLineEnds(e, *state); });
  QObject::connect(e, &QLineEdit::textChanged, e, remember);
  QObject::connect(e, &QLineEdit::cursorPositionChanged, e, remember);
  QObject::connect(e, &QLineEdit::selectionChanged, e, remember);
}

namespace {

QWidget* MakeEdit(DWORD dwStyle, QWidget* parent) {
  if (dwStyle & ES_MULTILINE) {
    auto* t = new TPeer<QPlainTextEdit>(parent);
    // A field that scrolls sideways keeps its long lines whole; otherwise they wrap at the
    // widget's width.
    t->setLineWrapMode((dwStyle & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    WatchDocument(t, t->document());
    return t;
  }
  auto* e = new TPeer<QLineEdit>(parent);
  // Connected before EN_CHANGE below, so the text is already mended when the parent hears of the
  // change.
  KeepOneLine(e);
  QObject::connect(e, &QLineEdit::textChanged, e, [e] { NotifyParent(e, EN_CHANGE); });
  return e;
}

QWidget* MakeStatic(DWORD dwStyle, QWidget* parent) {
  auto* l = new TPeer<QLabel>(parent);
  const DWORD t = dwStyle & SS_TYPEMASK;
  switch (t) {
    case SS_BLACKFRAME: case SS_GRAYFRAME: case SS_WHITEFRAME: case SS_ETCHEDFRAME:
      l->setFrameStyle(QFrame::Box | QFrame::Sunken);
      break;
    case SS_BLACKRECT: case SS_GRAYRECT: case SS_WHITERECT:
      l->setAutoFillBackground(true);
      l->setStyleSheet(t == SS_BLACKRECT ? "background: black" : t == SS_GRAYRECT ? "background: gray" : "background: white");
      break;
    default:
      break;
  }
  if (dwStyle & SS_SUNKEN)
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // A static that notifies takes the mouse as any window does, moves without a button included.
  if (dwStyle & SS_NOTIFY)
    l->setMouseTracking(true);
  return l;
}

QWidget* MakeRichEdit(QWidget* parent) {
  auto* t = new TPeer<QTextEdit>(parent);
  // Pasted or dropped text comes in plain, without its formatting.
  t->setAcceptRichText(false);
  WatchDocument(t, t->document());
  return t;
}

}  // namespace

bool IsControlClass(const CString& sClass) {
  for (const char* c : kClasses)
    if (sClass.CompareNoCase(c) == 0)
      return true;
  return false;
}

// Compares the names in turn, ignoring case for the named controls, and ends with a self-drawn
// widget, so an unknown class still gets a peer. The first eight letters are enough for the rich
// edits, which takes in RichEdit20A and RICHEDIT50W alike. A "#32770" with WS_CHILD becomes a
// plain widget inside its parent, and without it a QDialog.
QWidget* CreatePeer(const CString& sClass, DWORD dwStyle, QWidget* parent, CWnd*) {
  NoteWidgetAccess();
  QWidget* w = nullptr;
  if (sClass.CompareNoCase("Button") == 0) w = MakeButton(dwStyle, parent);
  else if (sClass.CompareNoCase("Edit") == 0) w = MakeEdit(dwStyle, parent);
  else if (sClass.CompareNoCase("Static") == 0) w = MakeStatic(dwStyle, parent);
  else if (sClass.CompareNoCase("ComboBox") == 0) w = MakeComboBox(dwStyle, parent);
  else if (sClass.CompareNoCase("ListBox") == 0) w = MakeListBox(dwStyle, parent);
  else if (sClass.CompareNoCase("ScrollBar") == 0) w = MakeScrollBar(dwStyle, parent);
  else if (sClass.CompareNoCase("SysListView32") == 0) w = MakeListCtrl(dwStyle, parent);
  else if (sClass.CompareNoCase("SysTreeView32") == 0) w = MakeTreeCtrl(dwStyle, parent);
  else if (sClass.CompareNoCase("SysTabControl32") == 0) w = MakeTabCtrl(dwStyle, parent);
  else if (sClass.CompareNoCase("msctls_updown32") == 0) w = MakeSpinButton(dwStyle, parent);
  else if (sClass.CompareNoCase("msctls_progress32") == 0) w = MakeProgress(dwStyle, parent);
  else if (sClass.CompareNoCase("msctls_trackbar32") == 0) w = MakeSlider(dwStyle, parent);
  else if (sClass.Left(8).CompareNoCase("RichEdit") == 0) w = MakeRichEdit(parent);
  else if (sClass == "#32770" && (dwStyle & WS_CHILD) != 0) w = new TPeer<QWidget>(parent);
  else if (sClass == "#32770") w = new TPeer<QDialog>(parent);
  else w = new SelfDrawnPeer(parent);
  w->setProperty("vxStyle", static_cast<uint>(dwStyle));
  return w;
}

// Takes the style from the window object, not from the widget, and sets both the on and off case
// of each property, so it can be called again after dwStyle has changed. Without a peer it does
// nothing.
void ApplyStyle(CWnd* pWnd) {
  QWidget* w = Peer(pWnd);
  if (w == nullptr)
    return;
  const DWORD s = pWnd->Impl().dwStyle;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setReadOnly(s & ES_READONLY);
    e->setEchoMode((s & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    // Line ends pass the validator so that a paste of several lines reaches MendLineEnds, which
    // keeps one line, rather than being refused here.
    if (s & ES_NUMBER)
      e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9\\r\\n]*"), e));
    else
      e->setValidator(nullptr);
    e->setAlignment((s & ES_RIGHT) ? Qt::AlignRight : (s & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    t->setReadOnly(s & ES_READONLY);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    const DWORD type = s & SS_TYPEMASK;
    l->setAlignment((type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                    ((s & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
    // Only these three text kinds wrap; the others keep their caption on its given lines.
    l->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
  }
  ApplyListStyle(pWnd, w);
}

// Marks changes as the program's for as long as the object lives. A nested instance finds the mark
// already set and leaves it in place, so only the outermost one clears it. The widget must outlive
// the object.
ProgramEdit::ProgramEdit(QWidget* w) : m_pWidget(w), m_bOuter(!w->property(kProgramProperty).toBool()) {
  w->setProperty(kProgramProperty, true);
}

ProgramEdit::~ProgramEdit() {
  if (m_bOuter)
    m_pWidget->setProperty(kProgramProperty, false);
}

// Returns true when the message was dealt with here. Limit messages come first; a button then
// returns from its own switch for each message, so the focus code further down does not apply to
// it. Handled messages without a result leave lResult as the caller set it.
bool ControlDefProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
  QWidget* w = Peer(pWnd);
  if (w == nullptr)
    return false;
  if (LimitMessage(w, message, wParam, lParam, lResult))
    return true;
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    auto* cb = qobject_cast<QCheckBox*>(w);
    switch (message) {
      case BM_GETCHECK:
        lResult = cb != nullptr ? (cb->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : cb->isChecked() ? BST_CHECKED : BST_UNCHECKED)
                                : (b->isChecked() ? BST_CHECKED : BST_UNCHECKED);
        return true;
      case BM_SETCHECK: {
        QSignalBlocker block(b);
        // Only a three-state box can show the indeterminate value; a two-state button takes any
        // value but BST_UNCHECKED as checked.
        if (cb != nullptr && cb->isTristate())
          cb->setCheckState(wParam == BST_INDETERMINATE ? Qt::PartiallyChecked : wParam ? Qt::Checked : Qt::Unchecked);
        else if (b->isCheckable())
          b->setChecked(wParam != BST_UNCHECKED);
        return true;
      }
      case BM_CLICK:
        // Takes the same way as a mouse click, through OnButtonClicked to BN_CLICKED; Qt ignores
        // it on a disabled button.
        b->click();
        return true;
      default:
        return false;
    }
  }
  if (message == EM_SETSEL && (qobject_cast<QPlainTextEdit*>(w) != nullptr || qobject_cast<QTextEdit*>(w) != nullptr)) {
    // The cast through int turns 0xFFFFFFFF in a 64-bit wParam into -1, which SelectDocument takes
    // as a request to drop the selection.
    SelectDocument(w, static_cast<long>(static_cast<int>(wParam)), static_cast<long>(lParam));
    return true;
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (message == EM_SETSEL) {
      if (static_cast<int>(wParam) < 0) e->deselect();
      else e->setSelection(static_cast<int>(wParam), static_cast<int>(e->text().size()) - static_cast<int>(wParam));
      return true;
    }
  }
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    const bool focus = message == WM_SETFOCUS;
    // Each kind has its own notification codes; other widgets send none here, though the message
    // still counts as handled.
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
      NotifyParent(w, focus ? EN_SETFOCUS : EN_KILLFOCUS);
    else if (qobject_cast<QComboBox*>(w))
      NotifyParent(w, focus ? CBN_SETFOCUS : CBN_KILLFOCUS);
    else if (qobject_cast<QListWidget*>(w))
      NotifyParent(w, focus ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return true;
  }
  return false;
}

namespace {

// Set when the text last given to the widget had bare line feeds. While it is unset, line ends
// count as CR LF.
const char* const kLfOnlyProperty = "vxLfOnly";

bool UsesCrLf(const QWidget* w) { return !w->property(kLfOnlyProperty).toBool(); }

QTextDocument* DocumentOf(QWidget* w) {
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->document();
  if (auto* r = qobject_cast<QTextEdit*>(w)) return r->document();
  return nullptr;
}

// Turns a desktop position, where a CR LF counts as two characters, into Qt's, where a line break
// counts as one. A negative position or one past the text gives the end.
int DocumentPos(const QWidget* w, const QTextDocument* doc, long nPos) {
  const int end = doc->characterCount() - 1;
  if (nPos < 0)
    return end;
  const bool crlf = UsesCrLf(w);
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    const long start = b.position() + (crlf ? b.blockNumber() : 0);  // each earlier break counts two
    if (nPos <= start + b.length() - 1)
      return b.position() + static_cast<int>(std::max(0L, nPos - start));
  }
  return end;
}

// The reverse of DocumentPos: Qt position 3 in "ab\r\ncd" lies in block 1 and gives 4.
long DesktopPos(const QWidget* w, const QTextDocument* doc, int nPos) {
  return nPos + (UsesCrLf(w) ? doc->findBlock(nPos).blockNumber() : 0);
}

}  // namespace

QString ToDocumentText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

void SetDocumentText(QWidget* w, const QString& text) {
  QTextDocument* doc = DocumentOf(w);
  if (doc == nullptr)
    return;
  // Decided before the text goes in, because setPlainText leads to EN_CHANGE and a parent that
  // reads the text then needs the new form. One CR LF is enough to choose that form; text without
  // a line feed leaves the earlier choice.
  if (text.contains(QChar('\n')))
    w->setProperty(kLfOnlyProperty, !text.contains(QStringLiteral("\r\n")));
  // Lasts to the end of the function, so WatchDocument does not cut this text to the limit but
  // still sends EN_CHANGE.
  ProgramEdit edit(w);
  doc->setPlainText(ToDocumentText(text));
  doc->setModified(false);
}

QString DocumentText(QWidget* w) {
  const QTextDocument* doc = DocumentOf(w);
  if (doc == nullptr)
    return QString();
  QString text = doc->toPlainText();
  // Qt gives line feeds alone, so the pairs are put back for a text that came with them.
  return UsesCrLf(w) ? text.replace(QChar('\n'), QStringLiteral("\r\n")) : text;
}

void SelectDocument(QWidget* w, long nStart, long nEnd) {
  QTextDocument* doc = DocumentOf(w);
  if (doc == nullptr)
    return;
  QTextCursor c(doc);
  if (nStart < 0) {
    // A negative start selects nothing and puts the cursor at the end of the text.
    c.movePosition(QTextCursor::End);
  } else {
    c.setPosition(DocumentPos(w, doc, nStart));
    // The first position stays as the anchor. DocumentPos turns a negative end into the end of the
    // text, so 0 and -1 select everything.
    c.setPosition(DocumentPos(w, doc, nEnd), QTextCursor::KeepAnchor);
  }
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setTextCursor(c);
  else if (auto* r = qobject_cast<QTextEdit*>(w)) r->setTextCursor(c);
}

void DocumentSelection(QWidget* w, long& nStart, long& nEnd) {
  // Both stay 0 for a widget that is no document.
  nStart = nEnd = 0;
  QTextCursor c;
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) c = t->textCursor();
  else if (auto* r = qobject_cast<QTextEdit*>(w)) c = r->textCursor();
  else return;
  // Qt gives the lower end as the start whichever way the user dragged, so nStart does not exceed
  // nEnd.
  nStart = DesktopPos(w, c.document(), c.selectionStart());
  nEnd = DesktopPos(w, c.document(), c.selectionEnd());
}

// ApplyStyle finds the widget through Peer(pWnd), so this has an effect only once the window is
// tied to its widget.
void FinishPeer(CWnd* pWnd) { ApplyStyle(pWnd); }

}  // namespace vx::ui
