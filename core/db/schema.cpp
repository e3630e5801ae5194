#include "core/db/schema.h"

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/file_writer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <optional>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

using namespace zq::util;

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

bool isBlank(const QString& s) {
    return s.trimmed().isEmpty();
}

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

QString schemaScriptChecksum(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

namespace {

// kEarlierChecksumsFile of a folder: file name -> checksums.
QHash<QString, QStringList> earlierChecksums(const QDir& dir) {
    QHash<QString, QStringList> out;
    QFile file(dir.filePath(QString::fromLatin1(kEarlierChecksumsFile)));
    if (!file.open(QIODevice::ReadOnly))
        return out;
    static const QRegularExpression line(QStringLiteral("^([0-9a-f]{40})\\s+\\*?(\\S+)\\s*$"));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const auto m = line.match(QString::fromUtf8(raw));
        if (m.hasMatch())
            out[m.captured(2)] << m.captured(1);
    }
    return out;
}

} // namespace

namespace {

// What identifies a file's content without reading it: a write changes its
// modification and change times, a replacement its inode.
struct FileStamp {
    qint64 size = -1, mtimeNs = 0, ctimeNs = 0, inode = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> fileStamp(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec, qint64(st.st_ino)};
}

// Scripts' checksums by file path, with the stamp of the file they were
// computed from. A file written less than kSettledNs before it was read is
// not recorded: a file system's clock is coarse, so a second write in the
// same tick may leave its times as they were ("racy" entries, as git's
// index has them); such a file is read at every load until it settles.
class ScriptChecksumCache {
public:
    explicit ScriptChecksumCache(QString path)
        : m_path(std::move(path)) {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        for (const ScriptChecksumEntry& e : parseScriptChecksumCache(file.readAll()))
            m_entries.insert(e.path, {FileStamp{e.size, e.mtimeNs, e.ctimeNs, e.inode}, e.checksum});
    }
    QString checksum(const QString& path, const FileStamp& stamp) const {
        const auto it = m_entries.constFind(path);
        return it != m_entries.constEnd() && it->first == stamp ? it->second : QString();
    }
    void record(const QString& path, const FileStamp& stamp, const QString& checksum) {
        constexpr qint64 kSettledNs = qint64(2) * 1000000000;
        const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000000;
        if (now - stamp.mtimeNs < kSettledNs || now - stamp.ctimeNs < kSettledNs)
            return;
        m_entries.insert(path, {stamp, checksum});
        m_changed = true;
    }
    // Written whole under a temporary name and renamed, without the files
    // gone since (test folders, older installations); a cache that cannot
    // be written only costs the next load its reading.
    void save() const {
        if (!m_changed)
            return;
        QByteArray out;
        for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
            if (!QFileInfo::exists(it.key()))
                continue;
            const FileStamp& st = it->first;
            out += scriptChecksumCacheLine({it->second, st.size, st.mtimeNs, st.ctimeNs, st.inode, it.key()});
        }
        try {
            QDir().mkpath(QFileInfo(m_path).absolutePath());
            zq::util::writeFileAtomically(m_path, out);
        } catch (const EZQError&) {
        }
    }

private:
    QString m_path;
    QHash<QString, std::pair<FileStamp, QString>> m_entries;
    bool m_changed = false;
};

QString readScriptText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EZQError(QStringLiteral("Skripti ei saa lugeda: ") + file.fileName());
    return QString::fromUtf8(file.readAll());
}

