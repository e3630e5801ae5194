#pragma once

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
class TdmFirTeenuseReg;
}

namespace zq::tax {

using OptDecimal = std::optional<zq::Decimal>;

// How a declaration row sums its journal rows; the values are the stored D_K.
enum class TsdSumKind { DebitMinusCredit = 0, Debit = 1, Credit = 2, CreditMinusDebit = 3 };

// Whether the rows summed must have a sub-account.
enum class TsdSubAccountTest { None = -1, Empty = 0, Present = 1 };

// The basic-exemption column of a person query: none, the rows of persons
// without (0) or with (1) an application on the entry date, or the column
// alone without a condition (2, annex 1).
enum class TsdBasicExemption { None = -1, Without = 0, With = 1, ColumnOnly = 2 };

// The output format of a report type (TSD_ARU_KLASS).
enum class TsdFormat { Text = 0, Xml = 1 };

// The columns and groups one built SELECT adds.
struct TsdQuerySwitches {
    bool person = false;         // KR.ALLKONTO_NR
    bool partner = false;        // P1.PART_ID and the partner's texts
    bool entryDate = false;      // KR.KANDE_KUUP
    bool holdingRate = false;    // PART_SEOTUS.OSALUSE_MAAR
    bool basicExemption = false; // two SELECTs: with and without an application
    bool rowNumber = false;      // n AS SUMMA_ID
};

// One row of annex 1: a person sub-account and an income type.
struct TsdLisa1Rida {
    int ALLKONTO_NR = 0;
    QString Kood;
    QString Nimi;
    QString ValiKood;
    OptDecimal OtMaar;
    std::optional<QString> RiikKood;
    OptDecimal Summa, Smvm, Sm, Kp, Tkvm, Tk, Ttk, Tmvm, Tm;
    OptDecimal MvtSumma;
    std::optional<QString> TuliKood;
    OptDecimal MvtSumma2;
    std::optional<QString> TuliKood2;
    OptDecimal TvpVah, KuumVah, KuumSuur;
};

// One row of INF1: a partner and a payment kind.
struct TsdInf1Rida {
    int PART_ID = 0;
    QString EstRegkood, ValisRegkood, Nimi, RiikKood, ValisAadress, VmValiKood;
    OptDecimal VmSumma, VmMaksustSumma, MvtSumma, TmMaar, KpTmSumma;
};

// One row of annex 7 table II: a partner, payment kind and entry date.
struct TsdInf11Rida {
    int PART_ID = 0;
    QString Regkood, Nimi, RiikKood, TuliKood;
    QDate Kpv;
    std::optional<int> OsalusDiv, OsalusOmakap;
    OptDecimal Summa, VrTasutudTm, VrMaksustKasum;
};

// One row of annex 7 table II.B.
struct TsdL72BRida {
    int PART_ID = 0;
    QString Regkood, Nimi, RiikKood, TuliKood;
    QDate Kpv;
    OptDecimal TagLaen, Summa, TagCfc, TagLahkumismaks;
    std::optional<int> Kuu, Aasta;
};

// Which table a review list shows.
enum class TsdTable { Lisa1, Inf1, Inf11, L7_2B };

struct TsdReviewRequest {
    QString caption;
    QString section; // the saved-size section
    TsdTable table = TsdTable::Lisa1;
};

// The save dialog's settings; the answer is the chosen file or empty.
struct TsdSaveRequest {
    QString title;
    QString folder; // empty: no initial folder
    QString defaultExt;
    QString filter;
    QString proposedName;
};

class TdmTsdAru;

// What the computation and the save step ask the user, handed to the module
// by the program (review lists, the check list of parts, the save dialog).
// The defaults answer as a module without them: a review list and the check
// list are confirmed as they stand, and no file name is chosen.
class TsdDialogs {
public:
    // The module's table of the request to review; false: the user stopped.
    virtual bool reviewList(const TdmTsdAru& /*module*/, const TsdReviewRequest& /*request*/) { return true; }
    // False when the user cancelled; ticks hold the parts to save.
    virtual bool chooseParts(const QString& /*caption*/, const QStringList& /*items*/,
                             std::vector<bool>& /*ticks*/) {
        return true;
    }
    virtual QString saveFileName(const TsdSaveRequest& /*request*/) { return {}; }

protected:
    ~TsdDialogs() = default;
};

// The income and social tax declaration of one month, computed from the
// journal by a stored report type of the central database and saved as the
// tax board's XML or as the earlier text file. One instance per run: set the
// inputs, Arvuta once, SalvestaFaili once when Arvuta gave true.
class TdmTsdAru {
public:
    // Without dialogs each question gets the default answer of TsdDialogs.
    explicit TdmTsdAru(zq::ledger::TdmZQMainData& mainData, zq::ui::TdmFirTeenuseReg* teenuseReg = nullptr,
                       TsdDialogs* dialogs = nullptr);
    ~TdmTsdAru();
    TdmTsdAru(const TdmTsdAru&) = delete;
    TdmTsdAru& operator=(const TdmTsdAru&) = delete;

