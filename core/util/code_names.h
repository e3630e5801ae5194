#pragma once

#include <QString>

namespace zq::util {

// Fixed names of the codes that the tables store as numbers.

// Key name of a document class (DOK_KLASS): 1 "RAHA", 2 "LADU",
// 3 "HINNAKIRI", 6 "PARTN_ERIHINNAD", 7 "PANGAVALJAVOTE", 9 "MAKSUTEADE",
// 10 "PALGA_ARVEST_KAART", 11 "PALGAORDER", 12 "ISIKUKAART", any other
// "TUNDMATU".
QString GetDokKlassNimi(int dokKlass);

// Name of an act kind; any unknown kind "TUNDMATU".
QString GetAktiLiikNimi(int aktiLiik);

// Fixed display name of a sub-account group: 0 "Vaba", 1 "Partner",
// 2 "Klient"; "" for the groups that have no fixed name (their names are the
// company's own, in AKGRUPP).
QString GetAllkontoLiikNimi(int akgId);

// Charge bearer of a payment: 1 "Maksja", 2 "Saaja", 3 "Kahasse"; other
// codes "". The code of a name compares without regard to case; 0 for an
// unknown name.
QString GetKuludeKandjaNimi(int kood);
int GetKuludeKandjaKood(const QString& nimi);

// Payment priority: 1 "Tavaline", 2 "Kiir", 3 "Ekspress"; as above.
QString GetMakseKiireolekNimi(int kood);
int GetMakseKiireolekKood(const QString& nimi);

} // namespace zq::util
