/*
 * Asks for an agent, an agent and a date, or an agent and a period, and remembers the answers per
 * section in the user's ini file. The dialogs form a chain: each later one adds a date row and
 * extends RegisterParams and CheckParams, calling its parent's version first. The first show
 * registers the fields and loads the saved values; OK checks, saves and then accepts. Date
 * completion and the calendar go through a host that may be null.
 */
#include "warehouse/reports_ui/fmagentaruparams.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/date_text.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::reports {

TMainDataAgentAruParamsHost::TMainDataAgentAruParamsHost(QString userIniFile,
                                                         zq::maindata::TdmMainData* mainData)
    : m_userIniFile(std::move(userIniFile))
    , m_mainData(mainData) {}

QString TMainDataAgentAruParamsHost::NormalizeDate(const QString& text) const {
    return m_mainData ? m_mainData->NormalizeDateText(text) : text;
}

bool TMainDataAgentAruParamsHost::PickDate(QLineEdit& edit) {
    QString text = edit.text();
    // The edit is written only after a date was chosen, so a cancelled calendar leaves the typed
    // text alone.
    if (!m_mainData || !m_mainData->selectDateForText(text))
        return false;
    edit.setText(text);
    return true;
}

namespace {

// The ini file the dialog's values are remembered in: the user's own,
// asked when they are loaded or saved; none without a host.
zq::ui::TSaveCompList::TGetIniFileName userIniFileOf(TAgentAruParamsHost* host) {
    if (!host)
        return {};
    // The function keeps the host's plain pointer, so the host has to live as long as the dialog
    // can load or save.
    return [host] { return host->UserIniFile(); };
}

} // namespace

