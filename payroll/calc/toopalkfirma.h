#pragma once

#include "core/maindata/maindata_host.h"
#include "core/util/listeners.h"
#include "payroll/calc/dokajalugu.h"
#include "payroll/calc/eraldised.h"
#include "payroll/calc/isikuandmed.h"
#include "payroll/calc/isikukaardidata.h"
#include "payroll/calc/lopparve.h"
#include "payroll/calc/maarad.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "payroll/calc/peatumised.h"
#include "payroll/calc/puhkuseseis.h"
#include "payroll/calc/toopalk.h"
#include "payroll/calc/toopalkfirma_aknad.h"
#include "payroll/calc/uuspais.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zq::db {
class DataSet;
class Field;
class MemDataSet;
class Query;
class Transaction;
enum class DataAction;
} // namespace zq::db

namespace zq::util {
class EZQError;
}

namespace zq::payroll {

// The payroll data of the open company in one module: periods, person
// cards, packages and formulas, constants, products and work units done,
// calculation cards and payroll orders, working time and schedules,
// suspensions and absences. All of it runs on the module's own no-wait
// transaction, which the module never ends: every change is committed with
// retaining right after it, so other users see it at once and the open
// datasets stay where they are. The rules of these datasets live in their
// events (field checks, state texts, the confirmed-period refusal); those
// of the absences and of the vacation-pay provisions are wired by the parts
// the module owns for them (Peatumised(), Eraldised()), and the formulas'
// person attributes and dated rates are read by two more (IsikuAndmed(),
// Maarad()), each on the module's transaction.
//
// Made by the program after the login, with the company open; a test makes
// its own over the demo company.
//
// Error model of the period run (ArvutaPerioodiKaardid, ArvutaIsikuKaart,
// LooPalgaArvestKaart): each failure reaches the caller once, either as the
// answer or as an exception, never both. A failure of one person's card is
// the card's: it goes back to its savepoint, the error is shown once, and
// the answer says so (the given existing id, or none) while the run goes on.
// The run answers false only when the user stopped it at the working-time
// question; a missing pay day stops the loop with its message and answers
// true. Any other failure leaves the run as its exception, neither shown nor
// answered, and the cards saved before it stay saved.
class TdmPalgaArvestKaart;
class TPalgaArvutuseKontekst;

// A read statement of the payroll module: the one a run keeps prepared on
// its transaction, closed again for its next use when this goes, or one of
// its own prepared for this read alone.
class TPalgaLause {
public:
    TPalgaLause(zq::db::Query* hoitud, zq::db::Transaction& tr, const QString& sql);
    TPalgaLause(TPalgaLause&&) noexcept;
    TPalgaLause(const TPalgaLause&) = delete;
    TPalgaLause& operator=(const TPalgaLause&) = delete;
    ~TPalgaLause();
    zq::db::Query& operator*() const { return *m_q; }
    zq::db::Query* operator->() const { return m_q; }

private:
    std::unique_ptr<zq::db::Query> m_oma;
    zq::db::Query* m_q = nullptr;
};

class TdmTooPalkFirma : public TdmTooPalk, private zq::maindata::TFirPangaKontoKuulaja {
    Q_OBJECT
public:
    explicit TdmTooPalkFirma(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner = nullptr);
    ~TdmTooPalkFirma() override;

    zq::db::Transaction& GetTransaction() { return *m_trTooPalkFirma; }
    // The rows of a read on the module's transaction, each row its columns'
    // values; the transaction stays open for the module's lists.
    std::vector<QVariantList> loeRead(const QString& sql, const QVariantMap& params = {});

    // --- datasets ----------------------------------------------------------
    zq::db::QueryDataSet& quPalgaPerioodid() { return dataSet("quPalgaPerioodid"); }
    zq::db::QueryDataSet& quPalgaKonst() { return dataSet("quPalgaKonst"); }
    zq::db::QueryDataSet& quPalgaPaketid() { return dataSet("quPalgaPaketid"); }
    zq::db::QueryDataSet& quPalgaValemid() { return dataSet("quPalgaValemid"); }
    zq::db::QueryDataSet& quIsikuKaardid() { return dataSet("quIsikuKaardid"); }
    zq::db::QueryDataSet& quPalgaArvestKaardid() { return dataSet("quPalgaArvestKaardid"); }
    zq::db::QueryDataSet& quPalgaOrderid() { return dataSet("quPalgaOrderid"); }
    zq::db::QueryDataSet& quPalgaAkAjalugu() { return dataSet("quPalgaAkAjalugu"); }
    zq::db::QueryDataSet& quPalgaOrderiAjalugu() { return dataSet("quPalgaOrderiAjalugu"); }
    zq::db::QueryDataSet& quHaigusLehed() { return dataSet("quHaigusLehed"); }
    zq::db::QueryDataSet& quTooAegKokku() { return dataSet("quTooAegKokku"); }
    zq::db::QueryDataSet& quTooGraafik() { return dataSet("quTooGraafik"); }
    zq::db::QueryDataSet& quTooGrPausid() { return dataSet("quTooGrPausid"); }
    zq::db::QueryDataSet& quIsikuTooGraafikud() { return dataSet("quIsikuTooGraafikud"); }
    zq::db::QueryDataSet& quTooAeg() { return dataSet("quTooAeg"); }
    zq::db::QueryDataSet& quTgkRead() { return dataSet("quTgkRead"); }
    zq::db::QueryDataSet& quTgKirjeldused() { return dataSet("quTgKirjeldused"); }
    zq::db::QueryDataSet& quTgkReaPaus() { return dataSet("quTgkReaPaus"); }
    zq::db::QueryDataSet& quTegelikPuhkus() { return dataSet("quTegelikPuhkus"); }
    zq::db::QueryDataSet& quPuhkuseGraafik() { return dataSet("quPuhkuseGraafik"); }
    // Payment states 0 "Pole makstud", 1 "Makse töös", 2 "Makse teostatud".
    zq::db::MemDataSet& tamMakseSeisundLU() { return *m_tamMakseSeisundLU; }

