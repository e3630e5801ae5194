#pragma once

#include "ledger/journal/kanne.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace zq::ui {
class TfmErrWarn;
struct TWindowServices;
} // namespace zq::ui

namespace zq::finance {

class TKanneWindowHost;
class TfmKanneModal;

// The windows of a typical-entry run in the finance program: the variable
// dialog, the error and warning window beside its correction, the entry
// window "&Näita" hands the engine to, and the modal entry window of a
// refused posting (made once per run).
class TKanneInteractiveWindows : public zq::journal::TKanneInteractiveUi {
public:
    // showInWindow takes the engine over into an entry window.
    TKanneInteractiveWindows(zq::ui::TWindowServices& services, TKanneWindowHost& host, QWidget* owner,
                             std::function<void(zq::journal::TdmKanne&)> showInWindow);
    ~TKanneInteractiveWindows() override;

    std::unique_ptr<zq::journal::TContInputDialog>
    CreateInputDialog(zq::journal::ContInpVarList& vars, zq::db::Transaction& transaction) override;
    void ShowCheckMessages(const QStringList& lines) override;
    void HideCheckMessages() override;
    void ShowInKanneWindow(zq::journal::TdmKanne& engine) override;
    void ShowModalKanne(zq::journal::TdmKanne& engine, const QString& reason) override;
    void EndInteractiveRun() override;

    // The run's windows while they exist (for a test).
    zq::ui::TfmErrWarn* ErrWarnWindow() const { return m_errWarn.get(); }
    TfmKanneModal* ModalWindow() const { return m_modal.get(); }

private:
    zq::ui::TWindowServices& m_services;
    TKanneWindowHost& m_host;
    QPointer<QWidget> m_owner;
    std::function<void(zq::journal::TdmKanne&)> m_showInWindow;
    std::unique_ptr<zq::ui::TfmErrWarn> m_errWarn;
    std::unique_ptr<TfmKanneModal> m_modal;
};

} // namespace zq::finance
