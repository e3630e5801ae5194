/*
 * Shows the debts and prepayments report in a window: heads per group, the documents under them
 * and totals per currency. SetParams and SeaMurdepaevad come first, then RunReport arranges the
 * grids, builds the SQL and passes the rows it reads to TaidaAruanne, which fills three memory
 * tables; RefreshData reads again with the same SQL. With grouping, the rows table is a detail of
 * the current head, and without it the rows take the main grid. For payables the window also shows
 * amounts already in payment orders, updates them in place and lets documents be dragged out.
 */
#include "finance/statements_ui/fmdebkredvolgetteearu.h"

#include "finance/statements_ui/kanne_opener.h"

#include "core/db/database.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/param_dialog_parts.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QFrame>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::statements {

using zq::db::FieldType;
using zq::db::MemDataSet;
using namespace zq::finance;

namespace {

// The distance in pixels, across plus down, that the mouse must travel with the button held before
// a drag starts.
constexpr int kDragThreshold = 10;

// Amounts are kept to four decimals but shown with two, so displayed figures may differ from the
// displayed total by a rounding step.
void amountField(MemDataSet& t, const QString& name, const QString& label = {}) {
    zq::db::Field& f = t.addField(name, FieldType::Numeric, 18);
    f.setScale(4);
    f.setDisplayFormat(QStringLiteral("#,##0.00"));
    if (!label.isEmpty())
        f.setDisplayLabel(label);
}

void textField(MemDataSet& t, const QString& name, int size, const QString& label = {}) {
    zq::db::Field& f = t.addField(name, FieldType::VarChar, size);
    if (!label.isEmpty())
        f.setDisplayLabel(label);
}

void intField(MemDataSet& t, const QString& name, const QString& label = {}) {
    zq::db::Field& f = t.addField(name, FieldType::Integer);
    if (!label.isEmpty())
        f.setDisplayLabel(label);
}

// The sum columns shared by the heads and the totals, so that writeSums can fill either table. The
// ageing columns start hidden, and SeaMurdepaevad shows those that the break days call for.
void sumFields(MemDataSet& t) {
    amountField(t, QStringLiteral("SALDO"), QStringLiteral("Saldo"));
    amountField(t, QStringLiteral("ETTEMAKS"), QStringLiteral("Ettemaks"));
    amountField(t, QStringLiteral("VOLG"), QStringLiteral("VõlgKokku"));
    amountField(t, QStringLiteral("VOLG_YLE_AJA"), QStringLiteral("VõlgÜleAja"));
    for (int f = 0; f < kAgeingFieldCount; ++f) {
        amountField(t, AgeingFieldName(f));
        t.fieldByName(AgeingFieldName(f)).setVisible(false);
    }
}

// Turns a missing value into a null field, which keeps "none" apart from 0 in the grids and in the
// comparisons made when the payment amounts are refreshed.
QVariant opt(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}

QVariant opt(const std::optional<Decimal>& v) {
    return v ? v->toVariant() : QVariant();
}

// Needs the record to be in append or edit state, and leaves posting to the caller.
void writeSums(MemDataSet& t, const DebtSums& s) {
    t.fieldByName(QStringLiteral("SALDO")).setAsDecimal(s.saldo);
    t.fieldByName(QStringLiteral("ETTEMAKS")).setAsDecimal(s.ettemaks);
    t.fieldByName(QStringLiteral("VOLG")).setAsDecimal(s.volg);
    t.fieldByName(QStringLiteral("VOLG_YLE_AJA")).setAsDecimal(s.volgYleAja);
    for (int f = 0; f < kAgeingFieldCount; ++f)
        t.fieldByName(AgeingFieldName(f)).setAsDecimal(s.ageing[f]);
}

} // namespace

