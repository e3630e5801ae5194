// Band-report engine against straight drawing: a 100,000-row ledger is
// rendered to PDF by the engine (rows read from an in-memory dataset, pages
// laid out and written one at a time, as TMyQrPdfExportFilter does it for
// the programs), and the very same texts and lines, captured once from the
// engine, are drawn at the same places straight into a QPdfWriter: the
// limit any report code can reach.
//
// Both sides run in this process: first once each untimed, so that fonts,
// glyph caches, the PDF writer's code and the heap are warm for both, then
// in rounds that alternate which side goes first. Each side's PDF is
// checked (complete document, one page per page laid out) and a side that
// fails ends the benchmark with exit code 1, so a failing peer never reads
// as a win. The ratio is our processor time over the peer's: lower is
// better. The run's ratio is the median over its rounds (the machine may
// be shared: one round can stand out); the goal is at most 1.25 on every
// run.
//
//   bench_report [rows] [rounds] [output folder]    (100000, 5, the temp folder)
#include "bench/bench_support.h"
#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "ui/report/datasetsource.h"
#include "ui/report/outputs.h"
#include "ui/report/pdffilter.h"
#include "ui/report/prepared.h"
#include "ui/report/report.h"
#include "ui/report/textmeasure.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace zq::report;
using zq::Decimal;
using zq::db::FieldType;
using zq::db::MemDataSet;

