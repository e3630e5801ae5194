/*
 * Edits the design of one price list: its head at the top and its calculation rules in the grid
 * below. The two parts use separate datasets of the shared TdmHinnakirjad module: the head's
 * controls are bound through dsHKPais, while the list's own data source shows quHKKIrRid. Text
 * typed in the head reaches its record only through m_controls.updateRecord(), so adding a rule to
 * a head in edit, recalculating and accepting each call it first. Rules are edited in TfmHKKirRid,
 * and moves run inside the list's transaction.
 */
#include "registers/fmhkkujunduslist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/list_transaction.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/ui/textbindings.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "registers/fmhkkirrid.h"
#include "registers/fmhkkujunduslist_arvutus.h"
#include "registers/register_list.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

using namespace zq::util;

namespace zq::registers {

namespace {

// Pairs of field name and caption for the rule grid. A field missing from this table is hidden by
// AfterQueryOpen(), even if the select returns it.
const std::pair<const char*, const char*> kRuleColumns[] = {
    {"TUNNUS_SONA", "Tunnussõna"},
    {"ART_KOOD_FILT", "Artikli filter"},
    {"GRUP_FILT", "Grupi filter"},
    {"ALAMG_FILT", "Alamgrupi filter"},
    {"KOEF", "Koefitsent"},
    {"VALEM", "Valem"},
    {"HANKJA_FILTER", "Tarnija filter"},
    {"HINNA_FILTER", "Hinna filter"},
    {"YHIKU_FILTER", "Ühiku filter"},
    {"BAAS_ART_FILT", "Baasartikli filter"},
};

} // namespace

TfmHKKujundusList::TfmHKKujundusList(zq::ui::TWindowServices& services, QWidget* owner,
                                     zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_hinnakirjad(hinnakirjadOf(services, _("hinnakirja kujundust ei saa avada"))) {
    setObjectName(QStringLiteral("fmHKKujundusList"));
    setWindowTitle(_("Hinnakirja kujundus"));
    // Builds the controls that followFlags() and showEvent() use without a null check, so it must
    // run before either of them can.
    buildHeadPanel();
    edOtsi = addSearchEdit(*this, QStringLiteral("edOtsi"), _("Otsi tunnussõna:"));
    edOtsi->setToolTip(_("Tunnussõna või artikli kood"));

    auto* row = static_cast<QHBoxLayout*>(Panel2->layout());
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(_(caption), Panel2);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        // Inserting at a fixed position puts each new button left of the one before, so making
        // them in reverse gives the row btYlesse, btAlla, btArvuta.
        row->insertWidget(2, b);
        return b;
    };
    btArvuta = button("btArvuta", "&Arvuta");
    btAlla = button("btAlla", "Alla");
    btYlesse = button("btYlesse", "Ülesse");
    zq::ui::connectGuarded(btYlesse, &QPushButton::clicked, this, &TfmHKKujundusList::btYlesseClick);
    zq::ui::connectGuarded(btAlla, &QPushButton::clicked, this, &TfmHKKujundusList::btAllaClick);
    zq::ui::connectGuarded(btArvuta, &QPushButton::clicked, this, &TfmHKKujundusList::btArvutaClick);
    DataSource1->setDataSet(&m_hinnakirjad.quHKKIrRid());
    // Run again here because the three buttons exist only now and also need their state by the
    // mode.
    SetupEditButtons();
    resize(900, 560);
}

TfmHKKujundusList::~TfmHKKujundusList() {
    // The rules' dataset belongs to the module and can outlive this window, so it is detached
    // first.
    DataSource1->setDataSet(nullptr);
}

// Builds the head in three columns: texts on the left, flags in the middle, dates and the
// replacement on the right. The small lambdas each make one kind of control and bind it to the
// head's data source.
void TfmHKKujundusList::buildHeadPanel() {
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("panPais"));
    // Position 0 puts the head above everything the list base has laid out. The cast relies on the
    // window's layout being a box layout.
    static_cast<QBoxLayout*>(layout())->insertWidget(0, panel);
    auto* columns = new QHBoxLayout(panel);
    auto* left = new QFormLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QFormLayout;
    columns->addLayout(left, 2);
    columns->addLayout(middle, 1);
    columns->addLayout(right, 2);
    zq::db::DataSource* src = &m_hinnakirjad.dsHKPais();
    const auto edit = [&](const char* name, const char* field) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, src, QString::fromLatin1(field));
        return e;
    };
    // Puts a picker button beside an edit. The click handler is taken by value, since it runs long
    // after this method has returned.
    const auto withButton = [&](QLineEdit* e, const char* name, auto onClick) {
        auto* box = new QHBoxLayout;
        auto* b = new QToolButton(panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        zq::ui::connectGuarded(b, &QToolButton::clicked, this, onClick);
        box->addWidget(e, 1);
        box->addWidget(b);
        return box;
    };
    const auto date = [&](const char* name, const char* field) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bindDate(e, src, QString::fromLatin1(field));
        const QString f = QString::fromLatin1(field);
        // The button's name is the edit's with Btn added, as in dbedKuni and dbedKuniBtn. The
        // field name is captured by copy because the click comes after this lambda's locals are
        // gone.
        return std::pair{e, withButton(e, QByteArray(QByteArray(name) + "Btn").constData(),
                                       [this, f] { btKuupClick(f); })};
    };

    dbedNimi = edit("dbedNimi", "NIMI");
    left->addRow(_("Hinnakirja nimi:"), dbedNimi);
    QLineEdit* arvutatud = edit("dbedArvutatud", "ARVUTATUD");
    arvutatud->setReadOnly(true);
    // Reached through the binding as well, so that both the widget and the binding treat the
    // calculation time as display only.
    m_controls.binding(arvutatud)->setReadOnly(true);
    left->addRow(_("Arvutatud:"), arvutatud);
    QLineEdit* valuuta = edit("dbedValuuta", "VAL_KOOD");
    // The signal textEdited comes only from the user's typing and not from setText(), so changing
    // the text here does not call the handler again.
    connect(valuuta, &QLineEdit::textEdited, valuuta, [valuuta](const QString& text) {
        const int at = valuuta->cursorPosition();
        valuuta->setText(text.toUpper());
        // Setting the text moves the caret to the end. Typing r into Eu with the caret before the
        // u gives Eru, then ERU, and the caret returns to position 2 instead of jumping to 3.
        valuuta->setCursorPosition(at);
    });
    left->addRow(_("Valuuta:"), withButton(valuuta, "btValuuta", [this] { btValuutaClick(); }));

    const auto check = [&](const char* name, const char* caption, const char* field) {
        auto* box = new QCheckBox(_(caption), panel);
        box->setObjectName(QString::fromLatin1(name));
        // Every flag in the head is stored as 1 when ticked and 0 when not.
        m_controls.bind(box, src, QString::fromLatin1(field), QStringLiteral("1"), QStringLiteral("0"));
        middle->addWidget(box);
        return box;
    };
    cbVaikimisi = check("cbVaikimisi", "Kasuta vaikimisi", "KASUTA_VAIKIMISI");
    cbSoodus = check("cbSoodus", "Soodushinnakiri", "VAIKIMISI_SOODUS");
    check("cbAvalikud", "Ainult avalikud artiklid", "ART_AVALIK_FILT");
    check("cbYmarda", "Ümarda", "YMARDA")->setToolTip(_("Hinnakirja hind km-ta ümardatakse täpsuseni 0.01"));
    cbFixHind = check("cbFixHind", "Fikseeritud hinnad", "FIX_HIND");
    cbFixHind->setToolTip(_("Fikseeritud kokkuleppehinnad: üldhinnakirjast/soodushinnakirjast soodsama hinna "
                            "otsimine ei ole lubatud"));
    cbNaitaAllahindlust = check("cbNaitaAllahindlust", "Näita allahindlust", "SHOW_COMPUTED_DISCOUNT");
    cbNaitaAllahindlust->setToolTip(_("Lubatud näidata allahindlust vakimisi hinnakirja suhtes"));
    // Connected only after cbFixHind and cbNaitaAllahindlust are set, because followFlags() uses
    // both of them.
    for (QCheckBox* box : {cbVaikimisi, cbSoodus})
        connect(box, &QCheckBox::toggled, this, [this] { followFlags(); });

    auto* baashind = new QGroupBox(_("Baashind"), panel);
    baashind->setObjectName(QStringLiteral("rgBaashind"));
    auto* radios = new QHBoxLayout(baashind);
    for (const char* t : {"Artikli juurest", "Vaikimisi hinnakirjast"})
        radios->addWidget(new QRadioButton(_(t), baashind));
    // The stored values follow the order of the radio buttons made above: 0 takes the base price
    // from the item, 1 from the default price list. A reordering of one list must be made in the
    // other.
    m_controls.bindRadioGroup(baashind, src, QStringLiteral("BAASHIND_ALLIKAS"),
                              {QStringLiteral("0"), QStringLiteral("1")});
    middle->addWidget(baashind);

    auto [alates, alatesRow] = date("dbedAlates", "HK_KASUTUSEL_ALATES");
    right->addRow(_("Kasutusel alates:"), alatesRow);
    auto [kuni, kuniRow] = date("dbedKuni", "HK_KASUTUSEL_KUNI");
    // Kept as a member because showEvent() locks or frees the end date.
    dbedKuni = kuni;
    right->addRow(_("Kasutusel kuni:"), kuniRow);
    // The replacement is set by the settings list: shown here only.
    for (const auto& [name, field, caption] :
         {std::tuple{"dbedAsendus", "ASENDUS_HK_NIMI", "Asendav hinnakiri:"},
          std::tuple{"dbedAsendabAlates", "ASENDUS_HK_ALATES", "Asendab alates:"}}) {
        QLineEdit* e = edit(name, field);
        e->setReadOnly(true);
        m_controls.binding(e)->setReadOnly(true);
        right->addRow(_(caption), e);
    }
    Q_UNUSED(alates);
}

