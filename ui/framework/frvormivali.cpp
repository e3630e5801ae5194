/*
 * Implements the editing frames for a form field, a grid column and an extra variable. Each frame
 * copies a description into its controls on show and back into a description on store; between the
 * two, user edits travel through the frame's TFrameOwnerLink, which raises the owner's flag and
 * calls the owner. The column frame extends the field frame by placing its controls in m_extra,
 * and it also resets the flag when it shows or stores. Radio groups use the item index as the
 * stored code, so the order of their items is part of the data format.
 */
#include "ui/framework/frvormivali.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/framework/dlgtextedit.h"
#include "ui/framework/formdesc_items.h"
#include "ui/framework/slot_guard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::ui {

using zq::util::_;

namespace {

// The formula labels act as links: drawn in the hot-light colour, underlined.
QLabel* linkLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    label->setPalette(palette);
    return label;
}

// A left click on a formula label opens the formula in the larger text box,
// one line without tabs, titled with the label's text; a confirmed edit is
// a change like typing.
class FormulaLinkClick : public QObject {
public:
    // The label is the parent, so the filter needs no other owner and is deleted with it. The link
    // is kept by reference and must stay valid as long as clicks can arrive; the frames pass their
    // own m_link member.
    FormulaLinkClick(QLabel* label, QLineEdit* edit, const TFrameOwnerLink& link)
        : QObject(label)
        , m_label(label)
        , m_edit(edit)
        , m_link(link) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_label || event->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // The edit's textEdited signal reports typing only, so a text confirmed in the dialog has
        // to mark the link here.
        runGuarded([this] {
            if (EditTextInDialog(m_edit, m_label->text(), false, false))
                m_link.mark();
        });
        return true;
    }

private:
    QLabel* m_label;
    QLineEdit* m_edit;
    const TFrameOwnerLink& m_link;
};

// Gives each radio button its index as id and fills the grid column by column. The row count is
// rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, so item 4 lands in row 1, column 1,
// and item 6 starts the third column. An empty list gives 0 rows, but the loop that divides by it
// never runs. The button group belongs to the box.
QGroupBox* radioGroup(const QString& title, const QStringList& items, int columns, QButtonGroup*& buttons,
                      QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    buttons = new QButtonGroup(box);
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items.at(i), box);
        buttons->addButton(radio, i);
        grid->addWidget(radio, i % rows, i / rows);
    }
    return box;
}

void checkIndex(QButtonGroup* buttons, int index) {
    if (QAbstractButton* button = buttons->button(index)) {
        button->setChecked(true);
        return;
    }
    // A stored code outside the items: none is ticked.
    buttons->setExclusive(false);
    // An exclusive group does not let its ticked button be cleared, so exclusivity has to be off
    // during this loop and is put back after it.
    for (QAbstractButton* b : buttons->buttons())
        b->setChecked(false);
    buttons->setExclusive(true);
}

} // namespace

// The flag goes up before the callback, so an owner that reads it in frameChanged already sees the
// edit.
void TFrameOwnerLink::mark() const {
    if (modified)
        *modified = true;
    changed();
}

void TFrameOwnerLink::changed() const {
    if (owner)
        owner->frameChanged();
}

