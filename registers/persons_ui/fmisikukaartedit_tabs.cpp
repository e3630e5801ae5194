// The tab pages of the person card window: the detail grids with their
// ellipsis cells, the employment-register kind of the jobs page, the pay
// package's manual time, the payment ways and the opening balances.

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/ui/datacontrols.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "registers/persons_ui/fmisikukaartedit.h"
#include "ui/framework/grid_pick_editor.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::persons {

using zq::util::_;

namespace {

// The cells of the columns given get the ellipsis editor whose button runs
// the pick of the grid; the other cells edit as text.
class KaardiGridDelegate : public zq::db::FieldItemDelegate {
public:
    // The grid is the delegate's Qt parent and deletes it. The columns and the callback are taken
    // by value and moved in, so the delegate keeps its own copies after addGrid has returned.
    KaardiGridDelegate(QTableView* grid, QObject* context, QStringList columns, std::function<void()> pick)
        : zq::db::FieldItemDelegate(grid)
        , m_grid(grid)
        , m_context(context)
        , m_columns(std::move(columns))
        , m_pick(std::move(pick)) {}

    // Decides cell by cell: the model column is resolved to its field, and the field's name is
    // looked up in m_columns without regard to case. A match gets the ellipsis editor. The pick
    // callback takes no cell argument, so its handler has to find out for itself which cell is
    // meant.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The cast gives null for a model of another class, a proxy for example; the field is then
        // null too and the cell falls back to the text editor.
        const auto* model = qobject_cast<const zq::db::DataSetModel*>(index.model());
        const zq::db::Field* f = model ? model->fieldAt(index.column()) : nullptr;
        // The null test must stand first, as fieldName() is called on the same pointer. The
        // fallback names QStyledItemDelegate directly and so passes over whatever editor
        // FieldItemDelegate itself would create.
        if (!f || !m_columns.contains(f->fieldName(), Qt::CaseInsensitive))
            return QStyledItemDelegate::createEditor(parent, option, index);
        return zq::ui::makeGridPickEditor(parent, f->fieldName(), m_grid, m_context, m_pick);
    }

    // An unchanged cell is not written back: the typed rules of a look-up
    // column would search its shown text again before the ellipsis' pick.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // Only an editor that is itself a QLineEdit can be compared with the cell's edit text; any
        // other editor widget goes straight on to the base's write.
        if (auto* edit = qobject_cast<QLineEdit*>(editor);
            edit && edit->text() == index.data(Qt::EditRole).toString())
            return;
        zq::db::FieldItemDelegate::setModelData(editor, model, index);
    }

private:
    // Grid and context are borrowed pointers, handed on to each pick editor; the delegate deletes
    // neither of them.
    QTableView* m_grid;
    QObject* m_context;
    QStringList m_columns;
    std::function<void()> m_pick;
};

} // namespace

// Tabs appear in the order of the calls. Every page gets a QVBoxLayout here, and the builders
// static_cast page->layout() to that type without a check, so another layout class here would
// break those casts.
QWidget* TfmIsikuKaartEdit::addTab(const char* name, const QString& caption) {
    auto* page = new QWidget(pcIsikuKaart);
    page->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(page);
    pcIsikuKaart->addTab(page, caption);
    return page;
}

// Makes the grid, its model and its data source, and hands the source back through the reference,
// which is how the ds... members get set. The source has no data set at this point; the grid fills
// when dataSetReplaced fires later.
QTableView* TfmIsikuKaartEdit::addGrid(QWidget* page, const char* name, zq::db::DataSource*& source,
                                       const char* sourceName, const QStringList& pickColumns) {
    // The source belongs to the window, whereas the model belongs to the grid, so the source does
    // not depend on the lifetime of a page.
    source = new zq::db::DataSource(this);
    source->setObjectName(QString::fromLatin1(sourceName));
    auto* grid = new QTableView(page);
    grid->setObjectName(QString::fromLatin1(name));
    auto* model = new zq::db::DataSetModel(grid);
    grid->setModel(model);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Without pick columns the grid keeps Qt's default delegate, so neither the ellipsis nor the
    // unchanged-cell test applies to it.
    if (!pickColumns.isEmpty())
        grid->setItemDelegate(new KaardiGridDelegate(grid, this, pickColumns, [this, grid] {
            // The jobs grid is recognised by its object name at the moment of the click. If
            // "grAmetid" is renamed in buildTabs, its ellipsis goes to the general handler without
            // any error.
            if (grid->objectName() == u"grAmetid")
                DBGrid1EditButtonClick();
            else
                OnDBGridEditButtonClick(grid);
        }));
    // The lambda outlives this call, so it captures a copy of the pointer rather than the
    // reference parameter. It asks the source for its data set at each signal, so a replaced set
    // reaches the model.
    zq::db::DataSource* s = source;
    connect(source, &zq::db::DataSource::dataSetReplaced, model,
            [model, s] { model->setDataSet(s->dataSet()); });
    // Has to come after setModel, which gives the view a new selection model; a later setModel on
    // this grid would leave this connection behind. Through it the chosen grid row becomes the
    // model's current row. An invalid index, as when the selection is cleared, is ignored and the
    // row stays where it was.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
            [model](const QModelIndex& current) {
                if (current.isValid())
                    model->setCurrentRow(current.row());
            });
    // Stretch 1 gives the grid the spare height, while buttons and rows added to the page
    // afterwards stay below it at their own height.
    static_cast<QVBoxLayout*>(page->layout())->addWidget(grid, 1);
    return grid;
}

