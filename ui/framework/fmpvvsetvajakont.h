#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace zq::ui {

// "Märgi konteerimise vajadus": asks an import list which rows to mark (the
// current one or all visible ones, 1 or 2) and whether they need processing
// (needed 1, not needed 2). The caller changes its rows; the dialog only
// writes the two choices. A choice from 1 to 2 is preselected, anything else
// leaves its group empty. OK writes the rows choice as soon as it is
// answered and closes only when the need is answered too; Cancel writes
// nothing more.
class TfmPvvSetVajaKont : public QDialog {
    Q_OBJECT
public:
    // what: the processing named in the captions ("konteerimise" when empty).
    TfmPvvSetVajaKont(QWidget* owner, int& rowsChoice, int& needChoice, const QString& what = {});

    void btOkClick();

private:
    QGroupBox* rgrValik1 = nullptr;
    QGroupBox* rgrValik2 = nullptr;
    QButtonGroup* rgrValik1Items = nullptr;
    QButtonGroup* rgrValik2Items = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    int& m_rowsChoice;
    int& m_needChoice;
};

// Shows the dialog modally; true when it closed with OK.
bool AskPvvSetVajaKont(QWidget* owner, int& rowsChoice, int& needChoice, const QString& what = {});

} // namespace zq::ui