// Members are initialised in the order the header declares them. SaveList reads m_services.host,
// so m_services must stay declared before it; the services argument itself has been moved from by
// then.
TfmAgentAruParams::TfmAgentAruParams(QWidget* owner, const QString& section, bool allowAgent,
                                     int defaultAgentId, TAgentAruParamsServices services)
    : QDialog(owner)
    , m_services(std::move(services))
    , m_section(section)
    , SaveList(std::make_unique<zq::ui::TSaveCompList>(userIniFileOf(m_services.host))) {
    setObjectName(QStringLiteral("fmAgentAruParams"));
    setWindowTitle(_("Agendi valik"));
    auto* outer = new QVBoxLayout(this);
    m_form = new QFormLayout;
    outer->addLayout(m_form);
    lcbAgent = new QComboBox(this);
    lcbAgent->setObjectName(QStringLiteral("lcbAgent"));
    lbAgent = new QLabel(_("Agent"), this);
    m_form->addRow(lbAgent, lcbAgent);
    cbKoikAgendid = new QCheckBox(_("Kõik agendid"), this);
    cbKoikAgendid->setObjectName(QStringLiteral("cbKoikAgendid"));
    m_form->addRow(QString(), cbKoikAgendid);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(_("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btOk"));
    QPushButton* cancel = buttons->addButton(_("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btCancel"));
    outer->addWidget(buttons);
    zq::ui::connectGuarded(ok, &QPushButton::clicked, this, &TfmAgentAruParams::btOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (m_services.agents) {
        // The agents data set comes from the caller. It is opened here if needed and left open,
        // and the loop below leaves its cursor past the last agent.
        if (!m_services.agents->isActive())
            m_services.agents->open();
        // Entry 0 has a null key and means that no agent is chosen; AgentKey() returns an empty
        // string for it.
        lcbAgent->addItem(QString(), QVariant());
        for (m_services.agents->first(); !m_services.agents->eof(); m_services.agents->next())
            lcbAgent->addItem(m_services.agents->value(QStringLiteral("NIMI")).toString().trimmed(),
                              m_services.agents->value(QStringLiteral("PART_ID")));
    }
    cbKoikAgendid->setEnabled(allowAgent);
    lcbAgent->setEnabled(allowAgent);
    // An id that is not in the list makes findData return -1, which max lifts to 0, the empty
    // entry. An id of 0 or less leaves the combo as it is.
    if (defaultAgentId > 0)
        lcbAgent->setCurrentIndex(std::max(0, lcbAgent->findData(defaultAgentId)));
    zq::ui::connectGuarded(cbKoikAgendid, &QCheckBox::toggled, this, &TfmAgentAruParams::cbKoikAgendidClick);
    cbKoikAgendidClick();
}

TfmAgentAruParams::~TfmAgentAruParams() = default;

void TfmAgentAruParams::RegisterParams() {
    // Values the user may not change are neither restored nor saved.
    if (!cbKoikAgendid->isEnabled())
        return;
    SaveList->AddComponent(cbKoikAgendid, QStringLiteral("KOIK_AGENDID"), QString());
    // The combo's key is remembered, not its position, since a saved position would point at
    // another agent once the list changes. The list keeps the address of m_agentKey, so the string
    // must be current before each save.
    SaveList->AddParameter(&m_agentKey, QStringLiteral("AGENT_ID"), QString());
}

void TfmAgentAruParams::LoadParams() {
    // Starts from the key now chosen, so m_agentKey holds the default agent before the ini file is
    // read.
    m_agentKey = AgentKey();
    SaveList->LoadFromIni(m_section);
    if (cbKoikAgendid->isEnabled() && !m_agentKey.isEmpty()) {
        bool ok = false;
        const int id = m_agentKey.toInt(&ok);
        // A key that is not a number, or an agent who is no longer listed, gives -1 and the combo
        // keeps its present choice.
        const int at = ok ? lcbAgent->findData(id) : -1;
        if (at >= 0)
            lcbAgent->setCurrentIndex(at);
    }
    // Loading a tick equal to the present one sends no toggled signal, so the combo's state is set
    // again here.
    cbKoikAgendidClick();
}

bool TfmAgentAruParams::CheckParams() {
    return true;
}

void TfmAgentAruParams::showEvent(QShowEvent* event) {
    // Done once, at the first show. The derived constructors have finished by then, so the virtual
    // calls reach their date edits; in the base constructor they would not. Showing the dialog
    // again keeps what is in the fields.
    if (!m_registered) {
        m_registered = true;
        RegisterParams();
        zq::ui::runGuarded([this] { LoadParams(); });
    }
    QDialog::showEvent(event);
}

bool TfmAgentAruParams::KoikAgendid() const {
    return cbKoikAgendid->isChecked();
}

QString TfmAgentAruParams::AgentKey() const {
    const QVariant key = lcbAgent->currentData();
    return key.isNull() ? QString() : key.toString().trimmed();
}

QString TfmAgentAruParams::AgentName() const {
    return lcbAgent->currentText();
}

void TfmAgentAruParams::cbKoikAgendidClick() {
    // The box's own enabled state carries allowAgent: when the choice is locked, the combo stays
    // disabled whatever the tick says.
    lcbAgent->setEnabled(cbKoikAgendid->isEnabled() && !cbKoikAgendid->isChecked());
}

void TfmAgentAruParams::btOkClick() {
    // A failed check keeps the dialog open with nothing saved, and so does an error raised while a
    // date is read.
    if (!CheckParams())
        return;
    // Takes the combo's key over before the save; otherwise the key loaded at the first show would
    // be written back.
    m_agentKey = AgentKey();
    SaveList->SaveToIni(m_section);
    accept();
}

TfmAgentKuupAruParams::TfmAgentKuupAruParams(QWidget* owner, const QString& section, bool allowAgent,
                                             int defaultAgentId, TAgentAruParamsServices services)
    : TfmAgentAruParams(owner, section, allowAgent, defaultAgentId, std::move(services)) {
    setObjectName(QStringLiteral("fmAgentKuupAruParams"));
    setWindowTitle(_("Aruande parameetrid"));
    cbKoikAgendid->setText(_("kõik agendid"));
    edKuupaev1 = new zq::db::TEditBtn(this);
    edKuupaev1->setObjectName(QStringLiteral("edKuupaev1"));
    lbKuupaev1 = new QLabel(_("Kuupäev"), this);
    form()->addRow(lbKuupaev1, edKuupaev1);
    zq::ui::connectGuarded(edKuupaev1, &zq::db::TEditBtn::btnClick, this, [this] {
        if (m_services.host)
            m_services.host->PickDate(*edKuupaev1);
    });
}

void TfmAgentKuupAruParams::RegisterParams() {
    // The base registers nothing when the agent choice is locked, but the date is remembered all
    // the same.
    TfmAgentAruParams::RegisterParams();
    saveList().AddComponent(edKuupaev1, QStringLiteral("KUUPAEV"), QString());
}

void TfmAgentKuupAruParams::readDate(zq::db::TEditBtn* edit, QDate& date) {
    // Cleared first, so that neither an empty edit nor a conversion error leaves the date of an
    // earlier OK behind.
    date = QDate();
    const QString t = edit->text().trimmed();
    if (t.isEmpty())
        return;
    const QString normalized = m_services.host ? m_services.host->NormalizeDate(t) : t;
    date = zq::util::ParseDateText(normalized);
    // Puts the date as it was understood back into the edit. btOkClick saves after CheckParams, so
    // the ini file gets this text and not a shorthand the user typed.
    edit->setText(zq::util::DateText(date));
}

bool TfmAgentKuupAruParams::CheckParams() {
    if (!TfmAgentAruParams::CheckParams())
        return false;
    readDate(edKuupaev1, Kuup1);
    return true;
}

TfmAgentPerioodAruParams::TfmAgentPerioodAruParams(QWidget* owner, const QString& section, bool allowAgent,
                                                   int defaultAgentId, TAgentAruParamsServices services)
    : TfmAgentKuupAruParams(owner, section, allowAgent, defaultAgentId, std::move(services)) {
    setObjectName(QStringLiteral("fmAgentPerioodAruParams"));
    lbKuupaev1->setText(_("Alates"));
    edKuupaev2 = new zq::db::TEditBtn(this);
    edKuupaev2->setObjectName(QStringLiteral("edKuupaev2"));
    form()->addRow(_("Kuni"), edKuupaev2);
    zq::ui::connectGuarded(edKuupaev2, &zq::db::TEditBtn::btnClick, this, [this] {
        if (m_services.host)
            m_services.host->PickDate(*edKuupaev2);
    });
}

void TfmAgentPerioodAruParams::RegisterParams() {
    // Both dates share one ini section, so the parent's KUUPAEV and the key added here must
    // differ.
    TfmAgentKuupAruParams::RegisterParams();
    saveList().AddComponent(edKuupaev2, QStringLiteral("KUUPAEV2"), QString());
}

bool TfmAgentPerioodAruParams::CheckParams() {
    if (!TfmAgentKuupAruParams::CheckParams())
        return false;
    // The two ends are read separately, so either may come out as a null date while the other is
    // set.
    readDate(edKuupaev2, Kuup2);
    return true;
}

} // namespace zq::reports
