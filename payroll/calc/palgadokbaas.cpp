// Formulas of the payroll documents and the values they may ask for.

#include "payroll/calc/palgadokbaas.h"
#include "payroll/calc/palgadok_vaartused.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/evaluator.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/maksuvabatuluavaldus.h"
#include "payroll/calc/palgaarvutusekontekst.h"

#include <QVarLengthArray>

namespace zq::payroll {

using zq::util::_;

namespace {

// The prefixes are cut off by their length and the rest is the code looked up:
// PALGA_MAAR_KOGUMISPENSION asks for the constant KOGUMISPENSION.
const QString kPalgaMaar = QStringLiteral("PALGA_MAAR_");
const QString kMaksuMaar = QStringLiteral("MAKSU_MAAR_");
const QString kKogumisPension = QStringLiteral("KOGUMISPENSION");
const QString kKogumPensMaar = QStringLiteral("KOGUM_PENS_MAAR");
const QString kIsikuMaksuvabaTulu = QStringLiteral("ISIKU_MAKSUVABA_TULU");

// The evaluator's default syntax, for texts compiled without a context.
zq::util::EvalSyntax syntax() {
    return {};
}

using dokvaartus::asNumber;

// A date counts from the date when it is set and not after it.
bool kehtib(const QDate& alates, const QDate& kuupaev) {
    // An unset QDate compares as earlier than any valid one, so without isValid() an empty start
    // would count as long in force.
    return alates.isValid() && alates <= kuupaev;
}

} // namespace

// Full years at the date; 0 when either date is unset or the birth is still ahead. A birthday on
// 29 February falls on the 28th in a common year: born 29.02.2000, the person is 23 on 28.02.2023,
// but on 28.02.2024 the day is still 29, so the age stays 23 until the next day.
int vanusAastates(const QDate& synniaeg, const QDate& kuupaev) {
    if (!synniaeg.isValid() || !kuupaev.isValid())
        return 0;
    int aastad = kuupaev.year() - synniaeg.year();
    int kuu = synniaeg.month();
    int paev = synniaeg.day();
    if (kuu == 2 && paev == 29 && !QDate::isLeapYear(kuupaev.year()))
        paev = 28;
    if (kuupaev.month() < kuu || (kuupaev.month() == kuu && kuupaev.day() < paev))
        --aastad;
    return aastad < 0 ? 0 : aastad;
}

// A document computed on its own owns its transaction, and m_trTrans points at it. m_omaTrans has
// to be initialised before m_trTrans, which takes its pointer.
TdmPalgaDokBaas::TdmPalgaDokBaas(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner)
    : QObject(owner)
    , m_dm(dmZQMainData)
    , m_omaTrans(std::make_unique<zq::db::Transaction>(dmZQMainData.GetFirmaBaas(),
                                                       zq::db::TransactionOptions::readCommittedNoWait()))
    , m_trTrans(m_omaTrans.get()) {}

// Within a context the document only borrows the transaction and m_omaTrans stays empty. The
// context must outlive the document, which keeps pointers to both.
TdmPalgaDokBaas::TdmPalgaDokBaas(zq::ledger::TdmZQMainData& dmZQMainData, TPalgaArvutuseKontekst& kontekst,
                                 QObject* owner)
    : QObject(owner)
    , m_dm(dmZQMainData)
    , m_trTrans(&kontekst.tr())
    , m_kontekst(&kontekst) {}

TdmPalgaDokBaas::~TdmPalgaDokBaas() = default;

// The context's prepared statements belong to its transaction, so they are used only while
// m_trTrans is that same one; otherwise the document keeps its own, one per text. The query lives
// on the heap, so the reference stays good as more are added. Parameters still hold the values of
// the last run and must be set again.
zq::db::Query& TdmPalgaDokBaas::lause(const QString& sql) {
    if (m_kontekst && &m_kontekst->tr() == m_trTrans)
        return m_kontekst->lause(sql);
    auto it = m_laused.find(sql);
    if (it == m_laused.end())
        it = m_laused.emplace(sql, std::make_unique<zq::db::Query>(*m_trTrans, sql)).first;
    return *it->second;
}

// Gives the first column of the first row, or -1 when there is no row or the statement has no
// cursor and is just executed. The query is destroyed before the commit. That commit covers
// everything pending on m_trTrans, which within a context is the transaction shared by its cards.
int TdmPalgaDokBaas::ExecSelectInt(const QString& sql, const QVariantMap& params) {
    int result = -1;
    {
        zq::db::Query q(*m_trTrans, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        if (q.hasCursor()) {
            q.open();
            if (q.next() && q.fieldCount() > 0)
                result = q.value(0).toInt();
        } else {
            q.execute();
        }
    }
    m_trTrans->commitRetaining();
    return result;
}

// The names of a formula are read once each into its slots and the
// compiled program runs on them. When a name cannot be read up front (it is
// unknown, or reading it fails) the program runs again asking for each name
// as it gets there, so a name in a branch not taken never fails the formula
// and one that is taken fails with the evaluator's own error.
double TdmPalgaDokBaas::hinda(const zq::util::EvalProgram& programm) {
    // The document's names, functions and truth values.
    class DocNames final : public zq::util::EvalCallbacks {
    public:
        explicit DocNames(TdmPalgaDokBaas& doc)
            : EvalCallbacks(Variable | Function | BoolVariable)
            , m_doc(doc) {}
        double variable(const QString& name, bool& found) const override {
            return m_doc.GetVariable(name, found);
        }
        double function(const QString& name, std::span<const double> args, bool& handled) const override {
            return m_doc.GetFunction(name, args, handled);
        }
        bool boolVariable(const QString& name, bool& found) const override {
            return m_doc.GetBoolVariable(name, found);
        }

    private:
        TdmPalgaDokBaas& m_doc;
    } cb(*this);
    const QStringList& nimed = programm.variableNames();
    const QStringList& toevaartused = programm.boolVariableNames();
    // The slots follow the order of the program's own name lists, so value i belongs to name i.
    // They are only used when koik is still true, as a stopped loop leaves the rest unset.
    QVarLengthArray<double, 32> values(nimed.size());
    QVarLengthArray<bool, 16> flags(toevaartused.size());
    bool koik = true;
    try {
        for (qsizetype i = 0; koik && i < nimed.size(); ++i) {
            bool found = false;
            values[i] = GetVariable(nimed[i], found);
            koik = found;
        }
        for (qsizetype i = 0; koik && i < toevaartused.size(); ++i) {
            bool found = false;
            flags[i] = GetBoolVariable(toevaartused[i], found);
            koik = found;
        }
    } catch (const zq::util::EZQError&) {
        // Only the program's own errors lead to the second way; any other exception leaves the
        // method. The error is dropped here because the run by callbacks raises it again if the
        // name is really reached.
        koik = false;
    }
    const std::span<const double> v(values.data(), size_t(values.size()));
    const std::span<const bool> f(flags.data(), size_t(flags.size()));
    if (programm.isCondition())
        return koik ? (programm.evaluateCondition(v, f, cb) ? 1 : 0)
                    : (programm.evaluateCondition(cb) ? 1 : 0);
    return koik ? programm.evaluate(v, f, cb) : programm.evaluate(cb);
}

// A formula that fails to compile, names a missing rate or needs a person card that is not found
// ends here: the user sees the error with the formula's text and the result is 0. Callers can't
// tell that 0 from a computed one.
double TdmPalgaDokBaas::ArvutaValem(const QString& valem) {
    try {
        if (m_kontekst)
            return hinda(m_kontekst->avaldis(valem));
        return hinda(zq::util::EvalProgramCache::forThisThread().expression(valem, syntax()));
    } catch (const zq::util::EZQError& e) {
        zq::util::getUserDialogs().Error(_("Viga valemi arvutamisel:") + u'\n' + e.message() + u"\n\n" +
                                         _("Valem:") + u'\n' + valem);
        return 0;
    }
}

// Works as ArvutaValem() does, with the text compiled as a condition; a failed condition counts as
// not met.
bool TdmPalgaDokBaas::ArvutaTingimus(const QString& tingimus) {
    try {
        if (m_kontekst)
            return hinda(m_kontekst->tingimus(tingimus)) != 0;
        return hinda(zq::util::EvalProgramCache::forThisThread().condition(tingimus, syntax())) != 0;
    } catch (const zq::util::EZQError& e) {
        zq::util::getUserDialogs().Error(_("Viga valemi arvutamisel:") + u'\n' + e.message() + u"\n\n" +
                                         _("Valem:") + u'\n' + tingimus);
        return false;
    }
}

// Finds nothing here, so GetVariable() goes on to the rates and the person's attributes.
bool TdmPalgaDokBaas::FindVarInDataSets(const QString&, double&) {
    return false;
}

bool TdmPalgaDokBaas::GetBoolVariable(const QString&, bool& found) {
    found = false;
    return false;
}

// The order decides which source wins: a value from the datasets hides a rate or attribute of the
// same name. A name nobody knows is answered with found false, while a known rate without a value
// at the date raises an error.
double TdmPalgaDokBaas::GetVariable(const QString& name, bool& found) {
    double value = 0;
    if (FindVarInDataSets(name, value)) {
        found = true;
        return value;
    }
    if (name.startsWith(kPalgaMaar)) {
        const QString sys = name.mid(kPalgaMaar.size());
        const QDate kuup = GetKonstKuupaev(name);
        // The funded pension is the person's own choice; the company's
        // constant stays for the cards that do not have one.
        if (sys == kKogumisPension) {
            if (const std::optional<double> isikul = isikuKogPensMaar(kuup)) {
                found = true;
                return *isikul;
            }
        }
        // Kept per code and date, as one formula set may ask for the same constant many times. A
        // missing constant is kept as well, so it is looked up once but raises its error each
        // time.
        auto cached = m_palgamaarad.find({sys, kuup});
        if (cached == m_palgamaarad.end())
            cached = m_palgamaarad.emplace(std::make_pair(sys, kuup), GetPalgamaar(sys, kuup)).first;
        const std::optional<double> v = cached->second;
        if (!v)
            throw zq::util::EZQError(
                _("Ei leia '%1' palgamäära '%2'").arg(sys, kuup.toString(QStringLiteral("dd.MM.yyyy"))));
        found = true;
        return *v;
    }
    if (name.startsWith(kMaksuMaar))
        return GetMaksumaarVar(name, QDate(), found);
    if (name == kIsikuMaksuvabaTulu) {
        found = true;
        return isikuMaksuvabaTulu(GetAtribKuupaev(name));
    }
    const double atribuut = isikuAtribuut(name, found);
    if (found)
        return atribuut;
    found = false;
    return 0;
}

// The optional argument is a day number counted from 30.12.1899: 45292 is 01.01.2024, and a
// fraction of a day is cut off. Without an argument, or with 0, the date stays invalid and
// GetMaksumaarVar() picks its own.
double TdmPalgaDokBaas::GetFunction(const QString& name, std::span<const double> args, bool& found) {
    if (!name.toUpper().startsWith(kMaksuMaar))
        return 0;
    QDate kuup;
    if (!args.empty() && args[0] != 0)
        kuup = QDate(1899, 12, 30).addDays(static_cast<qint64>(args[0]));
    return GetMaksumaarVar(name.toUpper(), kuup, found);
}

double TdmPalgaDokBaas::GetMaksumaarVar(const QString& name, const QDate& date, bool& found) {
    const QString kood = name.mid(kMaksuMaar.size());
    QDate kuup = date;
    // These two codes go by the date of the constants, the others by the date of the person's
    // attributes; a date given by the formula overrides both.
    if (!kuup.isValid())
        kuup = (kood == QLatin1String("MIINIMUMPALK") || kood == QLatin1String("SOTSM_KUUMAAR"))
                   ? GetKonstKuupaev(name)
                   : GetAtribKuupaev(name);
    // The order taxes withhold the funded pension at the central rate (a
    // fraction) unless the person has chosen one (per cent) on the card.
    if (kood == kKogumPensMaar) {
        // A choice of 2 per cent gives 0.02 here, while PALGA_MAAR_KOGUMISPENSION gives the same
        // choice as 2.
        if (const std::optional<double> isikul = isikuKogPensMaar(kuup)) {
            found = true;
            return *isikul / 100;
        }
    }
    auto cached = m_maksumaarad.find({kood, kuup});
    if (cached == m_maksumaarad.end())
        cached = m_maksumaarad.emplace(std::make_pair(kood, kuup), GetMaksumaar(kood, kuup)).first;
    const std::optional<double> v = cached->second;
    if (!v)
        throw zq::util::EZQError(
            _("Ei leia '%1' maksumäära '%2'").arg(kood, kuup.toString(QStringLiteral("dd.MM.yyyy"))));
    found = true;
    return *v;
}

// The newest constant that started on or before the date. The same lookup is answered by the
// context from its one reading when there is one. An invalid answer becomes nullopt, which
// GetVariable() turns into an error; a NULL amount counts as 0.
std::optional<double> TdmPalgaDokBaas::GetPalgamaar(const QString& sysNimi, const QDate& date) {
    if (m_kontekst)
        return m_kontekst->palgamaar(sysNimi, date);
    const QVariant v = zq::db::selectValue(*m_trTrans,
                                           QStringLiteral("SELECT FIRST 1 VAARTUS FROM PALGA_KONST WHERE "
                                                          "KONST_SYSNIMI = :N AND KEHTIV_ALATES <= :D "
                                                          "ORDER BY KEHTIV_ALATES DESC"),
                                           {{QStringLiteral("N"), sysNimi}, {QStringLiteral("D"), date}});
    if (!v.isValid())
        return std::nullopt;
    return asNumber(v);
}

std::optional<double> TdmPalgaDokBaas::GetMaksumaar(const QString& kood, const QDate& date) {
    if (m_kontekst)
        return m_kontekst->maksumaar(kood, date);
    // The main data module's tax transaction on the central database: read
    // there, a run of thousands of cards starts no transaction of its own.
    zq::db::Transaction& tr = m_dm.trMaksustamine();
    const QVariant v =
        zq::db::selectValue(tr,
                            QStringLiteral("SELECT FIRST 1 VAARTUS FROM MAKSU_KONSTANDID WHERE "
                                           "MAKSU_KONST_KOOD = :N AND KEHTIV_ALATES <= :D "
                                           "ORDER BY KEHTIV_ALATES DESC"),
                            {{QStringLiteral("N"), kood}, {QStringLiteral("D"), date}});
    if (!v.isValid())
        return std::nullopt;
    return asNumber(v);
}

// For callers that can't go on without a card; LeiaIsikuAtribuudid() answers the same question
// with nullptr.
const TIsikuAtribuudid& TdmPalgaDokBaas::IsikuAtribuudid(int iKId, const QDate& date) {
    if (const TIsikuAtribuudid* a = LeiaIsikuAtribuudid(iKId, date))
        return *a;
    throw zq::util::EZQError(_("Ei leia kehtivat isikukaarti: ID %1, kuupäev %2")
                                 .arg(QString::number(iKId), date.toString(QStringLiteral("dd.MM.yyyy"))));
}

const TIsikuAtribuudid* TdmPalgaDokBaas::LeiaIsikuAtribuudid(int iKId, const QDate& date) {
    // One person and date are remembered, so the pointer handed out shows other values after a
    // lookup for another pair: take what is needed before asking again.
    if (m_atribuudid.laetud && m_atribuudid.iKId == iKId && m_atribuudid.kuupaev == date)
        return &m_atribuudid;
    // The version in force at the date: the newest valid or corrected one
    // whose change took effect by then; a person whose first version starts
    // later is read from that version.
    TIsikuAtribuudid a;
    // Passing the context's own period leaves only the person in question. A person it does not
    // cover is read through a short-lived context on the same transaction, made for that one
    // person. Reading into a local keeps the remembered card whole when nothing is found.
    const bool leitud = m_kontekst && m_kontekst->katab(iKId, m_kontekst->pPerId())
                            ? m_kontekst->atribuudid(iKId, date, a)
                            : TPalgaArvutuseKontekst(m_dm, *m_trTrans, 0, iKId).atribuudid(iKId, date, a);
    if (!leitud)
        return nullptr;
    m_atribuudid = a;
    return &m_atribuudid;
}

// The basic tax-free income of a month as the person's application gives
// it: the twelfth of the year's amount, or the smaller monthly maximum the
// application names; nothing without an application for the date's month.
// How far the pay itself lowers it is the formulas' part.
double TdmPalgaDokBaas::isikuMaksuvabaTulu(const QDate& kuup) {
    const int iKId = GetIsikId();
    if (iKId <= 0)
        return 0;
    // Below zero means no monthly maximum. With a year's amount of 7848 the month gives 654: a
    // maximum of 500 lowers it to 500, one of 700 leaves 654, and a maximum of 0 counts and gives
    // 0.
    double maksimum = -1;
    if (!loeMaksuvabaTuluAvaldus(lause(maksuvabaTuluAvaldusSql()), iKId, kuup, &maksimum))
        return 0;
    bool found = false;
    const double kuus =
        zq::util::RoundBank(GetMaksumaarVar(kMaksuMaar + QStringLiteral("AASTA_TMV_MIN"), kuup, found) / 12);
    return maksimum >= 0 && maksimum < kuus ? maksimum : kuus;
}

// No person, no card and no chosen rate all give nullopt, so the callers fall back to the general
// rate instead of failing.
std::optional<double> TdmPalgaDokBaas::isikuKogPensMaar(const QDate& date) {
    const int iKId = GetIsikId();
    const TIsikuAtribuudid* a = iKId > 0 ? LeiaIsikuAtribuudid(iKId, date) : nullptr;
    return a ? a->kogPensMaar : std::nullopt;
}

double TdmPalgaDokBaas::isikuAtribuut(const QString& name, bool& found) {
    static const QStringList names = {QStringLiteral("ISIKUL_KOGUM_PENSION"),
                                      QStringLiteral("ISIKUL_KOGUM_PENS_AVALD_2010"),
                                      QStringLiteral("ISIKUL_KOGUM_PENS_AVALD_2014_2017"),
                                      QStringLiteral("ISIKUL_KOGUM_PENS_AVALD_2020"),
                                      QStringLiteral("ISIK_ON_PENSIONAR"),
                                      QStringLiteral("ISIK_SEOS_LIIK"),
                                      QStringLiteral("ISIK_ON_RESIDENT"),
                                      QStringLiteral("ISIK_ON_TOOKOHT_RIIGIS"),
                                      QStringLiteral("ISIK_ON_JUHATUSE_LIIGE"),
                                      QStringLiteral("ISIK_ON_NOUKOGU_LIIGE"),
                                      QStringLiteral("ISIKU_OSALUSE_MAAR"),
                                      QStringLiteral("ISIKU_VANUS_A"),
                                      QStringLiteral("ISIKU_TOOAJA_MAAR"),
                                      QStringLiteral("ISIK_ON_TOOVOIMETUSPENSIONAR")};
    // The position in the list picks the case below, so a name added or moved in the list must be
    // matched there.
    const int index = names.indexOf(name);
    if (index < 0) {
        found = false;
        return 0;
    }
    found = true;
    const QDate kuup = index == 12 ? GetKonstKuupaev(name) : GetAtribKuupaev(name);
    const TIsikuAtribuudid& a = IsikuAtribuudid(GetIsikId(), kuup);
    // The start day counts and the end day does not: with an end of 31.12.2020 the last day in
    // force is 30.12.2020. An unset end leaves it open.
    const bool kogum = kehtib(a.kogPensAlates, kuup) && (!a.kogPensKuni.isValid() || a.kogPensKuni > kuup);
    switch (index) {
    case 0:
        return kogum ? 1 : 0;
    case 1:
    case 2:
    case 3:
        // Positions 1 to 3 read elements 0 to 2, and only while the pension itself is in force at
        // the date.
        return kogum ? a.kogPensEri[index - 1] : 0;
    case 4:
        return kehtib(a.pensionarAlates, kuup) ? 1 : 0;
    case 5:
        return a.seosLiik;
    case 6:
        return a.resident;
    case 7:
        return a.tookohtRiigis;
    case 8:
        return a.juhatuseLiige;
    case 9:
        return a.noukoguLiige;
    case 10:
        return a.osaluseMaar;
    case 11:
        return vanusAastates(a.synniaeg, kuup);
    case 12:
        return a.tooajaMaar;
    default:
        return a.toovoimetuspensionar ? 1 : 0;
    }
}

} // namespace zq::payroll
