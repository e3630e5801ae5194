// The register of item properties: the property types with their choice
// values and uses, the same uses and choice values as a group, a subgroup
// and an item see them (each view changes only the rows it owns), the
// type look-up of the items list's property filter and the replacement of
// a choice value by another.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::ledger::artvar {

namespace {

// One list serves both the reading and the writing of the property types. The update statements
// take it with semicolons; the select turns them into commas.
const char* const kTyybidColumns =
    "ART_VAR_TYYP_ID;ART_VAR_TYYP_NIMI;ART_VAR_TYYP_NIMI_2;ART_VAR_TYYP_NIMI_3;ART_VAR_TYPE;ART_VAR_DECIMALS;"
    "ART_VAR_TYYP_SELGITUS;ART_VAR_TYYP_YHIK;ART_VAR_TYYP_YHIK_2;ART_VAR_TYYP_YHIK_3;ART_VAR_IS_HIGHLIGHT;"
    "ART_VAR_IS_SEARCHABLE;ART_VAR_TYYP_LUBA_MITU;EXT_ART_VAR_TYYP_ID";
// The choice values' columns a scope view writes; the property-type window
// writes the outside id besides.
const char* const kVarColumns = "ART_VAR_VAR_ID;ART_VAR_TYYP_ID;ART_VAR_VAR_VALUE_0;ART_VAR_VAR_VALUE_0_2;"
                                "ART_VAR_VAR_VALUE_0_3;ART_G_ID;ART_SUB_ID;BAAS_ART_ID";
// Only the columns of ART_VAR_USE itself are listed. The joined names of the select are not, so
// they stay out of the statements that write a row.
const char* const kUseColumns =
    "ART_VAR_USE_ID;ART_VAR_TYYP_ID;ART_VAR_REQUIRED;ART_G_ID;ART_SUB_ID;BAAS_ART_ID";

// The joined names of a row's scope and of its type. A row that names only a
// subgroup shows the subgroup's group's name.
const char* const kVarSelect =
    "SELECT V.ART_VAR_VAR_ID, V.ART_VAR_TYYP_ID, V.ART_VAR_VAR_VALUE_0, V.ART_VAR_VAR_VALUE_0_2, "
    "V.ART_VAR_VAR_VALUE_0_3, V.ART_G_ID, V.ART_SUB_ID, V.BAAS_ART_ID, V.EXT_ART_VAR_VAR_ID, "
    "COALESCE(G.NIMI, SG.NIMI) AS ART_G_NIMI, S.NIMI AS ART_SUB_NIMI, B.NIMI AS BAAS_ART_NIMI, "
    "CAST(NULL AS VARCHAR(20)) AS YLDINE FROM ART_VAR_VAR V "
    "LEFT JOIN ART_GRUPP G ON G.ART_G_ID = V.ART_G_ID LEFT JOIN ART_ALAMGRUPP S ON S.ART_SUB_ID = "
    "V.ART_SUB_ID "
    "LEFT JOIN ART_GRUPP SG ON SG.ART_G_ID = S.ART_G_ID "
    "LEFT JOIN ARTIKKEL B ON B.ART_ID = V.BAAS_ART_ID ";
// The %1 stands for the expression that gives the row's group, and it is filled in twice: as the
// shown ART_G_ID and in the join that finds its name. It may refer to the subgroup's row S, so
// that join has to come before the one using %1. YLDINE is selected as null just to have a column;
// its text is worked out when it is shown.
const char* const kUseSelect =
    "SELECT U.ART_VAR_USE_ID, U.ART_VAR_TYYP_ID, U.ART_VAR_REQUIRED, %1 AS ART_G_ID, U.ART_SUB_ID, "
    "U.BAAS_ART_ID, T.ART_VAR_TYYP_NIMI, T.ART_VAR_TYPE, COALESCE(G.NIMI, SG.NIMI) AS ART_G_NIMI, "
    "S.NIMI AS ART_SUB_NIMI, B.NIMI AS BAAS_ART_NIMI, CAST(NULL AS VARCHAR(20)) AS YLDINE FROM ART_VAR_USE U "
    "JOIN ART_VAR_TYYBID T ON T.ART_VAR_TYYP_ID = U.ART_VAR_TYYP_ID "
    "LEFT JOIN ART_ALAMGRUPP S ON S.ART_SUB_ID = U.ART_SUB_ID "
    "LEFT JOIN ART_GRUPP SG ON SG.ART_G_ID = S.ART_G_ID "
    "LEFT JOIN ART_GRUPP G ON G.ART_G_ID = %1 LEFT JOIN ARTIKKEL B ON B.ART_ID = U.BAAS_ART_ID ";

const char* const kGeneral = "(%1.ART_G_ID IS NULL AND %1.ART_SUB_ID IS NULL AND %1.BAAS_ART_ID IS NULL)";

// Gives the test for a general row, one with no owner at all, for the table alias in use: "U" for
// uses, "V" for choice values. The brackets are part of the text, so it can be joined with OR or
// AND as it is.
QString general(const char* alias) {
    return QString::fromLatin1(kGeneral).arg(QString::fromLatin1(alias));
}

// A null, an empty text and a text of blanks all count as not set. A number counts as set even
// when it is 0, because its text is "0".
bool isSet(const QVariant& v) {
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

// Columns the select works out or joins: set by the rules, never written.
void markComputed(zq::db::DataSet& ds, std::initializer_list<const char*> names) {
    // A name the dataset does not have is passed over, so one list can serve both uses and choice
    // values. The fields are made writable because handlers set some of them, such as clearing
    // ART_SUB_NIMI when the group changes; being not updatable keeps such a change out of the
    // database.
    for (const char* name : names) {
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name))) {
            f->setReadOnly(false);
            f->setUpdatable(false);
        }
    }
}

// Writes only when the value differs, so a flag that is already right is not set again. Null is
// tested apart, since it would read as 0 and a null flag would otherwise be left null where 0 is
// wanted.
void setFlag(zq::db::DataSet& ds, const char* name, int value) {
    const QString n = QString::fromLatin1(name);
    if (ds.value(n).isNull() || ds.value(n).toInt() != value)
        ds.setValue(n, value);
}

