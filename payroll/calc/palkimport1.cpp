/*
 * Reads a month's table of working times from a text file and stores it as done work units, in two
 * passes over the rows held in memory. ValiFail sets up the importer; ImpordiAndmed then reads the
 * file, and kontrolliRead collects the errors before anything is changed. Only a table without
 * errors replaces the previous import through kirjutaRead. That pass relies on the first one: it
 * takes the unit codes from the shared list and the holidays from m_pyhad, both filled by
 * kontrolliRead.
 */
#include "payroll/calc/palkimport1.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/ehtextfileimp.h"

#include <QScopeGuard>

#include <cmath>
#include <vector>

using zq::util::_;

namespace zq::payroll {

namespace {

// Totals agree to the millisecond.
constexpr double kMillisekund = 1.0 / 86400000.0;
const QString kRidaAlgus = QStringLiteral("\r\n* ");

// Gives the column headings of the file, such as "1-BLH" or "Total-BLH".
QString veerg(const QString& paev, const QString& liik) {
    return paev + u'-' + liik;
}

} // namespace

// A kind's work unit and holiday unit as found, and whether either failed
// (each failure is reported once per import).
struct TdmPalkImport1::TLiigiYhik {
    QString liik;
    QString kood;
    // May stay empty after a successful lookup; that is an error only when the kind has time on a
    // holiday.
    QString koodRp;
    // Set at the first lookup, so each kind is looked up at most once per import.
    bool otsitud = false;
    bool yhikPuudub = false;
    bool rpPuudub = false;
};

// Column positions are settled once, before the rows are read. Employee and the Total columns are
// optional; the four kinds' day columns are asked for without a check, 4 x 31 = 124 of them in a
// 31-day month.
std::vector<TTooTabeliRida> LoeTooTabel(zq::ui::TEHTextFileImp& importija, int paevi) {
    const QStringList& liigid = TdmPalkImport1::Liigid();
    const int koodiVeerg = importija.GetColIndex(QStringLiteral("3LC"));
    const int nimeVeerg = importija.GetColExist(QStringLiteral("Employee"))
                              ? importija.GetColIndex(QStringLiteral("Employee"))
                              : -1;
    std::array<int, 4> kokkuVeerud{};
    std::array<std::vector<int>, 4> paevaVeerud;
    for (int k = 0; k < 4; ++k) {
        const QString kokku = veerg(QStringLiteral("Total"), liigid.at(k));
        kokkuVeerud[k] = importija.GetColExist(kokku) ? importija.GetColIndex(kokku) : -1;
        for (int paev = 1; paev <= paevi; ++paev)
            paevaVeerud[k].push_back(importija.GetColIndex(veerg(QString::number(paev), liigid.at(k))));
    }
    std::vector<TTooTabeliRida> read;
    for (bool rida = importija.FirstRow(true); rida; rida = importija.NextRow()) {
        TTooTabeliRida r;
        r.kood = importija.GetColText(koodiVeerg).trimmed();
        if (nimeVeerg >= 0)
            r.nimi = importija.GetColText(nimeVeerg).trimmed();
        for (int k = 0; k < 4; ++k) {
            for (const int v : paevaVeerud[k])
                r.paevad[k].push_back(importija.GetColTime(v));
            if (kokkuVeerud[k] >= 0)
                r.kokku[k] = importija.GetColTime(kokkuVeerud[k]);
        }
        read.push_back(std::move(r));
    }
    return read;
}

// Rounding to whole milliseconds first keeps a sum just under a full minute through floating-point
// error from losing that minute; seconds are then cut off. 0.3125 day is 27,000,000 ms, so 7 h and
// 30 min, giving 7.5. Less than a minute gives 0.
double tundideks(double paevad) {
    const qint64 ms = std::llround(paevad * 86400000.0);
    const qint64 tunnid = ms / 3600000;
    const qint64 minutid = (ms % 3600000) / 60000;
    return double(tunnid) + double(minutid) / 60.0;
}

TdmPalkImport1::TdmPalkImport1(TdmTooPalkFirma& palk, TPalkImportValikud& valikud, int& perId)
    : TdmPalkImportBaas(palk, valikud, perId)
    , tiImportija(std::make_unique<zq::ui::TEHTextFileImp>()) {
    tiImportija->setObjectName(QStringLiteral("tiImportija"));
    tiImportija->LTrue = QStringLiteral("+");
}

TdmPalkImport1::~TdmPalkImport1() = default;

// The position in this list is the index k used for columns, times and units alike, so the loops
// and arrays of 4 depend on its order and length.
const QStringList& TdmPalkImport1::Liigid() {
    static const QStringList liigid = {QStringLiteral("BLH"), QStringLiteral("NightDuty"),
                                       QStringLiteral("STBY"), QStringLiteral("RES")};
    return liigid;
}

bool TdmPalkImport1::ValiFail() {
    m_pealkiri = _("Tööühikute import") + QStringLiteral(": ") + Periood().nimi;
    DialogTitle = m_pealkiri;
    if (!TdmPalkImportBaas::ValiFail())
        return false;
    tiImportija->SetFieldSeparator(QLatin1Char(';'));
    tiImportija->SetHasHeaderRow(true);
    tiImportija->SetFileName(FailiNimi());
    tiImportija->DialogTitle = m_pealkiri;
    return valikud().SeadistaImportija(*tiImportija);
}

bool TdmPalkImport1::ImpordiAndmed() {
    tiImportija->SetIsActive(true);
    // Closes the importer on every way out, an exception included.
    const auto sulge = qScopeGuard([this] { tiImportija->SetIsActive(false); });
    const std::vector<TTooTabeliRida> read = LoeTooTabel(*tiImportija, Periood().algus.daysInMonth());
    std::vector<TLiigiYhik> yhikud;
    for (const QString& liik : Liigid())
        yhikud.push_back({liik, {}, {}});
    const QString vead = kontrolliRead(read, yhikud);
    if (!vead.isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                               _("Tekkisid vead") + u':' + vead, m_pealkiri);
        return false;
    }
    // Reached only when the whole table passed. The result is true if either the deletion or the
    // writing reports true.
    bool vastus = KustutaEelmineImport();
    if (kirjutaRead(read, yhikud))
        vastus = true;
    return vastus;
}

