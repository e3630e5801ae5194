/*
 * Lists the company's warehouses and edits one of them, both over the one quOmaLaod dataset that
 * belongs to the warehouse data module, not to the list. The list turns its name edit into the
 * select, relabels the columns after each opening and hands the current row out as ResultKey and
 * ResultName. Its edit class opens the warehouse window on the list's dataset, so both work on the
 * same current row. In that window nearly all controls are tied to columns through m_controls,
 * which has to be flushed with updateRecord before anything else reads or saves the record.
 */
#include "registers/fmomalaod.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/item_group_registers.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

// The list points DataSource1 at quOmaLaod and creates no query of its own. Other code that uses
// quOmaLaod therefore meets the same rows and the same cursor.
TfmOmaLaodList::TfmOmaLaodList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                               bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(laduMainDataOf(services, _("oma ladusid ei saa avada"))) {
    setObjectName(QStringLiteral("fmOmaLaodList"));
    setWindowTitle(_("Oma laod"));
    // As a member, m_keeper is destroyed after the destructor body has run but before the base
    // class goes.
    m_keeper = std::make_unique<TSharedDataSetKeeper>(m_ladu.quOmaLaod());
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Otsitav nimi:"));
    DataSource1->setDataSet(&m_ladu.quOmaLaod());
    resize(760, 400);
}

TfmOmaLaodList::~TfmOmaLaodList() {
    // The dataset lives on in m_ladu, so the data source lets go of it here, while the window is
    // still whole and before m_keeper is destroyed.
    DataSource1->setDataSet(nullptr);
}

void TfmOmaLaodList::BuildSelectSQL(QStringList& lines) {
    // The name is read from the edit at the moment the statement is built, so the edit must hold
    // its text before a query is started.
    lines << boundSearchLines(*this,
                              omaLaodSelect(zq::ledger::TdmLaduMainData::OmaLaodSelect(), edNimi->text()));
}

void TfmOmaLaodList::AfterQueryOpen() {
    zq::db::DataSet& ds = m_ladu.quOmaLaod();
    // All fields are hidden first and the listed ones shown again. A column added to the select
    // thus stays out of the grid until it gets a name and a label in the list below.
    for (zq::db::Field* f : ds.fieldList())
        f->setVisible(false);
    for (const auto& [name, label] :
         {std::pair{"OMA_LADU_ID", "Id"}, std::pair{"NIMI", "Nimi"}, std::pair{"AADR", "Aadress"},
          std::pair{"REALIS_PART_NIMI", "Realisatsiooniladu: Partner"},
          std::pair{"REALIS_PART_KOHT_NIMI", "-tegevuskoht"}})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name))) {
            f->setVisible(true);
            f->setDisplayLabel(_(QString::fromUtf8(label)));
        }
}

