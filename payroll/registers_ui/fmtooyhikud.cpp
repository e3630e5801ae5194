/*
 * Shows the searchable list of work units, with a box that limits it to the active ones, and the
 * form that edits one unit. The limit is a filter on the module's shared dataset, not a part of
 * the select statement, so it is switched without a new search and would be seen by other users of
 * that dataset. The constructor therefore turns the filter on and the destructor turns it off. The
 * box and the filter are kept alike by SetAinultAktiivsed and, at each search, by BuildSelectSQL.
 */
#include "payroll/registers_ui/fmtooyhikud.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "payroll/calc/registriotsing.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc/tooyhikud.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using zq::util::_;

namespace zq::payroll {

TfmTooYhikud::TfmTooYhikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                           zq::db::Transaction* trans, bool browse, int mode)
    : TfmPalgaKoodiList(services, owner, trans, browse, mode, palk.quTooYhikud(),
                        QStringLiteral("TOO_YHIK_KOOD"), QStringLiteral("TOO_YHIK_NIMI"), QSize(600, 380))
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmTooYhikud"));
    setWindowTitle(_("Tööühikud"));
    cbAinultAktiivsed = new QCheckBox(_("Näita ainult &aktiivseid"), Panel1);
    cbAinultAktiivsed->setObjectName(QStringLiteral("cbAinultAktiivsed"));
    cbAinultAktiivsed->setChecked(true);
    // The box goes just before the search button. If the button is not directly in this layout,
    // indexOf gives -1 and max turns it into 0, so the box comes first.
    if (auto* layout = qobject_cast<QBoxLayout*>(Panel1->layout()))
        layout->insertWidget(std::max(0, layout->indexOf(static_cast<QWidget*>(btOtsi))), cbAinultAktiivsed);
    // The clicked signal comes from the user's action only. The setChecked calls in this class do
    // not raise it, so SetAinultAktiivsed can set the box without being called again.
    zq::ui::connectGuarded(cbAinultAktiivsed, &QCheckBox::clicked, this,
                           [this] { SetAinultAktiivsed(cbAinultAktiivsed->isChecked()); });
    // Checking the box above raised no clicked signal, so the filter has to be turned on here.
    tooYhikudAinultAktiivsed(m_palk.quTooYhikud(), true);
}

TfmTooYhikud::~TfmTooYhikud() {
    // The window lets go of the dataset first, so that removing the filter does not bring the
    // returning rows into a view that is being destroyed.
    DataSource1->setDataSet(nullptr);
    // The module's dataset shows every unit again to its other users.
    tooYhikudAinultAktiivsed(m_palk.quTooYhikud(), false);
}

bool TfmTooYhikud::AinultAktiivsed() const {
    // The answer comes from the dataset and not from the box, so the two can differ until
    // SetAinultAktiivsed sets both.
    return m_palk.quTooYhikud().isFiltered();
}

void TfmTooYhikud::SetAinultAktiivsed(bool on) {
    // When the filter already stands as asked, it is left alone and the cursor keeps its row.
    // Otherwise the visible rows change, and the cursor is put on the typed code again.
    if (AinultAktiivsed() != on) {
        tooYhikudAinultAktiivsed(m_palk.quTooYhikud(), on);
        positionOnTypedCode();
    }
    // Done even when the filter did not change, so that a call from code also corrects a box that
    // shows something else.
    cbAinultAktiivsed->setChecked(on);
}

QString TfmTooYhikud::CurrentKood() {
    zq::db::DataSet& ds = m_palk.quTooYhikud();
    // Without a current row the code is an empty string.
    if (!ds.isActive() || ds.isEmpty())
        return {};
    return ds.value(QStringLiteral("TOO_YHIK_KOOD")).toString().trimmed();
}

void TfmTooYhikud::BuildSelectSQL(QStringList& statementLines) {
    statementLines << tooYhikudSelectLines(edKood->text(), edNimi->text(), otsinguCollate());
    // The rows read again are filtered as the box shows.
    tooYhikudAinultAktiivsed(koodiDs(), cbAinultAktiivsed->isChecked());
}

void TfmTooYhikud::positionOnTypedCode() {
    koodiReale();
}

void TfmTooYhikud::AfterQueryOpen() {
    veeruNimed({
        {"TOO_YHIK_KOOD", _("Kood")},
        {"TOO_YHIK_NIMI", _("Nimi")},
        {"TOO_YHIK_LYHEND", _("Lühend")},
        {"TOO_YHIK_AKTIIVNE", _("Aktiivne")},
        {"TOO_YHIK_ARU_GR_ID", _("AruandeGrupp")},
        {"TOO_YHIK_KOOD_RP", _("RiigipühadeTööÜhik")},
        {"EXT_TOO_YHIK_KOOD", _("VälineKood")},
    });
    if (zq::db::Field* f = koodiDs().findField(QStringLiteral("TOO_YHIK_YLD_COPY")))
        f->setVisible(false);
    positionOnTypedCode();
}

void TfmTooYhikud::AfterInsert() {
    tooYhikUusRida(m_palk.quTooYhikud());
}

zq::ui::TFormClass TfmTooYhikud::GetEditFormClass() {
    zq::db::DataSet* ds = &m_palk.quTooYhikud();
    return [ds](QWidget* owner) -> QDialog* { return new TfmTooYhik(*ds, owner); };
}

TfmTooYhik::TfmTooYhik(zq::db::DataSet& ds, QWidget* owner)
    : TfmPalgaRegistriVorm(ds, owner) {
    setObjectName(QStringLiteral("fmTooYhik"));
    setWindowTitle(_("Tööühik"));
    edKood = lisaVali("edKood", _("Kood:"), "TOO_YHIK_KOOD");
    edNimi = lisaVali("edNimi", _("Nimi:"), "TOO_YHIK_NIMI");
    edLyhend = lisaVali("edLyhend", _("Lühend:"), "TOO_YHIK_LYHEND");
    edAruGrupid = lisaVali("edAruGrupid", _("Aruandegrupid:"), "TOO_YHIK_ARU_GR_ID");
    // The field takes one group or several in a single text, for example "3;5".
    edAruGrupid->setToolTip(_("Aruandegrupp või gruppide loetelu (loetelueraldajaks semikoolon)"));
    edKoodRp = lisaVali("edKoodRp", _("Riigipüha korral asendav tööühik:"), "TOO_YHIK_KOOD_RP");
    edValineKood = lisaVali("edValineKood", _("Väline kood (kasut. andmete impordil):"), "EXT_TOO_YHIK_KOOD");
    cbAktiivne = lisaKast("cbAktiivne", _("Aktiivne"), "TOO_YHIK_AKTIIVNE");
}

} // namespace zq::payroll
