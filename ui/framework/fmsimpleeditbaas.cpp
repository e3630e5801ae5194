#include "ui/framework/fmsimpleeditbaas.h"
#include "ui/framework/window_placement.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/util/language.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::ui {

TfmSimpleEditBaas::TfmSimpleEditBaas(QWidget* owner, zq::db::DataSet* dataSet)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmSimpleEditBaas"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    panButtons = new QFrame(this);
    panButtons->setObjectName(QStringLiteral("panButtons"));
    layout->addWidget(Panel1, 1);
    layout->addWidget(panButtons);
    auto* row = new QHBoxLayout(panButtons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    btOk = new QPushButton(_("&OK"), panButtons);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setAutoDefault(false);
    btCancel = new QPushButton(_("&Cancel"), panButtons);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setAutoDefault(false);
    row->addWidget(btOk);
    row->addWidget(btCancel);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmSimpleEditBaas::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    MainDataSource = new zq::db::DataSource(this);
    MainDataSource->setObjectName(QStringLiteral("MainDataSource"));
    if (dataSet) {
        MainDataSource->setDataSet(dataSet);
        FreeOnClose = true;
        setAttribute(Qt::WA_DeleteOnClose);
    }
    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
}

TfmSimpleEditBaas::~TfmSimpleEditBaas() = default;

void TfmSimpleEditBaas::btOkClick() {
    // A refused post raises here: the guard shows why and the dialog stays
    // open with the row still in edit.
    Controls.updateRecord();
    if (zq::db::DataSet* ds = MainDataSource->dataSet(); ds && ds->isEditing())
        ds->post();
    m_chosenResult = QDialog::Accepted;
    done(QDialog::Accepted);
}

bool TfmSimpleEditBaas::FormCloseQuery() {
    if (m_chosenResult == QDialog::Accepted || m_chosenResult == QDialog::Rejected)
        return true;
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!(ds && ds->isEditing()) && !Controls.isModified())
        return true;
    switch (getUserDialogs().askYesNoCancel(_("Andmeid on muudetud, kas salvestada ?"), windowTitle())) {
    case DialogAnswer::Yes:
        m_chosenResult = QDialog::Accepted;
        // What was typed but not yet written goes into the row the caller posts.
        return zq::ui::runGuarded([this] { Controls.updateRecord(); });
    case DialogAnswer::No:
        m_chosenResult = QDialog::Rejected;
        return true;
    default:
        return false;
    }
}

void TfmSimpleEditBaas::done(int result) {
    // Cancel and Esc choose Cancel without a question.
    if (m_chosenResult < 0 && result == QDialog::Rejected)
        m_chosenResult = QDialog::Rejected;
    QDialog::done(m_chosenResult < 0 ? result : m_chosenResult);
}

void TfmSimpleEditBaas::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    zq::ui::runGuarded([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    QDialog::done(m_chosenResult < 0 ? QDialog::Rejected : m_chosenResult);
}

namespace {

QWidget* programMainWindow(QWidget* dialog) {
    if (QWidget* owner = dialog->parentWidget())
        return owner->window();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top))
            return top;
    return nullptr;
}

} // namespace

void TfmSimpleEditBaas::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isModal())
        return;
    QWidget* main = programMainWindow(this);
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (isMinimized()) {
        if (main && main != this)
            main->showMinimized();
    } else if (change->oldState().testFlag(Qt::WindowMinimized)) {
        if (main && main != this && main->isMinimized())
            main->showNormal();
        activateWindow();
        setFocus();
    }
}

void TfmSimpleEditBaas::showEvent(QShowEvent* event) {
    m_chosenResult = -1;
    PlaceNewWindow(this);
    QDialog::showEvent(event);
}

} // namespace zq::ui
