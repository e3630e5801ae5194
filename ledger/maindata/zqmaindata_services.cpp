#include "ledger/maindata/zqmaindata.h"

#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::ledger {

namespace {

QString Text(zq::db::Query& q, int column) {
    return q.isNull(column) ? QString() : q.value(column).toString();
}

// Puts the query on tr for one run and back on its own transaction
// afterwards, also when the run fails.
template <typename Fn> auto runIn(zq::db::Query& q, zq::db::Transaction& tr, Fn&& fn) {
    zq::db::Transaction& own = q.transaction();
    q.setTransaction(tr);
    tr.ensureStarted();
    try {
        auto result = fn(q);
        q.close();
        q.setTransaction(own);
        return result;
    } catch (...) {
        q.close();
        q.setTransaction(own);
        throw;
    }
}

} // namespace

// --- users ----------------------------------------------------------------------

// Names are read from the view every role may read; only found names are
// kept.
QString TdmZQMainData::GetKasutajaNimi(const QString& kasKood) {
    if (!m_userNames)
        m_userNames = std::make_unique<std::vector<std::unique_ptr<MyUserName>>>();
    for (const auto& u : *m_userNames)
        if (u->KasKood == kasKood) {
            m_lastUserName = u.get();
            if (!u->Nimi.isEmpty())
                return u->Nimi;
            break;
        }
    zq::db::Query& q =
        Statement(m_quKasutajaNimi, keskLugemine(),
                  QStringLiteral("SELECT KASUTAJA_NIMI FROM KASUTAJA_NIMED_VIEW WHERE KAS_KOOD = :KAS_KOOD"));
    q.setParam(QStringLiteral("KAS_KOOD"), kasKood);
    q.open();
    const QString name = q.next() ? Text(q, 0) : QString();
    q.close();
    if (name.isEmpty())
        return {};
    auto user = std::make_unique<MyUserName>();
    user->KasKood = kasKood;
    user->Nimi = name;
    m_lastUserName = user.get();
    m_userNames->push_back(std::move(user));
    return name;
}

// --- tax constants --------------------------------------------------------------

// The value valid at the date (the latest KEHTIV_ALATES on or before it), in
// the asked currency when the constant is kept in another one. The taxation
// transaction stays open for the next call.
double TdmZQMainData::GetMaksuKonst(const QString& kood, bool* found, const QString& valKood,
                                    const QDate& date) {
    zq::db::Transaction& tr = trMaksustamine();
    zq::db::Query& q =
        Statement(m_quMaksuKonst, tr,
                  QStringLiteral("SELECT FIRST 1 VAARTUS, VAL_KOOD FROM MAKSU_KONSTANDID "
                                 "WHERE MAKSU_KONST_KOOD = :MAKSU_KONST_KOOD AND KEHTIV_ALATES <= :KUUPAEV "
                                 "ORDER BY KEHTIV_ALATES DESC"));
    q.setParam(QStringLiteral("MAKSU_KONST_KOOD"), kood);
    q.setParam(QStringLiteral("KUUPAEV"), date);
    q.open();
    double value = 0;
    bool have = false;
    QString rowVal;
    if (q.next()) {
        const auto d = zq::Decimal::fromVariant(q.value(0));
        value = d ? d->toDouble() : 0.0;
        rowVal = Text(q, 1).trimmed();
        have = true;
    }
    q.close();
    if (have && !rowVal.isEmpty() && !valKood.trimmed().isEmpty() && rowVal != valKood.trimmed())
        // The constant stays a double for the formulas that use it.
        value *= GetValuutaKurss(rowVal, valKood.trimmed(), date).toDouble();
    if (found)
        *found = have;
    return value;
}

// --- sub-ledger in-order-until dates --------------------------------------------

// While open, the two dates are those read when they were opened, as the
// two open queries of the sub-ledger transaction hold them.
void TdmZQMainData::OpenReskKorras() {
    if (!KasutaResk())
        return;
    if (!m_trResk)
        m_trResk = std::make_unique<zq::db::Transaction>(dbFirma,
                                                         zq::db::TransactionOptions::readCommittedReadOnly());
    const QString sql = QStringLiteral("SELECT FIRST 1 KORRAS_KUNI FROM RES_KORRAS_KUNI WHERE RES_OPT = %1 "
                                       "ORDER BY RES_KORRAS_KUNI_ID DESC");
    TStatement* slots[] = {&m_quResk1, &m_quResk2};
    try {
        for (int i = 0; i < 2; ++i) {
            zq::db::Query& q = Statement(*slots[i], *m_trResk, sql.arg(i + 1));
            q.open();
            m_reskKorrasKuni[i] = q.next() && !q.isNull(0) ? q.value(0).toDateTime() : QDateTime();
            q.close();
        }
    } catch (...) {
        // Half-read dates are not left open as if they had been read.
        CloseReskKorras();
        throw;
    }
}

