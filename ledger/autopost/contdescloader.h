#pragma once

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "ledger/autopost/contdesc.h"

#include <QString>

#include <functional>
#include <memory>

namespace zq::db {
class Database;
}

namespace zq::autopost {

// Where a transaction type's description is stored (TEH_LIIK.KONT_OMA).
enum class KontOma : qint32 { Central = 1, Company = 2 };

// The sub-ledger option of a transaction type (TEH_LIIK.RES_OPT).
enum class ResOpt : qint32 {
    None = 0,               // "Ei kuulu reskontrasse"
    OurDebt = 1,            // "Meie võlg"
    DebtToUs = 2,           // "Võlg meile"
    OurPayment = 3,         // "Meie tasumine"
    PaymentToUs = 4,        // "Laekumine meile"
    PurchasePrepayment = 5, // "Ostu ettemaksu ootus"
    SalesPrepayment = 6,    // "Müügi ettemaksu ootus"
};

// The option a document of negative amount belongs to: a negative purchase
// invoice is our payment, a negative sales invoice a receipt, and the
// reverse; 0, 5 and 6 stay.
qint32 counterpartResOpt(qint32 resOpt);

// Reads transaction types and their posting descriptions for the
// journal-entry engine and keeps the last description loaded, so that
// consecutive documents of one description read it once.
//
// Each table has its own read-only transaction, started for one read and
// rolled back after it, so that a description saved in another window is
// seen by the next load that is not served from the kept copy. A kept
// description is reused while the transaction type read names the same
// KONT_ID and KONT_OMA; its stored bytes are not compared.
class ContDescLoader {
public:
    // The databases stay the caller's; they may be attached and detached
    // between calls (a company closed and another one opened).
    ContDescLoader(zq::db::Database& central, zq::db::Database& company);
    ~ContDescLoader();
    ContDescLoader(const ContDescLoader&) = delete;
    ContDescLoader& operator=(const ContDescLoader&) = delete;

    // The code's transaction type and its description: true when one is
    // loaded (then it is Description()). Raises "Ei leia tehinguliiki: CODE"
    // without the type, and every failure of LoadContDesc. The code is used
    // as given in the query and the message and trimmed in Name3; Name2
    // gets the type's document type. A reused description keeps the texts
    // of the type that loaded it.
    bool LoadTehLiik(const QString& tehLiikKood);
    // Replaces the loaded description with the one stored under id in the
    // central (1) or company (2) database. Raises "Konteering määramata" for
    // id 0 of another store, "Ootamatu iKONT_OMA väärtus" for any other
    // store, "Ei leia konteeringukirjeldust: ID" without the row, and the
    // stream reader's errors (the partly read description is then the
    // loaded one); before the read, the earlier description stays.
    bool LoadContDesc(qint32 kontId, qint32 kontOma);
    // RES_OPT of the type (0-6); with adjust, a non-zero option of a
    // document whose amount is below 0 becomes its counterpart. The amount
    // is asked only then. An active transaction of the company database given
    // as within is read in, so that a document's confirm starts no other.
    qint32 GetResOpt(const QString& tehLiikKood, bool adjust, const std::function<zq::Decimal()>& dokSumma,
                     zq::db::Transaction* within = nullptr);

    // The loaded description or none; it stays the loader's when it made it.
    ContDesc* Description() const { return m_desc; }
    // KONTO_NIMI of the description read last: the caption of the
    // typical-entry dialog.
    const QString& DescriptionName() const { return m_descName; }
    // Drops the reference, so that the next load reads afresh (the
    // typical-entry posting always does so); an owned description is freed.
    void ForgetDescription();
    // Puts a description the caller owns (owned false) or hands over (true)
    // in place of the loaded one.
    void SetDescription(ContDesc* desc, bool owned);

private:
    struct TehLiikRow {
        qint32 kontId = 0;
        qint32 kontOma = 0;
        QString dokTyypKood;
        qint32 resOpt = 0;
    };
    TehLiikRow readTehLiik(const QString& tehLiikKood, zq::db::Transaction* within = nullptr);
    QByteArray readDescriptionRow(zq::db::Database& db, qint32 kontId);
    void replaceDescription(std::unique_ptr<ContDesc> desc);

    zq::db::Database& m_central;
    zq::db::Database& m_company;
    zq::db::Transaction m_trTehLiik;
    zq::db::Query m_quTehLiik;
    zq::db::Transaction m_trContCentral;
    zq::db::Transaction m_trContCompany;
    zq::db::Query m_quContDesc;
    ContDesc* m_desc = nullptr;
    bool m_owned = false;
    QString m_descName;
};

} // namespace zq::autopost
