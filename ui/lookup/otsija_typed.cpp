#include "ui/lookup/otsija.h"

#include "core/db/database.h"
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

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

} // namespace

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