    // --- module operations ---------------------------------------------------
    // Commits the module's transaction with retaining when it is active.
    void SaveChangesAfterPost(zq::db::DataSet& ds);
    // A classifier row copied from the central classifiers (copy mark above
    // 0) cannot be changed here: the message is shown and the edit or delete
    // abandoned silently.
    void KontrolliYldOmadus(zq::db::Field& copyMark);

    // The base currency at the date (a null date: today).
    QString GetBaasValuuta(const QDate& date = {}) const;
    // How many internal pay types name the code as their vacation,
    // vacation-compensation or sick-benefit pay type; with exactly one, its
    // code (trimmed) in basePayType.
    int LeiaAlustasuLiik(const QString& tasuLiik, QString* basePayType = nullptr);
    static bool IsNumericFilterExpr(const QString& text);
    // A typed date and time completed: the date part as the main data
    // module completes dates, the part after the first blank as a time.
    QString NormaliseeriAjatempel(const QString& text) const;

    // --- constants, tax rates and currency ratios of the formulas -------------
    // Read through the module's transaction.
    maarad::TPalgaMaarad& Maarad() { return *m_maarad; }

    // --- person attributes and income-tax rates of the formulas ---------------
    // Read through the module's transaction.
    isikuandmed::TIsikuAndmed& IsikuAndmed() { return *m_isikuAndmed; }
    // The open company's jurisdiction code: 0 Estonia, 1 Finland, -1 other.
    int JurKood() const;

    // --- net to gross (toopalkfirma_netostbruto.cpp) ---------------------------------
    // Whether the person has a tax-free income application for the date's
    // month; its monthly maximum in *maksimum (-1 when it names none).
    bool LeiaMaksuvabaTuluAvaldus(int iKId, double* maksimum, const QDate& date);
    // The gross amount of the pay type that leaves the net after the
    // employee's contributions and income tax on the pay date, with the
    // tax-free income it uses in maksuvabaTulu. Estonia from 2014 only.
    double ArvutaNetostBruto(int iKId, const QDate& makseKuup, double varasemNeto, double& maksuvabaTulu,
                             const QString& tasuLiik, double neto);

    // --- work schedules ----------------------------------------------------------
    enum class TGenereerimiseViis : int { Loenda = 0, Kirjuta = 1 };
    // The overlap of the piece with the window when the piece's start or end
    // lies inside it (bounds included), else 0. In days.
    static double KattuvAeg(double aknaAlgus, double aknaLopp, double algus, double lopp);
    // Lays one description over the range for the person: writes the shifts
    // and their pauses, or adds their time inside the count window to the
    // accumulator (days).
    void GenereeriKirjeldusest(int iKId, int tgKirjeldusId, const QDateTime& algus, const QDateTime& lopp,
                               const QDateTime& ankur, zq::db::Transaction& tr, TGenereerimiseViis viis,
                               double* kogus = nullptr, double aknaAlgus = 0, double aknaLopp = 0);
    // The norm of the window from the person's descriptions assigned over the
    // range (days); false, and the norm untouched, without an assignment.
    bool ArvutaNormKirjeldustest(int iKId, double& norm, const QDate& algus, const QDate& lopp,
                                 const QDateTime& aknaAlgus, const QDateTime& aknaLopp,
                                 zq::db::Transaction* tr = nullptr);
    void KustutaTooGraafikud(int iKId, zq::db::Transaction& tr, const QDate& algus, const QDate& lopp);
    bool OnTooGraafikuid(int iKId, zq::db::Transaction& tr, const QDate& algus, const QDate& lopp);
    // The person's shifts in the suspension's range (outside confirmed
    // periods) are linked to it, and only those.
    void SeoGraafikPeatumisega(int peatumiseId, int iKId, const QDate& algus, const QDate& lopp,
                               zq::db::Transaction& tr);
    qint64 UusGeneraatoriVaartus(const QString& generaator);
    // Generates the schedules of the period's persons (the person choice of
    // the parameters) from their descriptions; false when the user declined
    // one of the two questions (nothing written then). The caller commits.
    bool GenereeriTooGraafikud(const TPalgaPerArvutParams& params, zq::db::Transaction& tr);
    // The menu's generation: the same in the module's transaction, whose work
    // is then committed with retaining (the lists stay open on it).
    bool genereeriJaKinnitaTooGraafikud(const TPalgaPerArvutParams& params);
    // The same for the persons that pass a condition on ISIKUTE_POHI (and the
    // current card as ISIKU_KAARDID), its text starting with " AND ".
    bool GenereeriTooGraafikudTingimusega(const QDate& algus, const QDate& lopp, const TSqlTingimus& filter,
                                          zq::db::Transaction& tr);