void TfmOmaLaodList::SetResult() {
    zq::db::DataSet& ds = m_ladu.quOmaLaod();
    // With a closed or empty dataset the earlier ResultKey and ResultName stay as they were; they
    // are not cleared.
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("OMA_LADU_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("NIMI")).toString().trimmed();
}

void TfmOmaLaodList::RegisterSaveControls() {
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

zq::ui::TFormClass TfmOmaLaodList::GetEditFormClass() {
    // The web shop setting is read when the edit class is asked for and copied into the lambda;
    // without a main data module it counts as off. The lambda also holds this, so it must not be
    // called once the list is gone.
    const bool webShop = Services().dmMainData && Services().dmMainData->UsesWebShop();
    return [this, webShop](QWidget* owner) -> QDialog* {
        return new TfmOmaLadu(m_ladu, owner, GetDataSet(), webShop);
    };
}

// The base class runs the edit, and its result is returned unchanged. For a result of 1 the cached
// data of the warehouse is dropped too; its id is taken from the current row after the edit, so
// this relies on the cursor still standing on the edited row.
int TfmOmaLaodList::EditRecord() {
    const int changed = TfmListTransBaas::EditRecord();
    zq::db::DataSet& ds = m_ladu.quOmaLaod();
    if (changed == 1 && ds.isActive() && !ds.isEmpty())
        m_ladu.Partners().ForgetCachedMasterData(
            8, ds.value(QStringLiteral("OMA_LADU_ID")).toString().trimmed());
    return changed;
}

void TfmOmaLaodList::searchName(const QString& text) {
    // The text goes in first because BuildSelectSQL takes the name from this edit.
    edNimi->setText(text);
    RunQuery(false);
}

// --- the warehouse window ------------------------------------------------------------------

TfmOmaLadu::TfmOmaLadu(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet,
                       bool webShop)
    : TfmDataEditForm(owner, dataSet, false)
    , m_ladu(ladu) {
    setObjectName(QStringLiteral("fmOmaLadu"));
    setWindowTitle(_("Oma lao andmed"));
    auto* columns = new QHBoxLayout(Panel1);
    auto* left = new QFormLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    // Makes a line edit bound to one column and returns it for the caller to place. The parent is
    // passed in because some edits sit on the panel and others inside a group box.
    const auto edit = [this](QWidget* parent, const char* name, const char* field) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        return e;
    };
    // A field shown by its name and chosen through the broker.
    const auto picked = [&](const char* name, const QString& label, const char* field, const char* shown) {
        auto* row = new QHBoxLayout;
        QLineEdit* e = edit(Panel1, name, shown);
        // The shown text follows from the choice and is not typed. The sales tax row, for example,
        // displays MM_NIMI while its button looks up MM_KOOD.
        e->setReadOnly(true);
        auto* button = new QToolButton(Panel1);
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Btn"));
        button->setText(QStringLiteral("..."));
        // The column name is copied into a QString and captured by value, since the click comes
        // long after the locals of this constructor are gone.
        const QString f = QString::fromLatin1(field);
        zq::ui::connectGuarded(button, &QToolButton::clicked, this, [this, f] { DBEditBtn2BtnClick(f); });
        row->addWidget(e, 1);
        row->addWidget(button);
        left->addRow(label, row);
    };
    QLineEdit* id = edit(Panel1, "dbedID", "OMA_LADU_ID");
    id->setReadOnly(true);
    left->addRow(_("ID:"), id);
    left->addRow(_("Nimi:"), edit(Panel1, "dbedNimi", "NIMI"));
    left->addRow(_("Aadress:"), edit(Panel1, "dbedAadr", "AADR"));
    left->addRow(_("Postiaadr:"), edit(Panel1, "dbedPostAadr", "POSTAADR"));
    left->addRow(_("KM.reg.nr:"), edit(Panel1, "dbedKMRegNr", "KMREGNR"));
    // For the country the code is both the column chosen and the text shown.
    picked("dbedRiik", _("Riik:"), "RIIGI_KOOD", "RIIGI_KOOD");
    auto* kmregKp = new QLineEdit(Panel1);
    kmregKp->setObjectName(QStringLiteral("dbedKMRegKp"));
    // Date columns are bound through bindDate, so these two edits are made by hand and not by the
    // edit helper.
    m_controls.bindDate(kmregKp, MainDataSource, QStringLiteral("KMREG_KUUP"));
    left->addRow(_("KM.reg.kp:"), kmregKp);
    auto* kustutKp = new QLineEdit(Panel1);
    kustutKp->setObjectName(QStringLiteral("dbedKMRegKustutKp"));
    m_controls.bindDate(kustutKp, MainDataSource, QStringLiteral("KMREG_KUSTUT_KUUP"));
    left->addRow(_("KM.reg.kustut.kp:"), kustutKp);
    picked("dbedMMKood", _("Müügimaksu liik:"), "MM_KOOD", "MM_NIMI");
    picked("dbedRealisPart", _("Realisatsiooniladu: Partner"), "REALIS_PART_ID", "REALIS_PART_NIMI");
    picked("dbedRealisKoht", _("Partneri tegevuskoht"), "REALIS_PART_KOHT_ID", "REALIS_PART_KOHT_NIMI");
    left->addRow(_("GLN:"), edit(Panel1, "dbedGLN", "OMA_LADU_GLN"));
    left->addRow(_("Aktsiisinumber:"), edit(Panel1, "dbedAktsiisinumber", "AKTSIISINUMBER"));

    const auto person = [&](const QString& caption, const char* name, const char* first, const char* last) {
        auto* box = new QGroupBox(caption, Panel1);
        auto* form = new QFormLayout(box);
        // The object name is put together from the prefix and a suffix: "dbedJuht" gives
        // "dbedJuhtEesnimi" and "dbedJuhtPerenimi". The temporary byte array lives to the end of
        // the full expression, so the pointer stays valid while edit copies the name.
        form->addRow(_("Eesnimi"), edit(box, QByteArray(QByteArray(name) + "Eesnimi").constData(), first));
        form->addRow(_("Perenimi"), edit(box, QByteArray(QByteArray(name) + "Perenimi").constData(), last));
        right->addWidget(box);
    };
    person(_("Juht"), "dbedJuht", "JUHT_NIMI", "JUHT_PERE");
    person(_("Kontakt"), "dbedKontakt", "RAAMV_NIMI", "RAAMV_PERE");
    auto* side = new QGroupBox(_("Sidevahendid"), Panel1);
    auto* sideForm = new QFormLayout(side);
    sideForm->addRow(_("Tel 1:"), edit(side, "dbedTel", "TEL"));
    sideForm->addRow(_("Tel 2:"), edit(side, "dbedTel2", "TEL2"));
    sideForm->addRow(_("Fax:"), edit(side, "dbedFax", "FAX"));
    sideForm->addRow(_("e-mail:"), edit(side, "dbedEPost", "E_POST"));
    right->addWidget(side);

    const auto radios = [&](const char* name, const QString& caption, const char* field,
                            std::initializer_list<const char*> texts) {
        auto* box = new QGroupBox(caption, Panel1);
        box->setObjectName(QString::fromLatin1(name));
        auto* row = new QHBoxLayout(box);
        QStringList values;
        for (const char* t : texts) {
            row->addWidget(new QRadioButton(_(QString::fromUtf8(t)), box));
            // The stored value is the button's position, as the list size before the append: "0"
            // for FIFO, "1" for Keskmine, "2" for LIFO. Reordering the texts, or putting a new one
            // anywhere but last, would change the meaning of values already saved.
            values << QString::number(values.size());
        }
        m_controls.bindRadioGroup(box, MainDataSource, QString::fromLatin1(field), values);
        right->addWidget(box);
    };
    radios("rgSoetus", _("Soetushinna arvutusmeetod"), "SOETRUSE_ARVESTUS", {"FIFO", "Keskmine", "LIFO"});
    radios("rgTollitsoon", _("Asub tollitsoonis"), "TOLLITSOONIS", {"ei", "tollilaos", "laeval", "lennukis"});
    const auto check = [&](const char* name, const QString& caption, const char* field) {
        // A ticked box stands for "1" in the column and an unticked one for "0". The box is
        // returned so that a caller can adjust it further.
        auto* box = new QCheckBox(caption, Panel1);
        box->setObjectName(QString::fromLatin1(name));
        m_controls.bind(box, MainDataSource, QString::fromLatin1(field), QStringLiteral("1"),
                        QStringLiteral("0"));
        right->addWidget(box);
        return box;
    };
    check("cbTulevikuostud", _("Soetushinna arvutuses lubatud tulevikuostude arvestamine"),
          "TULEVIKUOSTUD_SOETUSES");
    // Without a web shop the box is hidden but still created and bound to its column.
    check("cbVeebipood", _("Kasutusel veebipoes"), "USE_IN_WEBSHOP")->setVisible(webShop);
    check("cbAktsiisiladu", _("Aktsiisiladu"), "ON_AKTSIISILADU");
    check("cbNoudmiseni", _("Nõudmiseni"), "ON_NOUDMISENI_LADU")->setToolTip(_("Nõudmiseni varude ladu"));
    check("cbKajasta", _("Kajasta üldises laoseisus"), "KAJASTA_YLDISES_LAOSEISUS");
    auto* komment = new QPlainTextEdit(Panel1);
    komment->setObjectName(QStringLiteral("dbmKomment"));
    m_controls.bind(komment, MainDataSource, QStringLiteral("KOMMENT"));
    left->addRow(_("Komment"), komment);
}

void TfmOmaLadu::DBEditBtn2BtnClick(const QString& field) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds)
        return;
    // What the user has typed in the other controls goes into the record before the look-up works
    // on it.
    m_controls.updateRecord();
    // Only a record that is merely being browsed is switched to editing; one already being edited
    // or inserted keeps its state.
    if (ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    // The look-up gets the column that holds the choice, such as REALIS_PART_ID, and not the name
    // column displayed in the row.
    m_ladu.LookupField(ds->fieldByName(field), QString());
}

void TfmOmaLadu::SaveData() {
    // The controls are flushed before the base class saves, so that text still sitting in an edit
    // is part of what is saved.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

void showOmaLaod(zq::ui::TWindowServices& services, int mode) {
    TfmOmaLaodList list(services, nullptr,
                        services.dmMainData ? &services.dmMainData->trBaasAndmed() : nullptr, true, mode);
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
