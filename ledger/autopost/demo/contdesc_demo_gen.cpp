// Writes the demo company's posting descriptions with the stream writer:
//   contdesc_demo_gen --sql FILE      the demo script (KONTEERINGUD, TEH_LIIK)
//   contdesc_demo_gen --corpus DIR    the fuzz seeds: the demo descriptions in
//                                     every format version and an empty one
// Run it again after a change of the stream writer or the demo descriptions.

#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "ledger/autopost/demo/demo_contdesc.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace zq::autopost;

namespace {

void writeSeed(const QString& dir, const QString& name, ContDesc& desc) {
    SaveContDescToFile(desc, QDir(dir).filePath(name));
}

void writeCorpus(const QString& dir) {
    QDir().mkpath(dir);
    writeSeed(dir, QStringLiteral("sales_v3.zqc"), *demo::salesDescription());
    auto purchase = demo::purchaseDescription();
    purchase->Version = 2;
    writeSeed(dir, QStringLiteral("purchase_v2.zqc"), *purchase);
    auto sales = demo::salesDescription();
    sales->Version = 1;
    // Records as the older programs wrote them: untagged variables and rows
    // of the fixed-assets format.
    ContVarGroup& group = *sales->Groups.Get(0);
    for (int i = 0; i < group.Variables.Count(); ++i)
        group.Variables.Get(i)->WriteVersion = 1;
    for (int i = 0; i < group.Rows.Count(); ++i)
        group.Rows.Get(i)->WriteVersion = i == 0 ? 1 : 8;
    writeSeed(dir, QStringLiteral("sales_v1_old_records.zqc"), *sales);
    ContDesc empty;
    writeSeed(dir, QStringLiteral("empty_v3.zqc"), empty);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 3 && args[1] == QLatin1String("--sql")) {
            zq::util::writeFileAtomically(args[2], demo::demoSql().toUtf8());
            return 0;
        }
        if (args.size() == 3 && args[1] == QLatin1String("--corpus")) {
            writeCorpus(args[2]);
            return 0;
        }
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: contdesc_demo_gen --sql FILE | --corpus DIR\n");
    return 2;
}