// The button looks up the data set when it is clicked, not when the edit is built, because the
// source may still be empty now or get another set later. With no set the click does nothing.
// m_controls must already exist, as the edit is bound here.
zq::db::TEditBtn* TfmIsikuKaartEdit::addLookupEdit(QWidget* parent, zq::db::DataSource* source,
                                                   const QString& field) {
    auto* edit = new zq::db::TEditBtn(parent);
    // The object name is the prefix plus the column: TOR_TOOT_LIIK_ID gives edTOR_TOOT_LIIK_ID.
    edit->setObjectName(QStringLiteral("ed") + field);
    connect(edit, &zq::db::TEditBtn::btnClick, this, [this, source, field] {
        zq::ui::runGuarded([&] {
            if (zq::db::DataSet* ds = source->dataSet())
                DBEditBtn1BtnClick(*ds, field);
        });
    });
    m_controls->bind(edit, source, field);
    return edit;
}

// The plain counterpart of addLookupEdit, with the same naming but no button. The date flag
// selects bindDate instead of bind, so a date column needs true passed explicitly; the field's
// type is not consulted.
QLineEdit* TfmIsikuKaartEdit::addEdit(QWidget* parent, zq::db::DataSource* source, const QString& field,
                                      bool date) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("ed") + field);
    if (date)
        m_controls->bindDate(edit, source, field);
    else
        m_controls->bind(edit, source, field);
    return edit;
}

