// The declaration of the form filed before 2015: numbered rows 102 to 231,
// the person and partner blocks, and the lines of its text file.
#include "core/db/querydataset.h"
#include "core/util/date_text.h"
#include "finance/tax/tsdaru.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::tax {

namespace {

const zq::Decimal kNull;

TsdSubAccountTest noTest(int) {
    return TsdSubAccountTest::None;
}

// The default skip of 0 lies outside the row numbers 102 to 231, so it leaves no row out.
bool anyNonZero(const TdmTsdAru& dm, int from, int to, int skip = 0) {
    for (int n = from; n <= to; ++n)
        if (n != skip && !dm.GetRida(n).isZero())
            return true;
    return false;
}

// The partner statements of the month's rows: one select a row that has
// accounts, to be run as one union.
QStringList partnerSelects(TdmTsdAru& dm, std::initializer_list<int> rows, const TsdQuerySwitches& sw,
                           TsdSumKind kind, const QDate& start, const QDate& end) {
    // An empty list tells the caller that no row has accounts; the caller then returns without
    // running a query.
    QStringList selects;
    for (int n : rows) {
        const QString sql = dm.ReaSql(n, sw, kind, QString(), TsdSubAccountTest::None, start, end);
        if (!sql.isEmpty())
            selects << sql;
    }
    return selects;
}

} // namespace

// Row 102 sits at index 0 and row 231 at index 129. A number outside that range reads as zero
// instead of touching the array.
zq::Decimal TdmTsdAru::GetRida(int n) const {
    return n >= 102 && n <= 231 ? m_read[n - 102] : zq::Decimal();
}

// Stored values pass through ymarda, so a row derived from other rows starts from their rounded
// values. A number outside 102 to 231 is ignored without an error.
void TdmTsdAru::SetRida(int n, const zq::Decimal& value) {
    if (n >= 102 && n <= 231)
        m_read[n - 102] = ymarda(value);
}

// --- line operations --------------------------------------------------------

QString TdmTsdAru::arvuTekst(const zq::Decimal& value) const {
    // The format "0" gives whole numbers; any other setting gives two decimals.
    return value.rescaled(m_numbriVorming == QStringLiteral("0") ? 0 : 2).toString();
}

// Without a list the line goes straight to the file's text. The person and partner steps pass
// their own lists, because koostaTekst places those blocks later.
void TdmTsdAru::LisaRida(const QString& text, QStringList* list) {
    (list ? *list : tekstiRead) << text;
}

void TdmTsdAru::LisaArv(const zq::Decimal& value, QStringList* list) {
    LisaRida(arvuTekst(value), list);
}

// A field takes two lines: number 18 gives "#18", and the text follows on the next line.
void TdmTsdAru::LisaVali(int field, const QString& text, QStringList* list) {
    LisaRida(u'#' + QString::number(field), list);
    LisaRida(text, list);
}

// With skipZero a zero amount drops the field number as well, so no number is left without its
// value.
void TdmTsdAru::LisaSumma(int field, bool skipZero, const zq::Decimal& value, QStringList* list) {
    if (skipZero && value.isZero())
        return;
    LisaRida(u'#' + QString::number(field), list);
    LisaArv(value, list);
}

// --- row steps --------------------------------------------------------------

void TdmTsdAru::arvutaRead(const std::vector<std::pair<int, TsdSumKind>>& koodid, TsdSubAccountTest test(int),
                           const QDate& start, const QDate& end) {
    // One union fetches the rows and the row number comes back as SUMMA_ID, which is why rowNumber
    // must be on. A returned row is overwritten; a row that the query doesn't return keeps its
    // value.
    TsdQuerySwitches sw;
    sw.rowNumber = true;
    QStringList selects;
    for (const auto& [kood, kind] : koodid) {
        const QString sql = ReaSql(kood, sw, kind, QString(), test(kood), start, end);
        if (!sql.isEmpty())
            selects << sql;
    }
    if (selects.isEmpty())
        return;
    zq::db::Query& q = runUnion(selects, QString());
    while (q.next())
        SetRida(q.value(QStringLiteral("SUMMA_ID")).toInt(),
                zq::Decimal::fromVariant(q.value(QStringLiteral("SUMMA"))).value_or(zq::Decimal()));
    q.close();
}

