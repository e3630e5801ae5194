/*
 * Runs the items list window: its search rows, the dataset behind the grid, the display of the
 * columns and the result handed to a caller. A search goes from the controls through currentState
 * and currentSearch into buildItemStatement, which joins select, conditions, order and stock
 * filter; after the opening AfterQueryOpen sets up the columns and finds the typed code. The
 * dataset is either the one shared through the warehouse main data or the window's own, and
 * m_state carries what the last statement was built with over to the column setup. Derived
 * choosers reuse buildItemStatement with conditions of their own.
 */
#include "registers/fmartiklidlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <set>

using namespace zq::util;

namespace zq::registers {

namespace {

// Rows read per fetch: a result of 100 rows comes in three batches, of 40, 40 and 20.
constexpr int kItemScreenRows = 40;

// The grid's columns with their titles and display formats; every other
// field stays hidden.
struct GridColumn {
    // Written in upper case, because setupComputedFields looks up the upper-cased field name among
    // these.
    const char* field;
    const char* title;
    // Null leaves the field's display format as it is.
    const char* format = nullptr;
};
// A field listed here is shown, but setupComputedFields may hide the stock, purchase price,
// currency price and expiry columns again, and it appends the currency to two of the titles.
const GridColumn kGridColumns[] = {
    {"ART_ID", "Kood"},
    {"NIMI", "Nimi"},
    {"YHIK", "Ühik"},
    {"LAOJAAK", "LaoJääk"},
    {"BAASHIND", "BaasHind", "#,##0.0000"},
    {"VAL_KOOD", "Val"},
    {"BAASHIND_KM", "BaasHind_KM-ga", "#,##0.00"},
    {"ON_AKTIIVNE", "Aktiivne"},
    {"ART_G_NIMI", "Artikligrupp"},
    {"ART_SUB_NIMI", "Alamgrupp"},
    {"PART_NIMI", "Tarnija"},
    {"JOON_KOOD", "Joonkood"},
    {"LADUSTATUD", "Ladustatud"},
    {"PARTII_KOHUSTUSLIK", "Partiiarvestus"},
    {"ART_KASUTUS", "Kasutus"},
    {"ART_AVALIK", "Avalik"},
    {"ART_TOOTJA_BRAND", "Tootja/bränd"},
    {"ART_G_ID_2", "LisaGrId2"},
    {"ART_G_NIMI_2", "LisaGrupp2"},
    {"ART_G_ID_3", "LisaGrId3"},
    {"ART_G_NIMI_3", "LisaGrupp3"},
    {"BAASARTIKKEL", "OnBaasArtikkel"},
    {"BAAS_ART_ID", "BaasArtikkel"},
    {"VIIMANE_OSTU_SOETUS", "ViimaneOstuHind", "#,##0.00"},
    {"BAASHIND_PVAL", "BaasHind", "#,##0.0000"},
    {"VIIMANE_OST_KOLBLIK_KUNI", "ViimaneOstKõlblikKuni"},
    {"VIIMANE_KOLBLIK_KUNI", "KõlblikKuni"},
};

// For the boxes that RegisterSaveControls saves, the object name given here is also the key, so
// changing it loses the saved value.
QCheckBox* addBox(QWidget* parent, QBoxLayout* row, const char* name, const QString& text,
                  const QString& hint) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    row->addWidget(box);
    return box;
}

// Connects no signal; buildSearchRows connects these edits to MarkSearchChanged itself.
QLineEdit* addEdit(QWidget* parent, QBoxLayout* row, const char* name, const QString& label) {
    row->addWidget(new QLabel(label, parent));
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    row->addWidget(edit);
    return edit;
}

// The edit needs its object name before this call, as the button's is made from it: edArtGrupp
// gives edArtGruppBtn, and a derived window finds buttons by such names.
QPushButton* addLookupButton(QWidget* parent, QBoxLayout* row, QLineEdit* edit) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(edit->objectName() + QStringLiteral("Btn"));
    button->setMaximumWidth(24);
    row->addWidget(button);
    return button;
}

// Base items stand out from their variants: their rows are drawn in italics.
class TBaseItemRowDelegate : public zq::db::FieldItemDelegate {
public:
    TBaseItemRowDelegate(QObject* parent, zq::db::DataSet* items)
        : zq::db::FieldItemDelegate(parent)
        , m_items(items) {}

protected:
    // The base fills the option first, so the italics are added to the finished font. The value is
    // read for the painted row by its index, without moving the dataset's cursor; a closed dataset
    // or a missing field leaves the row upright.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        zq::db::FieldItemDelegate::initStyleOption(option, index);
        if (!m_items || !m_items->isActive())
            return;
        if (const zq::db::Field* f = m_items->findField(QStringLiteral("BAASARTIKKEL"));
            f && m_items->rowValue(index.row(), *f).toInt() > 0)
            option->font.setItalic(true);
    }