// Needs pcIsikuKaart, m_controls and MasterDataSource to be in place. The order of the calls below
// is the order of the tabs, so the three builder functions in the middle cannot be moved without
// moving their pages.
void TfmIsikuKaartEdit::buildTabs() {
    QWidget* p = addTab("tsAmetid", _("Amet(id)"));
    grAmetid = addGrid(p, "grAmetid", dsAmetid, "dsAmetid", {QStringLiteral("AMET_ID")});
    // The profession's id shows its code; the classification's id is typed.
    static_cast<zq::db::DataSetModel*>(grAmetid->model())
        ->setRequestedFields({QStringLiteral("AMET_ID"), QStringLiteral("AK2008AP_AMET_ID")});
    auto* tor = new QHBoxLayout;
    // A second way to the profession pick: the button runs the same handler as the ellipsis in the
    // AMET_ID cell.
    auto* btAmet = new QPushButton(_("Amet..."), p);
    btAmet->setObjectName(QStringLiteral("btAmet"));
    zq::ui::connectGuarded(btAmet, &QPushButton::clicked, this, &TfmIsikuKaartEdit::DBGrid1EditButtonClick);
    tor->addWidget(btAmet);
    tor->addWidget(new QLabel(_("TÖR töötamise liik:"), p));
    // This edit and the next one are bound to MasterDataSource, not dsAmetid: they show the card's
    // own columns and do not follow the row chosen in the jobs grid above.
    tor->addWidget(addLookupEdit(p, MasterDataSource, QStringLiteral("TOR_TOOT_LIIK_ID")));
    tor->addWidget(new QLabel(_("TÖR ID:"), p));
    tor->addWidget(addEdit(p, MasterDataSource, QStringLiteral("TOR_TOOT_ID")));
    btTorRegExp = new QPushButton(QStringLiteral(">>"), p);
    btTorRegExp->setObjectName(QStringLiteral("btTorRegExp"));
    btTorRegExp->setToolTip(_("Koosta töötamise registri kanne"));
    zq::ui::connectGuarded(btTorRegExp, &QPushButton::clicked, this, &TfmIsikuKaartEdit::mnuTorRegExpClick);
    tor->addWidget(btTorRegExp);
    tor->addStretch(1);
    static_cast<QVBoxLayout*>(p->layout())->addLayout(tor);
    // The returned grid is dropped here and for several pages below, as the page owns it and no
    // member is kept for it; it can still be found by its object name.
    addGrid(addTab("tsHaridusTee", _("Haridustee")), "grHaridusTee", dsHaridusTee, "dsHaridusTee");
    addGrid(addTab("tsYlalPeetavad", _("Ülalpeetavad")), "grYlalPeetavad", dsYlalPeetavad, "dsYlalPeetavad");
    addGrid(addTab("tsTLPeatamised", _("Töölepingu peatamised")), "grTLPeatamised", dsTLPeatamised,
            "dsTLPeatamised");
    p = addTab("tsPalgaPaketid", _("Palgapaketid"));
    // The date columns must be listed as well: only listed cells get the ellipsis, and
    // OnDBGridEditButtonClick sorts dates from look-ups afterwards by field type.
    grPalgaPaketid = addGrid(p, "grPalgaPaketid", dsPalgaPaketid, "dsPalgaPaketid",
                             {QStringLiteral("PALGA_PAKETID_NIMI"), QStringLiteral("KEHTIB_ALATES"),
                              QStringLiteral("KEHTIB_KUNI")});
    auto* kasitsi = new QCheckBox(_("Tööaeg sisestatakse käsitsi"), p);
    kasitsi->setObjectName(QStringLiteral("cbTOOAEG_KASITSI"));
    m_controls->bind(kasitsi, MasterDataSource, QStringLiteral("TOOAEG_KASITSI"), QStringLiteral("1"),
                     QStringLiteral("0"));
    p->layout()->addWidget(kasitsi);
    addGrid(addTab("tsMakstudTasud", _("Makstud tasud")), "grMakstudTasud", dsMakstudTasud, "dsMakstudTasud");
    addGrid(addTab("tsMvTulu", _("Maksuvaba tulu")), "grMvTulu", dsMvTuluArvest, "dsMvTuluArvest");
    buildLepingud();
    addGrid(addTab("tsVarad", _("Varad")), "grVarad", dsVarad, "dsVarad");
    buildMakseviisid();
    addGrid(addTab("tsPohiPuhkus", _("Põhipuhkus")), "grPohiPuhkus", dsIsikuPohiPuhkus, "dsIsikuPohiPuhkus");
    buildAlgSaldod();
    grKlass = addGrid(addTab("tsKlass", _("Klassif")), "grKlass", dsIsikuKlass, "dsIsikuKlass",
                      {QStringLiteral("I_K_KLASS_NIMI")});
    addGrid(addTab("tsTmMaarad", _("Tulumaksumäärad")), "grTmMaarad", dsIsikuTmMaarad, "dsIsikuTmMaarad");
    buildMuud();
    addGrid(addTab("tsTooVoimetPens", _("Töövõimet.pens")), "grTooVoimetPens", dsTooVoimetPens,
            "dsTooVoimetPens");
    // Opens the window on the page added first, the jobs page.
    pcIsikuKaart->setCurrentIndex(0);
}

void TfmIsikuKaartEdit::buildLepingud() {
    QWidget* p = addTab("tsLepingud", _("Lepingud"));
    grLepingud = addGrid(p, "grLepingud", dsLepingud, "dsLepingud");
    // Without this policy the view does not emit customContextMenuRequested and the menu below
    // would never open.
    grLepingud->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grLepingud, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // popup() returns at once, before an entry is chosen, so the kind of file is stored in the
        // member first. The position is in viewport coordinates, hence the mapping through
        // viewport() rather than the grid, which would be off by the header.
        m_menuFail = TKaardiFail::Leping;
        pmFail->popup(grLepingud->viewport()->mapToGlobal(pos));
    });
    auto* btAvaLeping = new QPushButton(_("Ava"), p);
    btAvaLeping->setObjectName(QStringLiteral("btAvaLepinguFail"));
    btAvaLeping->setToolTip(_("Ava lepingufail"));
    // Operation 0 is open, so the button opens the contract's file without going through the menu.
    zq::ui::connectGuarded(btAvaLeping, &QPushButton::clicked, this,
                           [this] { FailiToiming(TKaardiFail::Leping, 0); });
    p->layout()->addWidget(btAvaLeping);
}

