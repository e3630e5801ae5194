// The reminder letters' two registers: the letter types with their print
// forms and the tag menu of their e-mail texts, and the debt states.
#include "registers/fmlresmkliigid.h"

#include "core/db/database.h"
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "ui/framework/fmbaasomayld.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

namespace {

// The form class given to the print form chooser in btValiTrykivormClick.
constexpr int kMeenutuskiriFormClass = 14;

// Columns handed to the update statement builder. Each field that the edit form binds or sets is
// listed here, so a new field on the form needs its column added too. The suffixes _2 and _3
// belong to the second and third language pages; the first page has no suffix.
const char* const kLiikColumns =
    "RES_MK_LIIGID_ID;RES_MK_LIIGID_NIMI;RES_MK_LIIGID_NIMI_2;RES_MK_LIIGID_NIMI_3;TEKST_KIRJAL;"
    "TEKST_KIRJAL_2;TEKST_KIRJAL_3;TEKST_ARVEL;TEKST_ARVEL_2;TEKST_ARVEL_3;TRYKIVORM_ID;TRYKIVORM_ID_2;"
    "TRYKIVORM_ID_3;TRYKIVORM_OMA;TRYKIVORM_OMA_2;TRYKIVORM_OMA_3;TEH_LIIK_KOOD;ART_ID;ALATES_VOLAS_ARVEID;"
    "VOLA_SEIS_KOOD;LEPING_PEATATUD;E_MAIL_READ_RECEIPT;E_MAIL_PRIORITY";
// The same kind of list for the debt states; it covers the fields bound in TfmVolaSeisundEdit.
const char* const kSeisundColumns =
    "VOLA_SEIS_KOOD;VOLA_SEIS_NIMI;VOLA_SEIS_SELGITUS;VS_SAAB_MEENUTUSKIRJU;VS_MAKSEHAIRETE_AVALDAMINE";

// The letter fields a text may name, with the letter list's labels (keys
// of the language file, shown as their captions).
const QStringList kMeenutuskiriTags = {QStringLiteral("RES_MK_HEAD_ID=ID"),
                                       QStringLiteral("RES_MK_LIIGID_ID=MeenutKirjaLiik"),
                                       QStringLiteral("RES_MK_LIIGID_NIMI=MeenutKirjaLiikNimi"),
                                       QStringLiteral("KUUPAEV_SEISUGA=KuupSeisuga"),
                                       QStringLiteral("PART_ID=PartID"),
                                       QStringLiteral("PART_KOOD=PartKood"),
                                       QStringLiteral("PART_NIMI=PartneriNimi"),
                                       QStringLiteral("VOLG_KOKKU=VõlgKokku"),
                                       QStringLiteral("VAL_KOOD=Val"),
                                       QStringLiteral("MADE=Koostatud"),
                                       QStringLiteral("MADE_BY=Koostaja"),
                                       QStringLiteral("L_DOK_HEAD_ID_MK=Kuluarve"),
                                       QStringLiteral("VOLG_45=Võlg_45_"),
                                       QStringLiteral("VOLG_30_44=Võlg_30_44"),
                                       QStringLiteral("VOLG_15_29=Võlg_15_29"),
                                       QStringLiteral("VOLG_0_14=Võlg_0_14")};
// These tags and the user tags below have no "=" part, so AddTagGroup uses the whole string as the
// tag and sets no tooltip of its own.
const QStringList kFirmaTags = {
    QStringLiteral("FIR_KOGUNIMI"),    QStringLiteral("FIR_AADR"),       QStringLiteral("FIR_POSTAADR"),
    QStringLiteral("FIR_KONTORIAADR"), QStringLiteral("FIR_EPOST"),      QStringLiteral("FIR_JUHT_NIMI"),
    QStringLiteral("FIR_JUHT_PERE"),   QStringLiteral("FIR_ALLA_NIMI"),  QStringLiteral("FIR_ALLA_PERE"),
    QStringLiteral("FIR_RAAMV_NIMI"),  QStringLiteral("FIR_RAAMV_PERE"), QStringLiteral("FIR_TEL"),
    QStringLiteral("FIR_FAX"),         QStringLiteral("FIR_WWW_AADR")};
const QStringList kKasutajaTags = {QStringLiteral("KAS_NIMI"), QStringLiteral("KAS_PERE"),
                                   QStringLiteral("KAS_TEL"), QStringLiteral("KAS_FAX"),
                                   QStringLiteral("KAS_EPOST")};

std::unique_ptr<zq::db::QueryDataSet> newDataSet(const QString& name) {
    auto ds = std::make_unique<zq::db::QueryDataSet>();
    ds->setObjectName(name);
    return ds;
}

// Hides all fields first and then shows just the named ones, so a column that the SELECT * brings
// in stays out of the grid until it is given a label. A name that the dataset lacks is skipped.
// The labels are read as UTF-8 because some hold Estonian letters, and they are translated here.
void setLabels(zq::db::DataSet& ds, std::initializer_list<std::pair<const char*, const char*>> labels) {
    for (zq::db::Field* f : ds.fieldList())
        f->setVisible(false);
    for (const auto& [name, label] : labels)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name))) {
            f->setVisible(true);
            f->setDisplayLabel(_(QString::fromUtf8(label)));
        }
}

