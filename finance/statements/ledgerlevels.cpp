/*
 * Provides what reports that read database procedures through several dependent queries share:
 * building the procedure call, dressing the result fields, and a base class that holds the read
 * transaction and the list of levels. A derived class registers its queries with setLevels, top
 * one first. Parameters go to that first query, and closing runs from the last level up before the
 * transaction is committed, so a later open reads in a new one.
 */
#include "finance/statements/ledgerlevels.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <string_view>

namespace zq::statements {

namespace levels {

// Columns "A, B", procedure P and params X and Y give "SELECT A, B FROM P(:X, :Y)". The
// placeholders are named but fill the procedure's arguments by position, so the order of params
// matters.
QString callSql(const QString& columns, const QString& procedure, const QStringList& params) {
    QStringList placeholders;
    placeholders.reserve(params.size());
    for (const QString& p : params)
        placeholders << QLatin1Char(':') + p;
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + procedure + QLatin1Char('(') +
           placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
}

const QStringList& selectionParamNames() {
    static const QStringList names = {
        QStringLiteral("P_KUUP_ALG"),   QStringLiteral("P_KUUP_LOPP"), QStringLiteral("P_KONTO_ALG"),
        QStringLiteral("P_KONTO_LOPP"), QStringLiteral("P_AK_ALG"),    QStringLiteral("P_AK_LOPP"),
        QStringLiteral("P_PROJ_ALG"),   QStringLiteral("P_PROJ_LOPP"), QStringLiteral("P_VAL_KOOD"),
        QStringLiteral("P_LEP_ALG"),    QStringLiteral("P_LEP_LOPP"),  QStringLiteral("P_LEP_NULL"),
        QStringLiteral("P_PROJ_NULL"),  QStringLiteral("P_KM_KOOD"),   QStringLiteral("P_RIIGI_KOOD"),
        QStringLiteral("P_PVK_ALG"),    QStringLiteral("P_PVK_LOPP"),
    };
    return names;
}

const QStringList& stateAccountingParamNames() {
    static const QStringList names = {QStringLiteral("P_R_TEH_PART_KOOD"),
                                      QStringLiteral("P_R_TEGEVUSALA_KOOD"),
                                      QStringLiteral("P_R_ALLIKAS_KOOD"), QStringLiteral("P_R_RAHAVOO_KOOD")};
    return names;
}

// 17 selection names, 8 range bounds, 4 state-accounting names and 2 presentation settings make 31
// arguments. The two shared lists are spliced in, so a change to either shifts the arguments here
// too.
const QStringList& headerParamNames() {
    static const QStringList names =
        selectionParamNames() +
        QStringList{QStringLiteral("P_OBJKL_ALG"),      QStringLiteral("P_OBJKL_LOPP"),
                    QStringLiteral("P_OMAKAPIT_ALG"),   QStringLiteral("P_OMAKAPIT_LOPP"),
                    QStringLiteral("P_TEGEVUSALA_ALG"), QStringLiteral("P_TEGEVUSALA_LOPP"),
                    QStringLiteral("P_EMTAK_ALG"),      QStringLiteral("P_EMTAK_LOPP")} +
        stateAccountingParamNames() +
        QStringList{QStringLiteral("P_ESITUS_VAL"), QStringLiteral("P_PEIDA_NULLID")};
    return names;
}

void formatAmounts(zq::db::QueryDataSet& query, const QString& format) {
    for (zq::db::Field* f : query.fieldList())
        if (f->dataType() == zq::db::FieldType::Numeric)
            f->setDisplayFormat(format);
}

void setLabels(zq::db::QueryDataSet& query, std::span<const FieldLabel> labels) {
    for (const auto& [name, label] : labels) {
        // A field the query does not have is skipped, so one label table can serve queries with
        // fewer columns.
        zq::db::Field* f = query.findField(QString::fromLatin1(name));
        if (!f)
            continue;
        // Labels hold letters such as ä and õ in UTF-8, which fromLatin1 would garble.
        const QString text = QString::fromUtf8(label);
        if (text.isEmpty())
            f->setVisible(false);
        else
            f->setDisplayLabel(text);
    }
}

QVariant currentTrimmed(zq::db::QueryDataSet& query, const char* field) {
    if (!query.isActive() || query.isEmpty())
        return {};
    const QVariant v = query.value(QString::fromLatin1(field));
    if (v.isNull())
        return {};
    const QString text = v.toString().trimmed();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

namespace {

const FieldLabel CurrencyLabels[] = {
    {"VAL_KOOD", "Val."},
    {"VAL_NIMI", "Valuuta"},
    {"ALGSALDO", "Algsaldo"},
    {"D_SUM", "D. käive"},
    {"K_SUM", "K. käive"},
    {"PER_SALDO", "Per. saldo"},
    {"LOPPSALDO", "Lõppsaldo"},
    {"ALGSALDO_VAL", "Algsaldo val."},
    {"D_SUM_VAL", "D. käive val."},
    {"K_SUM_VAL", "K. käive val."},
    {"PER_SALDO_VAL", "Per. saldo val."},
    {"LOPPSALDO_VAL", "Lõppsaldo val."},
};

} // namespace

QString currencyColumns() {
    return QStringLiteral("VAL_KOOD, VAL_NIMI, ALGSALDO, D_SUM, K_SUM, PER_SALDO, LOPPSALDO, ALGSALDO_VAL, "
                          "D_SUM_VAL, K_SUM_VAL, PER_SALDO_VAL, LOPPSALDO_VAL");
}

void setUpCurrencyFields(zq::db::QueryDataSet& query) {
    formatAmounts(query, QStringLiteral("### ### ### ### ##0.00"));
    setLabels(query, CurrencyLabels);
    // The string_view makes this compare the text; two plain char pointers would compare
    // addresses. Every listed column but VAL_NIMI is aligned right.
    for (const auto& [name, label] : CurrencyLabels)
        if (name != std::string_view("VAL_NIMI"))
            if (zq::db::Field* f = query.findField(QString::fromLatin1(name)))
                f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace levels

TdmLedgerLevels::TdmLedgerLevels(zq::db::Database& company, QObject* owner)
    : QObject(owner)
    , trAruTrans(std::make_unique<zq::db::Transaction>(company)) {}

// Members of the derived class are already destroyed here, so the levels must not be touched; only
// the transaction is left to end.
TdmLedgerLevels::~TdmLedgerLevels() {
    if (trAruTrans->isActive())
        trAruTrans->commit();
}

void TdmLedgerLevels::setLevels(std::initializer_list<zq::db::QueryDataSet*> levels) {
    m_levels.assign(levels.begin(), levels.end());
    for (zq::db::QueryDataSet* q : m_levels)
        q->setReadOnly(true);
}

void TdmLedgerLevels::closeLevels() {
    // Each level loses its handlers before it closes, so that its closing does not call back into
    // the derived object. EndReading leaves them in place, since the levels may open again.
    for (auto it = m_levels.rbegin(); it != m_levels.rend(); ++it) {
        (*it)->beforeOpen = nullptr;
        (*it)->afterClose = nullptr;
        (*it)->close();
    }
}

// Needs an earlier setLevels with at least one query, as front() on an empty list is undefined;
// the same holds for param.
void TdmLedgerLevels::setParam(const QString& name, const QVariant& value) {
    m_levels.front()->setParam(name, value);
}

QVariant TdmLedgerLevels::param(const QString& name) const {
    return m_levels.front()->param(name);
}

void TdmLedgerLevels::StartReading() {
    // The next open begins a fresh read on the transaction.
    EndReading();
}

// The queries read through the transaction, so they close before it commits. With no active
// transaction only the closing is done.
void TdmLedgerLevels::EndReading() {
    for (auto it = m_levels.rbegin(); it != m_levels.rend(); ++it)
        (*it)->close();
    if (trAruTrans->isActive())
        trAruTrans->commit();
}

} // namespace zq::statements
