// Attachment files streamed into and out of the company database
// (core/db/blob.h, as the attachment store moves them) against the way
// without streaming: the whole file read into memory and bound as one value.
// The goal is memory, not time: the store holds no more than a chunk of the
// file whatever its size (the engine's page cache fills up to its 64 MB as it
// reads pages), while the whole-value way grows with the file beyond that.
//
//   bench_attachments [megabytes=50]
//
// Prints, per file size, the growth of the process's peak resident memory
// (VmHWM, reset between the phases) for writing the file in and reading it
// back out, and the time each took. The bytes read back are compared with
// the file (a short or wrong read fails the benchmark).

#include "bench/bench_support.h"
#include "core/db/blob.h"
#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"
#include "core/util/error.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

using zq::util::EZQError;

namespace {

// kB of the named line of /proc/self/status.
qint64 statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // procfs files have no size: read until the end rather than ask atEnd().
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a new peak: the high-water mark is set back to what is resident now.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QByteArray fileHash(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

void writeRandomFile(const QString& path, qint64 bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw EZQError(QStringLiteral("Faili ei saa kirjutada: ") + path);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (qint64 done = 0; done < bytes; done += chunk.size()) {
        gen.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
        f.write(chunk.constData(), std::min<qint64>(chunk.size(), bytes - done));
    }
}

struct Phase {
    qint64 peakGrowthKb = 0;
    double ms = 0;
};

template <typename Fn> Phase measure(Fn&& fn) {
    resetPeak();
    const qint64 before = statusKb("VmHWM:");
    QElapsedTimer t;
    t.start();
    fn();
    Phase p;
    p.ms = double(t.nsecsElapsed()) / 1e6;
    p.peakGrowthKb = statusKb("VmHWM:") - before;
    return p;
}

void insertFileRow(zq::db::Database& db, int id) {
    zq::db::Transaction tr(db);
    zq::db::Query(
        tr, QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (%1, 'b')")
                .arg(id))
        .execute();
    zq::db::Query(tr,
                  QStringLiteral("INSERT INTO ATTD_DOCUMENT_FILE (ATTD_DOCUMENT_FILE_ID, ATTD_DOCUMENT_ID, "
                                 "ATTD_NAME) VALUES (%1, %1, 'b.bin')")
                      .arg(id))
        .execute();
    tr.commit();
}

int run(qint64 megabytes) {
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("firma.fdb"));
    zq::db::SchemaTemplate tmpl(
        QStringLiteral("company"),
        zq::db::SchemaRunner::fromFolders({zq::db::schemaRoot() + QStringLiteral("/company")}));
    zq::db::Database db = tmpl.createCopy(zq::db::embeddedOwnerParams(dbPath));
    db.detach();
    zq::bench::switchForcedWritesOff(dbPath);
    db = zq::db::Database::attach(zq::db::embeddedOwnerParams(dbPath));

    std::printf("%-10s %-22s %14s %14s %10s\n", "file", "way", "peak growth", "vs file", "ms");
    // Each pass its own rows: below 20 MB both passes are of the same size.
    int pass = 0;
    for (const qint64 mb : {megabytes / 10 > 0 ? megabytes / 10 : 1, megabytes}) {
        ++pass;
        const qint64 bytes = mb << 20;
        const QString in = dir.filePath(QStringLiteral("in.bin"));
        const QString out = dir.filePath(QStringLiteral("out.bin"));
        writeRandomFile(in, bytes);
        const QByteArray want = fileHash(in);
        const int id = pass;
        insertFileRow(db, id);
        insertFileRow(db, id + 100000);
        const zq::db::BlobCell cell{QStringLiteral("ATTD_DOCUMENT_FILE"), QStringLiteral("ATTD_CONTENT"),
                                    QStringLiteral("ATTD_DOCUMENT_FILE_ID"), id};

        auto report = [&](const char* way, const Phase& p) {
            std::printf("%6lld MB  %-22s %11lld kB %13.2f%% %10.0f\n", (long long)mb, way,
                        (long long)p.peakGrowthKb, 100.0 * double(p.peakGrowthKb) * 1024.0 / double(bytes),
                        p.ms);
        };
        // Ours: chunks through one buffer.
        report("stream in", measure([&] {
                   zq::db::Transaction tr(db);
                   QFile f(in);
                   f.open(QIODevice::ReadOnly);
                   zq::db::writeBlobCell(tr, cell, f);
                   tr.commit();
               }));
        report("stream out", measure([&] {
                   zq::db::Transaction tr(db);
                   QFile f(out);
                   f.open(QIODevice::WriteOnly | QIODevice::Truncate);
                   if (zq::db::readBlobCell(tr, cell, f) != bytes)
                       throw EZQError(QStringLiteral("lühike lugemine"));
                   tr.commit();
               }));
        if (fileHash(out) != want)
            throw EZQError(QStringLiteral("loetud baidid erinevad failist"));

        // The peer: the whole file as one bound value and one read value.
        report("whole value in", measure([&] {
                   zq::db::Transaction tr(db);
                   QFile f(in);
                   f.open(QIODevice::ReadOnly);
                   zq::db::Query q(tr, QStringLiteral("UPDATE ATTD_DOCUMENT_FILE SET ATTD_CONTENT = :C WHERE "
                                                      "ATTD_DOCUMENT_FILE_ID = :ID"));
                   q.setParam(QStringLiteral("C"), f.readAll());
                   q.setParam(QStringLiteral("ID"), id + 100000);
                   q.execute();
                   tr.commit();
               }));
        report("whole value out", measure([&] {
                   zq::db::Transaction tr(db);
                   const QByteArray data =
                       zq::db::selectValue(tr,
                                           QStringLiteral("SELECT ATTD_CONTENT FROM ATTD_DOCUMENT_FILE "
                                                          "WHERE ATTD_DOCUMENT_FILE_ID = :ID"),
                                           {{QStringLiteral("ID"), id + 100000}})
                           .toByteArray();
                   if (QCryptographicHash::hash(data, QCryptographicHash::Sha256) != want)
                       throw EZQError(QStringLiteral("loetud baidid erinevad failist"));
                   tr.commit();
               }));
    }
    std::printf("goal: streaming peak growth bounded by the engine's page cache (at most 64 MB) and a chunk, "
                "whatever the file's size; the whole-value way grows with the file beyond that\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 50;
    try {
        return run(megabytes > 0 ? megabytes : 50);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n%s\n", e.message().toUtf8().constData(), e.detail().toUtf8().constData());
        return 1;
    }
}
