#pragma once

#include "ledger/companymodule/companymodule.h"
#include "ledger/ladumaindata/basedata_lists.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace zq::db {
class DataSet;
class DataSource;
class Field;
class QueryDataSet;
} // namespace zq::db

namespace zq::ledger::terms {

// The terms of the open company as their registers edit them: payment
// terms, delivery terms, extra-cost kinds, and a partner's discounts by
// contract (a detail of the partner module's partner list); and the pick
// lists of the terms and price lists that the partner card, the contract
// form and the stock documents bind. The start-up makes it after the
// warehouse main data module and hands it to the windows through the
// window services. The pick lists follow the warehouse module's refresh of
// the base data, which this module is lent to while it lives; the
// payment-term cache the documents read stays the warehouse module's, and
// the extra-cost kinds are users of its VAT look-up while open.
class TdmTingimused : public zq::ledger::companymodule::TLaduCompanyModule,
                      public zq::ledger::TBaseDataLists {
    Q_OBJECT
public:
    TdmTingimused(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
                  zq::ledger::TdmLaduMainData& dmLaduMainData, QObject* owner = nullptr);
    ~TdmTingimused() override;

    // --- payment terms (tingimused.cpp) -----------------------------------
    // Payment terms by period with the name of the bank that receives card
    // payments; MAKSE_VIIS shows the payment method's name. A new term is
    // for sales and purchases; a saved or deleted term reopens the open
    // pick list quluMakseTingimus.
    zq::db::QueryDataSet& quMakseT() { return *m_quMakseT; }
    zq::db::DataSource& dsMakseT() { return *m_dsMakseT; }
    // MAKSE_T_ID, NIMI, AEG by period and TARNE_T_ID, NIMI of every delivery
    // term, for the partner card.
    zq::db::QueryDataSet& quMaksTingimusLu() { return *m_quMaksTingimusLu; }
    zq::db::QueryDataSet& quTarneTingimusLU() { return *m_quTarneTingimusLU; }
    // "Muud", "Sulas", "Kaardiga", "Pangalink", "COD (...)" for 0 ... 4;
    // other codes their number, the edit text always the number.
    static void quMakseTMAKSE_VIISGetText(zq::db::Field& field, QString& text, bool displayText);

    // --- delivery terms and extra-cost kinds (tingimused_registers.cpp) ---
    // Delivery terms with the transport-cost item's name (no order): the
    // clause shown by its name, an empty place of a clause as "(" + the
    // clause's place + ")", the transport kind by its name, the distance-sale
    // kind by its text. A new term has every flag off; a saved or deleted one
    // reopens the open pick list quluTarneTingimus.
    zq::db::QueryDataSet& quTarneT() { return *m_quTarneT; }
    // Extra-cost kinds: a new one allows VAT (1); its rate is shown as the
    // VAT lookup text. Forbidden VAT (0) stores no rate, required VAT (2)
    // refuses a kind without one. While open it is a user of the warehouse
    // module's quKMLookup.
    zq::db::QueryDataSet& quLisaKuluLiigid() { return *m_quLisaKuluLiigid; }
    // "(ei ole kaugmüük)", "EL-sisene kaugmüük", "EL-välisest riigist
    // imporditud kauba kaugmüük" by KAUGMYYK 0, 1, 2.
    static QStringList KaugMyykTexts();
    // "Keelatud", "Lubatud", "Kohustuslik" by KM_KOHUSTUSLIK 0, 1, 2.
    static QStringList KmKohustuslikTexts();

    // --- a partner's discounts (tingimused_soodustus.cpp) ------------------
    // A partner's discounts (detail of dsPartner): general rows and rows of
    // one of its contracts, each valid within optional dates. Saving or
    // deleting a row reads the partner again, so that its card shows the
    // discount the database now holds. A row is refused when its percentage
    // is missing or outside -100 ... 100, its validity ends before it
    // begins, or its contract belongs to another partner.
    zq::db::QueryDataSet& quPartLepSoodust() { return *m_quPartLepSoodust; }
    zq::db::DataSource& dsPartLepSoodust() { return *m_dsPartLepSoodust; }
    // The rows' select without its condition on the partner.
    static QString PartLepSoodustSelect();
    void quPartLepSoodustNewRecord(zq::db::DataSet& ds);
    void quPartLepSoodustBeforePost(zq::db::DataSet& ds);

    // --- the pick lists (tingimused_picklists.cpp) ---------------------------
    // The pick lists of the payment and delivery terms (MAKSE_T_ID, NIMI,
    // AEG by period; TARNE_T_ID, NIMI and the Intrastat and distance-sale
    // fields by name).
    zq::db::QueryDataSet& quluMakseTingimus() { return *m_quluMakseTingimus; }
    zq::db::QueryDataSet& quluTarneTingimus() { return *m_quluTarneTingimus; }
    // The price lists a partner's sales default to (HK_ID, NIMI).
    zq::db::QueryDataSet& quluHinnakiri() { return *m_quluHinnakiri; }
    // The warehouse module's refresh found the base data changed: the three
    // pick lists are opened anew.
    void ReopenBaseDataLists() override;
    // The delivery term's facts from the pick list quluTarneTingimus (which
    // must be open): Locate positions it, false for 0 and for a term it
    // does not hold; the getters answer empty, false or 0 then.
    bool LocateTarneT(int tarneTId);
    QString GetTarneTIncoterm(int tarneTId);
    QString GetTarneTIncotermKoht(int tarneTId);
    QString GetTarneTTranspLiik(int tarneTId);
    bool IsTarneTMTAMVV(int tarneTId);
    bool IsTarneTKSEOM(int tarneTId);
    bool IsTarneTKPKKMS(int tarneTId);
    int GetTarneTKaugmyyk(int tarneTId);

private:
    void createPickListDatasets();
    QString tarneTText(int tarneTId, const char* column);
    int tarneTFlag(int tarneTId, const char* column);
    void createMakseTDatasets();
    void makseTRules();
    void createTarneTDataset();
    void createLisaKuluLiigidDataset();
    void createPartLepSoodustDataset();

    TDataSetPtr m_quMakseT = nullptr, m_quMaksTingimusLu = nullptr, m_quTarneTingimusLU = nullptr,
                m_quTarneT = nullptr, m_quLisaKuluLiigid = nullptr, m_quPartLepSoodust = nullptr,
                m_quluMakseTingimus = nullptr, m_quluTarneTingimus = nullptr, m_quluHinnakiri = nullptr;
    TSourcePtr m_dsMakseT = nullptr, m_dsPartLepSoodust = nullptr;
};

} // namespace zq::ledger::terms
