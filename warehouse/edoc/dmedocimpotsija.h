#pragma once

#include "core/db/decimal.h"

#include <QObject>
#include <QString>

#include <memory>

namespace zq::db {
class Database;
class Query;
class Transaction;
} // namespace zq::db

namespace zq::edoc {

// The questions the e-document reader asks the company database: which
// partner, partner location or own warehouse a party is, which item a line
// means, which earlier stock document a reference names and which of its
// rows carries an item, which transaction type handles an order option and
// which VAT rate a kind and percentage denote. Each is one single-row
// statement with bound parameters; the first row found answers, nothing found
// answers 0 or an empty text. It keeps no cache and never commits: the
// statements run on the bound transaction (or the one a caller passes).
class TdmEDocImpOtsija : public QObject {
    Q_OBJECT
public:
    explicit TdmEDocImpOtsija(QObject* owner = nullptr);
    ~TdmEDocImpOtsija() override;

    // Binds the module once. Without a transaction it reads through one of
    // its own (read committed, read only).
    void SetDatabase(zq::db::Database& db, zq::db::Transaction* tr = nullptr);
    bool IsBound() const { return m_db != nullptr; }

    // The partner by registry code, GLN, external id or its own number (a
    // text that is no positive number is no key). Out-values given are
    // filled from the row, or set to 0 without one.
    struct PartnerFlags {
        int hindEelista = 0;    // EDI_TELL_HIND_EELISTA
        int hindKontrolli = 0;  // EDI_TELL_HIND_KONTROLLI
        int tarneskeem = 0;     // EDI_TARNESKEEM
        int artNimiEelista = 0; // EDI_TELL_ART_NIMI_EELISTA
        int maksjaPartId = 0;   // MAKSJA_PART_ID
    };
    int OtsiPartner(const QString& regNr, const QString& gln, const QString& extId, const QString& ownId,
                    PartnerFlags* flags = nullptr, zq::db::Transaction* tr = nullptr);
    // The partner's location; partner 0 finds nothing. Locations carry no
    // registry code, so regNr is accepted and not used.
    int OtsiPartneriKoht(int partId, const QString& regNr, const QString& gln, const QString& extId,
                         const QString& ownId, zq::db::Transaction* tr = nullptr);
    // The own warehouse (its LADU_ID) by any of the keys at once.
    int OtsiOmaLadu(const QString& regNr, const QString& gln, const QString& extId, const QString& ownId,
                    zq::db::Transaction* tr = nullptr);
    // Without a partner: the item by its id or barcode. With one: the
    // partner's supplier item by its code or barcode (the item register is
    // then not searched). The ART_ID, empty when none; its unit into yhik.
    QString OtsiArtikkel(const QString& artId, const QString& partArtId, const QString& barcode, int partId,
                         QString* yhik = nullptr, zq::db::Transaction* tr = nullptr);
    // The current or under-correction version of the type's document with
    // that own number; 0 when none (tehingId is then left as it was).
    int OtsiHeadID(const QString& tehLiikKood, const QString& dokTegNr, int* tehingId = nullptr,
                   zq::db::Transaction* tr = nullptr);
    // The first row of the document with the item: its order row number
    // (TELL_REA_NUM, else L_DOK_REA_NUM), quantity and unit price.
    int OtsiReaNr(int headId, const QString& artId, zq::Decimal* kogus = nullptr, zq::Decimal* hind = nullptr,
                  zq::db::Transaction* tr = nullptr);
    // The first active transaction type with the order option; its codes
    // trimmed. False (codes untouched) when none or for option 0.
    bool OtsiTellTehLiik(int tellOpt, QString& dokTyypKood, QString& tehLiikKood,
                         zq::db::Transaction* tr = nullptr);
    // The Estonian VAT rate of the kind (0 taxable, 1 exempt, 2 not taxable)
    // and percentage; 0 when none.
    int OtsiKmMaar(int kmLiik, const zq::Decimal& maar, zq::db::Transaction* tr = nullptr);

private:
    // Points the statement at the transaction given, else the bound one, and
    // starts it when it is not active.
    zq::db::Query& PrepareSql(std::unique_ptr<zq::db::Query>& query, const char* sql,
                              zq::db::Transaction* tr);
    // Opens the statement and reads its first row; false when it has none.
    static bool firstRow(zq::db::Query& query);
    // Opens the statement and gives the id in its first row's first column;
    // 0 when it has no row.
    static int firstId(zq::db::Query& query);

    zq::db::Database* m_db = nullptr;
    zq::db::Transaction* m_tr = nullptr;
    std::unique_ptr<zq::db::Transaction> m_ownTr;
    std::unique_ptr<zq::db::Query> m_IBSQLOtsiPartner, m_IBSQLOtsiPartneriKoht, m_IBSQLOtsiOmaLadu,
        m_IBSQLOtsiArtikkel, m_IBSQLOtsiHankijaArt, m_IBSQLOtsiHeadID, m_sqlOtsiReaNr, m_sqlOtsiTellTehLiik,
        m_sqlOtsiKmMaar;
};

} // namespace zq::edoc
