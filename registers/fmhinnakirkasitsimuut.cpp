/*
 * Edits the price of one price list row by hand. FormCreate() remembers HIND as it was at opening,
 * and okClick() writes the controls into the record and compares the two values to choose between
 * saving and cancelling. The base form's own OK handling is removed in the constructor, so
 * okClick() is the one path behind that button.
 */
#include "registers/fmhinnakirkasitsimuut.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/ui/fieldbinding.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

TfmHinnaKirKasitsiMuut::TfmHinnaKirKasitsiMuut(QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false) {
    setObjectName(QStringLiteral("fmHinnaKirKasitsiMuut"));
    setWindowTitle(_("Artikli hinna muutmine"));
    btOk->setText(_("&OK"));
    btCancel->setText(_("&Cancel"));
    for (QPushButton* b : {btSulge, btMuuda, btKustuta})
        b->hide();
    // OK decides itself whether anything changed.
    QObject::disconnect(btOk, &QPushButton::clicked, nullptr, nullptr);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmHinnaKirKasitsiMuut::okClick);
    auto* form = new QFormLayout(Panel1);
    const auto edit = [&](const char* name, const char* caption, const char* field, bool readOnly) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        // The binding and the widget each have a read-only state of their own, and both are set.
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field)).setReadOnly(readOnly);
        e->setReadOnly(readOnly);
        form->addRow(_(caption), e);
        return e;
    };
    edit("dbedArtId", "Art.kood", "ART_ID", true);
    edit("dbedNimi", "Artikli nimetus", "NIMI", true);
    edit("dbedHind", "Hind KM-ta", "HIND", false)->setFocus();
    edit("dbedKmMaar", "KM %", "KM_MAAR", true);
    edit("dbedHindKm", "Hind KM-ga", "HIND_KM", false);
    auto* kasitsi = new QCheckBox(Panel1);
    kasitsi->setObjectName(QStringLiteral("cbKasitsi"));
    m_controls.bind(kasitsi, MainDataSource, QStringLiteral("KASITSI_KIRJUTATUD"), QStringLiteral("1"),
                    QStringLiteral("0"));
    form->addRow(_("Käsitsi muudetud:"), kasitsi);
    edit("dbedMadeBy", "Kasutaja:", "MADE_BY", true);
    edit("dbedMade", "Muutmise aeg:", "MADE", true);
    resize(420, 300);
}

void TfmHinnaKirKasitsiMuut::FormCreate() {
    // Without a current row the old price stays null, and any price then found in HIND counts as a
    // change.
    if (zq::db::DataSet* ds = MainDataSource->dataSet(); ds && ds->isActive() && !ds->isEmpty())
        m_oldHind = ds->value(QStringLiteral("HIND"));
    // The edits are not kept as members, so this one is found by the object name given in the
    // constructor; the two names must stay equal.
    if (auto* hind = findChild<QLineEdit*>(QStringLiteral("dbedHind")))
        hind->setFocus();
}

void TfmHinnaKirKasitsiMuut::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

void TfmHinnaKirKasitsiMuut::okClick() {
    // Typed text reaches the record only here, so the comparison below would see the old price
    // without it.
    m_controls.updateRecord();
    zq::db::DataSet* ds = MainDataSource->dataSet();
    const QVariant now = ds ? ds->value(QStringLiteral("HIND")) : QVariant();
    // Only HIND is compared. Null against null is the same, null against 0 is a change because the
    // null states differ, and two set prices are compared as decimals, not as text.
    const bool same = now.isNull() == m_oldHind.isNull() &&
                      (now.isNull() || zq::Decimal::fromVariant(now) == zq::Decimal::fromVariant(m_oldHind));
    if (same) {
        // The record already holds the typed values, so they are dropped before the dialog closes.
        CancelData();
        closeWithResult(QDialog::Rejected);
        return;
    }
    SaveData();
    closeWithResult(QDialog::Accepted);
}

} // namespace zq::registers
