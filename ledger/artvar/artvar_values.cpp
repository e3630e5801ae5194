// An item's property values: the row keeps its value in the column of its
// type's kind, and ART_VAR_VALUE_IO lets one column type and show a value of
// any kind. A variant item also lists its base item's values, which only the
// base item may change.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

#include <cmath>

using namespace zq::util;

namespace zq::ledger::artvar {

namespace {

// Both the SELECT list and the generated update statements are built from this one list, so a new
// column of the table has to be added here to be read and saved. Columns joined in from the type
// and choice tables stay out of it.
const char* const kValuesColumns =
    "ART_VAR_VALUE_ID;ART_ID;ART_VAR_TYYP_ID;ART_VAR_VALUE_TYPE;ART_VAR_VALUE_0;ART_VAR_VALUE_0_2;"
    "ART_VAR_VALUE_0_3;ART_VAR_VALUE_1;ART_VAR_VALUE_2;ART_VAR_VAR_ID;ART_VAR_VALUE_4;ART_VAR_VALUE_4_2;"
    "ART_VAR_VALUE_4_3";

// Prefixes each stored column with V., then adds the type's name, kind, decimals and unit and the
// chosen value's text. The LEFT JOIN keeps rows that have no choice. ART_VAR_VALUE_IO is selected
// as NULL and gets its content from the field handlers. The text ends in a blank so that the
// caller can append its WHERE clause.
QString valuesSelect() {
    QStringList cols;
    for (const QString& c : QString::fromLatin1(kValuesColumns).split(u';'))
        cols << QStringLiteral("V.") + c;
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
           QStringLiteral(
               ", T.ART_VAR_TYYP_NIMI, T.ART_VAR_TYPE, T.ART_VAR_DECIMALS, T.ART_VAR_TYYP_YHIK, "
               "VV.ART_VAR_VAR_VALUE_0, CAST(NULL AS VARCHAR(50)) AS ART_VAR_VALUE_IO "
               "FROM ART_VAR_VALUES V JOIN ART_VAR_TYYBID T ON T.ART_VAR_TYYP_ID = V.ART_VAR_TYYP_ID "
               "LEFT JOIN ART_VAR_VAR VV ON VV.ART_VAR_VAR_ID = V.ART_VAR_VAR_ID ");
}

// The column of the row's kind (see GetArtVarValueField).
zq::db::Field* valueFieldOf(zq::db::DataSet& ds, int kind, bool idWanted) {
    // idWanted matters for a choice alone: its id is what the row stores, while its text comes
    // from the joined table. An unknown kind gives null, so callers have to test the result.
    const char* name = nullptr;
    switch (kind) {
    case ArtVarTekst:
        name = "ART_VAR_VALUE_0";
        break;
    case ArtVarArv:
        name = "ART_VAR_VALUE_1";
        break;
    case ArtVarJahEi:
        name = "ART_VAR_VALUE_2";
        break;
    case ArtVarValik:
        name = idWanted ? "ART_VAR_VAR_ID" : "ART_VAR_VAR_VALUE_0";
        break;
    case ArtVarPikkTekst:
        name = "ART_VAR_VALUE_4";
        break;
    default:
        return nullptr;
    }
    return ds.findField(QString::fromLatin1(name));
}

// A null kind becomes -1, because toInt() would turn it into 0 and hide that no type has been
// picked yet.
int kindOf(const zq::db::DataSet& ds) {
    const QVariant k = ds.value(QStringLiteral("ART_VAR_TYPE"));
    return k.isNull() ? -1 : k.toInt();
}

// A memo is set to a single blank before it is cleared, so that clearing
// one that reads empty still counts as a change.
void clearMemo(zq::db::Field& f) {
    f.setValue(QStringLiteral(" "));
    f.clear();
}

// Ignores the display flag, so showing and editing both get the memo's full text.
void memoText(zq::db::Field& f, QString& text, bool) {
    text = f.isNull() ? QString() : f.value().toString();
}

} // namespace

// The kind comes from the caller, not from the current row. The result is null while the dataset
// is closed as well as for an unknown kind.
zq::db::Field* TdmArtVar::GetArtVarValueField(int kind, bool idWanted) {
    if (!m_quArtVarValues->isActive())
        return nullptr;
    return valueFieldOf(*m_quArtVarValues, kind, idWanted);
}

void TdmArtVar::createArtVarValuesDataset() {
    // An item without a base has a null BAAS_ART_ID; in SQL that comparison is never true, so just
    // its own rows come back.
    zq::db::QueryDataSet& ds =
        newDataSet(m_quArtVarValues,
                   valuesSelect() + QStringLiteral("WHERE V.ART_ID = :ART_ID OR V.ART_ID = :BAAS_ART_ID "
                                                   "ORDER BY T.ART_VAR_TYYP_NIMI, V.ART_VAR_VALUE_ID"));
    ds.setObjectName(QStringLiteral("quArtVarValues"));
    ds.setUpdateSql(
        zq::db::tableUpdateSql(QStringLiteral("ART_VAR_VALUES"), QString::fromLatin1(kValuesColumns),
                               QStringLiteral("ART_VAR_VALUE_ID"), zq::db::RefreshStatement::None));
    ds.setGeneratorField({QStringLiteral("ART_VAR_VALUE_ID"), QStringLiteral("GEN_ART_VAR_VALUES_ID"), 1,
                          zq::db::GeneratorApply::OnPost});
    ds.setMasterSource(&m_ladu.dsArtiklid());
    ds.afterOpen = [this](zq::db::DataSet& d) { setupArtVarValuesFields(d); };
    // A new row takes the master's ART_ID and therefore belongs to the open item, never to its
    // base.
    ds.onNewRecord = [](zq::db::DataSet& d) {
        if (zq::db::DataSet* master = d.masterDataSet(); master && master->isActive())
            d.setValue(QStringLiteral("ART_ID"), master->value(QStringLiteral("ART_ID")));
    };
    // Insert skips the ownership test that edit and delete go through, since the row under the
    // cursor may be a base item's while the new one will be the item's own.
    ds.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    ds.beforeEdit = [this](zq::db::DataSet& d) { artVarValuesBeforeChange(d); };
    ds.beforeDelete = [this](zq::db::DataSet& d) { artVarValuesBeforeChange(d); };
    ds.beforePost = [this](zq::db::DataSet& d) { artVarValuesBeforePost(d); };
    ds.afterPost = [this](zq::db::DataSet&) {
        if (!m_dm.IsWShopInUse())
            m_ladu.ItemVariantFilterShown = true;
    };
    newDataSource(m_dsArtVarValues, ds);
    // The item's values close with the item list.
    chainOnLadu(m_ladu.quArtiklid().afterClose, [this](zq::db::DataSet&) {
        // The isActive test is needed because either set may never have been opened for this item.
        for (zq::db::QueryDataSet* q : {m_quArtVarValues, m_quBaasArtVarUse})
            if (q->isActive())
                q->close();
    });
}

void TdmArtVar::artVarValuesBeforeChange(zq::db::DataSet& ds) {
    // The ids are compared as text. With item 12 open on base item 7, a listed row with ART_ID 7
    // gives "7" against "12" and the change is refused before detailBeforeChange runs. If the item
    // list is closed, the id compared against is empty.
    const QString item = m_ladu.quArtiklid().isActive()
                             ? m_ladu.quArtiklid().value(QStringLiteral("ART_ID")).toString()
                             : QString();
    if (ds.value(QStringLiteral("ART_ID")).toString() != item)
        throw EZQError(QStringLiteral("Baasartikli omadus: ei saa siin muuta"));
    detailBeforeChange(ds);
}

void TdmArtVar::artVarValuesBeforePost(zq::db::DataSet& ds) {
    const int kind = kindOf(ds);
    // The kind is copied from the joined type into the row's own column at each post, so the
    // stored kind follows the chosen type. Without a type it is stored as null.
    ds.setValue(QStringLiteral("ART_VAR_VALUE_TYPE"), kind < 0 ? QVariant() : QVariant(kind));
    // For a choice this tests the joined text, not the id. A row whose kind has no value column
    // skips the check.
    if (zq::db::Field* f = valueFieldOf(ds, kind, false)) {
        // A number or a yes/no value counts as empty only when null, so 0 is accepted. For the
        // other kinds an empty string is refused too.
        const bool empty =
            f->isNull() || (kind != ArtVarArv && kind != ArtVarJahEi && f->value().toString().isEmpty());
        if (empty)
            throw EZQError(QStringLiteral("Lisaomaduse väärtus määramata"));
    }
}

void TdmArtVar::setupArtVarValuesFields(zq::db::DataSet& ds) {
    for (const char* name : {"ART_VAR_TYYP_NIMI", "ART_VAR_TYPE", "ART_VAR_DECIMALS", "ART_VAR_TYYP_YHIK",
                             "ART_VAR_VAR_VALUE_0", "ART_VAR_VALUE_IO"}) {
        zq::db::Field& f = ds.fieldByName(QString::fromLatin1(name));
        // The handlers below write to these joined fields, so they have to be writable in memory,
        // yet they must not take part in updating the table.
        f.setReadOnly(false);
        f.setUpdatable(false);
    }
    const auto field = [&ds](const char* name) -> zq::db::Field& {
        return ds.fieldByName(QString::fromLatin1(name));
    };
    field("ART_VAR_TYPE").onGetText = [](zq::db::Field& f, QString& text, bool display) {
        text = f.isNull() ? QString()
               : display  ? ArtVarKindName(f.value().toInt())
                          : QString::number(f.value().toInt());
    };
    // A new type brings its name, kind, decimals and unit; a choice of the
    // old type does not fit the new one.
    field("ART_VAR_TYYP_ID").onChange = [this](zq::db::Field& f) {
        zq::db::DataSet& d = *f.dataSet();
        // The old choice is dropped first, before the lookup, so it is gone even when the new type
        // is null or not found. In those cases the name, kind, decimals and unit all become null
        // as well.
        d.setValue(QStringLiteral("ART_VAR_VAR_ID"), QVariant());
        d.setValue(QStringLiteral("ART_VAR_VAR_VALUE_0"), QVariant());
        QVariant nimi, kind, decimals, yhik;
        if (!f.isNull()) {
            zq::db::Query q(
                trBaasAndmed(),
                QStringLiteral("SELECT ART_VAR_TYYP_NIMI, ART_VAR_TYPE, ART_VAR_DECIMALS, "
                               "ART_VAR_TYYP_YHIK FROM ART_VAR_TYYBID WHERE ART_VAR_TYYP_ID = :ID"));
            q.setParam(QStringLiteral("ID"), f.value());
            q.open();
            if (q.next()) {
                nimi = q.value(0);
                kind = q.value(1);
                decimals = q.value(2);
                yhik = q.value(3);
            }
        }
        d.setValue(QStringLiteral("ART_VAR_TYYP_NIMI"), nimi);
        d.setValue(QStringLiteral("ART_VAR_DECIMALS"), decimals);
        d.setValue(QStringLiteral("ART_VAR_TYYP_YHIK"), yhik);
        // The kind is set last: its own change handler empties the value columns and may put in a
        // default, and by then the name, decimals and unit already fit the new type.
        d.setValue(QStringLiteral("ART_VAR_TYPE"), kind);
    };
    field("ART_VAR_TYPE").onChange = [](zq::db::Field& f) {
        zq::db::DataSet& d = *f.dataSet();
        // A value of the old kind would otherwise stay behind in a column that the new kind no
        // longer shows. The other languages' texts and memos are emptied for the same reason.
        for (const char* name :
             {"ART_VAR_VALUE_0", "ART_VAR_VALUE_0_2", "ART_VAR_VALUE_0_3", "ART_VAR_VALUE_1",
              "ART_VAR_VALUE_2", "ART_VAR_VAR_ID", "ART_VAR_VAR_VALUE_0", "ART_VAR_VALUE_4",
              "ART_VAR_VALUE_4_2", "ART_VAR_VALUE_4_3", "ART_VAR_VALUE_IO"})
            d.setValue(QString::fromLatin1(name), QVariant());
        // A new yes/no row starts as 1, so it can be posted without being touched; an existing row
        // whose type is changed stays empty and has to be answered. The null test is there because
        // a null kind also reads as 0.
        if (d.state() == zq::db::DataSetState::Insert && f.value().toInt() == ArtVarJahEi && !f.isNull())
            d.setValue(QStringLiteral("ART_VAR_VALUE_2"), 1);
    };
    // The chosen value's text comes with its id.
    field("ART_VAR_VAR_ID").onChange = [this](zq::db::Field& f) {
        QVariant text;
        if (!f.isNull())
            text = zq::db::selectValue(
                trBaasAndmed(),
                QStringLiteral("SELECT ART_VAR_VAR_VALUE_0 FROM ART_VAR_VAR WHERE ART_VAR_VAR_ID = :ID"),
                {{QStringLiteral("ID"), f.value()}});
        zq::db::Field& t = f.dataSet()->fieldByName(QStringLiteral("ART_VAR_VAR_VALUE_0"));
        // Writes only when the text differs, so a field that already holds the right text is not
        // set again.
        if (t.value() != text)
            t.setValue(text.isValid() ? text : QVariant());
    };
    field("ART_VAR_VAR_VALUE_0").onSetText = [this](zq::db::Field& f, const QString& t) {
        OnSetInputTextCheck(f, t);
    };

    zq::db::Field& io = field("ART_VAR_VALUE_IO");
    io.setDisplayLabel(QStringLiteral("Väärtus"));
    io.setSize(50);
    io.onGetText = [](zq::db::Field& f, QString& text, bool display) {
        zq::db::DataSet& d = *f.dataSet();
        // The field's own value is not used: the text is fetched from the column of the row's
        // kind, through that column's own formatting. A choice shows its text, not its id.
        zq::db::Field* col = valueFieldOf(d, kindOf(d), false);
        text = !col || col->isNull() ? QString() : display ? col->displayText() : col->text();
    };
    io.onSetText = [](zq::db::Field& f, const QString& text) {
        zq::db::DataSet& d = *f.dataSet();
        const int kind = kindOf(d);
        zq::db::Field* col = valueFieldOf(d, kind, false);
        if (!col)
            return;
        // Going through setText runs the target column's own handler, so a number typed here is
        // normalised and rounded just as if it were typed into ART_VAR_VALUE_1. While no type is
        // chosen, the input is dropped.
        if (!text.isEmpty())
            col->setText(text);
        else if (kind == ArtVarPikkTekst)
            clearMemo(*col);
        else
            col->clear();
    };

    zq::db::Field& number = field("ART_VAR_VALUE_1");
    number.onSetText = [this](zq::db::Field& f, const QString& text) {
        const QString t = zq::maindata::TdmMainData::NormalizeNumberText(text).trimmed();
        if (t.isEmpty()) {
            f.clear();
            return;
        }
        // Missing decimals read as 0, which rounds to a whole number. With 2 decimals the step is
        // 0.01, so 3.14159 becomes 3.14. The value is then kept as a decimal with four places.
        const int decimals =
            std::clamp(f.dataSet()->value(QStringLiteral("ART_VAR_DECIMALS")).toInt(), 0, 18);
        const double v = RoundToStep(zq::maindata::TdmMainData::EvalNumberText(t), std::pow(10.0, -decimals));
        f.setValue(zq::Decimal::fromDouble(v, 4).toVariant());
    };
    number.onGetText = [](zq::db::Field& f, QString& text, bool display) {
        if (f.isNull()) {
            text.clear();
            return;
        }
        // Display stops at four decimals, matching the four places kept on input. For editing, the
        // stored value is given without grouping or padding.
        const int decimals = std::clamp(f.dataSet()->value(QStringLiteral("ART_VAR_DECIMALS")).toInt(), 0, 4);
        if (!display) {
            text = f.asDecimal().toString();
            return;
        }
        // Two decimals give "#,##0.00", none gives "#,##0".
        QString pattern = QStringLiteral("#,##0");
        if (decimals > 0)
            pattern += u'.' + QString(decimals, u'0');
        text = f.formattedText(f.value(), pattern);
    };
    m_dm.bindBoolJahEi(field("ART_VAR_VALUE_2"));

    // The other languages' texts: a text's own columns, a long text's memos.
    for (auto [name, memo] : {std::pair{"ART_VAR_VALUE_0_2", "ART_VAR_VALUE_4_2"},
                              std::pair{"ART_VAR_VALUE_0_3", "ART_VAR_VALUE_4_3"}}) {
        zq::db::Field& f = field(name);
        const QString memoName = QString::fromLatin1(memo);
        // One field serves two kinds: a short text goes into the field's own column, a long text
        // into the paired memo, and for other kinds the input is ignored. The memo name is
        // captured by value because the handler outlives the loop. Blanks alone empty a memo but
        // are kept in a short text.
        f.onSetText = [memoName](zq::db::Field& fld, const QString& text) {
            zq::db::DataSet& d = *fld.dataSet();
            const int kind = kindOf(d);
            if (kind == ArtVarTekst) {
                fld.setValue(text.isEmpty() ? QVariant() : QVariant(text));
            } else if (kind == ArtVarPikkTekst) {
                zq::db::Field& m = d.fieldByName(memoName);
                if (text.trimmed().isEmpty())
                    clearMemo(m);
                else
                    m.setValue(text);
            }
        };
        f.onGetText = [memoName](zq::db::Field& fld, QString& text, bool) {
            zq::db::DataSet& d = *fld.dataSet();
            // Has to choose the same source as the setter above, or a long text would seem to
            // vanish after being typed.
            const zq::db::Field& src = kindOf(d) == ArtVarPikkTekst ? d.fieldByName(memoName) : fld;
            text = src.isNull() ? QString() : src.value().toString();
        };
    }
    for (const char* name : {"ART_VAR_VALUE_4", "ART_VAR_VALUE_4_2", "ART_VAR_VALUE_4_3"})
        field(name).onGetText = memoText;
}

} // namespace zq::ledger::artvar