std::vector<SchemaScript> loadScripts(const QString& folder, ScriptChecksumCache* cache) {
    std::vector<SchemaScript> scripts;
    QDir dir(folder);
    if (!dir.exists())
        throw EZQError(QStringLiteral("Andmebaasi skriptide kausta '%1' ei ole olemas (ZQ_SCHEMA_DIR)")
                           .arg(QDir::toNativeSeparators(folder)));
    const QHash<QString, QStringList> earlier = earlierChecksums(dir);
    const QString repeatables = QString::fromLatin1(kRepeatableFolder);
    QSet<QString> versioned;
    auto read = [&](const QString& subfolder, SchemaStage stage) {
        const QDir in(dir.filePath(subfolder));
        const QString prefix = stage == SchemaStage::Repeatable ? repeatables + u'/' : QString();
        for (const QString& f : in.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            const QString path = in.absoluteFilePath(f);
            if (stage == SchemaStage::Versioned)
                versioned.insert(f);
            else if (stage == SchemaStage::Data && versioned.contains(f))
                throw EZQError(QStringLiteral("Andmebaasi skript %1 on kaustas '%2' kaks korda")
                                   .arg(f, QDir::toNativeSeparators(folder)));
            const std::optional<FileStamp> stamp = cache ? fileStamp(path) : std::nullopt;
            if (const QString known = stamp ? cache->checksum(path, *stamp) : QString(); !known.isEmpty()) {
                scripts.push_back({prefix + f, QString(), earlier.value(prefix + f), {}, known, stage, path});
                continue;
            }
            SchemaScript script{prefix + f, readScriptText(path), earlier.value(prefix + f), {}, {}, stage,
                                {}};
            if (stamp)
                cache->record(path, *stamp, schemaScriptChecksum(script.text));
            scripts.push_back(std::move(script));
        }
    };
    read(QStringLiteral("."), SchemaStage::Versioned);
    read(repeatables, SchemaStage::Repeatable);
    read(QString::fromLatin1(kDataFolder), SchemaStage::Data);
    return scripts;
}

} // namespace

std::vector<SchemaScript> loadSchemaScripts(const QString& folder) {
    return loadScripts(folder, nullptr);
}

QHash<QString, QStringList> loadRetiredSchemaScripts(const QString& folder) {
    const QDir dir(folder);
    QHash<QString, QStringList> retired = earlierChecksums(dir);
    for (auto it = retired.begin(); it != retired.end();)
        it = dir.exists(it.key()) || dir.exists(QString::fromLatin1(kDataFolder) + u'/' + it.key())
                 ? retired.erase(it)
                 : std::next(it);
    return retired;
}

namespace {

// A script's line of the stamp, and the stamp of the lines hashed.
QByteArray stampLine(const SchemaScript& s) {
    return QString(s.name + u':' + s.checksum + u'\n').toUtf8();
}

QString stampText(const QCryptographicHash& hash) {
    return QStringLiteral("zq-schema ") + QString::fromLatin1(hash.result().toHex());
}

} // namespace

SchemaRunner::SchemaRunner(std::vector<SchemaScript> scripts, QHash<QString, QStringList> retired)
    : m_scripts(std::move(scripts))
    , m_retired(std::move(retired)) {
    // The versioned scripts first, the repeatable definitions after them,
    // the rows that need those last.
    std::stable_sort(m_scripts.begin(), m_scripts.end(), [](const SchemaScript& a, const SchemaScript& b) {
        return std::tie(a.stage, a.name) < std::tie(b.stage, b.name);
    });
    for (SchemaScript& s : m_scripts)
        if (s.file.isEmpty())
            s.checksum = schemaScriptChecksum(s.text);
    makeStamps();
}

void SchemaRunner::makeStamps() const {
    QStringList optional;
    for (const SchemaScript& s : m_scripts)
        if (!s.part.isEmpty() && !optional.contains(s.part))
            optional << s.part;
    // Every set of optional parts a database may have (there are a few),
    // each script's line of stampOf made once for all of them.
    std::vector<std::pair<qsizetype, QByteArray>> lines;
    lines.reserve(m_scripts.size());
    for (const SchemaScript& s : m_scripts)
        lines.emplace_back(s.part.isEmpty() ? -1 : optional.indexOf(s.part), stampLine(s));
    m_stamps.clear();
    for (qsizetype mask = 0; mask < (qsizetype(1) << optional.size()); ++mask) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const auto& [part, line] : lines)
            if (part < 0 || (mask & (qsizetype(1) << part)))
                hash.addData(line);
        m_stamps << stampText(hash);
    }
}

void SchemaRunner::readTexts() const {
    bool changed = false;
    for (SchemaScript& s : m_scripts) {
        if (s.file.isEmpty())
            continue;
        s.text = readScriptText(s.file);
        s.file.clear();
        const QString sum = schemaScriptChecksum(s.text);
        changed = changed || sum != s.checksum;
        s.checksum = sum;
    }
    if (changed)
        makeStamps();
}

const std::vector<SchemaScript>& SchemaRunner::scripts() const {
    readTexts();
    return m_scripts;
}