void TdmZQMainData::CloseReskKorras() {
    for (TStatement* s : {&m_quResk1, &m_quResk2})
        if (*s)
            (*s)->close();
    if (m_trResk && m_trResk->isActive())
        m_trResk->rollback();
    m_reskKorrasKuni[0] = m_reskKorrasKuni[1] = QDateTime();
}

QDateTime TdmZQMainData::GetReskKorrasKuni(int resOpt) {
    if (!KasutaResk())
        return {};
    if (resOpt != 1 && resOpt != 2)
        throw EZQError(QStringLiteral("Tundmatu  iRES_OPT"));
    if (m_trResk && m_trResk->isActive())
        return m_reskKorrasKuni[resOpt - 1]; // open: the dates read when it was opened
    OpenReskKorras();
    const QDateTime result = m_reskKorrasKuni[resOpt - 1];
    CloseReskKorras();
    return result;
}

void TdmZQMainData::SetReskKorrasKuni(int resOpt, const QDateTime& date) {
    if (!KasutaResk())
        return;
    zq::db::Transaction tr(dbFirma);
    zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr, QStringLiteral("INSERT INTO RES_KORRAS_KUNI (KORRAS_KUNI, RES_OPT) "
                                           "VALUES (:KORRAS_KUNI, :RES_OPT)"));
        q.setParam(QStringLiteral("KORRAS_KUNI"), date);
        q.setParam(QStringLiteral("RES_OPT"), resOpt);
        q.execute();
    });
    // Opened dates are read again after the write; a failed write leaves
    // them as they were.
    if (m_trResk && m_trResk->isActive()) {
        CloseReskKorras();
        OpenReskKorras();
    }
}

// --- accounts ---------------------------------------------------------------------

QString TdmZQMainData::GetKontoNimi(const QString& kontoNr) {
    return GetKontoNimi(kontoNr, firmaLugemine());
}

QString TdmZQMainData::GetKontoNimi(const QString& kontoNr, zq::db::Transaction& tr) {
    zq::db::Query& q =
        Statement(m_quKontoNimi, firmaLugemine(),
                  QStringLiteral("SELECT KONTO_NIMI FROM KONTOPLAAN WHERE KONTO_NR = :KONTO_NR"));
    return runIn(q, tr, [&](zq::db::Query& s) {
        s.setParam(QStringLiteral("KONTO_NR"), kontoNr);
        s.open();
        return s.next() ? Text(s, 0) : QString();
    });
}

QString TdmZQMainData::GetAllkontoNimi(const QString& kontoNr, int allkontoNr, zq::db::Transaction& tr) {
    zq::db::Query& q =
        Statement(m_quAllkontoNimi, firmaLugemine(),
                  QStringLiteral("SELECT ALLKONTO_NIMI FROM ALLKONTOD WHERE ALLKONTO_NR = :ALLKONTO_NR "
                                 "AND KONTO_NR = :KONTO_NR"));
    return runIn(q, tr, [&](zq::db::Query& s) {
        s.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
        s.setParam(QStringLiteral("KONTO_NR"), kontoNr);
        s.open();
        return s.next() ? Text(s, 0).trimmed() : QString();
    });
}

// --- warehouse program ----------------------------------------------------------

void TdmZQMainData::GetImpIbanList(QStringList& list) {
    banks().quFirPangaKontod().open();
    for (banks().quFirPangaKontod().first(); !banks().quFirPangaKontod().eof();
         banks().quFirPangaKontod().next()) {
        list << zq::db::optionalText(banks().quFirPangaKontod(), "IBAN_IMP").trimmed();
    }
    banks().quFirPangaKontod().close();
}

void TdmZQMainData::RunPuhastaDok() {
    if (isFirmaOpen() && Flags().PuhastaDokLubatud)
        ExecSqlStatement(QStringLiteral("EXECUTE PROCEDURE PUHASTA_DOK"), dbFirma);
}

} // namespace zq::ledger
