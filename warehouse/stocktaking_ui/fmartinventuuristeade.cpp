/*
 * Warns that an item is in a stocktaking and offers the way to the acts concerned. The dialog
 * knows neither how the search list is made nor how it is shown: both come in as functions, and
 * btDetailsClick runs them in turn, searching in between.
 */
#include "warehouse/stocktaking_ui/fmartinventuuristeade.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/stocktaking_ui/fmotsiinvaktlist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zq::stocktaking {

using zq::util::_;

TfmArtInventuurisTeade::TfmArtInventuurisTeade(QWidget* owner, const QString& artNimi, int laduId,
                                               const QString& artKood, TOtsiInvAkt otsiInvAkt,
                                               TShowList showList)
    : QDialog(owner)
    , m_artKood(artKood)
    , m_laduId(laduId)
    , m_otsiInvAkt(std::move(otsiInvAkt))
    , m_showList(std::move(showList)) {
    setObjectName(QStringLiteral("fmArtInventuurisTeade"));
    setWindowTitle(_("Hoiatus"));
    lblTeade = new QLabel(_("Artikkel ") + artKood + QStringLiteral(": '") + artNimi + QStringLiteral("' ") +
                              _("on inventuuris!"),
                          this);
    lblTeade->setObjectName(QStringLiteral("lblTeade"));
    lblTeade->setWordWrap(true);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    btOk = new QPushButton(_("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btDetails = new QPushButton(_("Detailid..."), this);
    btDetails->setObjectName(QStringLiteral("btDetails"));
    // The test must read the member: the constructor's parameter was moved from in the initialiser
    // list and may already be empty.
    btDetails->setEnabled(bool(m_otsiInvAkt));
    auto* text = new QHBoxLayout;
    text->addWidget(icon, 0, Qt::AlignTop);
    text->addWidget(lblTeade, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btDetails);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(text);
    layout->addLayout(buttons);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    zq::ui::connectGuarded(btDetails, &QPushButton::clicked, this, &TfmArtInventuurisTeade::btDetailsClick);
}

TfmArtInventuurisTeade::~TfmArtInventuurisTeade() = default;

void TfmArtInventuurisTeade::btDetailsClick() {
    TfmOtsiInvAktList* list = nullptr;
    {
        // The block ends the wait cursor before the list is shown, so it does not stay on while
        // the user works in the list.
        zq::util::TMyHourGlass wait;
        // Without a list there is nothing to search, and the warning simply stays open. The list
        // belongs to whoever supplied the function, so it is not deleted here.
        list = m_otsiInvAkt ? m_otsiInvAkt() : nullptr;
        if (!list)
            return;
        list->OtsiArtiklit(m_artKood, m_laduId);
    }
    if (m_showList)
        m_showList(*list);
}

} // namespace zq::stocktaking
