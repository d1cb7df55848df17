// The probe database command and its undo record.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <base/Archive.h>
#include <base/MemFile.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <nailsmith/ProbeDB.h>

#include <new>
#include <vector>

#include "probedb/ProbeDBDlg.h"
#include "res/NailsmithResource.h"

namespace {

/// The probe database and both fixture settings of a document, as kept copies.
struct PROBE_SETUP {
  CQvRef<IProbeDB> pDB;
  CQvRef<IFixtureSetting> pTop;
  CQvRef<IFixtureSetting> pBottom;

  // Has to succeed before either copy method is used, as both dereference all three objects
  // without a test.
  bool Make(ICreateGraphicObj* pFactory) {
    pDB = CQvRef<IProbeDB>(pFactory->CreateProbeDB());
    pTop = CQvRef<IFixtureSetting>(pFactory->CreateFixtureSetting());
    pBottom = CQvRef<IFixtureSetting>(pFactory->CreateFixtureSetting());
    return pDB && pTop && pBottom;
  }
  void CopyFrom(IProbeDB* pFromDB, IFixtureSetting* pFromTop, IFixtureSetting* pFromBottom) {
    pDB->CopyFrom(pFromDB);
    // The second length is carried separately beside CopyFrom; CopyInto and Record do the same,
    // and the three must stay in step.
    pDB->SetSecondLength(pFromDB->GetSecondLength());
    pTop->CopyFrom(pFromTop);
    pBottom->CopyFrom(pFromBottom);
  }
  // Fills the document's own objects instead of replacing them, so pointers to them stay good. The
  // kept copies are not changed and can be applied again by later undo and redo steps.
  void CopyInto(IIctGraphicData* pRoot) const {
    pRoot->GetProbeDB()->CopyFrom(pDB.Get());
    pRoot->GetProbeDB()->SetSecondLength(pDB->GetSecondLength());
    pRoot->GetFixtureSetting(TRUE)->CopyFrom(pTop.Get());
    pRoot->GetFixtureSetting(FALSE)->CopyFrom(pBottom.Get());
  }
};

/// The stored record of the three objects, to tell whether an edit changed anything.
std::vector<BYTE> Record(const PROBE_SETUP& setup) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    setup.pDB->Serialize(ar);
    setup.pTop->Serialize(ar);
    setup.pBottom->Serialize(ar);
    ar << setup.pDB->GetSecondLength();
    // Closing flushes the archive into the file; the length and bytes taken below would otherwise
    // miss what is still buffered.
    ar.Close();
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

/// One probe moved to another type index.
struct RETYPE {
  // Holds a reference, so the probe still exists when an undo reaches it later.
  CQvRef<IProbe> pProbe;
  int nBefore;
  // -1 when the probe's type was removed from the list.
  int nAfter;
};

/// Every probe of the board's physical layers whose type moved in its kind's list; origins give,
/// per kind, the former index of each type of the edited list.
std::vector<RETYPE> Retypes(IIctGraphicData* pRoot, const std::vector<int> (&origins)[PROBE_KIND_COUNT],
                            IProbeDB* pBefore) {
  // Turns origins around into a table from old index to new. With three old types and origins {2,
  // 0, -1}, it becomes {1, -1, 0}: old type 0 is now 1, type 1 is gone, type 2 is now 0, and the
  // added type has no old index.
  std::vector<int> moves[PROBE_KIND_COUNT];
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    moves[nKind].assign(static_cast<size_t>(pBefore->GetProbeCount(nKind)), -1);
    for (size_t i = 0; i < origins[nKind].size(); ++i) {
      const int nOrigin = origins[nKind][i];
      if (nOrigin >= 0 && nOrigin < static_cast<int>(moves[nKind].size()))
        moves[nKind][static_cast<size_t>(nOrigin)] = static_cast<int>(i);
    }
  }
  std::vector<RETYPE> retypes;
  ILayerList* pLayers = pRoot->GetLayerList();
  for (int nLayer = 0; pLayers != nullptr && nLayer < pLayers->GetLayerCount(); ++nLayer) {
    auto* pSide = dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(nLayer));
    IProbeList* pList = pSide != nullptr ? pSide->GetProbeList() : nullptr;
    // Deleted probes that are still in the list are included, so their indices follow the new list
    // too.
    for (int i = 0; pList != nullptr && i < pList->GetCount(); ++i) {
      IProbe* pProbe = pList->GetAt(i);
      const int nKind = pProbe->GetType();
      const int nIndex = pProbe->GetTypeIndex();
      if (nKind < 0 || nKind >= PROBE_KIND_COUNT || nIndex < 0 || nIndex >= static_cast<int>(moves[nKind].size()))
        continue;
      const int nAfter = moves[nKind][static_cast<size_t>(nIndex)];
      if (nAfter != nIndex) retypes.push_back({CQvRef<IProbe>::Share(pProbe), nIndex, nAfter});
    }
  }
  return retypes;
}