// The order matters: ArvutaPohiread comes last because it reads rows 192 and 193 from
// ArvutaRead134, the inputs left by ArvutaRead158, and rows 184 and 185 from ArvutaRead179. The
// chain stops at the first false, which among these steps comes from ArvutaIsikuread when a person
// can't be resolved.
bool TdmTsdAru::arvutaTekst() {
    return ArvutaIsikuread() && ArvutaRead134() && ArvutaRead158() && ArvutaRead179() && ArvutaRead200() &&
           ArvutaRead226() && ArvutaRead228() && ArvutaRead221() && ArvutaPohiread();
}

bool TdmTsdAru::ArvutaPohiread() {
    std::vector<std::pair<int, TsdSumKind>> koodid;
    for (int n = 103; n <= 110; ++n)
        koodid.emplace_back(n, n == 105 ? TsdSumKind::Debit : TsdSumKind::DebitMinusCredit);
    arvutaRead(
        koodid,
        [](int n) {
            return n == 106   ? TsdSubAccountTest::Present
                   : n == 107 ? TsdSubAccountTest::Empty
                              : TsdSubAccountTest::None;
        },
        m_kuuAlgus, m_kuuLopp);
    // These rows are read as debit minus credit, so an excess of credit arrives negative: -400 is
    // stored as 400. Row 105 is read as debit and keeps its sign.
    for (int n : {103, 104, 106, 107, 108, 109, 110})
        SetRida(n, -GetRida(n));
    // Rows 192 and 193 must be added after the sign change above, or they would be turned round
    // too.
    if (m_al2011) {
        SetRida(109, GetRida(109) + GetRida(192));
        SetRida(110, GetRida(110) + GetRida(193));
    }
    // Must run before row 111 is chosen, since it computes row 178.
    ArvutaTuletatud();
    // A positive row 176 goes to row 111 as it is; otherwise row 111 takes row 178. A negative one
    // also goes to row 112 without its sign: -50 gives 50 there.
    const zq::Decimal r176 = GetRida(176);
    SetRida(111, r176 > kNull ? r176 : GetRida(178));
    if (r176 < kNull)
        SetRida(112, -r176);
    SetRida(113, GetRida(184));
    SetRida(114, GetRida(185));
    // Rows 112, 114 and 116 are subtracted. With 109 = 100, 111 = 20, 112 = 5 and the others zero,
    // row 117 becomes 115.
    SetRida(117, GetRida(109) + GetRida(111) - GetRida(112) + GetRida(113) - GetRida(114) + GetRida(115) -
                     GetRida(116));
    SetRida(118, GetRida(110));
    return true;
}

// Works on stored rows alone and runs no query, so rows 158, 162, 167 and 177 must have been
// filled by ArvutaRead158. The statements are ordered by dependency: a limit is stored first, then
// the excess over it, then the tax on that excess.
void TdmTsdAru::ArvutaTuletatud() {
    const zq::Decimal f = GetTulumaksuKordaja();
    SetRida(159, GetRida(158) * f);
    SetRida(163, GetRida(162) * zq::Decimal(3, 2));
    // Row 164 is the part of row 160 above the limit in row 163: 500 against 300 gives 200. At or
    // below the limit the row is not written.
    if (GetRida(160) > GetRida(163))
        SetRida(164, GetRida(160) - GetRida(163));
    SetRida(165, f * GetRida(164));
    SetRida(168, GetRida(162));
    SetRida(169, GetRida(168) * zq::Decimal(2, 2));
    // The fixed part of the limit grows with the month. For March it is 3 * 32 = 96 with m_al2011
    // set and 3 * 500 = 1500 without it.
    SetRida(170, GetRida(169) + zq::Decimal::fromInt(AruKuu * (m_al2011 ? 32 : 500)));
    if (GetRida(167) > GetRida(170))
        SetRida(171, GetRida(167) - GetRida(170));
    SetRida(172, f * GetRida(171));
    SetRida(178, f * GetRida(177));
}