// Runs a list window as a picker. The trimmed request text is searched as a code first, then the
// window is shown. On acceptance the name goes into the request and the trimmed key is returned;
// on cancel the key is empty and the request's name stays untouched. List must offer searchTyped,
// ResultName and ResultKey.
template <class List> QString pickFrom(List& list, zq::ui::LookupRequest& request) {
    list.AfterConstruction();
    list.searchTyped(request.searchText.trimmed(), true);
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey.trimmed();
}

} // namespace

// --- letter types ------------------------------------------------------------------

TfmLResMkLiigid::TfmLResMkLiigid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                 QWidget* owner, zq::db::Transaction* trans, bool browse, int mode,
                                 TLResMkLiikHooks* hooks)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_services(services)
    , m_dm(dm)
    , m_hooks(hooks)
    , m_query(newDataSet(QStringLiteral("quLResMkLiigid"))) {
    setObjectName(QStringLiteral("fmLResMkLiigid"));
    setWindowTitle(_("Meenutuskirja liigid"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    // The plain select without conditions; BuildSelectSQL composes the one that follows the search
    // fields, with the same ordering.
    m_query->setSql(QStringLiteral("SELECT * FROM RES_MK_LIIGID ORDER BY RES_MK_LIIGID_ID"));
    // The key is in the update statement: a changed code renames the row.
    m_query->setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("RES_MK_LIIGID"), QLatin1String(kLiikColumns),
                                                 QStringLiteral("RES_MK_LIIGID_ID"),
                                                 zq::db::RefreshStatement::None));
    // Labels and required marks are set after opening, when the fields can be looked up by name.
    // The lambda uses m_dm through this, which holds because the query is a member of the window.
    m_query->afterOpen = [this](zq::db::DataSet& d) {
        setLabels(d, {{"RES_MK_LIIGID_ID", "Kood"},
                      {"RES_MK_LIIGID_NIMI", "Nimetus"},
                      {"TEH_LIIK_KOOD", "KULUARVE_TEH_LIIK"},
                      {"ART_ID", "KULU_ARTIKKEL"},
                      {"VOLA_SEIS_KOOD", "VõlaSeisundiga"},
                      {"ALATES_VOLAS_ARVEID", "AlatesVõlasArveid"}});
        // The suspended-contract condition exists for servicing companies only.
        if (zq::db::Field* f = d.findField(QStringLiteral("LEPING_PEATATUD"));
            f && m_dm.Flags().J2OnTeenindav) {
            f->setVisible(true);
            f->setDisplayLabel(_("PeatatudLepinguga"));
            // A null value shows as blank, 1 as "Jah" and any other number as "Ei", so an unset
            // condition can be told from a refused one.
            f->onGetText = [](zq::db::Field& fl, QString& text, bool) {
                text = fl.isNull() ? QString() : fl.asInteger() == 1 ? _("Jah") : _("Ei");
            };
        }
        // Only the code and the first-language name are required; the names in the other two
        // languages may stay empty.
        d.fieldByName(QStringLiteral("RES_MK_LIIGID_ID")).setRequired(true);
        d.fieldByName(QStringLiteral("RES_MK_LIIGID_NIMI")).setRequired(true);
    };
    // Starting values of a new letter type: no read receipt, priority 3, which the edit form shows
    // as "Normaalne", and no suspended-contract condition. The last is set even where its check
    // box is hidden, so the column does not start as null.
    m_query->onNewRecord = [](zq::db::DataSet& d) {
        d.setValue(QStringLiteral("E_MAIL_READ_RECEIPT"), 0);
        d.setValue(QStringLiteral("E_MAIL_PRIORITY"), 3);
        d.setValue(QStringLiteral("LEPING_PEATATUD"), 0);
    };
    DataSource1->setDataSet(m_query.get());
    resize(640, 400);
}

