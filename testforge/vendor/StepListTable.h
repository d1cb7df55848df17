// The step-list testers' entries of the tester output's writer table: their writers and dialogs.
#pragma once

#include <testforge/TesterWriter.h>

void AddStepListWriters(TesterWriterTable& table);
