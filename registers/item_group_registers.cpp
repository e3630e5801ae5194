/*
 * Builds the statements and editable datasets of the item classification registers. The select
 * functions gather lines and conditions in a SearchSelect, which also carries the values of the
 * typed search text. The make functions take the text of the same select with an empty search as
 * the dataset's first statement, add the update statements and hooks, and return the dataset
 * unopened to the caller, who owns it. followCN8Rules and TSharedDataSetKeeper work on datasets
 * owned elsewhere, so these must outlive the keeper.
 */
#include "registers/item_group_registers.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::registers {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::db::SearchSelect;

namespace {

// Captions are translated here, at the time of the call. A field the dataset does not have is
// skipped.
void setLabels(DataSet& ds, std::initializer_list<std::pair<const char*, const char*>> labels) {
    for (const auto& [name, label] : labels)
        if (Field* f = ds.findField(QString::fromLatin1(name)))
            f->setDisplayLabel(_(QString::fromUtf8(label)));
}

// Without a transaction the dataset is left with none set, and the caller has to give it one
// before opening it.
std::unique_ptr<QueryDataSet> newDataSet(zq::db::Transaction* tr, const QString& sql, const QString& name) {
    auto ds = std::make_unique<QueryDataSet>();
    ds->setObjectName(name);
    if (tr)
        ds->setTransaction(tr);
    ds->setSql(sql);
    return ds;
}

// The two name columns of the groups, compared with the one typed text.
QString groupNameCondition(SearchSelect& select, const QString& nimi, const QString& collate) {
    // Both columns are handed over in one call, so they form a single condition that stands beside
    // the others of the statement.
    return zq::db::nameContainingCondition(select, {QStringLiteral("NIMI"), QStringLiteral("NIMI_2")},
                                           collate, nimi);
}

// Only 3 selects ART_GRUPP_3; every other number falls to ART_GRUPP_2. lisaGrupKoodField decides
// the same way, and the two must agree, or the key name and the table would belong to different
// groupings.
QString lisaGrupTable(int grouping) {
    return grouping == 3 ? QStringLiteral("ART_GRUPP_3") : QStringLiteral("ART_GRUPP_2");
}

} // namespace

// --- groups and subgroups ------------------------------------------------------------

SearchSelect artGruppSelect(const QString& nimi, const QString& collate) {
    SearchSelect select;
    select.lines << QStringLiteral("select ART_G_ID, IMB_BIN, IMG_TYYP, NIMI, NIMI_2, NIMI_3, KIRJELDUS, "
                                   "KIRJELDUS_2, KIRJELDUS_3 from ART_GRUPP");
    // The condition helper gets the select as well as the text, because the typed value is stored
    // there as a parameter while the condition only refers to it.
    zq::db::appendCondition(select, groupNameCondition(select, nimi, collate));
    return select;
}

// The filter has three cases. With 0 the statement keeps the named parameter :ART_G_ID, which is
// not given a value here but comes from the master row. With 7, say, the 7 is bound as a parameter
// of the select. With -1 no group condition is added and the subgroups of all groups are listed.
SearchSelect artAllGruppSelect(int groupFilter, const QString& nimi, const QString& collate) {
    SearchSelect select;
    select.lines << QStringLiteral("select ART_G_ID, ART_SUB_ID, IMB_BIN, IMG_TYYP, NIMI, NIMI_2, NIMI_3, "
                                   "KIRJELDUS, KIRJELDUS_2, KIRJELDUS_3 from ART_ALAMGRUPP");
    // The group is the program's own number, never typed text.
    if (groupFilter == 0)
        zq::db::appendCondition(select, QStringLiteral("ART_G_ID = :ART_G_ID"));
    else if (groupFilter > 0)
        zq::db::appendCondition(select, QStringLiteral("ART_G_ID = ") + select.param(groupFilter));
    zq::db::appendCondition(select, groupNameCondition(select, nimi, collate));
    return select;
}

// --- the extra groupings ------------------------------------------------------------

QString lisaGrupKoodField(int grouping) {
    return grouping == 3 ? QStringLiteral("ART_G_ID_3") : QStringLiteral("ART_G_ID_2");
}

