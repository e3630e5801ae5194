/*
 * Holds what partner cards share: helpers that create bound controls on a caller's grid, the
 * partner type rules, the web account panel and the lookups behind labels and buttons. Values live
 * in the current row of MainDataSource's dataset, and the controls are bound to it by field name.
 * Changes in the row come back through recordChanged and refresh the web account box, while a
 * click on a type radio enables or disables the groups that suit that type. showEvent runs both
 * paths once, so that the first picture matches the row.
 */
#include "registers/fmpartnerbaas.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/ui/choicebindings.h"
#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/textbindings.h"
#include "core/util/error.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/dlgpartwebuidpw.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

// The position is the radio button's index and the text is what ISIKU_TYYP stores, and the two
// differ: index 0 stores "0", index 1 stores "2" and index 2 stores "1". The rules in this class
// compare the index, not the stored value, so reordering the list changes what existing rows mean.
const QStringList TfmPartnerBaas::PartnerTypeValues = {QStringLiteral("0"), QStringLiteral("2"),
                                                       QStringLiteral("1")};

namespace {

// Used in the constructor's initialiser list, so a card without the partner module fails there
// with a readable message and the other methods can use m_partners without a check.
zq::partners::TdmPartnerData* requirePartners(zq::ui::TWindowServices& services) {
    if (!services.dmPartnerData)
        throw EZQError(QStringLiteral("Partnerikaart vajab laoandmete moodulit, seda ei ole loodud"));
    return services.dmPartnerData;
}

} // namespace

TfmPartnerBaas::TfmPartnerBaas(zq::ui::TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet,
                               bool insert)
    : TfmDataEditForm(owner, dataSet, insert)
    , m_services(services)
    , m_partners(requirePartners(services)) {
    setWindowTitle(QStringLiteral("Partner"));
    // The handler reads fields and may throw, and an exception must not pass out of a slot into
    // Qt's event loop, hence the guard.
    connect(MainDataSource, &zq::db::DataSource::recordChanged, this,
            [this](zq::db::Field* field) { zq::ui::runGuarded([&] { MainDataSourceDataChange(field); }); });
}

TfmPartnerBaas::~TfmPartnerBaas() = default;

zq::db::DataSet* TfmPartnerBaas::partner() const {
    return MainDataSource->dataSet();
}

bool TfmPartnerBaas::webAccounts() const {
    return m_partners->MainData().Flags().HasWebAccounts;
}

// Takes two grid cells, the label at col and the edit at col + 1. The object name is "dbed" plus
// the field, so REGNR gives dbedREGNR. The label stays in m_lastLabel until the next add call, so
// a caller that wants it must take it straight away.
QLineEdit* TfmPartnerBaas::addEdit(QGridLayout* grid, int row, int col, const QString& caption,
                                   const QString& field, QWidget* parent) {
    m_lastLabel = new QLabel(caption, parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("dbed") + field);
    m_lastLabel->setBuddy(edit);
    grid->addWidget(m_lastLabel, row, col);
    grid->addWidget(edit, row, col + 1);
    m_controls.bind(edit, MainDataSource, field);
    return edit;
}

zq::db::TDBEditBtn* TfmPartnerBaas::addButtonEdit(QGridLayout* grid, int row, int col, const QString& caption,
                                                  const QString& field, QWidget* parent) {
    m_lastLabel = new QLabel(caption, parent);
    auto* edit = new zq::db::TDBEditBtn(parent);
    edit->setObjectName(QStringLiteral("dbed") + field);
    // This control binds itself to the field and does not go through m_controls.
    edit->setDataField(MainDataSource, field);
    m_lastLabel->setBuddy(edit);
    grid->addWidget(m_lastLabel, row, col);
    grid->addWidget(edit, row, col + 1);
    return edit;
}