TfrVormiVali::TfrVormiVali(QWidget* parent, bool* modified, TFrameOwner* owner)
    : QWidget(parent)
    , m_link{modified, owner} {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    edFieldName = new QLineEdit(this);
    edFieldName->setObjectName(QStringLiteral("edFieldName"));
    edLabel = new QLineEdit(this);
    edLabel->setObjectName(QStringLiteral("edLabel"));
    edSysName = new QLineEdit(this);
    edSysName->setObjectName(QStringLiteral("edSysName"));
    edCalcFormula = new QLineEdit(this);
    edCalcFormula->setObjectName(QStringLiteral("edCalcFormula"));
    lbValem = linkLabel(_("Arvutusvalem:"), this);
    lbValem->setObjectName(QStringLiteral("lbValem"));
    form->addRow(_("Välja nimi:"), edFieldName);
    form->addRow(_("Tiitel:"), edLabel);
    form->addRow(_("Süsteemne nimi:"), edSysName);
    form->addRow(lbValem, edCalcFormula);
    new FormulaLinkClick(lbValem, edCalcFormula, m_link);
    cbVisible = new QCheckBox(_("On nähtav"), this);
    cbVisible->setObjectName(QStringLiteral("cbVisible"));
    cbEnabled = new QCheckBox(_("On kasutatav"), this);
    cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    cbRequired = new QCheckBox(_("On kohustuslik"), this);
    cbRequired->setObjectName(QStringLiteral("cbRequired"));
    cbAutoCalc = new QCheckBox(_("Automaatne ülearvutus"), this);
    cbAutoCalc->setObjectName(QStringLiteral("cbAutoCalc"));
    auto* boxes = new QGridLayout;
    boxes->addWidget(cbVisible, 0, 0);
    boxes->addWidget(cbEnabled, 0, 1);
    boxes->addWidget(cbRequired, 1, 0);
    boxes->addWidget(cbAutoCalc, 1, 1);
    layout->addLayout(boxes);
    m_extra = new QWidget(this);
    layout->addWidget(m_extra);
    // textEdited and clicked report user actions only, so filling the controls with setText and
    // setChecked raises no mark. Signals such as textChanged or toggled would mark the frame each
    // time it is shown. cbRequired is absent from the second list because setRequiredMarks manages
    // its connection.
    for (QLineEdit* edit : {edFieldName, edLabel, edSysName, edCalcFormula})
        connectGuarded(edit, &QLineEdit::textEdited, this, [this] { m_link.mark(); });
    for (QCheckBox* box : {cbVisible, cbEnabled, cbAutoCalc})
        connectGuarded(box, &QCheckBox::clicked, this, [this] { m_link.mark(); });
    setRequiredMarks(true);
}

void TfrVormiVali::setRequiredMarks(bool marks) {
    // Dropping the old connection first keeps repeated calls with true from marking one click
    // several times. On the first call the connection is still empty and there is nothing to drop.
    disconnect(m_requiredMark);
    if (marks)
        m_requiredMark = connectGuarded(cbRequired, &QCheckBox::clicked, this, [this] { m_link.mark(); });
}

QString TfrVormiVali::fieldName() const {
    return edFieldName->text();
}

// Touches neither the modified flag nor the owner; ShowColumn adds both for columns.
void TfrVormiVali::ShowControl(const TFormControlDesc& control) {
    edFieldName->setText(control.fieldName);
    edLabel->setText(control.caption);
    edSysName->setText(control.sysName);
    edCalcFormula->setText(control.formula);
    cbVisible->setChecked(control.visible);
    cbEnabled->setChecked(control.enabled);
    cbRequired->setChecked(control.required);
    cbAutoCalc->setChecked(control.autoCalc);
}

void TfrVormiVali::StoreControl(TFormControlDesc& control) const {
    control.fieldName = edFieldName->text();
    control.caption = edLabel->text();
    control.sysName = edSysName->text();
    control.formula = edCalcFormula->text();
    control.visible = cbVisible->isChecked();
    control.enabled = cbEnabled->isChecked();
    control.required = cbRequired->isChecked();
    control.autoCalc = cbAutoCalc->isChecked();
}

TfrGridiColumn::TfrGridiColumn(QWidget* parent, bool* modified, TFrameOwner* owner)
    : TfrVormiVali(parent, modified, owner) {
    auto* layout = new QFormLayout(m_extra);
    layout->setContentsMargins(0, 0, 0, 0);
    edWidth = new QLineEdit(m_extra);
    edWidth->setObjectName(QStringLiteral("edWidth"));
    layout->addRow(_("Laius:"), edWidth);
    rgAlign =
        radioGroup(_("Joondamine"), {_("Vasakule"), _("Keskele"), _("Paremale ")}, 3, alignButtons, m_extra);
    rgAlign->setObjectName(QStringLiteral("rgAlign"));
    alignButtons->setObjectName(QStringLiteral("alignButtons"));
    layout->addRow(rgAlign);
    connectGuarded(edWidth, &QLineEdit::textEdited, this, [this] { m_link.mark(); });
    connectGuarded(alignButtons, &QButtonGroup::idClicked, this, [this] { m_link.mark(); });
}

