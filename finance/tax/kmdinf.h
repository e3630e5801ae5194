#pragma once

#include "core/db/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::statements {
class KujuAruCacheHost;
}

namespace zq::tax {

// The amounts of a line at one reportable VAT rate: of invoices, of credit
// notes and (for sales) the count of special rows. A line holds one per rate
// of TdmKmdInf::Maarad, in that order.
struct KmdMaaraSumma {
    zq::Decimal arved, kreedit;
    int erisus = 0;
};

// One sales entry of the month (quMyygid): its amounts without VAT, the
// parts at each reportable rate and the counts of special rows.
struct KmdMyygiRida {
    int KANDE_NR = 0;
    QDate DOK_KUUP;
    QString DOK_TYYP, DOK_TEG_NR, DOK_TEG_NIMI;
    std::optional<int> ALLKONTO_NR;
    // The sub-account group of the receivable or payable account the
    // sub-account was posted on.
    std::optional<int> AKG_ID;
    QString KANDE_PART_NIMI, KANDE_SELGITUS;
    zq::Decimal ARVED_SUM, KREEDIT_SUM;
    // ARVED_SUM_KM_MAKSUST_<rate>, KREEDIT_SUM_MAKSUST_<rate>, ERISUS_2_<rate>
    std::vector<KmdMaaraSumma> maarad;
    int ERISUS_2_MUUD = 0, ERISUS_3 = 0;
    std::optional<int> PART_ID;
};

// One purchase entry of the month (quOstud): the invoice or credit-note
// total with VAT and the input VAT at each reportable rate.
struct KmdOstuRida {
    int KANDE_NR = 0;
    QDate DOK_KUUP;
    QString DOK_TYYP, DOK_TEG_NR, DOK_TEG_NIMI;
    std::optional<int> ALLKONTO_NR;
    // The sub-account group of the receivable or payable account the
    // sub-account was posted on.
    std::optional<int> AKG_ID;
    QString KANDE_PART_NIMI, KANDE_SELGITUS;
    zq::Decimal ARVED_KOKKU_KMGA, KREEDIT_KOKKU_KMGA;
    // ARVED_KM_SUM_<rate>, KREEDIT_KM_SUM_<rate>
    std::vector<KmdMaaraSumma> maarad;
    int ERISUS_1 = 0, ERISUS_2 = 0;
    std::optional<int> PART_ID;

    // The input VAT of the invoice part and of the credit-note part.
    zq::Decimal arvedKm() const;
    zq::Decimal kreeditKm() const;
};

// Person types of a partner as the annex reads them.
enum class KmdIsikuTyyp { Maaramata = -1, Juriidiline = 0, Fyysiline = 1, Fie = 2 };

// One partner (or sub-account without a partner) of the summary (quAruanne).
struct KmdPartnerRida {
    std::optional<int> PART_ID;
    std::optional<int> ALLKONTO_NR;
    QString PART_NIMI, ALLKONTO_NIMI;
    std::optional<QString> REGNR;
    int ISIKU_TYYP = 0;
    zq::Decimal MARVED_SUM, MKREEDIT_SUM, OARVED_KOKKU_KMGA, OKREEDIT_KOKKU_KMGA;
    // MARVED_SUM_KM_MAKSUST_<rate> and MKREEDIT_SUM_MAKSUST_<rate>
    std::vector<KmdMaaraSumma> myygiMaarad;
    // OARVED_KM_SUM_<rate> and OKREEDIT_KM_SUM_<rate>
    std::vector<KmdMaaraSumma> ostuMaarad;