TfmLResMkLiigid::~TfmLResMkLiigid() {
    // Members are destroyed before the base class, so m_query goes before DataSource1; the link
    // has to be cut first.
    DataSource1->setDataSet(nullptr);
}

// Both conditions get the same SearchSelect, so their text and any bound values collect in one
// place before boundSearchLines hands the result to the window. The code is compared as typed,
// without a change of case.
void TfmLResMkLiigid::BuildSelectSQL(QStringList& lines) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral("SELECT * FROM RES_MK_LIIGID");
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("RES_MK_LIIGID_ID"),
                                                               edKood->text(), zq::db::CodeCase::AsTyped));
    // The typed name is looked for in all three language columns, so a type can be found by its
    // name on any page of the edit form. The collation comes from the database behind m_query.
    zq::db::appendCondition(select,
                            zq::db::nameContainingCondition(select,
                                                            {QStringLiteral("RES_MK_LIIGID_NIMI"),
                                                             QStringLiteral("RES_MK_LIIGID_NIMI_2"),
                                                             QStringLiteral("RES_MK_LIIGID_NIMI_3")},
                                                            m_dm.GetDbCollate(*m_query), edNimi->text()));
    // Has to come after the conditions, because SQL takes ORDER BY only behind the WHERE part.
    select.lines << QStringLiteral("ORDER BY RES_MK_LIIGID_ID");
    lines << zq::ui::boundSearchLines(*this, select);
}

// Copies the current row out for the caller, trimmed so that padding of fixed-length columns does
// not get into keys. ResultTehLiik and ResultArtId go on to the look-up request as extra1 and
// extra2 in installLResMkPickers. Without a current row all four keep their values.
void TfmLResMkLiigid::SetResult() {
    zq::db::DataSet& ds = *m_query;
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("RES_MK_LIIGID_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("RES_MK_LIIGID_NIMI")).toString().trimmed();
    ResultTehLiik = ds.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
    ResultArtId = ds.value(QStringLiteral("ART_ID")).toString().trimmed();
}

void TfmLResMkLiigid::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

zq::ui::TFormClass TfmLResMkLiigid::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        // The form gets the list's own dataset and the hooks that open a print form for editing.
        // The look-up broker comes from the services and may be null; the form's look-up buttons
        // then do nothing.
        return new TfmLResMkLiik(m_services.dmOtsija, m_dm, owner, GetDataSet(), m_hooks);
    };
}

void TfmLResMkLiigid::searchTyped(const QString& text, bool asCode) {
    searchCodeThenOther(*this, edKood, edNimi, text, asCode);
}

