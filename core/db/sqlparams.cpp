/*
 * Rewrites named parameters to positional question marks in one pass from left to right. The first
 * words of the statement settle whether it is routine DDL, which is returned untouched, or an
 * EXECUTE BLOCK, which is rewritten only up to its body. Quoted parts and comments are copied as
 * they are, and a name is collected for each question mark written. The SQL is not validated: an
 * unclosed quote or comment simply runs to the end of the text.
 */
#include "core/db/sqlparams.h"

#include <QRegularExpression>

namespace zq::db {
namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The first words of the statement, upper-cased, ignoring comments.
QStringList leadingWords(const QString& sql, int count) {
    QStringList words;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    // The scan ends at the first character that is neither space, comment nor word: EXECUTE BLOCK
    // (A INTEGER = :A) gives just EXECUTE and BLOCK, even when four words are asked for.
    while (i < n && words.size() < count) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (isNameStart(c)) {
            const qsizetype s = i;
            while (i < n && isNameChar(sql[i]))
                ++i;
            words << sql.mid(s, i - s).toUpper();
        } else {
            break;
        }
    }
    return words;
}

// Every word after the first is checked because the object kind moves: second in CREATE TRIGGER,
// fourth in CREATE OR ALTER TRIGGER.
bool isRoutineDdl(const QStringList& w) {
    static const QStringList routines = {QStringLiteral("PROCEDURE"), QStringLiteral("TRIGGER"),
                                         QStringLiteral("FUNCTION"), QStringLiteral("PACKAGE")};
    if (w.isEmpty())
        return false;
    const QString& first = w[0];
    if (first != u"CREATE" && first != u"ALTER" && first != u"RECREATE")
        return false;
    // CREATE [OR ALTER] PROCEDURE / TRIGGER / FUNCTION / PACKAGE [BODY]
    for (int i = 1; i < w.size(); ++i)
        if (routines.contains(w[i]))
            return true;
    return false;
}

} // namespace

ParsedSql parseNamedParams(const QString& sql) {
    // Four words are needed to reach the object kind in the CREATE OR ALTER form; with three, such
    // a routine's own :names would be replaced.
    const QStringList words = leadingWords(sql, 4);
    if (isRoutineDdl(words))
        return {sql, {}};
    const bool executeBlock = words.size() >= 2 && words[0] == u"EXECUTE" && words[1] == u"BLOCK";

    ParsedSql out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    // Open parentheses outside quotes and comments. An AS inside them, as in a CAST, must not be
    // taken for the end of the EXECUTE BLOCK header.
    int depth = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Quoted text or identifier; a doubled quote stays inside.
            const qsizetype s = i++;
            while (i < n) {
                if (sql[i] == c) {
                    // Skipping both quotes keeps 'it''s :x' one quoted part, so its :x stays text.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.sql += QStringView(sql).mid(s, i - s);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype s = i;
            while (i < n && sql[i] != u'\n')
                ++i;
            out.sql += QStringView(sql).mid(s, i - s);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype e = end < 0 ? n : end + 2;
            out.sql += QStringView(sql).mid(i, e - i);
            i = e;
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            // The colon has a letter or underscore after it, so 10:30 does not get here. A = :id
            // OR B = :Id gives two question marks and the names ID, ID.
            qsizetype e = i + 1;
            while (e < n && isNameChar(sql[e]))
                ++e;
            out.names << sql.mid(i + 1, e - i - 1).toUpper();
            out.sql += u'?';
            i = e;
        } else if (executeBlock && depth == 0 && isNameStart(c) && (i == 0 || !isNameChar(sql[i - 1]))) {
            // The word is taken whole, so the AS at the end of ALIAS or the start of AS_OF does
            // not count as the keyword.
            qsizetype e = i;
            while (e < n && isNameChar(sql[e]))
                ++e;
            const QStringView word = QStringView(sql).mid(i, e - i);
            out.sql += word;
            i = e;
            if (word.compare(u"AS", Qt::CaseInsensitive) == 0) {
                // The block's body: its :names are its own variables.
                out.sql += QStringView(sql).mid(i);
                break;
            }
        } else {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            out.sql += c;
            ++i;
        }
    }
    return out;
}

} // namespace zq::db
