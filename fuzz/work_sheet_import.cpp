// The scheme-1 time sheet of the work-unit import (payroll/calc
// palkimport1): the header's day and total columns of the four kinds and
// every row's times, as the import reads them before it checks or writes.
//
// Input: one byte choosing the month's day count (28 + byte % 4), then the
// file's bytes (";"-separated, the first row the column names).
// Checks: only EZQError comes out; every row has each kind's times for
// exactly the month's days; codes and names are trimmed; a kind has a total
// exactly when the header names it.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "payroll/calc/palkimport1.h"
#include "ui/framework/ehtextfileimp.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const int days = 28 + in.takeByte() % 4;
    QByteArray bytes = in.rest();
    zq::ui::TEHTextFileImp importer;
    importer.SetFieldSeparator(QLatin1Char(';'));
    importer.SetHasHeaderRow(true);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        importer.Open(buffer);
        const std::vector<zq::payroll::TTooTabeliRida> rows = zq::payroll::LoeTooTabel(importer, days);
        zqfuzz::check(qsizetype(rows.size()) <= bytes.size(), "more rows than bytes");
        const QStringList& kinds = zq::payroll::TdmPalkImport1::Liigid();
        for (const zq::payroll::TTooTabeliRida& r : rows) {
            zqfuzz::check(r.kood == r.kood.trimmed() && r.nimi == r.nimi.trimmed(),
                          "an untrimmed code or name", r.kood);
            for (int k = 0; k < 4; ++k) {
                zqfuzz::check(int(r.paevad[k].size()) == days, "a kind without its days", kinds.at(k));
                zqfuzz::check(r.kokku[k].has_value() ==
                                  importer.GetColExist(QStringLiteral("Total-") + kinds.at(k)),
                              "a total without its column", kinds.at(k));
            }
        }
    } catch (const zq::util::EZQError&) {
    }
    return 0;
}
