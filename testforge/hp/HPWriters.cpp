// The HP 3070 writer as the tester output command makes it.
#include "hp/HPWriters.h"

#include <testforge/OutputHP3070.h>

#include <memory>

void AddHPWriters(TesterWriterTable& table) {
  table.hp = [](const HpWriterArgs& args) -> WriterPtr { return std::make_unique<COutputHP3070>(args); };
}
