// The text reader of the imports against a bare QByteArray split: a file of
// a million rows of eight quoted, ";"-separated UTF-8 columns (an integer, a
// code, a name with Estonian letters, an amount with a decimal comma, a
// date, a time, a truth value and a quantity) with a header row is read
// whole and every column converted to its type.
//
// Ours: TEHTextFileImp opens the file (decoding it, analysing the columns
// and reading the header) and walks the rows with the typed getters. The
// peer: QFile::readAll, then the buffer scanned in place for the line feeds
// and the separators, quotes cut off, the numbers, dates and times converted
// with std::from_chars from views into the buffer (no allocation per row);
// texts stay bytes. Both sides sum what they
// read (integers, cents, days, seconds, truth values, characters of the
// texts) and the sums must agree, so neither side can skip work.
//
// A third side measures the bound the reader's interface sets: it holds the
// file as UTF-16 text (decoded in blocks, as the reader decodes) and hands
// every text value out as a QString of its own (GetColText's callers keep
// them), the rest scanned in place as the split does. What the reader takes
// beyond it is the reader's own work.
//
// All run in this process, once each untimed, then in rounds that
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
#include <QStringDecoder>
#include <QTemporaryDir>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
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

// A column's value with its quotes cut off, as a view into the file's buffer.
std::string_view unquoted(std::string_view v) {
    return v.size() >= 2 && v.front() == '"' && v.back() == '"' ? v.substr(1, v.size() - 2) : v;
}

// Characters of UTF-8 text: every byte that does not continue a sequence.
qint64 utf8Chars(std::string_view v) {
    qint64 n = 0;
    for (const char c : v)
        n += (c & 0xC0) != 0x80;
    return n;
}

int toInt(std::string_view v) {
    int n = 0;
    if (std::from_chars(v.data(), v.data() + v.size(), n).ec != std::errc())
        std::exit(1);
    return n;
}

// A number with a decimal comma, read through a copy on the stack with the
// comma turned into a point.
double toDouble(std::string_view v) {
    char buf[64];
    if (v.size() >= sizeof buf)
        std::exit(1);
    for (size_t i = 0; i < v.size(); ++i)
        buf[i] = v[i] == ',' ? '.' : v[i];
    double d = 0;
    if (std::from_chars(buf, buf + v.size(), d).ec != std::errc())
        std::exit(1);
    return d;
}

// The parts of a value between the separators, at most N of them.
template <size_t N> size_t splitView(std::string_view v, char sep, std::string_view (&parts)[N]) {
    size_t n = 0;
    while (n < N) {
        const size_t at = v.find(sep);
        parts[n++] = v.substr(0, at);
        if (at == std::string_view::npos)
            return n;
        v.remove_prefix(at + 1);
    }
    return N + 1; // more parts than asked for
}