// For grouping 3 this reads "select ART_G_ID AS ART_G_ID_3, NIMI, NIMI_2 from ART_GRUPP_3". The
// conditions and the order still use ART_G_ID, the column's name in the table.
SearchSelect artLisaGruppSelect(int grouping, const QString& kood, const QString& nimi,
                                const QString& collate) {
    SearchSelect select;
    // The stored key is ART_G_ID; the programs read it by the grouping's name.
    select.lines << QStringLiteral("select ART_G_ID AS ") + lisaGrupKoodField(grouping) +
                        QStringLiteral(", NIMI, NIMI_2 from ") + lisaGrupTable(grouping);
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("ART_G_ID"), kood,
                                                               zq::db::CodeCase::AsTyped));
    zq::db::appendCondition(select, groupNameCondition(select, nimi, collate));
    // The order line comes last, since conditions added after it would make the statement invalid.
    select.lines << QStringLiteral("order by ART_G_ID");
    return select;
}

// The dataset knows the key by its alias and the table by ART_G_ID, so the update statements join
// the two: columns are named as in the table, parameters as in the dataset.
std::unique_ptr<QueryDataSet> makeArtLisaGruppDataSet(int grouping, zq::db::Transaction* tr) {
    const QString key = lisaGrupKoodField(grouping);
    const QString table = lisaGrupTable(grouping);
    // Only the text of the select is used and no values are bound, so this counts on an empty
    // search leaving no parameters in it.
    auto ds = newDataSet(tr, artLisaGruppSelect(grouping, {}, {}, {}).sql(),
                         QStringLiteral("quArtGrupp") + QString::number(grouping));
    zq::db::UpdateSql sql;
    sql.insertSql = QStringLiteral("insert into ") + table +
                    QStringLiteral(" (ART_G_ID, NIMI, NIMI_2) values (:") + key +
                    QStringLiteral(", :NIMI, :NIMI_2)");
    // The OLD_ parameter stands for the value before the edit. When code A1 becomes B1 in grouping
    // 2, the row is found by :OLD_ART_G_ID_2 = A1 and ART_G_ID is set to B1; with the new value in
    // the where clause no row would match.
    sql.modifySql = QStringLiteral("update ") + table + QStringLiteral(" set ART_G_ID = :") + key +
                    QStringLiteral(", NIMI = :NIMI, NIMI_2 = :NIMI_2 where ART_G_ID = :OLD_") + key;
    sql.deleteSql = QStringLiteral("delete from ") + table + QStringLiteral(" where ART_G_ID = :OLD_") + key;
    ds->setUpdateSql(sql);
    const QString suffix = QString::number(grouping);
    // The hook runs long after this function has returned, so key and suffix are captured by
    // value. It works on the fields after opening, and so again after each reopening.
    ds->afterOpen = [key, suffix](DataSet& d) {
        Field& code = d.fieldByName(key);
        // The number is added after the translation, so one translated text serves both groupings.
        code.setDisplayLabel(_("ArtLisaGrId") + suffix);
        code.setRequired(true);
        d.fieldByName(QStringLiteral("NIMI")).setDisplayLabel(_("LisaGrupiNimi") + suffix);
        d.fieldByName(QStringLiteral("NIMI_2")).setDisplayLabel(_("LisaGrupiNimi") + suffix + _("_keel2"));
    };
    return ds;
}

// --- storage temperatures -----------------------------------------------------------

SearchSelect sailitusTempSelect(const QString& nimi, const QString& collate) {
    SearchSelect select;
    select.lines << QStringLiteral("select SAILITUS_TEMP_ID, SAILITUS_TEMP_NIMI, SAILITUS_TEMP_MIN, "
                                   "SAILITUS_TEMP_MAX from SAILITUS_TEMP");
    zq::db::appendCondition(select, zq::db::nameContainingCondition(
                                        select, {QStringLiteral("SAILITUS_TEMP_NIMI")}, collate, nimi));
    select.lines << QStringLiteral("order by SAILITUS_TEMP_NIMI");
    return select;
}

