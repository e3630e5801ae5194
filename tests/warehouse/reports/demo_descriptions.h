/*
 * Builds two report descriptions in memory through newForEditing(), a stock report three levels
 * deep and a cash desk report two levels deep, and hands ownership to the caller. Within a report
 * every level gets the same three sums, so the columns keep their meaning from the upper group
 * down to the lowest. The creation day is fixed and does not follow the day a test runs.
 */
#pragma once

#include "core/util/stream_values.h"
#include "warehouse/reports/aruanne.h"

#include <memory>

namespace zq::test {

// The two descriptions the demo company keeps in L_ARU: the stock by
// warehouse, item group and item, and the cash desks' moves.
inline std::unique_ptr<zq::reports::LaoAruanne> demoLaoseis() {
    auto aru = zq::reports::LaoAruanne::newForEditing(3, 3);
    aru->Created = zq::util::dateToDays(QDate(2026, 1, 2));
    aru->Description = QStringLiteral("Laoseis perioodi lõpus ja perioodi liikumine");
    aru->Report->Title = QStringLiteral("Laoseis ladude ja artikligruppide kaupa");
    aru->Report->Name = QStringLiteral("LAOSEIS");
    // The order is the nesting. Kinds and titles are read by the same index, so the two arrays
    // must stay in step with each other and with the three groups asked for above.
    const int kinds[] = {6, 3, 2};
    const char* titles[] = {"Ladu", "Artikligrupp", "Artikkel"};
    for (int i = 0; i < 3; ++i) {
        zq::reports::AruLaoGrupp* g = aru->group(i);
        g->GroupKind = kinds[i];
        g->Title = QString::fromUtf8(titles[i]);
        g->SortBy = QStringLiteral("KOOD");
        g->Sums.Get(0)->Formula = QStringLiteral("KOGUS_SISSE_LOPUKS-KOGUS_VALJA_LOPUKS");
        g->Sums.Get(0)->Title = QStringLiteral("Laoseis");
        g->Sums.Get(1)->Formula = QStringLiteral("KOGUS_SISSE_PERIOODIL");
        g->Sums.Get(1)->Title = QStringLiteral("Sisse");
        g->Sums.Get(2)->Formula = QStringLiteral("KOGUS_VALJA_PERIOODIL");
        g->Sums.Get(2)->Title = QStringLiteral("Välja");
    }
    return aru;
}

inline std::unique_ptr<zq::reports::KassaAruanne> demoKassad() {
    auto aru = zq::reports::KassaAruanne::newForEditing(2, 3);
    aru->Created = zq::util::dateToDays(QDate(2026, 1, 2));
    aru->Report->Title = QStringLiteral("Kassade liikumine");
    aru->Report->Name = QStringLiteral("KASSAD");
    aru->group(0)->GroupKind = 2;
    aru->group(0)->Title = QStringLiteral("Kassa");
    aru->group(1)->GroupKind = 1;
    aru->group(1)->Title = QStringLiteral("Dokumendid");
    // Both limits come from newForEditing(2, 3): two groups, and sums 0 to 2 in each.
    for (int i = 0; i < 2; ++i) {
        zq::reports::AruKassaGrupp* g = aru->group(i);
        g->Sums.Get(0)->Formula = QStringLiteral("SUMMA_SISSE_PERIOODIL");
        g->Sums.Get(0)->Title = QStringLiteral("Sisse");
        g->Sums.Get(1)->Formula = QStringLiteral("SUMMA_VALJA_PERIOODIL");
        g->Sums.Get(1)->Title = QStringLiteral("Välja");
        g->Sums.Get(2)->Formula = QStringLiteral("SUMMA_SISSE_LOPUKS-SUMMA_VALJA_LOPUKS");
        g->Sums.Get(2)->Title = QStringLiteral("Jääk");
    }
    return aru;
}

} // namespace zq::test
