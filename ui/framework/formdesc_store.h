#pragma once

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

namespace zq::db {
class QueryDataSet;
}

// Reading and writing one stored description row (a screen form of
// EKRAANIVORMID, a warehouse report of L_ARU, or an earlier version of
// either) through the main data module's query of the central or a company
// database. The editors own the description; these functions own the
// query's SQL for the time of the call, the row's edit state and the
// transaction they start.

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
    // The value of one of the row's name columns (TFormDescRow::nameFields)
    // as the head now holds it.
    virtual QString descriptionField(const QString& field) const = 0;
    // Takes over every pending edit and writes the description (may raise).
    virtual void saveDescription(QIODevice& stream) = 0;
};

// A column of the row that names the description: compared with the
// description before it is overwritten, and written from it.
struct TFormDescRowField {
    QString field; // the column
    QString word;  // what the overwrite question calls it ("Nimi")
};

// What the user is told; an empty caption is the editor's caption. The
// defaults are the screen forms' texts.
struct TFormDescRowTexts {
    QString notFound = QStringLiteral("Ei leia sobivat kirjeldust andmebaasis");
    QString notFoundCaption = QStringLiteral("Viga");
    QString saveNotFound = QStringLiteral("Viga: Ei leia sobivat kirjeldust andmebaasis");
    QString saveNotFoundCaption;
    // Put before the mismatch word of the overwrite question.
    QString mismatchPrefix = QStringLiteral("Hoiatus: ");
    QString mismatchCaption;
    // Shown (box "Viga") when the database refuses the write for lack of
    // rights (no grant, or a trigger's rights exception); empty: such a
    // refusal fails without a message as every other failure does.
    QString refused;
};

struct TFormDescRow {
    QStringList selectSql; // the select of the one row (buildFormDescSelectSql's lines)
    QString contentField;  // the blob that holds the stream
    // In the order they are compared: a later mismatch names the question.
    QList<TFormDescRowField> nameFields;
    QString caption; // the editor's caption, for its questions
    TFormDescRowTexts texts;
};

// Opens the row and loads it. No row: texts.notFound and false. A stream
// that cannot be read (damaged, of a newer version) gives false without a
// message. The query's SQL text is restored and a transaction started here
// is ended either way.
bool loadFormDescRow(zq::db::QueryDataSet& query, const TFormDescRow& row, TFormDescRowClient& client);

// Writes the description into the row. No row: texts.saveNotFound and
// false. When a stored name column is not blank and differs
// (case-sensitively, blanks trimmed) from the description's, the user is
// asked whether to overwrite (the last differing column's word followed by
// " ei ole sama andmebaasis valituga.\n Kas kirjutame olemasoleva üle?");
// No gives false. Any failure while writing cancels the row change, rolls
// back a transaction started here and gives false (a refusal for lack of
// rights shows texts.refused when set). The query is left closed with the
// select as its SQL; its SQL before the call is not kept.
bool saveFormDescRow(zq::db::QueryDataSet& query, const TFormDescRow& row, TFormDescRowClient& client);

// Whether the failure is the database refusing a change for lack of rights:
// no grant on the object, or the rights exception E_ZQ_OIGUSED of a trigger.
bool isRightsRefusal(const std::exception& error);

} // namespace zq::ui
