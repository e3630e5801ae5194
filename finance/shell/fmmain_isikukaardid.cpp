// "Baasandmed" -> "Töötajate isikukaardid": the person cards of the payroll
// shown in the finance program, without the payroll's own tabs.

#include "core/util/user_dialogs.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_client_area.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/persons/isikukaardid.h"
#include "registers/persons_ui/fmisikukaardidlist.h"
#include "registers/persons_ui/fmisikukaartedit.h"
#include "ui/attachments/attd_desktop.h"

#include <QMdiSubWindow>

namespace zq::finance {

using zq::persons::TfmIsikuKaartEdit;

namespace {

// Both ways of opening a card window take their services from here. The struct carries plain
// pointers: the module stays owned by the main window, which also passes itself as `aknad`.
zq::persons::TIsikuKaartAknaTeenused cardServices(TfmMain& main, zq::persons::TdmIsikuKaardid* kaardid) {
    zq::persons::TIsikuKaartAknaTeenused t;
    t.isikuKaardid = kaardid;
    t.avaja = &zq::ui::TAttdDesktopOpener::Instance();
    t.aknad = &main;
    t.palgaProgramm = false;
    return t;
}

} // namespace

// Makes the module on the first call with a company open and keeps it in m_isikuKaardid for later
// calls. Without an open company the result is null even if the module was made before, so callers
// test it first.
zq::persons::TdmIsikuKaardid* TfmMain::isikuKaardid() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!dm || !dm->isFirmaOpen())
        return nullptr;
    if (!m_isikuKaardid)
        m_isikuKaardid = std::make_unique<zq::persons::TdmIsikuKaardid>(*dm);
    return m_isikuKaardid.get();
}

void TfmMain::mnuAvaOtsiIsikuKaartClick() {
    if (!isikuKaardid() || !m_services.windows)
        return;
    QString key;
    int versioon = 0;
    {
        // The block ends the list's life before a card is opened, so the chosen key and version
        // are copied out of it first.
        zq::persons::TfmIsikuKaardidList list(*m_services.windows, this, *isikuKaardid(), Lugeja, false,
                                              &isikuKaardid()->trIsikuKaardid());
        list.AfterConstruction();
        list.DoSearch();
        if (list.exec() != QDialog::Accepted)
            return;
        key = list.ResultKey.trimmed();
        versioon = list.ResultVersioon;
    }
    // An empty key opens nothing; a key that is not a number converts to 0, which ShowIsikuKaart
    // turns away.
    if (!key.isEmpty())
        ShowIsikuKaart(key.toInt(), versioon);
}

void TfmMain::mnuUusIsikuKaartClick() {
    UusIsikuKaart(QString());
}

TfmIsikuKaartEdit* TfmMain::UusIsikuKaart(const QString& eesnimi) {
    // Any nonzero Lugeja stops a new card here, whereas ShowIsikuKaart opens existing ones without
    // testing it.
    if (Lugeja != 0 || !isikuKaardid() || !m_services.windows)
        return nullptr;
    zq::util::TMyHourGlass cursor;
    auto* fm = new TfmIsikuKaartEdit(*m_services.windows, cardServices(*this, isikuKaardid()), nullptr,
                                     eesnimi, true, -1, -1);
    showMdiChild(fm);
    return fm;
}

TfmIsikuKaartEdit* TfmMain::ShowIsikuKaart(int iKId, int versioon) {
    if (iKId == 0 || !isikuKaardid() || !m_services.windows)
        return nullptr;
    zq::util::TMyHourGlass cursor;
    TfmIsikuKaartEdit* fm = nullptr;
    // A card already open is reused instead of getting a second window; KasSamaKaart is asked
    // about both id and version.
    for (QMdiSubWindow* sub : m_clientArea->subWindowList())
        if (auto* open = qobject_cast<TfmIsikuKaartEdit*>(sub->widget());
            open && open->KasSamaKaart(iKId, versioon))
            fm = open;
    // The constructor takes the version before the id, the reverse of this method's own
    // parameters; both are ints, so a swap would still compile.
    if (!fm)
        fm = new TfmIsikuKaartEdit(*m_services.windows, cardServices(*this, isikuKaardid()), nullptr,
                                   QString(), false, versioon, iKId);
    showMdiChild(fm);
    return fm;
}

} // namespace zq::finance