    // The partner's name, else the sub-account's.
    QString naidatavNimi() const { return PART_NIMI.isEmpty() ? ALLKONTO_NIMI : PART_NIMI; }
    // A registry code is there when it is neither blank nor "0".
    bool onRegNr() const;
    // Natural persons stay out of the annex.
    bool IsAnnexPartner() const { return ISIKU_TYYP != static_cast<int>(KmdIsikuTyyp::Fyysiline); }
    bool omab(const KmdMyygiRida& r) const { return sameKey(r.PART_ID, r.ALLKONTO_NR); }
    bool omab(const KmdOstuRida& r) const { return sameKey(r.PART_ID, r.ALLKONTO_NR); }

private:
    bool sameKey(const std::optional<int>& partId, const std::optional<int>& allkonto) const;
};

// One line of the return's main part (tamPohiOsa).
struct KmdPohiRida {
    QString SELGITUS;
    std::optional<double> SUMMA; // empty when the reference gave no value
    QString ROW_SYMBOL;
};

// The display text of a person type: "MÄÄRAMATA", "Juriidiline isik", ...
QString kmdIsikuTyypText(int tyyp);

// A VAT rate as the file's "taxRate" writes it ("24", "9", "5.5") and as it
// ends the names of its columns ("24", "9", "5_5").
QString kmdMaaraTekst(const zq::Decimal& maar);
QString kmdMaaraVeerg(const zq::Decimal& maar);

// The form of the return for a period: its "version" (empty before the
// tax board asked for one) and the rate lines of "declarationBody" in the
// order of the tax board's schema.
struct KmdVorm {
    QDate alates; // the first period of the form
    const char* versioon;
    std::vector<const char*> maaraRead;
};
const KmdVorm& kmdVorm(const QDate& periood);

// The roles of the accounts the annex reads (KMD_INF_KONTOD.ROLL): the
// sales revenue, the special sales (their entries count with those rows
// only), the sales accounts whose debits are not subtracted, the
// receivables that give a sale its sub-account, the input VAT, the input VAT
// counted as a special case, the payables that give a purchase its
// sub-account, the accounts of a purchase's total with VAT, the extra VAT
// and the special purchase accounts.
enum class KmdKontoRoll {
    Myygitulu,
    EriMyyk,
    DeebetArvestamata,
    Nouded,
    SisendKm,
    SisendKmErisus,
    Volad,
    Kokku,
    LisaKm,
    OstuErisus
};

// The role of a stored code ("MYYGITULU", ...); nullopt for an unknown one.
std::optional<KmdKontoRoll> kmdKontoRoll(const QString& kood);

// Accounts alg to lopp of a role, compared as text; one account when both
// are equal.
struct KmdKontoVahemik {
    KmdKontoRoll roll;
    QString alg, lopp;
    bool operator==(const KmdKontoVahemik&) const = default;
};

// The accounts of the standard chart, read for a report type that has no
// accounts of its own.
const std::vector<KmdKontoVahemik>& kmdStandardKontod();

// An account number the statements may hold: 1 to 10 digits.
bool kmdOnKontoNr(const QString& konto);

// The condition "column is an account of one of the roles" of a statement,
// never true when the roles have no accounts; refuses (zq::util::EZQError)
// a range whose ends are not account numbers, so the stored text never
// stands in the statement.
QString kmdKontoTingimus(const QString& column, const std::vector<KmdKontoVahemik>& kontod,
                         std::initializer_list<KmdKontoRoll> rollid);

// The answer to "skip the partner without a registry code?".
enum class KmdJatkamine { Jah, Ei, JahKoigile };

// The save dialog's settings; the answer is the chosen file or empty.
struct KmdSaveRequest {
    QString title;
    QString folder; // empty: no initial folder
    QString defaultExt;
    QString filter;
    QString proposedName;
};

// What the check and the save step ask the user, handed to the module by the
// window. Each default answers as a module without the window's dialogs:
// a partner without a registry code is skipped after the program's yes/no
// question (no answer here), the parts are saved as asked, and no file name
// is chosen.
class KmdDialogs {
public:
    virtual std::optional<KmdJatkamine> askSkipPartner(const QString& /*text*/) { return std::nullopt; }
    // False when the user cancelled; ticks hold the parts to save.
    virtual bool chooseParts(const QString& /*caption*/, const QStringList& /*items*/,
                             std::vector<bool>& /*ticks*/) {
        return true;
    }
    virtual QString saveFileName(const KmdSaveRequest& /*request*/) { return {}; }

protected:
    ~KmdDialogs() = default;
};

// The monthly VAT return with its annex: the main part from the stored
// description of the central database (each line a statement value of the
// report-value cache), the sales and purchase invoices of the month per
// partner for parts A and B, the partner check and the tax board's
// "vatDeclaration" XML. The window sets the inputs and calls Arvuta; the
// sums are read with the month's bounds as bound parameters.
class TdmKmdInf {
public:
    // Without dialogs each question gets the default answer of KmdDialogs.
    TdmKmdInf(zq::ledger::TdmZQMainData& mainData, zq::statements::KujuAruCacheHost& cache,
              KmdDialogs* dialogs = nullptr);
    ~TdmKmdInf();
    TdmKmdInf(const TdmKmdInf&) = delete;
    TdmKmdInf& operator=(const TdmKmdInf&) = delete;