QString SchemaRunner::stampOf(const QSet<QString>& parts) const {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const SchemaScript& s : m_scripts)
        if (parts.contains(s.part))
            hash.addData(stampLine(s));
    return stampText(hash);
}

namespace {

// The trigger of the history table that takes the quick mark off the
// stamp in the transaction that changes the history (its rollback puts the
// mark back), and the mark: the stamp's last word while the history is the
// one the stamp was written over.
constexpr const char* kHistoryTrigger = "ZQ_SCHEMA_AJALUGU_MUUTUS";
constexpr const char* kQuickMark = " q";

// What the history table holds, as one digest: its rows' names and
// checksums in name order. A row added, removed or changed by hand, or by
// another version, changes it.
QString historyDigest(Database& db) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    Query q(
        tr,
        QStringLiteral("SELECT SKRIPT, KONTROLLSUMMA FROM %1").arg(QString::fromLatin1(kSchemaHistoryTable)));
    q.open();
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString().trimmed() + u':' + q.value(1).toString().trimmed();
    rows.sort();
    return QString::fromLatin1(
        QCryptographicHash::hash(rows.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

QString databaseDescription(Database& db) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    return selectValue(tr, QStringLiteral("SELECT RDB$DESCRIPTION FROM RDB$DATABASE")).toString().trimmed();
}

// The stamp "<scripts of a set of parts> <history digest>[ q]" is hex made
// here, never text read from the database.
void writeStamp(Database& db, const QString& stamp) {
    Transaction tr(db);
    Query(tr, stamp.isEmpty() ? QStringLiteral("COMMENT ON DATABASE IS NULL")
                              : QStringLiteral("COMMENT ON DATABASE IS '%1'").arg(stamp))
        .execute();
    tr.commit();
}

bool historyTriggerActive(Database& db) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    return selectValue(tr, QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1' AND "
                                          "COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0")
                               .arg(QLatin1String(kHistoryTrigger)))
        .isValid();
}

enum class StampCheck {
    No,
    ByHistory, // the history read and compared: the next apply writes the quick mark
    Quick,
};

// The stamp names this version's scripts of one set of parts; it proves the
// database has exactly those only while the history is the one the stamp
// was written over. While the quick mark stands the history trigger has
// seen no change since the stamp, so the open reads the one row of the
// description alone (reading the history cost every open a quarter of its
// time); without it the history is read and compared with the digest.
StampCheck checkStamp(Database& db, const QStringList& stamps) {
    QString stamp = databaseDescription(db);
    const QLatin1String mark(kQuickMark);
    const bool quick = stamp.endsWith(mark);
    if (quick)
        stamp.chop(mark.size());
    const qsizetype space = stamp.lastIndexOf(u' ');
    if (space <= 0 || !stamps.contains(stamp.left(space)))
        return StampCheck::No;
    if (quick)
        return StampCheck::Quick;
    try {
        return stamp.mid(space + 1) == historyDigest(db) ? StampCheck::ByHistory : StampCheck::No;
    } catch (const DbError&) {
        return StampCheck::No; // a history this user cannot read: status() tells
    }
}

} // namespace

bool SchemaRunner::stampMatches(Database& db) const {
    return checkStamp(db, m_stamps) != StampCheck::No;
}

void SchemaRunner::addImpliedPart(QString part, QString when, QString unless) {
    m_implied.push_back({std::move(part), std::move(when), std::move(unless)});
}

SchemaRunner SchemaRunner::fromFolders(const QStringList& folders) {
    return forDatabase(folders, {});
}

SchemaRunner SchemaRunner::forDatabase(const QStringList& baseFolders, const QStringList& optionalFolders,
                                       SchemaTexts texts) {
    std::vector<SchemaScript> all;
    QHash<QString, QStringList> retired;
    std::optional<ScriptChecksumCache> cache;
    if (texts == SchemaTexts::WhenNeeded)
        cache.emplace(schemaChecksumCacheFile());
    for (const QString& f : baseFolders + optionalFolders) {
        retired.insert(loadRetiredSchemaScripts(f));
        auto s = loadScripts(f, cache ? &*cache : nullptr);
        if (optionalFolders.contains(f))
            for (SchemaScript& script : s)
                script.part = f;
        all.insert(all.end(), s.begin(), s.end());
    }
    if (cache)
        cache->save();
    return SchemaRunner(std::move(all), std::move(retired));
}