bool TdmTsdAru::ArvutaRead134() {
    std::vector<std::pair<int, TsdSumKind>> koodid;
    // The skipped numbers are not read from accounts; they are computed below from the rows read
    // here.
    for (int n = 134; n <= 153; ++n)
        if (n != 139 && n != 142 && n != 143 && n != 146 && n != 147 && n != 150)
            koodid.emplace_back(n, TsdSumKind::DebitMinusCredit);
    if (m_al2011)
        for (int n : {186, 189, 190, 191})
            koodid.emplace_back(n, TsdSumKind::DebitMinusCredit);
    arvutaRead(koodid, noTest, m_kuuAlgus, m_kuuLopp);
    // Rows 139, 143 and 147 repeat the results of rows 142, 146 and 150, so each copy must follow
    // its calculation.
    SetRida(142, GetRida(140) - GetRida(141));
    SetRida(139, GetRida(142));
    SetRida(146, GetRida(144) - GetRida(145));
    SetRida(143, GetRida(146));
    // Row 150 takes the excess of row 149 over row 148: 130 against 100 gives 30. When row 148 is
    // equal or larger, row 150 is left as it was.
    if (GetRida(148) < GetRida(149))
        SetRida(150, GetRida(149) - GetRida(148));
    SetRida(147, GetRida(150));
    // The copies in rows 139, 143 and 147 are left out so that their amounts aren't counted twice.
    // Rows 140, 141, 144, 145, 148 and 149 enter through their differences.
    zq::Decimal s154 = GetRida(142) + GetRida(146);
    for (int n : {134, 135, 136, 137, 138, 150, 151, 152, 153})
        s154 += GetRida(n);
    SetRida(154, s154);
    const zq::Decimal f = GetTulumaksuKordaja();
    const zq::Decimal sm = GetSotsmaksuMaar(AruAasta);
    // The second rate applies to the sum with the first tax included. For a base of 100, a factor
    // of 0.25 and a rate of 0.33, row 155 is 25, row 156 is 125 and row 157 is 41.25.
    SetRida(155, GetRida(154) * f);
    SetRida(156, GetRida(154) + GetRida(155));
    SetRida(157, GetRida(156) * sm);
    // Row 186 is taxed the same way, and rows 190 and 191 are then taken off. ArvutaPohiread adds
    // the differences in rows 192 and 193 to rows 109 and 110.
    if (m_al2011) {
        SetRida(187, f * GetRida(186));
        SetRida(188, (GetRida(186) + GetRida(187)) * sm);
        SetRida(192, GetRida(187) - GetRida(190));
        SetRida(193, GetRida(188) - GetRida(191));
    }
    return true;
}

bool TdmTsdAru::ArvutaRead158() {
    arvutaRead({{158, TsdSumKind::DebitMinusCredit},
                {166, TsdSumKind::DebitMinusCredit},
                {177, TsdSumKind::DebitMinusCredit}},
               noTest, m_kuuAlgus, m_kuuLopp);
    // Row 167 runs from the start of the year, not of the month, because ArvutaTuletatud compares
    // it with a limit that grows by month.
    arvutaRead({{167, TsdSumKind::DebitMinusCredit}}, noTest, m_aastaAlgus, m_kuuLopp);
    // Row 162 is the year's sum of the stored row 105.
    TsdQuerySwitches sw;
    // sw has no row number here: the accounts are those of row 105 but the target is row 162, so
    // the result is summed by hand instead of going through arvutaRead.
    const QString sql =
        ReaSql(105, sw, TsdSumKind::Debit, QString(), TsdSubAccountTest::None, m_aastaAlgus, m_kuuLopp);
    if (!sql.isEmpty()) {
        zq::db::Query& q = runUnion({sql}, QString());
        zq::Decimal sum;
        while (q.next())
            sum += zq::Decimal::fromVariant(q.value(QStringLiteral("SUMMA"))).value_or(zq::Decimal());
        q.close();
        SetRida(162, sum);
    }
    return true;
}

