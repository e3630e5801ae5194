// The item pass of the import's writing stage: each staged line becomes a new
// or changed item with its groups, VAT row, property values and supplier,
// committed on its own or rolled back with all of them.
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "warehouse/items/dmartimp.h"

#include <QHash>

#include <map>
#include <memory>

using zq::util::_;
using zq::util::EZQError;

namespace zq::warehouse {

namespace {

using C = TArtImpCol;

// The item columns the import writes; an update writes them all back but
// RIIGI_KOOD_P and IMPORTED.
const char* const kArtColumns[] = {
    "ART_ID",
    "ART_G_ID",
    "ART_SUB_ID",
    "ART_G_ID_2",
    "ART_G_ID_3",
    "BAASHIND",
    "VAL_KOOD",
    "CN8",
    "JOON_KOOD",
    "KIRJELDUS",
    "KIRJELDUS_2",
    "KIRJELDUS_3",
    "LADUSTATUD",
    "LISAKULU_KONTO",
    "LISAKULU_OPT",
    "LISAKULU_POOL",
    "NIMI",
    "NIMI_2",
    "NIMI_3",
    "ON_AKTIIVNE",
    "ART_AVALIK",
    "PARTII_KOHUSTUSLIK",
    "VALI_ALATI_PARTII",
    "YHIKU_BRUTOKAAL",
    "YHIKU_NETOKAAL",
    "RIIGI_KOOD_P",
    "YHIK",
    "YHIK_2",
    "YHIK_3",
    "ART_KMS_ERI",
    "TEGEVUSALA_KOOD",
    "EMTAK_KOOD",
    "BAASARTIKKEL",
    "BAAS_ART_ID",
    "SELGITUS_OMALE",
    "ART_TOOTJA_BRAND",
    "HULGI_PAK_ART_KOGUS",
    "IMPORTED",
    "ART_LISAVEERG1",
    "ON_TELLITAV",
};

QString joined(const QStringList& parts, const char* sep) {
    return parts.join(QLatin1String(sep));
}

// The column list comes from kArtColumns, the same array the insert and the update are built from.
// write() reads the result by column alias, so the order of the array carries no meaning.
QString selectArtSql() {
    QStringList cols;
    for (const char* c : kArtColumns)
        cols << QLatin1String(c);
    return QStringLiteral("SELECT ") + joined(cols, ", ") +
           QStringLiteral(" FROM ARTIKKEL WHERE ART_ID = :ART_ID");
}

// Each column name also serves as its parameter name, so write() can bind the row by looping over
// kArtColumns. A column added to the array reaches the select, the insert and the update at once.
QString insertArtSql() {
    QStringList cols, params;
    for (const char* c : kArtColumns) {
        cols << QLatin1String(c);
        params << QLatin1Char(':') + QLatin1String(c);
    }
    return QStringLiteral("INSERT INTO ARTIKKEL (") + joined(cols, ", ") + QStringLiteral(") VALUES (") +
           joined(params, ", ") + QLatin1Char(')');
}

QString updateArtSql() {
    QStringList sets;
    for (const char* c : kArtColumns) {
        // ART_ID is the key and belongs in the WHERE clause only. RIIGI_KOOD_P and IMPORTED get no
        // parameter here, which is why write() asks hasParam() before it binds a column.
        const QLatin1String name(c);
        if (name == QLatin1String("ART_ID") || name == QLatin1String("RIIGI_KOOD_P") ||
            name == QLatin1String("IMPORTED"))
            continue;
        sets << name + QStringLiteral(" = :") + name;
    }
    return QStringLiteral("UPDATE ARTIKKEL SET ") + joined(sets, ", ") +
           QStringLiteral(" WHERE ART_ID = :ART_ID");
}

// Blanks and control characters at both ends.
QString trimmedName(const QString& s) {
    // Works on character codes, so 32 and below go but a no-break space (160) stays. For "  ab " b
    // stops at 2 and e at 4, giving "ab"; for a string of blanks only, b meets e and the result is
    // empty.
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

// The statements of the item pass, prepared once per run.
struct ItemStatements {
    // The statements are built from the argument t and not from the member tr, because tr is
    // declared after them and so is initialised last. In both group lookups an id of 0 or an empty
    // name switches off its half of the condition, and the ORDER BY prefers the id: with id 5 and
    // a name that belongs to group 9, group 5 wins if it exists, otherwise group 9.
    explicit ItemStatements(zq::db::Transaction& t)
        : dsArtExsists(t, selectArtSql())
        , quInsertArt(t, insertArtSql())
        , quUpdateArt(t, updateArtSql())
        , quGetArtG(t, QStringLiteral(
                           "SELECT FIRST 1 G.ART_G_ID FROM ART_GRUPP G WHERE "
                           "(:ART_G_ID <> 0 AND G.ART_G_ID = :ART_G_ID) OR "
                           "(CAST(:NIMI AS VARCHAR(100)) <> '' AND G.NIMI = CAST(:NIMI AS VARCHAR(100))) "
                           "ORDER BY CASE WHEN G.ART_G_ID = :ART_G_ID THEN 0 ELSE 1 END"))
        , quInsertArtG(t, QStringLiteral("INSERT INTO ART_GRUPP (ART_G_ID, NIMI, IMPORTED) "
                                         "VALUES ((SELECT UUS_ID FROM MAKE_ARTG_ID(1, 1, NULL)), :NIMI, "
                                         ":IMPORTED) RETURNING ART_G_ID"))
        , quGetyArtSubG(
              t, QStringLiteral("SELECT FIRST 1 S.ART_SUB_ID FROM ART_ALAMGRUPP S WHERE "
                                "S.ART_G_ID = :ART_G_ID AND ((:ART_SUB_ID <> 0 AND "
                                "S.ART_SUB_ID = :ART_SUB_ID) OR (CAST(:NIMI AS VARCHAR(100)) <> '' AND "
                                "S.NIMI = CAST(:NIMI AS VARCHAR(100)))) "
                                "ORDER BY CASE WHEN S.ART_SUB_ID = :ART_SUB_ID THEN 0 ELSE 1 END"))
        , quInsertArtSubG(t,
                          QStringLiteral("INSERT INTO ART_ALAMGRUPP (ART_SUB_ID, ART_G_ID, NIMI, IMPORTED) "
                                         "VALUES ((SELECT UUS_ID FROM MAKE_ARTG_ID(2, 1, :ART_G_ID)), "
                                         ":ART_G_ID, :NIMI, :IMPORTED) RETURNING ART_SUB_ID"))
        , quCheckCN(t, QStringLiteral("SELECT 1 FROM CN8_KOOD WHERE CN8 = :CN8"))
        , quCheckKM(t, QStringLiteral("SELECT FIRST 1 1 FROM KM_MAARAD WHERE KOOD = :KM_KOOD"))
        , quInsertArtKMMaar(t,
                            QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD) "
                                           "VALUES (NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, :ART_ID, :KM_KOOD)"))
        , quArtVarValues(t, QStringLiteral("SELECT FIRST 1 ART_VAR_VALUE_ID FROM ART_VAR_VALUES "
                                           "WHERE ART_ID = :ART_ID AND ART_VAR_TYYP_ID = :TYYP"))
        , quInsertArtVarValue(t, QStringLiteral("INSERT INTO ART_VAR_VALUES (ART_VAR_VALUE_ID, ART_ID, "
                                                "ART_VAR_TYYP_ID, ART_VAR_VALUE_TYPE) VALUES (NEXT VALUE FOR "
                                                "GEN_ART_VAR_VALUES_ID, :ART_ID, :TYYP, :TYPE) "
                                                "RETURNING ART_VAR_VALUE_ID"))
        , quArtHankijad(t, QStringLiteral("SELECT FIRST 1 ART_HANKIJAD_ID FROM ART_HANKIJAD "
                                          "WHERE ART_ID = :ART_ID AND PART_ID = :PART_ID"))
        , quInsertArtHankija(t,
                             QStringLiteral("INSERT INTO ART_HANKIJAD (ART_HANKIJAD_ID, ART_ID, PART_ID) "
                                            "VALUES (NEXT VALUE FOR GEN_ART_HANKIJAD_ID, :ART_ID, :PART_ID) "
                                            "RETURNING ART_HANKIJAD_ID"))
        , tr(t) {}