zq::db::TDBEditBtn* TfmPartnerBaas::addAddressEdit(QGridLayout* grid, int row, int col,
                                                   const QString& caption, const QString& field,
                                                   QWidget* parent) {
    zq::db::TDBEditBtn* edit = addButtonEdit(grid, row, col, caption, field, parent);
    // When the main data makes splitting addresses compulsory, the text can't be typed and the
    // button's address dialog is the way to change it.
    if (partners().MainData().IsAadrJupitamineKohustuslik() && edit->binding())
        edit->binding()->setReadOnly(true);
    // The field name is captured by value, since the parameter is gone by the time the button is
    // clicked.
    zq::ui::connectGuarded(edit, &zq::db::TDBEditBtn::btnClick, this,
                           [this, field] { dbedAADRBtnClick(field); });
    return edit;
}

void TfmPartnerBaas::dbedAADRBtnClick(const QString& fieldName) {
    zq::ui::TAddressDialog* dialog = services().addressDialog;
    zq::db::DataSet* ds = partner();
    if (!dialog || !ds)
        return;
    zq::db::Field& field = ds->fieldByName(fieldName);
    dialog->EditAddress(this, field, partners().MainData().IsAadrJupitaKoheEE(),
                        partners().MainData().IsAadrJupitaKohe());
}

QCheckBox* TfmPartnerBaas::addCheck(QGridLayout* grid, int row, int col, const QString& caption,
                                    const QString& field, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("dbcb") + field);
    // The box spans both columns, the same width as a label and its edit, so checks and edits can
    // be mixed in one grid.
    grid->addWidget(box, row, col, 1, 2);
    m_controls.bind(box, MainDataSource, field, QStringLiteral("1"), QStringLiteral("0"));
    return box;
}

void TfmPartnerBaas::buildTypeGroup(QWidget* parent, const QStringList& captions) {
    dbrgrPartnTyyp = new QGroupBox(QStringLiteral("Tüüp"), parent);
    dbrgrPartnTyyp->setObjectName(QStringLiteral("dbrgrPartnTyyp"));
    auto* box = new QVBoxLayout(dbrgrPartnTyyp);
    // Captions are matched to PartnerTypeValues by position, so they must come in that order. The
    // names count from the list's size before the append: partnTyypItems0, partnTyypItems1 and so
    // on.
    for (const QString& caption : captions) {
        auto* item = new QRadioButton(caption, dbrgrPartnTyyp);
        item->setObjectName(QStringLiteral("partnTyypItems") + QString::number(partnTyypItems.size()));
        box->addWidget(item);
        partnTyypItems << item;
    }
    // The binding stores the choice first; the rules then see the row's type.
    m_typeBinding = &m_controls.bindRadioGroup(dbrgrPartnTyyp, MainDataSource, QStringLiteral("ISIKU_TYYP"),
                                               PartnerTypeValues);
    // Qt calls the slots of a signal in the order they were connected, so this loop belongs after
    // bindRadioGroup. clicked comes from the user and not from setChecked, which is why showEvent
    // has to apply the rules itself for a loaded row.
    for (QRadioButton* item : partnTyypItems)
        zq::ui::connectGuarded(item, &QRadioButton::clicked, this, [this] { dbrgrPartnTyypClick(true); });
}

