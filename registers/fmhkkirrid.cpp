/*
 * Edits one calculation rule of a price list: its keyword, filters, formula and coefficient. Each
 * edit is bound to a field of the rule's dataset, and five filters also have a button whose click
 * goes through pickInto() to the lookup broker and back into the edit. On saving, the controls are
 * written to the record first, the price list module then checks the filters, and only after that
 * does the base form save.
 */
#include "registers/fmhkkirrid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/fieldbinding.h"
#include "core/util/translation.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

TfmHKKirRid::TfmHKKirRid(zq::ui::KindLookup* broker, zq::ledger::pricelists::TdmHinnakirjad& hinnakirjad,
                         QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_broker(broker)
    , m_hinnakirjad(hinnakirjad) {
    setObjectName(QStringLiteral("fmHKKirRid"));
    setWindowTitle(_("Arvutuse rea kirjeldus"));
    btOk->setText(_("&OK"));
    btCancel->setText(_("&Cancel"));
    for (QPushButton* b : {btSulge, btMuuda, btKustuta})
        b->hide();
    auto* column = new QVBoxLayout(Panel1);
    auto* form = new QFormLayout;
    column->addLayout(form);
    // Makes a bound edit without placing it, so that the caller can add it to the form alone or
    // together with a button.
    const auto edit = [&](const char* name, const char* field) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        return e;
    };
    // Makes an edit with a picker button beside it. The edit is returned because the click
    // handlers need it later; they run only on a click, when the members have long been set.
    const auto picked = [&](const char* caption, const char* name, const char* field, const char* button,
                            void (TfmHKKirRid::*onClick)()) {
        QLineEdit* e = edit(name, field);
        auto* row = new QHBoxLayout;
        auto* b = new QToolButton(Panel1);
        b->setObjectName(QString::fromLatin1(button));
        b->setText(QStringLiteral("..."));
        zq::ui::connectGuarded(b, &QToolButton::clicked, this, onClick);
        row->addWidget(e, 1);
        row->addWidget(b);
        form->addRow(_(caption), row);
        return e;
    };
    form->addRow(_("Tunnussõna:"), edit("dbedTunnusSona", "TUNNUS_SONA"));
    edArtKood = picked("Artikli koodi filter:", "dbedArtKoodFilt", "ART_KOOD_FILT", "btOtsiArtKood",
                       &TfmHKKirRid::btOtsiArtKoodClick);
    edGrupp = picked("Grupi filter:", "dbedGrupFilt", "GRUP_FILT", "btOtsiArtGrupp",
                     &TfmHKKirRid::btOtsiArtGruppClick);
    edAlamgrupp = picked("Alamgrupi filter:", "dbedAlamgFilt", "ALAMG_FILT", "btOtsiArtAlamgrupp",
                         &TfmHKKirRid::btOtsiArtAlamgruppClick);
    edTarnija =
        picked("Tarnija filter:", "dbedHankjaFilter", "HANKJA_FILTER", "Button1", &TfmHKKirRid::Button1Click);
    edBaasArt = picked("Baasartikli filter:", "dbedBaasArtFilt", "BAAS_ART_FILT", "btOtsiBaasArtikkel",
                       &TfmHKKirRid::btOtsiBaasArtikkelClick);
    form->addRow(_("Hinna filter:"), edit("dbedHinnaFilter", "HINNA_FILTER"));
    form->addRow(_("Ühiku filter:"), edit("dbedYhikuFilter", "YHIKU_FILTER"));
    form->addRow(_("Valem:"), edit("dbedValem", "VALEM"));
    QLineEdit* koef = edit("dbedKoef", "KOEF");
    // Says when the coefficient counts: only if the formula is left empty.
    koef->setToolTip(_("Baashinna koefitsient: kasutatakse siis, kui valem ei ole täidetud"));
    form->addRow(_("Koefitsent:"), koef);
    // Explains the filter signs to the user: ^ for a range, a semicolon for a list, the comparison
    // signs, and the point as decimal separator. It is plain text and takes no part in reading the
    // filters, so a change in the accepted signs has to be repeated here.
    auto* legend =
        new QLabel(QStringList{_("^ vahemik   ;  loetelu   <, <= väiksem, -võrdne"),
                               _(">, >= suurem, -võrdne    <> mittevõrdne"), _(".  kümnendkoha eraldaja")}
                       .join(QLatin1Char('\n')),
                   Panel1);
    legend->setObjectName(QStringLiteral("lbLegend"));
    column->addWidget(legend);
    resize(560, 420);
}

void TfmHKKirRid::SaveData() {
    // The check takes no arguments and works on the module's side, so what was typed has to be in
    // the record before it runs.
    m_controls.updateRecord();
    // Read as the recalculation will read them: a rule it would stop on is
    // never stored.
    m_hinnakirjad.CheckHKKirFilters();
    TfmDataEditForm::SaveData();
}

// Shared by the five picker buttons. With no broker, or when the lookup returns nothing but
// spaces, the filter keeps its text.
void TfmHKKirRid::pickInto(QLineEdit* edit, int kind, bool baseItems) {
    if (!m_broker)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    // Asks for the list to be shown; no search text is passed, as a filter may already hold
    // several values and signs.
    request.forceList = true;
    // The broker's item list offers every item; a base item is one of them.
    Q_UNUSED(baseItems);
    const QString value = m_broker->LookupByKind(request).trimmed();
    if (value.isEmpty())
        return;
    // The value is added to the filter's text instead of replacing it, so a list can be built up
    // by picking several times.
    zq::db::InsertPickedValue(edit, value, true);
}

void TfmHKKirRid::btOtsiArtKoodClick() {
    pickInto(edArtKood, zq::ui::lookup_kind::Artikkel, false);
}

void TfmHKKirRid::btOtsiBaasArtikkelClick() {
    // Uses the same item lookup as the item code filter; only the target edit differs.
    pickInto(edBaasArt, zq::ui::lookup_kind::Artikkel, true);
}

void TfmHKKirRid::btOtsiArtGruppClick() {
    pickInto(edGrupp, zq::ui::lookup_kind::ArtGrupp, false);
}

void TfmHKKirRid::btOtsiArtAlamgruppClick() {
    pickInto(edAlamgrupp, zq::ui::lookup_kind::ArtAlamGrupp, false);
}

void TfmHKKirRid::Button1Click() {
    // Suppliers are picked from the partner lookup.
    pickInto(edTarnija, zq::ui::lookup_kind::Partner, false);
}

} // namespace zq::registers
