/*
 * Shows a modal dialog that takes a copy count through a text edit coupled to a small up-down
 * control, and remembers it in an ini file. The constructor builds the widgets, connects the two
 * controls and then loads the saved count; OK checks the edit's text, saves and accepts, and
 * ShowWithText turns the outcome into a number. editChanged and upDownChanged keep the controls in
 * step without looping. The ini section is worked out from the preferences again at each load and
 * save. TfmPrintConfirmQR adds a button that passes its click on to a report or a printer dialog.
 */
#include "ui/framework/fmprintconfirm.h"

#include "core/maindata/maindata.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"
#include "core/util/language.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/reportprinterdialog.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_placement.h"
#include "ui/framework/window_services.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ui {

namespace {

// A box of the preferences window: "true" (any case) or a non-zero number.
bool preferenceChecked(const QString& key) {
    // Opened anew on each call, so a changed preference counts from the next question on. A
    // missing key reads as an empty string and ends up as false.
    const TUTF8IniFile ini(GetMainIniFileName());
    const QString value = ini.ReadString(QString::fromLatin1(kPreferencesSection), key, QString()).trimmed();
    if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    // toInt clears ok for text that is no number, so "1" and "-1" give true, while "0", "yes" and
    // an empty value give false.
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok && n != 0;
}

} // namespace

