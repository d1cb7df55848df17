// The entry of the P-CAD ACCEL reader until the reader itself is built into the library: it
// logs that the format cannot be read and fails.
#include <boardfeed/IBoardImportSink.h>

#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"

BOOL ImportAccel(const CString&, IBoardImportSink* pSink) {
  pSink->ReportMessage(BoardfeedString(IDS_ERROR) + ": " + BoardfeedString(IDS_READER_NOT_AVAILABLE) + ": Pcad Accel",
                       nullptr);
  return FALSE;
}
