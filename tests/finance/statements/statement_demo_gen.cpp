// Writes the demo company's statements as SQL:
//   statement_demo_gen FILE
// (schema/demo/company/data/demo_0960_statements.sql), and the turnover per
// VAT rate that the demo's VAT return reads:
//   statement_demo_gen --vat-turnover FILE
// (schema/demo/company/data/demo_3101_vat_turnover_statement.sql), the other
// lines of the VAT return:
//   statement_demo_gen --vat-return-lines FILE
// (schema/demo/company/data/demo_5500_vat_return_eu_lines_by_code.sql, which
// replaces the first description of demo_4720_vat_return_lines_statement.sql
// in databases made before it), and the
// general description of the central database:
//   statement_demo_gen --central FILE
// (schema/demo/central/data/demo_3290_general_statement.sql). Run it
// again after a change of the demo descriptions or of the description stream.

#include "tests/finance/statements/demo_statements.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

QString insert(int id, const char* name, const QByteArray& bytes) {
    return QStringLiteral(
               "INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, ARU_TIITEL, ARU_BIN)\n    VALUES (%1, '%2', '%2',\n"
               "            x'%3');\n")
        .arg(id)
        .arg(QString::fromUtf8(name), QString::fromLatin1(bytes.toHex().toUpper()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool vat = args.size() == 3 && args[1] == QStringLiteral("--vat-turnover");
    const bool vatLines = args.size() == 3 && args[1] == QStringLiteral("--vat-return-lines");
    const bool central = args.size() == 3 && args[1] == QStringLiteral("--central");
    if (args.size() != 2 && !vat && !vatLines && !central) {
        std::fprintf(stderr,
                     "usage: statement_demo_gen [--vat-turnover|--vat-return-lines|--central] FILE\n");
        return 2;
    }
    QString sql;
    if (central) {
        sql = QStringLiteral("-- The general statement description every demo company may open.\n"
                             "-- Written by tests/finance/statements/statement_demo_gen --central; do not "
                             "edit.\n\n");
        sql += insert(zq::test::kDemoYldAruanne, "Varade ja kohustiste ülevaade", zq::test::demoYldAruanne());
        sql += QStringLiteral("SET GENERATOR GEN_ARU_TIITEL_ID TO %1;\n").arg(zq::test::kDemoYldAruanne);
    } else if (vat) {
        sql =
            QStringLiteral("-- The turnover of \"Demo OÜ\" per VAT rate, which its VAT return reads.\n"
                           "-- Written by tests/finance/statements/statement_demo_gen --vat-turnover; do not "
                           "edit.\n\n");
        sql +=
            insert(zq::test::kDemoKaibeMaarad, "Käive käibemaksumäärade kaupa", zq::test::demoKaibeMaarad());
    } else if (vatLines) {
        sql = QStringLiteral(
            "-- The lines of the VAT return of \"Demo OÜ\" beside its rate lines: the intra-community\n"
            "-- supply, its goods, the export and the input VAT, which its VAT return reads. The EU\n"
            "-- supply is taken by the kind of its VAT code (goods, services) on any account, and at the\n"
            "-- plain zero-rate code on the EU sales accounts.\n"
            "-- Written by tests/finance/statements/statement_demo_gen --vat-return-lines; do not edit.\n\n");
        sql += QStringLiteral("UPDATE ARU_TIITEL SET ARU_BIN =\n    x'%1'\n    WHERE ARU_ID = %2;\n")
                   .arg(QString::fromLatin1(zq::test::demoKmdRead().toHex().toUpper()))
                   .arg(zq::test::kDemoKmdRead);
    } else {
        sql =
            QStringLiteral("-- The own statements of \"Demo OÜ\": a balance sheet and an income statement.\n"
                           "-- Written by tests/finance/statements/statement_demo_gen; do not edit.\n\n");
        sql += insert(zq::test::kDemoBilanss, "Bilanss", zq::test::demoBilanss());
        sql += insert(zq::test::kDemoKasumiaruanne, "Kasumiaruanne", zq::test::demoKasumiaruanne());
    }
    QFile file(args.back());
    const QByteArray bytes = sql.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
