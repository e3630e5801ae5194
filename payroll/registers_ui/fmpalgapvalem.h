#pragma once

#include "core/db/ui/datacontrols.h"
#include "payroll/calc/palgavalemid.h"
#include "ui/framework/fmdataeditform.h"

class QAction;
class QCheckBox;
class QFormLayout;
class QLineEdit;
class QMenu;
class QToolButton;

namespace zq::db {
class TEditBtn;
class Transaction;
} // namespace zq::db

namespace zq::payroll {

class TdmOtsijaPalk;

// "Palga valem": one formula of a pay package. The amount formula, the
// quantity formula and the application condition are composed with the
// formula-part menu of their "..." buttons (payroll constants, tax rates,
// the calculation's variable names), inserted at the caret; the suitable
// work units are picked into a list separated by ";". Pay type and
// currency are looked up through the payroll broker, the dates through the
// calendar. The row's checks run when it is posted.
class TfmPalgaPValem : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmPalgaPValem(TdmOtsijaPalk& otsija, zq::db::DataSet& ds, zq::db::Transaction& tr, QWidget* owner);

    TValemiSiht Siht = TValemiSiht::Valem;

    // Records the target and pops the menu up below the button.
    void AvaValemiOsaMenyy(TValemiSiht siht, QToolButton* button);
    // The edit of a target.
    QLineEdit* SihiEdit(TValemiSiht siht) const;
    // A variable item: its text inserted at the target's caret.
    void mnuOnValiMnuKonstClick(QAction* item);
    // "Palgamäär..." and "Maksumäär...": the pick searched by the selected
    // code, the prefixed code inserted.
    void ValiKonst(const QString& prefiks);
    void btTooYhikuValikClick();
    void SaveData() override;

private:
    QLineEdit* dbedNimi = nullptr;
    QLineEdit* dbedVALEM = nullptr;
    QToolButton* btValemiOsaValik = nullptr;
    zq::db::TEditBtn* dbedTooTasuLiik = nullptr;
    zq::db::TEditBtn* dbedValuuta = nullptr;
    QLineEdit* dbedAruGrupp = nullptr;
    zq::db::TEditBtn* dbedKehtivAlates = nullptr;
    zq::db::TEditBtn* dbedKehtivKuni = nullptr;
    QCheckBox* cbTooYhikudAkReale = nullptr;
    QLineEdit* dbedSOBIVAD_TOOYHIKUD = nullptr;
    QToolButton* btTooYhikuValik = nullptr;
    QLineEdit* dbedKOGUSE_VALEM = nullptr;
    QToolButton* btKoguseValemiOsaValik = nullptr;
    QLineEdit* dbedVALEMI_RAKEND_TING = nullptr;
    QToolButton* btValemiRakendTingOsaValik = nullptr;
    QLineEdit* dbedSelgitus = nullptr;

    // The formula-part menu, its "KOGUS" item and the edit it serves now.
    QMenu* popValemiKonst = nullptr;
    QAction* mnuKogus = nullptr;

    QLineEdit* addEdit(QFormLayout* form, const QString& label, const char* name, const char* field);
    zq::db::TEditBtn* addButtonEdit(QFormLayout* form, const QString& label, const char* name);
    QToolButton* addWithButton(QFormLayout* form, const QString& label, QLineEdit* edit,
                               const char* buttonName);
    void buildMenu();
    void lookupField(zq::db::TEditBtn* edit, const char* field);
    void pickDate(zq::db::TEditBtn* edit);
    void insertInto(QLineEdit* edit, const QString& text, bool listMode);

    TdmOtsijaPalk& m_otsija;
    zq::db::Transaction& m_tr;
    zq::db::DataControls m_controls;
};

} // namespace zq::payroll
