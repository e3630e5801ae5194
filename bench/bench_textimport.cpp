// The text reader of the imports against a bare QByteArray split: a file of
// a million rows of eight quoted, ";"-separated UTF-8 columns (an integer, a
// code, a name with Estonian letters, an amount with a decimal comma, a
// date, a time, a truth value and a quantity) with a header row is read
// whole and every column converted to its type.
//
// Ours: TEHTextFileImp opens the file (decoding it, analysing the columns
// and reading the header) and walks the rows with the typed getters. The
// peer: QFile::readAll, QByteArray::split at the line feeds and the
// separators, quotes cut off, the numbers, dates and times converted with
// QByteArray's own conversions; texts stay bytes. Both sides sum what they
// read (integers, cents, days, seconds, truth values, characters of the
// texts) and the sums must agree, so neither side can skip work.
//
// Both run in this process, once each untimed, then in rounds that
// alternate which goes first. The ratio is our processor time over the
// peer's (lower is better); goal at most 2 (median of the rounds), and the
// memory our side adds at its peak at most 3 times the file.
//
//   bench_textimport [rows] [rounds] [folder]    (1000000, 5, the temp folder)
#include "bench/bench_support.h"
#include "ui/framework/ehtextfileimp.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <vector>

using zq::ui::TEHTextFileImp;

namespace {

constexpr double SpeedGoal = 2.0;
constexpr double MemoryGoal = 3.0;

struct Sums {
    qint64 rows = 0;
    qint64 ints = 0;
    qint64 cents = 0;
    qint64 days = 0;
    qint64 seconds = 0;
    qint64 truths = 0;
    qint64 chars = 0;
    bool operator==(const Sums&) const = default;
};

void writeFile(const QString& path, int rows) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        std::exit(1);
    static const char* names[] = {"Õunapuu OÜ", "Šokolaaditehas AS", "Müük ja Ümbrik", "Kask"};
    QByteArray buf = "\"NR\";\"KOOD\";\"NIMI\";\"SUMMA\";\"KUUP\";\"AEG\";\"OK\";\"KOGUS\"\r\n";
    for (int i = 1; i <= rows; ++i) {
        buf += "\"" + QByteArray::number(i) + "\";\"K" + QByteArray::number(i % 9973) + "\";\"" +
               names[i % 4] + "\";\"" + QByteArray::number(i % 100000) + "," +
               QByteArray::number(10 + i % 90) + "\";\"" + QByteArray::number(1 + i % 28) + "." +
               QByteArray::number(1 + i % 12) + "." + QByteArray::number(2000 + i % 25) + "\";\"" +
               QByteArray::number(i % 24) + ":" + QByteArray::number(10 + i % 50) + "\";\"" +
               (i % 3 ? "+" : "-") + "\";\"" + QByteArray::number(i % 500) + "\"\r\n";
        if (buf.size() > (1 << 20)) {
            f.write(buf);
            buf.clear();
        }
    }
    f.write(buf);
}

Sums ours(const QString& path) {
    TEHTextFileImp reader;
    reader.SetFieldSeparator(QLatin1Char(';'));
    reader.SetFileName(path);
    reader.SetIsActive(true);
    Sums s;
    for (bool more = reader.FirstRow(true); more; more = reader.NextRow()) {
        ++s.rows;
        s.ints += reader.GetColInt(0) + reader.GetColInt(7);
        s.chars += reader.GetColText(1).size() + reader.GetColText(2).size();
        s.cents += std::llround(reader.GetColFloat(3) * 100);
        s.days += reader.GetColDate(4).toJulianDay();
        s.seconds += std::llround(reader.GetColTime(5) * 86400);
        s.truths += reader.GetColBool(6) ? 1 : 0;
    }
    return s;
}

QByteArray unquoted(const QByteArray& v) {
    return v.size() >= 2 && v.front() == '"' && v.back() == '"' ? v.mid(1, v.size() - 2) : v;
}

// Characters of UTF-8 text: every byte that does not continue a sequence.
qint64 utf8Chars(const QByteArray& v) {
    qint64 n = 0;
    for (const char c : v)
        n += (c & 0xC0) != 0x80;
    return n;
}