// The flags a kind does not allow: several values only for texts and
// choices, a long text neither searched nor highlighted.
void applyKindFlags(zq::db::DataSet& ds) {
    // The rule only switches flags off. Going from a text to another kind and back does not bring
    // the earlier flags back; the user sets them again.
    const int kind = ds.value(QStringLiteral("ART_VAR_TYPE")).toInt();
    if (kind != ArtVarTekst && kind != ArtVarValik)
        setFlag(ds, "ART_VAR_TYYP_LUBA_MITU", 0);
    if (kind == ArtVarPikkTekst) {
        setFlag(ds, "ART_VAR_IS_SEARCHABLE", 0);
        setFlag(ds, "ART_VAR_IS_HIGHLIGHT", 0);
    }
}

// The same column gives the kind's name for display and its number for editing. Null is handled
// first, because toInt would turn it into 0 and an empty field would show as the kind numbered 0.
zq::db::Field::GetTextHandler kindNames() {
    return [](zq::db::Field& f, QString& text, bool display) {
        if (f.isNull())
            text.clear();
        else
            text = display ? ArtVarKindName(f.value().toInt()) : QString::number(f.value().toInt());
    };
}

// A name of nothing but blanks becomes null instead of an empty text. The fields that use this
// handler are marked as required, so such a name counts as missing.
void cleanedNameSetText(zq::db::Field& f, const QString& text) {
    const QString t = TrimWhitespaceEx(text, true, true, true);
    if (t.isEmpty())
        f.clear();
    else
        f.setValue(t);
}

} // namespace

// Returns an empty text when the view may change the row, otherwise the message to show. Each view
// owns the rows of its own level and of the levels below it. A row with group 3, subgroup 12 and
// no base item can be changed from the group and the subgroup, but not from an item.
QString TdmArtVar::ArtVarOwnerRefusal(TArtVarView view, const QVariant& artGId, const QVariant& artSubId,
                                      const QVariant& baasArtId) {
    const bool g = isSet(artGId), sub = isSet(artSubId), baas = isSet(baasArtId);
    const QString general = QStringLiteral("Üldine omadus, ei saa siin muuta!");
    const QString group = QStringLiteral("Artikligrupi omadus, ei saa siin muuta!");
    switch (view) {
    case TArtVarView::Grupp:
        // A subgroup's row names no group of its own: the subgroup is enough.
        return !g && !sub && !baas ? general : QString();
    case TArtVarView::Alamgrupp:
        if (!g && !sub && !baas)
            return general;
        // The general row was refused above, so a row with neither subgroup nor base item here has
        // to be the group's own. A base item's row passes even when it names no subgroup.
        return !sub && !baas ? group : QString();
    case TArtVarView::Artikkel:
        // The base item alone decides. It is tested first because an item's row also carries the
        // item's group and subgroup and would otherwise be taken for a group's row.
        if (baas)
            return QString();
        return !g && !sub ? general : group;
    }
    return QString();
}

// Names the level a row comes from, and gives an empty text when that is the view's own level.
// Group 3 with subgroup 12 and no base item reads "Allgrupp" from the group, nothing from the
// subgroup and "Alamgrupp" from an item. The narrowest owner is tested first, as a base item's row
// may have all three columns filled.
QString TdmArtVar::ArtVarOrigin(TArtVarView view, const QVariant& artGId, const QVariant& artSubId,
                                const QVariant& baasArtId) {
    const bool g = isSet(artGId), sub = isSet(artSubId), baas = isSet(baasArtId);
    switch (view) {
    case TArtVarView::Grupp:
        return baas  ? QStringLiteral("Baasartikkel")
               : sub ? QStringLiteral("Allgrupp")
               : !g  ? QStringLiteral("Üldine")
                     : QString();
    case TArtVarView::Alamgrupp:
        return baas         ? QStringLiteral("Baasartikkel")
               : !g && !sub ? QStringLiteral("Üldine")
               : !sub       ? QStringLiteral("Grupp")
                            : QString();
    case TArtVarView::Artikkel:
        return baas         ? QString()
               : !g && !sub ? QStringLiteral("Üldine")
               : !sub       ? QStringLiteral("Grupp")
                            : QStringLiteral("Alamgrupp");
    }
    return QString();
}

