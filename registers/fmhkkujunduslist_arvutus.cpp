/*
 * Builds the recalculation question at run time from the caller's Kysimus and turns the way the
 * dialog was closed into one Valik. ask() runs the dialog modally and reads valik() while it still
 * exists. The answer combines the dialog result with the radio buttons, which m_choices keeps in
 * the order of the question's choices.
 */
#include "registers/fmhkkujunduslist_arvutus.h"

#include "core/util/translation.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

TdlgHKArvutusValik::TdlgHKArvutusValik(QWidget* owner, const Kysimus& kysimus)
    : QDialog(owner) {
    setObjectName(QStringLiteral("dlgHKArvutusValik"));
    setWindowTitle(kysimus.caption);
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(kysimus.title, this);
    title->setObjectName(QStringLiteral("lbTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    auto* text = new QLabel(kysimus.text, this);
    text->setObjectName(QStringLiteral("lbText"));
    text->setWordWrap(true);
    column->addWidget(text);
    for (const QString& choice : kysimus.choices) {
        auto* radio = new QRadioButton(choice, this);
        // The index is read before the button is appended, so two choices become rbValik0 and
        // rbValik1, the same numbers as their places in m_choices.
        radio->setObjectName(QStringLiteral("rbValik%1").arg(m_choices.size()));
        m_choices << radio;
        column->addWidget(radio);
    }
    // With no choices there is nothing to check, and valik() then answers Sailita after OK.
    if (!m_choices.isEmpty())
        m_choices.first()->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btCancel"));
    buttons->button(QDialogButtonBox::Ok)->setText(_("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(_("&Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

TdlgHKArvutusValik::Valik TdlgHKArvutusValik::valik() const {
    // The result is tested before the buttons because a radio button stays checked after Cancel as
    // well. Closing the window rejects the dialog, so that counts as Cancel too.
    if (result() != QDialog::Accepted)
        return Valik::Katkesta;
    // The choices come in the module's order: keep, then overwrite.
    return m_choices.size() > 1 && m_choices.at(1)->isChecked() ? Valik::KirjutaYle : Valik::Sailita;
}

TdlgHKArvutusValik::Valik TdlgHKArvutusValik::ask(QWidget* owner, const Kysimus& kysimus) {
    TdlgHKArvutusValik dialog(owner, kysimus);
    dialog.exec();
    return dialog.valik();
}

} // namespace zq::registers