TfmLResMkLiik::TfmLResMkLiik(zq::ui::KindLookup* broker, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                             zq::db::DataSet* dataSet, TLResMkLiikHooks* hooks)
    : TfmDataEditForm(owner, dataSet, false)
    , m_broker(broker)
    , m_dm(dm)
    , m_hooks(hooks) {
    setObjectName(QStringLiteral("fmLResMkLiik"));
    setWindowTitle(_("Meenutuskirja liik"));
    auto* outer = new QVBoxLayout(Panel1);
    auto* top = new QFormLayout;
    // Makes one bound edit in a form row. The button flag decides the real type: true gives a
    // TEditBtn, which the look-up loop below relies on when it casts the result back.
    auto edit = [&](QFormLayout* form, QWidget* parent, const QString& label, const QString& name,
                    const QString& field, bool button) -> QLineEdit* {
        QLineEdit* e = button ? new zq::db::TEditBtn(parent) : new QLineEdit(parent);
        e->setObjectName(name);
        m_controls.bind(e, MainDataSource, field);
        form->addRow(label, e);
        return e;
    };
    edit(top, Panel1, _("Kood:"), QStringLiteral("dbedRES_MK_LIIGID_ID"), QStringLiteral("RES_MK_LIIGID_ID"),
         false);
    // The fields filled by look-up, each with the kind number passed to LookupByKind. Changing a
    // row here changes both which field is written and which list opens.
    const struct {
        const char* label;
        const char* field;
        int kind;
    } codes[] = {{"Kuluarve teh.liik:", "TEH_LIIK_KOOD", 56},
                 {"Kuluartikkel:", "ART_ID", 9},
                 {"Võlaseisundiga:", "VOLA_SEIS_KOOD", 71}};
    for (const auto& c : codes) {
        // The static_cast holds only because the last argument is true, which makes edit create a
        // TEditBtn.
        auto* e = static_cast<zq::db::TEditBtn*>(edit(top, Panel1, _(QString::fromUtf8(c.label)),
                                                      QStringLiteral("dbed") + QLatin1String(c.field),
                                                      QLatin1String(c.field), true));
        // Kind and field are copied out of the row because the click comes after the constructor
        // has returned and the local table is gone.
        const int kind = c.kind;
        const QString field = QLatin1String(c.field);
        zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this, [this, e, kind, field] {
            // The field's look-up with an empty search text.
            zq::ui::KindLookup* broker = m_broker;
            if (!broker)
                return;
            zq::ui::LookupRequest r;
            r.kind = kind;
            r.forceList = true;
            // An empty key means nothing was chosen, and the field keeps its value. Otherwise the
            // record is put into edit state first, and the key goes both to the field and to the
            // visible text.
            const QString key = broker->LookupByKind(r);
            if (key.isEmpty())
                return;
            zq::db::DataSet* ds = MainDataSource->dataSet();
            if (!ds->isEditing())
                ds->edit();
            ds->setValue(field, key);
            e->setText(key);
        });
    }
    auto* leping = new QCheckBox(_("Peatatud lepinguga"), Panel1);
    leping->setObjectName(QStringLiteral("dbcbLEPING_PEATATUD"));
    // Stores 1 when checked and 0 when not. The box stays bound even when the line below hides it,
    // so the form has the same controls for all companies.
    m_controls.bind(leping, MainDataSource, QStringLiteral("LEPING_PEATATUD"), QStringLiteral("1"),
                    QStringLiteral("0"));
    leping->setVisible(m_dm.Flags().J2OnTeenindav);
    top->addRow(QString(), leping);
    edit(top, Panel1, _("Alates mitmendast võlas olevast arvest:"), QStringLiteral("dbedALATES_VOLAS_ARVEID"),
         QStringLiteral("ALATES_VOLAS_ARVEID"), false);
    outer->addLayout(top);

    auto* pages = new QTabWidget(Panel1);
    pages->setObjectName(QStringLiteral("PageControl1"));
    const char* const captions[] = {"Põhikeeles", "Teises keeles", "Kolmandas keeles"};
    // Builds one page per language. The index i runs from 0 for the arrays, page from 1 for names
    // and fields: for i = 1 the page is 2 and the suffix "_2", so the name edit binds
    // RES_MK_LIIGID_NIMI_2. For page 1 the suffix is empty.
    for (int i = 0; i < 3; ++i) {
        const int page = i + 1;
        const QString sfx = page == 1 ? QString() : QStringLiteral("_%1").arg(page);
        auto* w = new QWidget(pages);
        w->setObjectName(QStringLiteral("TabSheet%1").arg(page));
        auto* form = new QFormLayout(w);
        edit(form, w, _("Nimi:"), QStringLiteral("dbedRES_MK_LIIGID_NIMI") + sfx,
             QStringLiteral("RES_MK_LIIGID_NIMI") + sfx, false);
        auto* group = new QGroupBox(_("Trükivorm"), w);
        auto* gl = new QHBoxLayout(group);
        m_formLabels[i] = new QLabel(group);
        m_formLabels[i]->setObjectName(QStringLiteral("lbTrykivorm%1").arg(page));
        gl->addWidget(m_formLabels[i], 1);
        // Captures the group and its layout by reference, which is fine because it is called only
        // within this pass of the loop. The click handlers below capture page by value instead,
        // since they run later.
        auto button = [&](const QString& caption, const QString& hint, const QString& name) {
            auto* b = new QPushButton(caption, group);
            b->setObjectName(name);
            b->setToolTip(hint);
            gl->addWidget(b);
            return b;
        };
        QPushButton* vali =
            button(QStringLiteral("..."), _("Määra uus"), QStringLiteral("btValiTrykivorm%1").arg(page));
        QPushButton* korvalda =
            button(QStringLiteral("X"), _("Kustuta"), QStringLiteral("btKorvaldaTrykivorm%1").arg(page));
        QPushButton* redigeeri =
            button(_("Redigeeri"), QString(), QStringLiteral("btEditTrVorm%1").arg(page));
        zq::ui::connectGuarded(vali, &QPushButton::clicked, this,
                               [this, page] { btValiTrykivormClick(page); });
        zq::ui::connectGuarded(korvalda, &QPushButton::clicked, this,
                               [this, page] { btKorvaldaTrykivormClick(page); });
        zq::ui::connectGuarded(redigeeri, &QPushButton::clicked, this,
                               [this, page] { btEditTrVormClick(page); });
        form->addRow(group);
        edit(form, w, _("Tekst arvel:"), QStringLiteral("dbedTEKST_ARVEL") + sfx,
             QStringLiteral("TEKST_ARVEL") + sfx, false);
        auto* memoRow = new QHBoxLayout;
        m_memos[i] = new QPlainTextEdit(w);
        m_memos[i]->setObjectName(QStringLiteral("dbmTEKST_KIRJAL") + sfx);
        m_controls.bind(m_memos[i], MainDataSource, QStringLiteral("TEKST_KIRJAL") + sfx);
        memoRow->addWidget(m_memos[i], 1);
        auto* tags = new QPushButton(QStringLiteral("..."), w);
        // OpenTagMenu finds this button by its object name, so the two spellings must stay the
        // same.
        tags->setObjectName(QStringLiteral("btLisaTag%1").arg(page));
        tags->setToolTip(_("Lisa tekstile andmeväli"));
        memoRow->addWidget(tags, 0, Qt::AlignTop);
        zq::ui::connectGuarded(tags, &QPushButton::clicked, this, [this, page] { OpenTagMenu(page); });
        form->addRow(_("Tekst e-kirjal:"), memoRow);
        pages->addTab(w, _(QString::fromUtf8(captions[i])));
    }
    outer->addWidget(pages, 1);

    auto* bottom = new QHBoxLayout;
    auto* receipt = new QCheckBox(_("E-kirja kättesaamise kinnitus"), Panel1);
    receipt->setObjectName(QStringLiteral("dbcbE_MAIL_READ_RECEIPT"));
    m_controls.bind(receipt, MainDataSource, QStringLiteral("E_MAIL_READ_RECEIPT"), QStringLiteral("1"),
                    QStringLiteral("0"));
    bottom->addWidget(receipt);
    bottom->addWidget(new QLabel(_("E-kirja prioriteet"), Panel1));
    auto* priority = new QComboBox(Panel1);
    priority->setObjectName(QStringLiteral("dbcbE_MAIL_PRIORITY"));
    priority->addItems({_("Normaalne"), _("Kõrge"), _("Kõrgeim")});
    // The values follow the order of the items: "Normaalne" stores 3, "Kõrge" 2 and "Kõrgeim" 1.
    // Reordering one list without the other would store the wrong priority.
    m_controls.bind(priority, MainDataSource, QStringLiteral("E_MAIL_PRIORITY"),
                    {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")});
    bottom->addWidget(priority);
    bottom->addStretch(1);
    outer->addLayout(bottom);
    // Print form labels are not bound controls, so they are filled by hand here, after the loop
    // above has made all three, and again after each change of form.
    for (int page = 1; page <= 3; ++page)
        showForm(page);
    BuildTagMenu();
    resize(640, 560);
}

// Page 1 gives TRYKIVORM_ID, page 2 TRYKIVORM_ID_2; omaField follows the same pattern. Pages count
// from 1.
QString TfmLResMkLiik::idField(int page) const {
    return page == 1 ? QStringLiteral("TRYKIVORM_ID") : QStringLiteral("TRYKIVORM_ID_%1").arg(page);
}

QString TfmLResMkLiik::omaField(int page) const {
    return page == 1 ? QStringLiteral("TRYKIVORM_OMA") : QStringLiteral("TRYKIVORM_OMA_%1").arg(page);
}

// Describes the page's print form from two fields: the number and its origin, where 1 is the
// central database and other values the company's own. Number 12 with origin 1 shows as "Üld 12",
// with origin 2 as "Oma 12". A null number reads as 0 and gives an empty label, as does a missing
// or closed dataset.
void TfmLResMkLiik::showForm(int page) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    const int id = ds && ds->isActive() ? ds->value(idField(page)).toInt() : 0;
    const int oma = ds && ds->isActive() ? ds->value(omaField(page)).toInt() : 0;
    m_formLabels[page - 1]->setText(
        id > 0 ? (oma == 1 ? _("Üld") : _("Oma")) + QStringLiteral(" ") + QString::number(id) : QString());
}

