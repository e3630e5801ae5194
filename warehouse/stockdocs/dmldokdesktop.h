#pragma once

#include "warehouse/stockdocs/ldokdesktop_window.h"
#include "warehouse/stockdocs/ldokdocdep.h"

#include "posting/docdesc/docdescset.h"
#include "warehouse/docengine/documentengine.h"
#include "warehouse/stockdocs/kmmaksustatav.h"
#include "warehouse/stockdocs/ldokrowvalues.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/util/speed_dyn_mas.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace zq::posting {
class TDokDescSets;
}

namespace zq::db {
struct UpdateSql;
class DataSource;
class Query;
class QueryDataSet;
} // namespace zq::db

namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::items {
struct GSstruct;
}
namespace zq::warehouse {
class TdmOtsijaLadu;
}

namespace zq::stockdocs {

// The states of a stock-document version (L_DOK_HEAD.STATE).
using LDokState = zq::docengine::DokState;

// Result codes of the engine's own making (the procedures' codes pass on).
using LDokResult = zq::docengine::DokResult;

// When a new document's head is committed. Commit: at once, so that the
// open document is seen by others while it is filled (the document
// window). WithConfirm: by the commit of the confirm that follows in the
// same transaction; a crash or a refusal before it leaves no document.
enum class LDokCreate { Commit, WithConfirm };

// What a successful confirm leaves. KeepOpen: the posted version stays
// open (commit retaining). Close: the document is closed by the confirm's
// own commit, one commit in place of a confirm's and a close's.
enum class LDokAfterPost { KeepOpen, Close };

// The stock-document engine: one version of one stock document with its
// rows and VAT lines, and the journal entry linked to it, both in the one
// transaction trKanne. Every state change goes through the company's
// procedures (UUS_L_DOK, EDIT_L_DOK, CANCEL_L_DOK, POST_L_DOK, KUSTUTA_L_DOK);
// the head is written straight to the database, rows only while editing.
// Confirming is one unit: when the document's entry cannot be made, the
// database is put back as it was before the confirm (a savepoint inside
// trKanne), the rows typed stay and the version stays editable.
class TdmLDokDesktop : public zq::docengine::DocumentEngine {
    Q_OBJECT
public:
    TdmLDokDesktop(zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija,
                   QObject* owner = nullptr);
    ~TdmLDokDesktop() override;

    // --- datasets ------------------------------------------------------------
    zq::db::QueryDataSet& quLDokHead() const { return *m_quLDokHead; }
    zq::db::QueryDataSet& quLDokRead() const { return *m_quLDokRead; }
    zq::db::QueryDataSet& quLDokKM() const { return *m_quLDokKM; }
    // The VAT lines computed from the rows when the type's form gives their
    // statement (read-only), and the extra-cost links of the document.
    zq::db::QueryDataSet& quKMStatic() const { return *m_quKMStatic; }
    zq::db::QueryDataSet& quLDokLisa() const { return *m_quLDokLisa; }
    // The VAT lines in use: the computed ones, the stored ones, or none
    // when the type's form has no VAT table.
    zq::db::QueryDataSet* KMSource() const;
    zq::db::DataSource& dsLDokHead() const { return *m_dsLDokHead; }

    // --- the document's transaction type ----------------------------------------
    // Switches the engine to the type: its codes, screen form (its five
    // switches), posting description and post-at-once flag.
    void SelectTehLiik(posting::LDokFullDesc& desc);
    void SetFormDesc(zq::ui::LDokForm* form);
    // The type's screen form the engine works with; null while none is set.
    const zq::ui::LDokForm* FormDesc() const { return m_form; }

    // The warehouse main data module whose caches the field rules read (VAT
    // rates, payment and delivery terms) and which keeps a rate chosen for
    // an item while the entry posts; without it they read the company
    // database.
    void SetLaduMainData(zq::ledger::TdmLaduMainData* ladu);
    // The user's preference "Artikli joonkoodi sisestamine: dekodeeri GS1".
    bool ArtJoonKoodDekodeeriGS1 = false;
    // Set by the search list's mass posting: the special VAT arrangement of
    // the head is then left as stored.
    bool MassPosting = false;

