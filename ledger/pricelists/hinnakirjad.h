#pragma once

#include "core/db/decimal.h"
#include "ledger/companymodule/companymodule.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
class DataSource;
class Field;
class Query;
class QueryDataSet;
class Transaction;
struct SearchSelect;
} // namespace zq::db

namespace zq::ledger::pricelists {

// The price lists of the open company: their heads, rules and prices, the
// recalculation from the rules, what the price-list windows and registers
// ask of them, and a partner's special prices. The start-up makes it after
// the warehouse main data module and hands it to the windows that show price
// lists or special prices; it takes the main data module (the base-data
// transaction and the company's facts), the partner module (the field
// handlers, and the partner the special prices are a detail of) and of the
// warehouse main data module only its VAT-rate cache and the reopening of a
// dataset. Its datasets run on the base-data transaction: they are put on it
// when a company opens and closed before the company closes.
class TdmHinnakirjad : public zq::ledger::companymodule::TLaduCompanyModule {
    Q_OBJECT
public:
    TdmHinnakirjad(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
                   zq::ledger::TdmLaduMainData& dmLaduMainData, QObject* owner = nullptr);
    ~TdmHinnakirjad() override;
    TdmHinnakirjad(const TdmHinnakirjad&) = delete;
    TdmHinnakirjad& operator=(const TdmHinnakirjad&) = delete;

private:
    // The other modules' services the rules of the block use.
    void OnDateFieldSetText(zq::db::Field& field, const QString& text);
    void OnNumericFieldSetText(zq::db::Field& field, const QString& text);
    void OnSetInputTextCheck(zq::db::Field& field, const QString& text);
    void PostMasterBeforeDetailChange(zq::db::DataSet& detail);
    static double EvalNumberText(const QString& text);
    static QString NormalizeNumberText(const QString& text);
    void ReopenDataSet(zq::db::DataSet& ds);
    zq::Decimal GetKMMaar(int kmId);

public:
    // --- price lists, their rules and their recalculation -----------------
    // Declared in this block, made in hinnakiri.cpp (heads, rules, prices by
    // hand, copy and replacement) and hinnakiri_arvuta.cpp (the
    // recalculation). Every operation works on the base-data transaction,
    // which is the heads' transaction.
    // <price lists>
    // The heads (HK_PAIS) by name with ASENDUS_HK_NIMI, the replacement's
    // name (read only); new ids from HK_ID_GEN. The head rules run in its
    // events; a saved or deleted head reopens the open look-ups.
    zq::db::QueryDataSet& quHKPais() { return *m_quHKPais; }
    zq::db::DataSource& dsHKPais() { return *m_dsHKPais; }
    // The rules of the current head by JARJEKORD (new ids from
    // HK_KIR_ID_GEN); a new rule lands right after the current one.
    zq::db::QueryDataSet& quHKKIrRid() { return *m_quHKKIrRid; }
    zq::db::DataSource& dsHKKIrRid() { return *m_dsHKKIrRid; }
    // The prices of the current head with the item's facts and the VAT rate
    // of country :VAIKIMISI_RIIK today (set by the window that opens it);
    // only HIND and KASITSI_KIRJUTATUD are written back. A typed price
    // marks the row manual.
    zq::db::QueryDataSet& quHKSisu() { return *m_quHKSisu; }
    // HK_ID, "name - currency" as NIMI, VAIKIMISI_SOODUS and the validity
    // dates; the other with the name as LISTFIELD. Both show " (kuni date)"
    // after a name whose list ends; current lists first.
    zq::db::QueryDataSet& quHinnakiriLU() { return *m_quHinnakiriLU; }
    zq::db::QueryDataSet& quHinnakiriLULdok() { return *m_quHinnakiriLULdok; }

    // A copy "KOOPIA " + name of the current head with its rules and, with
    // copyManual, its manual prices times koef (rounded to cents when the
    // list rounds). False for no head. All or nothing: a failure rolls the
    // copy back, puts the heads back on the list and raises again.
    bool CopyHinnakiri(bool copyManual, double koef);
    // Partners and contracts of the current head move to its replacement,
    // committed at once; nothing without a replacement.
    void ApplyHinnakirjaAsendus();
    // Moves the current rule up (-1) or down (+1) past its neighbour.
    void MoveHKKirRida(int direction);
    // The manual prices of list hkId; cond (may be empty) narrows them and
    // ext (may be empty) follows the table name (a join). Both are the
    // program's own texts, never typed ones.
    int CountKasitsiHinnad(int hkId, const QString& cond = {}, const QString& ext = {});
    // Reads the rules again and stands on the current one.
    void ReopenHKKirRid();

