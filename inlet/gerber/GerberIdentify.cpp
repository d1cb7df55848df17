// Identification of extended Gerber files and their number format.
#include "GerberImport.h"

int CGerberImport::Identify(const char*, int, bool& bStated, _FILE_FORMAT_INFO*, IProgressBar*) {
  bStated = false;
  return 0;
}
