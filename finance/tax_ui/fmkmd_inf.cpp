/*
 * Shows the KMD report as a summary by partner, with the main-part rows and the current partner's
 * sales and purchase lines below it. BuildReportSQL hands the run's values to TdmKmdInf and takes
 * the summary's SQL from it. After the summary has run, the module computes its rows, the line
 * tables get columns for the rates in force, and the grids are filled from the module's vectors.
 * Moving in the summary refills the two line tables through its afterScroll hook. The window is
 * also the module's KmdDialogs, through which the module can put its questions to the user.
 */
#include "finance/tax_ui/fmkmd_inf.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/kujuarusession.h"
#include "finance/tax/kmdinf.h"
#include "finance/tax_ui/parts_choice.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::tax {

using zq::db::FieldType;
using zq::util::_;

namespace {

// Draws the summary rows of natural persons struck through: they stay out
// of the annex although their sums are shown.
class StrikeNaturalPersons : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The type is read from the cell's row and not from the cell itself, so each cell of a natural
    // person's row is struck through. The column is searched by field name because its position is
    // not fixed here, and the search stops once it is found. A null type leaves the font alone, in
    // line with IsAnnexPartner.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QAbstractItemModel* model = index.model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString() !=
                QLatin1String("ISIKU_TYYP"))
                continue;
            const QVariant v = model->index(index.row(), c).data(zq::db::DataSetModel::ValueRole);
            if (!v.isNull() && v.toInt() == static_cast<int>(KmdIsikuTyyp::Fyysiline))
                option->font.setStrikeOut(true);
            return;
        }
    }
};

