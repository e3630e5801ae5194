// The asset card's read-only companions: the history of acts on the asset
// and on a component, the activity log, and the document links, which the
// card adds and removes itself.

#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpohivarakaart.h"
#include "assets/data/pv_akti_liik.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"

namespace zq::assets {

namespace {

// The head columns both histories show; a query adds its row id after them.
constexpr const char* kHeadColumns =
    "H.PV_AKT_HEAD_ID, H.DOK_KUUP, H.PV_AKTI_LIIK, H.SELGITUS, H.PV_ARVELE_MAHA";

// Both histories go through here, so their SELECT lists must begin with kHeadColumns in its given
// order. The caller binds the parameters first, because the query is opened at once. It must also
// stay inside its transaction scope while the rows are read.
std::vector<TPvAjaluguRida> readHistory(zq::db::Query& q, bool withRowId) {
    q.open();
    std::vector<TPvAjaluguRida> rows;
    while (q.next()) {
        TPvAjaluguRida r;
        r.pvAktHeadId = q.value(0).toInt();
        r.dokKuup = q.value(1).toDate();
        r.pvAktiLiik = q.value(2).toInt();
        // The name is worked out from the kind's number rather than read, so both histories show
        // the same wording.
        r.aktiLiik = aktiLiikNimi(r.pvAktiLiik);
        r.selgitus = q.value(3).toString();
        // Kept as a QVariant, so a null in the database can still be told from 0.
        r.pvArveleMaha = q.value(4);
        // Position 5 exists only when the query adds the row id after the five head columns.
        // Without it pvAktReadId stays 0.
        if (withRowId)
            r.pvAktReadId = q.value(5).toInt();
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace

// The kind filter is part of the SQL, so a change through SetAjaluguAmort shows only when this is
// called again. While the filter is on, an act whose kind is null is left out as well, since a
// comparison with null is not true in SQL.
std::vector<TPvAjaluguRida> TdmPohiVaraKaart::PohiVaraAjalugu() const {
    zq::db::Transaction& tr = m_pohiVarad.trPohiVarad();
    std::vector<TPvAjaluguRida> rows;
    zq::db::inTransaction(tr, [&] {
        // The only variable part is our own fixed condition; the asset is bound.
        zq::db::Query q(tr,
                        QStringLiteral("SELECT %1 FROM PV_AKT_HEAD H WHERE H.PV_ID = :PV_ID AND "
                                       "H.DELETED IS NULL%2 ORDER BY H.DOK_KUUP, H.PV_AKT_HEAD_ID")
                            .arg(QLatin1String(kHeadColumns),
                                 m_ajaluguAmort ? QString() : QStringLiteral(" AND H.PV_AKTI_LIIK <> 4")));
        q.setParam(QStringLiteral("PV_ID"), m_pvId);
        rows = readHistory(q, false);
    });
    return rows;
}

// An act can appear more than once: depreciation rows are kept per component, project and
// contract, so two such rows of one act give two entries with the same pvAktHeadId and different
// pvAktReadId. The asset is not part of the condition; the component id alone decides.
std::vector<TPvAjaluguRida> TdmPohiVaraKaart::KomponendiAjalugu(int pvKompId) const {
    zq::db::Transaction& tr = m_pohiVarad.trPohiVarad();
    std::vector<TPvAjaluguRida> rows;
    zq::db::inTransaction(tr, [&] {
        // Both marks are tested, because a live row can belong to a deleted act and a deleted row
        // to a live act. Neither belongs in the history.
        zq::db::Query q(tr,
                        QStringLiteral("SELECT %1, R.PV_AKT_READ_ID FROM PV_AKT_READ R JOIN PV_AKT_HEAD H "
                                       "ON H.PV_AKT_HEAD_ID = R.PV_AKT_HEAD_ID WHERE R.PV_KOMP_ID = :K AND "
                                       "R.DELETED IS NULL AND H.DELETED IS NULL ORDER BY H.DOK_KUUP, "
                                       "H.PV_AKT_HEAD_ID")
                            .arg(QLatin1String(kHeadColumns)));
        q.setParam(QStringLiteral("K"), pvKompId);
        rows = readHistory(q, true);
    });
    return rows;
}

std::vector<TPvTegevus> TdmPohiVaraKaart::Tegevused() const {
    // This is a different transaction from the one the card reads and saves on, so the log may not
    // reflect work still uncommitted there.
    zq::db::Transaction& tr = m_pohiVarad.mainData().trBuild();
    std::vector<TPvTegevus> rows;
    zq::db::inTransaction(tr, [&] {
        // The id settles the order of entries that share the same time, so the list does not
        // shuffle between reads.
        zq::db::Query q(tr,
                        QStringLiteral("SELECT PV_TEGEVUS_ID, TEGEVUS_AEG, LIIK, KOMMENT, TEGEVUSE_TEGIJA "
                                       "FROM PV_TEGEVUS WHERE PV_ID = :PV_ID ORDER BY TEGEVUS_AEG, "
                                       "PV_TEGEVUS_ID"));
        q.setParam(QStringLiteral("PV_ID"), m_pvId);
        q.open();
        while (q.next())
            rows.push_back({q.value(0).toInt(), q.value(1).toDateTime(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString()});
    });
    return rows;
}

std::vector<TPvManusLink> TdmPohiVaraKaart::ManusLingid() const {
    zq::db::Transaction& tr = m_pohiVarad.trPohiVarad();
    std::vector<TPvManusLink> rows;
    zq::db::inTransaction(tr, [&] {
        // The LEFT JOIN keeps a link whose document row cannot be found. It comes back with an
        // empty name and can still be removed by its id.
        zq::db::Query q(tr,
                        QStringLiteral("SELECT A.ATTD_POHIVARA_ID, A.ATTD_DOCUMENT_ID, D.DOCUMENT_NAME FROM "
                                       "ATTD_POHIVARA A LEFT JOIN ATTD_DOCUMENT D ON D.ATTD_DOCUMENT_ID = "
                                       "A.ATTD_DOCUMENT_ID WHERE A.PV_ID = :PV_ID ORDER BY "
                                       "A.ATTD_POHIVARA_ID"));
        q.setParam(QStringLiteral("PV_ID"), m_pvId);
        q.open();
        while (q.next())
            rows.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    });
    return rows;
}

// Looks for an existing link before making one, so linking document 5 twice to the same asset
// returns the same id both times and adds one row.
int TdmPohiVaraKaart::LisaManusLink(int documentId) {
    zq::db::Transaction& tr = m_pohiVarad.trPohiVarad();
    int id = 0;
    zq::db::inTransaction(tr, [&] {
        zq::db::Query find(tr, QStringLiteral("SELECT ATTD_POHIVARA_ID FROM ATTD_POHIVARA WHERE "
                                              "ATTD_DOCUMENT_ID = :D AND PV_ID = :PV_ID"));
        find.setParam(QStringLiteral("D"), documentId);
        find.setParam(QStringLiteral("PV_ID"), m_pvId);
        find.open();
        if (find.next()) {
            id = find.value(0).toInt();
            // Leaves only the lambda. The commit below still runs, and the id found is returned.
            return;
        }
        // The id is drawn before the insert so that it can be returned to the caller. Firebird
        // does not take generator values back on a rollback, so gaps in the numbering are normal.
        zq::db::Query gen(tr, QStringLiteral("SELECT NEXT VALUE FOR GEN_ATTD_POHIVARA_ID FROM RDB$DATABASE"));
        gen.open();
        gen.next();
        id = gen.value(0).toInt();
        zq::db::Query ins(tr, QStringLiteral("INSERT INTO ATTD_POHIVARA (ATTD_POHIVARA_ID, ATTD_DOCUMENT_ID, "
                                             "PV_ID) VALUES (:ID, :D, :PV_ID)"));
        ins.setParam(QStringLiteral("ID"), id);
        ins.setParam(QStringLiteral("D"), documentId);
        ins.setParam(QStringLiteral("PV_ID"), m_pvId);
        ins.execute();
    });
    // On the card's open transaction the link is committed with what the
    // card has posted so far, keeping its context.
    if (tr.isActive())
        tr.commitRetaining();
    return id;
}

// An id that does not exist, or that belongs to another asset, matches no row and nothing is
// removed; no error is raised for it here.
void TdmPohiVaraKaart::EemaldaManusLink(int linkId) {
    zq::db::Transaction& tr = m_pohiVarad.trPohiVarad();
    zq::db::inTransaction(tr, [&] {
        // Only a link of this card's asset.
        zq::db::Query q(tr,
                        QStringLiteral("DELETE FROM ATTD_POHIVARA WHERE ATTD_POHIVARA_ID = :ID AND PV_ID = "
                                       ":PV_ID"));
        q.setParam(QStringLiteral("ID"), linkId);
        q.setParam(QStringLiteral("PV_ID"), m_pvId);
        q.execute();
    });
}

} // namespace zq::assets