namespace {

QString historyTable() {
    return QString::fromLatin1(kSchemaHistoryTable);
}

bool exists(Transaction& tr, const char* sql, const QString& name) {
    return selectValue(tr, QString::fromLatin1(sql), {{QStringLiteral("N"), name}}).isValid();
}

} // namespace

void SchemaRunner::ensureHistoryTable(Database& db) {
    Transaction tr(db);
    const QString table = historyTable();
    if (!exists(tr, "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N", table)) {
        Query(tr, QStringLiteral("CREATE TABLE %1 (SKRIPT VARCHAR(120) NOT NULL PRIMARY KEY, "
                                 "RAKENDATUD TIMESTAMP NOT NULL, KONTROLLSUMMA CHAR(40))")
                      .arg(table))
            .execute();
    } else if (!exists(tr,
                       "SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :N "
                       "AND RDB$FIELD_NAME = 'KONTROLLSUMMA'",
                       table)) {
        // A table from before checksums: its rows stay without one.
        Query(tr, QStringLiteral("ALTER TABLE %1 ADD KONTROLLSUMMA CHAR(40)").arg(table)).execute();
    }
    // Every user's open compares the table with the program's scripts.
    if (!exists(tr,
                "SELECT 1 FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME = :N "
                "AND RDB$USER = 'PUBLIC' AND RDB$PRIVILEGE = 'S'",
                table))
        Query(tr, QStringLiteral("GRANT SELECT ON %1 TO PUBLIC").arg(table)).execute();
    tr.commit();
    // A change of the history takes the quick mark off the stamp (see
    // checkStamp); made after the commit that made the table.
    Transaction trg(db);
    if (!exists(trg, "SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :N",
                QString::fromLatin1(kHistoryTrigger))) {
        Query(trg,
              QStringLiteral("CREATE TRIGGER %1 FOR %2 ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0 AS "
                             "DECLARE D VARCHAR(1000); BEGIN "
                             "SELECT TRIM(RDB$DESCRIPTION) FROM RDB$DATABASE INTO :D; "
                             "IF (D LIKE '%%3') THEN EXECUTE STATEMENT 'COMMENT ON DATABASE IS ''' || "
                             "REPLACE(LEFT(D, CHAR_LENGTH(D) - %4), '''', '''''') || ''''; END")
                  .arg(QLatin1String(kHistoryTrigger), table, QLatin1String(kQuickMark))
                  .arg(qstrlen(kQuickMark)))
            .execute();
        trg.commit();
    }
}

SchemaStatus SchemaRunner::status(Database& db) const {
    QHash<QString, QString> recorded;
    {
        Transaction tr(db, TransactionOptions::readCommittedReadOnly());
        Query q(tr, QStringLiteral("SELECT SKRIPT, KONTROLLSUMMA FROM %1").arg(historyTable()));
        q.open();
        while (q.next())
            recorded.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    }
    QSet<QString> parts{QString()};
    QSet<QString> shipped;
    for (const SchemaScript& s : m_scripts) {
        shipped.insert(s.name);
        if (recorded.contains(s.name))
            parts.insert(s.part);
    }
    SchemaStatus st;
    const QString underWay = QString::fromLatin1(kUpgradeUnderWay);
    for (auto it = recorded.begin(); it != recorded.end();) {
        if (!it.key().startsWith(underWay)) {
            ++it;
            continue;
        }
        const QString what = it.key().mid(underWay.size());
        const QLatin1String own(kUpgradeUnderWayBackup), along(kUpgradeUnderWayAlong);
        if (what.startsWith(own))
            st.upgradeBackup = what.mid(own.size());
        else if (what.startsWith(along))
            st.upgradeBackupsAlong << what.mid(along.size());
        it = recorded.erase(it);
    }
    st.upgradeBackupsAlong.sort();
    const auto pendingOf = [&](const QSet<QString>& of) {
        QStringList pending;
        for (const SchemaScript& s : m_scripts) {
            const auto it = recorded.constFind(s.name);
            if ((it == recorded.constEnd() || (s.repeatable() && *it != s.checksum)) && of.contains(s.part))
                pending << s.name;
        }
        return pending;
    };
    for (const SchemaScript& s : m_scripts) {
        const auto it = recorded.constFind(s.name);
        if (it != recorded.constEnd() && !(s.repeatable() && *it != s.checksum) && !it->isEmpty() &&
            *it != s.checksum && !s.earlierChecksums.contains(*it))
            st.changed << s.name;
    }
    st.pending = pendingOf(parts);
    // A database that is upgraded anyway gets the parts it should have had;
    // one that is up to date is left as it is.
    if (!st.pending.isEmpty()) {
        QSet<QString> more = parts;
        for (const ImpliedPart& i : m_implied)
            if (parts.contains(i.when) && !parts.contains(i.unless))
                more.insert(i.part);
        if (more != parts) {
            parts = more;
            st.pending = pendingOf(parts);
        }
    }
    st.stamp = stampOf(parts);
    for (auto it = recorded.constBegin(); it != recorded.constEnd(); ++it)
        if (!shipped.contains(it.key()) &&
            (!m_retired.contains(it.key()) || (!it->isEmpty() && !m_retired.value(it.key()).contains(*it))))
            st.unknown << it.key();
    st.unknown.sort();
    return st;
}