// The first pass: every person, kind, holiday unit and total of the file.
QString TdmPalkImport1::kontrolliRead(const std::vector<TTooTabeliRida>& read,
                                      std::vector<TLiigiYhik>& yhikud) {
    const QDate algus = Periood().algus;
    const int paevi = algus.daysInMonth();
    // Indexed by the day's number, so slot 0 is unused; kirjutaRead reads it again.
    m_pyhad.assign(paevi + 1, false);
    for (int paev = 1; paev <= paevi; ++paev)
        m_pyhad[paev] = palk().MainData().IsPyha(nullptr, QDate(algus.year(), algus.month(), paev));
    const std::vector<bool>& pyhad = m_pyhad;
    const bool nimega = tiImportija->GetColExist(QStringLiteral("Employee"));
    QString vead;
    for (const TTooTabeliRida& r : read) {
        const bool isikLeitud = LeiaIsikExtId(r.kood) > 0;
        QStringList klapivad;
        for (int k = 0; k < 4; ++k) {
            TLiigiYhik& y = yhikud[k];
            double koik = 0;
            double pyha = 0;
            for (int paev = 1; paev <= paevi; ++paev) {
                koik += r.paevad[k][paev - 1];
                if (pyhad[paev])
                    pyha += r.paevad[k][paev - 1];
            }
            // Day fractions do not add up exactly in binary, hence a tolerance; a row without a
            // total is not compared.
            if (r.kokku[k] && std::fabs(koik - *r.kokku[k]) >= kMillisekund)
                klapivad << y.liik;
            // A kind without time in the table needs no unit, and a failure already reported is
            // not reported again.
            if ((koik != 0 && !y.yhikPuudub) || (pyha != 0 && !y.rpPuudub)) {
                if (!y.yhikPuudub && !y.otsitud) {
                    y.otsitud = true;
                    if (!LeiaTooYhikExtKood(y.liik, y.kood, y.koodRp)) {
                        vead += kRidaAlgus + y.liik + QStringLiteral(": ei leia tööühiku vastet");
                        y.yhikPuudub = true;
                    }
                }
                if (!y.yhikPuudub && pyha != 0 && !y.rpPuudub && y.koodRp.isEmpty()) {
                    vead += kRidaAlgus + y.liik + QStringLiteral(": ei leia riigipüha tööühiku vastet");
                    y.rpPuudub = true;
                }
            }
        }
        // A missing person and wrong totals of the same row share one message line.
        if (!klapivad.isEmpty() || !isikLeitud) {
            vead += kRidaAlgus + r.kood;
            if (nimega)
                vead += QStringLiteral(", ") + r.nimi;
            if (!isikLeitud)
                vead += QStringLiteral(": ei leia isiku vastet");
            if (!klapivad.isEmpty())
                vead +=
                    QStringLiteral(": kokku-summa ei klapi (") + klapivad.join(QStringLiteral(", ")) + u')';
        }
    }
    return vead;
}

