/*
 * Finds the transaction types that point to a description and moves their links from a central
 * description to a company one. linkColumns turns a kind into the columns that can hold such a
 * link, and both the search and the update loop over its result, so they cover the same places.
 * AskRelinkTehLiigid joins the two: it searches with a question and updates only when types were
 * found and the user agreed.
 */
#include "core/maindata/tehliik_links.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QList>
#include <QStringList>

using namespace zq::util;

namespace zq::maindata {

// Every value is a bound parameter; the work runs in the caller's
// transaction and is not committed here.

namespace {

// The link columns (table, id column, store column) of a description kind.
struct LinkColumns {
    const char* table;
    const char* id;
    const char* store;
};

// A print form can be linked from three places, so kind 3 gives three entries. An unknown kind
// gives an empty list, which the search reports as -1 and the update passes over.
QList<LinkColumns> linkColumns(int kind) {
    switch (kind) {
    case 1:
        return {{"TEH_LIIK", "KONT_ID", "KONT_OMA"}};
    case 2:
        return {{"TEH_LIIK", "EKR_VORMI_ID", "EKR_OMA"}};
    case 3:
        return {{"TEH_LIIK", "TRYKIVORM_ID", "TRYKIVORM_OMA"},
                {"TEH_LIIK", "TRYKIVORM_ID_2", "TRYKIVORM_OMA_2"},
                {"TEH_LIIK_TRYKIVORMID", "TRYKIVORM_ID", "TRYKIVORM_OMA"}};
    default:
        return {};
    }
}

QString kindTitle(int kind) {
    switch (kind) {
    case 1:
        return _("Konteering");
    case 2:
        return _("Ekraanivorm");
    default:
        return _("Trükivorm");
    }
}

} // namespace

int FindLinkedTehLiigid(int kind, int id, const QString& skipCode, const QString& question,
                        const QString& heading, zq::db::Transaction& tr, int store) {
    const QList<LinkColumns> links = linkColumns(kind);
    if (links.isEmpty())
        return -1;
    const QString skip = skipCode.trimmed();
    QStringList codes, lines;
    tr.ensureStarted();
    for (const LinkColumns& c : links) {
        const bool extra = QByteArray(c.table) == "TEH_LIIK_TRYKIVORMID";
        QString sql =
            extra ? QStringLiteral(
                        "SELECT DISTINCT T.TEH_LIIK_KOOD, T.DOK_TYYP_KOOD, T.TEH_LIIK_NIMI FROM "
                        "TEH_LIIK_TRYKIVORMID R JOIN TEH_LIIK T ON T.TEH_LIIK_KOOD = R.TEH_LIIK_KOOD "
                        "WHERE R.%1 = :ID AND R.%2 = :STORE")
                  : QStringLiteral("SELECT T.TEH_LIIK_KOOD, T.DOK_TYYP_KOOD, T.TEH_LIIK_NIMI FROM TEH_LIIK T "
                                   "WHERE T.%1 = :ID AND T.%2 = :STORE");
        // Column names cannot be bound as parameters, so they are put into the text; they come
        // only from the constants in linkColumns.
        sql = sql.arg(QString::fromLatin1(c.id), QString::fromLatin1(c.store));
        if (!skip.isEmpty())
            sql += QStringLiteral(" AND T.TEH_LIIK_KOOD <> :SKIP");
        zq::db::Query q(tr, sql + QStringLiteral(" ORDER BY 1"));
        q.setParam(QStringLiteral("ID"), id);
        q.setParam(QStringLiteral("STORE"), store);
        if (!skip.isEmpty())
            q.setParam(QStringLiteral("SKIP"), skip);
        q.open();
        while (q.next()) {
            const QString code = q.value(0).toString().trimmed();
            // A type can link to the same print form through several columns, but it is counted
            // and listed once.
            if (codes.contains(code))
                continue;
            codes << code;
            lines << QStringLiteral("* %1 (%2): %3")
                         .arg(code, q.value(1).toString().trimmed(), q.value(2).toString());
        }
    }
    if (heading.isEmpty())
        return int(codes.size());
    if (!codes.isEmpty()) {
        QString text = kindTitle(kind) + QStringLiteral(" \"") + heading + QStringLiteral("\"\n") +
                       _("Seotud tehinguliigid:") + u'\n' + lines.join(u'\n');
        if (!question.isEmpty()) {
            text += u'\n' + question;
            if (!getUserDialogs().askYesNo(text, _("Kinnita")))
                return -1;
        } else {
            getUserDialogs().Info(text, _("Teade"));
        }
    } else if (question.isEmpty()) {
        // Only a plain listing reports that nothing was found; with a question the call returns 0
        // silently, as there is nothing to agree to.
        getUserDialogs().Info(_("Ei leidnud midagi"), _("Teade"));
    }
    return int(codes.size());
}

bool AskRelinkTehLiigid(int kind, int oldId, zq::db::Transaction& tr, int newId, const QString& name) {
    const int found =
        FindLinkedTehLiigid(kind, oldId, {}, _("Muudame seosed ka nendel tehinguliikidel?"), name, tr, 1);
    if (found < 0)
        return false;
    // With 0 found nobody was asked, and that counts as agreement: the result is true without an
    // update.
    if (found > 0)
        RelinkTehLiigid(kind, oldId, {}, tr, newId);
    return true;
}

void RelinkTehLiigid(int kind, int oldId, const QString& skipCode, zq::db::Transaction& tr, int newId) {
    const QString skip = skipCode.trimmed();
    tr.ensureStarted();
    for (const LinkColumns& c : linkColumns(kind)) {
        // Matching the store as well as the id keeps a company description with the same number
        // apart. With kind 1, old id 7 and new id 12, a row with KONT_ID 7 and KONT_OMA 1 becomes
        // 12 and 2, while a row with 7 and 2 stays. For print forms each pair of columns is
        // updated on its own.
        QString sql =
            QStringLiteral("UPDATE %1 SET %2 = :NEW_ID, %3 = 2 WHERE %2 = :OLD_ID AND %3 = 1")
                .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.id), QString::fromLatin1(c.store));
        if (!skip.isEmpty())
            sql += QStringLiteral(" AND TEH_LIIK_KOOD <> :SKIP");
        zq::db::Query q(tr, sql);
        q.setParam(QStringLiteral("NEW_ID"), newId);
        q.setParam(QStringLiteral("OLD_ID"), oldId);
        if (!skip.isEmpty())
            q.setParam(QStringLiteral("SKIP"), skip);
        q.execute();
    }
}

} // namespace zq::maindata