private:
    // Not owned; the window that creates the delegate also keeps the dataset.
    zq::db::DataSet* m_items;
};

} // namespace

TfmArtiklidList::TfmArtiklidList(zq::ui::TWindowServices& services, QWidget* owner, bool separateList)
    : TfmListTransBaas(services, owner) {
    buildWindow(separateList);
}

// All widgets exist when this constructor ends, which derived windows rely on when they add to
// Panel1 and Panel2 in their own constructors.
TfmArtiklidList::TfmArtiklidList(zq::ui::TWindowServices& services, QWidget* owner,
                                 zq::db::Transaction* trans, bool browse, int mode, bool separateList)
    : TfmListTransBaas(services, owner, trans, browse, mode) {
    buildWindow(separateList);
}

// Detaches the grid's source while the dataset still exists. The window's own dataset is a member
// and is destroyed before the base class parts, and the shared one lives on without this window.
TfmArtiklidList::~TfmArtiklidList() {
    DataSource1->setDataSet(nullptr);
}

zq::db::DataSet& TfmArtiklidList::items() const {
    return *m_items;
}

// A caller's Memory carries the size and choices over from one window to the next; without it they
// last only as long as this window.
TArtiklidListMemory& TfmArtiklidList::memory() {
    return Memory ? *Memory : m_ownMemory;
}

void TfmArtiklidList::buildWindow(bool separateList) {
    setObjectName(QStringLiteral("fmArtiklidList"));
    setWindowTitle(_("Artiklid"));
    zq::ledger::TdmLaduMainData* ladu = Services().dmLaduMainData;
    // The shared dataset needs the warehouse main data, and separateList asks for an own one even
    // when it is there, so that a chooser does not disturb the rows of another open list.
    if (ladu && !separateList) {
        m_items = &ladu->quArtiklid();
    } else {
        // A chooser of its own reads the same rows and hides the same items.
        m_ownItems = std::make_unique<zq::db::QueryDataSet>();
        m_ownItems->setObjectName(QStringLiteral("quArtiklidLU"));
        // Takes effect only while the dataset is filtered. A null ON_AKTIIVNE reads as 0, so such
        // an item counts as inactive.
        m_ownItems->onFilterRecord = [](zq::db::DataSet& ds, bool& accept) {
            accept = ds.value(QStringLiteral("ON_AKTIIVNE")).toInt() > 0;
        };
        if (ladu)
            m_ownItems->setTransaction(&ladu->trBaasAndmed());
        m_items = m_ownItems.get();
    }
    // An own dataset gets a first statement here, and so does a shared one that has none. A shared
    // one already in use keeps its statement until the next search replaces it.
    if (m_items->sql().isEmpty() || m_ownItems) {
        zq::db::SearchSelect select;
        BuildItemSelect(select, m_state);
        BuildItemOrderBy(select, m_state, {}, {});
        m_items->setSql(select.sql());
    }
    // A screen at a time: an item row is wide, and a search shows its first
    // screen long before a user scrolls to the rows after it.
    m_items->setFetchBatchSize(kItemScreenRows);
    DataSource1->setDataSet(m_items);
    DBGrid1->setItemDelegate(new TBaseItemRowDelegate(DBGrid1, m_items));
    buildSearchRows();
    buildPropertyPanel();
    btArtLaoJaagid = new QPushButton(_("Laojääk"), Panel2);
    btArtLaoJaagid->setObjectName(QStringLiteral("btArtLaoJaagid"));
    btArtLaoJaagid->setToolTip(_("Artikli laojäägid  Ctrl + J"));
    btArtHinnad = new QPushButton(_("Hinnad"), Panel2);
    btArtHinnad->setObjectName(QStringLiteral("btArtHinnad"));
    btArtHinnad->setToolTip(_("Artikli hinnad"));
    if (auto* row = qobject_cast<QBoxLayout*>(Panel2->layout())) {
        // Both buttons go in at place 0, so the one inserted last, btArtLaoJaagid, ends up first.
        row->insertWidget(0, btArtHinnad);
        row->insertWidget(0, btArtLaoJaagid);
    }
    zq::ui::connectGuarded(btArtLaoJaagid, &QPushButton::clicked, this, [this] { btArtLaoJaagidClick(); });
    zq::ui::connectGuarded(btArtHinnad, &QPushButton::clicked, this, [this] { btArtHinnadClick(); });
    btArtHinnad->setVisible(false);
    resize(760, 460);
}