TfmPrintConfirm::TfmPrintConfirm(TWindowServices& services, QWidget* owner, const QString& dokTyyp,
                                 const QString& tehLiik, const QString& caption, const QString& message)
    : QDialog(owner)
    , DokTyyp(dokTyyp)
    , TehLiik(tehLiik)
    , m_services(services) {
    setObjectName(QStringLiteral("fmPrintConfirm"));
    resize(272, 107);
    auto* layout = new QVBoxLayout(this);
    _lblMessage = new QLabel(this);
    _lblMessage->setObjectName(QStringLiteral("_lblMessage"));
    _lblMessage->setWordWrap(true);
    layout->addWidget(_lblMessage);

    auto* row = new QHBoxLayout();
    Label2 = new QLabel(QStringLiteral("Igast dokumendist "), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(QStringLiteral("1"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(40);
    // The up-down control beside the edit: only its arrows are used, the edit
    // shows and takes the number.
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(MinCopies, MaxCopies);
    UpDown1->setValue(1);
    UpDown1->setFixedWidth(22);
    UpDown1->setFocusPolicy(Qt::NoFocus);
    // The spin box's own line edit is a child widget; read-only, it leaves the arrows as the way
    // for the user to change the value here.
    if (auto* inner = UpDown1->findChild<QLineEdit*>())
        inner->setReadOnly(true);
    Label3 = new QLabel(QStringLiteral("eksemplari"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label2->setBuddy(Edit1);
    row->addWidget(Label2);
    row->addWidget(Edit1);
    row->addWidget(UpDown1);
    row->addWidget(Label3);
    row->addStretch(1);
    layout->addLayout(row);

    m_buttonRow = new QHBoxLayout();
    m_buttonRow->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(zq::util::_("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    m_buttonRow->addWidget(BitBtn1);
    m_buttonRow->addWidget(BitBtn2);
    layout->addLayout(m_buttonRow);

    zq::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfmPrintConfirm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the saved count is loaded below, so that a value loaded into UpDown1 also
    // reaches Edit1 through upDownChanged.
    connect(Edit1, &QLineEdit::textChanged, this, &TfmPrintConfirm::editChanged);
    connect(UpDown1, &QSpinBox::valueChanged, this, &TfmPrintConfirm::upDownChanged);

    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
    tlkLanguage1->Loaded();

    SetTexts(caption, message);
    // The list gets a function instead of a fixed name, so the file is looked up when the list
    // asks for it. The lambda captures this, which holds because the dialog owns the list.
    SaveList = std::make_unique<TSaveCompList>([this] { return GetSaveFileName(); });
    RegisterSaveControls();
    // Needs the control registered on the line before: the list can fill in only what it has been
    // given.
    SaveList->LoadFromIni(GetSaveSection());
}

// Defined here, where TSaveCompList is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TfmPrintConfirm::~TfmPrintConfirm() = default;

void TfmPrintConfirm::showEvent(QShowEvent* event) {
    PlaceNewWindow(this);
    QDialog::showEvent(event);
}

void TfmPrintConfirm::SetTexts(const QString& caption, const QString& message) {
    setWindowTitle(caption);
    _lblMessage->setText(message);
}

void TfmPrintConfirm::RegisterSaveControls() {
    // The up-down is what gets stored, not the edit, so the saved count comes from a control
    // limited to MinCopies..MaxCopies.
    SaveList->AddComponent(UpDown1, QStringLiteral("COPY_COUNT"), QString());
}

// The kind is appended without a separator: "DOK" with "T_LIIK" gives "PRINT_DOK", or
// "PRINT_DOKT_LIIK" when counts are kept per transaction type. Changing this form would lose sight
// of counts already saved.
QString TfmPrintConfirm::GetSaveSection() const {
    QString section = QStringLiteral("PRINT_") + DokTyyp;
    if (tehLiikTrykkEraldi())
        section += TehLiik;
    return section;
}

QString TfmPrintConfirm::GetSaveFileName() const {
    // Without an open company the save list falls back to the program-wide file.
    if (firmaTrykkEraldi())
        return m_services.dmMainData ? m_services.dmMainData->GetFirmaIniFileName() : QString();
    return GetMainIniFileName();
}

bool TfmPrintConfirm::tehLiikTrykkEraldi() {
    return preferenceChecked(QStringLiteral("cbTehLiikTrykkEraldi"));
}

bool TfmPrintConfirm::firmaTrykkEraldi() {
    return preferenceChecked(QStringLiteral("cbFirmaTrykkEraldi"));
}

// The edit may hold any text; the up-down follows it while it is a count in
// its range (as the system's up-down control reads its buddy).
void TfmPrintConfirm::editChanged(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    // Typing 3 moves the up-down to 3; 7, an empty text or letters leave it where it was. The last
    // test skips a value already set, which also ends the round trip started by upDownChanged.
    if (ok && IsIntegerText(t) && n >= MinCopies && n <= MaxCopies && n != UpDown1->value()) {
        // Without the block, setValue would emit valueChanged and run upDownChanged, which could
        // rewrite the text while the user is still typing it.
        const QSignalBlocker block(UpDown1);
        UpDown1->setValue(n);
    }
}

void TfmPrintConfirm::upDownChanged(int value) {
    const QString text = QString::number(value);
    // Compared trimmed, so an edit that already shows the number keeps its text and cursor.
    // Otherwise setText runs editChanged, which finds the value equal and stops there.
    if (Edit1->text().trimmed() != text)
        Edit1->setText(text);
}

void TfmPrintConfirm::BitBtn1Click() {
    const QString text = Edit1->text().trimmed();
    // Edit1 has no validator, so the text is checked here. On a bad text the dialog stays open and
    // nothing is saved.
    if (!IsIntegerText(text)) {
        getUserDialogs().ShowMessage(MessageKind::Error,
                                     FormatMessage(_("'%s' ei ole sobiv täisarv"), {text}), _("Viga"));
        return;
    }
    // Saved only on the way to accept, so Cancel leaves the remembered count as it was.
    SaveList->SaveToIni(GetSaveSection());
    accept();
}

// Reads the edit's text, without the range limit that Position has.
int TfmPrintConfirm::GetCopies() const {
    const QString text = Edit1->text().trimmed();
    return text.isEmpty() ? 0 : TextToInt(text);
}

int TfmPrintConfirm::Position() const {
    return UpDown1->value();
}

int TfmPrintConfirm::ShowWithText(const QString& caption, const QString& message) {
    SetTexts(caption, message);
    // An accepted dialog gives at least MinCopies, that is 1, so 0 can stand for cancelled without
    // being mistaken for a count.
    return exec() == QDialog::Accepted ? Position() : 0;
}

int AskPrintCount(TWindowServices& services, const QString& caption, const QString& message) {
    // Centred on the window the user works in.
    TfmPrintConfirm dlg(services, QApplication::activeWindow(), QStringLiteral("DOK"),
                        QStringLiteral("T_LIIK"), caption, message);
    return dlg.ShowWithText(caption, message);
}

// --- TfmPrintConfirmQR ---------------------------------------------------------

TfmPrintConfirmQR::TfmPrintConfirmQR(TWindowServices& services, QWidget* owner)
    : TfmPrintConfirm(services, owner, QStringLiteral("DOK"), QStringLiteral("T_LIIK"), QString(),
                      QString()) {
    // Report and PrinterDialog both stay null here, so the button does nothing until the caller
    // sets one of them.
    addPrinterButton();
}

TfmPrintConfirmQR::TfmPrintConfirmQR(TWindowServices& services, QWidget* owner, const QString& dokTyyp,
                                     const QString& tehLiik, TfmBaasQReport* report, const QString& caption,
                                     const QString& message)
    : TfmPrintConfirm(services, owner, dokTyyp, tehLiik, caption, message)
    , Report(report) {
    addPrinterButton();
}

TfmPrintConfirmQR::TfmPrintConfirmQR(TWindowServices& services, QWidget* owner, const QString& dokTyyp,
                                     const QString& tehLiik, TReportPrinterDialog* printerDialog,
                                     const QString& caption, const QString& message)
    : TfmPrintConfirm(services, owner, dokTyyp, tehLiik, caption, message)
    , PrinterDialog(printerDialog) {
    addPrinterButton();
}

TfmPrintConfirmQR::~TfmPrintConfirmQR() = default;

void TfmPrintConfirmQR::addPrinterButton() {
    btPrinter = new QPushButton(QStringLiteral("Printer"), this);
    btPrinter->setObjectName(QStringLiteral("btPrinter"));
    // Index 0 lies before the stretch the base class put first, so this button stands at the left
    // edge, apart from OK and Cancel.
    m_buttonRow->insertWidget(0, btPrinter);
    zq::ui::connectGuarded(btPrinter, &QPushButton::clicked, this, &TfmPrintConfirmQR::btPrinterClick);
    // Run again because the base constructor's call came before btPrinter existed.
    tlkLanguage1->Loaded();
}

void TfmPrintConfirmQR::btPrinterClick() {
    // Report wins if both pointers are set. The dialog is passed as the owner of the set-up
    // window.
    if (Report)
        Report->PrinterSetup(this);
    else if (PrinterDialog)
        PrinterDialog->PrinterSetup(this);
}

} // namespace zq::ui
