#pragma once

#include "core/db/datasetmodel.h"
#include "registers/persons/kogumpens.h"
#include "registers/persons/torregexp.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
class Field;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::persons {

// How a row of the person lists is drawn.
struct TIsikuReaStiil {
    bool labiKriipsutatud = false; // deleted, or employment ended before this month
    bool hall = false;             // a deleted row that is not selected
};

// What the person pick list searches: the ID as search criteria (numbers,
// ranges, alternatives), part of the first or last name, and the two
// state filters.
struct TIsikuValikuOtsing {
    QString id;
    QString nimi;
    bool ainultKehtivad = true;
    bool naitaLahkunuid = true;
    // Only persons without a pay package or a work schedule in force today.
    bool palgaPakettPuudub = false;
    bool tooGraafikPuudub = false;
    // The class: ids as search criteria ("3;5", "2..4"), or a text found in
    // the class's name.
    QString klass;
};

// One condition of the person filters, by the name the lists keep it
// under ("I_K_ID", "AINULT_KEHTIVAD", "NAITA_TOOLT_LAHKUNUID", "NIMI",
// "PALGA_PAKETITA", "TOOGRAAF_LIIGITA", "I_K_KLASS"), with its bound values.
struct TIsikuTingimus {
    QString nimi;
    QString tingimus;
    QVariantMap params;
};

// The search of the small person registers (classes, identity document
// kinds, education levels): the code equal to the typed one (a number for
// the classes; a code that is no whole number then finds nothing), the
// text found in the name; typed texts are bound.
struct TIsikuRegistriOtsing {
    QString select;
    QString koodVeerg, nimiVeerg, jarjestus;
    bool koodArvuna = false;
    QString sql(const QString& kood, const QString& nimi, const QString& collate, QVariantMap& params) const;
    static const TIsikuRegistriOtsing& Klassid();
    static const TIsikuRegistriOtsing& DokLiigid();
    static const TIsikuRegistriOtsing& HaridusTasemed();
};

// The program-wide module of person cards, made once after the login and
// kept until the program ends: the datasets of the person lists and a
// card's version history on its own no-wait transaction, the central
// classifiers a card shows by name, the shared field texts of card columns,
// the check of a card against the funded-pension register and the
// employment-register entries. No widgets: the lists draw rows by
// IsikudListReaStiil, questions go through the installed user dialogs.
class TdmIsikuKaardid : public QObject {
    Q_OBJECT
public:
    explicit TdmIsikuKaardid(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner = nullptr);
    ~TdmIsikuKaardid() override;

    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }
    zq::db::Transaction& trIsikuKaardid() { return *m_tr; }

    zq::db::QueryDataSet& quIsikuKaardid() { return *m_quIsikuKaardid; }
    zq::db::QueryDataSet& quIsikuKaardidMdi() { return *m_quIsikuKaardidMdi; }
    zq::db::QueryDataSet& quIsikuKaardiAjalugu() { return *m_quIsikuKaardiAjalugu; }
    zq::db::QueryDataSet& quHaridusTasemedL() { return *m_quHaridusTasemedL; }
    zq::db::QueryDataSet& quIsikuDokLiigidL() { return *m_quIsikuDokLiigidL; }
    zq::db::QueryDataSet& quTLLopetamLiigidL() { return *m_quTLLopetamLiigidL; }
    zq::db::QueryDataSet& quTLPeatumLiigidL() { return *m_quTLPeatumLiigidL; }
    zq::db::QueryDataSet& quTooTasuLiigidL() { return *m_quTooTasuLiigidL; }
    zq::db::QueryDataSet& quAmetidL() { return *m_quAmetidL; }
    zq::db::QueryDataSet& quOtsiAmet() { return *m_quOtsiAmet; }

    // The funded-pension register (the start-up reads it from the ini).
    TKogumPensTeenus KogumPensTeenus;
    // The folder of employment-register entries; empty: the company's
    // documents folder "TooReg", made after asking when it is missing.
    QString TorKataloog;

    // --- funded pension -------------------------------------------------------
    // Checks the card row against the register; true when the row was
    // corrected. Interactively the answer is shown (and a correction asked
    // when allowed); in batch mode (a result list given) lines go to the list
    // and the permission alone decides, the correction then posted and
    // committed.
    bool KontrolliKogumPensInfo(zq::db::DataSet& ds, bool voibKorrigeerida, QStringList* tulemused,
                                const QString& nimi, bool interaktiivne);
    void KaardiKogumPensInfo(zq::db::DataSet& ds, TIKPInfo& info) const;
    // Checks every row of a card list (correcting, not interactive) and
    // gives the summary to show: the count, the changed persons and the
    // errors; empty for an empty list.
    QString KontrolliKoikKogumPens(zq::db::DataSet& ds);
    // Writes the answer into the row when the row's personal code is the
    // answer's; with post the row is posted and its transaction committed
    // with retaining.
    void RakendaKogumPensInfo(zq::db::DataSet& ds, bool post, const TIKPInfo& info);

