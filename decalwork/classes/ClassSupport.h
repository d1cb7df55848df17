// What the component class commands share: the undo record of the classes, texts and outlines
// of the job's components, and reading a whole file.
#pragma once

#include <IUndo.h>
#include <boardkeep/IPart.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <string>
#include <vector>

class IFunctionModuleInfo;
class IPartManager;

/// The class, BOM texts and outline of every component before and after a command; undo puts
/// back the first, redo the second, and both refresh the part pane and mark the document.
class CUndoPartClasses : public IQvUnknownImpl<IUndo> {
public:
  /// Keeps the components as they are now.
  CUndoPartClasses(IPartManager* pParts, const CString& sDescription);
  /// Keeps the components as they are after the command; FALSE when nothing changed.
  BOOL KeepAfter();

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  void GetDescription(CString& sText) override { sText = m_sDescription; }

  struct STATE {
    int nClass = -1;
    int nDecal = -1;
    BOOL bHasTexts = FALSE;
    CString texts[5];
  };

private:
  void Apply(IFunctionModuleInfo* pInfo, bool bAfter);

  std::vector<CQvRef<IPart>> m_parts;
  std::vector<STATE> m_before;
  std::vector<STATE> m_after;
  CString m_sDescription;
};

/// Keeps the record's after-state and, when something changed, hands it to the undo window;
/// then marks the document modified.
void FinishClassChange(IFunctionModuleInfo* pInfo, CQvRef<CUndoPartClasses> undo);

/// The file's bytes; FALSE when it cannot be opened or read.
BOOL ReadWholeFile(const CString& sPath, std::string* pBytes);
