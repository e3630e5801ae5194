/*
 * Builds the preferences window from the list of setting descriptions and carries values between
 * its controls and the shared settings object. The constructor makes that object, then one control
 * per description, then loads and shows the values; controlsFromSeaded and seadedFromControls are
 * the two directions of copying and find each control by name in m_controls. OK checks the number
 * fields, copies the controls into the settings, writes them out and asks the card terminal, while
 * Cancel reads everything back from storage. m_loading silences the background handlers while
 * controls are being filled, and TaustMuudetud records a background change made by the user.
 */
#include "shell/common/fmeelistused.h"

#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/dlgchangepassw.h"
#include "shell/common/main_background.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace zq::util;
using namespace zq::ledger;

namespace zq::shell {

namespace {
// The boxes for saving separately that are enabled only while their partner is checked.
const std::pair<const char*, const char*> kEraldiPartners[] = {
    {"cbPaevaraamatEraldi", "cbPaevaraamat"},
    {"cbPearaamatEraldi", "cbPearaamat"},
    {"cbKaibeandmikEraldi", "cbKaibeandmik"},
    {"cbReskontraEraldi", "cbReskontra"},
    {"cbOstureskontraEraldi", "cbOstureskontra"},
    {"cbMyygireskontraEraldi", "cbMyygireskontra"},
    {"cbSalvestaKorrKandedEraldi", "cbSalvestaKorrKanded"},
    {"cbEttemaksudEraldi", "cbSalvestaEttemaksuOtsing"},
    {"cbLaoAruandedEraldi", "cbLaoAruanded"},
};

// The name under which a setting's control sits in m_controls. makeControl and both copying
// methods go through here, so a control made under one name is found again under the same one.
QString controlName(const TSeadeKirjeldus& k) {
    return k.control.isEmpty() ? k.key : k.control;
}

// Accepts only the characters 0 to 9: "365" passes, while "-5", "3,5" and "1 000" fail. An empty
// text gives true because the loop never runs; callers that need a value must test for that
// themselves.
bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

// The order matters: the settings object supplies the descriptions for buildControls, the controls
// must exist before controlsFromSeaded fills them, and applyEnableRule comes last because it reads
// the filled check boxes. LoadFirmaSeaded adds the role's limits, but only when a company is
// already open.
TfmEelistused::TfmEelistused(TdmZQMainData& mainData, TZQProgram program, QWidget* owner, QString programName)
    : QDialog(owner)
    , m_mainData(mainData)
    , m_warehouse(program == TZQProgram::Warehouse) {
    setObjectName(QStringLiteral("fmEelistused"));
    setWindowTitle(_("Eelistused"));
    if (programName.isEmpty())
        programName = programFileBaseName();
    m_seaded = std::make_shared<TEelistusedSeaded>(mainData, programName, m_warehouse);
    buildControls();
    m_seaded->LoadFirma();
    controlsFromSeaded();
    LoadFirmaSeaded();
    applyEnableRule();
}

TfmEelistused::~TfmEelistused() = default;

// Gives the form page of a tab and makes it at the first request, so the tabs stand in the order
// in which their names first come up. The map holds the inner page and not the scroll area around
// it, because callers cast the page's layout to QFormLayout.
QWidget* TfmEelistused::tabPage(const QString& tab) {
    if (QWidget* page = m_pages.value(tab))
        return page;
    auto* scroll = new QScrollArea(m_tabs);
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    m_tabs->addTab(scroll, tab);
    m_pages.insert(tab, page);
    return page;
}

QWidget* TfmEelistused::makeControl(const TSeadeKirjeldus& k, QWidget* parent) {
    QWidget* w = nullptr;
    switch (k.liik) {
    case TSeadeLiik::Check:
        w = new QCheckBox(k.caption, parent);
        break;
    case TSeadeLiik::Text:
        w = new QLineEdit(parent);
        break;
    case TSeadeLiik::Index: {
        auto* combo = new QComboBox(parent);
        // The stored value of such a setting is the position in this list, so changing the order
        // of the items changes the meaning of values already saved.
        combo->addItems(k.items);
        w = combo;
        break;
    }
    }
    // The object name and the map key have to be equal. Control names must also be unique among
    // the descriptions, since a second insert under the same name replaces the first and that
    // first control would no longer be loaded or saved.
    w->setObjectName(controlName(k));
    m_controls.insert(controlName(k), w);
    return w;
}

// Runs once, from the constructor. The setting rows are made first, then the controls that are not
// settings, and the connections last, because they look the controls up by name in m_controls.
void TfmEelistused::buildControls() {
    m_tabs = new QTabWidget(this);
    auto* tehnText =
        new QLabel(_("Siin lehel on tehnilise iseloomuga seadeparameetrid, mida kasutajal üldjuhul "
                     "ei ole vaja muuta."));
    tehnText->setWordWrap(true);
    // The three groups start without a parent. They are filled during the loop and pass to a tab
    // page only when they are added to its form below, so they end up under that page's ordinary
    // rows.
    grLDokFailiNimi =
        new QGroupBox(_("Laodokumendi failinime seaded (kõigile aktiivse firma kasutajatele ühised)"));
    grLDokFailiNimi->setObjectName(QStringLiteral("grLDokFailiNimi"));
    grKaardiTerminal = new QGroupBox(_("Kaardimakse terminal"));
    grKaardiTerminal->setObjectName(QStringLiteral("grKaardiTerminal"));
    grKaal = new QGroupBox(_("Kaal"));
    grKaal->setObjectName(QStringLiteral("grKaal"));
    auto* fileNameForm = new QFormLayout(grLDokFailiNimi);
    auto* terminalForm = new QFormLayout(grKaardiTerminal);
    auto* scaleForm = new QFormLayout(grKaal);
    bool tehnTextAdded = false;
    for (const TSeadeKirjeldus& k : m_seaded->Kirjeldused()) {
        QFormLayout* form = nullptr;
        QWidget* parent = nullptr;
        // For the grouped places it is the place that decides where the control goes, and the
        // description's tab is not looked at. Both terminal places share one group although they
        // are kept in different ini files.
        if (k.koht == TSeadeKoht::SetupParam) {
            form = fileNameForm;
            parent = grLDokFailiNimi;
        } else if (k.koht == TSeadeKoht::ProgramMain || k.koht == TSeadeKoht::FirmaPosXml) {
            form = terminalForm;
            parent = grKaardiTerminal;
        } else if (k.koht == TSeadeKoht::Scale) {
            form = scaleForm;
            parent = grKaal;
        } else {
            parent = tabPage(k.tab);
            form = static_cast<QFormLayout*>(parent->layout());
            // The explanation has to stand above the first technical setting, so it is added just
            // before that row; the flag keeps later settings of the tab from adding the same label
            // again.
            if (k.tab == _("Tehnilist") && !tehnTextAdded) {
                form->addRow(tehnText);
                tehnTextAdded = true;
            }
        }
        QWidget* w = makeControl(k, parent);
        // A check box shows its caption itself, the other kinds need it as the label of the row.
        if (k.liik == TSeadeLiik::Check)
            form->addRow(w);
        else
            form->addRow(k.caption, w);
    }
    btTestPosXML = new QPushButton(_("Test"), grKaardiTerminal);
    btTestPosXML->setObjectName(QStringLiteral("btTestPosXML"));
    terminalForm->addRow(btTestPosXML);
    auto* ladu = static_cast<QFormLayout*>(tabPage(_("Ladu"))->layout());
    ladu->addRow(grLDokFailiNimi);
    auto* tehn = static_cast<QFormLayout*>(tabPage(_("Tehnilist"))->layout());
    tehn->addRow(grKaardiTerminal);
    tehn->addRow(grKaal);

    auto* yld = static_cast<QFormLayout*>(tabPage(_("Üldist"))->layout());
    // This box is not a setting: it is missing from m_controls, so loading and saving pass it by,
    // and control() reaches it only through its object name.
    cbUseDesktopFont = new QCheckBox(_("Kasuta Windows'i vaikmisi fonti (tekstistiili)"), this);
    cbUseDesktopFont->setObjectName(QStringLiteral("cbUseDesktopFont"));
    cbUseDesktopFont->setChecked(true);
    cbUseDesktopFont->hide();
    auto* btMuudaParooli = new QPushButton(_("Kasutaja parooli muutmine"));
    btMuudaParooli->setObjectName(QStringLiteral("btMuudaParooli"));
    yld->addRow(btMuudaParooli);
    // Visible until LoadFirmaSeaded finds a company open; from then on it is shown only to the
    // administrator role. The text typed here is not stored with the settings.
    panExternalProgramLink = new QWidget;
    panExternalProgramLink->setObjectName(QStringLiteral("panExternalProgramLink"));
    auto* linkRow = new QHBoxLayout(panExternalProgramLink);
    linkRow->setContentsMargins(0, 0, 0, 0);
    edExternalProgramLink = new QComboBox;
    edExternalProgramLink->setObjectName(QStringLiteral("edExternalProgramLink"));
    edExternalProgramLink->setEditable(true);
    edExternalProgramLink->addItem(QStringLiteral("winecfg.exe"));
    auto* btOpenLink = new QPushButton(_("Ava"));
    linkRow->addWidget(new QLabel(_("Väline link:")));
    linkRow->addWidget(edExternalProgramLink, 1);
    linkRow->addWidget(btOpenLink);
    yld->addRow(panExternalProgramLink);

    auto* ok = new QPushButton(_("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto* cancel = new QPushButton(_("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    resize(720, 560);

    // The groups are hidden, not left out, so their controls can still be looked up and still take
    // part in loading and saving. The explicit hide is also what isHidden in BitBtn1Click answers
    // to.
    if (!m_warehouse) {
        grKaardiTerminal->hide();
        grKaal->hide();
        grLDokFailiNimi->hide();
    }
    zq::ui::connectGuarded(ok, &QPushButton::clicked, this, &TfmEelistused::BitBtn1Click);
    zq::ui::connectGuarded(cancel, &QPushButton::clicked, this, &TfmEelistused::btCancelClick);
    zq::ui::connectGuarded(btMuudaParooli, &QPushButton::clicked, this, &TfmEelistused::btMuudaParooliClick);
    zq::ui::connectGuarded(btTestPosXML, &QPushButton::clicked, this, &TfmEelistused::btTestPosXMLClick);
    zq::ui::connectGuarded(btOpenLink, &QPushButton::clicked, this, [this] {
        // fromUserInput takes a file path as well as a web address typed without its scheme. Blank
        // input opens nothing.
        const QString link = edExternalProgramLink->currentText().trimmed();
        if (!link.isEmpty())
            QDesktopServices::openUrl(QUrl::fromUserInput(link));
    });
    // clicked reports only the user's clicks and not setChecked, so filling the controls does not
    // run the rule through this connection. The constructor, btCancelClick and, in the warehouse
    // program, showEvent call applyEnableRule directly for that reason.
    for (const auto& [eraldi, partner] : kEraldiPartners) {
        (void)eraldi;
        if (QCheckBox* box = checkBox(QString::fromLatin1(partner)))
            connect(box, &QCheckBox::clicked, this, &TfmEelistused::applyEnableRule);
    }
    excludeEachOther(QStringLiteral("cbAvaLDokAsMDI"), QStringLiteral("cbAvaLDokOnTop"));
    excludeEachOther(QStringLiteral("cbAvaKanneAsMDI"), QStringLiteral("cbAvaKanneOnTop"));
    excludeEachOther(QStringLiteral("cbAadrAnalyysiJupitaKohe"),
                     QStringLiteral("cbAadrAnalyysiJupitaKoheEE"));
    // These fields are checked as the user leaves them, and BitBtn1Click checks the same three
    // names once more. A new number field has to be added to both lists.
    for (const char* name : {"edPaevi", "edPvvPartnNimiKordus", "edScaleTimeout"})
        if (QLineEdit* ed = lineEdit(QString::fromLatin1(name)))
            ed->installEventFilter(this);
    if (QLineEdit* color = lineEdit(QStringLiteral("edMainBkColor"))) {
        connect(color, &QLineEdit::textChanged, this, &TfmEelistused::colorChanged);
        auto* pick = color->addAction(QIcon(), QLineEdit::TrailingPosition);
        pick->setText(QStringLiteral("..."));
        zq::ui::connectGuarded(pick, &QAction::triggered, this, [this, color] {
            const QColor start = colorFromStoredValue(color->text()).value_or(Qt::white);
            const QColor c = QColorDialog::getColor(start, this);
            // The colour is stored with red in the lowest byte, then green, then blue, as eight
            // hex digits. Red 255, green 128, blue 0 gives 255 + 128 * 256, written "0x000080ff".
            // A cancelled dialog returns an invalid colour and the text stays as it was.
            if (c.isValid())
                color->setText(QStringLiteral("0x%1").arg(uint(c.red() | (c.green() << 8) | (c.blue() << 16)),
                                                          8, 16, QLatin1Char('0')));
        });
    }
    if (QLineEdit* image = lineEdit(QStringLiteral("edMainBkImageFile"))) {
        connect(image, &QLineEdit::textChanged, this, [this] {
            if (!m_loading)
                TaustMuudetud = true;
        });
        auto* pick = image->addAction(QIcon(), QLineEdit::TrailingPosition);
        pick->setText(QStringLiteral("..."));
        zq::ui::connectGuarded(pick, &QAction::triggered, this, [this, image] {
            const QString file = QFileDialog::getOpenFileName(this, {}, image->text(),
                                                              _("Pildid (*.png *.jpg *.jpeg *.bmp *.gif)"));
            if (!file.isEmpty())
                image->setText(file);
        });
    }
    // activated fires only when the user picks an item and not for setCurrentIndex, so this
    // handler needs no test of m_loading as the picture and colour handlers do.
    if (auto* position = qobject_cast<QComboBox*>(control(QStringLiteral("cbMainBkImagePosition"))))
        connect(position, QOverload<int>::of(&QComboBox::activated), this, [this] { TaustMuudetud = true; });
    const std::pair<const char*, QString> folders[] = {
        {"edFirmaDokRootDir", _("Üldkataloogi valik")},
        {"edFirmaDokDir", _("Firma dokumentide kataloogi valik")},
        {"edArveFailideKataloog", _("Arvefailide sihtkataloogi valik")}};
    for (const auto& [name, caption] : folders) {
        QLineEdit* ed = lineEdit(QString::fromLatin1(name));
        auto* pick = ed->addAction(QIcon(), QLineEdit::TrailingPosition);
        pick->setText(QStringLiteral("..."));
        // The caption is copied into the handler because the folders array is gone once
        // buildControls returns, while the button can be pressed at any later time. An empty
        // answer means the dialog was cancelled, and the old folder stays.
        zq::ui::connectGuarded(pick, &QAction::triggered, this, [this, ed, caption = caption] {
            const QString dir = QFileDialog::getExistingDirectory(this, caption, ed->text());
            if (!dir.isEmpty())
                ed->setText(dir);
        });
    }
}

// After a click at most one of the two boxes is checked, and both may be off. setChecked sends no
// clicked signal, so the two handlers cannot set each other off. A stored pair with both on is
// shown as it is until one of them is clicked.
void TfmEelistused::excludeEachOther(const QString& a, const QString& b) {
    QCheckBox* first = checkBox(a);
    QCheckBox* second = checkBox(b);
    if (!first || !second)
        return;
    connect(first, &QCheckBox::clicked, this, [second](bool on) {
        if (on)
            second->setChecked(false);
    });
    connect(second, &QCheckBox::clicked, this, [first](bool on) {
        if (on)
            first->setChecked(false);
    });
}

// Looks first among the settings' control names, then treats the name as a key and goes through
// its description, and last searches all child widgets by object name. The last step is what finds
// the group boxes and buttons, which m_controls does not hold.
QWidget* TfmEelistused::control(const QString& name) const {
    if (QWidget* w = m_controls.value(name))
        return w;
    if (const TSeadeKirjeldus* k = m_seaded->Kirjeldus(name))
        return m_controls.value(controlName(*k));
    return findChild<QWidget*>(name);
}

// Null both when no such control exists and when it is of another kind, since qobject_cast passes
// null through; lineEdit works the same way.
QCheckBox* TfmEelistused::checkBox(const QString& name) const {
    return qobject_cast<QCheckBox*>(control(name));
}

QLineEdit* TfmEelistused::lineEdit(const QString& name) const {
    return qobject_cast<QLineEdit*>(control(name));
}

// Copies every setting into its control, with m_loading set so that the colour and picture
// handlers do not take the filling for a user's change. A stored index outside the list is pulled
// to its nearest end: with three choices, 7 shows the last one, index 2, and -1 shows the first.
// The next OK then stores the index shown.
void TfmEelistused::controlsFromSeaded() {
    m_loading = true;
    for (const TSeadeKirjeldus& k : m_seaded->Kirjeldused()) {
        QWidget* w = m_controls.value(controlName(k));
        if (auto* box = qobject_cast<QCheckBox*>(w))
            box->setChecked(m_seaded->Checked(k.key));
        else if (auto* ed = qobject_cast<QLineEdit*>(w))
            ed->setText(m_seaded->Value(k.key));
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setCurrentIndex(qBound(0, m_seaded->Index(k.key), combo->count() - 1));
    }
    m_loading = false;
}

// Changes the values in memory only; the files are written by the save calls that follow in
// BitBtn1Click. Hidden and disabled controls are copied too, so they must hold what was loaded.
void TfmEelistused::seadedFromControls() {
    for (const TSeadeKirjeldus& k : m_seaded->Kirjeldused()) {
        QWidget* w = m_controls.value(controlName(k));
        if (auto* box = qobject_cast<QCheckBox*>(w))
            m_seaded->SetValue(k.key, box->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
        else if (auto* ed = qobject_cast<QLineEdit*>(w))
            m_seaded->SetValue(k.key, ed->text());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            m_seaded->SetValue(k.key, QString::number(combo->currentIndex()));
    }
}

// Only switches the dependent box on or off for clicking. Its check mark stays, so it is saved
// even while disabled and is back in use as soon as the partner is checked again.
void TfmEelistused::applyEnableRule() {
    for (const auto& [eraldi, partner] : kEraldiPartners) {
        QCheckBox* box = checkBox(QString::fromLatin1(eraldi));
        QCheckBox* of = checkBox(QString::fromLatin1(partner));
        if (box && of)
            box->setEnabled(of->isChecked());
    }
}

void TfmEelistused::LoadFirmaSeaded() {
    // Cleared before the early return too, so the flag is down after this call whether or not a
    // company is open.
    TaustMuudetud = false;
    if (!m_mainData.isFirmaOpen())
        return;
    m_seaded->LoadFirma();
    controlsFromSeaded();
    // The role belongs to the open company, so it is asked anew after each opening. Disabling the
    // file name group does more than stop editing: BitBtn1Click then leaves out SaveSetupParams.
    const bool admin = m_seaded->IsAdminRole();
    grLDokFailiNimi->setVisible(m_warehouse);
    grLDokFailiNimi->setEnabled(admin);
    panExternalProgramLink->setVisible(admin);
    TaustMuudetud = false;
}

void TfmEelistused::showEvent(QShowEvent* event) {
    // The card terminal and the scale are read again at every showing: other
    // workstation tools may have written them.
    if (m_warehouse) {
        // This refills every control and not just the terminal's, so the enable rule has to be
        // applied again afterwards.
        loadKaardiTerminal();
        applyEnableRule();
    }
    QDialog::showEvent(event);
}

void TfmEelistused::loadKaardiTerminal() {
    QCheckBox* olemas = checkBox(QStringLiteral("cbKaardiTerminalOlemas"));
    QLineEdit* url = lineEdit(QStringLiteral("edPosXMLURL"));
    // The old switch and address are taken from the controls before the reload overwrites them;
    // they are the only record of what was shown last. The terminal is then asked only if it is on
    // and one of the two differs, which keeps an ordinary showing from waiting for it.
    const bool wasOn = olemas->isChecked();
    const QString wasUrl = url->text().trimmed();
    m_seaded->LoadProgram();
    m_seaded->LoadKaardiTerminal();
    controlsFromSeaded();
    const bool changed = olemas->isChecked() != wasOn || url->text() != wasUrl;
    if (olemas->isChecked() && changed && m_terminal) {
        // A terminal that does not answer now is no reason to keep the
        // preferences from opening; the payment itself tells.
        try {
            TMyHourGlass wait;
            m_terminal->requestParameters();
        } catch (const std::exception&) {
        }
    }
    // The printer rereads its settings even when nothing changed or the terminal gave no answer.
    if (m_terminal)
        m_terminal->reloadPrinter();
}

// Called after the files are written, with the address that stood in the program's file before, so
// that the two can be compared. Unlike in loadKaardiTerminal, a failing terminal is reported: the
// exception leaves BitBtn1Click before accept, and the window stays open for correction.
void TfmEelistused::saveKaardiTerminal(const QString& storedUrl) {
    if (!m_warehouse)
        return;
    const bool changed = storedUrl != m_seaded->GetPosXMLURL().trimmed();
    if (m_seaded->IsKaardiTerminalOlemas() && changed && m_terminal) {
        try {
            TMyHourGlass wait;
            m_terminal->requestParameters();
        } catch (const EZQError& e) {
            throw EZQError(_("Kaarditerminali ühenduse viga:") + u'\n' + e.message());
        }
    }
    if (m_terminal)
        m_terminal->reloadPrinter();
}

void TfmEelistused::btTestPosXMLClick() {
    if (!m_warehouse || !m_terminal)
        return;
    TMyHourGlass wait;
    // Uses the text in the field and not the saved setting, so an address can be tried before OK.
    m_terminal->testConnection(lineEdit(QStringLiteral("edPosXMLURL"))->text());
}

// Outer blanks are ignored and an empty field counts as valid. Otherwise the user sees the message
// first and then gets the focus back in the faulty field; the caller only has to stop on false.
bool TfmEelistused::checkDigits(QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty() || allDigits(text))
        return true;
    getUserDialogs().ShowMessage(MessageKind::Error, _("'%1' ei ole sobiv täisarv").arg(text), _("Viga"));
    edit->setFocus();
    return false;
}

bool TfmEelistused::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        auto* focus = static_cast<QFocusEvent*>(event);
        // A window that lost the focus as a whole (a message box) is no leaving.
        if (edit && focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason)
            checkDigits(edit);
    }
    // The event is passed on whatever the check found, so the field still handles its own loss of
    // focus.
    return QDialog::eventFilter(watched, event);
}

void TfmEelistused::colorChanged() {
    if (m_loading)
        return;
    TaustMuudetud = true;
    QLineEdit* color = lineEdit(QStringLiteral("edMainBkColor"));
    const std::optional<QColor> c = colorFromStoredValue(color->text());
    // The field shows the typed colour as its own background. Text that cannot be read as a colour
    // clears the style sheet and brings back the normal look.
    color->setStyleSheet(c ? QStringLiteral("QLineEdit { background: %1; }").arg(c->name()) : QString());
}

void TfmEelistused::BitBtn1Click() {
    // Checked again because Enter can press OK while the focus is still in the field. A bad number
    // ends the method before anything is copied or written.
    for (const char* name : {"edPaevi", "edPvvPartnNimiKordus", "edScaleTimeout"})
        if (QLineEdit* ed = lineEdit(QString::fromLatin1(name)); ed && !checkDigits(ed))
            return;
    seadedFromControls();
    // The former address must be read from the file at this very point: seadedFromControls has
    // already replaced it in memory, and SaveProgram is about to replace it on disk.
    const QString storedUrl = TUTF8IniFile(GetMainIniFileName())
                                  .ReadString(QStringLiteral("Main"), QStringLiteral("PosXML_URL"), {});
    // A file that cannot be written is told and the rest still goes.
    zq::ui::runGuarded([this] { m_seaded->SaveProgram(); });
    zq::ui::runGuarded([this] { m_seaded->SaveFirma(); });
    // The settings stay written when the terminal then fails to answer.
    saveKaardiTerminal(storedUrl.trimmed());
    // isHidden tells only of an explicit hide, so the group still counts when another tab is in
    // front; isVisible would be false then and the parameters would not be saved.
    if (grLDokFailiNimi->isEnabled() && !grLDokFailiNimi->isHidden())
        m_seaded->SaveSetupParams();
    accept();
}

// The window and its settings object live on after closing, so edits left in the controls would
// come back at the next showing. Everything is therefore read again from storage, the company's
// part only if one is open, before the window closes.
void TfmEelistused::btCancelClick() {
    TaustMuudetud = false;
    m_seaded->LoadProgram();
    controlsFromSeaded();
    LoadFirmaSeaded();
    if (m_warehouse)
        loadKaardiTerminal();
    applyEnableRule();
    reject();
}

void TfmEelistused::btMuudaParooliClick() {
    QString newPassword, oldPassword;
    // The dialog takes the new password first and the old one second, ChangeUserPassword the other
    // way round. Both are plain strings, so the compiler would not notice a swap.
    TdlgChangePassw dlg(this, m_mainData.PasswordNeedsLettersAndDigits, m_mainData.MinPasswordLength,
                        newPassword, oldPassword, m_mainData.Kasutaja().UserName);
    if (dlg.exec() == QDialog::Accepted)
        m_mainData.ChangeUserPassword(oldPassword, newPassword);
}

} // namespace zq::shell