// The model is a child of the grid and is deleted with it, while the dataset stays with its owner.
// The grid is read-only and selects whole rows.
QTableView* newGrid(QWidget* parent, zq::db::DataSet* data, const QString& name) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(new zq::db::DataSetModel(data, grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// Keeps four decimals but shows two, so a stored 12.3400 reads 12.34.
void amountField(zq::db::MemDataSet& t, const QString& name) {
    zq::db::Field& f = t.addField(name, FieldType::Numeric, 18);
    f.setScale(4);
    f.setDisplayFormat(QStringLiteral("#,##0.00"));
}

// The leading columns that sales and purchase lines have in common. setHead writes the same names,
// so the two functions must be changed together.
void headFields(zq::db::MemDataSet& t) {
    t.addField(QStringLiteral("KANDE_NR"), FieldType::Integer);
    t.addField(QStringLiteral("DOK_KUUP"), FieldType::Date);
    t.addField(QStringLiteral("DOK_TYYP"), FieldType::VarChar, 10);
    t.addField(QStringLiteral("DOK_TEG_NR"), FieldType::VarChar, 25);
    t.addField(QStringLiteral("DOK_TEG_NIMI"), FieldType::VarChar, 50);
    t.addField(QStringLiteral("ALLKONTO_NR"), FieldType::Integer);
    t.addField(QStringLiteral("KANDE_PART_NIMI"), FieldType::VarChar, 70);
    t.addField(QStringLiteral("KANDE_SELGITUS"), FieldType::VarChar, 250);
}

// A template, since both line types carry members of these names. It writes into the row just
// appended and leaves the posting to the caller. A missing ALLKONTO_NR is stored as null and not
// as 0.
template <typename Rida> void setHead(zq::db::MemDataSet& t, const Rida& r) {
    t.setValue(QStringLiteral("KANDE_NR"), r.KANDE_NR);
    t.setValue(QStringLiteral("DOK_KUUP"), r.DOK_KUUP);
    t.setValue(QStringLiteral("DOK_TYYP"), r.DOK_TYYP);
    t.setValue(QStringLiteral("DOK_TEG_NR"), r.DOK_TEG_NR);
    t.setValue(QStringLiteral("DOK_TEG_NIMI"), r.DOK_TEG_NIMI);
    t.setValue(QStringLiteral("ALLKONTO_NR"), r.ALLKONTO_NR ? QVariant(*r.ALLKONTO_NR) : QVariant());
    t.setValue(QStringLiteral("KANDE_PART_NIMI"), r.KANDE_PART_NIMI);
    t.setValue(QStringLiteral("KANDE_SELGITUS"), r.KANDE_SELGITUS);
}

} // namespace

TfmKMD_INF::TfmKMD_INF(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData, QWidget* owner,
                       TKmdKanneOpener* kanne)
    : TfmLihtAruBaas(services, owner)
    , m_dm(mainData)
    , m_kanne(kanne)
    , m_session(std::make_shared<zq::statements::TKujuAruSession>(mainData))
    , m_data(std::make_unique<TdmKmdInf>(mainData, m_session->host(), static_cast<KmdDialogs*>(this))) {
    setObjectName(QStringLiteral("fmKMD_INF"));
    setWindowTitle(_("KMD"));
    // The summary has a read-only transaction of its own. Under read committed, reopening the
    // query also shows what others have committed in the meantime.
    m_tr = std::make_unique<zq::db::Transaction>(mainData.dbFirma,
                                                 zq::db::TransactionOptions::readCommittedReadOnly());
    quAruanne->setTransaction(m_tr.get());
    // A view does not take ownership of its delegate; the parent given here deletes it.
    DBGrid1->setItemDelegate(new StrikeNaturalPersons(DBGrid1));
    // Creates the line tables, so it must come before the afterScroll hook below, whose handler
    // empties them.
    buildPages();
    SalvestaXML1 = Dokument1->addAction(_("Salvesta XML"));
    SalvestaXML1->setObjectName(QStringLiteral("SalvestaXML1"));
    zq::ui::connectGuarded(SalvestaXML1, &QAction::triggered, this, &TfmKMD_INF::SalvestaXML1Click);
    // A handler already set on the query is kept and called first; replacing it outright would
    // silently drop its work.
    const auto previous = quAruanne->afterScroll;
    quAruanne->afterScroll = [this, previous](zq::db::DataSet& d) {
        if (previous)
            previous(d);
        zq::ui::runGuarded([this] { quAruanneAfterScroll(); });
    };
}

TfmKMD_INF::~TfmKMD_INF() {
    // Closed while the transaction it runs in and the tables its scroll handler touches still
    // exist.
    quAruanne->close();
    m_data.reset();
}

void TfmKMD_INF::buildPages() {
    tamPohiOsa = new zq::db::MemDataSet(this);
    tamPohiOsa->addField(QStringLiteral("SELGITUS"), FieldType::VarChar, 200);
    tamPohiOsa->addField(QStringLiteral("SUMMA"), FieldType::Double)
        .setDisplayFormat(QStringLiteral("#,##0.00"));
    // The element name the XML file writes the row under; on screen the row
    // is its text and amount.
    tamPohiOsa->addField(QStringLiteral("ROW_SYMBOL"), FieldType::VarChar, 50).setVisible(false);
    // These columns are fixed, so the table is opened once here. Those of the two line tables
    // depend on the rates and are left to lineFields.
    tamPohiOsa->open();
    quMyygid = new zq::db::MemDataSet(this);
    quOstud = new zq::db::MemDataSet(this);
    lineFields();

    auto* below = new QWidget(this);
    auto* layout = new QVBoxLayout(below);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, below);
    splitter->setObjectName(QStringLiteral("Splitter2"));
    auto* pohiOsa = new QWidget(splitter);
    auto* pohiLayout = new QVBoxLayout(pohiOsa);
    pohiLayout->setContentsMargins(0, 0, 0, 0);
    pohiLayout->addWidget(new QLabel(_("  Põhiosa:"), pohiOsa));
    dgrPohiOsa = newGrid(pohiOsa, tamPohiOsa, QStringLiteral("dgrPohiOsa"));
    pohiLayout->addWidget(dgrPohiOsa);
    pcRead = new QTabWidget(splitter);
    pcRead->setObjectName(QStringLiteral("pcRead"));
    dgrMyygid = newGrid(pcRead, quMyygid, QStringLiteral("dgrMyygid"));
    dgrOstud = newGrid(pcRead, quOstud, QStringLiteral("dgrOstud"));
    pcRead->addTab(dgrMyygid, _("Müügid"));
    pcRead->addTab(dgrOstud, _("Ostud"));
    layout->addWidget(splitter);
    Splitter1->addWidget(below);
    // One handler serves the three grids, and the captured pointer tells it which one was clicked.
    for (QTableView* grid : {dgrMyygid, dgrOstud, dgrPohiOsa})
        zq::ui::connectGuarded(grid, &QTableView::doubleClicked, this,
                               [this, grid] { DBGrid2DblClick(grid); });
}

