/*
 * Asks for the settings of an invoice run: date, whether to confirm at once, extra output, number
 * of copies and e-invoice sending. Opening the dialog restores the choices saved for its section,
 * rgrKinnitaArvedClick keeps the controls enabled in step with them, and btOkClick checks the
 * input before it stores anything and closes. The free functions ahead of the class prepare the
 * chosen output and put the questions about errors and stopping. The order of the radio buttons
 * carries meaning, because choices are read as button indexes.
 */
#include "warehouse/orders_ui/fmkoondarvegenparams.h"

#include "core/db/ui/editbtn.h"
#include "core/maindata/module_id.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/ldokepost.h"
#include "posting/print/ldokprint.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zq::orders {

using zq::util::_;

// False means that the run should not start. When no output object can be made, the action is
// reduced to none and the run may go on without output. The object is not created at all if no
// extra action was chosen.
bool prepareRunOutput(TArveValjundSeaded& seaded, std::unique_ptr<TArveValjund>& valjund,
                      const std::function<std::unique_ptr<TArveValjund>()>& made) {
    if (seaded.tegevus == TLisaTegevus::Midagi)
        return true;
    valjund = made();
    if (!valjund) {
        seaded.tegevus = TLisaTegevus::Midagi;
        return true;
    }
    // The mail settings are checked before the folder, so a user who cannot send is turned back
    // before that step. Printing needs neither check.
    const bool mail = seaded.tegevus == TLisaTegevus::PdfJaEpost || seaded.tegevus == TLisaTegevus::Epost;
    if (mail && !valjund->Epost().KontrolliKasutajaSmtp(nullptr, true))
        return false;
    if (seaded.tegevus != TLisaTegevus::Tryki &&
        !valjund->Print().ValiArveteKataloog(seaded.kataloog, seaded.tegevus == TLisaTegevus::Epost))
        return false;
    return true;
}

// Only an explicit Yes continues; every other answer returns false.
bool askSkipAfterError(const QString& message, const QString& caption) {
    zq::util::DialogQuestion q;
    q.text = _("Tekkis viga: ") + message + QStringLiteral("\r\n\r\n") + _("Jätame vahele ja jätkame?");
    q.caption = caption;
    q.icon = zq::util::MessageKind::Warning;
    q.buttons = zq::util::DialogButtons::YesNo;
    return zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes;
}

bool askStopRun(const QString& text) {
    zq::util::DialogQuestion q;
    q.text = text;
    q.caption = _("Kinnita");
    q.icon = zq::util::MessageKind::Question;
    q.buttons = zq::util::DialogButtons::YesNo;
    return zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes;
}

namespace {

// Buttons are created in the order of the texts, and checkedIndex and radio count them in that
// order. A text inserted in the middle shifts the meaning of the indexes after it.
QGroupBox* radioGroup(QWidget* parent, const char* name, const QString& title, const QStringList& items) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(group);
    for (const QString& item : items)
        layout->addWidget(new QRadioButton(item, group));
    return group;
}

// Gives -1 when no button is checked, so callers have to allow for that.
int checkedIndex(const QGroupBox* group) {
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

} // namespace

