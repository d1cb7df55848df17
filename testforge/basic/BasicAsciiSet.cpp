// The basic ASCII set as the tester output command writes it: one basic writer prepared once,
// with its net statistics, behind the command's list calls.
#include <common/QvRef.h>
#include <testforge/OutputBasicAsc.h>

namespace {

// Puts one basic writer behind path-only list calls. PrepareOutput has to succeed before the lists
// are written: it keeps the module pointer and creates the net statistics, and the list calls then
// hand these on to the writer as each one needs them. Until then both are null, and the nails,
// nets and testability lists would get no statistics.
class CBasicAsciiSet : public IBasicAsciiWriter {
public:
  CBasicAsciiSet(BOOL bOutputBySelect, BasicOptions* pOptions) : m_writer(bOutputBySelect, pOptions) {}

  BOOL PrepareOutput(IFunctionModuleInfo* pInfo) override {
    m_pInfo = pInfo;
    if (!m_writer.PrepareOutput(pInfo)) return FALSE;
    // The statistics come from the writer, so they are created only once it is prepared. A failed
    // preparation leaves the earlier ones in place.
    m_netInfo.Reset(m_writer.CreateNetInfo(pInfo));
    return TRUE;
  }
  BOOL WriteNailsList(const CString& sPath) override {
    return m_writer.WriteNailsList(sPath, m_pInfo, FALSE, m_netInfo.Get());
  }
  BOOL WriteNetsList(const CString& sPath) override { return m_writer.WriteNetsList(sPath, m_pInfo, m_netInfo.Get()); }
  BOOL WritePartsList(const CString& sPath) override { return m_writer.WritePartsList(sPath, m_pInfo); }
  BOOL WritePinsList(const CString& sPath) override { return m_writer.WritePinsList(sPath, m_pInfo); }
  BOOL WriteOutlineList(const CString& sPath) override { return m_writer.WriteOutlineList(sPath, m_pInfo); }
  BOOL WriteTestabilityReport(const CString& sPath) override {
    return m_writer.WriteTestabilityReport(sPath, m_pInfo, m_netInfo.Get());
  }
  BOOL WriteWireList(const CString& sPath, int nMode) override { return m_writer.WriteWireList(sPath, nMode, m_pInfo); }

private:
  COutputBasicAsc m_writer;
  IFunctionModuleInfo* m_pInfo = nullptr;
  CQvRef<IIctNetInfo> m_netInfo;
};

}  // namespace

std::unique_ptr<IBasicAsciiWriter> MakeBasicAsciiWriter(BOOL bOutputBySelect, BasicOptions* pOptions) {
  return std::make_unique<CBasicAsciiSet>(bOutputBySelect, pOptions);
}