    // --- mass posting (dmldokdesktop_mass.cpp) -------------------------------------
    // What a run does with each confirmed document of the list.
    struct MassRunOptions {
        bool postUnposted = false;
        bool repostPosted = false;
        bool recalculate = false;
    };
    MassRunOptions MassOptions;
    // Posts the documents of the search list's dataset (its current row
    // only, or from the first or the current row on): each through a new
    // version confirmed with its rebuilt entry and committed before the
    // next, so a run that stops keeps the documents done so far. A document
    // refused (not confirmed, no type description or posting, a locked
    // period, a refused confirm) goes back as it was and is listed in
    // ProblemList under its type and number; the run goes on. step is asked
    // before every row; false stops the run. The types come from the
    // description sets (SetDokDescSets). The number of documents posted.
    int MassKonteeri(zq::db::DataSet& list, bool fromFirst, bool onlyCurrent,
                     const std::function<bool()>& step = {});
    // An item typed into a row that its code, barcode or name does not name
    // alone goes to the item picker a TLDokArtikkelPickerScope lends
    // (ldokdesktop_window.h); none: no item.

    // --- life cycle --------------------------------------------------------------
    int GetState() const;
    int GetOpenHeadId() const { return m_openId; }
    int GetOpenVersioon() const;
    // 0, -1 no such head, -2 opening failed, or the entry's open code.
    int OpenDok(int headId) override;
    // CloseDok: 0, or -3 (the version stays open).
    // The new head id, or -4.
    int CreateDok(int perekondId, const QString& viitenumber, LDokCreate when = LDokCreate::Commit);
    // For the new document this engine made while its type's form was not
    // there yet, still without rows: the bound form's defaults and formulas
    // of a new document, as a document made with the form gets them. Nothing
    // for any other document.
    void ApplyNewDocDefaults();
    // The editable copy's id, a procedure's refusal (the old version stays
    // open), or -100.
    int EditDok(bool refresh, bool force);
    // 0, or the posting procedure's code, or the entry's check code; with
    // Close also -3 when the commit failed (everything since the last
    // commit is then rolled back and the document is closed). A failing
    // answer is the confirm's one report: the engine shows nothing, and
    // ResultMessage gives the reason for the caller to show.
    int PostDok(LDokAfterPost after = LDokAfterPost::KeepOpen);
    // 0, -11 when the cancelled document was new, or -3 when the close
    // failed (shown; the edited version stays open).
    int CancelEdit();
    // 0, the procedure's refusal, or -3 when the close failed (shown).
    int DeleteDok();
    bool Editing() const { return m_editing; }
    // The problems reported while working (linked entry missing, a posting
    // that failed); the last ones first are the newest.
    const QStringList& Problems() const { return m_problems; }
    // LastPostError: the text of the last confirm that failed, or of the
    // last edit or delete the procedures refused, with what they told about
    // the refusal (a shortage names the item, the warehouse, its stock and
    // the quantity the document takes); empty after an operation that
    // succeeded.
    // What a caller shows for the answer of the last operation: the text it
    // left in LastPostError, else the answer's text (GetResultText).
    QString ResultMessage(int code);

    // --- many rows at once (dmldokdesktop_batchrows.cpp) -------------------------
    // Appends the rows to the editable version as one unit (all or none
    // written) and recalculates the totals once at the end. Each row gets
    // what a row added one by one gets: the head's values, its amounts, VAT
    // rate, weights and special VAT code by the same rules, the next row
    // number. When a row change would start more than those rules (the
    // form's formulas over row fields, the sales price look-up of a chosen
    // item) the rows go one by one through quLDokRead instead.
    std::vector<LDokAddedRow> AppendRows(const std::vector<LDokRowValues>& rows);
    // Whether AppendRows goes one by one for the bound form and settings.
    bool AppendRowsOneByOne() const { return rowChangesRunRules(); }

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
    // After every row recalculation the view a TLDokRowsViewScope lends is
    // told (ldokdesktop_window.h).
    // Document windows bound to this engine. What only a user at a window
    // wants (balances recomputed on every confirm, card payment) runs only
    // for a document handled in one.
    void BindWindow() { ++m_windowCount; }
    void UnbindWindow() {
        if (m_windowCount > 0)
            --m_windowCount;
    }
    bool InWindow() const { return m_windowCount > 0; }

