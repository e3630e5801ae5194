#pragma once

#include "warehouse/orders/openorderqueries.h"
#include "warehouse/orders/orderrun.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace zq::db {
class Transaction;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
}

namespace zq::orders {

// One partner row of the open-order lists (a partner, with locations apart
// a partner and location, with orders apart one order) and its item rows.
struct OpenOrderPartner {
    std::vector<OpenOrderLine> items;
    const OpenOrderLine& head() const { return items.front(); }
};

// The partner rows of a summary grouped by partner, in the summary's order.
std::vector<OpenOrderPartner> groupByPartner(const std::vector<OpenOrderLine>& lines,
                                             const OpenOrderFilter& f);

// The delivery of open sales orders: one new stock document of the delivery
// transaction type per partner row, with a row per open order row that the
// stock covers, priced as ordered and naming the order row it delivers.
// Each document is confirmed at once or handed over to be shown for
// confirmation; a document that fails is abandoned whole, the ones already
// made stay confirmed. No widgets: the window gives the questions.
class TVolasTellimusedRun : public TOrderRun {
public:
    struct Params {
        OpenOrderFilter filter;
        QDate arveKuupaev;
        QString tehLiikKood;
        bool kinnitaKohe = true;
        bool miinusesseOk = false;
        bool ositiTarneOk = false;
        // What is done with each document confirmed at once.
        TArveValjundSeaded valjund;
    };
    struct Stock {
        zq::Decimal laojaak, arvelKasutatud;
    };

    TVolasTellimusedRun(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                        zq::posting::TDokDescSets& sets, zq::db::Transaction& readTr, TDokRunAken& aken);
    ~TVolasTellimusedRun();

    // Reads the partner rows, their order rows and the stock of their items.
    void Load(const Params& params);
    const std::vector<OpenOrderPartner>& Partners() const { return m_partners; }
    const std::map<QString, Stock>& Stocks() const { return m_stock; }

    // "Arved kõigile" (all partner rows) or one partner row; with a
    // selection, exactly those rows in their order. Runs until done or
    // until a document waits in its window (DocWindowClosed continues).
    void StartGeneration(bool allPartners, int current = 0, const std::vector<int>& selection = {});
    void DocWindowClosed(int saved);

    zq::Decimal GetTarnitavKogus(const QString& artId, const zq::Decimal& volg) const;
    bool CheckLaojaagid(const OpenOrderPartner& p) const;
    void AddArvelKasutatud(const QString& artId, const zq::Decimal& kogus);
    void ApplyArvelKasutatud(bool confirmed);

    // The window is asked (TDokRunAken::RunAskTarneKuupaev) when a
    // customer whose requested delivery date binds wants another day than
    // the document date.
    using TarneKuupaevAnswer = zq::orders::TarneKuupaevAnswer;

    int Printed() const { return m_output.printed; }
    int SavedPdf() const { return m_output.savedPdf; }
    int Mailed() const { return m_output.mailed; }
    const std::vector<int>& MadeHeadIds() const { return m_madeIds; }
    QString Summary() const;

private:
    void makeNextArve(bool first);
    void finishGeneration();
    // The document of one partner row; false when it failed and was abandoned.
    void makeDocument(const OpenOrderPartner& p);
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> newEngine();
    void createArveDok(zq::stockdocs::TdmLDokDesktop& engine, const OpenOrderPartner& p);
    void fillRows(zq::stockdocs::TdmLDokDesktop& engine, const OpenOrderPartner& p);

    zq::db::Transaction& m_readTr;
    Params m_params;
    QString m_dokTyypKood;
    std::vector<OpenOrderPartner> m_partners;
    // The open order rows of each partner row's items, index by index.
    std::vector<std::vector<std::vector<OpenOrderRow>>> m_rows;
    std::map<QString, Stock> m_stock;

    bool m_finished = false, m_all = false;
    int m_current = 0;
    std::vector<int> m_selection;
    size_t m_selCounter = 0;
    // The date of the document being made.
    QDate m_dokKuup;
    std::vector<int> m_madeIds;
    // The engine of the documents confirmed at once, kept from one to the next.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> m_engine;
};

} // namespace zq::orders
