/*
 * Shows a sub-ledger report held by a data module in five grids: heads, client totals, contracts,
 * debt accounts and movements. The module's rows are copied into in-memory tables, and filling the
 * contracts runs on into the accounts and from there into the movements. When the user moves to
 * another row, the scroll handler hands the new index to the module first and then copies the
 * levels that depend on it. The m_filling flag silences those handlers while tables are rewritten.
 * BindDataModule attaches the tables to the grids and starts the first fill; with a null module it
 * detaches them and gives up the hold on the module.
 */
#include "finance/subledger_ui/fmomreskmintukontot.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "finance/statements_ui/report_grid.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/txtexport.h"

#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::subledger {

namespace {

using zq::db::FieldType;

// One column for table() below. The visible flag defaults to true, so the lists spell it out just
// for hidden fields. A hidden field still stores its value and can be read by code, as HEAD_ID is.
struct MituKontotColumn {
    const char* name;
    const char* caption;
    FieldType type;
    bool visible = true;
};

// Builds an in-memory table with the given fields in the given order and returns it open, without
// rows. The caller owns it.
std::unique_ptr<zq::db::MemDataSet> table(const char* name, std::initializer_list<MituKontotColumn> columns) {
    auto t = std::make_unique<zq::db::MemDataSet>();
    t->setObjectName(QString::fromLatin1(name));
    for (const MituKontotColumn& c : columns) {
        // Text fields get a size of 250; the other types are created with size 0.
        zq::db::Field& f =
            t->addField(QString::fromLatin1(c.name), c.type, c.type == FieldType::VarChar ? 250 : 0);
        if (c.type == FieldType::Numeric) {
            f.setScale(2);
            f.setDisplayFormat(QStringLiteral("### ### ### ### ##0.00"));
            f.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // Captions hold letters such as ü and õ and are decoded as UTF-8. Field and table names
        // are plain ASCII, for which Latin-1 is enough.
        f.setDisplayLabel(QString::fromUtf8(c.caption));
        f.setVisible(c.visible);
    }
    // The table is opened after the loop, when all its fields are in place.
    t->open();
    return t;
}

// An amount the module left out becomes a null value, so it stays distinct from a real zero.
QVariant opt(const std::optional<zq::Decimal>& v) {
    return v ? v->toVariant() : QVariant();
}
// The same for whole numbers: zero days stay 0, while an absent count becomes null.
QVariant opt(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}
// An invalid QDate becomes a null value instead of a variant that holds an invalid date.
QVariant date(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

// Writes the five totals that heads, contracts and accounts have in common. It sets fields of the
// current record, so it has to run between append() and post(), as it does inside refill(). The
// table must have all five fields.
void setSums(zq::db::MemDataSet& t, const ReskSummad& s) {
    t.setValue(QStringLiteral("KYSITUD_ENNE"), s.KYSITUD_ENNE.toVariant());
    t.setValue(QStringLiteral("MAKSTUD_ENNE"), s.MAKSTUD_ENNE.toVariant());
    t.setValue(QStringLiteral("KYSITUD_LOPUKS"), s.KYSITUD_LOPUKS.toVariant());
    t.setValue(QStringLiteral("MAKSTUD_LOPUKS"), s.MAKSTUD_LOPUKS.toVariant());
    t.setValue(QStringLiteral("SALDO_LOPUKS"), s.SALDO_LOPUKS.toVariant());
}

// Rows of a level into its table, the cursor where the module has it.
template <class Row, class Write>
void refill(zq::db::MemDataSet& t, const std::vector<Row>& rows, int index, Write write) {
    // Controls stay off until the rows are in and the cursor is placed, so that attached grids
    // need not follow each appended row.
    t.disableControls();
    t.emptyTable();
    for (const Row& r : rows) {
        t.append();
        write(r);
        t.post();
    }
    // The module counts rows from 0 and the table from 1: index 2 of five rows becomes record 3.
    // An index of -1, or one past the end, puts the cursor on the first row.
    if (index >= 0 && index < int(rows.size()))
        t.setRecNo(index + 1);
    else
        t.first();
    t.enableControls();
}

} // namespace

// The five tables are created before buildLayout(), which takes their addresses for the grids and
// hangs the scroll handlers on them. The window starts without a module and shows no rows until
// BindDataModule().
TfmOMReskMintuKontot::TfmOMReskMintuKontot(zq::ui::TWindowServices& services, QWidget* owner,
                                           zq::statements::TKanneOpener* kanne)
    : TfmMDIBaas(services, owner)
    , m_kanne(kanne) {
    // Heads. PER_SALDO and the totals before and at the end of the period are stored but hidden;
    // of the totals that setSums() writes, the closing balance alone is on view.
    m_pais = table("dsPais", {{"KOOD", "Kood", FieldType::Integer},
                              {"NIMI", "Nimi", FieldType::VarChar},
                              {"VAL_KOOD", "Val", FieldType::VarChar},
                              {"ALGSALDO", "Algsaldo", FieldType::Numeric},
                              {"KYSITUD_PERIOODIL", "Küsitud", FieldType::Numeric},
                              {"MAKSTUD_PERIOODIL", "Makstud", FieldType::Numeric},
                              {"PER_SALDO", "Perioodi saldo", FieldType::Numeric, false},
                              {"KYSITUD_ENNE", "Küsitud enne", FieldType::Numeric, false},
                              {"MAKSTUD_ENNE", "Makstud enne", FieldType::Numeric, false},
                              {"KYSITUD_LOPUKS", "Küsitud lõpuks", FieldType::Numeric, false},
                              {"MAKSTUD_LOPUKS", "Makstud lõpuks", FieldType::Numeric, false},
                              {"SALDO_LOPUKS", "Lõppsaldo", FieldType::Numeric}});
    m_lepingud = table("dsLepingud", {{"LEPING_ID", "ID", FieldType::Integer},
                                      {"LEPING_NIMI", "Lepingu nimi", FieldType::VarChar},
                                      {"VAL_KOOD", "Val", FieldType::VarChar, false},
                                      {"KYSITUD_ENNE", "Küsitud enne", FieldType::Numeric, false},
                                      {"MAKSTUD_ENNE", "Makstud enne", FieldType::Numeric, false},
                                      {"KYSITUD_LOPUKS", "Küsitud lõpuks", FieldType::Numeric, false},
                                      {"MAKSTUD_LOPUKS", "Makstud lõpuks", FieldType::Numeric, false},
                                      {"SALDO_LOPUKS", "Lõppsaldo", FieldType::Numeric}});
    // Debt accounts of the current contract. LEPING_ID is carried along hidden, since the contract
    // is already visible in the grid beside.
    m_kontod = table("dsKontod", {{"KONTO_NR", "Nr.", FieldType::VarChar},
                                  {"KONTO_NIMI", "Nimi", FieldType::VarChar},
                                  {"LEPING_ID", "Leping", FieldType::Integer, false},
                                  {"KYSITUD_ENNE", "Küsitud enne", FieldType::Numeric, false},
                                  {"MAKSTUD_ENNE", "Makstud enne", FieldType::Numeric, false},
                                  {"KYSITUD_LOPUKS", "Küsitud lõpuks", FieldType::Numeric, false},
                                  {"MAKSTUD_LOPUKS", "Makstud lõpuks", FieldType::Numeric, false},
                                  {"SALDO_LOPUKS", "Lõppsaldo", FieldType::Numeric}});
    // Movements. HEAD_ID is hidden but needed: DBGrid4DblClick() reads it to find the entry to
    // open.
    m_liikumised = table("dsReskLiikumised", {{"DOK_KUUP", "Dok. kuup.", FieldType::Date},
                                              {"RES_KUUP", "Mak.kuup.", FieldType::Date},
                                              {"DOK_SUMMA", "Dok. summa", FieldType::Numeric},
                                              {"KATTEKS", "Katteks", FieldType::Numeric},
                                              {"ARVE_SALDO", "Arve saldo", FieldType::Numeric},
                                              {"MAKSE_SALDO", "Makse saldo", FieldType::Numeric},
                                              {"SELGITUS", "Selgitus", FieldType::VarChar},
                                              {"KANDE_NR", "Kande nr.", FieldType::Integer},
                                              {"DOK_TYYP", "Dok. tüüp", FieldType::VarChar},
                                              {"DOK_TEG_NR", "Dok. teg. nr.", FieldType::VarChar},
                                              {"PAEVI", "Päevi", FieldType::Integer},
                                              {"VIIVIS", "Viivis", FieldType::Numeric},
                                              {"HEAD_ID", "Kanne", FieldType::Integer, false}});
    m_koond = table("dsKoond",
                    {{"SELGITUS", "Selgitus", FieldType::VarChar}, {"SALDO", "Saldo", FieldType::Numeric}});
    buildLayout();
}

// The tables are members and are destroyed before the base class deletes the child widgets, so the
// models have to let go of them first.
TfmOMReskMintuKontot::~TfmOMReskMintuKontot() {
    for (zq::db::DataSetModel* model : m_models)
        if (model)
            model->setDataSet(nullptr);
    if (m_module) {
        // Closing without FormClose (the program ends): the module forgets us.
        TdmOMReskMitukontot* module = m_module;
        // Cleared before the module is told. Should the module answer with
        // BindDataModule(nullptr), that call finds nothing bound and returns.
        m_module = nullptr;
        // The module may meanwhile serve another window; its link is cut just when it still points
        // here.
        if (module->GetReskontraVorm() == this)
            module->SetReskontraVorm(nullptr);
        // Released last, because this may be the final reference and the module was still in use a
        // line earlier.
        m_hold.reset();
    }
}

// Builds a grid under a coloured caption bar and returns the panel. The grid and its model come
// back through the reference parameters, which the callers point at the window's members. The
// caption's object name is the panel's name plus "Title", as in panKoondTitle.
QWidget* TfmOMReskMintuKontot::titledPanel(QWidget* parent, const char* name, const QString& title,
                                           QTableView*& grid, const char* gridName,
                                           zq::db::DataSetModel*& model) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* caption = new QLabel(title, panel);
    caption->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
    // A label does not paint its background by itself; without this the highlight colour set below
    // would not show.
    caption->setAutoFillBackground(true);
    QPalette p = caption->palette();
    // Both colours are read from the active group and set for all groups, so the bar looks the
    // same when the window loses focus.
    p.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::HighlightedText));
    caption->setPalette(p);
    QFont bold = font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    grid = zq::statements::makeReportGrid(panel, QString::fromLatin1(gridName), model);
    // The stretch of 1 gives the grid all the height that the caption does not need.
    layout->addWidget(grid, 1);
    return panel;
}