void TfmArtiklidList::buildSearchRows() {
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edKood->setToolTip(_("Artiklikood või selle algus. Täpsemaks otsimiseks kasutada % sümbolit"));
    auto* panel1Row = qobject_cast<QBoxLayout*>(Panel1->layout());
    // Inserts ahead of the entry that stands just before btOtsi: with btOtsi at 5 the widget goes
    // in at 4. That moves btOtsi to 6, so the next widget lands at 5, after the first, and the
    // order of the calls is the order on screen. The clamp covers a btOtsi at the start or not
    // found.
    const auto beforeButtons = [this, panel1Row](QWidget* w) {
        panel1Row->insertWidget(std::max(0, panel1Row->indexOf(static_cast<QWidget*>(btOtsi)) - 1), w);
    };
    cbOtsiKirjeldusNimiValik = new QComboBox(Panel1);
    cbOtsiKirjeldusNimiValik->setObjectName(QStringLiteral("cbOtsiKirjeldusNimiValik"));
    // The order matters: currentSearch takes index 0 as searching the description too, and the
    // window's memory stores the bare index.
    cbOtsiKirjeldusNimiValik->addItems({_("Kirjeldus:"), _("Nimi:")});
    cbOtsiKirjeldusNimiValik->setToolTip(_("Kas otsida ka artikli kirjelduse, või ainult nime alusel"));
    beforeButtons(cbOtsiKirjeldusNimiValik);
    edNimi = new QLineEdit(Panel1);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    beforeButtons(edNimi);
    edJoonKood = addSearchEdit(*this, QStringLiteral("edJoonKood"), _("Joonkood:"));
    edJoonKood->setToolTip(_("Artikli joonkood. Osalise vaste otsimiseks kasutada % sümbolit"));

    // The second and third rows of the search below the first.
    auto* outer = qobject_cast<QBoxLayout*>(layout());
    auto* row2Frame = new QWidget(this);
    row2Frame->setObjectName(QStringLiteral("panOtsing2"));
    auto* row2 = new QHBoxLayout(row2Frame);
    row2->setContentsMargins(4, 0, 4, 0);
    edArtGrupp = addEdit(row2Frame, row2, "edArtGrupp", _("Artikligrupp:"));
    QPushButton* grupBtn = addLookupButton(row2Frame, row2, edArtGrupp);
    edArtAllGrupp = addEdit(row2Frame, row2, "edArtAllGrupp", _("Art.allgrupp:"));
    QPushButton* allGrupBtn = addLookupButton(row2Frame, row2, edArtAllGrupp);
    edHankija = addEdit(row2Frame, row2, "edHankija", _("Tarnija:"));
    QPushButton* hankijaBtn = addLookupButton(row2Frame, row2, edHankija);
    auto* pakLabel = new QLabel(_("Pakendimaterjal:"), row2Frame);
    pakLabel->setObjectName(QStringLiteral("lblPakendiMaterjal"));
    row2->addWidget(pakLabel);
    // Stays without entries until RegisterSaveControls fills it; till then currentSearch finds no
    // data in it and passes 0.
    dbcbPakendiMaterjal = new QComboBox(row2Frame);
    dbcbPakendiMaterjal->setObjectName(QStringLiteral("dbcbPakendiMaterjal"));
    row2->addWidget(dbcbPakendiMaterjal);
    auto* row3Frame = new QWidget(this);
    row3Frame->setObjectName(QStringLiteral("panOtsing3"));
    auto* row3 = new QHBoxLayout(row3Frame);
    row3->setContentsMargins(4, 0, 4, 0);
    cbAinultAktiivsed = addBox(row3Frame, row3, "cbAinultAktiivsed", _("Ainult &aktiivsed"),
                               _("Näita ainult aktiivseid artikleid"));
    // Ticked before the signal is connected further down, so this does not yet touch the dataset's
    // filter; buildItemStatement applies it with the first search.
    cbAinultAktiivsed->setChecked(true);
    cbAinultRetseptid =
        addBox(row3Frame, row3, "cbAinultRetseptid", _("Ainult retseptid"), _("Näita ainult retseptid"));
    cbNaitaViimastOstuHinda =
        addBox(row3Frame, row3, "cbNaitaViimastOstuHinda", _("Näita laojääki ja ostuhinda"),
               _("Kas näidata artikli laojääki ja viimast ostuhinda"));
    cbAinultLaoJaagiga = addBox(row3Frame, row3, "cbAinultLaoJaagiga", _("Laos"),
                                _("Näita laos olevaid artikleid (laojäägiga)"));
    cbLaoJaakMiinuses = addBox(row3Frame, row3, "cbLaoJaakMiinuses", _("Miinuses"),
                               _("Näita miinusesse müüdud artikleid (laojääk negativne)"));
    // These two need the stock column, so they open up only while cbNaitaViimastOstuHinda is
    // ticked.
    cbAinultLaoJaagiga->setEnabled(false);
    cbLaoJaakMiinuses->setEnabled(false);
    lblVeel = new QLabel(QStringLiteral("<a href=\"#\">") + _("Veel...") + QStringLiteral("</a>"), row3Frame);
    lblVeel->setObjectName(QStringLiteral("lblVeel"));
    row3->addWidget(lblVeel);
    row3->addStretch();
    outer->insertWidget(1, row2Frame);
    outer->insertWidget(2, row3Frame);

    // textEdited comes only from typing, not from setText, so code that fills one of these edits
    // has to call MarkSearchChanged itself.
    for (QLineEdit* e : {edNimi, edArtGrupp, edArtAllGrupp, edHankija})
        zq::ui::connectGuarded(e, &QLineEdit::textEdited, this, [this, e] { MarkSearchChanged(e); });
    // The button handlers below pass the same kinds as numbers of their own, so a change has to be
    // made in both places.
    edArtGrupp->setProperty("lookupKind", 10);
    edArtAllGrupp->setProperty("lookupKind", 11);
    edHankija->setProperty("lookupKind", 14);
    zq::ui::connectGuarded(grupBtn, &QPushButton::clicked, this, [this] { lookupInto(edArtGrupp, 10, -1); });
    // Narrows the subgroups to the typed group: "12" passes 12. An empty or non-numeric group
    // passes 0, which is still sent as a context, while the -1 of the other two lookups sends
    // none.
    zq::ui::connectGuarded(allGrupBtn, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const int group = edArtGrupp->text().trimmed().toInt(&ok);
        lookupInto(edArtAllGrupp, 11, ok ? group : 0);
    });
    zq::ui::connectGuarded(hankijaBtn, &QPushButton::clicked, this,
                           [this] { lookupInto(edHankija, 14, -1); });
    // Filters the rows already read at once, while the other boxes only mark the search as changed
    // and wait for the next run.
    zq::ui::connectGuarded(cbAinultAktiivsed, &QCheckBox::toggled, this,
                           [this](bool on) { SetActiveOnly(on); });
    // Unticking leaves the ticks of the two dependent boxes in place; they are only disabled, and
    // buildItemStatement ignores a disabled box.
    zq::ui::connectGuarded(cbNaitaViimastOstuHinda, &QCheckBox::toggled, this, [this](bool on) {
        cbAinultLaoJaagiga->setEnabled(on);
        cbLaoJaakMiinuses->setEnabled(on);
        MarkSearchChanged(cbNaitaViimastOstuHinda);
    });
    for (QCheckBox* b : {cbAinultRetseptid, cbAinultLaoJaagiga, cbLaoJaakMiinuses})
        zq::ui::connectGuarded(b, &QCheckBox::toggled, this, [this, b] { MarkSearchChanged(b); });
    zq::ui::connectGuarded(dbcbPakendiMaterjal, qOverload<int>(&QComboBox::currentIndexChanged), this,
                           [this] { MarkSearchChanged(dbcbPakendiMaterjal); });
    zq::ui::connectGuarded(lblVeel, &QLabel::linkActivated, this, [this] { showPropertyPanel(true); });
}

