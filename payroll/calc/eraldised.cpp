// Vacation-pay provisions: the run that values every person's unused
// vacation days at a period's end, with the vacation pay and compensation
// paid and accrued in the period, and the rules of the two datasets over
// the stored provisions and their rows.
#include "payroll/calc/eraldised.h"
#include "payroll/calc/palgaisikufilter.h"
#include "payroll/calc/toopalkfirma.h"

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/savepoint_scope.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palga_hooks.h"
#include "ui/lookup/otsija.h"

namespace zq::payroll::eraldised {

using namespace zq::payroll::hooks::names;
using zq::util::getUserDialogs;

namespace {

const QString kRn = QStringLiteral("\r\n");

QString kuupText(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Decimal first, then Qt's own conversion; a null gives 0.0, so the calculated fields below still
// add up when a column is empty.
double dbl(const QVariant& v) {
    const auto d = zq::Decimal::fromVariant(v);
    return d ? d->toDouble() : v.toDouble();
}

// Every amount handed to the procedure gets two decimals here; the day count goes the same way, 12
// days as 12.00.
QVariant summa(double v) {
    return QVariant::fromValue(zq::Decimal::fromDouble(v, 2));
}

// An empty text, or a project or contract below 1, is no dimension.
QVariant tekstVoiNull(const QVariant& v) {
    // Trimmed before the test, so a text of blanks only also goes to the procedure as NULL.
    const QString s = v.toString().trimmed();
    return s.isEmpty() ? QVariant() : QVariant(s);
}
QVariant idVoiNull(const QVariant& v) {
    return v.isNull() || v.toInt() < 1 ? QVariant() : QVariant(v.toInt());
}

// The paid and accrued groups share their shape: base pay type, pay type,
// currency, then the query's own columns, the five dimensions, the amount
// and the two counts last.
enum class TPuhkuseTasuLiik { Puudub, Tasu, Komp };

// A pay type can be named both as vacation pay and as compensation; the larger count decides and a
// tie goes to vacation pay. Counts (2, 1) and (1, 1) give Tasu, (1, 2) gives Komp, (0, 0) gives
// Puudub, which the callers skip.
TPuhkuseTasuLiik liigita(int onPuhkusetasu, int onPuhkusekomp) {
    if (onPuhkusetasu >= 1 && onPuhkusetasu >= onPuhkusekomp)
        return TPuhkuseTasuLiik::Tasu;
    if (onPuhkusekomp >= 1)
        return TPuhkuseTasuLiik::Komp;
    return TPuhkuseTasuLiik::Puudub;
}

// %1 is the alias of the outer table, R or K, and one arg() call fills both places. The two counts
// tell how many rows of TOOTASU_LIIGID_SISE name the pay type as vacation pay and as compensation;
// liigita judges by them.
const QString kLoendid = QStringLiteral(
    "(SELECT COUNT(*) FROM TOOTASU_LIIGID_SISE S1 WHERE S1.PUHKUSE_TASULIIK = %1.TOOTASU_LIIGID_KOOD) AS "
    "ON_PUHKUSETASU, (SELECT COUNT(*) FROM TOOTASU_LIIGID_SISE S2 WHERE S2.PUHKUSEKOMP_TASULIIK = "
    "%1.TOOTASU_LIIGID_KOOD) AS ON_PUHKUSEKOMP");

// Payments on confirmed orders with a payment date in the period, both ends included. GROUP BY
// goes by position and kirjutaMakstud reads the columns before the sum by position too, so a
// column added or moved here must be followed in both. The payment date is in the grouping because
// each group is converted at the rate of its own date.
QString makstudSql() {
    return QStringLiteral("SELECT R.TOOTASU_LIIK_ALUS, R.TOOTASU_LIIGID_KOOD, H.VAL_KOOD, H.MAKSE_KUUP, "
                          "R.OBJKL_KOOD, R.OBJKL_KOOD_2, R.OBJKL_KOOD_3, R.PROJEKT_ID, R.LEPING_ID, "
                          "SUM(R.SUM_VAL) AS SUMMA, ") +
           kLoendid.arg(QStringLiteral("R")) +
           QStringLiteral(
               " FROM PALGAORDERI_READ R JOIN PALGAORDERI_HEAD H ON H.PALGAORDERI_HEAD_ID = "
               "R.PALGAORDERI_HEAD_ID WHERE H.I_K_ID = :I_K_ID AND H.STATE = 0 AND H.KINNITATUD IS "
               "NOT NULL AND H.MAKSE_KUUP BETWEEN :ALGUS AND :LOPP AND R.TOOTASU_LIIK_ALUS IS NOT "
               "NULL GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
}

// A card's own dates, where given, take the place of its period's dates, both in the columns and
// in the overlap test. A card that only touches the period is therefore returned with its full
// amount, and kirjutaArvestatud cuts it to the share inside. Both dates are grouped on, so one
// share holds for the whole group. The dimensions start at column 5 here, one later than in
// makstudSql.
QString arvestatudSql() {
    return QStringLiteral(
               "SELECT K.TOOTASU_LIIK_ALUS, K.TOOTASU_LIIGID_KOOD, K.VAL_KOOD, "
               "COALESCE(H.P_PER_ALGUS_ERI, P.P_PER_ALGUS) AS ALGUS_USE, COALESCE(H.P_PER_LOPP_ERI, "
               "P.P_PER_LOPP) AS LOPP_USE, K.OBJKL_KOOD, K.OBJKL_KOOD_2, K.OBJKL_KOOD_3, K.PROJEKT_ID, "
               "K.LEPING_ID, SUM(K.ARVESTATUD_VAL) AS ARVESTATUD_VAL, ") +
           kLoendid.arg(QStringLiteral("K")) +
           QStringLiteral(
               " FROM PALGA_AK_KOOND K JOIN PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID "
               "JOIN PALGA_PERIOODID P ON P.P_PER_ID = H.P_PER_ID WHERE H.I_K_ID = :I_K_ID AND "
               "H.STATE = 0 AND H.KINNITATUD IS NOT NULL AND COALESCE(H.P_PER_ALGUS_ERI, "
               "P.P_PER_ALGUS) <= :LOPP AND COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP) >= :ALGUS AND "
               "K.TOOTASU_LIIK_ALUS IS NOT NULL GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
}

// The statements of one run, prepared once.
struct TEraldisteLaused {
    // All three statements belong to the run's transaction, so the savepoint of the run covers
    // whatever insUpd writes.
    explicit TEraldisteLaused(zq::db::Transaction& tr)
        : insUpd(tr,
                 QStringLiteral(
                     "SELECT PUHK_TASU_ERALD_ID FROM PUHK_TASU_ERALD_INS_UPD(:I_K_ID, :P_PER_ID, :VAL_KOOD, "
                     ":PUHK_KOMP_PAEVI, :TOOTASU_LIIGID_KOOD, :KUSTUTA_VANAD_READ,:PUHK_KOMP_SUMMA, "
                     ":PUHK_TASU_MAKSTUD, :PUHK_KOMP_MAKSTUD, :PUHK_TASU_ARVEST, :PUHK_KOMP_ARVEST, "
                     ":OBJKL_KOOD, :PROJEKT_ID, :LEPING_ID, :OBJKL_KOOD_2, :OBJKL_KOOD_3)"))
        , makstud(tr, makstudSql())
        , arvestatud(tr, arvestatudSql()) {}
    zq::db::Query insUpd;
    zq::db::Query makstud;
    zq::db::Query arvestatud;
};

} // namespace

// The wiring takes the module's two datasets at once, so they must exist before this object is
// made. The handlers keep its address, which is why it can't be copied and must stay alive as long
// as the datasets raise events.
TPuhkusetasuEraldised::TPuhkusetasuEraldised(TdmTooPalkFirma& palk)
    : m_palk(palk) {
    wireEraldised();
}

double TPuhkusetasuEraldised::PuhkusetasuEraldiseOsa(int kaardiPaevi, int valised, int seesPaevi,
                                                     int seesValised, bool valjaUlatub, bool* paevadeta) {
    if (paevadeta)
        *paevadeta = false;
    // A card wholly inside the period counts in full, and its day counts are not looked at; the
    // caller passes 0 for the inner ones in that case.
    if (!valjaUlatub)
        return 1.0;
    // The card's days less the non-vacation days outside and inside the period. With 30 card days,
    // 2 such days outside, 9 days inside and none of them excluded, the divisor is 28 and the
    // share 9/28, about 0.32.
    const int jagaja = kaardiPaevi - valised - seesValised;
    if (jagaja <= 0) {
        if (paevadeta)
            *paevadeta = true;
        return 0.0;
    }
    // Converted to double before dividing; in whole numbers 9/28 would be 0.
    return double(seesPaevi - seesValised) / double(jagaja);
}

zq::Decimal TPuhkusetasuEraldised::PuhkusetasuEraldiseSumma(const zq::Decimal& alus, int VMK, int j) {
    if (j == 0)
        return zq::Decimal(0, 2);
    // The base is a double, so the product is divided without losing the fraction; writing VMK / j
    // on its own would divide whole numbers and drop it. A base of 100.00 with VMK 1 and j 800
    // gives 0.125, which goes to the even cent, 0.12. A negative VMK gives a negative amount.
    return zq::Decimal::fromDouble(zq::util::RoundBank(alus.toDouble() * VMK / j), 2);
}

bool TPuhkusetasuEraldised::ArvutaPuhkusetasuEraldised(const TPalgaPerArvutParams& params,
                                                       zq::db::Transaction* trIn) {
    zq::db::Transaction& tr = trIn ? *trIn : m_palk.GetTransaction();
    zq::util::UserDialogs& dialogs = getUserDialogs();
    const TSqlTingimus valik =
        isikufilter::TPalgaIsikuFilter::GetIsikuFilterSQL(params, QStringLiteral("ISIKUTE_POHI"), QString());

    // The count of unconfirmed cards comes back as the result and the empty ones among them
    // through tyhjad. With 5 unconfirmed and 3 empty the run is refused; with 5 and 5 the user may
    // go on, Cancel being the default answer.
    int tyhjad = 0;
    if (const int kinnitamata = m_palk.LoeKinnitamataKaardid(params.PPerId, &tyhjad, valik);
        kinnitamata > 0) {
        if (tyhjad < kinnitamata) {
            dialogs.Warning(_("Osad perioodi palga arvestuskaardid on kinnitamata!"), _("Viga"));
            return false;
        }
        zq::util::DialogQuestion k;
        k.buttons = zq::util::DialogButtons::OkCancel;
        k.icon = zq::util::MessageKind::Warning;
        k.caption = _("Hoiatus");
        k.defaultAnswer = zq::util::DialogAnswer::Cancel;
        k.text = _("Osad tühjad perioodi palga arvestuskaardid on kinnitamata!") + kRn +
                 _("Kas ikka soovite jätkata?");
        if (dialogs.Ask(k) != zq::util::DialogAnswer::Ok)
            return false;
    }
    // Unlike empty cards, an unconfirmed order can't be passed over by a question. Both checks
    // come before the first write, so a refusal leaves nothing to take back.
    if (m_palk.LoeKinnitamataOrderid(valik, params.PerLopp, params.PerAlgus) > 0) {
        dialogs.Warning(_("Osad perioodi sisse jääva maksetähtajaga palgaorderid on kinnitamata!"),
                        _("Viga"));
        return false;
    }

    // The same person choice as above, now led by " AND " because it is appended to a WHERE clause
    // that already has conditions. Its parameters must be set on the query along with the two
    // dates.
    const TSqlTingimus filter = isikufilter::TPalgaIsikuFilter::GetIsikuFilterSQL(
        params, QStringLiteral("ISIKUTE_POHI"), QStringLiteral(" AND "));
    // Persons whose employment overlaps the period, by the card of their current version; an open
    // end counts as still employed. The conditions on ISIKU_KAARDID also drop a person without
    // such a card, in spite of the LEFT JOIN.
    zq::db::Query isikud(
        tr,
        QStringLiteral("SELECT ISIKUTE_POHI.I_K_ID, ISIKUTE_POHI.ISIK_KOGUNIMI FROM ISIKUTE_POHI LEFT JOIN "
                       "ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID = ISIKUTE_POHI.I_K_ID AND "
                       "ISIKU_KAARDID.VERSIOON = ISIKUTE_POHI.I_K_VERSIOON WHERE "
                       "ISIKU_KAARDID.TOOSUHE_ALATES <= :PER_LOPP AND (ISIKU_KAARDID.TOOSUHTE_LOPP IS NULL "
                       "OR ISIKU_KAARDID.TOOSUHTE_LOPP >= :PER_ALGUS)") +
            filter.sql + QStringLiteral(" ORDER BY ISIKUTE_POHI.I_K_ID"));
    isikud.setParam(QStringLiteral("PER_LOPP"), params.PerLopp);
    isikud.setParam(QStringLiteral("PER_ALGUS"), params.PerAlgus);
    for (auto it = filter.params.cbegin(); it != filter.params.cend(); ++it)
        isikud.setParam(it.key(), it.value());
    // The list is read out and the query closed before the work starts, so no cursor over the
    // persons stays open while their rows are written.
    std::vector<std::pair<int, QString>> koik;
    isikud.open();
    while (isikud.next())
        koik.emplace_back(isikud.value(0).toInt(), isikud.value(1).toString().trimmed());
    isikud.close();

    // The base currency at the period's end is the currency of every amount of the run; paid and
    // accrued sums are converted to it.
    const QString valuuta = m_palk.GetBaasValuuta(params.PerLopp);
    // Nothing of a run that fails half-way stays behind in the module's
    // transaction, where the next commit would keep it.
    zq::db::SavepointScope kogu(tr);
    TEraldisteLaused l(tr);
    // Every person's vacation status reads the same statements.
    const TdmTooPalkFirma::TLauseteHoid hoid(m_palk, tr);
    int arvutatud = 0;
    int vigu = 0;
    QString vead;
    for (const auto& [iKId, nimi] : koik) {
        int j = 0;
        int VMK = 0;
        zq::Decimal PT;
        QString viga;
        // Run for each person just before the writing, because kirjutaAlusEraldised then takes the
        // base pay types from the module's shared dataset and the days from VMK and j.
        if (!m_palk.ArvutaPuhkuseSeis(iKId, tr, false, true, true, nullptr, nullptr, &j, &viga, &VMK, &PT,
                                      params.PerLopp)) {
            ++vigu;
            vead += kRn + QString::number(iKId) + QStringLiteral(": ") + nimi + QStringLiteral(": ") + viga;
            // Leaves before any procedure call for this person, which is what keeps the rows of an
            // earlier run in place.
            continue;
        }
        TEraldiseKutse kutse{iKId, params.PPerId, valuuta, VMK};
        // Must come first: its first call clears the person's old rows, while the calls of the
        // next two methods only add to them. In another order the paid and accrued amounts would
        // be wiped again.
        kirjutaAlusEraldised(l.insUpd, kutse, j);
        kirjutaMakstud(l.makstud, l.insUpd, kutse, params);
        kirjutaArvestatud(l.arvestatud, l.insUpd, kutse, params, nimi, vead);
        ++arvutatud;
    }
    // Reached only when no exception has left the loop. Persons skipped for a failed average pay
    // don't prevent it, so the others are still committed.
    kogu.release();
    tr.commitRetaining();
    // Both are tested because kirjutaArvestatud can add a line to vead for a person who was
    // computed, leaving vigu at 0.
    if (vigu > 0 || !vead.isEmpty())
        naitaTekst(_("TEKKISID VEAD:") + vead);
    // False also when the person choice found nobody or every person failed, although the
    // transaction has been committed by then.
    return arvutatud > 0;
}

// One query serves every call of the run, so each parameter is set anew each time; one left out
// would keep the value of the call before. Keys missing from rida become NULL for pay type and
// dimensions, 0.00 for amounts and 0 for the clearing flag, so callers give only what they have.
void TPuhkusetasuEraldised::kutsuEraldis(zq::db::Query& q, const TEraldiseKutse& k, const QVariantMap& rida) {
    q.setParam(QStringLiteral("I_K_ID"), k.iKId);
    q.setParam(QStringLiteral("P_PER_ID"), k.pPerId);
    q.setParam(QStringLiteral("VAL_KOOD"), k.valuuta);
    q.setParam(QStringLiteral("PUHK_KOMP_PAEVI"), summa(k.VMK));
    for (const char* n :
         {"TOOTASU_LIIGID_KOOD", "OBJKL_KOOD", "OBJKL_KOOD_2", "OBJKL_KOOD_3", "PROJEKT_ID", "LEPING_ID"})
        q.setParam(QString::fromLatin1(n), rida.value(QString::fromLatin1(n)));
    q.setParam(QStringLiteral("KUSTUTA_VANAD_READ"), rida.value(QStringLiteral("KUSTUTA_VANAD_READ"), 0));
    for (const char* n : {"PUHK_KOMP_SUMMA", "PUHK_TASU_MAKSTUD", "PUHK_KOMP_MAKSTUD", "PUHK_TASU_ARVEST",
                          "PUHK_KOMP_ARVEST"})
        q.setParam(QString::fromLatin1(n), rida.value(QString::fromLatin1(n), summa(0)));
    // A selectable procedure runs as its row is fetched.
    q.open();
    // The fetch is what does the writing; the returned id is not needed.
    q.next();
    q.close();
}

// Writes the value of the unused days, one call for each base pay type of the person. Only the
// first call carries the clearing flag: three base pay types go out with 1, 0, 0, since a later 1
// would remove the rows just written.
void TPuhkusetasuEraldised::kirjutaAlusEraldised(zq::db::Query& q, const TEraldiseKutse& k, int j) {
    zq::db::MemDataSet& alus = m_palk.tamPTAlusTasud();
    bool esimene = true;
    for (alus.first(); !alus.eof(); alus.next()) {
        QVariantMap r;
        r.insert(QStringLiteral("KUSTUTA_VANAD_READ"), esimene ? 1 : 0);
        r.insert(QStringLiteral("TOOTASU_LIIGID_KOOD"),
                 tekstVoiNull(alus.value(QStringLiteral("TOOTASU_LIIGID_KOOD"))));
        for (const char* n : {"OBJKL_KOOD", "OBJKL_KOOD_2", "OBJKL_KOOD_3"})
            r.insert(QString::fromLatin1(n), tekstVoiNull(alus.value(QString::fromLatin1(n))));
        for (const char* n : {"PROJEKT_ID", "LEPING_ID"})
            r.insert(QString::fromLatin1(n), idVoiNull(alus.value(QString::fromLatin1(n))));
        // A base without an amount counts as 0.00; its call is still made, so it can also carry
        // the clearing flag.
        const auto p =
            zq::Decimal::fromVariant(alus.value(QStringLiteral("P_SUMMA_PVAL"))).value_or(zq::Decimal(0, 2));
        r.insert(QStringLiteral("PUHK_KOMP_SUMMA"),
                 QVariant::fromValue(PuhkusetasuEraldiseSumma(p, k.VMK, j)));
        kutsuEraldis(q, k, r);
        esimene = false;
    }
    // Without base pay types one call still clears the old rows and records
    // the unused days.
    if (esimene)
        kutsuEraldis(q, k, {{QStringLiteral("KUSTUTA_VANAD_READ"), 1}});
}

namespace {

// Takes the five dimensions from column esimene on, in the order both queries select them: columns
// 4 to 8 for paid amounts, 5 to 9 for accrued ones.
QVariantMap moodud(zq::db::Query& g, int esimene) {
    QVariantMap r;
    const char* nimed[] = {"OBJKL_KOOD", "OBJKL_KOOD_2", "OBJKL_KOOD_3", "PROJEKT_ID", "LEPING_ID"};
    for (int i = 0; i < 5; ++i)
        r.insert(QString::fromLatin1(nimed[i]), g.value(esimene + i));
    // Column 0 is the base pay type, not the pay type that was paid. Paid and accrued amounts are
    // thus recorded under the same kind of code as the provision from kirjutaAlusEraldised. Both
    // queries leave out rows without one.
    r.insert(QStringLiteral("TOOTASU_LIIGID_KOOD"), g.value(0).toString().trimmed());
    return r;
}

} // namespace

// Adds the vacation pay and compensation paid in the period. The clearing flag is never set here,
// so the base rows written before stay.
void TPuhkusetasuEraldised::kirjutaMakstud(zq::db::Query& g, zq::db::Query& q, const TEraldiseKutse& k,
                                           const TPalgaPerArvutParams& params) {
    g.setParam(QStringLiteral("I_K_ID"), k.iKId);
    g.setParam(QStringLiteral("ALGUS"), params.PerAlgus);
    g.setParam(QStringLiteral("LOPP"), params.PerLopp);
    g.open();
    // The calls are gathered first and made after g is closed, so the procedure doesn't write
    // while the reading cursor is open.
    std::vector<QVariantMap> kutsed;
    while (g.next()) {
        const TPuhkuseTasuLiik liik = liigita(g.value(QStringLiteral("ON_PUHKUSETASU")).toInt(),
                                              g.value(QStringLiteral("ON_PUHKUSEKOMP")).toInt());
        if (liik == TPuhkuseTasuLiik::Puudub)
            continue;
        const QString val = g.value(2).toString().trimmed();
        const QDate makseKuup = g.value(3).toDate();
        // A payment is converted at the rate of its own payment date; an order without a currency
        // is taken to be in the run's currency already.
        const double suhe =
            val.isEmpty() ? 1.0 : m_palk.Maarad().GetValuutaSuhe(val, k.valuuta, true, makseKuup);
        QVariantMap r = moodud(g, 4);
        // Only one of the two amounts is filled; kutsuEraldis sends the other as 0.00.
        r.insert(liik == TPuhkuseTasuLiik::Tasu ? QStringLiteral("PUHK_TASU_MAKSTUD")
                                                : QStringLiteral("PUHK_KOMP_MAKSTUD"),
                 summa(dbl(g.value(QStringLiteral("SUMMA"))) * suhe));
        kutsed.push_back(std::move(r));
    }
    g.close();
    for (const QVariantMap& r : kutsed)
        kutsuEraldis(q, k, r);
}

void TPuhkusetasuEraldised::kirjutaArvestatud(zq::db::Query& g, zq::db::Query& q, const TEraldiseKutse& k,
                                              const TPalgaPerArvutParams& params, const QString& nimi,
                                              QString& vead) {
    g.setParam(QStringLiteral("I_K_ID"), k.iKId);
    g.setParam(QStringLiteral("ALGUS"), params.PerAlgus);
    g.setParam(QStringLiteral("LOPP"), params.PerLopp);
    g.open();
    // What a group needs once the query is closed: the ready call without its amount, the kind,
    // the currency, the card's first and last day and the full accrued sum.
    struct TGrupp {
        QVariantMap rida;
        TPuhkuseTasuLiik liik;
        QString val;
        QDate A, B;
        double summa;
    };
    std::vector<TGrupp> grupid;
    while (g.next()) {
        const TPuhkuseTasuLiik liik = liigita(g.value(QStringLiteral("ON_PUHKUSETASU")).toInt(),
                                              g.value(QStringLiteral("ON_PUHKUSEKOMP")).toInt());
        if (liik == TPuhkuseTasuLiik::Puudub)
            continue;
        grupid.push_back({moodud(g, 5), liik, g.value(2).toString().trimmed(), g.value(3).toDate(),
                          g.value(4).toDate(), dbl(g.value(QStringLiteral("ARVESTATUD_VAL")))});
    }
    g.close();
    const QDate& algus = params.PerAlgus;
    const QDate& lopp = params.PerLopp;
    for (TGrupp& gr : grupid) {
        // The part of the card inside the period. For a card of 10.06 to 09.07 and the period of
        // July, s is 01.07 and e is 09.07.
        const QDate s = gr.A > algus ? gr.A : algus;
        const QDate e = gr.B < lopp ? gr.B : lopp;
        // The non-vacation days outside the period are counted on each side apart, up to the day
        // before it and from the day after it, so that no day is counted twice. For the same card
        // only 10.06 to 30.06 is asked for.
        int valised = 0;
        if (gr.A < algus)
            valised += m_palk.LoePuhkuseValisedPaevad(gr.A, algus.addDays(-1));
        if (gr.B > lopp)
            valised += m_palk.LoePuhkuseValisedPaevad(lopp.addDays(1), gr.B);
        const bool valja = gr.A < algus || gr.B > lopp;
        // Looked up only for a card that reaches outside; for the others the share is 1 whatever
        // the days are.
        const int sees = valja ? m_palk.LoePuhkuseValisedPaevad(s, e) : 0;
        bool paevadeta = false;
        const double osa = PuhkusetasuEraldiseOsa(PaevadeArv(gr.B, gr.A), valised, PaevadeArv(e, s), sees,
                                                  valja, &paevadeta);
        // Only a notice: the call below is still made, with an amount of 0.00, and the person
        // counts as computed.
        if (paevadeta)
            vead += kRn + QString::number(k.iKId) + QStringLiteral(": ") + nimi + QStringLiteral(": ") +
                    _("kaardi periood %1 - %2 ei sisalda puhkusepäevi, arvestatud puhkusetasu osa on 0")
                        .arg(kuupText(gr.A), kuupText(gr.B));
        // Accrued sums use the rate of the period's last day, whereas paid ones use that of the
        // payment date.
        const double suhe =
            gr.val.isEmpty() ? 1.0 : m_palk.Maarad().GetValuutaSuhe(gr.val, k.valuuta, true, lopp);
        // Rounded once, after the rate and the share: 560.00 at rate 1 with a share of 9/28 gives
        // 180.00.
        gr.rida.insert(gr.liik == TPuhkuseTasuLiik::Tasu ? QStringLiteral("PUHK_TASU_ARVEST")
                                                         : QStringLiteral("PUHK_KOMP_ARVEST"),
                       summa(gr.summa * suhe * osa));
        kutsuEraldis(q, k, gr.rida);
    }
}

// Without a lent viewer the text goes to a warning dialog, so the errors are shown either way.
void TPuhkusetasuEraldised::naitaTekst(const QString& tekst) {
    if (TTekstiNaitaja* naitaja = m_palk.tekstiNaitaja())
        naitaja->naitaTeksti(tekst);
    else
        getUserDialogs().Warning(tekst, {});
}

// --- the rules of the provisions and their rows -----------------------------------

void TPuhkusetasuEraldised::wireEraldised() {
    QueryDataSet& head = m_palk.quPuhkTasuErald();
    QueryDataSet& read = m_palk.quPuhkTasuEraldRead();
    appendTo(head.onNewRecord,
             [this](DataSet& d) { d.setValue(QStringLiteral("VAL_KOOD"), m_palk.GetBaasValuuta()); });
    // Assigned and not appended, so this is the one calculation of the dataset. The accrued
    // provision is the change of the unused days' value since the previous period plus the
    // vacation pay and compensation accrued: 1200 - 1000 + 300 = 500.
    head.onCalcFields = [](DataSet& d) {
        d.setValue(QStringLiteral("PUHK_RES_ARVEST"),
                   dbl(d.value(QStringLiteral("PUHK_KOMP_SUMMA"))) -
                       dbl(d.value(QStringLiteral("PUHK_KOMP_SUMMA_EP"))) +
                       dbl(d.value(QStringLiteral("PUHK_TASU_KOMP_ARVEST"))));
    };
    // The same sum as in the head, but a row holds vacation pay and compensation in two columns,
    // so both are added.
    read.onCalcFields = [](DataSet& d) {
        const auto v = [&d](const char* n) { return dbl(d.value(QString::fromLatin1(n))); };
        d.setValue(QStringLiteral("PUHK_RES_ARVEST"), v("PUHK_KOMP_SUMMA") - v("PUHK_KOMP_SUMMA_EP") +
                                                          v("PUHK_TASU_ARVEST") + v("PUHK_KOMP_ARVEST"));
        // The provision used is everything paid out of it: the vacation pay
        // and the compensation together.
        d.setValue(QStringLiteral("PUHK_RES_KASUT"), v("PUHK_TASU_MAKSTUD") + v("PUHK_KOMP_MAKSTUD"));
    };
    appendTo(head.beforeDelete, [this](DataSet& d) { quPuhkTasuEraldBeforeDelete(d); });
    // Deleting has its own handler, which saves only after the entry is gone too; posting saves
    // directly.
    appendTo(head.afterDelete, [this](DataSet& d) { quPuhkTasuEraldAfterDelete(d); });
    appendTo(head.afterPost, [this](DataSet& d) { m_palk.SaveChangesAfterPost(d); });
    // The head is posted before its rows change, so a new row finds a stored provision to belong
    // to.
    for (DataSet::Handler* h : {&read.beforeInsert, &read.beforeEdit, &read.beforeDelete})
        appendTo(*h, [this](DataSet& d) { m_palk.MainData().PostMasterBeforeDetailChange(d); });
    // Ties a new row to the provision that is current in the head at that moment.
    appendTo(read.onNewRecord, [&head](DataSet& d) {
        d.setValue(QStringLiteral("PUHK_TASU_ERALD_ID"), head.value(QStringLiteral("PUHK_TASU_ERALD_ID")));
    });
    // Adding, changing and deleting a row all change the head's totals, so they share one handler.
    for (DataSet::Handler* h : {&read.afterPost, &read.afterDelete})
        appendTo(*h, [this](DataSet& d) { quPuhkTasuEraldReadAfterPost(d); });
    const auto handler = [this](DataSet& d, const zq::util::EZQError& e, zq::db::DataAction& a) {
        m_palk.HandlePostDeleteError(d, e, a);
    };
    // Errors of both datasets, on posting and on deleting, go to the module's common handling.
    for (QueryDataSet* ds : {&head, &read}) {
        ds->onPostError = handler;
        ds->onDeleteError = handler;
    }
    const auto sildid = [](QueryDataSet& ds,
                           std::initializer_list<std::pair<const char*, const char*>> nimed) {
        for (const auto& [veerg, silt] : nimed) {
            // Read as UTF-8 because of labels such as PPerLõpp, and captured by value, so the
            // handler doesn't depend on the loop's string.
            const QString s = QString::fromUtf8(silt);
            onOpenedField(ds, veerg, [s](Field& x) { x.setDisplayLabel(s); });
        }
    };
    sildid(head, {{"PUHK_TASU_ERALD_ID", "ID"},
                  {"I_K_ID", "IsikID"},
                  {"ISIK_KOGUNIMI", "Isik"},
                  {"I_K_VERSIOON", "IsikuVersioon"},
                  {"P_PER_ID", "PPerID"},
                  {"P_PER_ALGUS", "PPerAlgus"},
                  {"P_PER_LOPP", "PPerLõpp"},
                  {"PUHK_KOMP_PAEVI", "PuhkKompPäevi"},
                  {"PUHK_KOMP_SUMMA", "PuhkKompSumma"},
                  {"VAL_KOOD", "Val"},
                  {"LAST_MOD", "ViimatiMuudetud"},
                  {"KANDE_HEAD_ID", "KontKandeID"},
                  {"PUHK_TASU_KOMP_ARVEST", "PuhkTasuKompArvest"},
                  {"PUHK_RES_KASUT", "PerPuhkResKasutatud"},
                  {"PUHK_KOMP_SUMMA_EP", "EelmPerPuhkKompSumma"},
                  {"PUHK_RES_ARVEST", "PerPuhkResArvestatud"}});
    sildid(read, {{"PUHK_TASU_ERALD_R_ID", "ID"},
                  {"PUHK_TASU_ERALD_ID", "EraldiseID"},
                  {"TOOTASU_LIIGID_KOOD", "TasuLiikKood"},
                  {"TOOTASU_LIIGID_NIMI", "TasuLiikNimi"},
                  {"PUHK_KOMP_SUMMA", "PuhkKompSumma"},
                  {"PUHK_TASU_MAKSTUD", "PuhkTasuMakstudPer"},
                  {"PUHK_KOMP_MAKSTUD", "PuhkKompMakstudPer"},
                  {"PUHK_TASU_ARVEST", "PuhkTasuArvestatudPer"},
                  {"PUHK_KOMP_ARVEST", "PuhkKompArvestatudPer"},
                  {"OBJKL_KOOD", "Obkl"},
                  {"OBJKL_KOOD_2", "Obkl2"},
                  {"OBJKL_KOOD_3", "Obkl3"},
                  {"PROJEKT_ID", "Projekt"},
                  {"LEPING_ID", "Leping"},
                  {"PUHK_KOMP_SUMMA_EP", "EelmPerPuhkKompSumma"},
                  {"PUHK_RES_ARVEST", "PerPuhkResArvestatud"},
                  {"PUHK_RES_KASUT", "PerPuhkResKasutatud"}});
    // Sets only how the amounts are shown, with thousands separated and two decimals; the values
    // stay as they are.
    for (const char* f : {"PUHK_KOMP_SUMMA", "PUHK_RES_KASUT", "PUHK_KOMP_SUMMA_EP", "PUHK_RES_ARVEST",
                          "PUHK_TASU_KOMP_ARVEST"})
        onOpenedField(head, f, [](Field& x) { x.setDisplayFormat(QStringLiteral("#,##0.00")); });
    for (const char* f : {"PUHK_KOMP_SUMMA", "PUHK_TASU_MAKSTUD", "PUHK_KOMP_MAKSTUD", "PUHK_TASU_ARVEST",
                          "PUHK_KOMP_ARVEST", "PUHK_KOMP_SUMMA_EP", "PUHK_RES_ARVEST", "PUHK_RES_KASUT"})
        onOpenedField(read, f, [](Field& x) { x.setDisplayFormat(QStringLiteral("#,##0.00")); });
}

// The provision's entry goes with it: its newest version is found before the
// delete, while the provision still names it.
void TPuhkusetasuEraldised::quPuhkTasuEraldBeforeDelete(DataSet& ds) {
    // Reset first, so a number left by an earlier delete that didn't go through can't lead to the
    // wrong entry being removed.
    m_eraldiseKanne = 0;
    // A provision without an entry leaves the number at 0, and the handler after the delete then
    // only saves.
    const QVariant k = ds.value(QStringLiteral("KANDE_HEAD_ID"));
    if (k.isNull() || k.toInt() <= 0)
        return;
    zq::lookup::TdmOtsija otsija(m_palk.MainData(), zq::lookup::TdmOtsija::Program::Payroll);
    m_eraldiseKanne = otsija.FindKandeHeadByID(k.toInt(), {}, true);
}

void TPuhkusetasuEraldised::quPuhkTasuEraldAfterDelete(DataSet& ds) {
    // Taken and cleared in one step, so the number is gone even when the code below throws.
    const int kanne = std::exchange(m_eraldiseKanne, 0);
    if (kanne > 0) {
        zq::db::Transaction& tr = m_palk.GetTransaction();
        const QVariant tulemus =
            zq::db::selectValue(tr, QStringLiteral("SELECT DELETE_RESULT FROM KUSTUTA_KANNE(:H)"),
                                {{QStringLiteral("H"), kanne}});
        // A null result or 0 counts as deleted; any other value is a refusal.
        if (!tulemus.isNull() && tulemus.toInt() != 0) {
            // The entry stays, so the provision stays with it.
            tr.rollbackRetaining();
            // The deleted provision is back in the database after the rollback, so the dataset is
            // read again to show it before the error is raised.
            static_cast<QueryDataSet&>(ds).refresh();
            throw zq::util::EZQError(_("Eraldise kannet ei saa kustutada!"));
        }
    }
    // Saved last, so the provision and its entry are deleted in one transaction or not at all.
    m_palk.SaveChangesAfterPost(ds);
}

void TPuhkusetasuEraldised::quPuhkTasuEraldReadAfterPost(DataSet& ds) {
    // Saved before the head is read again, so its amounts are fetched with the row's change in
    // place.
    m_palk.SaveChangesAfterPost(ds);
    QueryDataSet& head = m_palk.quPuhkTasuErald();
    // Rows can change while the head is closed or empty; then there is no record to refresh.
    if (head.isActive() && !head.isEmpty())
        head.refreshRecord();
}

} // namespace zq::payroll::eraldised