    // --- employment register ------------------------------------------------
    // The entry of the card row (registration, change or end); the file
    // name, empty when the question was not confirmed.
    QString KoostaTorKanne(zq::db::DataSet& ds, const QString& caption, const QString& ametiKood);
    // The entry of a contract suspension row (TOR_TL_PEAT_KOOD, I_K_ID and
    // TL_P_ALGUS / TL_P_LOPP or PEAT_ALATES / PEAT_KUNI); the caption is not
    // used.
    QString KoostaTorPeatumiseKanne(zq::db::DataSet& ds, const QString& caption);

    // --- field texts and rows --------------------------------------------------
    void OnKoodSetText(zq::db::Field& field, const QString& text);
    void OnDateFieldSetText(zq::db::Field& field, const QString& text);
    void OnNumericFieldSetText(zq::db::Field& field, const QString& text);
    void quIsikuKaardiAjaluguMUUDAT_KIRJELDUSGetText(zq::db::Field& field, QString& text, bool displayText);
    void OnStateGetText(zq::db::Field& field, QString& text, bool displayText);
    void OnMuudatPohjusGetText(zq::db::Field& field, QString& text, bool displayText);
    void quIsikuKaardidISIKU_SEOS_LIIKGetText(zq::db::Field& field, QString& text, bool displayText);
    void OnBoolJahEiGetText(zq::db::Field& field, QString& text, bool displayText);
    static TIsikuReaStiil IsikudListReaStiil(zq::db::DataSet& ds, bool selected,
                                             const QDate& today = QDate::currentDate());

    // --- the person pick list ------------------------------------------------
    // The statement of the pick list (newest rows of every card as the
    // filters choose, by last and first name); typed names travel in
    // params. An ID text that is no search criterion raises its error.
    QString IsikuValikuSQL(const TIsikuValikuOtsing& otsing, QVariantMap& params,
                           const QDate& today = QDate::currentDate()) const;
    // The professions list: the code compared whole, the text found in the
    // type's or the profession's name whatever the letter case; typed texts
    // travel in params.
    QString AmetidSQL(const QString& kood, const QString& nimi, QVariantMap& params) const;
    // A card's versions, newest first, for the card id in :I_K_ID; with
    // ainultOiged the versions made as error corrections are left out.
    static QString KaardiAjaluguSQL(bool ainultOiged);
    // The newest version of the card, 0 when there is none.
    static int UusimVersioon(int iKId, zq::db::Transaction& tr);
    // The read-only transaction of the central classifiers (professions).
    zq::db::Transaction& trKesk() { return *m_trKesk; }

    // Whether a class filter text is ids as search criteria rather than a
    // part of a class name.
    static bool KlassOnIdd(const QString& klass);

    // The conditions of the filters that are set, in the pick list's order.
    std::vector<TIsikuTingimus> IsikuValikuTingimused(const TIsikuValikuOtsing& otsing,
                                                      const QDate& today = QDate::currentDate()) const;

    // A dataset for one pick list, on the caller's transaction.
    std::unique_ptr<zq::db::QueryDataSet> LooIsikuValik(zq::db::Transaction& tr);

    // The display labels of the person-card columns, for any dataset of
    // cards.
    static void SetIsikuKaardiLabels(zq::db::DataSet& ds);
    // The columns the lists of cards show, by the cards' own captions: the
    // person, the employment (with the object class when withObject, which
    // names it "Objekt") and the funded pension.
    static zq::db::FieldCaptions cardColumns(bool withObject);
    // Shows the ground of an ended employment by its name.
    void ShowLopetamiseLiigiNimi(zq::db::DataSet& ds);
    // Binds the shared texts and typed-text handlers to a card dataset.
    void BindKaardiVaeljad(zq::db::DataSet& ds);

private:
    void createDataSets();
    QString torKataloog();
    QString writeTorKirje(const TTorKirje& kirje);
    QString lopetamiseAluseKood(const QString& liik);

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_tr, m_trKesk;
    std::unique_ptr<zq::db::QueryDataSet> m_quIsikuKaardid, m_quIsikuKaardidMdi, m_quIsikuKaardiAjalugu;
    std::unique_ptr<zq::db::QueryDataSet> m_quHaridusTasemedL, m_quIsikuDokLiigidL, m_quTLLopetamLiigidL,
        m_quTLPeatumLiigidL, m_quTooTasuLiigidL, m_quAmetidL, m_quOtsiAmet;
};

} // namespace zq::persons
