// ParaProgressBar: the progress display that identification hands to the readers, forwarding
// to the import's callback object.
#pragma once

#include <IProgressBar.h>
#include <datainput/IDataInputPara.h>

class ParaProgressBar final : public IProgressBar {
public:
  explicit ParaProgressBar(IDataInputPara* pPara) : m_pPara(pPara) {}

  void Show(BOOL bShow) override { m_pPara->Show(bShow); }
  void SetPos(int nPos) override { m_pPara->SetPos(nPos); }
  void SetText(const char* pszText) override { m_pPara->SetBarText(pszText); }
  void StepIt() override { m_pPara->StepIt(); }

private:
  IDataInputPara* m_pPara;
};
