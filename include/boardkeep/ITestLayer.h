// ITestLayer: a test layer (LAYER_KIND 4): test pads, test parts and test probes of one side,
// its own aperture table and the net-name map it may share with other test layers.
#pragma once

#include <boardkeep/ILayer.h>

class IDCodeManager;
class IFeature;
class INetName;
class ITestPad;
class ITestPart;
class ITestProbe;

class ITestLayer : public ILayer {
public:
  /// A new test pad appended; the layer keeps the reference.
  virtual ITestPad* CreateTestPad() = 0;
  virtual int GetTestPadCount() = 0;
  /// Not checked; no reference added.
  virtual ITestPad* GetTestPad(int i) = 0;
  /// Releases the map held so far, then keeps the new one (may be null) with a reference.
  virtual void SetLinkedObject(INetName* pNames) = 0;
  /// No reference added.
  virtual INetName* GetLinkedObject() = 0;
  virtual IDCodeManager* GetDCodeManager() = 0;
  virtual void RemoveAllTestObjects() = 0;
  /// A test part goes to the part list, anything else to the pad list; takes the reference.
  virtual void AddTestObject(IFeature* pObject) = 0;
  virtual ITestPart* CreateTestPart() = 0;
  virtual int GetTestPartCount() = 0;
  virtual ITestPart* GetTestPart(int i) = 0;
  virtual void RemoveTestPart(int i) = 0;
  virtual ITestProbe* CreateTestProbe() = 0;
  virtual int GetTestProbeCount() = 0;
  virtual ITestProbe* GetTestProbe(int i) = 0;
  virtual void RemoveTestProbe(int i) = 0;
};
