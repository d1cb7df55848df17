// The HTML report writer: the exact text of every operation, the escaping of data texts, the
// anchors and their links, and the temporary file that becomes the report only when complete.
#include <base/Exception.h>
#include <base/ResourceScope.h>
#include <gtest/gtest.h>
#include <strakel/HtmlFile.h>
#include <testing/DiskFull.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "ScratchDir.h"
#include "res/StrakelResource.h"

using vx::test::CScratchDir;
using vx::test::ReadBytes;

namespace {

// Pins the text an HTML report writer puts on disk and the moment it reaches the report's path. A
// table pairs a name, a callback and the expected text; one loop opens a fresh CIDHtmlFile for
// each row, lets the callback write, closes it and reads the file back. The later tests cover what
// a cell call leaves in the caller's string, escaping by itself, how an old report is replaced,
// and whether links reach their anchors in a browser. Tests that write files work in a scratch
// directory of their own.
struct Case {
  const char* pszName;
  std::function<void(CIDHtmlFile&)> write;
  const char* pszText;
};

TEST(HtmlFile, EveryOperationWritesItsText) {
  const Case aCases[] = {
      {"empty cell",
       [](CIDHtmlFile& h) {
         // An empty text is shown as ---. A span of 0 leaves colspan out but keeps its separating
         // blank, hence the two blanks after align=right.
         CString s;
         h.Table_Cell(s, 2, 0, "", 1, "339966", false, false);
       },
       "<td align=right  style='border:solid #339966 1.0pt'><FONT size=1>---</FONT></td>\r\n"},
      {"cell with span, borders and anchor",
       [](CIDHtmlFile& h) {
         CString s = "R1";
         // The two flags drop the left and the top border in that order; the markup cell below
         // passes false, true and gets border-top:none alone.
         h.Table_Cell(s, 0, 3, "catalog", 2, "FF0000", true, true);
       },
       "<td align=left colspan=3 style='border:solid #FF0000 1.0pt;border-left:none;border-top:none'>"
       "<FONT size=2><A name=catalog>R1</A></FONT></td>\r\n"},
      {"cell text escaped",
       [](CIDHtmlFile& h) {
         CString s = "<b>&'\"";
         h.Table_Cell(s, 1, 0, "", 1, "339966", false, false);
       },
       "<td align=center  style='border:solid #339966 1.0pt'><FONT size=1>&lt;b&gt;&amp;&#39;&quot;</FONT></td>\r\n"},
      {"markup cell",
       [](CIDHtmlFile& h) {
         // Table_CellMarkup writes its text as it stands, so the caller escapes the data part:
         // only U1&U2 goes through Escape, not the p tag. Alignment 7 comes out as right, like 2.
         h.Table_CellMarkup("<p class=MsoNormal>" + CHtmlFile::Escape("U1&U2") + "</p>", 7, 0, "", 1, "339966", false,
                            true);
       },
       "<td align=right  style='border:solid #339966 1.0pt;border-top:none'><FONT size=1><p "
       "class=MsoNormal>U1&amp;U2</p></FONT></td>\r\n"},
      {"paragraph with font and bold",
       [](CIDHtmlFile& h) {
         h.Paragraph_Begin(1, 5, "", "Ms sans serif", true);
         // Paragraph_End takes no arguments; which tags it closes depends on what the last
         // Paragraph_Begin opened.
         h.Paragraph_End();
       },
       "<P align=center><FONT size=5 face=Ms sans serif><b>\r\n</FONT></b></P>\r\n"},
      {"bare paragraph",
       [](CIDHtmlFile& h) {
         // Size 0 with an empty face means no FONT tag at all, so the end writes none either.
         h.Paragraph_Begin(0, 0, "", "", false);
         h.Paragraph_End();
       },
       "<P align=left>\r\n</P>\r\n"},
      {"anchored paragraph, face only",
       [](CIDHtmlFile& h) {
         h.Paragraph_Begin(2, 0, "catalog", "Arial", false);
         h.Paragraph_End();
       },
       "<P align=right><FONT face=Arial><A name=catalog>\r\n</FONT></A></P>\r\n"},
      {"second paragraph begin replaces the flags",
       [](CIDHtmlFile& h) {
         h.Paragraph_Begin(0, 3, "a", "", true);
         // The writer remembers one paragraph, not a stack: after this plain begin, the end closes
         // P alone.
         h.Paragraph_Begin(0, 0, "", "", false);
         h.Paragraph_End();
       },
       "<P align=left><FONT size=3><b><A name=a>\r\n<P align=left>\r\n</P>\r\n"},
      {"anchor name with blanks is quoted",
       [](CIDHtmlFile& h) {
         // An unquoted HTML attribute value ends at the first blank, so a name with blanks needs
         // the quotes to stay whole.
         h.Paragraph_Begin(0, 0, "Parts with 2 - 5 pins", "", false);
         h.Paragraph_End();
       },
       "<P align=left><A name=\"Parts with 2 - 5 pins\">\r\n</A></P>\r\n"},
      {"line",
       [](CIDHtmlFile& h) {
         CString s = "R&D <1>";
         h.WriteString(s);
       },
       "R&amp;D &lt;1&gt;<BR>\r\n"},
      {"line without special characters",
       [](CIDHtmlFile& h) {
         CString s = "Nets: 12 (板)";
         // An empty anchor gives a plain line, the same as leaving the argument out; the multibyte
         // character passes unchanged.
         h.WriteString(s, "");
       },
       "Nets: 12 (板)<BR>\r\n"},
      {"link",
       [](CIDHtmlFile& h) {
         CString s = "Catalog";
         h.WriteString(s, "catalog");
       },
       "<A href=#catalog>Catalog</A><BR>\r\n"},
      {"link to a quoted anchor",
       [](CIDHtmlFile& h) {
         CString s = "2-5";
         // The link follows the same quoting rule as the anchor, with the # inside the quotes, so
         // both name the same target.
         h.WriteString(s, "Parts with 2 - 5 pins");
       },
       "<A href=\"#Parts with 2 - 5 pins\">2-5</A><BR>\r\n"},
      {"link with a quote",
       [](CIDHtmlFile& h) {
         CString s = "q";
         // A quote inside the name has to become &quot;, or it would end the attribute early.
         h.WriteString(s, "a\"b");
       },
       "<A href=\"#a&quot;b\">q</A><BR>\r\n"},
      {"head with an empty title",
       [](CIDHtmlFile& h) {
         CString title, face = "Ms sans serif";
         h.BeginWrite(title, face, 1);
       },
       "<html>\r\n<head>\r\n<title></title>\r\n</head>\r\n"
       "<style><!--p.MsoNormal{margin-bottom:0001pt; margin-top:0cm}--></style>\r\n<body>\r\n"
       "<FONT face=Ms sans serif size=1>\r\n"},
      {"escaped title",
       [](CIDHtmlFile& h) {
         CString title = "A<B", face = "x";
         // A negative size keeps its sign; HTML reads a signed font size as relative to the base
         // size.
         h.BeginWrite(title, face, -2);
       },
       "<html>\r\n<head>\r\n<title>A&lt;B</title>\r\n</head>\r\n"
       "<style><!--p.MsoNormal{margin-bottom:0001pt; margin-top:0cm}--></style>\r\n<body>\r\n"
       "<FONT face=x size=-2>\r\n"},
      {"end", [](CIDHtmlFile& h) { h.EndWrite(); }, "</FONT>\r\n</body>\r\n</html>\r\n"},
      {"rule and table frame",
       [](CIDHtmlFile& h) {
         h.Horz_Row();
         h.Table_Begin(100);
         h.Table_Row_Begin();
         h.Table_Row_End();
         h.Table_End();
       },
       "<HR>\r\n<Table width=100%>\r\n<tr>\r\n</tr>\r\n</Table>\r\n"},
      {"string-id forms read the current resources",
       [](CIDHtmlFile& h) {
         // The string IDs are looked up in the current resources, so the scope has to live across
         // both calls.
         CResourceScope scope(StrakelResources());
         h.WriteStringID(IDS_REPORT_BODY_FONT, "top");
         // With only an ID and an alignment given, the cell gets font size 1, the border colour
         // 339966 and all its borders.
         h.Table_CellID(IDS_REPORT_TITLE_FONT, 0);
       },
       "<A href=#top>Ms sans serif</A><BR>\r\n"
       "<td align=left  style='border:solid #339966 1.0pt'><FONT size=1>Ms sans serif</FONT></td>\r\n"},
  };
  CScratchDir dir("html");
  for (const Case& c : aCases) {
    // The rows share one path, so each report also has to replace the one before it.
    CString path = dir.Path("case.html");
    {
      CIDHtmlFile html;
      ASSERT_TRUE(html.Open(path)) << c.pszName;
      c.write(html);
      // Close puts the file in place even without EndWrite, which lets a row check a bare
      // fragment. Destroying the writer without either call discards the text, as
      // ReportAppearsOnlyWhenComplete shows.
      EXPECT_TRUE(html.Close()) << c.pszName;
    }
    EXPECT_EQ(ReadBytes(static_cast<const char*>(path)), c.pszText) << c.pszName;
  }
}

TEST(HtmlFile, CellTellsTheCallerWhatItShows) {
  CScratchDir dir("html");
  CString path = dir.Path("cell.html");
  CHtmlFile html;
  ASSERT_TRUE(html.Open(path));
  CString empty, anchored = "a&b";
  // Table_Cell changes the string it is given to the content it wrote, placeholder, anchor and
  // escapes included; a caller that needs the raw text afterwards must keep a copy.
  html.Table_Cell(empty, 0, 0, "", 1, "339966", false, false);
  html.Table_Cell(anchored, 0, 0, "x", 1, "339966", false, false);
  EXPECT_STREQ(empty, "---");
  EXPECT_STREQ(anchored, "<A name=x>a&amp;b</A>");
}

TEST(HtmlFile, EscapeChangesOnlyTheFiveCharacters) {
  EXPECT_STREQ(CHtmlFile::Escape("plain text, 1.5 mm; 板"), "plain text, 1.5 mm; 板");
  // Escape does not recognise text that is already escaped: the trailing &amp; becomes &amp;amp;.
  // Data must therefore pass through it once only.
  EXPECT_STREQ(CHtmlFile::Escape("&<>\"'&amp;"), "&amp;&lt;&gt;&quot;&#39;&amp;amp;");
  EXPECT_STREQ(CHtmlFile::Escape(""), "");
}

TEST(HtmlFile, ReportAppearsOnlyWhenComplete) {
  CScratchDir dir("html");
  CString path = dir.Write("report.html", "old report");
  // Counts the directory's entries other than the report, so a leftover temporary is found
  // whatever its name.
  const auto temps = [&] {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Dir()))
      n += entry.path().filename() != "report.html";
    return n;
  };
  {
    // Destroyed before EndWrite: the old report stays and nothing else is left.
    CHtmlFile html;
    ASSERT_TRUE(html.Open(path));
    html.Horz_Row();
  }
  EXPECT_EQ(ReadBytes(static_cast<const char*>(path)), "old report");
  EXPECT_EQ(temps(), 0);
  {
    // Ended and destroyed: the report is put in place.
    CHtmlFile html;
    ASSERT_TRUE(html.Open(path));
    html.Horz_Row();
    // While the writer is open the path still holds the old text, so a reader never sees half a
    // report.
    EXPECT_EQ(ReadBytes(static_cast<const char*>(path)), "old report");
    // EndWrite marks the report as complete, and the destructor then puts it in place without a
    // call to Close. It writes the closing tags even though BeginWrite was not called.
    html.EndWrite();
  }
  EXPECT_EQ(ReadBytes(static_cast<const char*>(path)), "<HR>\r\n</FONT>\r\n</body>\r\n</html>\r\n");
  EXPECT_EQ(temps(), 0);

  {
    // The disk is full when the report is saved: the old report stays, no temporary is left.
    CHtmlFile html;
    ASSERT_TRUE(html.Open(path));
    html.Horz_Row();
    html.EndWrite();
    // The disk fills only after the last write call, so the failure has to surface in Close.
    // Declared after html, this object is also destroyed before it.
    vx::test::CDiskFull full;
    EXPECT_FALSE(html.Close());
  }
  // The expected text is the report saved by the previous block, which the failed save must leave
  // alone.
  EXPECT_EQ(ReadBytes(static_cast<const char*>(path)), "<HR>\r\n</FONT>\r\n</body>\r\n</html>\r\n");
  EXPECT_EQ(temps(), 0);

  CHtmlFile never;
  EXPECT_FALSE(never.Close());
  CString missing = dir.Path("no-such-folder/report.html");
  EXPECT_FALSE(never.Open(missing));
}