    // --- field rules ------------------------------------------------------------
    // The document expects a receipt or a payment (or its form shows VAT
    // lines), has a partner, and its warehouse and partner are Estonian.
    bool IsKoduriigiTehing();
    // The item the text names (code, barcode, then name; else the item
    // picker) into the current row with its unit; false when none.
    bool SetRowArtikkel(const QString& text);
    // With the GS1 preference on: the scanned text's item, batch and dates
    // into the current row; true when it gave any of them.
    bool ApplyGS1Code(const QString& text);
    // The fixed asset's name; empty for 0 and below or an unknown asset.
    QString GetPohivaraNimi(int pvId);
    // The item's special VAT code valid on the date (36 counts from 2017).
    int GetArtKmsEri(const QString& artId, const QDate& date);
    // The net weight and gross weight totals of the rows.
    double NetoKaal() const { return m_netoKaal; }
    double BrutoKaal() const { return m_brutoKaal; }
    // Raised while a handler resolves typed text, and by the program when it
    // writes picked values: typed texts are then stored as they are.
    bool TextGuard = false;

    // ==== answers to the journal engine, row preparation, balances and limits ====
    // (dmldokdesktop_answers.cpp, dmldokdesktop_rowprep.cpp,
    // dmldokdesktop_saldod.cpp)

    // --- the document's type and new documents ---
    // The company's stock description sets SetDokTyyp finds types in (not owned).
    void SetDokDescSets(posting::TDokDescSets* sets) { m_descSets = sets; }
    // Binds the engine to the stock transaction type; raises
    // "Puudub tehinguliigi '<code>' kirjeldus" and keeps the previous type
    // when the type has no description.
    void SetDokTyyp(const QString& tehLiikKood);
    // A new document of the type (switching types first when it differs):
    // its head id; raises "Viga laodokumendi moodustamisel (<code>)".
    int NewDok(const QString& tehLiikKood, const QString& viitenumber);
    // The rows' check before posting: this engine makes none.
    bool CheckRowsBeforePost() { return true; }
    // The entries the type's screen form marks as mandatory and the open
    // document lacks, the partner's type and country, and the items' batch,
    // serial-number and additional-code duties: one line each into missing
    // (dmldokdesktop_kohustuslik.cpp). True when missing is empty afterwards;
    // the rows stand on the first row that lacks something.
    bool CheckKohustuslikud(QStringList& missing);

    // --- what the journal engine reads of the document ---
    QDate GetMakseKuup();
    // The amount to be paid, bank-rounded to the cent; may be negative.
    zq::Decimal GetTasumiseleKuuluv();
    zq::Decimal GetKoikKokkuVal();
    zq::Decimal GetEttemaksVal();
    int GetDokKlass() const { return 2; }
    int GetDokId();
    int GetEditDokId();
    QString GetDokTegNr();
    QString GetDokTegNimi();
    int GetMaksjaPartId();
    int GetHeadLepingId();
    int GetMakseTId();
    // The sub-ledger ids into the head (0 clears); a browsed head is edited
    // and posted for it.
    void SetResIds(int volgId, int laekId);
    bool ReadResData(TReskDataStruct& data) override;
    void SetResRowIds(int volgId, int laekId) override { SetResIds(volgId, laekId); }
    int GetTehingId() override;
    zq::Decimal GetDokSumma() override { return GetTasumiseleKuuluv(); }
    // "Periood kuni %s on lukustatud!" for a document date in a locked period.
    void CheckDocPeriodLock() override;
    // The stock engine commits its document itself.
    bool DefersCommit() override { return true; }
    // In recalculation mode: the saved author and time back, and the
    // recalculation stamped.
    void StampRecalculated() override;
    // "Artikkel <code>: '<name>' on inventuuris!" with the caller's details.
    void ShowInventuurisTeade(const QString& artId, qint64 laduId = 0) override;
    QString InventuurisDetails;
    // Set by the mass posting when it recalculates documents.
    bool RecalcMode = false;

    // --- row preparation and the sales price ---
    // The row's price column for a price look-up, empty when none.
    QString GetHinnaVeerg(bool byItemChange);
    bool OtsiMyygiHinda(const QString& senderField);
    // The current row's price from ART_MYYGI_HIND; true when one was set.
    bool GetArtMyygiHind(const QString& senderField, bool showMessages);
    // The user preference "Artikli määramisel otsi hinnakirjast hind".
    bool ArtMuutOtsiHind = false;
    // The six VAT totals of the VAT lines (SUM_KM_MAKSU_SUMMA ...).
    void ArvutaKMReadKokku();
    double KMReadSum(const QString& column) const;