    // --- working time --------------------------------------------------------------
    // Recorded working time of the period replaced by the scheduled shifts
    // cut at their pauses, for the chosen persons whose time is not entered
    // by hand. Commits the transaction with retaining.
    void KopeeriGraafikTooajaks(const TPalgaPerArvutParams& params, zq::db::Transaction& tr);
    // The same for a condition on TOOGRAAFIK (and the current card as
    // ISIKU_KAARDID).
    void KopeeriGraafikTooajaksTingimusega(const QDate& algus, const QDate& lopp, const TSqlTingimus& filter,
                                           zq::db::Transaction& tr);
    // A person's working-time summary of an interval inside a period, in days.
    struct TTooajaKokkuvote {
        double norm = 0;
        double planeeritud = 0;
        double tootatud = 0;
        double yletunnid = 0;
        double pyhad = 0;
        double puhkepaevad = 0;
        double oo = 0;
        double ohtu = 0;
        double paev = 0;
        double ylekantud = 0;
    };
    void ArvutaTooajaKokkuvote(int iKId, double& norm, const QDate& perAlgus, const QDate& perLopp,
                               const QDate& vahemikuAlgus, const QDate& vahemikuLopp, double& planeeritud,
                               double& tootatud, double& yletunnid, double& pyhad, double& puhkepaevad,
                               double& oo, double& ohtu, double& paev, double* ylekantud = nullptr);
    TTooajaKokkuvote ArvutaTooajaKokkuvote(int iKId, const QDate& perAlgus, const QDate& perLopp,
                                           const QDate& vahemikuAlgus, const QDate& vahemikuLopp,
                                           bool ylekantud = false);
    // Stores a summary (hours) through TOOAEG_KOKKU_INS_UPD; its row id. Does
    // not commit.
    int SalvestaTooajaKokkuvote(int iKId, int pPerId, double norm, double planeeritud, double tootatud,
                                double yletunnid, double pyhad, double puhkepaevad, double oo, double ohtu,
                                double paev, double yletunnidTasuda);
    // The person's totals of the run's period (the card's employment as the
    // interval), computed and stored in hours; the overtime worked is the
    // overtime to pay. The row id. Does not commit.
    int SalvestaIsikuTooajaKokkuvote(int iKId, const TPalgaPerArvutParams& params);
    // The totals dataset shows the rows of the period (0: every period),
    // opened when it was closed.
    void NaitaTooAegKokkuPerioodi(int pPerId);
    // The message of one person's working time over a date range: the norm
    // from the schedule and from the descriptions, planned and worked time,
    // overtime with the balance brought forward, and the worked time by
    // holiday, rest day, night, evening and day, each in hours.
    QString IsikuTooaegKokkuTekst(int iKId, const QString& nimi, const QDate& algus, const QDate& lopp);

    // --- date texts of the absence checks and payroll lists -------------------
    // A null date for a blank text; otherwise the completed text read as a
    // date (a text that is no date raises the conversion error).
    QDate LoeKuupaev(const QString& text) const;
    QString NormaliseeriKuupaev(const QString& text) const;
    // Reads a date whose parts may be separated by "/" or the date separator
    // and whose month may be a short month name ("5/veebr/2024").
    static QDate TekstKuupaevaks(const QString& text);

    // --- document history ------------------------------------------------------
    // The versions of a card or an order number in the pick list the program
    // lends (TTooPalkFirmaLaen<TLihtValik>).
    ajalugu::TDokAjalugu& Ajalugu() { return *m_ajalugu; }

    // --- payroll periods ---------------------------------------------------------
    // The period list's record filter: with both flags equal every period
    // passes, otherwise only the unconfirmed or only the confirmed ones.
    bool PerFiltKinnitamata = false;
    bool PerFiltKinnitatud = false;
    void quPalgaPerioodidFilterRecord(zq::db::DataSet& ds, bool& accept) const;
    // The name of a period as the lists show it: both dates joined by "-".
    static QString PerioodiNimi(const QDate& algus, const QDate& lopp);
    // The first (by start) or last period: its id and dates, 0 when none.
    int GetPeriood(QDate& algus, QDate& lopp, bool esimene);
    int GetViimanePeriood(QDate& algus, QDate& lopp) { return GetPeriood(algus, lopp, false); }
    int GetEsimenePeriood(QDate& algus, QDate& lopp) { return GetPeriood(algus, lopp, true); }
    QDate GetEsimesePerioodiAlgus();
    // The dates proposed for the period after one that ends on viimaneLopp:
    // the next day, and the last day of that day's month plus the day of
    // month less one. A null end proposes nothing.
    static void PakuUusPeriood(const QDate& viimaneLopp, QDate& algus, QDate& lopp);
    // The typed dates of a new period read and checked; raises EZQError with
    // the reason (a missing date, a text that is no date, start after end).
    void LoeUuePerioodiKuupaevad(const QString& algusTekst, const QString& loppTekst, QDate& algus,
                                 QDate& lopp) const;
    // A new period after the base period: its id; -1 when the database
    // refused an overlap (shown); 0 when the start lies in the locked payroll
    // period (shown).
    int UusPalgaPeriood(int alusPerId, const QDate& algus, const QDate& lopp);
    // Unconfirmed calculation cards of the period (extra cards too), with
    // how many of them are empty; the condition may name the person card.
    int LoeKinnitamataKaardid(int perId, int* tyhjadKaardid = nullptr, const TSqlTingimus& lisaTingimus = {});
    // Unconfirmed payroll orders whose payment date lies in the range.
    int LoeKinnitamataOrderid(const TSqlTingimus& lisaTingimus, const QDate& lopp, const QDate& algus);
    // Confirms the period (and moves the payroll lock to its end when the
    // user may) or withdraws the confirmation (moving a lock that covers its
    // start back, with a reason). True when the period changed.
    bool KinnitaPalgaPeriood(int perId, bool kinnita);
    // Whether a confirmed period overlaps the range (a null end: open).
    bool OnLukustatudPerioodis(const QDate& algus, const QDate& lopp);
    // Whether the period that holds the date is confirmed; found, and whether
    // the date is that period's first or last day.
    bool GetKuupaevaPeriood(const QDate& date, bool* leitud = nullptr, bool* esimenePaev = nullptr,
                            bool* viimanePaev = nullptr);
    // Whether an absence's start (end) may move from the old date to the new
    // one when confirmed periods are involved.
    bool VoibAlgusKuupMuuta(const QDate& uus, const QDate& vana);
    bool VoibLopuKuupMuuta(const QDate& uus, const QDate& vana);