TfmDebKredVolgEtteAru::TfmDebKredVolgEtteAru(zq::ui::TWindowServices& services, zq::db::Database& db,
                                             DebKredMode mode, const QString& caption, QWidget* owner,
                                             TKanneOpener* kanne, TDebKredMakseAknad* makseAknad)
    : TfmLihtAruBaas(services, owner)
    , m_db(db)
    , m_mode(mode)
    , m_caption(caption)
    , m_kanne(kanne)
    , m_makseAknad(makseAknad) {
    setObjectName(QStringLiteral("fmDebKredVolgEtteAru"));
    setWindowTitle(caption);
    ReportTitle = caption;
    TSActionId = mode == DebKredMode::Payables ? QStringLiteral("KRE_VOLG_ETTE_ARU")
                                               : QStringLiteral("DEB_VOLG_ETTE_ARU");
    // One transaction of the window's own serves every run and refresh; FormClose ends it.
    trAruanne =
        std::make_unique<zq::db::Transaction>(m_db, zq::db::TransactionOptions::readCommittedNoWait());

    tamAruPais = new MemDataSet(this);
    tamAruPais->setObjectName(QStringLiteral("tamAruPais"));
    tamAruRead = new MemDataSet(this);
    tamAruRead->setObjectName(QStringLiteral("tamAruRead"));
    tamKokku = new MemDataSet(this);
    tamKokku->setObjectName(QStringLiteral("tamKokku"));
    // The fields have to exist before the data source and the grids are attached. Their set
    // depends on m_mode, which is why the mode is fixed for the window's life.
    defineTables();
    dsAruPais = new zq::db::DataSource(tamAruPais, this);

    // The rows grid under the head grid, the totals along the bottom.
    auto* splitter = new QSplitter(Qt::Vertical, Panel1);
    splitter->setObjectName(QStringLiteral("Splitter2"));
    dgrAruRead = zq::ui::makeFollowingGrid(splitter, QStringLiteral("dgrAruRead"), tamAruRead);
    dgrAruKokku = zq::ui::makeFollowingGrid(splitter, QStringLiteral("dgrAruKokku"), tamKokku);
    if (auto* panel = qobject_cast<QVBoxLayout*>(Panel1->layout()))
        panel->addWidget(splitter, 1);
    for (QTableView* grid : {DBGrid1, dgrAruRead}) {
        // Qt delivers a view's mouse events to its viewport, so the filter that detects drags has
        // to sit there and not on the grid.
        grid->viewport()->installEventFilter(this);
        connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex&) {
            zq::ui::runGuarded([&] {
                zq::db::DataSet* ds = m_params.grupeeri > 0 ? tamAruRead : tamAruPais;
                const int head = ds->isActive() && !ds->isEmpty()
                                     ? ds->fieldByName(QStringLiteral("KANDE_HEAD_ID")).value().toInt()
                                     : 0;
                if (head > 0 && m_kanne)
                    m_kanne->ShowKanne(head, 0);
            });
        });
    }

    // Payment files exist for payables alone. Without m_makseAknad the menu items are still there,
    // but choosing them does nothing.
    if (mode == DebKredMode::Payables) {
        Dokument1->addSeparator();
        mnuMakseFail = new QAction(QStringLiteral("Maksefaili koostamine"), this);
        mnuMakseFail->setObjectName(QStringLiteral("mnuMakseFail"));
        Dokument1->addAction(mnuMakseFail);
        zq::ui::connectGuarded(mnuMakseFail, &QAction::triggered, this, [this] {
            if (m_makseAknad)
                m_makseAknad->OpenMakseFail(*this);
        });
        mnuMakseFailVana = new QAction(QStringLiteral("Maksefaili koostamine (vana)"), this);
        mnuMakseFailVana->setObjectName(QStringLiteral("mnuMakseFailVana"));
        Dokument1->addAction(mnuMakseFailVana);
        zq::ui::connectGuarded(mnuMakseFailVana, &QAction::triggered, this, [this] {
            if (m_makseAknad)
                m_makseAknad->OpenMakseFailVana(*this);
        });
    }
}

TfmDebKredVolgEtteAru::~TfmDebKredVolgEtteAru() {
    // applyLayout points this source at one of the window's own memory tables; it is given back
    // its query before those tables are destroyed along with the window's children.
    dsAruanne->setDataSet(quAruanne);
}

