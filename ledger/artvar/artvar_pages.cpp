// The property-types list as a picker for one item and the choice values an
// item may take: which types and values apply to an item follows the scope
// rule of the uses and values (each of the row's group, subgroup and base
// item empty or the item's).
#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/transaction.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::ledger::artvar {

namespace {

// The same list feeds both the select and the group by of ArtVarTyybidSelect. That select also
// holds an aggregate, so a type column named in one list but not in the other would be refused by
// the database. A column added here reaches both.
const char* const kTypeColumns[] = {"ART_VAR_TYYP_ID",        "ART_VAR_TYYP_NIMI",     "ART_VAR_TYPE",
                                    "ART_VAR_DECIMALS",       "ART_VAR_TYYP_SELGITUS", "ART_VAR_TYYP_NIMI_2",
                                    "ART_VAR_TYYP_NIMI_3",    "ART_VAR_TYYP_YHIK",     "ART_VAR_TYYP_YHIK_2",
                                    "ART_VAR_TYYP_YHIK_3",    "ART_VAR_IS_SEARCHABLE", "ART_VAR_IS_HIGHLIGHT",
                                    "ART_VAR_TYYP_LUBA_MITU", "EXT_ART_VAR_TYYP_ID"};

QString typeColumns() {
    QStringList cols;
    // The table name goes before each column because ART_VAR_USE is joined as well and has an
    // ART_VAR_TYYP_ID of its own; the bare name would be ambiguous.
    for (const char* c : kTypeColumns)
        cols << QStringLiteral("ART_VAR_TYYBID.") + QString::fromLatin1(c);
    return cols.join(QStringLiteral(", "));
}

} // namespace

// Builds one of two selects. Without an item it reads the whole register; with one it joins the
// uses whose scope fits the item and gives one row per type. The id and name conditions further
// down serve both shapes, which is why their columns carry the table name. The item and the id are
// bound as parameters, not written into the text.
zq::db::SearchSelect TdmArtVar::ArtVarTyybidSelect(const QString& kood, const QString& nimi,
                                                   const QString& sihtArt, bool filter,
                                                   const QString& collate) {
    zq::db::SearchSelect select;
    const QString item = sihtArt.trimmed();
    // A blank item switches the filter off even when it was asked for. The result then has no
    // ART_VAR_REQUIRED column, which ArtVarTyypChoosable relies on to tell the two shapes apart.
    const bool on = filter && !item.isEmpty();
    if (!on) {
        select.lines << QStringLiteral("select * from ART_VAR_TYYBID");
    } else {
        // Several uses can fit one item, say a general one with 0 and one of its subgroup with 1.
        // MAX folds them into a single row with 1, so the type is listed once and counts as
        // required if one fitting use requires it.
        select.lines << QStringLiteral("select ") + typeColumns() +
                            QStringLiteral(", MAX(ART_VAR_USE.ART_VAR_REQUIRED) AS ART_VAR_REQUIRED");
        select.lines << QStringLiteral("from ART_VAR_USE, ARTIKKEL, ART_VAR_TYYBID");
        zq::db::appendCondition(select, QStringLiteral("ARTIKKEL.ART_ID = ") + select.textParam(item));
        zq::db::appendCondition(
            select,
            QStringLiteral("(ART_VAR_USE.ART_G_ID IS NULL OR ART_VAR_USE.ART_G_ID = ARTIKKEL.ART_G_ID)"));
        zq::db::appendCondition(
            select, QStringLiteral(
                        "(ART_VAR_USE.ART_SUB_ID IS NULL OR ART_VAR_USE.ART_SUB_ID = ARTIKKEL.ART_SUB_ID)"));
        zq::db::appendCondition(select, QStringLiteral("(ART_VAR_USE.BAAS_ART_ID IS NULL OR "
                                                       "ART_VAR_USE.BAAS_ART_ID = ARTIKKEL.BAAS_ART_ID)"));
        zq::db::appendCondition(
            select, QStringLiteral("ART_VAR_USE.ART_VAR_TYYP_ID = ART_VAR_TYYBID.ART_VAR_TYYP_ID"));
    }
    const QString id = kood.trimmed();
    if (!id.isEmpty()) {
        // Bound as it was typed: the database refuses a text that is no
        // whole number, and the list shows why.
        zq::db::appendCondition(select, QStringLiteral("ART_VAR_TYYBID.ART_VAR_TYYP_ID = CAST(") +
                                            select.param(id) + QStringLiteral(" AS INTEGER)"));
    } else if (on) {
        // With no id typed, a type the item already has a value for is left out unless it takes
        // several: flag 0 and one value row hides it, flag 1 keeps it. A typed id skips this test,
        // so the type in use can still be found by its number. The condition reads ARTIKKEL, hence
        // it belongs to the joined shape alone.
        zq::db::appendCondition(
            select, QStringLiteral("(ART_VAR_TYYBID.ART_VAR_TYYP_LUBA_MITU > 0 OR NOT EXISTS (SELECT 1 FROM "
                                   "ART_VAR_VALUES VV WHERE VV.ART_ID = ARTIKKEL.ART_ID AND "
                                   "VV.ART_VAR_TYYP_ID = ART_VAR_TYYBID.ART_VAR_TYYP_ID))"));
    }
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(select,
                                                {QStringLiteral("ART_VAR_TYYBID.ART_VAR_TYYP_NIMI"),
                                                 QStringLiteral("ART_VAR_TYYBID.ART_VAR_TYYP_NIMI_3"),
                                                 QStringLiteral("ART_VAR_TYYBID.ART_VAR_TYYP_NIMI_2")},
                                                collate, nimi));
    // Goes in after the last condition, since a where clause cannot follow a group by. The plain
    // shape has no aggregate and needs none.
    if (on)
        select.lines << QStringLiteral("group by ") + typeColumns();
    return select;
}