bool TdmTsdAru::ArvutaRead179() {
    arvutaRead({{179, TsdSumKind::Debit},
                {180, TsdSumKind::DebitMinusCredit},
                {181, TsdSumKind::Debit},
                {182, TsdSumKind::Credit},
                {194, TsdSumKind::Debit}},
               noTest, m_kuuAlgus, m_kuuLopp);
    SetRida(183, GetRida(179) + GetRida(180) + GetRida(181) + GetRida(182) + GetRida(194));
    // The sign decides the target and the amount is stored positive: 40 goes to row 184, -40 to
    // row 185 as 40. Zero writes neither.
    const zq::Decimal x = GetRida(183) * GetTulumaksuKordaja();
    if (x > kNull)
        SetRida(184, x);
    else if (x < kNull)
        SetRida(185, -x);
    return true;
}

bool TdmTsdAru::ArvutaRead200() {
    arvutaRead({{201, TsdSumKind::Debit}}, noTest, m_kuuAlgus, m_kuuLopp);
    SetRida(212, GetRida(201) * GetTulumaksuKordaja());
    SetRida(213, GetRida(200) + GetRida(212));
    // What remains of row 213 after rows 214 and 215 goes to row 217, and a shortfall goes to row
    // 216 as a positive amount. With 100, 30 and 90 the difference is -20, so row 216 gets 20.
    const zq::Decimal d = GetRida(213) - GetRida(214) - GetRida(215);
    if (d > kNull)
        SetRida(217, d);
    else
        SetRida(216, -d);
    return true;
}

bool TdmTsdAru::ArvutaRead228() {
    const TsdQuerySwitches sw;
    struct Osa {
        int siht;
        TsdSumKind kind;
        QDate start, end;
    };
    // All four selects use the accounts of row 228 and differ in period and kind. siht is the row
    // that receives the sum; it travels through the query as text and returns in LIIK. Two parts
    // have no start date: one ends the day before the month begins, the other on the month's last
    // day.
    const Osa osad[] = {{228, TsdSumKind::DebitMinusCredit, QDate(), m_kuuAlgus.addDays(-1)},
                        {228, TsdSumKind::Debit, m_kuuAlgus, m_kuuLopp},
                        {229, TsdSumKind::Credit, m_kuuAlgus, m_kuuLopp},
                        {231, TsdSumKind::DebitMinusCredit, QDate(), m_kuuLopp}};
    QStringList selects;
    for (const Osa& o : osad) {
        const QString sql =
            ReaSql(228, sw, o.kind, QString::number(o.siht), TsdSubAccountTest::None, o.start, o.end);
        if (!sql.isEmpty())
            selects << sql;
    }
    if (selects.isEmpty())
        return true;
    zq::db::Query& q = runUnion(selects, QString());
    while (q.next()) {
        const int siht = q.value(QStringLiteral("LIIK")).toString().trimmed().toInt();
        // Sums are added, not set, because two of the selects aim at row 228: results of 300 and
        // 50 contribute 350. A LIIK that isn't a number converts to 0, which SetRida ignores.
        SetRida(siht,
                GetRida(siht) + zq::Decimal::fromVariant(q.value(QStringLiteral("SUMMA"))).value_or(kNull));
    }
    q.close();
    return true;
}

