// The Flying Takaya entries of the tester output's writer table: the CA8 writer and the options
// dialog of the run.
#pragma once

#include <testforge/TesterWriter.h>

void AddFlyingTakayaWriters(TesterWriterTable& table);