    // --- inputs -------------------------------------------------------------
    int AruAasta = 0;
    int AruKuu = 0;
    bool InfPiirSees = false; // the threshold switch
    zq::Decimal InfPiir = GetInfThreshold();
    QString EsitusValuuta;
    int AruTyyp = 0;  // KMD_ARU_TYYP_ID
    QString Pealkiri; // the window's caption, used by the part dialog

    static zq::Decimal GetInfThreshold();
    QDate perAlgus() const;
    QDate perLopp() const;

    // The report type in use on the month's last day (0 when none); also
    // sets AruTyyp and returns its name through nimi.
    int LeiaAruTyyp(QString* nimi = nullptr);

    // The rates whose sales and purchases the annex reports: the company's
    // Estonian VAT codes of the ordinary kind (KM_LIIK 0) with a rate above
    // 0, each rate once, highest first. Read again by every run; the
    // statements below have a column per rate.
    void LeiaMaarad();
    std::vector<zq::Decimal> Maarad;

    // The accounts the annex reads for the report type AruTyyp: the
    // company's rows of KMD_INF_KONTOD, else the standard chart's. Refuses
    // (zq::util::EZQError) a stored account that is not an account number,
    // before any statement is built. Read again by every run.
    void LeiaKontod();
    std::vector<KmdKontoVahemik> Kontod = kmdStandardKontod();

    // --- statements ---------------------------------------------------------
    // The sales and purchase lines of the month (parameters :ALGUS, :LOPP).
    QString myygidSql() const;
    QString ostudSql() const;
    // The summary per partner over both, limited by the threshold when the
    // switch is set.
    QString BuildReportSQL() const;

    // --- computation --------------------------------------------------------
    // Reads the summary, the lines and the main part of the month.
    void Arvuta();
    void TaidaPohiOsa();
    // The partner check before saving: every partner of the annex is
    // known, and each of its sales and purchase lines names its invoice.
    bool KontrolliPartnerid();
    bool myygidOlemas() const;
    bool ostudOlemas() const;

    std::vector<KmdPartnerRida> quAruanne;
    std::vector<KmdMyygiRida> quMyygid;
    std::vector<KmdOstuRida> quOstud;
    std::vector<KmdPohiRida> tamPohiOsa;

    // --- save step ----------------------------------------------------------
    // The partner check, the part dialog, the file name (asked when empty)
    // and the file; false when nothing was written.
    bool SalvestaFaili(const QString& failiNimi, bool pohiOsa, bool osaB, bool osaA);
    // "KMD-<company>-<year>-<month>[_D][_A][_B].xml".
    QString pakutudNimi(bool pohiOsa, bool osaA, bool osaB) const;
    QByteArray xmlDokument(bool pohiOsa, bool ostudOn, bool myygidOn, bool osaB, bool osaA) const;
    // Writes the document whole or not at all.
    bool BuildXml(const QString& failiNimi, bool pohiOsa, bool ostudOn, bool myygidOn, bool osaB, bool osaA);
    // The name of the last file written.
    const QString& failiNimi() const { return m_failiNimi; }

private:
    // The entry number of the partner's first sales or purchase line
    // without an invoice number, if any.
    std::optional<int> ilmaArveNumbrita(const KmdPartnerRida& partner) const;

    zq::ledger::TdmZQMainData& m_dm;
    zq::statements::KujuAruCacheHost& m_cache;
    KmdDialogs* m_dialogs;
    QString m_failiNimi;
};

} // namespace zq::tax
