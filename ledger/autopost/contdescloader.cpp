/*
 * Finds the posting description of a transaction type and keeps the last one in memory. A type
 * code leads to a TEH_LIIK row, whose KONT_ID and KONT_OMA select the row and the database of the
 * description; its bytes are then parsed into a new ContDesc. The two queries are shared by all
 * reads and are pointed at the right transaction before each one. The raw description pointer is
 * paired with an ownership flag, and the two must change together.
 */
#include "ledger/autopost/contdescloader.h"

#include "core/db/database.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "ledger/autopost/contdesc_io.h"

#include <QBuffer>

using namespace zq::util;
using zq::db::Database;
using zq::db::Query;
using zq::db::Transaction;
using zq::db::TransactionOptions;
using zq::db::TransactionScope;

namespace zq::autopost {

namespace {

// The stream is fetched only when its size is within the reader's limit, so
// that a stored blob of any size costs no more than that.
const QString kContDescSql = QStringLiteral(
    "select case when octet_length(KONT_SISU) <= %1 then KONT_SISU end as KONT_SISU, KONTO_NIMI, "
    "octet_length(KONT_SISU) as KONT_SISU_BYTES from KONTEERINGUD where KONT_ID = :KONT_ID");

// Closes the query whatever happens in the read.
struct CloseOnExit {
    Query& query;
    // Declared after the transaction scope in both readers, so on an exception the query closes
    // before the scope ends.
    ~CloseOnExit() { query.close(); }
};

} // namespace

// The pairs are 1 with 3 and 2 with 4, so applying it twice gives the first value back. Unknown
// numbers pass through unchanged.
qint32 counterpartResOpt(qint32 resOpt) {
    switch (static_cast<ResOpt>(resOpt)) {
    case ResOpt::OurDebt:
        return static_cast<qint32>(ResOpt::OurPayment);
    case ResOpt::DebtToUs:
        return static_cast<qint32>(ResOpt::PaymentToUs);
    case ResOpt::OurPayment:
        return static_cast<qint32>(ResOpt::OurDebt);
    case ResOpt::PaymentToUs:
        return static_cast<qint32>(ResOpt::DebtToUs);
    default:
        return resOpt;
    }
}

// The queries take references to the transactions, so the transactions must stay declared before
// them in the class. The size limit is written into the SQL text as 8388608; the company
// transaction of the description query is a starting value.
ContDescLoader::ContDescLoader(Database& central, Database& company)
    : m_central(central)
    , m_company(company)
    , m_trTehLiik(company, TransactionOptions::readCommittedReadOnly())
    , m_quTehLiik(m_trTehLiik,
                  QStringLiteral("select KONT_ID, KONT_OMA, DOK_TYYP_KOOD, RES_OPT from TEH_LIIK "
                                 "where TEH_LIIK_KOOD = :TEH_LIIK_KOOD"))
    , m_trContCentral(central, TransactionOptions::readCommittedReadOnly())
    , m_trContCompany(company, TransactionOptions::readCommittedReadOnly())
    , m_quContDesc(m_trContCompany, kContDescSql.arg(kMaxContDescBytes)) {}

ContDescLoader::~ContDescLoader() {
    if (m_owned)
        delete m_desc;
}

ContDescLoader::TehLiikRow ContDescLoader::readTehLiik(const QString& tehLiikKood, Transaction* within) {
    // The caller's transaction is used if it is given, active and on the company database;
    // otherwise the loader's own one serves.
    const bool inCallers = within && within->isActive() && &within->database() == &m_company;
    // Set on every call, because the previous read may have left the query on a caller's
    // transaction.
    m_quTehLiik.setTransaction(inCallers ? *within : m_trTehLiik);
    TransactionScope scope(inCallers ? *within : m_trTehLiik);
    CloseOnExit closer{m_quTehLiik};
    m_quTehLiik.setParam(QStringLiteral("TEH_LIIK_KOOD"), tehLiikKood);
    m_quTehLiik.open();
    if (!m_quTehLiik.next())
        throw EZQError(_("Ei leia tehinguliiki:") + QLatin1Char(' ') + tehLiikKood);
    TehLiikRow row;
    row.kontId = m_quTehLiik.value(0).toInt();
    row.kontOma = m_quTehLiik.value(1).toInt();
    row.dokTyypKood = m_quTehLiik.value(2).toString().trimmed();
    row.resOpt = m_quTehLiik.value(3).toInt();
    m_quTehLiik.close();
    scope.rollback();
    return row;
}

bool ContDescLoader::LoadTehLiik(const QString& tehLiikKood) {
    const TehLiikRow row = readTehLiik(tehLiikKood);
    // If two types both name KONT_ID 12 in store 2, the second finds the description already
    // loaded and reads just its TEH_LIIK row.
    if (m_desc && m_desc->KontId == row.kontId && m_desc->KontOma == row.kontOma)
        return true;
    if (!LoadContDesc(row.kontId, row.kontOma))
        return false;
    m_desc->Name2 = row.dokTyypKood;
    m_desc->Name3 = tehLiikKood.trimmed();
    return true;
}

QByteArray ContDescLoader::readDescriptionRow(Database& db, qint32 kontId) {
    // The database is recognised by its address, so db must be one of the two objects given to the
    // constructor.
    Transaction& tr = &db == &m_central ? m_trContCentral : m_trContCompany;
    m_quContDesc.setTransaction(tr);
    TransactionScope scope(tr);
    CloseOnExit closer{m_quContDesc};
    m_quContDesc.setParam(QStringLiteral("KONT_ID"), kontId);
    m_quContDesc.open();
    if (!m_quContDesc.next())
        throw EZQError(_("Ei leia konteeringukirjeldust:") + QLatin1Char(' ') + QString::number(kontId));
    // Taken before the size check, so that the error below and the one in LoadContDesc can name
    // the description.
    m_descName = m_quContDesc.value(1).toString();
    const qint64 size = m_quContDesc.value(2).toLongLong();
    // Above the limit the select returns null instead of the content, so the separate size column
    // is what tells an oversized description from an empty one.
    if (size > kMaxContDescBytes)
        throw EContDescDamaged(
            _("kirjeldus on liiga suur (%1 baiti)").arg(size),
            QStringLiteral("KONT_ID %1, limit %2 bytes").arg(kontId).arg(kMaxContDescBytes))
            .naming(m_descName);
    QByteArray bytes = m_quContDesc.value(0).toByteArray();
    m_quContDesc.close();
    scope.rollback();
    return bytes;
}

bool ContDescLoader::LoadContDesc(qint32 kontId, qint32 kontOma) {
    Database* db = nullptr;
    if (kontOma == static_cast<qint32>(KontOma::Central))
        db = &m_central;
    else if (kontOma == static_cast<qint32>(KontOma::Company))
        db = &m_company;
    else if (kontId == 0)
        throw EZQError(_("Konteering määramata"));
    else
        throw EZQError(_("Ootamatu %s väärtus").replace(QStringLiteral("%s"), QStringLiteral("iKONT_OMA")));

    // The row is read before the old description is replaced, so a missing or oversized row leaves
    // the old one loaded. The new object is needed because LoadFromStream does not clear.
    QByteArray bytes = readDescriptionRow(*db, kontId);
    replaceDescription(std::make_unique<ContDesc>());
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    try {
        m_desc->LoadFromStream(stream);
    } catch (const EContDescDamaged& e) {
        // A stream damaged before its own name is named by its row.
        if (e.description().isEmpty())
            throw e.naming(m_descName);
        throw;
    }
    // Set after a complete read. A partly read description keeps 0 and 0, so the next request for
    // this row in store 1 or 2 reads it again.
    m_desc->KontId = kontId;
    m_desc->KontOma = kontOma;
    return true;
}

qint32 ContDescLoader::GetResOpt(const QString& tehLiikKood, bool adjust,
                                 const std::function<zq::Decimal()>& dokSumma, Transaction* within) {
    const qint32 resOpt = readTehLiik(tehLiikKood, within).resOpt;
    // The order of the tests keeps dokSumma from being called needlessly. Option 1 with amount -50
    // gives 3; with amount 0 it stays 1.
    if (adjust && resOpt != 0 && dokSumma && dokSumma().isNegative())
        return counterpartResOpt(resOpt);
    return resOpt;
}

void ContDescLoader::replaceDescription(std::unique_ptr<ContDesc> desc) {
    if (m_owned)
        delete m_desc;
    // The raw pointer takes over from the unique_ptr, so the flag must be set with it or the
    // object would not be freed.
    m_desc = desc.release();
    m_owned = true;
}

void ContDescLoader::ForgetDescription() {
    // A description the caller owns is merely let go; pointers obtained from Description() to an
    // owned one become invalid.
    if (m_owned)
        delete m_desc;
    m_desc = nullptr;
    m_owned = false;
}

void ContDescLoader::SetDescription(ContDesc* desc, bool owned) {
    // Passing the pointer already held changes its ownership without freeing it. A null desc is
    // stored as not owned.
    if (m_owned && m_desc != desc)
        delete m_desc;
    m_desc = desc;
    m_owned = owned && desc;
}

} // namespace zq::autopost