// Map regions are updated before the repaint is asked for. The document is marked as modified
// after an undo as well as after an edit.
void Refresh(IFunctionModuleInfo* pInfo, IIctGraphicData* pRoot) {
  pRoot->UpdateMapRegions();
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) {
    pWnd->Invalidate(nullptr, FALSE);
    pWnd->SetModifiedFlag(TRUE);
  }
}

/// The edit of one "Probe DB setting": the three objects before and after, and the probes
/// that moved with their types.
class CUndoProbeDB : public IQvUnknownImpl<IUndo> {
public:
  CUndoProbeDB(IIctGraphicData* pRoot, PROBE_SETUP before, PROBE_SETUP after, std::vector<RETYPE> retypes)
      : m_pRoot(pRoot), m_before(std::move(before)), m_after(std::move(after)), m_retypes(std::move(retypes)) {}

  void Undo(IFunctionModuleInfo* pInfo) override { Apply(pInfo, m_before, false); }
  void Redo(IFunctionModuleInfo* pInfo) override { Apply(pInfo, m_after, true); }
  void GetDescription(CString& sText) override { sText = NailsmithString(IDS_NAILSMITH_PROBE_DB_CMD); }

  // Serves both directions: the type lists are copied in first, then each moved probe gets its
  // index for that list. Without an info object the data still changes, but nothing is refreshed.
  void Apply(IFunctionModuleInfo* pInfo, const PROBE_SETUP& setup, bool bAfter) {
    setup.CopyInto(m_pRoot);
    for (const RETYPE& retype : m_retypes) retype.pProbe->SetTypeIndex(bAfter ? retype.nAfter : retype.nBefore);
    if (pInfo != nullptr) Refresh(pInfo, m_pRoot);
  }

private:
  // A plain pointer that holds no reference, so the document must outlive this undo record.
  IIctGraphicData* m_pRoot;
  PROBE_SETUP m_before;
  PROBE_SETUP m_after;
  std::vector<RETYPE> m_retypes;
};

}  // namespace

// Takes the edit through two copies: "before" keeps the present state for undo, and "after" is
// what the dialog works on. The document itself changes only in the Redo call, so Cancel needs no
// clean-up.
void CFunction_ProbeDB::OnCommand(IFunctionModuleInfo* pInfo) {
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pFactory == nullptr || pRoot == nullptr || pInfo->GetUnitInfo() == nullptr) return;
  PROBE_SETUP before;
  PROBE_SETUP after;
  if (!before.Make(pFactory) || !after.Make(pFactory)) return;
  before.CopyFrom(pRoot->GetProbeDB(), pRoot->GetFixtureSetting(TRUE), pRoot->GetFixtureSetting(FALSE));
  after.CopyFrom(before.pDB.Get(), before.pTop.Get(), before.pBottom.Get());
  CResourceScope scope(NailsmithResources());
  CProbeDBDlg dlg(after.pDB.Get(), after.pTop.Get(), after.pBottom.Get(), pInfo->GetUnitInfo(), pInfo->GetProgressBar(),
                  pFactory);
  if (dlg.DoModal() != IDOK) return;
  // Must run before Redo, since it compares the indices the probes hold now with the edited list.
  std::vector<RETYPE> retypes = Retypes(pRoot, dlg.m_origins, before.pDB.Get());
  // Both tests are needed: swapping two identical types moves probes without changing the record,
  // and changing a type's values alters the record without moving a probe. If neither finds a
  // change, no undo step is made.
  if (retypes.empty() && Record(before) == Record(after)) return;
  CQvRef<CUndoProbeDB> undo(new CUndoProbeDB(pRoot, std::move(before), std::move(after), std::move(retypes)));
  // The first application uses the same path as a later redo, so both give the same result.
  undo->Redo(pInfo);
  // Detach passes the reference on to the undo window. Without such a window the edit stays
  // applied and the record is released on return.
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(undo.Detach());
}

IFunctionModule* CreateFunction_ProbeDB() {
  return new (std::nothrow) CFunction_ProbeDB();
}