    zq::db::Query dsArtExsists, quInsertArt, quUpdateArt;
    zq::db::Query quGetArtG, quInsertArtG, quGetyArtSubG, quInsertArtSubG;
    zq::db::Query quCheckCN, quCheckKM, quInsertArtKMMaar;
    zq::db::Query quArtVarValues, quInsertArtVarValue;
    zq::db::Query quArtHankijad, quInsertArtHankija;
    // Kept for cached() and for the generator calls in grouping(). The transaction must outlive
    // this struct.
    zq::db::Transaction& tr;

    // The statements whose text depends on the file's columns or a
    // property's type, prepared on first use and kept for the run.
    zq::db::Query& cached(const QString& sql) {
        // operator[] leaves a null pointer for a text not seen before, and the test below fills
        // it. If preparing throws, the null stays and the next call tries again. The queries live
        // on the heap behind their pointers, so a returned reference stays valid while more
        // statements are added.
        std::unique_ptr<zq::db::Query>& q = m_cached[sql];
        if (!q)
            q = std::make_unique<zq::db::Query>(tr, sql);
        return *q;
    }

private:
    std::map<QString, std::unique_ptr<zq::db::Query>> m_cached;
};

// Closes the cursor before returning, because the callers run the same prepared statement again
// with other parameters. Parameters must be set before the call.
bool exists(zq::db::Query& q) {
    q.open();
    const bool found = q.next();
    q.close();
    return found;
}

// An empty optional means no row. A row whose first column is NULL gives an optional holding a
// null QVariant, so callers can tell the two apart.
std::optional<QVariant> firstValue(zq::db::Query& q) {
    q.open();
    std::optional<QVariant> v;
    if (q.next())
        v = q.value(0);
    q.close();
    return v;
}

// A second or third grouping: by code first, then by name; nothing found
// inserts a group under the given code or one the generator gives.
QString grouping(ItemStatements& st, const char* table, const char* generator, const QString& code,
                 const QString& name, const QDateTime& imported) {
    // With neither code nor name there is nothing to look up or create. The empty result tells
    // groups() to leave the grouping unset.
    if (code.isEmpty() && name.isEmpty())
        return {};
    const QString t = QLatin1String(table);
    // The table name is part of the text, so each table gets its own cached statement. The name is
    // spliced in unescaped and must stay a literal from the code, as it is in groups(); code and
    // name travel as parameters.
    zq::db::Query& find = st.cached(
        QStringLiteral("SELECT FIRST 1 G.ART_G_ID FROM ") + t +
        QStringLiteral(
            " G WHERE (CAST(:KOOD AS VARCHAR(20)) <> '' AND G.ART_G_ID = CAST(:KOOD AS VARCHAR(20))) "
            "OR (CAST(:NIMI AS VARCHAR(100)) <> '' AND G.NIMI = CAST(:NIMI AS VARCHAR(100))) "
            "ORDER BY CASE WHEN G.ART_G_ID = CAST(:KOOD AS VARCHAR(20)) "
            "THEN 0 ELSE 1 END"));
    find.setParam(QStringLiteral("KOOD"), code);
    find.setParam(QStringLiteral("NIMI"), name);
    // The code returned is the stored one, which can differ from the one given. With code "X1" and
    // name "Tools", where only "A7" is called "Tools", the result is "A7" and no "X1" is created.
    if (const std::optional<QVariant> v = firstValue(find))
        return v->toString();
    QString newCode = code;
    if (newCode.isEmpty()) {
        zq::db::Query& taken =
            st.cached(QStringLiteral("SELECT 1 FROM ") + t + QStringLiteral(" WHERE ART_G_ID = :KOOD"));
        // Codes can also come from the file, so a generated number may already be in use. If the
        // generator gives 12 and a group "12" exists, the loop draws again and takes 13 when that
        // is free.
        do {
            newCode = QString::number(zq::db::generatorValue(st.tr, QLatin1String(generator)));
            taken.setParam(QStringLiteral("KOOD"), newCode);
        } while (exists(taken));
    }
    zq::db::Query& ins =
        st.cached(QStringLiteral("INSERT INTO ") + t +
                  QStringLiteral(" (ART_G_ID, NIMI, IMPORTED) VALUES (:KOOD, :NIMI, :IMPORTED) "
                                 "RETURNING ART_G_ID"));
    ins.setParam(QStringLiteral("KOOD"), newCode);
    // If the name is empty the code cannot be, since the check at the top has returned for that
    // case. The group is then named after its code.
    ins.setParam(QStringLiteral("NIMI"), name.isEmpty() ? code : name);
    ins.setParam(QStringLiteral("IMPORTED"), imported);
    ins.execute();
    return ins.value(0).toString();
}

// One item, new or existing, its values column by column.
class ItemWriter {
public:
    // Most arguments are kept as references, so the statements, defaults, time, staged line and
    // error list must outlive the writer. One writer serves one item: row and the group ids start
    // empty and are not reset by write().
    ItemWriter(ItemStatements& statements, const TArtImportDefaults& defaults, const QDateTime& when,
               const TArtImpItem& staged, QStringList& errorList, bool withPartArtId, bool withPartArtEan,
               bool withTarneaeg)
        : st(statements)
        , def(defaults)
        , imported(when)
        , item(staged)
        , errors(errorList)
        , partArtId(withPartArtId)
        , partArtEan(withPartArtEan)
        , tarneaeg(withTarneaeg) {}