void TfmIsikuKaartEdit::buildMakseviisid() {
    QWidget* p = addTab("tsMakseviisid", _("Makseviisid"));
    p->layout()->addWidget(new QLabel(_("Pangakonto(d):"), p));
    grPangaKontod = addGrid(
        p, "grPangaKontod", dsPangaKontod, "dsPangaKontod",
        {QStringLiteral("I_PK_ALATES_KUUP"), QStringLiteral("I_PK_KUNI_KUUP"), QStringLiteral("PANGA_NIMI")});
    auto* row = new QHBoxLayout;
    auto* viis = new QGroupBox(_("Tasud makstakse"), p);
    viis->setObjectName(QStringLiteral("rgPALK_YLEK_SULAS"));
    auto* viisLayout = new QHBoxLayout(viis);
    viisLayout->addWidget(new QRadioButton(_("Pangakontole"), viis));
    viisLayout->addWidget(new QRadioButton(_("Sularahas"), viis));
    // The values stand in the order the buttons were added: "0" belongs to the bank account, "1"
    // to cash. Swapping the buttons alone would reverse the meaning of stored cards.
    m_controls->bindRadioGroup(viis, MasterDataSource, QStringLiteral("PALK_YLEK_SULAS"),
                               {QStringLiteral("0"), QStringLiteral("1")});
    row->addWidget(viis);
    row->addWidget(new QLabel(_("Lepinguline maksepäev"), p));
    QLineEdit* paev = addEdit(p, MasterDataSource, QStringLiteral("MAKSE_PAEV_ERI"));
    paev->setToolTip(_("Maksepäeva number, kui erineb üldisest"));
    row->addWidget(paev);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(p->layout())->addLayout(row);
}

// The opening balances: the grid chooses the balance row, the edits show it.
void TfmIsikuKaartEdit::buildAlgSaldod() {
    QWidget* p = addTab("tsAlgSaldod", _("Algsaldod"));
    QTableView* grid = addGrid(p, "grAlgSaldod", dsIsikuAlgSaldod, "dsIsikuAlgSaldod");
    // The height is capped because the grid only serves to choose a row; the room is needed for
    // the edits below.
    grid->setMaximumHeight(90);
    // Read after addGrid, which is what assigns the member; before that call it would still be
    // null.
    zq::db::DataSource* s = dsIsikuAlgSaldod;
    auto* head = new QFormLayout;
    head->addRow(_("Palgaarvest.algsaldo kuupäev:"), addEdit(p, s, QStringLiteral("ALGSALDO_KUUP"), true));
    head->addRow(_("Saada puhkusepäevi:"), addEdit(p, s, QStringLiteral("SAADA_PUHKUSE_PAEVI")));
    static_cast<QVBoxLayout*>(p->layout())->addLayout(head);

    auto* puhkus = new QGroupBox(
        _("Puhkusetasu arvutamiseks eelm 6 kuu brutotasud ja kalendripäevad, tasuvaluuta, tasuliik"), p);
    auto* kesk = new QGroupBox(
        _("Keskmise palga arvutamiseks eelm 6 kuu brutotasud ja kalendripäevad (kui erineb puhkusetasu "
          "alusnumbritest)"),
        p);
    auto* puhkusGrid = new QGridLayout(puhkus);
    auto* keskGrid = new QGridLayout(kesk);
    // The index is both the layout row and the column suffix, so it runs from 1 and row 0 stays
    // empty. For i = 3 the label starts with "-3" and the edits bind EELM_PER_TASUD_3,
    // EELM_PER_PAEVAD_3, EP_TASUD_VAL_KOOD_3 and EELM_PER_TASULIIK_3; the second group binds
    // EELM_PER_TASUD_K_3 and EELM_PER_PAEVAD_K_3 and has no currency or pay kind.
    for (int i = 1; i <= 6; ++i) {
        const QString n = QString::number(i);
        const QString label = u'-' + n + u' ' + _("kuu tasud, päevad");
        puhkusGrid->addWidget(new QLabel(label, puhkus), i, 0);
        puhkusGrid->addWidget(addEdit(puhkus, s, QStringLiteral("EELM_PER_TASUD_") + n), i, 1);
        puhkusGrid->addWidget(addEdit(puhkus, s, QStringLiteral("EELM_PER_PAEVAD_") + n), i, 2);
        puhkusGrid->addWidget(addLookupEdit(puhkus, s, QStringLiteral("EP_TASUD_VAL_KOOD_") + n), i, 3);
        puhkusGrid->addWidget(addLookupEdit(puhkus, s, QStringLiteral("EELM_PER_TASULIIK_") + n), i, 4);
        keskGrid->addWidget(new QLabel(label, kesk), i, 0);
        keskGrid->addWidget(addEdit(kesk, s, QStringLiteral("EELM_PER_TASUD_K_") + n), i, 1);
        keskGrid->addWidget(addEdit(kesk, s, QStringLiteral("EELM_PER_PAEVAD_K_") + n), i, 2);
    }
    auto* mvt = new QGroupBox(_("Maksuvaba tulu (mvt) algsaldo"), p);
    auto* mvtLayout = new QFormLayout(mvt);
    mvtLayout->addRow(_("Mvt väljamaksetelt alates:"),
                      addEdit(mvt, s, QStringLiteral("MVT_VALJAM_ALATES"), true));
    mvtLayout->addRow(_("Edasikantud mvt. summa:"), addEdit(mvt, s, QStringLiteral("MVT_ALGSUMMA")));
    mvtLayout->addRow(_("Valuuta:"), addEdit(mvt, s, QStringLiteral("VAL_KOOD")));
    auto* groups = new QHBoxLayout;
    groups->addWidget(puhkus);
    groups->addWidget(kesk);
    static_cast<QVBoxLayout*>(p->layout())->addLayout(groups);
    p->layout()->addWidget(mvt);
}

