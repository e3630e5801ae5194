#pragma once

#include "core/db/decimal.h"
#include "finance/tax/kmdinf.h"
#include "ui/framework/fmlihtarubaas.h"

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QTabWidget;

namespace zq::db {
class MemDataSet;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::statements {
class TKujuAruSession;
}

namespace zq::tax {

// What the VAT return window asks its opener when the user opens a sales or
// purchase line: to show the journal entry of the entry number.
class TKmdKanneOpener {
public:
    virtual void ShowKanneByNr(int kandeNr) = 0;

protected:
    ~TKmdKanneOpener() = default;
};

// The VAT return window: the partners of the month (one summary row each,
// natural persons struck through), the main part below them and the sales
// and purchase lines of the partner under the cursor on two pages; "Salvesta
// XML" writes the return's file. The sums come from the data module; the
// window only shows them.
class TfmKMD_INF : public zq::ui::TfmLihtAruBaas, private KmdDialogs {
    Q_OBJECT
public:
    // kanne (not owned, may be null: lines open no entry) outlives the window.
    TfmKMD_INF(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
               QWidget* owner = nullptr, TKmdKanneOpener* kanne = nullptr);
    ~TfmKMD_INF() override;

    // --- state set by the caller before RunReport --------------------------
    int AruAasta = 0;
    int AruKuu = 0;
    bool InfPiirSees = false;
    QString EsitusValuuta;
    int AruTyyp = 0;

    zq::db::MemDataSet* tamPohiOsa = nullptr;
    zq::db::MemDataSet* quMyygid = nullptr;
    zq::db::MemDataSet* quOstud = nullptr;

    TdmKmdInf& data() { return *m_data; }

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void RunReport() override;
    void RefreshData() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;

    void TaidaPohiOsa();
    bool IsAnnexPartner() const;
    bool SalvestaFaili(const QString& failiNimi, bool pohiOsa, bool osaB, bool osaA);
    void SalvestaXML1Click();
    void quAruanneAfterScroll();
    void DBGrid2DblClick(QTableView* grid);

private:
    QTableView* dgrPohiOsa = nullptr;
    QTabWidget* pcRead = nullptr;
    QTableView* dgrMyygid = nullptr;
    QTableView* dgrOstud = nullptr;
    QAction* SalvestaXML1 = nullptr;

    void buildPages();
    // The columns of the two line pages, with one per reportable rate of
    // the last run; rebuilt when the rates changed.
    void lineFields();
    void labelSummary();
    // The data module's questions, in this window's dialogs.
    std::optional<KmdJatkamine> askSkipPartner(const QString& text) override;
    bool chooseParts(const QString& caption, const QStringList& items, std::vector<bool>& ticks) override;
    QString saveFileName(const KmdSaveRequest& request) override;

    zq::ledger::TdmZQMainData& m_dm;
    TKmdKanneOpener* m_kanne;
    std::shared_ptr<zq::statements::TKujuAruSession> m_session;
    std::unique_ptr<TdmKmdInf> m_data;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::optional<std::vector<zq::Decimal>> m_lineRates;
};

} // namespace zq::tax
