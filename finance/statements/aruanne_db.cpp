/*
 * Moves a statement description between a TAruanne and its row in ARU_TIITEL, or reads it from a
 * row of ARU_TIITEL_AJALUGU. Loading passes the stream column to LoadFromStream. Saving compares
 * the stored name and title, may ask the user, then updates the row with the stream and the
 * columns that repeat parts of its header. The work runs inside a TransactionScope, so it can join
 * a transaction the caller has already started.
 */
#include "finance/statements/aruanne_db.h"

#include "core/db/query.h"
#include "core/db/savepoint_scope.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/aruanne.h"

#include <QBuffer>

using zq::util::_;

namespace zq::statements {

bool LoadFromDb(TAruanne& aru, zq::db::Transaction& tr, int aruId, int historyId, bool withKplaan) {
    zq::db::TransactionScope scope(tr);
    // KPLAAN_ID is appended after the four fixed columns, which makes its index 4 below; a new
    // column in front of it would shift that index.
    const QString columns = QStringLiteral("ARU_BIN, ARU_ID, ARU_NIMI, ARU_TIITEL") +
                            (withKplaan ? QStringLiteral(", KPLAAN_ID") : QString());
    zq::db::Query q(tr, historyId > 0
                            ? QStringLiteral("SELECT ") + columns +
                                  QStringLiteral(" FROM ARU_TIITEL_AJALUGU WHERE ARU_TIITEL_AJALUGU_ID = :ID")
                            : QStringLiteral("SELECT ") + columns +
                                  QStringLiteral(" FROM ARU_TIITEL WHERE ARU_ID = :ID"));
    // A history row is found by its own key, and aruId then plays no part.
    q.setParam(QStringLiteral("ID"), historyId > 0 ? historyId : aruId);
    q.open();
    if (!q.next()) {
        q.close();
        scope.rollback();
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                               _("Ei leia sobivat aruannet andmebaasis"), _("Viga"));
        return false;
    }
    try {
        // QBuffer works on this array without copying it, so the array must outlive the buffer.
        QByteArray bytes = q.value(0).toByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        aru.LoadFromStream(buffer);
        if (withKplaan)
            aru.KplaanId = q.value(4).toString().trimmed();
    } catch (const zq::util::EZQError&) {
        // aru may have changed by now: after damage it holds the name "Viga" and no lines, while
        // KplaanId keeps its earlier value.
        q.close();
        scope.rollback();
        return false;
    }
    q.close();
    scope.commit();
    return true;
}

namespace {

QVariant dateOrNull(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant();
}

// Which of the stored texts the description would overwrite with another
// one; the title wins when both differ. Empty when nothing differs.
QString differingSubject(const QString& storedName, const QString& storedTitle, const TAruanne& aru) {
    QString subject;
    // Both sides are trimmed, so a stored " Bilanss " equals "Bilanss", but a difference in case
    // counts. A blank stored text never leads to a question.
    if (!storedName.trimmed().isEmpty() && storedName.trimmed() != aru.AruNimi.trimmed())
        subject = _("Aruande nimi");
    if (!storedTitle.trimmed().isEmpty() && storedTitle.trimmed() != aru.AruTiitel.trimmed())
        subject = _("Aruande tiitel");
    return subject;
}

} // namespace

bool SaveToDb(TAruanne& aru, zq::db::Transaction& tr, int aruId, bool withKplaan) {
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("SELECT ARU_NIMI, ARU_TIITEL FROM ARU_TIITEL WHERE ARU_ID = :ID"));
    q.setParam(QStringLiteral("ID"), aruId);
    q.open();
    if (!q.next()) {
        q.close();
        scope.rollback();
        zq::util::getUserDialogs().Error(_("Ei leia sobivat aruannet andmebaasis"), _("Viga"));
        return false;
    }
    // Compared before q.close(), while the row's values can still be read.
    const QString subject = differingSubject(q.value(0).toString(), q.value(1).toString(), aru);
    q.close();
    if (!subject.isEmpty() &&
        !zq::util::getUserDialogs().askYesNo(
            subject + _(" ei ole sama andmebaasis valituga.\n Kas kirjutame olemasoleva üle?"), _("Hoiatus"),
            zq::util::DialogAnswer::No)) {
        scope.rollback();
        return false;
    }
    // The whole stream is built in memory before the UPDATE touches the row.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        aru.SaveToStream(buffer);
    }
    try {
        // Encloses just the UPDATE, apart from earlier work in a transaction the caller had open;
        // release is reached only when execute succeeded.
        zq::db::SavepointScope savepoint(tr);
        zq::db::Query u(tr, QStringLiteral("UPDATE ARU_TIITEL SET ARU_NIMI = :NIMI, ARU_TIITEL = :TIITEL, "
                                           "KEHTIV_ALATES = :ALATES, KEHTIV_KUNI = :KUNI, ARU_BIN = :BIN") +
                                (withKplaan ? QStringLiteral(", KPLAAN_ID = :KPLAAN") : QString()) +
                                QStringLiteral(" WHERE ARU_ID = :ID"));
        u.setParam(QStringLiteral("NIMI"), aru.AruNimi);
        u.setParam(QStringLiteral("TIITEL"), aru.AruTiitel);
        u.setParam(QStringLiteral("ALATES"), dateOrNull(aru.KehtivAlates));
        u.setParam(QStringLiteral("KUNI"), dateOrNull(aru.KehtivKuni));
        u.setParam(QStringLiteral("BIN"), bytes);
        // The :KPLAAN placeholder is in the statement only under the same condition, so the two
        // tests must stay alike.
        if (withKplaan)
            u.setParam(QStringLiteral("KPLAAN"),
                       aru.KplaanId.trimmed().isEmpty() ? QVariant() : QVariant(aru.KplaanId.trimmed()));
        u.setParam(QStringLiteral("ID"), aruId);
        u.execute();
        savepoint.release();
    } catch (const std::exception&) {
        // The database's refusal (rights, a trigger) is the caller's to
        // report: the row stays as it was.
        scope.rollback();
        return false;
    }
    // In a transaction that the caller started, commitRetaining also commits the caller's earlier
    // changes, not just this row.
    if (scope.ownsTransaction())
        scope.commit();
    else
        tr.commitRetaining();
    return true;
}

bool aruanneExists(zq::db::Transaction& tr, int aruId) {
    zq::db::TransactionScope scope(tr);
    // The key itself is selected, and a matching key cannot be NULL, so a null result means that
    // no row matched.
    const bool found =
        !zq::db::selectValue(tr, QStringLiteral("SELECT ARU_ID FROM ARU_TIITEL WHERE ARU_ID = :ID"),
                             {{QStringLiteral("ID"), aruId}})
             .isNull();
    scope.commit();
    return found;
}

} // namespace zq::statements
