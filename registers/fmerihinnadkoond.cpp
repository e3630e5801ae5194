/*
 * Lists partners' special prices for reading, narrowed by a date, a partner and an item. The
 * constructor adds the three filter fields to the base window's filter panel, hides the editing
 * controls and binds the grid's data source to the dataset held by m_data. OpenData and
 * ApplyFilter take the same path: the field texts become a filter, and m_data opens its query with
 * it. The data source belongs to the base window and outlives m_data, so the destructor has to
 * separate them.
 */
#include "registers/fmerihinnadkoond.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "registers/dmerihinnadkoond.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using zq::util::_;

namespace zq::registers {

namespace {

// Computed at each call, so a window left open past midnight is cleared to the new day. Day and
// month have two digits: the fifth of March begins with "05.03.".
QString today() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TfmEriHinnadKoond::TfmEriHinnadKoond(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_data(std::make_unique<TdmEriHinnadKoond>(*services.dmMainData)) {
    setObjectName(QStringLiteral("fmEriHinnadKoond"));
    setWindowTitle(_("Partnerite erihindade koond"));
    const auto editBtn = [this](const char* name, int width) {
        auto* e = new zq::db::TEditBtn(panFilter);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedWidth(width);
        return e;
    };
    edKuupaev = editBtn("edKuupaev", 90);
    edKuupaev->setText(today());
    edPartner = editBtn("edPartner", 80);
    // The tag carries the field's lookup kind. DoFilterSelection, called by the button handlers
    // below, is handed nothing but the edit itself.
    edPartner->setProperty("tag", zq::ui::lookup_kind::Partner);
    edArtikkel = editBtn("edArtikkel", 120);
    edArtikkel->setProperty("tag", zq::ui::lookup_kind::Artikkel);
    btPuhasta = new QPushButton(_("&Puhasta"), panFilter);
    btPuhasta->setObjectName(QStringLiteral("btPuhasta"));
    btPuhasta->setAutoDefault(false);
    btOtsi->setText(_("O&tsi"));
    // The running index puts labels and fields at positions 0 to 5 in the order listed, ahead of
    // what the row already holds; the clear button goes to the end.
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int at = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(_("Seisuga:"), panFilter), edKuupaev,
                                                          new QLabel(_("Partner:"), panFilter), edPartner,
                                                          new QLabel(_("Artikkel:"), panFilter), edArtikkel})
            row->insertWidget(at++, w);
        row->addWidget(btPuhasta);
    }
    for (zq::db::TEditBtn* edit : {edKuupaev, edPartner, edArtikkel})
        zq::ui::onKeyPress(edit, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    // A tooltip describing the earlier content would no longer fit what is being typed. textEdited
    // does not fire for clear or setText, so btPuhastaClick empties the tooltips itself.
    for (zq::db::TEditBtn* edit : {edPartner, edArtikkel})
        connect(edit, &QLineEdit::textEdited, this, [edit] { edit->setToolTip(QString()); });
    zq::ui::connectGuarded(edKuupaev, &zq::db::TEditBtn::btnClick, this, [this] {
        // Text that does not parse as a date starts the calendar at today. A cancelled calendar
        // leaves the field as it was.
        const QDate start = zq::util::TryParseDateText(edKuupaev->text()).value_or(QDate::currentDate());
        if (const std::optional<QDate> d = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay()))
            edKuupaev->setText(d->toString(QStringLiteral("dd.MM.yyyy")));
    });
    zq::ui::connectGuarded(edPartner, &zq::db::TEditBtn::btnClick, this,
                           [this] { DoFilterSelection(edPartner); });
    zq::ui::connectGuarded(edArtikkel, &zq::db::TEditBtn::btnClick, this,
                           [this] { DoFilterSelection(edArtikkel); });
    zq::ui::connectGuarded(btPuhasta, &QPushButton::clicked, this, &TfmEriHinnadKoond::btPuhastaClick);
    // A list to read: no rows are added or changed here, no report printed
    // and no information-system link made.
    for (QPushButton* b : {btLisa, btKustuta, btMuuda})
        b->hide();
    // A QMenu is only the popup; its entry in the parent menu is the menuAction, so that is what
    // gets hidden.
    if (mnuTeabeSysteem)
        mnuTeabeSysteem->menuAction()->setVisible(false);
    if (mnuSepTsLingidBefore)
        mnuSepTsLingidBefore->setVisible(false);
    MasterDataSource->setDataSet(&m_data->quKoond());
    resize(1000, 480);
}

TfmEriHinnadKoond::~TfmEriHinnadKoond() {
    // m_data is destroyed before the base class part, whose data source would otherwise still
    // point to the dataset.
    MasterDataSource->setDataSet(nullptr);
}

QString TfmEriHinnadKoond::GetSaveSection() {
    return QStringLiteral("fmEriHinnadKoond");
}

void TfmEriHinnadKoond::RegisterSaveControls() {
    // The last arguments below are the same values btPuhastaClick restores: empty texts and
    // today's date. Keep the two in step.
    TfmMDIListBaas::RegisterSaveControls();
    SaveList->AddComponent(edPartner, QStringLiteral("PARTNER"), QString());
    SaveList->AddComponent(edArtikkel, QStringLiteral("ARTIKKEL"), QString());
    SaveList->AddComponent(edKuupaev, QStringLiteral("KUUPAEV"), today());
}

void TfmEriHinnadKoond::OpenData() {
    ApplyFilter();
}

bool TfmEriHinnadKoond::ApplyFilter() {
    // A named local, so that it lives until the query has been opened.
    zq::util::TMyHourGlassSQL cursor;
    m_data->Open(readEriHinnadKoondFilter(*Services().dmMainData, edKuupaev->text(), edPartner->text(),
                                          edArtikkel->text()));
    return true;
}

// Changes only the fields; the rows stay as they are until ApplyFilter runs again.
void TfmEriHinnadKoond::btPuhastaClick() {
    edPartner->clear();
    edPartner->setToolTip(QString());
    edArtikkel->clear();
    edArtikkel->setToolTip(QString());
    edKuupaev->setText(today());
}

} // namespace zq::registers
