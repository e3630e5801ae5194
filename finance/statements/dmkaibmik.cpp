#include "finance/statements/dmkaibmik.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <string_view>
#include <utility>

namespace zq::statements {

namespace {

const QString AmountFormat = QStringLiteral("#,##0.00");

QString callSql(const QString& columns, const QString& procedure, const QStringList& params) {
    QStringList placeholders;
    placeholders.reserve(params.size());
    for (const QString& p : params)
        placeholders << QLatin1Char(':') + p;
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + procedure + QLatin1Char('(') +
           placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The entry rows' columns with the labels their fields carry.
const std::pair<const char*, const char*> ReadLabels[] = {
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

// The currency rows' columns with their labels.
const std::pair<const char*, const char*> ValLabels[] = {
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

const QStringList& TdmKaibmik::paisParamNames() {
    static const QStringList names = {
        QStringLiteral("P_KUUP_ALG"),
        QStringLiteral("P_KUUP_LOPP"),
        QStringLiteral("P_KONTO_ALG"),
        QStringLiteral("P_KONTO_LOPP"),
        QStringLiteral("P_AK_ALG"),
        QStringLiteral("P_AK_LOPP"),
        QStringLiteral("P_PROJ_ALG"),
        QStringLiteral("P_PROJ_LOPP"),
        QStringLiteral("P_VAL_KOOD"),
        QStringLiteral("P_LEP_ALG"),
        QStringLiteral("P_LEP_LOPP"),
        QStringLiteral("P_LEP_NULL"),
        QStringLiteral("P_PROJ_NULL"),
        QStringLiteral("P_KM_KOOD"),
        QStringLiteral("P_RIIGI_KOOD"),
        QStringLiteral("P_PVK_ALG"),
        QStringLiteral("P_PVK_LOPP"),
        QStringLiteral("P_OBJKL_ALG"),
        QStringLiteral("P_OBJKL_LOPP"),
        QStringLiteral("P_OMAKAPIT_ALG"),
        QStringLiteral("P_OMAKAPIT_LOPP"),
        QStringLiteral("P_TEGEVUSALA_ALG"),
        QStringLiteral("P_TEGEVUSALA_LOPP"),
        QStringLiteral("P_EMTAK_ALG"),
        QStringLiteral("P_EMTAK_LOPP"),
        QStringLiteral("P_R_TEH_PART_KOOD"),
        QStringLiteral("P_R_TEGEVUSALA_KOOD"),
        QStringLiteral("P_R_ALLIKAS_KOOD"),
        QStringLiteral("P_R_RAHAVOO_KOOD"),
        QStringLiteral("P_ESITUS_VAL"),
        QStringLiteral("P_PEIDA_NULLID"),
    };
    return names;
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
    : QObject(owner)
    , trAruTrans(std::make_unique<zq::db::Transaction>(company)) {
    quKaibmikPais = new zq::db::QueryDataSet(
        *trAruTrans,
        callSql(QStringLiteral("KONTO_NR, KONTO_NIMI, ALGSALDO, D_SUM, K_SUM, PER_SALDO, LOPPSALDO"),
                QStringLiteral("KONTOD_KAIBMIKULE_K_L"), paisParamNames()),
        this);
    QStringList readColumns;
    for (const auto& [name, label] : ReadLabels)
        readColumns << QString::fromLatin1(name);
    quKaibmikRead = new zq::db::QueryDataSet(*trAruTrans,
                                             callSql(readColumns.join(QStringLiteral(", ")),
                                                     QStringLiteral("READ_KAIBMIKULE_K_L"), readParamNames()),
                                             this);
    quKoondKaibmikule = new zq::db::QueryDataSet(
        *trAruTrans,
        callSql(QStringLiteral(
                    "ALGSALDO, D_SUM, K_SUM, PER_SALDO, LOPPSALDO, ALGSALDO_VAL, D_SUM_VAL, K_SUM_VAL, "
                    "PER_SALDO_VAL, LOPPSALDO_VAL"),
                QStringLiteral("KOOND_KAIBMIKULE_L"), readParamNames()),
        this);
    for (zq::db::QueryDataSet* q : {quKaibmikPais, quKaibmikRead, quKoondKaibmikule})
        q->setReadOnly(true);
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
        formatAmounts(q, AmountFormat);
    };
    quKaibmikPais->afterClose = [this](zq::db::DataSet&) { quKaibmikPaisAfterClose(); };
    quKaibmikRead->beforeOpen = [this](zq::db::DataSet&) { quKaibmikReadBeforeOpen(); };
    quKaibmikRead->afterOpen = [](zq::db::DataSet& ds) {
        auto& q = static_cast<zq::db::QueryDataSet&>(ds);
        labelReadFields(q);
        formatAmounts(q, AmountFormat);
    };
    quKoondKaibmikule->beforeOpen = [this](zq::db::DataSet&) { copyParams(*quKoondKaibmikule); };
    quKoondKaibmikule->afterOpen = [](zq::db::DataSet& ds) {
        formatAmounts(static_cast<zq::db::QueryDataSet&>(ds), QStringLiteral("### ### ### ##0.00"));
    };
    connect(quKaibmikPais, &zq::db::DataSet::scrolled, this, [this] { dsKaibmikPaisDataChange(); });
    connect(quKaibmikPais, &zq::db::DataSet::dataSetChanged, this, [this] { dsKaibmikPaisDataChange(); });
}

TdmKaibmik::~TdmKaibmik() {
    for (zq::db::QueryDataSet* q : {quKaibmikRead, quKoondKaibmikule, quKaibmikPais}) {
        q->beforeOpen = nullptr;
        q->afterClose = nullptr;
        q->close();
    }
    if (trAruTrans->isActive())
        trAruTrans->commit();
}

void TdmKaibmik::StartReading() {
    EndReading();
    trAruTrans->start();
}

void TdmKaibmik::EndReading() {
    quKaibmikRead->close();
    quKaibmikPais->close();
    if (trAruTrans->isActive())
        trAruTrans->commit();
}

void TdmKaibmik::setParam(const QString& name, const QVariant& value) {
    quKaibmikPais->setParam(name, value);
}

QVariant TdmKaibmik::param(const QString& name) const {
    return quKaibmikPais->param(name);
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
        tr.start();
        zq::db::Query(tr, QStringLiteral("EXECUTE PROCEDURE KONTO_KAIBED_KOONDA")).execute();
        tr.commit();
    } catch (const zq::db::DbError& e) {
        if (tr.isActive())
            tr.rollback();
        if (!e.isLockConflict() && !e.isUpdateConflict())
            throw;
    }
}

void TdmKaibmik::quKaibmikReadBeforeOpen() {
    copyParams(*quKaibmikRead);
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
    for (const auto& [name, label] : ReadLabels) {
        zq::db::Field* f = query.findField(QString::fromLatin1(name));
        if (!f)
            continue;
        const QString text = QString::fromUtf8(label);
        if (text.isEmpty())
            f->setVisible(false);
        else
            f->setDisplayLabel(text);
    }
    for (const char* right : {"DOK_TEG_NR", "VAL_KOOD"})
        if (zq::db::Field* f = query.findField(QString::fromLatin1(right)))
            f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TdmKaibmik::formatAmounts(zq::db::QueryDataSet& query, const QString& format) {
    for (zq::db::Field* f : query.fieldList())
        if (f->dataType() == zq::db::FieldType::Numeric)
            f->setDisplayFormat(format);
}

// --- by currency ------------------------------------------------------------

TdmKaibmikVal::TdmKaibmikVal(zq::db::Database& company, QObject* owner)
    : TdmKaibmik(company, owner) {
    m_currency = true;
    quKaibmikVal = new zq::db::QueryDataSet(
        *trAruTrans,
        callSql(
            QStringLiteral("VAL_KOOD, VAL_NIMI, ALGSALDO, D_SUM, K_SUM, PER_SALDO, LOPPSALDO, ALGSALDO_VAL, "
                           "D_SUM_VAL, K_SUM_VAL, PER_SALDO_VAL, LOPPSALDO_VAL"),
            QStringLiteral("VALUUTAD_KAIBMIKULE_K_L"), readParamNames()),
        this);
    quKaibmikVal->setReadOnly(true);
    dsKaibmikVal = new zq::db::DataSource(quKaibmikVal, this);
    quKaibmikVal->beforeOpen = [this](zq::db::DataSet&) { copyParams(*quKaibmikVal); };
    quKaibmikVal->afterOpen = [](zq::db::DataSet& ds) {
        auto& q = static_cast<zq::db::QueryDataSet&>(ds);
        formatAmounts(q, QStringLiteral("### ### ### ### ##0.00"));
        for (const auto& [name, label] : ValLabels)
            if (zq::db::Field* f = q.findField(QString::fromLatin1(name))) {
                f->setDisplayLabel(QString::fromUtf8(label));
                if (name != std::string_view("VAL_KOOD") && name != std::string_view("VAL_NIMI"))
                    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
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
    const QVariant valKood =
        quKaibmikVal->isActive() && !quKaibmikVal->isEmpty()
            ? QVariant(quKaibmikVal->value(QStringLiteral("VAL_KOOD")).toString().trimmed())
            : QVariant();
    quKaibmikRead->setParam(QStringLiteral("P_VAL_KOOD"), valKood);
}

} // namespace zq::statements
