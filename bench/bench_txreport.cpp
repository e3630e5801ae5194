// The text-mode report against plain C++: 200,000 sales rows in two group
// levels (region and shop, each with its running total), a grand total,
// paginated into 66-line pages with a two-line page header (with the page
// number) and a one-line page footer. The engine reads the rows from an
// in-memory dataset through its bands, fields and running totals; the peer
// builds the very same lines from a plain vector with QString formatting
// and its own page arithmetic. Both sides' lines are compared and a
// difference ends the benchmark with exit code 1, so a wrong peer never
// reads as a win. The ratio is our processor time over the peer's (median
// over the rounds, which alternate who goes first); the goal is at most 3.
//
//   bench_txreport [rows] [rounds]    (200000, 5)

#include "bench/bench_support.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "ui/txreport/txbands.h"
#include "ui/txreport/txcontroller.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace zq::txreport;

namespace {

// Renders one generated list of sales to lines of text twice, through EngineReport and through
// Peer, and then times both. EngineReport copies the sales into a dataset and wires its bands,
// groups and totals once, in the constructor; Peer keeps a reference to the list and walks it with
// running sums and a line counter. Both objects are run again and again, so each run() has to
// begin its report afresh. main() compares the full outputs once before timing and afterwards
// checks just the line count.
constexpr int kLinesPerPage = 66;

struct Sale {
    QString region;
    QString shop;
    QString item;
    int amount;
};

// Rows come out ordered by region and shop, since a group is recognised by a change of its value.
// The sizes do not divide evenly: shop 28 covers rows 19600 to 20299 while region 1 starts at row
// 20000, so a region can change in the middle of a shop. Amounts run from 1 to 1000; row 700 gives
// 25900 % 1000 + 1 = 901.
std::vector<Sale> makeSales(int rows) {
    std::vector<Sale> out;
    out.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        const int region = i / 20000;
        const int shop = i / 700;
        out.push_back({QStringLiteral("Piirkond %1").arg(region), QStringLiteral("Pood %1").arg(shop),
                       QStringLiteral("Kaup %1").arg(i % 977), (i * 37) % 1000 + 1});
    }
    return out;
}

// --- the engine ----------------------------------------------------------

struct EngineReport {
    // The declaration order matters: source points at data, and members are destroyed in reverse,
    // so the report and groups go before the bands and dataset they were given.
    zq::db::MemDataSet data;
    zq::db::DataSource source{&data};
    std::vector<std::unique_ptr<TTXRBand>> bands;
    TTXReport report{QStringLiteral("Myyk")};
    TTXGroup shops{QStringLiteral("Poed")};
    TTXGroup regions{QStringLiteral("Piirkonnad")};

    // Each band is allocated on its own, so the raw pointers handed to the report and groups stay
    // valid when the vector grows.
    TTXRBand* band(const QString& name, int rows = 1) {
        bands.push_back(std::make_unique<TTXRBand>());
        bands.back()->Name = name;
        bands.back()->SetRowCount(rows);
        return bands.back().get();
    }
    template <class L> L& field(TTXRBand* b, int col, int row, int width, const char* fieldName) {
        L& l = b->add<L>(col, row, width);
        l.SetDataSource(&source);
        l.FieldName = QString::fromLatin1(fieldName);
        return l;
    }
    TTXLabel& text(TTXRBand* b, int col, int row, int width, const QString& caption) {
        TTXLabel& l = b->add<TTXLabel>(col, row, width);
        l.Caption = caption;
        return l;
    }
    // Sums SUMMA over the detail band and starts again at the footer that shows it, so one helper
    // serves the shop, region and grand totals.
    TTXCalcLabel& total(TTXRBand* footer, TTXRBand* detail) {
        auto& t = field<TTXCalcLabel>(footer, 30, 0, 10, "SUMMA");
        t.Alignment = TTXAlignment::taRightJustify;
        t.SetCalcBand(detail);
        t.SetResetBand(footer);
        return t;
    }