// Stacks four parts in splAlad: the conditions, heads with totals, contracts with accounts, and
// movements. The order in which they are added matters, because the stretch factor further down
// goes by position.
void TfmOMReskMintuKontot::buildLayout() {
    setObjectName(QStringLiteral("fmOMReskMintuKontot"));
    setWindowTitle(_("Müügireskontro"));
    // The cast is unchecked: the base class must already have given the window a vertical box
    // layout.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    splAlad = new QSplitter(Qt::Vertical, this);
    splAlad->setObjectName(QStringLiteral("splAlad"));
    ListBox1 = new QListWidget(splAlad);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Two columns of conditions: the lines flow down and wrap.
    ListBox1->setFlow(QListView::TopToBottom);
    ListBox1->setWrapping(true);
    ListBox1->setResizeMode(QListView::Adjust);
    // The fixed height is what makes the lines wrap: once a column has filled it, the next one
    // starts to the right.
    ListBox1->setFixedHeight(63);
    splAlad->addWidget(ListBox1);

    splPais = new QSplitter(Qt::Horizontal, splAlad);
    splPais->setObjectName(QStringLiteral("splPais"));
    // Model slots follow the levels, not the grids' places on screen: 0 heads, 1 contracts, 2
    // accounts, 3 movements, 4 totals. The table list in BindDataModule() relies on the same
    // order.
    DBGrid1 = zq::statements::makeReportGrid(splPais, QStringLiteral("DBGrid1"), m_models[0]);
    splPais->addWidget(DBGrid1);
    splPais->addWidget(
        titledPanel(splPais, "panKoond", _("  Klient kokku"), DBGrid5, "DBGrid5", m_models[4]));
    splAlad->addWidget(splPais);

    splLepingudKontod = new QSplitter(Qt::Horizontal, splAlad);
    splLepingudKontod->setObjectName(QStringLiteral("splLepingudKontod"));
    splLepingudKontod->addWidget(
        titledPanel(splLepingudKontod, "panLepingud", _("  Lepingud"), DBGrid2, "DBGrid2", m_models[1]));
    splLepingudKontod->addWidget(
        titledPanel(splLepingudKontod, "panKontod", _("  Võlakontod"), DBGrid3, "DBGrid3", m_models[2]));
    splAlad->addWidget(splLepingudKontod);
    splAlad->addWidget(titledPanel(splAlad, "panKaibed", _("  Käibed"), DBGrid4, "DBGrid4", m_models[3]));
    // Position 3 is the movements panel. It takes the extra height when the window grows, while
    // the parts above keep theirs.
    splAlad->setStretchFactor(3, 1);
    outer->addWidget(splAlad, 1);

    // Each grid with its table and the fields it shows, in display order. Stored fields that are
    // missing from a list, such as PER_SALDO or HEAD_ID, do not become grid columns here.
    const struct {
        QTableView* grid;
        zq::db::MemDataSet* data;
        QList<QPair<QString, QString>> columns;
    } grids[] = {
        {DBGrid1,
         m_pais.get(),
         {{QStringLiteral("KOOD"), {}},
          {QStringLiteral("NIMI"), {}},
          {QStringLiteral("VAL_KOOD"), {}},
          {QStringLiteral("ALGSALDO"), {}},
          {QStringLiteral("KYSITUD_PERIOODIL"), {}},
          {QStringLiteral("MAKSTUD_PERIOODIL"), {}},
          {QStringLiteral("SALDO_LOPUKS"), {}}}},
        {DBGrid2,
         m_lepingud.get(),
         {{QStringLiteral("LEPING_ID"), {}},
          {QStringLiteral("LEPING_NIMI"), {}},
          {QStringLiteral("SALDO_LOPUKS"), {}}}},
        {DBGrid3,
         m_kontod.get(),
         {{QStringLiteral("KONTO_NR"), {}},
          {QStringLiteral("KONTO_NIMI"), {}},
          {QStringLiteral("SALDO_LOPUKS"), {}}}},
        {DBGrid4,
         m_liikumised.get(),
         {{QStringLiteral("DOK_KUUP"), {}},
          {QStringLiteral("RES_KUUP"), {}},
          {QStringLiteral("DOK_SUMMA"), {}},
          {QStringLiteral("KATTEKS"), {}},
          {QStringLiteral("ARVE_SALDO"), {}},
          {QStringLiteral("MAKSE_SALDO"), {}},
          {QStringLiteral("SELGITUS"), {}},
          {QStringLiteral("KANDE_NR"), {}},
          {QStringLiteral("DOK_TYYP"), {}},
          {QStringLiteral("DOK_TEG_NR"), {}},
          {QStringLiteral("PAEVI"), {}},
          {QStringLiteral("VIIVIS"), {}}}},
        {DBGrid5, m_koond.get(), {{QStringLiteral("SELGITUS"), {}}, {QStringLiteral("SALDO"), {}}}},
    };
    // The table is attached while the columns are chosen, so that the grid's model has fields to
    // work on.
    for (const auto& g : grids) {
        qobject_cast<zq::db::DataSetModel*>(g.grid->model())->setDataSet(g.data);
        zq::statements::showGridColumns(*g.grid, *g.data, g.columns);
    }
    // Unbound, the grids show nothing.
    for (zq::db::DataSetModel* model : m_models)
        model->setDataSet(nullptr);

    // The three levels that have a cursor in the module get a handler. Movements and totals have
    // none, since nothing else in the window depends on their current row.
    m_pais->afterScroll = [this](zq::db::DataSet&) { paisScrolled(); };
    m_lepingud->afterScroll = [this](zq::db::DataSet&) { lepinguScrolled(); };
    m_kontod->afterScroll = [this](zq::db::DataSet&) { kontoScrolled(); };
    Avakanne1 = zq::statements::addOpenEntryAction(*this, *Dokument1, *DBGrid4, QStringLiteral("Avakanne1"),
                                                   [this] { DBGrid4DblClick(); });
    Avakanne1->setShortcut(QKeySequence(Qt::Key_F3));
}

