#pragma once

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
// kinds of the employment register). Installed after installRegisterPickers.
void installClassifierPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