// The order of creation matters: a data source has to exist before the detail that names it as
// master, and the page rules come last. Handlers may mention datasets made further down, because
// they read the members when they run and not when they are assigned.
void TdmArtVar::createArtVarDatasets() {
    // --- the property-type window ---
    zq::db::QueryDataSet& t =
        newDataSet(m_quArtVarTyybid,
                   QStringLiteral("SELECT ") + QString::fromLatin1(kTyybidColumns).replace(u';', u',') +
                       QStringLiteral(" FROM ART_VAR_TYYBID ORDER BY ART_VAR_TYYP_NIMI, ART_VAR_TYYP_ID"));
    t.setObjectName(QStringLiteral("quArtVarTyybid"));
    t.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("ART_VAR_TYYBID"),
                                          QString::fromLatin1(kTyybidColumns),
                                          QStringLiteral("ART_VAR_TYYP_ID")));
    t.setGeneratorField({QStringLiteral("ART_VAR_TYYP_ID"), QStringLiteral("GEN_ART_VAR_TYYBID_ID"), 1,
                         zq::db::GeneratorApply::OnPost});
    t.afterOpen = [this](zq::db::DataSet& d) {
        d.fieldByName(QStringLiteral("ART_VAR_TYPE")).onGetText = kindNames();
        // The flags follow as soon as the kind is changed, so the user sees the result while still
        // editing. The handler before posting applies the same rule again, since a flag can be
        // switched on after the kind was chosen.
        d.fieldByName(QStringLiteral("ART_VAR_TYPE")).onChange = [](zq::db::Field& f) {
            applyKindFlags(*f.dataSet());
        };
        zq::db::Field& nimi = d.fieldByName(QStringLiteral("ART_VAR_TYYP_NIMI"));
        nimi.setRequired(true);
        nimi.onSetText = cleanedNameSetText;
        // The web shop's flags mean nothing to a company without the shop.
        const bool wshop = m_dm.IsWShopInUse();
        // Only the visibility depends on the shop. A new type still gets its two flags written,
        // hidden or not.
        d.fieldByName(QStringLiteral("ART_VAR_IS_SEARCHABLE")).setVisible(wshop);
        d.fieldByName(QStringLiteral("ART_VAR_IS_HIGHLIGHT")).setVisible(wshop);
        // The values and uses follow the type window: they open after it and close before it. The
        // test for active leaves alone a detail that is already open.
        for (zq::db::QueryDataSet* detail : {m_quArtVarVar, m_quArtVarUse})
            if (!detail->isActive())
                detail->open();
    };
    t.beforeClose = [this](zq::db::DataSet&) {
        for (zq::db::QueryDataSet* detail : {m_quArtVarVar, m_quArtVarUse})
            if (detail->isActive())
                detail->close();
    };
    t.onNewRecord = [](zq::db::DataSet& d) {
        // Setting the kind runs its change handler at once. For a text that handler switches
        // nothing off, and the flags are then given their starting values.
        d.setValue(QStringLiteral("ART_VAR_TYPE"), int(ArtVarTekst));
        d.setValue(QStringLiteral("ART_VAR_IS_SEARCHABLE"), 1);
        d.setValue(QStringLiteral("ART_VAR_IS_HIGHLIGHT"), 0);
        d.setValue(QStringLiteral("ART_VAR_TYYP_LUBA_MITU"), 0);
    };
    t.beforePost = [](zq::db::DataSet& d) { applyKindFlags(d); };
    // A look-up that is open has read its rows already and would go on showing the old name or a
    // deleted type. A closed one reads afresh when it is opened, so it is left closed.
    const auto reopenLookup = [this](zq::db::DataSet&) {
        if (m_quluArtVarTyybid->isActive())
            ReopenDataSet(*m_quluArtVarTyybid);
    };
    t.afterPost = reopenLookup;
    t.afterDelete = reopenLookup;
    newDataSource(m_dsArtVarTyybid, t);

    zq::db::QueryDataSet& v = newDataSet(
        m_quArtVarVar,
        QString::fromLatin1(kVarSelect) +
            QStringLiteral("WHERE V.ART_VAR_TYYP_ID = :ART_VAR_TYYP_ID ORDER BY V.ART_VAR_VAR_VALUE_0, "
                           "V.ART_G_ID, V.ART_SUB_ID, V.BAAS_ART_ID"));
    v.setObjectName(QStringLiteral("quArtVarVar"));
    v.setUpdateSql(
        zq::db::tableUpdateSql(QStringLiteral("ART_VAR_VAR"),
                               QString::fromLatin1(kVarColumns) + QStringLiteral(";EXT_ART_VAR_VAR_ID"),
                               QStringLiteral("ART_VAR_VAR_ID"), zq::db::RefreshStatement::None));
    v.setGeneratorField({QStringLiteral("ART_VAR_VAR_ID"), QStringLiteral("GEN_ART_VAR_VAR_ID"), 1,
                         zq::db::GeneratorApply::OnPost});
    v.setMasterSource(m_dsArtVarTyybid);
    v.afterOpen = [](zq::db::DataSet& d) {
        markComputed(d, {"ART_G_NIMI", "ART_SUB_NIMI", "BAAS_ART_NIMI", "YLDINE"});
        zq::db::Field& text = d.fieldByName(QStringLiteral("ART_VAR_VAR_VALUE_0"));
        text.setRequired(true);
        text.onSetText = cleanedNameSetText;
        // A subgroup belongs to one group, so a new group makes the old subgroup wrong. The joined
        // name is cleared along with the id, as it came with the select and would otherwise go on
        // showing the former subgroup.
        d.fieldByName(QStringLiteral("ART_G_ID")).onChange = [](zq::db::Field& f) {
            f.dataSet()->setValue(QStringLiteral("ART_SUB_ID"), QVariant());
            f.dataSet()->setValue(QStringLiteral("ART_SUB_NIMI"), QVariant());
        };
    };
    v.onNewRecord = [](zq::db::DataSet& d) {
        // The new value belongs to the type the window stands on. Without an open master the type
        // is left empty.
        if (zq::db::DataSet* master = d.masterDataSet(); master && master->isActive())
            d.setValue(QStringLiteral("ART_VAR_TYYP_ID"), master->value(QStringLiteral("ART_VAR_TYYP_ID")));
    };
    v.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    v.beforeEdit = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    // The handler has two ways out: a plain return lets the dataset delete the row itself, and an
    // exception stops that delete.
    v.beforeDelete = [this](zq::db::DataSet& d) { quArtVarVarBeforeDelete(d); };

    // Here the group column is read as it is stored, because this window shows and edits it
    // directly. The group's name still falls back to the subgroup's group, so a row can show a
    // group name beside an empty group id.
    zq::db::QueryDataSet& u =
        newDataSet(m_quArtVarUse, QString::fromLatin1(kUseSelect).arg(QStringLiteral("U.ART_G_ID")) +
                                      QStringLiteral("WHERE U.ART_VAR_TYYP_ID = :ART_VAR_TYYP_ID "
                                                     "ORDER BY U.ART_G_ID, U.ART_SUB_ID, U.BAAS_ART_ID"));
    u.setObjectName(QStringLiteral("quArtVarUse"));
    u.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("ART_VAR_USE"), QString::fromLatin1(kUseColumns),
                                          QStringLiteral("ART_VAR_USE_ID"), zq::db::RefreshStatement::None));
    u.setGeneratorField({QStringLiteral("ART_VAR_USE_ID"), QStringLiteral("GEN_ART_VAR_USE_ID"), 1,
                         zq::db::GeneratorApply::OnPost});
    u.setMasterSource(m_dsArtVarTyybid);
    u.afterOpen = [](zq::db::DataSet& d) {
        markComputed(d, {"ART_VAR_TYYP_NIMI", "ART_VAR_TYPE", "ART_G_NIMI", "ART_SUB_NIMI", "BAAS_ART_NIMI",
                         "YLDINE"});
        d.fieldByName(QStringLiteral("ART_VAR_TYPE")).onGetText = kindNames();
        d.fieldByName(QStringLiteral("ART_G_ID")).onChange = [](zq::db::Field& f) {
            f.dataSet()->setValue(QStringLiteral("ART_SUB_ID"), QVariant());
        };
    };
    u.onNewRecord = [](zq::db::DataSet& d) {
        d.setValue(QStringLiteral("ART_VAR_REQUIRED"), 0);
        if (zq::db::DataSet* master = d.masterDataSet(); master && master->isActive())
            d.setValue(QStringLiteral("ART_VAR_TYYP_ID"), master->value(QStringLiteral("ART_VAR_TYYP_ID")));
    };
    u.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    u.beforeEdit = [this](zq::db::DataSet& d) { detailBeforeChange(d); };

    // --- the look-ups ---
    newDataSet(
        m_quluArtVarTyybid,
        QStringLiteral("SELECT ART_VAR_TYYP_ID, ART_VAR_TYYP_NIMI, ART_VAR_TYPE, ART_VAR_TYYP_SELGITUS "
                       "FROM ART_VAR_TYYBID ORDER BY ART_VAR_TYYP_NIMI"))
        .setObjectName(QStringLiteral("quluArtVarTyybid"));
    m_quluArtVarTyybid->afterOpen = [](zq::db::DataSet& d) {
        d.fieldByName(QStringLiteral("ART_VAR_TYPE")).onGetText = kindNames();
    };
    // This look-up has no master; its type parameter is set by the reader before each opening, as
    // GetArtVarTyypInfo does.
    newDataSet(m_quluArtVarVar, QStringLiteral("SELECT ART_VAR_VAR_ID, ART_VAR_VAR_VALUE_0, ART_VAR_TYYP_ID "
                                               "FROM ART_VAR_VAR WHERE ART_VAR_TYYP_ID = :ART_VAR_TYYP_ID "
                                               "ORDER BY ART_VAR_VAR_VALUE_0"))
        .setObjectName(QStringLiteral("quluArtVarVar"));

    // The page rules wrap the handlers that the scope views assign, and they also use the dataset
    // of the item's values. Called any earlier, they would find members not yet made, or have
    // their additions overwritten.
    createArtVarScopeDatasets();
    createArtVarValuesDataset();
    createArtVarPageRules();
}

