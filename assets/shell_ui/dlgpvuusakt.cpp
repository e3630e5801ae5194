/*
 * Asks for an act date, a set of checked components and a depreciation choice, and hands them back
 * through getters after OK. The caller adds one list row per component and gets row numbers back
 * from ValitudRead, so it has to keep its own list in the same order. The context-menu commands
 * change the check marks through setAll, while OK goes through btOkClick, which accepts the dialog
 * once the date parses and at least one row is checked. Closing does not destroy the widgets, so
 * the same object can be shown again with the user's entries kept.
 */
#include "assets/shell_ui/dlgpvuusakt.h"

#include "assets/data/pvresursikasutus.h"
#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::assets {

namespace {

// An invalid date gives an empty string, which leaves one side of a component's date range blank.
QString shortDate(const QDate& d) {
    return d.isValid() ? d.toString(zq::util::getFormatSettings().shortDateFormat) : QString();
}

} // namespace

// mainData is held by reference and read when OK parses the date, so it must outlive the dialog.
TdlgPvUusAkt::TdlgPvUusAkt(QWidget* owner, zq::maindata::TdmMainData& mainData,
                           std::function<bool(QLineEdit&)> pickDate)
    : QDialog(owner)
    , m_mainData(mainData)
    , m_pickDate(std::move(pickDate)) {
    setObjectName(QStringLiteral("dlgPvUusAkt"));
    // Made without a parent; the root layout takes ownership of it when it is added below.
    auto* grid = new QGridLayout;
    edKuup = new zq::db::TEditBtn(this);
    edKuup->setObjectName(QStringLiteral("edKuup"));
    grid->addWidget(new QLabel(_("Akti kuupäev:"), this), 0, 0);
    grid->addWidget(edKuup, 0, 1);
    cbArvutaAmort = new QCheckBox(_("Arvuta amortisatsioon"), this);
    cbArvutaAmort->setObjectName(QStringLiteral("cbArvutaAmort"));
    grid->addWidget(cbArvutaAmort, 1, 0, 1, 2);
    grid->addWidget(new QLabel(_("Komponendid:"), this), 2, 0, 1, 2);
    clbKomponendid = new QListWidget(this);
    clbKomponendid->setObjectName(QStringLiteral("clbKomponendid"));
    // With this policy the list builds its context menu from the actions added to it, so no menu
    // object is needed.
    clbKomponendid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addWidget(clbKomponendid, 3, 0, 1, 2);
    const struct {
        const char* caption;
        const char* name;
        void (TdlgPvUusAkt::*run)();
    } menu[] = {{"Vali kõik komponendid", "Valikik1", &TdlgPvUusAkt::Valikik1Click},
                {"Eemalda kõik", "Eemaldakik1", &TdlgPvUusAkt::Eemaldakik1Click},
                {"Valik vastupidiseks", "Valikvastupidiseks1", &TdlgPvUusAkt::Valikvastupidiseks1Click}};
    for (const auto& m : menu) {
        // The list is the action's parent, so the action is deleted with it.
        auto* a = new QAction(_(QString::fromUtf8(m.caption)), clbKomponendid);
        a->setObjectName(QString::fromLatin1(m.name));
        clbKomponendid->addAction(a);
        zq::ui::connectGuarded(a, &QAction::triggered, this, m.run);
    }

    const zq::ui::OkCancelRow buttons = zq::ui::makeOkCancelRow(this, _("&Cancel"), _("&OK"));
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons.layout);

    zq::ui::connectGuarded(edKuup, &zq::db::TEditBtn::btnClick, this, &TdlgPvUusAkt::edKuupBtnClick);
    // OK leads to the checks rather than straight to accept(); Cancel rejects without checking
    // anything.
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TdlgPvUusAkt::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// With the format dd.MM.yyyy, "Kraana" acquired on 1 February 2020 and still on the books gives
// "Kraana (01.02.2020...)"; with an end date the text after the dots is filled in too.
QString TdlgPvUusAkt::KomponendiRida(const QString& pvkNimi, const QDate& soetusKuup,
                                     const QDate& arvelKuni) {
    return pvkNimi + QStringLiteral(" (") + shortDate(soetusKuup) + QStringLiteral("...") +
           shortDate(arvelKuni) + u')';
}

