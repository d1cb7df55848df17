// A written drill file read back by the import library's Excellon reader: its holes with their
// tools' sizes, in internal units.
#pragma once

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <inlet/IImportExcellon2.h>

#include <filesystem>
#include <vector>

#include "DrlInput.h"

namespace wbtest {

struct DRILL_HIT {
  long nSize;
  long nX;
  long nY;
};

inline std::vector<DRILL_HIT> ReadDrillHits(const std::filesystem::path& path, const _FILE_FORMAT_INFO& format) {
  const CQvRef<IImportExcellon2> pReader(CreateIImportExcellon2());
  _FILE_FORMAT_INFO read = format;
  CDrlInput drill(nullptr, GetICreateGraphicObj(), nullptr);
  drill.SetFileFormat(&read);
  EXPECT_EQ(pReader->ImportToDrill(path.c_str(), &drill), 0) << path;
  std::vector<DRILL_HIT> holes;
  IDrlLayer* pLayer = drill.GetDrlLayer();
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    POINT c;
    pFeature->GetCenter(&c);
    holes.push_back({pLayer->GetToolSize(pFeature->GetTool()), c.x, c.y});
  }
  return holes;
}

}  // namespace wbtest
