#pragma once

#include "payroll/registers_ui/fmpalgakoodilist.h"
#include "payroll/registers_ui/fmpalgaregistrilist.h"

class QAction;
class QMenu;
class QToolButton;

namespace zq::db {
class Transaction;
}

namespace zq::payroll {

class TdmOtsijaPalk;
class TdmTooPalkFirma;

// "Kinnipidamiste kirjeldused": the standing deductions from the persons'
// pay, filtered by a person (or a person class) and by the days their
// validity covers. Lisa and Muuda open the deduction's own window.
class TfmKinniPidamised : public TfmPalgaRegistriList {
    Q_OBJECT
public:
    TfmKinniPidamised(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);
    ~TfmKinniPidamised() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;

    void SetupGridColumns();

private:
    TdmTooPalkFirma& m_palk;
};

// "Kinnipidamise kirjeldus": one deduction. A deduction has one recipient
// at most: the module's field rules clear the partner when a person is
// set and the other way round.
class TfmKinniPidamine : public TfmPalgaRegistriVorm {
    Q_OBJECT
public:
    // list: the look-ups and the calendar of the field buttons; otsija and
    // tr: the payroll rates the formula-part menu picks (none: no pick).
    TfmKinniPidamine(QWidget* owner, bool insert, zq::db::DataSet& ds, TfmPalgaRegistriList* list = nullptr,
                     TdmOtsijaPalk* otsija = nullptr, zq::db::Transaction* tr = nullptr);

    // The formula-part menu, popped up at the lower left of its button.
    QMenu* ValemiOsaMenyy() const { return popValemiKonst; }
    void btValemiOsaValikClick();
    // A name item: its caption without "&" at the formula's caret.
    void mnuValemiOsaClick(QAction* item);
    // "Palgamäär..." and "Maksumäär...": the rate picked by the selected
    // code without its prefix, inserted with the prefix.
    void ValiKonst(const QString& prefiks);

private:
    void buildMenu();
    void insertIntoValem(const QString& text);
    QLineEdit* dbedVALEM = nullptr;
    QToolButton* btValemiOsaValik = nullptr;
    QMenu* popValemiKonst = nullptr;
    TdmOtsijaPalk* m_otsija = nullptr;
    zq::db::Transaction* m_tr = nullptr;
};

} // namespace zq::payroll