    // --- balances and limits ---
    zq::db::QueryDataSet& quLDokSaldod();
    // The document's balances per balance definition (before posting);
    // problems are shown, never raised.
    void CalcDokSaldod(const QString& caption);
    bool GetDokSaldoSumma(int allkontoNr, const QString& kontod, const QString& viitenumber, int arveId,
                          const QString& valKood, int dk, const QDate& kuup);
    QDate GetViivisArvutatudKuni(int allkontoNr, int arveId, const QString& kontod, const QDate& kuup);
    // True when the total exceeds the contract's upper limit; the warning
    // text into text when given.
    bool CheckLepinguYlempiir(QString* text, bool withNumber);
    // False when the amount to be paid exceeds the partner's remaining credit.
    bool CheckKrediidiLimiit();
    // The confirm's two warnings asked of the user (Yes/No, No preselected):
    // false when the user declines.
    bool ConfirmLimitWarnings();
    // What the balance statement gave (first column of its rows).
    zq::db::Query* sqlArvutaja() const { return m_sqlArvutaja.get(); }

    // --- starting a purchase document's payment (dmldokdesktop_tasumine.cpp) ---
    // Whether the open document's debt may be paid from here: false with the
    // reason in message; rightsProblem set when only the user's role stood
    // in the way (the command is then shown, disabled).
    bool CanAlgataTasumine(bool& rightsProblem, QString& message);
    // The administrator role setting the user's role in the company must
    // equal for a payment start (the delivered configuration's by default;
    // the program gives the installation's).
    QString AdminRoleName = QStringLiteral("REZUZO");
    // After the checks and the user's Yes, the document's debt becomes a
    // payment waiting in the payment orders: non-zero when it was added, 0
    // with the reason in message (empty when the user said No). Database
    // errors of the debts report or the payment orders are thrown.
    int AlgataTasumine(QString& message);
    // The partner's sub-account, 0 with the reason when it has none.
    int LeiaPartneriAllkonto(QString& message);
    // The invoice reference of the entry's first row on the sub-account that
    // carries one, 0 with the reason; the entry rows keep their position.
    int LeiaArveViide(int allkontoNr, QString& message, bool withHint);
    // ==== end of answers, row preparation, balances and limits ====

    // ==== links to other documents and the rows' order (dmldokdesktop_links.cpp) ====
    // The order row a row's TELL_REA_NUM names, and the source row a
    // consolidated row's KOONDATAV_DOK names: read once, then kept (at most
    // 100 each, the most used first). None for 0 or a row not found; a miss
    // is asked again next time.
    struct TellDokData {
        int TellReaNum = 0;
        int DokNr = 0;
        int LDokHeadId = 0;
        int LDokReadId = 0;
    };
    struct KoondatudDokData {
        int KoondatavDok = 0;
        int DokNr = 0;
        int LDokHeadId = 0;
        QString DokTegNimi, DokTegNr;
    };
    std::optional<TellDokData> GetTellDokData(int tellReaNum);
    std::optional<KoondatudDokData> GetKoondatudDokData(int readId);
    // The current row's order row in the order numbered tellNr for the
    // head's partner and the row's item: its L_DOK_REA_NUM; 0 for option 0,
    // a row without item or a cancelled choice; -1 when no row matches.
    int SeostaTellimuseReaga(const QString& tellNr, int tellOpt);
    // The documents derived from this one (and the one that consolidated
    // it) in states 0, 3, 5: the chosen head id, 0 cancelled, -1 none.
    int ValiTuletatudDok();
    // Other documents were consolidated into this one.
    bool OnKoondav();
    // The source document's rows into this one (KOONDA_LDOK_READ) at the
    // document-currency and base-currency rates.
    void KoondaRead(int srcHeadId, const zq::Decimal& valKurss, const zq::Decimal& pvalKurss);
    // This cost document's extra cost not yet carried to goods documents
    // other than the asking one (base currency).
    zq::Decimal GetEdasikandmataLisakulu(int askingHeadId);
    // "Arve 15": the document's name (or type code) and its actual number
    // (or DOK_NR), read from ds or the head.
    QString GetDokNimetus(const zq::db::DataSet* ds = nullptr) const;
    // REA_NR becomes 1, 2, 3 ... in the rows' present order.
    void NummerdaRead();
    // Rows ordered by the column (again: the other direction), or in the
    // order they were added; only while editing. Ties go by row id.
    void SorteeriRead(const QString& column);
    void SorteeriLisamiseJarjestuses();
    void RakendaReaJarjestus();
    const QString& ReaJarjestusVeerg() const { return m_reaJarjestusVeerg; }
    const QString& ReaJarjestusSuund() const { return m_reaJarjestusSuund; }
    // The attachments of one document linked to another as well (the
    // attached documents themselves are not copied); links it has already
    // are kept once.
    void CopyManusedToLDok(int srcHeadId, int dstHeadId);
    // The open document's attachment links (ATTD_L_DOK with "Manus.ID" and
    // "Manus nimi"), editable; opened by the caller.
    zq::db::QueryDataSet& quAttdDok();
    // Files dropped on the document: each one the store accepts becomes an
    // attached document linked to the open document (named by its file name
    // without the folder) and marked as read; a link that fails takes its
    // new document away again. The ids made.
    QList<int> AttachFiles(const QStringList& files);
    // The action log of every version of the open document, newest first.
    zq::db::QueryDataSet& quLDokLog();
    // The documents (not cancelled, deleted or superseded) that carry this
    // one as an extra cost, with the amount in their currency.
    zq::db::QueryDataSet& quMasterID();
    // ==== end of links ====

