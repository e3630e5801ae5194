#pragma once

#include "ui/report/band.h"

#include <QString>
#include <QVariantMap>

#include <vector>

namespace zq::report {
class Report;
}

namespace zq::designer {

// A report layout as plain values: the report's, every band's and every
// element's properties by name, in list order. The designer keeps a few of
// them for undo, and a layout compares equal to another when their
// snapshots do (what a save and a reload must keep).
struct ElementSnapshot {
    zq::report::ElementType type = zq::report::ElementType::Label;
    QVariantMap properties;
    bool operator==(const ElementSnapshot&) const = default;
};

struct BandSnapshot {
    zq::report::BandType type = zq::report::BandType::Detail;
    bool isGroup = false;
    QVariantMap properties;
    std::vector<ElementSnapshot> elements;
    bool operator==(const BandSnapshot&) const = default;
};

struct ReportSnapshot {
    QVariantMap properties;
    std::vector<BandSnapshot> bands;
    bool operator==(const ReportSnapshot&) const = default;
};

ReportSnapshot captureReport(const zq::report::Report& report);
// Replaces the report's bands and settings by the snapshot's. Bands that
// name other bands (masters, footers, parents) are linked once all exist.
void restoreReport(zq::report::Report& report, const ReportSnapshot& snapshot);

// The first differing property as "band 2 / element 1: Left" (empty when
// equal), for messages of tests and of the save check.
QString firstDifference(const ReportSnapshot& a, const ReportSnapshot& b);

} // namespace zq::designer
