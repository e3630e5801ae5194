/*
 * Reads and writes what an act's window needs from the database: components to add, asset and
 * group details, names, the act's footer and its document links. The database functions share the
 * one transaction held by TdmPohiVarad and run their queries inside inTransaction; the two that
 * change links also commit. Adding a component takes two steps: quValiLisaPvKomp lists the
 * candidates with their figures, then AddComponentRow copies a chosen one into the act in memory.
 * Lookups given no usable id or code return early with empty results, without a query.
 */
#include "assets/data/pvaktiaken.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpvaktymberh.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"

namespace zq::assets {

using zq::util::_;

namespace {

// The component figures a row may take by name.
const QStringList kKomponendiVaartused = {
    QStringLiteral("SOETUSMAKSUMUS"),       QStringLiteral("JAAKVAARTUS"),
    QStringLiteral("JAAKVAARTUS_RESURSIS"), QStringLiteral("TURUVAARTUS"),
    QStringLiteral("KOGURESURSS"),          QStringLiteral("EELDATAV_JAAK_VAARTUS"),
    QStringLiteral("AMORDI_MAAR"),          QStringLiteral("KASULIK_ELUIGA"),
    QStringLiteral("ARV_AMORT_RAHA"),       QStringLiteral("ARV_AMORT_RESURSS"),
    QStringLiteral("SOETUSM_KUUP"),         QStringLiteral("ARVEL_KUNI")};

// Gives an invalid QVariant when the value is not a number, which AddComponentRow takes as "leave
// the field out". 1234.56789 becomes 1234.5679.
QVariant currency(const QVariant& v) {
    const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(v);
    if (!d)
        return {};
    return QVariant::fromValue(d->rescaled(4));
}

} // namespace

std::vector<TPvValikuKomponent> quValiLisaPvKomp(TdmPohiVarad& pohiVarad, int pvId, const QDate& kuup) {
    zq::db::Transaction& tr = pohiVarad.trPohiVarad();
    std::vector<TPvValikuKomponent> out;
    zq::db::inTransaction(tr, [&] {
        // The figure names are joined into the select list from the constant list above, while the
        // date and asset id go in as parameters. The WHERE tests on S also drop a component for
        // which PV_COMP figures come back without an acquisition date, although the join is a LEFT
        // JOIN, because a comparison with NULL does not hold.
        zq::db::Query q(tr,
                        QStringLiteral("SELECT K.PV_KOMP_ID, K.PVK_NIMI, K.PVK_NIMI_2, S.%1 FROM "
                                       "POHIVARA_KOMPONENT K LEFT JOIN PV_KOMP_SUMMAD(K.PV_KOMP_ID, :KUUP, "
                                       "0, NULL) S ON 1=1 WHERE K.PV_ID = :PV_ID AND S.SOETUSM_KUUP <= :KUUP "
                                       "AND (S.ARVEL_KUNI IS NULL OR S.ARVEL_KUNI >= :KUUP) "
                                       "ORDER BY K.PV_KOMP_ID")
                            .arg(kKomponendiVaartused.join(QStringLiteral(", S."))));
        q.setParam(QStringLiteral("KUUP"), kuup);
        q.setParam(QStringLiteral("PV_ID"), pvId);
        q.open();
        while (q.next()) {
            TPvValikuKomponent k;
            k.pvKompId = q.value(0).toInt();
            k.pvkNimi = q.value(1).toString();
            k.pvkNimi2 = q.value(2).toString();
            // Columns 0 to 2 are the identity, so figure i stands in column 3 + i; the select list
            // and this loop must keep the order of the same list. A NULL figure is left out of the
            // map rather than stored as an empty value.
            for (int i = 0; i < kKomponendiVaartused.size(); ++i)
                if (!q.isNull(3 + i))
                    k.values.insert(kKomponendiVaartused[i], q.value(3 + i));
            out.push_back(std::move(k));
        }
    });
    return out;
}

bool KomponentAktil(TdmPvAkt& akt, int pvKompId) {
    // A row marked deleted does not count, so a component whose row was deleted can be put on the
    // act again.
    for (const TPvAktRida& row : akt.rows())
        if (row.pvKompId == pvKompId && !row.deleted.isValid())
            return true;
    return false;
}

TPvAktRida& AddComponentRow(TdmPvAkt& akt, const TPvValikuKomponent& komponent) {
    // Checked before a row is made, so a refusal leaves the act's rows as they were.
    if (KomponentAktil(akt, komponent.pvKompId))
        throw zq::util::EZQError(_("Komponent on juba aktil!"));
    const bool revaluation = akt.head().liik == PvAktiLiik::Umberhindlus;
    // A revaluation row carries the component's current values beside the
    // new ones: its own module reads them.
    auto* ymberH = dynamic_cast<TdmPvAktYmberH*>(&akt);
    // On a revaluation module AddKomponent makes the row and may fill in figures of its own;
    // otherwise the row starts from addRow. The identity fields are then set the same way for
    // both.
    TPvAktRida& row = ymberH ? ymberH->AddKomponent(komponent.pvKompId) : akt.addRow();
    row.pvKompId = komponent.pvKompId;
    row.pvkNimi = komponent.pvkNimi;
    row.pvkNimi2 = komponent.pvkNimi2;
    for (auto it = komponent.values.cbegin(); it != komponent.values.cend(); ++it) {
        if (it.value().isNull())
            continue;
        // Figures already set by the revaluation module win over the component's. On any other act
        // the component's figure replaces what the row has under that name.
        if (!ymberH || !row.values.contains(it.key()))
            row.values.insert(it.key(), it.value());
        // The current side is only filled where it has a gap, so a value put there earlier is
        // kept.
        if (revaluation && !row.current.contains(it.key()))
            row.current.insert(it.key(), it.value());
    }
    // The source figures keep their own names in the row, and these copies go under the names
    // AMORT and AMORT_RESURSIS. Written after the loop, they replace an earlier value of that
    // name; a missing figure leaves it untouched.
    if (revaluation) {
        const QVariant raha = currency(komponent.values.value(QStringLiteral("ARV_AMORT_RAHA")));
        const QVariant resurss = currency(komponent.values.value(QStringLiteral("ARV_AMORT_RESURSS")));
        if (raha.isValid())
            row.values.insert(QStringLiteral("AMORT"), raha);
        if (resurss.isValid())
            row.values.insert(QStringLiteral("AMORT_RESURSIS"), resurss);
    }
    return row;
}

void LoePohivaraAndmed(TdmPohiVarad& pohiVarad, TPvAktHead& head) {
    // With no asset, or an id that finds no row below, the head keeps the values it had; nothing
    // is cleared.
    if (head.pvId <= 0)
        return;
    zq::db::Transaction& tr = pohiVarad.trPohiVarad();
    zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr,
                        QStringLiteral("SELECT PV_NIMI, PV_NIMI_2, PV_KIRJELDUS, PV_GR_KOOD, VALINE_VARA, "
                                       "ESMANE_ARVEL_ALATES, JOON_KOOD, PROJEKT_ID, LEPING_ID FROM POHIVARA "
                                       "WHERE PV_ID = :PV_ID"));
        q.setParam(QStringLiteral("PV_ID"), head.pvId);
        q.open();
        if (!q.next())
            return;
        head.pvNimi = q.value(0).toString();
        head.pvNimi2 = q.value(1).toString();
        head.pvKirjeldus = q.value(2).toString();
        head.pvGrKood = q.value(3).toString().trimmed();
        // Only a stored 1 counts as true; NULL reads as 0 and gives false. In the same way a NULL
        // project or contract id becomes 0.
        head.valineVara = q.value(4).toInt() == 1;
        head.esmaneArvelAlates = q.value(5).toDate();
        head.joonKood = q.value(6).toString().trimmed();
        head.projektId = q.value(7).toInt();
        head.lepingId = q.value(8).toInt();
    });
}