void TfmLResMkLiik::btValiTrykivormClick(int page) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    // Print forms come from two databases, so each gets its own transaction. Both are declared
    // before the chooser and therefore outlive it.
    zq::db::Transaction company(m_dm.GetFirmaBaas());
    zq::db::Transaction central(m_dm.GetKeskbaas());
    zq::ui::TfmTrykkOmaYld chooser(this, company, central, kMeenutuskiriFormClass);
    // The copy-and-use button is hidden if the chooser has it, so here a form can be picked but
    // not copied by that button.
    if (auto* copy = chooser.findChild<QPushButton*>(QStringLiteral("btKopeeriJaKasuta")))
        copy->hide();
    const int id = ds->value(idField(page)).toInt();
    // Puts the chooser on the current form. The origin goes along with the number, because the
    // same number may exist in both databases.
    if (id > 0)
        chooser.LocateCurrent(id, ds->value(omaField(page)).toInt() == 1 ? zq::ui::TChosenKind::Central
                                                                         : zq::ui::TChosenKind::Company);
    // An accepted chooser with number 0 counts as no choice, since 0 stands for "no form"
    // throughout this class.
    if (chooser.exec() != QDialog::Accepted || chooser.ChosenId == 0)
        return;
    if (!ds->isEditing())
        ds->edit();
    ds->setValue(idField(page), chooser.ChosenId);
    // Number and origin are written together, 1 for central and 2 for company; showForm and
    // btEditTrVormClick read the origin by the same rule.
    ds->setValue(omaField(page), chooser.ChosenKind == zq::ui::TChosenKind::Central ? 1 : 2);
    showForm(page);
}

