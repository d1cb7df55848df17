// The HTML report writer.
#include <strakel/HtmlFile.h>

#include <base/Path.h>

#include <cctype>
#include <unistd.h>

namespace {

// Builds an HTML page in memory and saves it in one go. Open checks the target folder and starts
// with empty text, the writing methods append markup through Put, and Close hands the collected
// text to SaveFileReplacing. EndWrite sets m_bEnded, without which the destructor drops the page
// instead of saving it. Paragraph_Begin leaves flags that Paragraph_End reads, so the two come in
// pairs and cannot be nested. Titles and plain text pass through Escape on their way in, while
// font faces, colours and ready markup go in as given.
const char* AlignWord(UINT align) {
  if (align == 0) return "left";
  if (align == 1) return "center";
  return "right";
}

bool IsPlainName(const CString& name) {
  for (int i = 0; i < name.GetLength(); ++i) {
    // std::isalnum is undefined for negative values other than EOF, which a byte above 127 would
    // give where char is signed.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

/// An anchor name (prefix "") or a link to it (prefix "#") as an attribute value: as it stands
/// when the name holds only letters, digits, "_", "-" and ".", else quoted and escaped, alike for
/// the anchor and its links.
CString AttributeValue(const CString& prefix, const CString& name) {
  if (IsPlainName(name)) return prefix + name;
  // The outer quotes are added after escaping, so a quote inside the name turns into &quot; and
  // cannot end the value: "#" and "U1 A" give "#U1 A" in quotes.
  return "\"" + prefix + CHtmlFile::Escape(name) + "\"";
}

CString AnchorOpen(const CString& anchorName) {
  return "<A name=" + AttributeValue("", anchorName) + ">";
}

}  // namespace

CHtmlFile::~CHtmlFile() {
  // The result of the save is lost here; a caller who needs it must call Close.
  if (m_bOpen && m_bEnded) Close();
}

BOOL CHtmlFile::Open(CString& path) {
  if (m_bOpen) return FALSE;
  // The report is saved only by Close: a folder that cannot take it is refused here already.
  const CString sPath = vx::NormalizePath(path);
  const int nSlash = sPath.ReverseFind('/');
  // "/tmp/a.html" gives "/tmp" and "a.html" gives ".". "/a.html" needs its own case, as Left(0)
  // would be empty.
  const CString sFolder = nSlash < 0 ? CString(".") : nSlash == 0 ? CString("/") : sPath.Left(nSlash);
  // Creating a file in a folder takes both write and search permission on it.
  if (::access(sFolder, W_OK | X_OK) != 0) return FALSE;
  m_sPath = path;
  m_text = COutputText();
  m_bOpen = TRUE;
  m_bEnded = FALSE;
  return TRUE;
}

BOOL CHtmlFile::Close() {
  if (!m_bOpen) return FALSE;
  // Cleared before the save, and the text is dropped whatever its result, so a second Close
  // returns FALSE and does not try again.
  m_bOpen = FALSE;
  const BOOL bSaved = SaveFileReplacing(m_sPath, m_text);
  m_text = COutputText();
  return bSaved;
}

void CHtmlFile::Put(const CString& text) {
  m_text.TextLines(text);
}

CString CHtmlFile::Escape(const CString& text) {
  CString escaped;
  for (int i = 0; i < text.GetLength(); ++i) {
    // Each source character is looked at once, so the "&" of an added entity is not escaped again.
    // Escaping a finished result would do that: "<" gives "&lt;", and a second pass "&amp;lt;".
    switch (text[i]) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += text[i]; break;
    }
  }
  return escaped;
}

CString CHtmlFile::atos(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

void CHtmlFile::BeginWrite(CString& title, CString& face, int size) {
  Put("<html>\n");
  Put("<head>\n");
  Put("<title>" + Escape(title) + "</title>\n");
  Put("</head>\n");
  Put("<style><!--p.MsoNormal{margin-bottom:0001pt; margin-top:0cm}--></style>\n");
  Put("<body>\n");
  Put("<FONT face=" + face + " size=" + atos(size) + ">\n");
}

void CHtmlFile::EndWrite() {
  Put("</FONT>\n");
  Put("</body>\n");
  Put("</html>\n");
  m_bEnded = TRUE;
}

void CHtmlFile::Paragraph_Begin(UINT align, int size, CString anchorName, CString face, bool bold) {
  CString line;
  line.Format("<P align=%s>", AlignWord(align));
  // Paragraph_End closes only what was opened, so a size of 0 or less with an empty face must
  // leave both tags out.
  m_bFontOpen = size > 0 || !face.IsEmpty();
  if (m_bFontOpen) {
    line += "<FONT";
    if (size > 0) line += " size=" + atos(size);
    if (!face.IsEmpty()) line += " face=" + face;
    line += ">";
  }
  m_bBoldOpen = bold;
  if (bold) line += "<b>";
  m_bAnchorOpen = !anchorName.IsEmpty();
  if (m_bAnchorOpen) line += AnchorOpen(anchorName);
  Put(line + "\n");
}

void CHtmlFile::Paragraph_End() {
  CString line;
  if (m_bFontOpen) line += "</FONT>";
  if (m_bBoldOpen) line += "</b>";
  if (m_bAnchorOpen) line += "</A>";
  Put(line + "</P>\n");
}

void CHtmlFile::WriteString(CString& text, CString link) {
  if (link.IsEmpty()) {
    Put(Escape(text) + "<BR>\n");
    return;
  }
  Put("<A href=" + AttributeValue("#", link) + ">" + Escape(text) + "</A><BR>\n");
}

void CHtmlFile::Horz_Row() {
  Put("<HR>\n");
}

void CHtmlFile::Table_Begin(int widthPercent) {
  CString line;
  line.Format("<Table width=%d%%>\n", widthPercent);
  Put(line);
}

void CHtmlFile::Table_End() {
  Put("</Table>\n");
}

void CHtmlFile::Table_Row_Begin() {
  Put("<tr>\n");
}

void CHtmlFile::Table_Row_End() {
  Put("</tr>\n");
}

void CHtmlFile::Table_Cell(CString& text, UINT align, int colspan, CString anchorName, int fontSize, CString color,
                           bool noLeftBorder, bool noTopBorder) {
  if (text.IsEmpty()) text = "---";
  CString content = Escape(text);
  if (!anchorName.IsEmpty()) content = AnchorOpen(anchorName) + content + "</A>";
  text = content;
  PutCell(content, align, colspan, color, fontSize, noLeftBorder, noTopBorder);
}

// The markup goes in unescaped, so the caller must have escaped any plain text within it.
void CHtmlFile::Table_CellMarkup(const CString& markup, UINT align, int colspan, CString anchorName, int fontSize,
                                 CString color, bool noLeftBorder, bool noTopBorder) {
  CString content = markup.IsEmpty() ? CString("---") : markup;
  if (!anchorName.IsEmpty()) content = AnchorOpen(anchorName) + content + "</A>";
  PutCell(content, align, colspan, color, fontSize, noLeftBorder, noTopBorder);
}

void CHtmlFile::PutCell(const CString& content, UINT align, int colspan, const CString& color, int fontSize,
                        bool noLeftBorder, bool noTopBorder) {
  CString style;
  style.Format("border:solid #%s 1.0pt", static_cast<const char*>(color));
  // These parts must follow "border", since a later declaration overrides an earlier one in a
  // style.
  if (noLeftBorder) style += ";border-left:none";
  if (noTopBorder) style += ";border-top:none";
  CString span;
  if (colspan != 0) span.Format("colspan=%d", colspan);
  CString cell;
  cell.Format("<td align=%s %s style='%s'><FONT size=%d>%s</FONT></td>\n", AlignWord(align),
              static_cast<const char*>(span), static_cast<const char*>(style), fontSize,
              static_cast<const char*>(content));
  Put(cell);
}

void CIDHtmlFile::WriteStringID(UINT textId, CString link) {
  CString text;
  text.LoadString(textId);
  WriteString(text, link);
}

void CIDHtmlFile::Table_CellID(UINT textId, UINT align) {
  CString text;
  text.LoadString(textId);
  Table_Cell(text, align, 0, "", 1, "339966", false, false);
}
