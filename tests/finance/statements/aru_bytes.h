#pragma once

#include "tests/ledger/autopost/contdesc_bytes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace zq::test {

// The content of one statement line as plain values, written field by field
// in the layout of a chosen stream version: the fixtures of the reader tests
// and the fuzz seeds do not come from the writer under test.
struct AruLineFixture {
    qint32 reaNr = 0;
    qint32 eelmiselt = 0;
    qint32 vabaArv = 0;
    qint32 grAlus = 0;
    qint32 teineDD = 0;
    bool muudaMark = false;
    bool naita = true;
    bool naitaNullid = true;
    bool onVeerutiitel = false;
    bool bold = false;
    bool italic = false;
    double koef = 1.0;
    QString text;
    std::array<QString, 15> sums;
    std::array<QString, 20> filters;
    qint32 reaKursiPaev = 0;
};

struct AruFixture {
    QString nimi;
    QString tiitel;
    qint32 kursiPaev = 1;
    double kehtivAlates = 0;
    double kehtivKuni = 0;
    QString expSummad;
    std::vector<AruLineFixture> lines;

    // Formulas and filters a stream of the version stores.
    static int sumsOf(qint32 version) { return version >= 8 ? 15 : 9; }
    static int filtersOf(qint32 version) {
        return version >= 5 ? 20 : version >= 4 ? 16 : version >= 3 ? 15 : version >= 2 ? 9 : 7;
    }

    // The stream of this content in the layout of the version; the fields
    // that version lacks are left out.
    QByteArray bytes(qint32 version) const {
        DescBytes b;
        b.raw(QByteArrayLiteral("ZQ_ARUANDE_KIRJELDUS")).i32(version).text(nimi).text(tiitel);
        if (version >= 6)
            b.i32(kursiPaev);
        if (version >= 7)
            b.days(kehtivAlates).days(kehtivKuni);
        if (version >= 9)
            b.text(expSummad);
        b.i32(static_cast<qint32>(lines.size()));
        for (const AruLineFixture& l : lines) {
            b.i32(l.reaNr).i32(l.eelmiselt).i32(l.vabaArv).i32(l.grAlus).i32(l.teineDD);
            b.flag(l.muudaMark)
                .flag(l.naita)
                .flag(l.naitaNullid)
                .flag(l.onVeerutiitel)
                .flag(l.bold)
                .flag(l.italic);
            b.days(l.koef).text(l.text);
            for (int k = 0; k < sumsOf(version); ++k)
                b.text(l.sums[static_cast<size_t>(k)]);
            for (int k = 0; k < filtersOf(version); ++k)
                b.text(l.filters[static_cast<size_t>(k)]);
            if (version >= 6)
                b.i32(l.reaKursiPaev);
        }
        return b.bytes();
    }

    // The content as a reader of a stream of the version sees it: what the
    // version lacks at the reader's defaults.
    AruFixture readAs(qint32 version) const {
        AruFixture seen = *this;
        if (version < 6)
            seen.kursiPaev = 1;
        if (version < 7)
            seen.kehtivAlates = seen.kehtivKuni = 0;
        if (version < 9)
            seen.expSummad.clear();
        for (AruLineFixture& l : seen.lines) {
            for (int k = sumsOf(version); k < 15; ++k)
                l.sums[static_cast<size_t>(k)].clear();
            for (int k = filtersOf(version); k < 20; ++k)
                l.filters[static_cast<size_t>(k)].clear();
            if (version < 6)
                l.reaKursiPaev = 0;
        }
        return seen;
    }
};

// Days since 30.12.1899 of 01.01.2024 and of 31.12.2024.
inline constexpr double kDays20240101 = 45292.0;
inline constexpr double kDays20241231 = 45657.0;

// A small balance sheet whose every field, in every version, holds a value
// of its own: two lines that refer to each other and a column-title line.
inline AruFixture sampleAruanne() {
    AruFixture f;
    f.nimi = QStringLiteral("Bilanss (lühike)");
    f.tiitel = QStringLiteral("Bilanss seisuga <#PER_LOPP#>");
    f.kursiPaev = 2;
    f.kehtivAlates = kDays20240101;
    f.kehtivKuni = kDays20241231;
    f.expSummad = QStringLiteral("Sum1;Sum3");

    AruLineFixture title;
    title.reaNr = 1;
    title.onVeerutiitel = true;
    title.bold = true;
    title.text = QStringLiteral("Varad");
    title.sums[0] = QStringLiteral("'<#PER_LOPP#>");
    title.sums[1] = QStringLiteral("'<#V_PER_LOPP#>");
    f.lines.push_back(title);

    AruLineFixture cash;
    cash.reaNr = 10;
    cash.eelmiselt = 1;
    cash.vabaArv = 77;
    cash.grAlus = 7;
    cash.teineDD = 3;
    cash.muudaMark = true;
    cash.naitaNullid = false;
    cash.italic = true;
    cash.koef = -1.5;
    cash.text = QStringLiteral("Raha ja pangakontod");
    for (int k = 0; k < 15; ++k)
        cash.sums[static_cast<size_t>(k)] = QStringLiteral("LoppsaldoBPK*%1").arg(k + 1);
    for (int k = 0; k < 20; ++k)
        cash.filters[static_cast<size_t>(k)] = QStringLiteral("F%1;1000..1099").arg(k + 1);
    cash.filters[8] = QStringLiteral("R10:Sum1=0");
    cash.reaKursiPaev = 2;
    f.lines.push_back(cash);

    AruLineFixture total;
    total.reaNr = 20;
    total.naita = false;
    total.koef = 0.5;
    total.text = QStringLiteral("Käibevara kokku");
    for (int k = 0; k < 15; ++k)
        total.sums[static_cast<size_t>(k)] = QStringLiteral("R10:Sum%1+R1:Sum%1").arg(k + 1);
    total.filters[19] = QStringLiteral("01..99");
    total.reaKursiPaev = 1;
    f.lines.push_back(total);
    return f;
}

} // namespace zq::test
