#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace zq::db {
class Database;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::statements {

// Which partners a balance-confirmation request lists ("Partnerite valik").
enum class TSaldoPartneriValik {
    Koik = 0,          // any rows up to the date, zero balances too
    AinultVolad = 1,   // a balance on the side's debt side
    Ettemaksud = 2,    // a balance on the side's prepayment side
    VoladVoiEttem = 3, // any non-zero balance
};

// The data of balance confirmations: the partners (sub-accounts of the
// chosen liability and receivable accounts) and, for the current partner,
// one balance row per currency of each handled side, all as the valid
// journal rows dated up to the reckoning date give them. The three queries
// run in one read transaction that is only ever rolled back.
//
// The account and sub-account filters are search criteria typed by the
// user: accounts become quoted literals, sub-accounts checked integers, and
// the reckoning date is a bound parameter, so nothing typed reaches the
// statement as SQL.
class TdmSaldoTeatis : public QObject {
    Q_OBJECT
public:
    explicit TdmSaldoTeatis(zq::db::Database& company, QObject* owner = nullptr);
    ~TdmSaldoTeatis() override;

    std::unique_ptr<zq::db::Transaction> trAruTrans;
    zq::db::QueryDataSet* quPartnerid = nullptr;
    zq::db::QueryDataSet* quMeieVolg = nullptr;
    zq::db::QueryDataSet* quNendeVolg = nullptr;
    zq::db::DataSource* dsPartnerid = nullptr;
    zq::db::DataSource* dsMeieVolg = nullptr;
    zq::db::DataSource* dsNendeVolg = nullptr;

    QDate ArvestusKuup;
    QDate TagastusKuup;
    QString MeieVolaKontod;
    QString NendeVolaKontod;
    QString Allkontod;
    int PartneriValik = 0;
    // 0 by number, 1 by name.
    int Sorteeri = 0;
    bool MeieVolg = false;
    bool VolgMeile = false;

    // The texts of the three queries from the members. A handled side
    // without accounts raises the dialog's message for it; a bad filter
    // raises the search-criteria error.
    void BuildSql();
    // Opens the partners and, when there are any, the handled sides' balance
    // queries; false (everything closed) when no partner matched. A failure
    // closes all three and goes on to the caller.
    bool OpenData();
    // Reads everything again in a fresh transaction and stays on the same
    // partner when it is still listed.
    void Refresh();
    // The queries close and the read transaction rolls back.
    void CloseData();

    // Whether each side was asked for with accounts (the window's labels).
    bool HasMeieVolaKontod() const { return MeieVolg && !MeieVolaKontod.trimmed().isEmpty(); }
    bool HasNendeVolaKontod() const { return VolgMeile && !NendeVolaKontod.trimmed().isEmpty(); }

    // The statements as BuildSql writes them (tests read them).
    static QString PartnerSql(const QString& meieKontod, const QString& nendeKontod, const QString& allkontod,
                              bool meieVolg, bool volgMeile, int valik, int sorteeri);
    static QString VolgSql(const QString& kontod, bool meie);

private:
    void dsPartneridDataChange();
    void openBalances();

    bool m_opening = false;
};

} // namespace zq::statements
