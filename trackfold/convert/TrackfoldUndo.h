// CTrackfoldUndo: the undo record of a line-to-pad conversion: the pads added and the features
// removed (marked deleted), each list holding a reference to its features.
#pragma once

#include <IUndo.h>
#include <base/Collections.h>

class IFeature;

class CTrackfoldUndo : public IUndo {
public:
  CTrackfoldUndo() = default;
  ~CTrackfoldUndo() override;
  CTrackfoldUndo(const CTrackfoldUndo&) = delete;
  CTrackfoldUndo& operator=(const CTrackfoldUndo&) = delete;

  LONG AddRef() override;
  LONG Release() override;
  LONG GetRefCount() override;
  /// Added features deleted, removed ones back; the board view is redrawn.
  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  /// "Line-PAD convert--<number of added features>".
  void GetDescription(CString& sText) override;

  void AddAdded(IFeature* pFeature);
  void AddRemoved(IFeature* pFeature);
  const CPtrArray& Added() const { return m_added; }
  const CPtrArray& Removed() const { return m_removed; }

private:
  static void SetDeleted(const CPtrArray& features, BOOL bDeleted);

  LONG m_nRef = 1;
  CPtrArray m_added;
  CPtrArray m_removed;
};
