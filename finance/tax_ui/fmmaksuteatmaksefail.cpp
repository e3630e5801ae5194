/*
 * Lets the user complete and save a payment for the selected notice line. The constructor fills
 * the fields from a proposal made from the notice, then loads our accounts and the payee's
 * accounts and preselects a default. Choosing our account sets the file formats and the window
 * title and may pick a payee account at the same bank. On saving, the dialog only gathers the
 * field contents; the payment module does the work and returns the message to show.
 */
#include "finance/tax_ui/fmmaksuteatmaksefail.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/maksuteatis_makse.h"
#include "finance/tax/maksuteatised.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using zq::util::_;

namespace zq::tax {

namespace {

QLineEdit* edit(QWidget* parent, const QString& name, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

zq::db::TEditBtn* buttonEdit(QWidget* parent, const QString& name, bool readOnly = false) {
    auto* e = new zq::db::TEditBtn(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

// The currency look-up kind of the program's broker.
constexpr int kValuutaKind = 4;

QComboBox* combo(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

// The amount with thousands grouped and two decimals ("#,##0.00").
QString amountText(const zq::Decimal& d) {
    const zq::util::FormatSettings& f = zq::util::getFormatSettings();
    // Rescaling to two places ensures that a decimal separator is there to be found, even for a
    // whole amount.
    const QString plain = d.rescaled(2).toString(f.decimalSeparator);
    const int point = int(plain.indexOf(f.decimalSeparator));
    QString whole = plain.left(point);
    // The minus is taken off before grouping; otherwise it would count as a digit, and -123456
    // would become -,123,456.
    const bool negative = whole.startsWith(u'-');
    if (negative)
        whole.remove(0, 1);
    // Works from the right so that earlier insertions don't shift the places still to come:
    // 1234567 gets a separator at 4 and then at 1, giving 1,234,567.
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, f.thousandSeparator);
    return (negative ? QStringLiteral("-") : QString()) + whole + plain.mid(point);
}

} // namespace

// The order matters: both account lists are filled before the default account is chosen, because
// that choice can also select a payee account. The notice module must outlive the dialog, as its
// bank-account table is handed to the payment module.
TfmMaksuTeatMakseFail::TfmMaksuTeatMakseFail(zq::ledger::TdmZQMainData& mainData, TdmMaksuTeatised& teatis,
                                             QWidget* owner, zq::ui::KindLookup* otsija)
    : QDialog(owner)
    , m_main(mainData)
    , m_otsija(otsija)
    , m_data(std::make_unique<TdmMaksuTeatisMakse>(mainData, teatis.MAKSUKOGUJA_PANGAKONTOD())) {
    setObjectName(QStringLiteral("fmMaksuTeatMakseFail"));
    setWindowTitle(_("Maksefaili koostamine"));
    m_caption = windowTitle();
    auto* form = new QFormLayout(this);
    dblcbOmaPangaKonto = combo(this, QStringLiteral("dblcbOmaPangaKonto"));
    form->addRow(_("Meie pangakonto:"), dblcbOmaPangaKonto);
    edMakseVaartusPaev = buttonEdit(this, QStringLiteral("edMakseVaartusPaev"));
    edMakseVaartusPaev->setToolTip(
        _("Vaikimisi kasutatav väärtuspäev, konkreetse makse juures saab määrata erineva"));
    form->addRow(_("Makse väärtuspäev:"), edMakseVaartusPaev);
    cbFormaadiValik = combo(this, QStringLiteral("cbFormaadiValik"));
    cbFormaadiValik->setToolTip(_("Failiformaadi valik"));
    // Stays disabled until an account offers more than one format.
    cbFormaadiValik->setEnabled(false);
    btMakseKorrGen = new QPushButton(_("Salvesta"), this);
    btMakseKorrGen->setObjectName(QStringLiteral("btMakseKorrGen"));
    auto* save = new QHBoxLayout;
    save->addWidget(cbFormaadiValik, 1);
    save->addWidget(btMakseKorrGen);
    form->addRow(save);
    edMakseSaajaNimi = edit(this, QStringLiteral("edMakseSaajaNimi"), true);
    form->addRow(_("Makse saaja:"), edMakseSaajaNimi);
    dblcbSaajaPangaKonto = combo(this, QStringLiteral("dblcbSaajaPangaKonto"));
    form->addRow(_("Makse saaja pangakonto:"), dblcbSaajaPangaKonto);
    edSumma = edit(this, QStringLiteral("edSumma"));
    form->addRow(_("Summa:"), edSumma);
    edValuuta = buttonEdit(this, QStringLiteral("edValuuta"), true);
    form->addRow(_("Val:"), edValuuta);
    edMakseSelgitus = edit(this, QStringLiteral("edMakseSelgitus"));
    form->addRow(_("Makse selgitus:"), edMakseSelgitus);
    edViiteNumber = edit(this, QStringLiteral("edViiteNumber"));
    form->addRow(_("Viitenumber:"), edViiteNumber);
    btClose = new QPushButton(_("Sulge"), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    form->addRow(btClose);

    // The proposal is made from the notice module, where the report window has already made the
    // line to be paid current.
    const TMaksuTeatisMakseEttepanek e = MakseEttepanek(teatis);
    edMakseSaajaNimi->setText(e.saajaNimi);
    // Without a valid date in the proposal the field stays empty for the user to fill.
    if (e.vaartusPaev.isValid())
        edMakseVaartusPaev->setText(e.vaartusPaev.toString(zq::util::getFormatSettings().shortDateFormat));
    edSumma->setText(amountText(e.summa));
    edValuuta->setText(teatis.Params.EsitusValuuta);
    edViiteNumber->setText(e.viitenumber);
    edMakseSelgitus->setText(e.selgitus);

    fillOwnAccounts();
    fillPayeeAccounts();
    // Setting the index from code doesn't emit activated, so the handler is called directly to
    // load the formats, the title and the payee account.
    if (const int own = m_data->AlgneOmaKonto(); own > 0) {
        dblcbOmaPangaKonto->setCurrentIndex(dblcbOmaPangaKonto->findData(own));
        dblcbOmaPangaKontoClick();
    }
    zq::ui::connectGuarded(dblcbOmaPangaKonto, &QComboBox::activated, this,
                           &TfmMaksuTeatMakseFail::dblcbOmaPangaKontoClick);
    zq::ui::connectGuarded(btMakseKorrGen, &QPushButton::clicked, this,
                           &TfmMaksuTeatMakseFail::btMakseKorrGenClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(edMakseVaartusPaev, &zq::db::TEditBtn::btnClick, this,
                           &TfmMaksuTeatMakseFail::edMakseVaartusPaevBtnClick);
    zq::ui::connectGuarded(edValuuta, &zq::db::TEditBtn::btnClick, this,
                           &TfmMaksuTeatMakseFail::edValuutaBtnClick);
}

// Defaulted here, where the payment module's type is complete, as unique_ptr needs that to delete
// it.
TfmMaksuTeatMakseFail::~TfmMaksuTeatMakseFail() = default;

// The calendar opens on the typed date, or on today when the text is empty or can't be read as a
// date. Cancelling leaves the text alone.
void TfmMaksuTeatMakseFail::edMakseVaartusPaevBtnClick() {
    const QString text = edMakseVaartusPaev->text().trimmed();
    const QDate start =
        (text.isEmpty() ? std::nullopt : zq::util::TryParseDateText(m_main.NormalizeDateText(text)))
            .value_or(QDate::currentDate());
    if (const std::optional<QDate> date = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay()))
        edMakseVaartusPaev->setText(date->toString(zq::util::getFormatSettings().shortDateFormat));
}

// The edit is read-only, so this list is how the user changes the currency. Without a broker, or
// when nothing is chosen, the present code stays.
void TfmMaksuTeatMakseFail::edValuutaBtnClick() {
    if (!m_otsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = kValuutaKind;
    request.searchText = edValuuta->text().trimmed();
    request.forceList = true;
    const QString chosen = m_otsija->LookupByKind(request).trimmed();
    if (chosen.isEmpty())
        return;
    edValuuta->setText(chosen);
    // The lookup takes the request by reference and leaves the chosen entry's name in it, which is
    // shown as the tooltip.
    edValuuta->setToolTip(request.name);
}

void TfmMaksuTeatMakseFail::fillOwnAccounts() {
    dblcbOmaPangaKonto->clear();
    zq::db::MemDataSet& k = m_data->quFirPangaKontodLU();
    // The account id travels as item data, so later steps depend neither on the row order nor on
    // the displayed name.
    for (int r = 0; r < k.recordCount(); ++r)
        dblcbOmaPangaKonto->addItem(k.rowValue(r, k.fieldByName(QStringLiteral("PKONTO_NIMI"))).toString(),
                                    k.rowValue(r, k.fieldByName(QStringLiteral("PKONTO_ID"))));
    // Filling an empty combo box selects its first item by itself; resetting to -1 makes an
    // account count as chosen only after a real choice or the default.
    dblcbOmaPangaKonto->setCurrentIndex(-1);
}

void TfmMaksuTeatMakseFail::fillPayeeAccounts() {
    dblcbSaajaPangaKonto->clear();
    zq::db::MemDataSet& s = m_data->saajaKontod();
    for (int r = 0; r < s.recordCount(); ++r)
        dblcbSaajaPangaKonto->addItem(s.rowValue(r, s.fieldByName(QStringLiteral("PKONTO_NIMI"))).toString(),
                                      s.rowValue(r, s.fieldByName(QStringLiteral("ID"))));
    // Cleared for the same reason, so that no payee account is taken merely because it stands
    // first.
    dblcbSaajaPangaKonto->setCurrentIndex(-1);
}

void TfmMaksuTeatMakseFail::dblcbOmaPangaKontoClick() {
    // No selection is passed on as id 0, which the handler treats like any account that isn't
    // found once the module returns 0.
    const int id = dblcbOmaPangaKonto->currentIndex() < 0 ? 0 : dblcbOmaPangaKonto->currentData().toInt();
    int kood = 0;
    const int found = m_data->GetOmaPangaKonto(id, kood);
    cbFormaadiValik->clear();
    if (found == 0) {
        setWindowTitle(m_caption);
    } else {
        cbFormaadiValik->addItems(m_data->Formaadid(found));
        if (cbFormaadiValik->count() > 0)
            cbFormaadiValik->setCurrentIndex(0);
        // Built from the saved caption and not from the present title, so account names don't pile
        // up when the choice changes.
        setWindowTitle(m_caption + QStringLiteral(": ") + m_data->OmaKontoNimi(found));
        // When the payee has no account at the same bank, the payee choice already made is left as
        // it is.
        if (const int payee = m_data->SamaPangaSaajaKonto(found); payee > 0)
            dblcbSaajaPangaKonto->setCurrentIndex(dblcbSaajaPangaKonto->findData(payee));
    }
    // With no format or a single one there is nothing to choose, so the box is enabled only from
    // two upwards.
    cbFormaadiValik->setEnabled(cbFormaadiValik->count() > 1);
}

// Amount and date go over as typed text, and accounts left unselected as 0, so reading and
// checking them is up to Salvesta. An empty format box gives position -1.
void TfmMaksuTeatMakseFail::btMakseKorrGenClick() {
    TMaksuTeatisMakseAndmed a;
    a.omaPkontoId = dblcbOmaPangaKonto->currentIndex() < 0 ? 0 : dblcbOmaPangaKonto->currentData().toInt();
    a.formaadiPositsioon = cbFormaadiValik->currentIndex();
    a.summaText = edSumma->text();
    a.valuuta = edValuuta->text();
    a.saajaKontoId =
        dblcbSaajaPangaKonto->currentIndex() < 0 ? 0 : dblcbSaajaPangaKonto->currentData().toInt();
    a.vaartusPaevText = edMakseVaartusPaev->text();
    a.saajaNimi = edMakseSaajaNimi->text();
    a.selgitus = edMakseSelgitus->text();
    a.viitenumber = edViiteNumber->text();
    const TMaksuTeatisMakseTulemus t = m_data->Salvesta(a);
    // A cancelled save ends without a message. After success or failure the module's text is shown
    // and the dialog stays open, so the input can be corrected or another payment saved.
    if (t.katkestatud)
        return;
    zq::util::getUserDialogs().ShowMessage(t.salvestatud ? zq::util::MessageKind::Information
                                                         : zq::util::MessageKind::Error,
                                           t.teade, QString());
}

} // namespace zq::tax
