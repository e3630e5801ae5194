/*
 * Two Qt dialogs edit the current account row through data-bound controls. The base dialog builds
 * its widgets, binds them to fields of the data module's account source, and on OK moves their
 * contents into the row and closes. The derived dialog adds buttons that ask a lookup broker for a
 * key and write it to a field. A group change, picked or typed, goes through the data module and
 * is compared with the remembered m_oldGroup, so a finished move is not repeated at OK. Widgets
 * have to exist before they are bound, which fixes the order of the constructor steps.
 */
#include "registers/fmfirmakonto.h"

#include "ui/lookup/otsija.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmlihteditlist.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::registers {

namespace {

// Pairs a dataset field with its Estonian caption. The field name serves three uses: the object
// name of the box, the key in m_rules and the field that the radio buttons are bound to.
struct RuleCaption {
    const char* field;
    const char* caption;
};

// The order sets the place in the grid, and ISIK_K has to stay first because buildRules takes the
// first entry as rgIsik.
const RuleCaption kRules[] = {
    {"ISIK_K", "Isik"},       {"LEPING_K", "Leping"},         {"ARVE_K", "Arve (viide)"},
    {"PROJEKT_K", "Projekt"}, {"AK_K", "Allkonto"},           {"KM_KOOD_K", "KM-kood"},
    {"RIIGI_KOOD_K", "Riik"}, {"PVK_KOOD_K", "Põhivara kl"},  {"OMAKAPIT_K", "Omakapit kl"},
    {"OBJKL_K", "Obj kl"},    {"TEGEVUSALA_K", "Teg.ala kl"}, {"EMTAK_K", "EMTAK kl"}};
// Kept apart from the rules above because these boxes go into their own group, which the
// constructor shows or hides as a whole.
const RuleCaption kStateRules[] = {{"R_ALLIKAS_K", "Allikas"},
                                   {"R_TEGEVUSALA_K", "Tegevusala"},
                                   {"R_RAHAVOOG_K", "Rahavoo kood"},
                                   {"R_TEH_PART_K", "Tehingupartner"}};

// "Keelatud", "Lubatud", "Kohustuslik" stored as 1, 2, 3.
QGroupBox* ruleBox(QWidget* parent, const RuleCaption& rule) {
    // The caption is decoded as UTF-8 since some captions hold letters such as "õ"; the field
    // names are plain ASCII, so Latin-1 is enough for them. ISIK_K gives the object name
    // "rgISIK_K".
    auto* box = new QGroupBox(_(QString::fromUtf8(rule.caption)), parent);
    box->setObjectName(QStringLiteral("rg") + QString::fromLatin1(rule.field));
    auto* row = new QHBoxLayout(box);
    // The button order must match the value list "1", "2", "3" given to bindRadioGroup, or a
    // choice would be stored under the wrong number. Each box is the parent of its own buttons, so
    // Qt keeps them exclusive within one rule and not across rules.
    for (const char* item : {"Keelatud", "Lubatud", "Kohustuslik"})
        row->addWidget(new QRadioButton(_(item), box));
    return box;
}

// Makes the edit read-only at widget level only; the constructor also marks the binding read-only.
// A subclass that wants the field editable has to deal with both.
QLineEdit* readOnlyEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TfmFirmaKonto::TfmFirmaKonto(zq::ledger::TdmZQMainData& dm, QWidget* owner)
    : QDialog(owner)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmFirmaKonto"));
    setWindowTitle(_("Konto"));
    zq::db::DataSource* source = &m_dm.dsFKontoplaan();
    auto* outer = new QVBoxLayout(this);
    // The form must be the first item of the outer layout, because the derived constructor finds
    // it there with itemAt(0) and inserts its own rows by index.
    auto* form = new QFormLayout;
    outer->addLayout(form);
    edKontoNr = new QLineEdit(this);
    edKontoNr->setObjectName(QStringLiteral("edKontoNr"));
    edKontoNimi = new QLineEdit(this);
    edKontoNimi->setObjectName(QStringLiteral("edKontoNimi"));
    edKontoNimi2 = new QLineEdit(this);
    edKontoNimi2->setObjectName(QStringLiteral("edKontoNimi2"));
    edKontoNimi3 = new QLineEdit(this);
    edKontoNimi3->setObjectName(QStringLiteral("edKontoNimi3"));
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(edKontoNr);
    numberRow->addWidget(edKontoNimi, 1);
    form->addRow(_("Konto:"), numberRow);
    form->addRow(_("Nimi 2:"), edKontoNimi2);
    form->addRow(_("Nimi 3:"), edKontoNimi3);
    edKtKood = readOnlyEdit(this, "edKtKood");
    edKlKood = readOnlyEdit(this, "edKlKood");
    edAkgNimi = readOnlyEdit(this, "edAkgNimi");
    form->addRow(_("Konto liik:"), edKtKood);
    form->addRow(_("Konto klass:"), edKlKood);
    form->addRow(_("Allkonto grupp:"), edAkgNimi);
    cbRahaKonto = new QCheckBox(_("On rahakonto"), this);
    cbRahaKonto->setObjectName(QStringLiteral("cbRahaKonto"));
    form->addRow(QString(), cbRahaKonto);
    edAlates = new QLineEdit(this);
    edAlates->setObjectName(QStringLiteral("edAlates"));
    edKuni = new QLineEdit(this);
    edKuni->setObjectName(QStringLiteral("edKuni"));
    auto* datesRow = new QHBoxLayout;
    datesRow->addWidget(edAlates);
    datesRow->addWidget(new QLabel(_("-kuni:"), this));
    datesRow->addWidget(edKuni);
    form->addRow(_("Kasutusel alates:"), datesRow);
    // Both builders fill members used further down: m_rules, rgIsik and gbRiigiRmtp come from the
    // first, the cash-flow labels and edits from the second. Binding or hiding them earlier would
    // work on null pointers or an empty rule list.
    outer->addWidget(buildRules(this));
    outer->addWidget(buildCashFlow(this));

