#pragma once

#include <QString>

namespace zq::db {
class Transaction;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// Installs the classifier, bank and transaction-type pickers in the
// program's lookup broker: the banks (PickPank) and own bank accounts
// (PickFirPangaKonto, and PickFirPangaKontoImp for a bank file's account
// number), the transaction types (PickTehLiik), the partner groups and
// subgroups (PickPartGrupp, PickPartAlamGrupp) and the central classifiers
// chosen from a simple pick list (Intrastat transaction types, delivery
// clauses, transport kinds, CN units, relation kinds, legal forms, work
// kinds of the employment register) and the item accounting classes of
// the company's chart kind (PickArtKontKlass). Installed after installRegisterPickers.
// The company's transaction types in a pick list, the typed code located:
// with ainultAktiivsed only the active types made by hand; a filter above 0
// keeps one usage (named in the caption), below 0 one document class (the
// negated value). The transaction is the caller's, else the company
// base-data one. The chosen code, its name and its fixed-asset class go to
// the outputs given; empty when cancelled, nothing written.
QString PickTehLiik(zq::ui::TWindowServices& services, zq::lookup::TdmOtsija& broker, const QString& text,
                    zq::db::Transaction* tr, bool ainultAktiivsed, int filter, QString* nimi = nullptr,
                    QString* pvkKood = nullptr);

void installClassifierPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