    // --- overrides of the journal engines ------------------------------------------
    QString GetResultText(int code) override;
    void BeginEdit() override;
    void EndEdit() override;
    int StartEdit() override { return EditDok(false, false); }
    void Save() override { PostDok(); }
    void Cancel() override { CancelEdit(); }
    // Kept in Problems() and recorded in KONTER_PROB with the document.
    void ReportProblem(const QString& message, int okFlag) override;
    // With a problem list given (mass posting) the warning goes there,
    // prefixed with the document type and number; otherwise it is shown.
    void ShowWarning(const QString& text) override;
    int GetRowLepingId() override;
    zq::db::DataSet* GetDataSetByName(const QString& tableName) override;
    bool FirstInGroup(zq::autopost::ContVarGroup& group) override;
    bool NextInGroup(zq::autopost::ContVarGroup& group) override;
    void GetContVar(zq::autopost::ContInpVar& var) override;
    double GetTotalsVar(const QString& name, bool& found, void* extra) override;
    bool UsesSummaMuutuja(const QString& formula, const QString& field) override;
    zq::util::VarData EvalExpression(const QString& text, int type) override;
    QString GetSnNum() override;
    QDate GetMaksustamisKuup(const QDate& date) override;
    zq::db::Field* GetAlusdokIdField() override;
    zq::db::Field* GetAlusdokKlassField() override;

protected:
    zq::db::QueryDataSet& headDataSet() const override { return *m_quLDokHead; }
    void applyPending() override;
    void dropPending() override;
    void closeDocumentDatasets() override { closeDatasets(); }
    void documentClosing() override {
        m_justCreated = false;
        m_itemRun.reset();
    }
    void documentClosed() override { EndEdit(); }
    // The entry's rows go before the posting description makes them again.
    void beforeEntryRebuilt() override;

private:
    void createDatasets();
    void closeDatasets();
    // The list row's document opened with its type for the mass posting;
    // false (listed) when it cannot be posted.
    bool loadMassRecord(zq::db::DataSet& list);
    // The open document edited and confirmed; a refusal listed and the new
    // version cancelled.
    bool massPostOpen();
    // The entry of a document made without one, for its confirm; false
    // with the message in LastPostError when it cannot be made.
    bool linkEntryForConfirm();
    // The confirm procedure's answer; a refusal's text with the shortage
    // it reports goes into LastPostError.
    int runPostProc();
    // The display formats of the money columns of the rows, VAT lines and
    // extra costs, set whenever they open.
    void hookMoneyFormats();
    // A statement the engine repeats for every document: prepared once on
    // trKanne and kept. preparedValue: the first column of the first row,
    // null when none.
    zq::db::Query& prepared(const QString& sql);
    QVariant preparedValue(const QString& sql, const QVariantMap& params);
    int closeWithCommit();
    void runResSaldo();
    // After the confirm procedure: what it stored into the open head and
    // rows, read by narrow statements (dmldokdesktop_lifecycle.cpp).
    void readBackConfirmed(LDokAfterPost after);
    bool rowsInSelectOrder();
    // The weights of a version that cannot change are the ones its rows
    // were saved with.
    void sumSavedWeights(zq::db::DataSet& rows);
    // Whether a change of a row field starts more than the row's save rules
    // (a formula over a row field, another change handler, the price look-up).
    bool rowChangesRunRules() const;
    std::vector<LDokAddedRow> appendRowsOneByOne(const std::vector<LDokRowValues>& rows);
    std::vector<LDokAddedRow> appendRowsPrepared(const std::vector<LDokRowValues>& rows);
    // The data and VAT rates of a batch's items into the engine's caches,
    // read in a few statements instead of one per item
    // (dmldokdesktop_batchrows.cpp).
    void readBatchItems(const std::vector<LDokRowValues>& rows);
    // Keeps every item the caches read while rows are added, and for a
    // document confirmed at once (m_withConfirmId) up to its confirm.
    std::unique_ptr<zq::journal::TKanneCaches::TItemRun> m_itemRun;
    // The row's net and gross weight for the quantity; both null for an
    // unknown item.
    void itemWeights(const QString& artId, const zq::Decimal& kogus, QVariant& neto, QVariant& bruto);
    zq::db::DataSet* groupDataSet(const QString& name);
    void rowContVar(zq::autopost::ContInpVar& var, zq::db::DataSet& head, zq::db::DataSet& row);
    zq::Decimal kmMaar(int kmId);
    // A row's own amounts as its saving writes them (calcRowAmounts); the
    // totals count a row still being typed with them.
    struct RowAmounts {
        zq::Decimal kokku, sood, hind, kokkuBase, soodBase, kmMaksustVal, kmMaksust;
        QVariant kmId, neto, bruto;
    };
    RowAmounts rowAmounts(zq::db::DataSet& row);
    void calcRowAmounts(zq::db::DataSet& row);
    // The VAT rate a new row of the item takes (0: none).
    int ArtKMIdForRow(const QString& artId);
    // The head's id column, 0 when it has none; the warehouse and the date
    // a row's rate is taken for, and whether it is the rate of a sale.
    int headIdValue(const char* name) const;
    int rowRateLadu() const;
    QDate rowRateDate() const;
    bool rowRateIsSales() const;
    void sumRows(zq::db::QueryDataSet& rows, const QDate& dokKuup);
    // The running totals of the rows summed so far; a row appended at the
    // end adds its share to them instead of a pass over every row
    // (dmldokdesktop_totals.cpp).
    struct RowTotals;
    std::shared_ptr<RowTotals> m_rowTotals;
    static std::shared_ptr<RowTotals> makeRowTotals();
    // Adds the share of the row at view position row; typed: the amounts of
    // the row being typed (its saving has not written them yet).
    void addRowToSums(zq::db::QueryDataSet& rows, int row, const QDate& dokKuup,
                      const RowAmounts* typed = nullptr);
    // Before a row of quLDokRead is saved, and whenever the rows open.
    void rowPosting(zq::db::DataSet& rows);
    void rowsOpened();
    void recalcAfterRowPost();
    void finishRecalc();
    // The extra costs this document carries from cost documents (base currency).
    zq::Decimal linkedExtraCosts();
    // On confirm: the base-currency cost extras shared by value into the
    // goods rows' incoming unit cost (dmldokdesktop_extracosts.cpp).
    void shareExtraCosts();
    // On confirm: the goods rows that leave a warehouse valued at the item's
    // average unit cost there at the document date (SOETUS_VALJA, the row's
    // whole cost), and the head's cost of goods (KAUBA_SOETUS) their sum;
    // not where the form computes the rows' cost itself.
    void costIssues();
    // Whether costIssues values this document's issued rows: a document
    // that moves stock, whose form does not compute the rows' cost.
    bool issuesCostedHere() const;
    // What costIssues sets a row of qty of the item leaving warehouse ladu
    // to; none for a row it leaves alone (no stocked goods item, no
    // warehouse). Each unit cost is asked once (m_issueUnits).
    std::optional<zq::Decimal> issueCost(const QString& artId, int ladu, const zq::Decimal& qty,
                                         const QDate& kuup);
    void writeHeadTotals();
    // Which VAT lines and whether extra costs the bound form shows.
    void chooseLineSources();
    // The VAT lines' sums (ArvutaKMReadKokku): for a domestic document the
    // tax sums leave out the reverse-charged lines.
    void sumKMRead();
    // The field rules (dmldokdesktop_fieldrules.cpp).
    void installFieldRules();
    void bindHeadFields(zq::db::DataSet& head);
    void bindRowFields(zq::db::DataSet& rows);
    void quLDokReadKOLBLIK_KUNISetText(zq::db::Field& field, const QString& text);
    void quLDokHeadCalcFields(zq::db::DataSet& head);
    void quLDokHeadBeforePost(zq::db::DataSet& head);
    void quLDokHeadVAL_KOODSetText(zq::db::Field& field, const QString& text);
    void quLDokHeadPART_IDSetText(zq::db::Field& field, const QString& text);
    // A partner id field's text: the partner's code, its id when it has none.
    QString partnerCodeText(const zq::db::Field& field);
    void quLDokHeadPART_KOHT_IDSetText(zq::db::Field& field, const QString& text);
    void quLDokReadART_IDSetText(zq::db::Field& field, const QString& text);
    void quLDokReadKM_IDGetText(zq::db::Field& field, QString& text, bool display);
    void quLDokReadKM_IDSetText(zq::db::Field& field, const QString& text);
    QString kmKood(int kmId);
    int makseTAeg(int makseTId);
    QDate makseKuup(const zq::db::DataSet& head);
    bool tarneTFlag(int tarneTId, const QString& column);
    // A typed text resolved by the company's own rows: the one id the
    // statement gives, empty when none or several.
    QString uniqueId(const QString& sql, const QVariantMap& params);
    void applyGS1Struct(const zq::items::GSstruct& gs);
    // VAT of the taxable amounts of the entries chosen by the domestic rule.
    double kmTotal(const QString& name);

