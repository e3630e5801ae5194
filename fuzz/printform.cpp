// Print-form streams (TRYKIVORMID.VORM_SISU of the central and company
// databases, print-form files; ui/printforms/printformstream).
//
// Input: the stream as stored. Checks: only EPrintFormStream for a refused
// stream; a read form writes, reads back and writes again to the same bytes,
// with its name and master data set; the version probe agrees with the
// reader about foreign and newer streams.

#include "ui/printforms/printform.h"
#include "fuzz/fuzz_support.h"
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
    const QByteArray written = printFormBytes(form);
    PrintForm again = printFormFromBytes(written);
    zqfuzz::check(again.name == form.name, "the name does not read back", form.name);
    zqfuzz::check(again.masterDataSet == form.masterDataSet, "the master data set does not read back");
    zqfuzz::check(again.report->bands().size() == form.report->bands().size(), "the bands do not read back");
    zqfuzz::check(printFormBytes(again) == written, "a read form does not write the same bytes twice");
    return 0;
}
