/*
 * Builds the statements and datasets for sales agents, which are the PARTNER rows with TYYP_KOOD
 * 2. The editable dataset starts from the search statement with no name and adds its own write,
 * refresh and new-record rules; the choice list has a short statement of its own. Both datasets
 * are returned unopened, on the caller's transaction. A caller that searches must take lines and
 * params together, since :NIMI stands in the text only when params holds it.
 */
#include "warehouse/sales/agendid.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"

using zq::util::_;

namespace zq::sales {

namespace {

// The left join keeps agents with no linked person; their ISIK_KOGUNIMI is null. The text has no
// where clause, so the search and the refresh each append their own.
const char* const kSelect =
    "select PARTNER.AADR, PARTNER.E_POST, PARTNER.EVREGNR, PARTNER.FAX, PARTNER.JUHT_NIMI, "
    "PARTNER.JUHT_PERE, "
    "PARTNER.KOMMENT, PARTNER.NIMI, PARTNER.PART_ID, PARTNER.POSTAADR, PARTNER.TEL, PARTNER.TEL2, "
    "PARTNER.TYYP_KOOD, PARTNER.SYSNIMI, PARTNER.I_K_ID, ISIKUTE_POHI.ISIK_KOGUNIMI, PARTNER.AMET, "
    "PARTNER.IS_INACTIVE from PARTNER left join ISIKUTE_POHI on ISIKUTE_POHI.I_K_ID = PARTNER.I_K_ID";

// The columns of PARTNER that may be written. ISIK_KOGUNIMI is selected but left out here, because
// it belongs to the joined table.
const char* const kAgentWritten =
    "AADR;E_POST;EVREGNR;FAX;JUHT_NIMI;JUHT_PERE;KOMMENT;NIMI;PART_ID;POSTAADR;TEL;TEL2;"
    "TYYP_KOOD;SYSNIMI;I_K_ID;AMET;IS_INACTIVE";

} // namespace

AgendidOtsing agendidOtsing(const QString& name, bool showInactive) {
    AgendidOtsing s;
    s.lines << QString::fromLatin1(kSelect) + QStringLiteral(" where PARTNER.TYYP_KOOD = 2");
    const QString n = name.trimmed();
    if (!n.isEmpty()) {
        // The outer brackets hold the OR together under the AND; without them a match on the
        // second name would bring in partners of other kinds.
        s.lines << QStringLiteral("AND (FIRNIMICONTAINS(PARTNER.NIMI, CAST(:NIMI AS VARCHAR(250)))=1 OR")
                << QStringLiteral("FIRNIMICONTAINS(PARTNER.JUHT_NIMI || ' ' || PARTNER.JUHT_PERE, "
                                  "CAST(:NIMI AS VARCHAR(250)))=1)");
        // One value serves both places in the text. It is cut to 250 characters to fit the
        // VARCHAR(250) cast, and a name of blanks only adds no condition.
        s.params.insert(QStringLiteral("NIMI"), n.left(250));
    }
    // A null IS_INACTIVE counts as active, so rows where the flag was never set stay in the list.
    if (!showInactive)
        s.lines << QStringLiteral("AND (PARTNER.IS_INACTIVE = 0 or PARTNER.IS_INACTIVE is null) ");
    s.lines << QStringLiteral("order by PARTNER.JUHT_PERE, PARTNER.JUHT_NIMI");
    return s;
}

std::unique_ptr<zq::db::QueryDataSet> makeAgendidDataSet(zq::db::Transaction& tr) {
    auto ds = std::make_unique<zq::db::QueryDataSet>();
    zq::db::QueryDataSet& q = *ds;
    q.setObjectName(QStringLiteral("quAgendid"));
    q.setTransaction(&tr);
    q.setSql(agendidOtsing(QString(), false).lines.join(u'\n'));
    // Only agents are changed or deleted through this list.
    zq::db::UpdateSql u =
        zq::db::tableUpdateSql(QStringLiteral("PARTNER"), QString::fromLatin1(kAgentWritten),
                               QStringLiteral("PART_ID"), zq::db::RefreshStatement::None);
    // Appending works only while the generated statements end in their where clause.
    u.modifySql += QStringLiteral(" AND TYYP_KOOD = 2");
    u.deleteSql += QStringLiteral(" AND TYYP_KOOD = 2");
    // Rereads one row by key through the same select, so the joined full name is refreshed along
    // with the partner's own columns.
    u.refreshSql = QString::fromLatin1(kSelect) + QStringLiteral(" where PARTNER.PART_ID = :PART_ID");
    q.setUpdateSql(u);
    q.setGeneratorField(
        {QStringLiteral("PART_ID"), QStringLiteral("PART_ID_GEN"), 1, zq::db::GeneratorApply::OnPost});
    // The kind must be set here: without 2 the saved row would miss the list, and the conditions
    // added to the update and delete would not match it.
    q.onNewRecord = [](zq::db::DataSet& d) {
        d.setValue(QStringLiteral("TYYP_KOOD"), 2);
        d.setValue(QStringLiteral("IS_INACTIVE"), 0);
    };
    q.afterOpen = [](zq::db::DataSet& d) {
        const std::pair<const char*, const char*> labels[] = {
            {"NIMI", "Nimi"},         {"JUHT_NIMI", "Eesnimi"},     {"JUHT_PERE", "Perekonnanimi"},
            {"EVREGNR", "Isikukood"}, {"TEL", "Telefon"},           {"E_POST", "E-post"},
            {"AMET", "Amet"},         {"ISIK_KOGUNIMI", "Töötaja"}, {"SYSNIMI", "Kasutaja"}};
        for (const auto& [name, label] : labels)
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setDisplayLabel(_(QString::fromUtf8(label)));
        for (const char* hidden :
             {"PART_ID", "TYYP_KOOD", "I_K_ID", "IS_INACTIVE", "AADR", "POSTAADR", "FAX", "TEL2", "KOMMENT"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(hidden)))
                f->setVisible(false);
        // Unlike the optional look-ups above, this one expects the column to exist, so a statement
        // set on this dataset must select NIMI.
        d.fieldByName(QStringLiteral("NIMI")).setRequired(true);
    };
    return ds;
}

} // namespace zq::sales

namespace zq::sales {
// Has no filter on IS_INACTIVE, so agents who have left can still be chosen; the flag only affects
// the order, with names sorted inside each group.
std::unique_ptr<zq::db::QueryDataSet> makeAgendidValikDataSet(zq::db::Transaction& tr) {
    auto ds = std::make_unique<zq::db::QueryDataSet>(
        tr,
        QStringLiteral("SELECT PART_ID, NIMI FROM PARTNER WHERE TYYP_KOOD = 2 ORDER BY IS_INACTIVE, NIMI"));
    ds->setObjectName(QStringLiteral("quAgendidValik"));
    return ds;
}
} // namespace zq::sales
