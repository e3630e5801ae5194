/*
 * Asks for two dates in a modal dialog and gives them to the caller only after OK. AskPeriod fills
 * a TfmAskPeriood, runs it and copies its accepted dates out. OK sends each edit through readDate,
 * which normalises, parses and checks the text, and the first failure keeps the dialog open. The
 * required flags and the allowed separators are read at that moment, so they must be set before
 * the dialog runs.
 */
#include "ui/framework/fmaskperiood.h"

#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/language.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/slot_guard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace zq::util;

namespace zq::ui {

namespace {

QString shortDate(const QDate& date) {
    return date.toString(getFormatSettings().shortDateFormat);
}

// Null for a text that is no date.
QDate dateOrNull(const QString& text) {
    // The parser reports bad text by throwing; turning that into a null date lets callers test
    // isValid() instead.
    try {
        return ParseDateWithMonthNames(text);
    } catch (const EZQError&) {
        return {};
    }
}

} // namespace

TfmAskPeriood::TfmAskPeriood(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmAskPeriood"));
    setWindowTitle(_("Määra periood"));
    auto* grid = new QGridLayout(this);
    lblKuup1Title = new QLabel(_("Alates kuupäevast:"), this);
    lblKuup1Title->setObjectName(QStringLiteral("lblKuup1Title"));
    lblKuup2Title = new QLabel(_("Kuni:"), this);
    lblKuup2Title->setObjectName(QStringLiteral("lblKuup2Title"));
    edKuup = new zq::db::TEditBtn(this);
    edKuup->setObjectName(QStringLiteral("edKuup"));
    edKuup2 = new zq::db::TEditBtn(this);
    edKuup2->setObjectName(QStringLiteral("edKuup2"));
    grid->addWidget(lblKuup1Title, 0, 0);
    grid->addWidget(edKuup, 0, 1);
    grid->addWidget(lblKuup2Title, 1, 0);
    grid->addWidget(edKuup2, 1, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    okButton = new QPushButton(_("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(_("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    cancelButton->setAutoDefault(false);
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    grid->addLayout(row, 2, 0, 1, 2);
    // OK isn't wired to accept(): BitBtn1Click closes the dialog only when both dates pass.
    connectGuarded(okButton, &QPushButton::clicked, this, &TfmAskPeriood::BitBtn1Click);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    for (zq::db::TEditBtn* edit : {edKuup, edKuup2})
        connect(edit, &zq::db::TEditBtn::btnClick, this,
                [this, edit] { runGuarded([&] { edKuupBtnClick(edit); }); });
    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
    tlkLanguage1->Loaded();
}

// Empty text succeeds with a null date unless required is set. Text that can't be parsed fails
// even for an optional date.
bool TfmAskPeriood::readDate(const QString& typed, bool required, const QString& badFormat,
                             const QString& missing, QDate& date) {
    const QString normal = zq::ledger::normalizeDateTextWithSeparators(typed.trimmed(), DateSeparators);
    date = QDate();
    if (!normal.trimmed().isEmpty()) {
        date = dateOrNull(normal);
        if (!date.isValid()) {
            // The pattern is translated before %s is filled in, so the lookup sees the fixed text.
            // The user gets back exactly what was typed, not the normalised form.
            getUserDialogs().ShowMessage(MessageKind::Error,
                                         _(badFormat).replace(QStringLiteral("%s"), typed), _("Viga"));
            return false;
        }
    }
    // An invalid date here means the edit was empty, as bad text has already returned above.
    if (required && !date.isValid()) {
        getUserDialogs().ShowMessage(MessageKind::Error, _(missing), _("Viga"));
        return false;
    }
    return true;
}

void TfmAskPeriood::BitBtn1Click() {
    // Read into locals first: if the end date fails after a good start date, AlgusKuupaev and
    // LoppKuupaev both keep their earlier values.
    QDate start;
    QDate end;
    if (!readDate(edKuup->text(), AlgusVajalik, QStringLiteral("'%s' ei ole sobiv alguskuupäev"),
                  QStringLiteral("Alguskuupäev vajalik"), start)) {
        edKuup->setFocus();
        return;
    }
    if (!readDate(edKuup2->text(), LoppVajalik, QString::fromUtf8("'%s' ei ole sobiv lõpukuupäev"),
                  QString::fromUtf8("Lõpukuupäev vajalik"), end)) {
        edKuup2->setFocus();
        return;
    }
    AlgusKuupaev = start;
    LoppKuupaev = end;
    accept();
}

void TfmAskPeriood::edKuupBtnClick(zq::db::TEditBtn* edit) {
    // Empty or unreadable text opens the calendar without a preset day. Leaving the calendar
    // without a choice keeps the edit's text as it is.
    const QDate shown = dateOrNull(edit->text().trimmed());
    if (const auto picked =
            TdlgCalendar::pickDate(this, shown.isValid() ? QDateTime(shown, QTime()) : QDateTime()))
        edit->setText(shortDate(*picked));
}

void TfmAskPeriood::setLabels(const QString& startLabel, const QString& endLabel) {
    if (!startLabel.isEmpty())
        lblKuup1Title->setText(startLabel);
    if (!endLabel.isEmpty())
        lblKuup2Title->setText(endLabel);
}

void TfmAskPeriood::setPeriod(const QDate& start, const QDate& end) {
    if (start.isValid())
        edKuup->setText(shortDate(start));
    if (end.isValid())
        edKuup2->setText(shortDate(end));
}

bool AskPeriod(const QString& caption, const QString& startLabel, const QString& endLabel, QDate& start,
               QDate& end, bool startRequired, bool endRequired, QWidget* owner,
               const QString& dateSeparators) {
    // The form may also have a Qt parent; deleting it through the unique_ptr first detaches it
    // from that parent, so it isn't deleted twice.
    auto form = std::make_unique<TfmAskPeriood>(owner);
    if (!caption.isEmpty())
        form->setWindowTitle(caption);
    form->setLabels(startLabel, endLabel);
    form->setPeriod(start, end);
    form->AlgusVajalik = startRequired;
    form->LoppVajalik = endRequired;
    form->DateSeparators = dateSeparators;
    // Anything but OK returns before the assignments, so the caller's dates stay untouched. After
    // OK they are overwritten even by null: with endRequired false and an emptied second edit, a
    // valid end passed in comes back null.
    if (form->exec() != QDialog::Accepted)
        return false;
    start = form->AlgusKuupaev;
    end = form->LoppKuupaev;
    return true;
}

} // namespace zq::ui