void TfmLResMkLiik::btKorvaldaTrykivormClick(int page) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    // With no form attached there is nothing to remove, so the user is not asked.
    if (ds->value(idField(page)).toInt() <= 0)
        return;
    if (!getUserDialogs().askOkCancel(_("Eemaldame seose trükivormiga?"), _("Kinnita")))
        return;
    if (!ds->isEditing())
        ds->edit();
    // Both fields become null, not 0, and showForm then clears the label. The print form itself is
    // not touched, only the letter type's link to it.
    ds->setValue(idField(page), QVariant());
    ds->setValue(omaField(page), QVariant());
    showForm(page);
}

void TfmLResMkLiik::btEditTrVormClick(int page) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    const int id = ds->value(idField(page)).toInt();
    // Editing needs both an attached form and hooks from the opener; without either the click has
    // no effect.
    if (id <= 0 || !m_hooks)
        return;
    // Passes origin 1 for central and 2 for anything else, so a null origin counts as the
    // company's own, as in showForm.
    m_hooks->editForm(ds->value(omaField(page)).toInt() == 1 ? 1 : 2, id);
}

// Each line is "TAG=label" or just "TAG". "VAL_KOOD=Val" gives an item with the text VAL_KOOD, the
// translation of "Val" as its tooltip and the object name tag_VAL_KOOD. The item text is what
// DoAddTagFromMenu inserts, so it must stay the bare tag.
void TfmLResMkLiik::AddTagGroup(const QString& caption, const QStringList& lines) {
    QMenu* group = m_tagMenu->addMenu(caption);
    for (const QString& line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        QAction* a = group->addAction(eq < 0 ? line : line.left(eq));
        if (eq >= 0)
            a->setToolTip(_(line.mid(eq + 1)));
        a->setObjectName(QStringLiteral("tag_") + (eq < 0 ? line : line.left(eq)));
    }
}

void TfmLResMkLiik::BuildTagMenu() {
    m_tagMenu = new QMenu(this);
    m_tagMenu->setObjectName(QStringLiteral("popTags"));
    // Qt menus do not show the tooltips of their actions unless this is switched on.
    m_tagMenu->setToolTipsVisible(true);
    // Works on a copy, so the extra tag for servicing companies is not added to the shared
    // constant list.
    QStringList letter = kMeenutuskiriTags;
    if (m_dm.Flags().J2OnTeenindav)
        letter << QStringLiteral("PART_LEPING_PEATATUD=PartLepingPeatatud");
    AddTagGroup(_("Meenutuskiri"), letter);
    AddTagGroup(_("Oma firma"), kFirmaTags);
    AddTagGroup(_("Aktiivne kasutaja"), kKasutajaTags);
    // One handler serves all the groups, because Qt also reports the actions of submenus through
    // the triggered signal of the top menu.
    connect(m_tagMenu, &QMenu::triggered, this,
            [this](QAction* a) { zq::ui::runGuarded([&] { DoAddTagFromMenu(a); }); });
}

// The three pages share one menu, so the page is noted before the menu pops up; DoAddTagFromMenu
// reads it to find the right text box. The menu opens just under the page's button.
void TfmLResMkLiik::OpenTagMenu(int page) {
    m_tagPage = page;
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btLisaTag%1").arg(page)))
        m_tagMenu->popup(b->mapToGlobal(QPoint(0, b->height())));
}

