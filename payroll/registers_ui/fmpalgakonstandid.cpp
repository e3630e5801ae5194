/*
 * Lists the payroll constants and edits one row in a small bound form, with a second path that
 * gives an existing constant a new value. The inherited list runs the search, while the overrides
 * here supply its SQL, column labels, new-row setup and edit form. The new-value path raises
 * UusVaartus around the edit, and InitEditForm reads that flag to decide whether the code is
 * locked.
 */
#include "payroll/registers_ui/fmpalgakonstandid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "payroll/calc/palgakonstandid.h"
#include "payroll/calc/registriotsing.h"
#include "payroll/calc/toopalkfirma.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using zq::util::_;

namespace zq::payroll {

TfmPalgaKonstandid::TfmPalgaKonstandid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                       QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmPalgaKoodiList(services, owner, trans, browse, mode, palk.quPalgaKonst(),
                        QStringLiteral("KONST_SYSNIMI"), QStringLiteral("KIRJELDUS"), QSize(640, 400))
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmPalgaKonstandid"));
    setWindowTitle(_("Palgamäärad"));
    btMuuda->setText(_("Pa&randa"));
    btKehtestaUus = new QPushButton(_("Kehtesta &uus"), btMuuda->parentWidget());
    btKehtestaUus->setObjectName(QStringLiteral("btKehtestaUus"));
    btKehtestaUus->setAutoDefault(false);
    // The new button goes directly after btMuuda: if that one is at index 1, this one is put at 2.
    if (auto* row = qobject_cast<QBoxLayout*>(btMuuda->parentWidget()->layout()))
        row->insertWidget(row->indexOf(btMuuda) + 1, btKehtestaUus);
    zq::ui::connectGuarded(btKehtestaUus, &QPushButton::clicked, this,
                           &TfmPalgaKonstandid::btKehtestaUusClick);
    // While the base constructors run, virtual calls do not reach this class's override and the
    // button does not exist, so its state by mode is set here.
    SetupEditButtons();
}

void TfmPalgaKonstandid::BuildSelectSQL(QStringList& statementLines) {
    statementLines << palgaKonstandidSelectLines(edKood->text(), edNimi->text(), otsinguCollate());
}

void TfmPalgaKonstandid::AfterQueryOpen() {
    veeruNimed({
        {"KONST_SYSNIMI", _("Kood")},
        {"KEHTIV_ALATES", _("KehtivAlates")},
        {"VAARTUS", _("Väärtus")},
        {"VAL_KOOD", _("Val")},
        {"KIRJELDUS", _("Kirjeldus")},
    });
    if (zq::db::Field* f = koodiDs().findField(QStringLiteral("PALGA_KONST_ID")))
        f->setVisible(false);
    koodiReale();
}

void TfmPalgaKonstandid::AfterInsert() {
    palgaKonstUusRida(m_palk, m_palk.quPalgaKonst());
}

void TfmPalgaKonstandid::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    // The pointer is null until the constructor has made the button.
    if (btKehtestaUus)
        SetButtonByMode(btKehtestaUus);
}

// The returned function captures the dataset's address instead of this, and makes a new form for
// each call. The dataset must outlive the function.
zq::ui::TFormClass TfmPalgaKonstandid::GetEditFormClass() {
    zq::db::DataSet* ds = &m_palk.quPalgaKonst();
    return [ds](QWidget* owner) -> QDialog* { return new TfmPalgaKonstant(*ds, owner); };
}

void TfmPalgaKonstandid::InitEditForm(QDialog* form) {
    // An ordinary edit finds UusVaartus false, which leaves the code open to typing.
    if (auto* edit = qobject_cast<TfmPalgaKonstant*>(form))
        edit->setKoodLukus(UusVaartus);
}

void TfmPalgaKonstandid::btKehtestaUusClick() {
    // Outside mode 0 the second condition is not evaluated, so no new value is prepared. A false
    // result from it stops before the flag is raised or the form is opened.
    if (Mode != 0 || !kehtestaUusPalgaKonst(m_palk, m_palk.quPalgaKonst()))
        return;
    UusVaartus = true;
    // The destructor lowers the flag on a normal return and on an exception alike. A flag left up
    // would lock the code in later ordinary edits.
    struct Off {
        bool& on;
        ~Off() { on = false; }
    } off{UusVaartus};
    EditCurrentInForm();
}

TfmPalgaKonstant::TfmPalgaKonstant(zq::db::DataSet& ds, QWidget* owner)
    : TfmPalgaRegistriVorm(ds, owner) {
    setObjectName(QStringLiteral("fmPalgaKonstant"));
    setWindowTitle(_("Palgamäär"));
    edKood = lisaVali("edKood", _("Kood:"), "KONST_SYSNIMI");
    edNimi = lisaVali("edNimi", _("Nimi:"), "KIRJELDUS");
    edKehtivAlates = lisaKuupaev("edKehtivAlates", _("Kehtiv alates:"), "KEHTIV_ALATES");
    edVaartus = lisaVali("edVaartus", _("Väärtus:"), "VAARTUS");
    edValuuta = lisaVali("edValuuta", _("Valuuta:"), "VAL_KOOD");
}

// Works in both directions. A locked code can be neither typed over nor reached by Tab or click,
// and it takes the button colour as its background.
void TfmPalgaKonstant::setKoodLukus(bool lukus) {
    edKood->setReadOnly(lukus);
    edKood->setFocusPolicy(lukus ? Qt::NoFocus : Qt::StrongFocus);
    QPalette p = edKood->palette();
    // The colour is read from the form's palette, since the edit's own Base may already have been
    // changed by an earlier call.
    p.setColor(QPalette::Base, palette().color(lukus ? QPalette::Button : QPalette::Base));
    edKood->setPalette(p);
}

} // namespace zq::payroll
