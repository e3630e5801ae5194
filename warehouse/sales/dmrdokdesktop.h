#pragma once

#include "posting/docdesc/docdescset.h"
#include "warehouse/docengine/documentengine.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
class Field;
class Query;
class QueryDataSet;
} // namespace zq::db

namespace zq::sales {

// The states of a cash-document version (R_DOK.STATE), those of the entries.
using RDokState = zq::docengine::DokState;

// Result codes of the engine's own making (the procedures' codes pass on).
using RDokResult = zq::docengine::DokResult;

// What a mass-posting run does with each document of the list.
struct RDokMassOptions {
    bool postUnposted = false;
    bool repostPosted = false;
    bool recalculate = false;
};

// The cash-document engine: one version of one cash document (a single
// R_DOK row, no rows of its own) and the journal entry linked to it, both in
// the one transaction trKanne. Every state change goes through the company's
// procedures (UUS_R_DOK, EDIT_R_DOK, POST_R_DOK, CANCEL_R_DOK,
// KUSTUTA_R_DOK). Confirming makes the version valid even when its entry
// cannot be made: the failure is shown and recorded in KONTER_PROB, so the
// search list's needs-posting filter finds the document again.
class TdmRDokDesktop : public zq::docengine::DocumentEngine {
    Q_OBJECT
public:
    TdmRDokDesktop(zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija,
                   QObject* owner = nullptr);
    ~TdmRDokDesktop() override;

    zq::db::QueryDataSet& quRDok() const { return *m_quRDok; }

    // --- the document's type ------------------------------------------------------
    // The codes new documents get, the cash flag of the screen form, the
    // posting description (none for a type without one), the post-at-once
    // and recalculation-forbidden flags.
    void SelectTehLiik(zq::posting::RDokFullDesc& desc);
    void SetCodes(const QString& dokTyypKood, const QString& tehLiikKood, bool sularaha);
    bool KonteeriKohe() const { return m_konteeriKohe; }
    bool HasContDesc() const { return m_contDesc != nullptr; }

    // --- life cycle -----------------------------------------------------------------
    // The new R_DOK_HEAD_ID, or -4.
    int CreateDok(int perekondId);
    // 0, -1 no such version, -2 opening failed, or the entry's open code.
    int OpenDok(int id) override;
    // CloseDok: 0, -3 when a pending change could not be saved, or
    // CloseKanne's code.
    // The new version's id, a negative code of EDIT_R_DOK, or -100.
    int EditDok(bool refresh);
    // 0: the version is valid. An entry that failed is not a failure of the
    // confirm: it is shown as a warning (in a mass posting, a line of its
    // list) and recorded in KONTER_PROB, the reason also in LastPostError.
    int PostDok();
    // 0, -11 when there was no earlier version (a new document dropped), or
    // -3 when the close failed (shown; the edited version stays open).
    int CancelEdit();
    // 0, the non-zero answer of KUSTUTA_R_DOK, or -3 when the close failed
    // (shown).
    int DeleteDok();
    int GetState() const;
    int GetOpenId() const { return m_openId; }
    int GetVersioon() const;
    int PrevVersionId() const { return m_prevId; }
    // LastPostError: the reason the last confirm's entry failed.
    // The text of an EDIT_R_DOK refusal as the window shows it; empty for
    // codes it does not name.
    static QString EditResultText(int code);

    // An id chosen in a picker put into the field of a writable version.
    void SetPickedValue(const QString& field, const QString& text);
    // Stores the sub-ledger debt and receipt ids (0 empties the field).
    void SetResIds(int volgId, int laekId);

    // --- the confirmation's checks and the pickers ------------------------------------
    // The lines naming what a confirmation misses: an empty date always, an
    // empty partner, source or target cash box when its caption is given
    // (its panel is shown), an empty amount always (named by amountCaption).
    QStringList MissingData(const QString& partnerCaption, const QString& lahteCaption,
                            const QString& sihtCaption, const QString& amountCaption) const;
    // The warning for a currency no longer in use at the document date;
    // empty when it may be used.
    QString CurrencyProblem() const;
    // The field's picker (partner, cash box or currency) opened with the
    // text, in the engine's transaction; a choice goes into the field.
    void PickForField(const QString& field, const QString& text);

    // --- mass posting ----------------------------------------------------------------
    // Posts the documents of the list's dataset (its current row only, or
    // from the first or the current row on): each through a new version and
    // its rebuilt entry, committed before the next one, so a run that stops
    // keeps the documents done so far. step is asked before every row;
    // false stops the run. The description of a row's type comes from the
    // cash set. The number of documents posted.
    int MassKonteeri(zq::db::DataSet& list, zq::posting::RDokDescSet& descs, bool fromFirst, bool onlyCurrent,
                     const std::function<bool()>& step = {});
    RDokMassOptions MassOptions;

    // --- overrides of the journal engines ----------------------------------------------
    bool FirstInGroup(zq::autopost::ContVarGroup& group) override;
    bool NextInGroup(zq::autopost::ContVarGroup& group) override;
    void GetContVar(zq::autopost::ContInpVar& var) override;
    zq::db::DataSet* GetDataSetByName(const QString& tableName) override;
    void ShowWarning(const QString& text) override;
    void BeginEdit() override;
    void EndEdit() override;
    int StartEdit() override { return EditDok(false); }
    void Save() override { PostDok(); }
    void Cancel() override { CancelEdit(); }
    zq::db::Field* GetAlusdokIdField() override;
    bool ReadResData(TReskDataStruct& data) override;
    void SetResRowIds(int volgId, int laekId) override { SetResIds(volgId, laekId); }
    zq::db::Field* GetAlusdokKlassField() override;
    void CheckDocPeriodLock() override;
    void SetKandeHeadId(int headId, int kandeNr) override;

protected:
    zq::db::QueryDataSet& headDataSet() const override { return *m_quRDok; }
    void applyPending() override;
    void dropPending() override;
    // The record closed and made read-only again.
    void closeDocumentDatasets() override;

private:
    void basisInvoiceVar(zq::autopost::ContInpVar& var,
                         const std::function<const zq::db::Field*(const QString&)>& field);
    void createDatasets();
    void installFieldRules();
    void calcFields(zq::db::DataSet& ds);
    void setIdText(zq::db::Field& field, const QString& text, bool kassa);
    void setValKoodText(zq::db::Field& field, const QString& text);
    void setSummaText(zq::db::Field& field, const QString& text);
    QString cachedName(const QString& sql, int id);
    // One row of a mass-posting list made the open document; false: skipped.
    bool LoadSourceRecord(zq::db::DataSet& list, zq::posting::RDokDescSet& descs);
    bool postedEntryExists();

    std::unique_ptr<zq::db::QueryDataSet> m_quRDok;
    std::unique_ptr<zq::db::Query> m_quUus, m_quEdit, m_quCancel, m_quPost, m_quKustuta, m_quPrev;
    std::unique_ptr<zq::db::Query> m_quName;

    bool m_sularaha = true;
    bool m_autYlearvKeelatud = false;
    int m_prevId = 0;
    bool m_pickedValue = false;
    bool m_inFieldRule = false;
    zq::db::DataSet* m_massRow = nullptr;
};

} // namespace zq::sales