    panButtons = new QWidget(this);
    panButtons->setObjectName(QStringLiteral("panButtons"));
    auto* buttons = new QHBoxLayout(panButtons);
    buttons->addStretch(1);
    btOk = new QPushButton(_("OK"), panButtons);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("Loobu"), panButtons);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    outer->addWidget(panButtons);

    m_controls.bind(edKontoNr, source, QStringLiteral("KONTO_NR"));
    m_controls.bind(edKontoNimi, source, QStringLiteral("KONTO_NIMI"));
    m_controls.bind(edKontoNimi2, source, QStringLiteral("KONTO_NIMI2"));
    m_controls.bind(edKontoNimi3, source, QStringLiteral("KONTO_NIMI3"));
    m_controls.bind(edKtKood, source, QStringLiteral("KT_KOOD")).setReadOnly(true);
    m_controls.bind(edKlKood, source, QStringLiteral("KL_KOOD")).setReadOnly(true);
    m_controls.bind(edAkgNimi, source, QStringLiteral("AKG_NIMI")).setReadOnly(true);
    // A checked box stands for "1" in the field and an unchecked one for "0".
    m_controls.bind(cbRahaKonto, source, QStringLiteral("ON_RAHA_KONTO"), QStringLiteral("1"),
                    QStringLiteral("0"));
    m_controls.bindDate(edAlates, source, QStringLiteral("KASUTUSEL_ALATES"));
    m_controls.bindDate(edKuni, source, QStringLiteral("KASUTUSEL_KUNI"));
    // One loop covers the general and the state-accounting rules, since buildRules appends both to
    // m_rules. The boxes are bound even when they are hidden below.
    for (const auto& [field, group] : m_rules)
        m_controls.bindRadioGroup(group, source, field,
                                  {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    m_controls.bind(lblLubatudD, source, QStringLiteral("LUBATUD_RVK_D_LIST"));
    m_controls.bind(lblLubatudK, source, QStringLiteral("LUBATUD_RVK_K_LIST"));
    m_controls.bind(edVaikimisiD, source, QStringLiteral("DEF_RVK_ID_D"));
    m_controls.bind(edVaikimisiK, source, QStringLiteral("DEF_RVK_ID_K"));

    // The state-accounting rules only for a state-accounting chart, the
    // person rule only where the company keeps persons; the dialog shrinks
    // to what is shown.
    gbRiigiRmtp->setVisible(m_dm.StateAccounting());
    rgIsik->setVisible(m_dm.Flags().UseIsikValue > 0);
    adjustSize();

    // btOkClick is virtual, so this one connection also runs the override of a derived dialog; the
    // subclass must not connect the button again.
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmFirmaKonto::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Lays out the rule boxes two to a row and records each with its field in m_rules, for binding and
// for ruleGroup. The grid index is split into row and column: KM_KOOD_K has index 5, so it lands
// in row 5 / 2 = 2, column 5 % 2 = 1.
QWidget* TfmFirmaKonto::buildRules(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const RuleCaption& rule : kRules) {
        QGroupBox* box = ruleBox(panel, rule);
        m_rules.append({QString::fromLatin1(rule.field), box});
        grid->addWidget(box, i / 2, i % 2);
        ++i;
    }
    // Relies on ISIK_K being the first entry appended. It is read before the state rules are
    // added, though they go to the end and would not change it.
    rgIsik = m_rules.front().second;
    gbRiigiRmtp = new QGroupBox(_("Riigi rmtp asjad"), panel);
    gbRiigiRmtp->setObjectName(QStringLiteral("gbRiigiRmtp"));
    auto* stateGrid = new QGridLayout(gbRiigiRmtp);
    int j = 0;
    for (const RuleCaption& rule : kStateRules) {
        QGroupBox* box = ruleBox(gbRiigiRmtp, rule);
        m_rules.append({QString::fromLatin1(rule.field), box});
        stateGrid->addWidget(box, j / 2, j % 2);
        ++j;
    }
    // Rounds up to the first free row and spans both columns. With 12 rules this is (12 + 1) / 2 =
    // 6, just below rows 0 to 5; with 13 it would be 7, so a half-filled last row is not
    // overlapped.
    grid->addWidget(gbRiigiRmtp, (i + 1) / 2, 0, 1, 2);
    return panel;
}

// Builds the debit and the credit box side by side with one lambda. The label and edit are passed
// as references to pointers, so each call sets the matching member of the dialog.
QWidget* TfmFirmaKonto::buildCashFlow(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    const auto box = [panel, row](const QString& caption, QLabel*& allowed, QLineEdit*& def,
                                  const char* name) {
        auto* group = new QGroupBox(caption, panel);
        auto* form = new QFormLayout(group);
        allowed = new QLabel(group);
        // The first letter of name ends the object name, so "D" gives lblLubatudD and
        // edVaikimisiD.
        allowed->setObjectName(QStringLiteral("lblLubatud") + QLatin1Char(name[0]));
        def = new QLineEdit(group);
        def->setObjectName(QStringLiteral("edVaikimisi") + QLatin1Char(name[0]));
        // The allowed list is row 0 and the default is row 1; allowedButton in the derived dialog
        // inserts its button between them by index.
        form->addRow(_("Lubatud:"), allowed);
        form->addRow(_("Vaikimisi:"), def);
        row->addWidget(group);
    };
    box(_("Rahavoo klassif deebetis"), lblLubatudD, edVaikimisiD, "D");
    box(_("Rahavoo klassif kreeditis"), lblLubatudK, edVaikimisiK, "K");
    return panel;
}

// Searches the general and the state-accounting rules alike, comparing the field name exactly,
// with case. The dialog owns the returned box, and it may be hidden.
QWidget* TfmFirmaKonto::ruleGroup(const QString& fieldName) const {
    for (const auto& [field, group] : m_rules)
        if (field == fieldName)
            return group;
    return nullptr;
}

// The controls are written to the row before accept, so that code waiting on the dialog finds the
// row complete when it continues. Nothing is posted here.
void TfmFirmaKonto::btOkClick() {
    m_controls.updateRecord();
    accept();
}

// The base constructor has already built and bound the common controls, so this one only adds to
// them. It also records the state of the row at opening, so the dataset must be on its row, or in
// its insert, before the dialog is created.
TfmFirmaKontoMuut::TfmFirmaKontoMuut(zq::ledger::TdmZQMainData& dm, QWidget* owner,
                                     zq::lookup::TdmOtsija* broker, zq::ui::TWindowServices* services)
    : TfmFirmaKonto(dm, owner)
    , m_broker(broker)
    , m_services(services) {
    zq::db::DataSource* source = &m_dm.dsFKontoplaan();
    edAkgId = new QLineEdit(this);
    edAkgId->setObjectName(QStringLiteral("edAkgId"));
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Returns the button it places, so that a button can be created, laid out and stored in a
    // member in one expression.
    const auto add = [row](QPushButton* button) {
        row->addWidget(button);
        return button;
    };
    btKontoTyyp = add(chooseButton("btKontoTyyp", _("Tüüp..."), QStringLiteral("PickKontoLiik"),
                                   QStringLiteral("KT_KOOD")));
    btKontoKlass = add(chooseButton("btKontoKlass", _("Klass..."), QStringLiteral("PickKontoKlass"),
                                    QStringLiteral("KL_KOOD")));
    // Does not use chooseButton, because a new group can mean moving sub-accounts, while
    // chooseButton would simply write the field.
    btAkGrupp = add(new QPushButton(_("Allkontogrupp..."), buttons));
    btAkGrupp->setObjectName(QStringLiteral("btAkGrupp"));
    zq::ui::connectGuarded(btAkGrupp, &QPushButton::clicked, this, &TfmFirmaKontoMuut::chooseGroup);
    btVaikimisiD = add(chooseButton("btVaikimisiD", _("Vaikimisi D..."), QStringLiteral("PickRVKlass"),
                                    QStringLiteral("DEF_RVK_ID_D")));
    btVaikimisiK = add(chooseButton("btVaikimisiK", _("Vaikimisi K..."), QStringLiteral("PickRVKlass"),
                                    QStringLiteral("DEF_RVK_ID_K")));
    // Depends on the base layout being a box layout with the form as its first item. The base form
    // has the group name in row 5 and the money-account box in row 6, so the new rows 6 and 7 come
    // right after the group name and push the rest down.
    if (auto* form = qobject_cast<QFormLayout*>(static_cast<QBoxLayout*>(layout())->itemAt(0)->layout())) {
        form->insertRow(6, _("Allkonto grupi ID:"), edAkgId);
        form->insertRow(7, _("Vali:"), buttons);
    }
    // Lifts the widget's read-only state set by readOnlyEdit; the binds that follow leave out the
    // read-only mark that the base constructor put on its bindings.
    edKtKood->setReadOnly(false);
    edKlKood->setReadOnly(false);
    m_controls.bind(edKtKood, source, QStringLiteral("KT_KOOD"));
    m_controls.bind(edKlKood, source, QStringLiteral("KL_KOOD"));
    m_controls.bind(edAkgId, source, QStringLiteral("AKG_ID"));
    // Without window services these buttons are not created and their pointers stay null, which
    // also ensures that editAllowed is not reached without them.
    if (m_services) {
        btLubatudD = allowedButton(lblLubatudD, "btLubatudD");
        btLubatudK = allowedButton(lblLubatudK, "btLubatudK");
        zq::ui::connectGuarded(btLubatudD, &QPushButton::clicked, this, [this] { editAllowed(true); });
        zq::ui::connectGuarded(btLubatudK, &QPushButton::clicked, this, [this] { editAllowed(false); });
    }
    zq::db::DataSet* ds = source->dataSet();
    // Both values are taken once, at opening. m_inserting lets a new account take a group without
    // a move, and m_oldGroup stays a null variant when the row has no group, so null can later be
    // restored as null and not as 0.
    m_inserting = ds && ds->state() == zq::db::DataSetState::Insert;
    if (ds && ds->isActive())
        m_oldGroup = ds->value(QStringLiteral("AKG_ID"));
}

// The label's parent is the cash-flow group box, whose form layout receives the button as row 1,
// between the allowed list and the default.
QPushButton* TfmFirmaKontoMuut::allowedButton(QLabel* allowed, const char* name) {
    auto* button = new QPushButton(_("Muuda..."), allowed->parentWidget());
    button->setObjectName(QString::fromLatin1(name));
    if (auto* form = qobject_cast<QFormLayout*>(allowed->parentWidget()->layout()))
        form->insertRow(1, QString(), button);
    return button;
}

// Picks the dataset and the title by side. The editor lives on the stack and works directly on the
// data module's dataset until exec returns.
void TfmFirmaKontoMuut::editAllowed(bool debit) {
    zq::db::QueryDataSet& list = debit ? m_dm.quFLubatRvkDeb() : m_dm.quFLubatRvkKre();
    zq::ui::TfmLihtEditList editor(*m_services, this, &list,
                                   debit ? _("Lubatud rahavoo klassifikaatorid deebetis")
                                         : _("Lubatud rahavoo klassifikaatorid kreeditis"),
                                   QStringLiteral("KONTO_NR"), QStringLiteral("RVK_ID"), QString(), false);
    editor.exec();
}

// The operation and field are captured by value, because the click comes long after the arguments
// are gone. A cancelled pick leaves the field as it was.
QPushButton* TfmFirmaKontoMuut::chooseButton(const char* name, const QString& caption,
                                             const QString& operation, const QString& field) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    zq::ui::connectGuarded(button, &QPushButton::clicked, this, [this, operation, field] {
        QString key;
        if (pick(operation, field, key))
            writeField(field, key);
    });
    return button;
}