// Starts the lookup from the text in the edit and replaces it with the chosen code. An empty
// answer leaves the edit, its hint and the state of the search untouched.
void TfmArtiklidList::lookupInto(QLineEdit* edit, int kind, int groupFilter) {
    zq::ui::KindLookup* broker = Services().dmOtsija;
    if (!broker)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = edit->text();
    request.transaction = GetTransaction();
    if (groupFilter >= 0)
        request.contextId = groupFilter;
    const QString code = broker->LookupByKind(request).trimmed();
    if (code.isEmpty())
        return;
    edit->setText(code);
    // Read after the lookup, from the request object that was handed to it.
    edit->setToolTip(request.name);
    MarkSearchChanged(edit);
}

// Refills the box and keeps the chosen material by its id rather than its place. Signals are
// blocked meanwhile, as clearing and filling would otherwise mark the search as changed.
void TfmArtiklidList::fillPackagingMaterials() {
    const QVariant current = dbcbPakendiMaterjal->currentData();
    dbcbPakendiMaterjal->blockSignals(true);
    dbcbPakendiMaterjal->clear();
    // Negative values mark the two fixed entries, keeping them apart from the material ids read
    // below.
    dbcbPakendiMaterjal->addItem(_("(näita kõik)"), -2);
    dbcbPakendiMaterjal->addItem(_("(määramata)"), -1);
    if (zq::ledger::pakmat::TdmPakendiMaterjalid* materjalid = Services().dmPakendiMaterjalid) {
        try {
            zq::db::QueryDataSet& mat = materjalid->quPakendiMaterjalid();
            if (!mat.isActive())
                mat.open();
            for (mat.first(); !mat.eof(); mat.next())
                dbcbPakendiMaterjal->addItem(mat.value(QStringLiteral("PAK_MAT_NIMI")).toString().trimmed(),
                                             mat.value(QStringLiteral("PAK_MAT_ID")).toInt());
        } catch (...) {
            // Unblocked before a possible rethrow, since the line at the end is not reached then
            // and the box would stay silent. For the picture role the method goes on with what was
            // added so far.
            dbcbPakendiMaterjal->blockSignals(false);
            // The picture-maintenance role may lack the right to read them.
            if (!isPictureRole())
                throw;
        }
    }
    // findData gives -1 for a material that is no longer listed, and the clamp turns that into
    // entry 0, show all. On the first fill nothing was chosen, which also leads to entry 0.
    const int at = current.isValid() ? dbcbPakendiMaterjal->findData(current) : 0;
    dbcbPakendiMaterjal->setCurrentIndex(std::max(0, at));
    dbcbPakendiMaterjal->blockSignals(false);
}

