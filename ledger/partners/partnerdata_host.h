#pragma once

#include <QString>

namespace zq::db {
class DataSet;
class Field;
} // namespace zq::db

namespace zq::partners {

// What the business register tells of a company.
struct TAriregAndmed {
    QString Nimi, Aadr1, Aadr2, Linn, Maakond, Postiindeks, Aadress, Staatus, KmRegNr;
};

// A pick list over a dataset as the program's windows show it: the
// caption, the key and name fields, and the captions of its OK button
// and, when given, of its button for every row.
struct TPickListRequest {
    zq::db::DataSet* dataSet = nullptr;
    QString caption, keyField, nameField;
    QString okCaption;  // empty: the list's own
    QString allCaption; // empty: no button for every row
};
enum class TPickListAnswer { Cancel, One, All };

// The business register's answer for a registry code, as the partner card's
// check asks it (the program's register client). False: not found (error
// says why when the register could not be asked). A partner module made
// without one answers that the register is not available in this program.
class TPartnerAriregLookup {
public:
    virtual ~TPartnerAriregLookup() = default;
    virtual bool AriregLookup(const QString& regNr, bool interactive, TAriregAndmed& found,
                              QString& error) = 0;
};

// What the partner module asks of the program that made it: the lookup
// broker's pickers, the program's pick list and the journal engines'
// caches. Each default is what a program without that part does; a module
// made without a host has them all.
class TPartnerDataHost {
public:
    virtual ~TPartnerDataHost() = default;
    // The lookup broker's interactive field picker with the typed text;
    // true when a row was chosen and written. Default: nothing is chosen.
    virtual bool LookupForField(zq::db::Field& field, const QString& text);
    // The business register's search by a typed company name: true with the
    // chosen name and registry code. Default: a typed name is taken as typed.
    virtual bool AriregNameSearch(const QString& name, QString& chosenName, QString& regKood);
    // Shows the list; the chosen key on One. Default: nothing is chosen.
    virtual TPickListAnswer PickList(const TPickListRequest& request, QString& key);
};

} // namespace zq::partners