void TfmIsikuKaartEdit::buildMuud() {
    QWidget* p = addTab("tsMuud", _("Muud"));
    auto* muud = new QFormLayout;
    // Column name and untranslated label in pairs, in display order; the label is translated in
    // the loop when the row is added.
    const std::pair<const char*, const char*> muudValjad[] = {
        {"OSALISE_TOOAJA_MAAR", "Osalise tööaja määr:"},
        {"ISIKUKOOD_FIR_RIIK", "Isikukood EE:"},
        {"A1_E101_TOEND_RIIGI_KOOD", "A1 (E101) tõendi väljastanud riik:"},
        {"EXT_I_K_ID", "Väline kood (kasut.andmete impordil):"},
        {"OBJKL_KOOD_2", "Obkl2"},
        {"OBJKL_KOOD_3", "Obkl3"}};
    for (const auto& [field, label] : muudValjad) {
        const QString name = QString::fromLatin1(field);
        // Chooses the edit by column name: OBJKL_KOOD_2 matches the prefix and gets a picker
        // button, EXT_I_K_ID matches neither test and stays a plain edit. A new column that needs
        // a picker must be added to this condition as well as to the table.
        QLineEdit* edit = name.startsWith(u"OBJKL_KOOD") || name == u"A1_E101_TOEND_RIIGI_KOOD"
                              ? addLookupEdit(p, MasterDataSource, name)
                              : addEdit(p, MasterDataSource, name);
        muud->addRow(_(label), edit);
    }
    static_cast<QVBoxLayout*>(p->layout())->addLayout(muud);
    // Takes up the spare height, so the form stays at the top of the page.
    static_cast<QVBoxLayout*>(p->layout())->addStretch(1);
}

// A date cell takes the calendar's day; any other the picker of its column.
void TfmIsikuKaartEdit::OnDBGridEditButtonClick(QTableView* grid) {
    // The cell is taken from the grid's current index, since the ellipsis callback passes only the
    // grid. No current cell, a foreign model or a column without a field all end in a quiet
    // return.
    const auto* model = qobject_cast<const zq::db::DataSetModel*>(grid->model());
    const QModelIndex current = grid->currentIndex();
    zq::db::Field* field = model && current.isValid() ? model->fieldAt(current.column()) : nullptr;
    if (!field)
        return;
    const auto type = field->dataType();
    if (type == zq::db::FieldType::Date || type == zq::db::FieldType::Timestamp) {
        // Without the main data module a date cell's button does nothing; the return below still
        // keeps the date from reaching the look-up.
        if (zq::maindata::TdmMainData* dm = Services().dmMainData)
            dm->SelectDateForField(*field);
        return;
    }
    // Without the broker the button has no effect. Kaart() dereferences the window's data module,
    // so that must have been created before a pick is run.
    if (m_teenused.otsija)
        m_teenused.otsija->LookupForField(field, QString(), false, &Kaart().trIsikuKaart());
}

} // namespace zq::persons
