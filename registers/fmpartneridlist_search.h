#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zq::registers {

// What the partner register searches by: the texts of its search edits (as
// typed; they are trimmed here), the chosen agent (0 none) and the customer
// and supplier boxes.
struct TPartneridSearch {
    QString kood, nimi, isikuNimi, aadress, regKmRegNr;
    int agentId = 0;
    bool klient = false, hankija = false;
};

// What the company decides about the statement.
struct TPartneridSelectOptions {
    bool contactsArePartners = false; // the contact persons are partners themselves
    bool hasWebSessions = false;
    bool hasLepingIse = false; // the customer due-diligence classifiers are joined
    QString collate;           // "COLLATE X" of the database, may be empty
    QString orderBy;           // the list's ORDER BY for a chosen sort; empty: by name
};

// The partner register's statement: the select and from lines, the refresh
// statement of one row, the condition lines and the order line. Every typed
// value is a bound parameter (params), numbers bound as integers, so no
// text can change what the statement does.
struct TPartneridSelect {
    QStringList lines;
    QString refreshSql;
    QVariantMap params;
};
TPartneridSelect buildPartneridSelect(const TPartneridSearch& search, const TPartneridSelectOptions& options);

// The select, from and join lines (no condition, no order).
QStringList partneridSelectLines(const TPartneridSelectOptions& options);

// Only digits, at least one.
bool isAllDigits(const QString& text);

} // namespace zq::registers
