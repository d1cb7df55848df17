// The panel file and key file targets. A panel that reads must hold every layer it counts, be
// stored again and read back to the same bytes. A key file that reads must find again what it
// sets, newer first, and never find a key without a section.
#include "PanelKeyTargets.h"

#include <base/Archive.h>
#include <base/Exception.h>
#include <base/LoadError.h>
#include <base/MemFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPanel.h>
#include <common/QvRef.h>
#include <strakel/QvIniFile.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "panel/PanelFile.h"

namespace vxfuzz {
namespace {

// The panel's file as the writer makes it, or empty when the writer refuses.
std::vector<BYTE> Stored(IPanel* pPanel) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    if (!panelfile::Store(ar, pPanel)) return {};
    ar.Close();
  }
  const ULONGLONG nLength = file.GetLength();
  std::vector<BYTE> bytes(static_cast<size_t>(nLength));
  file.SeekToBegin();
  if (nLength > 0) file.Read(bytes.data(), static_cast<UINT>(nLength));
  return bytes;
}

// Reads the bytes into a new panel; null when refused.
CQvRef<IPanel> Load(const BYTE* pData, size_t nSize) {
  CQvRef<IPanel> panel(GetICreateGraphicObj()->CreatePanel());
  CLoadError::Reset();
  bool bDone = false;
  try {
    CArchive ar(pData, nSize);
    bDone = panelfile::Load(ar, panel.Get()) == panelfile::LoadResult::Done;
  } catch (CException* e) {
    e->Delete();
  }
  return bDone ? panel : CQvRef<IPanel>();
}

// A path of this process for the key file's bytes.
std::string KeyFilePath() {
  return "/tmp/vxfuzz-keyfile-" + std::to_string(::getpid()) + ".ini";
}

}  // namespace

LoadResult RunPanelFile(const BYTE* pData, size_t nSize) {
  const CQvRef<IPanel> panel = Load(pData, nSize);
  if (!panel) return LoadResult::Refused;
  for (int i = 0; i < panel->GetLayerCount(); ++i) {
    if (panel->GetLayer(i) == nullptr) return LoadResult::ContractBroken;
  }
  const std::vector<BYTE> first = Stored(panel.Get());
  if (first.empty()) return LoadResult::Loaded;
  const CQvRef<IPanel> again = Load(first.data(), first.size());
  if (!again || Stored(again.Get()) != first) return LoadResult::ContractBroken;
  return LoadResult::Loaded;
}

LoadResult RunKeyFile(const BYTE* pData, size_t nSize) {
  const std::string path = KeyFilePath();
  FILE* pFile = std::fopen(path.c_str(), "wb");
  if (pFile == nullptr) return LoadResult::Refused;
  if (nSize > 0) std::fwrite(pData, 1, nSize, pFile);
  std::fclose(pFile);
  CQvIniFile file;
  const BOOL bRead = file.ReadFile(path.c_str());
  std::remove(path.c_str());
  if (!bRead) return LoadResult::Refused;
  // Lookups with names taken from the data itself.
  const std::string text(reinterpret_cast<const char*>(pData), nSize);
  const CString sSection(text.substr(0, std::min<size_t>(text.size(), 8)).c_str());
  const CString sKey(text.substr(std::min<size_t>(text.size(), 8), 8).c_str());
  CString sValue;
  double d = 0;
  int n = 0;
  long l = 0;
  file.GetVarStr(sSection, sKey, sValue);
  file.GetVarDou(sSection, sKey, d);
  file.GetVarInt(sSection, sKey, n);
  file.GetVarLon(sSection, sKey, l);
  if (sSection.IsEmpty() || sKey.IsEmpty()) return LoadResult::Loaded;
  file.SetVarStr(sSection, sKey, "first");
  file.SetVarStr(sSection, sKey, "second");
  if (!file.GetVarStr(sSection, sKey, sValue) || sValue != "second") return LoadResult::ContractBroken;
  // Section names are never empty: nothing is found without one.
  if (file.GetVarStr("", sKey, sValue)) return LoadResult::ContractBroken;
  return LoadResult::Loaded;
}

}  // namespace vxfuzz
