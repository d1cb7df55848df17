// settingmaker: the build-time tool that writes a fresh installation's "SelectTestPtRules" and
// "ProbeDB.pdb" into the setting folder with the writers of the rule files and of the data model.
// Usage: settingmaker <setting folder>
#include "DefaultSettings.h"
#include "testpt/TestPtRuleFile.h"

#include <base/Archive.h>
#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: settingmaker <setting folder>\n");
    return 2;
  }
  const CString sFolder = CString(argv[1]) + "/";
  const CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  const CQvRef<IProbeDB> database(GetICreateGraphicObj()->CreateProbeDB());
  if (!rules || !database) return 1;
  FillDefaultRules(rules.Get());
  FillDefaultProbeDB(database.Get());
  if (!CTestPtRuleFile::Save(sFolder + "SelectTestPtRules", rules.Get())) {
    std::fprintf(stderr, "settingmaker: cannot write %sSelectTestPtRules\n", argv[1]);
    return 1;
  }
  IProbeDB* pDatabase = database.Get();
  if (!SaveArchiveReplacing(sFolder + "ProbeDB.pdb", [pDatabase](CArchive& ar) { return pDatabase->Serialize(ar); })) {
    std::fprintf(stderr, "settingmaker: cannot write %sProbeDB.pdb\n", argv[1]);
    return 1;
  }
  return 0;
}