QString TfmArtiklidList::roleName() const {
    return Services().dmMainData ? Services().dmMainData->RoleName().trimmed() : QString();
}

bool TfmArtiklidList::isPictureRole() const {
    // The installation's one setting, which the item card reads too.
    const QString pictureRole =
        Services().dmMainData ? Services().dmMainData->PictureRoleName.trimmed() : QString();
    // An empty setting matches nobody; without that test a user with an empty role name would be
    // taken for the picture role.
    return !pictureRole.isEmpty() && roleName().compare(pictureRole, Qt::CaseInsensitive) == 0;
}

// Keeps the box and the dataset's filter in step from either side. When the box differs,
// setChecked calls this method again through the signal; whichever of the two calls comes second
// finds the filter already set and returns.
void TfmArtiklidList::SetActiveOnly(bool on) {
    if (cbAinultAktiivsed->isChecked() != on)
        cbAinultAktiivsed->setChecked(on); // comes back here through the box
    if (items().isFiltered() == on)
        return;
    items().setFiltered(on);
    // A view that was empty has no current row yet: the first one becomes it.
    if (items().isActive() && (items().currentRow() < 0 || items().eof()) && !items().isEmpty())
        items().first();
    // The filter changes which rows are visible, so the typed code is looked up anew.
    LocateTypedCode();
}

// Answers from the dataset, not the box, as the dataset decides which rows the grid shows.
bool TfmArtiklidList::IsActiveOnly() const {
    return items().isFiltered();
}

// Gathers what shapes the statement apart from the search texts: source, optional columns,
// warehouse, currency and collation.
TItemSelectState TfmArtiklidList::currentState() const {
    TItemSelectState st;
    // The picture role reads from a view named after it: the role "pilt" gives ARTIKLID_PILT_VIEW.
    // For others SourceName keeps its default.
    if (isPictureRole())
        st.SourceName = QStringLiteral("ARTIKLID_") + roleName().toUpper() + QStringLiteral("_VIEW");
    st.ShowStockAndCost = cbNaitaViimastOstuHinda->isChecked();
    // The item dataset always carries the stock column (a null one unless asked).
    st.HasStockColumn = st.ShowStockAndCost;
    st.ShowExpiryColumns = Services().dmMainData && Services().dmMainData->MakseTEttemTehing();
    st.WarehouseId = WarehouseId;
    st.BaseItemFilter = BaseItemFilter;
    st.presentationCurrency = zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()).trimmed();
    // The collation is asked for through the item dataset, so without a transaction on it the
    // field stays empty.
    if (Services().dmMainData && m_items->transaction())
        st.collate = Services().dmMainData->GetDbCollate(*m_items);
    return st;
}

// Needs dmLaduMainData, as DecodeGtin does; currentSearch offers this window as the text helper
// only when it is set.
QString TfmArtiklidList::NormalizeNumber(const QString& text) {
    return Services().dmLaduMainData->NormalizeNumberText(text);
}