// Without a broker key is left untouched; otherwise it is overwritten, and an empty key after
// trimming counts as nothing chosen.
bool TfmFirmaKontoMuut::pick(const QString& operation, const QString& field, QString& key) {
    if (!m_broker)
        return false;
    zq::db::DataSet* ds = m_dm.dsFKontoplaan().dataSet();
    zq::ui::LookupRequest request;
    // The chart's own lists open on the current code; the cash-flow list
    // filters by its search text, so it opens on all its classes.
    if (operation != QLatin1String("PickRVKlass")) {
        request.searchText = ds->value(field).toString().trimmed();
        request.keyIsCode = true;
    }
    // The picker is handed the transaction of the account query.
    request.transaction = m_dm.quFKontoplaan().transaction();
    key = m_broker->Pick(operation, request).trimmed();
    return !key.isEmpty();
}

// An edit that was already open is left open with the value set, so the other pending changes are
// not posted early. Only an edit started here is finished here.
void TfmFirmaKontoMuut::writeField(const QString& field, const QVariant& value) {
    zq::db::DataSet* ds = m_dm.dsFKontoplaan().dataSet();
    const bool started = !ds->isEditing();
    if (started)
        ds->edit();
    ds->setValue(field, value);
    if (started) {
        ds->post();
        m_dm.quFKontoplaan().refreshRecord();
    }
}

