/*
 * Searches stock documents by extending the general document search window with more criteria, a
 * family sort order and file drops. A search runs from the widgets through currentLDokSearch into
 * buildLDokSelect, whose result is kept in m_select; the SQL comes from it first and the
 * parameters after that. The base window runs the query and calls back into the overrides here.
 * Opening a chosen document and reporting that the window has closed go to the host, if there is
 * one. Files dropped on the grid become attachments of the current document. The MDI variant
 * differs only in its object name and in not staying on top.
 */
#include "warehouse/sales_ui/fmotsildoklist.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/attd_dok.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/dbgridtextdroptarget.h"
#include "ui/framework/slot_guard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>

using namespace zq::util;

namespace zq::sales {

using zq::stockdocs::LDokSort;
using zq::stockdocs::LDokStateFilter;

// Channel 6 is folded into 5 and other numbers pass unchanged: 6 gives 5, 3 stays 3.
int NormEArveKanal(int kanal) {
    return kanal == 6 ? 5 : kanal;
}

namespace {

// In the family order the first document of each family (no base
// document) is drawn bold.
class FamilyDelegate final : public QStyledItemDelegate {
public:
    FamilyDelegate(TfmOtsiLDokList& list, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_list(list) {}

protected:
    // Outside the family order the rows keep the base style. In it, the column is found by field
    // name for the painted row, so the user may move or hide columns without effect on the test.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_list.FamilySort())
            return;
        // The cast gives null when the view's model is not a DataSetModel, and the cell is then
        // drawn in the base style.
        const auto* model = qobject_cast<const zq::db::DataSetModel*>(index.model());
        if (!model)
            return;
        for (int c = 0; c < model->columnCount(); ++c)
            if (const zq::db::Field* f = model->fieldAt(c);
                f && f->fieldName() == QStringLiteral("ALUSDOK_ID")) {
                // A value that does not convert to a number also reads as 0, so a row with an
                // empty base document id is bold as well.
                if (model->data(model->index(index.row(), c), Qt::EditRole).toInt() == 0)
                    option->font.setBold(true);
                return;
            }
    }

private:
    TfmOtsiLDokList& m_list;
};

} // namespace

TfmOtsiLDokList::TfmOtsiLDokList(TOtsiLDokServices& services, QWidget* owner)
    : TfmOtsiLDokList(services, owner, false, 0, false, nullptr) {}

TfmOtsiLDokList::TfmOtsiLDokList(TOtsiLDokServices& services, QWidget* owner, bool lisakuluRezhiim, int mode,
                                 zq::db::Transaction* trans)
    : TfmOtsiLDokList(services, owner, lisakuluRezhiim, mode, false, trans) {}

// The other two constructors delegate to this one. The base creates m_query, the search panel and
// the grid that the steps below extend, so they can only run in this body.
TfmOtsiLDokList::TfmOtsiLDokList(TOtsiLDokServices& services, QWidget* owner, bool lisakuluRezhiim, int mode,
                                 bool browse, zq::db::Transaction* trans)
    : TfmOtsiRDokList(services.base, owner, trans, browse, mode)
    , m_ldok(services)
    , m_lisakuluRezhiim(lisakuluRezhiim) {
    setObjectName(QStringLiteral("fmOtsiLDokList"));
    setWindowTitle(_("Otsi laodokument"));
    m_query->setObjectName(QStringLiteral("quOtsiLDok"));
    // Set up before any search runs, as it acts when the query opens.
    zq::stockdocs::showLDokSearchColumnsOnOpen(*m_query);
    buildLDokPanel();
    buildPdfMenu();
    buildDropTarget();
    DBGrid1->setItemDelegate(new FamilyDelegate(*this, DBGrid1));
    // Stock documents are posted in their own window.
    for (QPushButton* b : {btKonteeri, btKonteeriKoik})
        b->hide();
    // The preference is read only when the services do not already ask for the window to stay on
    // top.
    m_onTop = services.base.OnTop || services.base.dmZQMainData.Preferences().CheckedPreference(
                                         QStringLiteral("cbAvaLDokOnTop"), false);
    setWindowFlag(Qt::WindowStaysOnTopHint, m_onTop);
}

TfmOtsiLDokList::~TfmOtsiLDokList() = default;

// Adds rows 4 to 7 to the base's search grid and reuses its cash box edit for the warehouse, which
// is why currentLDokSearch reads edKassa into ladu.
void TfmOtsiLDokList::buildLDokPanel() {
    // The base's cash box is a warehouse here.
    for (QLabel* label : Panel1->findChildren<QLabel*>())
        if (label->buddy() == edKassa)
            label->setText(_("Ladu:"));
    // The picker is replaced along with the label, so the edit offers warehouses and not cash
    // boxes.
    edKassa->setProperty("zqPick", QStringLiteral("ChooseOmaLadu"));
    QGridLayout* grid = m_searchGrid;
    edDokTegNr = addEdit(grid, 4, 0, "edDokTegNr", _("Dok.teg.nr:"), {});
    edDokTegNimi = addEdit(grid, 4, 1, "edDokTegNimi", _("Dok.teg.nimi:"), {});
    edArtikkel = addEdit(grid, 4, 2, "edArtikkel", _("Artikkel:"), QStringLiteral("PickArtikkel"));
    edMade = addEdit(grid, 5, 0, "edMade", _("Koostatud:"), {});
    edProjekt = addEdit(grid, 5, 1, "edProjekt", _("Projekt:"), QStringLiteral("PickProjekt"));
    edMakseTing = addEdit(grid, 5, 2, "edMakseTing", _("Makseting:"), QStringLiteral("ChooseMakseTingimus"));
    edLeping = addEdit(grid, 6, 0, "edLeping", _("Leping:"), QStringLiteral("PickLeping"));
    edPartnerKoht = addEdit(grid, 6, 1, "edPartnerKoht", _("Tarnekoht:"), QStringLiteral("PickPartneriKoht"));
    edTarnetahtaeg = addEdit(grid, 6, 2, "edTarnetahtaeg", _("Tarnetähtaeg:"), {});
    edKehtivKuni = addEdit(grid, 7, 0, "edKehtivKuni", _("Kehtiv kuni:"), {});
    // Each search field takes three grid columns, one for the label and two for the box: column 2
    // puts the label at 6 and the box at 7 and 8.
    const auto combo = [this, grid](const char* name, const QString& caption, const QString& hint,
                                    const QStringList& items, int column) {
        auto* label = new QLabel(caption, Panel1);
        auto* box = new QComboBox(Panel1);
        box->setObjectName(QLatin1String(name));
        box->addItems(items);
        box->setToolTip(hint);
        label->setBuddy(box);
        grid->addWidget(label, 7, column * 3);
        grid->addWidget(box, 7, column * 3 + 1, 1, 2);
        // Connected only after the items are in, because filling an empty combo box moves its
        // index from -1 to 0 and would mark the search as changed while the window is being built.
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { MarkSearchChanged(box); });
        return box;
    };
    // The position of an item is its meaning: currentLDokSearch casts the index to
    // LDokArveEdastViis. Items may be added or moved only together with that enum; the language
    // box below depends on LDokPartnKeel in the same way.
    cbArveEdastViisFilt =
        combo("cbArveEdastViisFilt", _("Arve edast.viis:"), _("Partrerile arve saatmisviisi filter"),
              {_("(näita kõik)"), _("Arve postiga"), _("Arve faksiga"), _("Arve e-postiga"), _("E-arve"),
               _("Määramata")},
              1);
    cbPartnKeel = combo("cbPartnKeel", _("Partn.keel:"), _("Partreril keele-eelistuse filter"),
                        {_("(näita kõik)"), _("Põhikeel"), _("Keel 2"), _("Keel 3")}, 2);
    rbPerekond = new QRadioButton(_("Perekond"), rgSorteeri);
    rbPerekond->setObjectName(QStringLiteral("rbPerekond"));
    rgSorteeri->layout()->addWidget(rbPerekond);
    // The button joins the base's sort group, so choosing the family order releases the other sort
    // buttons.
    m_sortGroup->addButton(rbPerekond, int(LDokSort::ByFamily));
}

