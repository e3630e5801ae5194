/*
 * Provides the data access for the table that maps statement partner names to subaccounts.
 * BuildPvvPartVastSelect makes the filtered list, and SetupPvvPartVast gives a dataset its update
 * statements, key generator, new-record defaults and column display. Both use kSelect, so a
 * refreshed row has the same columns as a listed one.
 */
#include "posting/desktop/pvvpartvast_select.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"

using zq::util::_;

namespace zq::posting {

namespace {

// FIRST 1 keeps the subquery to a single value when several accounts of one AKG_ID have the same
// subaccount number; without a match the name is NULL. The text ends before any WHERE, so each
// user adds its own.
const char* const kSelect =
    "SELECT V.PVV_PART_V_ID, V.PVV_PARTNER, V.ALLKONTO_NR, V.AKG_ID, V.PART_ID, V.KASUTATUD, "
    "(SELECT FIRST 1 A.ALLKONTO_NIMI FROM ALLKONTOD A JOIN KONTOPLAAN K ON K.KONTO_NR = A.KONTO_NR "
    "WHERE K.AKG_ID = V.AKG_ID AND A.ALLKONTO_NR = V.ALLKONTO_NR) AS ALLKONTO_NIMI "
    "FROM PVV_PART_VAST V";

} // namespace

zq::db::SearchSelect BuildPvvPartVastSelect(const QString& partner, const QString& allkonto) {
    zq::db::SearchSelect s;
    s.lines << QString::fromLatin1(kSelect);
    if (const QString nr = allkonto.trimmed(); !nr.isEmpty()) {
        bool ok = false;
        const int value = nr.toInt(&ok);
        // toInt also fails on numbers beyond the int range, so 99999999999 is refused just like
        // "12a".
        if (!ok)
            throw zq::util::EZQError(_("'%1' ei ole korrektne täisarv").arg(nr));
        zq::db::appendCondition(s, QStringLiteral("V.ALLKONTO_NR = ") + s.param(value));
    }
    if (const QString name = partner.trimmed(); !name.isEmpty())
        zq::db::appendCondition(s, QStringLiteral("FIRNIMICONTAINS(V.PVV_PARTNER, ") + s.textParam(name) +
                                       QStringLiteral(") = 1"));
    s.lines << QStringLiteral("ORDER BY V.PVV_PARTNER, V.PVV_PART_V_ID");
    return s;
}

void SetupPvvPartVast(zq::db::QueryDataSet& ds) {
    zq::db::UpdateSql u = zq::db::tableUpdateSql(
        QStringLiteral("PVV_PART_VAST"),
        QStringLiteral("PVV_PART_V_ID;PVV_PARTNER;ALLKONTO_NR;AKG_ID;PART_ID;KASUTATUD"),
        QStringLiteral("PVV_PART_V_ID"), zq::db::RefreshStatement::None);
    // The refresh runs the full select for one key, so ALLKONTO_NIMI is looked up again after
    // ALLKONTO_NR changes.
    u.refreshSql = QString::fromLatin1(kSelect) + QStringLiteral(" WHERE V.PVV_PART_V_ID = :PVV_PART_V_ID");
    ds.setUpdateSql(u);
    ds.setGeneratorField({QStringLiteral("PVV_PART_V_ID"), QStringLiteral("GEN_PVV_PART_VAST_ID")});
    ds.onNewRecord = [](zq::db::DataSet& d) {
        d.setValue(QStringLiteral("AKG_ID"), 1);
        d.setValue(QStringLiteral("KASUTATUD"), 1);
    };
    ds.afterOpen = [](zq::db::DataSet& d) {
        static const std::pair<const char*, const char*> labels[] = {
            {"PVV_PART_V_ID", "ID"},    {"PVV_PARTNER", "PVV partneri nimi"}, {"ALLKONTO_NR", "AllkontoNr"},
            {"KASUTATUD", "Kasutatud"}, {"ALLKONTO_NIMI", "Allkonto nimi"},
        };
        // Fields are looked up after opening, when they exist, and one the dataset lacks is
        // skipped.
        for (const auto& [field, label] : labels)
            if (zq::db::Field* f = d.findField(QLatin1String(field)))
                f->setDisplayLabel(_(label));
        for (const char* hidden : {"AKG_ID", "PART_ID"})
            if (zq::db::Field* f = d.findField(QLatin1String(hidden)))
                f->setVisible(false);
        // The name comes from the subquery and is not among the update columns, so an edit could
        // not be stored.
        if (zq::db::Field* f = d.findField(QStringLiteral("ALLKONTO_NIMI")))
            f->setReadOnly(true);
    };
}

} // namespace zq::posting
