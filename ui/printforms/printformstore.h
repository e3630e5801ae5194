#pragma once

#include "ui/printforms/printform.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

// The print-form store: rows of TRYKIVORMID (and of its history
// TRYKIVORMID_AJALUGU) in the central database, where the general forms
// shared by every company live, and in each company database. Neither copy
// takes precedence: a transaction type names the database of each of its
// forms, and a form is read from there or not at all.
namespace zq::printforms {

// Where a form lives (the _OMA columns of TEH_LIIK and TEH_LIIK_TRYKIVORMID).
enum class PrintFormSource : int { Central = 1, Company = 2 };

// --- one row through the main data module's print-form queries ------------

// The select of one row: with historyId > 0 the stored earlier state of that
// history id, otherwise the form of the class with that VORM_ID. Only the
// program's integers go into the text.
void buildPrintFormSelectSql(QStringList& lines, int dokKlass, int formId, int historyId);

// Reads the row into a new form; a row without content (just added by the
// chooser) gives an empty form with the row's name. No row: "Ei leia sobivat kirjeldust
// andmebaasis" ("Viga") and nothing. A stream of another format or a newer
// version: its message ("Viga") and nothing. A database failure: nothing,
// without a message (the log has the detail). The query's SQL text is put
// back and a transaction started here is ended either way.
std::optional<PrintForm> loadPrintFormRow(zq::db::QueryDataSet& query, int dokKlass, int formId,
                                          int historyId);

enum class PrintFormSaveResult {
    Saved,
    NoRow,    // no such row: told to the user
    Declined, // the user kept the stored row (the names differ)
    Refused,  // the stored row is a newer version of the format: told, kept
    Failed,   // a database failure: rolled back, the stored row as it was
};

// Writes the form into the existing row formId of the class. When the
// stored name is not blank and differs (exactly, blanks trimmed) from the
// form's, asks "Nimi ei ole sama andmebaasis valituga.\n Kas kirjutame
// olemasoleva üle?" ("Hoiatus", Yes/No). afterPost runs in the query's
// transaction after the row is posted and before the commit (the relinking
// of transaction types); it may raise, which fails the save. A transaction
// started here is committed on success and rolled back otherwise; one that
// was active is committed retaining on success and left to its owner
// otherwise. The query is left closed with its own SQL text.
PrintFormSaveResult savePrintFormRow(zq::db::QueryDataSet& query, int dokKlass, int formId,
                                     const PrintForm& form,
                                     const std::function<void(zq::db::Transaction&)>& afterPost = {});

// --- the form of a document -----------------------------------------------

// Which of a transaction type's three forms (0: TRYKIVORM_ID, 1: _2, 2: _3)
// prints for a partner language (PARTNER.KASUTA_TEIST_KEELT 0, 1, 2): for 2
// the third, else the second, else the first; for 1 the second, else the
// first; for 0 (and any other value) the first. A form counts only when its
// content is not empty. -1 when the one that is left has no content either.
int printFormIndexForLanguage(int language, const std::array<bool, 3>& hasContent);

// A stored form as the print output gets it.
struct StoredPrintForm {
    int formId = 0;
    PrintFormSource source = PrintFormSource::Central;
    int dokKlass = 0;
    QString name;
    QByteArray content; // the stream; empty: no form
    QDateTime lastMod;
};

// Reads forms for printing from the central and the open company's
// databases, each in the transaction given for it (read-only suffices).
class PrintFormStore {
public:
    PrintFormStore(zq::db::Transaction& central, zq::db::Transaction& company);

    // The row of the named database; nothing when there is none (no
    // fallback to the other database).
    std::optional<StoredPrintForm> read(PrintFormSource source, int formId) const;
    // The form of a transaction type (TEH_LIIK_KOOD) for the partner
    // language, chosen by printFormIndexForLanguage over the forms' contents;
    // nothing when the type has no form with content for it.
    std::optional<StoredPrintForm> formForDocument(const QString& tehLiikKood, int language) const;
    // A named extra form of a transaction type, by TEH_LIIK_TRYKIVORM_ID.
    std::optional<StoredPrintForm> extraForm(int tehLiikTrykivormId) const;
    // The language of a partner's documents (KASUTA_TEIST_KEELT); 0 for
    // no partner or one that is not there.
    int partnerLanguage(int partnerId) const;

private:
    zq::db::Transaction& m_central;
    zq::db::Transaction& m_company;
};

} // namespace zq::printforms
