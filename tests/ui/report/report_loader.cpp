/*
 * Builds a report from a JSON definition and gives the tests helpers for text files and for
 * looking into PDFs. loadReport sets the report's own properties first, then loads the CSV
 * sources, creates all bands, and only then sets the properties of bands and elements, because
 * both sources and bands are found by name. The report holds plain pointers to its sources, so the
 * two travel together in LoadedReport. Wrong definitions and unreadable files end in one
 * exception, std::runtime_error, with a text that names the place.
 */
#include "report_loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

using namespace zq::report;

namespace {

// Never returns, so callers can use a value right after testing it, without an else branch.
[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// A template, so the report, its bands and its elements all go through the same loop over
// setProperty. QJsonObject walks its keys in sorted order, not in the order of the file, so a
// definition cannot rely on one property being set before another.
template <typename Target>
void applyProperties(Target& target, const QJsonObject& obj, const QString& where) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // These two keys describe the structure and are read by loadReport; they are not
        // properties, and setting them would be refused.
        if (it.key() == QLatin1String("type") || it.key() == QLatin1String("elements"))
            continue;
        if (!target.setProperty(it.key(), it.value().toVariant()))
            fail(where + QStringLiteral(": property ") + it.key() + QStringLiteral(" refused"));
    }
}

// Takes two passes, so that a detail source may stand before its master in the definition.
void loadSources(LoadedReport& out, const QJsonObject& sources, const QString& dir) {
    for (auto it = sources.begin(); it != sources.end(); ++it) {
        // The short form "quKontod": "accounts.csv" is widened to an object with a "file" key, so
        // both forms continue alike. The file is looked up beside the definition.
        const QJsonObject entry =
            it.value().isString() ? QJsonObject{{QStringLiteral("file"), it.value()}} : it.value().toObject();
        auto src = VectorDataSource::fromCsv(
            it.key(), readTextFile(dir + u'/' + entry[QStringLiteral("file")].toString()));
        // The report gets the address before the pointer is moved into the list; after the move
        // src is empty.
        out.report->addDataSource(src.get());
        out.sources.push_back(std::move(src));
    }
    for (auto it = sources.begin(); it != sources.end(); ++it) {
        // For the short form this gives an empty object, which has no "master" and is skipped.
        const QJsonObject entry = it.value().toObject();
        if (!entry.contains(QStringLiteral("master")))
            continue;
        // The cast holds because the first pass added a VectorDataSource under each of these
        // names.
        auto* detail = static_cast<VectorDataSource*>(out.report->findDataSource(it.key()));
        const ReportDataSource* master =
            out.report->findDataSource(entry[QStringLiteral("master")].toString());
        if (!master)
            fail(QStringLiteral("no master source for ") + it.key());
        detail->setMasterLink(master, entry[QStringLiteral("masterField")].toString(),
                              entry[QStringLiteral("detailField")].toString());
    }
}

// Groups and child bands have adders of their own. The group's expression and the child's parent
// are left empty here and come later as properties, when the bands they may name exist.
ReportBand* createBand(Report& report, const QJsonObject& b) {
    const QString type = b[QStringLiteral("type")].toString();
    const QString name = b[QStringLiteral("Name")].toString();
    if (type == QLatin1String("Group"))
        return report.addGroup(name, QString());
    if (type == QLatin1String("Child"))
        return report.addChildBand(nullptr, name);
    auto bt = ReportBand::typeFromName(type);
    if (!bt)
        fail(QStringLiteral("unknown band type ") + type);
    return report.addBand(*bt, name);
}

} // namespace

LoadedReport loadReport(const QString& jsonFile) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(readTextFile(jsonFile).toUtf8(), &err);
    if (doc.isNull())
        fail(jsonFile + QStringLiteral(": ") + err.errorString());
    const QJsonObject root = doc.object();
    LoadedReport out;
    out.report = std::make_unique<Report>();
    // The report lives on the heap, so this reference and the band pointers below do not depend on
    // where out itself is.
    Report& report = *out.report;
    applyProperties(report, root[QStringLiteral("report")].toObject(), QStringLiteral("report"));
    loadSources(out, root[QStringLiteral("sources")].toObject(), QFileInfo(jsonFile).absolutePath());
    if (root.contains(QStringLiteral("dataSource")))
        report.setDataSource(report.findDataSource(root[QStringLiteral("dataSource")].toString()));

    const QJsonArray bands = root[QStringLiteral("bands")].toArray();
    // Runs parallel to the JSON array: made[i] is the band of bands[i]. The report owns the bands.
    std::vector<ReportBand*> made;
    for (const auto& v : bands)
        made.push_back(createBand(report, v.toObject()));
    // Properties after all bands exist, so that bands can name each other.
    for (size_t i = 0; i < made.size(); ++i) {
        const QJsonObject b = bands[qsizetype(i)].toObject();
        applyProperties(*made[i], b, QStringLiteral("band ") + made[i]->name());
        for (const auto& ev : b[QStringLiteral("elements")].toArray()) {
            const QJsonObject e = ev.toObject();
            auto type = ReportElement::typeFromName(e[QStringLiteral("type")].toString());
            if (!type)
                fail(QStringLiteral("unknown element type ") + e[QStringLiteral("type")].toString());
            ReportElement* el = made[i]->addElement(ReportElement::create(*type));
            applyProperties(*el, e, QStringLiteral("element ") + e[QStringLiteral("Name")].toString());
        }
    }
    return out;
}

QString goldenDir() {
    // The environment variable wins over the folder compiled in, so a built test can be pointed at
    // another source tree.
    if (qEnvironmentVariableIsSet("ZQ_SOURCE_DIR"))
        return qEnvironmentVariable("ZQ_SOURCE_DIR") + QStringLiteral("/tests/ui/report/golden");
    return QStringLiteral(ZQ_REPORT_GOLDEN_DIR);
}

QString readTextFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read ") + path);
    return QString::fromUtf8(f.readAll());
}

void writeTextFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot write ") + path);
    f.write(text.toUtf8());
}

QString pdfInfo(const QString& pdfFile) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdfFile});
    // Waits at most 60 seconds. A failure gives an empty text instead of an exception, which
    // pdfPageCount turns into -1.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pdfFonts(const QString& pdfFile) {
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdfFile});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        fail(QStringLiteral("pdffonts failed on ") + pdfFile);
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Drops the two heading lines. Empty lines are already gone, so the final line break adds no
    // entry, and a PDF without fonts gives an empty list.
    return lines.mid(2);
}

int pdfPageCount(const QString& pdfFile) {
    // A line such as "Pages:   3" gives 3, however many spaces stand between.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfInfo(pdfFile));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
