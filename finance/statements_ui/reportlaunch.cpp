#include "finance/statements_ui/reportlaunch.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/fmbaasfil.h"
#include "finance/statements_ui/report_param_memory.h"
#include "finance/statements_ui/reportruns.h"
#include "ui/framework/fmmdibaas.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

using zq::util::_;

namespace zq::statements {

namespace {

// A report filter's own loading and saving of its values.
class FilterValues final : public TReportDialogValues {
public:
    explicit FilterValues(TfmBaasFil& filter)
        : m_filter(filter) {}
    void load(const QStringList* params) override { m_filter.LoadParams(params); }
    void save(QStringList& lines) override { m_filter.SaveParams(&lines); }

private:
    TfmBaasFil& m_filter;
};

} // namespace

TReportDialog TReportDialog::ofFilter(std::unique_ptr<TfmBaasFil> filter) {
    TReportDialog d;
    d.dialog = filter.get();
    d.ownedValues = std::make_unique<FilterValues>(*filter);
    d.values = d.ownedValues.get();
    d.owned = std::move(filter);
    return d;
}

TReportDialog TReportDialog::kept(QDialog& dialog, TReportDialogValues& values) {
    TReportDialog d;
    d.dialog = &dialog;
    d.values = &values;
    return d;
}

TReportDialog TReportDialog::made(std::unique_ptr<QDialog> dialog, TReportDialogValues& values) {
    TReportDialog d;
    d.dialog = dialog.get();
    d.owned = std::move(dialog);
    d.values = &values;
    return d;
}

void TReportLaunch::prepare(QDialog&) {}

void TReportLaunch::run(zq::ui::TfmMDIBaas&) {}

void PlaceReportWindow(TReportRunContext& context, zq::ui::TfmMDIBaas& window) {
    window.setAttribute(Qt::WA_DeleteOnClose);
    if (context.area) {
        // The area maximises a new child when the active one is maximised.
        QMdiSubWindow* frame = context.area->addSubWindow(&window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    window.AfterConstruction();
    window.show();
}

namespace {

// Until the dialog's values convert; false when the user answers anything
// but OK.
bool askConditions(QDialog& dialog, TReportLaunch& launch) {
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        try {
            zq::util::TMyHourGlassSQL wait;
            launch.prepare(dialog);
            return true;
        } catch (const zq::util::EZQError& e) {
            zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, e.message(), _("Viga"));
        }
    }
}

void giveLink(zq::ui::TfmMDIBaas& window, const TReportLaunch& launch, const TReportDialog& dialog) {
    window.TSActionId = launch.entryName;
    if (!window.TSParams)
        window.TSParams = std::make_unique<QStringList>();
    window.TSParams->clear();
    if (dialog.values)
        dialog.values->save(*window.TSParams);
}

// A window that closed itself during its run (an empty result) goes at once,
// with its frame, so that the launch does not hand it on.
void flushClosed(const QPointer<zq::ui::TfmMDIBaas>& window) {
    if (!window)
        return;
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QCoreApplication::sendPostedEvents(window, QEvent::DeferredDelete);
    if (frame)
        QCoreApplication::sendPostedEvents(frame, QEvent::DeferredDelete);
    // A window that closed only itself leaves its frame empty.
    if (!window && frame && !frame->widget())
        delete frame.data();
}

} // namespace

zq::ui::TfmMDIBaas* LaunchReport(TReportRunContext& context, TReportLaunch& launch,
                                 const QStringList* params) {
    // The memory lives for this launch; the filter reads its switches
    // through it while it loads and saves.
    std::optional<TPreferenceParamMemory> memory;
    if (!launch.saveBoxName.isEmpty())
        memory.emplace(context.preferences, launch.saveBoxName, launch.apartBoxName, launch.saveBox,
                       launch.apartBox);
    TReportDialog dialog = launch.makeDialog(memory ? &*memory : nullptr);
    if (!dialog.dialog)
        return nullptr;
    if (dialog.values)
        dialog.values->load(params);
    if (!askConditions(*dialog.dialog, launch))
        return nullptr;

    zq::util::TMyHourGlassSQL wait;
    QPointer<zq::ui::TfmMDIBaas> window;
    try {
        window = launch.makeWindow(*dialog.dialog);
        if (!window)
            return nullptr;
        window->setAttribute(Qt::WA_DeleteOnClose);
        giveLink(*window, launch, dialog);
        if (launch.show == TReportShow::AreaThenRun) {
            PlaceReportWindow(context, *window);
            // Showing set the window's own link values; the dialog's win.
            giveLink(*window, launch, dialog);
        }
        launch.run(*window);
        flushClosed(window);
        if (window && launch.show != TReportShow::AreaThenRun) {
            TReportRunContext plain = context;
            if (launch.show == TReportShow::RunThenShow)
                plain.area = nullptr;
            PlaceReportWindow(plain, *window);
            giveLink(*window, launch, dialog);
        }
    } catch (...) {
        if (window) {
            QWidget* frame = context.area ? window->parentWidget() : nullptr;
            auto* sub = qobject_cast<QMdiSubWindow*>(frame);
            delete window.data();
            delete sub;
        }
        throw;
    }
    return window.data();
}

} // namespace zq::statements