// Gives a view's uses or choice values their update statements, generator, origin text and
// ownership rules. It assigns the handlers outright, so whoever wants to add one afterwards has to
// keep and call the present one, as createArtVarPageRules does.
void TdmArtVar::setupArtVarScopeView(zq::db::QueryDataSet& ds, TArtVarView view, bool isUse) {
    ds.setUpdateSql(
        zq::db::tableUpdateSql(isUse ? QStringLiteral("ART_VAR_USE") : QStringLiteral("ART_VAR_VAR"),
                               QString::fromLatin1(isUse ? kUseColumns : kVarColumns),
                               isUse ? QStringLiteral("ART_VAR_USE_ID") : QStringLiteral("ART_VAR_VAR_ID"),
                               zq::db::RefreshStatement::None));
    if (isUse)
        ds.setGeneratorField({QStringLiteral("ART_VAR_USE_ID"), QStringLiteral("GEN_ART_VAR_USE_ID"), 1,
                              zq::db::GeneratorApply::OnPost});
    else
        ds.setGeneratorField({QStringLiteral("ART_VAR_VAR_ID"), QStringLiteral("GEN_ART_VAR_VAR_ID"), 1,
                              zq::db::GeneratorApply::OnPost});
    ds.afterOpen = [isUse, view](zq::db::DataSet& d) {
        // The list covers both kinds of dataset; the names a dataset lacks are skipped. The
        // outside id is among them because a scope view reads it but does not list it in the
        // columns it writes.
        markComputed(d, {"ART_VAR_TYYP_NIMI", "ART_VAR_TYPE", "ART_G_NIMI", "ART_SUB_NIMI", "BAAS_ART_NIMI",
                         "YLDINE", "EXT_ART_VAR_VAR_ID"});
        if (zq::db::Field* kind = d.findField(QStringLiteral("ART_VAR_TYPE")))
            kind->onGetText = kindNames();
        zq::db::Field& origin = d.fieldByName(QStringLiteral("YLDINE"));
        origin.setDisplayLabel(QStringLiteral("Päritolu"));
        origin.onGetText = [view](zq::db::Field& f, QString& text, bool) {
            zq::db::DataSet& r = *f.dataSet();
            // In an empty list all three owners are null, which would read as a general row, and
            // "Üldine" would stand in a list without rows. The test for editing lets the first row
            // being typed into an empty list show its origin.
            text = r.isEmpty() && !r.isEditing() ? QString()
                                                 : ArtVarOrigin(view, r.value(QStringLiteral("ART_G_ID")),
                                                                r.value(QStringLiteral("ART_SUB_ID")),
                                                                r.value(QStringLiteral("BAAS_ART_ID")));
        };
        if (!isUse) {
            zq::db::Field& text = d.fieldByName(QStringLiteral("ART_VAR_VAR_VALUE_0"));
            text.setRequired(true);
            text.onSetText = cleanedNameSetText;
        }
        // This also runs when a handler sets the group of a new row, not only when the user does.
        // Code that fills both columns must therefore write the group first and the subgroup after
        // it.
        d.fieldByName(QStringLiteral("ART_G_ID")).onChange = [isUse](zq::db::Field& f) {
            f.dataSet()->setValue(QStringLiteral("ART_SUB_ID"), QVariant());
            if (!isUse)
                f.dataSet()->setValue(QStringLiteral("ART_SUB_NIMI"), QVariant());
        };
    };
    // Editing and deleting are checked against the owner columns the row has at that moment. A
    // refusal is thrown before detailBeforeChange is called, so nothing further is done for a row
    // that may not be changed. Inserting skips the check, because a new row has no owner until
    // onNewRecord gives it one.
    const auto guard = [this, view](zq::db::DataSet& d) {
        const QString refusal =
            ArtVarOwnerRefusal(view, d.value(QStringLiteral("ART_G_ID")),
                               d.value(QStringLiteral("ART_SUB_ID")), d.value(QStringLiteral("BAAS_ART_ID")));
        if (!refusal.isEmpty())
            throw EZQError(refusal);
        detailBeforeChange(d);
    };
    ds.beforeEdit = guard;
    ds.beforeDelete = guard;
    ds.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    ds.onNewRecord = [this, view, isUse](zq::db::DataSet& d) {
        zq::db::DataSet* master = d.masterDataSet();
        // The master of a use is a group, a subgroup or an item and knows no property type, so the
        // type is left for the user to choose. The master of a choice value is a use, and its type
        // is taken over.
        if (isUse) {
            d.setValue(QStringLiteral("ART_VAR_REQUIRED"), 0);
        } else if (master && master->isActive() && !master->isEmpty()) {
            d.setValue(QStringLiteral("ART_VAR_TYYP_ID"), master->value(QStringLiteral("ART_VAR_TYYP_ID")));
        }
        // The owner of a new row is the place it is made in.
        switch (view) {
        // Only the column of the view's own level is written here. For a subgroup and an item the
        // page rules later add the wider scope around it.
        case TArtVarView::Grupp:
            if (m_ladu.quArtGrupp().isActive() && !m_ladu.quArtGrupp().isEmpty())
                d.setValue(QStringLiteral("ART_G_ID"), m_ladu.quArtGrupp().value(QStringLiteral("ART_G_ID")));
            break;
        case TArtVarView::Alamgrupp:
            if (m_ladu.quArtAllGrupp().isActive() && !m_ladu.quArtAllGrupp().isEmpty())
                d.setValue(QStringLiteral("ART_SUB_ID"),
                           m_ladu.quArtAllGrupp().value(QStringLiteral("ART_SUB_ID")));
            break;
        case TArtVarView::Artikkel:
            // The item's own id goes into BAAS_ART_ID, not the base item that the item itself may
            // name. The row then belongs to this item, and ArtVarOwnerRefusal lets it be changed
            // here.
            if (m_ladu.quArtiklid().isActive() && !m_ladu.quArtiklid().isEmpty())
                d.setValue(QStringLiteral("BAAS_ART_ID"),
                           m_ladu.quArtiklid().value(QStringLiteral("ART_ID")));
            break;
        }
    };
}

