// "Arvuta amortisatsioon" of the fixed-assets main window: the run's
// parameters, the cards, acts and lists closed first (the user told before),
// the run with its progress and the warnings and errors of each asset shown
// after it.

#include "assets/act_ui/fmpvaktbaas.h"
#include "assets/card_ui/fmpohivarakaart.h"
#include "assets/data/dmpohivarad.h"
#include "assets/data/pvaktkanne.h"
#include "assets/data/pvamordiarvutus.h"
#include "assets/lists_ui/fmpohivaradlist.h"
#include "assets/lists_ui/fmpvaktidlist.h"
#include "assets/registers_ui/fmpvresursikasutused.h"
#include "assets/shell_ui/dlgamordiarvutparams.h"
#include "assets/shell_ui/fmmainpv.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/main_client_area.h"
#include "ui/lookup/otsija.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using zq::util::_;

namespace zq::assets {

void TfmMainPV::ArvutaAmortisatsioon() {
    if (!m_services.pohiVarad || !m_services.mainData)
        return;
    TdmPohiVarad& pv = *m_services.pohiVarad;
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    // The journal bridge lives for the run: its statements serve every act.
    TPvAktKanne kanne(*m_services.mainData);
    TPvAmordiArvutus run(pv, &kanne);
    const int per = run.AmordiPeriood();
    if (per != int(TAmordiPeriood::Kuu) && per != int(TAmordiPeriood::Paev)) {
        dialogs.Warning(_("Tundmatu amortisatsiooniperiood"));
        return;
    }
    TAmordiArvutParams params = AmordiArvutParams;
    {
        TdlgAmordiArvutParams dlg(this, params, *m_services.mainData, m_services.otsija, pv.trPvKompArvut(),
                                  [this](QLineEdit& edit) { return PickDate(edit); });
        if (dlg.exec() != QDialog::Accepted)
            return;
    }
    params.kuniKuup = run.ArvutusKuni(params.kuniKuup);
    AmordiArvutParams = params;
    // The cards, acts and lists would show figures the run changes.
    if (!SulgeArvutuseAknad())
        return;
    QString messages;
    run.ArvutaMenust(params, messages);
    if (!messages.isEmpty())
        dialogs.Warning(_("Hoiatused ja vead:\r\n") + messages);
}

namespace {

bool closesBeforeRunFirst(const QMdiSubWindow* sub) {
    return dynamic_cast<TfmPohiVaraKaart*>(sub->widget()) || dynamic_cast<TfmPvAktBaas*>(sub->widget());
}

bool isReadingsList(const QMdiSubWindow* sub) {
    return dynamic_cast<TfmPvResursiKasutused*>(sub->widget());
}

bool closesBeforeRunThen(const QMdiSubWindow* sub) {
    return isReadingsList(sub) || dynamic_cast<TfmPvAktidList*>(sub->widget()) ||
           dynamic_cast<TfmPohiVaradList*>(sub->widget());
}

// The area's open windows the predicate picks, newest first. A closed
// window is hidden at once; it is deleted only later, from the event loop.
QList<QMdiSubWindow*> runWindowsWhere(QMdiArea& area, bool (*test)(const QMdiSubWindow*)) {
    QList<QMdiSubWindow*> found;
    const QList<QMdiSubWindow*> all = area.subWindowList();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (!(*it)->isHidden() && test(*it))
            found << *it;
    return found;
}

} // namespace

bool TfmMainPV::SulgeArvutuseAknad() {
    QMdiArea& area = *ClientArea();
    if (runWindowsWhere(area, closesBeforeRunFirst).isEmpty() &&
        runWindowsWhere(area, closesBeforeRunThen).isEmpty())
        return true;
    // Closing them unannounced would look as if the program lost them.
    if (!zq::util::getUserDialogs().askYesNo(
            _("Amortisatsiooni arvutamiseks suletakse avatud põhivarakaardid, aktid ja nimekirjad. "
              "Kas jätkata?"),
            _("Arvuta amortisatsioon")))
        return false;
    // Each card and act asks about its unsaved edits as closing it does; one
    // the user keeps stops the run, and it stays as it was.
    for (QMdiSubWindow* sub : runWindowsWhere(area, closesBeforeRunFirst))
        sub->close();
    QCoreApplication::processEvents();
    if (!runWindowsWhere(area, closesBeforeRunFirst).isEmpty())
        return false;
    for (QMdiSubWindow* sub : runWindowsWhere(area, closesBeforeRunThen))
        sub->close();
    QCoreApplication::processEvents();
    // The readings list stays open when the user keeps its unsaved row; the
    // run reads the readings.
    return runWindowsWhere(area, isReadingsList).isEmpty();
}

} // namespace zq::assets
