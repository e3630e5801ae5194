#pragma once

#include "warehouse/stocktaking/invaktkoodid.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>
#include <vector>

namespace zq::db {
class Transaction;
}

namespace zq::stocktaking {

struct InvUusAkt;

// What the new-stocktaking dialog accepted: the warehouse, the date, the
// act's name and the conditions that choose the items to count.
struct InvValikuTingimused {
    int omaLaduId = 0;
    QString omaLaduNimi;
    QString invNimi;
    QDate arvKuup;
    QString artGrFilt;
    QString artikkelFilt;
    QString hankijaFilt;
    QString artKontKlassFilt;
    InvArtikliTingimus yldTingimus = InvArtikliTingimus::Koik;
    // The item account class an item without one counts as: stocked items
    // and other items.
    int vaikeKlassLadustatud = 0;
    int vaikeKlassMuud = 0;
};

// The caption of a general condition ("kõik artiklid" ...), empty for an
// index outside 0 to 4.
QString invYldTingimusText(int index);
QStringList invYldTingimusTexts();

// Checks the dialog's values in the order the user fixes them: the
// warehouse, the date (the typed text, normalised by the caller's date
// separators, in dateText), the name, then each condition through the
// search-criteria conversion. The message of the first problem, empty when
// all are good; on success kuup holds the date.
QString kontrolliInvValik(const InvValikuTingimused& t, const QString& dateText, QDate& kuup);

// The item selection of the conditions appended to lines: stocked items
// that are not base items, narrowed by the general condition, the groups,
// the items, the main supplier and the account class. extraColumns follow
// ART_ID after ", " when given. connective is the text that starts the next
// condition; it leaves as "AND ".
void KoostaInvValikuSql(const InvValikuTingimused& t, QStringList& lines, QString& connective,
                        const QString& extraColumns);

// The item choice list's statement: the selection with the list's columns,
// narrowed by the typed item code (search criteria) and part of the name
// (bound as ART_NIMI in params), ordered by item code.
QStringList invValikuListiSql(const InvValikuTingimused& t, const QString& artKood, const QString& artNimi,
                              const QString& collate, QVariantMap& params);

// "Art.grupp='…' & Artikkel='…' & Tarnija='…' & Artikliklass='…' & '<general
// condition>'" of the conditions given.
QString invAlgtingimusedText(const InvValikuTingimused& t);

// The unconfirmed stock documents (being corrected or new) up to the act
// date that move a chosen item in the warehouse, or in no warehouse: how
// many, and their distinct numbers (cut to 100 characters, "..." after a
// cut list).
int invKinnitamataDokumendid(zq::db::Transaction& tr, const InvValikuTingimused& t, QString& numbrid);
// The warning that lists them.
QString invKinnitamataDokumendidText(int arv, const QString& numbrid);

// The company's warehouses (id, name) by name, for the warehouse choice.
std::vector<std::pair<int, QString>> invOmaLaod(zq::db::Transaction& tr);

// The values of a new act made from the conditions: its head and the item
// selection that fills it.
InvUusAkt invUusAkt(const InvValikuTingimused& t);

} // namespace zq::stocktaking
