#pragma once

#include "finance/desktop_ui/fmkanne.h"

class QEventLoop;
class QFrame;
class QLabel;

namespace zq::finance {

// The entry window as a modal correction dialog for a typical entry whose
// posting was refused: the reason in the information strip, the rows to be
// mended, "&Sobib" to post. It works on the engine of the posting run and
// never frees it; closing only hides it, so the run shows it again for its
// next refused entry and frees it at the end.
class TfmKanneModal : public TfmKanne {
    Q_OBJECT
public:
    TfmKanneModal(zq::ui::TWindowServices& services, TKanneWindowHost& host, QWidget* owner,
                  zq::journal::TdmKanne* module);
    ~TfmKanneModal() override;

    // "&Sobib" and "Kustuta rida" while the entry is new or being edited and
    // the user is no reader; then the caption.
    void UpdateButtons() override;
    // The reason the caller writes before showing.
    void SetInfo(const QString& text);
    QString InfoText() const;
    // Shown modally until closed; the closing question decides.
    void ShowModal();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QFrame* pnInfo = nullptr;
    QLabel* lbInfo = nullptr;

    void SobibModalClick();
    QEventLoop* m_loop = nullptr;
};

} // namespace zq::finance
