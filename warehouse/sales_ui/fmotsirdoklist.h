#pragma once

#include "ui/framework/fmlisttransbaas.h"
#include "warehouse/sales/rdoksearch.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::posting {
class TDokDescSets;
}
namespace zq::ui {
class TfProgressInfo;
}

namespace zq::sales {

// What the cash-document search asks of the main window. It outlives the
// list.
class TOtsiRDokHost {
public:
    virtual ~TOtsiRDokHost() = default;
    // Opens a found version in its window: the window, or null.
    virtual QWidget* OpenRDokWindow(int id, int versioon, const QString& tehLiik, const QString& dokTyyp) = 0;
    // Whether the searches are kept; none: the preference "Salvesta
    // kassadokumendi otsing" (cbSalvRDokOtsing, on by default) decides. Read
    // each time the values are loaded or saved. Off: nothing is saved.
    virtual std::optional<bool> KeepSearches() = 0;
};

// What the cash-document search needs of the program: the window services,
// the main data module and lookup broker the posting engine works with, the
// company's document types (mass posting reads each row's description),
// and the main window.
struct TOtsiRDokServices {
    zq::ui::TWindowServices& window;
    zq::ledger::TdmZQMainData& dmZQMainData;
    zq::lookup::TdmOtsija& dmOtsija;
    zq::posting::TDokDescSets& descSets;
    // Null: a found version is not opened (nor printed) and the preference
    // decides whether the searches are kept.
    TOtsiRDokHost* host = nullptr;
    // The list stays above the other windows; the preference "Hoia "Ava
    // kassadokument" vorm pidevalt esiplaanil" (cbAvaRDokOnTop) does the
    // same. Read when the list is made.
    bool OnTop = false;
};

// "Otsi kassadokument": finds cash documents by the typed criteria (search
// expressions, the explanation and reference number bound), opens the
// chosen version, prints every found document, and posts or recalculates
// the current or all found documents, collecting their problems. A run that
// stops keeps the documents done: each is committed on its own.
class TfmOtsiRDokList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmOtsiRDokList(TOtsiRDokServices& services, QWidget* owner);
    TfmOtsiRDokList(TOtsiRDokServices& services, QWidget* owner, zq::db::Transaction* trans, int mode);
    TfmOtsiRDokList(TOtsiRDokServices& services, QWidget* owner, zq::db::Transaction* trans, bool browse,
                    int mode);
    ~TfmOtsiRDokList() override;

    // The list stays above the other windows (the caller or the preference).
    bool StaysOnTop() const { return m_onTop; }
    // The searches are kept (the caller or the preference).
    bool KeepsSearches() const;

    // Every found document printed copies times through its window.
    virtual void PrintFound(int copies);
    // Mass posting over the list with the options; problems go to problems.
    virtual void PostSelected(bool fromFirst, bool onlyCurrent, QStringList& problems, bool postUnposted,
                              bool recalculate, bool repostPosted);

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetResult() override;
    void AcceptChoice() override;
    void RegisterSaveControls() override;
    void ClearSearch() override;
    QString GetSaveSection() override;
    void CancelChoice() override;
    int ShowEditForm() override { return QDialog::Rejected; }
    void SetupEditButtons() override;
    void RunQuery(bool reraise) override;
    void SortByField(const QString& fieldName) override;

    // --- handlers ---------------------------------------------------------------
    void btTrykiKoikClick();
    // tag 0: the current row; 1: all found rows.
    void KonteeriClick(int tag);
    void cbKehtivadChange();
    void PickClick(QLineEdit* edit);

    // The state of the last choice (-1 before one).
    int ResultId = -1;
    int ResultVersioon = 0;
    int ResultDokNr = 0;
    QString ResultDokTyyp, ResultTehLiik;
    bool NeedsPosting() const { return m_needsPosting; }
    zq::db::QueryDataSet& quOtsiRDok() const { return *m_query; }

    // The column a title click chose and its direction.
    QString OrderBy;
    QString OrderDesc;

protected:
    // --- controls (the tests reach them by name; the stock-document search
    // adds its own beside them) ---------------------------------------------------
    QComboBox* cbKehtivad = nullptr;
    QGroupBox* rgSorteeri = nullptr;
    QRadioButton *rbNumber = nullptr, *rbKuupaev = nullptr;
    QLineEdit *edKuupaev = nullptr, *edKassa = nullptr, *edDokNr = nullptr, *edDokTyyp = nullptr,
              *edTehLiik = nullptr, *edPartner = nullptr, *edSumma = nullptr, *edValuuta = nullptr,
              *edSelgitus = nullptr, *edViitenumber = nullptr;
    QCheckBox* cbVajaKonteerida = nullptr;
    QPushButton *btTrykiKoik = nullptr, *btKonteeri = nullptr, *btKonteeriKoik = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // The key column of the found documents' heads.
    virtual QString HeadIdField() const;
    // The chosen document (the Result fields) in its window, for a choice
    // that does not end the window.
    virtual void OpenChosen();

    // The grid of the search edits.
    QGridLayout* m_searchGrid = nullptr;
    // Made with the window: a subclass builds on the same panel.
    void buildSearchPanel();
    QLineEdit* addEdit(QGridLayout* grid, int row, int column, const char* name, const QString& caption,
                       const QString& pick);
    TRDokSearch currentSearch() const;
    void setSort(RDokSort sort);
    RDokSort sort() const;
    bool sortedByDateAscending() const;
    bool prepareRecalculationOrder(bool fromFirst);
    void showProblems(const QStringList& problems, bool allRows);
    // What a mass posting asks before each row: the progress window's step
    // (false: the user stopped the run), the events handled.
    std::function<bool()> massStep();

    TOtsiRDokServices& m_services;
    std::unique_ptr<zq::db::Transaction> m_trOtsiRDok;
    std::unique_ptr<zq::db::QueryDataSet> m_query;
    std::unique_ptr<QButtonGroup> m_sortGroup;
    TRDokSelect m_select;
    bool m_needsPosting = false;
    bool m_onTop = false;
    // The progress window of the running mass posting, while there is one.
    QPointer<zq::ui::TfProgressInfo> m_progress;
};

} // namespace zq::sales