// Gives the line tables their columns for each tax rate. The rates last used are kept in
// m_lineRates, and an equal list returns early, leaving the tables as they are. With a rate of 24
// the sales get ARVED_SUM_KM_MAKSUST_24, KREEDIT_SUM_MAKSUST_24 and ERISUS_2_24.
void TfmKMD_INF::lineFields() {
    const std::vector<zq::Decimal>& rates = m_data->Maarad;
    if (m_lineRates == rates)
        return;
    m_lineRates = rates;
    // The prefix is the outer loop, so the columns of one prefix stand together: two prefixes and
    // two rates give four names, the first prefix with both rates and then the second with both.
    const auto perRate = [&rates](std::initializer_list<const char*> prefixes) {
        QStringList names;
        for (const char* prefix : prefixes)
            for (const zq::Decimal& rate : rates)
                names << QLatin1String(prefix) + kmdMaaraVeerg(rate);
        return names;
    };
    // The fields are removed from the last to the first, then added again in display order. The
    // tables hold no usable lines after this, so RunReport and RefreshData refill them by calling
    // quAruanneAfterScroll later on.
    const auto rebuild = [](zq::db::MemDataSet& t, const QStringList& amounts, const QStringList& counts) {
        t.close();
        while (t.fieldCount() > 0)
            t.removeField(t.field(t.fieldCount() - 1));
        headFields(t);
        for (const QString& f : amounts)
            amountField(t, f);
        for (const QString& f : counts)
            t.addField(f, FieldType::Integer);
        t.open();
        // Sent once the table is open again, so that listeners find the complete set of new
        // fields.
        Q_EMIT t.fieldsChanged();
    };
    // These names must match those quAruanneAfterScroll writes, where each one is put together
    // from the same prefix and rate suffix.
    rebuild(*quMyygid,
            QStringList{QStringLiteral("ARVED_SUM"), QStringLiteral("KREEDIT_SUM")} +
                perRate({"ARVED_SUM_KM_MAKSUST_", "KREEDIT_SUM_MAKSUST_"}),
            perRate({"ERISUS_2_"}) + QStringList{QStringLiteral("ERISUS_2_MUUD"), QStringLiteral("ERISUS_3"),
                                                 QStringLiteral("PART_ID")});
    rebuild(*quOstud,
            QStringList{QStringLiteral("ARVED_KOKKU_KMGA"), QStringLiteral("KREEDIT_KOKKU_KMGA")} +
                perRate({"ARVED_KM_SUM_", "KREEDIT_KM_SUM_"}),
            {QStringLiteral("ERISUS_1"), QStringLiteral("ERISUS_2"), QStringLiteral("PART_ID")});
}

// Gives an answer in each case, never an empty optional: whatever is neither Yes nor YesToAll
// counts as Ei, so an unclear reply does not skip a partner.
std::optional<KmdJatkamine> TfmKMD_INF::askSkipPartner(const QString& text) {
    const auto answer =
        QMessageBox::warning(this, windowTitle(), text,
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll, QMessageBox::Yes);
    return answer == QMessageBox::YesToAll ? KmdJatkamine::JahKoigile
           : answer == QMessageBox::Yes    ? KmdJatkamine::Jah
                                           : KmdJatkamine::Ei;
}

bool TfmKMD_INF::chooseParts(const QString& caption, const QStringList& items, std::vector<bool>& ticks) {
    return chooseTickedParts(this, caption, items, ticks);
}

