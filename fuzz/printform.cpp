// Print-form streams (TRYKIVORMID.VORM_SISU of the central and company
// databases, print-form files; ui/printforms/printformstream).
//
// Input: the stream as stored. Checks: only EPrintFormStream for a refused
// stream; a read form writes, reads back and writes again to the same bytes,
// with its name and master data set; the version probe agrees with the
// reader about foreign and newer streams; a version 1 stream holds no
// barcode element (they came with version 2) and a read barcode keeps its
// symbology and text source.

#include "ui/printforms/printform.h"
#include "fuzz/fuzz_support.h"
#include "ui/report/band.h"
#include "ui/report/barcode.h"
#include "ui/report/expression.h"

#include <QBuffer>
#include <QGuiApplication>

using namespace zq::printforms;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static int appArgc = 1;
    static char* appArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(appArgc, appArgv);
    // The forms call the amount in words, which the print data registers.
    zq::report::registerReportFunction(QStringLiteral("SUMMA_S0NADEGA"),
                                       [](const QVariantList& args) { return args.value(0); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qint32 version = printFormStreamVersion(bytes);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    PrintForm form;
    try {
        form = readPrintForm(in);
    } catch (const EPrintFormStream& e) {
        const bool ours = bytes.size() >= 4 && bytes.startsWith(QByteArray(kPrintFormMagic, 4));
        if (!ours)
            zqfuzz::check(e.fault() == PrintFormStreamFault::Foreign,
                          "a foreign stream was not called foreign", e.message());
        else if (version > kPrintFormVersion)
            zqfuzz::check(e.fault() == PrintFormStreamFault::Newer, "a newer stream was not called newer",
                          e.message());
        else
            zqfuzz::check(e.fault() == PrintFormStreamFault::Damaged,
                          "a stream of ours was not called damaged", e.message());
        return 0;
    }
    zqfuzz::check(version >= 1 && version <= kPrintFormVersion, "a stream of another version was read");
    for (const auto& band : form.report->bands())
        for (const auto& e : band->elements())
            if (e->type() == zq::report::ElementType::Barcode)
                zqfuzz::check(version >= 2, "a version 1 stream gave a barcode");
    const QByteArray written = printFormBytes(form);
    PrintForm again = printFormFromBytes(written);
    for (size_t b = 0; b < form.report->bands().size(); ++b) {
        const auto& before = form.report->bands()[b]->elements();
        const auto& after = again.report->bands()[b]->elements();
        zqfuzz::check(before.size() == after.size(), "the elements do not read back");
        for (size_t i = 0; i < before.size(); ++i)
            if (auto* code = dynamic_cast<const zq::report::ReportBarcode*>(before[i].get())) {
                auto* back = dynamic_cast<const zq::report::ReportBarcode*>(after[i].get());
                zqfuzz::check(back && back->kind() == code->kind() &&
                                  back->dataField() == code->dataField() &&
                                  back->expression() == code->expression() && back->text() == code->text(),
                              "a barcode does not read back");
            }
    }
    zqfuzz::check(again.name == form.name, "the name does not read back", form.name);
    zqfuzz::check(again.masterDataSet == form.masterDataSet, "the master data set does not read back");
    zqfuzz::check(again.report->bands().size() == form.report->bands().size(), "the bands do not read back");
    zqfuzz::check(printFormBytes(again) == written, "a read form does not write the same bytes twice");
    return 0;
}