// Sets the flag for the duration of a refill. The earlier value is kept and put back, so a nested
// call leaves the flag on until the outermost one ends.
void TfmOMReskMintuKontot::filling(const std::function<void()>& refill) {
    const bool was = m_filling;
    m_filling = true;
    try {
        refill();
    } catch (...) {
        // Put back on failure too; otherwise the handlers would go on ignoring the user's
        // scrolling after one failed refill.
        m_filling = was;
        throw;
    }
    m_filling = was;
}

// Changes the module shown, or unbinds it when given null. Unbinding detaches the grids but leaves
// the copied rows in the tables, so code that uses a table after that has to check the model or
// m_module, as DBGrid4DblClick() does.
void TfmOMReskMintuKontot::BindDataModule(TdmOMReskMitukontot* module) {
    ListBox1->clear();
    if (module == m_module)
        return;
    m_module = module;
    if (!module) {
        for (zq::db::DataSetModel* model : m_models)
            model->setDataSet(nullptr);
        // Last: the hold may be what keeps the module alive.
        m_hold.reset();
        return;
    }
    // For a module that no shared_ptr owns, lock() gives an empty pointer, where
    // shared_from_this() would throw. The assignment also drops the hold on the module bound
    // before.
    m_hold = module->weak_from_this().lock();
    writeSelection();
    // Direction 1 is the sales ledger; any other value gets the purchase ledger's title.
    setWindowTitle(module->Suund() == 1 ? _("Müügireskontro") : _("Ostureskontro"));
    // Inside an MDI frame the frame's title is set as well. A window opened on its own has no such
    // parent and skips this.
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->setWindowTitle(windowTitle());
    // Same order as the slots in m_models. The cast takes away a const added just by this array;
    // the tables themselves are not const.
    const zq::db::MemDataSet* tables[] = {m_pais.get(), m_lepingud.get(), m_kontod.get(), m_liikumised.get(),
                                          m_koond.get()};
    for (int i = 0; i < 5; ++i)
        m_models[i]->setDataSet(const_cast<zq::db::MemDataSet*>(tables[i]));
    fillAll();
}