// Builds a pair of datasets for each of the three views: the uses follow the current group,
// subgroup or item, and the choice values follow the current use. The wider scope a value list
// needs cannot come from that use, so it is passed in separate parameters with the prefix P_ when
// the list opens.
void TdmArtVar::createArtVarScopeDatasets() {
    const QString varOrder =
        QStringLiteral(" ORDER BY V.ART_VAR_VAR_VALUE_0, V.ART_G_ID, V.ART_SUB_ID, V.BAAS_ART_ID");
    const QString useOrder = QStringLiteral(
        " ORDER BY T.ART_VAR_TYYP_NIMI, U.ART_VAR_TYYP_ID, U.ART_G_ID, U.ART_SUB_ID, U.BAAS_ART_ID");
    const QString varSelect = QString::fromLatin1(kVarSelect);

    // --- from a group: general rows and those of the group, its subgroups
    // and its base items; a subgroup's row shows the subgroup's group ---
    const QString gSql =
        QStringLiteral(" OR U.ART_G_ID = :ART_G_ID OR S.ART_G_ID = :ART_G_ID OR B.ART_G_ID = :ART_G_ID");
    // A use that names only a subgroup has an empty group of its own; the IIF puts the subgroup's
    // group in its place. With subgroup 12 of group 3 the row shows 3. The condition is a plain
    // chain of ORs and needs no outer brackets.
    zq::db::QueryDataSet& gu = newDataSet(
        m_quArtGVarUse, QString::fromLatin1(kUseSelect)
                                .arg(QStringLiteral("IIF(U.ART_SUB_ID IS NULL, U.ART_G_ID, S.ART_G_ID)")) +
                            QStringLiteral("WHERE ") + general("U") + gSql + useOrder);
    gu.setObjectName(QStringLiteral("quArtGVarUse"));
    gu.setMasterSource(&m_ladu.dsArtGrupp());
    setupArtVarScopeView(gu, TArtVarView::Grupp, true);
    newDataSource(m_dsArtGVarUse, gu);
    // The scope tests stand in brackets because the type is joined to them with AND. Without the
    // brackets the ORs would let in values of other types.
    zq::db::QueryDataSet& gv = newDataSet(
        m_quArtGVarVar, varSelect + QStringLiteral("WHERE V.ART_VAR_TYYP_ID = :ART_VAR_TYYP_ID AND (") +
                            general("V") +
                            QStringLiteral(" OR V.ART_G_ID = :P_ART_G_ID OR S.ART_G_ID = :P_ART_G_ID "
                                           "OR B.ART_G_ID = :P_ART_G_ID)") +
                            varOrder);
    gv.setObjectName(QStringLiteral("quArtGVarVar"));
    gv.setMasterSource(m_dsArtGVarUse);
    setupArtVarScopeView(gv, TArtVarView::Grupp, false);
    // The group is taken from the list of groups and not from the use the values hang on, since a
    // general use has no group and the group's own values would then be missing. With the list of
    // groups closed the parameter is null, and a comparison with null matches no row: only general
    // values remain.
    gv.beforeOpen = [this](zq::db::DataSet& d) {
        static_cast<zq::db::QueryDataSet&>(d).setParam(
            QStringLiteral("P_ART_G_ID"), m_ladu.quArtGrupp().isActive()
                                              ? m_ladu.quArtGrupp().value(QStringLiteral("ART_G_ID"))
                                              : QVariant());
    };

    // --- from a subgroup: general rows, the group's own rows, the
    // subgroup's and those of the group's base items outside other
    // subgroups ---
    newDataSource(m_dsArtAllGruppVar, m_ladu.quArtAllGrupp());
    // For subgroup 12 of group 3, a base item of group 3 is included when it has no subgroup or
    // has 12, and left out when it has 14. The group's rows are limited to those that name neither
    // a subgroup nor a base item, so that rows of a sister subgroup do not slip in through their
    // group.
    zq::db::QueryDataSet& su = newDataSet(
        m_quArtAllGVarUse,
        QString::fromLatin1(kUseSelect).arg(QStringLiteral("U.ART_G_ID")) + QStringLiteral("WHERE ") +
            general("U") +
            QStringLiteral(" OR (U.ART_G_ID = :ART_G_ID AND U.ART_SUB_ID IS NULL AND U.BAAS_ART_ID IS NULL) "
                           "OR U.ART_SUB_ID = :ART_SUB_ID OR (B.ART_G_ID = :ART_G_ID AND "
                           "(B.ART_SUB_ID IS NULL OR B.ART_SUB_ID = :ART_SUB_ID))") +
            useOrder);
    su.setObjectName(QStringLiteral("quArtAllGVarUse"));
    su.setMasterSource(m_dsArtAllGruppVar);
    setupArtVarScopeView(su, TArtVarView::Alamgrupp, true);
    newDataSource(m_dsArtAllGVarUse, su);
    zq::db::QueryDataSet& sv = newDataSet(
        m_quArtAllGVarVar,
        varSelect + QStringLiteral("WHERE V.ART_VAR_TYYP_ID = :ART_VAR_TYYP_ID AND (") + general("V") +
            QStringLiteral(
                " OR (V.ART_G_ID = :P_ART_G_ID AND V.ART_SUB_ID IS NULL AND V.BAAS_ART_ID IS NULL) "
                "OR V.ART_SUB_ID = :P_ART_SUB_ID OR (B.ART_G_ID = :P_ART_G_ID AND "
                "(B.ART_SUB_ID IS NULL OR B.ART_SUB_ID = :P_ART_SUB_ID)))") +
            varOrder);
    sv.setObjectName(QStringLiteral("quArtAllGVarVar"));
    sv.setMasterSource(m_dsArtAllGVarUse);
    setupArtVarScopeView(sv, TArtVarView::Alamgrupp, false);
    // Both parameters are filled on opening, for the same reason as in the group view: the current
    // use may be general or the group's and name no subgroup.
    sv.beforeOpen = [this](zq::db::DataSet& d) {
        auto& q = static_cast<zq::db::QueryDataSet&>(d);
        const bool on = m_ladu.quArtAllGrupp().isActive();
        q.setParam(QStringLiteral("P_ART_G_ID"),
                   on ? m_ladu.quArtAllGrupp().value(QStringLiteral("ART_G_ID")) : QVariant());
        q.setParam(QStringLiteral("P_ART_SUB_ID"),
                   on ? m_ladu.quArtAllGrupp().value(QStringLiteral("ART_SUB_ID")) : QVariant());
    };

    // --- from an item: rows whose group, subgroup and base item are each
    // empty or the item's ---
    zq::db::QueryDataSet& au = newDataSet(
        m_quBaasArtVarUse,
        QString::fromLatin1(kUseSelect).arg(QStringLiteral("U.ART_G_ID")) +
            QStringLiteral(
                "WHERE (U.ART_G_ID IS NULL OR U.ART_G_ID = :ART_G_ID) AND (U.ART_SUB_ID IS NULL OR "
                "U.ART_SUB_ID = :ART_SUB_ID) AND (U.BAAS_ART_ID IS NULL OR U.BAAS_ART_ID = :ART_ID)") +
            useOrder);
    au.setObjectName(QStringLiteral("quBaasArtVarUse"));
    au.setMasterSource(&m_ladu.dsArtiklid());
    setupArtVarScopeView(au, TArtVarView::Artikkel, true);
    newDataSource(m_dsBaasArtVarUse, au);
    // The last bracket is left open on purpose. Whoever uses the text either closes it at once, or
    // first adds one more base item to accept; either way the bracket must be closed before the
    // order by.
    const QString itemScope = QStringLiteral(
        "(V.ART_G_ID IS NULL OR V.ART_G_ID = :P_ART_G_ID) AND (V.ART_SUB_ID IS NULL OR "
        "V.ART_SUB_ID = :P_ART_SUB_ID) AND (V.BAAS_ART_ID IS NULL OR V.BAAS_ART_ID = :P_ART_ID");
    zq::db::QueryDataSet& av = newDataSet(
        m_quBaasArtVarVar, varSelect + QStringLiteral("WHERE V.ART_VAR_TYYP_ID = :ART_VAR_TYYP_ID AND ") +
                               itemScope + QStringLiteral(")") + varOrder);
    av.setObjectName(QStringLiteral("quBaasArtVarVar"));
    av.setMasterSource(m_dsBaasArtVarUse);
    setupArtVarScopeView(av, TArtVarView::Artikkel, false);
    // Without a current item all the parameters are null, and just the rows with no owner match.
    // The base item is set only on request, as only one of the two selects has a parameter for it.
    const auto itemParams = [this](zq::db::QueryDataSet& q, bool withBase) {
        const bool on = m_ladu.quArtiklid().isActive() && !m_ladu.quArtiklid().isEmpty();
        const auto of = [&](const char* name) {
            return on ? m_ladu.quArtiklid().value(QString::fromLatin1(name)) : QVariant();
        };
        q.setParam(QStringLiteral("P_ART_G_ID"), of("ART_G_ID"));
        q.setParam(QStringLiteral("P_ART_SUB_ID"), of("ART_SUB_ID"));
        q.setParam(QStringLiteral("P_ART_ID"), of("ART_ID"));
        if (withBase)
            q.setParam(QStringLiteral("P_BAAS_ART_ID"), of("BAAS_ART_ID"));
    };
    av.beforeOpen = [itemParams](zq::db::DataSet& d) {
        itemParams(static_cast<zq::db::QueryDataSet&>(d), false);
    };

    // The choice values a value row of the item may take: those of its own
    // scope and those its base item's variants share.
    zq::db::QueryDataSet& vali = newDataSet(
        m_quValiArtVarVar, varSelect + QStringLiteral("WHERE V.ART_VAR_TYYP_ID = :P_ART_VAR_TYYP_ID AND ") +
                               itemScope + QStringLiteral(" OR V.BAAS_ART_ID = :P_BAAS_ART_ID)") +
                               QStringLiteral(" ORDER BY V.ART_VAR_VAR_VALUE_0"));
    vali.setObjectName(QStringLiteral("quValiArtVarVar"));
    // The type comes from the item's value row that is current when the list is opened. Without
    // such a row it is null, and the list is empty, general values included, because the type has
    // to match in any case.
    vali.beforeOpen = [this, itemParams](zq::db::DataSet& d) {
        auto& q = static_cast<zq::db::QueryDataSet&>(d);
        itemParams(q, true);
        q.setParam(QStringLiteral("P_ART_VAR_TYYP_ID"),
                   m_quArtVarValues->isActive() && !m_quArtVarValues->isEmpty()
                       ? m_quArtVarValues->value(QStringLiteral("ART_VAR_TYYP_ID"))
                       : QVariant());
    };

    // A view's choice values close with its uses, the uses with their
    // group or subgroup. (Plain pointers, not structured bindings: clang
    // before 16 cannot capture a binding in a lambda.)
    for (const auto& link : {std::pair{&gu, &gv}, std::pair{&su, &sv}, std::pair{&au, &av}}) {
        // The pointer is copied out and captured by value: the loop's variable is gone by the time
        // the dataset closes.
        auto* vars = link.second;
        link.first->afterClose = [vars](zq::db::DataSet&) {
            if (vars->isActive())
                vars->close();
        };
    }
    for (const auto& link : {std::pair{&m_ladu.quArtGrupp(), &gu}, std::pair{&m_ladu.quArtAllGrupp(), &su}}) {
        auto* uses = link.second;
        // These datasets belong to m_ladu, so the handler is chained on and not assigned over
        // theirs. Closing the groups closes their uses, and the uses' own handler then closes the
        // choice values. The list of items is not linked here.
        chainOnLadu(link.first->afterClose, [uses](zq::db::DataSet&) {
            if (uses->isActive())
                uses->close();
        });
    }
}