TPvGrupiAndmed PvGrupiAndmed(TdmPohiVarad& pohiVarad, const QString& grupiKood) {
    TPvGrupiAndmed g;
    // The trimmed code is returned even when the group is not found, so callers tell the two cases
    // apart by leitud and not by kood.
    g.kood = grupiKood.trimmed();
    if (g.kood.isEmpty())
        return g;
    zq::db::Transaction& tr = pohiVarad.trPohiVarad();
    zq::db::inTransaction(tr, [&] {
        // The LEFT JOIN keeps a group that has no matching principle: it is still found, with its
        // resource flag false.
        zq::db::Query q(tr, QStringLiteral("SELECT G.AP_KOOD, G.EELD_JAAK_VAART_PROTS, G.HINDAMISE_MEETOD, "
                                           "G.YLDINE_KASULIK_ELUIGA, P.RES_KULU_SISEST FROM POHIVARA_GRUPP G "
                                           "LEFT JOIN AMORDI_POHIMOTE P ON P.AP_KOOD = G.AP_KOOD WHERE "
                                           "G.PV_GR_KOOD = :PV_GR_KOOD"));
        q.setParam(QStringLiteral("PV_GR_KOOD"), g.kood);
        q.open();
        if (!q.next())
            return;
        g.leitud = true;
        g.apKood = q.value(0).toString().trimmed();
        // This and the useful life stay QVariant so that a NULL in the group can be told from a
        // real 0.
        g.eeldJaakVaartProts = q.value(1);
        g.hindamiseMeetod = q.value(2).toInt();
        g.kasulikEluiga = q.value(3);
        g.resKuluSisest = q.value(4).toInt() == 1;
    });
    return g;
}