// Another group than none on an account that exists already moves its
// sub-accounts there, after the user agreed; the row is then posted.
void TfmFirmaKontoMuut::chooseGroup() {
    // Takes one of two paths. A new account, group 0 or the unchanged group is a plain field
    // write; anything else is a move. With old group 4, picking 7 is a move and picking 4 is not;
    // a null old group counts as 0, so picking 7 is a move there too.
    QString key;
    if (!pick(QStringLiteral("PickAKGrupp"), QStringLiteral("AKG_ID"), key))
        return;
    zq::db::DataSet* ds = m_dm.dsFKontoplaan().dataSet();
    const int oldGroup = m_oldGroup.isNull() ? 0 : m_oldGroup.toInt();
    const int newGroup = key.toInt();
    if (m_inserting || newGroup == 0 || newGroup == oldGroup) {
        writeField(QStringLiteral("AKG_ID"), newGroup);
        return;
    }
    const bool wasEditing = ds->isEditing();
    if (!wasEditing)
        ds->edit();
    // The new group goes into the row first, since the call below is given only the old one.
    ds->setValue(QStringLiteral("AKG_ID"), newGroup);
    // On refusal the remembered variant goes back into the row. The edit is cancelled only if it
    // was started here, so changes the user had already made survive.
    if (!m_dm.PostKontoWithGroupChange(oldGroup)) {
        if (ds->isEditing())
            ds->setValue(QStringLiteral("AKG_ID"), m_oldGroup);
        if (!wasEditing && ds->isEditing())
            ds->cancel();
        return;
    }
    // Makes the new group the one to compare with. After a move from 4 to 7, btOkClick finds 7
    // equal to 7 and does not ask for a second move.
    m_oldGroup = newGroup;
    m_dm.quFKontoplaan().refreshRecord();
    if (wasEditing)
        ds->edit(); // the list that opened the dialog posts the rest
}
// Repeats the two steps of the base handler with the group check between them. The controls must
// be written first, because a group ID typed into edAkgId reaches the row only then.
void TfmFirmaKontoMuut::btOkClick() {
    m_controls.updateRecord();
    zq::db::DataSet* ds = m_dm.dsFKontoplaan().dataSet();
    const QVariant group = ds->value(QStringLiteral("AKG_ID"));
    const int oldGroup = m_oldGroup.isNull() ? 0 : m_oldGroup.toInt();
    const int newGroup = group.isNull() ? 0 : group.toInt();
    if (!m_inserting && newGroup != 0 && newGroup != oldGroup) {
        // When the move is not carried out the dialog stays open, so the user can choose another
        // group or cancel.
        if (!m_dm.PostKontoWithGroupChange(oldGroup))
            return;
    }
    accept();
}

} // namespace zq::registers
