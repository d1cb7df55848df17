// CPinscopeDoc: the viewer's document. It reads a viewer document (".vvw"): the scrambled
// header and version, the password it asks for, four descriptive texts and the board, then
// drops the board's empty layers, lets the panel layers draw their panels' layers and prepares
// the wiring maps of both sides. It never writes the file.
#pragma once

#include <common/QvRef.h>
#include <stagehand/BaseGraphicDoc.h>

#include <cstdint>
#include <vector>

class CMemFile;
class IFeature;
class ILayer;

class CPinscopeDoc : public CBaseGraphicDoc {
  DECLARE_DYNCREATE(CPinscopeDoc)

public:
  CPinscopeDoc();

  /// Loading only: the board, then the property pane, the output pane and the zoom are reset.
  void Serialize(CArchive& ar) override;
  BOOL DoSerialize(CArchive& ar) override;
  void DeleteContents() override;
  /// The empty window keeps nothing of the job closed.
  BOOL OnNewDocument() override;
  /// A file that breaks off inside the board gives the user back the job that was open: it is
  /// kept in memory while the new one loads and read back after the one message.
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  /// The document is never written, so there is nothing to ask before it goes.
  BOOL SaveModified() override;
  BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
  BOOL OnSaveDocument(LPCTSTR lpszPathName) override;

  // The document's texts, in the file's order.
  CString m_sDate;
  CString m_sCorpName;
  CString m_sWorkNo;
  CString m_sDescription;

protected:
  void OnUpdateFileSave(CCmdUI* pCmdUI);

  DECLARE_MESSAGE_MAP()

private:
  /// Clears what the window still shows of the job open before a successful open or a new
  /// empty document.
  void ForgetLastJob();

  /// The four texts as the file holds them.
  struct CTexts {
    CString sDate;
    CString sCorpName;
    CString sWorkNo;
    CString sDescription;
  };

  /// What the panes show of the open job that its archive does not hold: the layer pane's
  /// highlighted row, the layer or the picked object the property pane shows, the view's focus
  /// object and the selected objects, the objects as places in the board's object list.
  struct CShown {
    static constexpr size_t kNowhere = SIZE_MAX;
    int nLayerRow = -1;
    int nPropertyLayer = -1;
    BOOL bPropertyFocus = FALSE;
    CQvRef<IFeature> focus;
    int nFocusLayer = -1;
    size_t nFocus = kNowhere;
    size_t nObjects = 0;
    std::vector<size_t> selected;
  };

  CTexts Texts() const;
  void SetTexts(const CTexts& texts);
  /// Writes the open board into file; FALSE when it cannot be kept.
  BOOL KeepBoard(CMemFile& file);
  /// Reads the board kept by KeepBoard back with its layers shown as layerFlags says, its objects
  /// selected and in focus as shown says, the panel layers registered and the wiring maps
  /// prepared, and has the panes and the view show it.
  BOOL RestoreBoard(CMemFile& file, const std::vector<DWORD>& layerFlags, const CShown& shown);
  CShown Shown();
  /// The objects of the board read back selected and in focus as they were in the one kept.
  void SelectAgain(const CShown& shown);
  /// The layer pane's highlighted row and the property pane as they were.
  void ShowPanesAgain(const CShown& shown);
  /// The property pane shows an object picked on the board as the query tool shows it.
  void ShowPicked(IFeature* pObject, ILayer* pLayer);
  /// What the board's archive does not hold of each layer: shown, current, locked, its lines and
  /// pads shown.
  std::vector<DWORD> LayerFlags() const;
  void SetLayerFlags(const std::vector<DWORD>& layerFlags);
  /// The header and texts before the board, read before the open document is touched; FALSE,
  /// after the one message that says why, for a file that is not opened.
  BOOL ReadHeader(CArchive& ar, CTexts& texts);
  /// Shows why the file is not opened; the framework adds no message of its own.
  void Refuse(UINT nMessage);
  void DropEmptyLayers();
  void RegisterPanelLayers();
  void PrepareMaps();
};