QString TehLiigiNimi(TdmPohiVarad& pohiVarad, const QString& tehLiikKood) {
    if (tehLiikKood.trimmed().isEmpty())
        return {};
    zq::db::Transaction& tr = pohiVarad.trPohiVarad();
    QString nimi;
    zq::db::inTransaction(tr, [&] {
        // An unknown code gives the same empty name as a blank one.
        zq::db::Query q(tr, QStringLiteral("SELECT TEH_LIIK_NIMI FROM TEH_LIIK WHERE TEH_LIIK_KOOD = :K"));
        q.setParam(QStringLiteral("K"), tehLiikKood.trimmed());
        q.open();
        if (q.next())
            nimi = q.value(0).toString().trimmed();
    });
    return nimi;
}

TPvKehtivad PvKehtivad(TdmPohiVarad& pohiVarad, int pvId, int aktId) {
    TPvKehtivad out;
    if (pvId <= 0)
        return out;
    zq::db::Transaction& tr = pohiVarad.trPohiVarad();
    zq::db::inTransaction(tr, [&] {
        zq::db::Query q(
            tr, QStringLiteral("SELECT RESURSI_YHIK, AP_KOOD, RES_KULU_SISEST FROM PV_SUMMAD(:PV_ID, NULL, "
                               ":AKT, 0, NULL)"));
        q.setParam(QStringLiteral("PV_ID"), pvId);
        // An act without an id yet is passed as NULL, not as 0 or a negative number.
        q.setParam(QStringLiteral("AKT"), aktId > 0 ? QVariant(aktId) : QVariant());
        q.open();
        if (q.next()) {
            out.resursiYhik = q.value(0).toString().trimmed();
            out.apKood = q.value(1).toString().trimmed();
            out.resKuluSisest = q.value(2).toInt() == 1;
        }
    });
    return out;
}

TPvAktiJalus PvAktiJalus(TdmPohiVarad& pohiVarad, int aktId) {
    TPvAktiJalus out;
    if (aktId <= 0)
        return out;
    zq::db::Transaction& tr = pohiVarad.trPohiVarad();
    zq::db::inTransaction(tr, [&] {
        // For an act that is not deleted the NULL time reads as an invalid QDateTime, so
        // deleted.isValid() tells the two states apart.
        zq::db::Query q(tr, QStringLiteral("SELECT MADE, MADE_BY, DELETED, DELETED_BY FROM PV_AKT_HEAD WHERE "
                                           "PV_AKT_HEAD_ID = :AKT"));
        q.setParam(QStringLiteral("AKT"), aktId);
        q.open();
        if (!q.next())
            return;
        out.made = q.value(0).toDateTime();
        out.madeBy = q.value(1).toString().trimmed();
        out.deleted = q.value(2).toDateTime();
        out.deletedBy = q.value(3).toString().trimmed();
    });
    return out;
}