QString TfmArtiklidList::DecodeGtin(const QString& scanned) {
    const auto& decode = Services().dmLaduMainData->DecodeGS1Gtin;
    // With no decoder installed the answer is an empty string.
    return decode ? decode(scanned) : QString();
}

// Reads the search controls into plain values; an empty text is passed on as it is. The picture
// and property filters count only while their panels are open, so values left in a closed panel do
// not narrow the list unseen.
TItemSearch TfmArtiklidList::currentSearch() {
    TItemSearch s;
    s.nimi = edNimi->text();
    s.withDescription = cbOtsiKirjeldusNimiValik->currentIndex() == 0;
    s.kood = edKood->text();
    s.joonKood = edJoonKood->text();
    s.artGrupp = edArtGrupp->text();
    s.artAllGrupp = edArtAllGrupp->text();
    s.hankija = edHankija->text();
    s.pakMatId =
        dbcbPakendiMaterjal->currentData().isValid() ? dbcbPakendiMaterjal->currentData().toInt() : 0;
    s.ainultRetseptid = cbAinultRetseptid->isChecked();
    // Both boxes ticked or both empty means no picture filter; only cbPiltOlemas gives 1, only
    // cbPiltPuudub gives 2. isVisibleTo also works before the window itself is on screen.
    if (panArtWShopDocFilt->isVisibleTo(this) && panArtVarValuesFilt->isVisibleTo(this) &&
        cbPiltOlemas->isChecked() != cbPiltPuudub->isChecked())
        s.pictureFilter = cbPiltOlemas->isChecked() ? 1 : 2;
    if (Services().dmLaduMainData)
        s.texts = this;
    if (panArtVarValuesFilt->isVisibleTo(this)) {
        TArtVarFilter& f = s.artVar;
        // The entries of the box have to stand in the order of the TArtVarFilterKind values, as
        // the index is cast directly.
        f.kind = static_cast<TArtVarFilterKind>(cbArtVarFiltTyyp->currentIndex());
        f.tyypId = dbcbArtVarTyyp->currentData().toInt();
        f.valueKind = m_artVarKind;
        f.valueColumn = m_artVarColumn;
        // The operator by its place: the box shows translated texts.
        static const QStringList ops{QStringLiteral("määramata"), QStringLiteral("määratud"),
                                     QStringLiteral("="),         QStringLiteral("<>"),
                                     QStringLiteral(">="),        QStringLiteral(">"),
                                     QStringLiteral("<="),        QStringLiteral("<")};
        // Index 4 gives ">=", for example, so this list and the box's entries must keep the same
        // order. An index outside the list, such as -1 for no choice, gives an empty operator.
        const int op = cbArtVarVordlusTehe->currentIndex();
        f.op = op >= 0 && op < ops.size() ? ops.at(op) : QString();
        // Tells a picked list value from typed text: the id is valid only when listChosen is true
        // and is 0 otherwise, while the text is passed in both cases.
        f.listChosen =
            m_artVarHasList && cbArtVarValue->currentIndex() >= 0 && cbArtVarValue->currentData().isValid();
        f.listId = f.listChosen ? cbArtVarValue->currentData().toInt() : 0;
        f.text = cbArtVarValue->currentText();
    }
    return s;
}

void TfmArtiklidList::BuildSelectSQL(QStringList& lines) {
    const TItemSearch search = currentSearch();
    // The name or description choice is remembered only from a search that used it; one with an
    // empty name leaves the earlier memory alone.
    if (!search.nimi.trimmed().isEmpty())
        memory().kirjeldusNimiValik = cbOtsiKirjeldusNimiValik->currentIndex();
    buildItemStatement(lines, [&search](zq::db::SearchSelect& select, const TItemSelectState& state) {
        AddItemConditions(select, state, search);
    });
}

// The shared way from controls to statement; the caller supplies only the conditions. The state is
// stored in m_state before anything is built, because the select, the order and later the column
// setup must all agree on which columns exist.
void TfmArtiklidList::buildItemStatement(QStringList& lines, const TConditionBuilder& conditions) {
    m_state = currentState();
    memory().naitaLaojaaki = m_state.ShowStockAndCost;
    zq::db::SearchSelect select;
    BuildItemSelect(select, m_state);
    conditions(select, m_state);
    items().setFiltered(cbAinultAktiivsed->isChecked());
    BuildItemOrderBy(select, m_state, SortedField, SortOrder);
    // Comes last because it wraps the finished select, order included. A ticked but disabled box
    // does not count, as the statement then lacks the stock columns.
    WrapStockFilter(select, m_state, cbAinultLaoJaagiga->isChecked() && cbAinultLaoJaagiga->isEnabled(),
                    cbLaoJaakMiinuses->isChecked() && cbLaoJaakMiinuses->isEnabled());
    lines << boundSearchLines(*this, select);
    // The refresh statement is handed over only when it differs from the last one. The dataset's
    // set of update statements is copied and put back, so those besides refreshSql stay as they
    // were.
    if (const QString refresh = BuildItemRefreshSql(m_state); refresh != m_refreshSql) {
        m_refreshSql = refresh;
        zq::db::UpdateSql upd = m_items->updateSql();
        upd.refreshSql = refresh;
        m_items->setUpdateSql(upd);
    }
    applyMultiSelect();
}