    // True for an existing item; raises on a failure of the item.
    bool write();

private:
    // Changes only the row in memory; nothing reaches the database until write() binds the row to
    // the insert or the update.
    void set(const char* col, const QVariant& v) { row[QLatin1String(col)] = v; }
    // new: empty; existing: the stored value stays.
    void leave(const char* col) {
        // For an existing item row already holds the value that write() loaded, so doing nothing
        // here makes the update write the old value back.
        if (!existing)
            row[QLatin1String(col)] = QVariant();
    }
    void textRule(C c, const char* col) {
        // An empty cell does not clear a stored text; it can only leave a new item's column NULL.
        if (!item.text(c).isEmpty())
            set(col, item.text(c));
        else
            leave(col);
    }
    void nonZeroRule(C c, const char* col) {
        // Null is tested first, then integers and decimals each in their own way. A zero counts as
        // not given: with 2.5 stored and 0 in the cell the item keeps 2.5, and a new item gets
        // NULL.
        const QVariant& v = item.value(c);
        const bool zero =
            v.isNull() || (v.typeId() == QMetaType::Int ? v.toInt() == 0 : v.value<zq::Decimal>().isZero());
        if (!zero)
            set(col, v);
        else
            leave(col);
    }
    // Flag words whose default keeps an existing item's value and gives 0 to
    // a new one; an invalid word leaves the column, and warns when asked.
    void flagRule(C c, const char* col, bool warn) {
        // Only 0 and 1 are written. With -1 passed in for an existing item, an empty cell falls
        // through to leave(). An invalid word goes the same way, so on a new item it ends as NULL
        // and not as 0.
        const int f = TdmArtImp::ParseFlagText(item.text(c), existing ? -1 : 0);
        if (f == 0 || f == 1) {
            set(col, f);
            return;
        }
        if (f == TdmArtImp::kInvalidFlag && warn)
            warnInvalid(c, col);
        leave(col);
    }
    // Adds a message without raising, so the item is still written. The message goes to the same
    // list as the failures and stays there even if a later step rolls the item back.
    void warnInvalid(C c, const char* col) {
        errors.append(QLatin1Char('\'') + item.text(c) + _("' ei ole sobilik väärtus väljale '") +
                      QLatin1String(col) + QStringLiteral("' (#") + QString::number(item.reaNr) +
                      QLatin1Char(')'));
    }
    void groups();
    void columns();
    void properties();
    void supplier();

