#pragma once

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QGroupBox;

namespace zq::ui {

class TFormControlDesc;
class TGridColDesc;
class TVariableDesc;

// What the frames of the screen-form editor tell their owner: every edit
// sets the owner's flag (when given) and runs its callback (when given).
struct TFrameOwnerLink {
    bool* modified = nullptr;
    std::function<void()> changed;
    void mark() const;
};

// One head field of a screen form.
class TfrVormiVali : public QWidget {
    Q_OBJECT
public:
    explicit TfrVormiVali(QWidget* parent = nullptr);

    void ShowControl(const TFormControlDesc& control);
    void StoreControl(TFormControlDesc& control) const;
    void setOwnerLink(bool* modified, std::function<void()> changed);
    // The head-field editor of row tables takes away the mark of "On
    // kohustuslik"; the stock-document editor gives it back.
    void setRequiredMarks(bool marks);

    QLineEdit* edFieldName = nullptr;
    QLineEdit* edLabel = nullptr;
    QLineEdit* edSysName = nullptr;
    QLineEdit* edCalcFormula = nullptr;
    QLabel* lbValem = nullptr;
    QCheckBox* cbVisible = nullptr;
    QCheckBox* cbEnabled = nullptr;
    QCheckBox* cbRequired = nullptr;
    QCheckBox* cbAutoCalc = nullptr;

protected:
    TFrameOwnerLink m_link;
    QWidget* m_extra = nullptr; // where a derived frame adds its controls

private:
    QMetaObject::Connection m_requiredMark;
};

// One column of a row table: a head field with width and alignment.
class TfrGridiColumn : public TfrVormiVali {
    Q_OBJECT
public:
    explicit TfrGridiColumn(QWidget* parent = nullptr);

    // The frame's flag is cleared and the callback runs after both.
    void ShowColumn(const TGridColDesc& column);
    // A width that is no integer raises and leaves the column as it was.
    void StoreColumn(TGridColDesc& column);

    QLineEdit* edWidth = nullptr;
    QGroupBox* rgAlign = nullptr;
    QButtonGroup* alignButtons = nullptr;
};

// One extra variable of a screen form.
class TfrLisaMuutujaKirjeldus : public QWidget {
    Q_OBJECT
public:
    explicit TfrLisaMuutujaKirjeldus(QWidget* parent = nullptr);

    void ShowVariable(const TVariableDesc& variable);
    void StoreVariable(TVariableDesc& variable) const;
    void setOwnerLink(bool* modified, std::function<void()> changed);

    QLineEdit* edSysName = nullptr;
    QLineEdit* edCalcFormula = nullptr;
    QLabel* lbValem = nullptr;
    QCheckBox* cbAutoCalc = nullptr;
    QGroupBox* rgDataType = nullptr;
    QButtonGroup* dataTypeButtons = nullptr;

private:
    TFrameOwnerLink m_link;
};

} // namespace zq::ui