void TfmArtiklidList::BindSearchParams(zq::db::QueryDataSet& query) {
    // The item dataset of the main data binds the company country itself.
    if (m_ownItems && Services().dmMainData)
        query.setParam(QStringLiteral("FIR_RIIK"), Services().dmMainData->GetFirRiigiKood().trimmed());
}

// Runs with each built statement, so a SelectedItems list given after construction takes effect at
// the next search. Without such a list one row at a time can be selected.
void TfmArtiklidList::applyMultiSelect() {
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(SelectedItems ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
    if (SelectedItems)
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Labels and visibility change only when they differ: each change tells the
// grid, which would lay its columns out again.
void TfmArtiklidList::setupComputedFields(zq::db::DataSet& ds) {
    // The fields of a new opening all start unchosen: each first change would
    // lay the grid out again. Held back, the grid is laid out once.
    ds.disableControls();
    // Enables the controls again on leaving the method, also when something below throws;
    // otherwise the grid would stay frozen.
    struct Release {
        zq::db::DataSet& ds;
        ~Release() { ds.enableControls(); }
    } release{ds};
    const QStringList shown = itemComputedColumns(m_state);
    const QString currency = m_state.presentationCurrency;
    const auto setLabel = [&ds](const QString& name, const QString& label) {
        if (zq::db::Field* f = ds.findField(name); f && f->displayLabel() != label)
            f->setDisplayLabel(label);
    };
    const auto setVisible = [](zq::db::Field& f, bool visible) {
        if (f.isVisible() != visible)
            f.setVisible(visible);
    };
    // Built once, on the first call, and shared by later ones.
    static const std::set<QString> gridFields = [] {
        std::set<QString> names;
        for (const GridColumn& c : kGridColumns)
            names.insert(QString::fromLatin1(c.field));
        return names;
    }();
    // Goes over all fields of the dataset, so a column added to the select stays hidden until it
    // is listed in kGridColumns.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        zq::db::Field& f = *ds.field(i);
        setVisible(f, gridFields.count(f.fieldName().toUpper()) > 0);
    }
    for (const GridColumn& c : kGridColumns) {
        setLabel(QString::fromLatin1(c.field), QString::fromUtf8(c.title));
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(c.field));
            f && c.format && f->displayFormat() != QLatin1String(c.format))
            f->setDisplayFormat(QString::fromLatin1(c.format));
    }
    // Corrects the first pass, which showed these as grid columns: they stay visible only if the
    // last statement computes them.
    for (const char* name : {"VIIMANE_OSTU_SOETUS", "BAASHIND_PVAL", "LAOJAAK", "VIIMANE_OST_KOLBLIK_KUNI"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            setVisible(*f, shown.contains(QString::fromLatin1(name)));
    // Must follow the loop over kGridColumns, which gives both fields their plain titles. With the
    // currency EUR the second becomes "BaasHindEUR".
    setLabel(QStringLiteral("VIIMANE_OSTU_SOETUS"), QStringLiteral("ViimaneOstuHind") + currency);
    setLabel(QStringLiteral("BAASHIND_PVAL"), QStringLiteral("BaasHind") + currency);
    if (zq::db::Field* f = ds.findField(QStringLiteral("VIIMANE_KOLBLIK_KUNI")))
        setVisible(*f, m_state.ShowExpiryColumns);
}

void TfmArtiklidList::AfterQueryOpen() {
    setupComputedFields(items());
    LocateTypedCode();
}

// A code search also finds codes that merely begin with the text: "A1" can list A1 and A10, and
// the cursor should stand on A1. With fewer than two rows fetched there is nothing to choose
// between.
void TfmArtiklidList::LocateTypedCode() {
    zq::db::DataSet& ds = items();
    const QString code = edKood->text().trimmed();
    if (!ds.isActive() || code.isEmpty() || ds.fetchedCount() < 2)
        return;
    positionOnExactCode(ds, QStringLiteral("ART_ID"), code);
}

// Copies the current row into the result fields, and with SelectedItems set also appends every
// chosen row to that list. A closed or empty dataset leaves the results unchanged.
void TfmArtiklidList::SetResult() {
    zq::db::DataSet& ds = items();
    if (!ds.isActive() || ds.isEmpty())
        return;
    const auto text = [&ds](const char* field) -> QString {
        return ds.value(QString::fromLatin1(field)).toString().trimmed();
    };
    ResultKey = text("ART_ID");
    ResultName = text("NIMI");
    ResultUnit = text("YHIK");
    ResultBulkPackCode = text("HULGI_PAK_KOOD");
    ResultIsBaseItem = ds.value(QStringLiteral("BAASARTIKKEL")).toInt();
    if (!SelectedItems)
        return;
    // The current row is always among the chosen; the rows go back in the
    // list's order.
    std::set<int> rows{ds.recNo() - 1};
    // Grid rows count from 0 and record numbers from 1, so record 5 is held as row 4. The set
    // sorts the rows and drops the current one's duplicate when it is selected too.
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        rows.insert(index.row());
    // The loop moves the cursor to read each row, so the place is kept here and restored after it.
    const int at = ds.recNo();
    for (int row : rows) {
        // Each entry has the form code=unit, appended after whatever the caller's list already
        // holds.
        ds.setRecNo(row + 1);
        *SelectedItems << text("ART_ID") + u'=' + text("YHIK");
    }
    ds.setRecNo(at);
}

void TfmArtiklidList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edJoonKood, QStringLiteral("JOONKOOD"), QString());
    AddSaveControl(edArtGrupp, QStringLiteral("ART_GRUPP"), QString());
    AddSaveControl(edArtAllGrupp, QStringLiteral("ART_ALLGRUPP"), QString());
    AddSaveControl(edHankija, QStringLiteral("HANKIJA"), QString());
    AddSaveControl(cbAinultAktiivsed, cbAinultAktiivsed->objectName(), QString());
    AddSaveControl(cbNaitaViimastOstuHinda, cbNaitaViimastOstuHinda->objectName(), QString());
    AddSaveControl(cbAinultLaoJaagiga, cbAinultLaoJaagiga->objectName(), QString());
    AddSaveControl(cbLaoJaakMiinuses, cbLaoJaakMiinuses->objectName(), QString());
    for (QComboBox* c : {cbArtVarFiltTyyp, cbArtVarVordlusTehe})
        AddSaveControl(c, c->objectName(), QString());
    // The packaging box gets its entries here and not in the constructor; it is not registered
    // among the saved controls above.
    fillPackagingMaterials();
    applyMemory();
}

