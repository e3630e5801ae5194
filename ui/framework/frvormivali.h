#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QGroupBox;

namespace zq::ui {

class TFormControlDesc;
class TGridColDesc;
class TVariableDesc;

// What the frames of the screen-form editor ask of the window they sit in:
// the frame's values changed (an edit, or the frame shown or stored anew),
// so the window's buttons follow.
class TFrameOwner {
public:
    virtual void frameChanged() = 0;

protected:
    ~TFrameOwner() = default;
};

// A frame's tie to its owner: every edit sets the owner's flag (when given)
// and tells the owner (when given).
struct TFrameOwnerLink {
    bool* modified = nullptr;
    TFrameOwner* owner = nullptr;
    void mark() const;
    void changed() const;
};

// One head field of a screen form.
class TfrVormiVali : public QWidget {
    Q_OBJECT
public:
    // modified: the owner's flag of unstored edits; owner: told of every
    // change. Either may be null.
    explicit TfrVormiVali(QWidget* parent = nullptr, bool* modified = nullptr, TFrameOwner* owner = nullptr);

    void ShowControl(const TFormControlDesc& control);
    void StoreControl(TFormControlDesc& control) const;
    // The field name as typed.
    QString fieldName() const;
    // The head-field editor of row tables takes away the mark of "On
    // kohustuslik"; the stock-document editor gives it back.
    void setRequiredMarks(bool marks);

protected:
    QLineEdit* edFieldName = nullptr;
    QLineEdit* edLabel = nullptr;
    QLineEdit* edSysName = nullptr;
    QLineEdit* edCalcFormula = nullptr;
    QLabel* lbValem = nullptr;
    QCheckBox* cbVisible = nullptr;
    QCheckBox* cbEnabled = nullptr;
    QCheckBox* cbRequired = nullptr;
    QCheckBox* cbAutoCalc = nullptr;

    TFrameOwnerLink m_link;
    QWidget* m_extra = nullptr; // where a derived frame adds its controls

private:
    QMetaObject::Connection m_requiredMark;
};

// One column of a row table: a head field with width and alignment.
class TfrGridiColumn : public TfrVormiVali {
    Q_OBJECT
public:
    explicit TfrGridiColumn(QWidget* parent = nullptr, bool* modified = nullptr,
                            TFrameOwner* owner = nullptr);

    // The frame's flag is cleared and the callback runs after both.
    void ShowColumn(const TGridColDesc& column);
    // A width that is no integer raises and leaves the column as it was.
    void StoreColumn(TGridColDesc& column);

private:
    QLineEdit* edWidth = nullptr;
    QGroupBox* rgAlign = nullptr;
    QButtonGroup* alignButtons = nullptr;
};

// One extra variable of a screen form.
class TfrLisaMuutujaKirjeldus : public QWidget {
    Q_OBJECT
public:
    explicit TfrLisaMuutujaKirjeldus(QWidget* parent = nullptr, bool* modified = nullptr,
                                     TFrameOwner* owner = nullptr);

    void ShowVariable(const TVariableDesc& variable);
    void StoreVariable(TVariableDesc& variable) const;

private:
    QLineEdit* edSysName = nullptr;
    QLineEdit* edCalcFormula = nullptr;
    QLabel* lbValem = nullptr;
    QCheckBox* cbAutoCalc = nullptr;
    QGroupBox* rgDataType = nullptr;
    QButtonGroup* dataTypeButtons = nullptr;

    TFrameOwnerLink m_link;
};

} // namespace zq::ui
