/*
 * Keeps a chain of dependent queries in step: header lines per account and sub-account, then the
 * journal rows of the current line, with a currency level between them in TdmReskontraVal. A
 * change of the upper line closes the lower query and opens it again, and its beforeOpen handler
 * copies the selection and the current keys into its parameters. The selection is set on quResPais
 * alone. Trykkimisel and disabled controls hold this chain back while the header is walked.
 */
#include "finance/statements/dmreskontra.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <string_view>
#include <utility>

namespace zq::statements {

namespace {

const QString ReskAmountFormat = QStringLiteral("#,##0.00");

// The rows' columns with the labels their fields carry; an empty label hides
// the field.
const levels::FieldLabel ReadLabels[] = {
    {"HEAD_ID", ""},
    {"KANDE_NR", "Kande nr."},
    {"KANDE_KUUP", "Kuupäev"},
    {"DOK_TYYP_NIMI", "Dok. tüüp"},
    {"DOK_NR", "Dok.süs.nr"},
    {"VAL_KOOD", "Val"},
    {"ALLKONTO_NR", ""},
    {"D_SUM", "Deebet"},
    {"D_SUM_VAL", "D. val."},
    {"K_SUM", "Kreedit"},
    {"K_SUM_VAL", "K. val."},
    {"SALDO", "Saldo"},
    {"SALDO_VAL", "Saldo val."},
    {"REA_SELGITUS", "Selgitus"},
    {"REA_TYYP", ""},
    {"DOK_KUUP", ""},
    {"MAKSE_KUUP", "Maksta"},
    {"DOK_TEG_NR", "Dok. nr."},
    {"DOK_TEG_NIMI", "DokTegNimi"},
    {"KANDEREA_SELGITUS", "KandereaSelgitus"},
};

// The names here are result column names, so the account and sub-account appear under the aliases
// P_KONTO and P_AK that the header query gives them.
const levels::FieldLabel PaisLabels[] = {
    {"P_KONTO", "Konto nr."},   {"KONTO_NIMI", "Konto nimi"},
    {"P_AK", "Allkonto nr."},   {"ALLKONTO_NIMI", "Allkonto nimi"},
    {"ALGSALDO", "Algsaldo"},   {"D_SUM", "D. käibed"},
    {"K_SUM", "K. käibed"},     {"PER_SALDO", "Per. saldo"},
    {"LOPPSALDO", "Lõppsaldo"},
};

} // namespace

const QStringList& TdmReskontra::paisParamNames() {
    return levels::headerParamNames();
}

// Derives the list from the header's so that the shared parameters keep their order. The ranges
// and the hiding switch are removed first, because the insert positions 2 and 3 count in the
// shortened list: P_KONTO becomes the third argument and P_AK the fourth.
const QStringList& TdmReskontra::readParamNames() {
    static const QStringList names = [] {
        QStringList list = paisParamNames();
        for (const char* gone : {"P_KONTO_ALG", "P_KONTO_LOPP", "P_AK_ALG", "P_AK_LOPP", "P_PEIDA_NULLID"})
            list.removeAll(QString::fromLatin1(gone));
        list.insert(2, QStringLiteral("P_KONTO"));
        list.insert(3, QStringLiteral("P_AK"));
        return list;
    }();
    return names;
}

TdmReskontra::TdmReskontra(zq::db::Database& company, QObject* owner)
    : TdmLedgerLevels(company, owner) {
    // The aliases P_KONTO and P_AK match the parameter names of the lower queries, and copyParams
    // reads the current line by them.
    quResPais = new zq::db::QueryDataSet(
        *trAruTrans,
        levels::callSql(
            QStringLiteral("KONTO_NR AS P_KONTO, KONTO_NIMI, ALLKONTO_NR AS P_AK, ALLKONTO_NIMI, ALGSALDO, "
                           "D_SUM, K_SUM, PER_SALDO, LOPPSALDO"),
            QStringLiteral("KONTO_ALLKONTO_RESK_L"), paisParamNames()),
        this);
    // The select list comes from ReadLabels, so a column added there is both read and labelled.
    // The names must therefore exist in the result of READ_RESKONTRALE_L.
    QStringList readColumns;
    for (const auto& [name, label] : ReadLabels)
        readColumns << QString::fromLatin1(name);
    quResRead =
        new zq::db::QueryDataSet(*trAruTrans,
                                 levels::callSql(readColumns.join(QStringLiteral(", ")),
                                                 QStringLiteral("READ_RESKONTRALE_L"), readParamNames()),
                                 this);
    quKoondReskontrale = new zq::db::QueryDataSet(
        *trAruTrans,
        levels::callSql(
            QStringLiteral("ALGSALDO, D_SUM, K_SUM, PER_SALDO, LOPPSALDO, ALGSALDO_VAL, D_SUM_VAL, "
                           "K_SUM_VAL, PER_SALDO_VAL, LOPPSALDO_VAL"),
            QStringLiteral("KOOND_RESKONTRALE_L"), readParamNames()),
        this);
    setLevels({quResPais, quResRead, quKoondReskontrale});
    dsResPais = new zq::db::DataSource(quResPais, this);
    dsResRead = new zq::db::DataSource(quResRead, this);

    // The handlers call virtual methods, so the overrides of TdmReskontraVal take effect without
    // the events being assigned again.
    quResPais->beforeOpen = [this](zq::db::DataSet&) { quResPaisBeforeOpen(); };
    quResPais->afterOpen = [](zq::db::DataSet& ds) {
        auto& q = static_cast<zq::db::QueryDataSet&>(ds);
        levels::setLabels(q, PaisLabels);
        for (const char* right : {"P_KONTO", "P_AK"})
            if (zq::db::Field* f = q.findField(QString::fromLatin1(right)))
                f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        levels::formatAmounts(q, ReskAmountFormat);
    };
    quResPais->afterClose = [this](zq::db::DataSet&) { quResPaisAfterClose(); };
    quResRead->beforeOpen = [this](zq::db::DataSet&) { quResReadBeforeOpen(); };
    quResRead->afterOpen = [](zq::db::DataSet& ds) {
        auto& q = static_cast<zq::db::QueryDataSet&>(ds);
        labelReadFields(q);
        levels::formatAmounts(q, ReskAmountFormat);
    };
    // The totals take the selection and the current line at the moment they open. No handler here
    // reopens them when the header moves, so whoever needs them for another line has to open them
    // again.
    quKoondReskontrale->beforeOpen = [this](zq::db::DataSet&) { copyParams(*quKoondReskontrale); };
    quKoondReskontrale->afterOpen = [](zq::db::DataSet& ds) {
        levels::formatAmounts(static_cast<zq::db::QueryDataSet&>(ds), QStringLiteral("### ### ### ##0.00"));
    };
    connect(quResPais, &zq::db::DataSet::scrolled, this, [this] { dsResPaisDataChange(); });
    connect(quResPais, &zq::db::DataSet::dataSetChanged, this, [this] { dsResPaisDataChange(); });
}

// Events fired by closing from here on reach this class's own versions of the virtual handlers,
// since the derived part of the object is already destroyed.
TdmReskontra::~TdmReskontra() {
    closeLevels();
}

// The flag changes before the handler runs, because dsResPaisDataChange returns early while it is
// set. Repeating the same value reads nothing. Writing the member directly would skip the reading
// that follows the end of a print.
void TdmReskontra::setTrykkimisel(bool on) {
    if (Trykkimisel == on)
        return;
    Trykkimisel = on;
    if (!on)
        dsResPaisDataChange();
}

// With controls disabled a caller can walk the header without a query running for every line it
// passes.
bool TdmReskontra::headerFollows() const {
    return quResPais->isActive() && !quResPais->controlsDisabled();
}

void TdmReskontra::quResPaisBeforeOpen() {
    // The rows follow the header from now on; they are read again with every
    // header line and only then.
    quResRead->close();
}

void TdmReskontra::quResPaisAfterClose() {
    quResRead->close();
}

// Closing and opening again is what makes beforeOpen bind the new line's keys. With an empty
// header the rows stay closed, as there is no line to take keys from.
void TdmReskontra::dsResPaisDataChange() {
    if (!headerFollows() || Trykkimisel)
        return;
    quResRead->close();
    if (!quResPais->isEmpty())
        quResRead->open();
}

void TdmReskontra::quResReadBeforeOpen() {
    copyParams(*quResRead);
}

// Needs a current header line. The account and sub-account are skipped in the loop because they
// come from that line, not from the selection.
void TdmReskontra::copyParams(zq::db::QueryDataSet& target) {
    for (const QString& name : readParamNames()) {
        if (name == QLatin1String("P_KONTO") || name == QLatin1String("P_AK"))
            continue;
        target.setParam(name, quResPais->param(name));
    }
    target.setParam(QStringLiteral("P_KONTO"), levels::currentTrimmed(*quResPais, "P_KONTO"));
    const QVariant ak = levels::currentTrimmed(*quResPais, "P_AK");
    // A null sub-account has to stay null: toInt would turn it into 0, which is a number of its
    // own. A text such as "12" is bound as the integer 12.
    target.setParam(QStringLiteral("P_AK"), ak.isNull() ? QVariant() : QVariant(ak.toInt()));
}

void TdmReskontra::labelReadFields(zq::db::QueryDataSet& query) {
    levels::setLabels(query, ReadLabels);
    for (const char* right : {"DOK_TEG_NR", "VAL_KOOD"})
        if (zq::db::Field* f = query.findField(QString::fromLatin1(right)))
            f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// --- by currency ------------------------------------------------------------

TdmReskontraVal::TdmReskontraVal(zq::db::Database& company, QObject* owner)
    : TdmReskontra(company, owner) {
    m_currency = true;
    // Takes the same arguments as the row and totals queries, so copyParams can fill it as well.
    quResVal = new zq::db::QueryDataSet(
        *trAruTrans,
        levels::callSql(levels::currencyColumns(), QStringLiteral("VAL_RESK_L"), readParamNames()), this);
    quResVal->setReadOnly(true);
    dsResVal = new zq::db::DataSource(quResVal, this);
    quResVal->beforeOpen = [this](zq::db::DataSet&) { quResValBeforeOpen(); };
    quResVal->afterOpen = [](zq::db::DataSet& ds) {
        levels::setUpCurrencyFields(static_cast<zq::db::QueryDataSet&>(ds));
    };
    connect(quResVal, &zq::db::DataSet::scrolled, this, [this] { dsResValDataChange(); });
    connect(quResVal, &zq::db::DataSet::dataSetChanged, this, [this] { dsResValDataChange(); });
}

// The query is closed here, before the base destructors run, because the transaction it reads on
// belongs to a base class.
TdmReskontraVal::~TdmReskontraVal() {
    quResVal->beforeOpen = nullptr;
    quResVal->close();
}

// The currency lines close before the rows below them, and both are closed by the time the header
// reads a new selection.
void TdmReskontraVal::quResPaisBeforeOpen() {
    quResVal->close();
    TdmReskontra::quResPaisBeforeOpen();
}

void TdmReskontraVal::quResPaisAfterClose() {
    TdmReskontra::quResPaisAfterClose();
    quResVal->close();
}

void TdmReskontraVal::dsResPaisDataChange() {
    // Unlike the rows, the currency lines follow the header while the
    // summary print runs: it prints them under every line.
    if (!headerFollows())
        return;
    // Opening the currency lines runs quResValBeforeOpen, which closes the rows of the former line
    // and binds the new account and sub-account.
    quResVal->close();
    if (!quResPais->isEmpty())
        quResVal->open();
}

// The rows are read for one currency line, so that level must be open and not being walked with
// its controls disabled. During a summary print the currency lines still change, but Trykkimisel
// stops the rows here.
void TdmReskontraVal::dsResValDataChange() {
    if (!headerFollows() || Trykkimisel || !quResVal->isActive() || quResVal->controlsDisabled())
        return;
    quResRead->close();
    if (!quResVal->isEmpty())
        quResRead->open();
}

void TdmReskontraVal::quResValBeforeOpen() {
    // The rows of the last currency belong to another line now.
    quResRead->close();
    copyParams(*quResVal);
    // Comes after copyParams so that a currency copied from the header cannot remain: this level
    // lists the currencies and is not narrowed to one.
    quResVal->setParam(QStringLiteral("P_VAL_KOOD"), QVariant());
}

// Replaces the base version by adding the currency of the current line. On a line with VAL_KOOD
// "EUR" the rows are asked for with P_VAL_KOOD "EUR", so quResVal must be open before quResRead.
void TdmReskontraVal::quResReadBeforeOpen() {
    copyParams(*quResRead);
    quResRead->setParam(QStringLiteral("P_VAL_KOOD"), levels::currentTrimmed(*quResVal, "VAL_KOOD"));
}

} // namespace zq::statements
