/*
 * Lists the asset cards through the data module's quOtsiPohiVara query. The filter edits are
 * turned into one SQL condition by ApplyFilter, which also saves their texts under the query's
 * filter, where restoreFilter finds them when the next window opens. Opening a card and starting
 * an acquisition are passed on to TPvListiTeenused, which may be null; files dropped on the grid
 * are attached to an asset. The query belongs to the data module and not to the window, so it is
 * attached in the constructor and released in the destructor.
 */
#include "assets/lists_ui/fmpohivaradlist.h"

#include "assets/data/dmpohivarad.h"
#include "assets/lists_ui/pv_list_drop.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dbgridtextdroptarget.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>

using zq::util::_;

namespace zq::assets {

namespace {

// These names serve both as column names and as the keys of the saved filter texts. ApplyFilter
// and restoreFilter must use the same key for the same edit, or a saved text is not found again.
const QString kVaraId = QStringLiteral("PV_ID");
const QString kPvNimi = QStringLiteral("PV_NIMI");
const QString kGrupp = QStringLiteral("PV_GR_KOOD");
const QString kVajab = QStringLiteral("VAJAB_TAPSUSTUST");
const QString kArvel = QStringLiteral("PV_ON_ARVEL");
const QString kJaak = QStringLiteral("JAAKVAARTUS_K");
constexpr int kGrupiLiik = 65;

} // namespace

TfmPohiVaradList::TfmPohiVaradList(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad,
                                   TPvListiTeenused* teenused, QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_pohiVarad(pohiVarad)
    , m_teenused(teenused) {
    setObjectName(QStringLiteral("fmPohiVaradList"));
    setWindowTitle(_("Põhivara kaardid"));
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(panFilter);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edPV_NIMI = edit("edPV_NIMI");
    edPV_ID = edit("edPV_ID");
    edPV_GR_KOOD = new zq::db::TEditBtn(panFilter);
    edPV_GR_KOOD->setObjectName(QStringLiteral("edPV_GR_KOOD"));
    // The tag goes on before the button is connected, since the click hands this edit to
    // DoFilterSelection.
    edPV_GR_KOOD->setProperty("tag", kGrupiLiik);
    edJAAKVAARTUS = edit("edJAAKVAARTUS");
    cbAinultAktiivsed = new QCheckBox(_("Ainult aktiivsed"), panFilter);
    cbAinultAktiivsed->setObjectName(QStringLiteral("cbAinultAktiivsed"));
    // Ticked from the start; restoreFilter changes this only when a saved value exists.
    cbAinultAktiivsed->setChecked(true);
    cbVajabTapsustust = new QCheckBox(_("Vajab täpsustust"), panFilter);
    cbVajabTapsustust->setObjectName(QStringLiteral("cbVajabTapsustust"));
    // Counting from 0 puts these widgets in the listed order ahead of those already in the row.
    // Without a box layout they would stay unplaced on the panel.
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int at = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 new QLabel(_("Nimi:"), panFilter), edPV_NIMI, new QLabel(_("ID:"), panFilter), edPV_ID,
                 new QLabel(_("Grupp:"), panFilter), edPV_GR_KOOD, new QLabel(_("Jääkväärtus:"), panFilter),
                 edJAAKVAARTUS, cbAinultAktiivsed, cbVajabTapsustust})
            row->insertWidget(at++, w);
    }
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{edPV_NIMI, edPV_ID, edPV_GR_KOOD, edJAAKVAARTUS})
        zq::ui::onKeyPress(e, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    // A typed code no longer names the group picked before.
    connect(edPV_GR_KOOD, &QLineEdit::textEdited, this, [this] { edPV_GR_KOOD->setToolTip(QString()); });
    zq::ui::connectGuarded(edPV_GR_KOOD, &zq::db::TEditBtn::btnClick, this,
                           [this] { DoFilterSelection(edPV_GR_KOOD); });

    btLisa->setToolTip(_("Uue põhivara arvelevõtt"));
    btMuuda->setText(_("Ava"));
    btMuuda->setToolTip(_("Ava dokument  F3"));
    btKustuta->hide();
    // Hiding alone is not enough, because the base class sets the button states again later;
    // UpdateButtons repeats this line for that reason.
    btKustuta->setEnabled(false);
    msepAvaDokBefore->setVisible(true);
    mnuAvaDokument->setVisible(true);

    // The order matters: the saved texts must be in the edits before the filter is applied,
    // because ApplyFilter saves whatever the edits hold. Applied first, it would replace the saved
    // filter with the defaults.
    MasterDataSource->setDataSet(&m_pohiVarad.quOtsiPohiVara());
    restoreFilter();
    ApplyFilter();

    DBGridTextDropTarget1 = makeRowFileDropTarget(
        *this, DBGrid1, [this] { return DBGridTextDropTarget1DragOver(); },
        [this](zq::ui::TDBGridTextDropTarget* sender, const QStringList& files, bool isVirtual) {
            DBGridTextDropTarget1DropFiles(sender, files, isVirtual);
        });
}

TfmPohiVaradList::~TfmPohiVaradList() {
    // Runs before the base class is destroyed, so the data source has let go of the query while
    // the window is being taken down.
    MasterDataSource->setDataSet(nullptr);
}