// The e-invoice helper is not owned and may be null; if given, it has to live as long as the
// dialog can be shown.
TfmKoondArveGenParams::TfmKoondArveGenParams(zq::ledger::TdmZQMainData& dm, QWidget* owner, bool eArve,
                                             const QString& caption, const QString& section,
                                             TKoondArveEArveViis* eArveViis)
    : QDialog(owner)
    , m_dm(dm)
    , m_section(section)
    , m_eArve(eArve)
    , m_eArveViis(eArveViis) {
    setObjectName(QStringLiteral("fmKoondArveGenParams"));
    setWindowTitle(caption);
    lblArveKuupaev = new QLabel(_("Arve kuupäev:"), this);
    lblArveKuupaev->setObjectName(QStringLiteral("lblArveKuupaev"));
    edArveKuupaev = new zq::db::TEditBtn(this);
    edArveKuupaev->setObjectName(QStringLiteral("edArveKuupaev"));
    rgrKinnitaArved = radioGroup(this, "rgrKinnitaArved", QString(),
                                 {_("Kuva arved ükshaaval kinnitamiseks"), _("Kinnita tehtud arved kohe")});
    rgrPrintPdfEMail =
        radioGroup(this, "rgrPrintPdfEMail", _("Lisaks"),
                   {_("Ei tee muud midagi"), _("Trüki"), _("Salvesta PDF"),
                    _("Salvesta PDF ja saada e-postiga"), _("Saada PDF e-postiga (ei salvesta)")});
    Label3 = new QLabel(_("Trükieksemplaride arv:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    edTrykiExArv = new QLineEdit(QStringLiteral("1"), this);
    edTrykiExArv->setObjectName(QStringLiteral("edTrykiExArv"));
    udTrykiExArv = new QSpinBox(this);
    udTrykiExArv->setObjectName(QStringLiteral("udTrykiExArv"));
    udTrykiExArv->setRange(1, 5);
    cbSaadaEArve = new QCheckBox(_("Saada e-arve"), this);
    cbSaadaEArve->setObjectName(QStringLiteral("cbSaadaEArve"));
    cbSaadaEArve->setToolTip(_("Saadab e-arve, kui partneri kaardil on vastav märge"));
    btOk = new QPushButton(_("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));

    auto* form = new QFormLayout;
    form->addRow(lblArveKuupaev, edArveKuupaev);
    auto* copies = new QHBoxLayout;
    copies->addWidget(edTrykiExArv);
    copies->addWidget(udTrykiExArv);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rgrKinnitaArved);
    layout->addWidget(rgrPrintPdfEMail);
    auto* copiesForm = new QFormLayout;
    copiesForm->addRow(Label3, copies);
    layout->addLayout(copiesForm);
    layout->addWidget(cbSaadaEArve);
    layout->addLayout(buttons);
    // The defaults are set before the signals are connected, so the click handler does not run
    // during construction.
    radio(rgrKinnitaArved, 0)->setChecked(true);
    radio(rgrPrintPdfEMail, 0)->setChecked(true);

    // The file name is fetched through a function instead of being fixed here. The date is left
    // out of the saved controls, since it comes from the caller through ArveKuupaev.
    m_saveList = std::make_unique<zq::ui::TSaveCompList>([this] { return m_dm.GetFirmaIniFileName(); });
    m_saveList->AddComponent(rgrKinnitaArved, QStringLiteral("KINNITA_ARVED"), QString());
    m_saveList->AddComponent(rgrPrintPdfEMail, QStringLiteral("PRINT_TEGEVUS"), QString());
    m_saveList->AddComponent(edTrykiExArv, QStringLiteral("PRINT_EX"), QStringLiteral("1"));
    m_saveList->AddComponent(cbSaadaEArve, QStringLiteral("SAADA_E_ARVE"), QString());

    // Changing the choice toggles two buttons, the old one off and the new one on, so the handler
    // can run twice for one click. It must go on working purely from the current state.
    for (QGroupBox* group : {rgrKinnitaArved, rgrPrintPdfEMail})
        for (QRadioButton* b : group->findChildren<QRadioButton*>())
            connect(b, &QRadioButton::toggled, this, &TfmKoondArveGenParams::rgrKinnitaArvedClick);
    // The link goes one way: the spin box writes into the text field, and trykiEx reads the number
    // from the text.
    connect(udTrykiExArv, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int v) { edTrykiExArv->setText(QString::number(v)); });
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmKoondArveGenParams::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edArveKuupaev, &zq::db::TEditBtn::btnClick, this,
            [this] { zq::ui::runGuarded([this] { edArveKuupaevBtnClick(); }); });
}

TfmKoondArveGenParams::~TfmKoondArveGenParams() = default;

// An index outside the group gives null, and the callers use the result unchecked, so they must
// stay within the buttons created in the constructor.
QRadioButton* TfmKoondArveGenParams::radio(QGroupBox* group, int index) const {
    return group->findChildren<QRadioButton*>().value(index);
}

bool TfmKoondArveGenParams::IsKinnitaKohe() const {
    return checkedIndex(rgrKinnitaArved) == 1;
}

// The index is cast straight to the enum, so the button texts and the enum values have to keep the
// same order. With nothing checked, -1 is raised to 0, the first choice.
TfmKoondArveGenParams::TLisaTegevus TfmKoondArveGenParams::lisaTegevus() const {
    return TLisaTegevus(std::max(0, checkedIndex(rgrPrintPdfEMail)));
}

// Text that is not a whole number gives 0, which btOkClick refuses when printing is chosen: " 3 "
// gives 3, "abc" gives 0.
int TfmKoondArveGenParams::trykiEx() const {
    bool ok = false;
    const int n = edTrykiExArv->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The sending mode lives in the tag property that showEvent sets; an unchecked box gives 0.
int TfmKoondArveGenParams::eArveMode() const {
    return cbSaadaEArve->isChecked() ? cbSaadaEArve->property("tag").toInt() : 0;
}

void TfmKoondArveGenParams::showEvent(QShowEvent* event) {
    // A company with a sending mode gets the box under the command's
    // caption; one with only a caption sees it disabled; else it is hidden.
    int mode = 0;
    QString caption;
    if (m_eArve && m_eArveViis)
        mode = m_eArveViis->EArveSaatmisViis(caption);
    cbSaadaEArve->setProperty("tag", mode > 0 ? mode : 0);
    if (!caption.isEmpty())
        cbSaadaEArve->setText(caption);
    cbSaadaEArve->setVisible(mode > 0 || !caption.isEmpty());
    m_saveList->LoadFromIni(m_section);
    if (ArveKuupaev.isValid() && ArveKuupaev.date().isValid())
        edArveKuupaev->setText(ArveKuupaev.date().toString(zq::util::getFormatSettings().shortDateFormat));
    // Called directly, because loading values equal to the current ones toggles nothing, and the
    // new sending mode gives no signal either.
    rgrKinnitaArvedClick();
    QDialog::showEvent(event);
}

// Extra output, copies and e-invoice apply only to invoices confirmed at once, so showing them one
// by one disables all of these.
void TfmKoondArveGenParams::rgrKinnitaArvedClick() {
    const bool kohe = IsKinnitaKohe();
    rgrPrintPdfEMail->setEnabled(kohe);
    const bool pdf = kohe && m_dm.PdfEmailLubatud();
    // Buttons 2 to 4 are the PDF and e-mail choices. Without the PDF right, only doing nothing
    // more and printing remain available.
    for (int i = 2; i <= 4; ++i)
        radio(rgrPrintPdfEMail, i)->setEnabled(pdf);
    const bool print = kohe && lisaTegevus() == TLisaTegevus::Tryki;
    Label3->setEnabled(print);
    edTrykiExArv->setEnabled(print);
    udTrykiExArv->setEnabled(print);
    cbSaadaEArve->setEnabled(kohe && cbSaadaEArve->property("tag").toInt() > 0);
}

// Text that gives no valid date opens the calendar without a preset day, and closing it without a
// choice leaves the text as it was.
void TfmKoondArveGenParams::edArveKuupaevBtnClick() {
    QDate shown;
    zq::ledger::TryParseDateText(shown, edArveKuupaev->text(), m_dm.Preferences().DateSeparators());
    if (const auto picked =
            zq::ui::TdlgCalendar::pickDate(this, shown.isValid() ? QDateTime(shown, QTime()) : QDateTime()))
        edArveKuupaev->setText(picked->toString(zq::util::getFormatSettings().shortDateFormat));
}

// Each failed check returns with the dialog still open and ArveKuupaev unchanged.
void TfmKoondArveGenParams::btOkClick() {
    if (edArveKuupaev->text().trimmed().isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, _("Arve kuupäev on kohustuslik"),
                                               _("Viga"));
        return;
    }
    QDate date;
    if (!zq::ledger::ReadDateEdit(date, *edArveKuupaev, m_dm.Preferences().DateSeparators()))
        return;
    // No result is tested here, so a closed period can only stop the dialog by an exception, which
    // leaves through the guarded connection before anything is stored.
    m_dm.periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::Warehouse, date);
    // A missing number of copies matters only if the invoices are confirmed at once and printed;
    // otherwise the field is disabled and its content ignored.
    if (IsKinnitaKohe() && lisaTegevus() == TLisaTegevus::Tryki && trykiEx() == 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                               _("Trükkimisel vajalik määrata eksemplaride arv"), _("Viga"));
        return;
    }
    // An invalid time with a valid date makes Qt use midnight.
    ArveKuupaev = QDateTime(date, QTime());
    // Saved only after all checks have passed, so cancelling leaves the remembered choices as they
    // were.
    m_saveList->SaveToIni(m_section);
    accept();
}

} // namespace zq::orders