// True means the caller may go on, and that includes the cases with nothing to replace: no old
// value, or the same one twice. On failure the user has already been told here and false is
// returned, so the caller needs no message of its own.
bool TdmArtVar::ReplaceArtVarVar(int oldId, int newId, zq::db::Transaction& tr) {
    if (oldId == 0 || oldId == newId)
        return true;
    QString message;
    try {
        // Committed when this call started the transaction; a caller's keeps
        // the replacement pending for the caller to end.
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(tr, QStringLiteral("EXECUTE PROCEDURE ASENDA_ART_VAR_VAR(:OLD_ID, :NEW_ID)"));
        q.setParam(QStringLiteral("OLD_ID"), oldId);
        q.setParam(QStringLiteral("NEW_ID"), newId);
        q.execute();
        scope.commit();
        return true;
    } catch (const EZQError& e) {
        message = e.message().isEmpty() ? _("Tundmatu viga") : e.message();
    } catch (...) {
        // Errors of other types are caught as well and reported with a general text. None of them
        // leaves this method, which lets the caller decide by the result alone.
        message = _("Tundmatu viga");
    }
    getUserDialogs().Error(_("Tekkis viga:") + u'\n' + message, QStringLiteral("Teade"));
    return false;
}

// Returns the id picked, or 0 when there is no picker or nothing was chosen. The list holds the
// type's values of all scopes, and the value about to be replaced is among them, so the caller has
// to compare the ids.
int TdmArtVar::PickArtVarVarOfType(int tyypId, zq::db::Transaction& tr) {
    if (!m_ladu.LihtValikHook)
        return 0;
    zq::db::QueryDataSet values(tr,
                                QStringLiteral("SELECT ART_VAR_VAR_ID, ART_VAR_VAR_VALUE_0 FROM ART_VAR_VAR "
                                               "WHERE ART_VAR_TYYP_ID = :ART_VAR_TYYP_ID "
                                               "ORDER BY ART_VAR_VAR_VALUE_0"));
    values.setObjectName(QStringLiteral("quAsendavArtVarVar"));
    values.setParam(QStringLiteral("ART_VAR_TYYP_ID"), tyypId);
    values.open();
    const std::optional<QVariant> chosen =
        m_ladu.LihtValikHook(values, _("Lisaomaduse valikväärtused"), QStringLiteral("ART_VAR_VAR_ID"),
                             QStringLiteral("ART_VAR_VAR_VALUE_0"), QVariant());
    values.close();
    return chosen ? chosen->toInt() : 0;
}

