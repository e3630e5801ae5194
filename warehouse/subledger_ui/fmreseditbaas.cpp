/*
 * Edits one debt or payment row in a modal form and hands the result back without writing
 * anything. A caller loads the row with SetValues, which keeps a copy, and after OK reads Values,
 * which lays the field texts over that copy. Pressing OK runs Values once beforehand, so text that
 * cannot be read stops the form from closing. The two derived dialogs supply the captions and the
 * pair of kind numbers, and the payment one adds a check box that the base treats as optional.
 */
#include "warehouse/subledger_ui/fmreseditbaas.h"

#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::subledger {

namespace {

// An invalid date becomes an empty field.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Two decimals with the Estonian decimal comma, so 12.5 shows as "12,50". SetValues fills fields
// with this text and Values reads the editable ones back, so decimals beyond the second do not
// survive a round trip through the dialog.
QString amountText(const zq::Decimal& d) {
    return QLocale(QLocale::Estonian).toString(d.toDouble(), 'f', 2);
}

zq::Decimal readAmount(const QLineEdit* e) {
    return zq::Decimal::fromDouble(zq::util::TextToFloat(e->text().trimmed()), 2);
}

} // namespace

TfmResEditBaas::TfmResEditBaas(const QString& secondAmountLabel, int firstKind, const QString& firstCaption,
                               const QString& secondCaption, QWidget* parent)
    : QDialog(parent)
    , m_firstKind(firstKind) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    setLayout(layout);
    const auto edit = [&](const char* name, const QString& label) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(label, e);
        return e;
    };
    edDokKuup = edit("dbedDOK_KUUP", QStringLiteral("Dokumendi kuupäev:"));
    edResKuup = edit("dbedRES_KUUP", QStringLiteral("Res kuup:"));
    dbedDOK_SUMMA = edit("dbedDOK_SUMMA", QStringLiteral("Summa:"));
    edValuuta = edit("dbedVAL_KOOD", QStringLiteral("Valuuta:"));
    edDokTegNimi = edit("dbedDOK_TEG_NIMI", QStringLiteral("Dok tegelik nimi:"));
    edDokTegNr = edit("dbedDOK_TEG_NR", QStringLiteral("Dok tegelik number:"));
    edKliendiViide = edit("dbedKLIENDI_VIIDE", QStringLiteral("Kliendi viide:"));
    edSelgitus = edit("dbedSELGITUS", QStringLiteral("Selgitus:"));
    edLeping = edit("dbedLEPING_ID", QStringLiteral("Leping:"));
    edDokKokkuSumma = edit("dbedDOK_KOKKU_SUMMA", QStringLiteral("Dokumendi summa:"));
    dbedSummaKaks = edit("dbedSummaKaks", secondAmountLabel);
    dbedSummaKaks->setReadOnly(true);
    // The limit also applies to text set by SetValues: a longer code would be cut to its first
    // three characters.
    edValuuta->setMaxLength(3);
    auto* iseloom = new QGroupBox(QStringLiteral("Iseloom"), this);
    auto* il = new QHBoxLayout(iseloom);
    rgIseloom = new QButtonGroup(this);
    auto* first = new QRadioButton(firstCaption, iseloom);
    first->setObjectName(QStringLiteral("rbIseloom1"));
    auto* second = new QRadioButton(secondCaption, iseloom);
    second->setObjectName(QStringLiteral("rbIseloom2"));
    // The button ids are the row's kind numbers themselves, so SetValues and Values need no
    // mapping. With firstKind 1 the ids are 1 and 2, with firstKind 3 they are 3 and 4.
    rgIseloom->addButton(first, firstKind);
    rgIseloom->addButton(second, firstKind + 1);
    il->addWidget(first);
    il->addWidget(second);
    layout->addWidget(iseloom);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("btOK"));
    buttons->addButton(zq::util::_("&Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Values is called only for its exceptions: when a field cannot be read the throw skips
        // accept and the dialog stays open with the typed text.
        zq::ui::runGuarded([this] {
            (void)Values();
            accept();
        });
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // QLineEdit has no clicked signal, so mouse presses on the two amount fields are caught by a
    // filter. A read-only field still receives them, which is when the explanation is wanted.
    dbedDOK_SUMMA->installEventFilter(this);
    dbedSummaKaks->installEventFilter(this);
}

bool TfmResEditBaas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == dbedDOK_SUMMA)
            zq::ui::runGuarded([this] { dbedDOK_SUMMAClick(); });
        else if (watched == dbedSummaKaks)
            zq::ui::runGuarded([this] { dbedSummaKaksClick(); });
    }
    // The press is passed on after the message, so the field still handles it as usual.
    return QDialog::eventFilter(watched, event);
}