    explicit EngineReport(const std::vector<Sale>& sales) {
        data.addField(QStringLiteral("PIIRKOND"), zq::db::FieldType::VarChar, 20);
        data.addField(QStringLiteral("POOD"), zq::db::FieldType::VarChar, 20);
        data.addField(QStringLiteral("KAUP"), zq::db::FieldType::VarChar, 20);
        data.addField(QStringLiteral("SUMMA"), zq::db::FieldType::Integer);
        data.open();
        for (const Sale& s : sales) {
            data.append();
            data.setValue(QStringLiteral("PIIRKOND"), s.region);
            data.setValue(QStringLiteral("POOD"), s.shop);
            data.setValue(QStringLiteral("KAUP"), s.item);
            data.setValue(QStringLiteral("SUMMA"), s.amount);
            data.post();
        }
        // The layout is 40 columns wide, with amounts and totals right-aligned in columns 30 to
        // 39; the peer's lines must keep the same widths, trailing blanks included.
        report.SetColsPerPage(40);
        report.SetLinesPerPage(kLinesPerPage);
        report.SetDataSource(&source);
        TTXRBand* detail = band("Detail");
        field<TTXDBLabel>(detail, 2, 0, 20, "KAUP");
        auto& amount = field<TTXDBLabel>(detail, 30, 0, 10, "SUMMA");
        amount.Alignment = TTXAlignment::taRightJustify;
        report.SetDetailBand(detail);

        TTXRBand* header = band("PageHeader", 2);
        text(header, 0, 0, 20, QStringLiteral("Müügiaruanne"));
        auto& page = header->add<TTXSysLabel>(30, 0, 10);
        page.SysDataType = TTXSysDataType::txPage;
        page.Alignment = TTXAlignment::taRightJustify;
        text(header, 0, 1, 40, QString(40, QLatin1Char('-')));
        report.SetPageHeader(header);
        TTXRBand* footer = band("PageFooter");
        text(footer, 0, 0, 10, QStringLiteral("Lehekülg"));
        auto& footerPage = footer->add<TTXSysLabel>(10, 0, 5);
        footerPage.SysDataType = TTXSysDataType::txPage;
        report.SetPageFooter(footer);
        TTXRBand* grand = band("ReportFooter");
        text(grand, 0, 0, 20, QStringLiteral("Kokku"));
        total(grand, detail);
        report.SetReportFooter(grand);

        // Inner group first: its footer closes before the region's.
        for (auto [group, fieldName] :
             {std::pair<TTXGroup*, const char*>{&shops, "POOD"}, {&regions, "PIIRKOND"}}) {
            group->SetMaster(&report);
            group->SetDataSource(&source);
            group->FieldName = QString::fromLatin1(fieldName);
            TTXRBand* gh = band(group->Name + QStringLiteral("H"));
            field<TTXDBLabel>(gh, 0, 0, 20, fieldName);
            group->SetGroupHeader(gh);
            TTXRBand* gf = band(group->Name + QStringLiteral("F"));
            text(gf, 0, 0, 10, QStringLiteral("Kokku"));
            total(gf, detail);
            group->SetGroupFooter(gf);
        }
    }

    QStringList run() {
        report.Prepare();
        // Taken before Unprepare(), so the result does not depend on what that call leaves in the
        // report.
        QStringList lines = report.ReportStrings;
        report.Unprepare();
        return lines;
    }
};

// --- the peer ------------------------------------------------------------

class Peer {
public:
    explicit Peer(const std::vector<Sale>& sales)
        : m_sales(sales) {}