namespace {

constexpr double Goal = 1.25;

// Ledger rows: 500 accounts, each with its entries; every 50th row has an
// explanation long enough to wrap.
void fillLedger(MemDataSet& ds, int rows) {
    ds.setObjectName(QStringLiteral("quKanded"));
    ds.addField(QStringLiteral("KONTO_NR"), FieldType::VarChar, 10);
    ds.addField(QStringLiteral("KANDE_KUUP"), FieldType::Date).setDisplayFormat(QStringLiteral("dd.mm.yyyy"));
    ds.addField(QStringLiteral("KANDE_NR"), FieldType::Integer);
    ds.addField(QStringLiteral("DOK_TYYP_NIMI"), FieldType::VarChar, 20);
    ds.addField(QStringLiteral("DOK_TEG_NR"), FieldType::VarChar, 12);
    ds.addField(QStringLiteral("REA_SELGITUS"), FieldType::VarChar, 200);
    ds.addField(QStringLiteral("ALLKONTO_NR"), FieldType::VarChar, 10);
    for (const char* f : {"D_SUM", "K_SUM", "SALDO"}) {
        zq::db::Field& field = ds.addField(QString::fromLatin1(f), FieldType::Numeric);
        field.setScale(2);
        field.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
    ds.open();
    ds.disableControls();
    qint64 saldo = 0;
    for (int i = 0; i < rows; ++i) {
        const int account = 1000 + (i * 500 / rows);
        const qint64 d = (i % 2) ? 0 : (i * 7331 % 900000);
        const qint64 k = (i % 2) ? (i * 3797 % 700000) : 0;
        saldo += d - k;
        ds.append();
        ds.setValue(QStringLiteral("KONTO_NR"), QString::number(account));
        ds.setValue(QStringLiteral("KANDE_KUUP"), QDate(2024, 1, 1).addDays(i % 365));
        ds.setValue(QStringLiteral("KANDE_NR"), 10000 + i);
        ds.setValue(QStringLiteral("DOK_TYYP_NIMI"),
                    (i % 3) ? QStringLiteral("Arve") : QStringLiteral("Kassa sisse"));
        ds.setValue(QStringLiteral("DOK_TEG_NR"), QStringLiteral("D-%1").arg(i));
        ds.setValue(QStringLiteral("REA_SELGITUS"),
                    (i % 50 == 7)
                        ? QStringLiteral("Pikk selgitus, mis ei mahu ühele reale ära ja venib mitmele: õun, "
                                         "äädikas, šampoon, žürii %1")
                              .arg(i)
                        : QStringLiteral("Arve %1 tasumine").arg(i));
        ds.setValue(QStringLiteral("ALLKONTO_NR"), (i % 4) ? QString() : QStringLiteral("AK%1").arg(i % 40));
        ds.setValue(QStringLiteral("D_SUM"), Decimal(d, 2).toVariant());
        ds.setValue(QStringLiteral("K_SUM"), Decimal(k, 2).toVariant());
        ds.setValue(QStringLiteral("SALDO"), Decimal(saldo, 2).toVariant());
        ds.post();
    }
    ds.enableControls();
    ds.first();
}

struct Column {
    const char* field;
    double left;
    double width;
    bool right;
};
const Column kColumns[] = {
    {"KANDE_KUUP", 0, 16, false},  {"KANDE_NR", 17, 10, false},     {"DOK_TYYP_NIMI", 28, 20, false},
    {"DOK_TEG_NR", 49, 13, false}, {"REA_SELGITUS", 63, 50, false}, {"ALLKONTO_NR", 114, 13, false},
    {"D_SUM", 128, 20, true},      {"K_SUM", 149, 20, true},        {"SALDO", 170, 20, true},
};
const char* kHeadings[] = {"Kuupäev",  "Nr.",    "Dok. tüüp.", "-nr.", "Selgitus",
                           "Allkonto", "Deebet", "Kreedit",    "Saldo"};

// The ledger layout: page header with headings, a group per account with
// its sums, one entry band per row, a summary and the page number.
void buildLedger(Report& r, ReportDataSource& src) {
    r.setTitle(QStringLiteral("Käibmik"));
    r.setFont(QFont(QStringLiteral("Arial"), 8));
    r.setDataSource(&src);
    ReportBand* ph = r.addBand(BandType::PageHeader, QStringLiteral("QRBand1"));
    ph->setHeight(14);
    ph->frame().bottom = true;
    ph->addLabel(QStringLiteral("Näidisfirma OÜ  10000000"), QRectF(0, 0, 62, 5));
    ph->addSysData(SysDataKind::ReportTitle, QRectF(66, 0, 60, 5))
        ->setProperty(QStringLiteral("FontBold"), true);
    ph->addSysData(SysDataKind::PageNumber, QRectF(150, 0, 40, 5), QStringLiteral("Lehekülg: "))
        ->setAlignment(Qt::AlignRight);
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        ReportLabel* l =
            ph->addLabel(QString::fromUtf8(kHeadings[i]), QRectF(kColumns[i].left, 9, kColumns[i].width, 4));
        l->setProperty(QStringLiteral("FontBold"), true);
        if (kColumns[i].right)
            l->setAlignment(Qt::AlignRight);
    }
    ReportGroup* g = r.addGroup(QStringLiteral("grKonto"), QStringLiteral("KONTO_NR"));
    g->setHeight(6);
    g->addExpression(QStringLiteral("'Konto: ' + KONTO_NR"), QRectF(0, 1, 60, 4))
        ->setProperty(QStringLiteral("FontBold"), true);
    ReportBand* detail = r.addBand(BandType::Detail, QStringLiteral("QRBand2"));
    detail->setHeight(4.5);
    for (const Column& c : kColumns) {
        ReportDBText* t =
            detail->addDBText(&src, QString::fromLatin1(c.field), QRectF(c.left, 0.3, c.width, 4));
        if (c.right)
            t->setAlignment(Qt::AlignRight);
        if (QByteArray(c.field) == "REA_SELGITUS")
            t->setAutoStretch(true);
    }
    ReportBand* gf = r.addBand(BandType::GroupFooter, QStringLiteral("gfKonto"));
    gf->setHeight(5);
    gf->frame().top = true;
    g->setFooterBand(gf);
    gf->addExpression(QStringLiteral("KONTO_NR + ' käive:'"), QRectF(63, 0.5, 50, 4));
    for (const char* f : {"D_SUM", "K_SUM"}) {
        const double left = QByteArray(f) == "D_SUM" ? 128 : 149;
        auto* e = gf->addExpression(QStringLiteral("SUM(%1)").arg(QString::fromLatin1(f)),
                                    QRectF(left, 0.5, 20, 4), QStringLiteral("#,##0.00"));
        e->setResetAfterPrint(true);
        e->setAlignment(Qt::AlignRight);
    }
    ReportBand* summary = r.addBand(BandType::Summary);
    summary->setHeight(6);
    summary->addLabel(QStringLiteral("Kokku:"), QRectF(100, 1, 27, 4))->setAlignment(Qt::AlignRight);
    summary->addExpression(QStringLiteral("SUM(D_SUM)"), QRectF(128, 1, 20, 4), QStringLiteral("#,##0.00"))
        ->setAlignment(Qt::AlignRight);
    ReportBand* pf = r.addBand(BandType::PageFooter);
    pf->setHeight(5);
    pf->addSysData(SysDataKind::PageNumber, QRectF(150, 1, 40, 4), QStringLiteral("Lehekülg "))
        ->setAlignment(Qt::AlignRight);
}

// What the straight drawing draws: the engine's texts and lines, captured.
struct DrawItem {
    QRectF rect;
    int flags;
    int font;
    bool line;
    float pen;
    QString text;
};
struct DrawPage {
    QSizeF size;
    std::vector<DrawItem> items;
};

class Capture : public ReportOutput {
public:
    void begin(const OutputInfo&) override {}
    void addPage(const Page& page, const FontTable& table, int totalPages) override {
        for (int i = int(fonts.size()); i < table.size(); ++i)
            fonts.push_back(table.font(i)); // the table goes with the pass
        DrawPage p{page.size, {}};
        p.items.reserve(page.items.size());
        for (const PageItem& it : page.items) {
            if (it.kind == PageItem::Text)
                p.items.push_back({it.rect,
                                   int(it.alignment) | (it.hasFlag(PageItem::Clip) ? 0 : Qt::TextDontClip),
                                   it.font, false, 0, it.resolvedText(totalPages)});
            else if (it.kind == PageItem::Line)
                p.items.push_back({it.rect, 0, 0, true, it.penWidth, {}});
        }
        pages.push_back(std::move(p));
    }
    void end() override {}
    std::vector<DrawPage> pages;
    std::vector<QFont> fonts;
};

// The peer: the captured pages drawn with nothing but QPdfWriter and
// QPainter. False when the writer refuses.
bool drawStraight(const Capture& cap, const QString& file) {
    QPdfWriter writer(file);
    writer.setResolution(int(TextMeasurer::Dpi));
    const double ppm = TextMeasurer::mmToPx(1.0);
    QPainter p;
    const std::vector<QFont>& fonts = cap.fonts;
    bool first = true;
    for (const DrawPage& page : cap.pages) {
        writer.setPageLayout(
            QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
        if (first) {
            if (!p.begin(&writer))
                return false;
            first = false;
        } else if (!writer.newPage()) {
            return false;
        }
        int font = -1;
        for (const DrawItem& it : page.items) {
            const QRectF r(it.rect.x() * ppm, it.rect.y() * ppm, it.rect.width() * ppm,
                           it.rect.height() * ppm);
            if (it.line) {
                p.setPen(QPen(Qt::black, it.pen * ppm, Qt::SolidLine, Qt::FlatCap));
                p.drawLine(r.topLeft(), r.bottomRight());
                continue;
            }
            if (it.font != font) {
                p.setFont(fonts[size_t(it.font)]);
                font = it.font;
            }
            p.setPen(Qt::black);
            p.drawText(r, it.flags, it.text);
        }
    }
    return p.end();
}

// A whole PDF document with the number of pages; the reason when not.
QString checkPdf(const QString& file, int pages) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no file");
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        return QStringLiteral("not a whole PDF document");
    int found = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        found += pdf.mid(at + 11, 1) != "s";
    if (found != pages)
        return QStringLiteral("%1 pages instead of %2").arg(found).arg(pages);
    return {};
}

// A ledger with its report and the engine's pages captured for the peer.
struct Ledger {
    explicit Ledger(int rows) {
        fillLedger(data, rows);
        source = std::make_unique<DataSetSource>(data);
        buildLedger(report, *source);
        report.exportTo(capture);
    }
    int pages() const { return int(capture.pages.size()); }
    MemDataSet data;
    std::unique_ptr<DataSetSource> source;
    Report report;
    Capture capture;
};

struct Run {
    double cpu = 0;
    double clock = 0;
    double peak = -1; // above what the process held before the run
    qint64 bytes = 0;
};

// One run of a side; exits the benchmark when its PDF is not right.
template <typename Draw> Run timed(const char* side, const QString& file, int pages, Draw draw) {
    QFile::remove(file);
    const double before = zq::bench::resetPeakMb();
    QElapsedTimer clock;
    clock.start();
    const double cpu = zq::bench::cpuSeconds();
    const bool ok = draw();
    Run r{zq::bench::cpuSeconds() - cpu, clock.elapsed() / 1000.0, zq::bench::peakMb() - before,
          QFile(file).size()};
    const QString why = ok ? checkPdf(file, pages) : QStringLiteral("the PDF writer failed");
    if (!why.isEmpty()) {
        std::printf("FAILED: the %s side's PDF: %s\n", side, qPrintable(why));
        std::exit(1);
    }
    QFile::remove(file);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    const int rounds = std::max(1, argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 5);
    const QString dir = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QDir::tempPath();
    const QString enginePdf = dir + QStringLiteral("/bench_report_engine.pdf");
    const QString straightPdf = dir + QStringLiteral("/bench_report_straight.pdf");

    std::printf("bench_report: the band-report engine (TMyQrPdfExportFilter) against straight "
                "QPdfWriter drawing of the same pages\n");
    QElapsedTimer clock;
    clock.start();
    Ledger ledger(rows);
    const int pages = ledger.pages();
    std::printf("rows: %d, pages: %d (data and captured pages ready in %.1f s)\n", rows, pages,
                clock.elapsed() / 1000.0);

    auto engine = [&](Ledger& l) {
        return timed("engine", enginePdf, l.pages(), [&] {
            TMyQrPdfExportFilter(enginePdf).Export(l.report);
            return true;
        });
    };
    auto straight = [&](Ledger& l) {
        return timed("straight", straightPdf, l.pages(),
                     [&] { return drawStraight(l.capture, straightPdf); });
    };

    // Not timed: fonts, glyph caches, the PDF writer's code and the heap at
    // the size of the real run, for both.
    engine(ledger);
    straight(ledger);
    std::printf("warm-up: both sides once on the same ledger\n");

    std::vector<Run> ours, peer;
    std::vector<double> ratios, clockRatios;
    for (int i = 0; i < rounds; ++i) {
        const bool engineFirst = i % 2 == 0;
        Run e, s;
        if (engineFirst) {
            e = engine(ledger);
            s = straight(ledger);
        } else {
            s = straight(ledger);
            e = engine(ledger);
        }
        ours.push_back(e);
        peer.push_back(s);
        ratios.push_back(e.cpu / s.cpu);
        clockRatios.push_back(e.clock / s.clock);
        std::printf("round %d (%s first): engine %.2f s, straight %.2f s processor time: ratio %.3f "
                    "(by the clock %.3f)\n",
                    i + 1, engineFirst ? "engine" : "straight", e.cpu, s.cpu, ratios.back(),
                    clockRatios.back());
    }

    auto summary = [&](const char* name, const std::vector<Run>& runs) {
        std::vector<double> cpu, peak;
        for (const Run& r : runs) {
            cpu.push_back(r.cpu);
            peak.push_back(r.peak);
        }
        const double c = zq::bench::median(cpu);
        std::printf(
            "%-9s median %6.2f s processor  %7.1f pages/s  PDF %.1f MB  memory added at the peak %.1f MB\n",
            name, c, pages / c, runs.front().bytes / 1048576.0, *std::max_element(peak.begin(), peak.end()));
    };
    summary("engine:", ours);
    summary("straight:", peer);
    const double worst = *std::max_element(ratios.begin(), ratios.end());
    std::printf("ratio engine / straight (processor time, lower is better): median %.3f, worst %.3f; "
                "by the clock median %.3f\n",
                zq::bench::median(ratios), worst, zq::bench::median(clockRatios));
    std::printf("goal: at most %.2f (the median of the rounds): %s\n", Goal,
                zq::bench::median(ratios) <= Goal ? "met" : "NOT met");

    // The page list the preview browses: later pages go to a temporary file.
    const double before = zq::bench::resetPeakMb();
    clock.restart();
    auto prepared = ledger.report.prepare();
    std::printf(
        "page list for the preview: %.2f s, %d of %d pages in memory, memory added at the peak %.1f MB\n",
        clock.elapsed() / 1000.0, prepared->pagesInMemory(), prepared->pageCount(),
        zq::bench::peakMb() - before);
    return 0;
}