void TfmArtiklidList::applyMemory() {
    TArtiklidListMemory& m = memory();
    // A change here fires the box's toggled signal, which also enables or disables the two stock
    // boxes.
    cbNaitaViimastOstuHinda->setChecked(m.naitaLaojaaki);
    // Clamped to the two entries of the box, so a remembered value outside 0 to 1 cannot leave it
    // without a choice.
    cbOtsiKirjeldusNimiValik->setCurrentIndex(std::clamp(m.kirjeldusNimiValik, 0, 1));
    // A width or height of 0 means no size has been remembered, and the default from buildWindow
    // stays.
    if (m.width > 0 && m.height > 0 && (m.width != width() || m.height != height()))
        resize(m.width, m.height);
    showPropertyPanel(m.propertyPanelOpen);
}

void TfmArtiklidList::closeEvent(QCloseEvent* event) {
    // A minimised or maximised window leaves the remembered size alone, so the next one opens at
    // the last normal size.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        memory().width = width();
        memory().height = height();
    }
    TfmListTransBaas::closeEvent(event);
}

// Resets the property filter, which the inherited clearing is followed by here.
void TfmArtiklidList::ClearSearch() {
    TfmListTransBaas::ClearSearch();
    cbArtVarFiltTyyp->setCurrentIndex(0);
    dbcbArtVarTyyp->setCurrentIndex(-1);
    // Called directly, because setCurrentIndex signals nothing when the box already stood at -1.
    propertyTypeChosen();
    // Index 1 is "määratud" in the operator list of currentSearch.
    cbArtVarVordlusTehe->setCurrentIndex(1);
    cbArtVarValue->setCurrentIndex(-1);
    // currentSearch passes the box's text on even when no entry is chosen, so the text has to be
    // emptied along with the index.
    cbArtVarValue->setEditText(QString());
}

} // namespace zq::registers