// Defines the columns once per window. Later code changes their visibility and ageing labels but
// not the set, so everything a run might need is declared here, including identifiers that stay
// hidden.
void TfmDebKredVolgEtteAru::defineTables() {
    const bool payables = m_mode == DebKredMode::Payables;
    MemDataSet& r = *tamAruRead;
    intField(r, QStringLiteral("ALLKONTO_NR"), QStringLiteral("AllkontoNr"));
    intField(r, QStringLiteral("PART_ID"));
    textField(r, QStringLiteral("PART_NIMI"), 163, QStringLiteral("PartneriNimi"));
    textField(r, QStringLiteral("DOK_TYYP"), 10, QStringLiteral("DokTüüp"));
    textField(r, QStringLiteral("DOK_TEG_NR"), 25, QStringLiteral("DokTegNr"));
    r.addField(QStringLiteral("DOK_KUUP"), FieldType::Date).setDisplayLabel(QStringLiteral("DokKuup"));
    r.addField(QStringLiteral("RES_KUUP"), FieldType::Date).setDisplayLabel(QStringLiteral("MakseKuup"));
    amountField(r, QStringLiteral("DOK_SUMMA"), QStringLiteral("DokSumma"));
    amountField(r, QStringLiteral("DOK_VOLG"), QStringLiteral("DokVõlg"));
    intField(r, QStringLiteral("PAEVI"), QStringLiteral("Tähtajani"));
    textField(r, QStringLiteral("VAL_KOOD"), 3, QStringLiteral("Val"));
    textField(r, QStringLiteral("SELGITUS"), 250, QStringLiteral("Selgitus"));
    textField(r, QStringLiteral("KONTO_NR"), 100, QStringLiteral("KontoNr"));
    intField(r, QStringLiteral("ARVE_ID"), QStringLiteral("Viide"));
    textField(r, QStringLiteral("ARVE_NIMI"), 100, QStringLiteral("ViiteNimi"));
    intField(r, QStringLiteral("LEPING_ID"), QStringLiteral("LepingID"));
    intField(r, QStringLiteral("KANDE_HEAD_ID"));
    intField(r, QStringLiteral("KANDE_NR"), QStringLiteral("KandeNr"));
    textField(r, QStringLiteral("VIITENUMBER"), 30, QStringLiteral("ViiteNr"));
    // These fields are missing in a receivables window, so every access to them elsewhere has to
    // be behind a check of the mode, as in fillRow and fillHead.
    if (payables) {
        textField(r, QStringLiteral("PART_PANGAKONTO"), 188, QStringLiteral("PartneriPangakonto"));
        amountField(r, QStringLiteral("MAKSED_EXP_SUM"), QStringLiteral("Maksmisel"));
        amountField(r, QStringLiteral("VEEL_MAKSTA"), QStringLiteral("VeelMaksta"));
    }
    r.fieldByName(QStringLiteral("PART_ID")).setVisible(false);
    r.fieldByName(QStringLiteral("KANDE_HEAD_ID")).setVisible(false);

    MemDataSet& h = *tamAruPais;
    intField(h, QStringLiteral("ALLKONTO_NR"), QStringLiteral("AllkontoNr"));
    intField(h, QStringLiteral("PART_ID"));
    h.fieldByName(QStringLiteral("PART_ID")).setVisible(false);
    textField(h, QStringLiteral("PART_NIMI"), 163, QStringLiteral("PartneriNimi"));
    if (payables)
        textField(h, QStringLiteral("PART_PANGAKONTO"), 188, QStringLiteral("PartneriPangakonto"));
    textField(h, QStringLiteral("VAL_KOOD"), 3, QStringLiteral("Val"));
    // The head's contract has a name of its own, so the link in applyLayout pairs P_LEPING_ID with
    // LEPING_ID of the rows.
    intField(h, QStringLiteral("P_LEPING_ID"), QStringLiteral("LepingID"));
    sumFields(h);
    if (payables) {
        amountField(h, QStringLiteral("MAKSED_EXP_SUM_P"), QStringLiteral("Maksmisel_P"));
        amountField(h, QStringLiteral("MAKSED_EXP_SUM"), QStringLiteral("Maksmisel_R"));
        h.addField(QStringLiteral("MAKSED_EXP_SUM_P_OK"), FieldType::SmallInt).setVisible(false);
        amountField(h, QStringLiteral("VEEL_MAKSTA"), QStringLiteral("VeelMaksta"));
    }

    textField(*tamKokku, QStringLiteral("VAL_KOOD"), 3, QStringLiteral("Kokku"));
    sumFields(*tamKokku);
}

void TfmDebKredVolgEtteAru::SetParams(const DebKredVolgParams& params) {
    m_params = params;
    // A chosen contract or grouping by contract needs rows that carry their contract; without it
    // the link to a contract head would have nothing to match.
    if (m_params.lepingId > 0 || m_params.grupeeri >= 2)
        m_params.lepingudEraldi = true;
    // The dialog disables the balance filter when there is no grouping but still passes its last
    // choice, say 3, so it is cleared here.
    if (m_params.grupeeri == 0)
        m_params.naitaSaldod = 0;
}

void TfmDebKredVolgEtteAru::SeaMurdepaevad(const QString& text) {
    // A new window holds an empty text, so a first call with an empty text looks unchanged; the
    // second condition lets it through while no layout has been made.
    if (text == m_murdepaevad && m_layout.any())
        return;
    // The qualified name reaches the free function, which this method's name hides. It runs before
    // m_murdepaevad changes, so if it throws, the old text and layout stay as a pair.
    m_layout = zq::finance::SeaMurdepaevad(text);
    m_murdepaevad = text;
    // Only visibility and headings change here. The amounts are spread over the columns when
    // TaidaAruanne next fills the tables, so new break days after a run need a RunReport or
    // RefreshData to take effect.
    for (MemDataSet* t : {tamKokku, tamAruPais})
        for (int f = 0; f < kAgeingFieldCount; ++f) {
            zq::db::Field& field = t->fieldByName(AgeingFieldName(f));
            field.setVisible(m_layout.columns[f].visible);
            field.setDisplayLabel(m_layout.columns[f].caption);
        }
}