// Writes the module's selection into the list as text lines. It needs m_module to be set and the
// list to be cleared already, since it appends.
void TfmOMReskMintuKontot::writeSelection() {
    const TdmOMReskMitukontot& m = *m_module;
    // A condition that was not given produces no line at all, so the list holds just what narrows
    // the report.
    const auto line = [this](const QString& title, const QString& value) {
        if (!value.isEmpty())
            ListBox1->addItem(title + value);
    };
    line(_("Lõpukuupäev: "), m.LoppKuupaev());
    line(_("Konto(d): "), m.KontoFilter());
    line(_("Allkonto(d): "), m.AllkontoFilter());
    line(_("Valuuta(d): "), m.ValuutaFilter());
    line(_("Viited: "), m.ArveFilter());
    // A zero rate is left out. Fifteen digits show the rate as it was typed, without binary noise,
    // and the point then gives way to the user's separator: 0.06 becomes 0,06 where that is a
    // comma.
    if (m.ViiviseMaar() != 0)
        line(_("Viivisemäär: "),
             QString::number(m.ViiviseMaar(), 'g', 15)
                 .replace(QLatin1Char('.'), zq::util::getFormatSettings().decimalSeparator));
    // The position in the array is the module's value: 1 gives "ainult võlaga", that is, with
    // debt. New values must be added in step with the range check below, which drops unknown ones
    // without a line.
    static const char* const filters[] = {"Näita: kõik", "Näita: ainult võlaga", "Näita: ainult ettemaksuga",
                                          "Näita: ainult võlaga või ettemaksuga"};
    if (m.SaldoValik() >= 0 && m.SaldoValik() <= 3)
        ListBox1->addItem(_(filters[m.SaldoValik()]));
    // Again indexed by value: 0 sorts by name, 1 by code, 2 by balance.
    static const char* const sorts[] = {"Sorteeri: nimi", "Sorteeri: kood", "Sorteeri: saldo"};
    if (m.Sorteeri() >= 0 && m.Sorteeri() <= 2)
        ListBox1->addItem(_(sorts[m.Sorteeri()]));
}

