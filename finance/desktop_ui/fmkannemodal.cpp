/*
 * Reshapes the base entry window into a dialog by looking up its footer and buttons by object name
 * and hiding, disabling or rewiring them. ShowModal refreshes the window and then waits in a local
 * event loop, and closeEvent ends that wait once the base window has agreed to close. The shared
 * m_loop pointer ties the two together and is set only while ShowModal waits.
 */
#include "finance/desktop_ui/fmkannemodal.h"

#include "finance/desktop_ui/kanne_window_host.h"
#include "ledger/journal/kanne.h"
#include "ui/framework/slot_guard.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>

namespace zq::finance {

namespace {

// The base window's actions the correction dialog does not offer.
const char* const kHidden[] = {"btTyhista", "btMuuda",   "btKoopia",  "btUus",
                               "btAjalugu", "btEelmine", "btJargmine"};

} // namespace

TfmKanneModal::TfmKanneModal(zq::ui::TWindowServices& services, TKanneWindowHost& host, QWidget* owner,
                             zq::journal::TdmKanne* module)
    : TfmKanne(services, host, owner, false, module) {
    setObjectName(QStringLiteral("fmKanneModal"));
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    // From here on pnInfo is not null, so UpdateButtons takes the dialog's own branch instead of
    // the base's.
    pnInfo = new QFrame(this);
    pnInfo->setObjectName(QStringLiteral("pnInfo"));
    pnInfo->setFrameShape(QFrame::Panel);
    pnInfo->setFrameShadow(QFrame::Sunken);
    pnInfo->setFixedHeight(28);
    auto* row = new QHBoxLayout(pnInfo);
    row->setContentsMargins(6, 2, 6, 2);
    lbInfo = new QLabel(pnInfo);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    QFont bold = lbInfo->font();
    bold.setBold(true);
    lbInfo->setFont(bold);
    row->addWidget(lbInfo, 1);
    if (QWidget* footer = findChild<QWidget*>(QStringLiteral("panBottom")))
        footer->layout()->addWidget(pnInfo);
    // UpdateButtons does not call the base version once pnInfo exists, so it never turns these
    // buttons back on. A name without a matching button is skipped.
    for (const char* name : kHidden)
        if (auto* b = findChild<QPushButton*>(QLatin1String(name))) {
            b->setEnabled(false);
            b->setVisible(false);
        }
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btKustutaRida")))
        b->setVisible(true);
    if (Dokument1)
        Dokument1->menuAction()->setVisible(false);
    // "&Sobib" posts without the base window's own messages and ends the
    // dialog; the closing question takes what is still unposted.
    if (auto* sobib = findChild<QPushButton*>(QStringLiteral("btSobib"))) {
        // Null receiver and slot drop every connection of the clicked signal, the base window's
        // included. This must come before the new connection, or that one would be dropped too.
        disconnect(sobib, &QPushButton::clicked, nullptr, nullptr);
        zq::ui::connectGuarded(sobib, &QPushButton::clicked, this, &TfmKanneModal::SobibModalClick);
    }
    resize(900, 450);
    UpdateButtons();
}

TfmKanneModal::~TfmKanneModal() = default;

void TfmKanneModal::UpdateButtons() {
    // The base's constructor asks before this window's controls exist.
    if (!pnInfo) {
        TfmKanne::UpdateButtons();
        return;
    }
    const bool on = zq::journal::editableState(GetState()) && !host().IsReader();
    for (const char* name : {"btSobib", "btKustutaRida"})
        if (auto* b = findChild<QPushButton*>(QLatin1String(name)))
            b->setEnabled(on);
    UpdateCaption();
}

void TfmKanneModal::SetInfo(const QString& text) {
    lbInfo->setText(text);
}

QString TfmKanneModal::InfoText() const {
    return lbInfo->text();
}

void TfmKanneModal::SobibModalClick() {
    // The entry is posted first, so the close that follows finds it in its new state. close() goes
    // through closeEvent, which may refuse and leave the dialog open.
    if (zq::journal::TdmKanne* k = Kanne())
        k->PostKanne(true);
    UpdateButtons();
    close();
}

void TfmKanneModal::ShowModal() {
    UpdateButtons();
    UpdateSums();
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    // The loop lives on this stack frame. closeEvent reaches it through m_loop, which is cleared
    // right after exec returns so that a later close does not touch a dead loop.
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
}

void TfmKanneModal::closeEvent(QCloseEvent* event) {
    TfmKanne::closeEvent(event);
    // A refused close leaves the window visible and the loop running, so ShowModal does not return
    // yet.
    if (!event->isAccepted())
        return;
    // Hidden, not freed: the posting run shows it again.
    event->ignore();
    hide();
    if (m_loop)
        m_loop->quit();
}

} // namespace zq::finance