void SchemaRunner::refuseForeign(const SchemaStatus& status) {
    if (!status.unknown.isEmpty())
        throw EZQError(QStringLiteral("Andmebaasi on uuendanud programmi uuem versioon (skript %1, mida see "
                                      "versioon ei tunne); seda andmebaasi see versioon ei ava ega muuda. "
                                      "Paigalda programmi uuem versioon.")
                           .arg(status.unknown.front()));
    if (!status.changed.isEmpty())
        throw EZQError(QStringLiteral("Andmebaasi skript %1 on pärast andmebaasi rakendamist muudetud (selle "
                                      "kontrollsumma ei ole see, mis andmebaasis); rakendatud skripti ei "
                                      "muudeta, muudatus peab tulema uue skriptina")
                           .arg(status.changed.front()));
}

QStringList SchemaRunner::appliedScripts(Database& db) const {
    ensureHistoryTable(db);
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    Query q(tr, QStringLiteral("SELECT SKRIPT FROM %1 ORDER BY SKRIPT").arg(historyTable()));
    q.open();
    QStringList names;
    while (q.next())
        names << q.value(0).toString().trimmed();
    return names;
}

QStringList SchemaRunner::pendingScripts(Database& db) const {
    ensureHistoryTable(db);
    return status(db).pending;
}

void SchemaRunner::applyScript(Database& db, const SchemaScript& script) const {
    QStringList statements = splitSqlScript(script.text);
    Transaction tr(db);
    tr.start();
    // A script may change metadata from inside a block, where no query sees it.
    tr.noteMetadataChange();
    // Most metadata changes are carried out at the commit, so a failure
    // there names the script as well.
    int i = 0;
    try {
        for (; i < statements.size(); ++i)
            Query(tr, statements[i]).execute();
        Query rec(
            tr,
            QStringLiteral("%1 INTO %2 (SKRIPT, RAKENDATUD, KONTROLLSUMMA) VALUES (:S, :T, :K)%3")
                .arg(script.repeatable() ? QStringLiteral("UPDATE OR INSERT") : QStringLiteral("INSERT"),
                     historyTable(), script.repeatable() ? QStringLiteral(" MATCHING (SKRIPT)") : QString()));
        rec.setParam(QStringLiteral("S"), script.name);
        rec.setParam(QStringLiteral("T"), QDateTime::currentDateTime());
        rec.setParam(QStringLiteral("K"), script.checksum);
        rec.execute();
        if (m_beforeCommit)
            m_beforeCommit(script.name);
        statements << QStringLiteral("COMMIT");
        tr.commit();
    } catch (const EZQError& e) {
        if (tr.isActive())
            tr.rollback();
        // The log line of an unattended upgrade is all an administrator gets:
        // it carries the engine's whole reason and the statement's start.
        QString reason = e.message();
        if (const auto* dbError = dynamic_cast<const DbError*>(&e);
            dbError && !dbError->firebirdText().isEmpty())
            reason = dbError->firebirdText().split(u'\n', Qt::SkipEmptyParts).join(QStringLiteral("; "));
        const QString statement = statements.value(i).simplified();
        constexpr int kShownStatement = 200;
        throw EZQError(QStringLiteral("Andmebaasi uuendamine ebaõnnestus: skript %1, lause %2 (%3): %4")
                           .arg(script.name)
                           .arg(i + 1)
                           .arg(statement.size() > kShownStatement
                                    ? statement.left(kShownStatement) + QStringLiteral("…")
                                    : statement,
                                reason),
                       e.detail() + QStringLiteral("\nStatement: ") + statements.value(i));
    }
}