    // --- the period calculation run ---------------------------------------------------
    // The card windows lent for the run; none when nothing opens them.
    TPalgaKaardiAknad* kaardiAknad() const { return m_kaardiAknad; }
    // The cards of the filter's persons in the period; false when the user
    // stopped at the working-time question.
    bool ArvutaPerioodiKaardid(const TPalgaPerArvutParams& params);
    // True to go on: every person has a package, or the user leaves those
    // without one out.
    bool KontrolliPalgapaketid(const TPalgaPerArvutParams& params);
    // Lists the persons whose working time is missing or unverified; true
    // when someone was listed.
    bool KontrolliTooajad(const TPalgaPerArvutParams& params, QString& isikud, bool puuduvad,
                          bool kinnitamata, bool ainultKontroll);
    bool ArvutaPerioodiTooYhikud(const TPalgaPerArvutParams& params);
    // The expected pay date after the reference date; a null date when no pay
    // day is known (with the message when asked).
    QDate GetMakstaKuupaev(int iKId, bool naitaViga, const QDate& viiteKuup);
    static QDate MakstaKuupaev(int maksePaev, const QDate& viiteKuup);
    // The person's card of the period computed and saved: its id, or the
    // given existing id when the computation failed. A run passes its
    // context, whose transaction, statements and inputs the card then uses.
    int ArvutaIsikuKaart(int iKId, int perId, const QDate& perAlgus, const QDate& perLopp,
                         const QDate& algusEri, const QDate& loppEri, const QDate& makstaKuup,
                         int olemasolevId, TPalgaArvutuseKontekst* kontekst = nullptr);
    // An open card module: the existing card, or a new one with its head
    // posted (being made, or valid at once for a caller that computes and
    // saves it in one step); none when the head could not be made (shown).
    std::unique_ptr<TdmPalgaArvestKaart> LooPalgaArvestKaart(int iKId, int perId, const QDate& perAlgus,
                                                             const QDate& perLopp, const QDate& algusEri,
                                                             const QDate& loppEri, const QDate& makstaKuup,
                                                             int olemasolevId, int lisakaart,
                                                             TPalgaArvutuseKontekst* kontekst = nullptr,
                                                             TUusPais pais = TUusPais::Koostamisel);
    // The person's main card of the period (0 for none) and whether it is
    // confirmed.
    int LeiaPerioodiKaart(int iKId, int perId, int valjaArvatudNr, bool* kinnitatud);
    // Appends a list entry: every fourth starts a new line.
    static void LisaIsikNimekirja(QString& nimekiri, int& arv, int iKId, const QString& nimi);

