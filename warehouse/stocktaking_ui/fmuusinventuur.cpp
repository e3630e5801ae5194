/*
 * Collects the conditions of a new stocktaking act, checks them and shows the matching items in a
 * second modal window. The item filters share one click handler, which learns the kind of look-up
 * from a property that addEdit stored on the edit. btNaitaArtikliValikClick gathers all values
 * into a local set and copies it to m_tingimused only once the check has passed. Tingimused()
 * therefore never gives out a refused set, and the item list is opened only after the accepted one
 * is in place.
 */
#include "warehouse/stocktaking_ui/fmuusinventuur.h"

#include "core/db/transaction.h"
#include "core/db/ui/edit_helpers.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/stocktaking_ui/fmartinvvalik.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::stocktaking {

int TInvAknadServices::runModal(QDialog& dialog) const {
    return host ? host->RunModal(dialog) : dialog.exec();
}

TfmUusInventuur::TfmUusInventuur(TInvAknadServices& services, QWidget* owner)
    : QDialog(owner)
    , m_services(services) {
    setObjectName(QStringLiteral("fmUusInventuur"));
    setWindowTitle(_("Uus inventuur"));
    buildLayout();
    for (const auto& [id, nimi] : invOmaLaod(m_services.dmZQMainData.trBaasAndmed()))
        dblcOmaLadu->addItem(nimi, id);
    // Qt selects the first entry added to an empty combo box. Resetting to -1 makes the user
    // choose the warehouse instead of taking the first by accident.
    dblcOmaLadu->setCurrentIndex(-1);
}

TfmUusInventuur::~TfmUusInventuur() = default;

// Adds one labelled edit as a grid row. A kind above 0 also gives it a pick button and stores the
// kind on the edit for edArtGrupidBtnClick; with 0, as for the date and the name, there is
// neither.
QLineEdit* TfmUusInventuur::addEdit(QGridLayout* grid, int row, const char* name, const QString& caption,
                                    int kind) {
    auto* label = new QLabel(caption, this);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    if (kind > 0) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name) + QStringLiteral("Btn"));
        button->setText(QStringLiteral("..."));
        // Without a focus policy the click leaves focus and selection in the edit, and the
        // selected text is what the look-up searches for.
        button->setFocusPolicy(Qt::NoFocus);
        edit->setProperty("zqLookupKind", kind);
        grid->addWidget(button, row, 2);
        zq::ui::connectGuarded(button, &QToolButton::clicked, this,
                               [this, edit] { edArtGrupidBtnClick(edit); });
    }
    return edit;
}