    ItemStatements& st;
    const TArtImportDefaults& def;
    const QDateTime& imported;
    const TArtImpItem& item;
    QStringList& errors;
    bool partArtId, partArtEan, tarneaeg;
    // Set by write() before any of the rules run; leave() and most other rules choose their branch
    // by it.
    bool existing = false;
    // Keyed by upper-case column name. It starts with the stored values of an existing item, or
    // empty for a new one, and ends as the full set of values to save.
    QHash<QString, QVariant> row;
    // Filled by groups() and read by columns(). Null means the line named no group that could be
    // found or created.
    QVariant groupId, subId, group2, group3;
};

void ItemWriter::groups() {
    // An empty cell reads as 0, which counts as no id given.
    const int gid = item.value(C::ART_G_ID).toInt();
    const QString gname = item.text(C::ART_GRUPP_NIMI);
    // An id that is not found does not become the id of a new group. With id 7 unknown and a name
    // given, a group of that name is created under an id from MAKE_ARTG_ID; with id 7 unknown and
    // no name, groupId stays null and the item's group is left as it was.
    if (gid != 0 || !gname.isEmpty()) {
        st.quGetArtG.setParam(QStringLiteral("ART_G_ID"), gid);
        st.quGetArtG.setParam(QStringLiteral("NIMI"), gname);
        if (const std::optional<QVariant> v = firstValue(st.quGetArtG)) {
            groupId = *v;
        } else if (!gname.isEmpty()) {
            st.quInsertArtG.setParam(QStringLiteral("NIMI"), gname);
            st.quInsertArtG.setParam(QStringLiteral("IMPORTED"), imported);
            st.quInsertArtG.execute();
            groupId = st.quInsertArtG.value(0);
        }
    }
    const int sid = item.value(C::ART_SUB_ID).toInt();
    const QString sname = item.text(C::ART_ALAMGRUPP_NIMI);
    // A subgroup is searched for and created only inside the group found above, so its cells have
    // no effect when the line gives no group. The same name may exist under several groups, and
    // ART_G_ID in the lookup keeps them apart.
    if (!groupId.isNull() && (sid != 0 || !sname.isEmpty())) {
        st.quGetyArtSubG.setParam(QStringLiteral("ART_G_ID"), groupId);
        st.quGetyArtSubG.setParam(QStringLiteral("ART_SUB_ID"), sid);
        st.quGetyArtSubG.setParam(QStringLiteral("NIMI"), sname);
        if (const std::optional<QVariant> v = firstValue(st.quGetyArtSubG)) {
            subId = *v;
        } else if (!sname.isEmpty()) {
            st.quInsertArtSubG.setParam(QStringLiteral("ART_G_ID"), groupId);
            st.quInsertArtSubG.setParam(QStringLiteral("NIMI"), sname);
            st.quInsertArtSubG.setParam(QStringLiteral("IMPORTED"), imported);
            st.quInsertArtSubG.execute();
            subId = st.quInsertArtSubG.value(0);
        }
    }
    // These groupings are independent of the first group and of each other. Their keys are text
    // codes, unlike the integer ids above, so an empty string serves as the sign for none.
    const QString g2 = grouping(st, "ART_GRUPP_2", "GEN_ART_GRUPP_2_KOOD", item.text(C::ART_G_ID_2),
                                item.text(C::ART_G_2_NIMI), imported);
    if (!g2.isEmpty())
        group2 = g2;
    const QString g3 = grouping(st, "ART_GRUPP_3", "GEN_ART_GRUPP_3_KOOD", item.text(C::ART_G_ID_3),
                                item.text(C::ART_G_3_NIMI), imported);
    if (!g3.isEmpty())
        group3 = g3;
}

// Fills row and does not save it. The failures raised here come before the item itself is inserted
// or updated, though groups() may already have added groups.
void ItemWriter::columns() {
    auto groupRule = [this](const char* col, const QVariant& v) {
        if (!v.isNull())
            set(col, v);
        else
            leave(col);
    };
    groupRule("ART_G_ID", groupId);
    groupRule("ART_SUB_ID", subId);
    groupRule("ART_G_ID_2", group2);
    groupRule("ART_G_ID_3", group3);
    set("ART_ID", item.ART_ID);

    // Price and currency move as a pair. Without a price, or with a price of 0, the currency cell
    // is ignored too and both columns keep their stored values, or are NULL for a new item.
    const QVariant& price = item.value(C::BAASHIND);
    if (!price.isNull() && !price.value<zq::Decimal>().isZero()) {
        set("BAASHIND", price);
        // The currency comes from the line, then from the defaults. The currency stored on an
        // existing item is not consulted, so a new price with neither of the two raises.
        const QString cur = item.text(C::VAL_KOOD).isEmpty() ? def.Valuuta : item.text(C::VAL_KOOD);
        if (cur.isEmpty())
            throw EZQError(_("Val kood ei saa tühi olla kui baashind on täidetud"));
        set("VAL_KOOD", cur);
    } else {
        leave("BAASHIND");
        leave("VAL_KOOD");
    }

    const QString cn8 = item.text(C::CN8);
    if (!cn8.isEmpty()) {
        // A code missing from CN8_KOOD raises, which drops the whole item and not just this
        // column.
        st.quCheckCN.setParam(QStringLiteral("CN8"), cn8);
        if (!exists(st.quCheckCN))
            throw EZQError(_("CN8 '%1' ei leitud ").arg(cn8));
        set("CN8", cn8);
    } else {
        leave("CN8");
    }
    textRule(C::JOON_KOOD, "JOON_KOOD");
    textRule(C::KIRJELDUS, "KIRJELDUS");
    textRule(C::KIRJELDUS_2, "KIRJELDUS_2");
    textRule(C::KIRJELDUS_3, "KIRJELDUS_3");

    // Accepts only these four words, in any letter case. Other text, like an empty cell, leaves an
    // existing item alone and gives a new one the default, without a warning.
    const QString stocked = item.text(C::LADUSTATUD).toLower();
    if (stocked == QLatin1String("true") || stocked == QLatin1String("1"))
        set("LADUSTATUD", 1);
    else if (stocked == QLatin1String("false") || stocked == QLatin1String("0"))
        set("LADUSTATUD", 0);
    else if (!existing)
        set("LADUSTATUD", def.Ladustatud ? 1 : 0);

    textRule(C::LISAKULU_KONTO, "LISAKULU_KONTO");
    // Differs from nonZeroRule in that a new item gets 0 here and not NULL.
    if (item.value(C::LISAKULU_OPT).toInt() != 0)
        set("LISAKULU_OPT", item.value(C::LISAKULU_OPT));
    else if (!existing)
        set("LISAKULU_OPT", 0);
    nonZeroRule(C::LISAKULU_POOL, "LISAKULU_POOL");

    // For an existing item row still holds the stored name at this point. With "Hammer" stored and
    // "Big hammer" in the cell, the name changes only when KirjutaArtNimiYle is on; a stored name
    // of blanks is replaced either way. An empty cell raises only for NIMI on a new item.
    auto nameRule = [this](C c, const char* col, bool required) {
        const QString v = item.text(c);
        if (v.isEmpty()) {
            if (!existing && required)
                throw EZQError(_("Uue artikli nimi peab täidetud olema"));
            leave(col);
        } else if (!existing || def.KirjutaArtNimiYle ||
                   trimmedName(row.value(QLatin1String(col)).toString()).isEmpty()) {
            set(col, v);
        }
    };
    nameRule(C::NIMI, "NIMI", true);
    nameRule(C::NIMI_2, "NIMI_2", false);
    nameRule(C::NIMI_3, "NIMI_3", false);

    // ON_AKTIIVNE cannot be empty in the register: a new item whose cell
    // holds no flag word takes the active option, as an empty cell does.
    const int active = TdmArtImp::ParseFlagText(item.text(C::ON_AKTIIVNE), -1);
    // A clear 0 or 1 in the cell outranks the option, for new and existing items alike.
    if (active == 0 || active == 1) {
        set("ON_AKTIIVNE", active);
    } else {
        if (active == TdmArtImp::kInvalidFlag)
            warnInvalid(C::ON_AKTIIVNE, "ON_AKTIIVNE");
        // On an existing item the option can only switch activity on, and only when the cell is
        // empty. An invalid word leaves the stored value, and a switched-off option does not
        // deactivate anything.
        if (!existing)
            set("ON_AKTIIVNE", def.SetArtAktiivne ? 1 : 0);
        else if (active == -1 && def.SetArtAktiivne)
            set("ON_AKTIIVNE", 1);
    }
    // No cell of the line takes part in this. The option decides for a new item; for an existing
    // one it can make the item public but not withdraw it.
    if (!existing)
        set("ART_AVALIK", def.SetArtAvalik ? 1 : 0);
    else if (def.SetArtAvalik)
        set("ART_AVALIK", 1);

    flagRule(C::PARTII_KOHUSTUSLIK, "PARTII_KOHUSTUSLIK", false);
    flagRule(C::VALI_ALATI_PARTII, "VALI_ALATI_PARTII", false);
    nonZeroRule(C::YHIKU_BRUTOKAAL, "YHIKU_BRUTOKAAL");
    nonZeroRule(C::YHIKU_NETOKAAL, "YHIKU_NETOKAAL");

    // The register keeps the arrangement as an integer code.
    const QString kmsEri = item.text(C::ART_KMS_ERI);
    // The whole text must be an integer, so "12a" raises. A 0 written in the cell is stored as 0,
    // while a default of 0 is stored as NULL.
    if (!kmsEri.isEmpty()) {
        bool ok = false;
        const int code = kmsEri.toInt(&ok);
        if (!ok)
            throw EZQError(
                _("'%1' ei ole sobiv väärtus väljale '%2'").arg(kmsEri, QStringLiteral("ART_KMS_ERI")));
        set("ART_KMS_ERI", code);
    } else if (!existing) {
        set("ART_KMS_ERI", def.ArtKmsEri != 0 ? QVariant(def.ArtKmsEri) : QVariant());
    }
    textRule(C::YHIK, "YHIK");
    textRule(C::YHIK_2, "YHIK_2");
    textRule(C::YHIK_3, "YHIK_3");
    // The fallback applies to new items only; an empty cell on an existing item does not bring the
    // default in over the stored code.
    auto defaultRule = [this](C c, const char* col, const QString& fallback) {
        if (!item.text(c).isEmpty())
            set(col, item.text(c));
        else if (!existing)
            set(col, fallback.isEmpty() ? QVariant() : QVariant(fallback));
    };
    defaultRule(C::TEGEVUSALA_KOOD, "TEGEVUSALA_KOOD", def.Tegevusala);
    defaultRule(C::EMTAK_KOOD, "EMTAK_KOOD", def.EMTAK);
    // Needed only on insert, since the update statement has no parameter for this column. A
    // different origin in the file therefore does not change an existing item.
    if (!existing) {
        const QString origin =
            item.text(C::RIIGI_KOOD_P).isEmpty() ? def.Paritolu : item.text(C::RIIGI_KOOD_P);
        set("RIIGI_KOOD_P", origin.isEmpty() ? QVariant() : QVariant(origin));
    }
    textRule(C::SELGITUS_OMALE, "SELGITUS_OMALE");
    textRule(C::ART_TOOTJAD_BRAND, "ART_TOOTJA_BRAND");
    nonZeroRule(C::HULGI_PAK_ART_KOGUS, "HULGI_PAK_ART_KOGUS");
    flagRule(C::BAASARTIKKEL, "BAASARTIKKEL", true);
    textRule(C::BAAS_ART_ID, "BAAS_ART_ID");
    textRule(C::ART_LISAVEERG1, "ART_LISAVEERG1");
    flagRule(C::ON_TELLITAV, "ON_TELLITAV", false);
    if (!existing)
        set("IMPORTED", imported);

    // Tests the merged row, not just the line. If the file sets BAASARTIKKEL to 1 on an item that
    // already has a BAAS_ART_ID stored, the item is refused even though that cell is empty.
    if (row.value(QStringLiteral("BAASARTIKKEL")).toInt() == 1 &&
        !row.value(QStringLiteral("BAAS_ART_ID")).toString().trimmed().isEmpty())
        throw EZQError(_("Artikkel ei saa olla samaaegselt baasartikkel ja alamartikkel"));
}

void ItemWriter::properties() {
    const zq::util::FormatSettings& fs = zq::util::getFormatSettings();
    for (const TArtImpProperty& p : item.tamLisaOmadused) {
        st.quArtVarValues.setParam(QStringLiteral("ART_ID"), item.ART_ID);
        st.quArtVarValues.setParam(QStringLiteral("TYYP"), p.ART_VAR_TYYP_ID);
        // One row per item and property type: it is found or created here and gets its value in
        // the update further down. If a line carries the same type twice, the second finds the row
        // of the first and overwrites it.
        std::optional<QVariant> id = firstValue(st.quArtVarValues);
        if (!id) {
            st.quInsertArtVarValue.setParam(QStringLiteral("ART_ID"), item.ART_ID);
            st.quInsertArtVarValue.setParam(QStringLiteral("TYYP"), p.ART_VAR_TYYP_ID);
            st.quInsertArtVarValue.setParam(QStringLiteral("TYPE"), p.VAR_TYPE);
            st.quInsertArtVarValue.execute();
            id = st.quInsertArtVarValue.value(0);
        }
        // The type decides which column holds the value; the cases below pick the column and
        // convert the text to suit it.
        QString column;
        QVariant value;
        switch (p.VAR_TYPE) {
        case 1: {
            // Grouping characters go first, then a dot is refused unless it is the decimal
            // separator. With a decimal comma and a space for thousands, "1 234,5" becomes 1234.5,
            // while "1.5" raises and is not read as some other number.
            QString t = p.VAARTUS;
            t.remove(fs.thousandSeparator).remove(QChar(0xA0)).remove(QLatin1Char(' '));
            if (fs.decimalSeparator != QLatin1Char('.') && t.contains(QLatin1Char('.')))
                throw EZQError(
                    _("'%1' ei ole sobiv väärtus väljale '%2'").arg(p.VAARTUS, p.LISAOMADUSE_NIMI));
            t.replace(fs.decimalSeparator, QLatin1Char('.'));
            const std::optional<zq::Decimal> d = zq::Decimal::parse(t);
            if (!d)
                throw EZQError(
                    _("'%1' ei ole sobiv väärtus väljale '%2'").arg(p.VAARTUS, p.LISAOMADUSE_NIMI));
            column = QStringLiteral("ART_VAR_VALUE_1");
            // Limits the value to four decimal places without padding shorter ones: a scale of 5
            // is cut to 4, and 2.5 keeps its scale of 1.
            value = d->rescaled(std::min(d->scale(), 4)).toVariant();
            break;
        }
        case 2: {
            QString t = p.VAARTUS;
            t.replace(fs.decimalSeparator, QLatin1Char('.'));
            bool ok = false;
            const double v = t.toDouble(&ok);
            if (!ok)
                throw EZQError(
                    _("'%1' ei ole sobiv väärtus väljale '%2'").arg(p.VAARTUS, p.LISAOMADUSE_NIMI));
            column = QStringLiteral("ART_VAR_VALUE_2");
            // The conversion drops the fraction towards zero, so with a decimal comma "3,9" is
            // stored as 3 and "-3,9" as -3.
            value = int(v);
            break;
        }
        case 3:
            column = QStringLiteral("ART_VAR_VAR_ID");
            value = p.VAARTUS.toInt();
            break;
        case 4:
            column = QStringLiteral("ART_VAR_VALUE_4");
            value = p.VAARTUS;
            break;
        default:
            column = QStringLiteral("ART_VAR_VALUE_0");
            value = p.VAARTUS;
            break;
        }
        // A column name cannot be a parameter, so it is part of the text and each column gets its
        // own cached statement. It comes from the fixed names in the switch, never from the file.
        // The type is written as well, so a row found with another type takes on the one from the
        // line.
        zq::db::Query& upd =
            st.cached(QStringLiteral("UPDATE ART_VAR_VALUES SET ART_ID = :ART_ID, ART_VAR_TYYP_ID = "
                                     ":TYYP, ART_VAR_VALUE_TYPE = :TYPE, ") +
                      column + QStringLiteral(" = :V WHERE ART_VAR_VALUE_ID = :ID"));
        upd.setParam(QStringLiteral("ART_ID"), item.ART_ID);
        upd.setParam(QStringLiteral("TYYP"), p.ART_VAR_TYYP_ID);
        upd.setParam(QStringLiteral("TYPE"), p.VAR_TYPE);
        upd.setParam(QStringLiteral("V"), value);
        upd.setParam(QStringLiteral("ID"), *id);
        upd.execute();
    }
}

void ItemWriter::supplier() {
    const int partId = item.value(C::PART_ID).toInt();
    // An empty cell reads as 0 and ends here with no supplier link touched.
    if (partId <= 0)
        return;
    st.quArtHankijad.setParam(QStringLiteral("ART_ID"), item.ART_ID);
    st.quArtHankijad.setParam(QStringLiteral("PART_ID"), partId);
    std::optional<QVariant> id = firstValue(st.quArtHankijad);
    // The link row must exist before the update below, which addresses it by its own id.
    if (!id) {
        st.quInsertArtHankija.setParam(QStringLiteral("ART_ID"), item.ART_ID);
        st.quInsertArtHankija.setParam(QStringLiteral("PART_ID"), partId);
        st.quInsertArtHankija.execute();
        id = st.quInsertArtHankija.value(0);
    }
    // Only columns that the file has are updated, so a file without delivery times leaves the
    // stored ones alone. The three flags are the same for the whole run, so the cached statement
    // is shared by its items.
    QStringList sets;
    if (partArtId)
        sets << QStringLiteral("PART_ART_ID = :PART_ART_ID");
    if (partArtEan)
        sets << QStringLiteral("PART_ART_EAN = :PART_ART_EAN");
    if (tarneaeg)
        sets << QStringLiteral("TARNEAEG = :TARNEAEG");
    // None of the three columns is in the file, so the link itself is all there is to save.
    if (sets.isEmpty())
        return;
    zq::db::Query& upd =
        st.cached(QStringLiteral("UPDATE ART_HANKIJAD SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE ART_HANKIJAD_ID = :ID"));
    // An empty cell clears the stored value here, unlike the item columns, where textRule keeps
    // it. A column present in the file is taken as complete.
    auto textOrNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    if (partArtId)
        upd.setParam(QStringLiteral("PART_ART_ID"), textOrNull(item.text(C::PART_ART_ID)));
    if (partArtEan)
        upd.setParam(QStringLiteral("PART_ART_EAN"), textOrNull(item.text(C::PART_ART_EAN)));
    if (tarneaeg) {
        // The register keeps the delivery time in days.
        const QString t = item.text(C::PART_ART_TARNEAEG);
        // Stays null for an empty cell, which clears the stored delivery time.
        QVariant days;
        if (!t.isEmpty()) {
            bool ok = false;
            const int n = t.toInt(&ok);
            // The limits are those of a 16-bit signed integer. Text such as "2 weeks" and a number
            // such as 40000 both raise and undo the whole item.
            if (!ok || n < -32768 || n > 32767)
                throw EZQError(
                    _("'%1' ei ole sobiv väärtus väljale '%2'").arg(t, QStringLiteral("PART_ART_TARNEAEG")));
            days = n;
        }
        upd.setParam(QStringLiteral("TARNEAEG"), days);
    }
    upd.setParam(QStringLiteral("ID"), *id);
    upd.execute();
}

bool ItemWriter::write() {
    // The stored row has to be loaded before anything else, because both existing and row steer
    // the rules that follow.
    st.dsArtExsists.setParam(QStringLiteral("ART_ID"), item.ART_ID);
    st.dsArtExsists.open();
    existing = st.dsArtExsists.next();
    if (existing)
        for (int i = 0; i < st.dsArtExsists.fieldCount(); ++i)
            row.insert(st.dsArtExsists.fieldInfo(i).alias.toUpper(), st.dsArtExsists.value(i));
    st.dsArtExsists.close();

    // groups() must run first: columns() copies the ids it finds into row.
    groups();
    columns();

    zq::db::Query& save = existing ? st.quUpdateArt : st.quInsertArt;
    for (const char* c : kArtColumns) {
        // A column with no parameter in the chosen statement is skipped. On an update those are
        // RIIGI_KOOD_P and IMPORTED, which keep their stored values.
        const QString name = QLatin1String(c);
        if (save.hasParam(name))
            save.setParam(name, row.value(name));
    }
    save.execute();
    // The VAT row is added only with a new item; KM_KOOD on the line of an existing item has no
    // effect. The check comes after the insert, so an unknown code relies on the caller's rollback
    // to remove the item again.
    if (!existing) {
        const QString km = item.text(C::KM_KOOD).isEmpty() ? def.VaikimisiKmKood : item.text(C::KM_KOOD);
        // A rate code the register does not have would leave the item with
        // a VAT row that names nothing.
        if (!km.isEmpty()) {
            st.quCheckKM.setParam(QStringLiteral("KM_KOOD"), km);
            if (!exists(st.quCheckKM))
                throw EZQError(_("KM kood '%1' ei leitud").arg(km));
            st.quInsertArtKMMaar.setParam(QStringLiteral("ART_ID"), item.ART_ID);
            st.quInsertArtKMMaar.setParam(QStringLiteral("KM_KOOD"), km);
            st.quInsertArtKMMaar.execute();
        }
    }
    // Both add rows that carry the item's ART_ID, so they run after the item itself has been
    // saved.
    properties();
    supplier();
    return existing;
}

} // namespace

