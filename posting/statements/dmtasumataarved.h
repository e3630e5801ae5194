#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace zq::db {
class Database;
class DataSet;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::statements {

// What the purchase document's "Algata tasumine" asks about one invoice
// reference of one sub-account, and what it gets back.
struct ArveVolaInfo {
    int ALLKONTO_NR = 0; // in
    int ARVE_ID = 0;     // in
    int VOLAKANNETE_ARV = 0;
    int KANDE_HEAD_ID = 0;
    double DOK_VOLG = 0;
    double VEEL_MAKSTA = 0;
    QString VAL_KOOD;
    double SALDO = 0;
    double ETTEMAKS = 0;
    double MAKSED_EXP_SUM = 0;
    double MAKSED_EXP_SUM_P = 0;
    // What the partner has in payment orders beyond its open references.
    double MAKSED_EXP_SUM_VAHE = 0;
    zq::db::QueryDataSet* partnerid = nullptr;
    zq::db::QueryDataSet* arveViited = nullptr;
    zq::db::QueryDataSet* volaDetSaldod = nullptr;
};

// Unpaid supplier invoices, read straight from the payables accounts' journal
// rows: partners per sub-account and currency, the open references of the
// current partner, their balances by account and dimensions, and the open
// documents in FIFO order. Every level shows what is already in payment
// orders and what is still to pay. Rows in the old currency 'EEK' count as
// euros. The settings take effect once, at the first Ava.
class TdmTasumataArvedAru : public QObject {
    Q_OBJECT
public:
    explicit TdmTasumataArvedAru(zq::db::Database& company, QObject* owner = nullptr);
    ~TdmTasumataArvedAru() override;

    int ALLKONTO = 0;
    int ARVE_ID = 0;
    // The sub-account group of the payables accounts and of the partners'
    // sub-accounts on them.
    int AKG_ID = 1;
    // 0 all, 1 balance > 0, 2 balance <> 0, 3 balance < 0.
    int NAITA_SALDOD = 0;
    // An account condition in the search-criteria language; empty = the
    // side's payables accounts.
    QString KONTOD;
    // 2 liabilities, 1 assets.
    int VOLAPOOL = 2;
    bool avaDetailid = false;
    bool avaFifoRead = false;

    void Ava();
    void Varskenda();
    void UuendaPartneriPais(bool acting, int partnerId, const QString& currency);
    void UuendaPartneriRead(bool allReferences, int partnerId, const QString& currency);
    bool LeiaArveVolg(ArveVolaInfo& info);
    void AvaVolaDetSaldod();
    // The FIFO rows are open exactly while the window's "Fifo" tab is.
    void SeaFifoAktiivne(bool active);

    // The account condition of the payables side (empty for an unknown side).
    QString KontoTingimus() const;
    // The quoted account list the statements read, as "('a','b')".
    const QString& kontoHulk() const { return m_accountSet; }

    std::unique_ptr<zq::db::Transaction> trAruanne;
    zq::db::QueryDataSet* quPartnerid = nullptr;
    zq::db::QueryDataSet* quArveViited = nullptr;
    zq::db::QueryDataSet* quVolaDetSaldod = nullptr;
    zq::db::QueryDataSet* quAruRead = nullptr;
    zq::db::DataSource* dsAruanne = nullptr;
    zq::db::DataSource* dsArveViited = nullptr;
    zq::db::DataSource* dsVolaDetSaldod = nullptr;
    zq::db::DataSource* dsAruRead = nullptr;

private:
    void Valmista();
    bool locatePartner(int partnerId, const QString& currency);

    zq::db::Database& m_company;
    bool m_prepared = false;
    QString m_accountSet;
    QString m_fifoProcedure;
    qint64 m_listId = 0;
};

} // namespace zq::statements
