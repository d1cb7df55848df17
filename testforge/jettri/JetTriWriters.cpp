// The Jet and TRI writers and option dialogs as the tester output command makes and shows them.
#include "jettri/JetTriWriters.h"

#include <testforge/OutputJet.h>
#include <testforge/OutputTRI.h>

#include <memory>

void AddJetTriWriters(TesterWriterTable& table) {
  table.jet = [](const JetWriterArgs& args) -> WriterPtr { return std::make_unique<COutputJet>(args); };
  table.tri = [](const TriWriterArgs& args) -> WriterPtr { return std::make_unique<COutputTRI>(args); };
}