// Asks whether to delete and whether to put another value in its place. A return leaves the delete
// to the dataset; SilentAbort stops it. When a replacement is wanted the method ends by throwing
// in any case, because the row is then removed by the replacement and not by the dataset.
void TdmArtVar::quArtVarVarBeforeDelete(zq::db::DataSet& ds) {
    // The other programs have no picker: their delete is the plain one.
    if (!m_chooseArtVarVar)
        return;
    // Deleting a row that is still being typed only gives up the typing. Nothing is asked and no
    // stored row is removed.
    if (ds.isEditing()) {
        ds.cancel();
        throw zq::db::SilentAbort();
    }
    const int oldId = ds.value(QStringLiteral("ART_VAR_VAR_ID")).toInt();
    // A row without an id is not one that other rows could refer to, so there is nothing to
    // replace and the plain delete goes ahead.
    if (oldId == 0)
        return;
    const QString oldText = ds.value(QStringLiteral("ART_VAR_VAR_VALUE_0")).toString();
    UserDialogs& dlg = getUserDialogs();
    if (!dlg.askYesNo(QStringLiteral("Kas soovite lisaomaduse valikväärtust '") + oldText +
                          QStringLiteral("' kustutada?"),
                      QStringLiteral("Kinnita"), DialogAnswer::No))
        throw zq::db::SilentAbort();
    const QString caption = QStringLiteral("Lisaomaduse valikväärtust kustutamine");
    const DialogAnswer replace = dlg.askYesNoCancel(
        QStringLiteral("Kas soovite valida asendava väärtuse (asendab kustutatava igal pool)?"), caption,
        DialogAnswer::Cancel);
    // The three answers go separate ways: No deletes without a replacement, Yes goes on to the
    // picker, and Cancel leaves the row as it is.
    if (replace == DialogAnswer::No)
        return;
    if (replace != DialogAnswer::Yes)
        throw zq::db::SilentAbort();
    // The cast holds because this handler is set on m_quArtVarVar, which is a QueryDataSet. The
    // picker and the replacement work in the same transaction as the list.
    zq::db::Transaction& tr = *static_cast<zq::db::QueryDataSet&>(ds).transaction();
    const int newId = m_chooseArtVarVar(ds.value(QStringLiteral("ART_VAR_TYYP_ID")).toInt(), tr);
    if (newId == 0)
        throw zq::db::SilentAbort();
    // The picker may offer the very value that is being deleted. ReplaceArtVarVar would take equal
    // ids as nothing to do and report success, so the case is stopped here with a warning.
    if (newId == oldId) {
        dlg.Warning(QStringLiteral("Lisaomaduse valikväärtust ei saa iseendaga asendada!"));
        throw zq::db::SilentAbort();
    }
    // The picker hands back only an id; the text is read for the last question, so that the user
    // sees what will take the old value's place.
    const QString newText =
        zq::db::selectValue(
            tr, QStringLiteral("SELECT ART_VAR_VAR_VALUE_0 FROM ART_VAR_VAR WHERE ART_VAR_VAR_ID = :ID"),
            {{QStringLiteral("ID"), newId}})
            .toString();
    {
        TCursorScope wait(CursorShape::HourGlass);
        // Work still pending is committed first, so undoing a failed replacement takes back the
        // replacement and nothing done before it. This happens before the last question, so the
        // earlier work stays committed even if the user then cancels.
        if (tr.isActive())
            tr.commitRetaining();
        if (dlg.askOkCancel(QStringLiteral("Kustutame lisaomaduse valikväärtuse '") + oldText +
                                QStringLiteral("'\nja asendame igal pool väärtusega '") + newText +
                                QStringLiteral("' ?\n\nNB! Kustutamine ei ole tagasi pööratav!"),
                            caption, DialogAnswer::Cancel, MessageKind::Warning)) {
            // The replacement is kept, or undone when it fails.
            zq::db::RetainingScope replace(tr);
            // The transaction is held by the scope outside, so the call leaves its change pending
            // and it is this commit that keeps it. After a failure the commit is passed over, and
            // the list is not reopened.
            if (ReplaceArtVarVar(oldId, newId, tr)) {
                replace.commit();
                // The row is gone from the database already: the list
                // shows it so, and its own delete is given up below.
                ReopenDataSet(ds);
            }
        }
    }
    // Reached after a cancelled, a failed and a successful replacement alike. In none of them may
    // the dataset go on with its own delete.
    throw zq::db::SilentAbort();
}