// The end day itself still counts: if today is the 10th, a component leaving on the 10th starts
// checked and one that left on the 9th does not.
bool TdlgPvUusAkt::AlgseltValitud(const QDate& arvelKuni, const QDate& tana) {
    return !arvelKuni.isValid() || arvelKuni >= tana;
}

void TdlgPvUusAkt::LisaKomponent(const QString& rida, bool valitud) {
    // Constructing the item with the list as parent appends it and gives the list ownership, so
    // its row number equals the number of earlier calls.
    auto* item = new QListWidgetItem(rida, clbKomponendid);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Set for unchecked rows too, because an item without a check state shows no check box.
    item->setCheckState(valitud ? Qt::Checked : Qt::Unchecked);
}

// Hiding the box does not clear it, so ArvutaAmort() can still return true while it is hidden.
void TdlgPvUusAkt::SetArvutaAmortVisible(bool visible) {
    cbArvutaAmort->setVisible(visible);
}

void TdlgPvUusAkt::SetArvutaAmort(bool checked) {
    cbArvutaAmort->setChecked(checked);
}

bool TdlgPvUusAkt::ArvutaAmort() const {
    return cbArvutaAmort->isChecked();
}

// Rows come out ascending: with rows 0 and 2 of three checked the result is 0, 2.
QList<int> TdlgPvUusAkt::ValitudRead() const {
    QList<int> rows;
    for (int i = 0; i < clbKomponendid->count(); ++i)
        if (clbKomponendid->item(i)->checkState() == Qt::Checked)
            rows << i;
    return rows;
}

// Fills the edit field alone; Kuupaev() does not change until OK has parsed the text.
void TdlgPvUusAkt::SetKuupaev(const QDate& kuup) {
    edKuup->setText(kuup.isValid() ? shortDate(kuup) : QString());
}

void TdlgPvUusAkt::btOkClick() {
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    const QString text = edKuup->text().trimmed();
    if (text.isEmpty()) {
        dialogs.Warning(_("Akti kuupäev on vajalik!"));
        return;
    }
    const QDate date = pvLoeKuupaev(m_mainData, text);
    if (!date.isValid()) {
        // The placeholder is replaced after translation, so the translated text must keep its %s.
        dialogs.Error(_("%s ei ole sobiv kuupäev").replace(QStringLiteral("%s"), text), _("Viga"));
        return;
    }
    m_kuupaev = date;
    // Rewritten in the short format, so the user sees how the typed text was understood even if
    // the component check below keeps the dialog open.
    edKuup->setText(shortDate(date));
    if (ValitudRead().isEmpty()) {
        dialogs.Warning(_("Ühtegi komponenti ei ole valitud!"));
        return;
    }
    accept();
}

// The function receives each row's present state and returns the new one, which lets one loop
// serve select all, clear all and invert.
void TdlgPvUusAkt::setAll(const std::function<bool(bool)>& state) {
    for (int i = 0; i < clbKomponendid->count(); ++i) {
        QListWidgetItem* item = clbKomponendid->item(i);
        item->setCheckState(state(item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
    }
}

void TdlgPvUusAkt::Valikik1Click() {
    setAll([](bool) { return true; });
}

void TdlgPvUusAkt::Eemaldakik1Click() {
    setAll([](bool) { return false; });
}

void TdlgPvUusAkt::Valikvastupidiseks1Click() {
    setAll([](bool checked) { return !checked; });
}

void TdlgPvUusAkt::edKuupBtnClick() {
    // Without a picker the button does nothing; calling an empty std::function would throw. The
    // picker's result is not used, as the text is checked at OK.
    if (m_pickDate)
        m_pickDate(*edKuup);
}

} // namespace zq::assets