    // ==== the screen form's formula graph (dmldokdesktop_formulas.cpp) ====
    // A new graph over the bound form, bound to the entry engine too; none
    // without a form.
    void buildFormulaGraph();
    // The formulas that depend on the changed field of the current row or
    // of the head are computed again and written where their nodes show.
    void rowFieldChanged(const QString& fieldName);
    void headFieldChanged(const QString& fieldName);
    void recalcFrom(LDokNodePlace place, const QString& fieldName);
    void loadNodeValues();
    void writeNode(const zq::util::DepCalculated& node);
    void installFormulaEvents();
    // Binds the change handlers again whenever the rows or the head open.
    void hookFormulaEvents();
    // Right after a document is created: every formula, defaults included.
    void calcNewDocFormulas();
    // The bound form computes the row field by a formula.
    bool rowFieldHasFormula(const char* fieldName) const;
    class TFormulaHost;
    std::unique_ptr<TLDokDocDepHost> m_docDepHost;
    // Lent by TLDokRowsViewScope and TLDokArtikkelPickerScope.
    friend class TLDokRowsViewScope;
    friend class TLDokArtikkelPickerScope;
    TLDokRowsView* m_rowsView = nullptr;
    TLDokArtikkelPicker* m_artikkelPicker = nullptr;
    std::shared_ptr<DocDep> m_docDep;
    bool m_formulaWriting = false;
    int m_windowCount = 0;
    bool m_docDepTyped = false;
    // The row fields with a formula that were given a value of their own
    // (typed, picked) while this row is being edited: the formula leaves
    // them as they are until the row's item changes or the row is left.
    QStringList m_ownRowValues;
    std::pair<int, int> m_ownRowValuesRow{-1, -1};
    void rememberOwnRowValue(const QString& fieldName);
    // ==== end of the formula graph ====

