// The board-road targets: each input goes through the import's own callback object into a
// board held by a small host, the import is ended as the data-input command ends it, and the
// board is stored and read back. Prompts (the error report, the origin question) are answered
// at once, as a user who clicks OK would.
#include "BoardRoadTargets.h"

#include <RecordingHost.h>
#include <base/Archive.h>
#include <base/Exception.h>
#include <base/MemFile.h>
#include <base/PromptService.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IValueRecord.h>
#include <common/QvRef.h>
#include <datainput/IDrlInput.h>
#include <datainput/IImageInput.h>
#include <inlet/IImportExcellon2.h>
#include <inlet/IImportFire9XXX.h>
#include <inlet/IImportRs274.h>
#include <inlet/IImportSiebMeyer3.h>
#include <strakel/DataInputPara.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "FuzzFile.h"

namespace vxfuzz {

namespace {

/// Answers every prompt with OK.
class COkPrompts final : public vx::IPromptService {
public:
  int ShowMessage(const vx::MessagePrompt&) override { return IDOK; }
  vx::FileAnswer ShowFileDialog(const vx::FilePrompt&) override { return vx::FileAnswer{}; }
  vx::FolderAnswer BrowseForFolder(const vx::FolderPrompt&) override { return vx::FolderAnswer{}; }
  vx::ColorAnswer ChooseColor(const vx::ColorPrompt&) override { return vx::ColorAnswer{}; }
  UINT TrackPopupMenu(const vx::MenuPrompt&) override { return 0; }
  INT_PTR DoModal(const vx::DialogPrompt&) override { return IDOK; }
};

/// Runs the archive operation over memory; FALSE when it answered FALSE or threw.
BOOL OverMemory(CMemFile& file, UINT nMode, const std::function<BOOL(CArchive&)>& run) {
  try {
    CArchive ar(&file, nMode);
    if (!run(ar)) return FALSE;
    ar.Close();
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

}  // namespace

COkPromptScope::COkPromptScope() {
  static COkPrompts prompts;
  m_pBefore = vx::SetPromptService(&prompts);
}

COkPromptScope::~COkPromptScope() {
  vx::SetPromptService(m_pBefore);
}

LoadResult StoreAndReload(IGraphicData* pBoard) {
  ILayerList* pList = pBoard->GetLayerList();
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    RECT rc;
    pList->GetLayer(i)->GetRect(&rc, FALSE, nullptr, TRUE, TRUE);
  }
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  CQvRef<IValueRecord> options(pFactory->CreateValueRecord());
  CMemFile file;
  if (!OverMemory(file, CArchive::store, [&](CArchive& ar) { return pBoard->Serialize(ar, options.Get()); }))
    return LoadResult::ContractBroken;
  file.SeekToBegin();
  CQvRef<IGraphicData> again(pFactory->CreateGraphicData());
  CQvRef<IValueRecord> againOptions(pFactory->CreateValueRecord());
  const BOOL bAgain =
      OverMemory(file, CArchive::load, [&](CArchive& ar) { return again->Serialize(ar, againOptions.Get()); });
  if (!bAgain || again->GetLayerList()->GetLayerCount() != pList->GetLayerCount()) return LoadResult::ContractBroken;
  return LoadResult::Loaded;
}

namespace {

/// A host with a board and a view, as the data-input command has.
class CBoardHost : public CRecordingHost {
public:
  CBoardHost() { m_pGraphicWnd = &m_wnd; }
  IGraphicData* GetGraphicData() override { return m_board.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

private:
  CQvRef<IGraphicData> m_board{GetICreateGraphicObj()->CreateGraphicData()};
  CRecordingGraphicWnd m_wnd;
};

/// The file the reader opens: the bytes after the choice byte.
const char* InputPath(const BYTE* pData, size_t nSize) {
  static FuzzFile file;
  return nSize > 0 ? file.Fill(pData + 1, nSize - 1) : nullptr;
}

/// The number format the choice byte sets, as a user sets it in the import dialog.
_FILE_FORMAT_INFO ChosenFormat(BYTE nChoice) {
  return {2 + (nChoice & 3),  3 + ((nChoice >> 2) & 3), (nChoice >> 4) & 1, 1,
          (nChoice >> 5) & 3, (nChoice >> 7) & 1,       (nChoice >> 4) & 1, 0};
}

/// One import into the host's board: read runs the reader with the import's callback object;
/// the import is then ended and the board stored and read back.
LoadResult Import(const BYTE* pData, size_t nSize, const std::function<int(const char*, CDataInputPara&)>& read) {
  const char* pszPath = InputPath(pData, nSize);
  if (pszPath == nullptr) return LoadResult::Refused;
  COkPromptScope prompts;
  CBoardHost host;
  {
    CDataInputPara para(&host, pData[0] & 1, 1);
    if (read(pszPath, para) != 0) return LoadResult::Refused;
    para.End();
  }
  return StoreAndReload(host.GetGraphicData());
}

/// Reads into a new image of the import, which then becomes a layer of the board.
LoadResult ImportImage(const BYTE* pData, size_t nSize, _FILE_FORMAT_INFO format,
                       const std::function<int(const char*, IImageInput*)>& read) {
  return Import(pData, nSize, [&](const char* pszPath, CDataInputPara& para) {
    IImageInput* pImage = para.CreateIImageInput(nullptr);
    pImage->SetFileFormat(&format);
    const int nResult = read(pszPath, pImage);
    if (nResult != 0) return nResult;
    CString sName("fuzz"), sPath(pszPath);
    para.CreateLayer(pImage, sName, sPath, pData[0] % 9, 1, "", "");
    return 0;
  });
}

}  // namespace

LoadResult RunGerberBoard(const BYTE* pData, size_t nSize) {
  const char* pszPath = InputPath(pData, nSize);
  if (pszPath == nullptr) return LoadResult::Refused;
  _FILE_FORMAT_INFO format = ChosenFormat(pData[0]);
  const bool bPlain = (pData[0] & 0x80) != 0;
  if (!bPlain) {
    bool bStated = false;
    if (!CQvRef<IImportRs274X>(CreateIImportRs274X())->Identify(pszPath, -1, bStated, &format, nullptr))
      return LoadResult::Refused;
  }
  return ImportImage(pData, nSize, format, [&](const char* pszFile, IImageInput* pImage) {
    if (bPlain) return CQvRef<IImportRs274D>(CreateIImportRs274D())->Import(pszFile, pImage);
    return CQvRef<IImportRs274X>(CreateIImportRs274X())->Import(pszFile, pImage);
  });
}

LoadResult RunExcellonBoard(const BYTE* pData, size_t nSize) {
  const char* pszPath = InputPath(pData, nSize);
  if (pszPath == nullptr) return LoadResult::Refused;
  CQvRef<IImportExcellon2> reader(CreateIImportExcellon2());
  _FILE_FORMAT_INFO format = ChosenFormat(pData[0]);
  if (!reader->Identify(pszPath, -1, &format, nullptr)) return LoadResult::Refused;
  if (pData[0] & 0x40) {
    return ImportImage(pData, nSize, format, [&](const char* pszFile, IImageInput* pImage) {
      return reader->ImportToImage(pszFile, pImage);
    });
  }
  return Import(pData, nSize, [&](const char* pszFile, CDataInputPara& para) {
    IDrlInput* pDrill = para.CreateIDrlInput();
    pDrill->SetFileFormat(&format);
    const int nResult = reader->ImportToDrill(pszFile, pDrill);
    if (nResult != 0) return nResult;
    CString sName("drill"), sPath(pszFile);
    para.CreateLayer2(pDrill, sName, sPath);
    return 0;
  });
}

LoadResult RunFireBoard(const BYTE* pData, size_t nSize) {
  const char* pszPath = InputPath(pData, nSize);
  if (pszPath == nullptr) return LoadResult::Refused;
  _FILE_FORMAT_INFO format = ChosenFormat(pData[0]);
  CQvRef<IImportFire9XXX> reader(CreateIImportFire9XXX());
  // A file the identification refuses is read in the chosen format, as the dialog allows.
  reader->Identify(pszPath, 0, &format, nullptr);
  return ImportImage(pData, nSize, format,
                     [&](const char* pszFile, IImageInput* pImage) { return reader->Import(pszFile, pImage); });
}

LoadResult RunSiebMeyerBoard(const BYTE* pData, size_t nSize) {
  if (nSize == 0) return LoadResult::Refused;
  return ImportImage(pData, nSize, ChosenFormat(pData[0]), [&](const char* pszFile, IImageInput* pImage) {
    return CQvRef<IImportSiebMeyer3>(CreateIImportSiebMeyer3())->Import(pszFile, pImage);
  });
}

namespace {

/// The operation records of the sink target: values taken from the bytes in turn, zero once
/// they run out.
class COpReader {
public:
  COpReader(const BYTE* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
  bool AtEnd() const { return m_nAt >= m_nSize; }
  BYTE Byte() { return AtEnd() ? 0 : m_pData[m_nAt++]; }
  template <class T>
  T Value() {
    T value{};
    const size_t n = std::min(sizeof(T), m_nSize - std::min(m_nAt, m_nSize));
    std::memcpy(&value, m_pData + m_nAt, n);
    m_nAt += n;
    return value;
  }
  LONG Long() { return Value<LONG>(); }
  POINT Point() { return POINT{Long(), Long()}; }
  /// A D-code near the usual range, so that features meet the apertures defined.
  int DCode() { return 10 + Byte() % 16; }
  int Polarity() { return Byte() & 1; }

private:
  const BYTE* m_pData;
  size_t m_nSize;
  size_t m_nAt = 0;
};

/// At most this many points for an outline or polygon record.
constexpr int kMostPoints = 64;
/// At most this many images, and this many copies of one image into another (each copy can
/// double what an image holds), so that a run's memory stays small.
constexpr size_t kMostImages = 16;
constexpr int kMostCopies = 6;

/// Features: pads, strokes, arcs of both forms, surfaces with voids, texts.
void DriveFeature(BYTE nOp, COpReader& in, IImageInput* pImage) {
  POINT a = in.Point(), b = in.Point(), c = in.Point();
  std::vector<POINT> points(static_cast<size_t>(in.Byte() % kMostPoints));
  for (POINT& p : points) p = in.Point();
  const int nCount = static_cast<int>(points.size());
  switch (nOp % 8) {
    case 0: pImage->AddPad(&a, in.DCode(), in.Polarity()); return;
    case 1: pImage->AddLine(&a, &b, in.DCode(), in.Polarity()); return;
    case 2: pImage->AddArc(&a, in.Long(), in.Value<float>(), in.Value<float>(), in.DCode(), in.Polarity()); return;
    case 3: pImage->AddArc(&a, &b, &c, in.DCode(), in.Byte() & 1, in.Polarity()); return;
    case 4: pImage->AddSurface(points.data(), nCount, in.Long(), in.Polarity()); return;
    case 5: pImage->AddSurfaceVoid(points.data(), nCount, in.Byte() & 1); return;
    case 6:
      pImage->AddText("Fz", &a, in.Long(), in.Long(), in.Value<int>(), in.Byte() & 1, in.Byte() % 3, in.Byte() % 3,
                      in.Polarity());
      return;
    default: {
      // One flag per D-code: which apertures' pads become strokes.
      CByteArray flags;
      flags.SetSize(in.Byte() % 32);
      for (INT_PTR i = 0; i < flags.GetSize(); ++i) flags[i] = in.Byte() & 1;
      pImage->PadToLines(flags);
      return;
    }
  }
}

/// Apertures and macro primitives with sizes straight from the bytes.
void DriveAperture(BYTE nOp, COpReader& in, IImageInput* pImage) {
  POINT a = in.Point(), b = in.Point(), c = in.Point();
  switch (nOp % 12) {
    case 0: pImage->ApertureDefine_Circle(in.Long(), in.DCode()); return;
    case 1: pImage->ApertureDefine_Donut(in.Long(), in.Long(), in.DCode()); return;
    case 2: pImage->ApertureDefine_Rect(in.Long(), in.Long(), in.DCode()); return;
    case 3: pImage->ApertureDefine_Oblong(in.Long(), in.Long(), in.DCode()); return;
    case 4: pImage->ApertureDefine_RoundRect(in.Long(), in.Long(), in.Long(), in.DCode()); return;
    case 5: pImage->MacroApertureDefine_Begin("M", in.DCode()); return;
    case 6: pImage->MacroApertureDefine_Circle(a.x, a.y, in.Long(), in.Polarity()); return;
    case 7: pImage->MacroApertureDefine_Rect(a.x, a.y, in.Long(), in.Long(), in.Polarity()); return;
    case 8: pImage->MacroApertureDefine_Line(&a, &b, in.Long(), in.Polarity()); return;
    case 9: pImage->MacroApertureDefine_Arc(&a, &b, &c, in.Long(), in.Polarity()); return;
    case 10:
      pImage->MacroApertureDefine_Thermal(a.x, a.y, in.Long(), in.Long(), in.Long(), in.Value<double>(), in.Polarity());
      return;
    default:
      pImage->MacroApertureDefine_Moire(a.x, a.y, in.Long(), in.Long(), in.Long(), in.Byte(), in.Long(), in.Long(),
                                        in.Value<double>(), in.Polarity());
      pImage->MacroApertureDefine_End();
      return;
  }
}

/// Turns, mirrors, copies and images made from other images, through the sink and the import.
void DriveImage(BYTE nOp, COpReader& in, CDataInputPara& para, std::vector<IImageInput*>& images, int& nCopies) {
  IImageInput* pImage = images.back();
  IImageInput* pOther = images[in.Byte() % images.size()];
  POINT centre = in.Point();
  switch (nOp % 9) {
    case 0: pImage->RotateMirrorAperture(in.DCode(), in.Value<float>(), in.Byte() & 1, in.Byte() & 2); return;
    case 1: pImage->Rotate(in.Value<int>()); return;
    case 2: pImage->FillNegative(); return;
    case 3:
      if (++nCopies <= kMostCopies) pImage->MacroApertureDefine_Features("F", in.DCode(), pOther);
      return;
    case 4: images.push_back(para.CreateIImageInput(in.Byte() & 1 ? pOther : nullptr)); return;
    case 5: para.OffsetImageInput(pImage, in.Value<int>(), in.Value<int>()); return;
    case 6: para.RotateImageInput(pImage, in.Value<float>(), &centre); return;
    case 7: para.MirrorImageInput(pImage, in.Byte() & 1, in.Byte() & 2, &centre); return;
    default:
      if (++nCopies <= kMostCopies) para.CopyImageInput(pImage, pOther, in.Value<int>(), in.Value<int>());
      return;
  }
}

}  // namespace

LoadResult RunImageSink(const BYTE* pData, size_t nSize) {
  COkPromptScope prompts;
  CBoardHost host;
  {
    CDataInputPara para(&host, 1, 1);
    std::vector<IImageInput*> images{para.CreateIImageInput(nullptr)};
    COpReader in(pData, nSize);
    int nCopies = 0;
    while (!in.AtEnd() && images.size() < kMostImages) {
      const BYTE nOp = in.Byte();
      if (nOp < 96)
        DriveFeature(nOp, in, images.back());
      else if (nOp < 192)
        DriveAperture(nOp, in, images.back());
      else
        DriveImage(nOp, in, para, images, nCopies);
    }
    for (size_t i = 0; i < images.size(); ++i) {
      CString sName, sPath;
      sName.Format("image %d", static_cast<int>(i));
      para.CreateLayer(images[i], sName, sPath, static_cast<int>(i % 9), 1, "", "");
    }
    para.End();
  }
  return StoreAndReload(host.GetGraphicData());
}

}  // namespace vxfuzz
