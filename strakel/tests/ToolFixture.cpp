// The board view of the tool tests.
#include "ToolFixture.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/ICorekit.h>
#include <corekit/IZoom.h>
#include <gdi/Bitmap.h>
#include <gdi/DC.h>
#include <gdi/GdiApi.h>
#include <stagehand/UndoWndImpl.h>
#include <ui/ClientDC.h>
#include <ui/ListBox.h>
#include <ui/StdIds.h>

#include <cstring>
#include <filesystem>

// Puts a live board view in a frame window and gives the tool tests helpers to fill, show and read
// it. SetUp registers the view, its undo window and the D-code pane with m_manager, and TearDown
// takes them out again before the windows go. Tools get ids from 33001 up, inside the command
// range routed here, so a test starts one by sending its id as a command. The layer helpers add to
// the manager's layer list, and board and pixel positions are converted by the view's own zoom.
BEGIN_MESSAGE_MAP(sktest::CToolView, CBaseGraphicView)
ON_COMMAND_RANGE(33000, 33999, OnCommandRange)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
END_MESSAGE_MAP()

namespace sktest {

void CToolView::OnEditUndo() {
  m_pInfo->GetUndoWnd()->OnEditUndo();
}

void CToolView::OnEditRedo() {
  m_pInfo->GetUndoWnd()->OnEditRedo();
}

void ToolTest::SetUp() {
  m_pView = new CToolView(&m_manager);
  m_manager.SetGraphicWnd(m_pView);
  m_manager.SetUndoWnd(m_pView->GetUndoWnd());
  m_manager.SetDCodeManagerWnd(&m_dcodePane);
  // A failed assertion here skips the test body, yet TearDown still runs, so m_pMouse may be null
  // there, which delete accepts.
  ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 0));
  ASSERT_TRUE(m_pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &m_frame, 1));
  ResetZoom();
  // The snap settings are static and outlive the view, so a value left by one test would reach the
  // next without this reset.
  CBaseGraphicView::m_nSnapMode = 0;
  CBaseGraphicView::m_bSnapGrid = 1;
  m_pView->SetCursorType(0);
  m_pMouse = new vx::test::CMouseScript(m_pView);
}

