/*
 * Feeds the birthday report into the agent report base through the two hooks it overrides.
 * BuildReportSQL turns Kuup1, Kuup2 and AgentId into the agents statement, handed back as lines,
 * and the rows statement, set on quAruandeRead. SetReportParams lists the same three values as
 * text. The constructor only hangs column set-up on the rows query, which runs once that query
 * opens.
 */
#include "warehouse/reports_ui/fmsynnipaevadaru.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/date_text.h"
#include "core/util/translation.h"
#include "warehouse/sales/synnipaevad.h"

#include <QListWidget>
#include <QSplitter>
#include <QTableView>

using zq::util::_;

namespace zq::reports {

TfmSynnipaevadAru::TfmSynnipaevadAru(zq::ui::TWindowServices& services, TAgentAruPrintOptions& printOptions,
                                     QWidget* owner)
    : TfmAgentAruBaas(services, printOptions, owner) {
    setObjectName(QStringLiteral("fmSynnipaevadAru"));
    setWindowTitle(_("Partnerite ja kontaktisikute sünnipäevad"));
    // The labels and formats are applied after opening, when the fields can be looked up; a column
    // the statement lacks is skipped.
    quAruandeRead().afterOpen = [](zq::db::DataSet& d) {
        const std::pair<const char*, const char*> labels[] = {
            {"NIMI", "Nimi"}, {"SYNNI_PAEV", "Päev"}, {"SYNNI_KUU", "Kuu"}, {"SYNNI_AASTA", "Aasta"}};
        for (const auto& [name, label] : labels)
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setDisplayLabel(_(QString::fromUtf8(label)));
        for (const char* hidden : {"PART_ID", "TYYP"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(hidden)))
                f->setVisible(false);
        if (zq::db::Field* f = d.findField(QStringLiteral("SYNNI_PAEV")))
            f->onGetText = [](zq::db::Field& field, QString& text, bool) {
                // Pads to two digits, so day 5 shows as 05; a null day stays blank.
                text = field.isNull() ? QString()
                                      : QStringLiteral("%1").arg(field.asInteger(), 2, 10, QChar(u'0'));
            };
        if (zq::db::Field* f = d.findField(QStringLiteral("SYNNI_KUU"))) {
            f->setAlignment(Qt::AlignHCenter);
            // The short month name for 1 to 12, nothing else.
            f->onGetText = [](zq::db::Field& field, QString& text, bool) {
                const int m = field.isNull() ? 0 : field.asInteger();
                // Year 2000 and day 1 only complete a valid date for the formatter; a null month
                // becomes 0 and falls outside the range.
                text = m >= 1 && m <= 12 ? zq::util::FormatDateText(QDate(2000, m, 1), QStringLiteral("MMM"))
                                         : QString();
            };
        }
    };
}

bool TfmSynnipaevadAru::AgentsShown() const {
    // isHidden reads the panel's own flag, so the answer holds even before the window is shown,
    // when isVisible would be false.
    return !DBGrid1->parentWidget()->isHidden();
}

void TfmSynnipaevadAru::BuildReportSQL(QStringList& lines) {
    const zq::sales::SynnipaevadPeriood p = zq::sales::synnipaevadPeriood(Kuup1, Kuup2);
    lines = zq::sales::SynnipaevadAgendidSql(AgentId, p).split(u'\n');
    // The old rows are closed before their statement is replaced. Only the agents statement
    // receives AgentId; this one gets just the period.
    quAruandeRead().close();
    quAruandeRead().setSql(zq::sales::SynnipaevadReadSql(p));
    // One agent: only its rows, no agents list beside them.
    DBGrid1->parentWidget()->setVisible(AgentId == 0);
}

void TfmSynnipaevadAru::SetReportParams() {
    lbAruParams->clear();
    // A null date adds no line; the others show day and month without the year, which does not
    // count.
    if (Kuup1.isValid())
        lbAruParams->addItem(_("Alates: ") + zq::util::FormatDateText(Kuup1, QStringLiteral("dd'-'MMM")));
    if (Kuup2.isValid())
        lbAruParams->addItem(_("Kuni: ") + zq::util::FormatDateText(Kuup2, QStringLiteral("dd'-'MMM")));
    if (AgentId > 0)
        lbAruParams->addItem(_("Agent: ") + AgentNimi);
}

} // namespace zq::reports