// Takes a snapshot of the widgets. A new criterion has to be read here, and also needs its place
// in RegisterSaveControls and ClearSearch to be saved and emptied with the others.
zq::stockdocs::TLDokSearch TfmOtsiLDokList::currentLDokSearch() const {
    zq::stockdocs::TLDokSearch s;
    s.kuupaev = edKuupaev->text();
    s.tarnetahtaeg = edTarnetahtaeg->text();
    s.kehtivKuni = edKehtivKuni->text();
    s.made = edMade->text();
    s.ladu = edKassa->text();
    s.dokNr = edDokNr->text();
    s.dokTyyp = edDokTyyp->text();
    s.tehLiik = edTehLiik->text();
    s.partner = edPartner->text();
    s.partnerKoht = edPartnerKoht->text();
    s.summa = edSumma->text();
    s.artikkel = edArtikkel->text();
    s.valuuta = edValuuta->text();
    s.selgitus = edSelgitus->text();
    s.viitenumber = edViitenumber->text();
    s.dokTegNr = edDokTegNr->text();
    s.dokTegNimi = edDokTegNimi->text();
    s.projekt = edProjekt->text();
    s.leping = edLeping->text();
    s.makseTing = edMakseTing->text();
    // A combo box with nothing selected has the index -1; max turns it into 0, the first entry.
    s.state = LDokStateFilter(std::max(0, cbKehtivad->currentIndex()));
    s.vajaKonteerida = cbVajaKonteerida->isChecked();
    s.arveEdastViis = zq::stockdocs::LDokArveEdastViis(std::max(0, cbArveEdastViisFilt->currentIndex()));
    s.partnKeel = zq::stockdocs::LDokPartnKeel(std::max(0, cbPartnKeel->currentIndex()));
    // With none of the three sort buttons checked the order is by column, which is the state
    // SortByField leaves behind when it quits the family order.
    if (rbPerekond->isChecked())
        s.sort = LDokSort::ByFamily;
    else if (rbNumber->isChecked())
        s.sort = LDokSort::ByNumber;
    else if (rbKuupaev->isChecked())
        s.sort = LDokSort::ByDate;
    else
        s.sort = LDokSort::ByColumn;
    s.orderBy = OrderBy;
    // The direction is kept as text, and only "1" means descending.
    s.orderDesc = OrderDesc == QStringLiteral("1");
    s.lisakuluRezhiim = m_lisakuluRezhiim;
    s.collate = m_services.dmZQMainData.GetDbCollate(m_services.dmZQMainData.GetFirmaBaas());
    return s;
}