std::vector<TPvManusLink> PvAktiManusLingid(TdmPohiVarad& pohiVarad, int aktId) {
    std::vector<TPvManusLink> rows;
    if (aktId <= 0)
        return rows;
    zq::db::Transaction& tr = pohiVarad.trPohiVarad();
    zq::db::inTransaction(tr, [&] {
        // A link whose document row is missing is still listed, with an empty name, because of the
        // LEFT JOIN. Ordering by link id gives a stable list.
        zq::db::Query q(tr,
                        QStringLiteral("SELECT A.ATTD_PV_AKT_ID, A.ATTD_DOCUMENT_ID, D.DOCUMENT_NAME FROM "
                                       "ATTD_PV_AKT A LEFT JOIN ATTD_DOCUMENT D ON D.ATTD_DOCUMENT_ID = "
                                       "A.ATTD_DOCUMENT_ID WHERE A.PV_AKT_HEAD_ID = :AKT ORDER BY "
                                       "A.ATTD_PV_AKT_ID"));
        q.setParam(QStringLiteral("AKT"), aktId);
        q.open();
        while (q.next())
            rows.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    });
    return rows;
}

int LisaPvAktiManusLink(TdmPohiVarad& pohiVarad, int aktId, int documentId) {
    // A link row stores the act's id, so the act must have been saved first.
    if (aktId <= 0)
        throw zq::util::EZQError(_("Salvestamata aktile ei saa manust lisada"));
    zq::db::Transaction& tr = pohiVarad.trPohiVarad();
    int id = 0;
    zq::db::inTransaction(tr, [&] {
        // Looked up first so that linking the same document twice returns the existing link's id
        // and inserts no second row.
        zq::db::Query find(tr,
                           QStringLiteral("SELECT ATTD_PV_AKT_ID FROM ATTD_PV_AKT WHERE ATTD_DOCUMENT_ID = "
                                          ":D AND PV_AKT_HEAD_ID = :AKT"));
        find.setParam(QStringLiteral("D"), documentId);
        find.setParam(QStringLiteral("AKT"), aktId);
        find.open();
        if (find.next()) {
            id = find.value(0).toInt();
            // This leaves only the lambda; the commit check and the return of id below still run.
            return;
        }
        // The id is drawn from the generator before the insert, so it is known here and can be
        // returned without reading the row back.
        id = int(zq::db::generatorValue(tr, QStringLiteral("GEN_ATTD_PV_AKT_ID")));
        zq::db::Query ins(tr, QStringLiteral("INSERT INTO ATTD_PV_AKT (ATTD_PV_AKT_ID, ATTD_DOCUMENT_ID, "
                                             "PV_AKT_HEAD_ID) VALUES (:ID, :D, :AKT)"));
        ins.setParam(QStringLiteral("ID"), id);
        ins.setParam(QStringLiteral("D"), documentId);
        ins.setParam(QStringLiteral("AKT"), aktId);
        ins.execute();
    });
    // The retaining commit makes the link permanent and keeps the transaction open for the queries
    // that follow. It covers everything pending in this shared transaction, not just the link.
    if (tr.isActive())
        tr.commitRetaining();
    return id;
}

void EemaldaPvAktiManusLink(TdmPohiVarad& pohiVarad, int aktId, int linkId) {
    zq::db::Transaction& tr = pohiVarad.trPohiVarad();
    zq::db::inTransaction(tr, [&] {
        // The act id is part of the condition, so a link id belonging to another act deletes
        // nothing; no matching row is not reported as an error.
        zq::db::Query q(tr, QStringLiteral("DELETE FROM ATTD_PV_AKT WHERE ATTD_PV_AKT_ID = :ID AND "
                                           "PV_AKT_HEAD_ID = :AKT"));
        q.setParam(QStringLiteral("ID"), linkId);
        q.setParam(QStringLiteral("AKT"), aktId);
        q.execute();
    });
    if (tr.isActive())
        tr.commitRetaining();
}

} // namespace zq::assets