// The second pass writes the rows: per day, or one per person and kind
// (and its holiday unit). A holiday hour counts for both units.
bool TdmPalkImport1::kirjutaRead(const std::vector<TTooTabeliRida>& read,
                                 const std::vector<TLiigiYhik>& yhikud) {
    const QDate algus = Periood().algus;
    const int paevi = algus.daysInMonth();
    bool kirjutatud = false;
    for (const TTooTabeliRida& r : read) {
        const int iKId = LeiaIsikExtId(r.kood);
        for (int k = 0; k < 4; ++k) {
            const TLiigiYhik& y = yhikud[k];
            double summa = 0;
            double pyhaSumma = 0;
            for (int paev = 1; paev <= paevi; ++paev) {
                const double t = r.paevad[k][paev - 1];
                if (t == 0)
                    continue;
                const QDate kuup(algus.year(), algus.month(), paev);
                const bool pyha = m_pyhad[paev];
                if (PaevaKaupa()) {
                    // An 8-hour holiday gives two rows of 8 hours, one per unit. t is in days,
                    // hence the factor 24; no cutting to minutes takes place here.
                    if (pyha)
                        LisaTehtudTooYhik(y.koodRp, iKId, t * 24, {}, kuup, kuup, {}, 0, 0);
                    LisaTehtudTooYhik(y.kood, iKId, t * 24, {}, kuup, kuup, {}, 0, 0);
                    kirjutatud = true;
                } else {
                    if (pyha)
                        pyhaSumma += t;
                    summa += t;
                }
            }
            if (PaevaKaupa())
                continue;
            // Minutes are cut once, on the sum: three days of 20 s give 1 minute, where cutting
            // day by day would give 0.
            if (const double tunnid = tundideks(summa); tunnid != 0) {
                LisaTehtudTooYhik(y.kood, iKId, tunnid, {}, {}, {}, {}, 0, 0);
                kirjutatud = true;
            }
            // Holiday time is also in summa: 8 h on a workday and 6 h on a holiday give 14 h for
            // kood and 6 h for koodRp.
            if (const double tunnid = tundideks(pyhaSumma); tunnid != 0) {
                LisaTehtudTooYhik(y.koodRp, iKId, tunnid, {}, {}, {}, {}, 0, 0);
                kirjutatud = true;
            }
        }
    }
    return kirjutatud;
}

} // namespace zq::payroll