// For example "  kuiv   ladu " becomes "kuiv ladu". Tabs and line breaks count as blanks too, and
// a text of blanks alone becomes empty.
QString cleanSailitusTempNimi(const QString& text) {
    return text.simplified();
}

std::unique_ptr<QueryDataSet> makeSailitusTempDataSet(zq::db::Transaction* tr) {
    auto ds = newDataSet(tr, sailitusTempSelect({}, {}).sql(), QStringLiteral("quSailitusTemp"));
    ds->setUpdateSql(zq::db::tableUpdateSql(
        QStringLiteral("SAILITUS_TEMP"),
        QStringLiteral("SAILITUS_TEMP_ID;SAILITUS_TEMP_NIMI;SAILITUS_TEMP_MIN;SAILITUS_TEMP_MAX"),
        QStringLiteral("SAILITUS_TEMP_ID"), zq::db::RefreshStatement::None));
    // The id comes from the generator in steps of 1 at the post, so a new row that is given up
    // before that uses no number.
    ds->setGeneratorField({QStringLiteral("SAILITUS_TEMP_ID"), QStringLiteral("GEN_SAILITUS_TEMP_ID"), 1,
                           zq::db::GeneratorApply::OnPost});
    ds->afterOpen = [](DataSet& d) {
        setLabels(d, {{"SAILITUS_TEMP_ID", "ID"},
                      {"SAILITUS_TEMP_NIMI", "Kirjeldus"},
                      {"SAILITUS_TEMP_MIN", "Min.temp"},
                      {"SAILITUS_TEMP_MAX", "Max.temp"}});
        d.fieldByName(QStringLiteral("SAILITUS_TEMP_NIMI")).setRequired(true);
    };
    // Cleaned before the required check, so that blanks alone count as none.
    ds->beforePost = [](DataSet& d) {
        Field& nimi = d.fieldByName(QStringLiteral("SAILITUS_TEMP_NIMI"));
        // A null description is left alone for the required check to deal with. One that is empty
        // after cleaning is set to null, and the field is written only when cleaning changed the
        // text, so an already clean value is not touched.
        if (!nimi.isNull()) {
            const QString clean = cleanSailitusTempNimi(nimi.asString());
            if (clean.isEmpty())
                nimi.clear();
            else if (clean != nimi.asString())
                nimi.setAsString(clean);
        }
    };
    return ds;
}

// --- bulk packages --------------------------------------------------------------------

SearchSelect hulgiPakendSelect(const QString& kood, const QString& nimi) {
    SearchSelect select;
    select.lines << QStringLiteral("select * from HULGIPAKEND");
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("HULGI_PAK_KOOD"), kood,
                                                               zq::db::CodeCase::AsTyped));
    // This search takes no collation from the caller; an empty one is passed to the helper.
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(select, {QStringLiteral("HULGI_PAK_NIMI")}, {}, nimi));
    select.lines << QStringLiteral("order by HULGI_PAK_KOOD");
    return select;
}

std::unique_ptr<QueryDataSet> makeHulgiPakendDataSet(zq::db::Transaction* tr) {
    auto ds = newDataSet(tr, hulgiPakendSelect({}, {}).sql(), QStringLiteral("quHulgiPakend"));
    // The code is both the key and an editable column, so it stands in the list of fields as well
    // as in the key argument.
    ds->setUpdateSql(
        zq::db::tableUpdateSql(QStringLiteral("HULGIPAKEND"), QStringLiteral("HULGI_PAK_KOOD;HULGI_PAK_NIMI"),
                               QStringLiteral("HULGI_PAK_KOOD"), zq::db::RefreshStatement::None));
    ds->afterOpen = [](DataSet& d) {
        setLabels(d, {{"HULGI_PAK_KOOD", "Kood"}, {"HULGI_PAK_NIMI", "Nimi"}});
        d.fieldByName(QStringLiteral("HULGI_PAK_KOOD")).setRequired(true);
    };
    return ds;
}

// --- own warehouses ---------------------------------------------------------------------