// Copies all levels from the module and puts the cursors where the module has them. The module's
// cursors are read here, not moved.
void TfmOMReskMintuKontot::fillAll() {
    if (!m_module)
        return;
    // One guard covers the whole chain, because each append and cursor move may call a scroll
    // handler, which would otherwise send half-filled positions to the module.
    filling([this] {
        refill(*m_pais, m_module->Pais(), m_module->PaisIndex(), [this](const ReskPaisRida& r) {
            zq::db::MemDataSet& t = *m_pais;
            t.setValue(QStringLiteral("KOOD"), r.KOOD);
            t.setValue(QStringLiteral("NIMI"), r.NIMI);
            t.setValue(QStringLiteral("VAL_KOOD"), r.VAL_KOOD);
            t.setValue(QStringLiteral("ALGSALDO"), r.ALGSALDO.toVariant());
            t.setValue(QStringLiteral("KYSITUD_PERIOODIL"), r.KYSITUD_PERIOODIL.toVariant());
            t.setValue(QStringLiteral("MAKSTUD_PERIOODIL"), r.MAKSTUD_PERIOODIL.toVariant());
            t.setValue(QStringLiteral("PER_SALDO"), r.PER_SALDO.toVariant());
            setSums(t, r);
        });
        fillLepingud();
        // The totals belong to the head and not to a contract, so they stand outside the chain and
        // are copied just here and when the head changes.
        fillKoond();
    });
}