// The table behind the main grid, by the same rule that applyLayout uses for dsAruanne; the two
// have to change together.
zq::db::DataSet* TfmDebKredVolgEtteAru::GetReportQuery() {
    return m_params.grupeeri > 0 ? static_cast<zq::db::DataSet*>(tamAruPais) : tamAruRead;
}

void TfmDebKredVolgEtteAru::applyLayout() {
    const bool grouped = m_params.grupeeri > 0;
    const bool payables = m_mode == DebKredMode::Payables;
    dsAruanne->setDataSet(grouped ? static_cast<zq::db::DataSet*>(tamAruPais) : tamAruRead);
    dgrAruRead->setVisible(grouped);
    // With grouping the head already shows the sub-account and the partner, so the rows leave them
    // out.
    tamAruRead->fieldByName(QStringLiteral("ALLKONTO_NR")).setVisible(!grouped);
    tamAruRead->fieldByName(QStringLiteral("PART_NIMI")).setVisible(!grouped);
    tamAruPais->fieldByName(QStringLiteral("P_LEPING_ID")).setVisible(m_params.grupeeri >= 2);
    tamAruRead->fieldByName(QStringLiteral("ARVE_ID")).setVisible(m_params.arvedEraldi);
    tamAruRead->fieldByName(QStringLiteral("ARVE_NIMI")).setVisible(m_params.arvedEraldi);
    tamAruRead->fieldByName(QStringLiteral("VIITENUMBER")).setVisible(m_params.arvedEraldi || payables);
    tamAruRead->fieldByName(QStringLiteral("LEPING_ID")).setVisible(m_params.lepingudEraldi);
    if (grouped) {
        // Fields are paired by position, so both lists need the same length and order. Currency is
        // part of the link because a sub-account has a separate head for each currency.
        QString master = QStringLiteral("ALLKONTO_NR;VAL_KOOD");
        QString detail = master;
        if (m_params.grupeeri >= 2) {
            master += QStringLiteral(";P_LEPING_ID");
            detail += QStringLiteral(";LEPING_ID");
        }
        tamAruRead->setMasterSource(dsAruPais);
        tamAruRead->setMasterFields(master);
        tamAruRead->setDetailFields(detail);
    } else {
        // Removes the link left by an earlier grouped run; otherwise the rows would still be
        // limited to one head.
        tamAruRead->setMasterSource(nullptr);
    }
}

void TfmDebKredVolgEtteAru::SetReportParams() {
    setWindowTitle(m_caption);
    lbAruParams->clear();
    // Without a valid end date the report is as of today. TaidaAruanne applies the same rule to
    // the figures, so a change belongs in both places.
    const QDate date = m_params.lopuKuupaev.isValid() ? m_params.lopuKuupaev : QDate::currentDate();
    for (const QString& line : ReportParamLines(m_params, date))
        lbAruParams->addItem(line);
}

// The order matters: the grids are laid out for the new grouping, the data module is made afresh
// for the current parameters, and its SQL is built before ReadRows. A change made by SetParams
// therefore takes effect here and not in RefreshData.
void TfmDebKredVolgEtteAru::RunReport() {
    zq::util::TMyHourGlassSQL wait;
    applyLayout();
    m_dm = std::make_unique<TdmDebKredVolg>(*trAruanne, m_mode, m_params);
    m_dm->BuildReportSQL();
    SetReportParams();
    TaidaAruanne(m_dm->ReadRows());
}

void TfmDebKredVolgEtteAru::RefreshData() {
    // A refresh before the first run has no SQL to repeat, so it becomes a full run.
    if (!m_dm) {
        RunReport();
        return;
    }
    zq::util::TMyHourGlassSQL wait;
    // Read first: a failure keeps what the tables show.
    TaidaAruanne(m_dm->ReadRows());
}