// Each key is handled on its own: where GetFilterAtom finds nothing, the edit or box keeps the
// state the constructor gave it.
void TfmPohiVaradList::restoreFilter() {
    const zq::ui::TMySQLDataSetFilter& filter =
        dataSetFilters().GetDataSetFilter(m_pohiVarad.quOtsiPohiVara());
    QString text;
    QString hint;
    if (filter.GetFilterAtom(kVaraId, text, hint))
        edPV_ID->setText(text);
    if (filter.GetFilterAtom(kPvNimi, text, hint))
        edPV_NIMI->setText(text);
    if (filter.GetFilterAtom(kGrupp, text, hint)) {
        edPV_GR_KOOD->setText(text);
        // The hint carries the tooltip that ApplyFilter saved with the code, so a picked group is
        // still described in the next window.
        edPV_GR_KOOD->setToolTip(hint);
    }
    if (filter.GetFilterAtom(kVajab, text, hint))
        cbVajabTapsustust->setChecked(text == QLatin1String("1"));
    if (filter.GetFilterAtom(kArvel, text, hint))
        cbAinultAktiivsed->setChecked(text == QLatin1String("1"));
    if (filter.GetFilterAtom(kJaak, text, hint))
        edJAAKVAARTUS->setText(text);
}

// Copies the edits into a TPohiVaradFilter, lets pohiVaradTingimus make the condition from it,
// saves the texts and reads the list again. It returns false when the filter could not be applied,
// and then the columns and buttons are not touched.
bool TfmPohiVaradList::ApplyFilter() {
    zq::db::QueryDataSet& ds = m_pohiVarad.quOtsiPohiVara();
    TPohiVaradFilter f;
    f.nimi = edPV_NIMI->text();
    f.pvId = edPV_ID->text();
    f.grupp = edPV_GR_KOOD->text();
    f.jaakvaartus = edJAAKVAARTUS->text();
    f.ainultAktiivsed = cbAinultAktiivsed->isChecked();
    f.vajabTapsustust = cbVajabTapsustust->isChecked();
    // The condition gets the current date each time, so a window left open overnight uses the new
    // day at its next refresh.
    const TPvAktidTingimus t =
        pohiVaradTingimus(f, m_pohiVarad.mainData().GetDbCollate(ds), QDate::currentDate());
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(ds);
    filter.BeginFilter();
    // The texts come back with the next window; the one condition carries
    // the whole filter.
    filter.AddFilterAtom(kVaraId, f.pvId, QString(), QString(), 1, 0);
    filter.AddFilterAtom(kPvNimi, f.nimi, QString(), QString(), 1, 0);
    filter.AddFilterAtom(kGrupp, f.grupp, edPV_GR_KOOD->toolTip(), QString(), 1, 0);
    filter.AddFilterAtom(kVajab, f.vajabTapsustust ? QStringLiteral("1") : QString(), QString(), QString(), 1,
                         0);
    filter.AddFilterAtom(kJaak, f.jaakvaartus, QString(), QString(), 1, 0);
    // Only this call passes the SQL and its parameters, which must stay together. The box is saved
    // as 0 when unticked, because it starts ticked: without a saved 0 the next window would show
    // it ticked again. The box for VAJAB_TAPSUSTUST starts unticked, so an empty text does for it.
    filter.AddFilterAtom(kArvel, f.ainultAktiivsed ? QStringLiteral("1") : QStringLiteral("0"), QString(),
                         t.sql, 0, 0, t.params);
    ds.close();
    if (!filter.ApplyFilter())
        return false;
    // Applying the filter may already have opened the query, so it is opened only if still closed.
    if (!ds.isActive())
        ds.open();
    pohiVaradListiVeerud(ds);
    UpdateButtons(GetMasterState());
    return true;
}

void TfmPohiVaradList::UpdateButtons(zq::db::DataSetState state) {
    // The base class goes first, as it may enable the delete button that the next line switches
    // off.
    TfmMDIListBaas::UpdateButtons(state);
    btKustuta->setEnabled(false);
}

bool TfmPohiVaradList::OpenDocument(bool isNew) {
    // A new asset needs no current row, so this comes before the checks on the query and works
    // with an empty list too.
    if (isNew) {
        if (m_teenused)
            m_teenused->uusArvelevott();
        return true;
    }
    zq::db::DataSet& ds = m_pohiVarad.quOtsiPohiVara();
    // The id can be read only from an open query with a row; otherwise the request does nothing.
    if (m_teenused && ds.isActive() && !ds.isEmpty())
        m_teenused->avaPohivaraKaart(ds.value(kVaraId).toInt());
    return true;
}

bool TfmPohiVaradList::DBGridTextDropTarget1DragOver() {
    return hasRowToAttachTo(m_pohiVarad.quOtsiPohiVara());
}

int TfmPohiVaradList::DBGridTextDropTarget1DropFiles(zq::ui::TDBGridTextDropTarget* sender,
                                                     const QStringList& files, bool isVirtual) {
    // PV_ID names the column holding the owner's id, and the callback decides where the files go.
    // The shared helper thus serves the list of acts as well, with another column and callback.
    return attachDroppedFiles(*this, m_pohiVarad.quOtsiPohiVara(), kVaraId, sender, files, isVirtual,
                              [this](int id, const QStringList& paths, bool oneForAll) {
                                  return pohivaraLisaManused(m_pohiVarad.mainData(), id, paths, oneForAll);
                              });
}

} // namespace zq::assets
