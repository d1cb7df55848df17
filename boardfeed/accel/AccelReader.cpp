// The ACCEL reader's entry: one walk of the file, the format-error line when the walk fails, and
// the closing sends unless the user stopped.
#include "accel/AccelReader.h"

#include "accel/AccelParser.h"
#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"

#include <boardfeed/IBoardImportSink.h>

CAccelReader::CAccelReader() : m_lexer('(', ')'), m_builder(*this, m_design) {}

int CAccelReader::GetLineNumber() {
  return m_lexer.GetLineNumber();
}

BOOL CAccelReader::ReadDesign(const CString& sPath) {
  m_design = AccelDesign();
  m_builder.Start(m_pSink);
  if (!m_lexer.Open(sPath, m_pSink, this)) return FALSE;
  CAccelParser parser(m_lexer, *this, m_design, m_builder);
  const bool bRead = parser.ReadFile();
  // A design ends with its pcbDesign list: a file that ends before it is closed may be cut.
  if (!bRead)
    ReportBrokenList(m_lexer, "(pcbDesign");
  else if (!parser.HasDesign())
    ReportMayBeCut("(pcbDesign", m_lexer.GetLineNumber());
  // After a stop the reader sends nothing more; after a format error what was read still counts.
  if (CheckUserAbort()) return FALSE;
  m_builder.Finish();
  return bRead ? TRUE : FALSE;
}

BOOL ImportAccel(const CString& sPath, IBoardImportSink* pSink) {
  CAccelReader reader;
  return reader.Import(sPath, pSink);
}
