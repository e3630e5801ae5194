#include "ui/lookup/otsija.h"

#include "core/db/database.h"
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace zq::lookup {

namespace {

constexpr int kKindKonto = 1;
constexpr int kKindPartner = 14;
// The widths of the compared columns: a longer text names nothing (and is
// never cast into them).
constexpr qsizetype kKontoNrWidth = 10;
constexpr qsizetype kKoodWidth = 20;
constexpr qsizetype kNimiWidth = 150;

const char* const kTypedKonto =
    "SELECT KONTO_NR, KONTO_NIMI FROM KONTOPLAAN WHERE KONTO_NR = CAST(:KONTO_NR AS VARCHAR(10))";
// A partner's code in any case, or its id when the text is a whole number.
const char* const kTypedPartnerKood =
    "SELECT PART_ID, FULL_NAME FROM PARTNER WHERE TYYP_KOOD = 1 AND UPPER(KOOD) = UPPER(CAST(:KOOD AS "
    "VARCHAR(20))) UNION SELECT PART_ID, FULL_NAME FROM PARTNER WHERE TYYP_KOOD = 1 AND PART_ID = :PART_ID";
const char* const kTypedPartnerNimi = "SELECT PART_ID, FULL_NAME FROM PARTNER WHERE TYYP_KOOD = 1 AND "
                                      "UPPER(NIMI) = UPPER(CAST(:NIMI AS VARCHAR(150)))";

std::optional<int> wholeNumber(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

zq::db::Query& prepared(std::unique_ptr<zq::db::Query>& q, zq::db::Transaction& tr, const char* sql) {
    if (!q)
        q = std::make_unique<zq::db::Query>(tr, QString::fromLatin1(sql));
    else
        q->setTransaction(tr);
    return *q;
}

// The records a typed dimension code of a document row names: by its key
// or by its whole name or code (any case). :CONTEXT is the row's account for the
// sub-accounts.
struct TypedKind {
    int kind;
    const char* byKey;
    const char* byName;
    bool integerKey;
    qsizetype keyWidth, nameWidth;
};
const TypedKind kTypedKinds[] = {
    {1, "SELECT KONTO_NR, KONTO_NIMI FROM KONTOPLAAN WHERE KONTO_NR = CAST(:KEY AS VARCHAR(10))",
     "SELECT KONTO_NR, KONTO_NIMI FROM KONTOPLAAN WHERE UPPER(KONTO_NIMI) = UPPER(CAST(:NIMI AS "
     "VARCHAR(150)))",
     false, 10, 150},
    {2,
     "SELECT ALLKONTO_NR, ALLKONTO_NIMI FROM ALLKONTOD WHERE KONTO_NR = CAST(:CONTEXT AS VARCHAR(10)) AND "
     "ALLKONTO_NR = :KEY",
     "SELECT ALLKONTO_NR, ALLKONTO_NIMI FROM ALLKONTOD WHERE KONTO_NR = CAST(:CONTEXT AS VARCHAR(10)) AND "
     "UPPER(ALLKONTO_NIMI) = UPPER(CAST(:NIMI AS VARCHAR(100)))",
     true, 9, 100},
    {6, "SELECT LEPING_ID, NIMI FROM LEPING WHERE LEPING_ID = :KEY",
     "SELECT LEPING_ID, NIMI FROM LEPING WHERE UPPER(NIMI) = UPPER(CAST(:NIMI AS VARCHAR(100)))", true, 9,
     100},
    {7, "SELECT PROJEKT_ID, NIMI FROM PROJEKT WHERE PROJEKT_ID = :KEY",
     "SELECT PROJEKT_ID, NIMI FROM PROJEKT WHERE UPPER(KOOD) = UPPER(CAST(:NIMI AS VARCHAR(100))) OR "
     "UPPER(NIMI) = UPPER(CAST(:NIMI AS VARCHAR(100)))",
     true, 9, 100},
    {38, "SELECT RVK_ID, NIMI FROM RV_KLASS WHERE RVK_ID = CAST(:KEY AS VARCHAR(10))",
     "SELECT RVK_ID, NIMI FROM RV_KLASS WHERE UPPER(NIMI) = UPPER(CAST(:NIMI AS VARCHAR(150)))", false, 10,
     150},
};

// The one key the rows of the open statement name; empty for none or several.
QString uniqueKey(zq::db::Query& q, QString* name) {
    q.open();
    QString key;
    while (q.next()) {
        const QString k = q.value(0).toString().trimmed();
        if (!key.isEmpty() && k != key) {
            key.clear();
            break;
        }
        key = k;
        if (name)
            *name = q.value(1).toString().trimmed();
    }
    q.close();
    return key;
}

} // namespace

QString TdmOtsija::FindTypedRecord(int kind, const QString& text, zq::db::Transaction& tr,
                                   const QString& context, QString* name) {
    const QString typed = text.trimmed();
    const auto* k = std::find_if(std::begin(kTypedKinds), std::end(kTypedKinds),
                                 [kind](const TypedKind& t) { return t.kind == kind; });
    if (typed.isEmpty() || k == std::end(kTypedKinds))
        return {};
    const std::optional<int> number = wholeNumber(typed);
    zq::db::TransactionScope scope(tr);
    QString key;
    // The key first: a number that is some record's key names that record.
    if (typed.size() <= k->keyWidth && (!k->integerKey || number)) {
        zq::db::Query q(tr, QString::fromLatin1(k->byKey));
        q.setParam(QStringLiteral("KEY"), k->integerKey ? QVariant(*number) : QVariant(typed));
        if (kind == 2)
            q.setParam(QStringLiteral("CONTEXT"), context.trimmed());
        key = uniqueKey(q, name);
    }
    if (key.isEmpty() && typed.size() <= k->nameWidth) {
        zq::db::Query q(tr, QString::fromLatin1(k->byName));
        q.setParam(QStringLiteral("NIMI"), typed);
        if (kind == 2)
            q.setParam(QStringLiteral("CONTEXT"), context.trimmed());
        key = uniqueKey(q, name);
    }
    scope.commit();
    return key;
}

// The resolver pattern on the field protocol: one statement per way a text
// may name the record, prepared once and bound with the text; the record is
// taken only when exactly one is named. The caller's transaction is only
// read in (one started here for the read is ended here).
bool TdmOtsija::resolveTypedText(zq::db::Field& field, const QString& text, zq::db::Transaction* tr) {
    TFieldLookup lookup;
    const QString upperName = field.fieldName().toUpper();
    if (!GetFieldLookup(upperName, lookup) || (lookup.kind != kKindKonto && lookup.kind != kKindPartner))
        return false;
    zq::db::DataSet& ds = *field.dataSet();
    if (!tr)
        if (auto* q = qobject_cast<zq::db::QueryDataSet*>(&ds))
            tr = q->transaction();
    const QString typed = text.trimmed();
    if (!tr || typed.isEmpty())
        return false;
    const bool intoKey = upperName == lookup.keyField;
    if (!intoKey && upperName != lookup.nameField)
        return false; // a companion column: the list decides
    if (lookup.kind == kKindKonto && !intoKey)
        return false;

    if (m_typedAttachment != tr->database().handle()) {
        // A company opened again comes with a connection of its own.
        m_quTypedKonto.reset();
        m_quTypedPartnerKood.reset();
        m_quTypedPartnerNimi.reset();
        m_typedAttachment = tr->database().handle();
    }
    zq::db::Query* q = nullptr;
    if (lookup.kind == kKindKonto) {
        if (typed.size() > kKontoNrWidth)
            return false;
        q = &prepared(m_quTypedKonto, *tr, kTypedKonto);
        q->setParam(QStringLiteral("KONTO_NR"), typed);
    } else if (intoKey) {
        const std::optional<int> id = wholeNumber(typed);
        if (typed.size() > kKoodWidth && !id)
            return false;
        q = &prepared(m_quTypedPartnerKood, *tr, kTypedPartnerKood);
        q->setParam(QStringLiteral("KOOD"), typed.size() > kKoodWidth ? QVariant() : QVariant(typed));
        q->setParam(QStringLiteral("PART_ID"), id ? QVariant(*id) : QVariant());
    } else {
        if (typed.size() > kNimiWidth)
            return false;
        q = &prepared(m_quTypedPartnerNimi, *tr, kTypedPartnerNimi);
        q->setParam(QStringLiteral("NIMI"), typed);
    }

    QString key, name;
    bool unique = false;
    {
        zq::db::TransactionScope scope(*tr);
        q->open();
        if (q->next()) {
            key = q->value(0).toString().trimmed();
            name = q->value(1).toString().trimmed();
            unique = !q->next();
        }
        q->close();
        scope.commit();
    }
    if (!unique)
        return false;

    zq::db::Field* keyColumn = intoKey ? &field : ds.findField(lookup.keyField);
    zq::db::Field* nameColumn = intoKey ? ds.findField(lookup.nameField) : &field;
    if (ds.state() == zq::db::DataSetState::Browse)
        ds.edit();
    if (keyColumn)
        keyColumn->setAsString(key);
    // A calculated or read-only name is the record's own to fill.
    if (nameColumn && ds.state() != zq::db::DataSetState::Browse && nameColumn->isData() &&
        !nameColumn->isReadOnly())
        nameColumn->setAsString(name);
    return true;
}

} // namespace zq::lookup