// Copies the current head's contracts and then everything below them. Like the other fill methods
// it expects m_module to be set and the caller to be inside filling().
void TfmOMReskMintuKontot::fillLepingud() {
    refill(*m_lepingud, m_module->Lepingud(), m_module->LepinguIndex(), [this](const ReskLepinguRida& r) {
        zq::db::MemDataSet& t = *m_lepingud;
        t.setValue(QStringLiteral("LEPING_ID"), r.LEPING_ID);
        t.setValue(QStringLiteral("LEPING_NIMI"), r.LEPING_NIMI);
        t.setValue(QStringLiteral("VAL_KOOD"), r.VAL_KOOD);
        setSums(t, r);
    });
    fillKontod();
}

void TfmOMReskMintuKontot::fillKontod() {
    refill(*m_kontod, m_module->Kontod(), m_module->KontoIndex(), [this](const ReskKontoRida& r) {
        zq::db::MemDataSet& t = *m_kontod;
        t.setValue(QStringLiteral("KONTO_NR"), r.KONTO_NR);
        t.setValue(QStringLiteral("KONTO_NIMI"), r.KONTO_NIMI);
        t.setValue(QStringLiteral("LEPING_ID"), r.LEPING_ID);
        setSums(t, r);
    });
    fillLiikumised();
}

// Copies the current account's movements, the last link of the chain. The index of -1 starts them
// at the first row, as no cursor is taken from the module.
void TfmOMReskMintuKontot::fillLiikumised() {
    refill(*m_liikumised, m_module->ReskLiikumised(), -1, [this](const ReskLiikumiseRida& r) {
        zq::db::MemDataSet& t = *m_liikumised;
        t.setValue(QStringLiteral("DOK_KUUP"), date(r.DOK_KUUP));
        t.setValue(QStringLiteral("RES_KUUP"), date(r.RES_KUUP));
        // Absent amounts go in as null, so a row can have, say, a document sum and no value for
        // KATTEKS.
        t.setValue(QStringLiteral("DOK_SUMMA"), opt(r.DOK_SUMMA));
        t.setValue(QStringLiteral("KATTEKS"), opt(r.KATTEKS));
        t.setValue(QStringLiteral("ARVE_SALDO"), opt(r.ARVE_SALDO));
        t.setValue(QStringLiteral("MAKSE_SALDO"), opt(r.MAKSE_SALDO));
        t.setValue(QStringLiteral("SELGITUS"), r.SELGITUS);
        t.setValue(QStringLiteral("KANDE_NR"), r.KANDE_NR);
        t.setValue(QStringLiteral("DOK_TYYP"), r.DOK_TYYP);
        t.setValue(QStringLiteral("DOK_TEG_NR"), r.DOK_TEG_NR);
        t.setValue(QStringLiteral("PAEVI"), opt(r.PAEVI));
        t.setValue(QStringLiteral("VIIVIS"), opt(r.VIIVIS));
        t.setValue(QStringLiteral("HEAD_ID"), r.HEAD_ID);
    });
}

