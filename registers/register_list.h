#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFormLayout;
class QLineEdit;

namespace zq::db {
class DataControls;
class DataSet;
class DataSource;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}
namespace zq::ledger {
class TdmLaduMainData;
}
namespace zq::ledger::pricelists {
class TdmHinnakirjad;
}
namespace zq::ledger::artvar {
class TdmArtVar;
}
namespace zq::ledger::artdetails {
class TdmArtDetails;
}
namespace zq::ledger::pakmat {
class TdmPakendiMaterjalid;
}
namespace zq::ledger::terms {
class TdmTingimused;
}
namespace zq::ledger::kaugmyyk {
class TdmKaugMyykKmReg;
}
namespace zq::ui {
struct TWindowServices;
class TfmListBaas;
class TfmListTransBaas;
} // namespace zq::ui

namespace zq::registers {

// What the register lists share beyond their search conditions: how the
// mode of a maintenance list is decided, the exact-code positioning after a
// search and the labelled search edits of the search panel.

// The list modes of the list base: 0 editable, 1 read-only.
inline constexpr int kModeEditable = 0;
inline constexpr int kModeReadOnly = 1;

// The logged-in user is the installation's administrator user (the user code
// configured as the administrator's; none configured: nobody is).
bool isAdministratorUser(const zq::maindata::TdmMainData& dm);
// The user's read-only right for the open company (LUGEJA of the user's
// company access): the mode of an ordinary register opened from a menu.
int readOnlyRightMode(const zq::maindata::TdmMainData& dm);
// Registers that only the administrator user keeps (the banks): editable for
// that user, read-only for everyone else.
int administratorOnlyMode(const zq::maindata::TdmMainData& dm);
// Registers of the administrator user and the own employees (the own bank
// accounts, the distance-sale registrations): read-only for everyone else,
// for those two the read-only right decides.
int administratorOrOwnEmployeeMode(const zq::maindata::TdmMainData& dm);

// Raises "Laoandmete moodul puudub: " and what cannot be opened.
[[noreturn]] void throwLaduModuleMissing(const QString& whatCannotOpen);
// A module made with the warehouse main data module that a window needs;
// without one the same is raised.
template <class TModule> TModule& laduModuleOf(TModule* module, const QString& whatCannotOpen) {
    if (!module)
        throwLaduModuleMissing(whatCannotOpen);
    return *module;
}

// The warehouse main data module the lists of its registers need; without
// one the same is raised.
zq::ledger::TdmLaduMainData& laduMainDataOf(zq::ui::TWindowServices& services, const QString& whatCannotOpen);
// The price-list module the price-list windows need, made with the
// warehouse main data module; without one the same is raised.
zq::ledger::pricelists::TdmHinnakirjad& hinnakirjadOf(zq::ui::TWindowServices& services,
                                                      const QString& whatCannotOpen);
// The item-property module the property windows and pages need, made with
// the warehouse main data module; without one the same is raised.
zq::ledger::artvar::TdmArtVar& artVarOf(zq::ui::TWindowServices& services, const QString& whatCannotOpen);
// The item-details module the item card's detail pages need, made with the
// warehouse main data module; without one the same is raised.
zq::ledger::artdetails::TdmArtDetails& artDetailsOf(zq::ui::TWindowServices& services,
                                                    const QString& whatCannotOpen);
// The packaging-material module the sales packaging page needs, made with
// the warehouse main data module; without one the same is raised.
zq::ledger::pakmat::TdmPakendiMaterjalid& pakendiMaterjalidOf(zq::ui::TWindowServices& services,
                                                              const QString& whatCannotOpen);
// The terms module the terms' registers and the partner's discounts need,
// made with the warehouse main data module; without one the same is raised.
zq::ledger::terms::TdmTingimused& tingimusedOf(zq::ui::TWindowServices& services,
                                               const QString& whatCannotOpen);
// The distance-sale registrations' module their register needs, made with
// the warehouse main data module; without one the same is raised.
zq::ledger::kaugmyyk::TdmKaugMyykKmReg& kaugMyykKmRegOf(zq::ui::TWindowServices& services,
                                                        const QString& whatCannotOpen);

// Moves the dataset to the row whose code field equals the trimmed code,
// compared trimmed and without regard to case, when at least two rows were
// found; otherwise, or when no row has the code, it stays on the first row.
// True when it moved to the code's row.
bool positionOnExactCode(zq::db::DataSet& ds, const QString& codeField, const QString& code);

// Adds a labelled search edit to the list's search panel, before the search
// buttons; typing in it marks the shown rows as no longer current. A width
// above 0 is the edit's least width.
QLineEdit* addSearchEdit(zq::ui::TfmListBaas& list, const QString& objectName, const QString& label,
                         int width = 0);

// A chooser's typed text into the list's search: taken as a code (asCode)
// it is searched in the code edit first; when that finds no row, or it is no
// code, the code edit is cleared and the text goes into the other edit (the
// name), the list searching once more, also with an empty text. The cursor
// is left in the edit that found the rows.
void searchCodeThenOther(zq::ui::TfmListTransBaas& list, QLineEdit* code, QLineEdit* other,
                         const QString& text, bool asCode);

// A labelled row of a register's edit form: the edit, named name, bound to
// the field of the form's source. The edit back, for the form to keep.
QLineEdit* addBoundFormRow(QFormLayout* form, zq::db::DataControls& controls, zq::db::DataSource* source,
                           QLineEdit* edit, const char* name, const QString& label, const char* field);

// Whether the row's post shows the busy cursor.
enum class TPostCursor { Busy, Unchanged };

// Saves the list's row (one just inserted, or the one the list is on)
// through its edit form: accepted, the row is posted (under the cursor
// asked for) and saved does what the list does after it; otherwise the
// row's change is cancelled. The form is freed on every way out, also when
// saving throws. True when the row was saved.
bool saveRowThroughEditForm(zq::ui::TfmListTransBaas& list, const std::function<void()>& saved,
                            TPostCursor cursor = TPostCursor::Busy);

} // namespace zq::registers