void ToolTest::TearDown() {
  delete m_pMouse;
  // m_manager lives until the fixture object is destroyed, so it must let go of the view and pane
  // before the windows are destroyed.
  m_manager.SetDCodeManagerWnd(nullptr);
  m_manager.SetUndoWnd(nullptr);
  m_manager.SetGraphicWnd(nullptr);
  m_pView->DestroyWindow();
  m_frame.DestroyWindow();
  // The file name starts with the name CToolView reports for itself. Removing it keeps one test's
  // file from the next, and remove does not fail when there is none.
  std::filesystem::remove(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" / "ToolTest_Draws");
}

UINT ToolTest::AddTool(IFunctionModule* pTool) {
  // The id must be set before the view gets the tool. The first call returns 33001, the next
  // 33002.
  pTool->SetID(m_nNextId);
  m_pView->AddFunctionModule(pTool);
  return m_nNextId++;
}

void ToolTest::ResetZoom() {
  RECT board = {0, 0, kWidth * 1000, kHeight * 1000};
  m_pView->GetZoom()->SetViewRect(&board);
  m_pView->Invalidate(nullptr, FALSE);
  // Painting at once means the picture is current on return, with no message loop needed.
  Repaint();
}

void ToolTest::ShowFrom(LONG x, LONG y, LONG nUnitsPerPixel) {
  // ShowFrom(10000, 20000, 100) spans 400 x 100 = 40000 units across and 300 x 100 = 30000 up, so
  // it shows x 10000 to 50000 and y 20000 to 50000.
  RECT board = {x, y, x + kWidth * nUnitsPerPixel, y + kHeight * nUnitsPerPixel};
  m_pView->GetZoom()->SetViewRect(&board);
  m_pView->Invalidate(nullptr, FALSE);
  Repaint();
}

CPoint ToolTest::PixelOf(POINT ptBoard) {
  // The conversion works in place, on the by-value copy. At 1000 units a pixel many board points
  // share one pixel, so BoardOf need not give back the exact point.
  m_pView->GetZoom()->LPtoDP(&ptBoard);
  return CPoint(ptBoard);
}

POINT ToolTest::BoardOf(CPoint ptPixel) {
  POINT pt = ptPixel;
  m_pView->GetZoom()->DPtoLP(&pt);
  return pt;
}

vx::test::CMouseScript& ToolTest::MoveToBoard(LONG x, LONG y) {
  return m_pMouse->MoveTo(PixelOf(POINT{x, y}));
}

std::vector<uint32_t> ToolTest::Backing() {
  CClientDC screen(m_pView);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = kWidth;
  // A negative height makes the bitmap top-down, so pixel (x, y) is found at index y * kWidth + x.
  bmi.bmiHeader.biHeight = -kHeight;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* pBits = nullptr;
  HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  HGDIOBJ hOld = ::SelectObject(memory.m_hDC, hBitmap);
  memory.BitBlt(0, 0, kWidth, kHeight, &screen, 0, 0, SRCCOPY);
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  // Rows of 32-bit pixels have no padding, so one copy takes all 400 x 300 values. It must come
  // before the bitmap is deleted, as pBits points into its memory.
  std::memcpy(pixels.data(), pBits, pixels.size() * sizeof(uint32_t));
  ::SelectObject(memory.m_hDC, hOld);
  ::DeleteObject(hBitmap);
  return pixels;
}

void ToolTest::Repaint(const RECT* pDirty) {
  // As the view's paint does, clipped to the dirty rectangle.
  CClientDC dc(m_pView);
  if (pDirty != nullptr) dc.IntersectClipRect(pDirty);
  m_pView->OnDraw(&dc);
}

ToolTest::Layer ToolTest::AddGraphicLayer(int nDiameter, BOOL bCurrent) {
  auto* pLayer =
      static_cast<IPhysicLayer*>(m_manager.GetGraphicData()->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetVisible(TRUE);
  pLayer->SetPadsVisible(TRUE);
  pLayer->SetLinesVisible(TRUE);
  pLayer->SetPadColor(RGB(220, 40, 40));
  pLayer->SetLineColor(RGB(230, 200, 40));
  pLayer->GetDCodeManager()->AddCircle(nDiameter, 10, 0);
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->SetPolarity(1);
  // Sets the flag on this layer alone; other layers keep theirs, unlike with MakeCurrent.
  pLayer->SetCurrent(bCurrent);
  return Layer{pLayer, pLogic};
}

IPad* ToolTest::AddPad(const Layer& layer, LONG x, LONG y) {
  IPad* pPad = layer.pLogic->AddPad();
  // Uses D-code 10, the circle AddGraphicLayer defines, so the layer should come from there.
  pPad->SetCenterAndDCode(POINT{x, y}, 10);
  return pPad;
}

IDrlLayer* ToolTest::AddDrillLayer(int nDiameter, BOOL bCurrent) {
  auto* pLayer = static_cast<IDrlLayer*>(m_manager.GetGraphicData()->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
  pLayer->SetVisible(TRUE);
  pLayer->SetPadsVisible(TRUE);
  pLayer->SetLinesVisible(TRUE);
  pLayer->SetPadColor(RGB(40, 200, 220));
  DRL_TOOL tool;
  tool.nSize = nDiameter;
  pLayer->AddTool(tool);
  if (bCurrent) MakeCurrent(pLayer);
  return pLayer;
}

IMillLayer* ToolTest::AddMillLayer(BOOL bCurrent) {
  auto* pLayer = static_cast<IMillLayer*>(m_manager.GetGraphicData()->GetLayerList()->CreateLayer(LAYER_KIND_MILL));
  pLayer->SetVisible(TRUE);
  pLayer->SetLinesVisible(TRUE);
  pLayer->SetLineColor(RGB(120, 220, 120));
  if (bCurrent) MakeCurrent(pLayer);
  return pLayer;
}

void ToolTest::MakeCurrent(ILayer* pLayer) {
  ILayerList* pList = m_manager.GetGraphicData()->GetLayerList();
  // Writes the flag of every layer in the list. Null, or a layer outside the list, leaves none
  // current.
  for (int i = 0; i < pList->GetLayerCount(); ++i) pList->GetLayer(i)->SetCurrent(pList->GetLayer(i) == pLayer);
}

std::vector<CString> ToolTest::UndoSteps() {
  // The undo list as the undo button's drop-down fills it: one row a step.
  CListBox list;
  // Without a sort style the rows stay in the order the undo window adds them.
  list.Create(WS_CHILD | LBS_NOTIFY, CRect(0, 0, 100, 100), &m_frame, 99);
  m_pView->GetUndoWnd()->FillWndContent(&list, TRUE);
  std::vector<CString> steps;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString sText;
    list.GetText(i, sText);
    steps.push_back(sText);
  }
  list.DestroyWindow();
  return steps;
}

}  // namespace sktest
