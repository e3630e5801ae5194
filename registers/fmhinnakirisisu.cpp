/*
 * Shows the rows of one price list, with a search by code, barcode, name and whether a price is
 * set. The select, the dataset and the remembered price choice live in the shared TdmHinnakirjad
 * module; the window turns its controls into a search request and shows what comes back. Changing
 * a price and giving it back to the recalculation are offered only when FromSettingsList() is
 * true, and the buttons, the double click and EditRecord() all ask it.
 */
#include "registers/fmhinnakirisisu.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/list_transaction.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/util/translation.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "registers/artiklid_search.h"
#include "registers/fmhinnakirkasitsimuut.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

namespace {

// Pairs of field name and caption for the fields AfterQueryOpen() leaves visible. The captions are
// translated when they are applied, not here.
const std::pair<const char*, const char*> kSisuColumns[] = {
    {"ART_ID", "Kood"},
    {"NIMI", "Nimi"},
    {"YHIK", "Ühik"},
    {"HIND", "Hind"},
    {"HIND_KM", "-käibemaksuga"},
    {"KASITSI_KIRJUTATUD", "Käsitsi kirjutatud"},
    {"JOON_KOOD", "Joonkood"},
    {"GRUPP_NIMI", "Artikligrupp"},
    {"ALAMGRUPP_NIMI", "Alamgrupp"},
    {"HANKIJA_NIMI", "Tarnija"},
};

} // namespace

TfmHinnakiriSisu::TfmHinnakiriSisu(zq::ui::TWindowServices& services, QWidget* owner,
                                   zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_hinnakirjad(hinnakirjadOf(services, _("hinnakirja ei saa avada"))) {
    setObjectName(QStringLiteral("fmHinnakiriSisu"));
    setWindowTitle(_("Hinnakiri"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edJoonkood = addSearchEdit(*this, QStringLiteral("edJoonkood"), _("Joonkood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    cbHind = new QComboBox(Panel1);
    cbHind->setObjectName(QStringLiteral("cbHind"));
    cbHind->addItems({_("(näita kõik)"), _("Hind määratud"), _("Hind määramata")});
    // Set before the signal is connected, so restoring the remembered choice does not count as a
    // change of the search.
    cbHind->setCurrentIndex(m_hinnakirjad.HKSisuHindValik);
    connect(cbHind, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means that no item is selected. It is not stored, so the module keeps the
        // last real choice for ClearSearch() and for the next window.
        if (index >= 0)
            m_hinnakirjad.HKSisuHindValik = index;
        MarkSearchChanged(cbHind);
    });
    addSearchControls({cbHind});

    auto* row = static_cast<QHBoxLayout*>(Panel2->layout());
    const auto button = [&](const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(_(caption), Panel2);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        if (hint)
            b->setToolTip(_(hint));
        // Each button goes in at position 2 and pushes the earlier ones to the right, so they are
        // made in reverse: the row reads btTaasta, btTaastaKoik, btHinnad.
        row->insertWidget(2, b);
        return b;
    };
    btHinnad = button("btHinnad", "Hinnad", "Artikli hinnad");
    btTaastaKoik =
        button("btTaastaKoik", "...kõigile",
               "Märgib kõigil filtrile vastavatel ridadel käsitsi kirjutatud hinna taas automaatselt "
               "ülearvutatavaks");
    btTaasta = button("btTaasta", "Taasta autom.ülearvut",
                      "Märgib aktiivse rea käsitsi kirjutatud hinna taas automaatselt ülearvutatavaks");
    zq::ui::connectGuarded(btTaasta, &QPushButton::clicked, this, &TfmHinnakiriSisu::btTaastaClick);
    zq::ui::connectGuarded(btTaastaKoik, &QPushButton::clicked, this, &TfmHinnakiriSisu::btTaastaKoikClick);
    zq::ui::connectGuarded(btHinnad, &QPushButton::clicked, this, &TfmHinnakiriSisu::btHinnadClick);
    DataSource1->setDataSet(&m_hinnakirjad.quHKSisu());
    // Must come after the three buttons exist, since it sets their state too.
    SetupEditButtons();
    resize(900, 520);
}

TfmHinnakiriSisu::~TfmHinnakiriSisu() {
    // The dataset belongs to the module, not to this window, so the window's data source lets go
    // of it before its controls are destroyed.
    DataSource1->setDataSet(nullptr);
}

// The constructor has already set up the buttons with the flag false, so they are set up again for
// the new value.
void TfmHinnakiriSisu::SetFromSettingsList(bool value) {
    m_fromSettings = value;
    SetupEditButtons();
}

bool TfmHinnakiriSisu::FromSettingsList() const {
    // Either the opener has set the flag or the calling list is of the settings class. The class
    // is compared by its full name as text, so renaming it or its namespace must be followed here.
    return m_fromSettings ||
           (MasterList && MasterList->inherits("zq::registers::TfmHinnakirjaKujunduseList"));
}

void TfmHinnakiriSisu::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    // Rows come only from the recalculation and the copy.
    for (QPushButton* b : {btLias, btKustuta})
        b->hide();
    const bool offered = FromSettingsList();
    for (QPushButton* b : {btMuuda, btTaasta, btTaastaKoik, btHinnad}) {
        // The price buttons are null until the constructor has made them, and a call before that
        // has to pass over them.
        if (!b)
            continue;
        if (offered) {
            SetButtonByMode(b);
        } else {
            // Disabled as well as hidden, so that the button cannot be triggered while it is not
            // offered.
            b->setVisible(false);
            b->setEnabled(false);
        }
    }
}

void TfmHinnakiriSisu::BuildSelectSQL(QStringList& lines) {
    using Otsing = zq::ledger::pricelists::TdmHinnakirjad::THKSisuOtsing;
    Otsing o;
    o.kood = edKood->text();
    o.joonkood = edJoonkood->text();
    o.nimi = edNimi->text();
    // The index is cast straight to the enum, so the order of the items in cbHind must match the
    // values of Hind. No selection, -1, becomes 0, the item that shows all rows.
    o.hind = static_cast<Otsing::Hind>(std::max(0, cbHind->currentIndex()));
    o.sortField = SortedField.trimmed();
    // Any other sort order than DESC, in upper or lower case, gives an ascending sort; so does an
    // empty one.
    o.desc = SortOrder.trimmed().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    lines << zq::ui::boundSearchLines(*this, m_hinnakirjad.HKSisuSelect(o));
}

void TfmHinnakiriSisu::AfterQueryOpen() {
    zq::db::DataSet& ds = m_hinnakirjad.quHKSisu();
    if (!ds.isActive())
        return;
    // All fields are hidden first and the listed ones shown again, so a new column in the select
    // stays out of the grid until it is added to kSisuColumns. Hidden fields such as HKR_ID can
    // still be read, and SetResult() needs that one.
    for (zq::db::Field* f : ds.fieldList())
        f->setVisible(false);
    for (const auto& [name, label] : kSisuColumns)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name))) {
            f->setVisible(true);
            f->setDisplayLabel(_(label));
        }
    positionOnExactCode(ds, QStringLiteral("ART_ID"), edKood->text());
}

