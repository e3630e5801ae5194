/*
 * Turns typed words into a search condition and the condition into a query on L_DOK_HEAD. Parse
 * sorts each word into number, type or partner text, asking the database which words are type
 * codes; Search builds its SQL from the parts that were filled and opens it. Both use the caller's
 * transaction and start it if needed.
 */
#include "warehouse/stockdocs_ui/ldokvalik.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"

#include <QRegularExpression>
#include <QStringList>

namespace zq::stockdocs {

TLDokValik::TLDokValik(zq::db::Transaction& transaction)
    : m_tr(transaction) {}

TLDokValik::~TLDokValik() = default;

TLDokValikTingimus TLDokValik::Parse(const QString& text) {
    TLDokValikTingimus condition;
    QStringList rest;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    m_tr.ensureStarted();
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
        bool number = false;
        const int nr = word.toInt(&number);
        // Only the first positive number is taken. In "12 34" the 12 becomes dokNr and 34 goes on
        // to the type test and then to the partner text, as do 0, a negative number and one too
        // large for int.
        if (number && nr > 0 && condition.dokNr <= 0) {
            condition.dokNr = nr;
            continue;
        }
        // The cheap tests come first, so no query runs once a type is found or for a word longer
        // than ten characters.
        if (condition.dokTyyp.isEmpty() && word.size() <= 10 &&
            zq::db::selectValue(m_tr,
                                QStringLiteral("SELECT 1 FROM DOK_TYYP WHERE UPPER(DOK_TYYP_KOOD) = :KOOD"),
                                {{QStringLiteral("KOOD"), word.toUpper()}})
                    .toInt() == 1) {
            condition.dokTyyp = word.toUpper();
            continue;
        }
        rest << word;
    }
    condition.partner = rest.join(u' ');
    return condition;
}

zq::db::QueryDataSet& TLDokValik::Search(const TLDokValikTingimus& condition) {
    QStringList sql = {
        QStringLiteral("SELECT H.L_DOK_HEAD_ID, H.DOK_TYYP_KOOD, H.TEH_LIIK_KOOD, H.DOK_NR, H.DOK_KUUP, "
                       "P.NIMI AS PART_NIMI"),
        QStringLiteral("FROM L_DOK_HEAD H LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID"),
        QStringLiteral("WHERE H.STATE = 0")};
    // Each optional line here has a matching setParam below under the same test, and the two must
    // change together. A condition with no parts lists all heads with STATE 0.
    if (!condition.dokTyyp.isEmpty())
        sql << QStringLiteral("AND H.DOK_TYYP_KOOD = :DOK_TYYP");
    if (condition.dokNr > 0)
        sql << QStringLiteral("AND H.DOK_NR = :DOK_NR");
    if (!condition.partner.isEmpty())
        sql << QStringLiteral("AND (P.NIMI CONTAINING :PARTNER OR P.KOOD CONTAINING :PARTNER)");
    sql << QStringLiteral("ORDER BY H.DOK_KUUP DESC, H.DOK_NR DESC, H.L_DOK_HEAD_ID DESC");
    // This destroys the dataset of the previous search, so a reference returned earlier must not
    // be used after a new Search.
    m_result = std::make_unique<zq::db::QueryDataSet>(m_tr, sql.join(u'\n'));
    m_result->setReadOnly(true);
    if (!condition.dokTyyp.isEmpty())
        m_result->setParam(QStringLiteral("DOK_TYYP"), condition.dokTyyp);
    if (condition.dokNr > 0)
        m_result->setParam(QStringLiteral("DOK_NR"), condition.dokNr);
    if (!condition.partner.isEmpty())
        m_result->setParam(QStringLiteral("PARTNER"), condition.partner);
    m_tr.ensureStarted();
    m_result->open();
    const std::pair<const char*, const char*> labels[] = {
        {"L_DOK_HEAD_ID", "ID"}, {"DOK_TYYP_KOOD", "Tüüp"}, {"TEH_LIIK_KOOD", "Tehinguliik"},
        {"DOK_NR", "Number"},    {"DOK_KUUP", "Kuupäev"},   {"PART_NIMI", "Partner"}};
    for (const auto& [field, label] : labels)
        m_result->fieldByName(QLatin1String(field)).setDisplayLabel(zq::util::_(label));
    return *m_result;
}

} // namespace zq::stockdocs
