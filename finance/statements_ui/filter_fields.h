#pragma once

class QCheckBox;
class QLineEdit;
class QString;
class QToolButton;
class QWidget;

namespace zq::ui {
class TSaveCompList;
struct TWindowServices;
} // namespace zq::ui

namespace zq::statements {

// A "..." button beside a code edit of a statement filter: it opens the
// look-up broker's list of the kind, searched by the edit's text, and puts
// the chosen code in the edit (a cancelled list leaves the edit as it was;
// without a broker it does nothing). Its click runs through the slot guard.
QToolButton* makeKindPickButton(QWidget* parent, const QString& name, QLineEdit* edit, int kind,
                                zq::ui::TWindowServices& services);

// The contract, project and object-class ranges of a statement filter, each
// with its "only without" box.
struct TDimRangeFields {
    QLineEdit* lepAlg = nullptr;
    QLineEdit* lepLopp = nullptr;
    QCheckBox* lepNull = nullptr;
    QLineEdit* projAlg = nullptr;
    QLineEdit* projLopp = nullptr;
    QCheckBox* projNull = nullptr;
    QLineEdit* objklAlg = nullptr;
    QLineEdit* objklLopp = nullptr;
    QCheckBox* objklNull = nullptr;
};

// Adds the ranges to the filter's parameter memory under the names every
// statement filter stores them by.
void addDimRangeComponents(zq::ui::TSaveCompList& list, const TDimRangeFields& fields);

} // namespace zq::statements
