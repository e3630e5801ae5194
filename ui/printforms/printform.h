#pragma once

#include "core/util/error.h"
#include "ui/report/report.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

// A print form: the band-report layout a document, price list or letter is
// printed with, its name and the data source its detail band walks. The
// same bytes are stored in TRYKIVORMID.VORM_SISU of the central and the
// company databases and in print-form files.
namespace zq::printforms {

// One print form as the designer edits it and the print output runs it.
// The report's elements and sub-details name their data sources
// ("DataSet"); the print-data module binds those names to its datasets
// before the report runs, and masterDataSet to the report's own source.
struct PrintForm {
    PrintForm();
    ~PrintForm();
    PrintForm(PrintForm&&) noexcept;
    PrintForm& operator=(PrintForm&&) noexcept;

    std::unique_ptr<zq::report::Report> report;
    // VORM_NIMI: the name the pickers show, kept inside the stream too.
    QString name;
    // The data source whose rows the detail band prints ("" none).
    QString masterDataSet;
};

// Why a stream was refused. Foreign: not a print form of this program (an
// empty stream, another program's layout, another description); Newer: a
// later version of the format than this program reads; Damaged: ours but
// cut short or inconsistent.
enum class PrintFormStreamFault { Foreign, Newer, Damaged };

// A refused print-form stream; the message names the cause in Estonian.
class EPrintFormStream : public zq::util::EZQError {
public:
    EPrintFormStream(PrintFormStreamFault fault, const QString& message)
        : EZQError(message)
        , m_fault(fault) {}
    PrintFormStreamFault fault() const { return m_fault; }

private:
    PrintFormStreamFault m_fault;
};

// The first bytes of every print-form stream, and the newest version this
// program writes and reads.
inline constexpr char kPrintFormMagic[4] = {'Z', 'Q', 'P', 'F'};
// Version 2 added barcode elements; forms without them are still written
// as version 1.
inline constexpr qint32 kPrintFormVersion = 2;

// Writes the form: magic, version (the oldest that holds it), page setup, report properties, bands
// (with their datasets, elements by position and size, properties by name,
// expressions), then the form's name as a length-prefixed string.
void writePrintForm(QIODevice& stream, const PrintForm& form);
QByteArray printFormBytes(const PrintForm& form);

// Reads a whole form into a new PrintForm; throws EPrintFormStream and
// leaves nothing half-read anywhere (the caller's own form is untouched).
// Expressions are parsed as they are read, so a form that calls a report
// function (SUMMA_S0NADEGA) reads where that function is registered.
PrintForm readPrintForm(QIODevice& stream);
PrintForm printFormFromBytes(const QByteArray& bytes);

// The format version of a stored stream without reading it: 0 when the
// bytes are empty, -1 when they do not begin with the magic and a version.
qint32 printFormStreamVersion(const QByteArray& bytes);

// An empty form: A4, no bands, the given name.
PrintForm newPrintForm(const QString& name = {});

// The statements of a demo data script that store the form over the
// TRYKIVORMID row `vormId` an earlier script inserted. The row's history
// trigger keeps the layout it replaces as an earlier version; the script
// takes that entry out again, so that the demo's own forms have no version
// to go back to, in a new demo and in one brought up to date alike. A form
// that already has an earlier version was changed by a user since the demo
// stored it, and is left as the user made it.
QString demoFormUpdateSql(int vormId, const PrintForm& form);

// --- document classes (DOK_KLASS) -------------------------------------------

// The classes the programs print with forms; any other number is valid in
// the table but has no print data of its own.
enum class PrintFormClass : int {
    Cash = 1,
    Stock = 2,
    PriceList = 3,
    PartnerPrices = 6,
    TaxNotice = 9,
    PayrollCard = 10,
    PayrollOrder = 11,
    Reminder = 14,
    Intrastat = 16,
    ItemLabels = 22,
};

// The file extension of a class's print-form files without the dot ("ldt"
// for stock documents); "*.*" for the classes without one of their own and
// for numbers outside 0 .. 22.
QString printFormExtension(int dokKlass);
// The file dialogs' filter: "Trükivormi failid (*.ldt);;Kõik failid (*.*)".
QString printFormDialogFilter(int dokKlass);

} // namespace zq::printforms
