#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace zq::db {
class QueryDataSet;
}

// Reading and writing one screen-form description row of EKRAANIVORMID (or
// of its history) through the main data module's screen-form query of the
// central or a company database. The editors own the description; these
// functions own the query's SQL for the time of the call, the row's edit
// state and the transaction they start.

namespace zq::ui {

// Document classes of screen forms (DOK_KLASS).
enum class TDokKlass : int { Cash = 1, Stock = 2 };

// The select of one description row: with historyId > 0 the stored earlier
// version of that history id, otherwise the row id of the document class.
void buildFormDescSelectSql(QStringList& lines, int docClass, int id, int historyId);

// What the store needs of the editor that holds the description.
class TFormDescRowClient {
public:
    virtual ~TFormDescRowClient();
    // Replaces the description with the stream's content (may raise).
    virtual void loadDescription(QIODevice& stream) = 0;
    // Takes over the pending edits of the head (before the names are compared).
    virtual void readDescriptionHead() = 0;
    // The description's name as the head now holds it.
    virtual QString descriptionName() const = 0;
    // Takes over every pending edit and writes the description (may raise).
    virtual void saveDescription(QIODevice& stream) = 0;
};

struct TFormDescRow {
    QStringList selectSql; // buildFormDescSelectSql's lines
    QString contentField;  // the blob that holds the stream
    QString nameField;     // the field that holds the description name
    QString caption;       // the editor's caption, for its questions
};

// Opens the row and loads it. No row: "Ei leia sobivat kirjeldust
// andmebaasis" ("Viga") and false. A stream that cannot be read (damaged,
// of a newer version) gives false without a message. The query's SQL text
// is restored and a transaction started here is ended either way.
bool loadFormDescRow(zq::db::QueryDataSet& query, const TFormDescRow& row, TFormDescRowClient& client);

// Writes the description into the row. No row: "Viga: Ei leia sobivat
// kirjeldust andmebaasis" and false. A stored name that is not blank and
// differs (case-sensitively, blanks trimmed) from the description's asks
// whether to overwrite; No gives false. Any failure while writing cancels
// the row change, rolls back a transaction started here and gives false
// without a message. The query is left closed with the select as its SQL.
bool saveFormDescRow(zq::db::QueryDataSet& query, const TFormDescRow& row, TFormDescRowClient& client);

} // namespace zq::ui
