#include "core/db/query.h"

#include "core/db/database.h"
#include "core/db/database_impl.h"
#include "core/db/dberror.h"
#include "core/db/fbref.h"
#include "core/db/query_impl.h"
#include "core/db/sqlparams.h"
#include "core/db/transaction.h"

#include <ibase.h>

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

using namespace zq::util;

namespace zq::db {

using detail::Slot;

int FieldInfo::charLength() const {
    if (type != FieldType::Char && type != FieldType::VarChar)
        return length;
    // The message buffer holds the column's bytes: UTF8 takes up to four
    // per character, UNICODE_FSS three, the single-byte sets one. The low
    // byte is the character set, the high one its collation.
    switch (charSet & 0xFF) {
    case 4:
        return length / 4;
    case 3:
        return length / 3;
    default:
        return length;
    }
}

using detail::kWideText;

struct Query::Impl {
    Transaction* tr = nullptr;
    QString sql;
    ParsedSql parsed;
    // Each distinct name with its positions, in order of first appearance.
    // Resolved once per text: binding by name then only compares names.
    struct NamedParam {
        QString name; // upper-case
        QList<int> positions;
        // The caller's text that last named it. Held, so its characters
        // cannot change or make room for another text while it is here
        // (for a QString over raw data Qt's own rule says the same).
        QString lastAsked;
    };
    std::vector<NamedParam> named;
    size_t nextNamed = 0; // where the next lookup starts: callers bind in order

    // The attachment the statement was prepared on, only to notice a new one;
    // the database owns it.
    Firebird::IAttachment* preparedOn = nullptr;
    quint64 prepareCount = 0;
    FbRef<Firebird::IStatement> stmt;
    QByteArray preparedText; // what stmt was prepared from
    bool keepPrepared = false;
    FbRef<Firebird::IMessageMetadata> inMeta;
    FbRef<Firebird::IMessageMetadata> outMeta;
    std::vector<Slot> inSlots;
    std::vector<Slot> outSlots;
    std::vector<FieldInfo> fields;
    // Upper-case alias and name to the first column carrying it: readers of
    // a row ask by name for every column.
    QHash<QString, int> byAlias, byName;
    std::vector<unsigned char> inBuf;
    bool wideInput = false; // texts go as VARCHAR(max), integers as BIGINT
    std::vector<unsigned char> outBuf;
    std::vector<QVariant> params;
    StatementType type = StatementType::Unknown;
    bool cursorFlag = false;

    FbRef<Firebird::IResultSet> cursor;
    int endListener = 0;
    int goneListener = 0;
    bool haveRow = false;
    bool atEof = false;
    quint64 affected = 0;
    bool affectedKnown = true;
    fb::Status status;

    ~Impl() {
        closeCursor();
        freeStatement();
        attach(nullptr);
    }

    // Points the statement at the transaction and lets go of it when the
    // transaction object is destroyed first: a statement kept past its
    // transaction then reports that instead of running on freed memory.
    void attach(Transaction* transaction) {
        if (tr && goneListener)
            tr->removeGoneListener(goneListener);
        goneListener = 0;
        tr = transaction;
        if (tr)
            goneListener = tr->addGoneListener([this] {
                goneListener = 0;
                closeCursor();
                tr = nullptr;
            });
    }

    Transaction& transaction() const {
        if (!tr)
            throw EZQError(QStringLiteral("Päringu tehing on suletud"), sql);
        return *tr;
    }

    [[noreturn]] void rethrowWithSql(const DbError& e) const {
        throw DbError(e.message(), e.detail() + QStringLiteral("\nSQL: ") + sql, e.gdsCodes(), e.sqlCode(),
                      e.sqlState());
    }

    void check(fb::Status& st, const char* what) const {
        if (!st.failed())
            return;
        try {
            st.check(what);
        } catch (const DbError& e) {
            rethrowWithSql(e);
        }
    }

    // The database to keep the statement on: the one it was prepared on,
    // while its transaction is still here and the attachment is the same.
    Database::Impl* keptOn() const noexcept {
        if (!tr || !preparedOn)
            return nullptr;
        try {
            Database::Impl* home = tr->database().impl();
            return home && home->attachment.get() == preparedOn ? home : nullptr;
        } catch (...) {
            return nullptr; // the database has gone
        }
    }

