#include "core/db/schema.h"

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace zq::db {
namespace {

// "SET TERM ^ ;" / "SET TERM ; ^" with the current terminator at the end.
bool matchSetTerm(const QString& stmt, QString* newTerm) {
    static const QRegularExpression re(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(stmt);
    if (!m.hasMatch())
        return false;
    *newTerm = m.captured(1);
    return true;
}

bool isRunnerOwned(const QString& stmt) {
    static const QRegularExpression re(QStringLiteral("^\\s*(COMMIT(\\s+WORK)?|SET\\s+AUTODDL\\s+\\w+)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(stmt).hasMatch();
}

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

} // namespace

QStringList splitSqlScript(const QString& text) {
    QStringList out;
    QString term = QStringLiteral(";");
    QString current;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto flush = [&] {
        QString stmt = current.trimmed();
        current.clear();
        if (stmt.isEmpty())
            return;
        QString newTerm;
        if (matchSetTerm(stmt, &newTerm)) {
            term = newTerm;
            return;
        }
        if (!isRunnerOwned(stmt))
            out << stmt;
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            // Quoted text or identifier; a doubled quote stays inside.
            const qsizetype s = i++;
            while (i < n) {
                if (text[i] == c) {
                    if (i + 1 < n && text[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            current += QStringView(text).mid(s, i - s);
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            while (i < n && text[i] != u'\n')
                ++i;
            current += u' ';
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype e = text.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            current += u' ';
        } else if (QStringView(text).mid(i).startsWith(term)) {
            i += term.size();
            flush();
        } else {
            current += c;
            ++i;
        }
    }
    if (!isBlank(current))
        flush();
    return out;
}

std::vector<SchemaScript> loadSchemaScripts(const QString& folder) {
    std::vector<SchemaScript> scripts;
    QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            throw EZQError(QStringLiteral("Skripti ei saa lugeda: ") + file.fileName());
        scripts.push_back({f, QString::fromUtf8(file.readAll())});
    }
    return scripts;
}

SchemaRunner::SchemaRunner(std::vector<SchemaScript> scripts) : m_scripts(std::move(scripts)) {
    std::stable_sort(m_scripts.begin(), m_scripts.end(),
                     [](const SchemaScript& a, const SchemaScript& b) { return a.name < b.name; });
}

SchemaRunner SchemaRunner::fromFolders(const QStringList& folders) {
    std::vector<SchemaScript> all;
    for (const QString& f : folders) {
        auto s = loadSchemaScripts(f);
        all.insert(all.end(), s.begin(), s.end());
    }
    return SchemaRunner(std::move(all));
}

void SchemaRunner::ensureHistoryTable(Database& db) {
    Transaction tr(db);
    const QVariant exists = selectValue(
        tr, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"),
        {{QStringLiteral("N"), QString::fromLatin1(kSchemaHistoryTable)}});
    if (exists.isValid())
        return;
    Query(tr, QStringLiteral("CREATE TABLE %1 (SKRIPT VARCHAR(120) NOT NULL PRIMARY KEY, "
                             "RAKENDATUD TIMESTAMP NOT NULL, KONTROLLSUMMA CHAR(40) NOT NULL)")
                  .arg(QString::fromLatin1(kSchemaHistoryTable)))
        .execute();
    tr.commit();
}

QStringList SchemaRunner::appliedScripts(Database& db) {
    ensureHistoryTable(db);
    Transaction tr(db, {Isolation::ReadCommitted, true});
    Query q(tr, QStringLiteral("SELECT SKRIPT FROM %1 ORDER BY SKRIPT").arg(QString::fromLatin1(kSchemaHistoryTable)));
    q.open();
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QStringList SchemaRunner::pendingScripts(Database& db) {
    const QStringList applied = appliedScripts(db);
    QStringList pending;
    for (const SchemaScript& s : m_scripts)
        if (!applied.contains(s.name))
            pending << s.name;
    return pending;
}

int SchemaRunner::apply(Database& db, const std::function<void(int, int, const QString&)>& progress) {
    const QStringList pending = pendingScripts(db);
    int done = 0;
    for (const SchemaScript& script : m_scripts) {
        if (!pending.contains(script.name))
            continue;
        if (progress)
            progress(done, int(pending.size()), script.name);
        const QStringList statements = splitSqlScript(script.text);
        Transaction tr(db);
        tr.start();
        for (int i = 0; i < statements.size(); ++i) {
            try {
                Query(tr, statements[i]).execute();
            } catch (const EZQError& e) {
                tr.rollback();
                throw EZQError(QStringLiteral("Andmebaasi uuendamine ebaõnnestus: skript %1, lause %2: %3")
                                   .arg(script.name)
                                   .arg(i + 1)
                                   .arg(e.message()),
                               e.detail() + QStringLiteral("\nStatement: ") + statements[i]);
            }
        }
        Query rec(tr, QStringLiteral("INSERT INTO %1 (SKRIPT, RAKENDATUD, KONTROLLSUMMA) VALUES (:S, :T, :K)")
                          .arg(QString::fromLatin1(kSchemaHistoryTable)));
        rec.setParam(QStringLiteral("S"), script.name);
        rec.setParam(QStringLiteral("T"), QDateTime::currentDateTime());
        rec.setParam(QStringLiteral("K"),
                     QString::fromLatin1(QCryptographicHash::hash(script.text.toUtf8(), QCryptographicHash::Sha1).toHex()));
        rec.execute();
        tr.commit();
        ++done;
    }
    return done;
}

Database SchemaRunner::createDatabase(const ConnectionParams& params,
                                      const std::function<void(int, int, const QString&)>& progress) {
    Database db = Database::create(params);
    try {
        apply(db, progress);
    } catch (...) {
        // A half-built new database is of no use to anybody.
        try {
            db.drop();
        } catch (...) {
        }
        throw;
    }
    return db;
}

QString schemaRoot() {
    const QString env = qEnvironmentVariable("ZQ_SCHEMA_DIR");
    if (!env.isEmpty())
        return env;
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/schema");
        if (QDir(beside).exists())
            return beside;
    }
    return QStringLiteral(ZQ_SOURCE_SCHEMA_DIR);
}

} // namespace zq::db