void TfmHinnakiriSisu::SetResult() {
    zq::db::DataSet& ds = m_hinnakirjad.quHKSisu();
    if (ds.isActive() && !ds.isEmpty())
        ResultKey = ds.value(QStringLiteral("HKR_ID")).toString();
}

void TfmHinnakiriSisu::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edJoonkood, QStringLiteral("JOONKOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

void TfmHinnakiriSisu::ClearSearch() {
    TfmListTransBaas::ClearSearch();
    // The price choice goes back to the one the module remembers, not to the first item: with 1
    // stored, clearing the search still leaves only rows with a price set.
    cbHind->setCurrentIndex(m_hinnakirjad.HKSisuHindValik);
}

zq::ui::TFormClass TfmHinnakiriSisu::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        // The dialog gets the list's own dataset, so it edits the row the grid stands on.
        return new TfmHinnaKirKasitsiMuut(owner, &m_hinnakirjad.quHKSisu());
    };
}

// Returns 0 without opening the dialog unless the window came from the settings list and Mode is
// 0.
int TfmHinnakiriSisu::EditRecord() {
    // The read-only list never changes a price, whatever opens the dialog.
    if (!FromSettingsList() || Mode != 0)
        return 0;
    return TfmListTransBaas::EditRecord();
}

void TfmHinnakiriSisu::DBGrid1DblClick() {
    // Set before the test, so it holds even when the double click opens nothing.
    SkipTitleClick = true;
    if (FromSettingsList() && Mode == 0)
        EditRecord();
}

void TfmHinnakiriSisu::btTaastaClick() {
    m_hinnakirjad.RestoreHKRidaAutomaatne();
}

void TfmHinnakiriSisu::btTaastaKoikClick() {
    // The window title goes along as the text for the module to use.
    m_hinnakirjad.RestoreHKSisuAutomaatne(windowTitle());
}

void TfmHinnakiriSisu::btHinnadClick() {
    zq::db::DataSet& ds = m_hinnakirjad.quHKSisu();
    if (!ds.isActive() || ds.isEmpty())
        return;
    // The warehouse program's broker shows the item's prices.
    if (auto* viewer = dynamic_cast<TArtStockViewer*>(Services().dmOtsija))
        viewer->ShowArtHinnad(ds.value(QStringLiteral("ART_ID")).toString().trimmed(), GetTransaction());
}

} // namespace zq::registers