namespace {

// Whether the database has a trigger of its own (on connect, disconnect or
// a transaction's start, commit or rollback) that fires.
bool firesDatabaseTriggers(Database& db) {
    if (db.params().withoutDatabaseTriggers)
        return false;
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    return selectValue(tr, QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_TYPE >= 8192 AND "
                                          "COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 AND "
                                          "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ROWS 1"))
        .isValid();
}

} // namespace

int SchemaRunner::apply(Database& caller,
                        const std::function<void(int, int, const QString&)>& progress) const {
    // The scripts run from their texts, and the stamp written at the end
    // names the texts that ran.
    readTexts();
    ensureHistoryTable(caller);
    const SchemaStatus st = status(caller);
    refuseForeign(st);
    // Every script's commit would fire the database's own triggers, compiled
    // against the routines the database had: a script that changes what such
    // a trigger calls (a procedure's parameters) would fail at its commit
    // inside the old trigger. The scripts run on an attachment of their own
    // that fires none of them.
    Database own;
    if (!st.pending.isEmpty() && firesDatabaseTriggers(caller)) {
        ConnectionParams params = caller.params();
        params.withoutDatabaseTriggers = true;
        own = Database::attach(params);
    }
    Database& db = own.isAttached() ? own : caller;
    // No stamp while scripts run: a database left between two scripts (a
    // failure, a kill, a stop) is checked whole at its next open, by this
    // version or any other.
    if (!st.pending.isEmpty() && !databaseDescription(db).isEmpty())
        writeStamp(db, QString());
    int done = 0;
    for (const SchemaScript& script : m_scripts) {
        if (!st.pending.contains(script.name))
            continue;
        if (progress)
            progress(done, int(st.pending.size()), script.name);
        applyScript(db, script);
        ++done;
    }
    // The parts the database had are complete now: the quick check passes.
    if (checkStamp(db, m_stamps) != StampCheck::Quick)
        writeStamp(db, st.stamp + u' ' + historyDigest(db) +
                           (historyTriggerActive(db) ? QLatin1String(kQuickMark) : QLatin1String()));
    return done;
}

Database SchemaRunner::createDatabase(const ConnectionParams& params,
                                      const std::function<void(int, int, const QString&)>& progress) const {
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

QString schemaScriptsHash(const std::vector<SchemaScript>& scripts) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const SchemaScript& s : scripts) {
        hash.addData(s.name.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(s.text.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
    }
    return QString::fromLatin1(hash.result().toHex().left(20));
}

namespace {

// The bytes of a copied file reach the disk before its rename makes it count.
bool syncFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    return ::fsync(f.handle()) == 0;
}

} // namespace

SchemaTemplate::SchemaTemplate(QString kind, SchemaRunner runner)
    : m_kind(std::move(kind))
    , m_runner(std::move(runner))
    , m_fileName(m_kind + u'-' + schemaScriptsHash(m_runner.scripts()) + QStringLiteral(".fdb")) {}

QString SchemaTemplate::cacheFolder() {
    const QString env = qEnvironmentVariable("ZQ_TEMPLATE_DIR");
    if (!env.isEmpty())
        return env;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/zq/schema-templates");
}

QString schemaChecksumCacheFile() {
    const QString env = qEnvironmentVariable("ZQ_SCHEMA_CHECKSUMS");
    return !env.isEmpty() ? env : SchemaTemplate::cacheFolder() + QStringLiteral("/script-checksums.txt");
}

QString SchemaTemplate::shippedFolder() {
    if (!QCoreApplication::instance())
        return {};
    return QCoreApplication::applicationDirPath() + QStringLiteral("/schema-templates");
}

QString SchemaTemplate::existing() const {
    if (const QString shipped = shippedFolder(); !shipped.isEmpty()) {
        const QString file = shipped + u'/' + m_fileName;
        if (QFile::exists(file))
            return file;
    }
    const QString file = cacheFolder() + u'/' + m_fileName;
    return QFile::exists(file) ? file : QString();
}

