/*
 * Computes the VD return from its dialog's month, year and currency, then either saves the file at
 * once or opens a window on the result. The return is held by a unique_ptr until the window takes
 * it over. A null result therefore means no window was opened, which covers both a cancelled
 * dialog and a direct save.
 */
#include "finance/tax_ui/vd_command.h"

#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/dmvdaru.h"
#include "finance/tax_ui/aruande_failidialoog.h"
#include "finance/tax_ui/fmvdaru.h"
#include "finance/tax_ui/fmvdarupar.h"
#include "ledger/maindata/zqmaindata.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using zq::util::_;

namespace zq::tax {

TfmVDAru* RunVdCommand(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                       QMdiArea* area) {
    if (!dm.isFirmaOpen())
        return nullptr;
    auto* par = owner
                    ? owner->findChild<TfmVDAruPar*>(QStringLiteral("fmVDAruPar"), Qt::FindDirectChildrenOnly)
                    : nullptr;
    if (!par)
        par = new TfmVDAruPar(dm, owner);
    if (par->exec() != QDialog::Accepted)
        return nullptr;
    auto aruanne = std::make_unique<TdmVDAru>(dm);
    aruanne->Kuu = par->GetKuu();
    aruanne->Aasta = par->GetAasta();
    aruanne->EsitusValuuta = par->GetEsitusValuuta();
    {
        zq::util::TMyHourGlassSQL wait;
        aruanne->Arvuta();
    }
    // Saving directly needs both no preview requested and VigaseidRidu at 0; any other count opens
    // the window even when no preview was asked for.
    if (!par->NaitaEelvaadet() && aruanne->VigaseidRidu == 0) {
        TAruandeFailiDialoog dialoog(owner, TAruandeFailiDialoog::XmlFailid());
        TAruandeFailiValikScope laen(*aruanne, dialoog);
        aruanne->SalvestaFaili(QString());
        return nullptr;
    }
    // QPointer turns null if the window is destroyed during setup, so neither the cleanup nor the
    // return uses a dead pointer.
    QPointer<TfmVDAru> window = new TfmVDAru(services, nullptr);
    try {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->SetAruanne(aruanne.release());
        if (area) {
            QMdiSubWindow* frame = area->addSubWindow(window);
            frame->setAttribute(Qt::WA_DeleteOnClose);
            frame->show();
        }
        window->AfterConstruction();
        window->show();
    } catch (...) {
        if (window) {
            // Once in the area, the window is a child of its frame, so deleting the frame removes
            // both.
            if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
                delete frame;
            else
                delete window.data();
        }
        throw;
    }
    return window.data();
}

} // namespace zq::tax
