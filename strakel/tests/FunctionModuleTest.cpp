// The default command module: reference counting, the id and the "not handled" defaults.
#include <FunctionModuleBase.h>

#include <gtest/gtest.h>

namespace {

// Counts a heap module's references down to its destruction, then calls the base class defaults
// directly. The destructor reports through a flag that lives in the test, so it can still be read
// once the module is gone.
class CCountedModule : public CFunctionModuleBase {
public:
  explicit CCountedModule(bool& bDestroyed) : m_bDestroyed(bDestroyed) {}
  ~CCountedModule() override { m_bDestroyed = true; }

private:
  bool& m_bDestroyed;
};

TEST(FunctionModuleBase, FreshModuleCountsIdAndVersion) {
  bool bDestroyed = false;
  IFunctionModule* pModule = new CCountedModule(bDestroyed);
  EXPECT_EQ(pModule->GetRefCount(), 1);
  EXPECT_EQ(pModule->GetID(), 0u);
  EXPECT_EQ(pModule->GetInterfaceVersion(), 2u);
  pModule->SetID(33001);
  EXPECT_EQ(pModule->GetID(), 33001u);

  EXPECT_EQ(pModule->AddRef(), 2);
  EXPECT_EQ(pModule->Release(), 1);
  EXPECT_FALSE(bDestroyed);
  // The last reference destroys the module, so pModule must not be used after this.
  EXPECT_EQ(pModule->Release(), 0);
  EXPECT_TRUE(bDestroyed);
}

TEST(FunctionModuleBase, DefaultsHandleNothingAndLeaveStringsAlone) {
  // Lives on the stack, so it must not be released down to zero.
  CFunctionModuleBase module;
  EXPECT_FALSE(module.IsEditFunction());
  EXPECT_EQ(module.OnRButtonDown(nullptr, nullptr, CPoint(1, 2)), 0);
  EXPECT_EQ(module.OnChar(nullptr, nullptr, 0x20), 0);
  EXPECT_EQ(module.GetHcursor(), nullptr);
  // Starts non-empty so that clearing it would show as well as overwriting.
  CString sText = "kept";
  EXPECT_EQ(module.IsDoing(sText), 0);
  EXPECT_EQ(module.GetCommandStr(sText), 0);
  EXPECT_EQ(sText, "kept");
}

}  // namespace
