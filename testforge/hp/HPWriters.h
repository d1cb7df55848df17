// The HP 3070 entry of the tester output's writer table: its writer and its dialog.
#pragma once

#include <testforge/TesterWriter.h>

void AddHPWriters(TesterWriterTable& table);
