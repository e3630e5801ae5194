// The main window's person card windows: found by card and version, opened,
// and the person lists refreshed after a card changed.

#include "core/db/querydataset.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/persons_ui/fmisikukaardidmdi.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "registers/persons/isikukaardid.h"
#include "registers/persons_ui/fmisikukaartedit.h"
#include "shell/common/main_client_area.h"
#include "ui/attachments/attd_desktop.h"

#include <QMdiSubWindow>

namespace zq::payroll {

persons::TIsikuKaartAknaTeenused TfmMainPalk::IsikuKaartTeenused() {
    persons::TIsikuKaartAknaTeenused t;
    t.isikuKaardid = m_services.isikuKaardid;
    t.otsija = m_services.otsijaPalk;
    t.avaja = &zq::ui::TAttdDesktopOpener::Instance();
    t.aknad = this;
    t.palgaProgramm = true;
    return t;
}

persons::TfmIsikuKaartEdit* TfmMainPalk::FindIsikuKaartEdit(int iKId, int versioon) const {
    for (QMdiSubWindow* sub : ClientArea()->subWindowList())
        if (auto* fm = qobject_cast<persons::TfmIsikuKaartEdit*>(sub->widget()))
            if (fm->KasSamaKaart(iKId, versioon))
                return fm;
    return nullptr;
}

persons::TfmIsikuKaartEdit* TfmMainPalk::AvaIsikuKaart(int iKId, int versioon) {
    if (iKId == 0 || !m_services.isikuKaardid || !m_services.windows)
        return nullptr;
    zq::util::TMyHourGlass cursor;
    persons::TfmIsikuKaartEdit* fm = FindIsikuKaartEdit(iKId, versioon);
    if (!fm)
        fm = new persons::TfmIsikuKaartEdit(*m_services.windows, IsikuKaartTeenused(), nullptr, QString(),
                                            false, versioon, iKId);
    ShowChild(fm);
    return fm;
}

persons::TfmIsikuKaartEdit* TfmMainPalk::UusIsikuKaart(const QString& eesnimi) {
    if (Lugeja != 0 || !m_services.isikuKaardid || !m_services.windows)
        return nullptr;
    zq::util::TMyHourGlass cursor;
    auto* fm = new persons::TfmIsikuKaartEdit(*m_services.windows, IsikuKaartTeenused(), nullptr, eesnimi,
                                              true, -1, -1);
    ShowChild(fm);
    return fm;
}

TfmIsikuKaardidMdi* TfmMainPalk::AvaIsikuKaardidMdi() {
    if (!m_services.isikuKaardid || !m_services.windows)
        return nullptr;
    for (QMdiSubWindow* sub : ClientArea()->subWindowList())
        if (auto* list = qobject_cast<TfmIsikuKaardidMdi*>(sub->widget())) {
            ShowChild(list);
            return list;
        }
    auto* list = new TfmIsikuKaardidMdi(*m_services.windows, IsikuKaartTeenused());
    ShowChild(list);
    return list;
}

void TfmMainPalk::UuendaIsikuKaardid(int iKId, QWidget* sender) {
    persons::TdmIsikuKaardid* kaardid = m_services.isikuKaardid;
    if (!kaardid)
        return;
    zq::db::QueryDataSet& ds = kaardid->quIsikuKaardidMdi();
    if (!ds.isActive())
        return;
    if (iKId > 0 &&
        (ds.value(QStringLiteral("I_K_ID")).toInt() == iKId || ds.locate(QStringLiteral("I_K_ID"), iKId))) {
        ds.refreshRecord();
        return;
    }
    TfmIsikuKaardidMdi* list = nullptr;
    for (QMdiSubWindow* sub : ClientArea()->subWindowList())
        if (auto* l = qobject_cast<TfmIsikuKaardidMdi*>(sub->widget()))
            list = l;
    // Without a list in sight the rows are read again when it is next shown.
    if (!list || list == sender) {
        ds.close();
        return;
    }
    list->Refresh();
    if (iKId > 0)
        ds.locate(QStringLiteral("I_K_ID"), iKId);
}

} // namespace zq::payroll
