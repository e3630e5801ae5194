#include "finance/statements/dmkaibmik.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

#include <utility>

namespace zq::statements {

namespace {

const QString AmountFormat = QStringLiteral("#,##0.00");

// The entry rows' columns with the labels their fields carry.
const levels::FieldLabel ReadLabels[] = {
    {"HEAD_ID", ""},
    {"KANDE_NR", "Kande nr."},
    {"KANDE_KUUP", "Kuup."},
    {"DOK_TYYP_NIMI", "Dok.tüüp."},
    {"DOK_NR", "Dok.süs.nr."},
    {"DOK_TEG_NR", "Dok.teg.nr"},
    {"DOK_TEG_NIMI", "Dok.teg.nimi"},
    {"VAL_KOOD", "Val"},
    {"ALLKONTO_NR", "Ak. nr."},
    {"ALLKONTO_NIMI", "AllkontoNimi"},
    {"D_SUM", "Deebet"},
    {"D_SUM_VAL", "D. Val."},
    {"K_SUM", "Kreedit"},
    {"K_SUM_VAL", "K. Val."},
    {"SALDO", "Saldo"},
    {"SALDO_VAL", "Saldo. val."},
    {"REA_SELGITUS", "Selgitus"},
    {"REA_TYYP", ""},
    {"MADE", "Koostatud"},
    {"MADE_BY", "Koostaja"},
    {"DOK_KUUP", "DokKuup"},
    {"MAKSE_KUUP", "MakseKuup"},
    {"KANDEREA_SELGITUS", "KandereaSelgitus"},
    {"LEPING_ID", "Leping"},
    {"PROJEKT_ID", "Projekt"},
    {"RVK_ID", "RV.Kl."},
    {"KM_KOOD", "Km.kood"},
    {"RIIGI_KOOD", "Riik"},
    {"PVK_KOOD", "PV.KL"},
    {"OMAKAPIT_KOOD", "Okkl"},
    {"OBJKL_KOOD", "Obkl"},
    {"TEGEVUSALA_KOOD", "Takl"},
    {"EMTAK_KOOD", "EMTAK"},
};

} // namespace

const QStringList& TdmKaibmik::paisParamNames() {
    return levels::headerParamNames();
}

const QStringList& TdmKaibmik::readParamNames() {
    static const QStringList names = [] {
        QStringList list = paisParamNames();
        list.removeAll(QStringLiteral("P_KONTO_ALG"));
        list.removeAll(QStringLiteral("P_KONTO_LOPP"));
        list.removeAll(QStringLiteral("P_PEIDA_NULLID"));
        list.insert(2, QStringLiteral("P_KONTO"));
        return list;
    }();
    return names;
}

TdmKaibmik::TdmKaibmik(zq::db::Database& company, QObject* owner)
    : TdmLedgerLevels(company, owner) {
    // One reading is one state of the books: an account's sums come from
    // several statements (the months, then the days cut off them) and the
    // accounts from one fetch after another, so a posting committed meanwhile
    // must land in all of them or in none. The entry rows and totals of an
    // account, opened later under the same reading, then agree with its line.
    trAruTrans->setOptions(
        zq::db::TransactionOptions{.isolation = zq::db::Isolation::Snapshot, .readOnly = true});
    quKaibmikPais = new zq::db::QueryDataSet(
        *trAruTrans,
        levels::callSql(QStringLiteral("KONTO_NR, KONTO_NIMI, ALGSALDO, D_SUM, K_SUM, PER_SALDO, LOPPSALDO"),
                        QStringLiteral("KONTOD_KAIBMIKULE_K_L"), paisParamNames()),
        this);
    quKaibmikRead = new zq::db::QueryDataSet(*trAruTrans, readSql(), this);
    // The account's totals open on the grid's opening balance as well.
    quKoondKaibmikule = new zq::db::QueryDataSet(
        *trAruTrans,
        QStringLiteral(
            "SELECT COALESCE(CAST(:P_ALGSALDO AS NUMERIC(18,4)), T.ALGSALDO) AS ALGSALDO, T.D_SUM, "
            "T.K_SUM, T.PER_SALDO, COALESCE(CAST(:P_ALGSALDO AS NUMERIC(18,4)), T.ALGSALDO) + "
            "T.PER_SALDO AS LOPPSALDO, T.ALGSALDO_VAL, T.D_SUM_VAL, T.K_SUM_VAL, T.PER_SALDO_VAL, "
            "T.LOPPSALDO_VAL FROM (") +
            levels::callSql(QStringLiteral("ALGSALDO, D_SUM, K_SUM, PER_SALDO, LOPPSALDO, ALGSALDO_VAL, "
                                           "D_SUM_VAL, K_SUM_VAL, PER_SALDO_VAL, LOPPSALDO_VAL"),
                            QStringLiteral("KOOND_KAIBMIKULE_L"), readParamNames()) +
            QStringLiteral(") T"),
        this);
    setLevels({quKaibmikPais, quKaibmikRead, quKoondKaibmikule});
    dsKaibmikPais = new zq::db::DataSource(quKaibmikPais, this);
    dsKaibmikRead = new zq::db::DataSource(quKaibmikRead, this);

    quKaibmikPais->beforeOpen = [this](zq::db::DataSet&) { quKaibmikPaisBeforeOpen(); };
    quKaibmikPais->afterOpen = [](zq::db::DataSet& ds) {
        auto& q = static_cast<zq::db::QueryDataSet&>(ds);
        zq::db::setDisplayLabels(q, {{"KONTO_NR", "Konto nr."},
                                     {"KONTO_NIMI", "Konto nimi"},
                                     {"ALGSALDO", "Algsaldo"},
                                     {"D_SUM", "D. käive"},
                                     {"K_SUM", "K. käive"},
                                     {"PER_SALDO", "Per. saldo"},
                                     {"LOPPSALDO", "Lõppsaldo"}});
        levels::formatAmounts(q, AmountFormat);
    };
    quKaibmikPais->afterClose = [this](zq::db::DataSet&) { quKaibmikPaisAfterClose(); };
    quKaibmikRead->beforeOpen = [this](zq::db::DataSet&) { quKaibmikReadBeforeOpen(); };
    quKaibmikRead->afterOpen = [](zq::db::DataSet& ds) {
        auto& q = static_cast<zq::db::QueryDataSet&>(ds);
        labelReadFields(q);
        levels::formatAmounts(q, AmountFormat);
    };
    quKoondKaibmikule->beforeOpen = [this](zq::db::DataSet&) {
        copyParams(*quKoondKaibmikule);
        const bool row = quKaibmikPais->isActive() && !quKaibmikPais->isEmpty();
        quKoondKaibmikule->setParam(QStringLiteral("P_ALGSALDO"),
                                    row ? quKaibmikPais->value(QStringLiteral("ALGSALDO")) : QVariant());
    };
    quKoondKaibmikule->afterOpen = [](zq::db::DataSet& ds) {
        levels::formatAmounts(static_cast<zq::db::QueryDataSet&>(ds), QStringLiteral("### ### ### ##0.00"));
    };
    connect(quKaibmikPais, &zq::db::DataSet::scrolled, this, [this] { dsKaibmikPaisDataChange(); });
    connect(quKaibmikPais, &zq::db::DataSet::dataSetChanged, this, [this] { dsKaibmikPaisDataChange(); });
}

TdmKaibmik::~TdmKaibmik() {
    closeLevels();
}

void TdmKaibmik::quKaibmikPaisBeforeOpen() {
    // The entry rows follow the account rows from now on; they are read
    // again with every account and only then.
    quKaibmikRead->close();
    CompactTurnover();
}

void TdmKaibmik::CompactTurnover() {
    // Its own snapshot transaction: it deletes exactly the rows it summed.
    // Another report folding the same rows at the same moment makes this
    // run give way; the report reads the same sums either way.
    zq::db::Transaction tr(
        trAruTrans->database(),
        zq::db::TransactionOptions{.isolation = zq::db::Isolation::Snapshot, .wait = false});
    try {
        // A failure leaves the scope rolled back before it is looked at.
        zq::db::inTransaction(tr, [&tr] {
            zq::db::Query(tr, QStringLiteral("EXECUTE PROCEDURE KONTO_KAIBED_KOONDA")).execute();
        });
    } catch (const zq::db::DbError& e) {
        if (!e.isLockConflict() && !e.isUpdateConflict())
            throw;
    }
}

void TdmKaibmik::quKaibmikReadBeforeOpen() {
    copyParams(*quKaibmikRead);
    setOpening(*quKaibmikPais);
}

void TdmKaibmik::setOpening(zq::db::QueryDataSet& level) {
    // The pane opens on the balance the row above shows: the level's own
    // figure, not a second sum of the journal.
    const bool row = level.isActive() && !level.isEmpty();
    quKaibmikRead->setParam(QStringLiteral("P_ALGSALDO"),
                            row ? level.value(QStringLiteral("ALGSALDO")) : QVariant());
    quKaibmikRead->setParam(QStringLiteral("P_ALGSALDO_VAL"),
                            row && level.findField(QStringLiteral("ALGSALDO_VAL"))
                                ? level.value(QStringLiteral("ALGSALDO_VAL"))
                                : QVariant());
}

QString TdmKaibmik::readSql() {
    // The procedure's rows in its order (its first row, when the period has
    // a start, is the opening balance, the others carry the running balance
    // from it). The running balances start from the opening of the level
    // above, P_ALGSALDO (and P_ALGSALDO_VAL; null keeps the procedure's
    // own), and the opening row shows that figure on its side; so the grid,
    // the pane's opening row and its last balance agree. Nothing here needs
    // the whole result before the first row: the pane shows the first rows
    // of a long account while the rest are still unread.
    QStringList columns;
    for (const auto& [name, label] : ReadLabels)
        columns << QString::fromLatin1(name);
    return levels::callSql(columns.join(QStringLiteral(", ")), QStringLiteral("READ_KAIBMIKULE_K_L"),
                           readParamNames() +
                               QStringList{QStringLiteral("P_ALGSALDO"), QStringLiteral("P_ALGSALDO_VAL")});
}

void TdmKaibmik::quKaibmikPaisAfterClose() {
    quKaibmikRead->close();
}

void TdmKaibmik::dsKaibmikPaisDataChange() {
    if (!quKaibmikPais->isActive() || quKaibmikPais->controlsDisabled())
        return;
    quKaibmikRead->close();
    if (!quKaibmikPais->isEmpty())
        quKaibmikRead->open();
}

void TdmKaibmik::copyParams(zq::db::QueryDataSet& target) {
    for (const QString& name : readParamNames()) {
        if (name == QLatin1String("P_KONTO"))
            continue;
        target.setParam(name, quKaibmikPais->param(name));
    }
    const QVariant konto =
        quKaibmikPais->isActive() && !quKaibmikPais->isEmpty()
            ? QVariant(quKaibmikPais->value(QStringLiteral("KONTO_NR")).toString().trimmed())
            : QVariant();
    target.setParam(QStringLiteral("P_KONTO"), konto);
}

void TdmKaibmik::labelReadFields(zq::db::QueryDataSet& query) {
    levels::setLabels(query, ReadLabels);
    for (const char* right : {"DOK_TEG_NR", "VAL_KOOD"})
        if (zq::db::Field* f = query.findField(QString::fromLatin1(right)))
            f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// --- by currency ------------------------------------------------------------

TdmKaibmikVal::TdmKaibmikVal(zq::db::Database& company, QObject* owner)
    : TdmKaibmik(company, owner) {
    m_currency = true;
    quKaibmikVal =
        new zq::db::QueryDataSet(*trAruTrans,
                                 levels::callSql(levels::currencyColumns(),
                                                 QStringLiteral("VALUUTAD_KAIBMIKULE_K_L"), readParamNames()),
                                 this);
    quKaibmikVal->setReadOnly(true);
    dsKaibmikVal = new zq::db::DataSource(quKaibmikVal, this);
    quKaibmikVal->beforeOpen = [this](zq::db::DataSet&) { copyParams(*quKaibmikVal); };
    quKaibmikVal->afterOpen = [](zq::db::DataSet& ds) {
        levels::setUpCurrencyFields(static_cast<zq::db::QueryDataSet&>(ds));
    };
    connect(quKaibmikVal, &zq::db::DataSet::scrolled, this, [this] { dsKaibmikValDataChange(); });
    connect(quKaibmikVal, &zq::db::DataSet::dataSetChanged, this, [this] { dsKaibmikValDataChange(); });
}

TdmKaibmikVal::~TdmKaibmikVal() {
    quKaibmikVal->beforeOpen = nullptr;
    quKaibmikVal->close();
}

void TdmKaibmikVal::quKaibmikPaisBeforeOpen() {
    quKaibmikVal->close();
    TdmKaibmik::quKaibmikPaisBeforeOpen();
}

void TdmKaibmikVal::quKaibmikPaisAfterClose() {
    quKaibmikVal->close();
    TdmKaibmik::quKaibmikPaisAfterClose();
}

void TdmKaibmikVal::dsKaibmikPaisDataChange() {
    if (!quKaibmikPais->isActive() || quKaibmikPais->controlsDisabled())
        return;
    quKaibmikVal->close();
    quKaibmikRead->close();
    if (!quKaibmikPais->isEmpty())
        quKaibmikVal->open();
}

void TdmKaibmikVal::dsKaibmikValDataChange() {
    if (!quKaibmikPais->isActive() || quKaibmikPais->controlsDisabled() || !quKaibmikVal->isActive() ||
        quKaibmikVal->controlsDisabled())
        return;
    quKaibmikRead->close();
    if (!quKaibmikVal->isEmpty())
        quKaibmikRead->open();
}

void TdmKaibmikVal::quKaibmikReadBeforeOpen() {
    copyParams(*quKaibmikRead);
    setOpening(*quKaibmikVal);
    const QVariant valKood =
        quKaibmikVal->isActive() && !quKaibmikVal->isEmpty()
            ? QVariant(quKaibmikVal->value(QStringLiteral("VAL_KOOD")).toString().trimmed())
            : QVariant();
    quKaibmikRead->setParam(QStringLiteral("P_VAL_KOOD"), valKood);
}

} // namespace zq::statements
