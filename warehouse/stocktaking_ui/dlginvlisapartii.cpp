/*
 * Lets the user type batch data straight into the current row behind the given data source. Each
 * line edit is tied to one field by a binding; OK pushes the texts into the row and closes, and
 * Cancel only closes. Posting or cancelling the row is left to the caller.
 */
#include "warehouse/stocktaking_ui/dlginvlisapartii.h"

#include "core/db/ui/textbindings.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::stocktaking {

using zq::util::_;

TdlgInvLisaPartii::TdlgInvLisaPartii(QWidget* owner, zq::db::DataSource& rows)
    : QDialog(owner) {
    setObjectName(QStringLiteral("dlgInvLisaPartii"));
    setWindowTitle(_("Artikli partii lisamine"));
    setFont(QApplication::font());
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // The order of the calls gives the order of the form's rows. The edit owns its binding, so the
    // two go away together.
    const auto edit = [this, form, &rows](const char* name, const QString& caption, const char* field,
                                          bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        auto* binding = new zq::db::LineEditBinding(e, &rows, QLatin1String(field), e);
        binding->setReadOnly(readOnly);
        form->addRow(caption, e);
        return e;
    };
    edArtKood = edit("edArtKood", _("ArtKood"), "ART_ID", true);
    edArtikliNimi = edit("edArtikliNimi", _("ArtikliNimi"), "ART_NIMI", true);
    edPartii = edit("edPartii", _("Partii/seeria"), "SN_NUM", false);
    edToodetud = edit("edToodetud", _("Toodetud"), "PARTII_TOOTM_AEG", false);
    edKolblikKuni = edit("edKolblikKuni", _("Kõlblikusaeg"), "KOLBLIK_KUNI", false);
    edKolblikKuni->setToolTip(
        _("Sisestage konkreetne kuupäev või tootmisajale lisanduv päevade arv (nt \"+360\")"));
    edPartiiLisainfo = edit("edPartiiLisainfo", _("PartiiLisainfo"), "PARTII_LISAINFO", false);
    edPartiiEan = edit("edPartiiEan", _("PartiiEAN"), "PARTII_EAN", false);
    // The item's code and name are shown for information; without focus they are skipped by Tab,
    // and typing starts at the batch.
    edArtKood->setFocusPolicy(Qt::NoFocus);
    edArtikliNimi->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btOk = new QPushButton(_("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("&Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TdlgInvLisaPartii::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    edPartii->setFocus();
}

TdlgInvLisaPartii::~TdlgInvLisaPartii() = default;

void TdlgInvLisaPartii::btOkClick() {
    // Enter can press the default button while an edit still holds unwritten text, so each binding
    // is told to write now. An exception skips accept() and the dialog stays open. The production
    // date comes before the best-before date, because "+360" is counted from it: with 01.01.2023
    // it means 27.12.2023.
    for (QLineEdit* e : {edPartii, edToodetud, edKolblikKuni, edPartiiLisainfo, edPartiiEan})
        if (auto* b = zq::db::FieldBinding::of(e))
            b->updateRecord();
    accept();
}

} // namespace zq::stocktaking