// Copies the totals beside the heads. A line without a balance keeps its text and gets a null
// amount.
void TfmOMReskMintuKontot::fillKoond() {
    refill(*m_koond, m_module->Koond(), -1, [this](const KoondRida& r) {
        m_koond->setValue(QStringLiteral("SELGITUS"), r.SELGITUS);
        m_koond->setValue(QStringLiteral("SALDO"), opt(r.SALDO));
    });
}

// Follows the user to another head: the module moves first, then the contracts, everything below
// them and the totals are copied again.
void TfmOMReskMintuKontot::paisScrolled() {
    if (m_filling || !m_module)
        return;
    const int index = m_pais->recNo() - 1;
    // A scroll event that leaves the row as it was stops here and spares a pointless refill of the
    // lower levels.
    if (index == m_module->PaisIndex())
        return;
    // This has to precede the fills, which ask the module for the rows of its current head.
    m_module->SetPaisIndex(index);
    filling([this] {
        fillLepingud();
        fillKoond();
    });
}

// The same for contracts. The totals stay as they are, because the head has not changed.
void TfmOMReskMintuKontot::lepinguScrolled() {
    if (m_filling || !m_module)
        return;
    const int index = m_lepingud->recNo() - 1;
    if (index == m_module->LepinguIndex())
        return;
    m_module->SetLepinguIndex(index);
    filling([this] { fillKontod(); });
}

// The same for accounts, where the movements are the one level left to copy.
void TfmOMReskMintuKontot::kontoScrolled() {
    if (m_filling || !m_module)
        return;
    const int index = m_kontod->recNo() - 1;
    if (index == m_module->KontoIndex())
        return;
    m_module->SetKontoIndex(index);
    filling([this] { fillLiikumised(); });
}

void TfmOMReskMintuKontot::DBGrid4DblClick() {
    // After unbinding the table may still hold old rows; the detached model tells that they are no
    // longer on view.
    if (!m_models[3]->dataSet() || m_liikumised->isEmpty())
        return;
    // A null HEAD_ID reads as 0 as well, and 0 means there is no entry to open.
    const int headId = m_liikumised->value(QStringLiteral("HEAD_ID")).toInt();
    if (headId != 0 && m_kanne)
        m_kanne->ShowKanne(headId, 0);
}

// Chooses grids by focus. With the totals grid focused, the export holds totals and heads;
// otherwise it holds movements, accounts, contracts and heads, the most detailed first.
bool TfmOMReskMintuKontot::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    const auto add = [&module](QTableView* grid, const QString& caption) {
        module.AddGrid(grid, caption, true, true, false, true);
    };
    if (DBGrid5->hasFocus()) {
        add(DBGrid5, QStringLiteral("KlientKokku"));
    } else {
        add(DBGrid4, QStringLiteral("Liikumised"));
        add(DBGrid3, QStringLiteral("Kontod"));
        add(DBGrid2, QStringLiteral("Lepingud"));
    }
    add(DBGrid1, QStringLiteral("Kokku"));
    module.SetResetAfterExport(true);
    return true;
}

// The count is not used. Print and preview differ just in the flag given to PrintText().
void TfmOMReskMintuKontot::Print(int /*count*/) {
    PrintText(false);
}

void TfmOMReskMintuKontot::Preview() {
    PrintText(true);
}

void TfmOMReskMintuKontot::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    // Saved under the splitters' earlier names, so that the positions users
    // kept still come back.
    const std::pair<QSplitter*, const char*> splitters[] = {
        {splAlad, "Splitter1"}, {splPais, "Splitter2"}, {splLepingudKontod, "Splitter3"}};
    for (const auto& [splitter, key] : splitters)
        SaveList->AddComponent(splitter, QString::fromLatin1(key), QString());
}

// Lets go of the module when the window closes. The usual way is to cut the module's link to this
// window, upon which the module unbinds it.
void TfmOMReskMintuKontot::FormClose() {
    TfmMDIBaas::FormClose();
    if (!m_module)
        return;
    // The module unbinds this window; it may then be gone.
    TdmOMReskMitukontot* module = m_module;
    // From this call on m_module may be null and the module destroyed, so the local copy is not
    // used again afterwards. If the module points at another window, this one unbinds itself.
    if (module->GetReskontraVorm() == this)
        module->SetReskontraVorm(nullptr);
    else
        BindDataModule(nullptr);
}

} // namespace zq::subledger