void TfmLResMkLiik::DoAddTagFromMenu(QAction* item) {
    // An item that carries a submenu is a group heading, not a tag.
    if (!item || item->menu())
        return;
    zq::db::DataSet* ds = MainDataSource->dataSet();
    // The record is put into edit state before the text changes, so that updateRecord at the end
    // has an editable record to write to.
    if (!ds->isEditing())
        ds->edit();
    QPlainTextEdit* memo = m_memos[m_tagPage - 1];
    memo->setFocus();
    // Inserts at the cursor, replacing any selected text: PART_NIMI becomes <#PART_NIMI#>. In menu
    // texts "&" marks a shortcut key, so it is removed to keep the tag clean.
    memo->textCursor().insertText(QStringLiteral("<#") + item->text().remove(QLatin1Char('&')) +
                                  QStringLiteral("#>"));
    // Text inserted from code goes to the record at once, without waiting for SaveData.
    m_controls.updateRecord();
}

void TfmLResMkLiik::SaveData() {
    // Has to come before the base call, so that the text still standing in the controls is part of
    // what is saved.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

// --- debt states ---------------------------------------------------------------------

TfmVolaSeisundid::TfmVolaSeisundid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                   QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm)
    , m_query(newDataSet(QStringLiteral("quVolaSeisundid"))) {
    setObjectName(QStringLiteral("fmVolaSeisundid"));
    setWindowTitle(_("Võla seisundid"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    m_query->setSql(QStringLiteral("SELECT * FROM VOLA_SEISUNDID ORDER BY VOLA_SEIS_KOOD"));
    m_query->setUpdateSql(
        zq::db::tableUpdateSql(QStringLiteral("VOLA_SEISUNDID"), QLatin1String(kSeisundColumns),
                               QStringLiteral("VOLA_SEIS_KOOD"), zq::db::RefreshStatement::None));
    // Only the code is required here; unlike the letter types, a debt state may be without a name.
    m_query->afterOpen = [](zq::db::DataSet& d) {
        setLabels(d, {{"VOLA_SEIS_KOOD", "Kood"},
                      {"VOLA_SEIS_NIMI", "Nimi"},
                      {"VS_SAAB_MEENUTUSKIRJU", "Saab meenutuskirju"},
                      {"VS_MAKSEHAIRETE_AVALDAMINE", "Maksehäirete avaldamine"}});
        d.fieldByName(QStringLiteral("VOLA_SEIS_KOOD")).setRequired(true);
    };
    // A new debt state starts with both choices at 1, which the edit form shows as "Jah".
    m_query->onNewRecord = [](zq::db::DataSet& d) {
        d.setValue(QStringLiteral("VS_SAAB_MEENUTUSKIRJU"), 1);
        d.setValue(QStringLiteral("VS_MAKSEHAIRETE_AVALDAMINE"), 1);
    };
    DataSource1->setDataSet(m_query.get());
    resize(520, 360);
}

TfmVolaSeisundid::~TfmVolaSeisundid() {
    // Cuts the link before the member dataset is destroyed, since the base class's DataSource1
    // lives longer.
    DataSource1->setDataSet(nullptr);
}

void TfmVolaSeisundid::BuildSelectSQL(QStringList& lines) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral("SELECT * FROM VOLA_SEISUNDID");
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("VOLA_SEIS_KOOD"),
                                                               edKood->text(), zq::db::CodeCase::AsTyped));
    zq::db::appendCondition(select,
                            zq::db::nameContainingCondition(select, {QStringLiteral("VOLA_SEIS_NIMI")},
                                                            m_dm.GetDbCollate(*m_query), edNimi->text()));
    select.lines << QStringLiteral("ORDER BY VOLA_SEIS_KOOD");
    lines << zq::ui::boundSearchLines(*this, select);
}

void TfmVolaSeisundid::SetResult() {
    zq::db::DataSet& ds = *m_query;
    // Without a current row the previous result is kept.
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("VOLA_SEIS_KOOD")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("VOLA_SEIS_NIMI")).toString().trimmed();
}

void TfmVolaSeisundid::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

zq::ui::TFormClass TfmVolaSeisundid::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* { return new TfmVolaSeisundEdit(owner, GetDataSet()); };
}

void TfmVolaSeisundid::searchTyped(const QString& text, bool asCode) {
    searchCodeThenOther(*this, edKood, edNimi, text, asCode);
}