// The title, folder, suffix and proposed name come from the request; an empty result means that
// the user cancelled.
QString TfmKMD_INF::saveFileName(const KmdSaveRequest& r) {
    QFileDialog dialog(this, r.title, r.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(r.defaultExt);
    dialog.setNameFilters({QStringLiteral("*.xml"), QStringLiteral("*.*")});
    dialog.selectFile(r.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

void TfmKMD_INF::BuildReportSQL(QStringList& statementLines) {
    // Set before the calls below, which work from the module's own fields. RefreshData does not
    // pass these values on again, so it goes on with the period, rates and accounts of the last
    // run.
    m_data->AruAasta = AruAasta;
    m_data->AruKuu = AruKuu;
    m_data->InfPiirSees = InfPiirSees;
    m_data->EsitusValuuta = EsitusValuuta;
    m_data->AruTyyp = AruTyyp;
    // The summary reads the rates and the accounts of this report type, as
    // the lines below it do: built before the type's accounts are read, it
    // would look for the sales and purchases on the standard chart's.
    m_data->LeiaMaarad();
    m_data->LeiaKontod();
    statementLines = QStringList{m_data->BuildReportSQL()};
}

void TfmKMD_INF::SetReportParams() {
    // The month is padded to two digits, so month 3 of 2024 gives "KMD 03/2024". The same text
    // then serves as the report's and the module's title.
    setWindowTitle(_("KMD") + QStringLiteral(" %1/%2").arg(AruKuu, 2, 10, QLatin1Char('0')).arg(AruAasta));
    ReportTitle = windowTitle();
    m_data->Pealkiri = windowTitle();
    lbAruParams->clear();
    lbAruParams->addItem(_("Periood: ") + m_data->perAlgus().toString(QStringLiteral("dd.MM.yyyy")) +
                         QStringLiteral(" - ") + m_data->perLopp().toString(QStringLiteral("dd.MM.yyyy")));
    if (InfPiirSees)
        lbAruParams->addItem(_("INF: alates ") + TdmKmdInf::GetInfThreshold().toString() + u' ' +
                             EsitusValuuta);
    // The period is taken from the module, as in the list above, so the dates shown are the dates
    // queried.
    quAruanne->setParam(QStringLiteral("ALGUS"), m_data->perAlgus());
    quAruanne->setParam(QStringLiteral("LOPP"), m_data->perLopp());
}

// The order matters. The summary's fields must exist before labelSummary can name them, and Arvuta
// must finish before its rows are copied. lineFields comes before the lines are written, since
// they need a column for each rate. The last call is made by hand because a scroll during the
// base's run came before Arvuta and could not show the new rows.
void TfmKMD_INF::RunReport() {
    TfmLihtAruBaas::RunReport();
    labelSummary();
    m_data->Arvuta();
    lineFields();
    TaidaPohiOsa();
    quAruanneAfterScroll();
}

// The steps of RunReport without building the SQL: the query is reopened with the text and
// parameters it has. Changed entries show up, while a changed period or report type needs a new
// run.
void TfmKMD_INF::RefreshData() {
    zq::util::TMyHourGlassSQL wait;
    quAruanne->close();
    quAruanne->open();
    labelSummary();
    m_data->Arvuta();
    lineFields();
    TaidaPohiOsa();
    quAruanneAfterScroll();
}

// Sets captions and formats by column name. The pairs are collected first, the fixed columns and
// then one for each prefix and rate, and a name the query did not return is passed over.
void TfmKMD_INF::labelSummary() {
    std::vector<std::pair<QString, QString>> labels;
    for (const auto& [name, label] : std::initializer_list<std::pair<const char*, const char*>>{
             {"PART_ID", "PartID"},
             {"PART_NIMI", "PartneriNimi"},
             {"REGNR", "RegNr"},
             {"ISIKU_TYYP", "IsikuTüüp"},
             {"MARVED_SUM", "MüükKokkuKMta"},
             {"MKREEDIT_SUM", "MüükKreeditKMta"},
             {"OARVED_KOKKU_KMGA", "OstKokkuKMga"},
             {"OKREEDIT_KOKKU_KMGA", "OstKreeditKMga"}})
        labels.emplace_back(QLatin1String(name), QString::fromUtf8(label));
    // A column per rate, labelled with the rate: "MüükKmMaksust_24", ...
    for (const auto& [name, label] : std::initializer_list<std::pair<const char*, const char*>>{
             {"MARVED_SUM_KM_MAKSUST_", "MüükKmMaksust_"},
             {"MKREEDIT_SUM_MAKSUST_", "MüükKreeditKmMaksust_"},
             {"OARVED_KM_SUM_", "OstKmSum_"},
             {"OKREEDIT_KM_SUM_", "OstKreeditKmSum_"}})
        for (const zq::Decimal& rate : m_data->Maarad)
            labels.emplace_back(QLatin1String(name) + kmdMaaraVeerg(rate),
                                QString::fromUtf8(label) + kmdMaaraVeerg(rate));
    for (const auto& [name, label] : labels)
        if (zq::db::Field* f = quAruanne->findField(name)) {
            f->setDisplayLabel(label);
            // Limited to Numeric, so identifiers and other whole numbers are not shown with
            // decimals.
            if (f->dataType() == FieldType::Numeric)
                f->setDisplayFormat(QStringLiteral("#,##0.00"));
        }
    // Hidden but still needed: the number helps to find the row's lines in quAruanneAfterScroll,
    // and the name stands in for a missing partner name below.
    for (const char* hidden : {"ALLKONTO_NR", "ALLKONTO_NIMI"})
        if (zq::db::Field* f = quAruanne->findField(QLatin1String(hidden)))
            f->setVisible(false);
    if (zq::db::Field* f = quAruanne->findField(QStringLiteral("ISIKU_TYYP")))
        f->onGetText = [](zq::db::Field& field, QString& text, bool) {
            // A null type gets the text of type 0. Only the display changes; the delegate and
            // IsAnnexPartner read the value itself.
            text = kmdIsikuTyypText(field.isNull() ? 0 : field.value().toInt());
        };
    if (zq::db::Field* f = quAruanne->findField(QStringLiteral("PART_NIMI")))
        f->onGetText = [](zq::db::Field& field, QString& text, bool) {
            // A row without a partner name shows the ALLKONTO_NIMI of the same row, so its cell
            // need not stay blank.
            text = field.isNull() ? field.dataSet()->value(QStringLiteral("ALLKONTO_NIMI")).toString()
                                  : field.value().toString();
        };
}

// Copies the module's main-part rows into the table behind the grid, emptying it first so that a
// repeated run does not double them.
void TfmKMD_INF::TaidaPohiOsa() {
    tamPohiOsa->emptyTable();
    for (const KmdPohiRida& r : m_data->tamPohiOsa) {
        tamPohiOsa->append();
        tamPohiOsa->setValue(QStringLiteral("SELGITUS"), r.SELGITUS);
        // A row without an amount is stored as null, which keeps it apart from one whose amount is
        // 0.00.
        tamPohiOsa->setValue(QStringLiteral("SUMMA"), r.SUMMA ? QVariant(*r.SUMMA) : QVariant());
        tamPohiOsa->setValue(QStringLiteral("ROW_SYMBOL"), r.ROW_SYMBOL);
        tamPohiOsa->post();
    }
    tamPohiOsa->first();
    // The row texts show whole.
    dgrPohiOsa->resizeColumnToContents(0);
}

// Only a row marked Fyysiline is left out; a null type counts as an annex partner. It looks at the
// summary's current row.
bool TfmKMD_INF::IsAnnexPartner() const {
    const QVariant tyyp = quAruanne->value(QStringLiteral("ISIKU_TYYP"));
    return tyyp.isNull() || tyyp.toInt() != static_cast<int>(KmdIsikuTyyp::Fyysiline);
}

// Refills the sales and purchase tables for the summary's current row from the vectors Arvuta left
// in the module, so moving between partners runs no calculation. Both tables are emptied before
// the checks, so a closed or empty summary does not leave the previous partner's lines on screen.
void TfmKMD_INF::quAruanneAfterScroll() {
    quMyygid->emptyTable();
    quOstud->emptyTable();
    if (!quAruanne->isActive() || quAruanne->isEmpty())
        return;
    // A key holding just the two identifiers, which omab compares with each line. A null is left
    // unset, because toInt() would turn it into 0 and it would look like a real number.
    KmdPartnerRida current;
    const QVariant partId = quAruanne->value(QStringLiteral("PART_ID"));
    const QVariant allkonto = quAruanne->value(QStringLiteral("ALLKONTO_NR"));
    if (!partId.isNull())
        current.PART_ID = partId.toInt();
    if (!allkonto.isNull())
        current.ALLKONTO_NR = allkonto.toInt();
    for (const KmdMyygiRida& r : m_data->quMyygid) {
        if (!current.omab(r))
            continue;
        quMyygid->append();
        setHead(*quMyygid, r);
        quMyygid->setValue(QStringLiteral("ARVED_SUM"), r.ARVED_SUM.toVariant());
        quMyygid->setValue(QStringLiteral("KREEDIT_SUM"), r.KREEDIT_SUM.toVariant());
        // Entry i of the line belongs to rate i of the module, so with 24 at index 0 the first
        // entry goes to ARVED_SUM_KM_MAKSUST_24. Both lengths are checked: a line with fewer
        // entries than there are rates leaves the remaining columns unset, and surplus entries are
        // ignored.
        for (size_t i = 0; i < r.maarad.size() && i < m_data->Maarad.size(); ++i) {
            const QString suffix = kmdMaaraVeerg(m_data->Maarad[i]);
            quMyygid->setValue(QStringLiteral("ARVED_SUM_KM_MAKSUST_") + suffix,
                               r.maarad[i].arved.toVariant());
            quMyygid->setValue(QStringLiteral("KREEDIT_SUM_MAKSUST_") + suffix,
                               r.maarad[i].kreedit.toVariant());
            quMyygid->setValue(QStringLiteral("ERISUS_2_") + suffix, r.maarad[i].erisus);
        }
        quMyygid->setValue(QStringLiteral("ERISUS_2_MUUD"), r.ERISUS_2_MUUD);
        quMyygid->setValue(QStringLiteral("ERISUS_3"), r.ERISUS_3);
        quMyygid->setValue(QStringLiteral("PART_ID"), r.PART_ID ? QVariant(*r.PART_ID) : QVariant());
        quMyygid->post();
    }
    // The same walk for the purchases. Here the ERISUS marks belong to the line as a whole,
    // whereas the sales also have one for each rate.
    for (const KmdOstuRida& r : m_data->quOstud) {
        if (!current.omab(r))
            continue;
        quOstud->append();
        setHead(*quOstud, r);
        quOstud->setValue(QStringLiteral("ARVED_KOKKU_KMGA"), r.ARVED_KOKKU_KMGA.toVariant());
        quOstud->setValue(QStringLiteral("KREEDIT_KOKKU_KMGA"), r.KREEDIT_KOKKU_KMGA.toVariant());
        for (size_t i = 0; i < r.maarad.size() && i < m_data->Maarad.size(); ++i) {
            const QString suffix = kmdMaaraVeerg(m_data->Maarad[i]);
            quOstud->setValue(QStringLiteral("ARVED_KM_SUM_") + suffix, r.maarad[i].arved.toVariant());
            quOstud->setValue(QStringLiteral("KREEDIT_KM_SUM_") + suffix, r.maarad[i].kreedit.toVariant());
        }
        quOstud->setValue(QStringLiteral("ERISUS_1"), r.ERISUS_1);
        quOstud->setValue(QStringLiteral("ERISUS_2"), r.ERISUS_2);
        quOstud->setValue(QStringLiteral("PART_ID"), r.PART_ID ? QVariant(*r.PART_ID) : QVariant());
        quOstud->post();
    }
    // Appending leaves each table on its last row, so both are taken back to the first.
    quMyygid->first();
    quOstud->first();
}

void TfmKMD_INF::DBGrid2DblClick(QTableView* grid) {
    // The main-part table has no KANDE_NR to open, and the window can be created without an
    // opener; either case ends here.
    if (grid == dgrPohiOsa || !m_kanne)
        return;
    zq::db::MemDataSet* lines = grid == dgrMyygid ? quMyygid : quOstud;
    if (lines->isEmpty())
        return;
    m_kanne->ShowKanneByNr(lines->value(QStringLiteral("KANDE_NR")).toInt());
}

// The focus decides what is exported. With the main-part grid focused, that table goes alone;
// otherwise the lines of the tab in front are added first and the summary after them. The lines
// are those of the current partner, as the tables hold no others.
bool TfmKMD_INF::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    if (dgrPohiOsa->hasFocus()) {
        module.AddDataSet(tamPohiOsa, QString(), true, true, false);
        return true;
    }
    module.AddDataSet(pcRead->currentWidget() == dgrOstud ? quOstud : quMyygid, QString(), true, true, false);
    module.AddDataSet(quAruanne, QString(), true, true, false);
    return true;
}

// Passes its arguments on unchanged. The three flags have the same type and osaB stands before
// osaA, so a caller that swaps them gets no complaint from the compiler.
bool TfmKMD_INF::SalvestaFaili(const QString& failiNimi, bool pohiOsa, bool osaB, bool osaA) {
    return m_data->SalvestaFaili(failiNimi, pohiOsa, osaB, osaA);
}

void TfmKMD_INF::SalvestaXML1Click() {
    // The menu action names no file and asks for the main part and both annex parts together.
    SalvestaFaili(QString(), true, true, true);
}

} // namespace zq::tax