// Tells whether the current row may be picked. Under the filter the row must come from the joined
// select: a missing or null ART_VAR_REQUIRED gives false. The test is for null and not for the
// value, so an optional type with 0 can be picked just as a required one with 1.
bool TdmArtVar::ArtVarTyypChoosable(zq::db::DataSet& ds, bool filter) {
    if (!ds.isActive() || ds.isEmpty())
        return false;
    if (!filter)
        return true;
    zq::db::Field* required = ds.findField(QStringLiteral("ART_VAR_REQUIRED"));
    return required && !required->isNull();
}

// Returns the choice values of one type as an open dataset that the caller owns. It reads through
// the caller's transaction. A blank item gives the type's values of all scopes; an item id that is
// not in ARTIKKEL gives no rows, because the join finds nothing.
std::unique_ptr<zq::db::QueryDataSet> TdmArtVar::MakeArtVarVarChoice(int tyypId, const QString& artId,
                                                                     zq::db::Transaction& tr) {
    QString sql = QStringLiteral(
        "SELECT V.ART_VAR_VAR_ID, V.ART_VAR_VAR_VALUE_0, V.ART_VAR_VAR_VALUE_0_2, V.ART_VAR_VAR_VALUE_0_3 "
        "FROM ART_VAR_VAR V ");
    const QString item = artId.trimmed();
    if (!item.isEmpty())
        // A base item's own values serve its variants and itself.
        sql += QStringLiteral(
            "JOIN ARTIKKEL A ON A.ART_ID = :ART_ID WHERE V.ART_VAR_TYYP_ID = :ART_VAR_TYYP_ID "
            "AND (V.ART_G_ID IS NULL OR V.ART_G_ID = A.ART_G_ID) "
            "AND (V.ART_SUB_ID IS NULL OR V.ART_SUB_ID = A.ART_SUB_ID) "
            "AND (V.BAAS_ART_ID IS NULL OR V.BAAS_ART_ID = A.BAAS_ART_ID OR V.BAAS_ART_ID = A.ART_ID) ");
    else
        sql += QStringLiteral("WHERE V.ART_VAR_TYYP_ID = :ART_VAR_TYYP_ID ");
    sql += QStringLiteral("ORDER BY V.ART_VAR_VAR_VALUE_0");
    auto ds = std::make_unique<zq::db::QueryDataSet>(tr, sql);
    ds->setObjectName(QStringLiteral("quValiArtVarVarItem"));
    ds->setParam(QStringLiteral("ART_VAR_TYYP_ID"), tyypId);
    // The :ART_ID parameter is in the text only when the item was joined, so it is set under the
    // same test.
    if (!item.isEmpty())
        ds->setParam(QStringLiteral("ART_ID"), item);
    ds->open();
    // The column names are plain ASCII, but the labels hold letters such as "ä", which are two
    // bytes in UTF-8; reading them as Latin-1 would show two wrong characters for one.
    for (const auto& [name, label] :
         {std::pair{"ART_VAR_VAR_VALUE_0", "Väärtus"}, std::pair{"ART_VAR_VAR_VALUE_0_2", "Väärtus_Keel_2"},
          std::pair{"ART_VAR_VAR_VALUE_0_3", "Väärtus_Keel_3"}})
        ds->fieldByName(QString::fromLatin1(name)).setDisplayLabel(QString::fromUtf8(label));
    return ds;
}

