// A dialog of the tests that hosts a layer preview, a callback that logs what the preview tells
// it, and a corpus layer with step units beside it.
#pragma once

#include <base/Language.h>
#include <base/Resource.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <strakel/LayerPreviewCtrl.h>
#include <ui/DataExchange.h>
#include <ui/Dialog.h>

#include <string>
#include <vector>

#include "ReadLayer.h"

namespace previewtest {

constexpr UINT IDD_PREVIEW_HOST = 900;
constexpr int IDC_PREVIEW = 1000;

#define PREVIEW_HOST(caption, ok, cancel)                          \
  "DIALOG 0, 0, 260, 180\n"                                        \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"     \
  "CAPTION \"" caption                                             \
  "\"\n"                                                           \
  "FONT 8, \"MS Sans Serif\"\n"                                    \
  "BEGIN\n"                                                        \
  "  LTEXT \"\", 1000, 7, 7, 246, 146, SS_BLACKRECT | SS_NOTIFY\n" \
  "  DEFPUSHBUTTON \"" ok                                          \
  "\", IDOK, 149, 159, 50, 14\n"                                   \
  "  PUSHBUTTON \"" cancel                                         \
  "\", IDCANCEL, 203, 159, 50, 14\n"                               \
  "END\n"

inline const CResourceModule& HostResources() {
  static const char kEnglish[] = PREVIEW_HOST("Layer preview", "OK", "Cancel");
  static const char kSimplified[] = PREVIEW_HOST("层预览", "确定", "取消");
  static const char kTraditional[] = PREVIEW_HOST("層預覽", "確定", "取消");
  static const vx::ResourceEntry kEntries[] = {
      {RT_DIALOG, IDD_PREVIEW_HOST, vx::kLangEnglish, kEnglish, sizeof(kEnglish) - 1},
      {RT_DIALOG, IDD_PREVIEW_HOST, vx::kLangSimplifiedChinese, kSimplified, sizeof(kSimplified) - 1},
      {RT_DIALOG, IDD_PREVIEW_HOST, vx::kLangTraditionalChinese, kTraditional, sizeof(kTraditional) - 1},
  };
  static const CResourceModule module("PreviewHost", {}, kEntries);
  return module;
}

#undef PREVIEW_HOST

/// The dialog: its preview control on the static of the template.
class CPreviewHostDlg : public CDialog {
public:
  CPreviewHostDlg() : CDialog(IDD_PREVIEW_HOST) {}
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PREVIEW, m_preview);
  }
  INT_PTR DoModal() override {
    CResourceScope scope(HostResources());
    return CDialog::DoModal();
  }
  CLayerPreviewCtrl m_preview;
};

/// Logs the callback's calls and hands the preview a module when one is set.
class CLogCallBack : public ILayerPreviewCallBack {
public:
  IFunctionModule* GetFunctionModule() override { return m_pModule; }
  void OnDraw(CDC*, IZoom*, IDraw*, BOOL bBefore) override { m_log.push_back(bBefore ? "before" : "after"); }
  void OnMouseMove(long x, long y) override { m_moves.push_back({static_cast<LONG>(x), static_cast<LONG>(y)}); }
  BOOL GetDrawRect(RECT* pRect) override {
    if (::IsRectEmpty(&m_rcExtra)) return FALSE;
    *pRect = m_rcExtra;
    return TRUE;
  }
  void SetStatusText(const char* pszText) override { m_status.push_back(pszText != nullptr ? pszText : ""); }

  IFunctionModule* m_pModule = nullptr;
  RECT m_rcExtra = {0, 0, 0, 0};
  std::vector<std::string> m_log;
  std::vector<POINT> m_moves;
  std::vector<std::string> m_status;
};

/// A unit moved by (dx, dy), its outline the rectangle moved likewise.
inline IUnit* MovedUnit(const RECT& rc, LONG dx, LONG dy, int nId) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  const POINT outline[] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
  CQvRef<ISurface> pOutline(pFactory->CreateSurface());
  pOutline->SetOutline(outline, 4, 0);
  IUnit* pUnit = pFactory->CreateUnit();
  pUnit->InitUnit(pOutline.Get(), nId);
  pUnit->Apply(POINT{dx, dy}, nullptr, 0, POINT{0, 0});
  return pUnit;
}

/// A copper layer of the corpus in one colour, checked, with three step units beside it: one
/// to the right, one above and a deleted one up to the right.
struct CCorpusBoard {
  static constexpr COLORREF LAYER_COLOR = RGB(0, 255, 0);

  bool Load() {
    if (!m_read.Read(STRAKEL_CORPUS_DIR "/boards/geda/controller.top.gbr") || m_read.Layer() == nullptr) return false;
    ILayer* pLayer = m_read.Layer();
    pLayer->SetLineColor(LAYER_COLOR);
    pLayer->SetPadColor(LAYER_COLOR);
    pLayer->SetVisible(TRUE);
    pLayer->SetChecked(1);
    if (!pLayer->GetRect(&m_rcLayer, FALSE, nullptr, TRUE, TRUE)) return false;
    const LONG dx = (m_rcLayer.right - m_rcLayer.left) * 6 / 5;
    const LONG dy = (m_rcLayer.bottom - m_rcLayer.top) * 6 / 5;
    m_steps = {{dx, 0}, {0, dy}, {dx, dy}};
    for (int i = 0; i < 3; ++i) m_pList->AddUnit(MovedUnit(m_rcLayer, m_steps[i].x, m_steps[i].y, i + 1));
    m_pList->GetUnit(2)->SetDeleted(TRUE);
    return true;
  }
  ILayer* Layer() const { return m_read.Layer(); }
  ILayerList* List() const { return m_pList.Get(); }
  /// The layer's rectangle moved by step i (-1: not moved).
  RECT At(int i) const {
    RECT rc = m_rcLayer;
    if (i >= 0) ::OffsetRect(&rc, m_steps[i].x, m_steps[i].y);
    return rc;
  }

  corpus::CReadLayer m_read;
  CQvRef<ILayerList> m_pList{GetICreateGraphicObj()->CreateLayerList()};
  RECT m_rcLayer = {0, 0, 0, 0};
  std::vector<POINT> m_steps;
};

}  // namespace previewtest
