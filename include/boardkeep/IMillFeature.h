// IMillFeature: the features of mill layers: the tool of the owning layer's tool table, the
// milling depth and the raw archive record.
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;

class IMillFeature : public IFeature {
public:
  /// Tool number in the owning mill layer's tool table; -1 for none.
  virtual int GetTool() = 0;
  virtual void SetTool(int nTool) = 0;
  /// Milling depth in board units; 0 means milled through.
  virtual int GetZ() = 0;
  virtual void SetZ(int nZ) = 0;
  /// Stores (nVersion -1) or loads the record, which has no version word of its own.
  virtual BOOL Serialize(CArchive& ar, int nVersion) = 0;
  /// Current record version.
  virtual int GetVersion() = 0;
};