// Adds to handlers that are already in place, so it has to run after the datasets and their scope
// views are set up; a later plain assignment to the same handler would drop what is added here.
void TdmArtVar::createArtVarPageRules() {
    // A use's required flag reads and is typed as "Jah" / "Ei" wherever
    // uses are listed.
    for (zq::db::QueryDataSet* uses : {m_quArtVarUse, m_quArtGVarUse, m_quArtAllGVarUse, m_quBaasArtVarUse}) {
        // The earlier handler is copied into the new one and runs first. It sets up the computed
        // columns and the texts of the view, which would be lost if it were simply replaced.
        zq::db::DataSet::Handler before = uses->afterOpen;
        uses->afterOpen = [this, before](zq::db::DataSet& d) {
            if (before)
                before(d);
            zq::db::Field& required = d.fieldByName(QStringLiteral("ART_VAR_REQUIRED"));
            m_dm.bindBoolJahEi(required);
            required.setDisplayLabel(QStringLiteral("Kohustuslik"));
        };
    }
    // A new row of a narrower scope carries the wider scope its master row
    // belongs to: a base item's uses the item's group and subgroup, a
    // subgroup's uses and values the subgroup's group. The group goes in
    // first, as a changed group clears the subgroup.
    const auto inherit = [](zq::db::DataSet& d, const QVariant& group, const QVariant& sub) {
        // The row's own subgroup is read before the group is written, because writing the group
        // clears it. A row made in subgroup 12 of group 3 arrives with 12, loses it when 3 goes
        // in, and gets 12 back. An item's new row has none of its own and takes the item's.
        const QVariant own = d.value(QStringLiteral("ART_SUB_ID"));
        d.setValue(QStringLiteral("ART_G_ID"), group);
        d.setValue(QStringLiteral("ART_SUB_ID"), own.isNull() ? sub : own);
    };
    {
        // The earlier handler has by now made the item the row's owner through BAAS_ART_ID; this
        // one only fills in the wider scope around it. With no current item the group and subgroup
        // stay as they were.
        zq::db::DataSet::Handler before = m_quBaasArtVarUse->onNewRecord;
        m_quBaasArtVarUse->onNewRecord = [this, before, inherit](zq::db::DataSet& d) {
            if (before)
                before(d);
            if (m_ladu.quArtiklid().isActive() && !m_ladu.quArtiklid().isEmpty())
                inherit(d, m_ladu.quArtiklid().value(QStringLiteral("ART_G_ID")),
                        m_ladu.quArtiklid().value(QStringLiteral("ART_SUB_ID")));
        };
    }
    // Uses and choice values of a subgroup need the same addition. The group view is not among
    // them, as its rows are given their group directly when they are made.
    for (zq::db::QueryDataSet* ds : {m_quArtAllGVarUse, m_quArtAllGVarVar}) {
        zq::db::DataSet::Handler before = ds->onNewRecord;
        ds->onNewRecord = [this, before, inherit](zq::db::DataSet& d) {
            if (before)
                before(d);
            if (m_ladu.quArtAllGrupp().isActive() && !m_ladu.quArtAllGrupp().isEmpty())
                inherit(d, m_ladu.quArtAllGrupp().value(QStringLiteral("ART_G_ID")),
                        m_ladu.quArtAllGrupp().value(QStringLiteral("ART_SUB_ID")));
        };
    }
    // The columns each window's grids show; each dataset serves one window.
    using C = zq::db::FieldCaptions;
    const C scope = {{"YLDINE", "Päritolu"}};
    // The first list is taken by value, so the shared pieces stay unchanged when they are joined.
    // The order of the arguments is the order of the captions in the result.
    const auto join = [](C a, const C& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const C group = {{"ART_G_ID", "ArtGr"}, {"ART_G_NIMI", "Artikligrupp"}};
    const C sub = {{"ART_SUB_ID", "AlamGr"}, {"ART_SUB_NIMI", "Alamgrupp"}};
    const C baas = {{"BAAS_ART_ID", "BaasArtID"}, {"BAAS_ART_NIMI", "BaasArtikkel"}};
    const C langs = {{"ART_VAR_VAR_VALUE_0_2", "Väärtus_Keel_2"},
                     {"ART_VAR_VAR_VALUE_0_3", "Väärtus_Keel_3"}};
    const C value = {{"ART_VAR_VAR_VALUE_0", "Väärtus"}};
    const C useHead = {
        {"YLDINE", "Päritolu"}, {"ART_VAR_TYYP_NIMI", "Omadus"}, {"ART_VAR_REQUIRED", "Kohustuslik"}};
    zq::db::showGridColumnsOnOpen(*m_quArtVarVar, join(join(join(join(value, group), sub), baas),
                                                       join(langs, {{"EXT_ART_VAR_VAR_ID", "VälineID"}})));
    zq::db::showGridColumnsOnOpen(*m_quArtVarUse,
                                  join(join(join(group, sub), baas), {{"ART_VAR_REQUIRED", "Kohustuslik"}}));
    // The scope columns get fewer as the view gets narrower: an item's uses show none, a group's
    // uses show subgroup and base item, a subgroup's uses only the base item. The origin column
    // tells the rest.
    zq::db::showGridColumnsOnOpen(*m_quBaasArtVarUse, useHead);
    zq::db::showGridColumnsOnOpen(*m_quBaasArtVarVar, join(join(scope, value), langs));
    zq::db::showGridColumnsOnOpen(*m_quArtGVarUse, join(join(useHead, sub), baas));
    zq::db::showGridColumnsOnOpen(*m_quArtAllGVarUse, join(useHead, baas));
    zq::db::showGridColumnsOnOpen(*m_quArtGVarVar, join(join(join(join(scope, value), sub), baas), langs));
    zq::db::showGridColumnsOnOpen(*m_quArtAllGVarVar, join(join(join(scope, value), baas), langs));
    zq::db::showGridColumnsOnOpen(*m_quArtVarValues, {{"ART_VAR_TYYP_NIMI", "Omadus"},
                                                      {"ART_VAR_TYPE", "Tüüp"},
                                                      {"ART_VAR_VALUE_IO", "Väärtus"},
                                                      {"ART_VAR_TYYP_YHIK", "Ühik"},
                                                      {"ART_VAR_VALUE_0", "TekstVäärtus"},
                                                      {"ART_VAR_VALUE_0_2", "TekstVäärtus_Keel_2"},
                                                      {"ART_VAR_VALUE_0_3", "TekstVäärtus_Keel_3"},
                                                      {"ART_VAR_VALUE_1", "ArvVäärtus"},
                                                      {"ART_VAR_VALUE_2", "JahEiVäärtus"},
                                                      {"ART_VAR_VAR_VALUE_0", "ValikVäärtus"}});
}

// An empty text stands for no current item. Handed on to ArtVarTyybidSelect or
// MakeArtVarVarChoice, it makes them leave out the item's scope and list without it.
QString TdmArtVar::CurrentArtId() const {
    if (!m_ladu.quArtiklid().isActive() || m_ladu.quArtiklid().isEmpty())
        return {};
    return m_ladu.quArtiklid().value(QStringLiteral("ART_ID")).toString().trimmed();
}

} // namespace zq::ledger::artvar