// The peer scans the file's buffer in place: every line and column is a view
// into it, nothing is allocated per row.
Sums peer(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::exit(1);
    const QByteArray all = f.readAll();
    Sums s;
    std::string_view rest(all.constData(), size_t(all.size()));
    bool header = true;
    while (!rest.empty()) {
        const size_t eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
        if (header) {
            header = false;
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        std::string_view cols[8];
        if (splitView(line, ';', cols) != 8)
            std::exit(1);
        for (std::string_view& c : cols)
            c = unquoted(c);
        ++s.rows;
        s.ints += toInt(cols[0]) + toInt(cols[7]);
        s.chars += utf8Chars(cols[1]) + utf8Chars(cols[2]);
        s.cents += std::llround(toDouble(cols[3]) * 100);
        std::string_view d[3];
        if (splitView(cols[4], '.', d) != 3)
            std::exit(1);
        s.days += QDate(toInt(d[2]), toInt(d[1]), toInt(d[0])).toJulianDay();
        std::string_view t[2];
        if (splitView(cols[5], ':', t) != 2)
            std::exit(1);
        s.seconds += toInt(t[0]) * 3600 + toInt(t[1]) * 60;
        s.truths += cols[6] == "+" ? 1 : 0;
    }
    return s;
}

// A column of UTF-16 text with its quotes cut off.
QStringView unquoted16(QStringView v) {
    return v.size() >= 2 && v.front() == u'"' && v.back() == u'"' ? v.mid(1, v.size() - 2) : v;
}

// A number of UTF-16 text read through a copy on the stack (ASCII digits, the
// decimal comma turned into a point), as the split reads its bytes.
template <class T> T fromUtf16(QStringView v) {
    char buf[64];
    if (v.size() >= qsizetype(sizeof buf))
        std::exit(1);
    for (qsizetype i = 0; i < v.size(); ++i)
        buf[i] = v[i] == u',' ? '.' : char(v[i].unicode());
    T n = 0;
    if (std::from_chars(buf, buf + v.size(), n).ec != std::errc())
        std::exit(1);
    return n;
}

template <size_t N> size_t splitView16(QStringView v, QChar sep, QStringView (&parts)[N]) {
    size_t n = 0;
    while (n < N) {
        const qsizetype at = v.indexOf(sep);
        parts[n++] = at < 0 ? v : v.first(at);
        if (at < 0)
            return n;
        v = v.sliced(at + 1);
    }
    return N + 1;
}

// The bound: the file decoded into UTF-16 text in the reader's blocks, every
// text value copied into a QString, everything else a view into the text.
Sums utf16Bound(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::exit(1);
    QString text;
    text.reserve(qsizetype(f.size()));
    QStringDecoder decoder(QStringConverter::Utf8);
    QByteArray block(256 * 1024, Qt::Uninitialized);
    for (qint64 got; (got = f.read(block.data(), block.size())) > 0;)
        text.append(decoder.decode(QByteArrayView(block.constData(), got)));
    if (decoder.hasError())
        std::exit(1);
    Sums s;
    QStringView rest(text);
    bool header = true;
    while (!rest.isEmpty()) {
        const qsizetype eol = rest.indexOf(u'\n');
        QStringView line = eol < 0 ? rest : rest.first(eol);
        rest = eol < 0 ? QStringView() : rest.sliced(eol + 1);
        if (header) {
            header = false;
            continue;
        }
        if (!line.isEmpty() && line.back() == u'\r')
            line.chop(1);
        if (line.isEmpty())
            continue;
        QStringView cols[8];
        if (splitView16(line, u';', cols) != 8)
            std::exit(1);
        for (QStringView& c : cols)
            c = unquoted16(c);
        ++s.rows;
        s.ints += fromUtf16<int>(cols[0]) + fromUtf16<int>(cols[7]);
        const QString code = cols[1].toString(), name = cols[2].toString();
        s.chars += code.size() + name.size();
        s.cents += std::llround(fromUtf16<double>(cols[3]) * 100);
        QStringView d[3];
        if (splitView16(cols[4], u'.', d) != 3)
            std::exit(1);
        s.days += QDate(fromUtf16<int>(d[2]), fromUtf16<int>(d[1]), fromUtf16<int>(d[0])).toJulianDay();
        QStringView t[2];
        if (splitView16(cols[5], u':', t) != 2)
            std::exit(1);
        s.seconds += fromUtf16<int>(t[0]) * 3600 + fromUtf16<int>(t[1]) * 60;
        s.truths += cols[6] == u"+" ? 1 : 0;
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

    // Warm-up of all three, checked like every round.
    const Run warmOurs = timed(ours, path);
    const Run warmPeer = timed(peer, path);
    const Run warmBound = timed(utf16Bound, path);
    if (warmPeer.sums.rows != rows || !(warmOurs.sums == warmPeer.sums) ||
        !(warmBound.sums == warmPeer.sums)) {
        std::printf("the sides disagree (reader / split / UTF-16 bound): rows %lld / %lld / %lld, ints %lld "
                    "/ %lld / %lld, "
                    "cents %lld / %lld / %lld, days %lld / %lld / %lld, seconds %lld / %lld / %lld, truths "
                    "%lld / %lld / "
                    "%lld, chars %lld / %lld / %lld\n",
                    warmOurs.sums.rows, warmPeer.sums.rows, warmBound.sums.rows, warmOurs.sums.ints,
                    warmPeer.sums.ints, warmBound.sums.ints, warmOurs.sums.cents, warmPeer.sums.cents,
                    warmBound.sums.cents, warmOurs.sums.days, warmPeer.sums.days, warmBound.sums.days,
                    warmOurs.sums.seconds, warmPeer.sums.seconds, warmBound.sums.seconds,
                    warmOurs.sums.truths, warmPeer.sums.truths, warmBound.sums.truths, warmOurs.sums.chars,
                    warmPeer.sums.chars, warmBound.sums.chars);
        return 1;
    }

    std::vector<double> ratios, boundRatios, oursCpu, peerCpu, boundCpu;
    double oursPeak = warmOurs.peakMb, peerPeak = warmPeer.peakMb;
    static const char* const sideNames[] = {"reader", "split", "UTF-16 bound"};
    for (int i = 0; i < rounds; ++i) {
        // Each round starts with another side: reader, split, bound, reader, ...
        Run runs[3];
        for (int k = 0; k < 3; ++k) {
            const int side = (i + k) % 3;
            runs[side] = side == 0   ? timed(ours, path)
                         : side == 1 ? timed(peer, path)
                                     : timed(utf16Bound, path);
        }
        const Run &o = runs[0], &p = runs[1], &b = runs[2];
        if (!(o.sums == warmPeer.sums) || !(p.sums == warmPeer.sums) || !(b.sums == warmPeer.sums)) {
            std::printf("round %d: a side read other values\n", i + 1);
            return 1;
        }
        oursCpu.push_back(o.cpu);
        peerCpu.push_back(p.cpu);
        boundCpu.push_back(b.cpu);
        ratios.push_back(o.cpu / p.cpu);
        boundRatios.push_back(b.cpu / p.cpu);
        oursPeak = std::max(oursPeak, o.peakMb);
        peerPeak = std::max(peerPeak, p.peakMb);
        std::printf("round %d (%s first): reader %.2f s, split %.2f s, UTF-16 bound %.2f s processor time: "
                    "ratio %.3f, bound %.3f\n",
                    i + 1, sideNames[i % 3], o.cpu, p.cpu, b.cpu, ratios.back(), boundRatios.back());
    }
    const double ratio = zq::bench::median(ratios);
    const double bound = zq::bench::median(boundRatios);
    std::printf("reader: median %.2f s, %.0f rows/s, memory added at the peak %.1f MB (%.2fx the file)\n",
                zq::bench::median(oursCpu), rows / zq::bench::median(oursCpu), oursPeak, oursPeak / fileMb);
    std::printf("split:  median %.2f s, %.0f rows/s, memory added at the peak %.1f MB (%.2fx the file)\n",
                zq::bench::median(peerCpu), rows / zq::bench::median(peerCpu), peerPeak, peerPeak / fileMb);
    std::printf("UTF-16 bound: median %.2f s\n", zq::bench::median(boundCpu));
    std::printf("ratio reader / split (processor time, lower is better): median %.3f\n", ratio);
    std::printf("goal: at most %.1fx the split: %s; memory at most %.1fx the file: %s\n", SpeedGoal,
                ratio <= SpeedGoal ? "met" : "NOT met", MemoryGoal,
                oursPeak <= MemoryGoal * fileMb ? "met" : "NOT met");
    std::printf("bound: the UTF-16 text and a QString per text value take %.3fx the split; goal <= %.1f %s; "
                "the reader's own work beyond them %.3fx the bound (%+.3f of the ratio)\n",
                bound, SpeedGoal,
                ratio <= SpeedGoal  ? "met"
                : bound > SpeedGoal ? "missed by the bound itself"
                                    : "missed by the reader's own work",
                ratio / bound, ratio - bound);
    return 0;
}
