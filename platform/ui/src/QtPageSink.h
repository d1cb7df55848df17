// Page sinks on Qt's print support: the printer (a PDF file or a CUPS printer), and the preview,
// which keeps each page reduced to fit the preview.
#pragma once

#include <base/Geometry.h>
#include <gdi/Gdi.h>
#include <ui/PrintDialog.h>

#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace vx::ui {

class CQtPrinterSink final : public IPageSink {
public:
  explicit CQtPrinterSink(const PrinterSettings& settings);
  ~CQtPrinterSink() override;

  /// The whole sheet in pixels at the printer's resolution.
  CSize PageSize() const { return m_page; }
  int Dpi() const { return m_nDpi; }
  /// What went wrong in the last failed call, for the user.
  const CString& GetError() const { return m_sError; }

  BOOL BeginDocument(const DOCINFO& info) override;
  BOOL AddPage(const BYTE* pBits, int nWidth, int nHeight, int nStride) override;
  BOOL EndDocument() override;
  void AbortDocument() override;

private:
  void Close();

  PrinterSettings m_settings;
  std::unique_ptr<QPrinter> m_printer;
  std::unique_ptr<QPainter> m_painter;
  CSize m_page;
  int m_nDpi = 0;
  int m_nPages = 0;
  CString m_sTarget;   // the PDF file asked for
  CString m_sPartial;  // the file written until the document is complete
  CString m_sError;
};

class CPreviewSink final : public IPageSink {
public:
  explicit CPreviewSink(CSize box) : m_box(box) {}
  ~CPreviewSink() override;

  /// The reduced pages, handed over to the caller.
  std::vector<HBITMAP> TakePages();

  BOOL BeginDocument(const DOCINFO&) override { return TRUE; }
  BOOL AddPage(const BYTE* pBits, int nWidth, int nHeight, int nStride) override;
  BOOL EndDocument() override { return TRUE; }
  void AbortDocument() override;

private:
  CSize m_box;
  std::vector<HBITMAP> m_pages;
};

}  // namespace vx::ui