SearchSelect omaLaodSelect(const QString& head, const QString& nimi) {
    // The caller's head has to select from the warehouses under the alias L, because the
    // conditions and the order refer to L.LADU_ID, L.LADU_NIMI and L.REALIS_PART_ID.
    SearchSelect select;
    select.lines << head;
    zq::db::appendCondition(select, QStringLiteral("L.LADU_ID > 0"));
    zq::db::appendCondition(select,
                            zq::db::namePatternCondition(select, QStringLiteral("L.LADU_NIMI"), nimi));
    // The case gives a sort number ahead of the name: a warehouse with no REALIS_PART_ID gets 0
    // and one with a partner gets 1, so a partner's "Aia ladu" still comes after an own "Vana
    // ladu".
    select.lines << QStringLiteral(
        "ORDER BY (case when L.LADU_ID=0 then 2 when L.REALIS_PART_ID is null then 0 "
        "else 1 end), L.LADU_NIMI");
    return select;
}

// --- CN8 codes ------------------------------------------------------------------------------

SearchSelect cn8Select(const QString& kood, const QString& nimi, const QString& collate) {
    SearchSelect select;
    select.lines << QStringLiteral("select CN8, NIMI, ALATES_AASTA, KUNI_AASTA from CN8_KOOD");
    zq::db::appendCondition(select,
                            zq::db::nameContainingCondition(select, {QStringLiteral("NIMI")}, collate, nimi));
    // The code is matched from its beginning, unlike the name: 0101 finds 01012100 but not
    // 22010100.
    zq::db::appendCondition(select, zq::db::codePrefixCondition(select, QStringLiteral("CN8"), {}, kood));
    select.lines << QStringLiteral("ORDER BY CN8");
    return select;
}

QString checkedCN8Kood(const QString& text) {
    QString digits = text;
    // Blanks are dropped wherever they stand, so "0101 21 00" becomes "01012100". Other separators
    // stay and make the check fail.
    digits.remove(u' ');
    // The length is tested after the blanks are gone. An empty text has length 0 and is refused
    // like "0101210" with its seven digits.
    bool ok = digits.size() == 8;
    // The range test takes only the digits 0 to 9, while QChar's own digit test would also let
    // through digits of other scripts.
    for (const QChar c : digits)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw EZQError(_("KN kood peab koosnema 8 numbrist"));
    return digits;
}

// The rule is put in front of each post by wrapping the dataset's beforePost hook. A wrong code
// raises out of the hook, and a right one is stored without blanks.
void followCN8Rules(QueryDataSet& ds) {
    // The mark is kept on the dataset itself, so it holds for every window that shares it. Without
    // it each call would wrap the hook once more and the chain would grow.
    if (ds.property("zqCN8Rules").toBool())
        return;
    ds.setProperty("zqCN8Rules", true);
    auto previous = std::move(ds.beforePost);
    ds.beforePost = [previous = std::move(previous)](DataSet& d) {
        // The hook found on the dataset runs first, so the check sees a code which that hook may
        // have filled in or changed. It may also be empty, and calling an empty function would
        // throw.
        if (previous)
            previous(d);
        Field& code = d.fieldByName(QStringLiteral("CN8"));
        const QString checked = checkedCN8Kood(code.asString());
        if (checked != code.asString())
            code.setAsString(checked);
    };
}

QString cn8ViewerAddress() {
    return QStringLiteral("https://metaweb.stat.ee/");
}

// --- shared datasets ----------------------------------------------------------------------

TSharedDataSetKeeper::TSharedDataSetKeeper(QueryDataSet& ds)
    : m_ds(ds)
    , m_sql(ds.sql())
    , m_master(ds.masterSource()) {}

// The dataset is closed before its master link and statement are put back, so neither is changed
// under open rows. Nothing may leave a destructor as an exception, since that would end the
// program; hence the catch of everything.
TSharedDataSetKeeper::~TSharedDataSetKeeper() {
    try {
        if (m_ds.isActive())
            m_ds.close();
        m_ds.setMasterSource(m_master);
        m_ds.setSql(m_sql);
    } catch (...) {
        // A closing window leaves the dataset closed; nothing to report.
    }
}

} // namespace zq::registers
