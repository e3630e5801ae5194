/*
 * Builds the statement that searches TEHING, with its bound parameters, and a writable dataset
 * over the same select. tehingudOtsing turns two typed filter texts into SQL lines plus a
 * parameter map. makeTehingudDataSet calls it with empty texts for its opening statement, then
 * adds the rules for writing, refreshing and numbering rows. Both rest on kSelect, so a column
 * changed there also needs its place in the dataset's field list and labels.
 */
#include "warehouse/deals/tehingudlist.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"

namespace zq::deals {

using zq::util::_;

namespace {

// The deal's state as its newest saved, sent or closed document with an
// order state names it.
const char* const kSelect =
    "SELECT T.TEHING_ID,\n"
    " (SELECT FIRST 1 H.TEL_SEIS_NIMI FROM L_DOK_HEAD H WHERE H.TEHING_ID = T.TEHING_ID\n"
    "   AND H.STATE IN (0, 3, 5) AND H.TEL_SEIS_NIMI IS NOT NULL ORDER BY H.L_DOK_HEAD_ID DESC) AS SEISUND,\n"
    " T.PART_ID, T.TEHING_T_ID, T.TEHING_LOPETATUD\n"
    "FROM TEHING T";

// toInt also rejects a value outside the int range, so 3000000000 raises the same message as
// letters do.
int wholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(QStringLiteral("'%1' ").arg(text) + _("ei ole korrektne täisarv"));
    return v;
}

} // namespace

// With " 12 " and an empty partner, params holds TEHING_ID = 12 and the text ends in the WHERE
// line for it and the ORDER BY; with both filled, AND joins the two conditions.
TTehingudOtsing tehingudOtsing(const QString& tehingId, const QString& partId) {
    TTehingudOtsing s;
    s.lines = QString::fromLatin1(kSelect).split(u'\n');
    QStringList where;
    if (const QString t = tehingId.trimmed(); !t.isEmpty()) {
        s.params.insert(QStringLiteral("TEHING_ID"), wholeNumber(t));
        where << QStringLiteral("T.TEHING_ID = :TEHING_ID");
    }
    if (const QString p = partId.trimmed(); !p.isEmpty()) {
        s.params.insert(QStringLiteral("PART_ID"), wholeNumber(p));
        where << QStringLiteral("T.PART_ID = :PART_ID");
    }
    if (!where.isEmpty())
        s.lines << QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
    s.lines << QStringLiteral("ORDER BY T.TEHING_ID");
    return s;
}

std::unique_ptr<zq::db::QueryDataSet> makeTehingudDataSet(zq::db::Transaction* tr) {
    auto ds = std::make_unique<zq::db::QueryDataSet>();
    zq::db::QueryDataSet& q = *ds;
    q.setObjectName(QStringLiteral("quLaoTehing"));
    q.setTransaction(tr);
    // Empty filters give no WHERE line and no parameters, so taking the lines alone loses nothing.
    q.setSql(tehingudOtsing(QString(), QString()).lines.join(u'\n'));
    zq::db::UpdateSql u = zq::db::tableUpdateSql(
        QStringLiteral("TEHING"), QStringLiteral("TEHING_ID;SEISUND;PART_ID;TEHING_T_ID;TEHING_LOPETATUD"),
        QStringLiteral("TEHING_ID"), zq::db::RefreshStatement::None);
    // No refresh statement is generated above; this one reuses the list's select for a single id,
    // so SEISUND is worked out again by its subquery.
    u.refreshSql = QString::fromLatin1(kSelect) + QStringLiteral(" WHERE T.TEHING_ID = :TEHING_ID");
    q.setUpdateSql(u);
    q.setGeneratorField(
        {QStringLiteral("TEHING_ID"), QStringLiteral("GEN_TEHING_ID"), 1, zq::db::GeneratorApply::OnPost});
    q.onNewRecord = [](zq::db::DataSet& d) {
        if (zq::db::Field* f = d.findField(QStringLiteral("TEHING_LOPETATUD")))
            f->setAsInteger(0);
    };
    q.afterOpen = [](zq::db::DataSet& d) {
        const std::pair<const char*, const char*> labels[] = {{"TEHING_ID", "Tehing ID"},
                                                              {"SEISUND", "Seisund"},
                                                              {"PART_ID", "Partner ID"},
                                                              {"TEHING_T_ID", "Tehingu tingimused"},
                                                              {"TEHING_LOPETATUD", "Lõpetatud"}};
        for (const auto& [name, label] : labels)
            if (zq::db::Field* f = d.findField(QLatin1String(name)))
                f->setDisplayLabel(_(label));
    };
    return ds;
}

} // namespace zq::deals
