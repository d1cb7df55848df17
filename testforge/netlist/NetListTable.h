// The netlist testers' entries of the tester output's writer table: their writers and dialogs.
#pragma once

#include <testforge/TesterWriter.h>

void AddNetListWriters(TesterWriterTable& table);
