// Printer DCs: pages drawn at the printer's resolution reach the sink one at a time, white at
// each start; misuse and sink failures fail the call and never reach the sink as pages.
#include <gdi/Gdi.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CRecordingSink : public vx::IPageSink {
public:
  BOOL BeginDocument(const DOCINFO& info) override {
    m_sName = info.lpszDocName ? info.lpszDocName : "";
    m_events.push_back("begin");
    return TRUE;
  }
  BOOL AddPage(const BYTE* pBits, int nWidth, int nHeight, int nStride) override {
    m_events.push_back("page");
    m_pixels.push_back({reinterpret_cast<const DWORD*>(pBits + 3 * nStride)[5],
                        reinterpret_cast<const DWORD*>(pBits + (nHeight - 1) * nStride)[nWidth - 1]});
    return !m_bFailPages;
  }
  BOOL EndDocument() override {
    m_events.push_back("end");
    return TRUE;
  }
  void AbortDocument() override { m_events.push_back("abort"); }

  CString m_sName;
  std::vector<std::string> m_events;
  std::vector<std::pair<DWORD, DWORD>> m_pixels;  // (5, 3) and the bottom-right pixel of each page
  bool m_bFailPages = false;
};

TEST(PrinterDc, PagesReachTheSinkWhiteAtEachStartWithThePrinterResolution) {
  CRecordingSink sink;
  CDC dc;
  ASSERT_TRUE(dc.Attach(CreatePrinterDC(&sink, 85, 110, 10)));
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 85);
  EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 110);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 10);
  EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 215);  // 8.5 inches in millimetres
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 110);

  ASSERT_GT(dc.StartDoc("board"), 0);
  ASSERT_GT(dc.StartPage(), 0);
  dc.SetPixel(5, 3, RGB(255, 0, 0));
  ASSERT_GT(dc.EndPage(), 0);
  ASSERT_GT(dc.StartPage(), 0);
  dc.SetPixel(84, 109, RGB(0, 0, 255));
  ASSERT_GT(dc.EndPage(), 0);
  ASSERT_GT(dc.EndDoc(), 0);
  dc.DeleteDC();

  EXPECT_STREQ(sink.m_sName, "board");
  EXPECT_EQ(sink.m_events, (std::vector<std::string>{"begin", "page", "page", "end"}));
  ASSERT_EQ(sink.m_pixels.size(), 2u);
  EXPECT_EQ(sink.m_pixels[0], std::make_pair(DWORD(0xFF0000), DWORD(0xFFFFFF)));
  EXPECT_EQ(sink.m_pixels[1], std::make_pair(DWORD(0xFFFFFF), DWORD(0x0000FF)));
}

TEST(PrinterDc, MisuseEmptyDocumentsAndSinkFailuresAreErrors) {
  EXPECT_EQ(CreatePrinterDC(nullptr, 10, 10, 300), nullptr);
  CRecordingSink sink;
  EXPECT_EQ(CreatePrinterDC(&sink, 0, 10, 300), nullptr);
  EXPECT_EQ(CreatePrinterDC(&sink, 10, 10, 0), nullptr);

  CDC dc;
  ASSERT_TRUE(dc.Attach(CreatePrinterDC(&sink, 10, 10, 300)));
  EXPECT_EQ(dc.StartPage(), SP_ERROR);  // no document
  EXPECT_EQ(dc.EndDoc(), SP_ERROR);
  ASSERT_GT(dc.StartDoc("empty"), 0);
  EXPECT_EQ(dc.StartDoc("again"), SP_ERROR);
  EXPECT_EQ(dc.EndDoc(), SP_ERROR);  // a document of no pages is given up
  EXPECT_EQ(sink.m_events, (std::vector<std::string>{"begin", "abort"}));

  sink.m_events.clear();
  sink.m_bFailPages = true;
  ASSERT_GT(dc.StartDoc("full disk"), 0);
  ASSERT_GT(dc.StartPage(), 0);
  EXPECT_EQ(dc.EndPage(), SP_ERROR);
  EXPECT_EQ(dc.StartPage(), SP_ERROR);
  EXPECT_EQ(dc.EndDoc(), SP_ERROR);
  EXPECT_EQ(sink.m_events, (std::vector<std::string>{"begin", "page", "abort"}));

  sink.m_events.clear();
  ASSERT_GT(dc.StartDoc("left open"), 0);
  dc.DeleteDC();  // deleting a DC in the middle of a document gives the document up
  EXPECT_EQ(sink.m_events, (std::vector<std::string>{"begin", "abort"}));

  CDC screen;
  screen.Attach(GetDC(nullptr));
  EXPECT_EQ(screen.StartDoc("not a printer"), SP_ERROR);
  ReleaseDC(nullptr, screen.Detach());
}

}  // namespace
