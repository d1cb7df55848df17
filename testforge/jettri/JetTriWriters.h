// The Jet and TRI entries of the tester output's writer table: their writers and dialogs.
#pragma once

#include <testforge/TesterWriter.h>

void AddJetTriWriters(TesterWriterTable& table);