void TfmUusInventuur::buildLayout() {
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    main->addLayout(grid);
    auto* laduLabel = new QLabel(_("Ladu:"), this);
    dblcOmaLadu = new QComboBox(this);
    dblcOmaLadu->setObjectName(QStringLiteral("dblcOmaLadu"));
    laduLabel->setBuddy(dblcOmaLadu);
    grid->addWidget(laduLabel, 0, 0);
    grid->addWidget(dblcOmaLadu, 0, 1);
    edKuupaev = addEdit(grid, 1, "edKuupaev", _("Arvestuskuup:"), 0);
    edNimi = addEdit(grid, 2, "edNimi", _("Nimi:"), 0);
    edArtGrupid = addEdit(grid, 3, "edArtGrupid", _("Grupid:"), 10);
    edArtiklid = addEdit(grid, 4, "edArtiklid", _("Artiklid:"), 9);
    edArtHankijad = addEdit(grid, 5, "edArtHankijad", _("Tarnijad:"), 14);
    edArtKontKlassid = addEdit(grid, 6, "edArtKontKlassid", _("Klassid:"), 96);

    rgrArtikliTing2 = new QGroupBox(_("Artiklite üldtingimus"), this);
    rgrArtikliTing2->setObjectName(QStringLiteral("rgrArtikliTing2"));
    auto* radios = new QVBoxLayout(rgrArtikliTing2);
    m_yld = new QButtonGroup(this);
    // The position of each text becomes its button's id and is later cast to InvArtikliTingimus,
    // so the order of the texts has to follow the values of that enum.
    const QStringList texts = invYldTingimusTexts();
    for (int i = 0; i < texts.size(); ++i) {
        auto* rb = new QRadioButton(texts.at(i), rgrArtikliTing2);
        rb->setObjectName(QStringLiteral("rbYld%1").arg(i));
        m_yld->addButton(rb, i);
        radios->addWidget(rb);
    }
    // Needs at least one text in the list, since button(0) would otherwise be null.
    m_yld->button(0)->setChecked(true);
    main->addWidget(rgrArtikliTing2);

    auto* buttons = new QHBoxLayout;
    btNaitaArtikliValik = new QPushButton(_("Näita valikut"), this);
    btNaitaArtikliValik->setObjectName(QStringLiteral("btNaitaArtikliValik"));
    btNaitaArtikliValik->setDefault(true);
    btCancel = new QPushButton(_("Loobu"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addStretch();
    buttons->addWidget(btNaitaArtikliValik);
    buttons->addWidget(btCancel);
    main->addLayout(buttons);
    zq::ui::connectGuarded(btNaitaArtikliValik, &QPushButton::clicked, this,
                           &TfmUusInventuur::btNaitaArtikliValikClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Gathers the conditions, checks them and, when they pass, shows the chosen items. An unselected
// warehouse goes to the check as id 0, and the text filters go without surrounding blanks.
void TfmUusInventuur::btNaitaArtikliValikClick() {
    InvValikuTingimused t;
    t.omaLaduId = dblcOmaLadu->currentIndex() >= 0 ? dblcOmaLadu->currentData().toInt() : 0;
    t.omaLaduNimi = dblcOmaLadu->currentText();
    t.invNimi = edNimi->text().trimmed();
    t.artGrFilt = edArtGrupid->text().trimmed();
    t.artikkelFilt = edArtiklid->text().trimmed();
    t.hankijaFilt = edArtHankijad->text().trimmed();
    t.artKontKlassFilt = edArtKontKlassid->text().trimmed();
    t.yldTingimus = InvArtikliTingimus(std::max(0, m_yld->checkedId()));
    // The typed text is kept beside the normalized one: the check works on the normalized form,
    // while the message should show what the user wrote. A blank date skips the normalizing and
    // goes to the check as it is.
    const QString typed = edKuupaev->text();
    const QString normalized =
        typed.trimmed().isEmpty() ? typed : m_services.dmZQMainData.NormalizeDateText(typed);
    QDate kuup;
    // An empty message means that the conditions passed; kuup then holds the parsed date.
    QString message = kontrolliInvValik(t, normalized, kuup);
    // The message names the date as the user typed it.
    if (message.startsWith(QStringLiteral("'") + normalized + QStringLiteral("' ei ole sobiv kuupäev")))
        message = QStringLiteral("'") + typed + _("' ei ole sobiv kuupäev !");
    if (!message.isEmpty()) {
        getUserDialogs().Warning(message);
        return;
    }
    // The edit now shows the accepted date in the short format, so a shortened entry is visible in
    // full before the act is made.
    edKuupaev->setText(kuup.toString(getFormatSettings().shortDateFormat));
    t.arvKuup = kuup;
    // Stored before the item list is made, because the list is given this dialog and Tingimused()
    // has to return the new set by then. A refused attempt returns earlier and leaves the last
    // accepted set alone.
    m_tingimused = t;
    TMyHourGlass cursor;
    // The list lives on the stack for the length of the modal call. It is searched before it is
    // shown, so it opens with its rows.
    TfmArtInvValik list(m_services, *this, this);
    list.AfterConstruction();
    list.DoSearch();
    m_services.runModal(list);
}

// Serves all the edits that have a pick button. The look-up runs in the main data module's shared
// transaction, which must be started before the request uses it. An empty answer leaves the edit
// unchanged.
void TfmUusInventuur::edArtGrupidBtnClick(QLineEdit* edit) {
    if (!m_services.window.dmOtsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = edit->property("zqLookupKind").toInt();
    request.searchText = zq::db::GetLookupSearchText(edit);
    zq::db::Transaction& tr = m_services.dmZQMainData.trBaasAndmed();
    tr.ensureStarted();
    request.transaction = &tr;
    const QString chosen = m_services.window.dmOtsija->LookupByKind(request).trimmed();
    if (!chosen.isEmpty())
        zq::db::InsertPickedValue(edit, chosen, true);
}

} // namespace zq::stocktaking