    // ==== answers, row preparation, balances and limits: private part ====
    void rememberAuthor();
    void installRowPreparation();
    void prepareRowBeforePost(zq::db::DataSet& row);
    void rowCalcFields(zq::db::DataSet& row);
    void quLDokReadART_IDChange(zq::db::Field& field);
    void saldodByDefinition(int headId, int allkonto, const QString& viitenumber, int arveId,
                            const QString& valKood, const QDate& kuup);
    posting::TDokDescSets* m_descSets = nullptr;
    QString m_savedMadeBy;
    QDateTime m_savedMade;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokSaldod;
    std::unique_ptr<zq::db::Query> m_sqlArvutaja;
    void kohustuslikPartner(zq::db::DataSet& head, QStringList& missing);
    void kohustuslikPead(zq::db::DataSet& head, QStringList& missing);
    void kohustuslikRead(zq::db::DataSet& head, QStringList& missing);
    void kohustuslikKM(QStringList& missing);
    // ==== end of the private part ====

    // ==== links: private part ====
    zq::warehouse::TdmOtsijaLadu& otsijaLadu() const;
    void bindLinkTexts(zq::db::DataSet& rows);
    // One row at once, a choice among several (0 cancelled), -1 for none.
    int pickFrom(zq::db::QueryDataSet& list, const QString& caption, const QString& keyField);
    std::unique_ptr<zq::util::TSpeedDynMas<TellDokData*, int>> m_tellDokCache;
    std::unique_ptr<zq::util::TSpeedDynMas<KoondatudDokData*, int>> m_koondatudCache;
    QString m_reaJarjestusVeerg = QStringLiteral("REA_NR");
    QString m_reaJarjestusSuund = QStringLiteral("ASC");
    std::unique_ptr<zq::db::QueryDataSet> m_quAttdDok, m_quLDokLog, m_quMasterID;
    // ==== end of links: private part ====

