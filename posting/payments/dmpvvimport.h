#pragma once

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/maindata/pvvpayermatch.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zq::db {
class Database;
class DataSource;
} // namespace zq::db

namespace zq::ledger {
class TZQPreferences;
}

namespace zq::posting {

// The columns of a staged statement row that an import fills, in the order
// of the row's values.
enum class PvvCol {
    TEHINGU_KUUP,
    MAKSE_KUUP,
    SUMMA,
    VALUUTA,
    TT_SUMMA,
    TT_VALUUTA,
    INSTR_SUMMA,
    INSTR_VALUUTA,
    OPERATSIOON,
    OPER_NIMI,
    OMA_PANGAKONTO,
    PANGA_VIIDE,
    PARTNER_PANK,
    PARTNER,
    PARTNER_AADR,
    PARTNER_RIIGI_KOOD,
    PARTNER_PANK_BIC,
    PARTNER_PANGA_KOOD,
    PARTNER_REGNR_IKOOD,
    DOK_NR,
    SELGITUS,
    DEB_KRE,
    KLIENDI_VIIDE,
    BTC_DOMAIN,
    BTC_FAMILY,
    BTC_SUBFAMILY,
    END_TO_END_ID,
    TEH_LIIK_KOOD,
    RES_OPT,
    VAJA_RESKONTRASSE_KANDA,
    Count
};

// One statement row to stage: a null value is a column left empty. Dates
// are QDate, amounts zq::Decimal, the rest text or integers.
struct TPvvRida {
    std::array<QVariant, size_t(PvvCol::Count)> values;
    QVariant& operator[](PvvCol c) { return values[size_t(c)]; }
    const QVariant& operator[](PvvCol c) const { return values[size_t(c)]; }
    QString text(PvvCol c) const { return values[size_t(c)].toString(); }
};

// The statement header of an import session.
struct TPvvPais {
    QString omaPangaKood, omaPangaBic;
    QDate pvvKuup;
    QTime pvvKell; // invalid: none
};

// The bank statement staging module: the statement headers (PVV_PAIS) and
// their rows (PVV_READ) on the module's own read-committed transaction
// trPvvImport, the statements an import writes them with, the duplicate
// query of a new row and the deletion of an import session's statements.
// Nothing is committed here except by deleteSessionStatements on its own
// transaction: the import commits when it finishes, or rolls back.
class TdmPvvImport {
public:
    // preferences: the workstation's, for the threshold of a learnt payer
    // name ("Partnerinime korduste arv (Pvv)"); none: 3.
    explicit TdmPvvImport(zq::db::Database& dbFirma, const zq::ledger::TZQPreferences* preferences = nullptr);
    ~TdmPvvImport();
    TdmPvvImport(const TdmPvvImport&) = delete;
    TdmPvvImport& operator=(const TdmPvvImport&) = delete;

    zq::db::Transaction& trPvvImport() { return m_tr; }
    // All statements by period; the rows of the current one by date.
    zq::db::QueryDataSet& quPvvPais() { return *m_quPvvPais; }
    zq::db::QueryDataSet& quPvvRead() { return *m_quPvvRead; }
    // The staging list's rows (its statement is set by the list); its
    // writes reach only the posting and sub-ledger columns of PVV_READ, and a
    // row is re-read by PVV_REA_ID.
    zq::db::QueryDataSet& quPvvKogu() { return *m_quPvvKogu; }
    // A free query on the module's transaction for the matching of lines.
    zq::db::Query& quCalcQuery() { return *m_quCalcQuery; }
    // The list's columns: every line column, the statement's bank name,
    // date, BIC, time and import session, the session's start, author and
    // explanation, and KANDE_STATE (the state of the newest version of the
    // line's entry, null without one); from PVV_READ joined to PVV_PAIS and
    // IMP_SESS, without conditions.
    static QString pvvKoguSelect();
    // Writes the posting need (VAJA_KONTEERIDA) or, with subLedger, the
    // sub-ledger need (VAJA_RESKONTRASSE_KANDA) of the current list row or
    // of every shown row: 1 when needed, else 0; rows that have it already
    // are left alone. The sub-ledger need is set only on rows with a
    // sub-ledger kind (RES_OPT above 0): the others are told about once per
    // marking and skipped. The writes are committed retaining; the rows
    // changed.
    int markNeed(bool subLedger, bool allShown, bool needed);

    // Inserts the header of the session; its PVV_ID.
    int insertPais(int impSessId, const TPvvPais& pais);
    // Appends a row under the header (the database numbers it). Texts longer than their
    // column are cut to it.
    void insertRida(int pvvId, const TPvvRida& rida);
    // Whether a row of another header (not pvvId) is the same transaction:
    // the same bank reference, own account, date, amount and debit-credit
    // mark, and the same partner, partner account, document number,
    // description (or description, blank and end-to-end id) and payment
    // reference, an empty value matching only a null. Every value is bound.
    // Without a bank reference nothing is a duplicate.
    bool isDuplicate(int pvvId, const TPvvRida& rida);
    // Deletes the statements of an import session in tr, or in the module's
    // own transaction (committed) when tr is null.
    void deleteSessionStatements(int impSessId, zq::db::Transaction* tr = nullptr);

    // The id of the import description chosen last, as text.
    QString lastImpDefId;

    // --- the payer of a statement line ------------------------------------
    // The payer's group-1 sub-account, 0 when none: an invoice of the
    // register with the reference number gives its own without a question;
    // otherwise the learnt match of the name (PayerMatch, confirmed until it
    // was confirmed more than PvvPartnNimiKordus times) or the user's pick,
    // which is learnt. In the module's transaction; the caller commits.
    int FindPayerAllkonto(const QString& maksja, const QString& kliendiViide);
    // The partner linked first to that sub-account in group 1, 0 when none.
    int FindPayerPartner(const QString& maksja, const QString& kliendiViide);
    // The broker's finder, the questions and the sub-account picker.
    zq::ledger::TPvvPayerMatch PayerMatch;
    // The column's name and its text length (0: not text).
    static QString columnName(PvvCol c);
    static int columnLength(PvvCol c);

private:
    const zq::ledger::TZQPreferences* m_preferences;
    // A duplicate query and what its parameters take, in their order: a
    // column of the row, or one of the kDup* values below.
    struct TDuplicateQuery {
        std::unique_ptr<zq::db::Query> query;
        std::vector<int> binds;
    };
    TDuplicateQuery& duplicateQuery(unsigned mask);

    zq::db::Transaction m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_quPvvPais, m_quPvvRead, m_quPvvKogu;
    std::unique_ptr<zq::db::Query> m_quCalcQuery;
    std::unique_ptr<zq::db::DataSource> m_dsPvvPais;
    std::unique_ptr<zq::db::Query> m_insPais;
    // The row insert for each set of columns that have a value: a column
    // without one is left out (none of them has a default), so a statement
    // binds only what it stores.
    std::map<std::uint32_t, std::unique_ptr<zq::db::Query>> m_insRida;
    zq::db::Query& insertQuery(std::uint32_t columns);
    std::map<unsigned, TDuplicateQuery> m_duplicateQueries;
};

} // namespace zq::posting
