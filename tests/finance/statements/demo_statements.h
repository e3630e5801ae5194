#pragma once

#include "tests/finance/statements/calc_fixture.h"

// The balance sheet and the income statement of "Demo OÜ", as the demo
// company's own statements 960 and 961 (schema/demo/company/data/
// demo_0960_statements.sql, written by statement_demo_gen).

namespace zq::test {

inline constexpr int kDemoBilanss = 960;
inline constexpr int kDemoKasumiaruanne = 961;
// The turnover per VAT rate the demo's VAT return reads
// (schema/demo/company/data/demo_3101_vat_turnover_statement.sql).
inline constexpr int kDemoKaibeMaarad = 962;
// The other lines of the VAT return the demo's entries reach
// (schema/demo/company/data/demo_5500_vat_return_eu_lines_by_code.sql, which
// replaces the description of demo_4720_vat_return_lines_statement.sql).
inline constexpr int kDemoKmdRead = 963;
// The general description of the central database, for every chart kind.
inline constexpr int kDemoYldAruanne = 290;

// The line both statements head their columns with: the period's end over
// the first Sum column, the comparison period's over the second.
inline const LineSpec kDemoColumnTitles{0,
                                        "",
                                        {{1, "'<#PER_LOPP#>"}, {2, "'<#V_PER_LOPP#>"}},
                                        {},
                                        zq::statements::Grouping::EiGrupeeri,
                                        zq::statements::SignFilter::Koik,
                                        true,
                                        true};

inline QByteArray demoBilanss() {
    using zq::statements::Grouping;
    return descriptionBytes(
        QStringLiteral("Bilanss"),
        {
            kDemoColumnTitles,
            {1, "VARAD", {}, {}},
            {10, "Raha", {{1, "LoppsaldoBPK"}, {2, "VPLoppSaldoBPK"}}, {{1, "1000..1099"}}},
            {11, "Nõuded ja ettemaksed", {{1, "LoppsaldoBPK"}, {2, "VPLoppSaldoBPK"}}, {{1, "1100..1399"}}},
            {12, "Varud", {{1, "LoppsaldoBPK"}, {2, "VPLoppSaldoBPK"}}, {{1, "1400..1499"}}},
            {13, "Põhivara", {{1, "LoppsaldoBPK"}, {2, "VPLoppSaldoBPK"}}, {{1, "1500..1999"}}},
            {19,
             "Varad kokku",
             {{1, "R10:Sum1+R11:Sum1+R12:Sum1+R13:Sum1"}, {2, "R10:Sum2+R11:Sum2+R12:Sum2+R13:Sum2"}},
             {}},
            {2, "KOHUSTISED JA OMAKAPITAL", {}, {}},
            {20,
             "Kohustised",
             {{1, "-LoppsaldoBPK"}, {2, "-VPLoppSaldoBPK"}},
             {{1, "2000..2999"}},
             Grouping::Konto},
            {30, "Omakapital", {{1, "-LoppsaldoBPK"}, {2, "-VPLoppSaldoBPK"}}, {{1, "3000..3999"}}},
            {31,
             "Eelmiste perioodide kasum",
             {{1, "-AlgsaldoBPK"}, {2, "-VPAlgSaldoBPK"}},
             {{1, "4000..9999"}}},
            {32, "Aruandeaasta kasum", {{1, "-MuutBPK"}, {2, "-VPMuutBPK"}}, {{1, "4000..9999"}}},
            {39,
             "Kohustised ja omakapital kokku",
             {{1, "R20:Sum1+R30:Sum1+R31:Sum1+R32:Sum1"}, {2, "R20:Sum2+R30:Sum2+R31:Sum2+R32:Sum2"}},
             {}},
        });
}

inline QByteArray demoKasumiaruanne() {
    return descriptionBytes(
        QString::fromUtf8("Kasumiaruanne"),
        {
            kDemoColumnTitles,
            {1, "Müügitulu", {{1, "-MuutBPK"}, {2, "-VPMuutBPK"}}, {{1, "4000..4099"}}},
            {2, "Muud äritulud", {{1, "-MuutBPK"}, {2, "-VPMuutBPK"}}, {{1, "4100..4999"}}},
            {3, "Kaubad, materjal ja teenused", {{1, "-MuutBPK"}, {2, "-VPMuutBPK"}}, {{1, "5000..5099"}}},
            {4, "Mitmesugused tegevuskulud", {{1, "-MuutBPK"}, {2, "-VPMuutBPK"}}, {{1, "5100..5199"}}},
            {5, "Tööjõukulud", {{1, "-MuutBPK"}, {2, "-VPMuutBPK"}}, {{1, "5200..5299"}}},
            {6, "Põhivara kulum", {{1, "-MuutBPK"}, {2, "-VPMuutBPK"}}, {{1, "5300..5399"}}},
            {7, "Muud kulud ja tulud", {{1, "-MuutBPK"}, {2, "-VPMuutBPK"}}, {{1, "5400..9999"}}},
            {9,
             "Aruandeaasta kasum",
             {{1, "R1:Sum1+R2:Sum1+R3:Sum1+R4:Sum1+R5:Sum1+R6:Sum1+R7:Sum1"},
              {2, "R1:Sum2+R2:Sum2+R3:Sum2+R4:Sum2+R5:Sum2+R6:Sum2+R7:Sum2"}},
             {}},
            {10, "Bilansi kontroll", {{1, "Oma960:R32:Sum1-R9:Sum1"}}, {}},
        });
}

// The period's turnover on the revenue accounts per VAT rate, each line by
// the company's codes of the rate (the zero line with the intra-community
// and export codes): one line per rate line of the VAT return.
inline QByteArray demoKaibeMaarad() {
    return descriptionBytes(
        QString::fromUtf8("Käive käibemaksumäärade kaupa"),
        {
            {1, "Käive 24%", {{1, "-MuutBPK"}}, {{1, "4000..4999"}, {10, "24"}}},
            {2, "Käive 22%", {{1, "-MuutBPK"}}, {{1, "4000..4999"}, {10, "22"}}},
            {3, "Käive 20%", {{1, "-MuutBPK"}}, {{1, "4000..4999"}, {10, "20"}}},
            {4, "Käive 13%", {{1, "-MuutBPK"}}, {{1, "4000..4999"}, {10, "13"}}},
            {5, "Käive 9%", {{1, "-MuutBPK"}}, {{1, "4000..4999"}, {10, "9;9-ee"}}},
            {6, "Käive 5%", {{1, "-MuutBPK"}}, {{1, "4000..4999"}, {10, "5"}}},
            {7, "Käive 0%", {{1, "-MuutBPK"}}, {{1, "4000..4999"}, {10, "0;0-EL-KAUP;0-EL-TEEN;0-EKSPORT"}}},
        });
}

// The period's amounts of the VAT return's lines beside the rate lines: the
// intra-community supply, the goods apart, the export at its code, and the
// input VAT of the purchases on 1260 and 21161 at the codes of the rates (the
// monthly settlement's rows carry no code and stay out). The EU supply is
// found by the kind of its VAT code, on whatever account it is posted: the
// goods at 0-EL-KAUP, the services at 0-EL-TEEN (lines 5 and 7). Sales at the
// plain zero-rate code 0 are EU supply where they are posted on the EU sales
// accounts (goods on 4010, services on 4020, triangular trade on 4030, as the
// EU sales list reads them; lines 6 and 8). The first version of this
// description (demo_4720_vat_return_lines_statement.sql) read only those
// accounts; demo_5500_vat_return_eu_lines_by_code.sql replaces it.
inline QByteArray demoKmdRead() {
    return descriptionBytes(
        QString::fromUtf8("Käibedeklaratsiooni read"),
        {
            {1, "Ühendusesisene käive kokku", {{1, "R5:Sum1+R6:Sum1"}}, {}},
            {2, "Kauba ühendusesisene käive", {{1, "R7:Sum1+R8:Sum1"}}, {}},
            {3, "Kauba eksport", {{1, "-MuutBPK"}}, {{1, "4000..4999"}, {10, "0-EKSPORT"}}},
            {4, "Sisendkäibemaks", {{1, "MuutBPK"}}, {{1, "1260;21161"}, {10, "24;22;20;13;9;9-ee;5"}}},
            {5,
             "Ühendusesisene kauba- ja teenuskäive koodi järgi",
             {{1, "-MuutBPK"}},
             {{10, "0-EL-KAUP;0-EL-TEEN"}}},
            {6,
             "Ühendusesisene käive 0% EL-i müügikontodel",
             {{1, "-MuutBPK"}},
             {{1, "4010;4020;4030"}, {10, "0"}}},
            {7, "Kauba ühendusesisene käive koodi järgi", {{1, "-MuutBPK"}}, {{10, "0-EL-KAUP"}}},
            {8,
             "Kauba ühendusesisene käive 0% EL-i kaubamüügikontodel",
             {{1, "-MuutBPK"}},
             {{1, "4010;4030"}, {10, "0"}}},
        });
}

// A short general overview of assets and liabilities, shared by every
// company: two totals over the lines above them.
inline QByteArray demoYldAruanne() {
    return descriptionBytes(QString::fromUtf8("Varade ja kohustiste ülevaade"),
                            {
                                {1, "VARAD", {}, {}},
                                {5, "Käibevara", {{1, "LoppsaldoBPK"}}, {{1, "1000..1499"}}},
                                {6, "Põhivara", {{1, "LoppsaldoBPK"}}, {{1, "1500..1999"}}},
                                {7, "Varad kokku", {{1, "R5:Sum1+R6:Sum1"}}, {}},
                                {8, "KOHUSTISED JA OMAKAPITAL", {}, {}},
                                {9, "Kohustised", {{1, "-LoppsaldoBPK"}}, {{1, "2000..2999"}}},
                                {10, "Omakapital", {{1, "-LoppsaldoBPK"}}, {{1, "3000..9999"}}},
                                {11, "Kohustised ja omakapital kokku", {{1, "R9:Sum1+R10:Sum1"}}, {}},
                            });
}

} // namespace zq::test
