/*
 * Fills the cash and stock description sets from the transaction types of the company database and
 * supplies the stored parts they ask for. LoadDokTypes runs one type query per document class and
 * hands both sets two callbacks: one opens a part's stream, the other lists a type's extra print
 * forms. Types and extra forms are read in the company transaction, parts in the company or the
 * central one, by their source. LoadDokTypes ends both transactions when it leaves; GetDescStream
 * starts the one it needs again.
 */
#include "posting/docdesc/dokdescsets.h"

#include <QBuffer>

namespace zq::posting {

namespace {

// The inner join on DOK_TYYP limits the rows to one document class, while the left join keeps a
// type that has no menu group.
const QString kTehingudList = QStringLiteral(
    "SELECT T.TEH_LIIK_KOOD, T.TEH_LIIK_NIMI, T.DOK_TYYP_KOOD, T.EKR_VORMI_ID, T.KONT_ID, T.EKR_OMA, "
    "T.KONT_OMA, T.TRYKIVORM_ID, T.TRYKIVORM_OMA, T.TRYKIVORM_ID_2, T.TRYKIVORM_OMA_2, T.TRYKIVORM_ID_3, "
    "T.TRYKIVORM_OMA_3, T.AKTIIVNE AS TEH_LIIK_AKTIIVNE, T.KONTEERI_KOHE, T.KOONDAB_TEH_LIIK, "
    "G.DOK_MENYYGRUPP_TIITEL, T.DOK_MENYYGRUPP_ID, T.TELL_OPT, T.ON_INTRASTAT_TEHING, T.ISTAT_TEH_LIIK_KOOD, "
    "T.INV_MAHA, T.INV_PEALE, T.KASITSI_KOOSTATAV, T.KASITSI_MUUDETAV, T.KASITSI_TULETATAV, "
    "T.AUT_YLEARV_KEELATUD, T.LAST_MOD, "
    "(SELECT COUNT(*) FROM TEH_LIIK_TRYKIVORMID V WHERE V.TEH_LIIK_KOOD = T.TEH_LIIK_KOOD) "
    "AS LISATRYKIVORMID_ARV, T.E_KIRJA_VORM_ID "
    "FROM TEH_LIIK T JOIN DOK_TYYP D ON D.DOK_TYYP_KOOD = T.DOK_TYYP_KOOD "
    "LEFT JOIN DOK_MENYYGRUPP G ON G.DOK_MENYYGRUPP_ID = T.DOK_MENYYGRUPP_ID "
    "WHERE D.DOK_KLASS = :DOK_KLASS ORDER BY T.DOK_MENYYGRUPP_ID");

const QString kLisaVormid = QStringLiteral(
    "SELECT TRYKIVORM_ID, TRYKIVORM_OMA, TEH_LIIK_TRYKIVORM_ID, TEH_LIIK_TRYKIVORM_NIMI "
    "FROM TEH_LIIK_TRYKIVORMID WHERE TEH_LIIK_KOOD = :TEH_LIIK_KOOD ORDER BY TEH_LIIK_TRYKIVORM_ID");

// The statements all name their content column SISU, so GetDescStream reads it the same way for
// every kind. ScreenForm leaves the switch for the last return.
QString streamSql(DescPartKind kind) {
    switch (kind) {
    case DescPartKind::Posting:
        return QStringLiteral("SELECT KONT_SISU AS SISU, LAST_MOD FROM KONTEERINGUD WHERE KONT_ID = :ID");
    case DescPartKind::PrintForm:
        return QStringLiteral("SELECT VORM_SISU AS SISU, LAST_MOD FROM TRYKIVORMID WHERE VORM_ID = :ID");
    case DescPartKind::ScreenForm:
        break;
    }
    return QStringLiteral("SELECT VORM_SISU AS SISU, LAST_MOD FROM EKRAANIVORMID WHERE VORM_ID = :ID");
}

} // namespace

// Members are built in the order the class declares them, transactions before queries, as both
// queries are bound to m_trOma here. Destruction runs the other way round, so no query outlives
// its transaction.
TDokDescSets::TDokDescSets(zq::db::Database& central, zq::db::Database& company)
    : m_trOma(company, zq::db::TransactionOptions::readCommittedReadOnly())
    , m_trYld(central, zq::db::TransactionOptions::readCommittedReadOnly())
    , m_quTehingudList(m_trOma, kTehingudList)
    , m_quLisaVormid(m_trOma, kLisaVormid) {}

TDokDescSets::~TDokDescSets() = default;

// Appends to rows without clearing them. It needs a query of its own because it is called while
// m_quTehingudList still stands on the row of the type.
void TDokDescSets::readExtraForms(const QString& tehLiikKood, std::vector<TTrykiVormData>& rows) {
    m_quLisaVormid.close();
    m_quLisaVormid.setParam(QStringLiteral("TEH_LIIK_KOOD"), tehLiikKood);
    m_quLisaVormid.open();
    while (m_quLisaVormid.next()) {
        TTrykiVormData r;
        r.formId = m_quLisaVormid.value(QStringLiteral("TRYKIVORM_ID")).toInt();
        r.source = m_quLisaVormid.value(QStringLiteral("TRYKIVORM_OMA")).toInt();
        r.extraFormId = m_quLisaVormid.value(QStringLiteral("TEH_LIIK_TRYKIVORM_ID")).toInt();
        r.name = m_quLisaVormid.value(QStringLiteral("TEH_LIIK_TRYKIVORM_NIMI")).toString().trimmed();
        rows.push_back(std::move(r));
    }
    m_quLisaVormid.close();
}

void TDokDescSets::LoadDokTypes(bool incremental) {
    // Captures nothing but this: a description may call its supplier on first use of a part, long
    // after this method has returned.
    const DescStreamSupplier supplier = [this](DescPartKind kind, qint32 id, bool onlyIfNewer,
                                               QDateTime* stamp, qint32 source) {
        return GetDescStream(kind, id, onlyIfNewer, stamp, source);
    };
    const auto extra = [this](const QString& code, std::vector<TTrykiVormData>& rows) {
        readExtraForms(code, rows);
    };
    // Runs on success and on failure alike. Queries are closed before their transactions end, and
    // a rollback loses nothing because both are read-only. The central transaction is active only
    // if some part was read from it.
    auto finish = [this] {
        m_quTehingudList.close();
        m_quLisaVormid.close();
        for (auto& [key, query] : m_streamQueries)
            query->close();
        if (m_trOma.isActive())
            m_trOma.rollback();
        if (m_trYld.isActive())
            m_trYld.rollback();
    };
    try {
        if (!incremental) {
            m_cash.Clear();
            m_stock.Clear();
        }
        m_trOma.ensureStarted();
        m_quTehingudList.setParam(QStringLiteral("DOK_KLASS"), 1);
        m_quTehingudList.open();
        m_cash.Load(m_quTehingudList, supplier, incremental, extra);
        // The same query serves both classes, so it is closed before the parameter goes from 1
        // (cash) to 2 (stock).
        m_quTehingudList.close();
        m_quTehingudList.setParam(QStringLiteral("DOK_KLASS"), 2);
        m_quTehingudList.open();
        m_stock.Load(m_quTehingudList, supplier, incremental, extra);
        m_quTehingudList.close();
        m_stock.tellimus1Offered = true;
        m_stock.tellimus3Offered = true;
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Null means either that the row is missing or that it is not newer; the caller cannot tell which.
// Any source other than Company is read from the central database.
std::unique_ptr<QIODevice> TDokDescSets::GetDescStream(DescPartKind kind, qint32 id, bool onlyIfNewer,
                                                       QDateTime* stamp, qint32 source) {
    const bool company = source == static_cast<qint32>(DescSource::Company);
    auto& slot = m_streamQueries[{static_cast<qint32>(kind), company}];
    zq::db::Transaction& tr = company ? m_trOma : m_trYld;
    if (!slot)
        slot = std::make_unique<zq::db::Query>(tr, streamSql(kind));
    zq::db::Query& query = *slot;
    // An earlier call that returned null left this query open, so it is closed before it is used
    // again.
    query.close();
    tr.ensureStarted();
    query.setParam(QStringLiteral("ID"), id);
    query.open();
    if (!query.next())
        return nullptr;
    // With a stamp of 10:00, a row changed at 10:00 gives null and leaves the stamp alone; one
    // changed at 10:01 is returned and moves the stamp to 10:01. Without a stamp, onlyIfNewer has
    // no effect.
    if (stamp) {
        const QDateTime lastMod = query.value(QStringLiteral("LAST_MOD")).toDateTime();
        if (onlyIfNewer && !(lastMod > *stamp))
            return nullptr;
        *stamp = lastMod;
    }
    ++m_streamsRead;
    // The buffer holds the bytes itself, so the caller can read them after the query has closed.
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(query.value(QStringLiteral("SISU")).toByteArray());
    buffer->open(QIODevice::ReadOnly);
    query.close();
    return buffer;
}

LDokFullDesc* TDokDescSets::findStock(const QString& dokTyypKood, const QString& tehLiikKood) const {
    return m_stock.Find({dokTyypKood, tehLiikKood, static_cast<qint32>(DokKlass::Stock)});
}

} // namespace zq::posting
