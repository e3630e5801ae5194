#pragma once

#include <QIODevice>
#include <QString>

namespace zq::db {
class QueryDataSet;
}

// Reading and writing one posting-description row of KONTEERINGUD (or of
// its history) through the main data module's description dataset of the
// central or a company database. The editor owns the description; these
// functions own the dataset's statement for the time of the call, the row's
// edit state and the transaction they start. The ids are bound parameters.

namespace zq::autopost {

// What the store needs of the editor that holds the description.
class TContDescRowClient {
public:
    virtual ~TContDescRowClient();
    // Replaces the description with the stream's content and shows it
    // (may raise). chartKind is the row's trimmed KPLAAN_ID of a central
    // row, nothing for a company row.
    virtual void loadDescription(QIODevice& stream, const QString* chartKind) = 0;
    // The description's name as it was last loaded or saved.
    virtual QString storedName() const = 0;
    // Takes over every pending edit and writes the description (may raise);
    // false when nothing was written.
    virtual bool saveDescription(QIODevice& stream) = 0;
    // The name and the chart-of-accounts kind the save wrote.
    virtual QString descriptionName() const = 0;
    virtual QString chartKind() const = 0;
};

// The select of one row: with historyId > 0 the history row of that id,
// otherwise the row of KONT_ID :KONT_ID; central adds KPLAAN_ID. The
// parameter is :ID.
QString contDescSelectSql(bool central, int historyId);

// Opens the row and loads it. No row: "Ei leia sobivat konteeringut
// andmebaasis" ("Viga") and false. A stream that cannot be read (damaged,
// of a newer version) gives false without a message. The statement is
// restored and a transaction started here is ended either way.
bool loadContDescRow(zq::db::QueryDataSet& query, int id, int historyId, bool central,
                     TContDescRowClient& client);

// Writes the description into the row of that KONT_ID. No row: the message
// above and false. A stored name that is not blank and differs (blanks
// trimmed) from the name last loaded or saved asks whether to overwrite; No
// gives false. Any failure while writing (a refusal of the editor, of the
// database's rights) cancels the row change, rolls back a transaction
// started here and gives false without a message; the stored row stays as
// it was. A transaction that was active before is committed retaining.
bool saveContDescRow(zq::db::QueryDataSet& query, int id, bool central, TContDescRowClient& client);

} // namespace zq::autopost
