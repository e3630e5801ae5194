#include "core/db/dberror.h"

#include "core/db/fbapi.h"

#include <firebird/Interface.h>
#include <ibase.h>
#include <iberror.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

using namespace zq::util;

namespace zq::db {

DbError::DbError(QString message, QString firebirdText, std::vector<std::intptr_t> gdsCodes, int sqlCode,
                 QString sqlState)
    : EZQError(std::move(message), std::move(firebirdText))
    , m_codes(std::move(gdsCodes))
    , m_sqlCode(sqlCode)
    , m_sqlState(std::move(sqlState)) {}

bool DbError::hasCode(std::intptr_t code) const {
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool DbError::isUpdateConflict() const {
    return hasCode(isc_update_conflict) || hasCode(isc_concurrent_transaction) ||
           (hasCode(isc_deadlock) && !hasCode(isc_lock_conflict));
}

bool DbError::isLockConflict() const {
    return hasCode(isc_lock_conflict) || hasCode(isc_deadlock);
}

bool DbError::isConflictToRetry() const {
    if (hasCode(isc_lock_conflict) || hasCode(isc_lock_timeout))
        return false;
    return hasCode(isc_update_conflict) || hasCode(isc_deadlock);
}

bool DbError::isConnectionLost() const {
    return hasCode(isc_network_error) || hasCode(isc_net_read_err) || hasCode(isc_net_write_err) ||
           hasCode(isc_lost_db_connection) || hasCode(isc_conn_lost) || hasCode(isc_shutdown) ||
           hasCode(isc_att_shutdown);
}

bool DbError::isLoginFailed() const {
    return hasCode(isc_login);
}

bool DbError::isUniqueViolation() const {
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

std::optional<DbError::ColumnRefusal> DbError::columnRefusal() const {
    if (!hasCode(isc_not_valid))
        return std::nullopt;
    // validation error for column "ROW_T"."KOOD", value "*** null ***"
    static const QRegularExpression line(
        QStringLiteral(R"re(validation error for column ("[^"]+"\."[^"]+"), value "(.*)"\s*$)re"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(detail());
    if (!m.hasMatch())
        return std::nullopt;
    const QString value = m.captured(2);
    const bool isNull = value == u"*** null ***";
    return ColumnRefusal{m.captured(1), isNull ? QString() : value, isNull};
}

// "no permission for UPDATE access to TABLE FIRMAD": the refused operation
// and object in Estonian. A write the user's role does not allow is, for
// the user, data that his rights let him only read; the engine's own line
// stays in the detail for the log. Empty for another refusal of the same
// code (a database file the server may not write), which keeps that line.
QString noPermissionMessage(const QString& fbText) {
    static const QRegularExpression line(
        QStringLiteral(R"re(no permission for (\w+) access to (\w+) "?([^"\s]+)"?)re"));
    const QRegularExpressionMatch m = line.match(fbText);
    if (!m.hasMatch())
        return {};
    const QString operation = m.captured(1).toUpper();
    const QString kind = m.captured(2).toUpper();
    const QString object = m.captured(3);
    QString what;
    if (kind == u"TABLE")
        what = QStringLiteral("Tabeli %1 andmeid").arg(object);
    else if (kind == u"PROCEDURE")
        what = QStringLiteral("Protseduuri %1").arg(object);
    else if (kind == u"FUNCTION")
        what = QStringLiteral("Funktsiooni %1").arg(object);
    else if (kind == u"GENERATOR" || kind == u"SEQUENCE")
        what = QStringLiteral("Generaatorit %1").arg(object);
    else
        what = QStringLiteral("Objekti %1 %2").arg(kind, object);
    if (operation == u"INSERT")
        return what + QStringLiteral(" ei saa lisada: kasutaja õigused lubavad neid ainult lugeda");
    if (operation == u"UPDATE")
        return what + QStringLiteral(" ei saa muuta: kasutaja õigused lubavad neid ainult lugeda");
    if (operation == u"DELETE")
        return what + QStringLiteral(" ei saa kustutada: kasutaja õigused lubavad neid ainult lugeda");
    if (operation == u"SELECT" || operation == u"REFERENCES")
        return what + QStringLiteral(" ei saa lugeda: kasutaja õigustest ei piisa");
    if (operation == u"EXECUTE")
        return what + QStringLiteral(" ei saa käivitada: kasutaja õigustest ei piisa");
    if (operation == u"USAGE")
        return what + QStringLiteral(" ei saa kasutada: kasutaja õigused lubavad andmeid ainult lugeda");
    return {};
}

namespace fb {
namespace {

// The message the user sees: a short Estonian sentence for the failures a
// user can act on, Firebird's own first line otherwise.
QString userMessage(const std::vector<std::intptr_t>& codes, const QString& fbText) {
    auto has = [&](std::intptr_t c) { return std::find(codes.begin(), codes.end(), c) != codes.end(); };
    if (has(isc_login))
        return QStringLiteral("Vale kasutajanimi või parool");
    if (has(isc_network_error) || has(isc_net_read_err) || has(isc_net_write_err) ||
        has(isc_lost_db_connection) || has(isc_conn_lost))
        return QStringLiteral("Ühendus andmebaasiserveriga katkes või serverit ei leitud");
    if (has(isc_update_conflict) || has(isc_concurrent_transaction))
        return QStringLiteral("Kirjet muutis samal ajal teine kasutaja, proovi uuesti");
    if (has(isc_lock_conflict) || has(isc_deadlock))
        return QStringLiteral("Kirje on lukus, teine kasutaja töötab sellega");
    if (has(isc_unique_key_violation) || has(isc_no_dup))
        return QStringLiteral("Sellise võtmega kirje on juba olemas");
    // The engine's line names the file and the operation that failed (a
    // lock held by another program, a missing file): the user needs both.
    if (has(isc_io_error))
        return QStringLiteral("Andmebaasi faili ei saa avada: ") + fbText.section(u'\n', 0, 0);
    if (has(isc_numeric_out_of_range) || has(isc_arith_except))
        return QStringLiteral("Arvu ületäitumine või vigane väärtus: ") + fbText.section(u'\n', 0, 0);
    if (has(isc_no_priv)) {
        const QString refused = noPermissionMessage(fbText);
        if (!refused.isEmpty())
            return refused;
    }
    if (has(isc_malformed_string))
        return QStringLiteral("Tekst ei ole korrektne UTF-8");
    // A rule of the database's own (a PSQL exception) says in its text what
    // was refused: "exception N", "-NAME", "-text", "-At trigger ...".
    if (has(isc_except) || has(isc_except2)) {
        const QStringList lines = fbText.split(u'\n');
        if (lines.size() > 2 && lines.at(2).startsWith(u'-'))
            return lines.at(2).mid(1).trimmed();
    }
    return QStringLiteral("Andmebaasi viga: ") + fbText.section(u'\n', 0, 0);
}

} // namespace

void throwStatus(Firebird::IStatus* status, const char* what) {
    std::vector<std::intptr_t> codes;
    const intptr_t* v = status->getErrors();
    // A status vector is a sequence of (tag, value...) clusters ending in isc_arg_end.
    while (v && *v != isc_arg_end) {
        const intptr_t tag = *v++;
        if (tag == isc_arg_gds) {
            codes.push_back(*v++);
        } else if (tag == isc_arg_cstring) {
            v += 2;
        } else {
            ++v;
        }
    }
    char buf[2048];
    util()->formatStatus(buf, sizeof buf, status);
    QString text = QString::fromUtf8(buf);
    if (what)
        text = QString::fromUtf8(what) + QStringLiteral(": ") + text;
    int sqlCode = isc_sqlcode(status->getErrors());
    char state[6] = {};
    fb_sqlstate(state, status->getErrors());
    // The message first: the codes are moved into the error after it, and
    // arguments have no order of evaluation.
    QString message = userMessage(codes, QString::fromUtf8(buf));
    throw DbError(std::move(message), text, std::move(codes), sqlCode, QString::fromLatin1(state, 5));
}

} // namespace fb
} // namespace zq::db
