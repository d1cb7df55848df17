// ILayerListCallBack: a listener of a layer list (the layer pane is one), told after a change.
#pragma once

class ILayerList;

class ILayerListCallBack {
public:
  /// The list changed (loaded, or a caller asked the list to tell its listeners).
  virtual void OnLayerListChange(ILayerList* pList) = 0;

protected:
  virtual ~ILayerListCallBack() = default;
};