QString SchemaTemplate::ensure(const std::function<void(int, int, const QString&)>& progress) const {
    if (const QString found = existing(); !found.isEmpty())
        return found;
    const QString folder = cacheFolder();
    const QString file = folder + u'/' + m_fileName;
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        return {};
    QLockFile lock(file + QStringLiteral(".lock"));
    // A builder that was killed leaves a lock whose process is gone, which
    // counts as stale at once; a live one may take long on a busy machine.
    lock.setStaleLockTime(10 * 60 * 1000);
    if (!lock.tryLock(10 * 60 * 1000))
        return {};
    if (QFile::exists(file))
        return file;
    return build(file, progress) ? file : QString();
}

bool SchemaTemplate::build(const QString& file,
                           const std::function<void(int, int, const QString&)>& progress) const {
    const QString building = file + QStringLiteral(".building");
    QFile::remove(building);
    m_runner.createDatabase(embeddedOwnerParams(building), progress).detach();
    if (!syncFile(building) || !QFile::rename(building, file)) {
        QFile::remove(building);
        return false;
    }
    return true;
}

Database SchemaTemplate::createCopy(const ConnectionParams& params,
                                    const std::function<void(int, int, const QString&)>& progress) const {
    const QString tmpl = ensure(progress);
    if (tmpl.isEmpty())
        return m_runner.createDatabase(params, progress);
    const QString& path = params.database;
    if (QFileInfo::exists(path))
        throw EZQError(
            QStringLiteral("Andmebaasi fail '%1' on juba olemas").arg(QDir::toNativeSeparators(path)));
    if (!QFile::copy(tmpl, path)) {
        QFile::remove(path);
        throw EZQError(QStringLiteral("Andmebaasi malli '%1' ei saa kopeerida faili '%2'")
                           .arg(QDir::toNativeSeparators(tmpl), QDir::toNativeSeparators(path)));
    }
    // As the engine makes its own files: the owner and the group may write.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::WriteGroup);
    Database db;
    try {
        if (!syncFile(path))
            throw EZQError(
                QStringLiteral("Andmebaasi faili '%1' ei saa kirjutada").arg(QDir::toNativeSeparators(path)));
        db = Database::attach(params);
        m_runner.apply(db, progress);
    } catch (...) {
        db = Database();
        QFile::remove(path);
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

// One build step writes one program's folder, so no lock is needed; the
// temporary name keeps a build that is killed from leaving a file that
// counts as done.
QString SchemaTemplate::makeIn(const QString& folder,
                               const std::function<void(int, int, const QString&)>& progress) const {
    const QString file = folder + u'/' + m_fileName;
    if (QFileInfo(file).isFile())
        return file;
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable())
        throw EZQError(QStringLiteral("Andmebaaside mallide kausta '%1' ei saa kirjutada")
                           .arg(QDir::toNativeSeparators(folder)));
    if (!build(file, progress))
        throw EZQError(
            QStringLiteral("Andmebaasi malli '%1' ei saa kirjutada").arg(QDir::toNativeSeparators(file)));
    return file;
}

std::vector<ScriptChecksumEntry> parseScriptChecksumCache(const QByteArray& bytes) {
    std::vector<ScriptChecksumEntry> entries;
    for (const QByteArray& line : bytes.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 6 || f[0].size() != 40 ||
            !std::all_of(f[0].begin(), f[0].end(), [](char c) { return std::isxdigit(uchar(c)) != 0; }))
            continue;
        ScriptChecksumEntry e;
        e.checksum = QString::fromLatin1(f[0]);
        e.size = f[1].toLongLong();
        e.mtimeNs = f[2].toLongLong();
        e.ctimeNs = f[3].toLongLong();
        e.inode = f[4].toLongLong();
        e.path = QString::fromUtf8(
            line.mid(f[0].size() + f[1].size() + f[2].size() + f[3].size() + f[4].size() + 5));
        entries.push_back(std::move(e));
    }
    return entries;
}

QByteArray scriptChecksumCacheLine(const ScriptChecksumEntry& e) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6\n")
        .arg(e.checksum)
        .arg(e.size)
        .arg(e.mtimeNs)
        .arg(e.ctimeNs)
        .arg(e.inode)
        .arg(e.path)
        .toUtf8();
}

} // namespace zq::db
