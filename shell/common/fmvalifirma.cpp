#include "shell/common/fmvalifirma.h"

#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "shell/common/app_title.h"
#include "shell/common/company_search.h"
#include "shell/common/idcard_reader.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::shell {

TfmValiFirma::TfmValiFirma(TdmMainData& mainData, QWidget* owner, TIdCardPresence* cards)
    : QDialog(owner)
    , m_mainData(mainData)
    , m_cards(cards) {
    setObjectName(QStringLiteral("fmValiFirma"));
    setWindowTitle(_("Vali firma"));
    edKood = new QLineEdit(this);
    edKood->setObjectName(QStringLiteral("edKood"));
    edNimi = new QLineEdit(this);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    btOtsi = new QPushButton(_("Otsi"), this);
    btOtsi->setObjectName(QStringLiteral("btOtsi"));
    grid = new QTableWidget(0, 2, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("KOOD"), QStringLiteral("NIMI")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    btOK = new QPushButton(_("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setEnabled(false);
    btCancel = new QPushButton(_("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));

    auto* top = new QHBoxLayout;
    auto* fields = new QFormLayout;
    fields->addRow(_("Kood:"), edKood);
    fields->addRow(_("Nimi:"), edNimi);
    top->addLayout(fields);
    top->addWidget(btOtsi, 0, Qt::AlignBottom);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid);
    layout->addLayout(buttons);
    resize(480, 360);

    // The search reads the central database: a failure there is shown and
    // the dialog stays.
    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmValiFirma::DoSearch);
    zq::ui::connectGuarded(edKood, &QLineEdit::returnPressed, this, &TfmValiFirma::DoSearch);
    zq::ui::connectGuarded(edNimi, &QLineEdit::returnPressed, this, &TfmValiFirma::DoSearch);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TfmValiFirma::gridDoubleClicked);
}

void TfmValiFirma::DoSearch() {
    m_rows.clear();
    grid->setRowCount(0);
    btOK->setEnabled(false);
    m_rows = zq::shell::CompanySearch(m_mainData).search({edKood->text(), edNimi->text()});
    grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(m_rows[size_t(i)].FIR_KOOD.trimmed()));
        grid->setItem(i, 1, new QTableWidgetItem(m_rows[size_t(i)].FIR_KOGUNIMI));
    }
    if (!m_rows.empty()) {
        grid->selectRow(0);
        btOK->setEnabled(true);
    }
}

void TfmValiFirma::gridDoubleClicked() {
    if (btOK->isEnabled())
        accept();
}

void TfmValiFirma::TakeRow(const zq::shell::CompanyRow& row) {
    FirKood = row.FIR_KOOD;
    RoleName = row.ROLE_NAME;
    RoleId = row.ROLE_ID.trimmed();
    Lugeja = row.LUGEJA;
    KliendiHaldur = row.KLIENDIHALDUR;
    PalgamooduliKasutus = row.PALGAMOODULI_KASUTUS;
    FirCheckIdCard = row.FIR_CHECK_ID_CARD;
}

bool TfmValiFirma::ChooseFirma(const QString& firKood, bool force, bool interactive) {
    if (!firKood.isEmpty() || force) {
        edKood->setText(firKood);
        DoSearch();
    }
    bool taken = false;
    if (m_rows.size() == 1 && (!firKood.isEmpty() || force)) {
        TakeRow(m_rows.front());
        taken = true;
    } else if (interactive) {
        if (m_rows.empty() && firKood.isEmpty() && !force)
            DoSearch();
        if (exec() == QDialog::Accepted) {
            const int current = grid->currentRow();
            if (current >= 0 && current < int(m_rows.size())) {
                TakeRow(m_rows[size_t(current)]);
                taken = true;
            }
        }
    }
    m_rows.clear();
    grid->setRowCount(0);
    return taken && CheckIdCard(interactive);
}

bool TfmValiFirma::CheckIdCard(bool interactive) {
    const zq::shell::IdCardCheck check = zq::shell::checkIdCard(FirCheckIdCard, m_mainData.Kasutaja());
    RequiredIdCode = check.requiredIdCode;
    if (!check.demanded)
        return true;
    if (!check.refusal.isEmpty()) {
        if (interactive)
            getUserDialogs().ShowMessage(MessageKind::Error, check.refusal, getApplicationTitle());
        return false;
    }
    for (;;) {
        QString error;
        if (m_cards ? m_cards->isPresent(RequiredIdCode, error) : IsIdCardPresent(RequiredIdCode, error, {}))
            return true;
        if (!interactive)
            return false;
        DialogQuestion q;
        q.buttons = DialogButtons::OkCancel;
        q.caption = getApplicationTitle();
        q.icon = MessageKind::Warning;
        q.defaultAnswer = DialogAnswer::Ok;
        q.text = _("Ei leidnud ID-kaarti") +
                 (error.isEmpty() ? QString() : QStringLiteral(" (") + error + u')') +
                 _(".\r\nSisestage ID-kaart kaardilugejasse ja vajutage OK");
        if (getUserDialogs().Ask(q) != DialogAnswer::Ok)
            return false;
    }
}

} // namespace zq::shell