    // The question a recalculation asks when the list has manual prices:
    // a task dialog with the list's name as caption, a title, a text and
    // two choices (keep them, the first and preselected; overwrite them)
    // under OK and Cancel.
    struct THKArvutusKysimus {
        QString caption, title, text;
        QStringList choices;
        int manualCount = 0;
    };
    enum class THKArvutusValik { Katkesta, Sailita, KirjutaYle };
    // Who answers the question: the window that starts the recalculation,
    // lent for the run by THKArvutusKysijaScope. With none lent the run is
    // cancelled whenever it would have to ask.
    class THKArvutusKysija {
    public:
        virtual THKArvutusValik AskHKArvutus(const THKArvutusKysimus& question) = 0;

    protected:
        ~THKArvutusKysija() = default;
    };
    // Recalculates the current head from all its rules; false when the
    // user cancelled (nothing changed). A failure takes back the whole run
    // and raises.
    bool RecalcHinnakiri();
    // One "AND(...)" line per filter of the current rule on the item alias
    // (empty: ARTIKKEL). Typed values reach the statement only as checked
    // numbers or quoted literals; a filter that is neither raises.
    void AddHKKirFilter(QStringList& lines, const QString& alias);

    // Field and dataset events of the block.
    void quHKKIrRidBeforeInsert(zq::db::DataSet& ds);
    void quHKKIrRidAfterInsert(zq::db::DataSet& ds);
    void quHKKIrRidAfterPost(zq::db::DataSet& ds);
    void quHKSisuHINDSetText(zq::db::Field& field, const QString& text);
    void quHKSisuHIND_KMSetText(zq::db::Field& field, const QString& text);
    void quHKSisuHINDChange(zq::db::Field& field);
    void quHKPaisNewRecord(zq::db::DataSet& ds);
    void quHKPaisBeforePost(zq::db::DataSet& ds);
    void quHKPaisAfterPost(zq::db::DataSet& ds);
    void quHKPaisKASUTA_VAIKIMISIChange(zq::db::Field& field);
    void quHKPaisVAIKIMISI_SOODUSChange(zq::db::Field& field);
    void quHinnakiriLUNIMIGetText(zq::db::Field& field, QString& text, bool displayText);

private:
    void createHinnakiriDatasets();
    void runHKWork(const std::function<void()>& fn);
    void setupHKPaisFields(zq::db::DataSet& ds);
    double nextJarjekord(bool after, double x, double* second);
    bool hkYmarda();
    void storeTypedHind(zq::db::DataSet& ds, double value);
    void recalcHinnakiri(int hkId, bool overwrite);
    int recalcDefaultHkId();
    void recalcValem(int hkId, bool overwrite, int defHkId, const QString& itemCondition);
    void recalcKoef(int hkId, bool overwrite, int defHkId, const QString& itemCondition);
    double hkValKurss(const QString& fromVal, const QString& toVal);
    QHash<QString, double> m_hkValKurss;
    TDataSetPtr m_quHKPais, m_quHKKIrRid, m_quHKSisu, m_quHinnakiriLU, m_quHinnakiriLULdok;
    TSourcePtr m_dsHKPais, m_dsHKKIrRid;
    std::unique_ptr<zq::db::Query> m_spStoreHKRid;
    // The rule list's statement as made (a window may narrow it).
    QString m_hkKirRidSql;
    // The price rows' statement up to its FROM clause and joins (no WHERE).
    QString m_hkSisuSql;
    // The JARJEKORD chosen for the rule being inserted.
    double m_newJarjekord = 1.0;

public:
    // --- what the price-list windows need (hinnakiri_windows.cpp)
    // The rule list of the current head; a search text (the keyword or an
    // item code) keeps the rules whose keyword, item filter or base-item
    // filter contains it. A search never narrows what a recalculation uses.
    zq::db::SearchSelect HKKirSelect(const QString& otsi);
    // Every filter of the current rule read as a recalculation reads it:
    // a filter that cannot be read raises its message ("vigane avaldis").
    void CheckHKKirFilters();
    // What the contents window searches the prices of the current head by.
    struct THKSisuOtsing {
        QString kood, joonkood, nimi;
        enum class Hind { Koik, Maaratud, Maaramata } hind = Hind::Koik;
        // The column a title click sorted by (a field of quHKSisu), empty
        // for the item code; descending when desc.
        QString sortField;
        bool desc = false;
    };
    zq::db::SearchSelect HKSisuSelect(const THKSisuOtsing& otsing);
    // The current price row back to automatic recalculation, committed;
    // a row that is not manual says so and changes nothing.
    void RestoreHKRidaAutomaatne();
    // Every shown manual row back to automatic recalculation after the
    // user's OK; all or nothing. False when nothing was changed.
    bool RestoreHKSisuAutomaatne(const QString& caption);
    // The price choice ("(näita kõik)", "Hind määratud", "Hind määramata")
    // the contents windows last used in this program run.
    int HKSisuHindValik = 0;