void TfrGridiColumn::ShowColumn(const TGridColDesc& column) {
    ShowControl(column);
    checkIndex(alignButtons, column.alignment);
    edWidth->setText(QString::number(column.width));
    // Reset before the owner is called, so that it updates from the unmodified state.
    if (m_link.modified)
        *m_link.modified = false;
    m_link.changed();
}

void TfrGridiColumn::StoreColumn(TGridColDesc& column) {
    bool ok = false;
    // Parsed before anything is stored, so a bad width leaves the column and the modified flag as
    // they were. The text " 80 " gives 80; an empty one or "80px" throws.
    const int width = edWidth->text().trimmed().toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(_("'%1' ei ole korrektne täisarv").arg(edWidth->text().trimmed()));
    StoreControl(column);
    // checkedId() is -1 when no button is ticked, which is how checkIndex shows a code outside 0
    // to 2. The column then keeps its value, so a stored 5 survives being shown and stored again.
    column.alignment = alignButtons->checkedId() < 0 ? column.alignment : alignButtons->checkedId();
    column.width = width;
    if (m_link.modified)
        *m_link.modified = false;
    m_link.changed();
}

// Shares no base with TfrVormiVali, so the link and the marking connections are set up again here;
// a change to how edits are marked has to be made in both constructors.
TfrLisaMuutujaKirjeldus::TfrLisaMuutujaKirjeldus(QWidget* parent, bool* modified, TFrameOwner* owner)
    : QWidget(parent)
    , m_link{modified, owner} {
    auto* layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edSysName = new QLineEdit(this);
    edSysName->setObjectName(QStringLiteral("edSysName"));
    edCalcFormula = new QLineEdit(this);
    edCalcFormula->setObjectName(QStringLiteral("edCalcFormula"));
    lbValem = linkLabel(_("Arvutusvalem:"), this);
    lbValem->setObjectName(QStringLiteral("lbValem"));
    cbAutoCalc = new QCheckBox(_("Automaatne ülearvutus"), this);
    cbAutoCalc->setObjectName(QStringLiteral("cbAutoCalc"));
    layout->addRow(_("Süsteemne nimi:"), edSysName);
    layout->addRow(lbValem, edCalcFormula);
    new FormulaLinkClick(lbValem, edCalcFormula, m_link);
    layout->addRow(cbAutoCalc);
    rgDataType = radioGroup(_("Andmetüüp"),
                            {_("Defineerimata"), _("Täisarv"), _("Raha"), _("Kuupäev"), _("String"),
                             _("Kellaaeg"), _("KuupäevKell")},
                            3, dataTypeButtons, this);
    rgDataType->setObjectName(QStringLiteral("rgDataType"));
    dataTypeButtons->setObjectName(QStringLiteral("dataTypeButtons"));
    layout->addRow(rgDataType);
    for (QLineEdit* edit : {edSysName, edCalcFormula})
        connectGuarded(edit, &QLineEdit::textEdited, this, [this] { m_link.mark(); });
    connectGuarded(cbAutoCalc, &QCheckBox::clicked, this, [this] { m_link.mark(); });
    connectGuarded(dataTypeButtons, &QButtonGroup::idClicked, this, [this] { m_link.mark(); });
}

// Unlike ShowColumn, this neither resets the modified flag nor calls the owner, so showing a
// variable goes unreported.
void TfrLisaMuutujaKirjeldus::ShowVariable(const TVariableDesc& variable) {
    edSysName->setText(variable.name);
    edCalcFormula->setText(variable.formula);
    checkIndex(dataTypeButtons, variable.dataType);
    cbAutoCalc->setChecked(variable.autoCalc);
}

void TfrLisaMuutujaKirjeldus::StoreVariable(TVariableDesc& variable) const {
    variable.name = edSysName->text();
    variable.formula = edCalcFormula->text();
    // With no button ticked the variable keeps its type code, so a code outside 0 to 6 is not lost
    // by showing and storing.
    if (dataTypeButtons->checkedId() >= 0)
        variable.dataType = dataTypeButtons->checkedId();
    variable.autoCalc = cbAutoCalc->isChecked();
}

} // namespace zq::ui
