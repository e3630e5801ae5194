/*
 * Creates empty print forms, writes the script that stores a form in a demo database, and maps
 * document classes to file extensions and dialog filters.
 */
#include "ui/printforms/printform.h"

#include <array>

namespace zq::printforms {

PrintForm::PrintForm()
    : report(std::make_unique<zq::report::Report>()) {}
PrintForm::~PrintForm() = default;
// A moved-from form has a null report, so it must be given a new one before reuse.
PrintForm::PrintForm(PrintForm&&) noexcept = default;
PrintForm& PrintForm::operator=(PrintForm&&) noexcept = default;

PrintForm newPrintForm(const QString& name) {
    PrintForm form;
    form.name = name;
    return form;
}

// The layout goes in as a hexadecimal literal, two digits a byte. SET TERM changes the terminator
// because the block holds semicolons of its own. The first arg() fills all three %1 places and the
// second fills %2.
QString demoFormUpdateSql(int vormId, const PrintForm& form) {
    return QStringLiteral("-- A form with an earlier version was changed since the demo stored it: it is\n"
                          "-- the user's and stays. Otherwise the history entry the trigger makes of the\n"
                          "-- replaced layout goes again, as a new demo has none.\n"
                          "SET TERM ^ ;\n"
                          "EXECUTE BLOCK AS\n"
                          "BEGIN\n"
                          "    IF (NOT EXISTS (SELECT 1 FROM TRYKIVORMID_AJALUGU WHERE VORM_ID = %1)) THEN\n"
                          "    BEGIN\n"
                          "        UPDATE TRYKIVORMID SET VORM_SISU =\n"
                          "            X'%2'\n"
                          "            WHERE VORM_ID = %1;\n"
                          "        DELETE FROM TRYKIVORMID_AJALUGU WHERE VORM_ID = %1;\n"
                          "    END\n"
                          "END^\n"
                          "SET TERM ; ^\n")
        .arg(vormId)
        .arg(QString::fromLatin1(printFormBytes(form).toHex().toUpper()));
}

namespace {

// Classes 0 .. 22; "*.*" where a class has no extension of its own.
constexpr std::array<const char*, 23> kExtensions = {
    "*.*", "rdt", "ldt", "hkt", "llt",     "lgt", "pet", "*.*",   "*.*", "mtt", "pat",  "pot",
    "*.*", "*.*", "mkt", "stt", "istat_t", "*.*", "*.*", "mmd_t", "ptt", "ltt", "amlt",
};

} // namespace

// The class number is the index into kExtensions, so the order of its entries must not change.
// Class 2 gives "ldt"; -1 and 23 fail the range test, which also keeps a negative number from the
// size_t cast.
QString printFormExtension(int dokKlass) {
    if (dokKlass < 0 || dokKlass >= int(kExtensions.size()))
        return QStringLiteral("*.*");
    return QString::fromLatin1(kExtensions[size_t(dokKlass)]);
}

QString printFormDialogFilter(int dokKlass) {
    // The extension goes in unchanged, so a class without one of its own
    // gets "*.*.*" as its first pattern.
    const QString ext = printFormExtension(dokKlass);
    return QStringLiteral("Trükivormi failid (*.") + ext + QStringLiteral(");;Kõik failid (*.*)");
}

} // namespace zq::printforms