// Builds the selects by income type for ArvutaIsikuread, two for an entry of the list: with and
// without the basic exemption. They share row number 133, which the reader uses to tell them from
// rows 122 to 130. UNION ALL keeps equal rows, which a plain UNION would merge and so lose from
// the sums.
QString TdmTsdAru::L1KoodideSql() {
    TsdQuerySwitches sw;
    sw.person = true;
    sw.rowNumber = true;
    QStringList parts;
    zq::db::QueryDataSet& l1 = m_dm.taxLists().quTsdLisa1();
    if (!l1.isActive())
        l1.open();
    for (l1.first(); !l1.eof(); l1.next()) {
        // findField allows for a dataset that lacks this column; the formula is then an empty
        // string.
        zq::db::Field* f = l1.findField(QStringLiteral("FORMULA_STRING"));
        const QString formula = f ? f->asString().trimmed() : QString();
        const QString liik = l1.fieldByName(QStringLiteral("TULULIIK_KOOD")).asString().trimmed();
        for (TsdBasicExemption mv : {TsdBasicExemption::With, TsdBasicExemption::Without}) {
            const QString sql = ValemiSql(formula, TsdSumKind::Debit, 133, QString(), sw, mv, liik,
                                          TsdSubAccountTest::Present, m_kuuAlgus, m_kuuLopp);
            if (!sql.isEmpty())
                parts << sql;
        }
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

// Reads persons' sums in one sorted query and collects a group per person and exemption. A group's
// lines are written when the next group begins, since its amounts are complete just then. A person
// who can't be resolved makes the result false, but the loop goes on so that the remaining persons
// are checked too.
bool TdmTsdAru::ArvutaIsikuread() {
    m_isikuRead.clear();
    TsdQuerySwitches sw;
    sw.person = true;
    sw.basicExemption = true;
    sw.rowNumber = true;
    QStringList selects;
    for (int n = 122; n <= 130; ++n) {
        const TsdSumKind kind =
            n == 125 || n == 127 || n == 129 ? TsdSumKind::Debit : TsdSumKind::DebitMinusCredit;
        const QString sql =
            ReaSql(n, sw, kind, QStringLiteral("00"), TsdSubAccountTest::Present, m_kuuAlgus, m_kuuLopp);
        if (!sql.isEmpty())
            selects << sql;
    }
    const QString l1 = L1KoodideSql();
    if (!l1.isEmpty())
        selects << l1;
    if (selects.isEmpty())
        return true;

    bool result = true;
    // v holds rows 122 to 130 at indexes 0 to 8. The start value -1 of mv is replaced as soon as
    // the group is opened.
    struct Grupp {
        int ak = 0;
        int mv = -1;
        IsikuAndmed isik;
        zq::Decimal v[9];
        QStringList liigiRead;
    };
    std::optional<Grupp> g;
    const auto lopeta = [this](Grupp& grupp) {
        if (grupp.isik.isikukood.isEmpty())
            return;
        // A group whose nine amounts are all zero writes no #18 block, but its income type lines
        // are still added.
        bool any = false;
        for (const zq::Decimal& d : grupp.v)
            any = any || !d.isZero();
        if (any) {
            // These rows change sign in the text: -250 in v[2], row 124, is written as 250. The
            // row totals were already added up in the loop with the sign of the query.
            for (int n : {124, 126, 128, 130})
                grupp.v[n - 122] = -grupp.v[n - 122];
            LisaVali(18, grupp.isik.isikukood, &m_isikuRead);
            LisaRida(grupp.isik.nimi, &m_isikuRead);
            LisaRida(grupp.mv == 1 ? QStringLiteral("1") : QString(), &m_isikuRead);
            for (const zq::Decimal& d : grupp.v)
                LisaArv(d, &m_isikuRead);
        }
        m_isikuRead << grupp.liigiRead;
    };
    // The sort is by person, exemption, row number and income type. The loop finds a new group by
    // comparing with the previous record, so unsorted records would split a person into several
    // blocks.
    zq::db::Query& q = runUnion(selects, QStringLiteral("ORDER BY 1, 5, 2, 3"));
    while (q.next()) {
        const int ak = q.value(0).toInt();
        const int mv = q.value(4).toInt();
        if (!g || g->ak != ak || g->mv != mv) {
            if (g)
                lopeta(*g);
            g.emplace();
            g->ak = ak;
            g->mv = mv;
            QString viga;
            // On failure the error is recorded and the group carries on; if its personal code
            // stays empty, lopeta writes nothing for it.
            if (!LeiaIsik(ak, q.isNull(5) ? 0 : q.value(5).toInt(), m_kuuLopp, g->isik, viga)) {
                lisaViga(viga);
                result = false;
            }
        }
        const zq::Decimal summa = ymarda(zq::Decimal::fromVariant(q.value(3)).value_or(kNull));
        const int nr = q.value(1).toInt();
        if (nr >= 122 && nr <= 130) {
            g->v[nr - 122] = summa;
            SetRida(nr, GetRida(nr) + summa);
        } else if (nr == 133) {
            const QString liik = q.value(2).toString().trimmed();
            if (!liik.isEmpty() && liik != QStringLiteral("00") && !summa.isZero()) {
                // Kept in the group's own list because the #18 block is written when the group
                // closes. Written directly, the #181 lines would land ahead of it.
                LisaVali(181, g->isik.isikukood, &g->liigiRead);
                LisaRida(liik, &g->liigiRead);
                LisaArv(summa, &g->liigiRead);
            }
        }
    }
    q.close();
    // No further record follows to close the last group, so it is closed here.
    if (g)
        lopeta(*g);
    return result;
}

bool TdmTsdAru::ArvutaRead221() {
    m_partner30Read.clear();
    TsdQuerySwitches sw;
    sw.partner = true;
    sw.holdingRate = true;
    sw.rowNumber = true;
    const QStringList selects =
        partnerSelects(*this, {221, 222}, sw, TsdSumKind::Debit, m_kuuAlgus, m_kuuLopp);
    if (selects.isEmpty())
        return true;
    struct Grupp {
        int partId = 0;
        bool alanud = false;
        zq::Decimal s221, s222, osalus;
    };
    std::optional<Grupp> g;
    // Adds the amounts behind the header that the loop has already written, and puts them into the
    // row totals. A partner without a non-zero sum has no header, so nothing may be written for
    // it.
    const auto lopeta = [this](const Grupp& grupp) {
        if (!grupp.alanud || (grupp.s221.isZero() && grupp.s222.isZero()))
            return;
        LisaArv(grupp.s221, &m_partner30Read);
        LisaArv(grupp.s222, &m_partner30Read);
        LisaArv(grupp.osalus, &m_partner30Read);
        SetRida(221, GetRida(221) + grupp.s221);
        SetRida(222, GetRida(222) + grupp.s222);
    };
    zq::db::Query& q = runUnion(selects, QStringLiteral("ORDER BY 1, 2"));
    while (q.next()) {
        const int partId = q.value(QStringLiteral("PART_ID")).toInt();
        if (!g || g->partId != partId) {
            if (g)
                lopeta(*g);
            g.emplace();
            g->partId = partId;
        }
        const zq::Decimal summa =
            ymarda(zq::Decimal::fromVariant(q.value(QStringLiteral("SUMMA"))).value_or(kNull));
        // The header waits for the first non-zero sum and takes the partner's data from that
        // record. The previous group is closed by then, so the lines of two partners don't mix.
        if (!g->alanud && !summa.isZero()) {
            g->alanud = true;
            const QString regnr = q.value(QStringLiteral("REGNR")).toString().trimmed();
            LisaVali(30, regnr, &m_partner30Read);
            LisaRida(q.value(QStringLiteral("NIMI")).toString().trimmed(), &m_partner30Read);
            LisaRida(q.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed(), &m_partner30Read);
            LisaRida(regnr, &m_partner30Read);
            LisaRida(q.value(QStringLiteral("AADRESS")).toString().trimmed(), &m_partner30Read);
            LisaRida(QStringLiteral("DK"), &m_partner30Read);
            g->osalus = zq::Decimal::fromVariant(q.value(QStringLiteral("OSALUSE_MAAR"))).value_or(kNull);
        }
        (q.value(QStringLiteral("SUMMA_ID")).toInt() == 221 ? g->s221 : g->s222) = summa;
    }
    q.close();
    if (g)
        lopeta(*g);
    return true;
}

bool TdmTsdAru::ArvutaRead226() {
    m_partner32Read.clear();
    TsdQuerySwitches sw;
    sw.partner = true;
    sw.entryDate = true;
    sw.holdingRate = true;
    sw.rowNumber = true;
    const QStringList selects =
        partnerSelects(*this, {226, 227, 228}, sw, TsdSumKind::Credit, m_kuuAlgus, m_kuuLopp);
    if (selects.isEmpty())
        return true;
    struct Grupp {
        int partId = 0;
        QDate kuup;
        bool alanud = false;
        zq::Decimal s[3];
    };
    std::optional<Grupp> g;
    const auto lopeta = [this](const Grupp& grupp) {
        if (!grupp.alanud || (grupp.s[0].isZero() && grupp.s[1].isZero() && grupp.s[2].isZero()))
            return;
        for (int i = 0; i < 3; ++i) {
            LisaArv(grupp.s[i], &m_partner32Read);
            SetRida(226 + i, GetRida(226 + i) + grupp.s[i]);
        }
    };
    zq::db::Query& q = runUnion(selects, QStringLiteral("ORDER BY 1, 2"));
    while (q.next()) {
        const int partId = q.value(QStringLiteral("PART_ID")).toInt();
        const QDate kuup = q.value(QStringLiteral("KANDE_KUUP")).toDate();
        // Here a group is a partner on one entry date, so two dates of the same partner give two
        // blocks.
        if (!g || g->partId != partId || g->kuup != kuup) {
            if (g)
                lopeta(*g);
            g.emplace();
            g->partId = partId;
            g->kuup = kuup;
        }
        const zq::Decimal summa =
            ymarda(zq::Decimal::fromVariant(q.value(QStringLiteral("SUMMA"))).value_or(kNull));
        if (!g->alanud && !summa.isZero()) {
            g->alanud = true;
            LisaVali(32, q.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed(), &m_partner32Read);
            LisaRida(q.value(QStringLiteral("NIMI")).toString().trimmed(), &m_partner32Read);
            LisaRida(q.value(QStringLiteral("REGNR")).toString().trimmed(), &m_partner32Read);
            LisaArv(zq::Decimal::fromVariant(q.value(QStringLiteral("OSALUSE_MAAR"))).value_or(kNull),
                    &m_partner32Read);
            LisaRida(QStringLiteral("10"), &m_partner32Read);
            LisaRida(zq::util::DateText(kuup), &m_partner32Read);
        }
        // Rows 226 to 228 map to s[0] to s[2]; the range check keeps any other number from writing
        // outside the array.
        const int nr = q.value(QStringLiteral("SUMMA_ID")).toInt();
        if (nr >= 226 && nr <= 228)
            g->s[nr - 226] = summa;
    }
    q.close();
    if (g)
        lopeta(*g);
    return true;
}

// --- layout -----------------------------------------------------------------

void TdmTsdAru::koostaTekst() {
    // Values inside a block carry no field number, so their place is their meaning. These zeros
    // hold the places that have no row, and changing a count would shift the values after it.
    const auto zeros = [this](int count) {
        for (int i = 0; i < count; ++i)
            LisaArv(kNull);
    };
    const auto rows = [this](int from, int to) {
        for (int n = from; n <= to; ++n)
            LisaArv(GetRida(n));
    };
    LisaRida(QStringLiteral("#044"));
    LisaVali(0, m_dm.GetFirRegNr());
    LisaVali(1, QString::number(AruAasta));
    LisaVali(2, QString::number(AruKuu));
    // Pairs of field number and row. A zero row is left out together with its number, so a reader
    // must go by the number and not by position.
    const std::pair<int, int> pohi[] = {{3, 103},  {4, 104},   {6, 105},  {61, 106}, {62, 107}, {63, 108},
                                        {7, 109},  {8, 110},   {9, 111},  {11, 112}, {13, 113}, {131, 114},
                                        {15, 115}, {151, 116}, {16, 117}, {17, 118}};
    for (const auto& [field, row] : pohi)
        LisaSumma(field, true, GetRida(row));
    tekstiRead << m_isikuRead;

    // The block is written whole or not at all. Both orders below give 29 values: 14 + 2 + 2 + 2 +
    // 5 + 1 + 3 without m_al2009, and 14 + 2 + 2 + 2 + 3 + 1 + 2 + 3 with it. m_al2011 adds eight
    // more.
    if (anyNonZero(*this, 134, 157) || (m_al2011 && anyNonZero(*this, 186, 193))) {
        LisaRida(QStringLiteral("#20"));
        rows(134, 147);
        // With m_al2009 set, the pairs 148/149 and 152/153 swap places, which is why single rows
        // are written.
        if (m_al2009) {
            rows(149, 149);
            rows(148, 148);
        } else {
            rows(148, 149);
        }
        rows(150, 151);
        if (m_al2009) {
            rows(153, 153);
            rows(152, 152);
            zeros(3);
        } else {
            rows(152, 153);
            zeros(5);
        }
        rows(154, 154);
        if (m_al2009)
            zeros(2);
        rows(155, 157);
        if (m_al2011)
            rows(186, 193);
        if (m_al2012)
            LisaRida(QString());
    }
    // Row 170 is skipped in the test because it contains an amount for the month even without any
    // entries, 1500 or 96 for March, and would force the block out every time.
    if (anyNonZero(*this, 158, 178, 170)) {
        LisaRida(QStringLiteral("#21"));
        rows(158, 163);
        zeros(2);
        rows(164, 165);
        zeros(3);
        rows(166, 178);
    }
    // Row 194 lies outside the range 179 to 185 and so needs its own test.
    if (anyNonZero(*this, 179, 185) || !GetRida(194).isZero()) {
        LisaRida(QStringLiteral("#22"));
        zeros(1);
        zeros(m_al2011 ? 6 : m_al2009 ? 42 : 50);
        // Rows 179 and 194 have separate places with m_al2011 set; otherwise they share one, so 70
        // and 30 are written as 100.
        if (m_al2011) {
            rows(179, 179);
            rows(194, 194);
        } else {
            LisaArv(GetRida(179) + GetRida(194));
        }
        zeros(m_al2009 ? 4 : 5);
        rows(180, 180);
        if (m_al2011) {
            zeros(7);
        } else if (m_al2009) {
            zeros(8);
        } else {
            zeros(2);
            rows(181, 182);
            zeros(12);
        }
        rows(183, 185);
    }
    if (anyNonZero(*this, 195, 217)) {
        LisaRida(QStringLiteral("#23"));
        rows(195, 217);
    }
    // The partner blocks go ahead of the totals in #31. The list is empty when no partner had an
    // amount.
    tekstiRead << m_partner30Read;
    if (anyNonZero(*this, 221, 225)) {
        LisaRida(QStringLiteral("#31"));
        rows(221, 225);
    }
    tekstiRead << m_partner32Read;
    // Row 228 is not tested here because it is written in block #322 below.
    if (!GetRida(226).isZero() || !GetRida(227).isZero()) {
        LisaRida(QStringLiteral("#321"));
        rows(226, 227);
    }
    if (anyNonZero(*this, 228, 231)) {
        LisaRida(QStringLiteral("#322"));
        rows(228, 231);
    }
}

} // namespace zq::tax