// Appends one document to the rows table. Invalid dates and missing identifiers are stored as
// null, so the grid shows an empty cell instead of a made-up value.
void TfmDebKredVolgEtteAru::fillRow(const DebtRow& row) {
    MemDataSet& r = *tamAruRead;
    r.append();
    r.setValue(QStringLiteral("ALLKONTO_NR"), row.allkontoNr);
    r.setValue(QStringLiteral("PART_ID"), row.partId);
    r.setValue(QStringLiteral("PART_NIMI"), row.partNimi);
    r.setValue(QStringLiteral("DOK_TYYP"), row.dokTyyp);
    r.setValue(QStringLiteral("DOK_TEG_NR"), row.dokTegNr);
    r.setValue(QStringLiteral("DOK_KUUP"), row.dokKuup.isValid() ? QVariant(row.dokKuup) : QVariant());
    r.setValue(QStringLiteral("RES_KUUP"), row.resKuup.isValid() ? QVariant(row.resKuup) : QVariant());
    r.setValue(QStringLiteral("DOK_SUMMA"), row.dokSumma.toVariant());
    r.setValue(QStringLiteral("DOK_VOLG"), row.dokVolg.toVariant());
    r.setValue(QStringLiteral("PAEVI"), opt(row.paevi));
    r.setValue(QStringLiteral("VAL_KOOD"), row.valKood);
    r.setValue(QStringLiteral("SELGITUS"), row.selgitus);
    r.setValue(QStringLiteral("KONTO_NR"), row.kontoNr);
    r.setValue(QStringLiteral("ARVE_ID"), opt(row.arveId));
    r.setValue(QStringLiteral("ARVE_NIMI"), row.arveNimi);
    r.setValue(QStringLiteral("LEPING_ID"), opt(row.lepingId));
    r.setValue(QStringLiteral("KANDE_HEAD_ID"), row.kandeHeadId);
    r.setValue(QStringLiteral("KANDE_NR"), row.kandeNr);
    r.setValue(QStringLiteral("VIITENUMBER"), row.viitenumber);
    if (m_mode == DebKredMode::Payables) {
        r.setValue(QStringLiteral("PART_PANGAKONTO"), row.partPangakonto);
        r.setValue(QStringLiteral("MAKSED_EXP_SUM"), opt(row.maksedExpSum));
        // What is left to pay after the orders in payment comes from the row itself here;
        // UuendaArveteMaksmisel works out the same field from DOK_VOLG when it updates a row.
        r.setValue(QStringLiteral("VEEL_MAKSTA"), row.veelMaksta().toVariant());
    }
    r.post();
}

// Appends one group head. For payables it needs m_partSums, which TaidaAruanne fills beforehand;
// otherwise every partner would seem to have nothing in payment.
void TfmDebKredVolgEtteAru::fillHead(const DebtHead& head) {
    MemDataSet& h = *tamAruPais;
    h.append();
    h.setValue(QStringLiteral("ALLKONTO_NR"), head.allkontoNr);
    h.setValue(QStringLiteral("PART_ID"), head.partId);
    h.setValue(QStringLiteral("PART_NIMI"), head.partNimi);
    h.setValue(QStringLiteral("VAL_KOOD"), head.valKood);
    h.setValue(QStringLiteral("P_LEPING_ID"), opt(head.pLepingId));
    writeSums(h, head.sums);
    if (m_mode == DebKredMode::Payables) {
        h.setValue(QStringLiteral("PART_PANGAKONTO"), head.partPangakonto);
        // The partner's own orders in payment, read for all heads of the run at once.
        const auto found = m_partSums.constFind(TdmDebKredVolg::PartKey(head.partId, head.valKood));
        // A partner missing from the map gets null in the column, but counts as 0 in the amount
        // left to pay.
        const std::optional<Decimal> p =
            found != m_partSums.constEnd() ? std::optional<Decimal>(*found) : std::nullopt;
        h.setValue(QStringLiteral("MAKSED_EXP_SUM_P"), opt(p));
        // The two amounts have different sources: this one comes with the head, while
        // MAKSED_EXP_SUM_P is looked up by partner and currency.
        h.setValue(QStringLiteral("MAKSED_EXP_SUM"), opt(head.maksedExpSum));
        // Marks the partner amount as already read, which UuendaPartneriMaksmisel checks before
        // asking the database for a single head.
        h.setValue(QStringLiteral("MAKSED_EXP_SUM_P_OK"), 1);
        // With a balance of 500 and 120 in payment this gives 380; with no orders it stays 500.
        h.setValue(QStringLiteral("VEEL_MAKSTA"), (head.sums.saldo - p.value_or(Decimal())).toVariant());
    }
    h.post();
}