// Keeps the whole built select in m_select, so that BindSearchParams binds exactly the parameters
// of this SQL; it must therefore run first. OrderBy is brought in line with the number or date
// button only after the search has been built, and in column order it stays as it was.
void TfmOtsiLDokList::BuildSelectSQL(QStringList& lines) {
    // Cleared before the build, so an exception there does not leave the flag of an earlier search
    // standing.
    m_needsPosting = false;
    m_select = zq::stockdocs::buildLDokSelect(currentLDokSearch());
    m_needsPosting = m_select.needsPosting;
    // The family order has no sort column of its own.
    if (m_select.familySort)
        OrderBy.clear();
    else if (rbNumber->isChecked())
        OrderBy = QStringLiteral("DOK_NR");
    else if (rbKuupaev->isChecked())
        OrderBy = QStringLiteral("DOK_KUUP");
    lines << m_select.lines;
}

void TfmOtsiLDokList::BindSearchParams(zq::db::QueryDataSet& query) {
    // Parameters of the previous search are dropped first; a criterion that has since been emptied
    // would otherwise leave its parameter behind.
    query.clearParams();
    for (auto it = m_select.params.cbegin(); it != m_select.params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

void TfmOtsiLDokList::RunQuery(bool reraise) {
    TfmOtsiRDokList::RunQuery(reraise);
    const bool rows = m_query->isActive() && !m_query->isEmpty();
    // Set after the base has run the query, since only then is it known whether there are rows.
    // Even with rows, the button stays off outside mode 0.
    btPDF->setEnabled(rows && Mode == 0);
}

// A title click leaves the family order for the column's.
void TfmOtsiLDokList::SortByField(const QString& fieldName) {
    if (rbPerekond->isChecked()) {
        // An exclusive QButtonGroup does not let its checked button be unchecked without another
        // taking over, so exclusivity is lifted for this one call and then restored.
        m_sortGroup->setExclusive(false);
        rbPerekond->setChecked(false);
        m_sortGroup->setExclusive(true);
    }
    TfmOtsiRDokList::SortByField(fieldName);
}

QString TfmOtsiLDokList::HeadIdField() const {
    return QStringLiteral("L_DOK_HEAD_ID");
}

// Does nothing without a host; the Result fields must already describe the chosen row.
void TfmOtsiLDokList::OpenChosen() {
    if (m_ldok.host)
        m_ldok.host->OpenLDokWindow(ResultId, ResultVersioon, ResultTehLiik, ResultDokTyyp);
}

// The head id of the current row is given as text. Another tag, or a list without rows, gets an
// empty string and still counts as answered.
QString TfmOtsiLDokList::GetTagValue(const QString& tag, bool& answered) {
    answered = true;
    if (tag == QStringLiteral("L_DOK_HEAD_ID") && m_query->isActive() && !m_query->isEmpty())
        return QString::number(m_query->value(QStringLiteral("L_DOK_HEAD_ID")).toInt());
    return {};
}

void TfmOtsiLDokList::RegisterSaveControls() {
    TfmOtsiRDokList::RegisterSaveControls();
    AddSaveControl(edDokTegNr, QStringLiteral("DOK_TEG_NR"), QString());
    AddSaveControl(edDokTegNimi, QStringLiteral("DOK_TEG_NIMI"), QString());
    AddSaveControl(edArtikkel, QStringLiteral("ART_ID"), QString());
    AddSaveControl(edMade, QStringLiteral("MADE"), QString());
    AddSaveControl(edProjekt, QStringLiteral("PROJEKT"), QString());
    AddSaveControl(edMakseTing, QStringLiteral("MAKSE_T"), QString());
    AddSaveControl(edLeping, QStringLiteral("LEPING"), QString());
    AddSaveControl(edPartnerKoht, QStringLiteral("PART_KOHT"), QString());
    AddSaveControl(edTarnetahtaeg, QStringLiteral("TARNETAHTAEG"), QString());
    AddSaveControl(edKehtivKuni, QStringLiteral("KEHTIV_KUNI"), QString());
    AddSaveControl(cbArveEdastViisFilt, QStringLiteral("ARVE_EDAST_VIIS"), QString());
    AddSaveControl(cbPartnKeel, QStringLiteral("PARTN_KEEL"), QString());
}

void TfmOtsiLDokList::ClearSearch() {
    TfmOtsiRDokList::ClearSearch();
    for (QLineEdit* e : {edDokTegNr, edDokTegNimi, edArtikkel, edMade, edProjekt, edMakseTing, edLeping,
                         edPartnerKoht, edTarnetahtaeg, edKehtivKuni})
        e->clear();
    // Index 0 is "(näita kõik)", the entry that sets no filter.
    cbArveEdastViisFilt->setCurrentIndex(0);
    cbPartnKeel->setCurrentIndex(0);
}

// The preference counts as on when it has never been set; when it is off, the section name is
// empty.
QString TfmOtsiLDokList::GetSaveSection() {
    if (!m_services.dmZQMainData.Preferences().CheckedPreference(QStringLiteral("cbSalvLDokOtsing"), true))
        return {};
    return QStringLiteral("LDOK_OTSING");
}

void TfmOtsiLDokList::closeEvent(QCloseEvent* event) {
    TfmOtsiRDokList::closeEvent(event);
    // The base may refuse to close, and the window then stays open, so the host is told only after
    // an accepted close.
    if (event->isAccepted() && m_ldok.host)
        m_ldok.host->SearchListClosed(this);
}

void TfmOtsiLDokList::buildDropTarget() {
    DBGridTextDropTarget1 = new zq::ui::TDBGridTextDropTarget(this, this);
    DBGridTextDropTarget1->setObjectName(QStringLiteral("DBGridTextDropTarget1"));
    // The grid takes files only; dropped text is turned off.
    DBGridTextDropTarget1->AcceptText = false;
    DBGridTextDropTarget1->SetAcceptFiles(true);
    DBGridTextDropTarget1->SetDropTarget(DBGrid1);
}

// An attachment needs a document to hang on, so a drop is refused while the list is closed or
// empty.
void TfmOtsiLDokList::OnDragOver(QWidget*, QPoint, zq::ui::TDropShift, zq::db::Field*, bool& accept) {
    accept = m_query->isActive() && !m_query->isEmpty();
}

void TfmOtsiLDokList::OnDropFiles(zq::ui::TDBGridTextDropTarget* sender, QWidget*, QPoint, zq::ui::TDropShift,
                                  zq::db::Field*, const QStringList& files, bool isVirtual) {
    zq::ui::runGuarded([&] { DBGridTextDropTarget1DropFiles(sender, files, isVirtual); });
}

// Answers the number of attachments added, and 0 when there is no file, no document or no answer
// to the question. The rows are checked here again, so the method does not rely on OnDragOver
// having been asked.
int TfmOtsiLDokList::DBGridTextDropTarget1DropFiles(zq::ui::TDBGridTextDropTarget* sender,
                                                    const QStringList& files, bool isVirtual) {
    if (files.isEmpty() || !m_query->isActive() || m_query->isEmpty())
        return 0;
    activateWindow();
    const std::optional<zq::ui::TDroppedFiles> dropped = zq::ui::askDroppedFiles(sender, files, isVirtual);
    if (!dropped)
        return 0;
    // The id is taken before DoSearch below runs the query again, after which the current row may
    // be another one.
    const int headId = m_query->value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    const int added =
        zq::maindata::AddFilesAsAttachments(m_services.dmZQMainData, zq::maindata::TAttdLinkKind::LDok,
                                            headId, dropped->paths, dropped->oneForAll);
    if (added > 0) {
        // The attachment count changed.
        DoSearch();
        QToolTip::showText(QCursor::pos(), _("Lisatud ") + QString::number(added) + _(" manusdokument(i)"),
                           this);
        // The hint stays up for the user; only the window's own hint text is cleared.
        setToolTip(QString());
    }
    return added;
}

TfmOtsiLDokListMDI::TfmOtsiLDokListMDI(TOtsiLDokServices& services, QWidget* owner, int mode,
                                       zq::db::Transaction* trans)
    : TfmOtsiLDokList(services, owner, false, mode, trans) {
    setObjectName(QStringLiteral("fmOtsiLDokListMDI"));
    // The base constructor has already applied the on-top setting, so it is undone here, in the
    // window flag and in m_onTop alike, to keep the two in agreement.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    m_onTop = false;
}

} // namespace zq::sales
