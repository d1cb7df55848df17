// The graphic tool routines.
#include <common/QvRef.h>
#include <strakel/GraphicTool.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Exception.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IUnit.h>
#include <corekit/IZoom.h>
#include <strakel/HtmlFile.h>
#include <ui/GridCtrl.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "res/StrakelResource.h"

namespace {

// Alignment values for the paragraphs and table cells written below.
constexpr UINT kCenter = 1;
constexpr UINT kRight = 2;

// Filter for PtInPad's point query. The user data is not an address: the type code itself is
// stored in the pointer value, and both sides must convert through intptr_t.
BOOL SameTypeCode(IFeature* pObject, void* pUserData) {
  return pObject->GetTypeCode() == static_cast<int>(reinterpret_cast<intptr_t>(pUserData));
}

// Writes from a local copy, so literals and temporaries can be passed and the caller's string
// stays unchanged.
void WriteLine(CHtmlFile& html, const CString& line) {
  CString text = line;
  html.WriteString(text);
}

void WriteHead(CHtmlFile& html, const CString& title, const CString& job, const CTime& now) {
  CString noTitle, bodyFont = StrakelString(IDS_REPORT_BODY_FONT);
  html.BeginWrite(noTitle, bodyFont, 1);
  html.Paragraph_Begin(kCenter, 5, "", StrakelString(IDS_REPORT_TITLE_FONT), true);
  WriteLine(html, title);
  html.Paragraph_End();
  html.Paragraph_Begin(kRight, 3, "", "", true);
  WriteLine(html, "Vexa-cam");
  CString line;
  line.Format("Time: %d:%d:%d", now.GetHour(), now.GetMinute(), now.GetSecond());
  WriteLine(html, line);
  // CTime already gives the full year and a month from 1 to 12, so nothing is added here, unlike
  // with std::tm.
  line.Format("Date: %d/%d/%d", now.GetYear(), now.GetMonth(), now.GetDay());
  WriteLine(html, line);
  html.Paragraph_End();
  html.Paragraph_Begin(0, 3, "", "", true);
  WriteLine(html, "JOB: " + job);
  html.Paragraph_End();
}

// Writes each grid row from 0 on, heading rows included, with the same cell format throughout.
void WriteGrid(CHtmlFile& html, CGridCtrl& grid) {
  html.Table_Begin(100);
  for (int nRow = 0; nRow < grid.GetRowCount(); ++nRow) {
    html.Table_Row_Begin();
    for (int nCol = 0; nCol < grid.GetColumnCount(); ++nCol) {
      CString text = grid.GetItemText(nRow, nCol);
      html.Table_Cell(text, kRight, 0, "", 1, "339966", false, false);
    }
    html.Table_Row_End();
  }
  html.Table_End();
}

}  // namespace

// Writes head, table and end in that order into a newly opened file. The time is a parameter, so
// the caller decides what the report shows; the shorter overload passes the current time.
BOOL IGraphicTool::SaveTableToFile(CString& path, CGridCtrl& grid, CString& title, CString& job, const CTime& now) {
  CHtmlFile html;
  if (!html.Open(path)) return FALSE;
  try {
    WriteHead(html, title, job, now);
    WriteGrid(html, grid);
    html.EndWrite();
  } catch (CException* e) {
    // A CException caught by pointer has to be released with Delete. It goes no further: the file
    // is still closed, and the caller gets the result of Close.
    e->Delete();
  }
  return html.Close();
}

BOOL IGraphicTool::SaveTableToFile(CString& path, CGridCtrl& grid, CString& title, CString& job) {
  return SaveTableToFile(path, grid, title, job, CTime::GetCurrentTime());
}

namespace {

// The string resource must hold exactly one %s field for the path or folder.
CString SaveRefusal(UINT nId, const std::string& sWhat) {
  CString sText;
  sText.Format(StrakelString(nId), sWhat.c_str());
  return sText;
}

// The folder itself or the nearest path above it that exists; empty when none does.
std::filesystem::path ExistingAbove(std::filesystem::path folder) {
  std::error_code ec;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // missing and the search moves up.
  while (!folder.empty() && !std::filesystem::exists(folder, ec)) {
    std::filesystem::path above = folder.parent_path();
    // The root is its own parent, so without this test the loop would never end if the root were
    // reported missing. A relative path ends the loop by running out of parents.
    if (above == folder) return {};
    folder = std::move(above);
  }
  return folder;
}

// Why nothing can be saved in a folder that is none: a path going on below a file (or a pipe, a
// device) names that, a missing folder the folder.
CString NoFolderRefusal(const std::filesystem::path& folder) {
  const std::filesystem::path above = ExistingAbove(folder);
  std::error_code ec;
  // For "/a/notes.txt/out", where notes.txt is a file, the nearest existing path is that file and
  // it is named. If the nearest one is a folder, the path is merely incomplete and the wanted
  // folder is named.
  if (!above.empty() && !std::filesystem::is_directory(above, ec))
    return SaveRefusal(IDS_SAVE_NOT_A_FOLDER, above.string());
  return SaveRefusal(IDS_SAVE_NO_FOLDER, folder.string());
}

}  // namespace

