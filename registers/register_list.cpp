/*
 * Holds helpers shared by register windows, for editing rights, access to the stock modules,
 * searching and saving a row. The mode functions turn the user's rights into kModeReadOnly or
 * kModeEditable, while the module accessors pass a pointer from the window services and the
 * caller's wording to laduModuleOf. The search and save helpers drive a list window through its
 * own calls, such as RunQuery, ShowEditForm and PostCurrent.
 */
#include "registers/register_list.h"

#include "core/db/dataset.h"
#include "core/db/ui/datacontrols.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/fmlisttransbaas.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zq::registers {

bool isAdministratorUser(const zq::maindata::TdmMainData& dm) {
    const QString admin = dm.AdminUserCode.trimmed();
    // Without this test a blank administrator code would match a user whose code and name are both
    // blank.
    if (admin.isEmpty())
        return false;
    const QString user = dm.openedUserCode().trimmed();
    // The opened user code decides; UserName serves only when that code is blank.
    return QString::compare(user.isEmpty() ? dm.Kasutaja().UserName.trimmed() : user, admin,
                            Qt::CaseInsensitive) == 0;
}

int readOnlyRightMode(const zq::maindata::TdmMainData& dm) {
    return dm.Flags().Lugeja ? kModeReadOnly : kModeEditable;
}

int administratorOnlyMode(const zq::maindata::TdmMainData& dm) {
    return isAdministratorUser(dm) ? kModeEditable : kModeReadOnly;
}

int administratorOrOwnEmployeeMode(const zq::maindata::TdmMainData& dm) {
    // Being administrator or own employee is only the first condition: an administrator with the
    // Lugeja flag still gets kModeReadOnly here, but kModeEditable from administratorOnlyMode.
    if (!isAdministratorUser(dm) && !dm.Kasutaja().OMA_TOOTAJA)
        return kModeReadOnly;
    return readOnlyRightMode(dm);
}

void throwLaduModuleMissing(const QString& whatCannotOpen) {
    throw zq::util::EZQError(zq::util::_("Laoandmete moodul puudub: ") + whatCannotOpen);
}

zq::ledger::TdmLaduMainData& laduMainDataOf(zq::ui::TWindowServices& services,
                                            const QString& whatCannotOpen) {
    return laduModuleOf(services.dmLaduMainData, whatCannotOpen);
}

zq::ledger::pricelists::TdmHinnakirjad& hinnakirjadOf(zq::ui::TWindowServices& services,
                                                      const QString& whatCannotOpen) {
    return laduModuleOf(services.dmHinnakirjad, whatCannotOpen);
}

zq::ledger::artvar::TdmArtVar& artVarOf(zq::ui::TWindowServices& services, const QString& whatCannotOpen) {
    return laduModuleOf(services.dmArtVar, whatCannotOpen);
}

zq::ledger::artdetails::TdmArtDetails& artDetailsOf(zq::ui::TWindowServices& services,
                                                    const QString& whatCannotOpen) {
    return laduModuleOf(services.dmArtDetails, whatCannotOpen);
}

zq::ledger::pakmat::TdmPakendiMaterjalid& pakendiMaterjalidOf(zq::ui::TWindowServices& services,
                                                              const QString& whatCannotOpen) {
    return laduModuleOf(services.dmPakendiMaterjalid, whatCannotOpen);
}

zq::ledger::terms::TdmTingimused& tingimusedOf(zq::ui::TWindowServices& services,
                                               const QString& whatCannotOpen) {
    return laduModuleOf(services.dmTingimused, whatCannotOpen);
}

zq::ledger::kaugmyyk::TdmKaugMyykKmReg& kaugMyykKmRegOf(zq::ui::TWindowServices& services,
                                                        const QString& whatCannotOpen) {
    return laduModuleOf(services.dmKaugMyykKmReg, whatCannotOpen);
}

bool positionOnExactCode(zq::db::DataSet& ds, const QString& codeField, const QString& code) {
    const QString wanted = code.trimmed();
    if (wanted.isEmpty() || !ds.isActive() || ds.isEmpty())
        return false;
    // fetchMore is called only when at most one row has been fetched so far. A lone row gives
    // false without a comparison, even if its code matches.
    const bool severalRows = ds.fetchedCount() > 1 || ds.fetchMore(1) > 0;
    if (!severalRows)
        return false;
    ds.first();
    for (; !ds.eof(); ds.next()) {
        if (QString::compare(ds.value(codeField).toString().trimmed(), wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    // The scan ran to the end, so the cursor goes back to the first row; after a match it stays on
    // the row found.
    ds.first();
    return false;
}

QLineEdit* addSearchEdit(zq::ui::TfmListBaas& list, const QString& objectName, const QString& label,
                         int width) {
    auto* caption = new QLabel(label);
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    if (width > 0)
        edit->setMinimumWidth(width);
    caption->setBuddy(edit);
    list.addSearchControls({caption, edit});
    QObject::connect(edit, &QLineEdit::textChanged, &list, [&list, edit] { list.MarkSearchChanged(edit); });
    return edit;
}

void searchCodeThenOther(zq::ui::TfmListTransBaas& list, QLineEdit* code, QLineEdit* other,
                         const QString& text, bool asCode) {
    if (asCode) {
        code->setText(text);
        list.RunQuery(false);
        if (list.HasRows()) {
            code->setFocus();
            return;
        }
    }
    // Reached without asCode, or when the code found no rows. Clearing the code leaves the text in
    // the other field alone.
    code->clear();
    other->setText(text);
    other->setFocus();
    list.RunQuery(false);
}

// Returns true once the row is posted and false when the form is not accepted; an exception passes
// on to the caller. The form is freed on each of these paths.
bool saveRowThroughEditForm(zq::ui::TfmListTransBaas& list, const std::function<void()>& saved,
                            TPostCursor cursor) {
    try {
        if (list.ShowEditForm() != QDialog::Accepted) {
            list.CancelCurrent();
            list.FreeEditForm();
            return false;
        }
        // Stays empty unless Busy is asked for. It starts only after the form is accepted, so it
        // covers the post and saved() but not the editing.
        std::optional<zq::util::TMyHourGlass> busy;
        if (cursor == TPostCursor::Busy)
            busy.emplace();
        list.PostCurrent();
        // Runs after the post and before the form is freed, so it can still read the form. If it
        // throws, PostCurrent has already completed.
        saved();
    } catch (...) {
        list.FreeEditForm();
        throw;
    }
    list.FreeEditForm();
    return true;
}

QLineEdit* addBoundFormRow(QFormLayout* form, zq::db::DataControls& controls, zq::db::DataSource* source,
                           QLineEdit* edit, const char* name, const QString& label, const char* field) {
    // The name and field are read as Latin-1, while the label may hold any characters.
    edit->setObjectName(QString::fromLatin1(name));
    form->addRow(label, edit);
    controls.bind(edit, source, QString::fromLatin1(field));
    return edit;
}

} // namespace zq::registers
