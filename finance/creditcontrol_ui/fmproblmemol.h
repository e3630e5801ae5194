#pragma once

#include "finance/creditcontrol/dmproblmemol.h"
#include "finance/creditcontrol_ui/fmkredprobvorm.h"
#include "ui/framework/fmmdibaas.h"

#include <QVariantMap>

#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace zq::db {
class DataSetModel;
}
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::creditcontrol {

// What a memo window reaches outside itself: the journal entries of its
// receipts and invoices and the leasing program for its contracts.
class TProblMemoLingid {
public:
    virtual ~TProblMemoLingid() = default;
    virtual void AvaKanne(int headId) = 0;
    virtual void AvaLeping(int lepingId) = 0;
};

// The generation data the credit-control window hands over, by its names.
TProblMemoGenData problMemoGenData(const QVariantMap& values);

// "Probleemi memo": one memo of a collection problem. Its obligations with
// their sureties and securities, invoices and receipts, the contracts the
// partner guarantees and the totals are shown read-only; the comments and
// the action plan are edited and saved, cancelled or the memo deleted. The
// window owns its memo module. A save or delete is told to the open
// credit-control windows of the leasing company.
class TfmProblMemoL : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    // Shows a module that already holds a memo (the window takes it).
    TfmProblMemoL(zq::ui::TWindowServices& services, std::unique_ptr<TdmProblMemoL> module,
                  TProblMemoLingid* lingid, QWidget* owner = nullptr);
    // With isNew and data a new memo is generated (not saved); otherwise the
    // stored memo opens.
    TfmProblMemoL(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                  const TProblMemoGenData* genData, bool isNew, int memoId, TProblMemoLingid* lingid,
                  QWidget* owner = nullptr);
    ~TfmProblMemoL() override;

    TdmProblMemoL& Memo() const { return *m_memo; }
    // The open memo window of the memo among the area's windows, or none.
    static TfmProblMemoL* FindProblMemoWindow(QMdiArea* area, int memoId);
    void NotifyKredProbWindows(bool deleted);
    void UpdateCaptionAndButtons();
    // Unsaved: a new memo, a stored one changed, or its head being edited.
    bool HasUnsavedChanges() const;

    zq::ui::TfmBaasQReport* CreateReport() override;
    bool FormCloseQuery() override;

    void btOkClick();
    void btCancelClick();
    void mnuKustutaClick();
    void AvaLepingOnGridDblClick(QTableView* grid);
    void AvaKanneOnGridDblClick(QTableView* grid);
    void MasterDataSourceStateChange() { UpdateCaptionAndButtons(); }

protected:
    void FormClose() override;

private:
    void buildLayout();
    void SetMemoData();
    QTableView* grid(QWidget* parent, const char* name, zq::db::DataSet& dataSet, const QString& header,
                     QLayout* into);
    QMdiArea* mdiArea() const;
    void closeWindow();

    std::unique_ptr<TdmProblMemoL> m_memo;
    TProblMemoLingid* m_lingid; // none: contracts and entries do not open
    QLabel* lbKuupaev = nullptr;
    QLabel* lbPartner = nullptr;
    QLabel* lbHaldur = nullptr;
    QLabel* lbValuuta = nullptr;
    QLabel* lbKoostaja = nullptr;
    QLabel* lbKoostatud = nullptr;
    QTabWidget* pcMemo = nullptr;
    QTableView* gridKohustused = nullptr;
    QTableView* gridKaendused = nullptr;
    QTableView* gridTagatised = nullptr;
    QTableView* gridLaekumised = nullptr;
    QTableView* gridArved = nullptr;
    QTableView* gridKaendatavad = nullptr;
    QTableView* gridKokku = nullptr;
    QPlainTextEdit* dbmKommentaarid = nullptr;
    QPlainTextEdit* dbmTegevuskava = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QAction* mnuKustuta = nullptr;
    std::vector<zq::db::DataSetModel*> m_models;
    bool m_closing = false;
};

// The memo windows of the leasing credit-control window: finding, showing,
// opening and generating memos in the area's memo windows, which reach out
// through lingid (none: nothing opens). All given outlive it and its windows.
class TProblMemoAknad final : public TKredMemoAknad {
public:
    TProblMemoAknad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData, QMdiArea* area,
                    TProblMemoLingid* lingid)
        : m_services(services)
        , m_mainData(mainData)
        , m_area(area)
        , m_lingid(lingid) {}
    QWidget* LeiaMemoAken(int memoId) override;
    void NaitaAken(QWidget* window) override;
    void AvaMemo(int memoId) override;
    void KoostaMemo(const QVariantMap& genData) override;

private:
    zq::ui::TWindowServices& m_services;
    zq::ledger::TdmZQMainData& m_mainData;
    QMdiArea* m_area;
    TProblMemoLingid* m_lingid;
};

} // namespace zq::creditcontrol
