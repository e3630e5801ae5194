/*
 * Lets the user enter a date range and remembers it in an ini file between uses. Both constructors
 * build the controls, then register the two edits with a TSaveCompList, which loads their earlier
 * values. Leaving an edit turns a keyword into its date or tidies the typed text. OK resolves
 * keywords, checks both edits, saves and only then closes. The file name and section come from
 * virtual methods, asked for when needed.
 */
#include "ui/framework/fmbaaskuupvahe.h"
#include "ui/framework/window_placement.h"

#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/language.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/checkvariableedit.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace zq::util;

namespace zq::ui {

namespace {

// The names the two dates are registered under for saving; changing one loses touch with values
// already remembered.
const QString kAlgusKey = QStringLiteral("ALGUSKUUPAEV");
const QString kLoppKey = QStringLiteral("LOPUKUUPAEV");

// Empty text gives a null date, but text that is no date lets the parser's exception through, so
// the date getters can throw too.
QDate dateOfEdit(const QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return {};
    return ParseDateWithMonthNames(text);
}

} // namespace

TfmBaasKuupVahe::TfmBaasKuupVahe(QWidget* owner)
    : QDialog(owner) {
    build();
    UseDesktopFont = zq::ledger::desktopFontFlag();
    if (UseDesktopFont)
        setFont(QApplication::font());
    // A virtual call from a constructor reaches this class's version, not a descendant's. A
    // descendant that overrides the registration or the section must therefore register or load
    // again in its own constructor.
    RegisterSaveControls();
}

TfmBaasKuupVahe::TfmBaasKuupVahe(QWidget* owner, int tag, QCheckBox* rememberBox, const QString& sectionName,
                                 const QString& defaultStart)
    : QDialog(owner)
    , Tag(tag)
    , m_rememberBox(rememberBox)
    , m_sectionName(sectionName) {
    build();
    RegisterSaveControls();
    // The registration above ran while m_defaultStart was still empty, so the default is put in
    // here. It fills the start edit only if loading left it blank: a remembered date wins over
    // defaultStart.
    m_defaultStart = defaultStart;
    if (edAlgusKuupaev->text().trimmed().isEmpty())
        edAlgusKuupaev->setText(m_defaultStart);
}

// Defined here because the header only forward-declares TSaveCompList, and the unique_ptr needs
// the complete type to delete it.
TfmBaasKuupVahe::~TfmBaasKuupVahe() = default;

void TfmBaasKuupVahe::build() {
    setObjectName(QStringLiteral("fmBaasKuupVahe"));
    setWindowTitle(_("Kuupäevavahemik"));
    // These hints leave the title bar without a close button. Escape still rejects the dialog,
    // even while Cancel is hidden.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* grid = new QGridLayout(this);
    lblAlgus = new QLabel(_("Alguskuupäev:"), this);
    lblAlgus->setObjectName(QStringLiteral("Label1"));
    lblLopp = new QLabel(_("Lõpu kuupäev"), this);
    lblLopp->setObjectName(QStringLiteral("Label2"));
    edAlgusKuupaev = new zq::db::TEditBtn(this);
    edAlgusKuupaev->setObjectName(QStringLiteral("edAlgusKuupaev"));
    edLopuKuupaev = new zq::db::TEditBtn(this);
    edLopuKuupaev->setObjectName(QStringLiteral("edLopuKuupaev"));
    grid->addWidget(lblAlgus, 0, 0);
    grid->addWidget(edAlgusKuupaev, 0, 1);
    grid->addWidget(lblLopp, 1, 0);
    grid->addWidget(edLopuKuupaev, 1, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    okButton = new QPushButton(_("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    btCancel = new QPushButton(_("&Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setVisible(false);
    row->addWidget(okButton);
    row->addWidget(btCancel);
    grid->addLayout(row, 2, 0, 1, 2);
    connectGuarded(okButton, &QPushButton::clicked, this, &TfmBaasKuupVahe::BitBtn1Click);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (zq::db::TEditBtn* edit : {edAlgusKuupaev, edLopuKuupaev}) {
        // Loss of focus reaches the form through this filter; without it edAlgusKuupaevExit would
        // not run.
        edit->installEventFilter(this);
        connect(edit, &zq::db::TEditBtn::btnClick, this,
                [this, edit] { runGuarded([&] { edAlgusKuupaevBtnClick(edit); }); });
    }
    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
    tlkLanguage1->Loaded();
}

void TfmBaasKuupVahe::RegisterSaveControls() {
    // The callback captures this, which is sound because the form owns the list. Called after
    // construction, it reaches a descendant's GetSaveFileName. Running this method again replaces
    // the list and its registrations.
    m_saveList = std::make_unique<TSaveCompList>([this] { return GetSaveFileName(); });
    // A date pair: a keyword typed into either edit is remembered as such.
    m_saveList->AddComponent(edAlgusKuupaev, kAlgusKey, m_defaultStart, int(TParamEditKind::Date),
                             int(TParamEditRole::Start), 0);
    m_saveList->AddComponent(edLopuKuupaev, kLoppKey, QString(), int(TParamEditKind::Date),
                             int(TParamEditRole::End), 0);
    // Loading comes last, once both edits are known to the list.
    m_saveList->LoadFromIni(GetSaveSection());
}

// Evaluated anew for each load and save, so the box's state at OK decides where the dates go, not
// its state at opening. The QPointer turns null if the box is destroyed first, which counts as
// unticked.
QString TfmBaasKuupVahe::GetSaveSection() const {
    if (m_rememberBox && m_rememberBox->isChecked())
        return m_sectionName;
    return {};
}

QString TfmBaasKuupVahe::GetSaveFileName() const {
    return zq::maindata::GetMainIniFileName();
}

bool TfmBaasKuupVahe::CheckValues(QStringList& errors) {
    CheckVariableEdit(edAlgusKuupaev, TVariableKind::Date, false, _("alguskuupäev"), errors);
    CheckVariableEdit(edLopuKuupaev, TVariableKind::Date, false, _("lõpukuupäev"), errors);
    // Looks at the whole list, so entries a descendant added before calling this also make the
    // answer false.
    return errors.isEmpty();
}

QString TfmBaasKuupVahe::GetAlgusKuupSql() const {
    return zq::db::EditTextToSqlLiteral(edAlgusKuupaev);
}

QString TfmBaasKuupVahe::GetLopuKuupSql() const {
    return zq::db::EditTextToSqlLiteral(edLopuKuupaev);
}

QDate TfmBaasKuupVahe::GetAlgusKuupaev() const {
    return dateOfEdit(edAlgusKuupaev);
}

QDate TfmBaasKuupVahe::GetLopuKuupaev() const {
    return dateOfEdit(edLopuKuupaev);
}

void TfmBaasKuupVahe::SetAlgusKuupaev(const QDate& date) {
    // An invalid date clears the edit.
    edAlgusKuupaev->setText(date.isValid() ? date.toString(getFormatSettings().shortDateFormat) : QString());
}

void TfmBaasKuupVahe::SetLopuKuupaev(const QDate& date) {
    edLopuKuupaev->setText(date.isValid() ? date.toString(getFormatSettings().shortDateFormat) : QString());
}

void TfmBaasKuupVahe::ShowCancel(bool show) {
    btCancel->setVisible(show);
}

void TfmBaasKuupVahe::edAlgusKuupaevExit(zq::db::TEditBtn* edit) {
    // A keyword the list has handled is finished here; the separator clean-up is for ordinary text
    // only.
    if (m_saveList && m_saveList->ShowKeywordDate(edit))
        return;
    edit->setText(zq::ledger::CleanDateFilterText(edit->text(), DateSeparators));
}

void TfmBaasKuupVahe::BitBtn1Click() {
    // Enter can trigger the default button while an edit still has the focus, so its exit handling
    // may not have run. Keywords are resolved here before the check reads the edits.
    m_saveList->ShowKeywordDates();
    QStringList errors;
    if (!CheckValues(errors)) {
        // One problem per line. The dialog stays open and nothing is saved.
        getUserDialogs().ShowMessage(MessageKind::Error, errors.join(u'\n'), _("Viga"));
        return;
    }
    m_saveList->SaveToIni(GetSaveSection());
    accept();
}

void TfmBaasKuupVahe::edAlgusKuupaevBtnClick(zq::db::TEditBtn* edit) {
    // Unreadable text throws here, before the calendar opens; empty text opens it without a preset
    // day.
    const QDate shown = dateOfEdit(edit);
    if (const auto picked =
            TdlgCalendar::pickDate(this, shown.isValid() ? QDateTime(shown, QTime()) : QDateTime())) {
        edit->setText(picked->toString(getFormatSettings().shortDateFormat));
        // The picked day is a fixed date, so a keyword kept for this edit is dropped; otherwise it
        // could be remembered in place of the day chosen.
        if (m_saveList)
            m_saveList->SetRelativeDate(edit, {});
    }
}

bool TfmBaasKuupVahe::eventFilter(QObject* watched, QEvent* event) {
    // Any loss of focus counts, including a switch to another window. The event then goes on to
    // the base class, so the edit still gets its normal focus handling.
    if (event->type() == QEvent::FocusOut) {
        if (auto* edit = qobject_cast<zq::db::TEditBtn*>(watched))
            runGuarded([&] { edAlgusKuupaevExit(edit); });
    }
    return QDialog::eventFilter(watched, event);
}

void TfmBaasKuupVahe::showEvent(QShowEvent* event) {
    PlaceNewWindow(this);
    QDialog::showEvent(event);
}

} // namespace zq::ui