    std::unique_ptr<zq::db::QueryDataSet> m_quLDokHead;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokRead;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokKM;
    std::unique_ptr<zq::db::QueryDataSet> m_quKMStatic;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokLisa;
    // The write statements of an editable version's rows, VAT lines and
    // extra costs, built once: every document switches them on and off.
    std::unique_ptr<zq::db::UpdateSql> m_readUpdate, m_kmUpdate, m_lisaUpdate;
    std::unique_ptr<zq::db::DataSource> m_dsLDokHead;
    std::unique_ptr<zq::db::Query> m_quUusLDok, m_quEditLDok, m_quCancelLDok, m_quPostLDok, m_quKustutaLDok;
    // The preference "commit after each row", read when a document opens.
    bool m_commitEachRow = false;

    zq::ui::LDokForm* m_form = nullptr;
    QString m_istatKood;
    bool m_flags[5] = {true, false, true, false, true};
    bool m_editing = false;
    bool m_justCreated = false;
    // Set while CreateDok opens a document it makes with LDokCreate::WithConfirm.
    bool m_creatingWithConfirm = false;
    int m_createdId = 0; // the last document CreateDok made
    // The document CreateDok made to be confirmed in the same transaction
    // (LDokCreate::WithConfirm): its issued rows are costed as they are
    // added, and the unit costs asked then serve its confirm, which follows
    // with nothing confirmed between.
    int m_withConfirmId = 0;
    // The unit costs asked for the document's issued rows by item,
    // warehouse and date; those of m_issueUnitsFor only, dropped when its
    // confirm has costed it.
    std::map<std::tuple<QString, int, QDate>, zq::Decimal> m_issueUnits;
    int m_issueUnitsFor = 0;

    // While a confirm that closes the document writes its sub-ledger row:
    // the head's row ids are written without the head's dataset, which
    // closes right after.
    bool m_closingAfterPost = false;
    int m_editedFromId = 0;
    std::vector<TKMMaksustatav> m_kmMaksustatav;
    std::map<QString, zq::Decimal> m_sums;
    std::map<int, zq::Decimal> m_kmMaarad;
    zq::Decimal m_kurss;
    bool m_poordKmItems = false;
    bool m_suppressRecalc = false;
    // A row is being saved: its own writes do not count the rows again.
    bool m_rowSaving = false;
    bool m_headPosting = false;
    bool m_kmStaticInUse = false;
    bool m_lisaInUse = false;
    zq::ledger::TdmLaduMainData* m_ladu = nullptr;
    double m_netoKaal = 0, m_brutoKaal = 0;
    double m_ssYhik = 0, m_ssKokku = 0, m_svYhik = 0, m_svKokku = 0;
    double m_kaubadKokkuVal = 0, m_soetuseLisakuludVal = 0, m_muudLisakuludVal = 0;
    // The rows of extra-cost items in the base currency.
    zq::Decimal m_soetuseLisakulud;
    // The VAT lines' sums (ArvutaKMReadKokku).
    std::map<QString, double> m_kmReadSums;
    // Master data read once per opened document: the warehouses' countries.
    std::map<int, QString> m_laduRiik;
    std::map<int, QString> m_pvNimi;
    QStringList m_problems;
};

// The statement lines with the last line that holds "ORDER BY" (searched
// from the end) replaced by newLine; without such a line unchanged.
QStringList AsendaOrderByRida(const QStringList& lines, const QString& newLine);
// The caption of an action-log code (L_DOK_LOG.TOIMING).
QString LDokLogToimingText(int toiming);

} // namespace zq::stockdocs