// A headless browser opens the report in a frame at an anchor and tells how far it scrolled.
double ScrolledTo(const CScratchDir& dir, const char* pszFragment) {
  // The script waits 300 ms after the frame loads, then stores the scroll position in an attribute
  // of the body, because the dumped DOM is what the test can read back.
  const std::string wrapper =
      std::string("<html><body><iframe id=f src=\"report.html#") + pszFragment +
      "\" style=\"width:400px;height:300px\"></iframe><script>document.getElementById('f').onload=function(){"
      "setTimeout(function(){document.body.setAttribute('data-y',"
      "String(document.getElementById('f').contentWindow.scrollY));},300);};</script></body></html>";
  const CString page = dir.Write("frame.html", wrapper);
  // The file access flag lets the wrapper's script look into a frame loaded from another file. The
  // virtual time budget of 3000 ms covers the script's 300 ms wait, and timeout ends a browser
  // that hangs.
  const std::string command =
      "timeout 60 chromium --headless --no-sandbox --disable-gpu "
      "--allow-file-access-from-files --virtual-time-budget=3000 --dump-dom 'file://" +
      std::string(page) + "' 2>/dev/null";
  std::string dom;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) dom.append(buffer, n);
    ::pclose(pipe);
  }
  const size_t at = dom.find("data-y=\"");
  // The 8 skips data-y=" itself, and atof stops at the closing quote. The script's own mention of
  // data-y is followed by an apostrophe, so the search does not match it. Without the attribute
  // the result is -1.
  return at == std::string::npos ? -1 : std::atof(dom.c_str() + at + 8);
}