    // --- the price-list registers' actions (hinnakiri_lists.cpp)
    // <price list registers>
    // The heads' statement without conditions and order, for a list window
    // that adds its own.
    static QString HKPaisListSelect();
    // "Koopia" on the current head: asks whether the manual prices go with
    // it and by what coefficient (through the user dialogs), copies, and
    // says what was copied; false when cancelled or there is no head.
    bool KopeeriHinnakiri();
    // "Asenda" on the current head: refuses a discount list, lets asenda
    // edit the head's replacement (the flag: also move the partners and
    // contracts; false: Cancel), refuses a discount list as the replacing
    // one, saves the head and moves the partners and contracts when asked.
    // Cancel and every failure leave the head as it was (a failure after
    // rolling back and reading the heads again, raised again).
    bool MaaraAsendusHinnakiri(const std::function<bool(bool& asendaPartnerid)>& asenda);
    // </price list registers>
    // </price lists>

    // --- a partner's special prices (erihinnad.cpp) ---------------------
    // <special prices>
    // The partner's special item prices (detail of the partner dataset),
    // by item code: a concrete price in a currency (HIND, HIND_KM with the
    // item's rate in the company's country today, FIX_HIND) or a discount
    // percentage (SOODUSTUS), never both; each within optional dates, a
    // smallest quantity and a longest payment term. Opening it opens the
    // delivery terms the current row is tied to.
    zq::db::QueryDataSet& quPartnEriHinnad() { return *m_quPartnEriHinnad; }
    zq::db::DataSource& dsPartnEriHinnad() { return *m_dsPartnEriHinnad; }
    zq::db::QueryDataSet& quPartnEriHTarneTing() { return *m_quPartnEriHTarneTing; }
    // The partner's special prices as they were and are (KEHTIV 0 from the
    // history, 1 the current rows), by item and LAST_CHANGE, with the
    // delivery terms of the current one the same way.
    zq::db::QueryDataSet& quPartnEriHinnadAjalugu() { return *m_quPartnEriHinnadAjalugu; }
    zq::db::DataSource& dsPartnEriHinnadAjalugu() { return *m_dsPartnEriHinnadAjalugu; }
    zq::db::QueryDataSet& quPartnEriHTarneTingAjal() { return *m_quPartnEriHTarneTingAjal; }
    // 1 when the company's special prices are fixed by default (the
    // database carries the service prices of LDR_TEENUS), else 0.
    int EriHindFixDefault();

    void quPartnEriHinnadNewRecord(zq::db::DataSet& ds);
    void quPartnEriHinnadBeforePost(zq::db::DataSet& ds);
    void quPartnEriHinnadART_IDChange(zq::db::Field& field);
    void quPartnEriHinnadHINDChange(zq::db::Field& field);
    void quPartnEriHinnadHIND_KMSetText(zq::db::Field& field, const QString& text);
    void quPartnEriHinnadSOODUSTUSChange(zq::db::Field& field);

private:
    void createEriHinnadDatasets();
    // The percentage of the row's KM_ID (0 below 1).
    zq::Decimal eriHindKMMaar(zq::db::DataSet& ds);
    TDataSetPtr m_quPartnEriHinnad, m_quPartnEriHTarneTing, m_quPartnEriHinnadAjalugu,
        m_quPartnEriHTarneTingAjal;
    TSourcePtr m_dsPartnEriHinnad, m_dsPartnEriHinnadAjalugu;
    // True while a rule of the rows writes fields whose own rules must wait.
    bool m_eriHindRules = false;
    // </special prices>

    friend class THKArvutusKysijaScope;
    THKArvutusKysija* m_kysija = nullptr;
};

// Lends the module the one who answers a recalculation's question while the
// scope lasts; the one lent before comes back when it ends.
class THKArvutusKysijaScope {
public:
    THKArvutusKysijaScope(TdmHinnakirjad& hinnakirjad, TdmHinnakirjad::THKArvutusKysija& kysija)
        : m_hinnakirjad(hinnakirjad)
        , m_before(hinnakirjad.m_kysija) {
        hinnakirjad.m_kysija = &kysija;
    }
    ~THKArvutusKysijaScope() { m_hinnakirjad.m_kysija = m_before; }
    THKArvutusKysijaScope(const THKArvutusKysijaScope&) = delete;
    THKArvutusKysijaScope& operator=(const THKArvutusKysijaScope&) = delete;

private:
    TdmHinnakirjad& m_hinnakirjad;
    TdmHinnakirjad::THKArvutusKysija* m_before;
};

} // namespace zq::ledger::pricelists
