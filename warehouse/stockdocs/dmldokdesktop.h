#pragma once

#include "finance/desktop/dmkannedesktop.h"
#include "warehouse/stockdocs/docdescset.h"
#include "warehouse/stockdocs/kmmaksustatav.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zq::db {
class DataSource;
class Query;
class QueryDataSet;
} // namespace zq::db

namespace zq::stockdocs {

// The states of a stock-document version (L_DOK_HEAD.STATE).
enum class LDokState {
    Kehtiv = 0,
    Parandatud = 1,
    Kustutatud = 2,
    Redigeerimisel = 3,
    Parandamisel = 4,
    Uus = 5,
};

// Result codes of the engine's own making (the procedures' codes pass on).
enum class LDokResult {
    Ok = 0,
    NotFound = -1,
    OpenFailed = -2,
    CloseFailed = -3,
    CreateFailed = -4,
    NoPrevious = -11,
    EditOpenFailed = -100,
};

// The stock-document engine: one version of one stock document with its
// rows and VAT lines, and the journal entry linked to it, both in the one
// transaction trKanne. Every state change goes through the company's
// procedures (UUS_L_DOK, EDIT_L_DOK, CANCEL_L_DOK, POST_L_DOK, KUSTUTA_L_DOK);
// the head is written straight to the database, rows only while editing.
// Confirming is one unit: when the document's entry cannot be made, the
// database is put back as it was before the confirm (a savepoint inside
// trKanne), the rows typed stay and the version stays editable.
class TdmLDokDesktop : public zq::finance::TdmKanneDesktop {
    Q_OBJECT
public:
    TdmLDokDesktop(zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija,
                   QObject* owner = nullptr);
    ~TdmLDokDesktop() override;

    // --- datasets ------------------------------------------------------------
    zq::db::QueryDataSet& quLDokHead() const { return *m_quLDokHead; }
    zq::db::QueryDataSet& quLDokRead() const { return *m_quLDokRead; }
    zq::db::QueryDataSet& quLDokKM() const { return *m_quLDokKM; }
    zq::db::DataSource& dsLDokHead() const { return *m_dsLDokHead; }

    // --- the document's transaction type ----------------------------------------
    // Switches the engine to the type: its codes, screen form (its five
    // switches), posting description and post-at-once flag.
    void SelectTehLiik(LDokFullDesc& desc);
    void SetFormDesc(zq::ui::LDokForm* form);
    const QString& DokTyypKood() const { return m_dokTyypKood; }
    QString GetTehLiikKood() override { return m_tehLiikKood; }

    // --- life cycle --------------------------------------------------------------
    int GetState() const;
    int GetOpenHeadId() const { return m_openId; }
    int GetOpenVersioon() const;
    // 0, -1 no such head, -2 opening failed, or the entry's open code.
    int OpenDok(int headId);
    // 0, or -3 (the version stays open).
    int CloseDok();
    // The new head id, or -4.
    int CreateDok(int perekondId, const QString& viitenumber);
    // The editable copy's id, a procedure's refusal (the old version stays
    // open), or -100.
    int EditDok(bool refresh, bool force);
    // 0, or the posting procedure's code, or the entry's check code.
    int PostDok();
    // 0, or -11 when the cancelled document was new.
    int CancelEdit();
    int DeleteDok();
    bool Editing() const { return m_editing; }
    bool LinkedEntryOpen() const { return m_entryOpen; }
    bool EntryVersionDiffers() const { return m_entryDiffers; }
    // The problems reported while working (linked entry missing, a posting
    // that failed); the last ones first are the newest.
    const QStringList& Problems() const { return m_problems; }
    // The text of the last confirm that failed.
    const QString& LastPostError() const { return m_lastPostError; }

    // --- running totals ---------------------------------------------------------
    // Recomputes the taxable amounts and totals from the rows (after every
    // row change) and writes the head's totals of an editable version.
    void RecalcRows();
    // The rows' sum of a column as the last recalculation left it.
    zq::Decimal Sum(const QString& column) const;
    const std::vector<TKMMaksustatav>& KMMaksustatavad() const { return m_kmMaksustatav; }
    // Some row with a VAT rate carries a reverse-charge special code.
    bool PoordKmArtiklid() const { return m_poordKmItems; }
    // The document currency's rate to the base currency; 0 counts as 1.
    void setKurss(const zq::Decimal& kurss) { m_kurss = kurss; }
    // Called after every row recalculation (the window's notice).
    std::function<void()> OnRowsRecalculated;

    // --- overrides of the journal engines ------------------------------------------
    QString GetResultText(int code) override;
    void BeginEdit() override;
    void EndEdit() override;
    int StartEdit() override { return EditDok(false, false); }
    void Save() override { PostDok(); }
    void Cancel() override { CancelEdit(); }
    void ReportProblem(const QString& message, int okFlag) override;
    int ConfirmUnbalanced() override { return -15; }
    int ConfirmCashFlowUnbalanced() override { return -17; }
    zq::db::DataSet* GetDataSetByName(const QString& tableName) override;
    bool FirstInGroup(zq::autopost::ContVarGroup& group) override;
    bool NextInGroup(zq::autopost::ContVarGroup& group) override;
    void GetContVar(zq::autopost::ContInpVar& var) override;
    double GetTotalsVar(const QString& name, bool& found, void* extra) override;
    bool UsesSummaMuutuja(const QString& formula, const QString& field) override;

private:
    void createDatasets();
    void closeDatasets();
    void applyPending();
    void dropPending();
    // The newest version of the linked entry's number in the state range, 0 none.
    int findKandeHeadById(int headId, bool validOnly);
    int runProc(zq::db::Query& query, const QVariantMap& params, const QString& result);
    bool postEntry();
    zq::db::DataSet* groupDataSet(const QString& name);
    zq::Decimal kmMaar(int kmId);
    void calcRowAmounts(zq::db::DataSet& row);
    void writeHeadTotals();

    std::unique_ptr<zq::db::QueryDataSet> m_quLDokHead;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokRead;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokKM;
    std::unique_ptr<zq::db::DataSource> m_dsLDokHead;
    std::unique_ptr<zq::db::Query> m_quUusLDok, m_quEditLDok, m_quCancelLDok, m_quPostLDok, m_quKustutaLDok;
    std::unique_ptr<zq::db::Query> m_quKandeVersioon;

    QString m_dokTyypKood, m_tehLiikKood;
    zq::ui::LDokForm* m_form = nullptr;
    zq::autopost::ContDesc* m_contDesc = nullptr;
    bool m_konteeriKohe = false;
    QString m_istatKood;
    bool m_flags[5] = {true, false, true, false, true};
    int m_openId = 0;
    bool m_editing = false;
    bool m_justCreated = false;
    bool m_entryOpen = false;
    bool m_entryDiffers = false;
    int m_editedFromId = 0;
    std::vector<TKMMaksustatav> m_kmMaksustatav;
    std::map<QString, zq::Decimal> m_sums;
    std::map<int, zq::Decimal> m_kmMaarad;
    zq::Decimal m_kurss;
    bool m_poordKmItems = false;
    bool m_suppressRecalc = false;
    QStringList m_problems;
    QString m_lastPostError;
};

} // namespace zq::stockdocs