    // --- average pay, vacation days, vacation status and vacation pay ------------
    // (toopalkfirma_keskmine.cpp, toopalkfirma_puhkusepaevad.cpp,
    // toopalkfirma_puhkuseseis.cpp, toopalkfirma_puhkusetasu.cpp)
    // The base month by month, the base per pay type and dimensions with the
    // pay types derived from it, and the averages shown by the average-pay
    // command. Kept until the next computation that fills them.
    zq::db::MemDataSet& tamPerTasud();
    zq::db::MemDataSet& tamPTAlusTasud();
    zq::db::MemDataSet& tamKeskmTasud();
    // The vacation and average-pay bases of the person's confirmed cards in
    // the window, each card prorated to its days inside (counted from the
    // first of the window's first month). A card without days counts 0 and
    // adds a line to the errors. Always true.
    bool ArvutaKeskmiseAlustasud(int iKId, zq::db::Transaction& tr, bool perTasud, QString valKood,
                                 QString* detailid, bool alusTasuLiigid, zq::Decimal* keskmiseAlus,
                                 zq::Decimal* puhkuseAlus, const QDate& lopp, const QDate& algus,
                                 QString* vead = nullptr);
    void LisaKuuTasud(int iKId, const QString& valKood, double keskmine, double puhkus, double kokku,
                      const QDate& lopp, const QDate& algus);
    void LisaAlustasuLiik(const QString& tasuLiik, const QString& puhkuseTasuLiik, bool otsi, int lepingId,
                          int projektId, const QString& objkl3, const QString& objkl2, const QString& objkl,
                          int sisaldubKeskmises, int sisaldubPuhkuses, const QString& haigusV2,
                          const QString& haigusV1, const QString& haigusTasuLiik, const QString& kompTasuLiik,
                          double keskmine, double puhkus);
    // How many 29 February days lie between start and end.
    static int VeebruariLisapaevi(const QDate& lopp, const QDate& algus);
    // The company's days that are no vacation days in the range: public
    // holidays, and Sundays too where Finland regulates the company.
    int MittePuhkusePaevi(const QDate& algus, const QDate& lopp, zq::db::Transaction& tr);
    // The vacation days of the person from the accrual start S to its end E.
    TPuhkusePaevad ArvutaPuhkusePaevad(int iKId, zq::db::Transaction& tr, const QDate& S, const QDate& E,
                                       const zq::Decimal& saadaPaevi);
    // The three average day pays of the six months before E (E's month too
    // with kaasaKuu when E is its month's last day); the opening months of
    // the status come before the accrual start S.
    TKeskmineTasu ArvutaKeskmineTasu(TPuhkuseSeis& seis, zq::db::Transaction& tr, bool perTasud,
                                     bool kaasaKuu, bool alusTasuLiigid);
    // The whole status computed without showing anything.
    TPuhkuseSeis LeiaPuhkuseSeis(int iKId, zq::db::Transaction& tr, bool perTasud, bool kaasaKuu,
                                 bool alusTasuLiigid, bool pohipuhkusVajalik, const QDate& kuupaev);
    // The confirmed card rows counted in the vacation base of a status's
    // window, one per card and pay type; parameters :I_K_ID, :ALGUS, :LOPP.
    static QString PuhkuseAluseKaardidSql();
    // The status report text of a computed status.
    static QString PuhkuseSeisuTekst(const TPuhkuseSeis& seis);
    // The status of the person at the date: shows the report (no places
    // given and not perTasud), or the two average-pay lists (perTasud), or
    // only fills the places given. Errors go to the text when given, else to
    // the user; false when an error arose.
    bool ArvutaPuhkuseSeis(int iKId, zq::db::Transaction& tr, bool perTasud, bool kaasaKuu,
                           bool alusTasuLiigid, int* keskmisePaevi, zq::Decimal* KPP, int* puhkusePaevi,
                           QString* vead, int* VMK, zq::Decimal* PT, const QDate& kuupaev);
    // --- vacation-pay provisions ------------------------------------------------
    // The run and the rules of the two datasets below.
    eraldised::TPuhkusetasuEraldised& Eraldised() { return *m_eraldised; }
    zq::db::QueryDataSet& quPuhkTasuErald() { return dataSet("quPuhkTasuErald"); }
    zq::db::QueryDataSet& quPuhkTasuEraldRead() { return dataSet("quPuhkTasuEraldRead"); }
    // Shows a run's long text (the error list) in the program's text viewer;
    // lent by the main window. Without it the text goes to a message box.
    TTekstiNaitaja* tekstiNaitaja() const { return m_tekstiNaitaja; }

    // Shows a computed status as the report window; lent by the main
    // window. Without it the report text goes to a message box.
    TPuhkuseSeisuNaitaja* puhkuseSeisuNaitaja() const { return m_puhkuseSeisuNaitaja; }
    // Cards not yet confirmed that hold vacation-base pay in the window:
    // true to go on (none, or the user goes on); with a text the list goes
    // there and the answer is false.
    bool KontrolliKinnitamataKaarte(int iKId, zq::db::Transaction& tr, QString* tekst, const QDate& lopp,
                                    const QDate& algus);
    // Whether a suspension of any kind overlaps the range (an open end: open).
    bool LeiaKattuvadPeatumised(int iKId, zq::db::Transaction& tr, QString* tekst, const QDate& lopp,
                                const QDate& algus);
    // Records the vacation and, when paid, its pay on an extra card of the
    // period that holds the vacation's start. Refusals are shown and save
    // nothing.
    void ArvutaPuhkusetasu(TIsikPuhkuseleParams& params, zq::db::Transaction& tr);
    // The whole sending on vacation after the dialog: flags of the kind, the
    // pay previewed and confirmed, then ArvutaPuhkusetasu. False when the
    // user stopped or the pay could not be computed.
    bool SaadaIsikPuhkusele(TIsikPuhkuseleParams& params);
    // The second working day before the vacation's first day.
    QDate PuhkusetasuVaikeKuupaev(const QDate& algus);