// Keeps the whole row as well as filling the fields, because Values starts from this copy. Call it
// before Values, otherwise members without an editor come back with their defaults.
void TfmResEditBaas::SetValues(const ResRowValues& row) {
    m_row = row;
    edDokKuup->setText(dateText(row.dokKuup));
    edResKuup->setText(dateText(row.resKuup));
    dbedDOK_SUMMA->setText(amountText(row.summa));
    edValuuta->setText(row.valKood);
    edDokTegNimi->setText(row.dokTegNimi);
    edDokTegNr->setText(row.dokTegNr);
    edKliendiViide->setText(row.kliendiViide);
    edSelgitus->setText(row.selgitus);
    // A contract id of zero or less shows as empty, and Values turns the empty text back into 0.
    edLeping->setText(row.lepingId > 0 ? QString::number(row.lepingId) : QString());
    edDokKokkuSumma->setText(amountText(row.dokKokkuSumma));
    dbedSummaKaks->setText(amountText(row.kaetud));
    // A kind that does not belong to this dialog has no button, for example 3 in the debt dialog.
    // The selection then stays as it was.
    if (QAbstractButton* b = rgIseloom->button(row.resOpt))
        b->setChecked(true);
    if (m_tulemuspalk)
        m_tulemuspalk->setChecked(row.tulemuspalgaAlus);
}

// Members without an editable field, such as kaetud, keep the value given to SetValues, and the
// typed fields replace the rest. The stored row itself is not changed, so the call can be
// repeated, as happens when OK checks the input and the caller then fetches it.
ResRowValues TfmResEditBaas::Values() const {
    ResRowValues r = m_row;
    r.dokKuup = zq::util::ParseDateText(edDokKuup->text().trimmed());
    r.resKuup = zq::util::ParseDateText(edResKuup->text().trimmed());
    r.summa = readAmount(dbedDOK_SUMMA);
    r.dokKokkuSumma = readAmount(edDokKokkuSumma);
    r.valKood = edValuuta->text().trimmed().toUpper();
    r.dokTegNimi = edDokTegNimi->text();
    r.dokTegNr = edDokTegNr->text();
    r.kliendiViide = edKliendiViide->text().trimmed();
    r.selgitus = edSelgitus->text();
    r.lepingId = edLeping->text().trimmed().toInt();
    // checkedId is -1 while no button is checked, and the real ids start at 1. In that case the
    // kind the row came with is kept.
    r.resOpt = rgIseloom->checkedId() > 0 ? rgIseloom->checkedId() : m_row.resOpt;
    if (m_tulemuspalk)
        r.tulemuspalgaAlus = m_tulemuspalk->isChecked();
    return r;
}

// The flag is remembered beside the read-only state because dbedDOK_SUMMAClick uses it to decide
// whether a click needs explaining.
void TfmResEditBaas::SetSummaMuudetav(bool muudetav) {
    m_summaMuudetav = muudetav;
    dbedDOK_SUMMA->setReadOnly(!muudetav);
}

void TfmResEditBaas::dbedDOK_SUMMAClick() {
    if (!m_summaMuudetav)
        zq::util::getUserDialogs().ShowMessage(
            zq::util::MessageKind::Information,
            QStringLiteral("Seda summat ei tohi muuta,\nkuna on olemas seotud "
                           "jagunemine.\n Kustuta enne jagunemine!"),
            QString());
}

// Unlike the main amount, this field is read-only from the constructor on, so a click is answered
// with the message regardless of the row's state.
void TfmResEditBaas::dbedSummaKaksClick() {
    zq::util::getUserDialogs().ShowMessage(
        zq::util::MessageKind::Information,
        QStringLiteral("Seda summat ei tohi otse muuta,\nmuuda jagunemist!"), QString());
}

// Debt rows use kinds 1 and 2.
TfmResEditVolg::TfmResEditVolg(QWidget* parent)
    : TfmResEditBaas(QStringLiteral("Kaetud:"), 1, QStringLiteral("Meie võlg"), QStringLiteral("Võlg meile"),
                     parent) {}

// Payment rows use kinds 3 and 4. The check box is made after the base constructor has run, which
// is why the base tests the pointer before using it.
TfmResEditLaek::TfmResEditLaek(QWidget* parent)
    : TfmResEditBaas(QStringLiteral("Katteks:"), 3, QStringLiteral("Meie tasumine"),
                     QStringLiteral("Laekumine meile"), parent) {
    m_tulemuspalk = new QCheckBox(QStringLiteral("Tulemuspalga alus"), this);
    m_tulemuspalk->setObjectName(QStringLiteral("dbcbTULEMUSPALGA_ALUS"));
    // The cast relies on the base constructor installing a QVBoxLayout. Index 0 there is the form
    // and 1 the kind group, so the check box lands between them; reordering the base layout would
    // move it.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_tulemuspalk);
}

} // namespace zq::subledger
