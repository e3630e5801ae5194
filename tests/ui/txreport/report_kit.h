#pragma once

// A small text report over an in-memory dataset of (GRUPP, NIMI, SUMMA)
// rows: the tests add the bands they need.

#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "ui/txreport/txbands.h"
#include "ui/txreport/txcontroller.h"

#include <memory>
#include <vector>

namespace zq::test {

struct TxRow {
    const char* grupp;
    const char* nimi;
    int summa;
};

class TxReportKit {
public:
    explicit TxReportKit(std::initializer_list<TxRow> rows = {}) {
        data.addField(QStringLiteral("GRUPP"), db::FieldType::VarChar, 10);
        data.addField(QStringLiteral("NIMI"), db::FieldType::VarChar, 20);
        data.addField(QStringLiteral("SUMMA"), db::FieldType::Integer);
        data.open();
        for (const TxRow& r : rows) {
            data.append();
            data.setValue(QStringLiteral("GRUPP"), QString::fromUtf8(r.grupp));
            data.setValue(QStringLiteral("NIMI"), QString::fromUtf8(r.nimi));
            data.setValue(QStringLiteral("SUMMA"), r.summa);
            data.post();
        }
        report.SetDataSource(&source);
        report.SetColsPerPage(40);
    }

    // A band of one row per text; a text of "=FIELD" is that field, of
    // "^FIELD" its caption, of "#page" the page number.
    txreport::TTXRBand* band(const QString& name, const QStringList& rows) {
        auto b = std::make_unique<txreport::TTXRBand>();
        b->Name = name;
        b->SetRowCount(int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            const QString& t = rows[i];
            if (t.startsWith(QLatin1Char('='))) {
                auto& l = b->add<txreport::TTXDBLabel>(0, i, 20);
                l.SetDataSource(&source);
                l.FieldName = t.mid(1);
            } else if (t.startsWith(QLatin1Char('^'))) {
                auto& l = b->add<txreport::TTXDBCaptionLabel>(0, i, 20);
                l.SetDataSource(&source);
                l.FieldName = t.mid(1);
            } else if (t == QLatin1String("#page")) {
                auto& l = b->add<txreport::TTXSysLabel>(0, i, 10);
                l.SysDataType = txreport::TTXSysDataType::txPage;
            } else {
                b->add<txreport::TTXLabel>(0, i, 20).Caption = t;
            }
        }
        bands.push_back(std::move(b));
        return bands.back().get();
    }

    // The lines with their trailing blanks dropped.
    QStringList prepare() {
        report.Prepare();
        QStringList out = report.ReportStrings;
        for (QString& s : out)
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
        return out;
    }

    db::MemDataSet data;
    db::DataSource source{&data};
    std::vector<std::unique_ptr<txreport::TTXRBand>> bands;
    txreport::TTXReport report{QStringLiteral("TXReport1")};
};

} // namespace zq::test