// Hides the fixed price flag on a discount list and the show discount flag on the default list;
// with both ticked, both are hidden. Only the visibility changes, and a hidden flag keeps its
// value.
void TfmHKKujundusList::followFlags() {
    cbFixHind->setVisible(!cbSoodus->isChecked());
    cbNaitaAllahindlust->setVisible(!cbVaikimisi->isChecked());
}

void TfmHKKujundusList::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    for (QPushButton* b : {btYlesse, btAlla, btArvuta})
        if (b)
            SetButtonByMode(b);
}

void TfmHKKujundusList::FormCreate() {
    TfmListTransBaas::FormCreate();
    // The signal toggled comes only when a box changes, so a box that starts and stays unticked
    // would never set the visibility by itself.
    followFlags();
}

void TfmHKKujundusList::showEvent(QShowEvent* event) {
    TfmListTransBaas::showEvent(event);
    zq::db::QueryDataSet& pais = m_hinnakirjad.quHKPais();
    // A head just being inserted may still count as empty, so the insert state is accepted beside
    // a non-empty dataset.
    const bool hasHead = pais.isActive() && (pais.state() == zq::db::DataSetState::Insert || !pais.isEmpty());
    const QVariant asendus = hasHead ? pais.value(QStringLiteral("ASENDUS_HK_ID")) : QVariant();
    // Null and 0 both mean that no other list replaces this one. With 17 in the field the list is
    // replaced and its end date becomes read-only.
    const bool replaced = !asendus.isNull() && asendus.toInt() != 0;
    dbedKuni->setReadOnly(replaced);
    m_controls.binding(dbedKuni)->setReadOnly(replaced);
    // The head may have been loaded or changed since the window was made, so the flags are
    // followed again on each show.
    followFlags();
    // Focus is placed on the first show only; later shows leave it where the user had it. A new
    // head starts in its name, an existing one in the rule search.
    if (!m_focused) {
        m_focused = true;
        // After the list base has placed its own focus on the first show.
        QLineEdit* target = hasHead && pais.state() == zq::db::DataSetState::Insert ? dbedNimi : edOtsi;
        // The edit is also the timer's context object, so the call is dropped if the edit is
        // destroyed before it fires.
        QTimer::singleShot(0, target, [target] { target->setFocus(); });
    }
}