void TfmDebKredVolgEtteAru::TaidaAruanne(QList<DebtRow> rows) {
    const QDate date = m_params.lopuKuupaev.isValid() ? m_params.lopuKuupaev : QDate::currentDate();
    // The free function of the same name does the calculating: it spreads the debts over the
    // ageing layout and makes rows, heads and totals. This method only moves the result into the
    // tables.
    const DebtsReport report = zq::finance::TaidaAruanne(std::move(rows), m_layout, m_params.grupeeri,
                                                         m_mode == DebKredMode::Payables, date);
    m_partSums.clear();
    // Read before any table is emptied, so a failing query leaves the previous report on screen.
    // One query for all partners replaces one per head; without grouping there are no heads to
    // need it.
    if (m_dm && m_mode == DebKredMode::Payables && m_params.grupeeri > 0)
        m_partSums = m_dm->AllPartMaksedExpSums();
    m_loading = true;
    tamAruPais->disableControls();
    tamAruRead->disableControls();
    tamKokku->disableControls();
    tamAruRead->emptyTable();
    tamAruPais->emptyTable();
    tamKokku->emptyTable();
    for (const DebtRow& row : report.rows)
        fillRow(row);
    // The filter drops heads, not rows: the documents of a dropped head stay in tamAruRead, where
    // no head leads to them. The totals come from the report as calculated, which does not know
    // the filter, so they are not reduced by it.
    for (const DebtHead& head : report.heads)
        if (HeadPassesBalanceFilter(m_params.naitaSaldod, head.sums.saldo))
            fillHead(head);
    for (const DebtTotal& total : report.totals) {
        tamKokku->append();
        tamKokku->setValue(QStringLiteral("VAL_KOOD"), total.valKood);
        writeSums(*tamKokku, total.sums);
        tamKokku->post();
    }
    m_loading = false;
    // The head is positioned before the rows, since in a grouped report the current head decides
    // which rows there are to go through.
    tamAruPais->first();
    tamAruRead->first();
    tamKokku->first();
    tamKokku->enableControls();
    tamAruRead->enableControls();
    tamAruPais->enableControls();
}

bool TfmDebKredVolgEtteAru::CanSortBy(QTableView*, zq::db::Field*) {
    return true;
}

bool TfmDebKredVolgEtteAru::IsUnionReport(QTableView*, zq::db::Field*) {
    return true;
}

// Fills in just what identifies the document for the payment lookup: partner, currency, invoice
// and document number. The other members keep their defaults, so the result is no full copy of the
// row.
DebtRow TfmDebKredVolgEtteAru::rowOfCurrent() const {
    DebtRow r;
    MemDataSet& t = *tamAruRead;
    r.partId = t.fieldByName(QStringLiteral("PART_ID")).value().toInt();
    r.valKood = t.fieldByName(QStringLiteral("VAL_KOOD")).value().toString();
    const QVariant arve = t.fieldByName(QStringLiteral("ARVE_ID")).value();
    // An empty invoice stays unset and does not become invoice 0.
    if (!arve.isNull())
        r.arveId = arve.toInt();
    r.dokTegNr = t.fieldByName(QStringLiteral("DOK_TEG_NR")).value().toString();
    return r;
}

// Without a full partner and currency pair the current head is meant, and the result just tells
// whether there is one. Otherwise the search moves the head table, and the detail rows with it, so
// callers keep the old position and restore it themselves.
bool TfmDebKredVolgEtteAru::locateHead(int partId, const QString& valKood) {
    if (partId == 0 || valKood.isEmpty())
        return tamAruPais->isActive() && !tamAruPais->isEmpty();
    return tamAruPais->locate(QStringLiteral("PART_ID;VAL_KOOD"), QVariantList{partId, valKood});
}

// Reads the amounts in payment orders again for the rows, without a new report run. It covers the
// current row or, with allRows, every row the link to the current head lets through; without
// grouping that is the whole report. A given partner and currency first moves to that partner's
// head.
void TfmDebKredVolgEtteAru::UuendaArveteMaksmisel(bool allRows, int partId, const QString& valKood) {
    if (m_mode != DebKredMode::Payables || !m_dm || !tamAruRead->isActive())
        return;
    const bool given = partId != 0 && !valKood.isEmpty();
    // Without grouping there is no head to look the partner up in, so a request for a given
    // partner is dropped.
    if (given && m_params.grupeeri == 0)
        return;
    const int headPos = tamAruPais->isActive() ? tamAruPais->recNo() : 0;
    if (given && !locateHead(partId, valKood))
        return;
    const int rowPos = tamAruRead->recNo();
    auto refresh = [&] {
        const auto value = m_dm->ArveMaksedExpSum(rowOfCurrent());
        zq::db::Field& f = tamAruRead->fieldByName(QStringLiteral("MAKSED_EXP_SUM"));
        const Decimal now = Decimal::fromVariant(f.value()).value_or(Decimal());
        // Nothing is written when the value is the same, which spares the grid needless edits.
        // Null and 0 are equal as amounts but not as contents, so a change from null to 0 is still
        // stored.
        if (value.value_or(Decimal()) == now && f.value().isNull() == !value.has_value())
            return;
        tamAruRead->edit();
        f.setValue(opt(value));
        // The remainder follows from the document's debt: 100 owed with 30 now in payment leaves
        // 70, and a missing value counts as 0.
        const Decimal volg =
            Decimal::fromVariant(tamAruRead->value(QStringLiteral("DOK_VOLG"))).value_or(Decimal());
        tamAruRead->setValue(QStringLiteral("VEEL_MAKSTA"), (volg - value.value_or(Decimal())).toVariant());
        tamAruRead->post();
    };
    if (allRows) {
        for (tamAruRead->first(); !tamAruRead->eof(); tamAruRead->next())
            refresh();
    } else if (!tamAruRead->isEmpty()) {
        refresh();
    }
    if (given && headPos > 0)
        tamAruPais->setRecNo(headPos);
    if (rowPos > 0 && rowPos <= tamAruRead->recordCount())
        tamAruRead->setRecNo(rowPos);
}