    QStringList run() {
        // The counters are reset here because main() calls run() on the same object in every
        // round.
        m_out.clear();
        m_out.reserve(int(m_sales.size() * 1.2));
        m_page = 1;
        m_onPage = 0;
        pageHeader();
        // Without sales the output is the two header lines alone, with no totals and no page
        // footer.
        if (m_sales.empty())
            return m_out;
        qint64 shopSum = 0, regionSum = 0, grandSum = 0;
        const Sale* prev = nullptr;
        // The shop's header stands above the region's, in the order the engine's groups are
        // attached.
        place(pad(m_sales.front().shop, 20));
        place(pad(m_sales.front().region, 20));
        for (const Sale& s : m_sales) {
            // prev is null on the first row, whose headers are already placed, so no total is
            // printed before any sale.
            const bool shopChanged = prev && prev->shop != s.shop;
            const bool regionChanged = prev && prev->region != s.region;
            if (shopChanged) {
                place(totalLine(shopSum));
                shopSum = 0;
            }
            // Independent of the shop: at row 20000 the region's total is printed while shop 28
            // goes on and keeps its sum.
            if (regionChanged) {
                place(totalLine(regionSum));
                regionSum = 0;
            }
            if (shopChanged)
                place(pad(s.shop, 20));
            if (regionChanged)
                place(pad(s.region, 20));
            // Added after the totals above, so the row that opens a group counts in the new group
            // and not in the old one.
            shopSum += s.amount;
            regionSum += s.amount;
            grandSum += s.amount;
            place(QStringLiteral("  ") + pad(s.item, 20) + QString(8, QLatin1Char(' ')) +
                  QString::number(s.amount).rightJustified(10));
            prev = &s;
        }
        // Keeps the last two totals on one page: they need two lines plus the footer's. With 64
        // lines used, place() alone would still fit the first total and push the second to the
        // next page.
        if (kLinesPerPage - m_onPage < 3)
            newPage();
        place(totalLine(shopSum));
        place(totalLine(regionSum));
        // The grand total needs its own line and the footer's, so it fits up to m_onPage 64, and
        // at 65 a new page starts.
        if (m_onPage + 2 > kLinesPerPage) {
            bottom(footerLine());
            m_onPage = 0;
            ++m_page;
            pageHeader();
        }
        append(totalLine(grandSum));
        // Fills the last page too, so every page has exactly 66 lines.
        bottom(footerLine());
        return m_out;
    }

private:
    // The last argument cuts text longer than w, which keeps the columns after it in place.
    static QString pad(const QString& s, int w) { return s.leftJustified(w, QLatin1Char(' '), true); }
    // 5 + 25 + 10 makes 40 columns. The grand total of 200,000 rows is 200 * 500,500 =
    // 100,100,000, nine digits of the ten.
    static QString totalLine(qint64 sum) {
        return QStringLiteral("Kokku") + QString(25, QLatin1Char(' ')) +
               QString::number(sum).rightJustified(10);
    }
    QString footerLine() const { return QStringLiteral("Lehekülg  ") + pad(QString::number(m_page), 5); }
    // Lines enter m_out only through here, which keeps m_onPage equal to the lines on the current
    // page.
    void append(const QString& line) {
        m_out.append(line);
        ++m_onPage;
    }
    void pageHeader() {
        append(pad(QStringLiteral("Müügiaruanne"), 20) + QString(10, QLatin1Char(' ')) +
               QString::number(m_page).rightJustified(10));
        append(QString(40, QLatin1Char('-')));
    }
    // Expects at most 65 lines on the page. With 40 used it adds 25 blank lines, then the given
    // line as number 66.
    void bottom(const QString& line) {
        while (m_onPage + 1 < kLinesPerPage)
            append(QString());
        append(line);
    }
    // The footer must be written before m_page goes up, the header after it.
    void newPage() {
        bottom(footerLine());
        m_onPage = 0;
        ++m_page;
        pageHeader();
    }
    // One line where the page footer's line stays free.
    void place(const QString& line) {
        // True from m_onPage 65 on, when only the footer's line is left.
        if (1 > kLinesPerPage - m_onPage - 1)
            newPage();
        append(line);
    }

    const std::vector<Sale>& m_sales;
    QStringList m_out;
    int m_page = 1;
    int m_onPage = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform plugin when the application object is constructed, so this has to
    // come first; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::vector<Sale> sales = makeSales(rows);
    EngineReport engine(sales);
    Peer peer(sales);

    const QStringList ours = engine.run();
    const QStringList theirs = peer.run();
    if (ours != theirs) {
        // value() gives an empty string past the end, so lists of different length can be walked
        // together.
        for (qsizetype i = 0; i < std::max(ours.size(), theirs.size()); ++i)
            if (ours.value(i) != theirs.value(i)) {
                std::printf("FAILED: line %lld differs:\n  engine: \"%s\"\n  peer:   \"%s\"\n",
                            qlonglong(i + 1), qPrintable(ours.value(i)), qPrintable(theirs.value(i)));
                break;
            }
        return 1;
    }
    std::printf("bench_txreport: the text report engine against plain C++, %d rows, %lld lines, %lld pages\n",
                rows, qlonglong(ours.size()), qlonglong(ours.size() / kLinesPerPage));
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        const bool engineFirst = i % 2 == 0;
        double e = 0, p = 0;
        for (int side = 0; side < 2; ++side) {
            // Even rounds run the engine first, odd rounds the peer: in round 1, side 0 gives true
            // == false, the peer.
            const bool isEngine = (side == 0) == engineFirst;
            const double start = zq::bench::cpuSeconds();
            const qsizetype n = isEngine ? engine.run().size() : peer.run().size();
            (isEngine ? e : p) = zq::bench::cpuSeconds() - start;
            if (n != ours.size())
                return 1;
        }
        ratios.push_back(e / p);
        std::printf("round %d: engine %.3f s, plain %.3f s: ratio %.2f\n", i + 1, e, p, ratios.back());
    }
    std::sort(ratios.begin(), ratios.end());
    // The middle of the sorted ratios, index 2 of 5; for an even number of rounds it is the higher
    // of the two middle ones.
    const double median = ratios[ratios.size() / 2];
    std::printf("ratio (median): %.2f (goal: at most 3)\n", median);
    zq::bench::reportGoal(median <= 3.0, "at most 3x plain C++");
    return 0;
}
