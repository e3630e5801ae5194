// Annex 1 (per person sub-account and income type) and the partner tables
// of the declaration (annex 7 tables II and II.B, INF1).
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/tax/tsdaru.h"
#include "ledger/maindata/zqmaindata.h"

#include <algorithm>
#include <set>

namespace zq::tax {

using zq::util::_;

namespace {

// The formula columns of an annex-1 income type by row number (SUMMA_ID).
const char* const kLisa1Valemid[14] = {"FORMULA_STRING",
                                       "SOTSMAKS_ALUNE_FORMULA",
                                       "SOTSMAKS_FORMULA",
                                       "KOGUM_PENS_FORMULA",
                                       "TOOTUS_K_ISIK_ALUNE_FORMULA",
                                       "TOOTUS_K_ISIK_FORMULA",
                                       "TOOTUS_K_FIR_FORMULA",
                                       "MVT_FORMULA",
                                       "TULUMAKS_FORMULA",
                                       "SOTSMAKS_TVP_VAH_FORMULA",
                                       "SOTSMAKS_KUUM_VAH_FORMULA",
                                       "SOTSMAKS_KUUM_SUUR_FORMULA",
                                       "TULUMAKS_ALUNE_FORMULA",
                                       "TAIENDAV_MVT_FORMULA"};

// How each row number is summed from the entries, in step with kLisa1Valemid above and the field
// list in lisaSumma. Payouts and tax bases take the debit side, withheld and computed taxes credit
// less debit, so that a reversal lowers them, and the exemptions debit less credit.
const TsdSumKind kLisa1Kinds[14] = {TsdSumKind::Debit,
                                    TsdSumKind::Debit,
                                    TsdSumKind::CreditMinusDebit,
                                    TsdSumKind::CreditMinusDebit,
                                    TsdSumKind::Debit,
                                    TsdSumKind::CreditMinusDebit,
                                    TsdSumKind::CreditMinusDebit,
                                    TsdSumKind::DebitMinusCredit,
                                    TsdSumKind::CreditMinusDebit,
                                    TsdSumKind::Debit,
                                    TsdSumKind::Credit,
                                    TsdSumKind::Debit,
                                    TsdSumKind::Debit,
                                    TsdSumKind::DebitMinusCredit};

// Tax kinds whose accounts the pay types name.
const QString kSotsmaks = QStringLiteral("0005");
const QString kTulumaks = QStringLiteral("0001");
const QString kKogumPens = QStringLiteral("0004");
const QString kTootusIsik = QStringLiteral("0003");
const QString kTootusFir = QStringLiteral("0009");

// The distinct values of one column of one income type, joined by ";" as
// one account formula with alternatives.
struct LiigiValemid {
    // Indexed by row number, 0 to 13. A set drops the duplicates that arise when several pay types
    // share an account, and its fixed order makes equal contents join to equal strings, which
    // ArvutaLisa1 relies on when it compares formulas.
    std::set<QString> valemid[14];
    // The kinds of additional exemption seen for the income type; more than one makes the kind
    // ambiguous.
    std::set<QString> taiendav;
};

// Blank values are dropped, so the joined formula has no empty alternative between two semicolons.
void lisa(std::set<QString>& set, const QVariant& value) {
    const QString text = value.toString().trimmed();
    if (!text.isEmpty())
        set.insert(text);
}

QString joined(const std::set<QString>& set) {
    return QStringList(set.begin(), set.end()).join(u';');
}

// An unset field starts from zero and is set afterwards even when the sum is zero. A field thus
// stays unset just as long as no amount was added to it.
void addTo(OptDecimal& field, const zq::Decimal& amount) {
    field = field.value_or(zq::Decimal()) + amount;
}

// Maps the kind of additional exemption to its code in the file: 1 gives 630, 2 gives 640 and 3
// gives 620. Both 0, no kind given, and -1, kinds that differ, give "?", which is written to the
// file as it stands.
QString tuliKood2(int k) {
    switch (k) {
    case 1:
        return QStringLiteral("630");
    case 2:
        return QStringLiteral("640");
    case 3:
        return QStringLiteral("620");
    case 0:
    case -1:
        return QStringLiteral("?");
    default:
        return {};
    }
}

// A new row of a person sub-account and income type with the person's data.
void alustaRida(TsdLisa1Rida& rida, int ak, const QString& liik, const TdmTsdAru::IsikuAndmed& isik) {
    rida.ALLKONTO_NR = ak;
    rida.Kood = isik.isikukood;
    rida.Nimi = isik.nimi.trimmed();
    rida.ValiKood = liik;
    // A rate of zero or less is treated as not given, so the row has no part-time rate.
    if (isik.osaliseTooajaMaar && *isik.osaliseTooajaMaar > zq::Decimal())
        rida.OtMaar = isik.osaliseTooajaMaar;
    if (!isik.a1RiikKood.isEmpty())
        rida.RiikKood = isik.a1RiikKood;
}

// Adds an amount of the row number to its field; a payout is also the base
// of the kinds whose formula is the payout's.
void lisaSumma(TsdLisa1Rida& rida, int nr, const zq::Decimal& summa, const bool alusMaksest[14], int k) {
    // The position is the row number that the query returns, so the order must match kLisa1Valemid
    // and kLisa1Kinds. It differs from the order of the fields in the file.
    OptDecimal* fields[14] = {&rida.Summa,   &rida.Smvm,     &rida.Sm,       &rida.Kp,       &rida.Tkvm,
                              &rida.Tk,      &rida.Ttk,      &rida.MvtSumma, &rida.Tm,       &rida.TvpVah,
                              &rida.KuumVah, &rida.KuumSuur, &rida.Tmvm,     &rida.MvtSumma2};
    if (nr < 0 || nr > 13)
        return;
    addTo(*fields[nr], summa);
    // With the flags set for rows 1 and 12, a payout of 1000 adds 1000 to Summa, Smvm and Tmvm.
    // Those formulas were cleared before the query, so the bases are not counted a second time.
    if (nr == 0)
        for (int i : {1, 4, 12})
            if (alusMaksest[i])
                addTo(*fields[i], summa);
    if (nr == 7)
        rida.TuliKood = QStringLiteral("610");
    if (nr == 13)
        rida.TuliKood2 = tuliKood2(k);
}

} // namespace

// Collects the account formulas of each income type from two sources: the annex 1 list, which has
// a formula column per row number, and the Estonian pay types, which name accounts. Both add to
// the same sets, so an income type found in both is one result with alternatives.
std::vector<TdmTsdAru::Lisa1Liik> TdmTsdAru::quLisa1Kontod() {
    std::map<QString, LiigiValemid> liigid;
    zq::db::QueryDataSet& l1 = m_dm.taxLists().quTsdLisa1();
    // The list belongs to the shared tax lists and may be open already; it is rewound with first()
    // and left open afterwards.
    if (!l1.isActive())
        l1.open();
    for (l1.first(); !l1.eof(); l1.next()) {
        LiigiValemid& v = liigid[l1.fieldByName(QStringLiteral("TULULIIK_KOOD")).asString().trimmed()];
        // A formula column that the list does not have is passed over, and its row number then
        // gets formulas from the pay types alone.
        for (int i = 0; i < 14; ++i)
            if (zq::db::Field* f = l1.findField(QString::fromLatin1(kLisa1Valemid[i])))
                lisa(v.valemid[i], f->value());
        const int taiendav = l1.fieldByName(QStringLiteral("TAIENDAV_TMV_MIN_LIIK")).asInteger();
        if (taiendav > 0)
            v.taiendav.insert(QString::number(taiendav));
    }

    // The Estonian pay types, once per payment-kind column: the plain kind,
    // the kind for income tax only and the kind for social tax only.
    zq::db::Transaction& tr = trAru();
    // The suffix picks the column set: TTLS_VOLAKONTO for the plain kind, TTLS_VOLAKONTO_TM_V and
    // TTLS_VOLAKONTO_SMD_V for the others. It is filled in before the joins are appended, since
    // those have %1 placeholders of their own for the table alias.
    for (const QString& suffix : {QString(), QStringLiteral("_TM_V"), QStringLiteral("_SMD_V")}) {
        const QString ml = QStringLiteral(" left join TTL_TSD_ML %1 on %1.TOOTASU_LIIGID_TSD_KOOD = "
                                          "T.TOOTASU_LIIGID_TSD_KOOD and %1.ML_KOOD = :%2");
        zq::db::Query q(
            tr,
            QStringLiteral(
                "SELECT T.TSD_ARU_VALJAMAKSE_LIIK%1, S.TTLS_VOLAKONTO%1, T.TMV_MIN_KONTO%1, "
                "SM.TTL_TSD_ML_KONTO%1, TM.TTL_TSD_ML_KONTO%1, KP.TTL_TSD_ML_KONTO%1, "
                "TKI.TTL_TSD_ML_KONTO%1, TKF.TTL_TSD_ML_KONTO%1, SM.ML_KOOD, TM.ML_KOOD, TKI.ML_KOOD, "
                "T.TAIENDAV_TMV_MIN_LIIK, T.TAIENDAV_TMV_MIN_KONTO%1 FROM TOOTASU_LIIGID_TSD T "
                "left join TOOTASU_LIIGID_SISE S on S.TOOTASU_LIIGID_TSD_KOOD = T.TOOTASU_LIIGID_TSD_KOOD")
                    .arg(suffix) +
                ml.arg(QStringLiteral("SM"), QStringLiteral("ML_KOOD_SOTSMAKS")) +
                ml.arg(QStringLiteral("TM"), QStringLiteral("ML_KOOD_TULUMAKS")) +
                ml.arg(QStringLiteral("KP"), QStringLiteral("ML_KOOD_KOGUM_PENS")) +
                ml.arg(QStringLiteral("TKI"), QStringLiteral("ML_KOOD_TOOTUS_K_ISIK")) +
                ml.arg(QStringLiteral("TKF"), QStringLiteral("ML_KOOD_TOOTUS_K_FIR")) +
                QStringLiteral(" WHERE T.RIIGI_KOOD = 'EE' AND T.TSD_ARU_VALJAMAKSE_LIIK%1 IS NOT NULL")
                    .arg(suffix));
        q.setParam(QStringLiteral("ML_KOOD_SOTSMAKS"), kSotsmaks);
        q.setParam(QStringLiteral("ML_KOOD_TULUMAKS"), kTulumaks);
        q.setParam(QStringLiteral("ML_KOOD_KOGUM_PENS"), kKogumPens);
        q.setParam(QStringLiteral("ML_KOOD_TOOTUS_K_ISIK"), kTootusIsik);
        q.setParam(QStringLiteral("ML_KOOD_TOOTUS_K_FIR"), kTootusFir);
        q.open();
        while (q.next()) {
            const QString liik = q.value(0).toString().trimmed();
            if (liik.isEmpty())
                continue;
            LiigiValemid& v = liigid[liik];
            // The select's column order is not the order of the row numbers, so each value is
            // placed by hand: the payout account goes to row 0, the exemption account to 7 and the
            // tax accounts to 2, 8, 3, 5 and 6. A change to the select must be followed here.
            lisa(v.valemid[0], q.value(1));
            lisa(v.valemid[7], q.value(2));
            lisa(v.valemid[2], q.value(3));
            lisa(v.valemid[8], q.value(4));
            lisa(v.valemid[3], q.value(5));
            lisa(v.valemid[5], q.value(6));
            lisa(v.valemid[6], q.value(7));
            // The tax code is null when the left join found no such tax for the pay type. The
            // payout account becomes a base just for taxes the pay type has: if account A bears
            // social tax and B does not, row 0 holds both and row 1 holds A alone.
            if (!q.isNull(8))
                lisa(v.valemid[1], q.value(1));
            if (!q.isNull(9))
                lisa(v.valemid[12], q.value(1));
            if (!q.isNull(10))
                lisa(v.valemid[4], q.value(1));
            if (q.value(11).toInt() > 0)
                v.taiendav.insert(QString::number(q.value(11).toInt()));
            lisa(v.valemid[13], q.value(12));
        }
        q.close();
    }

    std::vector<Lisa1Liik> result;
    for (const auto& [liik, v] : liigid) {
        Lisa1Liik row;
        row.tululiik = liik;
        for (const auto& set : v.valemid)
            row.valemid << joined(set).left(500);
        // One kind gives a plain number such as "2"; two give "1;2", which ArvutaLisa1 cannot read
        // as a number and takes as ambiguous.
        row.taiendavLiik = joined(v.taiendav).left(10);
        result.push_back(std::move(row));
    }
    return result;
}

// Builds tamLisa1 by querying one income type at a time, then adds its totals to lisaVaartused and
// shows the table for review. It clears the table but not the totals, so the codes 1200 to 1250
// must be empty beforehand or a second run would count them twice. Returns false when a person was
// not found or the review was refused.
bool TdmTsdAru::ArvutaLisa1() {
    tamLisa1.clear();
    bool result = true;
    // A person usually has several income types, so the data is kept across the outer loop.
    std::map<int, IsikuAndmed> isikud; // person data by sub-account, read once
    for (const Lisa1Liik& liik : quLisa1Kontod()) {
        bool ok = false;
        // The kind of additional exemption: an empty text gives 0, "2" gives 2, and "1;3" fails to
        // convert and gives -1.
        int k = liik.taiendavLiik.isEmpty() ? 0 : liik.taiendavLiik.toInt(&ok);
        if (!liik.taiendavLiik.isEmpty() && !ok)
            k = -1;
        QStringList valemid = liik.valemid;
        for (QString& v : valemid)
            v = v.trimmed();
        // A base formula equal to the payout's takes the payout as the base
        // instead of summing the same rows twice.
        bool alusMaksest[14] = {};
        // Rows 1, 4 and 12 are the bases for social tax, unemployment insurance and income tax. If
        // row 0 is "A;B" and row 1 is "A;B" as well, the query for row 1 is dropped and lisaSumma
        // copies the payout; if row 1 is just "A", it is queried by itself.
        for (int i : {1, 4, 12})
            if (valemid[i] == valemid[0]) {
                alusMaksest[i] = true;
                valemid[i].clear();
            }
        TsdQuerySwitches sw;
        sw.person = true;
        sw.rowNumber = true;
        QStringList selects;
        for (int i = 0; i < 14; ++i) {
            const QString sql =
                ValemiSql(valemid[i], kLisa1Kinds[i], i, QString(), sw, TsdBasicExemption::ColumnOnly,
                          liik.tululiik, TsdSubAccountTest::Present, m_kuuAlgus, m_kuuLopp);
            if (!sql.isEmpty())
                selects << sql;
        }
        if (selects.isEmpty())
            continue;
        // Columns 1 and 3 are the sub-account and the income type, read below as value(0) and
        // value(2). The loop compares a row with the one before, so this order is what brings the
        // amounts of one table row together.
        zq::db::Query& q = runUnion(selects, QStringLiteral("ORDER BY 1, 3"));
        std::optional<TsdLisa1Rida> rida;
        while (q.next()) {
            const int ak = q.value(0).toInt();
            const QString rLiik = q.value(2).toString().trimmed();
            // A change of sub-account or income type stores the finished row and starts the next;
            // the last one is stored after the loop.
            if (!rida || ak != rida->ALLKONTO_NR || rLiik != rida->ValiKood) {
                if (rida)
                    tamLisa1.push_back(*rida);
                rida.emplace();
                if (!isikud.contains(ak)) {
                    IsikuAndmed isik;
                    QString viga;
                    // A failed lookup is reported and makes the result false, but the calculation
                    // goes on so that further errors come out in the same run. The entry is cached
                    // in this case too, so the error comes once per sub-account.
                    if (!LeiaIsik(ak, q.isNull(5) ? 0 : q.value(5).toInt(), m_kuuLopp, isik, viga)) {
                        lisaViga(viga);
                        result = false;
                    }
                    isikud.emplace(ak, isik);
                }
                alustaRida(*rida, ak, rLiik, isikud[ak]);
            }
            // Each query row is rounded before it is added, so a field is a sum of rounded
            // amounts. A null sum counts as zero.
            lisaSumma(*rida, q.value(1).toInt(),
                      ymarda(zq::Decimal::fromVariant(q.value(3)).value_or(zq::Decimal())), alusMaksest, k);
        }
        q.close();
        if (rida)
            tamLisa1.push_back(*rida);
    }
    // The totals are taken from the rounded rows and not from a query of their own, so they agree
    // with the annex to the cent. Rows that writeLisa1 leaves out have zeros in these fields and
    // do not disturb that.
    for (const TsdLisa1Rida& r : tamLisa1) {
        const std::pair<int, const OptDecimal*> totals[] = {{1200, &r.Smvm}, {1210, &r.Sm},  {1220, &r.Kp},
                                                            {1230, &r.Tk},   {1240, &r.Ttk}, {1250, &r.Tm}};
        for (const auto& [kood, value] : totals)
            if (*value)
                addTo(lisaVaartused[kood], **value);
    }
    // The rows come grouped by income type, so one person's rows lie apart until sorted.
    // writeLisa1 opens a new person whenever the code changes and needs them adjacent; the stable
    // sort keeps a person's income types in the order they were built.
    std::stable_sort(tamLisa1.begin(), tamLisa1.end(),
                     [](const TsdLisa1Rida& a, const TsdLisa1Rida& b) { return a.Kood < b.Kood; });
    if (!naitaTabel(TsdTable::Lisa1, _(": Lisa 1")))
        return false;
    return result;
}

// Shows a finished table to the user. Without a dialog object, as in an unattended run, the table
// counts as accepted; false from the review stops the calling step.
bool TdmTsdAru::naitaTabel(TsdTable table, const QString& captionTail) {
    if (!m_dialogs)
        return true;
    return m_dialogs->reviewList(*this, {m_pealkiri + captionTail, QStringLiteral("TSD_TABEL"), table});
}

// --- partner tables ---------------------------------------------------------

namespace {

// One result row of a partner query: a single amount under one code, together with the partner's
// data. Several of these make one row of a declaration table.
struct PartneriRida {
    int partId = 0;
    int kood = 0;
    QString liik;
    zq::Decimal summa;
    QString nimi, regnr, riik, aadress;
    // Filled just when the query was asked for the entry date, otherwise an invalid date.
    QDate kuup;
    // Kept as a variant so that a missing holding can be told from a holding of zero.
    QVariant osalus;
};

// The table's row for r: the last row when r has its partner, income kind
// and date (the walk comes in that order), else a new row with r's partner
// data; added says which.
template <typename Row> Row& partnerTableRow(std::vector<Row>& table, const PartneriRida& r, bool& added) {
    // Compares with the last row alone, so rows that belong together must arrive in sequence.
    // Amounts under 7250 and 7260 for the same partner, kind and date share a row; a new date
    // starts another. The returned reference holds until the next row is appended.
    added = table.empty() || table.back().PART_ID != r.partId || table.back().TuliKood != r.liik ||
            table.back().Kpv != r.kuup;
    if (added) {
        Row n;
        n.PART_ID = r.partId;
        n.Regkood = r.regnr;
        n.Nimi = r.nimi;
        n.RiikKood = r.riik;
        n.TuliKood = r.liik;
        n.Kpv = r.kuup;
        table.push_back(std::move(n));
    }
    return table.back();
}

} // namespace

// Runs the codes with the partner switch over the month and hands each
// result row, in the order asked, to the table's walk.
static std::vector<PartneriRida>
partneriRead(TdmTsdAru& dm, const std::vector<int>& koodid, bool entryDate, TsdSumKind kind,
             const QString& liik, const QString& order, const QDate& start, const QDate& end,
             const std::function<zq::db::Query&(const QStringList&, const QString&)>& run,
             const std::function<zq::Decimal(const zq::Decimal&)>& round) {
    TsdQuerySwitches sw;
    sw.partner = true;
    sw.rowNumber = true;
    sw.holdingRate = true;
    sw.entryDate = entryDate;
    QStringList selects;
    // A code for which ReaSql gives no text adds no select. If that is so for the whole list, the
    // query is not run and the result is empty, which the callers treat as a table without rows.
    for (int k : koodid) {
        const QString sql = dm.ReaSql(k, sw, kind, liik, TsdSubAccountTest::None, start, end);
        if (!sql.isEmpty())
            selects << sql;
    }
    std::vector<PartneriRida> rows;
    if (selects.isEmpty())
        return rows;
    zq::db::Query& q = run(selects, order);
    while (q.next()) {
        // The values are copied out, so the query is closed before the callers build their tables
        // from the rows.
        PartneriRida r;
        r.partId = q.value(QStringLiteral("PART_ID")).toInt();
        r.kood = q.value(QStringLiteral("SUMMA_ID")).toInt();
        r.liik = q.value(QStringLiteral("LIIK")).toString().trimmed();
        r.summa = round(zq::Decimal::fromVariant(q.value(QStringLiteral("SUMMA"))).value_or(zq::Decimal()));
        r.nimi = q.value(QStringLiteral("NIMI")).toString().trimmed();
        r.regnr = q.value(QStringLiteral("REGNR")).toString().trimmed();
        r.riik = q.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed();
        r.aadress = q.value(QStringLiteral("AADRESS")).toString().trimmed();
        if (entryDate)
            r.kuup = q.value(QStringLiteral("KANDE_KUUP")).toDate();
        r.osalus = q.value(QStringLiteral("OSALUSE_MAAR"));
        rows.push_back(std::move(r));
    }
    q.close();
    return rows;
}

// Fills table II of annex 7 and adds each amount to lisaVaartused under its own code. As in
// ArvutaLisa1 the totals are added to and not reset. A month without rows succeeds without a
// review.
bool TdmTsdAru::ArvutaLisa7T2() {
    tamINF11.clear();
    const auto rows = partneriRead(
        *this, {7250, 7260, 7270}, true, TsdSumKind::Credit, QStringLiteral("723"),
        QStringLiteral("ORDER BY 1, 3, 9"), m_kuuAlgus, m_kuuLopp,
        [this](const QStringList& s, const QString& o) -> zq::db::Query& { return runUnion(s, o); },
        [this](const zq::Decimal& d) { return ymarda(d); });
    for (const PartneriRida& r : rows) {
        bool added = false;
        TsdInf11Rida& t = partnerTableRow(tamINF11, r, added);
        // The holding is taken from the query row that opens the table row; a missing one leaves
        // the field unset. The conversion to int drops the fraction, so 12.75 becomes 12.
        if (added && !r.osalus.isNull())
            t.OsalusDiv =
                static_cast<int>(zq::Decimal::fromVariant(r.osalus).value_or(zq::Decimal()).toDouble());
        // The last branch stands for 7270, the one code left of the three asked for. A code added
        // to the list needs a branch of its own, or its amounts would land in VrMaksustKasum.
        addTo(r.kood == 7250 ? t.Summa : r.kood == 7260 ? t.VrTasutudTm : t.VrMaksustKasum, r.summa);
        addTo(lisaVaartused[r.kood], r.summa);
    }
    if (tamINF11.empty())
        return true;
    return naitaTabel(TsdTable::Inf11,
                      _(": Lisa 7 Tabel II. Maksuvabad dividendid ja väljamaksed omakapitalist"));
}

// Fills table II.B in the same way as table II, with four codes and without the holding. Kuu and
// Aasta get no value in this walk.
bool TdmTsdAru::ArvutaLisa7T2B() {
    tamL7_2B.clear();
    const auto rows = partneriRead(
        *this, {7211, 7212, 7215, 7216}, true, TsdSumKind::Credit, QStringLiteral("723"),
        QStringLiteral("ORDER BY 1, 3, 9"), m_kuuAlgus, m_kuuLopp,
        [this](const QStringList& s, const QString& o) -> zq::db::Query& { return runUnion(s, o); },
        [this](const zq::Decimal& d) { return ymarda(d); });
    for (const PartneriRida& r : rows) {
        bool added = false;
        TsdL72BRida& t = partnerTableRow(tamL7_2B, r, added);
        // Here the last branch is 7216; as in table II, another code in the list would fall into
        // it.
        addTo(r.kood == 7211   ? t.TagLaen
              : r.kood == 7212 ? t.Summa
              : r.kood == 7215 ? t.TagCfc
                               : t.TagLahkumismaks,
              r.summa);
        addTo(lisaVaartused[r.kood], r.summa);
    }
    if (tamL7_2B.empty())
        return true;
    return naitaTabel(TsdTable::L7_2B,
                      _(": Lisa 7 Tabel II.B Tagastatud varjatud kasumieraldis, välismaiste kontrollitavate "
                        "äriühingute kasum"));
}

// Fills INF1 with one row per partner and income kind. The entry date is not asked for, so
// payments on different days of the month are added together, and the rows are grouped here and
// not by partnerTableRow, which compares dates.
bool TdmTsdAru::ArvutaINF1() {
    tamINF1.clear();
    std::vector<int> koodid{13060, 13070};
    // For 2019 and later the longer list replaces the short one; before that, just the payout and
    // its taxed part are asked for.
    if (AruAasta >= 2019)
        koodid = {13060, 13061, 13062, 13063, 13064, 13065, 13066,
                  13067, 13068, 13069, 13070, 13071, 13072, 13074};
    const QString regulRiik = m_dm.GetFirmaRegulRiigiKood().trimmed();
    const auto rows = partneriRead(
        *this, koodid, false, TsdSumKind::Debit, QStringLiteral("DK"), QStringLiteral("ORDER BY 1, 3"),
        m_kuuAlgus, m_kuuLopp,
        [this](const QStringList& s, const QString& o) -> zq::db::Query& { return runUnion(s, o); },
        [this](const zq::Decimal& d) { return ymarda(d); });
    for (const PartneriRida& r : rows) {
        if (tamINF1.empty() || tamINF1.back().PART_ID != r.partId || tamINF1.back().VmValiKood != r.liik) {
            TsdInf1Rida n;
            n.PART_ID = r.partId;
            n.EstRegkood = r.regnr;
            n.Nimi = r.nimi;
            n.RiikKood = r.riik;
            // The address is filled in just for a partner whose country differs from the firm's
            // own; writeInf1 then leaves the empty field out for the others.
            if (r.riik != regulRiik)
                n.ValisAadress = r.aadress;
            n.VmValiKood = r.liik;
            tamINF1.push_back(std::move(n));
        }
        TsdInf1Rida& t = tamINF1.back();
        // The remaining codes, such as 13061, have no field in the row and count just in the
        // totals below. They still open a row, so a partner with an amount under 13061 alone
        // appears in INF1, and writeInf1 gives its sum as zero.
        if (r.kood == 13060)
            addTo(t.VmSumma, r.summa);
        else if (r.kood == 13070)
            addTo(t.VmMaksustSumma, r.summa);
        else if (r.kood == 13072)
            addTo(t.MvtSumma, r.summa);
        else if (r.kood == 13074)
            addTo(t.KpTmSumma, r.summa);
        addTo(lisaVaartused[r.kood], r.summa);
    }
    if (tamINF1.empty())
        return true;
    return naitaTabel(TsdTable::Inf1, _(": INF1"));
}

} // namespace zq::tax