// Brings a head's payment amounts up to date. With allRows it also adds up the rows'
// MAKSED_EXP_SUM as they stand in the table, so UuendaArveteMaksmisel has to run first if those
// are to be fresh.
void TfmDebKredVolgEtteAru::UuendaPartneriMaksmisel(bool allRows, int partId, const QString& valKood) {
    if (m_mode != DebKredMode::Payables || !m_dm || m_params.grupeeri == 0 || !tamAruPais->isActive())
        return;
    if (!allRows && tamAruPais->value(QStringLiteral("MAKSED_EXP_SUM_P_OK")).toInt() == 1)
        return;
    const int headPos = tamAruPais->recNo();
    const bool given = partId != 0 && !valKood.isEmpty();
    if (!locateHead(partId, valKood))
        return;
    // Partner and currency are taken from the head just located, since the arguments may be empty
    // when the current head is meant.
    const auto p = m_dm->PartMaksedExpSum(tamAruPais->value(QStringLiteral("PART_ID")).toInt(),
                                          tamAruPais->value(QStringLiteral("VAL_KOOD")).toString());
    // Stays unset until a row has a value: rows with null, 20 and 30 give 50, while rows that are
    // all null give null and not 0.
    std::optional<Decimal> r;
    if (allRows) {
        const int rowPos = tamAruRead->recNo();
        for (tamAruRead->first(); !tamAruRead->eof(); tamAruRead->next())
            if (const auto v = Decimal::fromVariant(tamAruRead->value(QStringLiteral("MAKSED_EXP_SUM"))))
                r = r.value_or(Decimal()) + *v;
        if (rowPos > 0 && rowPos <= tamAruRead->recordCount())
            tamAruRead->setRecNo(rowPos);
    }
    tamAruPais->edit();
    tamAruPais->setValue(QStringLiteral("MAKSED_EXP_SUM_P"), opt(p));
    // Without allRows the rows were not added up, so the head keeps the sum it has.
    if (allRows)
        tamAruPais->setValue(QStringLiteral("MAKSED_EXP_SUM"), opt(r));
    tamAruPais->setValue(QStringLiteral("MAKSED_EXP_SUM_P_OK"), 1);
    const Decimal saldo =
        Decimal::fromVariant(tamAruPais->value(QStringLiteral("SALDO"))).value_or(Decimal());
    // Worked out from the partner's own orders, as in fillHead, and not from the sum of the rows.
    tamAruPais->setValue(QStringLiteral("VEEL_MAKSTA"), (saldo - p.value_or(Decimal())).toVariant());
    tamAruPais->post();
    if (given && headPos > 0)
        tamAruPais->setRecNo(headPos);
}

// Describes what a drag carries. From the head grid of a grouped report it is every row of the
// current head, otherwise just the current row. It reads columns that exist for payables alone,
// and eventFilter starts drags in that mode only.
DebtsDragData TfmDebKredVolgEtteAru::DragData(bool fromHeadGrid) const {
    DebtsDragData out;
    out.wholePartners = fromHeadGrid && m_params.grupeeri > 0;
    // This follows the grouping, not the parameter of the same name: contracts that are merely
    // listed apart without grouping give false.
    out.lepingudEraldi = m_params.grupeeri >= 2;
    MemDataSet& t = *tamAruRead;
    // With no rows the result carries the two flags and an empty list.
    if (!t.isActive() || t.isEmpty())
        return out;
    auto take = [&] {
        DebtsDragRow r;
        r.allkontoNr = t.value(QStringLiteral("ALLKONTO_NR")).toInt();
        r.partId = t.value(QStringLiteral("PART_ID")).toInt();
        r.valKood = t.value(QStringLiteral("VAL_KOOD")).toString();
        const QVariant arve = t.value(QStringLiteral("ARVE_ID"));
        // The invoice stays unset when empty, whereas an empty contract becomes 0 and empty
        // amounts become zero below.
        if (!arve.isNull())
            r.arveId = arve.toInt();
        r.dokTegNr = t.value(QStringLiteral("DOK_TEG_NR")).toString();
        r.dokKuup = t.value(QStringLiteral("DOK_KUUP")).toDate();
        r.resKuup = t.value(QStringLiteral("RES_KUUP")).toDate();
        r.dokVolg = Decimal::fromVariant(t.value(QStringLiteral("DOK_VOLG"))).value_or(Decimal());
        r.maksmisel = Decimal::fromVariant(t.value(QStringLiteral("MAKSED_EXP_SUM"))).value_or(Decimal());
        r.viitenumber = t.value(QStringLiteral("VIITENUMBER")).toString();
        r.partPangakonto = t.value(QStringLiteral("PART_PANGAKONTO")).toString();
        r.selgitus = t.value(QStringLiteral("SELGITUS")).toString();
        r.lepingId = t.value(QStringLiteral("LEPING_ID")).toInt();
        out.rows << r;
    };
    if (out.wholePartners) {
        // Going through the rows moves the table's cursor, which the grid follows, so the position
        // is put back afterwards even though the method is const.
        const int pos = t.recNo();
        for (t.first(); !t.eof(); t.next())
            take();
        if (pos > 0)
            t.setRecNo(pos);
    } else {
        take();
    }
    return out;
}

