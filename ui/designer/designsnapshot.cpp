/*
 * Copies a report into plain property maps and builds it again from them. captureReport walks the
 * report, its bands and their elements in list order, and restoreReport repeats that walk with
 * setProperty after removing the present bands. Links between bands are held back for a second
 * pass. firstDifference compares two snapshots in the same order and names the first place where
 * they part.
 */
#include "ui/designer/designsnapshot.h"

#include "ui/report/report.h"

namespace zq::designer {

using namespace zq::report;

namespace {

// Properties that name another band: written after every band exists.
bool isBandLink(const QString& name) {
    static const QStringList links = {QStringLiteral("Master"), QStringLiteral("HeaderBand"),
                                      QStringLiteral("FooterBand"), QStringLiteral("ParentBand")};
    return links.contains(name, Qt::CaseInsensitive);
}

// Page sizes follow the paper; the zoom is the preview's. Written by their
// own names, these would be taken twice.
bool isDerivedReportProperty(const QString& name) {
    return name.compare(QLatin1String("PageWidth"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("PageHeight"), Qt::CaseInsensitive) == 0;
}

template <typename T> QVariantMap propertiesOf(const T& object) {
    QVariantMap map;
    for (const QString& name : object.propertyNames())
        map.insert(name, object.property(name));
    return map;
}

// Makes an empty band of the right kind. The blank group arguments and the null parent are
// placeholders, because restoreReport writes the stored properties and links afterwards. isGroup
// is tested first, since a group needs addGroup whatever its type says.
ReportBand* addBandFor(Report& report, const BandSnapshot& b) {
    if (b.isGroup)
        return report.addGroup(QString(), QString());
    if (b.type == BandType::Child)
        return report.addChildBand(nullptr);
    return report.addBand(b.type);
}

// The first pass finds keys of a that are missing or different in b, the second finds keys only b
// has. With Left 10 and Top 5 against Left 10 and Top 6 it returns "Top"; equal maps give an empty
// string.
QString mapDifference(const QVariantMap& a, const QVariantMap& b) {
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!b.contains(it.key()) || b.value(it.key()) != it.value())
            return it.key();
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()))
            return it.key();
    return {};
}

} // namespace

ReportSnapshot captureReport(const Report& report) {
    ReportSnapshot s;
    for (const QString& name : report.propertyNames())
        if (!isDerivedReportProperty(name))
            s.properties.insert(name, report.property(name));
    for (const auto& band : report.bands()) {
        BandSnapshot b;
        b.type = band->type();
        // Recorded separately from the type, because restoring has to know whether to call
        // addGroup.
        b.isGroup = dynamic_cast<const ReportGroup*>(band.get()) != nullptr;
        b.properties = propertiesOf(*band);
        for (const auto& e : band->elements())
            b.elements.push_back({e->type(), propertiesOf(*e)});
        s.bands.push_back(std::move(b));
    }
    return s;
}

// The bands are made anew, so pointers held to the earlier ones no longer refer to bands of this
// report and have to be fetched again.
void restoreReport(Report& report, const ReportSnapshot& snapshot) {
    while (!report.bands().empty())
        report.removeBand(report.bands().back().get());
    // The paper first: margins and orientation are checked against it.
    const QVariant paper = snapshot.properties.value(QStringLiteral("PaperSize"));
    if (paper.isValid())
        report.setProperty(QStringLiteral("PaperSize"), paper);
    // A QVariantMap runs in key order, so a key sorting before PaperSize would be written ahead of
    // it if the paper had not been set above. PaperSize is simply written a second time here.
    for (auto it = snapshot.properties.begin(); it != snapshot.properties.end(); ++it)
        report.setProperty(it.key(), it.value());
    // Holds the new bands in snapshot order, so made[i] belongs to snapshot.bands[i] in the
    // linking pass.
    std::vector<ReportBand*> made;
    for (const BandSnapshot& b : snapshot.bands) {
        ReportBand* band = addBandFor(report, b);
        // A link may name a band further down the list, for example the first band's HeaderBand
        // naming the third, which does not exist yet at this point.
        for (auto it = b.properties.begin(); it != b.properties.end(); ++it)
            if (!isBandLink(it.key()))
                band->setProperty(it.key(), it.value());
        for (const ElementSnapshot& e : b.elements) {
            std::unique_ptr<ReportElement> element = ReportElement::create(e.type);
            // The band takes over ownership, and the returned pointer is used to write the
            // properties once the element is in its band.
            ReportElement* raw = band->addElement(std::move(element));
            for (auto it = e.properties.begin(); it != e.properties.end(); ++it)
                raw->setProperty(it.key(), it.value());
        }
        made.push_back(band);
    }
    // Second pass: every band now exists and has its stored properties, so the names in the links
    // can be resolved. Empty links are passed over, leaving the new band's link as it was created.
    for (size_t i = 0; i < made.size(); ++i)
        for (auto it = snapshot.bands[i].properties.begin(); it != snapshot.bands[i].properties.end(); ++it)
            if (isBandLink(it.key()) && !it.value().toString().isEmpty())
                made[i]->setProperty(it.key(), it.value());
}

// Checks go from the outside in: report properties, band count, then for each band its kind,
// properties, element count and elements. Three bands against four gives "band count 3 / 4"
// without comparing any band.
QString firstDifference(const ReportSnapshot& a, const ReportSnapshot& b) {
    if (const QString d = mapDifference(a.properties, b.properties); !d.isEmpty())
        return QStringLiteral("report: ") + d;
    if (a.bands.size() != b.bands.size())
        return QStringLiteral("band count %1 / %2").arg(a.bands.size()).arg(b.bands.size());
    // The counts were found equal above, so one index is valid in both lists; the same holds for
    // the elements below. Messages count from 1, so i = 2 is reported as "band 3".
    for (size_t i = 0; i < a.bands.size(); ++i) {
        const BandSnapshot& x = a.bands[i];
        const BandSnapshot& y = b.bands[i];
        if (x.type != y.type || x.isGroup != y.isGroup)
            return QStringLiteral("band %1: type").arg(i + 1);
        if (const QString d = mapDifference(x.properties, y.properties); !d.isEmpty())
            return QStringLiteral("band %1: %2").arg(i + 1).arg(d);
        if (x.elements.size() != y.elements.size())
            return QStringLiteral("band %1: element count").arg(i + 1);
        for (size_t j = 0; j < x.elements.size(); ++j) {
            if (x.elements[j].type != y.elements[j].type)
                return QStringLiteral("band %1 / element %2: type").arg(i + 1).arg(j + 1);
            if (const QString d = mapDifference(x.elements[j].properties, y.elements[j].properties);
                !d.isEmpty())
                return QStringLiteral("band %1 / element %2: %3").arg(i + 1).arg(j + 1).arg(d);
        }
    }
    return {};
}

} // namespace zq::designer
