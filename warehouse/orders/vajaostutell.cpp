/*
 * Works out what to buy. One statement gathers the stock, minimums and open sales and purchase
 * quantities per main supplier and item, arvutaVajadus turns each row into a need and an order
 * quantity, and Builder sorts the rows into a supplier list and an item list. Load follows that
 * path from the database; Fill takes rows whose need is already worked out. The list getters
 * return pointers into the stored lists, so a later Load or Fill leaves earlier results dangling.
 */
#include "warehouse/orders/vajaostutell.h"

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

namespace zq::orders {

namespace {

const zq::Decimal kNull;

// Keeps a database null apart from zero. The minimum depends on it: an item minimum of 0 is used
// as 0, while a null one falls back to the sum of the warehouse minimums.
std::optional<zq::Decimal> decimalOrEmpty(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return zq::Decimal::fromVariant(v);
}

zq::Decimal orZero(const std::optional<zq::Decimal>& d) {
    return d.value_or(kNull);
}

// Dividing by one with a scale of 4 brings the value to four decimals.
zq::Decimal round4(const zq::Decimal& d) {
    return d.divided(zq::Decimal::fromInt(1), 4);
}

// The stock of the item X.ART_ID from its stock-moving rows: with one
// warehouse what came in to it less what left it; with all, only the
// warehouses that count in the overall stock, so that transfers between
// them cancel out.
QString stockSql(const VajaOstuTellFilter& f, QVariantMap& params) {
    // Zero is taken as a warehouse id; only a negative value asks for the overall stock.
    if (f.laduId >= 0) {
        params.insert(QStringLiteral("LADU_ID"), f.laduId);
        return QStringLiteral(
            "COALESCE((SELECT SUM(CASE WHEN S.SIHT_LADU = :LADU_ID THEN S.KOGUS ELSE 0 END) - "
            "SUM(CASE WHEN S.LAHTE_LADU = :LADU_ID THEN S.KOGUS ELSE 0 END) FROM L_DOK_READ S "
            "WHERE S.ART_ID = X.ART_ID AND S.STATE IN (0, 4) AND S.MUUDAB_LADU = 1 "
            "AND (S.SIHT_LADU = :LADU_ID OR S.LAHTE_LADU = :LADU_ID)), 0)");
    }
    // The left joins and COALESCE make a warehouse with no OMA_LADU row, or with an empty flag,
    // count in the overall stock. A transfer of 5 from a counted warehouse to one flagged 0 lowers
    // the result by 5. The outer COALESCE gives 0 for an item that never moved.
    return QStringLiteral(
        "COALESCE((SELECT SUM(CASE WHEN S.SIHT_LADU IS NOT NULL AND COALESCE(SO.KAJASTA_YLDISES_LAOSEISUS, "
        "1) "
        "= 1 THEN S.KOGUS ELSE 0 END) - SUM(CASE WHEN S.LAHTE_LADU IS NOT NULL AND "
        "COALESCE(LO.KAJASTA_YLDISES_LAOSEISUS, 1) = 1 THEN S.KOGUS ELSE 0 END) FROM L_DOK_READ S "
        "LEFT JOIN OMA_LADU SO ON SO.LADU_ID = S.SIHT_LADU LEFT JOIN OMA_LADU LO ON LO.LADU_ID = "
        "S.LAHTE_LADU "
        "WHERE S.ART_ID = X.ART_ID AND S.STATE IN (0, 4) AND S.MUUDAB_LADU = 1), 0)");
}

// The inner rows: every stocked item with its valid order and delivery
// rows, one per row, with the row's customer (sales orders only), its kind
// and, for a sales order that counts, what was delivered on it.
QString rowsSql(const VajaOstuTellFilter& f, QVariantMap& params) {
    // This condition goes into both %1 places, so an order row past the deadline drops out
    // together with its deliveries. An order without a deadline is judged by its document date.
    QString counts = QStringLiteral("TL.TELL_OPT = 1");
    if (f.tarneKuni.isValid()) {
        counts += QStringLiteral(" AND COALESCE(LH.TARNETAHTAEG, LH.DOK_KUUP) <= :TARNE_KUNI");
        params.insert(QStringLiteral("TARNE_KUNI"), f.tarneKuni);
    }
    // The TELL_OPT test of the order types stands in the join, not in WHERE, so an item with no
    // order rows still yields a row and can be proposed for its minimum alone. Rows of other types
    // come through with an empty TELL_OPT and add to none of the sums.
    QString sql =
        QStringLiteral(
            "SELECT A.ART_ID, CASE WHEN TL.TELL_OPT = 1 THEN LR.PART_ID END AS KLIENT, TL.TELL_OPT, "
            "LR.KOGUS, CASE WHEN %1 THEN LR.KOGUS END AS M_TELL, "
            "CASE WHEN %1 THEN (SELECT SUM(D.KOGUS) FROM L_DOK_READ D "
            "JOIN L_DOK_HEAD DH ON DH.L_DOK_HEAD_ID = D.L_DOK_HEAD_ID "
            "JOIN TEH_LIIK DT ON DT.TEH_LIIK_KOOD = DH.TEH_LIIK_KOOD AND DT.TELL_OPT IN (2, 5) "
            "WHERE D.TELL_REA_NUM = LR.L_DOK_REA_NUM AND D.ART_ID = LR.ART_ID "
            "AND D.STATE IN (0, 4) AND D.MUUDAB_LADU = 1) END AS M_TARNE "
            "FROM ARTIKKEL A "
            "LEFT JOIN L_DOK_READ LR ON LR.ART_ID = A.ART_ID AND LR.STATE IN (0, 4) "
            "LEFT JOIN L_DOK_HEAD LH ON LH.L_DOK_HEAD_ID = LR.L_DOK_HEAD_ID "
            "LEFT JOIN TEH_LIIK TL ON TL.TEH_LIIK_KOOD = LH.TEH_LIIK_KOOD "
            "AND TL.TELL_OPT IN (1, 3, 4, 6) "
            "WHERE A.LADUSTATUD > 0")
            .arg(counts);
    if (!f.artGrupId.isNull()) {
        sql += QStringLiteral(" AND A.ART_G_ID = :ART_G_ID");
        params.insert(QStringLiteral("ART_G_ID"), f.artGrupId.toInt());
    }
    // EXISTS tests for the main supplier without joining it, so the filter cannot multiply the
    // rows that are summed later.
    if (!f.hankijaId.isNull()) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ART_HANKIJAD H WHERE H.ART_ID = A.ART_ID "
                              "AND H.POHIHANKIJA = 1 AND H.PART_ID = :HANKIJA_ID)");
        params.insert(QStringLiteral("HANKIJA_ID"), f.hankijaId.toInt());
    }
    return sql;
}

} // namespace