    // --- the final settlement of an ending employment (lopparve.cpp, toosuhte_lopp.cpp) ---
    // The period that holds the date (the first by start when several do),
    // read on the given transaction or on the module's.
    int LeiaPalgaperiood(const QDate& kuupaev, bool& lopetatud, QString& perTekst, QDate& algus, QDate& lopp);
    TLeitudPalgaperiood LeiaPalgaperiood(const QDate& kuupaev);
    TLeitudPalgaperiood LeiaPalgaperiood(const QDate& kuupaev, zq::db::Transaction& tr);
    // The employment dates and kind on the person's newest card version.
    TToosuhteLopp LoeToosuhteLopp(int iKId, zq::db::Transaction& tr);
    // Writes the end and its kind into that card version in place (no new
    // version); does not commit.
    bool MargiToosuhteLopp(int iKId, int versioon, zq::db::Transaction& tr, const QString& liikKood,
                           const QDate& kuupaev);
    // The final settlement card of the period that holds the termination
    // date: the working time up to it with the overtime to pay, the card cut
    // at the date with the vacation compensation rows, the correction of the
    // earned vacation and the termination data on the person card. Asks and
    // shows itself; a refusal ends it with its message.
    void KoostaLopparve(TTooLepLopetamParams& params, zq::db::Transaction& tr);
    // The command after the dialog: the currency, the vacation status at the
    // termination date, the recorded corrections confirmed, then the
    // settlement. False when it stopped before the settlement.
    bool TooLepinguLopetamine(TTooLepLopetamParams& params);
    // --- sick benefit (hyvitiskoef.cpp, haigushyvitis.cpp) ------------------------
    // The schemes of the company's regulating country, their day ranges and,
    // as the coefficient rows' look-up, every range with its scheme. They live
    // in the central database and are read on the main data module's
    // transaction there.
    zq::db::QueryDataSet& quHHyvitArvut() { return dataSet("quHHyvitArvut"); }
    zq::db::QueryDataSet& quHHyvitArvutR() { return dataSet("quHHyvitArvutR"); }
    zq::db::QueryDataSet& quLuHHyvitArvutR() { return dataSet("quLuHHyvitArvutR"); }
    // The voluntary coefficients: heads (the company's general ones first),
    // their rows, and the rows valid for a person at a date (parameters
    // I_K_ID and KUUPAEV).
    zq::db::QueryDataSet& quHHyvitKoefHead() { return dataSet("quHHyvitKoefHead"); }
    zq::db::QueryDataSet& quHHyvitKoef() { return dataSet("quHHyvitKoef"); }
    zq::db::QueryDataSet& quHHyvitKoefUse() { return dataSet("quHHyvitKoefUse"); }
    // The benefit rows of the last computation, one per scheme range that
    // meets the certificate; a change of PAEVATASU_KOEF_USE splits it into
    // its parts and computes SUMMA.
    zq::db::MemDataSet& tamHHyvitRead();
    // The total of SUMMA after the last post, the edited row's SUMMA when its
    // edit began, and the running total the payment dialog shows.
    zq::Decimal HHyvitKokku;
    zq::Decimal HHyvitReaSummaEnne;
    zq::Decimal HHyvitKokkuNaita;
    // The payment dialog over tamHHyvitRead with the explanation text; true
    // when the user confirms. Lent by the program; without it nothing is
    // confirmed and no card is made.
    THaigusHyvitiseMaksmine* haigusHyvitiseMaksmine() const { return m_haigusHyvitiseMaksmine; }
    // The employer's sick benefit of a certificate counted over its chain
    // of earlier certificates, confirmed in the payment dialog and written
    // on an extra card of the period that holds the calculation date: the
    // card's number, 0 when no card was made (the reason has been shown).
    int ArvutaHaigushyvitis(int iKId, int hlPaevadeArv, int esmaneJarg, const QDate& hlLopp,
                            const QDate& hlAlgus, const QDate& kuupaev);
    // Whether the current certificate of quHaigusLehed may be compensated: a
    // sick leave handed to the employer and marked to be compensated.
    bool OnHyvitiseArvutusLubatud(bool teata);
    // "Arvuta hüvitis" on the current certificate: shows an existing card,
    // or checks its release days, asks the calculation date, computes and
    // stores the card's number in the certificate. The number, or 0.
    int ArvutaHaiguslehelHyvitis();
    // The suspension kind of certificate rows (TL_PEAT_LIIK_HAIGUSLEHT);
    // false, and the message when asked, without it.
    bool GetHaiguslehePeatumiseLiik(QString& kood, bool naitaTeadet);
    // Whether the payment dialog's "Salvesta päevatasu koefitsiendid" was
    // ticked: the coefficients the user raised there are then kept as the
    // person's own (SalvestaIsikuHHyvitKoefid) when the card is written.
    bool SalvestaHHyvitKoefd = false;
    // The benefit rows' coefficients above the scheme's as the person's own
    // voluntary coefficients valid from the certificate's first day: one new
    // head for the person and scheme with a row per raised range. Nothing
    // when no coefficient was raised. Commits with retaining.
    void SalvestaIsikuHHyvitKoefid(int iKId, const QDate& alates);
    // Shows (or hides) the vacation-days column PUHKUSEPAEVI of the actual
    // vacations and keeps the window its days are counted in (a null date:
    // that side open).
    void SeaPuhkusePaevadePeriood(bool naita, const QDate& algus, const QDate& lopp);
    bool PuhkusePaevadNaha() const { return m_puhkusePaevadNaha; }
    // The days of the vacation B..E inside the window less its non-vacation
    // days (public holidays, Sundays where they count): the vacation-days
    // column's value.
    int PuhkusePaevadAknas(const QDate& algus, const QDate& lopp);
    // Standing deductions; a deduction goes to a person or to a partner,
    // never both: setting one receiver clears the other.
    zq::db::QueryDataSet& quKinniPidamised() { return dataSet("quKinniPidamised"); }
    // The tax kinds of payroll orders in the company's country (read on the
    // main data module's central transaction) and the company's own bank
    // accounts allowed on invoices, each read whole when opened.
    zq::db::QueryDataSet& quPalgaMaksuLiigidLU() { return dataSet("quPalgaMaksuLiigidLU"); }
    zq::db::QueryDataSet& quFirPangaKontodLU() { return dataSet("quFirPangaKontodLU"); }
    // The company's bank accounts changed in the main data module: an open
    // list of them is read again.
    void FirPangaKontodMuutusid() override;
    // The account number; for display an empty one shows the IBAN.
    void quFirPangaKontodLUPKONTO_NRGetText(zq::db::Field& field, QString& text, bool displayText);
    void quHHyvitKoefHeadISIK_KOGUNIMIGetText(zq::db::Field& field, QString& text, bool displayText);
    void quHHyvitKoefH_HYVIT_ARVUT_R_IDGetText(zq::db::Field& field, QString& text, bool displayText);
    void quLuHHyvitArvutRCalcFields(zq::db::DataSet& ds);
    void quHHyvitKoefBeforePost(zq::db::DataSet& ds);
    void quHaigusLehedHL_PALGA_AK_NRGetText(zq::db::Field& field, QString& text, bool displayText);
    void quTehtudTooYhikuidBeforePost(zq::db::DataSet& ds);

