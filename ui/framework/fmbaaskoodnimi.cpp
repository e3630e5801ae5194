/*
 * Lays out a fixed-size dialog with a code and a name edit and leaves the data to whoever shows
 * it. OK and Cancel only set the dialog's result, so checking or storing the texts is the caller's
 * part. A further control can be fitted in with insertBelowName.
 */
#include "ui/framework/fmbaaskoodnimi.h"
#include "ui/framework/window_placement.h"

#include "core/util/language.h"
#include "core/util/translation.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

using namespace zq::util;

namespace zq::ui {

TfmBaasKoodNimi::TfmBaasKoodNimi(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmBaasKoodNimi"));
    setFixedSize(340, 103);
    // Fixed places, as the dialog's layout has them: the third field of the
    // edit list is placed relative to them.
    lblKood = new QLabel(_("Kood:"), this);
    lblKood->setObjectName(QStringLiteral("lblKood"));
    lblKood->setGeometry(8, 12, 36, 13);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setGeometry(48, 8, 89, 21);
    lblNimi = new QLabel(_("Nimi:"), this);
    lblNimi->setObjectName(QStringLiteral("lblNimi"));
    lblNimi->setGeometry(8, 40, 36, 13);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setGeometry(48, 36, 281, 21);
    BitBtn1 = new QPushButton(_("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(168, 70, 75, 25);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(_("&Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(254, 70, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(DBEdit2, DBEdit1);
    setTabOrder(DBEdit1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
}

void TfmBaasKoodNimi::showEvent(QShowEvent* event) {
    // Placed before the base handler runs, and again at each show event.
    PlaceNewWindow(this);
    QDialog::showEvent(event);
}

// The control's own position isn't set here; the caller gives it one. The name edit ends at 57 (36
// + 21). With grow 28 the height goes from 103 to 131 and the buttons from 70 to 98.
void TfmBaasKoodNimi::insertBelowName(QWidget* control, int grow) {
    QWidget::setTabOrder(DBEdit1, control);
    QWidget::setTabOrder(control, BitBtn1);
    // The size is fixed, so a plain resize() could not enlarge the dialog.
    setFixedSize(width(), height() + grow);
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->move(b->x(), b->y() + grow);
}

} // namespace zq::ui