void TdmArtImp::writeItems(QStringList& errors) {
    zq::db::TransactionScope phase(*m_tr);
    // Prepared once, outside the try, so a statement that fails to prepare ends the whole pass
    // instead of being reported against every line.
    ItemStatements st(*m_tr);
    for (const TArtImpItem& item : m_staged) {
        // The try sits inside the loop, so a failed item adds a message with its reaNr and the
        // loop goes on to the next line.
        try {
            // Opened inside the try, so an exception from write() leaves this scope before the
            // handler runs, and the item's changes are undone without a commit. Groups committed
            // with one item are found by name for later lines instead of being created again.
            zq::db::RetainingScope one(*m_tr);
            ItemWriter w(st, m_defaults, m_importTime, item, errors, m_partColumns.partArtId,
                         m_partColumns.partArtEan, m_partColumns.tarneaeg);
            const bool existing = w.write();
            one.commit();
            // Counted only after the commit, so an item that fails at any step adds to neither
            // total.
            ++(existing ? m_updated : m_added);
        } catch (const zq::db::DbError& e) {
            errors.append(e.message() + QStringLiteral("(#") + QString::number(item.reaNr) +
                          QLatin1Char(')'));
        } catch (const EZQError& e) {
            errors.append(e.message() + QStringLiteral(" (#") + QString::number(item.reaNr) +
                          QLatin1Char(')'));
        } catch (const std::exception&) {
            errors.append(_("Tundmatu viga") + QStringLiteral(" (#") + QString::number(item.reaNr) +
                          QLatin1Char(')'));
        }
    }
}

} // namespace zq::warehouse