    // --- field and dataset events (wired by the module) ----------------------------
    void OnPalgaAkStateGetText(zq::db::Field& field, QString& text, bool displayText);
    void quPalgaOrderidSTATEGetText(zq::db::Field& field, QString& text, bool displayText);
    void quPalgaOrderidMAKSE_YLEK_SULASGetText(zq::db::Field& field, QString& text, bool displayText);
    void quPalgaOrderidMAKSE_SEISUNDGetText(zq::db::Field& field, QString& text, bool displayText);
    void quPalgaArvestKaardidVAL_KOOD_MAXGetText(zq::db::Field& field, QString& text, bool displayText);
    void quTegelikPuhkusPALGA_AK_NRSetText(zq::db::Field& field, const QString& text);
    void OnTimeFieldSetText(zq::db::Field& field, const QString& text);
    void OnSetTimeStampFieldText(zq::db::Field& field, const QString& text);
    void quPalgaValemidNewRecord(zq::db::DataSet& ds);
    void quPalgaValemidBeforePost(zq::db::DataSet& ds);
    void quTTLSiseBeforePost(zq::db::DataSet& ds);
    void quHaigusLehedBeforePost(zq::db::DataSet& ds);
    void quHaigusLehedHL_LIIKChange(zq::db::Field& field);
    void quTooAegKokkuCalcFields(zq::db::DataSet& ds);
    // --- schedule descriptions (toopalkfirma_kirjeldused.cpp) ---
    // The kind as text: 1 "Nädalapäevad", 2 "Perioodiline", another its number.
    void quTgKirjeldusedTG_KIRJELDUSE_LIIKGetText(zq::db::Field& field, QString& text, bool displayText);
    // A work-day row needs both times; a free-days row keeps none.
    void quTgkReadBeforePost(zq::db::DataSet& ds);
    // A free-days row loses its pauses.
    void quTgkReadAfterPost(zq::db::DataSet& ds);
    // A pause belongs to a posted work-day row.
    void quTgkReaPausBeforeInsert(zq::db::DataSet& ds);
    // Save and delete errors of the absence, working-time and schedule
    // datasets: a refusal because of a confirmed payroll period is shown as
    // such and ends the action quietly (the row keeps its state); a
    // reference that keeps a row from being deleted or changed is refused
    // with a clear text; anything else passes on as it came.
    void HandlePostDeleteError(zq::db::DataSet& ds, const zq::util::EZQError& error,
                               zq::db::DataAction& action);

    // --- absences and the suspensions they produce (peatumised.h) ---------------
    zq::db::QueryDataSet& quTLPeatumised() { return dataSet("quTLPeatumised"); }
    zq::db::QueryDataSet& quTegPuhTLPeat() { return dataSet("quTegPuhTLPeat"); }
    zq::db::QueryDataSet& quHLRead() { return dataSet("quHLRead"); }
    zq::db::QueryDataSet& quHLRidaTLPeatum() { return dataSet("quHLRidaTLPeatum"); }
    zq::db::QueryDataSet& quVtpKorr() { return dataSet("quVtpKorr"); }
    // The rules of these datasets and the employment-register mark.
    peatumised::TPeatumised& Peatumised() { return *m_peatumised; }

    // --- days that are no vacation days, the corrections text (toopalkfirma_seaded.cpp) ---
    // Days of the range (both ends) that are no vacation days: the public
    // holidays, and for a Finnish-regulated company also the Sundays.
    int LoePuhkuseValisedPaevad(const QDate& algus, const QDate& lopp);
    // The person's earned-vacation corrections of the range, one per line.
    void GetVtpKorrTekst(int iKId, QString& tekst, const QDate& algus, const QDate& lopp);

private:
    void createDataSets();
    void createCardDataSets();
    void createAbsenceAndTimeDataSets();
    void wireEvents();
    void wireFieldTexts();
    // The captions the register lists' grids show, set after every open.
    void labelRegisterLists();
    void wirePeriodEvents();
    // The rules of the schedule descriptions, their rows and pauses.
    void wireKirjeldused();
    void createSuspensionDataSets();
    void createSickBenefitDataSets();
    void wireSickBenefit();
    // The deductions, tax-kind and bank-account datasets and the
    // vacation-days column, with their events.
    void createMuudDataSets();
    void wireMuudSundmused();
    void wireUuteRidadeVaikevaartused();
    void naitaHHyvitKokku();
    void jaotaHHyvitKoef(zq::db::DataSet& ds);
    int kirjutaHaigushyvitiseKaart(const QDate& kuupaev, const QDate& hlAlgus, const QDate& hlLopp, int iKId,
                                   int k, const QString& valuuta);
    bool locatePeriood(int perId);
    void salvestaKinnitus(int perId, bool kinnita);
    void commitAfterChanges(zq::db::QueryDataSet& ds);
    void guardCopied(zq::db::QueryDataSet& ds, const char* copyMark);

