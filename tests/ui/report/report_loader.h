#pragma once

#include "tests/support/golden.h"
#include "ui/report/datasource.h"
#include "ui/report/report.h"

#include <QString>

#include <memory>
#include <vector>

// Builds reports from small JSON definitions kept beside their expected
// outputs. Everything goes through the property surface of the report,
// its bands and elements (as stored print forms will), so the definitions
// also test that surface.
//
// {
//   "report":  { "Title": "...", "PaperSize": "A5", ... },
//   "sources": { "quKontod": "accounts.csv",
//                "quKanded": { "file": "entries.csv", "master": "quKontod",
//                              "masterField": "KONTO_NR", "detailField": "KONTO_NR" } },
//   "dataSource": "quKontod",
//   "bands": [ { "type": "PageHeader", "Name": "QRBand1", "Height": 20,
//                "elements": [ { "type": "Label", "Caption": "...", "Left": 0, ... } ] },
//              { "type": "Group", "Name": "g1", "Expression": "KONTO_NR", "FooterBand": "f1" }, ... ]
// }
struct LoadedReport {
    std::unique_ptr<zq::report::Report> report;
    std::vector<std::unique_ptr<zq::report::VectorDataSource>> sources;
};

// Throws std::runtime_error naming what could not be read or set.
LoadedReport loadReport(const QString& jsonFile);

// The folder of the golden files.
QString goldenDir();
QString readTextFile(const QString& path);
void writeTextFile(const QString& path, const QString& text);
using zq::test::pdfText;
// Pages of a PDF as pdfinfo counts them (-1 when it cannot read the file).
int pdfPageCount(const QString& pdfFile);
QString pdfInfo(const QString& pdfFile);
// The font table of pdffonts, one line a font after the two heading lines.
QStringList pdfFonts(const QString& pdfFile);