// Tells a drop target which tables a drag from this window refers to. It returns false for a
// foreign source and leaves the output arguments untouched; on true, partnerid is null when the
// report is not grouped.
bool TfmDebKredVolgEtteAru::DragRead(const QObject* source, zq::db::DataSet*& partnerid,
                                     zq::db::DataSet*& arved, bool& koguPartner) const {
    // The source may be the grid or its viewport, so both are accepted; startDrag itself uses the
    // grid.
    const auto on = [source](const QTableView* grid) {
        return grid && (source == grid || source == grid->viewport());
    };
    const bool peaGrid = on(DBGrid1);
    if (!peaGrid && !on(dgrAruRead))
        return false;
    const bool grupeeritud = m_params.grupeeri > 0;
    partnerid = grupeeritud ? tamAruPais : nullptr;
    arved = tamAruRead;
    // The main grid means whole partners only when it shows heads. Without grouping it shows the
    // documents, and a drag from it stands for a single one.
    koguPartner = grupeeritud && peaGrid;
    return true;
}

void TfmDebKredVolgEtteAru::startDrag(QTableView* grid) {
    auto* mime = new QMimeData;
    // The data is collected before the drag begins, so what is dropped is the state at the start,
    // even if the tables change meanwhile.
    putDebtsDrag(*mime, DragData(grid == DBGrid1));
    auto* drag = new QDrag(grid);
    // The drag takes ownership of the mime data, and Qt disposes of the drag object after it ends,
    // so neither is deleted here.
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

// Recognises a drag in two steps: a left press on a cell is remembered, and a later move in the
// same grid starts the drag once it is far enough. Receivables have no drag, so their events go
// straight to the base class.
bool TfmDebKredVolgEtteAru::eventFilter(QObject* watched, QEvent* event) {
    if (m_mode == DebKredMode::Payables) {
        QTableView* grid = watched == DBGrid1->viewport()      ? DBGrid1
                           : watched == dgrAruRead->viewport() ? dgrAruRead
                                                               : nullptr;
        if (grid && event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            const QModelIndex at = grid->indexAt(me->position().toPoint());
            // A press with another button, or on the empty area below the rows, clears the memory,
            // so a move after it starts nothing.
            m_pressGrid = me->button() == Qt::LeftButton && at.isValid() ? grid : nullptr;
            m_pressAt = me->position().toPoint();
        } else if (grid && grid == m_pressGrid && event->type() == QEvent::MouseMove) {
            auto* me = static_cast<QMouseEvent*>(event);
            // The held button is tested again because releases are not tracked here. From the
            // press point, 6 pixels across and 4 down make 10 and start the drag, while 6 and 3 do
            // not.
            if ((me->buttons() & Qt::LeftButton) &&
                (me->position().toPoint() - m_pressAt).manhattanLength() >= kDragThreshold) {
                // Cleared before the drag starts, because exec processes events until the drop,
                // and a further move could otherwise start a second drag inside the first.
                m_pressGrid = nullptr;
                zq::ui::runGuarded([&] { startDrag(grid); });
                // The move is consumed, so the grid does not also treat it as extending the
                // selection.
                return true;
            }
        }
    }
    return TfmLihtAruBaas::eventFilter(watched, event);
}

void TfmDebKredVolgEtteAru::FormClose() {
    TfmLihtAruBaas::FormClose();
    // Ends the transaction that the report's reads may have left open, after the base class has
    // done its own closing. If no report was run there may be nothing active to roll back.
    if (trAruanne && trAruanne->isActive())
        trAruanne->rollback();
}

} // namespace zq::statements