    void createEraldisedDataSets();
    std::unique_ptr<zq::db::Transaction> m_trTooPalkFirma;
    // This module among the main data module's bank-account listeners.
    zq::util::TListeners<zq::maindata::TFirPangaKontoKuulaja>::Registration m_pangaKontod;
    std::unique_ptr<isikuandmed::TIsikuAndmed> m_isikuAndmed;
    std::unique_ptr<maarad::TPalgaMaarad> m_maarad;
    std::unique_ptr<ajalugu::TDokAjalugu> m_ajalugu;
    std::unique_ptr<eraldised::TPuhkusetasuEraldised> m_eraldised;
    std::unique_ptr<peatumised::TPeatumised> m_peatumised;
    std::unique_ptr<zq::db::MemDataSet> m_tamMakseSeisundLU;
    void lisaAlgsaldoKuud(TPuhkuseSeis& seis, TKeskmineTasu& t, int nOb, bool alusTasuLiigid);
    int looPuhkusetasuKaart(TIsikPuhkuseleParams& params, zq::db::Transaction& tr);
    void naitaKeskmisedTasud(const TPuhkuseSeis& seis);
    void loeIsikuSeisuAndmed(TPuhkuseSeis& seis, zq::db::Transaction& tr);
    std::unique_ptr<zq::db::MemDataSet> m_tamPerTasud;
    std::unique_ptr<zq::db::MemDataSet> m_tamPTAlusTasud;
    std::unique_ptr<zq::db::MemDataSet> m_tamKeskmTasud;
    std::unique_ptr<zq::db::MemDataSet> m_tamHHyvitRead;
    bool m_puhkusePaevadNaha = false;
    QDate m_puhkusePaevadAlgus;
    QDate m_puhkusePaevadLopp;
    std::unique_ptr<zq::db::Query> m_sqlGetAlusTasuLiikArv;
    // The statements a run over many persons keeps (TLauseteHoid).
    zq::db::Transaction* m_hoiuTr = nullptr;
    std::map<QString, std::unique_ptr<zq::db::Query>> m_hoitudLaused;
    std::unique_ptr<zq::db::Query> m_sqlArvutaja2;
    std::unique_ptr<zq::db::Query> m_sqlTasuLiigiMaksud;
    // Holidays of the company's regulating country with the shortening of
    // the day before, by day, read once per range.
    struct TPyhad {
        std::map<qint64, double> paevad; // day -> shortening of the day before (hours)
        bool on(qint64 day) const { return paevad.count(day) > 0; }
        double lyhendus(qint64 day) const {
            const auto it = paevad.find(day);
            return it == paevad.end() ? 0.0 : it->second;
        }
    };
    void loePyhad(TPyhad& pyhad, const QDate& algus, const QDate& lopp, zq::db::Transaction& tr);

public:
    // The statement of a read on the transaction: kept prepared while a run
    // over many persons keeps its statements on that transaction, else
    // prepared for the read alone. Its parameters are set again every time.
    TPalgaLause lause(zq::db::Transaction& tr, const QString& sql);
    // While it lives, the reads on the transaction keep their statements;
    // they are freed as it goes.
    class TLauseteHoid {
    public:
        TLauseteHoid(TdmTooPalkFirma& palk, zq::db::Transaction& tr);
        TLauseteHoid(const TLauseteHoid&) = delete;
        TLauseteHoid& operator=(const TLauseteHoid&) = delete;
        ~TLauseteHoid();

    private:
        TdmTooPalkFirma& m_palk;
        bool m_oma = false;
    };

private:
    // What the windows lend the module for a run (TTooPalkFirmaLaen).
    template <class I> friend class TTooPalkFirmaLaen;
    TPalgaKaardiAknad*& laenuKoht(TPalgaKaardiAknad*) { return m_kaardiAknad; }
    TTekstiNaitaja*& laenuKoht(TTekstiNaitaja*) { return m_tekstiNaitaja; }
    TPuhkuseSeisuNaitaja*& laenuKoht(TPuhkuseSeisuNaitaja*) { return m_puhkuseSeisuNaitaja; }
    THaigusHyvitiseMaksmine*& laenuKoht(THaigusHyvitiseMaksmine*) { return m_haigusHyvitiseMaksmine; }
    TLihtValik*& laenuKoht(TLihtValik*) { return m_lihtValik; }
    TPalgaKaardiAknad* m_kaardiAknad = nullptr;
    TTekstiNaitaja* m_tekstiNaitaja = nullptr;
    TPuhkuseSeisuNaitaja* m_puhkuseSeisuNaitaja = nullptr;
    THaigusHyvitiseMaksmine* m_haigusHyvitiseMaksmine = nullptr;
    TLihtValik* m_lihtValik = nullptr;
};

// While it lives, the module asks the window side it was lent (one of the
// interfaces of toopalkfirma_aknad.h); the one lent before it (or none)
// comes back when it ends.
template <class I> class TTooPalkFirmaLaen {
public:
    TTooPalkFirmaLaen(TdmTooPalkFirma& palk, I& laenatud)
        : m_koht(palk.laenuKoht(static_cast<I*>(nullptr)))
        , m_enne(m_koht) {
        m_koht = &laenatud;
    }
    ~TTooPalkFirmaLaen() { m_koht = m_enne; }
    TTooPalkFirmaLaen(const TTooPalkFirmaLaen&) = delete;
    TTooPalkFirmaLaen& operator=(const TTooPalkFirmaLaen&) = delete;

private:
    I*& m_koht;
    I* m_enne;
};

} // namespace zq::payroll