// Composes the statement from the inside out: single rows, groups per item and customer, then
// items with their main supplier. Stock and warehouse minimums are subqueries of the outermost
// level, so the joins below cannot multiply them. The parameters are added to params while the
// text is built, and both must be used together.
QString vajaOstuTellSql(const VajaOstuTellFilter& f, QVariantMap& params) {
    // Inner groups per item and customer: one customer's over-delivery never
    // offsets another's open quantity. Purchase rows form the group with no
    // customer, and their deliveries count whether linked or not.
    const QString groups =
        QStringLiteral(
            "SELECT R.ART_ID, R.KLIENT, SUM(CASE WHEN R.TELL_OPT = 3 THEN R.KOGUS END) AS O_TELL_KOGUS, "
            "SUM(CASE WHEN R.TELL_OPT IN (4, 6) THEN R.KOGUS END) AS O_TARNE_KOGUS, "
            "SUM(R.M_TELL) AS M_TELL_KOGUS, SUM(R.M_TARNE) AS M_TARNE_KOGUS FROM (") +
        rowsSql(f, params) + QStringLiteral(") R GROUP BY R.ART_ID, R.KLIENT");
    // Sales are netted per customer before they are summed: if one customer ordered 10 and got 4
    // while another ordered 5 and got 8, M_TELL_VOLG is 6, not 3. Purchases are netted over the
    // whole item in O_VAHE, which may be negative.
    const QString items =
        QStringLiteral("SELECT AH.PART_ID, P.FULL_NAME AS PART_NIMI, A.ART_ID, A.NIMI AS ART_NIMI, A.YHIK, "
                       "A.MIN_KOGUS, "
                       "SUM(CASE WHEN COALESCE(G.M_TELL_KOGUS, 0) - COALESCE(G.M_TARNE_KOGUS, 0) > 0 "
                       "THEN COALESCE(G.M_TELL_KOGUS, 0) - COALESCE(G.M_TARNE_KOGUS, 0) END) AS M_TELL_VOLG, "
                       "COALESCE(SUM(G.O_TELL_KOGUS), 0) - COALESCE(SUM(G.O_TARNE_KOGUS), 0) AS O_VAHE, "
                       "AH.MIN_TELLIMUS, AH.TELL_KORDSUSE_KOGUS, AH.PART_ART_ID FROM (") +
        groups +
        QStringLiteral(") G JOIN ARTIKKEL A ON A.ART_ID = G.ART_ID "
                       "LEFT JOIN ART_HANKIJAD AH ON AH.ART_ID = A.ART_ID AND AH.POHIHANKIJA = 1 "
                       "LEFT JOIN PARTNER P ON P.PART_ID = AH.PART_ID "
                       "GROUP BY AH.PART_ID, P.FULL_NAME, A.ART_ID, A.NIMI, A.YHIK, A.MIN_KOGUS, "
                       "AH.MIN_TELLIMUS, AH.TELL_KORDSUSE_KOGUS, AH.PART_ART_ID");
    // A negative O_VAHE becomes empty here: 20 ordered and 25 received must not raise the need by
    // 5, as the receipt is already in the stock.
    return QStringLiteral("SELECT X.PART_ID, X.PART_NIMI, X.ART_ID, X.ART_NIMI, X.YHIK, ") +
           stockSql(f, params) +
           QStringLiteral(" AS LAOJAAK, X.MIN_KOGUS, (SELECT SUM(K.MIN_KOGUS) FROM ART_LADU_KOGUS K "
                          "WHERE K.ART_ID = X.ART_ID) AS MIN_KOGUS_ALK, X.M_TELL_VOLG, "
                          "CASE WHEN X.O_VAHE > 0 THEN X.O_VAHE END AS O_TELL_VOLG, X.MIN_TELLIMUS, "
                          "X.TELL_KORDSUSE_KOGUS, X.PART_ART_ID FROM (") +
           items + QStringLiteral(") X ORDER BY X.PART_NIMI, X.PART_ID, X.ART_ID");
}