// Returns an empty string when saving looks possible, otherwise the text to show. The target is
// tested before its folder, so the most specific reason wins. A target that does not exist yet is
// no obstacle and goes on to the folder tests.
CString IGraphicTool::WhyCannotSave(const CString& path) {
  if (path.IsEmpty()) return StrakelString(IDS_SAVE_NO_PATH);
  const std::filesystem::path target(vx::NormalizePath(path).GetString());
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(target, ec);
  if (std::filesystem::is_directory(status)) return SaveRefusal(IDS_SAVE_PATH_IS_FOLDER, path.GetString());
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return SaveRefusal(IDS_SAVE_NOT_A_FILE, path.GetString());
  std::filesystem::path folder = target.parent_path();
  // A bare file name such as "report.htm" has no parent path and means the current folder.
  if (folder.empty()) folder = ".";
  if (!std::filesystem::is_directory(folder, ec)) return NoFolderRefusal(folder);
  if (::access(folder.c_str(), W_OK) != 0 || !CanSaveAt(path))
    return SaveRefusal(IDS_SAVE_FOLDER_READONLY, folder.string());
  return CString();
}

// Returns TRUE without any message when nothing stands in the way. After a refusal the focus goes
// to the path field, if one was given, so that the user can correct it.
BOOL IGraphicTool::AskCanSave(const CString& path, CWnd* pPathField) {
  const CString sWhy = WhyCannotSave(path);
  if (sWhy.IsEmpty()) return TRUE;
  AfxMessageBox(sWhy, MB_OK | MB_ICONEXCLAMATION);
  if (pPathField != nullptr) pPathField->SetFocus();
  return FALSE;
}

// Both counts are reset first, so earlier values do not leak in. Null and deleted units count in
// neither, so the sum may be smaller than the list's own unit count.
void IGraphicTool::GetUnitCount(ILayerList* list, int& normalCount, int& mirroredCount) {
  normalCount = 0;
  mirroredCount = 0;
  const int nUnits = list->GetUnitCount(TRUE);
  for (int i = 0; i < nUnits; ++i) {
    IUnit* pUnit = list->GetUnit(i);
    if (pUnit == nullptr || pUnit->IsDeleted()) continue;
    // The conditional yields a reference to one of the two counters, and the increment applies to
    // that one.
    ++(pUnit->IsMirrored() ? mirroredCount : normalCount);
  }
}

void IGraphicTool::ResetMarks(ILayerList* list) {
  for (int i = 0; i < list->GetLayerCount(); ++i) list->GetLayer(i)->RemoveAllMarks();
}

void IGraphicTool::MoveLayerByUserOrigin(IFunctionModuleInfo* info, ILayer* layer) {
  // Without a view there is no choice of user coordinates to follow.
  IGraphicWnd* pWnd = info->GetGraphicWnd();
  if (pWnd == nullptr || pWnd->GetAbsUserXY() != 1) return;
  POINT origin{};
  info->GetGraphicData()->GetOrigin(&origin);
  // A zero origin would move nothing, so no edit object is created for it.
  if (origin.x == 0 && origin.y == 0) return;
  const CQvRef<IGraphicEdit> edit(info->GetCreateGraphicObj()->CreateGraphicEdit());
  edit->MoveLayer(layer, &origin);
}

// Tells whether a pad lies under a screen point, with the details left in result. The editable
// flags are narrowed to pads for the query and restored afterwards. The first test must read the
// user's own setting, hence before PushEditables.
BOOL IGraphicTool::PtInPad(IFunctionModuleInfo* info, CPoint& screenPoint, IDraw::PT_OBJ_INFO* result) {
  IGraphicWnd* pWnd = info->GetGraphicWnd();
  IDraw* pDraw = pWnd->GetDraw();
  if (!pDraw->GetPadEditable()) return FALSE;
  pDraw->PushEditables(FALSE);
  pDraw->SetPadEditable(TRUE);
  // Converted in a copy, so the caller's point stays in screen coordinates.
  CPoint pt = screenPoint;
  pWnd->GetZoom()->DPtoLP(&pt);
  result->pfnFilter = SameTypeCode;
  result->pUserData = reinterpret_cast<void*>(static_cast<intptr_t>(OBJ_PAD));
  result->bAllPolarity = 0;
  const BOOL bFound = pDraw->QueryPoint(info->GetGraphicData(), &pt, FALSE, result);
  // Balances PushEditables. An early return added between the two would leave only pads editable
  // in the view.
  pDraw->PopEditables();
  return bFound;
}
