#pragma once

#include "core/db/ui/datacontrols.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::util {
class TtlkLanguage;
}

namespace zq::ui {

// The small code-and-name dialog: the code above the name, OK and Cancel.
// It binds nothing itself; whoever shows it binds its edits (Controls) to
// the row being added or changed.
class TfmBaasKoodNimi : public QDialog {
    Q_OBJECT
public:
    explicit TfmBaasKoodNimi(QWidget* owner = nullptr);

    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;
    zq::db::DataControls Controls;

    // The code and the name edit, for whoever binds them to its row.
    QLineEdit* codeEdit() const { return DBEdit2; }
    QLineEdit* nameEdit() const { return DBEdit1; }
    // A control placed below the name edit: the buttons move down by grow
    // and the control comes between the name and OK in the tab order.
    void insertBelowName(QWidget* control, int grow);

protected:
    QLabel* lblKood = nullptr; // "Kood:"
    QLineEdit* DBEdit2 = nullptr;
    QLabel* lblNimi = nullptr; // "Nimi:"
    QLineEdit* DBEdit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void showEvent(QShowEvent* event) override;
};

} // namespace zq::ui