std::unique_ptr<zq::db::QueryDataSet> makeOstuTellTehLiigidDataSet(zq::db::Transaction& tr) {
    return std::make_unique<zq::db::QueryDataSet>(
        tr, QStringLiteral(
                "SELECT TEH_LIIK_KOOD, TEH_LIIK_NIMI FROM TEH_LIIK WHERE AKTIIVNE = 1 AND TELL_OPT = 3 "
                "ORDER BY TEH_LIIK_KOOD"));
}

// With a minimum of 10, open sales of 6, stock of 3 and open purchases of 2 the need is 16 - 5 =
// 11. A need of zero or less is kept as it is, but gives no order quantity.
void arvutaVajadus(VajaOstuTellRida& r) {
    const zq::Decimal minimum = round4(r.minKogus ? *r.minKogus : orZero(r.minKogusAlk));
    r.vajalikKogus = (minimum + orZero(r.mTellVolg)) - (orZero(r.laojaak) + orZero(r.oTellVolg));
    // Load reuses one row object, so without this reset a row with no need would keep the previous
    // row's order quantity.
    r.tellKogus.reset();
    if (!(r.vajalikKogus > kNull))
        return;
    zq::Decimal q = r.vajalikKogus;
    // The minimum order comes before the multiple, so that the result meets both; the other way
    // round the minimum could break the multiple.
    if (r.minTellimus && q < *r.minTellimus)
        q = *r.minTellimus;
    // A zero or empty multiple is skipped, which also prevents a division by zero. Otherwise the
    // quotient is taken to a whole number and raised by one if it falls short: for 12 in multiples
    // of 5, a quotient of 2 covers only 10, so 3 is used and 15 ordered.
    if (r.tellKordsuseKogus && *r.tellKordsuseKogus > kNull) {
        const zq::Decimal& m = *r.tellKordsuseKogus;
        zq::Decimal n = q.divided(m, 0);
        if (n * m < q)
            n += zq::Decimal::fromInt(1);
        q = n * m;
    }
    r.tellKogus = round4(q);
}

// Gathers the lists apart from those on show, so a read that throws halfway leaves the old ones in
// place. Suppliers are found by index, because pointers would not survive growth of the vector.
struct TVajaOstuTell::Builder {
    std::vector<VajaPartner> partnerid;
    std::vector<VajaArtikkel> artiklid;
    std::unordered_map<int, size_t> partnerAt;
    std::unordered_map<QString, bool> seen;