Sums peer(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::exit(1);
    const QByteArray all = f.readAll();
    Sums s;
    const QList<QByteArray> lines = all.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QList<QByteArray> cols = line.split(';');
        if (cols.size() != 8)
            std::exit(1);
        ++s.rows;
        s.ints += unquoted(cols[0]).toInt() + unquoted(cols[7]).toInt();
        s.chars += utf8Chars(unquoted(cols[1])) + utf8Chars(unquoted(cols[2]));
        s.cents += std::llround(unquoted(cols[3]).replace(',', '.').toDouble() * 100);
        const QList<QByteArray> d = unquoted(cols[4]).split('.');
        s.days += QDate(d[2].toInt(), d[1].toInt(), d[0].toInt()).toJulianDay();
        const QList<QByteArray> t = unquoted(cols[5]).split(':');
        s.seconds += t[0].toInt() * 3600 + t[1].toInt() * 60;
        s.truths += unquoted(cols[6]) == "+" ? 1 : 0;
    }
    return s;
}

struct Run {
    double cpu = 0;
    double peakMb = 0;
    Sums sums;
};

template <class Side> Run timed(Side side, const QString& path) {
    const double before = zq::bench::resetPeakMb();
    const double cpu = zq::bench::cpuSeconds();
    Run r;
    r.sums = side(path);
    r.cpu = zq::bench::cpuSeconds() - cpu;
    r.peakMb = zq::bench::peakMb() - before;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir tmp(argc > 3 ? QString::fromLocal8Bit(argv[3]) + QStringLiteral("/textimport-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/textimport-XXXXXX"));
    const QString path = tmp.filePath(QStringLiteral("rows.txt"));
    writeFile(path, rows);
    const double fileMb = QFile(path).size() / 1048576.0;
    std::printf("%d rows, file %.1f MB\n", rows, fileMb);

    // Warm-up of both, checked like every round.
    const Run warmOurs = timed(ours, path);
    const Run warmPeer = timed(peer, path);
    if (warmPeer.sums.rows != rows || !(warmOurs.sums == warmPeer.sums)) {
        std::printf(
            "the sides disagree: rows %lld / %lld, ints %lld / %lld, cents %lld / %lld, days %lld / %lld, "
            "seconds %lld / %lld, truths %lld / %lld, chars %lld / %lld\n",
            warmOurs.sums.rows, warmPeer.sums.rows, warmOurs.sums.ints, warmPeer.sums.ints,
            warmOurs.sums.cents, warmPeer.sums.cents, warmOurs.sums.days, warmPeer.sums.days,
            warmOurs.sums.seconds, warmPeer.sums.seconds, warmOurs.sums.truths, warmPeer.sums.truths,
            warmOurs.sums.chars, warmPeer.sums.chars);
        return 1;
    }

    std::vector<double> ratios, oursCpu, peerCpu;
    double oursPeak = warmOurs.peakMb, peerPeak = warmPeer.peakMb;
    for (int i = 0; i < rounds; ++i) {
        const bool oursFirst = i % 2 == 0;
        Run o, p;
        if (oursFirst) {
            o = timed(ours, path);
            p = timed(peer, path);
        } else {
            p = timed(peer, path);
            o = timed(ours, path);
        }
        if (!(o.sums == warmPeer.sums) || !(p.sums == warmPeer.sums)) {
            std::printf("round %d: a side read other values\n", i + 1);
            return 1;
        }
        oursCpu.push_back(o.cpu);
        peerCpu.push_back(p.cpu);
        ratios.push_back(o.cpu / p.cpu);
        oursPeak = std::max(oursPeak, o.peakMb);
        peerPeak = std::max(peerPeak, p.peakMb);
        std::printf("round %d (%s first): reader %.2f s, split %.2f s processor time: ratio %.3f\n", i + 1,
                    oursFirst ? "reader" : "split", o.cpu, p.cpu, ratios.back());
    }
    const double ratio = zq::bench::median(ratios);
    std::printf("reader: median %.2f s, %.0f rows/s, memory added at the peak %.1f MB (%.2fx the file)\n",
                zq::bench::median(oursCpu), rows / zq::bench::median(oursCpu), oursPeak, oursPeak / fileMb);
    std::printf("split:  median %.2f s, %.0f rows/s, memory added at the peak %.1f MB (%.2fx the file)\n",
                zq::bench::median(peerCpu), rows / zq::bench::median(peerCpu), peerPeak, peerPeak / fileMb);
    std::printf("ratio reader / split (processor time, lower is better): median %.3f\n", ratio);
    std::printf("goal: at most %.1fx the split: %s; memory at most %.1fx the file: %s\n", SpeedGoal,
                ratio <= SpeedGoal ? "met" : "NOT met", MemoryGoal,
                oursPeak <= MemoryGoal * fileMb ? "met" : "NOT met");
    return 0;
}