void TfmHKKujundusList::BuildSelectSQL(QStringList& lines) {
    // One text searches both the keyword and the item code, as the edit's tooltip says; the module
    // builds the select.
    lines << zq::ui::boundSearchLines(*this, m_hinnakirjad.HKKirSelect(edOtsi->text()));
}

void TfmHKKujundusList::AfterQueryOpen() {
    zq::db::DataSet& ds = m_hinnakirjad.quHKKIrRid();
    if (!ds.isActive())
        return;
    // Hides every field, then shows those in the table with their translated captions. A listed
    // name that the select lacks is passed over.
    for (zq::db::Field* f : ds.fieldList())
        f->setVisible(false);
    for (const auto& [name, label] : kRuleColumns)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name))) {
            f->setVisible(true);
            f->setDisplayLabel(_(label));
        }
}

void TfmHKKujundusList::SetResult() {
    zq::db::DataSet& ds = m_hinnakirjad.quHKKIrRid();
    // With no open dataset or no rows the earlier key is kept.
    if (ds.isActive() && !ds.isEmpty())
        ResultKey = ds.value(QStringLiteral("HK_KIR_ID")).toString();
}

void TfmHKKujundusList::RegisterSaveControls() {
    AddSaveControl(edOtsi, QStringLiteral("TUNNUSSONA"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

zq::ui::TFormClass TfmHKKujundusList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        // The rule form gets the broker for its pickers, the module for its filter check and the
        // list's own dataset, so it edits the current rule.
        return new TfmHKKirRid(Services().dmOtsija, m_hinnakirjad, owner, &m_hinnakirjad.quHKKIrRid());
    };
}

// A rule needs a stored head to belong to, so a head in edit is written and posted before the rule
// is added.
void TfmHKKujundusList::AddRecord() {
    zq::db::QueryDataSet& pais = m_hinnakirjad.quHKPais();
    if (pais.isActive() && pais.isEditing()) {
        // Has to come before the post, or the text still in the controls would be missing from the
        // stored head.
        m_controls.updateRecord();
        pais.post();
    }
    // Tested after the post, when a new head can have its HK_ID. The order matters: the value is
    // read only from an active dataset with a row.
    if (!pais.isActive() || pais.isEmpty() || pais.value(QStringLiteral("HK_ID")).isNull())
        throw EZQError(_("Hinnakiri määramata"));
    TfmListTransBaas::AddRecord();
}

// An open rule is posted first. If that throws, the transaction is not accepted and the window
// stays open.
void TfmHKKujundusList::AcceptChoice() {
    zq::db::DataSet& ds = m_hinnakirjad.quHKKIrRid();
    if (ds.isActive() && ds.isEditing())
        ds.post();
    m_controls.updateRecord();
    // Must run before the dataset is closed, since SetResult() reads nothing from a closed one.
    SetResult();
    if (BrowseMode && ds.isActive())
        ds.close();
    zq::db::listtransaction::accept(GetTransaction(), OwnsTransaction);
    done(QDialog::Accepted);
}

void TfmHKKujundusList::moveRule(int direction) {
    // The direction is passed on unchanged. The move runs inside the transaction helper as one
    // change.
    zq::db::listtransaction::change(GetTransaction(), [&] { m_hinnakirjad.MoveHKKirRida(direction); });
}

void TfmHKKujundusList::btArvutaClick() {
    // The calculation works from the head record, so values still only in the controls are written
    // to it first.
    m_controls.updateRecord();
    // The question about manual prices is this window's dialog for the run.
    TdlgHKArvutusKysija dialog(this);
    // Declared after the dialog and so destroyed before it, also when the calculation throws.
    // Swapping the two would let the dialog die while the scope object still refers to it.
    const zq::ledger::pricelists::THKArvutusKysijaScope lent(m_hinnakirjad, dialog);
    m_hinnakirjad.RecalcHinnakiri();
}

void TfmHKKujundusList::btValuutaClick() {
    if (!Services().dmOtsija)
        return;
    // The object name must equal the one given in buildHeadPanel(), as the edit is used without a
    // null check.
    auto* e = findChild<QLineEdit*>(QStringLiteral("dbedValuuta"));
    zq::ui::LookupRequest request;
    request.kind = zq::ui::lookup_kind::Valuuta;
    request.forceList = true;
    // The code already typed is where the search begins, and the lookup reads in this window's
    // transaction.
    request.searchText = e->text().trimmed();
    request.transaction = GetTransaction();
    const QString kood = Services().dmOtsija->LookupByKind(request).trimmed();
    // Written through the binding instead of the widget. An empty answer keeps the present
    // currency.
    if (!kood.isEmpty())
        m_controls.binding(e)->writeText(kood);
}

// Finds the date binding by its field name, so one method serves both date buttons. Bindings of
// other kinds are passed over even if the field matches.
void TfmHKKujundusList::btKuupClick(const QString& field) {
    for (zq::db::FieldBinding* b : m_controls.bindings()) {
        auto* dateBinding = qobject_cast<zq::db::DateEditBinding*>(b);
        if (!dateBinding || b->fieldName() != field)
            continue;
        // The calendar opens on the field's date, or on today if the field has none.
        const QDate start = dateBinding->date().value_or(QDate::currentDate());
        // Without a chosen date the field is left as it is.
        if (const auto chosen = zq::ui::TdlgCalendar::pickDate(this, QDateTime(start, QTime())))
            dateBinding->setDate(*chosen);
    }
}

} // namespace zq::registers
