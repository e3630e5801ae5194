/*
 * Turns the declaration's computed row vectors into memory datasets and answers whether a report
 * type applies on a given date. For a table, tsdTabel picks the row type and describes its columns
 * with col; fill then creates the fields from those descriptions, opens the dataset and copies the
 * rows in through the same descriptions. The validity functions share inUse and the report-type
 * dataset of the main data module, which they open on demand and whose current record they move.
 * CheckTsdReportType reduces the three-way answer to a bool and picks the message.
 */
#include "finance/tax/tsdaru_tabelid.h"

#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace zq::tax {

using zq::db::FieldType;
using zq::util::_;

namespace {

// A table's column: its field, typed after the row member it shows.
template <class Row> struct Column {
    QString name;
    FieldType type;
    std::function<QVariant(const Row&)> value;
    QString label;
};

// The overload is picked by the member's type inside col, so a row member of a new type needs an
// overload here and a branch in fieldTypeOf.
QVariant cell(int v) {
    return v;
}

QVariant cell(const QString& v) {
    return v;
}

QVariant cell(const QDate& v) {
    return v;
}

// An empty optional becomes a null QVariant, which keeps a missing value apart from a real 0.
QVariant cell(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}

QVariant cell(const std::optional<QString>& v) {
    return v ? QVariant(*v) : QVariant();
}

QVariant cell(const OptDecimal& v) {
    return v ? v->toVariant() : QVariant();
}

// Texts are VARCHAR(200), amounts NUMERIC(18,2).
template <class M> constexpr FieldType fieldTypeOf() {
    // The choice is made at compile time on the exact member type. What matches no branch, such as
    // QString and std::optional<QString>, is declared as text.
    if constexpr (std::is_same_v<M, int> || std::is_same_v<M, std::optional<int>>)
        return FieldType::Integer;
    else if constexpr (std::is_same_v<M, QDate>)
        return FieldType::Date;
    else if constexpr (std::is_same_v<M, OptDecimal>)
        return FieldType::Numeric;
    else
        return FieldType::VarChar;
}

// Field type and reader both come from the one member pointer, so they can't drift apart. Without
// a label the string stays empty and fill sets no display label.
template <class Row, class M> Column<Row> col(const char* name, M Row::*member, const char* label = nullptr) {
    return {QString::fromLatin1(name), fieldTypeOf<M>(), [member](const Row& r) { return cell(r.*member); },
            label ? QString::fromLatin1(label) : QString()};
}

// The payee and the payment of the two annex 7 tables.
template <class Row> std::vector<Column<Row>> payeeColumns() {
    return {col("PART_ID", &Row::PART_ID),   col("Regkood", &Row::Regkood),   col("Nimi", &Row::Nimi),
            col("RiikKood", &Row::RiikKood), col("TuliKood", &Row::TuliKood), col("Kpv", &Row::Kpv)};
}

template <class Row>
std::vector<Column<Row>> operator+(std::vector<Column<Row>> head, const std::vector<Column<Row>>& tail) {
    // head is a copy, so the caller's list stays as it was while the tail's columns go in behind
    // it.
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The fields in the columns' order, then one record a row.
template <class Row>
void fill(zq::db::MemDataSet& ds, const std::vector<Column<Row>>& columns, const std::vector<Row>& rows) {
    for (const Column<Row>& c : columns) {
        zq::db::Field& field = c.type == FieldType::VarChar   ? ds.addField(c.name, c.type, 200)
                               : c.type == FieldType::Numeric ? ds.addField(c.name, c.type, 18)
                                                              : ds.addField(c.name, c.type);
        if (c.type == FieldType::Numeric)
            field.setScale(2);
        if (!c.label.isEmpty())
            field.setDisplayLabel(c.label);
    }
    // The fields must exist before the dataset opens, and it must be open before records are
    // appended, hence the two separate passes over the columns.
    ds.open();
    for (const Row& r : rows) {
        // Values are set by field name, so a name must not occur twice in one column list.
        ds.append();
        for (const Column<Row>& c : columns)
            ds.setValue(c.name, c.value(r));
        ds.post();
    }
}

// Both ends count as in use, and a blank start or end sets no limit. With a use from 1 January to
// 31 March, 31 March passes and 1 April fails.
bool inUse(zq::db::DataSet& t, const QDate& date) {
    const QDate from = t.fieldByName(QStringLiteral("KASUTUSEL_ALATES")).value().toDate();
    const QVariant to = t.fieldByName(QStringLiteral("KASUTUSEL_KUNI")).value();
    return (!from.isValid() || from <= date) && (to.isNull() || to.toDate() >= date);
}

} // namespace

// The caller owns the result. A case has to go through fill, because that is where the dataset
// gets its fields and is opened; an empty row vector still gives an open dataset with its columns.
std::unique_ptr<zq::db::MemDataSet> tsdTabel(const TdmTsdAru& dm, TsdTable table) {
    auto ds = std::make_unique<zq::db::MemDataSet>();
    switch (table) {
    case TsdTable::Lisa1: {
        using R = TsdLisa1Rida;
        fill<R>(*ds,
                {col("ALLKONTO_NR", &R::ALLKONTO_NR, "AllkontoNr"),
                 col("Kood", &R::Kood),
                 col("Nimi", &R::Nimi),
                 col("ValiKood", &R::ValiKood),
                 col("OtMaar", &R::OtMaar),
                 col("RiikKood", &R::RiikKood, "A1_RiikKood"),
                 col("Summa", &R::Summa),
                 col("Smvm", &R::Smvm),
                 col("Sm", &R::Sm),
                 col("Kp", &R::Kp),
                 col("Tkvm", &R::Tkvm),
                 col("Tk", &R::Tk),
                 col("Ttk", &R::Ttk),
                 col("Tmvm", &R::Tmvm),
                 col("Tm", &R::Tm),
                 col("MvtSumma", &R::MvtSumma),
                 col("TuliKood", &R::TuliKood),
                 col("MvtSumma2", &R::MvtSumma2),
                 col("TuliKood2", &R::TuliKood2),
                 col("TvpVah", &R::TvpVah),
                 col("KuumVah", &R::KuumVah),
                 col("KuumSuur", &R::KuumSuur)},
                dm.tamLisa1);
        break;
    }
    case TsdTable::Inf1: {
        using R = TsdInf1Rida;
        fill<R>(*ds,
                {col("PART_ID", &R::PART_ID), col("EstRegkood", &R::EstRegkood),
                 col("ValisRegkood", &R::ValisRegkood), col("Nimi", &R::Nimi), col("RiikKood", &R::RiikKood),
                 col("ValisAadress", &R::ValisAadress), col("VmValiKood", &R::VmValiKood),
                 col("VmSumma", &R::VmSumma), col("VmMaksustSumma", &R::VmMaksustSumma),
                 col("MvtSumma", &R::MvtSumma), col("TmMaar", &R::TmMaar), col("KpTmSumma", &R::KpTmSumma)},
                dm.tamINF1);
        break;
    }
    case TsdTable::Inf11: {
        using R = TsdInf11Rida;
        // The vector type is spelled out because a bare braced list can't be an operand of +.
        fill<R>(*ds,
                payeeColumns<R>() + std::vector<Column<R>>{col("OsalusDiv", &R::OsalusDiv),
                                                           col("OsalusOmakap", &R::OsalusOmakap),
                                                           col("Summa", &R::Summa),
                                                           col("VrTasutudTm", &R::VrTasutudTm),
                                                           col("VrMaksustKasum", &R::VrMaksustKasum)},
                dm.tamINF11);
        break;
    }
    case TsdTable::L7_2B: {
        using R = TsdL72BRida;
        fill<R>(*ds,
                payeeColumns<R>() + std::vector<Column<R>>{col("TagLaen", &R::TagLaen),
                                                           col("Summa", &R::Summa), col("TagCfc", &R::TagCfc),
                                                           col("TagLahkumismaks", &R::TagLahkumismaks),
                                                           col("Kuu", &R::Kuu), col("Aasta", &R::Aasta)},
                dm.tamL7_2B);
        break;
    }
    }
    // Appending moves the cursor along, so it is put back on the first row for the reader.
    ds->first();
    return ds;
}

TsdTyypKehtivus tsdTyypKehtivus(zq::maindata::TdmMainData& dm, int tyypId, const QDate& date) {
    zq::db::QueryDataSet& t = dm.taxLists().quTsdAruTyyp();
    if (!t.isActive())
        t.open();
    // locate makes the found record current and inUse reads the dates from the current record, so
    // the search has to come first.
    if (!t.locate(QStringLiteral("TSD_ARU_TYYP_ID"), tyypId))
        return TsdTyypKehtivus::EiLeia;
    return inUse(t, date) ? TsdTyypKehtivus::Kehtiv : TsdTyypKehtivus::EiKehti;
}

std::optional<int> esimeneKehtivTsdTyyp(zq::maindata::TdmMainData& dm, const QDate& date) {
    zq::db::QueryDataSet& t = dm.taxLists().quTsdAruTyyp();
    if (!t.isActive())
        t.open();
    // The first match follows the dataset's own order, not the dates. The cursor stays on the
    // match, or at the end if no type applies.
    for (t.first(); !t.eof(); t.next())
        if (inUse(t, date))
            return t.fieldByName(QStringLiteral("TSD_ARU_TYYP_ID")).asInteger();
    return std::nullopt;
}

bool CheckTsdReportType(zq::maindata::TdmMainData& dm, const QDate& date, int tyypId, bool showMessages) {
    const TsdTyypKehtivus k = tsdTyypKehtivus(dm, tyypId, date);
    if (k == TsdTyypKehtivus::Kehtiv)
        return true;
    // A type outside its period and an unknown id give different texts; with showMessages false
    // the caller gets just the false.
    if (showMessages)
        zq::util::getUserDialogs().Error(k == TsdTyypKehtivus::EiKehti
                                             ? _("Valitud aruandetüüp ei ole aruandeperioodil kehtiv")
                                             : _("VIGA: ei leia aruande kirjeldust"));
    return false;
}

} // namespace zq::tax