TEST(HtmlFile, BrowserScrollsToTheAnchors) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is not installed";
  CScratchDir dir("html");
  {
    CString path = dir.Path("report.html"), title = "Report", face = "Arial";
    CHtmlFile html;
    ASSERT_TRUE(html.Open(path));
    html.BeginWrite(title, face, 2);
    for (const char* pszAnchor : {"catalog", "Parts with 2 - 5 pins"}) {
      html.WriteString(title, pszAnchor);
      // These 200 lines push each anchor far below the previous one; at more than 5 pixels a line
      // they exceed the 1000 pixels checked below.
      for (int i = 0; i < 200; ++i) html.WriteString(title);
      html.Paragraph_Begin(0, 3, pszAnchor, "", true);
      CString heading = pszAnchor;
      html.WriteString(heading);
      html.Paragraph_End();
    }
    // A page cannot scroll past its end, so the last anchor needs enough text after it to reach
    // the top of the frame.
    for (int i = 0; i < 200; ++i) html.WriteString(title);
    html.EndWrite();
  }
  const double top = ScrolledTo(dir, "");
  const double catalog = ScrolledTo(dir, "catalog");
  // The fragment is part of a URL, so its blanks are written as %20; the browser decodes them
  // before matching the anchor's name.
  const double parts = ScrolledTo(dir, "Parts%20with%202%20-%205%20pins");
  // The exact 0 also catches a browser that gave no answer, since that returns -1.
  EXPECT_EQ(top, 0);
  EXPECT_GT(catalog, 1000);
  EXPECT_GT(parts, catalog + 1000);
}

}  // namespace
