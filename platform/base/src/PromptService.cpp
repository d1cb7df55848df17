// The installed prompt service, and the default one that answers without blocking.
#include <base/PromptService.h>

#include <atomic>
#include <cstdio>

namespace {

// Reports each prompt on stderr and backs out of it.
class CDefaultPromptService final : public vx::IPromptService {
public:
  int ShowMessage(const vx::MessagePrompt& prompt) override {
    // The answer has to be one of the box's own buttons, so it depends on the type: a plain OK box
    // is answered IDOK.
    const int answer = vx::MessageBoxCancelAnswer(prompt.nType);
    Report(vx::DescribePrompt(prompt), answer);
    return answer;
  }
  vx::FileAnswer ShowFileDialog(const vx::FilePrompt& prompt) override {
    Report(vx::DescribePrompt(prompt), IDCANCEL);
    // A default-constructed answer stands for a dialog that was cancelled.
    return {};
  }
  vx::FolderAnswer BrowseForFolder(const vx::FolderPrompt& prompt) override {
    Report(vx::DescribePrompt(prompt), IDCANCEL);
    return {};
  }
  vx::ColorAnswer ChooseColor(const vx::ColorPrompt& prompt) override {
    Report(vx::DescribePrompt(prompt), IDCANCEL);
    return {};
  }
  UINT TrackPopupMenu(const vx::MenuPrompt& prompt) override {
    Report(vx::DescribePrompt(prompt), 0);
    // Zero means that no menu item was chosen.
    return 0;
  }
  INT_PTR DoModal(const vx::DialogPrompt& prompt) override {
    Report(vx::DescribePrompt(prompt), IDCANCEL);
    return IDCANCEL;
  }

private:
  static void Report(const CString& description, int answer) {
    std::fprintf(stderr, "No user interface to show %s; answered %d\n", description.GetString(), answer);
  }
};

CDefaultPromptService g_defaultService;
// Null means that the default service answers.
std::atomic<vx::IPromptService*> g_pService{nullptr};

}  // namespace

namespace vx {

IPromptService* SetPromptService(IPromptService* service) {
  // The previous service is returned so that a caller can put it back later. Only the pointer is
  // kept, so the service must outlive its time here; nullptr brings back the default.
  return g_pService.exchange(service, std::memory_order_acq_rel);
}

IPromptService& GetPromptService() {
  // Loaded once into a local, so the null test and the use see the same service even if another
  // thread swaps it.
  IPromptService* service = g_pService.load(std::memory_order_acquire);
  return service ? *service : g_defaultService;
}

}  // namespace vx
