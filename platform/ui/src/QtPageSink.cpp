// The printer and preview page sinks. PDF files are written beside their final name and renamed
// into place once the last page is in, so a failed print never leaves a half file or spoils an
// older one.
#include "QtPageSink.h"

#include "UiResources.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <cstdio>
#include <cstring>

namespace vx::ui {

namespace {

// Sends finished 32-bit page bitmaps to a Qt printer or PDF, or keeps them as reduced bitmaps for
// a preview. For the printer sink, BeginDocument opens a painter, AddPage draws on it, and
// EndDocument or AbortDocument closes it; the painter's existence marks an open document. The
// preview sink needs no opening and simply collects bitmaps until TakePages hands them over.
QPageSize::PageSizeId PageSizeOf(int nPaperSize) {
  switch (nPaperSize) {
    case DMPAPER_LETTER: return QPageSize::Letter;
    case DMPAPER_LEGAL: return QPageSize::Legal;
    case DMPAPER_A3: return QPageSize::A3;
    // Any paper size not listed above prints as A4.
    default: return QPageSize::A4;
  }
}

// The image borrows the caller's bytes without copying them, so it must not outlive pBits.
QImage WrapPage(const BYTE* pBits, int nWidth, int nHeight, int nStride) {
  return QImage(pBits, nWidth, nHeight, nStride, QImage::Format_RGB32);
}

}  // namespace

CQtPrinterSink::CQtPrinterSink(const PrinterSettings& settings)
    : m_settings(settings), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  if (settings.IsPdf()) {
    m_printer->setOutputFormat(QPrinter::PdfFormat);
  } else {
    m_printer->setPrinterName(QString::fromUtf8(settings.sPrinter.GetString()));
  }
  m_printer->setResolution(settings.nDpi > 0 ? settings.nDpi : 300);
  // Puts the origin at the paper's edge rather than inside the margins, matching the full sheet
  // size reported in m_page.
  m_printer->setFullPage(true);
  const QPageLayout layout(QPageSize(PageSizeOf(settings.nPaperSize)),
                           settings.nOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
  m_printer->setPageLayout(layout);
  m_printer->setCopyCount(settings.nCopies > 0 ? settings.nCopies : 1);
  // Read back rather than taken from the settings, since the printer may settle on another
  // resolution; the page size in pixels must agree with it.
  m_nDpi = m_printer->resolution();
  const QRect full = m_printer->pageLayout().fullRectPixels(m_nDpi);
  m_page = CSize(full.width(), full.height());
}

CQtPrinterSink::~CQtPrinterSink() {
  // A document still open here was never completed, so it is dropped along with its partial file.
  if (m_painter) AbortDocument();
}

BOOL CQtPrinterSink::BeginDocument(const DOCINFO& info) {
  m_nPages = 0;
  m_printer->setDocName(QString::fromUtf8(info.lpszDocName != nullptr ? info.lpszDocName : ""));
  if (m_settings.IsPdf()) {
    // A file named by the caller goes before the one in the settings. For "out.pdf" the pages go
    // to "out.pdf.part" in the same folder, so the final rename stays within one file system.
    m_sTarget = info.lpszOutput != nullptr ? CString(info.lpszOutput) : m_settings.sOutputFile;
    if (m_sTarget.IsEmpty()) {
      m_sError = UiString(IDS_PRINT_NO_FILE);
      return FALSE;
    }
    m_sPartial = m_sTarget + ".part";
    m_printer->setOutputFileName(QString::fromUtf8(m_sPartial.GetString()));
  }
  m_painter = std::make_unique<QPainter>();
  if (!m_painter->begin(m_printer.get())) {
    m_painter.reset();
    m_sError =
        UiString(IDS_PRINT_CANNOT_OPEN, m_settings.IsPdf() ? m_sTarget.GetString() : m_settings.sPrinter.GetString());
    QFile::remove(QString::fromUtf8(m_sPartial.GetString()));
    return FALSE;
  }
  return TRUE;
}

BOOL CQtPrinterSink::AddPage(const BYTE* pBits, int nWidth, int nHeight, int nStride) {
  if (!m_painter) return FALSE;
  // The painter starts on a first page already, so a new one is asked for only from the second on;
  // otherwise the document would open with a blank sheet.
  if (m_nPages > 0 && !m_printer->newPage()) {
    m_sError = UiString(IDS_PRINT_PAGE_FAILED);
    return FALSE;
  }
  m_painter->drawImage(QRect(0, 0, nWidth, nHeight), WrapPage(pBits, nWidth, nHeight, nStride));
  ++m_nPages;
  return TRUE;
}

BOOL CQtPrinterSink::EndDocument() {
  if (!m_painter) return FALSE;
  // Ending the painter finishes writing the file, so it must come before the rename.
  const bool ok = m_painter->end();
  m_painter.reset();
  if (!m_settings.IsPdf()) return ok;
  if (ok && std::rename(m_sPartial.GetString(), m_sTarget.GetString()) == 0) return TRUE;
  m_sError = UiString(IDS_PRINT_CANNOT_OPEN, m_sTarget.GetString());
  QFile::remove(QString::fromUtf8(m_sPartial.GetString()));
  return FALSE;
}

void CQtPrinterSink::AbortDocument() {
  // Does nothing without an open document, so a call after EndDocument cannot touch the finished
  // file.
  if (!m_painter) return;
  // Aborted before the painter ends, since ending it normally would complete the job.
  m_printer->abort();
  m_painter->end();
  m_painter.reset();
  if (m_settings.IsPdf()) QFile::remove(QString::fromUtf8(m_sPartial.GetString()));
}

CPreviewSink::~CPreviewSink() {
  AbortDocument();
}

std::vector<HBITMAP> CPreviewSink::TakePages() {
  // The caller now owns the bitmaps and must delete them; the list left behind is empty, so the
  // destructor does not free them again.
  return std::move(m_pages);
}

BOOL CPreviewSink::AddPage(const BYTE* pBits, int nWidth, int nHeight, int nStride) {
  // Fits the page into the box and keeps its proportions: 2000 x 3000 in a box of 400 x 300
  // becomes 200 x 300. Scaling may change the pixel format, so it is set back to the one the copy
  // below reads.
  const QImage small = WrapPage(pBits, nWidth, nHeight, nStride)
                           .scaled(m_box.cx, m_box.cy, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = small.width();
  // A negative height makes the bitmap top-down, so its row y is the image's row y.
  bmi.bmiHeader.biHeight = -small.height();
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  BYTE* pDest = nullptr;
  HBITMAP hPage = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pDest), nullptr, 0);
  if (hPage == nullptr) return FALSE;
  for (int y = 0; y < small.height(); ++y) {
    const auto* src = reinterpret_cast<const DWORD*>(small.constScanLine(y));
    auto* dst = reinterpret_cast<DWORD*>(pDest + static_cast<size_t>(y) * small.width() * 4);
    // Clears the unused top byte, which Qt fills with FF: FF123456 becomes 00123456.
    for (int x = 0; x < small.width(); ++x) dst[x] = src[x] & 0x00FFFFFFu;
  }
  m_pages.push_back(hPage);
  return TRUE;
}

void CPreviewSink::AbortDocument() {
  for (HBITMAP h : m_pages) DeleteObject(h);
  // Forgets the deleted handles, so that the destructor's call does not delete them twice.
  m_pages.clear();
}

}  // namespace vx::ui