    void add(const VajaOstuTellRida& r) {
        // Only a need of exactly zero counts as none: an item with 5 more in stock than its
        // minimum has a need of -5 and stays in the list.
        if (orZero(r.mTellVolg).isZero() && orZero(r.oTellVolg).isZero() && r.vajalikKogus.isZero())
            return;
        const int partId = r.partId.isNull() ? 0 : r.partId.toInt();
        const bool tellida = r.tellKogus && *r.tellKogus > kNull;
        // The size before the push is the index the new supplier will get. For a known supplier
        // the flag is only ever raised.
        auto [at, isNew] = partnerAt.try_emplace(partId, partnerid.size());
        if (isNew)
            partnerid.push_back(VajaPartner{partId, r.partNimi, tellida ? 1 : 0});
        else if (tellida)
            partnerid[at->second].onTellKoguseid = 1;
        // The separator keeps the keys distinct: without it supplier 1 with item 23 and supplier
        // 12 with item 3 would both give 123.
        if (!seen.try_emplace(QString::number(partId) + QChar(0x1f) + r.artId, true).second)
            return;
        VajaArtikkel a;
        a.partId = partId;
        a.artId = r.artId;
        a.artNimi = r.artNimi;
        a.yhik = r.yhik;
        a.laojaak = orZero(r.laojaak);
        // The preference is the reverse of that in arvutaVajadus: with an item minimum of 10 and a
        // warehouse sum of 8 the list shows 8, while the need was reckoned with 10.
        a.minKogus = r.minKogusAlk ? *r.minKogusAlk : orZero(r.minKogus);
        a.mTellVolg = orZero(r.mTellVolg);
        a.oTellVolg = orZero(r.oTellVolg);
        a.vajalikKogus = r.vajalikKogus;
        a.minTellimus = orZero(r.minTellimus);
        a.tellKordsuseKogus = orZero(r.tellKordsuseKogus);
        a.tellKogus = orZero(r.tellKogus);
        a.partArtId = r.partArtId;
        artiklid.push_back(std::move(a));
    }
};

void TVajaOstuTell::Load(zq::db::Transaction& tr, const VajaOstuTellFilter& f) {
    QVariantMap params;
    const QString sql = vajaOstuTellSql(f, params);
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    Builder b;
    VajaOstuTellRida r;
    while (q.next()) {
        // The values are read by position, so these indexes must follow the column order of
        // vajaOstuTellSql.
        r.partId = q.value(0);
        r.partNimi = q.value(1).toString();
        r.artId = q.value(2).toString();
        r.artNimi = q.value(3).toString();
        r.yhik = q.value(4).toString();
        r.laojaak = decimalOrEmpty(q.value(5));
        r.minKogus = decimalOrEmpty(q.value(6));
        r.minKogusAlk = decimalOrEmpty(q.value(7));
        r.mTellVolg = decimalOrEmpty(q.value(8));
        r.oTellVolg = decimalOrEmpty(q.value(9));
        r.minTellimus = decimalOrEmpty(q.value(10));
        r.tellKordsuseKogus = decimalOrEmpty(q.value(11));
        r.partArtId = q.value(12).toString();
        // The need has to be worked out before add, which reads both the need and the order
        // quantity.
        arvutaVajadus(r);
        b.add(r);
    }
    q.close();
    scope.commit();
    m_partnerid = std::move(b.partnerid);
    m_artiklid = std::move(b.artiklid);
    m_filter = f;
    m_loaded = true;
}

void TVajaOstuTell::Fill(const std::vector<VajaOstuTellRida>& rows, bool ainultTellimistVajavad) {
    Builder b;
    for (const VajaOstuTellRida& r : rows)
        b.add(r);
    m_partnerid = std::move(b.partnerid);
    m_artiklid = std::move(b.artiklid);
    // The other filter fields go back to their defaults, so Filter() does not report the search of
    // an earlier Load.
    m_filter = VajaOstuTellFilter{};
    m_filter.ainultTellimistVajavad = ainultTellimistVajavad;
    m_loaded = true;
}

std::vector<const VajaPartner*> TVajaOstuTell::Partnerid() const {
    std::vector<const VajaPartner*> shown;
    for (const VajaPartner& p : m_partnerid)
        if (!m_filter.ainultTellimistVajavad || p.onTellKoguseid > 0)
            shown.push_back(&p);
    return shown;
}

std::vector<const VajaArtikkel*> TVajaOstuTell::Artiklid(int partId) const {
    std::vector<const VajaArtikkel*> shown;
    for (const VajaArtikkel& a : m_artiklid)
        if (a.partId == partId && (!m_filter.ainultTellimistVajavad || a.tellKogus > kNull))
            shown.push_back(&a);
    return shown;
}

// Looks at the stored items whatever the flag says, so the answer does not depend on what the
// lists currently show.
bool TVajaOstuTell::OnTellitavaidArtikleid(int partId) const {
    for (const VajaArtikkel& a : m_artiklid)
        if (a.partId == partId && a.tellKogus > kNull)
            return true;
    return false;
}

} // namespace zq::orders