    // --- inputs -------------------------------------------------------------
    int AruKuu = 0;
    int AruAasta = 0;
    int AruTyyp = 0;
    QString EsitusValuuta;

    // --- computation --------------------------------------------------------
    bool Arvuta();

    // The statement of one declaration row (empty when the report type has
    // no row "R" + code); the row dataset's current row moves to it.
    QString ReaSql(int kood, const TsdQuerySwitches& sw, TsdSumKind defaultKind, const QString& defaultLiik,
                   TsdSubAccountTest akTest, const QDate& start, const QDate& end);
    // One SELECT over the journal rows of the formula's accounts.
    QString ValemiSql(const QString& formula, TsdSumKind kind, int kood, const QString& omakapitFilter,
                      const TsdQuerySwitches& sw, TsdBasicExemption mv, const QString& liik,
                      TsdSubAccountTest akTest, const QDate& start, const QDate& end) const;

    struct IsikuAndmed {
        QString nimi;
        QString isikukood;
        QString a1RiikKood;
        OptDecimal osaliseTooajaMaar;
    };
    // The person card version in force at the period end; false with the
    // error text (the found data is still returned).
    bool LeiaIsik(int allkontoNr, int ikId, const QDate& perLopp, IsikuAndmed& isik, QString& viga);

    zq::Decimal GetTulumaksuKordaja();
    zq::Decimal GetSotsmaksuMaar(int aasta);

    // --- results ------------------------------------------------------------
    int vorming() const { return m_vorming; }
    const QString& pealkiri() const { return m_pealkiri; }
    const QString& teenusArtId() const { return m_teenusArtId; }
    const QString& teenusArtNimi() const { return m_teenusArtNimi; }
    const zq::Decimal& ymardusSamm() const { return m_samm; }
    // Annex values by field code; a present key may hold a null value.
    std::map<int, OptDecimal> lisaVaartused;
    std::vector<TsdLisa1Rida> tamLisa1;
    std::vector<TsdInf1Rida> tamINF1;
    std::vector<TsdInf11Rida> tamINF11;
    std::vector<TsdL72BRida> tamL7_2B;
    QStringList tekstiRead; // the lines of the text variant
    const QStringList& vead() const { return m_vead; }

    // Row values 102 to 231 of the text variant; others read 0 and are not
    // stored. SetRida rounds to the rounding step.
    zq::Decimal GetRida(int n) const;
    void SetRida(int n, const zq::Decimal& value);

    // --- save step ----------------------------------------------------------
    // The name of the file written, empty when nothing was written.
    QString SalvestaFaili(const QString& failiNimi);
    bool ValiLisad();
    // The XML document as bytes (UTF-8); with a file name also saved there.
    QByteArray xmlDokument() const;
    bool BuildXml(const QString& failiNimi);
    // The proposed file name "TSD-<company>-<year>-<month>.<ext>".
    QString pakutudNimi(const QString& ext) const;

    // Part switches of the save step.
    struct Lisad {
        bool lisa1 = false, inf1 = false, lisa4 = false, lisa5 = false, lisa6 = false, lisa7 = false;
        bool t7_1 = false, t7_2 = false, t7_2B = false;
    };
    Lisad lisad;

