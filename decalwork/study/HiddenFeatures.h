// CHiddenFeatures: features flagged deleted for the length of a search, so that the search
// passes over them, and flagged live again, exactly those, when the object goes (an exception
// included).
#pragma once

#include <cstddef>
#include <vector>

class IFeature;
class IPartManager;
class IPhysicLayer;

class CHiddenFeatures {
public:
  CHiddenFeatures() = default;
  CHiddenFeatures(const CHiddenFeatures&) = delete;
  CHiddenFeatures& operator=(const CHiddenFeatures&) = delete;
  ~CHiddenFeatures() { Restore(); }

  /// Hides the feature when it is live.
  void Hide(IFeature* pFeature);
  /// Hides every live pin of every live component of the list.
  void HidePins(IPartManager* pParts);
  /// Shows again every feature hidden so far.
  void Restore();
  size_t GetCount() const { return m_features.size(); }

private:
  std::vector<IFeature*> m_features;
};