TfmVolaSeisundEdit::TfmVolaSeisundEdit(QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false) {
    setObjectName(QStringLiteral("fmVolaSeisundEdit"));
    setWindowTitle(_("Võla seisund"));
    auto* form = new QFormLayout(Panel1);
    // The object name and the field name are given separately, as the control's name carries a
    // prefix that the field does not have.
    for (const auto& [label, name, field] : {std::tuple{"Kood:", "dbedVOLA_SEIS_KOOD", "VOLA_SEIS_KOOD"},
                                             std::tuple{"Nimi:", "dbedVOLA_SEIS_NIMI", "VOLA_SEIS_NIMI"}}) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        form->addRow(_(QString::fromUtf8(label)), e);
    }
    for (const auto& [caption, name, field] :
         {std::tuple{"Saab võla meenutuskirju", "rgVS_SAAB_MEENUTUSKIRJU", "VS_SAAB_MEENUTUSKIRJU"},
          std::tuple{"Maksehäirete avaldamine", "rgVS_MAKSEHAIRETE_AVALDAMINE",
                     "VS_MAKSEHAIRETE_AVALDAMINE"}}) {
        auto* group = new QGroupBox(_(QString::fromUtf8(caption)), Panel1);
        group->setObjectName(QString::fromLatin1(name));
        auto* gl = new QHBoxLayout(group);
        // The buttons are created in the order of the values bound below, so "Jah" stands for 1
        // and "Ei" for 0. Both have the group box as parent, which keeps the two questions
        // independent of each other.
        gl->addWidget(new QRadioButton(_("Jah"), group));
        gl->addWidget(new QRadioButton(_("Ei"), group));
        m_controls.bindRadioGroup(group, MainDataSource, QString::fromLatin1(field),
                                  {QStringLiteral("1"), QStringLiteral("0")});
        form->addRow(group);
    }
    auto* selgitus = new QPlainTextEdit(Panel1);
    selgitus->setObjectName(QStringLiteral("dbmVOLA_SEIS_SELGITUS"));
    m_controls.bind(selgitus, MainDataSource, QStringLiteral("VOLA_SEIS_SELGITUS"));
    form->addRow(_("Selgitus:"), selgitus);
}

void TfmVolaSeisundEdit::SaveData() {
    // Flushes the typed values into the record first, as the base then saves the record and not
    // the controls.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

// --- modes, menus and pickers -----------------------------------------------------

int lResMkLiigidMode(const zq::ledger::TdmZQMainData& dm) {
    return readOnlyRightMode(dm);
}

// Editing needs two things at once: a right that is not read-only and an administrator user. A
// user with full rights who is not an administrator still gets the read-only list, while the
// letter types depend on the right alone.
int volaSeisundidMode(const zq::ledger::TdmZQMainData& dm) {
    if (readOnlyRightMode(dm) == kModeReadOnly || !isAdministratorUser(dm))
        return kModeReadOnly;
    return kModeEditable;
}

void showLResMkLiigid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                      TLResMkLiikHooks* hooks) {
    // The window runs modally on the stack, so dm, services and hooks need to last only for this
    // call.
    TfmLResMkLiigid list(services, dm, nullptr, &dm.trBaasAndmed(), true, lResMkLiigidMode(dm), hooks);
    list.AfterConstruction();
    list.exec();
}

void showVolaSeisundid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    TfmVolaSeisundid list(services, dm, nullptr, &dm.trBaasAndmed(), true, volaSeisundidMode(dm));
    list.AfterConstruction();
    list.exec();
}

// Registers two pickers under fixed names. The lambdas keep a pointer to the broker's main data
// and a reference to services, so both must live for as long as the broker may call them.
void installLResMkPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    broker.setPicker(
        QStringLiteral("ChooseResMkLiik"), [dm, &services](zq::ui::LookupRequest& r, const QString&) {
            // Uses the request's transaction if there is one, otherwise the base-data one. The
            // list is read-only for choosing and gets no hooks.
            TfmLResMkLiigid list(services, *dm, nullptr, r.transaction ? r.transaction : &dm->trBaasAndmed(),
                                 false, kModeReadOnly);
            const QString key = pickFrom(list, r);
            // The extra results are passed on only with a real choice; after a cancel the
            // request's extras stay as they came.
            if (!key.isEmpty()) {
                r.extra1 = list.ResultTehLiik;
                r.extra2 = list.ResultArtId;
            }
            return key;
        });
    broker.setPicker(
        QStringLiteral("PickVolaSeisund"), [dm, &services](zq::ui::LookupRequest& r, const QString&) {
            // Unlike the letter type picker, this one opens in the user's own mode, so an
            // administrator with editing rights can also change debt states while choosing one.
            TfmVolaSeisundid list(services, *dm, nullptr, r.transaction ? r.transaction : &dm->trBaasAndmed(),
                                  false, volaSeisundidMode(*dm));
            return pickFrom(list, r);
        });
}

} // namespace zq::registers