    // Whether a row of annex 1 has anything to declare.
    static bool L1RidaPole0(const TsdLisa1Rida& r);

private:
    // A stored declaration row with its detail rows, read once per run.
    struct ReaDet {
        QString formula;
        std::optional<int> dk;
        QString tululiik;
        QString omakapitFilter;
    };
    struct ReaKirjeldus {
        QString formula;
        std::optional<int> dk;
        std::vector<ReaDet> det;
    };
    void loeRead();

    void alustaPerioodi();
    bool leiaAruTyyp();
    void lisaViga(const QString& text) { m_vead << QStringLiteral("* ") + text; }
    bool naitaTabel(TsdTable table, const QString& captionTail);
    zq::Decimal ymarda(const zq::Decimal& value) const;
    double leiaMaksumaar(const QString& kood, int aasta);
    zq::db::Transaction& trAru();
    // Runs the SELECTs joined by "UNION ALL" lines with the order clause.
    zq::db::Query& runUnion(const QStringList& selects, const QString& order);

    bool ArvutaLisa1();
    bool ArvutaLisa4();
    bool ArvutaLisa5();
    bool ArvutaLisa6();
    bool ArvutaLisa7();
    bool ArvutaLisa7T2();
    bool ArvutaLisa7T2B();
    bool ArvutaINF1();
    // Runs the codes without grouping and keeps each result row's amount.
    void arvutaKoodid(const std::vector<std::pair<int, TsdSumKind>>& koodid, const QDate& start,
                      const QDate& end, const std::map<int, std::pair<QDate, QDate>>& erandid = {});

    // quLisa1Kontod: the annex-1 income types with their merged formulas.
    struct Lisa1Liik {
        QString tululiik;
        QStringList valemid; // the fourteen formulas by row number
        QString taiendavLiik;
    };
    std::vector<Lisa1Liik> quLisa1Kontod();

    // The text variant.
    bool arvutaTekst();
    bool ArvutaIsikuread();
    bool ArvutaRead134();
    bool ArvutaRead158();
    bool ArvutaRead179();
    bool ArvutaRead200();
    bool ArvutaRead226();
    bool ArvutaRead228();
    bool ArvutaRead221();
    bool ArvutaPohiread();
    void ArvutaTuletatud();
    void koostaTekst();
    // Runs the codes with the row-number switch and stores each result row's
    // amount as the value of its row.
    void arvutaRead(const std::vector<std::pair<int, TsdSumKind>>& koodid, TsdSubAccountTest test(int),
                    const QDate& start, const QDate& end);
    QString L1KoodideSql();
    void LisaRida(const QString& text, QStringList* list = nullptr);
    void LisaArv(const zq::Decimal& value, QStringList* list = nullptr);
    void LisaVali(int field, const QString& text, QStringList* list = nullptr);
    void LisaSumma(int field, bool skipZero, const zq::Decimal& value, QStringList* list = nullptr);
    QString arvuTekst(const zq::Decimal& value) const;

    zq::ledger::TdmZQMainData& m_dm;
    zq::ui::TdmFirTeenuseReg* m_teenuseReg;
    TsdDialogs* m_dialogs;
    std::unique_ptr<zq::db::Transaction> m_trAru;
    std::unique_ptr<zq::db::Query> m_IBSQL1;
    std::unique_ptr<zq::db::Query> m_sqlOtsiIsik;

    int m_vorming = 0;
    QString m_pealkiri;
    QString m_teenusArtId;
    QString m_teenusArtNimi;
    zq::Decimal m_samm{1, 2};
    QString m_numbriVorming;
    bool m_al2009 = false, m_al2011 = false, m_al2012 = false;
    QDate m_kuuAlgus, m_kuuLopp, m_aastaAlgus;
    bool m_otsiTulumaks = true, m_otsiSotsmaks = true;
    zq::Decimal m_tulumaksuKordaja;
    zq::Decimal m_sotsmaksuMaar;
    std::vector<zq::Decimal> m_read; // rows 102..231
    std::map<int, ReaKirjeldus> m_reaKirjeldused;
    QStringList m_vead;
    QStringList m_isikuRead, m_partner30Read, m_partner32Read;
};

} // namespace zq::tax
