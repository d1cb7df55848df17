// The undo step of the NAR nail update: the nails it renumbered with their numbers before and
// after; undo and redo swap them and redraw the view.
#pragma once

#include <IUndo.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <unordered_map>
#include <vector>

class IMapPt;

class CUndoNarNails : public IQvUnknownImpl<IUndo> {
public:
  explicit CUndoNarNails(const CString& sDescription) : m_sDescription(sDescription) {}

  /// Gives the nail its new number, keeping the number it had before the first change.
  void SetNumber(IMapPt* pPt, int nNumber);
  bool IsEmpty() const { return m_entries.empty(); }

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  void GetDescription(CString& sText) override { sText = m_sDescription; }

private:
  struct ENTRY {
    CQvRef<IMapPt> pt;
    int nOld;
    int nNew;
  };
  void Apply(IFunctionModuleInfo* pInfo, bool bNew);

  std::vector<ENTRY> m_entries;
  std::unordered_map<IMapPt*, size_t> m_byPoint;
  CString m_sDescription;
};