// Fills whichever of the results the caller asked for; each pointer may be null. For an unknown
// type it returns before touching any of them, so the caller has to give its variables a starting
// value.
void TdmArtVar::GetArtVarTyypInfo(int tyypId, bool* hasList, int* kind, QString* valueColumn,
                                  std::vector<TArtVarListItem>* list) {
    zq::db::QueryDataSet& types = quluArtVarTyybid();
    if (!types.isActive())
        types.open();
    // The current row is tried first, which saves a search when the same type is asked for again.
    // Otherwise the search moves the current row of a look-up that others share.
    if ((types.isEmpty() || types.value(QStringLiteral("ART_VAR_TYYP_ID")).toInt() != tyypId) &&
        !types.locate(QStringLiteral("ART_VAR_TYYP_ID"), tyypId))
        return;
    const int k = types.value(QStringLiteral("ART_VAR_TYPE")).toInt();
    if (hasList)
        *hasList = k == ArtVarJahEi || k == ArtVarValik;
    if (list) {
        // The list is emptied first, so for kinds without a list the caller gets an empty one and
        // not the items of an earlier call. Yes and no get the fixed values 1 and 0, a choice gets
        // the ids of its values.
        list->clear();
        if (k == ArtVarJahEi) {
            list->push_back({m_dm.JahText.isEmpty() ? _("Jah") : m_dm.JahText, 1});
            list->push_back({m_dm.EiText.isEmpty() ? _("Ei") : m_dm.EiText, 0});
        } else if (k == ArtVarValik) {
            zq::db::QueryDataSet& values = quluArtVarVar();
            // A list left open still holds the rows of the type it was opened for. It is closed
            // before the parameter changes, and opening it again reads the values of this type.
            if (values.isActive())
                values.close();
            values.setParam(QStringLiteral("ART_VAR_TYYP_ID"), tyypId);
            values.open();
            // The look-up is a shared member, so it is closed on failure too before the error goes
            // on to the caller.
            try {
                for (values.first(); !values.eof(); values.next())
                    list->push_back({values.value(QStringLiteral("ART_VAR_VAR_VALUE_0")).toString(),
                                     values.value(QStringLiteral("ART_VAR_VAR_ID")).toInt()});
            } catch (...) {
                values.close();
                throw;
            }
            values.close();
        }
    }
    if (kind)
        *kind = k;
    if (valueColumn) {
        // The kind's number is the index, so the order of the names must follow the numbering of
        // the kinds. Kind 1 gives ART_VAR_VALUE_1 and kind 3 gives ART_VAR_VAR_ID, since a choice
        // is stored as the id of its value. A number outside 0 to 4 gives an empty name, which the
        // caller has to expect.
        static const char* const columns[] = {"ART_VAR_VALUE_0", "ART_VAR_VALUE_1", "ART_VAR_VALUE_2",
                                              "ART_VAR_VAR_ID", "ART_VAR_VALUE_4"};
        *valueColumn = k >= 0 && k <= 4 ? QString::fromLatin1(columns[k]) : QString();
    }
}

} // namespace zq::ledger::artvar