    // Asked for, and only for a select (see setKeepPrepared).
    bool keepable() const {
        return keepPrepared && (type == StatementType::Select || type == StatementType::SelectForUpdate);
    }

    // A statement that was described whole is kept prepared on its
    // database for the next query of its text (reusable false: one that
    // failed on the way is freed).
    void freeStatement(bool reusable = true) {
        inMeta.reset();
        outMeta.reset();
        if (Database::Impl* home = stmt && reusable && !cursor && keepable() ? keptOn() : nullptr)
            home->keepStatement(std::move(preparedText), std::move(stmt));
        else
            freePrepared(stmt);
        preparedOn = nullptr;
        wideInput = false;
        fields.clear();
        byAlias.clear();
        byName.clear();
        inSlots.clear();
        outSlots.clear();
    }

    void closeCursor() {
        if (endListener && tr)
            tr->removeEndListener(endListener);
        endListener = 0;
        if (cursor) {
            fb::Status st;
            cursor->close(&st);
            if (!st.failed())
                cursor.forget(); // close released it
            cursor.reset();
        }
        haveRow = false;
    }

    void parse() {
        parsed = parseNamedParams(sql);
        named.clear();
        nextNamed = 0;
        for (int i = 0; i < parsed.names.size(); ++i) {
            auto it = std::find_if(named.begin(), named.end(),
                                   [&](const NamedParam& p) { return p.name == parsed.names[i]; });
            if (it == named.end())
                named.push_back({parsed.names[i], {i}});
            else
                it->positions.append(i);
        }
        params.assign(size_t(parsed.names.size()), QVariant());
    }

    // The input message is first described as the statement's own metadata
    // (nullable): integers of their own size and scale, texts as VARCHAR of
    // the length Firebird describes (the engine then copies them without
    // counting characters). After a value that does not fit that (a text
    // that may be longer, an integer out of the slot's range) it is described
    // widened for the rest of the statement's life: integers as BIGINT with
    // their scale, texts as VARCHAR(max), so that Firebird itself checks the
    // value against the column and refuses it with its own codes, as it
    // always did.
    // Every call of the API clears the status before it runs, so each one is
    // checked on its own.
    FbRef<Firebird::IMessageMetadata> widenInput(Firebird::IMessageMetadata* in, bool wide) {
        fb::Status st;
        const auto checked = [&](auto result) {
            check(st, "input metadata");
            return result;
        };
        const unsigned n = checked(in->getCount(&st));
        const FbRef<Firebird::IMetadataBuilder> b(checked(in->getBuilder(&st)));
        for (unsigned i = 0; i < n; ++i) {
            const unsigned t = checked(in->getType(&st, i)) & ~1u;
            if (t == SQL_TEXT || t == SQL_VARYING) {
                const unsigned described = checked(in->getLength(&st, i));
                b->setType(&st, i, SQL_VARYING | 1);
                check(st, "input metadata");
                b->setLength(&st, i, wide || described == 0 ? kWideText : described);
                check(st, "input metadata");
                b->setCharSet(&st, i, 4);
            } else if (t == SQL_INT64 || (wide && (t == SQL_SHORT || t == SQL_LONG))) {
                b->setType(&st, i, SQL_INT64 | 1);
                check(st, "input metadata");
                b->setLength(&st, i, sizeof(ISC_INT64));
            } else if (t == SQL_FLOAT) {
                b->setType(&st, i, SQL_DOUBLE | 1);
                check(st, "input metadata");
                b->setLength(&st, i, sizeof(double));
            } else {
                b->setType(&st, i, t | 1);
            }
            check(st, "input metadata");
        }
        FbRef<Firebird::IMessageMetadata> out(b->getMetadata(&st));
        check(st, "input metadata");
        return out;
    }

    void describeInput(bool wide) {
        fb::Status st;
        const FbRef<Firebird::IMessageMetadata> in(stmt->getInputMetadata(&st));
        check(st, "input metadata");
        inMeta = widenInput(in.get(), wide);
        inSlots = detail::readSlots(inMeta.get());
        inBuf.assign(inMeta->getMessageLength(&st), 0);
        check(st, "input metadata");
        wideInput = wide;
    }