void TfmPartnerBaas::buildPersonGroup(QWidget* parent) {
    gbIsikuAndmed = new QGroupBox(QStringLiteral("Isiku andmed"), parent);
    gbIsikuAndmed->setObjectName(QStringLiteral("gbIsikuAndmed"));
    auto* grid = new QGridLayout(gbIsikuAndmed);
    addEdit(grid, 0, 0, QStringLiteral("Eesnimi:"), QStringLiteral("EESNIMI"), gbIsikuAndmed);
    addEdit(grid, 1, 0, QStringLiteral("Perenimi:"), QStringLiteral("PERENIMI"), gbIsikuAndmed);
    addEdit(grid, 2, 0, QStringLiteral("Isikukood:"), QStringLiteral("ISIKUKOOD"), gbIsikuAndmed);
    auto* birth = new QLabel(QStringLiteral("Sünniaeg (p/k/a):"), gbIsikuAndmed);
    grid->addWidget(birth, 3, 0);
    auto* row = new QHBoxLayout;
    // Day, month and year are three separate fields, each with its own edit, sharing one grid
    // cell.
    for (const char* name : {"SYNNI_PAEV", "SYNNI_KUU", "SYNNI_AASTA"}) {
        auto* edit = new QLineEdit(gbIsikuAndmed);
        edit->setObjectName(QStringLiteral("dbed") + QLatin1String(name));
        m_controls.bind(edit, MainDataSource, QString::fromLatin1(name));
        row->addWidget(edit);
    }
    grid->addLayout(row, 3, 1);
    addEdit(grid, 4, 0, QStringLiteral("Dokum.nr:"), QStringLiteral("DOK_NR"), gbIsikuAndmed);
    addEdit(grid, 5, 0, QStringLiteral("Dok.väljast.kp:"), QStringLiteral("DOK_VALJASTATUD"), gbIsikuAndmed);
}

void TfmPartnerBaas::buildWebPanel(QWidget* parent) {
    panWebUid = new QFrame(parent);
    panWebUid->setObjectName(QStringLiteral("panWebUid"));
    auto* row = new QHBoxLayout(panWebUid);
    lblWebUid = new QLabel(QStringLiteral("<u>Veebilehe kasutajakonto</u>"), panWebUid);
    lblWebUid->setToolTip(QStringLiteral("Veebilehe kasutajakonto muutmine"));
    lblWebUid->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse release is caught in eventFilter.
    lblWebUid->installEventFilter(this);
    cbWebUid = new QCheckBox(panWebUid);
    cbWebUid->setToolTip(QStringLiteral("Kas veebilehe kasutajakonto on olemas"));
    row->addWidget(lblWebUid);
    row->addWidget(cbWebUid);
    row->addStretch();
    zq::ui::connectGuarded(cbWebUid, &QCheckBox::clicked, this, &TfmPartnerBaas::cbWebUidClick);
    panWebUid->setVisible(webAccounts());
}

void TfmPartnerBaas::FormCreate() {
    TfmDataEditForm::FormCreate();
    // Either label may be null when a card has no such field. Labels must be assigned before this
    // runs, or they get neither the link look nor the click.
    for (QLabel* label : {lblNIMI, lblREGNR})
        if (label) {
            label->setCursor(Qt::PointingHandCursor);
            label->setStyleSheet(QStringLiteral("color: palette(link);"));
            label->setToolTip(QStringLiteral("Ava väline firmainfo päring"));
            label->installEventFilter(this);
        }
}

void TfmPartnerBaas::showEvent(QShowEvent* event) {
    TfmDataEditForm::showEvent(event);
    zq::ui::runGuarded([&] {
        dbrgrPartnTyypClick(false);
        // A null field stands for the whole record, so the web account box is refreshed whatever
        // changed last.
        MainDataSourceDataChange(nullptr);
    });
}

bool TfmPartnerBaas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched &&
        (watched == lblWebUid || watched == lblNIMI || watched == lblREGNR)) {
        zq::ui::runGuarded([&] {
            if (watched == lblWebUid)
                lblWebUidClick();
            else
                lblNIMIClick(watched == lblREGNR);
        });
        // The release counts as handled even when the action fails, because runGuarded has already
        // dealt with the error.
        return true;
    }
    return TfmDataEditForm::eventFilter(watched, event);
}

int TfmPartnerBaas::partnTyypIndex() const {
    for (int i = 0; i < partnTyypItems.size(); ++i)
        if (partnTyypItems[i]->isChecked())
            return i;
    // No button is checked when, for example, no type has been chosen yet; callers treat -1 as a
    // case of its own.
    return -1;
}

