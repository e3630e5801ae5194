/*
 * Builds a compact date-range row of two text edits that share one pop-up menu of relative dates.
 * A button click records which edit asked and opens the menu; the chosen action later comes back
 * with its tag, for that one edit or, from the period submenus, for both. Tags are resolved to
 * real dates before they are written, counted from m_today when it is set, so the edits receive
 * formatted dates and not tags. The edits' texts are the frame's only result and are handed out as
 * plain, unparsed strings.
 */
#include "ui/framework/frmkuupalglopp.h"

#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

using zq::util::_;

namespace zq::ui {

TfrmKuupAlgLopp::TfrmKuupAlgLopp(QWidget* owner)
    : QFrame(owner) {
    setObjectName(QStringLiteral("frmKuupAlgLopp"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    lblNimi = new QLabel(_("Periood:"), this);
    lblNimi->setObjectName(QStringLiteral("lblNimi"));
    edKuupA = new zq::db::TEditBtn(this);
    edKuupA->setObjectName(QStringLiteral("edKuupA"));
    edKuupL = new zq::db::TEditBtn(this);
    edKuupL->setObjectName(QStringLiteral("edKuupL"));
    for (zq::db::TEditBtn* e : {edKuupA, edKuupL})
        e->setFixedWidth(90);
    row->addWidget(lblNimi);
    row->addWidget(edKuupA);
    row->addWidget(new QLabel(QStringLiteral(" - "), this));
    row->addWidget(edKuupL);
    popKuupValik = new QMenu(this);
    popKuupValik->setObjectName(QStringLiteral("popKuupValik"));
    buildMenu();
    for (zq::db::TEditBtn* e : {edKuupA, edKuupL})
        connectGuarded(e, &zq::db::TEditBtn::btnClick, this, [this, e] { edKuupABtnClick(e); });
    AdjustFrameSize();
}

void TfrmKuupAlgLopp::buildMenu() {
    // The period flag picks the handler, because the same tag occurs in both branches: 11 under
    // the date menu fills one edit, under the period menu it fills both.
    const auto add = [this](QMenu* menu, const char* caption, int tag, bool period) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag, period] {
            runGuarded([&] { period ? OnMenuPerioodiValik(tag) : OnMenuKuupValik(tag); });
        });
    };
    add(popKuupValik, "Kalendrist...", 0, false);
    QMenu* date = popKuupValik->addMenu(QStringLiteral("Kuupäeva valik"));
    add(date, "Täna", 2, false);
    add(date, "Eile", 3, false);
    // Each number opens a run of four consecutive tags: start and end of the current span, then
    // start and end of the previous one. For the month these are 11, 12, 13 and 14, and the
    // offsets below rely on that spacing.
    const std::pair<const char*, int> spans[] = {{"nädala", 5}, {"kuu", 11}, {"aasta", 17}};
    QMenu* current = date->addMenu(QStringLiteral("Jooksva"));
    QMenu* previous = date->addMenu(QStringLiteral("Eelmise"));
    for (const auto& [caption, tag] : spans) {
        QMenu* c = current->addMenu(QString::fromUtf8(caption));
        add(c, "algus", tag, false);
        add(c, "lõpp", tag + 1, false);
        QMenu* p = previous->addMenu(QString::fromUtf8(caption));
        add(p, "algus", tag + 2, false);
        add(p, "lõpp", tag + 3, false);
    }
    QMenu* period = popKuupValik->addMenu(QStringLiteral("Perioodi valik"));
    QMenu* jooksev = period->addMenu(QStringLiteral("Jooksev"));
    for (const auto& [caption, tag] :
         {std::pair{"kuupäev (täna)", 2}, {"nädal", 5}, {"kuu", 11}, {"aasta", 17}})
        add(jooksev, caption, tag, true);
    QMenu* eelmine = period->addMenu(QStringLiteral("Eelmine"));
    for (const auto& [caption, tag] :
         {std::pair{"kuupäev (eile)", 3}, {"nädal", 7}, {"kuu", 13}, {"aasta", 19}})
        add(eelmine, caption, tag, true);
}

QDate TfrmKuupAlgLopp::kuupaevSildist(int tag, const QDate& today) {
    const zq::ledger::TRelativeDate rel{tag, 0};
    return (today.isValid() ? zq::ledger::ResolveRelativeDate(rel, today)
                            : zq::ledger::ResolveRelativeDate(rel))
        .date();
}

QString TfrmKuupAlgLopp::dateText(const QDate& date) const {
    return date.toString(zq::util::getFormatSettings().shortDateFormat);
}

// Remembers the edit before the menu opens, because popup() returns at once and the action arrives
// later with nothing but its tag.
void TfrmKuupAlgLopp::edKuupABtnClick(zq::db::TEditBtn* edit) {
    m_menuEdit = edit;
    popKuupValik->popup(edit->mapToGlobal(QPoint(0, edit->height())));
}

void TfrmKuupAlgLopp::OnMenuKuupValik(int tag) {
    zq::db::TEditBtn* edit = m_menuEdit ? m_menuEdit : edKuupA;
    if (tag == 0) {
        // Text that does not match the short date format, such as a typed keyword, parses to a
        // null date. The edit changes only when the calendar returns a date.
        const QDate current =
            QDate::fromString(edit->text().trimmed(), zq::util::getFormatSettings().shortDateFormat);
        if (const std::optional<QDate> chosen = TdlgCalendar::pickDate(this, QDateTime(current, QTime())))
            edit->setText(dateText(*chosen));
        return;
    }
    edit->setText(dateText(kuupaevSildist(tag, m_today)));
}

void TfrmKuupAlgLopp::OnMenuPerioodiValik(int tag) {
    // Spans have two tags but a day has one: 17 fills the edits from 17 and 18, while 2 goes into
    // both, since 3 means yesterday and not the end of today.
    const bool oneDay = tag == 2 || tag == 3;
    edKuupA->setText(dateText(kuupaevSildist(tag, m_today)));
    edKuupL->setText(dateText(kuupaevSildist(oneDay ? tag : tag + 1, m_today)));
}

void TfrmKuupAlgLopp::AdjustFrameSize() {
    adjustSize();
    setFixedHeight(sizeHint().height());
}

QString TfrmKuupAlgLopp::algusText() const {
    return edKuupA->text();
}

QString TfrmKuupAlgLopp::loppText() const {
    return edKuupL->text();
}

void TfrmKuupAlgLopp::setTexts(const QString& algus, const QString& lopp) {
    edKuupA->setText(algus);
    edKuupL->setText(lopp);
}

void TfrmKuupAlgLopp::onEditKeyPress(const std::function<bool(QKeyEvent*)>& handler) {
    for (zq::db::TEditBtn* edit : {edKuupA, edKuupL})
        onKeyPress(edit, handler);
}

} // namespace zq::ui