    void prepare() {
        Firebird::IAttachment* att = transaction().database().handle();
        if (stmt && preparedOn == att)
            return;
        freeStatement();
        fb::Status st;
        preparedText = parsed.sql.toUtf8();
        if (keepPrepared)
            stmt = transaction().database().impl()->takeStatement(preparedText);
        if (!stmt) {
            stmt.reset(att->prepare(&st, transaction().handle(), unsigned(preparedText.size()),
                                    preparedText.constData(), 3,
                                    Firebird::IStatement::PREPARE_PREFETCH_METADATA));
            check(st, "prepare");
        }
        preparedOn = att;
        ++prepareCount;
        // All or nothing: a statement whose description failed is not kept
        // as prepared.
        try {
            describe();
        } catch (...) {
            freeStatement(false);
            throw;
        }
    }

    void describe() {
        fb::Status st;
        type = StatementType(stmt->getType(&st));
        check(st, "statement type");
        cursorFlag = (stmt->getFlags(&st) & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
        check(st, "statement type");
        describeInput(false);
        outMeta.reset(stmt->getOutputMetadata(&st));
        check(st, "output metadata");
        outSlots = detail::readSlots(outMeta.get());
        outBuf.assign(outMeta->getMessageLength(&st), 0);
        check(st, "metadata");
        if (inSlots.size() != size_t(parsed.names.size()))
            throw EZQError(QStringLiteral("Päringu parameetrid ei klapi"),
                           QStringLiteral("%1 positions, %2 names\nSQL: %3")
                               .arg(inSlots.size())
                               .arg(parsed.names.size())
                               .arg(sql));
        readFieldInfo();
    }

    void readFieldInfo() {
        fb::Status st;
        const auto checked = [&](auto result) {
            check(st, "field info");
            return result;
        };
        fields.resize(outSlots.size());
        for (unsigned i = 0; i < outSlots.size(); ++i) {
            FieldInfo& f = fields[i];
            const Slot& s = outSlots[i];
            f.name = QString::fromUtf8(checked(outMeta->getField(&st, i)));
            f.alias = QString::fromUtf8(checked(outMeta->getAlias(&st, i)));
            f.relation = QString::fromUtf8(checked(outMeta->getRelation(&st, i)));
            f.nullable = checked(outMeta->isNullable(&st, i));
            f.sqlType = int(s.type);
            f.subType = s.subType;
            f.length = int(s.length);
            f.scale = -s.scale;
            f.charSet = int(s.charSet);
            f.type = detail::fieldTypeOf(s);
            if (f.alias.isEmpty())
                f.alias = f.name;
        }
        byAlias.clear();
        byName.clear();
        for (int i = int(fields.size()) - 1; i >= 0; --i) {
            byAlias.insert(fields[size_t(i)].alias.toUpper(), i);
            byName.insert(fields[size_t(i)].name.toUpper(), i);
        }
    }

    // The parameter of that name, case-insensitive, or nullptr. Neither the
    // name nor anything else is copied: this runs for every bound value.
    NamedParam* findNamed(QStringView name) {
        // Callers almost always write the name as stored (upper case), so an
        // exact comparison is tried on every name before folding case.
        const size_t n = named.size();
        for (int pass = 0; pass < 2; ++pass)
            for (size_t k = 0, i = nextNamed; k < n; ++k, i = i + 1 < n ? i + 1 : 0) {
                const QString& candidate = named[i].name;
                if (candidate.size() != name.size())
                    continue;
                const bool same = pass == 0 ? QStringView(candidate) == name
                                            : QStringView(candidate).compare(name, Qt::CaseInsensitive) == 0;
                if (same) {
                    nextNamed = i + 1 < n ? i + 1 : 0;
                    return &named[i];
                }
            }
        return nullptr;
    }

    // As findNamed, first by the text itself: a caller binding the same
    // names in the same order (a literal, as nearly all do) is found by
    // its address, without comparing characters.
    const NamedParam* findNamed(const QString& name) {
        if (nextNamed < named.size()) {
            NamedParam& expected = named[nextNamed];
            if (expected.lastAsked.constData() == name.constData() &&
                expected.lastAsked.size() == name.size() && !expected.lastAsked.isEmpty()) {
                nextNamed = nextNamed + 1 < named.size() ? nextNamed + 1 : 0;
                return &expected;
            }
        }
        NamedParam* found = findNamed(QStringView(name));
        if (found)
            found->lastAsked = name;
        return found;
    }

    // Runs after prepare(): the statement's attachment is the transaction's.
    void encodeParams(Firebird::ITransaction* tra) {
        Firebird::IAttachment* att = preparedOn;
        try {
            for (size_t i = 0; i < inSlots.size(); ++i)
                detail::encodeParam(inSlots[i], params[i], inBuf.data(), att, tra);
        } catch (const detail::DoesNotFit&) {
            if (wideInput)
                throw;
            // Blobs written for the earlier parameters are simply not used.
            describeInput(true);
            for (size_t i = 0; i < inSlots.size(); ++i)
                detail::encodeParam(inSlots[i], params[i], inBuf.data(), att, tra);
        }
    }
};

Query::Query(Transaction& tr, const QString& sql)
    : d(std::make_unique<Impl>()) {
    d->attach(&tr);
    setSql(sql);
}

Query::~Query() = default;
Query::Query(Query&&) noexcept = default;
Query& Query::operator=(Query&&) noexcept = default;

void Query::setSql(const QString& sql) {
    if (sql == d->sql && !d->parsed.sql.isEmpty())
        return;
    d->closeCursor();
    d->freeStatement();
    d->sql = sql;
    d->parse();
}

const QString& Query::sql() const {
    return d->sql;
}
Transaction& Query::transaction() const {
    return d->transaction();
}

bool Query::runsOn(const Transaction& tr) const {
    return d->tr == &tr;
}

void Query::setTransaction(Transaction& tr) {
    if (&tr == d->tr)
        return;
    d->closeCursor();
    d->attach(&tr);
}

void Query::prepare() {
    d->prepare();
}

void Query::setKeepPrepared(bool keep) {
    d->keepPrepared = keep;
}
bool Query::isPrepared() const {
    return bool(d->stmt);
}
quint64 Query::prepareCount() const {
    return d->prepareCount;
}

StatementType Query::statementType() {
    d->prepare();
    return d->type;
}

bool Query::hasCursor() {
    d->prepare();
    return d->cursorFlag;
}

QStringList Query::paramNames() {
    QStringList unique;
    unique.reserve(qsizetype(d->named.size()));
    for (const auto& p : d->named)
        unique << p.name;
    return unique;
}

bool Query::hasParam(const QString& name) {
    return d->findNamed(name) != nullptr;
}

void Query::setParam(const QString& name, const QVariant& value) {
    const Impl::NamedParam* p = d->findNamed(name);
    if (!p)
        throw EZQError(QStringLiteral("Tundmatu parameeter: ") + name, d->sql);
    for (int pos : p->positions)
        d->params[size_t(pos)] = value;
}

void Query::setParam(int position, const QVariant& value) {
    if (position < 0 || size_t(position) >= d->params.size())
        throw EZQError(QStringLiteral("Tundmatu parameeter: ") + QString::number(position), d->sql);
    d->params[size_t(position)] = value;
}

QVariant Query::param(const QString& name) {
    const Impl::NamedParam* p = d->findNamed(name);
    return p ? d->params[size_t(p->positions.front())] : QVariant();
}

void Query::clearParams() {
    for (auto& p : d->params)
        p = QVariant();
}

int Query::paramPositionCount() {
    return int(d->params.size());
}

void Query::execute() {
    d->prepare();
    if (d->cursorFlag) {
        open();
        next();
        return;
    }
    d->closeCursor();
    if (d->type == StatementType::Ddl)
        d->transaction().noteMetadataChange();
    Firebird::ITransaction* tra = d->transaction().handle();
    d->encodeParams(tra);
    // One status object for the statement's life: executing a prepared
    // statement many times should allocate nothing per row.
    fb::Status& st = d->status;
    st.clear();
    const bool hasOutput = !d->outSlots.empty();
    d->stmt->execute(&st, tra, d->inMeta.get(), d->inBuf.data(), hasOutput ? d->outMeta.get() : nullptr,
                     hasOutput ? d->outBuf.data() : nullptr);
    d->check(st, "execute");
    // Asked of the engine only when somebody wants it: it is a round trip.
    d->affectedKnown = false;
    d->haveRow = hasOutput;
    d->atEof = !hasOutput;
}

void Query::open() {
    d->prepare();
    d->closeCursor();
    if (!d->cursorFlag)
        throw EZQError(QStringLiteral("Päring ei tagasta ridu"), d->sql);
    Firebird::ITransaction* tra = d->transaction().handle();
    d->encodeParams(tra);
    fb::Status st;
    d->cursor.reset(d->stmt->openCursor(&st, tra, d->inMeta.get(), d->inBuf.data(), d->outMeta.get(), 0));
    d->check(st, "open cursor");
    d->atEof = false;
    d->haveRow = false;
    Impl* impl = d.get();
    // Listeners stay registered until removed; closeCursor() removes this one.
    d->endListener = d->transaction().addEndListener([impl] { impl->closeCursor(); });
}

bool Query::next() {
    if (!d->cursor) {
        d->haveRow = false;
        return false;
    }
    // The statement's own status object: fetching a row allocates nothing.
    fb::Status& st = d->status;
    st.clear();
    const int rc = d->cursor->fetchNext(&st, d->outBuf.data());
    d->check(st, "fetch");
    d->haveRow = rc == Firebird::IStatus::RESULT_OK;
    d->atEof = !d->haveRow;
    return d->haveRow;
}

bool Query::isOpen() const {
    return bool(d->cursor);
}
bool Query::eof() const {
    return d->atEof;
}
void Query::close() {
    d->closeCursor();
}

int Query::fieldCount() {
    d->prepare();
    return int(d->fields.size());
}

const FieldInfo& Query::fieldInfo(int index) {
    d->prepare();
    if (index < 0 || size_t(index) >= d->fields.size())
        throw EZQError(QStringLiteral("Välja indeks on väljaspool piire: ") + QString::number(index));
    return d->fields[size_t(index)];
}

int Query::fieldIndex(const QString& name) {
    d->prepare();
    const QString upper = name.toUpper();
    if (const auto it = d->byAlias.constFind(upper); it != d->byAlias.constEnd())
        return *it;
    return d->byName.value(upper, -1);
}

QVariant Query::value(int index) {
    if (!d->haveRow)
        throw EZQError(QStringLiteral("Päringul ei ole aktiivset rida"), d->sql);
    const Slot& s = d->outSlots.at(size_t(index));
    return detail::decodeField(s, d->outBuf.data(), d->preparedOn, d->transaction().handle());
}

QVariant Query::value(const QString& name) {
    const int i = fieldIndex(name);
    if (i < 0)
        throw EZQError(QStringLiteral("Välja ei leitud: ") + name, d->sql);
    return value(i);
}

void Query::packRow(const std::vector<int>& slots, detail::RowBuilder& row) {
    if (!d->haveRow)
        throw EZQError(QStringLiteral("Päringul ei ole aktiivset rida"), d->sql);
    const size_t n = std::min(slots.size(), d->outSlots.size());
    const unsigned char* buffer = d->outBuf.data();
    Firebird::ITransaction* tra = nullptr; // asked for only when a blob needs it
    for (size_t i = 0; i < n; ++i) {
        const Slot& s = d->outSlots[i];
        if (s.type == SQL_BLOB && !tra)
            tra = d->transaction().handle();
        detail::packField(s, buffer, row, slots[i], d->preparedOn, tra);
    }
}

bool Query::isNull(int index) {
    if (!d->haveRow)
        return true;
    const Slot& s = d->outSlots.at(size_t(index));
    return *reinterpret_cast<const short*>(d->outBuf.data() + s.nullOffset) != 0;
}

quint64 Query::rowsAffected() {
    if (!d->affectedKnown && d->stmt) {
        fb::Status st;
        d->affected = d->stmt->getAffectedRecords(&st);
        if (st.failed())
            d->affected = 0;
        d->affectedKnown = true;
    }
    return d->affected;
}

QString Query::describe() const {
    return d->sql;
}

QVariant selectValue(Transaction& tr, const QString& sql, const QVariantMap& params) {
    Query q(tr, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    if (!q.next())
        return {};
    return q.value(0);
}

bool isPlainIdentifier(const QString& name) {
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9_$]{0,62}")));
    return re.match(name).hasMatch();
}

qint64 generatorValue(Transaction& tr, const QString& generator, qint64 step) {
    if (!isPlainIdentifier(generator))
        throw EZQError(QStringLiteral("Vigane generaatori nimi: ") + generator);
    Query q(tr, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step));
    q.open();
    q.next();
    return q.value(0).toLongLong();
}

} // namespace zq::db