void TfmPartnerBaas::EnableIsikuAndmed(bool on) {
    zq::db::SetGroupBoxEnabled(gbIsikuAndmed, on);
}

// A type change by the user is checked against the web account first, before anything is enabled,
// so a refused change leaves the groups as they were. With fromClick false that check is skipped,
// and a row that already breaks the rule can still be shown.
void TfmPartnerBaas::dbrgrPartnTyypClick(bool fromClick) {
    const int index = partnTyypIndex();
    zq::db::DataSet* ds = partner();
    if (fromClick && index == 0 && webAccounts() && ds &&
        !ds->fieldByName(QStringLiteral("WEB_UID")).asString().isEmpty()) {
        // The stored type comes back on the radio group.
        m_typeBinding->reset();
        throw EZQError(QStringLiteral("Veebilehe kasutajakonto omanik ei saa olla jur.isik"));
    }
    // Index 0 normally disables the personal data, but if something is filled in there the group
    // stays enabled so that the user can see and clear it. The company controls are off just for
    // index 2; with no type chosen, both sides are open.
    EnableIsikuAndmed(index == 1 || index == 2 || index == -1 || zq::db::GroupBoxHasInput(gbIsikuAndmed));
    for (QWidget* w : m_companyControls)
        w->setEnabled(index == 0 || index == 1 || index == -1);
    // Runs last, so what it sets on these same widgets stands.
    applyTypeRules(index);
}

void TfmPartnerBaas::lblWebUidClick() {
    zq::db::DataSet* ds = partner();
    if (!ds)
        return;
    // Type index 0 blocks creating an account, not opening one: a partner that already has a
    // WEB_UID gets the dialog whatever the type.
    if (ds->fieldByName(QStringLiteral("WEB_UID")).asString().isEmpty() && partnTyypIndex() == 0)
        throw EZQError(QStringLiteral("Veebilehe kasutajakonto saab olla ainult eraisikul"));
    TdlgPartWebUidPw dialog(*m_partners, this, *ds);
    dialog.exec();
}

// The box only shows whether the partner has a user id.
void TfmPartnerBaas::cbWebUidClick() {
    // The click has already toggled the box, so its state is set back from WEB_UID here.
    // setChecked does not emit clicked, so this does not call itself again.
    zq::db::DataSet* ds = partner();
    cbWebUid->setChecked(ds && ds->isActive() &&
                         !ds->fieldByName(QStringLiteral("WEB_UID")).asString().isEmpty());
}

void TfmPartnerBaas::MainDataSourceDataChange(zq::db::Field* field) {
    if (!webAccounts() || !cbWebUid)
        return;
    // Changes to other fields are skipped, so the box is not recomputed on each edit in the card.
    if (!field || field->fieldName() == QLatin1String("WEB_UID"))
        cbWebUidClick();
}

void TfmPartnerBaas::lblNIMIClick(bool regNr) {
    zq::db::DataSet* ds = partner();
    if (!ds)
        return;
    // The registry number is preferred if its label was clicked and it isn't blank: " 12345 " is
    // sent as "12345" with byRegNr true. A blank number falls back to the name with byRegNr false,
    // and if that is empty too nothing is opened.
    QString text = regNr ? ds->fieldByName(QStringLiteral("REGNR")).asString().trimmed() : QString();
    const bool byRegNr = !text.isEmpty();
    if (!byRegNr)
        text = ds->fieldByName(QStringLiteral("NIMI")).asString();
    if (!text.isEmpty())
        m_partners->MainData().OpenKrediidiInfo(ds, text, byRegNr);
}

void TfmPartnerBaas::fieldLookupClick(const QString& fieldName) {
    // The lookup gets an empty search text, so what stands in the field is not passed on as a
    // search.
    if (zq::db::DataSet* ds = partner())
        m_partners->LookupField(ds->fieldByName(fieldName), QString());
}

} // namespace zq::registers
